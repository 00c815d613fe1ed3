// The restaurant cart page offscreen against the back-office simulator on
// loopback and a real database file: a table's running order made through
// the ticket state holder, its sections, search, new lines, the action bar
// by table status and terminal, voids with their kitchen ticket, the
// delivered mark told to the other terminals, take-away and embedded forms,
// and a quick cash payment saved with the order's restaurant context.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include "../ui/order_sale_support.h"
#include "../ui/socket_engine_fixture.h"
#include "../ui/socket_operations_fixture.h"
#include "../ui/use_cases_fixture.h"
#include "rodi/app/ui/billing/widgets/hold_order_count_widget.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/cart/widgets/dedo_dodi_segmented_control.h"
#include "rodi/app/ui/cart/widgets/kot_cart_tile.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/zeza_rovu/customer_summary_widget.h"
#include "rodi/app/ui/customer/zeza_rovu/table_action_widget.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/models/sale_ports.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_core/preference/app_preference.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_database/daos/table_dao.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_payment/domain/payment_result.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_database/daos/receipt_setting_dao.h"
#include "zt_testing/socket/recording_client.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/cart/cart_actions.h"
#include "zt_widgets/widgets/page_elements.h"

using namespace rodi;
using namespace rodi::cart;
using zt_core::CartItem;
using zt_testing::spinUntil;

namespace {

// Sets the price as the MRP too and gives no tax ids, so the tests can work out a line as quantity
// times price: two naans at 40 are 80.
CartItem fdPageDish(qint64 id, const char* name, double qty, double price) {
    CartItem line;
    line.productId = id;
    line.name = QString::fromUtf8(name);
    line.qty = qty;
    line.price = price;
    line.mrp = price;
    return line;
}

// Fills in the total and the subtotal alone, which is all the stored tickets of these tests need;
// the other fields keep their defaults.
zt_core::AmountDetail fdPageAmounts(double total) {
    zt_core::AmountDetail::Fields f;
    f.total = total;
    f.subtotal = total;
    return zt_core::AmountDetail(f);
}

// Amounts are compared through their JSON text, so a difference in a written field fails the check
// and shows both texts.
std::string fdPageDump(const zt_core::AmountDetail& a) { return a.toJson().dump(); }

}  // namespace

// Fixture for one cart page on real state holders, with the dialogs, the payment page, printing
// and the stock check replaced by recorders. realPrinting, moreOptions, openProforma,
// stripDiscounts and addCustomerPage are taken over in open and have to be set before it; payWith,
// paymentAnswersLater and stockAllows are read at each call and can change while the page is open.
class DedoDodiCartPageTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        prefs = use<zt_core::AppPreference>();
        prefs->putInt(QStringLiteral("enableKDS"), 1);
        // The void test turns this switch off again to check that a void then succeeds without a
        // ticket.
        prefs->putInt(QStringLiteral("enableKotPrint"), 1);
        prefs->putInt(QStringLiteral("enableCaptainApp"), 1);
        prefs->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        // The device type lives in the session singleton and would carry over from one step or
        // test to the next, so each test starts as the main terminal and a step that plays the
        // slave terminal has its own setting.
        zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MAIN_TERMINAL"));
        showRoot(1280, 800);
        // The page goes into this widget's layout in open. The widget also serves as the context
        // for the print actions in the test that runs them without a page.
        host = new QWidget;
        host->setObjectName(QStringLiteral("billingHost"));
        new QVBoxLayout(host);
        navigator().pushPage(host, QStringLiteral("/billing"));
        QCoreApplication::processEvents();

        catalogue = std::make_shared<zt_core::InMemoryOrderCatalogue>();
        // Products 101 to 104 are what the sale's catalogue knows. The tile test also uses 105 and
        // 106, which works because it sells nothing.
        for (qint64 id : {101, 102, 103, 104}) {
            zt_core::ProductCompleteDetail p;
            p.productId = QString::number(id);
            p.categoryId = 3;
            p.categoryName = QStringLiteral("Kitchen");
            p.soldIn = QStringLiteral("1");
            p.soldInValue = QStringLiteral("Piece");
            p.productType = QStringLiteral("PRODUCT");
            catalogue->products[id] = p;
        }
        auto meta = std::make_shared<std::optional<zt_core::SessionMeta>>(rodi_test::orderSessionMeta());
        createOrder = std::make_unique<CreateOrderCubit>(rodi_test::saleServices(
            prefs, catalogue, [meta]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return *meta; }));
        // Writes down what would be told to the other terminals; the delivered-mark test reads it
        // back from calls.
        service = std::make_shared<rodi_testing::RecordingSyncService>();
        listener = rodi_testing::fineDiningListener(*office);
        socket = std::make_unique<DedoDodiSocketOperationsBloc>(listener, service);
        printers = std::make_unique<GetPrinterCubit>(use<PrinterUseCase>(), use<ReceiptSettingUseCase>());
        cart = std::make_unique<CartBloc>();
        pricing = std::make_unique<CalculateCartCubit>();
        kots = std::make_unique<CreateKotCubit>();
        customers = std::make_unique<GetCustomerCubit>();
        selectedCustomer = std::make_unique<SelectedCustomerCubit>();
        tableOrder = std::make_unique<TableOrderCubit>();
        pax = std::make_unique<SelectedTablePaxInfoCubit>();
        // The holders are raw pointers to objects the fixture owns, so the page has to be deleted
        // before those objects are.
        holders.cart = cart.get();
        holders.calculateCart = pricing.get();
        holders.createOrder = createOrder.get();
        holders.createKot = kots.get();
        holders.getCustomer = customers.get();
        holders.selectedCustomer = selectedCustomer.get();
        holders.tableOrder = tableOrder.get();
        holders.selectedTablePax = pax.get();
        holders.printers = printers.get();
        holders.socketOperations = socket.get();
        // The billing screen's one pricing path per cart change, stood in for:
        // the page itself never prices.
        QObject::connect(cart.get(), &zt_core::StateNotifier::stateChanged, pricing.get(), [this] {
            // The pricing is started and not waited for, so a test that needs a total spins until
            // the pricing state has one. channelConfig is read anew at each cart change, which
            // lets a test switch channels between two carts.
            zt_logging::runGuarded(priceCartState(pricing.get(), cart->state(), channelConfig));
        });
    }
    // The order matters: the page goes first because it points at the holders, then the order's
    // watches and the socket are closed so that nothing is emitted while holders are being
    // destroyed. The listener is stopped before the base fixture takes its services down.
    void TearDown() override {
        delete page;
        page = nullptr;
        tableOrder->close();
        socket->close();
        pax.reset();
        tableOrder.reset();
        selectedCustomer.reset();
        customers.reset();
        kots.reset();
        pricing.reset();
        cart.reset();
        if (listener) zt_testing::await(listener->stop());
        UseCaseTest::TearDown();
    }

    // The insert is awaited, so the table's row exists before the first ticket is printed on it.
    // The -1 parents leave the table neither merged nor split.
    static void storeTable(qint64 id) {
        zt_database::Tables row{};
        row.tableID = id;
        row.name = QStringLiteral("T%1").arg(id);
        row.currentTableStatus = QStringLiteral("OPEN");
        row.seatCountMax = 4;
        row.storeID = 11;
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.mergeParentTableID = -1;
        row.splitParentTableID = -1;
        row.isActive = true;
        zt_testing::await(use<zt_database::TableDao>()->insert(row));
    }
    // Table 4 with two tickets: KOT 1 chilli paneer and two naans, KOT 2
    // three chicken curries; the table order follows it.
    void runningTable() {
        storeTable(4);
        // The amounts are those of each ticket's own lines: 1 x 200 + 2 x 40 = 280 here, and 3 x
        // 100 = 300 for the next one.
        zt_testing::await(kots->printKot(fdPageAmounts(280), {fdPageDish(101, "Chilli Paneer", 1, 200), fdPageDish(102, "Butter Naan", 2, 40)},
                                        std::nullopt, "[]", "[]", false, std::nullopt, 4, QStringLiteral("T4"), std::nullopt));
        zt_testing::await(kots->printKot(fdPageAmounts(300), {fdPageDish(103, "Chicken Curry", 3, 100)}, std::nullopt, "[]",
                                        "[]", false, std::nullopt, 4, QStringLiteral("T4"), std::nullopt));
        zt_testing::await(tableOrder->loadItemsByTableId(4));
        // Later figures build on these counts: 2 tickets, 3 lines and 1 + 2 + 3 = 6 pieces. The
        // order is followed through watches, so the counts are waited for and not read at once.
        ASSERT_TRUE(spinUntil([&] { return tableOrder->current().kots.size() == 2 && tableOrder->current().items.size() == 3; }));
    }
    // Builds the page from the services and holders as they are set now. page is a raw pointer
    // that each call overwrites, so a test that opens twice deletes the old page first, and
    // TearDown deletes the last one.
    DedoDodiCartPage* open(std::shared_ptr<const BillingParam> param, bool asPage = true, int width = 1280) {
        // The width decides on the layout: the test of the "More" sheet passes 599 to get the
        // small window's button, while the others use the wide form.
        scope->resize(width, 800);
        DedoDodiCartPage::Inputs in;
        in.billingParam = std::move(param);
        in.openedAsPage = asPage;
        in.openMoreOptions = moreOptions;
        DedoDodiCartPage::Services s;
        s.openNewProforma = openProforma;
        s.stripCustomDiscounts = stripDiscounts;
        // Keeps the ticket and whether it was a void, then answers success, so the page goes on as
        // it would after a good print.
        s.printKot = [this](GetPrinterCubit&, zt_core::KotPrintData data, bool isVoid) -> QCoro::Task<GenericPrintResponse> {
            printed.push_back({data, isVoid});
            GenericPrintResponse ok;
            ok.success = true;
            co_return ok;
        };
        if (realPrinting) {
            // The program's own layouts and print job, to the printers of the table.
            s.printKot = [done = realJobsDone](GetPrinterCubit& cubit, zt_core::KotPrintData data,
                                                bool isVoid) -> QCoro::Task<GenericPrintResponse> {
                PrintHelperOptions o;
                o.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
                    co_return rodi_test::orderSessionMeta();
                };
                o.isFineDining = [] { return false; };
                PrintHelper helper(cubit, o);
                // Not one conditional expression of two co_awaits: g++ 12 destroys its answer twice.
                auto printing = isVoid ? helper.printVoidKot(std::move(data)) : helper.printKot(std::move(data));
                GenericPrintResponse answer = co_await std::move(printing);
                // Counted once the print has answered, through a shared_ptr copy, so a test can
                // wait for the end of the job.
                ++*done;
                co_return answer;
            };
        }
        s.stockCheck = [this](QWidget*, std::vector<CartItem> lines, std::size_t index, double qty) -> QCoro::Task<bool> {
            stockAsks.push_back({lines.size(), index, qty});
            // Read at the call, so a test can turn a refusal into a consent while the page stays
            // open.
            co_return stockAllows;
        };
        s.ensureValidForPayment = [](QWidget*) -> QCoro::Task<bool> { co_return true; };
        s.addCustomer = addCustomerPage;
        // Says yes at once, so printing a bill needs no click; the recorded flag shows that the
        // page did ask.
        s.confirmPrintBill = [this](QWidget*, bool shouldPrint) -> QCoro::Task<bool> {
            billConfirmations.push_back(shouldPrint);
            co_return true;
        };
        s.ensureBilling = [](QWidget*) -> QCoro::Task<bool> { co_return true; };
        // Records the request first and then answers with what payWith holds at that time. An
        // empty payWith gives an invalid QVariant, which stands for a payment page closed without
        // paying.
        s.openPayment = [this](QWidget*, zt_core::PaymentRequest request, PaymentPage::NavigateArgs args) -> QCoro::Task<QVariant> {
            paymentRequests.push_back({request, args});
            // As the real page, which answers once it has been shown.
            if (paymentAnswersLater) co_await QCoro::sleepFor(std::chrono::milliseconds(50));
            if (!payWith) co_return QVariant();
            co_return QVariant::fromValue(*payWith);
        };
        // Passes the amounts on unchanged, so the recorded payment request shows exactly what the
        // page asked to be paid.
        s.quickPay = [](zt_core::AmountDetail amounts, QWidget*, std::optional<zt_core::SelectedCustomer>,
                        zt_core::PaymentKeys) -> QCoro::Task<std::optional<QuickPaymentPayload>> {
            QuickPaymentPayload payload;
            payload.request.amountDetail = amounts;
            co_return payload;
        };
        // The holders are handed over here, so a test that swaps the socket or adds the held
        // orders does so before it opens the page.
        page = new DedoDodiCartPage(std::move(in), holders, std::move(s));
        host->layout()->addWidget(page);
        QCoreApplication::processEvents();
        return page;
    }
    // Runs what is posted, the replaced rows' deletion included.
    void settle() {
        // Several rounds, because handling one event can post others. Deferred deletions are sent
        // by hand, since processEvents does not run them here, and a replaced row would still be
        // found by findChildren.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The condition is never true, so this runs the event loop until the limit of 50 is used
        // up and lets timers and database answers come in.
        spinUntil([] { return false; }, 50);
    }
    // A missing or hidden bar gives an empty list. A check that one button is absent therefore
    // needs another check that some button is present, or it would also hold with no bar at all.
    std::vector<zt_widgets::CartButton::Kind> barKinds() const {
        std::vector<zt_widgets::CartButton::Kind> kinds;
        auto* bar = page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("fineDineActionBar"));
        if (bar && bar->isVisibleTo(page)) {
            for (const auto& b : bar->buttons()) kinds.push_back(b.kind);
        }
        return kinds;
    }
    static bool has(const std::vector<zt_widgets::CartButton::Kind>& kinds, zt_widgets::CartButton::Kind k) {
        return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
    }
    // The status given here is the one at opening. The slave-terminal step opens with orderRunning
    // on a table whose bill is printed and still expects "Re-Open", so the status of the table
    // order is the one that counts.
    std::shared_ptr<const BillingParam> tableParam() const {
        return std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::orderRunning, QStringLiteral("T4"), 4);
    }

    std::shared_ptr<zt_core::AppPreference> prefs;
    std::shared_ptr<zt_core::InMemoryOrderCatalogue> catalogue;
    QWidget* host = nullptr;
    DedoDodiCartPage* page = nullptr;
    std::unique_ptr<CartBloc> cart;
    std::unique_ptr<CalculateCartCubit> pricing;
    std::optional<zt_core::ChannelPricingConfig> channelConfig;  // the selected channel's switches
    // The add-customer page as the cashier fills it in; empty: the real page.
    std::function<QCoro::Task<std::optional<zt_core::CustomerDetail>>(QWidget*, zt_core::AddCustomerParam)>
        addCustomerPage;
    // The form saves customer 21 with a delivery address; each opening is written down.
    void fillCustomerForm(std::vector<zt_core::AddCustomerParam>& asked) {
        // The vector is captured by reference, so it has to live as long as the form can be
        // opened.
        addCustomerPage = [&asked](QWidget*, zt_core::AddCustomerParam param)
            -> QCoro::Task<std::optional<zt_core::CustomerDetail>> {
            asked.push_back(param);
            zt_core::CustomerDetail saved;
            saved.info.customerID = 21;
            saved.info.firstName = QStringLiteral("Meera");
            saved.info.phone = QStringLiteral("9800000021");
            zt_core::CustomerAddress home;
            home.addressLine1 = QStringLiteral("4 Lake Road");
            home.city = QStringLiteral("Pune");
            // The shipping type makes this a delivery address, which a home delivery asks for.
            home.addressType = zt_core::AddressType::shipping;
            saved.addresses = {home};
            co_return saved;
        };
    }
    std::unique_ptr<CreateKotCubit> kots;
    std::unique_ptr<GetCustomerCubit> customers;
    std::unique_ptr<SelectedCustomerCubit> selectedCustomer;
    std::unique_ptr<TableOrderCubit> tableOrder;
    std::unique_ptr<SelectedTablePaxInfoCubit> pax;
    std::unique_ptr<CreateOrderCubit> createOrder;
    std::shared_ptr<rodi_testing::RecordingSyncService> service;
    std::shared_ptr<zt_core::SocketListenerBase> listener;
    std::unique_ptr<DedoDodiSocketOperationsBloc> socket;
    std::unique_ptr<GetPrinterCubit> printers;
    DedoDodiCartHolders holders;
    // True marks a void ticket. The list stays empty while realPrinting is on, because the real
    // job replaces the recorder.
    std::vector<std::pair<zt_core::KotPrintData, bool>> printed;
    std::vector<std::pair<zt_core::PaymentRequest, PaymentPage::NavigateArgs>> paymentRequests;
    // The payment page's answer; empty means closed without paying.
    std::optional<zt_payment::ZTPaymentSuccess> payWith;
    bool paymentAnswersLater = false;
    std::vector<bool> billConfirmations;
    bool realPrinting = false;
    // The stock check of a new line: what it was asked (all lines, the place, the quantity) and its answer.
    struct StockAsk {
        std::size_t lines;
        std::size_t index;
        double qty;
        bool operator==(const StockAsk&) const = default;
    };
    std::vector<StockAsk> stockAsks;
    bool stockAllows = true;
    std::shared_ptr<int> realJobsDone = std::make_shared<int>(0);
    // The billing screen's "More" sheet and the proforma pages, as a test plays them.
    std::function<QCoro::Task<CartOptionAnswer>(bool, bool)> moreOptions;
    std::function<QCoro::Task<std::optional<RequestNewProforma>>(QWidget*, ProformaOpening)> openProforma;
    std::function<QCoro::Task<bool>(QWidget*, rodi::CartItemState)> stripDiscounts;
};

