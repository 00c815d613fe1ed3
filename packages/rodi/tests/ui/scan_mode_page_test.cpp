#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_billing_page.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_widgets.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "cash_payment_fixture.h"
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

struct ScanPageClock {
    qint64 now = 1000;
    zt_core::MillisClock kept = ScanModeBillingPage::scanClock();
    ScanPageClock() { ScanModeBillingPage::scanClock() = [this] { return now; }; }
    ~ScanPageClock() { ScanModeBillingPage::scanClock() = kept; }
};

class ScanModePageTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        office->state().data = backoffice_sim::DemoData(1, 1400);
        kept = ScanModeCheckout::shared();
    }
    void TearDown() override {
        ScanModeCheckout::shared() = kept;
        UseCaseTest::TearDown();
    }
    void downloadCatalogue() {
        download<zt_sync::SyncTaxesAndCharges>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncBrand>();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncChannel>();
        download<zt_sync::SyncChannelPrice>();
    }
    ScanModeBillingPage* openPage(std::shared_ptr<const BillingParam> param = nullptr) {
        showSignInRoot(1280, 800);
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = ScanModeBillingPage::withBlocProvider(nullptr, std::move(param));
        navigator().pushPage(page, QStringLiteral("/billing"));
        settle(100);
        return page;
    }
    void wedge(ScanModeBillingPage* page, ScanPageClock& clock, const QString& code) {
        page->searchField()->setFocus();
        for (QChar c : code) {
            QTest::keyClick(page->searchField(), c.toLatin1());
            clock.now += 10;
        }
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        clock.now += 500;
    }
    static double quantityOf(ScanModeBillingPage* page, qint64 productId) {
        double qty = 0;
        for (const auto& line : page->holders().cart().getCartItems()) {
            if (line->productId == productId) qty += line->qty;
        }
        return qty;
    }
    static QString label(QWidget* w, const QString& name) {
        auto* l = w->findChild<QLabel*>(name);
        return l ? l->text() : QString();
    }
    ScanModeCheckout kept;
};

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
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 1; })) << snackBars().join(';').toStdString();
    EXPECT_EQ(page->scanCount(), 1);
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    // A weighed label and a piece code back to back keep their own payloads.
    wedge(page, clock, QStringLiteral("DG1001400500"));
    wedge(page, clock, QStringLiteral("8900000000005"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return quantityOf(page, 100005) == 2 && quantityOf(page, 100014) > 0; }))
        << snackBars().join(';').toStdString();
    EXPECT_DOUBLE_EQ(quantityOf(page, 100014), 500) << "500 g in grams";
    wedge(page, clock, QStringLiteral("7777777777"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("No Product Found")); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->findChild<QWidget*>("scanModeRow2") != nullptr; }));
    EXPECT_TRUE(page->findChild<QWidget*>("scanModeNextItemRow"));
    EXPECT_TRUE(page->findChild<QPushButton*>("scanModeSettle")->isEnabled());
    settle(100);
    scope->grab().save(screenshotPath(QStringLiteral("scan_mode_cart.png")));

    // The filter narrows the rows and the row actions reach the cart's line.
    const auto lines = page->holders().cart().getCartItems();
    ASSERT_EQ(lines.size(), 2u);
    page->setCartFilter(lines[1]->name.toUpper());
    EXPECT_EQ(page->shownLines().size(), 1u);
    EXPECT_FALSE(page->findChild<QWidget*>("scanModeRow2"));
    page->onDelete(0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->holders().cart().getCartItems().size() == 1; }));
    EXPECT_EQ(page->holders().cart().getCartItems().front()->productId, lines[0]->productId) << "the shown line went";
    page->setCartFilter(QString());
    page->onDecrement(0);
    settle(50);
    EXPECT_EQ(quantityOf(page, 100005), 1);
    page->onDecrement(0);
    settle(50);
    EXPECT_EQ(quantityOf(page, 100005), 1) << "a line of 1 stays at 1";

    // Settle: a cash payment with change, through the checkout seam.
    std::optional<zt_core::PaymentRequest> asked;
    ScanModeCheckout::shared().pay = [&](QWidget*, zt_core::PaymentRequest request, std::vector<zt_core::ItemSummary>)
        -> QCoro::Task<std::optional<zt_payment::ZTPaymentSuccess>> {
        asked = request;
        co_return rodi_testing::cashPaymentOf(request.amountDetail.total(), 10);
    };
    int shown = 0, prints = 0;
    std::function<void()> reprint;
    ScanModeCheckout::shared().showSuccess = [&](QWidget*, const CreateOrderResult&, std::function<void()> again) {
        ++shown;
        reprint = std::move(again);
    };
    ScanModeCheckout::shared().printReceipt = [&](QWidget*, CreateOrderResult) -> QCoro::Task<void> {
        ++prints;
        co_return;
    };
    page->holders().cart().orderId = QStringLiteral("TO1734400000000-4");  // the cart came from a held order
    bool saved = false;
    QObject::connect(page, &ScanModeBillingPage::saleSaved, [&] { saved = true; });
    zt_testing::await(page->handleSettleTap());
    ASSERT_TRUE(asked);
    EXPECT_GT(asked->amountDetail.total(), 0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return saved; }, 15000))
        << snackBars().join(";").toStdString() << " state " << page->holders().createOrder().state().index();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(prints, 1) << "the receipt prints at once";
    ASSERT_TRUE(reprint);
    reprint();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return prints == 2; })) << "and again from the success page";
    const auto* result = std::get_if<CreateOrderResult>(&page->holders().createOrder().state());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->order.changeAmount, 10) << "the change is recorded";
}

