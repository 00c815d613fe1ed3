/*
 * Plays guests at a restaurant's tables through the real pages, then gathers what the kitchen's
 * printer and the back office hold so it can be set against what the steps did. SetUp starts the
 * printer before the simulator, and begin signs in and opens the day, shift and cash until the
 * floor shows. From there tableStep hands each step to a method that picks a table by sittings_,
 * opens it from the floor and presses its cart bar. sittings_ is the test's own account of who
 * sits where, and the next step's choice of table rests on it. While a bill is paid, settling_ and
 * settlingLines_ tell recordTaken which table the sale belongs to. walkTables clears these books,
 * runs the walk and reads both sides at its end.
 */
#include "soak_tables.h"

#include <cstdio>

#include "../ui/socket_engine_fixture.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/app/ui/zeza_rovu/tables_page.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_grid.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/table_dao.h"

namespace rodi_soak {

using namespace rodi;

namespace {

// The post settleBill arms a step's fault on, just before it pays.
constexpr const char* kTableOrderPost = "POST v1/merchant/*/order";
// The demo chain and its restaurant, as the fine-dining channel keys them.
constexpr const char* kDiningChain = "3";
constexpr const char* kDiningStore = "12";

// The family's weights: tables are seated and fed more often than they
// are billed, and a bill printed is mostly settled soon after.
constexpr int kOpenWeight = 30, kAddWeight = 25, kBillWeight = 20, kSettleWeight = 25;

// Quantities are compared as whole thousandths, so sums are exact: one piece is 1000, and 1.5 is
// 1500. Rounding matters, as 1.005 * 1000 lands just under 1005 in binary and a plain cast would
// give 1004.
std::int64_t tableThousandths(double qty) { return static_cast<std::int64_t>(std::llround(qty * 1000.0)); }

// A number the channel relays as sent: a number or its text.
double relayedNumber(const zt_core::Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toDouble();
    return 0.0;
}

// What the table's order holds of dishes sent to its kitchen.
std::int64_t orderedThousandths(BillingStateHolders& holders) {
    std::int64_t sum = 0;
    // Summed over all lines, so the total is the same whether a dish sits on one line or is spread
    // over several.
    for (const auto& line : holders.tableOrder().current().items) sum += tableThousandths(line.qty);
    return sum;
}

}  // namespace

// Takes exactly one number from the generator. The weights add up to 100, so a roll of 0 to 29
// opens a table, 30 to 54 adds to one, 55 to 74 bills and 75 to 99 settles. Drawing more or fewer
// numbers here would shift what every later draw of the same seed gives.
void drawTables(std::mt19937& random, Step& step) {
    // A plain remainder of mt19937 gives the same roll with every standard library, which
    // std::uniform_int_distribution does not promise.
    const std::uint32_t roll = random() % std::uint32_t(kOpenWeight + kAddWeight + kBillWeight + kSettleWeight);
    step.action = roll < kOpenWeight                             ? Action::openTable
                  : roll < kOpenWeight + kAddWeight              ? Action::addToTable
                  : roll < kOpenWeight + kAddWeight + kBillWeight ? Action::billTable
                                                                  : Action::settleTable;
    // The restaurant's counter has no card terminal: its bills are paid in cash.
    step.tender = Tender::cash;
}

// Reads kitchenHost_ and kitchenPort_, so it gives a usable printer address only after SetUp has
// started the printer and stored its port.
backoffice_sim::BackOfficeOptions SoakTablesTest::backOfficeOptions() const {
    backoffice_sim::BackOfficeOptions options = SoakWalkTest::backOfficeOptions();
    options.kitchenPrinterAddress = kitchenHost_ + QStringLiteral(":%1").arg(kitchenPort_);
    options.restaurantMerchant = true;
    return options;
}

void SoakTablesTest::SetUp() {
    // The kitchen's printer listens first: the simulator's printer records carry its port.
    kitchenHost_ = zt_testing::shardLoopbackHost(QStringLiteral("127.0.108.1"));
    // Port 0 lets the system choose a free one, so the real port is known only after start() and
    // is read back from the printer.
    kitchen_ = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(kitchenHost_), 0);
    QString error;
    ASSERT_TRUE(kitchen_->start(&error)) << error.toStdString();
    kitchenPort_ = kitchen_->port();
    tables_ = true;
    SoakWalkTest::SetUp();
    // A fatal assertion in the base's SetUp returns from that function alone. Without this check
    // the adapter below would be built on an office that may not be there.
    if (HasFatalFailure()) return;
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::DedoDodiSocketAdapter>(
        rodi_testing::instantDiningAdapter(*office));
}