// Takes one table cart through its life in order: sent tickets, pax and customer from the order,
// search, a first new line, and a custom line. Each step starts from what the one before left, so
// the steps can't be moved freely.
TEST_F(DedoDodiCartPageTest, ATableCartShowsTheSwitchTicketSectionsSearchAndNewLines) {
    runningTable();
    open(tableParam());
    settle();
    ASSERT_TRUE(page->segmentedControl());
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("fineDineCustomerFieldBox"))) << "a table has no search field";
    // The sections are reached by ticket number, not by place: at(1) and at(2) are KOT 1 and KOT
    // 2.
    ASSERT_EQ(page->kotSections().size(), 2u);
    EXPECT_TRUE(page->kotSections().at(1)->expanded());
    EXPECT_FALSE(page->currentCartSection());
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("fineDineEmptyCart"))->isVisible());
    // Three sent lines with 1 + 2 + 3 = 6 pieces; the new line below makes it 4 and 7.
    EXPECT_EQ(page->summaryText(), "Items 3 & Qty 6.0");
    EXPECT_FALSE(page->segmentedControl()->segmentIcon(0)) << "the Order tab has no icon";
    // Read here and compared after the pax, the customer, the searches and the first new line, so
    // a section built again by one of these steps would show.
    const int builds = page->kotSectionBuilds();

    // The table's pax known to the order gives the Table Actions icon before anyone chose here.
    zt_core::TablePaxInfo info;
    info.selectedPaxSize = QStringLiteral("3");
    // Written through the order's holder and not set on pax, so the check covers the way from the
    // stored order to the selected pax.
    zt_testing::await(tableOrder->updateTablePaxInfo(info));
    settle();
    EXPECT_TRUE(pax->state()) << "the order's pax became the selected pax";
    const auto iconOf = [&](int i) { return page->segmentedControl()->segmentIcon(i).value_or(QString()); };
    EXPECT_EQ(iconOf(2), "table_restaurant_rounded");
    // So does the order's customer for the Customer icon.
    EXPECT_EQ(iconOf(1), "");
    zt_core::SelectedCustomer guest;
    guest.id = 41;
    guest.firstName = QStringLiteral("Meera");
    zt_testing::await(tableOrder->updateCustomerDetails(guest));
    settle();
    EXPECT_EQ(iconOf(1), "person_rounded");
    EXPECT_EQ(iconOf(0), "") << "the Order tab has no icon";
    ASSERT_TRUE(selectedCustomer->state()) << "the order's customer became the selected customer";
    EXPECT_EQ(selectedCustomer->state()->id, 41);

    // "chi" filters every section; a section left empty says so and offers no re-print.
    page->setSearchQuery(QStringLiteral("chi"));
    settle();
    const auto tilesOf = [](ExpandableKOTSection* s) { return s->findChildren<KotCartTile*>().size(); };
    // "chi" is in Chilli Paneer and Chicken Curry but not in Butter Naan, so KOT 1 shows one of
    // its two tiles and KOT 2 its single one.
    EXPECT_EQ(tilesOf(page->kotSections().at(1)), 1);
    EXPECT_EQ(tilesOf(page->kotSections().at(2)), 1);
    page->setSearchQuery(QStringLiteral("naan"));
    settle();
    // KOT 2 holds the curry alone, so "naan" leaves it without a line while KOT 1 keeps one.
    ExpandableKOTSection* second = page->kotSections().at(2);
    EXPECT_TRUE(second->findChild<QLabel*>(QStringLiteral("kotSectionNoItems")));
    EXPECT_FALSE(second->showsReprint());
    EXPECT_FALSE(second->showsStatusChip());
    // "Re-print" of a filtered section prints every line of its ticket.
    ExpandableKOTSection* first = page->kotSections().at(1);
    ASSERT_TRUE(first->showsReprint());
    QTest::mouseClick(first->findChild<QPushButton*>(QStringLiteral("kotSectionReprint")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !printed.empty(); }));
    EXPECT_EQ(printed.back().first.header.title, "KOT 1");
    EXPECT_EQ(printed.back().first.items.size(), 2u);
    EXPECT_FALSE(printed.back().second);
    page->setSearchQuery(QString());
    settle();
    // Taken after the search is cleared, because a filter may build the lines again; what is
    // compared later is the effect of the new line alone.
    const int bodies = page->kotBodyBuilds();

    // The first new line folds the sent sections and shows the current cart.
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    settle();
    ASSERT_TRUE(page->currentCartSection());
    EXPECT_FALSE(page->kotSections().at(1)->expanded());
    EXPECT_EQ(page->summaryText(), "Items 4 & Qty 7.0");
    EXPECT_EQ(page->kotSectionBuilds(), builds + 0) << "the sent sections are updated, not built again";
    EXPECT_EQ(page->kotBodyBuilds(), bodies) << "and their lines are not built again";
    // Masala Chaas contains "cha" but not "chi", so the current cart has to come out without a
    // tile.
    page->setSearchQuery(QStringLiteral("chi"));
    settle();
    EXPECT_TRUE(page->currentCartSection()->findChildren<CartTile*>().empty()) << "the current cart is filtered too";
    page->setSearchQuery(QString());
    settle();
    ASSERT_EQ(page->currentCartSection()->findChildren<CartTile*>().size(), 1);
    QTest::qWait(400);  // the sections' fold is drawn finished
    scope->grab().save(screenshotPath("fine_dine_cart_tabs.png"));

    // A custom line's tap only tells why.
    CartItem custom = fdPageDish(-1, "Special", 1, 10);
    cart->add(AddItemEvent(lineOf(custom), 1));
    settle();
    auto tiles = page->currentCartSection()->findChildren<CartTile*>();
    ASSERT_EQ(tiles.size(), 2);
    // The custom line was added last, so its tile is the last one found.
    QTest::mouseClick(tiles.back(), Qt::LeftButton);
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Custom item can’t be edited. Delete it and create a new one.")));

    // The Customer tab switch, and back.
    QTest::mouseClick(page->segmentedControl()->segment(1), Qt::LeftButton);
    EXPECT_EQ(page->selectedTab(), 1);
    page->selectTab(0);
}

