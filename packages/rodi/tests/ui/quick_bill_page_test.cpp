/*
 * Drives a QuickBillPage through sales, holds, a discount and its ways out, and checks what each
 * leaves behind. A test opens the page with open(), puts custom items into the cart behind
 * p.holders(), and waits with spinUntil, because totals, embedded pages and the success screen
 * follow the cart later. Results are then read from the createOrder state, from the requests and
 * orders the simulator recorded, and from the loopback printer. The order matters: an item has to
 * be in the cart and its total calculated before a payment or a hold can be checked. Screenshots
 * are saved on the way but compared with nothing.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "rodi/app/ui/billing/quick_bill/quick_bill_page.h"
#include "cash_payment_fixture.h"
#include "till_checkout_fixture.h"
#include "rodi/app/ui/cart/cart_page.h"
#include "zt_data_source/repository/user_repository.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/discount/base_discount.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "use_cases_fixture.h"
#include "zt_widgets/common/order_success_page.h"

// The quick bill over the simulator and a real database file: custom items
// into its own cart, shown by the embedded cart page, a cash payment on the
// embedded payment page (on a small window the pushed one), the saved order
// on the simulator, and the receipt on a loopback printer only on "Print
// Receipt".
namespace rodi::quick_bill_ui_test {

class QuickBillPageTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        use<zt_core::AppPreference>()->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        // The call is static, so the counts belong to no fixture object and could otherwise carry
        // over from an earlier test in the same process.
        PrintHelper::clearReceiptPrintCountsForTesting();
        rodi_testing::storeCashAndCardTenders();
        printer = std::make_unique<rodi_testing::CounterPrinter>(
            zt_testing::shardLoopbackHost(QStringLiteral("127.0.103.2")));
        QString error;
        // A fatal failure here makes gtest skip the test body, so no test runs without a listening
        // printer; TearDown still runs.
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    }
    void TearDown() override {
        // The base is torn down first, so the printer outlives whatever the base still closes.
        UseCaseTest::TearDown();
        printer.reset();
    }
    // The flag sets both the window's width, 1280 or 420, and the page's own layout, and the two
    // have to agree. The reference returned is good only until the page's route is popped.
    QuickBillPage& open(bool large) {
        showSignInRoot(large ? 1280 : 420, 760);
        page = new QuickBillPage(large);
        navigator().pushPage(page, QStringLiteral("/quick-bill"));
        settle(100);
        return *page;
    }
    // The id comes from the page's own cart, so the page must be open first. Two items added in
    // turn get -1 and -2, as the first test checks.
    static zt_core::Product custom(QuickBillPage& p, const QString& name, double price) {
        zt_core::Product product;
        product.id = p.holders().cart().getNextCustomProductId();
        product.name = name;
        product.price = price;
        product.inventory = 1;
        return product;
    }
    // The hold test counts on one Box at 10 in this unit coming to a total of exactly 10.
    static zt_core::MeasurementUnit piece() {
        zt_core::MeasurementUnit unit;
        unit.displayText = QStringLiteral("Piece");
        unit.unitId = 1;
        unit.conversionFactor = 1;
        return unit;
    }
    // Clicks the label reading `text` inside `root`, as the cashier taps it.
    static void clickText(QWidget* root, const char* text) {
        // A fatal assertion leaves only this helper, not the test that called it; the caller runs
        // on to its next wait.
        ASSERT_NE(root, nullptr);
        for (auto* label : root->findChildren<QLabel*>()) {
            // The text must match exactly, and hidden labels are passed over, so a page kept out
            // of sight with the same wording is not clicked.
            if (label->text() == QLatin1String(text) && label->isVisible()) {
                QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
                // Leaving at once matters: the click may delete widgets, and the list being walked
                // holds plain pointers to them.
                return;
            }
        }
        FAIL() << "no " << text;
    }
    // Null until the first open(). The fixture never deletes the page, and the pointer is not
    // cleared when the page goes.
    QuickBillPage* page = nullptr;
    std::unique_ptr<rodi_testing::CounterPrinter> printer;
};

TEST_F(QuickBillPageTest, TwoEqualItemsArePaidAndPrintedOnlyFromTheSuccessScreen) {
    auto& p = open(true);
    // An empty cart: the two columns' messages, no embedded payment.
    EXPECT_TRUE(p.findChild<QLabel*>("quickBillNoItems")->isVisible());
    EXPECT_TRUE(p.findChild<QLabel*>("quickBillNoPayment")->isVisible());
    // With nothing in the cart this pointer is null, so every test that pays on the embedded page
    // waits for it after adding an item.
    EXPECT_EQ(p.paymentPage(), nullptr);
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_empty.png")));
    p.addCustomItem(custom(p, "Gift wrap", 40), piece());
    p.addCustomItem(custom(p, "Gift wrap", 40), piece());
    // Two items of equal name and price must stay two lines instead of merging into one; the ids
    // and batchVariantId checked below tell them apart.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.holders().cart().getCartItems().size() == 2; }));
    const auto lines = p.holders().cart().getCartItems();
    EXPECT_EQ(lines[0]->productId, -1);
    EXPECT_EQ(lines[1]->productId, -2);
    EXPECT_NE(lines[0]->batchVariantId, lines[1]->batchVariantId);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.holders().calculateCart().state().amountDetail.total() > 0; }));
    // The pointers are tested before isVisible() because both pages may still be null in the first
    // rounds of the wait.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.paymentPage() && p.cartPage() && p.cartPage()->isVisible(); }))
        << "the cart and payment pages are embedded";
    settle(300);
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_cart.png")));
    // The expected figure is read from the cart's calculation, not written as 80, so this checks
    // that the two agree and not how the sum is made.
    EXPECT_DOUBLE_EQ(p.paymentPage()->total(), p.holders().calculateCart().state().amountDetail.total());

    ASSERT_TRUE(rodi_testing::payCashOn(p.paymentPage(), navigator().window()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.findChild<QWidget*>("quickBillSuccess") != nullptr; }, 15000))
        << snackBars().join(';').toStdString() << " state " << p.holders().createOrder().state().index();
    // get_if gives null for any other state. The pointer looks into the bloc's own state, so it
    // may be used only while no new order or hold replaces that state.
    const auto* result = std::get_if<CreateOrderResult>(&p.holders().createOrder().state());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->order.isQuickBill);
    // The pause gives an unwanted automatic print time to connect; without it, zero connections
    // would prove little.
    settle(500);
    EXPECT_EQ(printer->connections(), 0) << "no print by itself";
    EXPECT_FALSE(office->requests("POST", QStringLiteral("v1/merchant/*/order")).empty()) << "the order reached the simulator";
    settle(50);
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_success.png")));
    for (auto* label : p.findChild<QWidget*>("quickBillSuccess")->findChildren<QLabel*>()) {
        if (label->text() == "Print Receipt") QTest::mouseClick(label, Qt::LeftButton);
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->connections() >= 1; }, 15000));
    // A connection only shows that printing has begun, so the text gets time to arrive before it
    // is read.
    settle(300);
    EXPECT_TRUE(printer->printedText().join('\n').contains(QStringLiteral("Gift wrap")))
        << printer->printedText().join('\n').toStdString();

    // "View Details" and "View PDF" open the saved order's detail and its invoice.
    const QString orderId = result->orderSummary.orderID.value_or(QString());
    // Both actions take the same round: click, wait for the named page on top, pop it, and wait
    // for the quick bill to return, since the next click needs the success screen again.
    for (const auto& opened : {std::pair{"View Details", "orderDetailPage"}, {"View PDF", "orderInvoicePage"}}) {
        const char* action = opened.first;
        const char* route = opened.second;
        SCOPED_TRACE(action);
        clickText(p.findChild<QWidget*>("quickBillSuccess"), action);
        // Declared outside the wait so that the failure message can name the page that was on top
        // when time ran out.
        QWidget* shown = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            shown = navigator().topRoute() ? navigator().topRoute()->content() : nullptr;
            return shown && shown->objectName() == QLatin1String(route);
        })) << (shown ? shown->objectName().toStdString() : "none");
        if (QLatin1String(route) == QLatin1String("orderDetailPage")) {
            // The detail is filled in after its page appears, hence a second wait. It is an EXPECT
            // so that a failure still lets the loop pop the page.
            EXPECT_TRUE(zt_testing::spinUntil([&] {
                auto* detail = shown->findChild<OrderDetailWidget*>();
                return detail && detail->detail().summary.orderID == orderId;
            })) << "the saved sale's detail";
        }
        settle(200);
        navigator().window()->grab().save(screenshotPath(QStringLiteral("quick_bill_%1.png").arg(QLatin1String(route))));
        navigator().popRoute(navigator().topRoute());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().topRoute()->content() == page; }));
    }
}

