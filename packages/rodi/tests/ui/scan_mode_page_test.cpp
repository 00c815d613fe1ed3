/*
 * Drives the scan-mode billing page the way a till operator would, with key presses, clicks and
 * direct calls to its handlers, and checks what reaches the cart, the stored orders, the
 * simulator, the printer and the customer display. A test sets its preferences and hooks, calls
 * downloadCatalogue, then openPage, because the page reads them while it opens. Barcodes go in
 * through wedge, which types into the search field and moves a manual clock between keys. Lookup,
 * pricing, saving and printing finish later on the event loop, so results are awaited with
 * spinUntil, and settle gives an unwanted effect time to show. Hooks, preferences and the display
 * service are shared by the whole process, which is why tests keep the old hooks and put them
 * back.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_billing_page.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_widgets.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "cash_payment_fixture.h"
#include "till_checkout_fixture.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "rodi/domain/billing/models/billing_search_result.h"
#include "zt_widgets/textfields/search_field.h"
#include "rodi/app/ui/batch_sift_cash_declaration/day_shift_dialogs.h"
#include "zt_auth/session/session_manager.h"
#include "rodi/app/ui/apply_charges/charges_list_page.h"
#include "rodi/app/ui/apply_discount/discount_list_page.h"
#include "rodi/app/ui/billing/widgets/billing_cart_option_sheets.h"
#include "zt_core/navigation/app_navigator.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/domain/billing/page/billing_checkout.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "zt_core/utils/minor_units.h"
#include "use_cases_fixture.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/promotion_engine/discount_json.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

// The scan-mode page on the offscreen platform over a catalogue downloaded
// from the simulator into a real database file; scans typed at scanner speed
// on a manual clock.
namespace rodi::scan_mode_ui_test {

// Replaces the page's static clock with a number the test moves by hand, so key timing does not
// depend on how fast the machine runs. The installed lambda holds this object's address, so the
// object has to stay in place while the clock is in use; the destructor puts the previous clock
// back.
struct ScanPageClock {
    qint64 now = 1000;
    // Filled by the member initializer, which runs before the constructor body, so it holds the
    // clock from before the replacement.
    zt_core::MillisClock kept = ScanModeBillingPage::scanClock();
    ScanPageClock() { ScanModeBillingPage::scanClock() = [this] { return now; }; }
    ~ScanPageClock() { ScanModeBillingPage::scanClock() = kept; }
};

// Gives the tests a printer, a way to fill the catalogue and helpers to open the page and scan
// into it. The page's own state is read through holders(), which is how a test sees the cart, the
// pricing and the order being created.
class ScanModePageTest : public UseCaseTest {
protected:
    // Loads the demo data before any test can download it. The ASSERT at the end matters: a fatal
    // failure in SetUp makes GoogleTest skip the test body, so no test runs without its printer.
    void SetUp() override {
        UseCaseTest::SetUp();
        office->state().data = backoffice_sim::DemoData(1, 1400);
        PrintHelper::clearReceiptPrintCountsForTesting();
        rodi_testing::storeCashAndCardTenders();
        // A new printer object per test, so the connection counts and printed text compared later
        // start from this test alone.
        printer = std::make_unique<rodi_testing::CounterPrinter>(
            zt_testing::shardLoopbackHost(QStringLiteral("127.0.103.1")));
        QString error;
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    }
    // The printer is released after the base teardown, so work that is still winding down there
    // does not lose the printer object under it.
    void TearDown() override {
        UseCaseTest::TearDown();
        printer.reset();
    }
    // Runs the real download steps one after another, with channels ahead of the channel prices
    // that refer to them. Every test calls this before openPage, since scans and searches are
    // answered from what is stored here.
    void downloadCatalogue() {
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncBrand>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncChannel>();
        download<zt_sync::SyncChannelPrice>();
    }
    // Opens the page over the dashboard route, so that closing it leaves a route to return to. A
    // null param gives an empty cart; a param carries a prefilled or held one. The caller gets a
    // plain pointer and does not own the page, so tests in which the page closes keep it in a
    // QPointer instead.
    ScanModeBillingPage* openPage(std::shared_ptr<const BillingParam> param = nullptr) {
        showSignInRoot(1280, 800);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = ScanModeBillingPage::withBlocProvider(nullptr, std::move(param));
        navigator().pushPage(page, QStringLiteral("/billing"));
        // The page's opening work continues on the event loop after the push. Tests that need a
        // particular outcome of it, such as a dialog or loaded channels, still wait for that
        // themselves.
        settle(100);
        return page;
    }
    // Types a code as a scanner does: 10 ms between keys, then Enter, then a pause of 500 ms that
    // separates it from the next code. The 13 digits of 8900000000005 move the clock by 13 * 10 +
    // 500 = 630 ms. It returns once the keys are delivered, not once the product is in the cart,
    // so callers wait for the quantity.
    void wedge(ScanModeBillingPage* page, ScanPageClock& clock, const QString& code) {
        // Focus is taken again for each code, since a dialog, a button or a row action may have
        // moved it since the last one.
        page->searchField()->setFocus();
        for (QChar c : code) {
            QTest::keyClick(page->searchField(), c.toLatin1());
            clock.now += 10;
        }
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        clock.now += 500;
    }
    // A prefilled cart of one tea.
    static std::shared_ptr<InitialCartBillingParam> teaCartParam() {
        auto param = std::make_shared<InitialCartBillingParam>();
        zt_core::CartItem line;
        // The same product that the barcode 8900000000005 brings into the cart, so a prefilled
        // cart and a scanned one can be compared by id.
        line.productId = 100005;
        line.name = QStringLiteral("Tea");
        line.qty = 1;
        line.price = 20;
        param->items = {line};
        return param;
    }
    // Sums over the lines rather than stopping at the first, so a product split over two lines of
    // 1 reads as 2. A product that is not in the cart reads as 0. Weighed products count in grams,
    // so 500 here can be a single item on the counter.
    static double quantityOf(ScanModeBillingPage* page, qint64 productId) {
        double qty = 0;
        for (const auto& line : page->holders().cart().getCartItems()) {
            if (line->productId == productId) qty += line->qty;
        }
        return qty;
    }
    // Gives an empty string when the label does not exist, so a missing label fails the caller's
    // text check instead of dereferencing null.
    static QString label(QWidget* w, const QString& name) {
        auto* l = w->findChild<QLabel*>(name);
        return l ? l->text() : QString();
    }
    std::unique_ptr<rodi_testing::CounterPrinter> printer;
};

// Follows one sale from an empty table to a posted order and a second print of its receipt. The
// steps build on each other: the weighed line is deleted and the tea reduced to 1 before the
// payment, which is why the order that reaches the simulator has a single product.
TEST_F(ScanModePageTest, ScansFillTheTableAndTheFooterAndASettledSaleIsSaved) {
    ScanPageClock clock;
    downloadCatalogue();
    storeSessionRecords();
    use<zt_core::AppPreference>()->putString(QStringLiteral("device_no"), QStringLiteral("7"));
    auto* page = openPage();
    ASSERT_TRUE(page->findChild<QWidget*>("scanModeEmptyState"));
    EXPECT_TRUE(label(page, "scanModeTotalItems").contains("0 / 0 qty"));
    EXPECT_FALSE(page->findChild<QPushButton*>("scanModeSettle")->isEnabled());
    scope->grab().save(screenshotPath(QStringLiteral("scan_mode_empty.png")));

    wedge(page, clock, QStringLiteral("8900000000005"));  // a piece product
    // The product lookup finishes after wedge has returned, so the quantity is awaited. Snack bar
    // texts go into the failure message because the page reports a refused scan there.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 1; })) << snackBars().join(';').toStdString();
    EXPECT_EQ(page->scanCount(), 1);
    // The next code is typed into the same field, so a leftover would become the start of the next
    // barcode.
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    // A weighed label and a piece code back to back keep their own payloads.
    wedge(page, clock, QStringLiteral("DG1001400500"));
    // Sent without waiting for the label's line. A lookup that took its code from the field or
    // from one shared variable when it finally ran would find this code for both scans.
    wedge(page, clock, QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 2 && quantityOf(page, 100014) > 0; }))
        << snackBars().join(';').toStdString();
    // The weighed line is counted in grams and the tea in pieces, so the same quantity field holds
    // 500 for one line and 2 for the other.
    EXPECT_DOUBLE_EQ(quantityOf(page, 100014), 500) << "500 g in grams";
    wedge(page, clock, QStringLiteral("7777777777"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("No Product Found")); }));
    // Rows are numbered from 1. Three products were scanned but there are two rows, because the
    // second tea raised the quantity of the first instead of adding a line.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->findChild<QWidget*>("scanModeRow2") != nullptr; }));
    EXPECT_TRUE(page->findChild<QWidget*>("scanModeNextItemRow"));
    EXPECT_TRUE(page->findChild<QPushButton*>("scanModeSettle")->isEnabled());
    settle(100);
    scope->grab().save(screenshotPath(QStringLiteral("scan_mode_cart.png")));

    // The filter narrows the rows and the row actions reach the cart's line.
    const auto lines = page->holders().cart().getCartItems();
    // The list was copied out before the delete below, so lines[0] and lines[1] keep naming the
    // line that stays and the line that goes.
    ASSERT_EQ(lines.size(), 2u);
    // The name is given in upper case to show that the filter ignores case.
    page->setCartFilter(lines[1]->name.toUpper());
    EXPECT_EQ(page->shownLines().size(), 1u);
    EXPECT_FALSE(page->findChild<QWidget*>("scanModeRow2"));
    // The index counts the shown rows, not the cart's lines. With the filter on, row 0 is
    // lines[1], so lines[1] has to go and lines[0] has to stay; an index applied to the whole cart
    // would delete the tea instead.
    page->onDelete(0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().cart().getCartItems().size() == 1; }));
    EXPECT_EQ(page->holders().cart().getCartItems().front()->productId, lines[0]->productId) << "the shown line went";
    // With the filter cleared and one line left, row 0 is the tea, at quantity 2. The first
    // decrement brings it to 1 and the second must leave it there.
    page->setCartFilter(QString());
    page->onDecrement(0);
    settle(50);
    EXPECT_EQ(quantityOf(page, 100005), 1);
    page->onDecrement(0);
    // Nothing is expected to change, so there is no condition to wait for; the pause gives a wrong
    // decrement time to arrive before the check.
    settle(50);
    EXPECT_EQ(quantityOf(page, 100005), 1) << "a line of 1 stays at 1";

    // What the sale is saved with: the change handed back and the cart's
    // discounts and charges as a held order writes them.
    auto& handOver = page->checkout().checkout().handOver();
    const auto current = handOver.currentSale();
    // Checked before the dereference in the next statement, since there may be no current sale.
    ASSERT_TRUE(current);
    // The order input is built here only to be looked at. The count of one posted order further
    // down would show it if this call had sent anything.
    const CreateOrderInput input = handOver.orderInputFor(rodi_testing::cashPaymentOf(10, 10), *current);
    EXPECT_EQ(input.changeBack, 10) << "the change is recorded";
    // A sale without discounts or charges carries an empty JSON array, not an empty string.
    EXPECT_EQ(input.discountDetails, QStringLiteral("[]"));
    EXPECT_EQ(input.chargesDetails, QStringLiteral("[]"));

    // Settle: the real payment page through the hand-over, cash.
    const double priced = page->holders().calculateCart().state().amountDetail.total();
    // The totals below are compared with this value, and an unpriced cart would let them all agree
    // on 0.
    ASSERT_GT(priced, 0);
    page->holders().cart().orderId = QStringLiteral("TO1734400000000-4");  // the cart came from a held order
    bool saved = false;
    // Connected before the payment is opened, so the signal cannot be missed however quickly the
    // sale is saved.
    QObject::connect(page, &ScanModeBillingPage::saleSaved, [&] { saved = true; });
    page->dispatchShortcut(QStringLiteral("open_payment"));  // Shift+P settles
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<PaymentPage*>() != nullptr; }, 8000))
        << snackBars().join(';').toStdString();
    auto* payment = navigator().findChild<PaymentPage*>();
    EXPECT_DOUBLE_EQ(payment->total(), priced) << "the payment asks the priced total";
    // A scan while the payment page is in front is not the hidden table's.
    {
        // wedge cannot be used here: it focuses the page's own search field, and the point is that
        // the keys go to whatever the payment page has in focus.
        const auto linesBefore = page->holders().cart().getCartItems().size();
        for (QChar c : QStringLiteral("8900000000005")) {
            // The focused widget is looked up again for each key because handling a key can move
            // the focus. Without a focused widget the payment page itself takes the key.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : payment, c.toLatin1());
            clock.now += 10;
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : payment, Qt::Key_Return);
        clock.now += 500;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("Scan not available here")); }));
        // Gives a wrongly accepted scan time to reach the cart before the line count, the scan
        // count and the total are compared.
        settle(100);
        EXPECT_EQ(page->holders().cart().getCartItems().size(), linesBefore);
        // The four are the tea, the weighed label, the second tea and the unknown 7777777777: a
        // code that finds no product still counts as a scan, one refused by the page does not.
        EXPECT_EQ(page->scanCount(), 4) << "the refused scan is not counted";
        EXPECT_DOUBLE_EQ(payment->total(), priced);
    }
    settle(200);
    scope->grab().save(screenshotPath(QStringLiteral("scan_mode_payment.png")));
    ASSERT_TRUE(rodi_testing::payCashOn(payment, navigator().window()));
    // Waits for the page's signal rather than for the payment page to go, since the signal is what
    // tells that the sale was saved. The index in the message names the alternative the order
    // state was left in.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return saved; }, 20000))
        << snackBars().join(";").toStdString() << " state " << page->holders().createOrder().state().index();
    ASSERT_EQ(office->state().orders.size(), 1u);
    // The star stands for the merchant's part of the path, so the test does not depend on which
    // merchant the fixture signs in.
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_EQ(posted.size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(posted.front().body.toStdString());
    // Compared in minor units because the posted value went through JSON text and back. A missing
    // key reads as 0.0, which fails against the positive priced total.
    EXPECT_EQ(zt_core::toMinorUnits(body.value("grossBill", 0.0)), zt_core::toMinorUnits(priced)) << body.dump();
    ASSERT_EQ(body["paymentList"].size(), 1u);
    EXPECT_EQ(zt_core::toMinorUnits(body["paymentList"][0].value("amount", 0.0)), zt_core::toMinorUnits(priced));
    // The weighed line was deleted above, so only the tea is sold.
    EXPECT_EQ(body["productsList"].size(), 1u);

    // The receipt prints at once, and again from the success page.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return printer->connections() >= 1; }, 15000));
    // Lets the first print finish before its connections are counted. A late connection of the
    // first receipt would otherwise pass for the second one below.
    settle(300);
    // The base for the reprint check, which asks for more connections than this instead of a fixed
    // number, so it does not matter how many one receipt needs.
    const int first = printer->connections();
    EXPECT_TRUE(printer->printedText().join('\n').contains(QStringLiteral("Tax Invoice")))
        << printer->printedText().join('\n').toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 5000));
    settle(300);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("scan_mode_success.png")));
    bool tapped = false;
    // The action is a plain label, found by its text. The tapped flag stops at the first match,
    // since clicking a second label with the same text would print twice. Inside the loop the
    // variable hides the fixture's label helper.
    for (auto* label : navigator().findChild<OrderSuccessPage*>()->findChildren<QLabel*>()) {
        if (label->text() == QLatin1String("Print Receipt") && !tapped) {
            QTest::mouseClick(label, Qt::LeftButton);
            tapped = true;
        }
    }
    ASSERT_TRUE(tapped);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->connections() > first; }, 15000)) << "printed again";
    // After printing, the order state may hold either of two alternatives, and get_if gives null
    // for the one it does not hold. Both are accepted; anything else fails at the inner ASSERT.
    const auto* result = std::get_if<CreateOrderResult>(&page->holders().createOrder().state());
    if (!result) {
        const auto* ready = std::get_if<CreateOrderReadyToPrintWithCustomer>(&page->holders().createOrder().state());
        ASSERT_TRUE(ready);
    }
}

// The preference is stored before the page opens and the cart is prefilled, so the settle tap can
// be refused for the missing customer and not for an empty cart.
TEST_F(ScanModePageTest, ACustomerIsRequiredWhenTheStoreSaysSo) {
    downloadCatalogue();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("mandateCustomerInfoInOrder"), 1);
    auto param = teaCartParam();
    auto* page = openPage(param);
    ASSERT_EQ(page->holders().cart().getCartItems().size(), 1u);
    // Awaiting the handler to its end makes the check for a missing payment page meaningful; right
    // after a click it would pass simply because nothing had happened yet.
    zt_testing::await(page->handleSettleTap());
    settle(100);
    EXPECT_EQ(navigator().findChild<PaymentPage*>(), nullptr) << "no payment page";
    EXPECT_TRUE(snackBars().contains(
        QStringLiteral("Customer details are required for this order. Add a customer to proceed.")))
        << snackBars().join(';').toStdString();
    // Switched off before the shortcut is tried. With the rule still on, a payment page that fails
    // to open could be the missing customer's doing and would say nothing about the shortcut.
    use<zt_core::AppPreference>()->putInt(QStringLiteral("mandateCustomerInfoInOrder"), 0);
    page->dispatchShortcut(QStringLiteral("pay_cash"));
    settle(100);
    EXPECT_EQ(navigator().findChild<PaymentPage*>(), nullptr) << "\"pay_cash\" is not this page's";
}

// Builds a held order by hand and checks that the page restores each part of it: the lines, the
// customer, the discount, the loyalty values and the id. The hold test further down checks the
// opposite direction, from a scanned cart to the stored record.
TEST_F(ScanModePageTest, AHeldOrderComesBackWithItsCustomerDiscountAndIdAsThePendingId) {
    downloadCatalogue();
    zt_core::HoldOrder held;
    held.orderID = QStringLiteral("TO1734400000000-3");
    zt_core::CartItem tea;
    tea.productId = 100005;
    tea.name = QStringLiteral("Tea");
    tea.qty = 2;
    tea.price = 20;
    held.productsList = {tea};
    zt_core::SelectedCustomer customer;
    customer.id = 31;
    customer.firstName = QStringLiteral("Asha");
    zt_payment::LoyaltyPaymentMeta points;
    points.loyaltyId = 4;
    points.amount = 10;
    points.pointsUsed = 20;
    // The loyaltyPoints value of 20.5 differs on purpose from the discount's pointsUsed of 20. The
    // check for 20.5 below therefore proves that the cart takes this key and keeps its fraction,
    // rather than reading the points from the discount.
    held.restoreMeta = zt_core::Json{{"customer", customer.toJson()},
                                     {"discounts", zt_core::Json::array({zt_core::DiscountJson::toJson(*points.buildDiscount())})},
                                     {"loyaltyId", 4},
                                     {"loyaltyPoints", 20.5}};
    auto* page = openPage(std::make_shared<HoldOrderBillingParam>(held));
    const auto* state = page->holders().cart().itemState();
    // The item state is null while the cart is empty, so this check also guards the reads below.
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->cartItems().size(), 1u);
    EXPECT_EQ(state->cartItems().front()->qty, 2);
    // The cart keeps the held order's id because a saved sale has to release that held order; the
    // proforma test covers the case that must not release it.
    EXPECT_EQ(page->holders().cart().orderId, held.orderID) << "the pending id";
    ASSERT_TRUE(state->customer);
    EXPECT_EQ(state->customer->id, 31);
    // The customer lives in two places, the cart's state and the page's own selection, and a
    // restored order has to fill both.
    ASSERT_TRUE(page->holders().selectedCustomer().state());
    ASSERT_TRUE(state->appliedDiscounts2 && !state->appliedDiscounts2->empty());
    EXPECT_EQ(state->loyaltyId, 4);
    EXPECT_EQ(state->loyaltyPoints, 20.5);
    EXPECT_TRUE(page->findChild<QWidget*>("scanModeRow1"));
}

// Replaces the page's outward hooks with recorders and runs through the actions around the cart.
// The hooks are in place before openPage because the sale ports are asked for while the page
// opens. The recorders capture locals of this test by reference, so the old hooks must be back
// before it ends.
TEST_F(ScanModePageTest, TheCameraChipsShortcutsCustomerAndHoldActOnTheSale) {
    downloadCatalogue();
    storeSessionRecords();
    // The seams the program fills: the camera, the sale ports, the add-customer page.
    const auto keptCamera = cameraBarcodeScanner();
    const auto keptPorts = ScanModeBillingPage::salePortsHook();
    const auto keptAdd = ScanModeBillingPage::addCustomerHook();
    int cameraOpened = 0;
    // The lambda is a coroutine, and a coroutine lambda reads its captures through the lambda
    // object, which the hook keeps alive while it is installed. It answers at once with the tea's
    // code and never shows a camera.
    cameraBarcodeScanner() = [&](QWidget*) -> QCoro::Task<std::optional<QString>> {
        ++cameraOpened;
        co_return QStringLiteral("8900000000005");
    };
    QWidget* portsOf = nullptr;
    ScanModeBillingPage::salePortsHook() = [&](QWidget* page, BillingStateHolders&) { portsOf = page; };
    // Stays empty until the page asks for a customer, so it serves both as the sign that the
    // shortcut worked and as the record of what was asked.
    std::optional<zt_core::AddCustomerParam> askedToAdd;
    ScanModeBillingPage::addCustomerHook() = [&](QWidget*, zt_core::AddCustomerParam param)
        -> QCoro::Task<std::optional<zt_core::CustomerDetail>> {
        askedToAdd = param;
        zt_core::CustomerDetail saved;
        saved.info.customerID = 77;
        saved.info.firstName = QStringLiteral("Ravi");
        saved.info.phone = QStringLiteral("9800000077");
        co_return saved;
    };
    auto* page = openPage();
    EXPECT_EQ(portsOf, page) << "the hold finds this page's holders";

    // A camera scan goes the way of a scan without counting a keyboard one.
    zt_testing::await(page->handleOnScanTap());
    // Awaiting the tap covers the camera part; the product still has to be looked up, as after a
    // keyboard scan.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 1; })) << snackBars().join(';').toStdString();
    EXPECT_EQ(cameraOpened, 1);
    EXPECT_EQ(page->scanCount(), 0);

    // The shortcuts of the page, each to its own action.
    struct ShortcutCase {
        const char* id;
        std::function<bool()> acted;
    };
    const std::vector<ShortcutCase> shortcuts = {
        {"add_discount", [this] { return navigator().findChild<DiscountListPage*>() != nullptr; }},
        {"add_charges", [this] { return navigator().findChild<ChargesListPage*>() != nullptr; }},
        {"focus_search", [page] { return page->searchField()->hasFocus(); }},
        {"add_customer", [&] { return askedToAdd.has_value(); }},
    };
    for (const auto& c : shortcuts) {
        page->dispatchShortcut(QString::fromLatin1(c.id));
        EXPECT_TRUE(zt_testing::spinUntil(c.acted, 4000)) << c.id;
        settle(100);
        // An opened list page is closed before the next case. Left open, it would cover the
        // billing page and keep the focus that focus_search has to move. Cases that open no page
        // find null here.
        for (auto* opened : std::vector<QWidget*>{navigator().findChild<DiscountListPage*>(),
                                                  navigator().findChild<ChargesListPage*>()}) {
            if (opened) zt_core::AppNavigator::pop(opened);
        }
        settle(100);
    }
    // The added customer is the sale's, in the chips' field and in the cart.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().selectedCustomer().state().has_value(); }));
    // The hook answers with customer 77, so this id can only have come through the page's handling
    // of that answer.
    EXPECT_EQ(page->holders().selectedCustomer().state()->id, 77);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* cart = page->holders().cart().itemState();
        return cart && cart->customer && cart->customer->id == 77;
    }));
    EXPECT_FALSE(askedToAdd->customer) << "a new customer, no balance shown";
    EXPECT_FALSE(askedToAdd->flag);

    // What the chips' pages answer.
    zt_payment::LoyaltyPaymentMeta points;
    points.loyaltyId = 4;
    points.amount = 10;
    points.pointsUsed = 20;
    const zt_core::DiscountPtr loyaltyDiscount = points.buildDiscount();
    // The answer is handed straight to the handler, as if the chip's page had just closed with it.
    // This checks what the page does with a result without walking through the page that produces
    // it.
    page->handleCartOptionResult(ScanModeCartOption::loyalty, CartOptionAnswer{points});
    // A loyalty answer has two effects that must both arrive: the loyalty id on the cart and one
    // applied discount.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* cart = page->holders().cart().itemState();
        return cart && cart->loyaltyId == 4 && cart->appliedDiscounts2 && cart->appliedDiscounts2->size() == 1;
    }));
    // The same points with one field changed, so the type alone decides between applying and
    // refusing them.
    auto asPayment = points;
    asPayment.type = QStringLiteral("PAYMENT");
    page->handleCartOptionResult(ScanModeCartOption::loyalty, CartOptionAnswer{asPayment});
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Loyalty payment can only be made on the Payment page.")));
    page->handleCartOptionResult(ScanModeCartOption::charges, CartOptionAnswer{std::vector<zt_core::ApplyCharge>{}});
    // The discounts must stay as they are, so there is nothing to spin on; the pause lets a wrong
    // clearing happen first. The size of 1 also shows that the refused loyalty payment added
    // nothing.
    settle(50);
    EXPECT_EQ(page->holders().cart().itemState()->appliedDiscounts2->size(), 1u) << "an empty charge list keeps the discounts";
    page->handleCartOptionResult(ScanModeCartOption::discount, CartOptionAnswer{std::vector<zt_core::DiscountPtr>{}});
    // No discount list and an empty one both count as cleared.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* cart = page->holders().cart().itemState();
        return cart && (!cart->appliedDiscounts2 || cart->appliedDiscounts2->empty());
    })) << "an empty discount list clears them";

    // The price breakdown over the page.
    page->handleExpandTap();
    // Looked up from the window instead of the page, because the breakdown lies over the page and
    // need not be its child.
    ASSERT_TRUE(zt_testing::spinUntil(
        [this] { return navigator().window()->findChild<QWidget*>(QStringLiteral("scanModePriceBreakdown")) != nullptr; }));
    settle(300);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("scan_mode_breakdown.png")));
    zt_core::AppNavigator::pop(navigator().window()->findChild<QWidget*>(QStringLiteral("scanModePriceBreakdown")));
    settle(100);

    // A hold the sale ports handed to the order saver: the cart is cleared
    // and the hold's success page opens.
    HoldOrderInput hold;
    // The lines are copied by value. The hold clears the cart, and the input must not change with
    // it.
    for (const auto& line : page->holders().cart().getCartItems()) hold.cartItems.push_back(*line);
    hold.amountDetail = page->holders().calculateCart().state().amountDetail;
    // The sale ports are only recorded in this test, so the hold is given directly to the order
    // bloc. What is checked is how the page reacts to the bloc's new state.
    zt_testing::await(page->holders().createOrder().holdOrder(hold));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().cart().itemState() == nullptr; }))
        << page->holders().createOrder().state().index();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }));
    settle(300);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("scan_mode_held.png")));

    // Put back while the locals captured by the recorders still exist; a hook called after this
    // function has returned would write into variables that are gone.
    cameraBarcodeScanner() = keptCamera;
    ScanModeBillingPage::salePortsHook() = keptPorts;
    ScanModeBillingPage::addCustomerHook() = keptAdd;
}

// The footer's Hold goes through the page's own sale ports: the scanned
// lines, their priced total and the sale's customer are stored as a held
// order in the database file, and the cart is emptied.
TEST_F(ScanModePageTest, HoldStoresTheScannedSaleThroughThePagesOwnSalePorts) {
    ScanPageClock clock;
    downloadCatalogue();
    storeSessionRecords();
    // Nobody on the demo staff holds the hold restriction.
    zt_core::PermissionDTO permission;
    permission.permissionID = 77;
    permission.permissionName = QStringLiteral("DISABLE_HOLD_ORDER");
    permission.displayName = QStringLiteral("Disable hold order");
    permission.permissionForOrg = QStringLiteral("store");
    permission.isActive = 0;
    zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({permission}));
    const auto keptAdd = ScanModeBillingPage::addCustomerHook();
    // Answers for the add-customer page with a fixed customer, so the sale gets one without the
    // form being filled in.
    ScanModeBillingPage::addCustomerHook() = [](QWidget*, zt_core::AddCustomerParam)
        -> QCoro::Task<std::optional<zt_core::CustomerDetail>> {
        zt_core::CustomerDetail saved;
        saved.info.customerID = 79;
        saved.info.firstName = QStringLiteral("Farah");
        saved.info.phone = QStringLiteral("9800000079");
        co_return saved;
    };
    // Reads the repository anew on each call, so spinning on it waits for the row to be stored and
    // not for a message on screen.
    const auto storedHeld = [] { return zt_testing::await(use<zt_data_source::OrderRepository>()->getHoldOrders()); };
    // The table has to start empty, or the single order found later might not be the one held
    // here.
    ASSERT_TRUE(storedHeld().empty());

    auto* page = openPage();
    wedge(page, clock, QStringLiteral("8900000000005"));
    wedge(page, clock, QStringLiteral("DG1001400500"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 1 && quantityOf(page, 100014) == 500; }))
        << snackBars().join(';').toStdString();
    zt_testing::await(page->openAddCustomerPage(std::nullopt));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto* cart = page->holders().cart().itemState();
        return cart && cart->customer && cart->customer->id == 79;
    }));
    // Pricing follows the cart with a delay, and the customer has just changed the cart as well.
    // The total is read only after it has turned positive and the page has had a moment to settle.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().calculateCart().state().amountDetail.total() > 0; }));
    settle(100);
    // Taken before the click, since the hold empties the cart and its figures with it.
    const double total = page->holders().calculateCart().state().amountDetail.total();

    auto* hold = page->findChild<QPushButton*>(QStringLiteral("scanModeHold"));
    ASSERT_TRUE(hold && hold->isEnabled());
    QTest::mouseClick(hold, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return storedHeld().size() == 1; }, 5000))
        << snackBars().join(';').toStdString();
    const zt_core::HoldOrder held = storedHeld().front();
    // Newly held orders carry the same kind of id that the other tests give to theirs by hand.
    EXPECT_TRUE(held.orderID.startsWith(QStringLiteral("TO"))) << held.orderID.toStdString();
    EXPECT_EQ(held.orderType, QStringLiteral("ORDER"));
    ASSERT_EQ(held.productsList.size(), 2u);
    // Expected in the order of the scans: one tea, then 500 g of the weighed product.
    const struct {
        qint64 productId;
        double qty;
    } lines[] = {{100005, 1}, {100014, 500}};
    for (std::size_t i = 0; i < held.productsList.size(); ++i) {
        EXPECT_EQ(held.productsList[i].productId, lines[i].productId) << i;
        EXPECT_DOUBLE_EQ(held.productsList[i].qty, lines[i].qty) << i;
    }
    EXPECT_DOUBLE_EQ(held.amountDetail.total(), total);
    // Read back with the application's own mapper, so the check covers what a later resume can
    // recover and not just the raw JSON.
    const HoldOrderRestoreState meta = HoldOrderRestoreMapper::parse(held.restoreMeta);
    ASSERT_TRUE(meta.customer);
    EXPECT_EQ(meta.customer->id, 79);
    // The cart is emptied only after the hold has been taken over, so this is awaited separately
    // from the stored row.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().cart().itemState() == nullptr; }))
        << "the held sale left the cart";
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }));
    settle(300);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("scan_mode_hold_stored.png")));
    ScanModeBillingPage::addCustomerHook() = keptAdd;
}

// With the display switched on, the scanned cart reaches the customer display
// through the service itself: the lines with their priced values, the
// priced order total, the sale's customer; an emptied cart and the page's
// close bring back the welcome screen.
TEST_F(ScanModePageTest, TheCustomerDisplayShowsTheScannedCartItsCustomerAndThePricedTotal) {
    ScanPageClock clock;
    downloadCatalogue();
    // Switched on for this test alone, whatever it ends with.
    struct DisplayOn {
        CustomerDisplayService& display = CustomerDisplayService::instance();
        DisplayOn() {
            display.enterWelcome();
            display.setEnabled(true);
            display.setCustomer(std::nullopt);
        }
        ~DisplayOn() {
            display.enterWelcome();
            display.setCustomer(std::nullopt);
            display.setEnabled(false);
        }
    } on;
    CustomerDisplayService& display = on.display;
    const auto keptAdd = ScanModeBillingPage::addCustomerHook();
    ScanModeBillingPage::addCustomerHook() = [](QWidget*, zt_core::AddCustomerParam)
        -> QCoro::Task<std::optional<zt_core::CustomerDetail>> {
        zt_core::CustomerDetail saved;
        saved.info.customerID = 80;
        saved.info.firstName = QStringLiteral("Imran");
        saved.info.phone = QStringLiteral("9800000080");
        co_return saved;
    };
    using Screen = CustomerDisplayService::Screen;
    // A QPointer turns null when the page is destroyed, which is how the end of this test sees
    // that the page has really closed.
    QPointer<ScanModeBillingPage> page = openPage();
    EXPECT_EQ(display.screen(), Screen::welcome) << "an empty cart";

    wedge(page, clock, QStringLiteral("8900000000005"));
    wedge(page, clock, QStringLiteral("8900000000005"));
    wedge(page, clock, QStringLiteral("DG1001400500"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 2 && quantityOf(page, 100014) == 500; }))
        << snackBars().join(';').toStdString();
    // The display follows the last priced state of the cart.
    const auto inStep = [&] {
        // The cart and its pricing move separately, so the comparison starts with the line counts
        // and a positive total and gives up while either lags behind. Totals are compared exactly
        // because the display must carry the till's own figure, not one worked out again.
        const auto& priced = page->holders().calculateCart().state();
        const auto lines = page->holders().cart().getCartItems();
        if (display.cart().size() != lines.size() || priced.amountDetail.total() <= 0) return false;
        if (display.cartTotal() != priced.amountDetail.total()) return false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // Priced values are kept per line key, not per position. The contains check comes
            // first because reading an absent key would give a default amount that could be
            // mistaken for a priced one.
            const qint64 key = zt_core::lineItemKey(*lines[i]);
            if (!priced.lineAmountDetails.contains(key)) return false;
            if (display.cart()[i].lineValue != priced.lineAmountDetails.value(key).total()) return false;
        }
        return true;
    };
    ASSERT_TRUE(zt_testing::spinUntil(inStep, 5000));
    EXPECT_EQ(display.screen(), Screen::cart);
    const auto lines = page->holders().cart().getCartItems();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(display.cart()[i].name, lines[i]->name) << i;
        EXPECT_DOUBLE_EQ(display.cart()[i].qty, lines[i]->qty) << i;
        EXPECT_DOUBLE_EQ(display.cart()[i].mrp, lines[i]->mrp) << i;
    }
    // Nothing has been paid yet, so the amount due is the whole total.
    EXPECT_DOUBLE_EQ(display.amountDue(), display.cartTotal());
    EXPECT_FALSE(display.customer()) << "no customer yet";

    zt_testing::await(page->openAddCustomerPage(std::nullopt));
    // The customer reaches the display by a later push, after the page has taken over the answer
    // from the hook.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.customer().has_value(); }));
    EXPECT_EQ(*display.customer(), (CustomerDisplayCustomer{QStringLiteral("Imran"), QStringLiteral("9800000080")}));
    page->clearCustomer();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !display.customer().has_value(); })) << "the removed customer goes";

    // The chips' cart search narrows the table, never the display's cart;
    // closing it shows every row again.
    ScanModeCartSearch* search = page->cartSearch();
    ASSERT_NE(search, nullptr);
    QTest::mouseClick(search->openButton(), Qt::LeftButton);
    // Waits for the opening fade to end, so the field is typed into when it is fully open.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return search->isOpen() && !search->isFading(); }));
    // Lower case here and upper case in the first test: the same filter has to find the line
    // either way.
    search->field()->setText(lines[1]->name.toLower());
    EXPECT_EQ(page->shownLines().size(), 1u);
    EXPECT_EQ(page->cartFilter(), lines[1]->name.toLower());
    // The table shows one row while the display still holds both lines, because a filter changes
    // the view and not the sale.
    EXPECT_EQ(display.cart().size(), lines.size());
    settle(50);
    scope->grab().save(screenshotPath(QStringLiteral("scan_mode_cart_search.png")));
    QTest::mouseClick(search->closeButton(), Qt::LeftButton);
    // The filter and the rows are back right after the click, without waiting. The field's own
    // text is checked only after the fade has ended, when it has to be empty.
    EXPECT_TRUE(page->cartFilter().isEmpty());
    EXPECT_EQ(page->shownLines().size(), lines.size());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !search->isFading(); }));
    EXPECT_TRUE(search->field()->text().isEmpty());

    // Deleting every row empties the display's cart: the welcome screen.
    while (!page->holders().cart().getCartItems().empty()) {
        // Row 0 is deleted on each pass and the cart is read again, since the remaining rows move
        // up after a delete.
        page->onDelete(0);
        settle(50);
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.cart().empty(); }));
    EXPECT_EQ(display.screen(), Screen::welcome);
    EXPECT_DOUBLE_EQ(display.cartTotal(), 0);

    // A line is put back so that the display leaves the welcome screen. Closing the page over an
    // empty cart would show the same screen before and after and prove nothing.
    wedge(page, clock, QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.screen() == Screen::cart; }));
    navigator().popRoute(navigator().routeOf(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    EXPECT_EQ(display.screen(), Screen::welcome);
    EXPECT_TRUE(display.cart().empty());
    ScanModeBillingPage::addCustomerHook() = keptAdd;
}

// Checks three rules of a proforma: an empty cart never opens the form, a failed request can be
// repeated without filling in the form again, and a cart that came from a held order leaves that
// order stored.
TEST_F(ScanModePageTest, AProformaThatFailsIsSentAgainByRetryAndItsSlipPrints) {
    downloadCatalogue();
    storeSessionRecords();
    const auto keptForm = BillingCheckoutScreen::newProformaHook();
    int forms = 0;
    // Counts how often the form is opened and answers with fixed values plus the amounts it was
    // given, so a second opening would show in the count.
    BillingCheckoutScreen::newProformaHook() = [&](QWidget*, ProformaOpening opening)
        -> QCoro::Task<std::optional<RequestNewProforma>> {
        ++forms;
        RequestNewProforma form;
        form.proformaId = QStringLiteral("PI-103");
        form.invoiceDate = QDate(2026, 12, 17);
        form.amountDetail = opening.amountDetail;
        co_return form;
    };
    auto* page = openPage();
    zt_testing::await(page->handleProformaTap());
    EXPECT_TRUE(snackBars().contains(QStringLiteral("No cart items available"))) << snackBars().join(';').toStdString();
    // The empty cart is refused before the form, so the hook has not run.
    EXPECT_EQ(forms, 0);

    ScanPageClock clock;
    wedge(page, clock, QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 1; })) << snackBars().join(';').toStdString();
    // The cart came from a held order: a proforma of it does not release it.
    zt_core::HoldOrder held;
    held.orderID = QStringLiteral("TO1734400000000-7");
    held.orderTime = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
    // Stored without lines, since only its presence under this id is checked. The cart is tied to
    // it through orderId just below.
    zt_testing::await(use<zt_data_source::OrderRepository>()->holdOrder(held));
    page->holders().cart().orderId = held.orderID;
    office->addFault(QStringLiteral("POST v1/merchant/*/PI=status:500"));
    // The simulator now answers the proforma post with status 500, so this run ends in the error
    // state that brings up the Retry button.
    zt_testing::await(page->handleProformaTap());
    EXPECT_EQ(forms, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<CreateProformaOrderError>(page->holders().createOrder().state());
    }, 15000)) << page->holders().createOrder().state().index();
    QPushButton* retry = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The pointer is assigned inside the condition, so the button that ended the wait is the
        // one read and clicked afterwards.
        retry = navigator().window()->findChild<QPushButton*>(QStringLiteral("alertPositiveButton"));
        return retry != nullptr;
    }));
    EXPECT_EQ(retry->text(), QStringLiteral("Retry"));
    settle(200);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("scan_mode_proforma_retry.png")));
    // Cleared before the click; otherwise the repeated request would meet the same 500.
    office->clearFaults();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<ProformaInvoiceCreated>(page->holders().createOrder().state());
    }, 15000)) << page->holders().createOrder().state().index();
    EXPECT_EQ(forms, 1) << "the same request went again";
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/*/PI"));
    // The simulator also records the request it refused, so the failed post and the repeated one
    // make 2.
    ASSERT_EQ(sent.size(), 2u);
    // Whole bodies are compared, so a time or id worked out anew for the retry would show as a
    // difference.
    EXPECT_EQ(sent[0].body, sent[1].body) << "Retry sends the same proforma";
    settle(200);
    EXPECT_EQ(zt_testing::await(use<zt_data_source::OrderRepository>()->getHoldOrders()).size(), 1u)
        << "only a saved sale releases the held order";
    // The proforma slip, and the proforma's success page.
    ASSERT_TRUE(zt_testing::spinUntil([this] { return printer->connections() >= 1; }, 15000));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }));
    BillingCheckoutScreen::newProformaHook() = keptForm;
}

// Shift management is switched on while the session has no batch id, which is the state the page
// must refuse to sell in. The prefilled tea makes the refusal visible: a cart that had started
// would hold a line.
TEST_F(ScanModePageTest, WithoutAnOpenShiftThePageNeverStartsItsCartAndCloses) {
    downloadCatalogue();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableShiftManagement"), 1);
    ASSERT_TRUE(zt_auth::SessionManager::instance().batchId().trimmed().isEmpty());
    auto param = teaCartParam();
    QPointer<ScanModeBillingPage> page = openPage(param);
    ASSERT_TRUE(zt_testing::spinUntil([this] { return scope->findChild<ShiftOpenCloseDialog*>() != nullptr; }))
        << page.isNull();
    // The tea was handed over in the param, yet the cart still has no state at all, so the
    // prefilled lines were not loaded ahead of the shift check.
    EXPECT_EQ(page->holders().cart().itemState(), nullptr) << "the cart waits for the shift";
    settle(200);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("scan_mode_shift_required.png")));
    // Closes the dialog without opening a shift. The page then has to close by itself; the test
    // does not pop it.
    zt_core::AppNavigator::pop(scope->findChild<ShiftOpenCloseDialog*>());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); })) << "the page closes";
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableShiftManagement"), 0);
}

// Covers the search in three stages: asked directly, typed into the bar, and answered with a
// selected product that goes into the cart.
TEST_F(ScanModePageTest, TheProductSearchSuggestsPricedProductsAndASelectionEmptiesTheField) {
    ScanPageClock clock;
    downloadCatalogue();
    auto* page = openPage();
    EXPECT_TRUE(zt_testing::await(page->searchProducts(QStringLiteral("   "))).empty()) << "blank text asks nothing";
    const auto found = zt_testing::await(page->searchProducts(QStringLiteral("Classic Dosa 5")));
    ASSERT_FALSE(found.empty());
    // Typed into the bar at a person's pace (a scanner's would be swallowed),
    // the suggestions come as the billing search tiles.
    page->searchField()->setFocus();
    for (QChar c : QStringLiteral("Classic Dosa 5")) {
        // At 120 ms a key the 14 characters take 1680 ms on the manual clock, against 140 ms at
        // the pace wedge uses. The pace is what tells a person from a scanner.
        QTest::keyClicks(page->searchField(), QString(c));
        clock.now += 120;
    }
    EXPECT_EQ(page->searchField()->text(), QStringLiteral("Classic Dosa 5"));
    // The suggestion box may not exist yet while the search is running, so it is checked before
    // its count is read.
    ASSERT_TRUE(zt_testing::spinUntil([page] {
        return page->searchBar()->suggestionBox() && page->searchBar()->suggestionBox()->count() > 0;
    }, 5000));
    settle(100);
    scope->grab().save(screenshotPath(QStringLiteral("scan_mode_search.png")));
    // Several products can match the text, so the one with exactly this name is preferred. The
    // first result is the fallback and keeps the variable filled in either case.
    zt_core::Product piece = found.front();
    for (const auto& product : found)
        if (product.name == QLatin1String("Classic Dosa 5")) piece = product;
    page->handleSearchResultSelection(BillingSearchResult::product(piece, QStringLiteral("INR")));
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    // The cleared field keeps the focus, so the next scan can be typed without a click.
    EXPECT_TRUE(page->searchField()->hasFocus());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, piece.id) == 1; }))
        << snackBars().join(';').toStdString();
}

// A code typed by hand into the bar and Enter is looked up as the bar's own
// search finds codes: the whole code, or a part of one read off a label.
TEST_F(ScanModePageTest, ACodeTypedByHandAndEnterFindsItsProductByAPartOfItsCode) {
    ScanPageClock clock;
    downloadCatalogue();
    auto* page = openPage();
    // The quantity is cumulative, because both cases use one page and one cart: the first Enter
    // gives 1 tea and the second, finding the same product, makes it 2. The order of the cases
    // therefore matters.
    struct Case {
        const char* typed;
        qint64 productId;
        double quantity;  // in the cart after the Enter
    };
    const std::vector<Case> cases{
        {"8900000000005", 100005, 1},
        {"00000000005", 100005, 2},  // only 8900000000005 holds these digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        page->searchField()->setFocus();
        for (QChar ch : QString::fromLatin1(c.typed)) {
            QTest::keyClick(page->searchField(), ch.toLatin1());
            // At 200 ms a key the 13-digit code takes 2600 ms, so the page treats it as typed and
            // the scan count stays at 0.
            clock.now += 200;
        }
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        clock.now += 500;
        EXPECT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, c.productId) == c.quantity; }))
            << snackBars().join(';').toStdString();
        EXPECT_EQ(page->scanCount(), 0) << "typed, not scanned";
        EXPECT_FALSE(snackBars().contains(QStringLiteral("No Product Found")));
    }
}

// Follows a customer's price list to the sales channel it belongs to and back again once the
// customer is removed. Alongside, it counts what the page pushes to the customer display.
TEST_F(ScanModePageTest, TheCustomersPriceListChoosesTheChannelAndTheDisplayFollowsTheCart) {
    ScanPageClock clock;
    downloadCatalogue();
    const auto keptAdd = ScanModeBillingPage::addCustomerHook();
    const auto keptDisplay = ScanModeBillingPage::customerDisplay();
    int cartPushes = 0;
    double pushedTotal = 0;
    // Only the cart and priced pushes are replaced. The rest of the set stays as it was, which is
    // why the real service can still be checked for its welcome screen when the page closes.
    ScanModeBillingPage::customerDisplay().cart = [&](const cart::CartState&) { ++cartPushes; };
    ScanModeBillingPage::customerDisplay().calculated = [&](const cart::CartState&, const cart::CalculateCartState& priced) {
        // A priced push carries the cart's lines too: the turn's one push is
        // of whichever of the two changed last.
        ++cartPushes;
        pushedTotal = priced.amountDetail.total();
    };
    ScanModeBillingPage::addCustomerHook() = [](QWidget*, zt_core::AddCustomerParam)
        -> QCoro::Task<std::optional<zt_core::CustomerDetail>> {
        zt_core::CustomerDetail saved;
        saved.info.customerID = 78;
        saved.info.firstName = QStringLiteral("Meera");
        saved.info.phone = QStringLiteral("9800000078");
        saved.priceListId = 1;  // the "Online Store" channel's
        co_return saved;
    };
    // Stored before the page opens, since the channel drop-down and the loading of channels depend
    // on it.
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableChannelManagement"), 1);
    QPointer<ScanModeBillingPage> page = openPage();
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<BillingChannelLoaded>(page->holders().channels().state()); }));
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("scanModeChannel")), nullptr) << "the channel drop-down";
    wedge(page, clock, QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 1; })) << snackBars().join(';').toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return pushedTotal > 0; }));
    EXPECT_GT(cartPushes, 0);
    EXPECT_DOUBLE_EQ(pushedTotal, page->holders().calculateCart().state().amountDetail.total());

    zt_testing::await(page->openAddCustomerPage(std::nullopt));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto channel = page->holders().channels().selectedChannel();
        // The customer's price list 1 selects channel 2, so the two numbers are not
        // interchangeable: the page has to look the channel up.
        return channel && channel->channelID == 2;
    })) << "the price list's channel";
    settle(200);
    scope->grab().save(screenshotPath(QStringLiteral("scan_mode_channel.png")));
    page->clearCustomer();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto channel = page->holders().channels().selectedChannel();
        // Giving up the channel may leave none selected or fall back to another; either is
        // accepted as long as it is no longer the price list's.
        return !channel || channel->channelID != 2;
    })) << "the price list's channel is given up";
    // The tea is still in the cart, so its state exists and only the customer has been taken out
    // of it.
    EXPECT_FALSE(page->holders().cart().itemState()->customer) << "the cart lost its customer too";

    navigator().popRoute(navigator().routeOf(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    EXPECT_EQ(CustomerDisplayService::instance().screen(), CustomerDisplayService::Screen::welcome);
    ScanModeBillingPage::addCustomerHook() = keptAdd;
    ScanModeBillingPage::customerDisplay() = keptDisplay;
}

// The display copies every line of the cart: that waits for the turn's
// repaint, so a scan's line is on screen first. Cart states that come in one
// turn make one push, of the last of them; a priced view that comes later
// pushes its total.
TEST_F(ScanModePageTest, TheDisplayIsPushedOnceATurnAfterTheCartHasChanged) {
    downloadCatalogue();
    const auto keptDisplay = ScanModeBillingPage::customerDisplay();
    // Puts the display pushes back from a destructor, so the recorders below, which refer to
    // locals, do not stay installed when an ASSERT ends the test early.
    struct Restore {
        ScanModeBillingPage::CustomerDisplayPushes kept;
        ~Restore() { ScanModeBillingPage::customerDisplay() = kept; }
    } restore{keptDisplay};
    QPointer<ScanModeBillingPage> page = openPage();
    int cartPushes = 0, pricedPushes = 0;
    std::size_t pushedLines = 0;
    double pushedTotal = 0;
    // Installed after the page has opened, so pushes made during opening are not counted. The page
    // is checked first because a push arriving after it has closed must not read its cart.
    ScanModeBillingPage::customerDisplay().cart = [&](const cart::CartState&) {
        ++cartPushes;
        if (page) pushedLines = page->holders().cart().getCartItems().size();
    };
    ScanModeBillingPage::customerDisplay().calculated = [&](const cart::CartState&, const cart::CalculateCartState& priced) {
        // Counted apart from the cart pushes but always added to them in the checks, because
        // either kind may turn out to be the turn's one push.
        ++pricedPushes;
        if (page) pushedLines = page->holders().cart().getCartItems().size();
        pushedTotal = priced.amountDetail.total();
    };
    const auto lineOf = [](qint64 productId, const char* name, double price) {
        zt_core::CartItem line;
        line.productId = productId;
        line.name = QString::fromLatin1(name);
        line.qty = 1;
        line.price = price;
        return cart::lineOf(line);
    };
    auto& bloc = page->holders().cart();
    struct Case {
        const char* what;
        cart::CartLines lines;
    };
    const std::vector<Case> turns{
        {"two lines", {lineOf(100005, "Tea", 10), lineOf(100006, "Coffee", 15)}},
        {"three lines", {lineOf(100005, "Tea", 10), lineOf(100006, "Coffee", 15), lineOf(100007, "Juice", 30)}},
    };
    // Both carts are added without returning to the event loop, so they belong to one turn: first
    // two lines, then three. The display should hear of the second alone.
    for (const Case& c : turns) bloc.add(cart::RestoreRecoveredCartEvent{{}, c.lines, QStringLiteral("PO-7"), std::nullopt, {}, {}});
    ASSERT_EQ(bloc.getCartItems().size(), 3u) << "the cart took both states in this turn";
    EXPECT_EQ(cartPushes + pricedPushes, 0) << "nothing is copied for the display before the turn's repaint";

    ASSERT_TRUE(zt_testing::spinUntil([&] { return cartPushes + pricedPushes > 0; }));
    EXPECT_EQ(cartPushes + pricedPushes, 1) << "one push for the turn's states";
    // The recorder counts the lines at the moment of the push, so a push made for the first state
    // would have stored 2.
    EXPECT_EQ(pushedLines, 3u) << "the last state's cart";

    const auto& priced = page->holders().calculateCart();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // isCurrent rules out figures that belong to an earlier cart, and the last comparison
        // makes sure the display got this very total.
        return priced.isCurrent() && priced.state().amountDetail.total() > 0 && pricedPushes > 0 &&
               pushedTotal == priced.state().amountDetail.total();
    })) << "the priced view's total reaches the display";
    EXPECT_EQ(pushedLines, 3u);

    // Closed with a push still due: nothing reaches the display after the
    // page has gone (its welcome is the last word).
    bloc.add(cart::RemoveItemEvent(0));
    navigator().popRoute(navigator().routeOf(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    // Counted once the page is gone, then compared again after a pause, so a push that was still
    // waiting when the page closed would show up as a higher number.
    const int atClose = cartPushes + pricedPushes;
    settle(50);
    EXPECT_EQ(cartPushes + pricedPushes, atClose) << "no push after the page closed";
    EXPECT_EQ(CustomerDisplayService::instance().screen(), CustomerDisplayService::Screen::welcome);
}

// The push that waits for the frame never shows an older cart than the
// turn's last, and never covers a sale's screens: cart states that come in
// one turn end on the last of them, and a payment then its thank-you stay
// on the display while the sold cart is emptied under them.
TEST_F(ScanModePageTest, TheDisplayEndsOnTheTurnsLastCartAndKeepsTheSalesScreens) {
    ScanPageClock clock;
    downloadCatalogue();
    storeSessionRecords();
    struct DisplayOn {
        // Switches the shared display service on for the length of this test and off again on any
        // way out, with the welcome screen restored in between.
        CustomerDisplayService& display = CustomerDisplayService::instance();
        DisplayOn() {
            display.enterWelcome();
            display.setEnabled(true);
        }
        ~DisplayOn() {
            display.enterWelcome();
            display.setEnabled(false);
        }
    } on;
    CustomerDisplayService& display = on.display;
    using Screen = CustomerDisplayService::Screen;
    QPointer<ScanModeBillingPage> page = openPage();
    auto& bloc = page->holders().cart();
    wedge(page, clock, QStringLiteral("8900000000005"));
    // Starts from a filled cart on the display, so the first turn really has something to clear.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return display.screen() == Screen::cart; }));

    zt_core::CartItem tea;
    tea.productId = 100005;
    tea.name = QStringLiteral("Tea");
    tea.qty = 1;
    tea.price = 20;
    // The same two events in both orders. Clearing first leaves the added tea, 1 line; clearing
    // last leaves 0 lines. A display that kept the wrong one of the two states would fail in one
    // of the rows.
    const struct Turn {
        const char* what;
        bool clearFirst;  // cleared, then a line added; else the reverse
        std::size_t lines;
        Screen screen;
    } turns[] = {
        {"cleared, then a line in the same turn", true, 1, Screen::cart},
        {"a line, then cleared in the same turn", false, 0, Screen::welcome},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        if (t.clearFirst) {
            bloc.add(cart::ClearCartEvent{});
            bloc.add(cart::AddItemEvent(cart::lineOf(tea), 1));
        } else {
            bloc.add(cart::AddItemEvent(cart::lineOf(tea), 1));
            bloc.add(cart::ClearCartEvent{});
        }
        ASSERT_EQ(bloc.getCartItems().size(), t.lines);
        // A fixed pause instead of a spin: a spin would stop at the first moment the display looks
        // right and miss a late push that replaces it with the older cart.
        settle(200);
        EXPECT_EQ(display.cart().size(), t.lines);
        EXPECT_EQ(display.screen(), t.screen);
    }

    wedge(page, clock, QStringLiteral("8900000000005"));
    // The second turn left the cart empty, so a new tea is scanned. The payment is opened only
    // when its priced total is on the display and no earlier cart is still on its way.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const auto& priced = page->holders().calculateCart();
        return display.screen() == Screen::cart && priced.isCurrent() && priced.state().amountDetail.total() > 0 &&
               display.cartTotal() == priced.state().amountDetail.total();
    }));
    bool saved = false;
    QObject::connect(page, &ScanModeBillingPage::saleSaved, [&] { saved = true; });
    page->dispatchShortcut(QStringLiteral("open_payment"));
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<PaymentPage*>() != nullptr; }, 8000))
        << snackBars().join(';').toStdString();
    settle(200);
    // The payment page may already have chosen or be confirming a method by now, so any of the
    // three payment screens is accepted; the cart screen is not.
    EXPECT_TRUE(display.screen() == Screen::payment || display.screen() == Screen::paymentSelected ||
                display.screen() == Screen::paymentConfirm)
        << static_cast<int>(display.screen());
    ASSERT_TRUE(rodi_testing::payCashOn(navigator().findChild<PaymentPage*>(), navigator().window()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return saved; }, 20000)) << snackBars().join(";").toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([this] { return navigator().findChild<OrderSuccessPage*>() != nullptr; }, 5000));
    // Saving the sale empties the cart, and the pause gives the resulting cart push its chance to
    // cover the thank-you before the screen is checked.
    settle(300);
    EXPECT_EQ(display.screen(), Screen::success) << "the thank-you stays over the emptied cart";
}

// A scanned cart that cannot be priced keeps the last good cart's figures on
// the till; the display shows none of them as this cart's total, and the
// total again once the cart can be priced.
TEST_F(ScanModePageTest, ACartThatCannotBePricedShowsNoTotalOnTheDisplay) {
    ScanPageClock clock;
    downloadCatalogue();
    CustomerDisplayService& display = CustomerDisplayService::instance();
    display.enterWelcome();
    QPointer<ScanModeBillingPage> page = openPage();
    const auto& priced = page->holders().calculateCart();
    wedge(page, clock, QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return priced.isCurrent() && priced.state().amountDetail.total() > 0 &&
               display.cartTotal() == priced.state().amountDetail.total();
    })) << snackBars().join(';').toStdString();
    // Shows that the flag is true for a good cart, so the false below is caused by the refused
    // one.
    EXPECT_TRUE(display.cartTotalKnown());

    // A resumed sale of two equal lines: the engines refuse it.
    zt_core::CartItem tea;
    tea.productId = 100005;
    tea.name = QStringLiteral("Tea");
    tea.qty = 1;
    tea.price = 10;
    // Restoring puts both lines in as they are. Scanning the tea twice would not do, since the
    // second scan raises the first line's quantity and the cart stays valid.
    page->holders().cart().add(
        cart::RestoreRecoveredCartEvent{{}, {cart::lineOf(tea), cart::lineOf(tea)}, QStringLiteral("PO-9"), std::nullopt, {}, {}});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.state().pricingError.has_value(); }));
    settle(50);
    // The lines are still shown although the total is not, so the cart itself is pushed even when
    // its pricing fails.
    EXPECT_EQ(display.cart().size(), 2u) << "the refused cart's lines are shown";
    EXPECT_FALSE(display.cartTotalKnown()) << "shown total " << display.cartTotal();

    // One tea less: priced again, its total is shown.
    page->holders().cart().add(cart::RemoveItemEvent(1));
    // Removing index 1 leaves a single tea, which can be priced again; the wait covers the time
    // until the figures belong to this cart.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.isCurrent() && priced.state().amountDetail.total() > 0; }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return display.cartTotalKnown(); }));
    EXPECT_DOUBLE_EQ(display.cartTotal(), priced.state().amountDetail.total());

    navigator().popRoute(navigator().routeOf(page));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); }));
    EXPECT_EQ(display.screen(), CustomerDisplayService::Screen::welcome);
}

// Counter management is switched on and the stored counter is removed, so the page has to ask for
// one. Dismissing the question must close the page and say why.
TEST_F(ScanModePageTest, WithoutACounterThePageSaysSoAndCloses) {
    downloadCatalogue();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCounterManagement"), 1);
    use<zt_core::AppPreference>()->removeKey(QStringLiteral("counterID"));
    QPointer<ScanModeBillingPage> page = openPage();
    QPushButton* dismiss = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Searched under the sign-in root, not under the page, since the selection is shown over
        // it. The button found is kept for the click below.
        dismiss = scope->findChild<QPushButton*>(QStringLiteral("counterDismiss"));
        return dismiss != nullptr;
    })) << "the counter selection is offered";
    settle(200);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("scan_mode_counter.png")));
    QTest::mouseClick(dismiss, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page.isNull(); })) << "the page closes";
    // Read after the page has been destroyed, so the message has to outlive the page that raised
    // it.
    EXPECT_TRUE(snackBars().contains(QStringLiteral("Counter is not selected"))) << snackBars().join(';').toStdString();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCounterManagement"), 0);
}

}  // namespace rodi::scan_mode_ui_test