// Closes the dining socket while its scope still stands, then lets the base take down the rest.
// The printer goes last, so its address still answers anything sent during the teardown.
void SoakTablesTest::TearDown() {
    // SetUp may have stopped early, so both the listener's registration and the scope are checked
    // before the socket is looked up.
    if (zt_core::CoreDependencyInjection::isRegistered<DedoDodiSocketListener>() && scope) {
        if (auto* socket = scope->holder<DedoDodiSocketOperationsBloc>()) socket->close();
    }
    SoakWalkTest::TearDown();
    kitchen_.reset();
}

// Goes from the splash to the tables' floor: sign in, choose the restaurant, open the day, open
// the shift, declare the cash. Each stage waits for the dialog or session value that the one
// before it brings up, so their order cannot change. A failed assertion only returns from here,
// and the caller has to check HasFatalFailure() before its first step.
void SoakTablesTest::begin() {
    showProgramRoot(1280, 800);
    clock.advance(1000);  // the splash's session check
    ASSERT_EQ(rodiRouter()->location(), "/login") << roadTrace();
    auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
    ASSERT_NE(flow, nullptr);
    QCoreApplication::processEvents();
    // The flow may start on its welcome page, where the login page does not exist until the button
    // is pressed.
    if (!flow->loginPage()) flow->getStartedButton()->click();
    QCoreApplication::processEvents();
    auto* login = roadWaitFor<LoginPage>();
    ASSERT_NE(login, nullptr);
    login->userField()->lineEdit()->setText("Admin");
    login->passwordField()->lineEdit()->setText("1234");
    for (auto* button : login->findChildren<zt_core::PrimaryButton*>()) {
        if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
    }
    auto* stores = roadWaitFor<StoreListPage>();
    ASSERT_NE(stores, nullptr) << roadTrace();
    // Both tiles have to be there before the second is taken by its index.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000));
    QTest::mouseClick(stores->tiles()[1], Qt::LeftButton);  // Demo Restaurant
    QCoreApplication::processEvents();
    stores->continueButton()->click();
    ASSERT_TRUE(roadWaitRoute("/dashboard", 60000)) << roadTrace();
    auto& session = zt_auth::SessionManager::instance();
    auto* day = roadWaitFor<DayOpenCloseDialog>();
    ASSERT_NE(day, nullptr) << roadTrace();
    auto* picker = day->findChild<QComboBox*>(QStringLiteral("dayDialogEmployee"));
    // The employees arrive after the dialog shows; a search before that would find no Admin and
    // return -1.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return picker->isVisible() && picker->count() > 0; }));
    const int admin = picker->findText(QStringLiteral("Admin"));
    ASSERT_GE(admin, 0);
    picker->setCurrentIndex(admin);
    // setCurrentIndex() does not send activated(), which Qt keeps for a user's own choice, so the
    // signal is sent by hand.
    emit picker->activated(admin);
    roadType(day, "dayDialogPassword", "1234");
    roadPress(day, "dayDialogAction");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.posDate().isEmpty(); })) << roadTrace();
    auto* shift = roadWaitFor<ShiftOpenCloseDialog>();
    ASSERT_NE(shift, nullptr) << roadTrace();
    // The password is typed only after the shift's details are in.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<zt_auth::OpenShiftInfo>(shift->shifts().state()); }));
    roadType(shift, "shiftDialogPassword", "1234");
    roadPress(shift, "shiftDialogDone");
    auto* cash = roadWaitFor<CashDeclarationDialog>();
    ASSERT_NE(cash, nullptr) << roadTrace();
    roadType(cash, "cashDeclarationAmount", "2000");
    roadPress(cash, "cashDeclarationDone");
    QWidget* confirm = roadWaitNamed("cashConfirmDialog");
    ASSERT_NE(confirm, nullptr) << roadTrace();
    roadPress(confirm, "cashConfirmDone");
    // A batch ID in the session is the sign that the declared cash went through.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.batchId().isEmpty(); })) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ShiftOpenCloseDialog>() == nullptr; }, 30000)) << roadTrace();
    limitReceives();
    billing_ = nullptr;
    ASSERT_TRUE(backToBilling()) << "the floor never showed\n" << roadTrace();
}

