// The first table of a new restaurant terminal, end to end on the real pages
// against the simulator on loopback: this process is the cashier's terminal
// (1201) with its own database file, walked from the sign-in to the settled
// bill; the captain's terminal (1202) is the `dining_terminal` program with a
// database file of its own, told everything through the store's
// "/fine-dining" relay. Each numbered step leaves a screenshot
// "restaurant_road_<n>_<what>.png" beside the binary.
//
// The steps that touch the table's cart sit in small functions of their own:
// the cart is the fine-dining cart page over the billing screen's state
// holders, opened on its own here, embedded in the billing screen elsewhere.

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "../ui/dining_terminal_process.h"
#include "../ui/socket_engine_fixture.h"
#include "retail_road_fixture.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/customer/zeza_rovu/table_action_widget.h"
#include "rodi/app/ui/cart/widgets/dedo_dodi_segmented_control.h"
#include "rodi/app/ui/zeza_rovu/tables_page.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_grid.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "rodi/domain/socket_engine_executor/listeners/dedo_dodi_socket_listener.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/daos/table_dao.h"

using namespace rodi;

namespace {

constexpr qint64 kRestaurant = 12;
constexpr qint64 kTable = 4;
// Two plain dishes of the demo catalogue, sold by the piece, taxed.
constexpr qint64 kFirstDish = 100004;
constexpr qint64 kSecondDish = 100005;
// The pizza with its add-ons: a crust (one of two, one required) and up to
// three toppings.
constexpr qint64 kPizza = 9004;
constexpr qint64 kCrust = 1;
constexpr qint64 kToppings = 2;
constexpr qint64 kThinCrust = 4;
constexpr qint64 kCheeseBurst = 5;
constexpr qint64 kOlives = 2;

}  // namespace