// Moves one table through empty, running, bill printed and void mode and checks the bar at each
// stop. The page is made anew for the running table and for the slave terminal; the other changes
// have to reach a page that is already open.
TEST_F(DedoDodiCartPageTest, TheBarFollowsTheTableStatusTheTerminalAndVoidMode) {
    using K = zt_widgets::CartButton::Kind;
    // No lines and no order: no bottom area at all, and the empty-cart picture.
    open(tableParam());
    settle();
    EXPECT_FALSE(page->bottomArea()->isVisibleTo(page));
    auto* empty = page->findChild<QWidget*>(QStringLiteral("fineDineEmptyCart"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    // The window is 800 high, and 60 % of that is 480.
    EXPECT_GE(empty->minimumHeight(), 480) << "60 % of the window's height";
    auto* picture = empty->findChild<zt_core::SvgIcon*>(QStringLiteral("fineDineEmptyCartPicture"));
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->path().endsWith(QStringLiteral("empty_cart.svg")));
    EXPECT_FALSE(picture->image().isNull()) << "the picture is drawn from its file";
    scope->grab().save(screenshotPath("fine_dine_cart_empty.png"));
    // Deleted before the order is made, so the next page starts on a table that already has its
    // tickets.
    delete page;
    page = nullptr;

    runningTable();
    // Switched on before the bill is printed, so the quick-pay row missing on the running order is
    // due to the status and not to the switch.
    prefs->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    open(tableParam());
    settle();
    // Either button counts as offering the bill.
    EXPECT_TRUE(spinUntil([&] { return has(barKinds(), K::printBill) || has(barKinds(), K::billSplit); }))
        << "a running order offers the bill";
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("fineDineQuickPayRow")));

    // Printing the bill: "Re-Open" and "Charge", and the quick-pay row.
    zt_testing::await(page->printBillAction(true));
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<BillPrinted>(kots->state()); }))
        << "after the print-bill confirmation";
    EXPECT_EQ(billConfirmations, std::vector<bool>{true});
    // BillPrinted comes from the ticket holder, while the table's status reaches tableOrder
    // through its own watch. The two arrive apart, so each has its own wait before the bar is
    // read.
    ASSERT_TRUE(spinUntil([&] { return tableOrder->current().status == zt_core::TableStatus::billPrinted; }));
    settle();
    EXPECT_TRUE(has(barKinds(), K::reOpen));
    EXPECT_TRUE(has(barKinds(), K::charge) || has(barKinds(), K::primary));
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("fineDineQuickPayRow")));

    // A slave terminal takes no money: only "Re-Open", no quick-pay row.
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_SLAVE_TERMINAL"));
    delete page;
    open(tableParam());
    settle();
    EXPECT_TRUE(has(barKinds(), K::reOpen));
    EXPECT_FALSE(has(barKinds(), K::charge));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("fineDineQuickPayRow")));
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MAIN_TERMINAL"));

    // Void mode: "Cancel" and "Remove & Re-Print"; Cancel empties the choice and leaves the mode.
    zt_testing::await(kots->reOpenBill(4));
    // Void mode is checked on a running order, and the status comes back through the order's
    // watch, so the test waits for it before it selects a line.
    ASSERT_TRUE(spinUntil([&] { return tableOrder->current().status == zt_core::TableStatus::orderRunning; }));
    tableOrder->toggleVoidMode();
    tableOrder->addVoidItem(tableOrder->current().items.front());
    settle();
    EXPECT_TRUE(has(barKinds(), K::voidCancel));
    EXPECT_TRUE(has(barKinds(), K::voidReprint));
    QTest::qWait(400);
    scope->grab().save(screenshotPath("fine_dine_cart_void_mode.png"));
    for (const auto& b : page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("fineDineActionBar"))->buttons()) {
        if (b.kind == K::voidCancel) {
            EXPECT_TRUE(b.enabled);
        }
    }
    // Emptying the choice and leaving the mode are two separate steps of the holder, and both are
    // checked afterwards.
    tableOrder->clearVoid();
    tableOrder->toggleVoidMode();
    EXPECT_FALSE(tableOrder->current().isVoidMode);
    EXPECT_TRUE(tableOrder->current().voidItems.empty());
}

// Follows a void from choosing quantities through the amount left to the printed ticket. The
// success comes while another page is on top, so the ticket has to wait as due and be printed once
// when the cart page is back.
TEST_F(DedoDodiCartPageTest, AVoidIsPricedOnWhatRemainsAndPrintsOneTicketOnceOnTop) {
    runningTable();
    open(tableParam());
    settle();
    // A copy, because the void replaces the lines in the state while paneer and curry below still
    // refer to these. The lines follow their tickets: 0 is the paneer, 1 the naans, 2 the curry.
    const std::vector<CartItem> items = tableOrder->current().items;
    const CartItem& paneer = items[0];
    const CartItem& curry = items[2];

    // "Remove" on the curry (3) chooses 3; minus gives 2, then 1, then none; plus at 3 stays.
    tableOrder->toggleVoidMode();
    tableOrder->addVoidItem(curry);
    EXPECT_EQ(tableOrder->current().voidItems.front().qty, 3);
    tableOrder->increaseVoidQty(curry);
    EXPECT_EQ(tableOrder->current().voidItems.front().qty, 3);
    for (double expected : {2.0, 1.0}) {
        tableOrder->decreaseVoidQty(curry);
        EXPECT_EQ(tableOrder->current().voidItems.front().qty, expected);
    }
    tableOrder->decreaseVoidQty(curry);
    EXPECT_TRUE(tableOrder->current().voidItems.empty());

    // The amount after the void is one direct pricing of what remains; zero when all goes.
    tableOrder->addVoidItem(paneer);
    // The line has no entry yet, so set adds one, behind the paneer's. That order matters for the
    // ticket number checked below.
    tableOrder->setVoidQty(curry, 2);
    const auto voids = tableOrder->current().voidItems;
    const auto after = zt_testing::await(amountAfterVoid(*pricing, items, voids, {}, {}, false));
    const auto direct = zt_testing::await(pricing->calculateAmountDetail(remainingAfterVoid(items, voids), {}, {}, false));
    EXPECT_EQ(fdPageDump(after), fdPageDump(direct));
    // The paneer goes whole and 2 of the 3 curries go, which leaves 2 x 40 + 1 x 100 = 180.
    EXPECT_DOUBLE_EQ(after.total(), 180) << "two naans and one curry";
    std::vector<zt_core::VoidKotItemDTO> all;
    // With each line voided at its full quantity nothing is left to price, and the answer has to
    // equal the zero amount field for field.
    for (const CartItem& line : items) all.push_back(zt_core::VoidKotItemDTO::fromCartLine(line, line.qty, {}, {}));
    EXPECT_EQ(fdPageDump(zt_testing::await(amountAfterVoid(*pricing, items, all, {}, {}, false))),
              fdPageDump(zt_core::AmountDetail::zero()));
    settle();
    auto* tile = page->kotSections().at(2)->findChild<KotCartTile*>();
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->findChild<QWidget*>(QStringLiteral("kotTileVoidStepper")));

    // A success while another page is on top prints nothing yet.
    auto* over = new QWidget;
    navigator().pushPage(over, QStringLiteral("/over"));
    QCoreApplication::processEvents();
    zt_testing::await(page->submitVoidWithReason(QStringLiteral("spilt")));
    // The submission ends with a reload of the order, so the test waits until both the choice and
    // the mode are gone.
    ASSERT_TRUE(spinUntil([&] { return tableOrder->current().voidItems.empty() && !tableOrder->current().isVoidMode; }));
    settle();
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(page->voidTickets().hasDue());
    navigator().pop();
    settle();
    // The page on top again prints the ticket by itself.
    ASSERT_TRUE(spinUntil([&] { return !printed.empty(); }));
    ASSERT_EQ(printed.size(), 1u) << "tickets 1 and 2 voided at once: one void ticket";
    EXPECT_TRUE(printed[0].second);
    // The paneer of ticket 1 was chosen first and the curry of ticket 2 last, which gives the
    // number 2.
    EXPECT_EQ(printed[0].first.header.title, "VOID KOT 2") << "numbered by the last chosen line's ticket";
    EXPECT_EQ(printed[0].first.header.tableName, "T4");
    EXPECT_EQ(printed[0].first.voidReason, QString("spilt"));
    EXPECT_EQ(printed[0].first.items.size(), 2u);
    // The paneer's 1 of 1 was voided, so its line goes; the curry stays with 3 - 2 = 1, next to
    // the naans.
    ASSERT_TRUE(spinUntil([&] { return tableOrder->current().items.size() == 2; })) << "the paneer is gone";

    // With kitchen printing off a void succeeds and prints nothing.
    prefs->putInt(QStringLiteral("enableKotPrint"), 0);
    // Emptied so that the check below sees prints of the second void alone.
    printed.clear();
    tableOrder->toggleVoidMode();
    // The first line is now the naans, since the paneer has gone.
    tableOrder->addVoidItem(tableOrder->current().items.front());
    zt_testing::await(page->submitVoidWithReason(QString()));
    ASSERT_TRUE(spinUntil([&] { return !tableOrder->current().isVoidMode; }));
    settle();
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(page->voidTickets().hasDue());
}