// The floor counts as in front only when no billing, payment or success page and no order error
// dialog is shown, since a floor page found beneath one of those could not take a tap. Returns
// null otherwise.
TablesPage* SoakTablesTest::floorInFront() {
    TablesPage* floor = roadShown<TablesPage>();
    if (!floor || roadShown<BillingPage>() || shownPayment() || roadShown<OrderSuccessPage>() ||
        navigator().findChild<OrderCreationErrorDialog*>()) {
        return nullptr;
    }
    // The card of the pool's last table stands for a filled grid: a floor shown before its tables
    // have loaded is not yet ready. The pool must not be empty, as back() needs an element.
    return floor->grid() && floor->grid()->card(tablePool().back()) ? floor : nullptr;
}

// Brings the till back to the floor from wherever a step left it, trying the gentlest way first:
// close the error dialog or success page, then pop pages, then go in again from the dashboard's
// billing tile. Each way ends with a wait for the floor, and false comes back only after four full
// rounds.
bool SoakTablesTest::backToBilling() {
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (auto* dialog = navigator().findChild<OrderCreationErrorDialog*>()) QTest::keyClick(dialog, Qt::Key_Escape);
        if (roadShown<OrderSuccessPage>() && press("orderSuccessMainButton")) {
            zt_testing::spinUntil([&] { return roadShown<OrderSuccessPage>() == nullptr; });
        }
        if (zt_testing::spinWithin([&] { return floorInFront() != nullptr; }, 3000)) return true;
        std::fprintf(stderr, "soak   back to the floor, attempt %d: top %s, route %s\n", attempt,
                     topPage() ? topPage()->metaObject()->className() : "none", qPrintable(rodiRouter()->location()));
        const auto atHomeOrFloor = [&] {
            QWidget* top = topPage();
            return top && (qobject_cast<TablesPage*>(top) || top->inherits("rodi::HomePage"));
        };
        // The limit of eight ends the loop even when a page refuses to be popped.
        for (int pops = 0; pops < 8 && !atHomeOrFloor() && navigator().canPop(); ++pops) navigator().pop();
        if (zt_testing::spinWithin([&] { return floorInFront() != nullptr; }, 2000)) return true;
        if (!atHomeOrFloor()) rodiRouter()->go(QStringLiteral("/dashboard"));
        if (QWidget* tile = roadWaitNamed("homeTileBilling")) QTest::mouseClick(tile, Qt::LeftButton);
        // The first visit asks for the counter: the administrator's "Front Desk".
        zt_testing::spinUntil([&] {
            // Whichever comes first ends the wait, as later visits may reach the floor without the
            // counter being asked for.
            return floorInFront() || roadShown<zt_core::CounterSelectionWidget>() != nullptr;
        }, 20000);
        if (auto* counters = roadShown<zt_core::CounterSelectionWidget>()) {
            if (auto* front = counters->findChild<QPushButton*>(QStringLiteral("counterTile_123"))) {
                QTest::mouseClick(front, Qt::LeftButton);
            }
            press("counterContinue");
        }
        if (zt_testing::spinUntil([&] { return floorInFront() != nullptr; }, 60000)) return true;
    }
    return false;
}

