// A failed card sale's "Cancel & Refund" whose refund the store's cloud
// terminal took and has not ended: the terminal runs it as a transaction of
// its own, and the till stops hearing before it ends (its checks time out
// and the cashier presses Escape, or the till stops mid-check). The sale is
// neither booked as paid nor dropped: the open refund is written down with
// the sale unsent, and when billing opens again the recovery asks the
// terminal about that refund, never refunds the card a second time. An
// approved refund leaves nothing booked; a declined one leaves the payment
// standing, booked once when the cashier confirms it.

#include <QPointer>

#include <gtest/gtest.h>

#include "card_refund_road.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"

using namespace rodi;

namespace {

enum class Leaving { escapeAfterTimeOut, stopMidCheck };

struct OpenRefundCase {
    const char* name;
    Leaving leaving;
    const char* refundEnds;  // how the terminal ends the refund meanwhile
    const char* recoveryTitle;
    const char* recoveryButton;
    bool booked;  // the sale ends booked once
};

void PrintTo(const OpenRefundCase& c, std::ostream* os) { *os << c.name; }

const OpenRefundCase kOpenRefundCases[] = {
    {"escapeThenApproved", Leaving::escapeAfterTimeOut, "approved", "Last Payment is Already Refunded.",
     "recoveryStartNew", false},
    {"escapeThenDeclined", Leaving::escapeAfterTimeOut, "declined", "Payment Verified", "recoveryConfirm", true},
    {"stopThenApproved", Leaving::stopMidCheck, "approved", "Last Payment is Already Refunded.", "recoveryStartNew",
     false},
    {"stopThenDeclined", Leaving::stopMidCheck, "declined", "Payment Verified", "recoveryConfirm", true},
};

}  // namespace

class RetailRoadOpenRefundTest : public OpenRefundRoad, public ::testing::WithParamInterface<OpenRefundCase> {};

TEST_P(RetailRoadOpenRefundTest, AnOpenRefundIsNeitherBookedNorDroppedAndTheRecoveryAsksAboutIt) {
    const OpenRefundCase& c = GetParam();
    BillingPage* page = nullptr;
    QString orderId;
    // The refund's own upload stays open on the terminal for now.
    reachRefundOption("never", page, orderId);
    if (HasFatalFailure()) return;
    office->clearFaults();
    QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
    if (c.leaving == Leaving::escapeAfterTimeOut) {
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            if (flowTimers->armedCount() > 0) flowTimers->advance(std::chrono::milliseconds(3000));
            return dialog() && dialog()->flow().state() == DialogState::refundFailed;
        }, 60000)) << roadTrace();
        EXPECT_TRUE(dialog()->flow().body().contains(QStringLiteral("timed out")));
        EXPECT_TRUE(dialog()->flow().body().contains(QStringLiteral("not booked"))) << dialog()->flow().body().toStdString();
        roadShot(QStringLiteral("open_refund_timed_out"));
        QTest::keyClick(dialog(), Qt::Key_Escape);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog() == nullptr || !dialog()->isVisible(); })) << roadTrace();
        EXPECT_EQ(page->pageState().holders().cart().itemState(), nullptr) << "the open sale leaves the cart";
    } else {
        // Stopped while a check of the refund waits: every page and holder
        // goes, nothing more is said to the file.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return flowTimers->armedCount() > 0 && office->requests("POST", kCloudUpload).size() == 2u;
        }, 20000)) << roadTrace();
        closeRoot();
        QCoreApplication::processEvents();
        // The check the stopped dialog waited for comes due and finds it
        // gone: it ends there, asking the terminal nothing.
        const std::size_t checks = office->requests("POST", kCloudStatus).size();
        for (int tick = 0; tick < 3 && flowTimers->armedCount() > 0; ++tick) {
            flowTimers->advance(std::chrono::milliseconds(3000));
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(office->requests("POST", kCloudStatus).size(), checks);
    }
    // Written down: the refund's own reference, the sale's id, its rows kept.
    const QString refundReference = QString::number(office->state().lastPineLabsReference);
    EXPECT_EQ(openRefundRows(orderId), 1);
    EXPECT_EQ(roadCount(QStringLiteral("SELECT COUNT(*) FROM pending_payment_entity WHERE external_txn_reference_id = "
                                       "'%1'")
                            .arg(refundReference)
                            .toStdString()),
              1);
    EXPECT_EQ(rowsOf(orderId), 1);
    // The outbox, as it runs at the next start, books nothing meanwhile.
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
    EXPECT_TRUE(office->state().orders.empty()) << "the sale booked as paid while its refund is open";

    // The terminal ends the refund while the till is away.
    const QString terminalKey = QStringLiteral("pinelabs:") + refundReference;
    ASSERT_EQ(office->state().terminalPayments.count(terminalKey), 1u);
    office->state().terminalPayments.at(terminalKey).outcome = QString::fromLatin1(c.refundEnds);

    // Billing again: the recovery asks about the refund, not the sale.
    closeRoot();
    BillingPage* next = openTill();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (timers->pendingCount() > 0) timers->advance(3000);
        return shownText("recoveryTitle") == QLatin1String(c.recoveryTitle);
    }, 30000)) << shownText("recoveryTitle").toStdString() << " / " << shownText("recoveryMessage").toStdString();
    EXPECT_TRUE(shownText("recoveryIds").contains(refundReference)) << shownText("recoveryIds").toStdString();
    roadShot(QStringLiteral("open_refund_recovery_%1").arg(QString::fromLatin1(c.name)));
    roadClick(c.recoveryButton);
    if (c.booked) {
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            if (timers->pendingCount() > 0) timers->advance(3000);
            return shownText("recoveryTitle") == QLatin1String("Order Finalized");
        }, 30000)) << shownText("recoveryMessage").toStdString();
        roadClick("recoveryOk");
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !next->checkout().isRecoveryDialogOpen(); }, 15000)) << roadTrace();
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());

    // One refund uploaded in all: the recovery asked after it, never again.
    EXPECT_EQ(office->requests("POST", kCloudUpload).size(), 2u);
    EXPECT_EQ(office->state().orders.size(), c.booked ? 1u : 0u);
    if (c.booked) EXPECT_EQ(office->state().orders.count(orderId), 1u);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM pending_payment_entity"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    EXPECT_EQ(rowsOf(orderId), c.booked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Terminal, RetailRoadOpenRefundTest, ::testing::ValuesIn(kOpenRefundCases),
                         [](const ::testing::TestParamInfo<OpenRefundCase>& info) {
                             return std::string(info.param.name);
                         });