// The retail road's terminal (sign-in pages, first sync, day and shift) on
// the demo chain's restaurant: the merchant's industry a fine-dining one, the
// captain app and kitchen tickets on, the counter's receipt printer and the
// kitchen's as the back office keeps them for the device (each at an address
// of its own here), another kitchen printer at the captain's terminal.
class RestaurantRoadTest : public RetailRoadTest {
protected:
    static QString roadKitchenHost() { return zt_testing::shardLoopbackHost(QStringLiteral("127.0.107.1")); }
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override {
        backoffice_sim::BackOfficeOptions options = RetailRoadTest::backOfficeOptions();
        options.kitchenPrinterAddress = roadKitchenHost() + QStringLiteral(":%1").arg(kitchenPort);
        options.restaurantMerchant = true;  // scripts/run with DEMO_MERCHANT=restaurant
        return options;
    }
    void SetUp() override {
        // The kitchen printers listen first: the simulator's printer records carry the port.
        kitchenHost = roadKitchenHost();
        kitchen = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(kitchenHost), 0);
        captainsKitchenHost = zt_testing::shardLoopbackHost(QStringLiteral("127.0.107.2"));
        captainsKitchen = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(captainsKitchenHost), 0);
        QString error;
        ASSERT_TRUE(kitchen->start(&error)) << error.toStdString();
        ASSERT_TRUE(captainsKitchen->start(&error)) << error.toStdString();
        kitchenPort = kitchen->port();
        RetailRoadTest::SetUp();
        if (HasFatalFailure()) return;
        // This terminal's fine-dining socket on the simulator.
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::DedoDodiSocketAdapter>(
            rodi_testing::instantDiningAdapter(*office));
    }
    void TearDown() override {
        cartPage = nullptr;
        if (zt_core::CoreDependencyInjection::isRegistered<DedoDodiSocketListener>()) {
            if (scope) {
                if (auto* socket = scope->holder<DedoDodiSocketOperationsBloc>()) socket->close();
            }
        }
        captain.reset();
        RetailRoadTest::TearDown();
        kitchen.reset();
        captainsKitchen.reset();
    }

    // ---- the terminal made ready: sign-in, store, first sync, day, shift ----

    void signInToTheRestaurant() {
        ASSERT_EQ(rodiRouter()->location(), "/login") << roadTrace();
        auto* flow = qobject_cast<zt_app_shell::ShellAuthFlowPage*>(topPage());
        ASSERT_NE(flow, nullptr);
        QCoreApplication::processEvents();
        if (!flow->loginPage()) flow->getStartedButton()->click();
        QCoreApplication::processEvents();
        LoginPage* login = roadWaitFor<LoginPage>();
        ASSERT_NE(login, nullptr);
        login->userField()->lineEdit()->setText("Admin");
        login->passwordField()->lineEdit()->setText("1234");
        for (auto* button : login->findChildren<zt_core::PrimaryButton*>()) {
            if (button->property("ztAction").toString() == QLatin1String("loginButton")) button->click();
        }
        StoreListPage* stores = roadWaitFor<StoreListPage>();
        ASSERT_NE(stores, nullptr) << roadTrace();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->tiles().size() == 2; }, 5000));
        QTest::mouseClick(stores->tiles()[1], Qt::LeftButton);  // Demo Restaurant
        QCoreApplication::processEvents();
        shot("0a_store");
        stores->continueButton()->click();
        ASSERT_TRUE(roadWaitRoute("/dashboard", 60000)) << roadTrace();
        auto& session = zt_auth::SessionManager::instance();
        EXPECT_EQ(session.storeID().value_or(0), kRestaurant);
        EXPECT_EQ(session.deviceId().value_or(QString()), "1201");
        EXPECT_EQ(roadCount("SELECT COUNT(*) FROM table_entity"), 16) << "the floor came with the first sync";
        EXPECT_EQ(roadCount("SELECT COUNT(*) FROM printers WHERE printer_device_meta LIKE '%\"printType\":\"Receipt\"%'"), 1)
            << "the counter's printer came with the first sync";
        EXPECT_EQ(roadCount("SELECT COUNT(*) FROM printers WHERE printer_device_meta LIKE '%\"printType\":\"Kitchen\"%'"), 1)
            << "and the kitchen's";
    }

    void openDayAndShift() {
        auto& session = zt_auth::SessionManager::instance();
        auto* day = roadWaitFor<DayOpenCloseDialog>();
        ASSERT_NE(day, nullptr) << roadTrace();
        auto* picker = day->findChild<QComboBox*>(QStringLiteral("dayDialogEmployee"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return picker->isVisible() && picker->count() > 0; }));
        const int admin = picker->findText(QStringLiteral("Admin"));
        ASSERT_GE(admin, 0);
        picker->setCurrentIndex(admin);
        emit picker->activated(admin);
        roadType(day, "dayDialogPassword", "1234");
        roadPress(day, "dayDialogAction");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.posDate().isEmpty(); })) << roadTrace();
        auto* shift = roadWaitFor<ShiftOpenCloseDialog>();
        ASSERT_NE(shift, nullptr) << roadTrace();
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
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !session.batchId().isEmpty(); })) << roadTrace();
        ASSERT_EQ(office->state().openShifts.count(kRestaurant), 1u);
        // The shift dialog closes once its declaration has printed; until
        // then it holds the screen and no cashier could reach the floor.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ShiftOpenCloseDialog>() == nullptr; }, 30000)) << roadTrace();
        shot("0b_home");
    }

    // Signed in to the restaurant, its day and shift open: the home page.
    void readyForService() {
        showProgramRoot(1280, 800);
        clock.advance(1000);  // the splash's session check
        signInToTheRestaurant();
        if (HasFatalFailure()) return;
        openDayAndShift();
    }

    // ---- the floor and the table ----

    TablesPage* openFloor() {
        QWidget* tile = roadWaitNamed("homeTileBilling");
        EXPECT_NE(tile, nullptr) << roadTrace();
        if (!tile) return nullptr;
        QTest::mouseClick(tile, Qt::LeftButton);
        // The first visit asks for the counter: the administrator's "Front Desk".
        zt_testing::spinUntil([&] {
            return roadShown<zt_core::CounterSelectionWidget>() != nullptr || roadShown<TablesPage>() != nullptr;
        }, 20000);
        if (auto* counters = roadShown<zt_core::CounterSelectionWidget>()) {
            auto* front = counters->findChild<QPushButton*>(QStringLiteral("counterTile_123"));
            EXPECT_NE(front, nullptr) << roadTrace();
            if (!front) return nullptr;
            QTest::mouseClick(front, Qt::LeftButton);
            counters->findChild<QPushButton*>(QStringLiteral("counterContinue"))->click();
        }
        auto* floor = roadWaitFor<TablesPage>(60000);
        EXPECT_NE(floor, nullptr) << roadTrace();
        if (floor) {
            EXPECT_TRUE(zt_testing::spinUntil([&] { return floor->grid() && floor->grid()->card(kTable); })) << roadTrace();
        }
        return floor;
    }
    BillingPage* openTable(TablesPage* floor, qint64 table) {
        TableCard* card = floor->grid()->card(table);
        EXPECT_NE(card, nullptr) << table;
        if (!card) return nullptr;
        QTest::mouseClick(card, Qt::LeftButton);
        BillingPage* billing = nullptr;
        zt_testing::spinUntil([&] { return (billing = roadShown<BillingPage>()) != nullptr; });
        EXPECT_NE(billing, nullptr) << roadTrace();
        if (billing) {
            EXPECT_TRUE(zt_testing::spinUntil([&] {
                return std::holds_alternative<BillingProductResult>(billing->pageState().holders().products().state());
            })) << roadTrace();
        }
        return billing;
    }
    void tapProduct(qint64 id) {
        ProductTile* found = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return (found = roadShownNamed<ProductTile>(QStringLiteral("productTile_%1").arg(id))) != nullptr;
        })) << id << roadTrace();
        QTest::mouseClick(found, Qt::LeftButton);
    }
    static double quantityOf(BillingPage* billing, qint64 productId) {
        double qty = 0;
        for (const auto& line : billing->pageState().holders().cart().getCartItems()) {
            if (line->productId == productId) qty += line->qty;
        }
        return qty;
    }

    // ---- the table's cart ----

    // The fine-dining cart over the billing screen's holders.
    cart::DedoDodiCartPage* openTableCart(BillingPage* billing) {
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
        zt_logging::runGuarded(
            [](QWidget* c, std::shared_ptr<const BillingParam> p, cart::DedoDodiCartHolders hs) -> QCoro::Task<void> {
                co_await cart::DedoDodiCartPage::navigate(c, std::move(p), hs);
            }(billing, std::make_shared<DedoDodiBillingParam>(*billing->pageState().paramAs<DedoDodiBillingParam>()), holders),
            "restaurant road");
        cartPage = roadWaitFor<cart::DedoDodiCartPage>();
        EXPECT_NE(cartPage, nullptr) << roadTrace();
        return cartPage;
    }
    void setPax(cart::DedoDodiCartPage* cart, int pax) {
        ASSERT_NE(cart->segmentedControl(), nullptr);
        QTest::mouseClick(cart->segmentedControl()->segment(2), Qt::LeftButton);
        TableActionWidget* actions = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (actions = roadShown<TableActionWidget>()) != nullptr; }));
        QPushButton* button = actions->paxButton(pax);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        shot("1b_pax");
        QTest::mouseClick(actions->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return cart->selectedTab() == 0; }));
    }
    // A button of the cart's action bar by its caption.
    void pressCartBar(const QString& caption) {
        QAbstractButton* found = nullptr;
        QStringList seen;
        zt_testing::spinUntil([&] {
            seen.clear();
            for (QWidget* bar : scope->findChildren<QWidget*>(QStringLiteral("fineDineActionBar"))) {
                if (!bar->isVisible()) continue;
                for (QAbstractButton* b : bar->findChildren<QAbstractButton*>()) {
                    if (!b->isVisible()) continue;
                    const QString text = b->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
                    seen << text;
                    if (text == caption && b->isEnabled()) found = b;
                }
            }
            return found != nullptr;
        });
        ASSERT_NE(found, nullptr) << caption.toStdString() << " among " << seen.join(',').toStdString() << "\n"
                                  << roadTrace();
        QTest::mouseClick(found, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The cart's "Charge": the payment page once its tenders are loaded; null when it never is.
    PaymentPage* chargeFromTheCart() {
        pressCartBar(QStringLiteral("Charge"));
        PaymentPage* payment = nullptr;
        zt_testing::spinUntil([&] {
            payment = roadShown<PaymentPage>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded();
        }, 10000);
        return payment && payment->paymentView() && payment->paymentView()->isLoaded() ? payment : nullptr;
    }
    // The payment page's cash tender tapped, its sheet slid in.
    void openCashSheet(PaymentPage* payment) {
        settle(100);
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == QLatin1String("Cash") && label->isVisible()) QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
        settle(400);
    }

    // ---- what is on paper ----

    static QStringList documents(const backoffice_sim::LoopbackPrinter& printer) {
        QStringList out;
        for (const auto& connection : printer.connections()) {
            if (!connection.bytes.isEmpty()) out << backoffice_sim::EscPosDecoder::decode(connection.bytes).toText(48);
        }
        return out;
    }
    static bool allClosed(const backoffice_sim::LoopbackPrinter& printer) {
        return printer.closedCount() == static_cast<int>(printer.connections().size());
    }
    QString tableStatusHere(qint64 table) const {
        const auto row = zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::TableDao>()->getByTableId(table));
        return row ? row->currentTableStatus : QString();
    }
    void shot(const QString& name) {
        settle(150);
        EXPECT_TRUE(scope->grab().save(screenshotPath(QStringLiteral("restaurant_road_") + name + QStringLiteral(".png"))));
    }

    QString kitchenHost;
    quint16 kitchenPort = 0;
    QString captainsKitchenHost;
    std::unique_ptr<backoffice_sim::LoopbackPrinter> kitchen;
    std::unique_ptr<backoffice_sim::LoopbackPrinter> captainsKitchen;
    zt_testing::TempFolder captainFolder;
    std::unique_ptr<rodi_testing::DiningTerminalProcess> captain;
    cart::DedoDodiCartPage* cartPage = nullptr;
};