// Runs three forms of the page after one another: a table with a delivered mark, the embedded
// strip, and a home delivery that is refused twice. The cart is shared by them, so the line added
// for the strip is still there for the delivery.
TEST_F(DedoDodiCartPageTest, MarkDeliveredTakeawayAndTheEmbeddedStrip) {
    runningTable();
    open(tableParam());
    settle();
    CartItem bundle = tableOrder->current().items.front();
    // Of this text the positions 3 and 4 are kept; "x" is no number and is dropped, as the
    // recorded call shows.
    bundle.bundleKotSubIds = QStringLiteral("3, 4,x");
    page->markDelivered(bundle);
    ASSERT_TRUE(spinUntil([&] { return service->calls.join('\n').contains(QStringLiteral("syncKotDelivered")); }));
    // The call names the line's ticket 1, the order's id, the two positions and table 4.
    EXPECT_TRUE(service->calls.join('\n').contains(
        QStringLiteral("syncKotDelivered 1 %1 3,4 4").arg(tableOrder->current().orderId.value_or(QString()))))
        << service->calls.join('\n').toStdString();
    delete page;
    page = nullptr;

    // Embedded on a large window: only "View Detail (<total>)" in the store's currency.
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    open(tableParam(), /*asPage=*/false);
    settle();
    auto* strip = page->findChild<QLabel*>(QStringLiteral("fineDineViewDetail"));
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->text().startsWith(QStringLiteral("View Detail (")));
    EXPECT_FALSE(page->findChild<zt_widgets::CartActionWidget*>(QStringLiteral("fineDineActionBar")));
    scope->grab().save(screenshotPath("fine_dine_cart_embedded_strip.png"));
    delete page;
    page = nullptr;

    // Take-away: the customer field and no switch; a home delivery needs a customer.
    open(std::make_shared<HomeDeliveryBillingParam>());
    settle();
    EXPECT_FALSE(page->segmentedControl());
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("fineDineCustomerFieldBox")));
    // The cart still holds the chaas, so the refusal comes from the missing customer and not from
    // an empty cart.
    page->printKotAction(true);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("A customer is required for this home delivery order.")); }));
    // A customer without an address gets past the first check and is stopped by the second.
    zt_core::SelectedCustomer noAddress;
    noAddress.id = 9;
    noAddress.firstName = QStringLiteral("Ravi");
    selectedCustomer->emitState(noAddress);
    page->printKotAction(true);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("A delivery address is required for home delivery orders.")); }));
    // The two tickets of runningTable may have left KotPrinted in this holder, so that state
    // counts as untouched just like the initial one.
    EXPECT_TRUE(std::holds_alternative<CreateKotInitial>(kots->state()) || std::holds_alternative<KotPrinted>(kots->state()))
        << "nothing stored for the refused delivery";
}

// Follows a quick cash sale from the priced view to the body that is posted. The payment page is
// first closed without paying, which must save nothing, and then answers with a payment.
TEST_F(DedoDodiCartPageTest, QuickCashOnAPrintedBillSavesTheOrderWithItsRestaurantContext) {
    runningTable();
    prefs->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    open(tableParam());
    settle();
    zt_testing::await(page->printBillAction(true));
    ASSERT_TRUE(spinUntil([&] { return tableOrder->current().status == zt_core::TableStatus::billPrinted; }));
    // The pricing runs on its own after a cart change, so a total is waited for before it is
    // copied as the figure to compare with.
    ASSERT_TRUE(spinUntil([&] { return pricing->state().amountDetail.total() > 0; }));
    const zt_core::AmountDetail priced = pricing->state().amountDetail;

    zt_core::TablePaxInfo chosen;
    chosen.selectedPaxSize = QStringLiteral("3");
    chosen.tableServer = std::make_shared<const zt_core::UserInfo>(zt_core::UserInfo{12, QStringLiteral("Ravi")});
    // Set on this terminal's selection and not written to the order, so the posted pax size and
    // server can be traced to this choice.
    pax->emitState(chosen);
    zt_payment::ZTPaymentSuccess paid;
    // The tender is the whole priced total, so no balance stays open on the sale.
    paid.payments = {rodi_test::tender("Cash", priced.total())};
    paid.billingUser = zt_core::UserInfo{2, QStringLiteral("Anna")};
    // Closed without a result: nothing is saved.
    zt_testing::await(page->quickPay(zt_core::PaymentKeys::cash));
    ASSERT_EQ(paymentRequests.size(), 1u);
    EXPECT_EQ(fdPageDump(paymentRequests[0].first.amountDetail), fdPageDump(priced));
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(createOrder->state()));

    payWith = paid;
    zt_testing::await(page->quickPay(zt_core::PaymentKeys::cash));
    // An error ends the wait as well, so a failed sale shows its message at once instead of
    // running into the limit.
    ASSERT_TRUE(spinUntil([&] {
        return std::holds_alternative<CreateOrderResult>(createOrder->state()) ||
               std::holds_alternative<CreateOrderError>(createOrder->state());
    }, 20000));
    ASSERT_TRUE(std::holds_alternative<CreateOrderResult>(createOrder->state()))
        << std::get<CreateOrderError>(createOrder->state()).message.toStdString();
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_EQ(posted.size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(posted.front().body.toStdString());
    EXPECT_EQ(body["tableID"], 4);
    EXPECT_EQ(body["tableName"], "T4");
    // The running order has tickets 1 and 2, so the last number is 2.
    EXPECT_EQ(body["lastKotValue"], 2);
    ASSERT_EQ(body["kotDetails"].size(), 2u);
    EXPECT_EQ(body["kotDetails"][0]["operation"], "OPRN_KOT_PRINT");
    EXPECT_EQ(body["kotDetails"][0]["timezone"], "Asia/Kolkata");
    EXPECT_EQ(body["paxSize"], 3) << "the pax chosen on this terminal";
    EXPECT_EQ(body["serverID"], "12");
    EXPECT_EQ(body["serverName"], "Ravi");
    EXPECT_EQ(body["orderType"], "Dine In") << "a table sale posts as dine-in, never as take-away";
    // The totals are the priced view's to the cent.
    EXPECT_EQ(body["grossBill"].dump(), zt_core::Json(priced.total()).dump()) << body.dump(2);
    EXPECT_EQ(body["netBill"].dump(), zt_core::Json(priced.netBill()).dump());
    EXPECT_EQ(body["taxes"].dump(), zt_core::Json(priced.totalTax()).dump());
}

// A one-tap chip of a printed bill taken twice before its first payment has
// ended: the table's order is posted once.
struct TakeChipTwice {
    // Becomes the case's part of the test name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* what;
    // Does both presses itself, as each way of pressing twice sends its own series of events.
    std::function<void(QPushButton*)> take;
};

class DedoDodiOneTapTakenTwice : public DedoDodiCartPageTest, public ::testing::WithParamInterface<TakeChipTwice> {};