// The embedded cart keeps its actions: clear, and "More" with a discount, a
// hold and a proforma invoice; the hold, chosen with clicks, is made from the
// quick bill's own cart and shows the hold's success.
TEST_F(QuickBillPageTest, TheEmbeddedCartsMoreSheetHoldsAndDiscountsTheQuickBill) {
    // Set before the page opens; the "Proforma Invoice" entry is expected in the sheet further
    // down.
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableProformaInvoice"), 1);
    // The store knows the hold restriction and grants it to nobody.
    zt_core::PermissionDTO restriction;
    restriction.permissionID = 77;
    restriction.permissionName = QStringLiteral("DISABLE_HOLD_ORDER");
    restriction.displayName = QStringLiteral("Disable hold order");
    restriction.permissionForOrg = QStringLiteral("store");
    restriction.isActive = 0;
    // Awaited, so the row is in the database before the page or its sheet can look for it.
    zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({restriction}));
    auto& p = open(true);
    p.addCustomItem(custom(p, "Box", 10), piece());
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return p.holders().calculateCart().state().amountDetail.total() > 0 && p.cartPage()->isVisible();
    }));
    settle(200);
    // Searched under the embedded cart and not the whole page, which shows that the button belongs
    // to the cart.
    auto* more = p.cartPage()->findChild<QWidget*>(QStringLiteral("moreOptionsButton"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    auto* clear = p.cartPage()->findChild<QWidget*>(QStringLiteral("cartDeleteButton"));
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisible());
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_cart_actions.png")));

    // Used once for the discount and once for the hold. It returns null when no sheet was found in
    // time, so each caller asserts on the pointer.
    const auto openMore = [&]() -> QWidget* {
        QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
        QWidget* sheet = nullptr;
        zt_testing::spinUntil([&] {
            sheet = navigator().window()->findChild<QWidget*>(QStringLiteral("billingMoreOptionsSheet"));
            return sheet && sheet->isVisible();
        });
        return sheet;
    };
    QWidget* sheet = openMore();
    ASSERT_NE(sheet, nullptr);
    QStringList entries;
    for (auto* title : sheet->findChildren<QLabel*>(QStringLiteral("menuOptionTitle"))) entries << title->text();
    // Only the first three entries and their order are fixed; more may follow. With fewer than
    // three, mid() returns a shorter list and the comparison fails.
    EXPECT_EQ(entries.mid(0, 3), (QStringList{"Apply Discount", "Hold Order", "Proforma Invoice"}));
    settle(200);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("quick_bill_more_sheet.png")));

    // The discount: the discount list over the quick bill's lines.
    clickText(sheet, "Apply Discount");
    QWidget* discounts = nullptr;
    // Searched from the window because the discount list is a route of its own, not a child of the
    // quick bill.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        discounts = navigator().window()->findChild<QWidget*>(QStringLiteral("discountListPage"));
        return discounts && discounts->isVisible();
    }, 8000)) << snackBars().join(';').toStdString() << " top "
              << (navigator().topRoute() && navigator().topRoute()->content()
                      ? navigator().topRoute()->content()->objectName().toStdString()
                      : "none");
    settle(200);
    navigator().window()->grab().save(screenshotPath(QStringLiteral("quick_bill_discount_list.png")));
    // The list is closed without choosing a discount, so the hold below still totals 10.
    navigator().popRoute(navigator().routeOf(discounts));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator().topRoute()->content() == page; }));

    // The hold.
    sheet = openMore();
    // The sheet is looked up afresh, as the first one's pointer is not relied on after its entry
    // was chosen.
    ASSERT_NE(sheet, nullptr);
    clickText(sheet, "Hold Order");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.findChild<QWidget*>("quickBillSuccess") != nullptr; }, 10000))
        << snackBars().join(';').toStdString() << " state " << p.holders().createOrder().state().index()
        << " top " << (navigator().topRoute() && navigator().topRoute()->content()
                           ? navigator().topRoute()->content()->objectName().toStdString()
                           : "none");
    // A sale and a hold both show a widget named "quickBillSuccess", so only the state's type
    // proves that this was a hold.
    const auto* held = std::get_if<HoldOrderCreated>(&p.holders().createOrder().state());
    ASSERT_NE(held, nullptr);
    EXPECT_DOUBLE_EQ(held->order.amountDetail.total(), 10);
}