// Works only from the floor, so a caller must be back there first. Gives null when the table has
// no card or its products have not loaded within 20 seconds; billing_ is set only on success.
BillingPage* SoakTablesTest::openTable(std::int64_t table) {
    TablesPage* floor = floorInFront();
    TableCard* card = floor ? floor->grid()->card(table) : nullptr;
    if (!card) return nullptr;
    QTest::mouseClick(card, Qt::LeftButton);
    BillingPage* billing = nullptr;
    if (!zt_testing::spinUntil([&] {
            billing = roadShown<BillingPage>();
            return billing && std::holds_alternative<BillingProductResult>(billing->pageState().holders().products().state());
        }, 20000)) {
        return nullptr;
    }
    billing_ = billing;
    return billing;
}

// Opens the cart over the billing page with that page's own state. The holders are plain pointers
// into it, so the cart must not outlive the page.
cart::DedoDodiCartPage* SoakTablesTest::openTableCart(BillingPage* billing) {
    BillingStateHolders& h = billing->pageState().holders();
    cart::DedoDodiCartHolders holders;
    holders.cart = &h.cart();
    holders.calculateCart = &h.calculateCart();
    holders.createOrder = &h.createOrder();
    holders.createKot = &h.createKot();
    holders.holdOrders = &h.holdOrders();
    holders.productInteraction = &h.productInteraction();
    holders.getCustomer = &h.getCustomer();
    holders.selectedCustomer = &h.selectedCustomer();
    holders.tableOrder = &h.tableOrder();
    holders.selectedTablePax = &h.selectedTablePax();
    holders.printers = scope->holder<GetPrinterCubit>();
    holders.socketOperations = billing->pageState().restaurant().socketOperations();
    // The coroutine captures nothing and takes all it needs as parameters. Those are kept in its
    // frame, while captures would live in the lambda object, which is gone once this statement
    // ends even if navigate() is still waiting.
    zt_logging::runGuarded(
        [](QWidget* c, std::shared_ptr<const BillingParam> p, cart::DedoDodiCartHolders hs) -> QCoro::Task<void> {
            co_await cart::DedoDodiCartPage::navigate(c, std::move(p), hs);
        }(billing, std::make_shared<DedoDodiBillingParam>(*billing->pageState().paramAs<DedoDodiBillingParam>()), holders),
        "soak tables");
    return roadWaitFor<cart::DedoDodiCartPage>();
}

// Waits for an enabled button, or the main part of a split button, with exactly this caption, and
// clicks it. With twice set it clicks again at once. On false nothing was clicked, and the
// captions last seen are printed.
bool SoakTablesTest::pressCartBar(const QString& caption, bool twice) {
    QAbstractButton* found = nullptr;
    QLabel* face = nullptr;
    QStringList seen;
    zt_testing::spinUntil([&] {
        // Cleared on each look, so the message lists the bar as it last was.
        seen.clear();
        for (QWidget* bar : scope->findChildren<QWidget*>(QStringLiteral("fineDineActionBar"))) {
            if (!bar->isVisible()) continue;
            for (QAbstractButton* b : bar->findChildren<QAbstractButton*>()) {
                // Qt writes a literal ampersand as two, so a button's "Save && Print Bill" has to
                // match the caption "Save & Print Bill".
                const QString text = b->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
                if (b->isVisible()) seen << text + (b->isEnabled() ? QString() : QStringLiteral(" (off)"));
                if (b->isVisible() && b->isEnabled() && text == caption) found = b;
            }
            // A save-and-print pair is one face: its main part runs the choice it shows.
            for (QLabel* main : bar->findChildren<QLabel*>(QStringLiteral("splitMain"))) {
                if (!main->isVisible()) continue;
                seen << main->text();
                if (main->text() == caption) face = main;
            }
        }
        return found != nullptr || face != nullptr;
    });
    if (!found && face) {
        // The first click may delete the bar with its label, so the second goes through a guarded
        // pointer.
        const QPointer<QLabel> main(face);
        QTest::mouseClick(face, Qt::LeftButton);
        if (twice && main && main->isVisible()) QTest::mouseClick(main, Qt::LeftButton);
        return true;
    }
    if (!found) {
        std::fprintf(stderr, "soak   no %s on the table's bar: %s\n", qPrintable(caption), qPrintable(seen.join(QStringLiteral(", "))));
        return false;
    }
    const QPointer<QAbstractButton> button(found);
    QTest::mouseClick(found, Qt::LeftButton);
    // The second tap of a double tap, before the first's work has turned the loop.
    if (twice && button && button->isVisible()) QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Read from the till's own database. A table without a row gives an empty text, which simply
// matches no status.
QString SoakTablesTest::tableStatusHere(std::int64_t table) const {
    const auto row = zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::TableDao>()->getByTableId(table));
    return row ? row->currentTableStatus : QString();
}