// Takes the one-tap chip twice while the first payment is open and counts the sale at four places:
// payment pages opened, orders posted, orders held by the simulator, and results emitted.
TEST_P(DedoDodiOneTapTakenTwice, SellsTheTableOnce) {
    runningTable();
    prefs->putInt(QStringLiteral("enableOneClickOrdering"), 1);
    // The payment page then answers 50 ms late. Without the delay the first payment could be over
    // before the second press arrives, and the overlap would not be tested.
    paymentAnswersLater = true;
    open(tableParam());
    settle();
    zt_testing::await(page->printBillAction(true));
    ASSERT_TRUE(spinUntil([&] { return tableOrder->current().status == zt_core::TableStatus::billPrinted; }));
    ASSERT_TRUE(spinUntil([&] { return pricing->state().amountDetail.total() > 0; }));
    const double total = pricing->state().amountDetail.total();
    zt_payment::ZTPaymentSuccess paid;
    paid.payments = {rodi_test::tender("Cash", total)};
    paid.billingUser = zt_core::UserInfo{2, QStringLiteral("Anna")};
    payWith = paid;
    settle();

    std::vector<CreateOrderState> states;
    // Context object of the connection below. It is declared after states, so it is destroyed
    // first and the connection ends before the vector it fills.
    QObject listening;
    QObject::connect(createOrder.get(), &zt_core::StateNotifier::stateChanged, &listening,
                     [&] { states.push_back(createOrder->state()); });
    auto* row = page->findChild<QWidget*>(QStringLiteral("fineDineQuickPayRow"));
    ASSERT_NE(row, nullptr);
    auto* chip = row->findChild<QPushButton*>(QStringLiteral("quickPayCash"));
    ASSERT_NE(chip, nullptr);
    ASSERT_TRUE(spinUntil([&] { return chip->isVisible(); }));
    GetParam().take(chip);
    // Ends at the first state that is not loading, whether a result or an error.
    ASSERT_TRUE(spinUntil([&] {
        return !states.empty() && !std::holds_alternative<CreateOrderLoading>(states.back());
    }, 20000));
    ASSERT_TRUE(std::holds_alternative<CreateOrderResult>(states.back()))
        << std::get<CreateOrderError>(states.back()).message.toStdString();
    // Time for a second sale to start and post, had the second take begun one.
    zt_testing::spinFor(1500);
    settle();
    EXPECT_EQ(paymentRequests.size(), 1u) << "one payment page opened";
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    // Posts are counted on the way in and orders in the simulator's state, so a second post would
    // show even if it did not lead to a second order.
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(office->state().orders.size(), 1u);
    // All states are counted, because looking at the last one alone would hide an earlier result.
    std::size_t results = 0;
    for (const auto& s : states) results += std::holds_alternative<CreateOrderResult>(s) ? 1 : 0;
    EXPECT_EQ(results, 1u) << "one sale booked";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DedoDodiOneTapTakenTwice,
    ::testing::Values(
        // As the window system delivers one: press, release, then a double
        // click in place of the second press, and its release.
        TakeChipTwice{"DoubleClick",
                      [](QPushButton* chip) {
                          const QPoint at = chip->rect().center();
                          QTest::mousePress(chip, Qt::LeftButton, {}, at);
                          QTest::mouseRelease(chip, Qt::LeftButton, {}, at);
                          QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), chip->mapToGlobal(QPointF(at)),
                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                          QApplication::sendEvent(chip, &twice);
                          QTest::mouseRelease(chip, Qt::LeftButton, {}, at);
                      }},
        TakeChipTwice{"TwoTapsInOneTurn",
                      [](QPushButton* chip) {
                          // The test does not run the event loop between the clicks, so the second
                          // one comes before anything the first has posted is handled.
                          QTest::mouseClick(chip, Qt::LeftButton);
                          QTest::mouseClick(chip, Qt::LeftButton);
                      }},
        TakeChipTwice{"SpaceTwice",
                      [](QPushButton* chip) {
                          // The key goes to the button in focus, as it would at the keyboard.
                          chip->setFocus(Qt::TabFocusReason);
                          QTest::keyClick(chip, Qt::Key_Space);
                          QTest::keyClick(chip, Qt::Key_Space);
                      }}),
    [](const ::testing::TestParamInfo<TakeChipTwice>& info) { return std::string(info.param.what); });

// Sends a delivered mark over a real socket and reads it at a second terminal. This covers the
// path that the recording service cuts short in the other tests.
TEST_F(DedoDodiCartPageTest, MarkAsDeliveredIsHeardByTheStoresOtherTerminal) {
    runningTable();
    // This terminal's real sync service on the store's "/fine-dining" socket,
    // and a second terminal of the store listening with a live token.
    auto adapter = rodi_testing::instantDiningAdapter(*office);
    // The listener and the service below are built on one adapter, so the mark goes out over the
    // connection that the listener keeps.
    auto storeListener = std::make_shared<rodi_testing::FineDiningTestListener>(adapter);
    DedoDodiSocketSyncServiceImpl::Parts parts;
    parts.adapter = adapter;
    parts.queue = use<zt_data_source::DedoDodiSocketSyncRepository>();
    parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
    auto storeService = std::make_shared<DedoDodiSocketSyncServiceImpl>(std::move(parts));
    auto storeSocket = std::make_unique<DedoDodiSocketOperationsBloc>(storeListener, storeService);
    // This event starts the connection. The wait after it keeps the second terminal and the mark
    // from running ahead of a socket that is not yet connected.
    storeSocket->add(SyncDedoDodiPage{});
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<DedoDodiSocketConnected>(storeSocket->state()); }, 10000));
    // The session's store is 11, as this terminal's handshake names it.
    zt_testing::RecordingClient::Options second;
    second.storeId = QStringLiteral("11");
    zt_testing::RecordingClient otherTerminal(*office, second);
    ASSERT_TRUE(otherTerminal.connectNow());
    // Replaces the fixture's recording socket. It has to happen before open, which hands the
    // holders to the page.
    holders.socketOperations = storeSocket.get();
    open(tableParam());
    settle();

    CartItem line = tableOrder->current().items.front();
    line.itemStatus = QStringLiteral("PREPARED");
    line.bundleKotSubIds = QStringLiteral("3, 4,x");
    page->markDelivered(line);
    // The text built on a failure tells the cases apart: no handshake means a terminal never
    // connected, and no sent frame means the mark never left.
    ASSERT_TRUE(otherTerminal.waitForEvent(QStringLiteral("KOT_DELIVERED"), 1, 10000))
        << otherTerminal.eventNames().join(',').toStdString() << " | " << [&] {
               std::string q;
               for (const auto& h : office->socketHandshakes()) q += h.query.toStdString() + " ; ";
               return q;
           }() << " | sent " << storeListener->frames.join(" ").toStdString();
    const auto frames = otherTerminal.framesNamed(QStringLiteral("KOT_DELIVERED"));
    ASSERT_EQ(frames.size(), 1u) << "one event for both positions";
    const std::string frame = frames.front().dump();
    EXPECT_NE(frame.find(tableOrder->current().orderId.value_or(QString()).toStdString()), std::string::npos) << frame;
    // The positions travel as numbers in one list, with the "x" dropped.
    EXPECT_NE(frame.find("[3,4]"), std::string::npos) << frame;

    // storeSocket belongs to this test and is gone before TearDown runs, so the page that points
    // at it has to be deleted here.
    delete page;
    page = nullptr;
    otherTerminal.disconnectNow();
    storeSocket->close();
    zt_testing::await(storeListener->stop());
}

// Uses the program's own layout and print job, and reads the ticket back from the bytes that a
// printer on loopback received.
TEST_F(DedoDodiCartPageTest, TheVoidTicketReachesTheKitchenPrinterAsVoidKot) {
    runningTable();
    // Port 0 lets the system pick a free port. The printer's settings take the real one from
    // endpoint(), so the printer has to be started before they are written.
    backoffice_sim::LoopbackPrinter kitchen(QHostAddress(QStringLiteral("127.0.105.1")), 0);
    QString error;
    ASSERT_TRUE(kitchen.start(&error)) << error.toStdString();
    zt_core::ReceiptSettingsDTO setting;
    setting.ID = 1;
    setting.kotLabal = QStringLiteral("KOT");
    zt_testing::await(use<zt_database::ReceiptSettingDao>()->insertDto(setting));
    zt_core::PrinterData printer;
    printer.printerID = 1;
    printer.printerName = QStringLiteral("Kitchen");
    printer.connectionType = QStringLiteral("Wifi");
    printer.printSize = QStringLiteral("80");
    printer.printerDeviceMeta =
        QStringLiteral(
            R"({"name":"127.0.105.1","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Kitchen"})")
            .arg(kitchen.endpoint());
    printer.isActive = true;
    printer.printerConfigID = -1;
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(printer))));
    // Read after the insert, since the list loaded here is what the print job will choose from.
    zt_testing::await(printers->getPrinters());
    // Set before open, which picks the printing service by it.
    realPrinting = true;
    open(tableParam());
    settle();

    const std::vector<CartItem> items = tableOrder->current().items;
    tableOrder->toggleVoidMode();
    tableOrder->addVoidItem(items[0]);
    // Takes 1 of the 3 curries. It is chosen after the paneer, so the ticket is numbered by the
    // curry's ticket 2.
    tableOrder->setVoidQty(items[2], 1);
    zt_testing::await(page->submitVoidWithReason(QStringLiteral("guest left")));
    // Decodes all connections anew at each call, because bytes keep coming in while the test
    // waits.
    const auto paper = [&] {
        QStringList lines;
        for (const auto& connection : kitchen.connections()) {
            for (const auto& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).lines) {
                if (line.kind == backoffice_sim::PrintedLine::Kind::text) lines << line.text.trimmed();
            }
        }
        return lines.join('\n');
    };
    ASSERT_TRUE(spinUntil([&] { return paper().contains(QStringLiteral("VOID KOT 2")); }, 15000)) << paper().toStdString();
    const QString printed = paper();
    EXPECT_TRUE(printed.contains(QStringLiteral("T4"))) << printed.toStdString();
    // Compared without regard to case, so the check does not depend on how the layout writes a
    // dish name.
    EXPECT_TRUE(printed.contains(QStringLiteral("Chilli Paneer"), Qt::CaseInsensitive)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Chicken Curry"), Qt::CaseInsensitive)) << printed.toStdString();
    // The job works on the fixture's printer holder, so it has to be over before that is torn
    // down.
    ASSERT_TRUE(spinUntil([&] { return *realJobsDone == 1; }, 15000)) << "the job ends before the test";

}