TEST_F(QuickBillPageTest, EscapeAndTheBackControlLeaveThePageAndItsSuccessScreen) {
    enum class Way { escape, backControl };
    // Four rounds share one window: Escape and the back control before a sale, then both after
    // one.
    for (const bool afterSale : {false, true}) {
        for (const Way way : {Way::escape, Way::backControl}) {
            SCOPED_TRACE(testing::Message() << "after sale " << afterSale << ", way " << static_cast<int>(way));
            if (!page) {
                open(true);
            } else {
                // Later rounds only push a new page, since the root and navigator from the first
                // round still stand. By now the old pointer may be stale; it served only to tell
                // that a round has run.
                page = new QuickBillPage(true);
                navigator().pushPage(page, QStringLiteral("/quick-bill"));
                settle(100);
            }
            QuickBillPage& p = *page;
            // Becomes null when the page is deleted, so the wait at the end can ask about the page
            // without touching a dead object.
            const QPointer<QuickBillPage> guard(&p);
            if (afterSale) {
                p.addCustomItem(custom(p, "Gift wrap", 40), piece());
                ASSERT_TRUE(zt_testing::spinUntil([&] { return p.paymentPage() && p.paymentPage()->isVisible(); }));
                ASSERT_TRUE(rodi_testing::payCashOn(p.paymentPage(), navigator().window()));
                ASSERT_TRUE(zt_testing::spinUntil([&] { return p.findChild<QWidget*>("quickBillSuccess") != nullptr; }, 15000))
                    << snackBars().join(';').toStdString();
                settle(100);
            }
            auto* leave = p.findChild<QToolButton*>("quickBillLeave");
            ASSERT_NE(leave, nullptr);
            EXPECT_TRUE(leave->isVisible());
            if (way == Way::escape) {
                QWidget* focused = QApplication::focusWidget();
                if (!afterSale) {
                    // The cashier is in the item form.
                    auto* field = p.findChild<QLineEdit*>();
                    ASSERT_NE(field, nullptr);
                    // Before a sale the key is sent from a text field, so Escape has to work from
                    // inside the form too.
                    field->setFocus();
                    focused = field;
                }
                // isAncestorOf() is false for the widget itself, hence the separate comparison. A
                // key sent to a widget outside the page would prove nothing about the page.
                ASSERT_TRUE(focused && (focused == &p || p.isAncestorOf(focused))) << "the page holds the focus";
                QTest::keyClick(focused, Qt::Key_Escape);
            } else {
                leave->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(leave->hasFocus()) << "the back control takes focus";
                if (!afterSale) p.grab().save(screenshotPath(QStringLiteral("quick_bill_back_focused.png")));
                // Space presses a focused button, so the control is tried by keyboard and not by
                // mouse.
                QTest::keyClick(leave, Qt::Key_Space);
            }
            // Either ending counts, the page deleted or merely no longer on top. The guard is
            // tested first so that routeOf() is never asked about a null page.
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                return !guard || navigator().topRoute() != navigator().routeOf(guard.data());
            })) << "the quick bill is left";
            settle(50);
        }
    }
}