TEST_F(RestaurantRoadTest, TheFirstTableFromTheFloorToTheSettledBillOnTwoTerminals) {
    readyForService();
    if (HasFatalFailure()) return;
    // The captain's terminal joins the store.
    captain = std::make_unique<rodi_testing::DiningTerminalProcess>(
        *office, captainFolder.path() + QStringLiteral("/captain-1202"), QStringLiteral("1202"), QStringLiteral("12"),
        captainsKitchen->endpoint());
    ASSERT_TRUE(captain->ready()) << captain->whyNotReady();
    EXPECT_EQ(captain->tableStatus(kTable), "OPEN");

    // 1. The floor, the table with its guests, two dishes and a pizza with
    // its add-ons, the ticket.
    TablesPage* floor = openFloor();
    ASSERT_NE(floor, nullptr);
    shot("1a_floor");
    BillingPage* billing = openTable(floor, kTable);
    ASSERT_NE(billing, nullptr);
    tapProduct(kFirstDish);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(billing, kFirstDish) == 1; })) << roadTrace();
    tapProduct(kSecondDish);
    tapProduct(kSecondDish);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(billing, kSecondDish) == 2; })) << roadTrace();
    // The pizza asks for its add-ons before it is a line: a crust, one and
    // only one, and toppings at will.
    tapProduct(kPizza);
    auto* addOnPage = roadWaitFor<SelectModifierPage>();
    ASSERT_NE(addOnPage, nullptr) << roadTrace() << "\npizza lines: " << quantityOf(billing, kPizza)
                                  << ", products with add-ons: "
                                  << roadCount("SELECT COUNT(*) FROM product_entity WHERE has_modifier = 1");
    const auto addOn = [&](qint64 group, qint64 modifier) {
        return roadShownNamed<QPushButton>(QStringLiteral("addon_%1_%2").arg(group).arg(modifier));
    };
    const auto tapAddOn = [&](qint64 group, qint64 modifier) {
        QPushButton* row = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (row = addOn(group, modifier)) != nullptr; }))
            << group << "/" << modifier << roadTrace();
        QTest::mouseClick(row, Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    const auto chosen = [&] {
        QStringList names;
        for (const auto& m : addOnPage->selection()) names << m.product.name;
        return names;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return addOn(kCrust, kCheeseBurst) && addOn(kToppings, kOlives); }))
        << roadTrace();
    const auto* crustHeader = roadShownNamed<QLabel>(QStringLiteral("groupHeader_%1").arg(kCrust));
    ASSERT_NE(crustHeader, nullptr);
    EXPECT_EQ(crustHeader->text(), "Crust(Min: 1 - Max: 1)");
    // Without a crust the page stays, and says why.
    roadClick("confirmModifiers");
    EXPECT_EQ(addOnPage->errorText(), "Please select minimum 1 item in Crust");
    ASSERT_EQ(roadShown<SelectModifierPage>(), addOnPage) << "a required group keeps the page open";
    EXPECT_EQ(quantityOf(billing, kPizza), 0);
    // The crust's limit of one: a second choice replaces the first.
    tapAddOn(kCrust, kThinCrust);
    tapAddOn(kCrust, kCheeseBurst);
    EXPECT_EQ(chosen(), QStringList{"Cheese Burst"}) << chosen().join(',').toStdString();
    EXPECT_TRUE(addOn(kCrust, kCheeseBurst)->isChecked());
    EXPECT_FALSE(addOn(kCrust, kThinCrust)->isChecked());
    tapAddOn(kToppings, kOlives);
    EXPECT_EQ(chosen(), (QStringList{"Cheese Burst", "Olives"}));
    EXPECT_TRUE(addOnPage->errorText().isEmpty()) << addOnPage->errorText().toStdString();
    // 250 for the pizza, 60 and 20 for its add-ons.
    EXPECT_TRUE(addOnPage->confirmCaption().startsWith("Add Item | ") && addOnPage->confirmCaption().contains("330.00"))
        << addOnPage->confirmCaption().toStdString();
    shot("1a_add_ons");
    roadClick("confirmModifiers");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(billing, kPizza) == 1; })) << roadTrace();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return roadShown<SelectModifierPage>() == nullptr; }));
    addOnPage = nullptr;
    std::optional<zt_core::CartItem> pizzaLine;
    for (const auto& line : billing->pageState().holders().cart().getCartItems()) {
        if (line->productId == kPizza) pizzaLine = *line;
    }
    ASSERT_TRUE(pizzaLine && pizzaLine->modifiers);
    ASSERT_EQ(pizzaLine->modifiers->size(), 2u);
    EXPECT_EQ((*pizzaLine->modifiers)[0].product.name, "Cheese Burst");
    EXPECT_DOUBLE_EQ((*pizzaLine->modifiers)[0].product.price, 60.0);
    EXPECT_EQ((*pizzaLine->modifiers)[1].product.name, "Olives");
    EXPECT_DOUBLE_EQ((*pizzaLine->modifiers)[1].product.price, 20.0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatusHere(kTable) == "OCCUPIED"; })) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return captain->tableStatus(kTable) == u"OCCUPIED"; }, 10000))
        << "the first line occupies the table there too";
    cart::DedoDodiCartPage* cart = openTableCart(billing);
    ASSERT_NE(cart, nullptr);
    setPax(cart, 3);
    // The pizza's line shows its first add-on with its price, and how many more.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (auto* chip : cart->findChildren<cart::ModifierItemWidget*>()) {
            if (chip->isVisible() && chip->text().startsWith("Cheese Burst | ") && chip->text().contains("60.00")) return true;
        }
        return false;
    })) << roadTrace();
    shot("1c_table_cart");
    QStringList dishes{QStringLiteral("Cheese Burst"), QStringLiteral("Olives")};
    for (const auto& line : billing->pageState().holders().cart().getCartItems()) dishes << line->name;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return billing->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    const double ticketTotal = billing->pageState().holders().calculateCart().state().amountDetail.total();
    pressCartBar(QStringLiteral("Print KOT"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return documents(*kitchen).join('\n').contains("Bill No.:"); }, 15000))
        << documents(*kitchen).join("\n----\n").toStdString() << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return allClosed(*kitchen); }));
    const QString ticket = documents(*kitchen).join('\n');
    EXPECT_TRUE(ticket.contains("KOT") && ticket.contains("T4")) << ticket.toStdString();
    for (const QString& dish : dishes) EXPECT_TRUE(ticket.contains(dish)) << dish.toStdString() << "\n" << ticket.toStdString();
    // The kitchen reads the pizza's add-ons under it.
    EXPECT_TRUE(ticket.contains(QRegularExpression(QStringLiteral("Farm Pizza +1 *\n \\+Cheese Burst +1 *\n \\+Olives +1 *\n"))))
        << ticket.toStdString();
    EXPECT_EQ(documents(*kitchen).size(), 1) << "one ticket";
    // The ticket saved, the table is left for the floor.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<BillingPage>() == nullptr && roadShown<TablesPage>() != nullptr; }))
        << roadTrace();
    cart = nullptr;
    billing = nullptr;
    shot("1d_kot_sent");
    const auto ticketThere = [&] {
        for (const auto& k : captain->command(QStringLiteral("kots")).value("kots", zt_core::Json::array())) {
            if (k.value("tableID", 0) == kTable) return k;
        }
        return zt_core::Json();
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !ticketThere().is_null(); }, 10000)) << captain->whyNotReady();
    EXPECT_EQ(ticketThere().value("qty", 0.0), 4.0);
    EXPECT_EQ(ticketThere().value("lines", 0), 3);
    EXPECT_EQ(captain->tableStatus(kTable), "ORDER_RUNNING");
    // There the running order's total counts the pizza's add-ons too.
    const zt_core::Json ordersThere = captain->command(QStringLiteral("orders")).value("orders", zt_core::Json::array());
    ASSERT_EQ(ordersThere.size(), 1u) << ordersThere.dump();
    EXPECT_EQ(zt_core::toMinorUnits(ordersThere[0].value("totalAmount", 0.0)), zt_core::toMinorUnits(ticketTotal))
        << ordersThere.dump();

    // 2. The captain voids one of the two of the second dish; here the
    // table's order shows it; the VOID KOT prints at the captain's kitchen.
    const zt_core::Json voided = captain->command(QStringLiteral("void %1 %2 1 Guest changed their mind").arg(kTable).arg(kSecondDish));
    ASSERT_TRUE(voided.value("ok", false)) << voided.dump() << captain->whyNotReady();
    EXPECT_TRUE(voided.value("printed", false)) << voided.dump();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return documents(*captainsKitchen).join('\n').contains("VOID KOT 1"); }, 10000))
        << documents(*captainsKitchen).join("\n----\n").toStdString();
    const QString voidTicket = documents(*captainsKitchen).filter("VOID KOT").join('\n');
    EXPECT_TRUE(voidTicket.contains("Guest changed their mind")) << voidTicket.toStdString();
    EXPECT_EQ(ticketThere().value("qty", 0.0), 3.0);
    floor = roadShown<TablesPage>();
    ASSERT_NE(floor, nullptr) << roadTrace();
    billing = openTable(floor, kTable);
    ASSERT_NE(billing, nullptr);
    const auto orderQuantityOf = [&](qint64 productId) {
        double qty = 0;
        for (const auto& line : billing->pageState().holders().tableOrder().current().items) {
            if (line.productId == productId) qty += line.qty;
        }
        return qty;
    };
    ASSERT_TRUE(zt_testing::spinUntil([&] { return orderQuantityOf(kSecondDish) == 1; }, 10000))
        << "the void reached this terminal: " << orderQuantityOf(kSecondDish);
    EXPECT_EQ(orderQuantityOf(kFirstDish), 1);
    EXPECT_EQ(orderQuantityOf(kPizza), 1);
    cart = openTableCart(billing);
    ASSERT_NE(cart, nullptr);
    shot("2_voided_here");

    // 3. The bill printed at the counter, then settled in cash: the table is
    // free on both terminals.
    const qsizetype billsBefore = documents(*printer).size();
    pressCartBar(QStringLiteral("Save & Print Bill"));
    QWidget* question = roadWaitNamed("alertDialog");
    ASSERT_NE(question, nullptr) << roadTrace();
    shot("3a_print_bill");
    roadPress(question, "alertPositiveButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatusHere(kTable) == "BILL_PRINTED"; }, 10000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return documents(*printer).size() > billsBefore && allClosed(*printer); }, 15000))
        << documents(*printer).join("\n----\n").toStdString();
    const QString bill = documents(*printer).mid(billsBefore).join('\n');
    ASSERT_TRUE(zt_testing::spinUntil([&] { return captain->tableStatus(kTable) == u"BILL_PRINTED"; }, 10000));
    shot("3b_bill_printed");
    // The billed table from the floor again, and its cart's charge.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<BillingPage>() == nullptr && roadShown<TablesPage>() != nullptr; }))
        << roadTrace();
    floor = roadShown<TablesPage>();
    billing = openTable(floor, kTable);
    ASSERT_NE(billing, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return billing->pageState().holders().tableOrder().current().status == zt_core::TableStatus::billPrinted &&
               billing->pageState().holders().calculateCart().state().amountDetail.total() > 0;
    })) << roadTrace();
    cart = openTableCart(billing);
    ASSERT_NE(cart, nullptr);
    BillingStateHolders& holders = billing->pageState().holders();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.calculateCart().state().amountDetail.total() > 0; }));
    const zt_core::AmountDetail priced = holders.calculateCart().state().amountDetail;
    PaymentPage* payment = chargeFromTheCart();
    ASSERT_NE(payment, nullptr) << roadTrace();
    EXPECT_DOUBLE_EQ(payment->total(), priced.total());
    openCashSheet(payment);
    if (HasFatalFailure()) return;
    shot("3c_payment");
    const qsizetype paperBeforeReceipt = documents(*printer).size();
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(roadWaitSaved(holders.createOrder())) << roadSaveFailure(holders.createOrder());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1; }, 15000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatusHere(kTable) == "OPEN"; }, 15000)) << tableStatusHere(kTable).toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return captain->tableStatus(kTable) == u"OPEN"; }, 15000))
        << captain->tableStatus(kTable).toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return documents(*printer).size() > paperBeforeReceipt && allClosed(*printer) && allClosed(*kitchen);
    }, 15000)) << "the paid receipt";
    settle(300);
    // A cash sale opens the counter's drawer once its receipt is out: the
    // job's last step.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto& sent = printer->connections();
        return !sent.empty() && sent.back().bytes.contains(QByteArray("\x1bp", 2)) && allClosed(*printer);
    }, 15000)) << "the drawer's pulse";
    settle(300);
    shot("3d_settled");
    // The success page's main action leads back to the floor: the table is free.
    roadClick("orderSuccessMainButton");
    TablesPage* freeFloor = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        freeFloor = roadShown<TablesPage>();
        return freeFloor && freeFloor->grid() && freeFloor->grid()->card(kTable) &&
               freeFloor->grid()->card(kTable)->table().status == zt_core::TableStatus::empty;
    }, 10000)) << roadTrace();
    shot("3e_floor_free");

    // The figures: the back office's order is the priced view to the cent.
    const zt_core::Json stored = office->state().orders.begin()->second.body;
    const auto cents = [](double value) { return zt_core::toMinorUnits(value); };
    EXPECT_EQ(cents(stored.value("grossBill", 0.0)), cents(priced.total())) << stored.dump(2);
    EXPECT_EQ(cents(stored.value("taxes", 0.0)), cents(priced.totalTax()));
    EXPECT_EQ(cents(stored.value("discountValue", 0.0)), cents(priced.totalDiscount()));
    ASSERT_EQ(stored["paymentList"].size(), 1u);
    EXPECT_EQ(cents(stored["paymentList"][0].value("amount", 0.0)), cents(priced.total()));
    EXPECT_EQ(stored.value("tableID", 0), kTable);
    EXPECT_EQ(stored.value("paxSize", 0), 3);
    // What remains after the void: one of each dish.
    double quantity = 0;
    for (const auto& line : stored["productsList"]) quantity += line.value("quantity", line.value("qty", 0.0));
    EXPECT_EQ(quantity, 3.0) << stored["productsList"].dump();
    // The pizza's add-ons travel on its line, priced.
    zt_core::Json pizzaStored;
    for (const auto& line : stored["productsList"]) {
        if (line.value("productID", 0) == kPizza) pizzaStored = line;
    }
    ASSERT_FALSE(pizzaStored.is_null()) << stored["productsList"].dump(2);
    EXPECT_EQ(cents(pizzaStored.value("productActualPrice", 0.0)), 25000) << pizzaStored.dump(2);
    EXPECT_EQ(cents(pizzaStored.value("totalModifierValue", 0.0)), 8000);
    EXPECT_EQ(cents(pizzaStored.value("itemSales", 0.0)), 33000);
    const zt_core::Json storedAddOns = pizzaStored.value("modifiersList", zt_core::Json::array());
    ASSERT_EQ(storedAddOns.size(), 2u) << pizzaStored.dump(2);
    const std::tuple<qint64, qint64, const char*, qint64> wanted[] = {{kCheeseBurst, kCrust, "Cheese Burst", 6000},
                                                                      {kOlives, kToppings, "Olives", 2000}};
    for (size_t i = 0; i < std::size(wanted); ++i) {
        const auto& [id, group, name, price] = wanted[i];
        EXPECT_EQ(storedAddOns[i].value("modifierID", 0), id) << storedAddOns.dump(2);
        EXPECT_EQ(storedAddOns[i].value("modifierGroupID", 0), group);
        EXPECT_EQ(storedAddOns[i].value("modifierName", std::string()), name);
        EXPECT_EQ(cents(storedAddOns[i].value("modifierPrice", 0.0)), price);
        EXPECT_EQ(storedAddOns[i].value("modifierQuantity", 0.0), 1.0);
    }
    // The printed bill shows the same total.
    const QString totalText = QString::number(priced.total(), 'f', 2);
    EXPECT_TRUE(bill.contains(totalText)) << totalText.toStdString() << "\n" << bill.toStdString();
    // Under the pizza, each add-on with its price and quantity.
    const QRegularExpression addOnRows(QStringLiteral(" \\+Cheese Burst +60\\.0 +1 *\n \\+Olives +20\\.0 +1 *\n"));
    EXPECT_TRUE(bill.contains(addOnRows)) << bill.toStdString();
    // The paid receipt too, with its cash.
    const QString receipt = documents(*printer).mid(paperBeforeReceipt).join('\n');
    EXPECT_TRUE(receipt.contains(totalText) && receipt.contains("CASH")) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(addOnRows)) << receipt.toStdString();
    EXPECT_TRUE(receipt.contains(QString::fromStdString(stored.value("orderID", std::string())))) << receipt.toStdString();
    // This terminal's record: the paid order's receipt count is what it
    // keeps of it; the table's running order and its tickets went with the
    // settlement, posted; nothing waits to be sent or told.
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM updated_order_information_entity WHERE order_i_d = '" +
                        stored.value("orderID", std::string()) + "'"), 1);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM order_entity"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM kot_entity"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM zeza_rovu_socket_sync_queue_entity"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    EXPECT_EQ(office->state().orders.size(), 1u) << "booked once";
}