// Attaches a company whose tax number gets looked up, and lets the look-up fail. The selection is
// dropped while the cart keeps the customer, so the two holders are expected to differ at the end.
TEST_F(DedoDodiCartPageTest, ACompanysGstNumberIsLookedUpCleanedAndAFailureDropsOnlyTheSelection) {
    prefs->putInt(QStringLiteral("enableGSTValidation"), 1);
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    open(std::make_shared<TakeawayBillingParam>());
    settle();
    zt_core::SelectedCustomer company;
    company.id = 31;
    company.firstName = QStringLiteral("Acme Foods");
    // The spaces and small letters are there to be cleaned: the number has to be posted trimmed
    // and in capitals.
    company.gstNumber = QStringLiteral(" 29abcde1234f1z5 ");
    page->attachCustomer(company, true);
    // Checked before the event loop runs again, so the customer reaches the cart without waiting
    // for the look-up.
    EXPECT_EQ(cart->itemState()->customer->id, 31) << "the cart has the customer at once";
    // The back office fails the look-up: the check fails with its message.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/vayanaGSTDetail=status:500")));
    // This wait turns the event loop, so the look-up meets the fault set just above, although
    // attachCustomer was called earlier.
    ASSERT_TRUE(spinUntil([&] { return !selectedCustomer->state(); }, 10000)) << [&] {
        std::string seen;
        for (const auto& r : office->requests()) seen += r.path.toStdString() + " " + std::to_string(r.status) + "; ";
        return seen;
    }();
    bool lookedUp = false;
    for (const auto& r : office->requests("POST")) {
        if (r.path.contains(QStringLiteral("vayanaGSTDetail"))) lookedUp = r.body.contains("29ABCDE1234F1Z5");
    }
    EXPECT_TRUE(lookedUp) << "the number trimmed and upper-cased";
    ASSERT_TRUE(cart->itemState()->customer);
    EXPECT_EQ(cart->itemState()->customer->id, 31) << "the cart keeps its customer";
    EXPECT_FALSE(snackBars().isEmpty());
}

// Types refused quantities into one open prompt and then a valid one; a refusal has to show its
// message and leave the prompt waiting.
TEST_F(DedoDodiCartPageTest, TheVoidQuantityPromptOfAWeighedLine) {
    open(tableParam());
    CartItem weighed = fdPageDish(103, "Chicken Curry", 1.5, 400);
    weighed.soldInValue = QStringLiteral("Kilogram");
    // The outer optional tells whether the prompt has answered, the inner one whether it gave a
    // quantity, so a prompt still open differs from one closed without a number. It is shared,
    // because the coroutine writes it after this statement has ended.
    auto answer = std::make_shared<std::optional<std::optional<double>>>();
    // The values are passed as parameters and not captured: parameters are kept in the coroutine,
    // while captures would go with the temporary lambda at its first wait.
    zt_logging::runGuarded([](QWidget* context, CartItem line, auto out) -> QCoro::Task<void> {
        *out = co_await DedoDodiCartPage::showVoidQtyDialog(context, line, 1.5);
    }(page, weighed, answer));
    QWidget* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = scope->findChild<QWidget*>(QStringLiteral("voidQtyDialog"))) != nullptr; }));
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("voidQtyField"));
    EXPECT_EQ(field->text(), "1.5");
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("voidQtySuffix"))->text(), "Kilogram");
    // For a line of 1.5, "abc" is no number, 0 is not above zero and 2 is over the line's
    // quantity.
    const struct {
        const char* typed;
        const char* error;
    } refused[] = {{"abc", "Please enter a valid quantity"}, {"0", "Quantity must be greater than 0"},
                   {"2", "Enter quantity less than 1.5"}};
    for (const auto& c : refused) {
        field->setText(QString::fromLatin1(c.typed));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("voidQtyDone")), Qt::LeftButton);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("voidQtyError"))->text(), QString::fromLatin1(c.error));
        EXPECT_FALSE(answer->has_value()) << "the prompt stays";
    }
    // The limit itself is allowed: 1.5 of 1.5 passes where 2 was refused.
    field->setText(QStringLiteral("1.5"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("voidQtyDone")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer->has_value(); }));
    EXPECT_EQ(**answer, 1.5) << "the line's whole quantity is taken";
}

// Saves from inside the table tab and expects the page to go back to the order, then opens the
// customer tab to see that its widget is there.
TEST_F(DedoDodiCartPageTest, SavingTheTableActionsOrTheCustomerReturnsToTheOrderTab) {
    runningTable();
    open(tableParam());
    page->selectTab(2);
    auto* actions = page->findChild<TableActionWidget*>();
    ASSERT_TRUE(actions);
    actions->save();  // from inside the widget's own save: it is replaced safely
    // The saved widget is replaced, so actions must not be used after this; the checks read the
    // page and pax instead.
    settle();
    EXPECT_EQ(page->selectedTab(), 0);
    ASSERT_TRUE(pax->state()) << "the saved pax is the selected pax";
    page->selectTab(1);
    auto* customer = page->findChild<CustomerSummaryWidget*>();
    ASSERT_TRUE(customer);
    page->selectTab(0);
}

// Calls the print actions directly with the holders and without a page, first on a table and then
// twice for take-away.
TEST_F(DedoDodiCartPageTest, TicketsSendOnlyNewLinesAndASecondTakeawayTicketContinuesTheFirstOrder) {
    runningTable();
    // A bill is not made while a new line waits; a ticket carries only the new lines.
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    // Gives the pricing some time to take in the new line before the print actions read it. The
    // result is not checked, because the steps below do not depend on the total.
    spinUntil([&] { return pricing->state().amountDetail.total() > 0; }, 2000);
    const auto table = tableParam();
    zt_testing::await(DedoDodiCartPrintActions::printBill(host, holders, *table, true));
    EXPECT_FALSE(std::holds_alternative<BillPrinted>(kots->state()));
    zt_testing::await(DedoDodiCartPrintActions::printKot(host, holders, *table, true));
    // Points into the holder's current state, so its fields are checked before the next ticket
    // replaces that state.
    const auto* ticket = std::get_if<KotPrinted>(&kots->state());
    ASSERT_TRUE(ticket);
    ASSERT_EQ(ticket->command.orderItems.size(), 1u) << "only the new line";
    // runningTable made tickets 1 and 2, so the new one is 3.
    EXPECT_EQ(ticket->command.kot.kotNumber, 3);

    // Take-away: the second ticket reuses the first one's order, whatever reference is passed.
    cart->add(ClearCartEvent{});
    cart->add(AddItemEvent(lineOf(fdPageDish(101, "Chilli Paneer", 1, 200)), 1));
    const TakeawayBillingParam takeaway;
    zt_testing::await(DedoDodiCartPrintActions::printKot(host, holders, takeaway, false));
    const auto* first = std::get_if<TakeawayPrinted>(&kots->state());
    ASSERT_TRUE(first);
    // Copied, because the next ticket's state replaces the one that first points into.
    const QString orderId = first->command.order.orderID;
    cart->add(ClearCartEvent{});
    cart->add(AddItemEvent(lineOf(fdPageDish(102, "Butter Naan", 1, 40)), 1));
    zt_testing::await(DedoDodiCartPrintActions::printKot(host, holders, takeaway, false, {.orderRefId = QStringLiteral("R-OTHER")}));
    const auto* second = std::get_if<TakeawayPrinted>(&kots->state());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->command.order.orderID, orderId);
    EXPECT_NE(second->command.order.orderRefID.value_or(QString()), "R-OTHER");
    EXPECT_EQ(second->command.order.orderType, "TAKE_AWAY");
}

TEST_F(DedoDodiCartPageTest, TheHeldOrdersBannerFollowsTheCountAndTheMoreSheetsAnswersReachTheCart) {
    // Shared with the loader below, so the test sets the number that the next count will read.
    auto heldCount = std::make_shared<int>(0);
    HoldOrderBloc held({[heldCount]() -> QCoro::Task<int> { co_return *heldCount; }, {}});
    // held lives on this test's stack, so the test ends by clearing this pointer and deleting the
    // page, before held goes out of scope.
    holders.holdOrders = &held;
    std::vector<std::pair<bool, bool>> asked;
    CartOptionAnswer next;
    // Both are captured by reference: asked collects the two flags of each opening, and next is
    // read at the call, so the test sets the sheet's answer before it opens the sheet.
    moreOptions = [&asked, &next](bool split, bool voids) -> QCoro::Task<CartOptionAnswer> {
        asked.emplace_back(split, voids);
        co_return next;
    };
    std::vector<ProformaOpening> proformas;
    openProforma = [&proformas](QWidget*, ProformaOpening opening) -> QCoro::Task<std::optional<RequestNewProforma>> {
        proformas.push_back(std::move(opening));
        co_return std::nullopt;
    };
    stripDiscounts = [](QWidget*, rodi::CartItemState) -> QCoro::Task<bool> { co_return true; };
    runningTable();
    open(tableParam(), true, 599);
    settle();

    // The banner: nothing without held orders, the count with them, of plain sales.
    HoldOrderCountWidget* strip = page->holdOrderStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(strip->orderTypeFilter(), QStringLiteral("ORDER"));
    *heldCount = 3;
    // A changed number is not noticed by itself; this event makes the bloc count again and the
    // strip follow.
    held.add(GetHoldOrderCount{});
    ASSERT_TRUE(spinUntil([&] { return strip->isVisible() && strip->text() == QStringLiteral("3 Orders On Hold"); }));
    QTest::qWait(HoldOrderCountWidget::slideMs + 100);  // slid in
    scope->grab().save(screenshotPath("fine_dine_hold_banner.png"));
    *heldCount = 0;
    held.add(GetHoldOrderCount{});
    ASSERT_TRUE(spinUntil([&] { return !strip->isVisible(); })) << "slid out with no held orders";

    // "More" (the bar's apps icon on a small window) offers split bill and
    // void on a running table without new lines; a slave terminal gets no
    // void; new lines take both away.
    auto* more = page->findChild<QWidget*>(QStringLiteral("moreOptionsButton"));
    ASSERT_NE(more, nullptr);
    // The first opening is a real click, to cover the button. The later ones call the page
    // directly, so that their end can be awaited.
    QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
    ASSERT_TRUE(spinUntil([&] { return asked.size() == 1; }));
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_SLAVE_TERMINAL"));
    zt_testing::await(page->openMoreOptions());
    // Put back before the new line is added, so the third opening differs from the first by that
    // line alone.
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MAIN_TERMINAL"));
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    settle();
    auto manual = std::make_shared<zt_core::OrderDiscount>();
    manual->id = QStringLiteral("-7");
    manual->name = QStringLiteral("Manager 10");
    // The type is an amount, so 10 is money and not a percentage.
    manual->value = {zt_core::DiscountValueType::amount, 10, std::nullopt, false};
    next = std::vector<zt_core::DiscountPtr>{manual};
    zt_testing::await(page->openMoreOptions());
    // The pairs are split bill and void. In order: the main terminal without new lines, the slave
    // terminal, and the main terminal with a new line.
    EXPECT_EQ(asked, (std::vector<std::pair<bool, bool>>{{true, true}, {true, false}, {false, false}}));
    ASSERT_TRUE(spinUntil([&] {
        const auto* state = cart->itemState();
        return state && state->appliedDiscounts2 && state->appliedDiscounts2->size() == 1;
    })) << "the chosen discount is on the cart";

    // A loyalty redemption taken as a payment is refused here.
    zt_payment::LoyaltyPaymentMeta loyalty;
    loyalty.type = QStringLiteral("PAYMENT");
    loyalty.loyaltyId = 5;
    // The answer can hold a discount list, a loyalty choice or a text, and the page acts on the
    // kind it gets.
    next = loyalty;
    zt_testing::await(page->openMoreOptions());
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Loyalty payment can only be made on the Payment page.")));
    EXPECT_EQ(cart->itemState()->loyaltyId, std::nullopt);

    // "Proforma Invoice" opens the proforma page with the new lines only.
    next = QStringLiteral("Proforma Invoice");
    zt_testing::await(page->openMoreOptions());
    ASSERT_EQ(proformas.size(), 1u);
    // The three sent lines are left out; the chaas is the one line not yet on a ticket.
    ASSERT_EQ(proformas.front().newLines.size(), 1u);
    EXPECT_EQ(proformas.front().newLines.front().productId, 104);
    EXPECT_GT(proformas.front().amountDetail.total(), 0);
    holders.holdOrders = nullptr;
    delete page;
    page = nullptr;
}

