// A card sale whose post fails, given up with "Cancel & Refund" on the
// store's cloud card terminal as the simulator runs it on loopback: the
// refund is an upload of its own that the terminal answers "started", and
// only its own status says how it ended. A refund the terminal settles
// withdraws the sale; one it refuses is said plainly and the sale stays
// kept (Escape lets the outbox book it), so a charged card is never left
// with nothing booked and nothing kept.

#include <QPushButton>

#include <gtest/gtest.h>

#include "card_refund_road.h"

using namespace rodi;

namespace {

struct RefundCase {
    const char* name;
    const char* terminalOutcome;  // how the terminal ends the refund's own upload
    DialogState ends;
    const char* said;             // in the dialog's body
    bool saleKept;                // the order's rows and its task stay
};

void PrintTo(const RefundCase& c, std::ostream* os) { *os << c.name; }

const RefundCase kRefundCases[] = {
    {"approved", "approved", DialogState::refundSuccess, "voided/refunded successfully", false},
    {"declined", "declined", DialogState::refundFailed, "TXN DECLINED", true},
};

}  // namespace

class RetailRoadCardRefundTest : public CardRefundRoad, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(RetailRoadCardRefundTest, CancelAndRefundFollowsTheRefundsOwnUploadToItsEnd) {
    const RefundCase& c = GetParam();
    // The sale's card is approved at its first status check; the refund ends
    // as the case says at its first.
    BillingPage* page = nullptr;
    QString orderId;
    reachRefundOption(c.terminalOutcome, page, orderId);
    if (HasFatalFailure()) return;
    const std::size_t checksBefore = office->requests("POST", kCloudStatus).size();
    QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return dialog() && (dialog()->flow().state() == DialogState::refundSuccess ||
                            dialog()->flow().state() == DialogState::refundFailed);
    }, 30000)) << roadTrace();
    OrderCreationErrorFlow& flow = dialog()->flow();
    EXPECT_EQ(flow.state(), c.ends) << flow.body().toStdString();
    EXPECT_TRUE(flow.body().contains(QString::fromLatin1(c.said))) << flow.body().toStdString();
    roadShot(QStringLiteral("card_refund_%1").arg(QString::fromLatin1(c.name)));

    // One refund upload, and its own reference asked after it, not the sale's.
    const auto uploads = office->requests("POST", kCloudUpload);
    ASSERT_EQ(uploads.size(), 2u);
    const auto checks = office->requests("POST", kCloudStatus);
    ASSERT_GT(checks.size(), checksBefore);
    const zt_core::Json lastCheck = zt_core::Json::parse(checks.back().body.toStdString());
    const QString refundReference = QString::number(office->state().lastPineLabsReference);
    EXPECT_EQ(QString::fromStdString(zt_core::Json(lastCheck["PlutusTransactionReferenceID"]).dump()).remove(u'"'),
              refundReference);

    // Nothing booked on the back office yet; the sale kept or gone.
    EXPECT_TRUE(office->state().orders.empty());
    EXPECT_EQ(rowsOf(orderId), c.saleKept ? 1 : 0);
    EXPECT_EQ(tasksOf(orderId), c.saleKept ? 1 : 0);
    if (c.saleKept) {
        EXPECT_NE(dialog()->findChild<QPushButton*>(QStringLiteral("Retry Refund")), nullptr);
        // Escape leaves the refused refund: the charged card's sale goes to
        // the back office, once, when the network is back.
        office->clearFaults();
        QTest::keyClick(dialog(), Qt::Key_Escape);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog() == nullptr || !dialog()->isVisible(); }));
        zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
        ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.count(orderId) == 1; }, 15000));
        EXPECT_EQ(office->state().orders.size(), 1u);
        EXPECT_EQ(office->state().orders.at(orderId).body.value("paymentStatus", std::string()), "PAID");
        EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    } else {
        EXPECT_EQ(page->pageState().holders().cart().itemState(), nullptr) << "the refunded sale leaves the cart";
    }
}

INSTANTIATE_TEST_SUITE_P(Terminal, RetailRoadCardRefundTest, ::testing::ValuesIn(kRefundCases),
                         [](const ::testing::TestParamInfo<RefundCase>& info) {
                             return std::string(info.param.name);
                         });