int SoakTablesTest::runningOrdersHere(std::int64_t table) const {
    const auto orders = zt_core::CoreDependencyInjection::inject<zt_database::OrderDao>();
    return static_cast<int>(zt_testing::await(orders->getActiveOrdersByTable(table)).size());
}

// A connection that carried no bytes is no ticket. The count runs from the printer's start, so
// callers compare two readings rather than use one.
int SoakTablesTest::kitchenTickets() const {
    int tickets = 0;
    for (const auto& connection : kitchen_->connections()) {
        if (!connection.bytes.isEmpty()) ++tickets;
    }
    return tickets;
}

// Fills in how many tickets the last send printed, put off until now so that a late second ticket
// is counted too. With 4 tickets before the send and 6 now, printed becomes 2. It must run before
// ticketsBeforeSend_ is set for the next send. A printed of 0 or more means already counted, so a
// repeated call changes nothing.
void SoakTablesTest::countLastSend() {
    if (tableBooks_.sends.empty() || tableBooks_.sends.back().printed >= 0) return;
    // A ticket still being received has an open connection, so the count waits for all of them to
    // close.
    zt_testing::spinUntil([&] { return kitchen_->closedCount() == static_cast<int>(kitchen_->connections().size()); }, 15000);
    tableBooks_.sends.back().printed = kitchenTickets() - ticketsBeforeSend_;
}

// Names the top page and its first six visible texts, for the messages of steps that could not go
// on.
std::string SoakTablesTest::inFront() {
    QWidget* top = topPage();
    if (!top) return "nothing";
    QStringList texts;
    for (auto* label : top->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty() && texts.size() < 6) texts << label->text();
    }
    return std::string(top->metaObject()->className()) + " " + top->objectName().toStdString() + " [" +
           texts.join(QStringLiteral(" | ")).toStdString() + "]";
}

// The outcome is plain text. One that begins with "skipped:" did not get through, though some of
// its taps may already have been made.
std::string SoakTablesTest::tableStep(const Step& step) {
    switch (step.action) {
    case Action::openTable: return sendToKitchen(step, true);
    case Action::addToTable: return sendToKitchen(step, false);
    case Action::billTable: return printBill(step);
    case Action::settleTable: return settleBill(step);
    default: return "skipped: not a table's step";
    }
}