// A discount taken on the cart stays with it once its lines went to the
// kitchen: the stored order carries it, and the cart follows the stored
// order's discounts and charges. Taken off again, the bill is stored without.
TEST_F(DedoDodiCartPageTest, TheCartsDiscountSurvivesTheTicketAndIsTakenOffForTheBill) {
    CartOptionAnswer next;
    moreOptions = [&next](bool, bool) -> QCoro::Task<CartOptionAnswer> { co_return next; };
    runningTable();
    open(tableParam());
    settle();
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    settle();
    auto manual = std::make_shared<zt_core::OrderDiscount>();
    manual->id = QStringLiteral("-7");
    manual->name = QStringLiteral("Manager 10");
    manual->value = {zt_core::DiscountValueType::amount, 10, std::nullopt, false};
    next = std::vector<zt_core::DiscountPtr>{manual};
    zt_testing::await(page->openMoreOptions());
    // An unset discount list reads as empty here, so the checks for a discount taken off accept
    // both forms.
    const auto cartDiscountIds = [&] {
        QStringList ids;
        if (const auto* state = cart->itemState()) {
            for (const auto& d : state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{})) ids << d->id;
        }
        return ids;
    };
    ASSERT_EQ(cartDiscountIds(), QStringList{QStringLiteral("-7")});

    // The ticket: the stored order gets the discount, the cart keeps it with the sent lines.
    page->printKotAction(true);
    // The action is started and not awaited, so its end is seen from the table order: the third
    // ticket and the fourth line.
    ASSERT_TRUE(spinUntil([&] {
        return tableOrder->current().kots.size() == 3 && tableOrder->current().items.size() == 4;
    }, 10000));
    settle();
    ASSERT_EQ(tableOrder->current().discounts.size(), 1u);
    EXPECT_EQ(tableOrder->current().discounts.front()->id, QStringLiteral("-7"));
    ASSERT_TRUE(cart->itemState());
    // The new line has become a sent one, 3 + 1 = 4, and the cart has no new lines left.
    EXPECT_EQ(cart->itemState()->existingKotItems.size(), 4u);
    EXPECT_TRUE(cart->itemState()->items->empty());
    EXPECT_EQ(cartDiscountIds(), QStringList{QStringLiteral("-7")}) << "the discount survives the ticket";
    ASSERT_TRUE(spinUntil([&] { return pricing->state().amountDetail.totalDiscount() > 0; }));
    // The order is 280 + 300 + 30 = 610. The discount now comes back through the stored order
    // while it was also on the cart, and 10 shows that it is taken once.
    EXPECT_DOUBLE_EQ(pricing->state().amountDetail.totalDiscount(), 10);

    // A table-order change that is not a ticket (the pax) leaves it too.
    zt_core::TablePaxInfo info;
    info.selectedPaxSize = QStringLiteral("2");
    // Makes the table order emit once more with the same tickets, so the page has to handle the
    // change without touching the cart's discount.
    zt_testing::await(tableOrder->updateTablePaxInfo(info));
    settle();
    EXPECT_EQ(cartDiscountIds(), QStringList{QStringLiteral("-7")});

    // Taken off in the More sheet: the bill is stored without it.
    next = std::vector<zt_core::DiscountPtr>{};
    // The sheet answers with an empty list, which has to replace the earlier choice and not be
    // taken for no answer.
    zt_testing::await(page->openMoreOptions());
    EXPECT_TRUE(cartDiscountIds().isEmpty());
    zt_testing::await(page->printBillAction(true));
    ASSERT_TRUE(spinUntil([&] { return tableOrder->current().status == zt_core::TableStatus::billPrinted; }, 10000));
    settle();
    EXPECT_TRUE(tableOrder->current().discounts.empty()) << "the bill's order carries no discount";
    EXPECT_TRUE(cartDiscountIds().isEmpty());
}

// The amount in the action bar and in the embedded strip is written in the
// store's currency, never in a fixed one.
TEST_F(DedoDodiCartPageTest, TheBarAndTheStripWriteTheStoresCurrency) {
    // Differs from the usual session in the currency code alone, so a changed amount text can be
    // traced to the currency.
    class NairaMeta : public zt_auth::GetSessionMeta {
    public:
        QCoro::Task<zt_core::Resource<zt_core::SessionMeta>> call() override {
            zt_core::SessionMeta meta = rodi_test::orderSessionMeta();
            meta.chain.currencyCode = QStringLiteral("NGN");
            co_return zt_core::Result<zt_core::SessionMeta>{meta};
        }
    };
    // Registering alone does not change what the session has already read, so the meta is fetched
    // again and the code checked before the order is made.
    zt_core::CoreDependencyInjection::registerSingleton<zt_auth::GetSessionMeta>(std::make_shared<NairaMeta>());
    zt_testing::await(zt_auth::SessionManager::instance().getMeta());
    ASSERT_EQ(zt_auth::SessionManager::instance().currencyCode(), "NGN");
    runningTable();
    for (const bool asPage : {true, false}) {
        SCOPED_TRACE(asPage ? "pushed" : "embedded");
        open(tableParam(), asPage);
        ASSERT_TRUE(spinUntil([&] { return pricing->state().amountDetail.total() > 0; }));
        settle();
        const QString amount = pricing->state().amountDetail.displayAmount(QStringLiteral("NGN"));
        // The expected text is checked for its sign first; otherwise the comparison below could
        // hold with the same wrong currency on both sides.
        ASSERT_TRUE(amount.contains(QString::fromUtf8("\u20A6"))) << amount.toStdString();
        // The pushed page shows the amount in the header of the cart's footer, the embedded one in
        // its strip.
        QLabel* shown = asPage ? page->findChild<QLabel*>(QStringLiteral("cartFooterHeader"))
                               : page->findChild<QLabel*>(QStringLiteral("fineDineViewDetail"));
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text(), QStringLiteral("View Detail (") + amount + QLatin1Char(')'));
        EXPECT_FALSE(shown->text().contains(QString::fromUtf8("\u20B9")));
        EXPECT_FALSE(shown->text().contains(QStringLiteral("INR")));
        if (asPage) scope->grab().save(screenshotPath("fine_dine_cart_store_currency.png"));
        delete page;
        page = nullptr;
    }
}

// A new line's plus and typed quantity pass the stock check first, asked
// with every line of the cart (the sent ones first); a refusal leaves it.
TEST_F(DedoDodiCartPageTest, ANewLinesQuantityPassesTheStockCheckFirst) {
    runningTable();
    open(tableParam());
    settle();
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    settle();
    ASSERT_TRUE(page->currentCartSection());
    // Read from the cart and not from the tile, since a refused change must not reach the cart at
    // all.
    const auto newQty = [&] { return cart->itemState()->items->front()->currentQty(); };
    const auto plus = [&] {
        auto* button = page->currentCartSection()->findChild<QWidget*>(QStringLiteral("quantityPlus"));
        EXPECT_TRUE(button);
        if (button) QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settle();
    };
    stockAllows = false;
    plus();
    ASSERT_EQ(stockAsks.size(), 1u);
    // 4 counts the sent and new lines together, 3 is the new line's zero-based place among them,
    // and 2 is the quantity asked for, not the step of 1.
    EXPECT_EQ(stockAsks[0], (StockAsk{4, 3, 2})) << "three sent lines, then the new one at 2";
    EXPECT_EQ(newQty(), 1) << "refused: the line stays";
    stockAllows = true;
    plus();
    ASSERT_EQ(stockAsks.size(), 2u);
    EXPECT_EQ(newQty(), 2);
}

