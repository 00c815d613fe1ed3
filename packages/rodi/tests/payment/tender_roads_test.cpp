/*
 * Drives one payment page in split mode through a Nector wallet tender and a voucher tender until
 * nothing of the 200 is left, then removes both and checks how each is undone. The page runs in a
 * coroutine kept by the fixture, so the steps are clicks and keys followed by waits that spin the
 * event loop. The simulator answers the posts, and the test reads them back for the order id and
 * the voucher code. The order of steps matters: the wallet's 120 fixes the 80 left for the
 * voucher, and the removals need both tenders in place.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "rail_pages_fixture.h"
#include "rodi/app/ui/nector/nector_payment_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/payment/voucher/voucher_payment_page.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/tender_pages/voucher_cubits.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_widgets/payment/payable_amount_banner.h"

using namespace rodi;
using namespace rodi::testing;
using zt_testing::await;

namespace {

// The voucher and Nector wallet pages inside the payment page's side sheet,
// on the simulator, each to a tender of the page.
class TenderRoadsTest : public RailPagesFixture {
protected:
    void SetUp() override {
        RailPagesFixture::SetUp();
        preferences->putInt(QStringLiteral("enableVoucherValidationAtStore"), 1);
        preferences->putInt(QStringLiteral("enableNectorIntegration"), 1);
        storeModes({{40, "PAYMENT_CASH", "Cash"}, {44, "PAYMENT_VOUCHER", "Voucher"}, {45, "PAYMENT_NECTOR", "Nector"}});
        zt_core::SelectedCustomer anna;
        anna.id = 5;
        anna.firstName = QStringLiteral("Anna Demo");
        anna.phone = QStringLiteral("9800000001");
        customer.emitState(anna);
    }
    // Request and services are taken by value, so they live in the coroutine's frame while the
    // page is open. The flag turns true once navigate has returned, which lets the test tell an
    // open page from a closed one.
    QCoro::Task<void> pay(zt_core::PaymentRequest request, PaymentPageServices services) {
        result = co_await PaymentPage::navigate(root, request, {}, &customer, services);
        finished = true;
    }
    std::vector<backoffice_sim::RecordedRequest> posts(const char* path) const {
        return office->requests("POST", QString::fromLatin1(path));
    }

    // The page is handed this cubit's address, so it has to outlive the open page.
    cart::SelectedCustomerCubit customer;
    std::optional<QCoro::Task<void>> paying;
    QVariant result;
    bool finished = false;
    // Order ids given to the reversal stub, in the order of the calls.
    QStringList reverted;
};

}  // namespace

TEST_F(TenderRoadsTest, AVoucherAndTheNectorWalletBecomeTendersAndAReleasedVoucherGoesThroughThePagesHolder) {
    PaymentPageServices services = pageServices(1765879200001, blocServices());
    // Any key other than Nector's reads as off.
    services.storeFlag = [](const char* key) { return QLatin1String(key) == QLatin1String("enableNectorIntegration"); };
    services.nectorOrderId = [] { return QStringLiteral("ORD-NW-7"); };
    // Stands in for the reversal: it notes the order id, ignores the flag and completes at once.
    services.revertNector = [this](QString orderId, bool) -> QCoro::Task<void> {
        reverted << orderId;
        co_return;
    };
    zt_core::PaymentRequest request;
    request.amountDetail = zt_core::AmountDetail::amount(200);
    // A QCoro task runs at once up to its first suspension, so the page can be looked up on the
    // next line.
    paying.emplace(pay(request, services));
    auto* page = find<PaymentPage>(QStringLiteral("paymentPage"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->paymentView() && page->paymentView()->isLoaded(); }, 5000));
    settle();
    ASSERT_TRUE(page->isLargeLayout());
    page->payType()->setValue(zt_widgets::PayType::split);

    // The Nector wallet first: its page prefills the balance of 120 (below what is
    // due), the code sent, redeemed under the page's order id, a tender of 120.
    page->handlePaymentTap(*page->nectorWalletPayment());
    settle();
    auto* nector = find<NectorPaymentPage>(QStringLiteral("nector_wallet"));
    ASSERT_NE(nector, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return nector->findChild<QLineEdit*>(QStringLiteral("nectorAmountField")); }, 5000));
    EXPECT_EQ(nector->findChild<QLineEdit*>(QStringLiteral("nectorAmountField"))->text(), QString("120"));
    QTest::mouseClick(nector->findChild<QPushButton*>(QStringLiteral("nectorConfirm")), Qt::LeftButton);
    QWidget* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (dialog = find<QWidget>(QStringLiteral("otpDialog"))) != nullptr; }, 5000));
    // Types 1 to 6, one digit into each of otpBox_0 to otpBox_5.
    for (int i = 0; i < 6; ++i)
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("otpBox_%1").arg(i)), QString::number(i + 1));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("otpSubmit")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->tenders().size() == 1; }, 5000)) << page->lastMessage().toStdString();
    EXPECT_EQ(page->tenders().back()->payment.key, QString("PAYMENT_NECTOR"));
    EXPECT_DOUBLE_EQ(page->tenders().back()->acceptModel.amount(), 120);
    EXPECT_EQ(zt_core::Json::parse(posts("v1/merchant/3/nector-redemption").back().body.toStdString())
                  .value("reference_order_id", ""),
              std::string("ORD-NW-7"));
    // In minor units: 20000 due less 12000 from the wallet leaves 8000.
    EXPECT_EQ(page->remainingMinor(), 8000);
    // The voucher: validated at the back office for what is left, a tender of those 80.
    page->handlePaymentTap(mode("PAYMENT_VOUCHER", 44, "Voucher"));
    settle();
    auto* voucher = find<VoucherPaymentPage>(QStringLiteral("voucherPaymentPage"));
    ASSERT_NE(voucher, nullptr);
    QTest::keyClicks(voucher->codeField(), QStringLiteral("GV-150"));
    QTest::keyClick(voucher->codeField(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->tenders().size() == 2; }, 5000)) << page->lastMessage().toStdString();
    // A copy of the list's entry, because the removal below takes the tender out of the page's
    // list.
    const auto voucherTender = page->tenders().back();
    EXPECT_DOUBLE_EQ(voucherTender->acceptModel.amount(), 80);
    EXPECT_EQ(voucherTender->acceptModel.voucherCode(), std::optional<QString>(QStringLiteral("GV-150")));
    EXPECT_EQ(page->remainingMinor(), 0);

    EXPECT_FALSE(finished);  // a Nector tender waits for "Confirm Payment"
    shoot("payment_voucher_and_nector.png");

    // Removing the voucher tender releases its code through the page's holder.
    await(page->handlePaymentRemoval(voucherTender));
    // The release ends in the cubit's state, so the test waits for that state before it reads the
    // post and the message.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<UnblockVoucherSuccess>(page->unblockVoucherCubit()->state()); }, 5000));
    EXPECT_EQ(posts("v1/merchant/3/unblockVoucher").at(0).body, QByteArray(R"({"voucherCode":"GV-150"})"));
    EXPECT_EQ(page->lastMessage(), QString("Voucher Release"));
    // With one tender left, front() below is the Nector one.
    EXPECT_EQ(page->tenders().size(), 1u);
    // And the Nector tender is reversed under its redemption's order id.
    await(page->handlePaymentRemoval(page->tenders().front()));
    // Comparing the whole list also proves that the reversal ran just once.
    EXPECT_EQ(reverted, QStringList({"ORD-NW-7"}));
}
