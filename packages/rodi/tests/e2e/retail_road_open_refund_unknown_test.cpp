// An open refund the recovery cannot settle: when billing opens again the
// terminal still has not ended the refund (or its status call fails), so the
// till does not know whether the card money went back. The cashier leaving
// that recovery by "Start New Order" must not drop the sale's rows and the
// open refund with them: the card may still hold the money, and only they
// tie it to the order. Nor may the cashier take the sale's money a second
// time while the first may stand. The next billing start asks again, and a
// refund the terminal declined meanwhile books the sale once.

#include <QPointer>

#include <gtest/gtest.h>

#include "card_refund_road.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"

using namespace rodi;

namespace {

struct UnknownRefundCase {
    const char* name;
    // A fault on the terminal's status route while the recovery asks; empty
    // when the terminal answers that the refund is still open.
    const char* statusFault;
};

void PrintTo(const UnknownRefundCase& c, std::ostream* os) { *os << c.name; }

const UnknownRefundCase kUnknownRefundCases[] = {
    {"stillOpen", ""},
    {"statusCallFails", "POST terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus=status:503"},
};

}  // namespace

class RetailRoadOpenRefundUnknownTest : public OpenRefundRoad,
                                        public ::testing::WithParamInterface<UnknownRefundCase> {
protected:
    // Billing opened again: the recovery's checks run to their verdict.
    BillingPage* reopenUntil(const char* title) {
        closeRoot();
        BillingPage* next = openTill();
        const bool shown = zt_testing::spinUntil([&] {
            if (timers->pendingCount() > 0) timers->advance(3000);
            return shownText("recoveryTitle") == QLatin1String(title);
        }, 30000);
        EXPECT_TRUE(shown) << shownText("recoveryTitle").toStdString() << " / "
                           << shownText("recoveryMessage").toStdString();
        return shown ? next : nullptr;
    }
};

TEST_P(RetailRoadOpenRefundUnknownTest, LeavingARecoveryThatCouldNotSettleTheRefundKeepsItForTheNextStart) {
    const UnknownRefundCase& c = GetParam();
    BillingPage* page = nullptr;
    QString orderId;
    reachRefundOption("never", page, orderId);
    if (HasFatalFailure()) return;
    office->clearFaults();
    QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (flowTimers->armedCount() > 0) flowTimers->advance(std::chrono::milliseconds(3000));
        return dialog() && dialog()->flow().state() == DialogState::refundFailed;
    }, 60000)) << roadTrace();
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog() == nullptr || !dialog()->isVisible(); })) << roadTrace();
    ASSERT_EQ(openRefundRows(orderId), 1);
    const QString refundReference = QString::number(office->state().lastPineLabsReference);
    const QString terminalKey = QStringLiteral("pinelabs:") + refundReference;
    ASSERT_EQ(office->state().terminalPayments.count(terminalKey), 1u);

    // Billing again: the refund is still open, or its check fails as a call.
    if (*c.statusFault) office->addFault(QString::fromLatin1(c.statusFault));
    BillingPage* next = reopenUntil("Last Payment Attempt Failed");
    if (!next) return;
    roadShot(QStringLiteral("open_refund_unknown_%1").arg(QString::fromLatin1(c.name)));
    // Taking the sale's money again while the first may stand is not offered.
    EXPECT_FALSE(shownButton("recoveryProceed"));
    ASSERT_TRUE(shownButton("recoveryStartNew"));
    roadClick("recoveryStartNew");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !next->checkout().isRecoveryDialogOpen(); }, 15000)) << roadTrace();
    EXPECT_EQ(next->pageState().holders().cart().itemState(), nullptr) << "the open sale leaves the cart";
    office->clearFaults();
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
    EXPECT_TRUE(office->state().orders.empty()) << "the sale booked while its refund is open";
    EXPECT_EQ(openRefundRows(orderId), 1) << "the open refund dropped while the card may hold the money";
    EXPECT_EQ(rowsOf(orderId), 1) << "the sale's rows dropped while the card may hold the money";

    // The terminal declines the refund meanwhile: the payment stands and the
    // next start books the sale once.
    office->state().terminalPayments.at(terminalKey).outcome = QStringLiteral("declined");
    BillingPage* last = reopenUntil("Payment Verified");
    if (!last) return;
    roadClick("recoveryConfirm");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (timers->pendingCount() > 0) timers->advance(3000);
        return shownText("recoveryTitle") == QLatin1String("Order Finalized");
    }, 30000)) << shownText("recoveryMessage").toStdString();
    roadClick("recoveryOk");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !last->checkout().isRecoveryDialogOpen(); }, 15000)) << roadTrace();
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
    EXPECT_EQ(office->requests("POST", kCloudUpload).size(), 2u) << "the card refunded twice";
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(office->state().orders.count(orderId), 1u);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM pending_payment_entity"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
}

// A check of the open refund answered without a result code says nothing
// of the refund: read as a refusal, the sale was made the paid sale again
// and booked by the outbox while the terminal could still approve its
// refund, and Retry Refund uploaded a second refund of the card. It is
// asked again until the checks run out, the refund kept open.
TEST_F(RetailRoadOpenRefundUnknownTest, ARefundCheckWithoutAResultCodeIsAskedAgainNeverReadAsRefused) {
    BillingPage* page = nullptr;
    QString orderId;
    reachRefundOption("never", page, orderId);
    if (HasFatalFailure()) return;
    office->clearFaults();
    office->addFault(backoffice_sim::Fault::answer("POST", kCloudStatus, 200,
                                                   R"({"ResponseMessage":"","AdditionalInfo":[]})"));
    QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (flowTimers->armedCount() > 0) flowTimers->advance(std::chrono::milliseconds(3000));
        return dialog() && dialog()->flow().state() == DialogState::refundFailed;
    }, 60000)) << roadTrace();
    EXPECT_TRUE(dialog()->flow().body().contains(QStringLiteral("timed out"))) << dialog()->flow().body().toStdString();
    EXPECT_EQ(openRefundRows(orderId), 1) << "the open refund read as refused";
    // Retry Refund asks after the same refund, uploads none.
    QPushButton* retry = dialog()->findChild<QPushButton*>(QStringLiteral("Retry Refund"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (flowTimers->armedCount() > 0) flowTimers->advance(std::chrono::milliseconds(3000));
        return dialog() && dialog()->flow().state() == DialogState::refundFailed;
    }, 60000)) << roadTrace();
    EXPECT_EQ(office->requests("POST", kCloudUpload).size(), 2u) << "a second refund of the card";
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog() == nullptr || !dialog()->isVisible(); })) << roadTrace();
    office->clearFaults();
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
    EXPECT_TRUE(office->state().orders.empty()) << "the sale booked as paid while its refund is open";
    EXPECT_EQ(openRefundRows(orderId), 1);
    EXPECT_EQ(rowsOf(orderId), 1);
}

INSTANTIATE_TEST_SUITE_P(Terminal, RetailRoadOpenRefundUnknownTest, ::testing::ValuesIn(kUnknownRefundCases),
                         [](const ::testing::TestParamInfo<UnknownRefundCase>& info) {
                             return std::string(info.param.name);
                         });