// Adds, changes and deletes new lines and compares tiles by pointer: the same pointer means the
// tile was kept, another that it was built again.
TEST_F(DedoDodiCartPageTest, NewLineTilesStayWhileTheirLineAndPlaceStay) {
    runningTable();
    open(tableParam());
    settle();
    const auto tileOf = [&](qint64 productId) -> CartTile* {
        // Without new lines there is no current section, so a line that has gone and a section
        // that has gone both give null.
        if (!page->currentCartSection()) return nullptr;
        for (CartTile* tile : page->currentCartSection()->findChildren<CartTile*>()) {
            if (tile->line().productId == productId) return tile;
        }
        return nullptr;
    };
    const auto newIds = [&] {
        std::vector<qint64> ids;
        for (const auto& line : *cart->itemState()->items) ids.push_back(asCartItem(line)->productId);
        return ids;
    };
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    cart->add(AddItemEvent(lineOf(fdPageDish(105, "Jaljeera", 1, 40)), 1));
    settle();
    CartTile* chaas = tileOf(104);
    CartTile* jaljeera = tileOf(105);
    ASSERT_TRUE(chaas);
    ASSERT_TRUE(jaljeera);

    // One more line: the others keep their tiles (the new one's is built on
    // the cart event and again once the priced view gives its amount).
    cart->add(AddItemEvent(lineOf(fdPageDish(106, "Nimbu Pani", 1, 35)), 1));
    settle();
    EXPECT_EQ(tileOf(104), chaas);
    EXPECT_EQ(tileOf(105), jaljeera);
    EXPECT_EQ(page->currentCartSection()->findChildren<CartTile*>().size(), 3);
    // Fetched after settling, when the tile has its amount; one taken earlier could be replaced by
    // the pricing and spoil the comparison below.
    CartTile* nimbu = tileOf(106);

    // A changed quantity builds that line's tile alone, showing the new quantity.
    QTest::mouseClick(jaljeera->findChild<QWidget*>(QStringLiteral("quantityPlus")), Qt::LeftButton);
    settle();
    EXPECT_EQ(cart->itemState()->items->at(1)->currentQty(), 2);
    ASSERT_TRUE(tileOf(105));
    // The old tile may be deleted by now, so the pointer is compared and not followed.
    EXPECT_NE(tileOf(105), jaljeera);
    EXPECT_EQ(tileOf(105)->line().qty, 2);
    EXPECT_EQ(tileOf(104), chaas);
    EXPECT_EQ(tileOf(106), nimbu);

    // The first line gone: the others moved up a place, so their controls
    // must carry their new places; deleting the last removes the last.
    QTest::mouseClick(chaas->findChild<QWidget*>(QStringLiteral("cartTileDelete")), Qt::LeftButton);
    settle();
    // The chaas had place 0, so 105 and 106 move from places 1 and 2 to 0 and 1.
    EXPECT_EQ(newIds(), (std::vector<qint64>{105, 106}));
    EXPECT_FALSE(tileOf(104));
    ASSERT_TRUE(tileOf(106));
    // A tile still carrying its old place 2 would point past the two lines left; the delete has to
    // act on place 1.
    QTest::mouseClick(tileOf(106)->findChild<QWidget*>(QStringLiteral("cartTileDelete")), Qt::LeftButton);
    settle();
    EXPECT_EQ(newIds(), (std::vector<qint64>{105}));
    EXPECT_EQ(page->currentCartSection()->findChildren<CartTile*>().size(), 1);
    // The rule between lines: none above the only one left.
    const QList<QWidget*> boxes = page->currentCartSection()->findChildren<QWidget*>(QStringLiteral("fineDineNewLine"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes[0]->findChild<zt_widgets::HorizontalDottedLine*>()->isVisibleTo(boxes[0]));

    // The last new line gone: no current cart, the sent sections open again.
    QTest::mouseClick(tileOf(105)->findChild<QWidget*>(QStringLiteral("cartTileDelete")), Qt::LeftButton);
    settle();
    EXPECT_FALSE(page->currentCartSection());
    EXPECT_TRUE(page->kotSections().at(1)->expanded());
}

// Prices the same dish once with a channel that applies no taxes and once without a channel, and
// counts how often the pricing state changes for one added line.
TEST_F(DedoDodiCartPageTest, ATakeawayCartIsPricedOncePerChangeWithTheChannelsSwitches) {
    // The dish names its taxes by id, so the rates have to be in the database before it is priced.
    download<zt_sync::SyncTaxesAndCharges>();
    CartItem taxedDish = fdPageDish(101, "Paneer Tikka", 1, 100);
    taxedDish.taxIds = {QStringLiteral("1"), QStringLiteral("2")};  // CGST and SGST 2.5 % each
    zt_core::ChannelPricingConfig taxesOff;
    taxesOff.applyTaxesForChannelOrders = false;
    // Without taxes the dish stays at 100; with the two of 2.5 % each it is 100 + 2.5 + 2.5 = 105.
    const struct {
        const char* name;
        std::optional<zt_core::ChannelPricingConfig> channel;
        double total;
    } cases[] = {{"a channel that applies no taxes", taxesOff, 100}, {"no channel selected", std::nullopt, 105}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        channelConfig = c.channel;
        // The cart outlives the page, so the line of the case before is dropped first. The pricing
        // this causes gets its time in settle, before the spy starts to count.
        cart->add(ClearCartEvent{});
        open(std::make_shared<TakeawayBillingParam>(), /*asPage=*/false);
        settle();
        QSignalSpy calculations(pricing.get(), &zt_core::StateNotifier::stateChanged);
        cart->add(AddItemEvent(lineOf(taxedDish), 1));
        ASSERT_TRUE(spinUntil([&] { return pricing->state().amountDetail.total() > 0; }));
        // Gives a second calculation the time to show up before the count is read.
        settle();
        EXPECT_DOUBLE_EQ(pricing->state().amountDetail.total(), c.total);
        EXPECT_EQ(calculations.count(), 1) << "one calculation for the one change";
        delete page;
        page = nullptr;
    }
}

// Adds a customer with an address to a home delivery, then tries to delete the cart twice: the
// first question is cancelled, the second confirmed.
TEST_F(DedoDodiCartPageTest, ADeliveryCustomerIsAddedWithAnAddressAndDeleteCartAsksFirst) {
    std::vector<zt_core::AddCustomerParam> asked;
    // Set before open, which copies the form into the page's services.
    fillCustomerForm(asked);
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    open(std::make_shared<HomeDeliveryBillingParam>());
    settle();
    auto* add = page->findChild<QToolButton*>(QStringLiteral("customerAddButton"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return selectedCustomer->state() && selectedCustomer->state()->id == 21; }));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].customer) << "a new customer";
    // The cart takes the customer over in a step of its own, so it is waited for apart from the
    // selection.
    ASSERT_TRUE(spinUntil([&] { return cart->itemState() && cart->itemState()->customer; }));
    EXPECT_EQ(cart->itemState()->customer->address.size(), 1u);
    settle();
    page->grab().save(screenshotPath("fine_dine_delivery_customer.png"));

    // Delete cart asks; "Cancel" keeps the line, "Confirm" drops it.
    const auto pressDelete = [&] {
        QPushButton* remove = nullptr;
        // Several buttons can carry this name, so the one on screen is picked.
        for (auto* b : page->findChildren<QPushButton*>(QStringLiteral("cartDeleteButton"))) {
            if (b->isVisible()) remove = b;
        }
        ASSERT_NE(remove, nullptr);
        QTest::mouseClick(remove, Qt::LeftButton);
    };
    const auto pressDialog = [&](const char* role) {
        for (QPushButton* b : scope->findChildren<QPushButton*>()) {
            // A button is recognised by its object name or by its role property, so the test does
            // not depend on which of the two the dialog sets.
            const bool named = b->objectName() == QLatin1String(role) || b->property("ztRole").toString() == QLatin1String(role);
            if (named && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        // Reached when no visible button matched; the failure names the button instead of leaving
        // it to the wait that follows.
        ADD_FAILURE() << role;
    };
    const auto dialogShown = [&] {
        for (QWidget* d : scope->findChildren<QWidget*>(QStringLiteral("confirmDialog"))) {
            // A closed dialog can still be a child until its deletion has run, so finding it is
            // not enough.
            if (d->isVisible()) return true;
        }
        return false;
    };
    pressDelete();
    ASSERT_TRUE(spinUntil(dialogShown));
    settle();
    pressDialog("confirmCancel");
    ASSERT_TRUE(spinUntil([&] { return !dialogShown(); }));
    EXPECT_EQ(cart->getCartItems().size(), 1u) << "nothing dropped without asking";
    pressDelete();
    ASSERT_TRUE(spinUntil(dialogShown));
    settle();
    pressDialog("confirmConfirm");
    ASSERT_TRUE(spinUntil([&] { return cart->getCartItems().empty(); }));
}

// Without a stand-in for the form, the take-away's add control opens the
// program's own customer form for a new customer; closed unsaved, the cart
// keeps no customer.
TEST_F(DedoDodiCartPageTest, TheTakeawaysAddOpensTheRealCustomerForm) {
    cart->add(AddItemEvent(lineOf(fdPageDish(104, "Masala Chaas", 1, 30)), 1));
    open(std::make_shared<HomeDeliveryBillingParam>());
    settle();
    // Searches from the navigator's window, because the form is a route of its own and not a child
    // of the cart page.
    const auto formShown = [&]() -> AddCustomerPage* {
        for (auto* form : navigator().window()->findChildren<AddCustomerPage*>(QStringLiteral("addCustomerPage"))) {
            if (form->isVisible()) return form;
        }
        return nullptr;
    };
    auto* add = page->findChild<QToolButton*>(QStringLiteral("customerAddButton"));
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    AddCustomerPage* form = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (form = formShown()) != nullptr; }));
    EXPECT_FALSE(form->isEditing()) << "a new customer";
    settle();
    navigator().window()->grab().save(screenshotPath("fine_dine_delivery_customer_form.png"));
    // Taking the route off closes the form without saving, so there is no customer to pass on.
    navigator().popRoute(navigator().routeOf(form));
    // The form may be deleted by the pop, so it is looked up again and the old pointer is not
    // used.
    ASSERT_TRUE(spinUntil([&] { return formShown() == nullptr; }));
    EXPECT_FALSE(selectedCustomer->state()) << "closed without saving: no customer";
}

TEST_F(DedoDodiCartPageTest, TheCustomerTabsMoreDetailsLinkOpensTheCustomerForm) {
    std::vector<zt_core::AddCustomerParam> asked;
    fillCustomerForm(asked);
    runningTable();
    open(tableParam());
    settle();
    page->selectTab(1);
    settle();
    auto* more = page->findChild<QPushButton*>(QStringLiteral("customerMoreDetails"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isEnabled());
    QTest::mouseClick(more, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return selectedCustomer->state() && selectedCustomer->state()->id == 21; }));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(page->selectedTab(), 0) << "back on the order";
}