TEST_F(QuickBillPageTest, TheSmallWindowStepsThroughThreePagesAndOfflineCreatesNothing) {
    auto& p = open(false);
    auto* back = p.findChild<QPushButton*>("quickBillBack");
    auto* forward = p.findChild<QPushButton*>("quickBillForward");
    ASSERT_TRUE(back && forward);
    // The forward button reads "View Cart" on the first and the second step alike, so the back
    // button's state is what tells them apart.
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(forward->text(), "View Cart");
    p.addCustomItem(custom(p, "Box", 10), piece());
    forward->click();
    EXPECT_TRUE(back->isEnabled());
    EXPECT_EQ(forward->text(), "View Cart");
    forward->click();
    // Pages count from 0: two forward clicks lead from 0 to 2, the payment step.
    EXPECT_EQ(p.pager().currentPage, 2);
    EXPECT_EQ(forward->text(), "Pay Now");
    settle(100);
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_small_payment_step.png")));
    // "Pay Now" pushes the payment page; paid offline, nothing is created.
    const auto payOnPushedPage = [&] {
        forward->click();
        PaymentPage* pushed = nullptr;
        const bool opened = zt_testing::spinUntil([&] {
            // The page's own payment page also lives under the navigator, so it is left out by
            // name and only the pushed one is taken.
            for (auto* pay : navigator().findChildren<PaymentPage*>())
                if (pay->objectName() != QLatin1String("quickBillPaymentPage")) pushed = pay;
            return pushed != nullptr;
        }, 8000);
        // When no page was pushed, the && stops before payCashOn() would get a null pointer.
        return opened && rodi_testing::payCashOn(pushed, navigator().window());
    };
    setOnline(false);
    ASSERT_TRUE(payOnPushedPage());
    // Time for an order to appear wrongly before the state and the cart are checked.
    settle(500);
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(p.holders().createOrder().state())) << "offline: no order";
    EXPECT_EQ(p.holders().cart().getCartItems().size(), 1u) << "the cart stays";
    setOnline(true);
    // Online, the same road saves the order and the success screen follows.
    ASSERT_TRUE(zt_testing::spinUntil([this] {
        // Waits until the payment page of the offline attempt is gone; otherwise the next search
        // could find it again and pay on the old page.
        for (auto* pay : navigator().findChildren<PaymentPage*>())
            if (pay->objectName() != QLatin1String("quickBillPaymentPage")) return false;
        return true;
    }));
    ASSERT_TRUE(payOnPushedPage());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.findChild<QWidget*>("quickBillSuccess") != nullptr; }, 15000))
        << snackBars().join(';').toStdString() << " state " << p.holders().createOrder().state().index();
    // Two payments were made but one order arrived, so the offline attempt was not sent later
    // either.
    EXPECT_EQ(office->state().orders.size(), 1u);
}