// The refund's status checks under faults: a check that never reached the
// terminal is asked again (the refund may be approved all the same), a retry
// after checks that ran out follows the same refund instead of uploading a
// second one, and a refusal inside a 200 is a failure in the terminal's own
// words, shown as plain text, with the sale kept.
namespace {

struct CheckFaultCase {
    const char* name;
    const char* refundOutcome;  // how the terminal ends the refund's upload
    int checksLost;             // status checks answered 503 after the upload
    const char* refusal;        // a 200 refusing the first check, when set
    DialogState firstEnd;       // after "Cancel & Refund"
    const char* said;           // in the dialog's body then
    bool retried;               // "Retry Refund" tapped, the network back
};

void PrintTo(const CheckFaultCase& c, std::ostream* os) { *os << c.name; }

const CheckFaultCase kCheckFaultCases[] = {
    {"oneCheckLost", "approved", 1, nullptr, DialogState::refundSuccess, "voided/refunded successfully", false},
    {"everyCheckLostThenRetried", "approved", OrderCreationErrorFlow::kVoidChecks, nullptr, DialogState::refundFailed,
     "timed out", true},
    {"refusedInsideA200", "approved", 0, "<b>REFUND</b> DENIED", DialogState::refundFailed, "<b>REFUND</b> DENIED",
     false},
};

}  // namespace

class RetailRoadCardRefundCheckTest : public CardRefundRoad, public ::testing::WithParamInterface<CheckFaultCase> {
protected:
    void SetUp() override {
        CardRefundRoad::SetUp();
        stepFlowTimersByHand();
    }
    bool spinToEnd() {
        return zt_testing::spinUntil([&] {
            if (flowTimers->armedCount() > 0) flowTimers->advance(std::chrono::milliseconds(3000));
            return dialog() && (dialog()->flow().state() == DialogState::refundSuccess ||
                                dialog()->flow().state() == DialogState::refundFailed);
        }, 30000);
    }
};

TEST_P(RetailRoadCardRefundCheckTest, ARefundsCheckUnderFaultsNeitherGivesUpNorRefundsTwice) {
    const CheckFaultCase& c = GetParam();
    BillingPage* page = nullptr;
    QString orderId;
    reachRefundOption(c.refundOutcome, page, orderId);
    if (HasFatalFailure()) return;
    (void)page;
    // The back office is back: only the refund's checks are faulted.
    office->clearFaults();
    if (c.checksLost > 0) office->addFault(backoffice_sim::Fault::answer("POST", kCloudStatus, 503, {}).forNext(c.checksLost));
    if (c.refusal) {
        const zt_core::Json refusal = {{"ResponseCode", 1},
                                       {"ResponseMessage", c.refusal},
                                       {"PlutusTransactionReferenceID", office->state().lastPineLabsReference + 1},
                                       {"AdditionalInfo", zt_core::Json::array()}};
        office->addFault(
            backoffice_sim::Fault::answer("POST", kCloudStatus, 200, QByteArray::fromStdString(refusal.dump())).forNext(1));
    }
    QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
    // The outbox flushed while the refund runs does not book the sale
    // being given back.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return flowTimers->armedCount() > 0; })) << roadTrace();
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
    EXPECT_TRUE(office->state().orders.empty()) << "booked while its card is being refunded";
    ASSERT_TRUE(spinToEnd()) << roadTrace();
    EXPECT_EQ(dialog()->flow().state(), c.firstEnd) << dialog()->flow().body().toStdString();
    // The card shown now, not one its rebuild has hidden and not yet deleted.
    QLabel* body = nullptr;
    for (QLabel* label : dialog()->findChildren<QLabel*>(QStringLiteral("dialogBody")))
        if (label->isVisibleTo(dialog())) body = label;
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->text().contains(QString::fromLatin1(c.said))) << body->text().toStdString();
    // The terminal's words are shown as they came, never as markup.
    EXPECT_EQ(body->textFormat(), Qt::PlainText);
    roadShot(QStringLiteral("card_refund_check_%1").arg(QString::fromLatin1(c.name)));
    if (c.retried) {
        office->clearFaults();
        auto* retry = dialog()->findChild<QPushButton*>(QStringLiteral("Retry Refund"));
        ASSERT_NE(retry, nullptr);
        QTest::mouseClick(retry, Qt::LeftButton);
        ASSERT_TRUE(spinToEnd()) << roadTrace();
        EXPECT_EQ(dialog()->flow().state(), DialogState::refundSuccess) << dialog()->flow().body().toStdString();
    }
    // One refund uploaded whatever happened to its checks: a second would
    // give the card back twice.
    EXPECT_EQ(office->requests("POST", kCloudUpload).size(), 2u);
    const bool refunded = dialog()->flow().state() == DialogState::refundSuccess;
    EXPECT_EQ(rowsOf(orderId), refunded ? 0 : 1);
    EXPECT_EQ(tasksOf(orderId), refunded ? 0 : 1);
    EXPECT_TRUE(office->state().orders.empty());
}

INSTANTIATE_TEST_SUITE_P(Terminal, RetailRoadCardRefundCheckTest, ::testing::ValuesIn(kCheckFaultCases),
                         [](const ::testing::TestParamInfo<CheckFaultCase>& info) {
                             return std::string(info.param.name);
                         });