// A table settled in cash while the network is gone: its post fails, the
// failure dialog holds the sale and Escape keeps it for the outbox. A kept
// sale is sold: the table is left as its booking would leave it, free here
// and on the floor, its running order and tickets gone, so the cashier who
// opens it again finds nothing to charge; the network back, the outbox books
// the sale, once.
TEST_F(RestaurantRoadTest, ATableSettledOfflineAndKeptForTheOutboxIsFreeAndBookedOnce) {
    readyForService();
    if (HasFatalFailure()) return;

    // Two dishes on the table, sent to the kitchen.
    TablesPage* floor = openFloor();
    ASSERT_NE(floor, nullptr);
    BillingPage* billing = openTable(floor, kTable);
    ASSERT_NE(billing, nullptr);
    tapProduct(kFirstDish);
    tapProduct(kSecondDish);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(billing, kSecondDish) == 1; })) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatusHere(kTable) == "OCCUPIED"; })) << roadTrace();
    ASSERT_NE(openTableCart(billing), nullptr);
    pressCartBar(QStringLiteral("Print KOT"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !documents(*kitchen).isEmpty() && allClosed(*kitchen); }, 15000))
        << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<BillingPage>() == nullptr && roadShown<TablesPage>() != nullptr; }))
        << roadTrace();

    // Its bill printed.
    billing = openTable(roadShown<TablesPage>(), kTable);
    ASSERT_NE(billing, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return billing->pageState().holders().tableOrder().current().items.size() == 2; }))
        << roadTrace();
    ASSERT_NE(openTableCart(billing), nullptr);
    const qsizetype billsBefore = documents(*printer).size();
    pressCartBar(QStringLiteral("Save & Print Bill"));
    QWidget* question = roadWaitNamed("alertDialog");
    ASSERT_NE(question, nullptr) << roadTrace();
    roadPress(question, "alertPositiveButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatusHere(kTable) == "BILL_PRINTED"; }, 10000)) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return documents(*printer).size() > billsBefore && allClosed(*printer); }, 15000));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<BillingPage>() == nullptr && roadShown<TablesPage>() != nullptr; }))
        << roadTrace();

    // The table charged in cash with the network gone both ways.
    billing = openTable(roadShown<TablesPage>(), kTable);
    ASSERT_NE(billing, nullptr);
    BillingStateHolders* holders = &billing->pageState().holders();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return holders->tableOrder().current().status == zt_core::TableStatus::billPrinted &&
               holders->calculateCart().state().amountDetail.total() > 0;
    })) << roadTrace();
    ASSERT_NE(openTableCart(billing), nullptr);
    PaymentPage* payment = chargeFromTheCart();
    ASSERT_NE(payment, nullptr) << roadTrace();
    openCashSheet(payment);
    if (HasFatalFailure()) return;
    setOnline(false);
    office->addFault(QStringLiteral("* **=drop"));
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    OrderCreationErrorDialog* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        dialog = roadShown<OrderCreationErrorDialog>();
        return dialog && !dialog->flow().isClosed();
    }, 20000)) << roadTrace();
    ASSERT_TRUE(dialog->flow().order().has_value());
    const QString orderId = dialog->flow().order()->orderID;
    EXPECT_TRUE(office->state().orders.empty());
    const auto task = [&] {
        return zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>()->getByIdempotencyKey(orderId));
    };
    ASSERT_TRUE(task().has_value()) << "kept in the outbox before the dialog shows";
    shot("k1_failure");

    // Escape keeps the sale: the table is settled here, and the floor shows it free.
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return tableStatusHere(kTable) == "OPEN"; }, 15000))
        << tableStatusHere(kTable).toStdString() << roadTrace();
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM order_entity"), 0) << "the table's running order went with the kept sale";
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM kot_entity"), 0);
    ASSERT_TRUE(task().has_value());
    EXPECT_FALSE(task()->isSynced) << "kept for the outbox, not given up";
    TablesPage* freeFloor = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        freeFloor = roadShown<TablesPage>();
        return roadShown<BillingPage>() == nullptr && freeFloor && freeFloor->grid() && freeFloor->grid()->card(kTable) &&
               freeFloor->grid()->card(kTable)->table().status == zt_core::TableStatus::empty;
    }, 15000)) << roadTrace();
    shot("k2_kept_table_free");

    // The cashier opens the table again to charge it: nothing is on it.
    billing = openTable(freeFloor, kTable);
    ASSERT_NE(billing, nullptr);
    holders = &billing->pageState().holders();
    settle(300);
    EXPECT_TRUE(holders->tableOrder().current().items.empty()) << holders->tableOrder().current().items.size() << " lines";
    EXPECT_TRUE(holders->cart().getCartItems().empty());
    billing->navigateToPayment();
    settle(300);
    EXPECT_EQ(roadShown<PaymentPage>(), nullptr) << "nothing to charge on the kept sale's table";

    // The network back: the outbox books the kept sale once (its own retry
    // comes 30 s after the failed send; the limit guards a loaded machine).
    office->clearFaults();
    setOnline(true);
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 120000)) << roadTrace();
    EXPECT_EQ(office->state().orders.begin()->first, orderId);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return task() && task()->isSynced; }, 10000));
    size_t bookings = 0;
    for (const auto& post : office->requests("POST", QStringLiteral("v1/merchant/*/order"))) {
        const zt_core::Json body = zt_core::Json::parse(post.body.toStdString(), nullptr, false);
        if (post.status == 200 && body.is_object() && body.value("orderID", std::string()) == orderId.toStdString()) ++bookings;
    }
    EXPECT_EQ(bookings, 1u);
    EXPECT_EQ(office->state().orders.size(), 1u) << "booked once";
    EXPECT_EQ(office->state().orders.begin()->second.body.value("tableID", 0), kTable);
    EXPECT_EQ(tableStatusHere(kTable), "OPEN");
}