TEST_F(QuickBillPageTest, AHoldMadeFromTheEmbeddedCartShowsTheHoldSuccess) {
    auto& p = open(true);
    p.addCustomItem(custom(p, "Box", 10), piece());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.holders().calculateCart().state().amountDetail.total() > 0; }));
    HoldOrderInput hold;
    // Each line is dereferenced and copied, so the hold's input has its own items and does not
    // share the cart's.
    for (const auto& line : p.holders().cart().getCartItems()) hold.cartItems.push_back(*line);
    // Read after the wait above, as an earlier reading could still carry a total of zero.
    hold.amountDetail = p.holders().calculateCart().state().amountDetail;
    zt_testing::await(p.holders().createOrder().holdOrder(hold));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.findChild<QWidget*>("quickBillSuccess") != nullptr; }))
        << p.holders().createOrder().state().index();
    bool onHold = false;
    for (auto* label : p.findChild<QWidget*>("quickBillSuccess")->findChildren<QLabel*>())
        onHold = onHold || label->text() == QLatin1String("On Hold");
    EXPECT_TRUE(onHold) << "the hold's body, not the sale's";
    settle(100);
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_held.png")));
}

}  // namespace rodi::quick_bill_ui_test

namespace rodi::quick_bill_ui_test {

TEST_F(QuickBillPageTest, ACouponOnTheQuickBillIsPostedWithTheOrder) {
    auto& p = open(true);
    p.addCustomItem(custom(p, "Gift wrap", 100), piece());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.holders().calculateCart().state().amountDetail.total() > 0; }));
    auto coupon = std::make_shared<zt_core::OrderDiscount>();
    coupon->id = QStringLiteral("C-10");
    coupon->name = QStringLiteral("Welcome ten");
    coupon->couponCode = QStringLiteral("WELCOME10");
    coupon->value = {zt_core::DiscountValueType::percentage, 10, std::nullopt, false};
    // The event goes straight to the cart without the discount list. Ten percent off an item at
    // 100 is enough for the wait below to see a discount above zero.
    p.holders().cart().add(cart::ApplyDiscountEvent2{{}, {coupon}, std::nullopt, std::nullopt});
    // The payment page must have taken over the discounted total before cash is paid, or the
    // payment could be made against the earlier, higher one.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return p.holders().calculateCart().state().amountDetail.totalDiscount() > 0 && p.paymentPage() &&
               p.paymentPage()->total() == p.holders().calculateCart().state().amountDetail.total();
    }));
    ASSERT_TRUE(rodi_testing::payCashOn(p.paymentPage(), navigator().window()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.findChild<QWidget*>("quickBillSuccess") != nullptr; }, 15000))
        << snackBars().join(';').toStdString();
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_FALSE(posted.empty());
    // The last matching request is the one this payment caused. Its body is searched as plain
    // text, so the check does not depend on where the coupon stands in it.
    const QString body = QString::fromUtf8(posted.back().body);
    EXPECT_TRUE(body.contains(QStringLiteral("WELCOME10"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("Welcome ten"))) << "the discount as the order records it";
}

}  // namespace rodi::quick_bill_ui_test