// Seats new guests at a table without a sitting, or sends more dishes for one whose bill is not
// yet printed. The taps go through the billing page and the send through its cart, and the sitting
// is updated only after the send was pressed.
std::string SoakTablesTest::sendToKitchen(const Step& step, bool newSitting) {
    std::vector<std::int64_t> candidates;
    for (std::int64_t t : tablePool()) {
        const auto sitting = sittings_.find(t);
        if (newSitting ? sitting == sittings_.end() : sitting != sittings_.end() && !sitting->second.billed) {
            candidates.push_back(t);
        }
    }
    if (candidates.empty()) return newSitting ? "skipped: no free table" : "skipped: no table taking orders";
    // The remainder keeps any pick in range: pick 7 among 3 tables takes the one at index 1.
    const std::int64_t table = candidates[step.pick % candidates.size()];
    BillingPage* billing = openTable(table);
    if (!billing) return "skipped: table " + std::to_string(table) + " did not open (" + inFront() + ")";
    // A table with guests shows what its kitchen has once the back office's
    // details of it are in: a dish tapped before would go with that read.
    const QPointer<BillingPage> page(billing);
    if (!newSitting) {
        std::int64_t sent = 0;
        for (const auto& [product, quantity] : sittings_[table].lines) sent += quantity;
        // Both sides are totals in thousandths: a sitting sent 2 pieces and then 1 waits until the
        // page shows 3000.
        if (!zt_testing::spinUntil([&] { return page && orderedThousandths(page->pageState().holders()) == sent; }, 15000)) {
            return "skipped: table " + std::to_string(table) + " shows " +
                   (page ? std::to_string(orderedThousandths(page->pageState().holders())) : std::string("nothing")) +
                   " of its " + std::to_string(sent) + " sent";
        }
    }
    BillingStateHolders& holders = billing->pageState().holders();
    std::vector<zt_core::Product> products;
    for (const zt_core::Product& p : plainProducts()) {
        // Dishes by the piece: a weighed one asks the scale first.
        if (p.measurement.soldInValue.compare(QLatin1String("Piece"), Qt::CaseInsensitive) == 0) products.push_back(p);
    }
    if (products.empty()) return "skipped: no dishes shown";
    // Gives 0 once the page is gone, so that the waits below do not reach into deleted holders.
    const auto count = [&] {
        double qty = 0;
        if (!page) return qty;
        for (const auto& line : holders.cart().getCartItems()) qty += line->qty;
        return qty;
    };
    const double before = count();
    TableLines added;
    for (int i = 0; i < step.lines; ++i) {
        // Steps three dishes on for each line: pick 3 with two lines among ten dishes takes
        // indexes 3 and 6. In a short list the same dish can come again, and its quantity then
        // adds up in added.
        const qint64 id = products[(step.pick + static_cast<std::uint32_t>(i) * 3u) % products.size()].id;
        ProductTile* tile = nullptr;
        if (!zt_testing::spinUntil([&] {
                return (tile = roadShownNamed<ProductTile>(QStringLiteral("productTile_%1").arg(id))) != nullptr;
            })) {
            return "skipped: dish " + std::to_string(id) + " not shown";
        }
        QTest::mouseClick(tile, Qt::LeftButton);
        // Each tap must show in the cart before the next is made. The wait also ends when the page
        // goes, and the second check tells that apart from success.
        if (!zt_testing::spinUntil([&] { return !page || count() >= before + i + 1; }) || !page) {
            return "skipped: the dish did not reach the table";
        }
        added[id] += 1000;
    }
    if (!page || !openTableCart(billing)) return "skipped: no table cart";
    // Comes before the next line, which overwrites the count the last send is measured from.
    countLastSend();
    ticketsBeforeSend_ = kitchenTickets();
    // A table whose order runs already saves the new dishes to it and prints their ticket.
    const QString send = newSitting ? QStringLiteral("Print KOT") : QStringLiteral("Save & Print KOT");
    if (!pressCartBar(send, step.interruption == Interruption::doubleTap)) return "skipped: no " + send.toStdString();
    // Noted before any ticket is seen, so a send that prints nothing still stands in the books.
    // The -1 marks its tickets as not yet counted.
    TableBooks::KotSend sent{step.index, table, -1};
    sent.dishes = !added.empty();
    tableBooks_.sends.push_back(sent);
    // Ends at the first ticket. A second one from a double tap is left to countLastSend.
    const bool printed = zt_testing::spinUntil([&] { return kitchenTickets() > ticketsBeforeSend_; }, 15000);
    // The dishes join the sitting even when no ticket came, because the send was pressed. For a
    // new table this lookup creates the sitting.
    Sitting& sitting = sittings_[table];
    if (newSitting) sitting.opened = step.index;
    for (const auto& [product, quantity] : added) sitting.lines[product] += quantity;
    return std::string(newSitting ? "seated table " : "more for table ") + std::to_string(table) + ": " +
           tableLinesText(added) + (printed ? ", KOT printed" : ", no KOT printed");
}

