/*
 * Drives the pending-payment recovery dialog through its real widgets while the states behind it
 * are scripted, so no terminal or server takes part. The fixture opens the dialog over the root
 * page; a test then emits a payment state or places a recovery state, lets the event loop run, and
 * reads labels and buttons back by object name. The payment state governs the verification view,
 * and once a payment is found successful the recovery state decides the title, message and
 * buttons. Clicks are judged by the words the callbacks leave in `called`, or by the recovery
 * holder's state.
 */
#include <QLabel>
#include <QPushButton>

#include "widgets_fixture.h"
#include "zt_payment/presentation/blocs/recovery/pending_payment_recovery.h"
#include "zt_widgets/payment_recovery/pending_payment_recovery_dialog.h"

using namespace zt_widgets;
using zt_payment::PendingPaymentFoundState;
using zt_payment::RecoveryOrderState;

namespace {

// The payment holder's pending-payment check as the test says it went.
class ScriptedPaymentStates : public PaymentStates {
public:
    ScriptedPaymentStates() : PaymentStates(zt_payment::PaymentInitial{}) {}
    // Emits the state directly, so a test can show any verdict without running a check.
    void set(zt_payment::PaymentState next) { emitState(std::move(next)); }
};

// The recovery holder placed in a state; its operations stay the real ones.
class ScriptedRecovery : public zt_payment::PendingPaymentRecovery {
public:
    using PendingPaymentRecovery::PendingPaymentRecovery;
    // Jumps straight to a state without the operation that normally leads there, so passing steps
    // such as creatingOrder hold still while they are read.
    void place(RecoveryOrderState state, QString error = {}) { emitState({state, std::move(error)}); }
};

// The values surface in the dialog's texts: the reference as "Transaction Ref: TXN-991" and the
// amount 250 as "250.0".
zt_database::PendingPaymentEntityData pendingCard(std::optional<QString> orderId) {
    zt_database::PendingPaymentEntityData row;
    row.id = 7;
    row.externalTxnReferenceId = "TXN-991";
    row.paymentType = "card";
    row.amount = 250;
    row.orderId = std::move(orderId);
    return row;
}

// `success` has three values: nullopt while the check runs, then false or true. The record here
// names ORD-12 whatever order id open() was given.
PendingPaymentFoundState found(bool loading, std::optional<bool> success, QString message) {
    PendingPaymentFoundState state;
    state.record = pendingCard(QString("ORD-12"));
    state.isLoading = loading;
    state.isSuccess = success;
    state.message = std::move(message);
    return state;
}

class RecoveryDialog : public zt_widgets::testing::WidgetsFixture {
protected:
    // The holder gets default-constructed services, so the tests place the states that would need
    // a server or terminal instead of running those operations. `recovery` is a bare pointer for
    // reading and placing states; the fixture never deletes it.
    PendingPaymentRecoveryDialog* open(std::optional<QString> orderId = QString("ORD-12")) {
        recovery = new ScriptedRecovery(pendingCard(std::move(orderId)), zt_payment::PendingPaymentRecoveryServices{});
        PendingPaymentRecoveryCallbacks callbacks;
        // The callbacks only note their name and leave the dialog open, so one test can click
        // several buttons in turn and compare the order of the calls.
        callbacks.onProceedToPayment = [this] { called.push_back("proceed"); };
        callbacks.onStartNewOrder = [this] { called.push_back("new order"); };
        callbacks.onFinished = [this] { called.push_back("finished"); };
        auto* dialog = PendingPaymentRecoveryDialog::open(rootPage(), &payment, recovery, callbacks);
        QApplication::processEvents();
        return dialog;
    }
    QString text(const char* name) { return find<QLabel>(name) ? find<QLabel>(name)->text() : QString("<none>"); }
    // Looks only inside the body and includes hidden buttons, so one left over from an earlier
    // step fails the comparison. The order counts too, and an empty list means the step offers no
    // button.
    QStringList buttonNames() {
        QStringList names;
        for (auto* b : find<QWidget>("recoveryBody")->findChildren<QPushButton*>()) names << b->objectName();
        return names;
    }
    ScriptedPaymentStates payment;
    ScriptedRecovery* recovery = nullptr;
    std::vector<QString> called;
};

}  // namespace

