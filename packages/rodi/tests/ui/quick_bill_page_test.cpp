#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/billing/quick_bill/quick_bill_page.h"
#include "rodi/app/ui/billing/scan_mode/scan_mode_billing_page.h"
#include "cash_payment_fixture.h"
#include "use_cases_fixture.h"
#include "zt_widgets/common/order_success_page.h"

// The quick bill over the simulator and a real database file: custom items
// into its own cart, a cash payment through the checkout seam, the saved
// order on the simulator, and the receipt only on "Print Receipt".
namespace rodi::quick_bill_ui_test {

class QuickBillPageTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        kept = ScanModeCheckout::shared();
        storeSessionRecords();
        use<zt_core::AppPreference>()->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        ScanModeCheckout::shared().pay = [this](QWidget*, zt_core::PaymentRequest request,
                                                std::vector<zt_core::ItemSummary>)
            -> QCoro::Task<std::optional<zt_payment::ZTPaymentSuccess>> {
            ++payments;
            co_return rodi_testing::cashPaymentOf(request.amountDetail.total(), 5);
        };
        ScanModeCheckout::shared().printReceipt = [this](QWidget*, CreateOrderResult) -> QCoro::Task<void> {
            ++prints;
            co_return;
        };
    }
    void TearDown() override {
        delete page;
        ScanModeCheckout::shared() = kept;
        UseCaseTest::TearDown();
    }
    QuickBillPage& open(bool large) {
        page = new QuickBillPage(large);
        page->resize(large ? 1280 : 420, 760);
        page->show();
        settle(50);
        return *page;
    }
    static zt_core::Product custom(QuickBillPage& p, const QString& name, double price) {
        zt_core::Product product;
        product.id = p.holders().cart().getNextCustomProductId();
        product.name = name;
        product.price = price;
        product.inventory = 1;
        return product;
    }
    static zt_core::MeasurementUnit piece() {
        zt_core::MeasurementUnit unit;
        unit.displayText = QStringLiteral("Piece");
        unit.unitId = 1;
        unit.conversionFactor = 1;
        return unit;
    }
    QuickBillPage* page = nullptr;
    ScanModeCheckout kept;
    int payments = 0;
    int prints = 0;
};

TEST_F(QuickBillPageTest, TwoEqualItemsArePaidAndPrintedOnlyFromTheSuccessScreen) {
    auto& p = open(true);
    p.addCustomItem(custom(p, "Gift wrap", 40), piece());
    p.addCustomItem(custom(p, "Gift wrap", 40), piece());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.holders().cart().getCartItems().size() == 2; }));
    const auto lines = p.holders().cart().getCartItems();
    EXPECT_EQ(lines[0]->productId, -1);
    EXPECT_EQ(lines[1]->productId, -2);
    EXPECT_NE(lines[0]->batchVariantId, lines[1]->batchVariantId);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.holders().calculateCart().state().amountDetail.total() > 0; }));
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_cart.png")));

    zt_testing::await(p.pay());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return p.findChild<QWidget*>("quickBillSuccess") != nullptr; }, 15000))
        << snackBars().join(';').toStdString() << " state " << p.holders().createOrder().state().index();
    const auto* result = std::get_if<CreateOrderResult>(&p.holders().createOrder().state());
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->order.isQuickBill);
    EXPECT_EQ(result->order.changeAmount, 5) << "the change is recorded";
    EXPECT_EQ(prints, 0) << "no print by itself";
    EXPECT_FALSE(office->requests("POST", QStringLiteral("v1/merchant/*/order")).empty()) << "the order reached the simulator";
    settle(50);
    p.grab().save(screenshotPath(QStringLiteral("quick_bill_success.png")));
    for (auto* label : p.findChild<QWidget*>("quickBillSuccess")->findChildren<QLabel*>()) {
        if (label->text() == "Print Receipt") QTest::mouseClick(label, Qt::LeftButton);
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return prints == 1; }));
}

TEST_F(QuickBillPageTest, TheSmallWindowStepsThroughThreePagesAndOfflineCreatesNothing) {
    auto& p = open(false);
    auto* back = p.findChild<QPushButton*>("quickBillBack");
    auto* forward = p.findChild<QPushButton*>("quickBillForward");
    ASSERT_TRUE(back && forward);
    EXPECT_FALSE(back->isEnabled());
    EXPECT_EQ(forward->text(), "View Cart");
    p.addCustomItem(custom(p, "Box", 10), piece());
    forward->click();
    EXPECT_TRUE(back->isEnabled());
    EXPECT_EQ(forward->text(), "View Cart");
    forward->click();
    EXPECT_EQ(p.pager().currentPage, 2);
    EXPECT_EQ(forward->text(), "Pay Now");
    setOnline(false);
    forward->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payments == 1; }));
    settle(200);
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(p.holders().createOrder().state())) << "offline: no order";
    EXPECT_EQ(p.holders().cart().getCartItems().size(), 1u) << "the cart stays";
    setOnline(true);
}

}  // namespace rodi::quick_bill_ui_test
