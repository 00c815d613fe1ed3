// The customer display beside a real sale: the till against the simulator on
// a real database file, the display the program's own window process on the
// offscreen platform's one screen.

#include "customer_display_road_window.h"
#include "retail_road_fixture.h"

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"
#include "rodi/app/secondary/customer_display/cfd_screen_rules.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/customer_display/customer_display_service.h"

using rodi_road::CustomerDisplayRoadWindow;

TEST_F(RetailRoadFaultTest, TheCustomerDisplayFollowsTheSaleAndAWindowOpenedMidSaleShowsItAtOnce) {
    CustomerDisplayRoadWindow window;
    zt_testing::await(window.display.enable());
    ASSERT_TRUE(window.host->attachedDisplay());
    EXPECT_EQ(window.host->attachedDisplay()->id, "debug-sim") << "one screen: the right half of it";
    ASSERT_TRUE(window.shows("welcome"));

    rodi::BillingPage* page = openTill();
    const qint64 id = page->pageState().holders().products().products()->front().id;
    QTest::mouseClick(page->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil(
        [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    // The billing page tells the display of every cart and priced view.
    ASSERT_TRUE(window.shows("cart")) << "the tapped product reaches the display";
    ASSERT_EQ(window.display.cart().size(), 1u);
    EXPECT_EQ(window.display.cart().front().name, page->pageState().holders().products().products()->front().name);
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return window.display.cartTotal() == page->pageState().holders().calculateCart().state().amountDetail.total();
    })) << "the priced total, not the sum of the lines";
    rodi::PaymentPage* payment = roadProceedToPayment(page);
    ASSERT_NE(payment, nullptr) << roadTrace();
    ASSERT_TRUE(window.shows("payment"));
    EXPECT_FALSE(window.display.methods().empty());

    // The window dies mid-sale; the next switch-on opens a new one on the sale.
    ASSERT_TRUE(window.killedAndOpenedAgain());
    ASSERT_TRUE(window.shows("payment")) << "the sale at once, not the welcome screen";

    settle(100);
    for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
        if (label->text() == QLatin1String("Cash") && label->isVisible()) QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
    ASSERT_TRUE(window.shows("paymentSelected"));
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(roadWaitSaved(page->pageState().holders().createOrder()))
        << roadSaveFailure(page->pageState().holders().createOrder());
    ASSERT_TRUE(window.shows("success"));
    EXPECT_TRUE(window.display.isSuccessLatched());

    // Off closes the window; on again shows the sale's success once more.
    const qint64 second = window.host->windowProcessId();
    zt_testing::await(window.display.disable());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(second)); }));
    zt_testing::await(window.display.enable());
    ASSERT_TRUE(window.shows("success"));

    // The next customer: the welcome screen, through the same window.
    window.display.enterWelcome();
    ASSERT_TRUE(window.shows("welcome"));
}

// Sale A paid with the display on, switched off on A's success, sale B rung up
// while off: the switch-on shows B's cart, never A's success, and follows B.
TEST_F(RetailRoadFaultTest, ASaleRungUpWhileTheDisplayIsOffIsWhatTheSwitchOnShows) {
    CustomerDisplayRoadWindow window;
    zt_testing::await(window.display.enable());
    ASSERT_TRUE(window.shows("welcome"));
    rodi::BillingPage* first = openTill();
    sellForCash(first);
    ASSERT_TRUE(roadWaitSaved(first->pageState().holders().createOrder()))
        << roadSaveFailure(first->pageState().holders().createOrder());
    ASSERT_TRUE(window.shows("success"));

    zt_testing::await(window.display.disable());
    ASSERT_FALSE(window.host->isWindowOpen());
    rodi::BillingPage* page = openTill();
    const auto& products = *page->pageState().holders().products().products();
    ASSERT_GE(products.size(), 2u);
    const auto tap = [&] {
        QTest::mouseClick(page->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(products[1].id)),
                          Qt::LeftButton);
    };
    tap();
    ASSERT_TRUE(zt_testing::spinUntil(
        [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    EXPECT_FALSE(window.display.isSuccessLatched()) << "A's latch ended with A";

    window.printed.clear();
    zt_testing::await(window.display.enable());
    ASSERT_TRUE(window.shows("cart")) << "B's cart, not A's success; last: " << window.lastReceived().toStdString();
    ASSERT_EQ(window.display.cart().size(), 1u);
    EXPECT_EQ(window.display.cart().front().name, products[1].name);
    EXPECT_FALSE(window.display.paidAmount());

    tap();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.cart().front().qty == 2; }));
    EXPECT_TRUE(window.shows("cart")) << "every edit of B reaches the window";
    EXPECT_EQ(window.lastReceived(), "cart");
}

// A cart the engines refuse to price keeps the last good cart's figures on
// the till; the display shows its lines with no total, not that cart's, and
// the total again once the cart can be priced.
TEST_F(RetailRoadFaultTest, ACartThatCannotBePricedShowsNoTotalOnTheDisplay) {
    rodi::CfdApp mirror;
    CustomerDisplayRoadWindow::showMirror(mirror);
    CustomerDisplayRoadWindow window(&mirror);
    zt_testing::await(window.display.enable());
    ASSERT_TRUE(window.shows("welcome"));
    rodi::BillingPage* page = openTill();
    rodi::cart::CartBloc& cart = page->pageState().holders().cart();
    rodi::cart::CalculateCartCubit& priced = page->pageState().holders().calculateCart();
    const auto& product = page->pageState().holders().products().products()->front();
    QTest::mouseClick(page->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(product.id)),
                      Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.isCurrent() && priced.state().amountDetail.total() > 0; }));
    const double good = priced.state().amountDetail.total();
    const auto header = [&]() -> rodi::CfdHeader* {
        auto* screen = qobject_cast<rodi::CfdCartScreen*>(mirror.currentScreen());
        return screen ? screen->header() : nullptr;
    };
    const QString goodTotal = rodi::formatMoney(window.display.brand().currencySymbol, good);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return header() && header()->amount() == goodTotal; }))
        << (header() ? header()->amount().toStdString() : "no cart screen");

    // A resumed sale of two equal lines: the engines refuse it.
    zt_core::CartItem tea;
    tea.productId = 1;
    tea.name = QStringLiteral("Tea");
    tea.qty = 1;
    tea.price = 10;
    cart.add(rodi::cart::RestoreRecoveredCartEvent{
        {}, {rodi::cart::lineOf(tea), rodi::cart::lineOf(tea)}, QStringLiteral("PO-9"), std::nullopt, {}, {}});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.state().pricingError.has_value(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !window.display.cartTotalKnown(); }));
    EXPECT_TRUE(window.shows("cart")) << "the refused cart reaches the window";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return header() && header()->amount().isEmpty(); }))
        << (header() ? header()->amount().toStdString() : "no cart screen");
    EXPECT_EQ(header()->label(), "TOTAL");
    ASSERT_EQ(window.display.cart().size(), 2u) << "the refused cart's lines are shown";
    EXPECT_EQ(window.display.cart().front().name, "Tea");

    // One tea less: priced again, its total is shown.
    cart.add(rodi::cart::RemoveItemEvent(1));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return priced.isCurrent() && priced.state().amountDetail.total() > 0; }));
    const QString mended = rodi::formatMoney(window.display.brand().currencySymbol, priced.state().amountDetail.total());
    EXPECT_TRUE(zt_testing::spinUntil([&] { return header() && header()->amount() == mended; }))
        << (header() ? header()->amount().toStdString() : "no cart screen");
    EXPECT_TRUE(window.display.cartTotalKnown());
}