// The voided and failed rows both carry isSuccess false; only the message differs. The voided text
// must therefore change the title and leave out recoveryProceed, while "Payment declined" is shown
// as it came.
TEST_F(RecoveryDialog, TheVerificationViewFollowsTheTerminalsAnswer) {
    const struct {
        const char* name;
        zt_payment::PaymentState state;
        const char* title;
        const char* message;
        QStringList buttons;
    } rows[] = {
        {"not yet found", zt_payment::PaymentInitial{}, "Verifying Last Payment Status",
         "Checking last order payment status...", {}},
        {"checking", found(true, std::nullopt, "Checking payment status..."), "Verifying Last Payment Status",
         "Checking payment status...", {}},
        {"voided on the terminal", found(false, false, "Payment was voided/cancelled on terminal."),
         "Last Payment is Already Refunded.", "Payment is refunded to the customer from terminal.",
         {"recoveryStartNew"}},
        {"failed", found(false, false, "Payment declined"), "Last Payment Attempt Failed", "Payment declined",
         {"recoveryProceed", "recoveryStartNew"}},
    };
    // One dialog serves all the rows, so each row also checks that the view replaces what the row
    // before it showed.
    open();
    for (const auto& row : rows) {
        payment.set(row.state);
        QApplication::processEvents();
        EXPECT_EQ(text("recoveryTitle"), row.title) << row.name;
        EXPECT_EQ(text("recoveryMessage"), row.message) << row.name;
        EXPECT_EQ(text("recoveryIds"), "Order ID: ORD-12\nTransaction Ref: TXN-991") << row.name;
        EXPECT_EQ(buttonNames(), row.buttons) << row.name;
    }
    find<QWidget>("pendingPaymentRecoveryDialog")->grab().save(screenshotPath("recovery_verification_failed.png"));
    // These clicks rely on the "failed" row being last in the table, as it is the one that offers
    // both buttons.
    QTest::mouseClick(find<QPushButton>("recoveryProceed"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("recoveryStartNew"), Qt::LeftButton);
    EXPECT_EQ(called, (std::vector<QString>{"proceed", "new order"}));
}

TEST_F(RecoveryDialog, WhileCheckingTheDialogCannotBeClosed) {
    open();
    payment.set(found(true, std::nullopt, "Checking payment status..."));
    // Counted with the dialog already open, so an Escape that closed it would make the number
    // drop.
    const auto routes = navigator->routes().size();
    QTest::keyClick(find<QWidget>("pendingPaymentRecoveryDialog"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(navigator->routes().size(), routes);
    EXPECT_TRUE(text("recoveryIds").startsWith("Order ID: ORD-12"));
}

TEST_F(RecoveryDialog, EachSettlingStepShowsItsButtons) {
    const struct {
        RecoveryOrderState state;
        const char* error;
        const char* title;
        const char* message;
        QStringList buttons;
    } rows[] = {
        {RecoveryOrderState::paymentVerified, "", "Payment Verified",
         "Payment of 250.0 was successfully verified on the terminal. Click below to confirm and create the order on "
         "the server.",
         {"recoveryConfirm", "recoveryRefund"}},
        {RecoveryOrderState::creatingOrder, "", "Creating Order", "Creating order on server...", {}},
        {RecoveryOrderState::orderCreated, "", "Order Finalized", "Order created successfully on the server!",
         {"recoveryOk"}},
        {RecoveryOrderState::orderFailed, "Sync returned failure status.", "Order Finalization Failed",
         "Failed to create order: Sync returned failure status.",
         // Nothing queued to keep here, so "Keep Order Offline" is not offered.
         {"recoveryRetryOrder", "recoveryRefund"}},
        {RecoveryOrderState::refunding, "", "Refunding Payment",
         "Processing terminal void/refund for ref: TXN-991...", {}},
        {RecoveryOrderState::refundSuccess, "", "Refund Successful",
         "Refund processed successfully. The payment amount has been voided/refunded.", {"recoveryStartNew"}},
        {RecoveryOrderState::refundFailed, "Refund transaction not completed.", "Refund Failed",
         "Refund failed: Refund transaction not completed.", {"recoveryRetryRefund", "recoveryCancelWithoutRefund"}},
    };
    open();
    // The successful verdict takes the dialog out of the verification view; the rows below then
    // change only the recovery state.
    payment.set(found(false, true, "Payment successful on terminal"));
    QApplication::processEvents();
    EXPECT_EQ(recovery->state().recoveryState, RecoveryOrderState::paymentVerified);
    for (const auto& row : rows) {
        recovery->place(row.state, row.error);
        QApplication::processEvents();
        EXPECT_EQ(text("recoveryTitle"), row.title);
        EXPECT_EQ(text("recoveryMessage"), row.message) << row.title;
        EXPECT_EQ(buttonNames(), row.buttons) << row.title;
        if (row.state == RecoveryOrderState::orderFailed) {
            auto* dialog = find<QWidget>("pendingPaymentRecoveryDialog");
            // The dialog grows with the step it shows.
            EXPECT_GE(dialog->height(), dialog->heightForWidth(420));
            dialog->grab().save(screenshotPath("recovery_order_failed.png"));
        }
    }
    // The table ends on refundFailed, which has no recoveryOk button, so the finished order is
    // placed again before the click.
    recovery->place(RecoveryOrderState::orderCreated);
    QApplication::processEvents();
    QTest::mouseClick(find<QPushButton>("recoveryOk"), Qt::LeftButton);
    EXPECT_EQ(called, std::vector<QString>{"finished"});
}

TEST_F(RecoveryDialog, ConfirmingWithoutAnOrderIdFailsAtOnce) {
    // This passes an optional that holds a null string, not nullopt, so an empty order id has to
    // count as missing.
    open(QString());
    payment.set(found(false, true, "Payment successful on terminal"));
    QApplication::processEvents();
    // The click runs the holder's real confirm operation; nothing is placed by hand in this test.
    QTest::mouseClick(find<QPushButton>("recoveryConfirm"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(recovery->state().recoveryState, RecoveryOrderState::orderFailed);
    EXPECT_EQ(text("recoveryMessage"), "Failed to create order: Missing Order ID in pending payment record.");
    // The payment state's record still says ORD-12, so the missing line shows that the ids come
    // from the recovery holder's row.
    EXPECT_EQ(text("recoveryIds"), "Transaction Ref: TXN-991");  // no order id line
}

TEST_F(RecoveryDialog, RefundAsksFirstAndCancellingChangesNothing) {
    open();
    payment.set(found(false, true, "Payment successful on terminal"));
    QApplication::processEvents();
    QTest::mouseClick(find<QPushButton>("recoveryRefund"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_NE(find<QWidget>("confirmDialog"), nullptr);
    EXPECT_TRUE(find<QWidget>("confirmDialog")->findChild<QLabel*>() != nullptr);
    // The confirmation's labels are matched by their text, so all of them are collected, and the
    // joined list is printed when one is absent.
    QStringList texts;
    for (auto* l : find<QWidget>("confirmDialog")->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Confirm Refund")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("The payment amount of 250.0 will be refunded back to the customer account. Do you "
                               "want to proceed?"))
        << texts.join('|').toStdString();
    QTest::mouseClick(find<QPushButton>("confirmCancel"), Qt::LeftButton);
    QApplication::processEvents();
    // Cancelling must leave both the holder's state and the title where they were before the
    // refund button was pressed.
    EXPECT_EQ(recovery->state().recoveryState, RecoveryOrderState::paymentVerified);
    EXPECT_EQ(text("recoveryTitle"), "Payment Verified");
}