// Prints the bill of a table with guests. The sitting is marked billed only once the till's
// database says so, which takes the table out of further orders and makes it ready for settleBill.
std::string SoakTablesTest::printBill(const Step& step) {
    std::vector<std::int64_t> candidates;
    for (const auto& [t, sitting] : sittings_) {
        if (!sitting.billed) candidates.push_back(t);
    }
    if (candidates.empty()) return "skipped: no table to bill";
    const std::int64_t table = candidates[step.pick % candidates.size()];
    BillingPage* billing = openTable(table);
    if (!billing) return "skipped: table " + std::to_string(table) + " did not open (" + inFront() + ")";
    // The page may go while it is waited on (the table billed or freed meanwhile).
    const QPointer<BillingPage> page(billing);
    if (!zt_testing::spinUntil([&] {
            return page && !page->pageState().holders().tableOrder().current().items.empty() &&
                   page->pageState().holders().calculateCart().state().amountDetail.total() > 0;
        }) || !page) {
        return "skipped: table " + std::to_string(table) + " shows no order";
    }
    if (!openTableCart(billing)) return "skipped: no table cart";
    if (!pressCartBar(QStringLiteral("Save & Print Bill"), step.interruption == Interruption::doubleTap)) {
        return "skipped: no Save & Print Bill";
    }
    // The press alone prints nothing here: the page asks first, and its positive button has to be
    // pressed.
    QWidget* question = roadWaitNamed("alertDialog");
    if (!question) return "skipped: the bill was not asked for";
    roadPress(question, "alertPositiveButton");
    if (!zt_testing::spinUntil([&] { return tableStatusHere(table) == QLatin1String("BILL_PRINTED"); }, 10000)) {
        return "skipped: table " + std::to_string(table) + " not billed (" + tableStatusHere(table).toStdString() + ")";
    }
    sittings_[table].billed = true;
    return "billed table " + std::to_string(table);
}

// Charges a table whose bill is printed and frees it in sittings_ if the sale stood. A payment
// that failed or was withdrawn leaves the sitting billed, so a later step can try the same table
// again.
std::string SoakTablesTest::settleBill(const Step& step) {
    std::vector<std::int64_t> candidates;
    // A table's bill is charged once it is printed.
    for (const auto& [t, sitting] : sittings_) {
        if (sitting.billed) candidates.push_back(t);
    }
    if (candidates.empty()) return "skipped: no billed table to settle";
    const std::int64_t table = candidates[step.pick % candidates.size()];
    BillingPage* billing = openTable(table);
    if (!billing) return "skipped: table " + std::to_string(table) + " did not open (" + inFront() + ")";
    // The page may go while it is waited on (the table billed or freed meanwhile).
    const QPointer<BillingPage> page(billing);
    if (!zt_testing::spinUntil([&] {
            return page && !page->pageState().holders().tableOrder().current().items.empty() &&
                   page->pageState().holders().calculateCart().state().amountDetail.total() > 0;
        }) || !page) {
        return "skipped: table " + std::to_string(table) + " shows nothing to charge";
    }
    // What the table's bill takes out of stock: its order's lines, not the
    // cart's (which holds only lines not yet sent to the kitchen).
    settlingLines_.clear();
    // Added up by product, since an order can hold the same dish on several lines.
    for (const auto& line : page->pageState().holders().tableOrder().current().items) {
        settlingLines_[line.productId] += tableThousandths(line.qty);
    }
    if (!openTableCart(billing)) return "skipped: no table cart";
    if (!pressCartBar(QStringLiteral("Charge"))) return "skipped: no Charge";
    PaymentPage* payment = nullptr;
    if (!zt_testing::spinUntil([&] { return (payment = shownPayment()) != nullptr; })) return "skipped: no payment page";
    // Armed only now, with the payment page open, so that opening the table and its cart cannot
    // use the fault up.
    armFault(step, kTableOrderPost);
    // From here until pay() returns, recordTaken books a sale to this table. 0 means no table is
    // being settled, so no table may have that ID.
    settling_ = table;
    const std::size_t settledBefore = tableBooks_.settled.size();
    const std::string outcome = pay(step, payment, {});
    settling_ = 0;
    // Judged by the books rather than the outcome's text: a new entry was added during pay(), and
    // it was not withdrawn.
    const bool ended = tableBooks_.settled.size() > settledBefore && !tableBooks_.settled.back().withdrawn;
    if (ended) sittings_.erase(table);
    return "table " + std::to_string(table) + ": " + outcome;
}