TEST_F(ScanModePageTest, ACustomerIsRequiredWhenTheStoreSaysSo) {
    downloadCatalogue();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("mandateCustomerInfoInOrder"), 1);
    auto param = std::make_shared<InitialCartBillingParam>();
    zt_core::CartItem line;
    line.productId = 100005;
    line.name = QStringLiteral("Tea");
    line.qty = 1;
    line.price = 20;
    param->items = {line};
    auto* page = openPage(param);
    ASSERT_EQ(page->holders().cart().getCartItems().size(), 1u);
    bool paid = false;
    ScanModeCheckout::shared().pay = [&](QWidget*, zt_core::PaymentRequest, std::vector<zt_core::ItemSummary>)
        -> QCoro::Task<std::optional<zt_payment::ZTPaymentSuccess>> {
        paid = true;
        co_return std::nullopt;
    };
    zt_testing::await(page->handleSettleTap());
    EXPECT_FALSE(paid) << "no payment page";
    EXPECT_TRUE(snackBars().contains(
        QStringLiteral("Customer details are required for this order. Add a customer to proceed.")))
        << snackBars().join(';').toStdString();
    page->dispatchShortcut(QStringLiteral("pay_cash"));
    settle(50);
    EXPECT_FALSE(paid) << "\"pay_cash\" is not this page's";
}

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
    held.restoreMeta = zt_core::Json{{"customer", customer.toJson()},
                                     {"discounts", zt_core::Json::array({zt_core::DiscountJson::toJson(*points.buildDiscount())})},
                                     {"loyaltyId", 4},
                                     {"loyaltyPoints", 20.5}};
    auto* page = openPage(std::make_shared<HoldOrderBillingParam>(held));
    const auto* state = page->holders().cart().itemState();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->cartItems().size(), 1u);
    EXPECT_EQ(state->cartItems().front()->qty, 2);
    EXPECT_EQ(page->holders().cart().orderId, held.orderID) << "the pending id";
    ASSERT_TRUE(state->customer);
    EXPECT_EQ(state->customer->id, 31);
    ASSERT_TRUE(page->holders().selectedCustomer().state());
    ASSERT_TRUE(state->appliedDiscounts2 && !state->appliedDiscounts2->empty());
    EXPECT_EQ(state->loyaltyId, 4);
    EXPECT_EQ(state->loyaltyPoints, 20.5);
    EXPECT_TRUE(page->findChild<QWidget*>("scanModeRow1"));
}

}  // namespace rodi::scan_mode_ui_test