// Enters a table's sale in two books. The tables' books get the lines the steps sent to the
// kitchen, and the walk's own books get the lines the page showed when it was charged. Anything
// else goes to the base unchanged.
void SoakTablesTest::recordTaken(const Taken& taken) {
    if (settling_ != 0 && taken.kind == Taken::Kind::sale) {
        const auto sitting = sittings_.find(settling_);
        tableBooks_.settled.push_back({taken.step, settling_, taken.key,
                                       sitting == sittings_.end() ? TableLines{} : sitting->second.lines, taken.tenders,
                                       taken.withdrawn});
        // The entry is passed as const, so the lines are replaced in a copy.
        Taken billed = taken;
        billed.lines = settlingLines_;
        SoakWalkTest::recordTaken(billed);
        return;
    }
    SoakWalkTest::recordTaken(taken);
}

// Starts with empty books, so one fixture can walk more than once. What the tables' books find is
// added to the walk's own violations. After a fatal failure the books are not read, and the report
// comes back as the walk left it.
Report SoakTablesTest::walkTables(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until) {
    tableBooks_ = {};
    sittings_.clear();
    Report report = walk(seed, steps, until);
    if (HasFatalFailure()) return report;
    readTableBooks();
    for (std::string& v : tableBooks_.violations()) report.violations.push_back(std::move(v));
    return report;
}

// Reads the final state of both sides, so it belongs after the last step and while the simulator
// still runs. Tables still in sittings_ are noted as left open with what they ordered.
void SoakTablesTest::readTableBooks() {
    countLastSend();
    tableBooks_.seed = seed_;
    for (const auto& [table, sitting] : sittings_) tableBooks_.leftOpen.push_back({sitting.opened, table, sitting.lines});
    const backoffice_sim::DiningLedger& ledger =
        office->realtimeHub()->diningLedger(QString::fromLatin1(kDiningChain), QString::fromLatin1(kDiningStore));
    const zt_core::Json store = ledger.deviceConnection(zt_core::Json::object()).value("storeDetails", zt_core::Json::object());
    std::map<std::int64_t, int> running;
    for (const auto& summary : store.value("orderSummary", zt_core::Json::array())) {
        // The table's ID may be relayed as a number or as text, and both must count for the same
        // table.
        ++running[static_cast<std::int64_t>(relayedNumber(summary.value("tableID", zt_core::Json())))];
    }
    for (std::int64_t table : tablePool()) {
        TableBooks::AtOffice there;
        // A table the back office lists no order for gets 0 from this lookup.
        there.runningOrders = running[table];
        there.status = ledger.tableStatus(table).toStdString();
        for (const auto& line : ledger.tableDetails(table).value("orderItems", zt_core::Json::array())) {
            const std::int64_t product = static_cast<std::int64_t>(relayedNumber(line.value("productID", zt_core::Json())));
            const std::int64_t qty = tableThousandths(relayedNumber(line.value("qty", zt_core::Json())));
            // A line at zero is left out, so that a dish taken back entirely compares equal to one
            // that was not ordered.
            if (qty != 0) there.lines[product] += qty;
        }
        // Every table of the pool gets an entry, free ones too, so an order left running at a
        // table nobody sits at also shows.
        tableBooks_.atOffice[table] = there;
    }
    for (const auto& [id, order] : office->state().orders) tableBooks_.bookedOrders[id.toStdString()] = order.body;
}

}  // namespace rodi_soak
