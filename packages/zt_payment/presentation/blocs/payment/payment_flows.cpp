/*
 * Carries a payment from the chosen tender to the states that are emitted for it. The tender's
 * account is looked up first, then a strategy is asked to pay, cancel, void or report a status,
 * and its answer goes through one closing step to a shared helper; a cheque needs no strategy and
 * goes to the helper directly. A started payment can leave a row in the pending table, written
 * before the start is reported, so that a later run can find it and ask the terminal again. That
 * recovery path uses neither the account lookup nor the helper and reports
 * PendingPaymentFoundState instead.
 */
#include "zt_payment/presentation/blocs/payment/payment_flows.h"

#include <QDateTime>

#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_logging/console/developer_console.h"
#include "zt_payment/domain/strategy/terminals/terminal_refund_check.h"
#include "zt_payment/presentation/blocs/recovery/recovery_terminal.h"

namespace zt_payment {

using zt_core::Account;
using zt_core::AcceptPaymentModel;
using zt_core::Payment;

namespace {

// The pointer leads into the given result, so it holds only while that result lives and is not
// moved from or reassigned. Null means the call brought no outcome, which callers treat as a
// failure.
const zt_core::Txn* paymentOutcome(const TxnResource& result) {
    const auto* ok = std::get_if<zt_core::Result<zt_core::Txn>>(&result);
    return ok ? &ok->data : nullptr;
}

// Gives empty text when the result holds no error, and also when the error came without words, so
// a caller that shows it has to bring its own fallback.
QString paymentErrorMessage(const TxnResource& result) {
    const auto* failed = std::get_if<zt_core::Error<zt_core::Txn>>(&result);
    return failed ? failed->message : QString();
}

void recoveryPrint(const QString& text) { zt_logging::debugConsolePrint(text); }

QString recoveryText(const std::optional<QString>& value) { return value ? *value : QStringLiteral("null"); }

// The recovery's own wording for a failure: the error's text.
QString failureText(const std::exception_ptr& failure) { return zt_logging::describeException(failure); }

// The cloud terminal answers every status it cannot approve in the shape
// of a started payment, with its own code: a declined or failed one is the
// end of the attempt, said in the terminal's words, as the other terminals
// report a decline. Read as still started, the page would poll it for
// ever and the cashier could never pick another tender.
TxnResource cloudDeclineAsCancelled(TxnResource result, const std::optional<PaymentProviderType>& provider,
                                    const QString& referenceId) {
    // A missing provider and a provider of another kind both end as null here, and the result then
    // passes through untouched.
    const auto* terminal = provider ? std::get_if<ExternalTerminalProviderType>(&*provider) : nullptr;
    if (!terminal || terminal->providerKey != ExternalTerminalProviderKey::pineLabs) return result;
    auto* ok = std::get_if<zt_core::Result<zt_core::Txn>>(&result);
    const auto* open = ok ? std::get_if<zt_core::TransactionInitiated>(&ok->data) : nullptr;
    // Only a payment still reported as started is rewritten. Approvals, cancellations and errors
    // leave here as they came, and so does a started one whose code does not mean that it ended
    // unpaid.
    if (!open || !cloudTerminalEndedUnpaid(open->resultCode)) return result;
    // The text is copied before ok->data is overwritten below, because open points into that very
    // value and dangles after the assignment. A message of blanks only, such as "  ", is replaced
    // by the fixed sentence; any other is kept untrimmed.
    const QString message = open->message.trimmed().isEmpty() ? QStringLiteral("Payment declined on the terminal.")
                                                              : open->message;
    // The cancellation carries the reference the caller polled with, not one from the terminal, so
    // checkStatus finds both names equal and removes no row of its own accord.
    ok->data = zt_core::TransactionCancelled{referenceId, message, false};
    return result;
}

}  // namespace

Payment recoveryPaymentMode() {
    return Payment{-1, QStringLiteral("Recovery"), QStringLiteral("recovery"), QStringLiteral("Recovery"), false};
}

// The lookups and the helper are built from the member services_, not from the parameter, which is
// already moved from at that point. This works because services_ is declared first in the class
// and so is initialised first.
PaymentFlows::PaymentFlows(PaymentBlocServices services)
    : services_(std::move(services)), paymentTypes_(services_.payments), helper_(services_.pendingPayments) {}

// Finds the account that belongs to the tender's id. On failure it emits the PaymentError itself
// and returns nullopt, so callers just stop; emitting again there would show the same failure
// twice.
QCoro::Task<std::optional<Account>> PaymentFlows::account(Payment mode, PaymentEmitter out) {
    auto lookUp = paymentTypes_.getAccount(mode.id);
    const auto found = co_await std::move(lookUp);
    if (const auto* ok = std::get_if<zt_core::Result<Account>>(&found)) co_return ok->data;
    out(PaymentError{std::get<zt_core::Error<Account>>(found).message});
    co_return std::nullopt;
}

// Common last step of the flows that ask a strategy. An outcome goes to the helper with everything
// it was made from, while a failure becomes a PaymentError here and never reaches the helper.
void PaymentFlows::finish(const TxnResource& result, const PaymentEmitter& out, const Account& account,
                          const AcceptPaymentModel& model, const Payment& mode,
                          const std::optional<PaymentProviderType>& provider,
                          const std::optional<PaymentType>& type) const {
    if (const auto* outcome = paymentOutcome(result)) {
        helper_.handlePaymentState(*outcome, out, account, model, mode, provider, type);
    } else {
        const auto* failed = std::get_if<zt_core::Error<zt_core::Txn>>(&result);
        // The answerLost flag is passed on beside the text, so that the receiver can tell an error
        // whose answer was lost from other errors.
        out(PaymentError{paymentErrorMessage(result), failed && failed->answerLost});
    }
}

// The arguments are taken by value and moved on into pay, whose coroutine frame then owns them.
// References to the caller's objects could dangle once the coroutine is suspended.
QCoro::Task<void> PaymentFlows::acceptPayment(AcceptPaymentModel model, Payment mode,
                                              std::shared_ptr<PaymentStrategy> strategy, PaymentEmitter out,
                                              Attempt attempt) {
    auto flow = pay(std::move(model), std::move(mode), std::move(strategy), std::move(out), std::move(attempt), true);
    co_await std::move(flow);
}

QCoro::Task<void> PaymentFlows::directRun(AcceptPaymentModel model, Payment mode,
                                          std::shared_ptr<PaymentStrategy> strategy, PaymentEmitter out,
                                          Attempt attempt) {
    auto flow = pay(std::move(model), std::move(mode), std::move(strategy), std::move(out), std::move(attempt), false);
    co_await std::move(flow);
}

// Shared body of acceptPayment and directRun. The account is resolved before the strategy is
// asked, so a tender without an account ends the flow before any payment is started.
QCoro::Task<void> PaymentFlows::pay(AcceptPaymentModel model, Payment mode, std::shared_ptr<PaymentStrategy> strategy,
                                    PaymentEmitter out, Attempt attempt, bool keepPendingRow) {
    auto lookingUp = account(mode, out);
    const auto found = co_await std::move(lookingUp);
    if (!found) co_return;
    auto paying = strategy->pay(model.amount(), attempt.meta);
    const TxnResource result = co_await std::move(paying);
    const auto* outcome = paymentOutcome(result);
    // Only a payment that is started but not yet decided needs a row. If the strategy answers at
    // once with a finished Transaction, nothing is left to recover and the flow goes straight to
    // finish.
    if (keepPendingRow && outcome && std::holds_alternative<zt_core::TransactionInitiated>(*outcome)) {
        auto saving =
            savePendingPayment(std::get<zt_core::TransactionInitiated>(*outcome).referenceId, model.amount(),
                               strategy->className(), attempt);
        // Awaited before finish, so the attempt to write the row is over by the time the started
        // payment is reported. savePendingPayment catches its own exceptions, so a database
        // failure does not keep the start from being reported.
        co_await std::move(saving);
    }
    finish(result, out, *found, model, mode, attempt.provider, attempt.paymentType);
}

// Asks once for the state of a started payment and reports it. There is no loop here: a payment
// that is still open comes out as started again, and another check takes another event.
QCoro::Task<void> PaymentFlows::checkStatus(StatusCheckEvent event, PaymentEmitter out) {
    auto chosen = strategy(event.paymentType, event.provider);
    auto lookingUp = account(event.paymentMode, out);
    const auto found = co_await std::move(lookingUp);
    if (!found) co_return;
    auto checking = chosen->checkStatus(event.referenceId, event.acceptModel.amount());
    TxnResource result = co_await std::move(checking);
    // Has to run before the outcome is read below, so that a declined cloud payment is handled as
    // a cancellation in the row clean-up as well as in finish.
    result = cloudDeclineAsCancelled(std::move(result), event.provider, event.referenceId);
    // The row is kept under the reference that was polled; a terminal whose
    // final answer names the payment otherwise (Razorpay's transaction id,
    // Worldline's request number) would leave it behind for the next start.
    if (const auto* outcome = paymentOutcome(result)) {
        const auto* paid = std::get_if<zt_core::Transaction>(outcome);
        const auto* cancelled = std::get_if<zt_core::TransactionCancelled>(outcome);
        // A payment that is still open falls back to the polled reference, so the names match and
        // its row stays. For example, polled as "A1" and approved as "T9", the row "A1" is
        // removed; polled and approved as "A1", nothing is removed at this point.
        const QString named = paid ? paid->referenceId : cancelled ? cancelled->referenceId : event.referenceId;
        if (named != event.referenceId) helper_.removePendingRow(event.referenceId);
    }
    finish(result, out, *found, event.acceptModel, event.paymentMode, event.provider, event.paymentType);
}

// A cancellation is reported like any other answer: whatever the strategy returns goes through
// finish, so a refused cancel appears as the outcome or error that the terminal gave.
QCoro::Task<void> PaymentFlows::cancel(CancelPaymentEvent event, PaymentEmitter out) {
    auto lookingUp = account(event.paymentMode, out);
    const auto found = co_await std::move(lookingUp);
    if (!found) co_return;
    auto chosen = strategy(event.paymentType, event.provider);
    auto cancelling = chosen->cancelPayment(event.referenceId, event.acceptModel.amount(), event.transactionType);
    const TxnResource result = co_await std::move(cancelling);
    finish(result, out, *found, event.acceptModel, event.paymentMode, event.provider, event.paymentType);
}

// Cancels by reference alone. The event brings no payment type to choose with, so the strategy is
// fixed to sendToPOS and only the provider varies.
QCoro::Task<void> PaymentFlows::cancelCloud(CancelCloudPaymentEvent event, PaymentEmitter out) {
    auto lookingUp = account(event.paymentMode, out);
    const auto found = co_await std::move(lookingUp);
    if (!found) co_return;
    auto chosen = strategy(PaymentType::sendToPOS, event.provider);
    auto cancelling = chosen->cancelPayment(event.referenceId);
    const TxnResource result = co_await std::move(cancelling);
    finish(result, out, *found, event.acceptModel, event.paymentMode, event.provider, std::nullopt);
}

// Status check for a payment sent to the terminal without fixing the tender there. An approved
// payment may therefore be handed on under another tender and account than the event names.
QCoro::Task<void> PaymentFlows::checkStatusCloud(CheckStatusCloudPaymentEvent event, PaymentEmitter out) {
    auto lookingUp = account(event.paymentMode, out);
    const auto found = co_await std::move(lookingUp);
    if (!found) co_return;
    auto chosen = strategy(PaymentType::sendToPOS, event.provider);
    auto checking = chosen->checkStatus(event.referenceId, event.acceptModel.amount());
    const TxnResource result = co_await std::move(checking);
    // Both start as the event's own tender and its account, and stay so unless the payment is
    // approved and the lookup below finds a match.
    Payment mode = event.paymentMode;
    Account booked = *found;
    if (const auto* outcome = paymentOutcome(result)) {
        if (const auto* paid = std::get_if<zt_core::Transaction>(outcome)) {
            // The terminal names the tender it actually took in lastDigits.
            auto lookUp = paymentTypes_.getPaymentWithAccount(QStringList{paid->lastDigits});
            const auto taken = co_await std::move(lookUp);
            if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::PaymentWithAccount>>>(&taken)) {
                // No match is not an error: the payment then keeps the tender it was started with.
                if (!ok->data.empty()) {
                    // Tender and account are replaced together from the same entry, the first one
                    // found. Changing only one would pair the payment with an account that is not
                    // its tender's.
                    mode = ok->data.front().payment;
                    booked = ok->data.front().account;
                }
            } else {
                out(PaymentError{std::get<zt_core::Error<std::vector<zt_core::PaymentWithAccount>>>(taken).message});
            }
        }
    }
    finish(result, out, booked, event.acceptModel, mode, event.provider, PaymentType::sendToPOS);
}

// Voids through the strategy the caller supplies. The account is still needed although no new
// money is taken, because finish passes it to the helper with the outcome.
QCoro::Task<void> PaymentFlows::voidPayment(AcceptPaymentModel model, Payment mode,
                                            std::shared_ptr<PaymentStrategy> strategy, QString transactionId,
                                            PaymentEmitter out, Attempt attempt,
                                            std::optional<QString> transactionNumber) {
    auto lookingUp = account(mode, out);
    const auto found = co_await std::move(lookingUp);
    if (!found) co_return;
    auto voiding = strategy->voidPayment(transactionId, transactionNumber, model.amount());
    const TxnResource result = co_await std::move(voiding);
    finish(result, out, *found, model, mode, attempt.provider, attempt.paymentType);
}

// No terminal is involved, so the outcome is made here as an already completed Transaction and
// given straight to the helper; finish would need a strategy's result.
QCoro::Task<void> PaymentFlows::cheque(ChequePaymentEvent event, PaymentEmitter out) {
    auto lookingUp = account(event.paymentMode, out);
    const auto found = co_await std::move(lookingUp);
    if (!found) co_return;
    const AcceptPaymentModel& model = event.acceptModel;
    // A missing date or number becomes empty text instead of stopping the payment, and
    // nowReference() supplies the reference that a terminal would otherwise give.
    const zt_core::Txn outcome{zt_core::Transaction::cheque(model.bankName(), model.chequeDate().value_or(QString()),
                                                            model.chequeNumber().value_or(QString()), nowReference())};
    helper_.handlePaymentState(outcome, out, *found, model, event.paymentMode, std::nullopt, std::nullopt);
}

// ---- interrupted terminal payments ----

bool PaymentFlows::recoveryEnabled() const {
    // Recovery is opt-in: it is off when there is no preference store and when the key was never
    // set.
    return services_.preferences && services_.preferences->getBool(QStringLiteral("enable_payment_recovery"), false);
}

// Writes the row that lets a later run find this payment. Any exception, whether from the
// accessor, the clean-up or the insert, ends in the log and not in the caller, because the payment
// on the terminal is already running.
QCoro::Task<void> PaymentFlows::savePendingPayment(QString referenceId, double amount, QString strategyName,
                                                   Attempt attempt) {
    try {
        if (!recoveryEnabled()) co_return;
        auto dao = services_.pendingPayments ? services_.pendingPayments() : nullptr;
        // Raised only to reach the catch block below, which logs a missing accessor in the same
        // way as a failed write.
        if (!dao) throw std::runtime_error("No pending-payment accessor is registered");
        // Runs before the insert, since the new row carries the same order id and would be deleted
        // with the old ones. If an order was first tried as "A" and then as "B", only "B" is left.
        // Without an order id there is nothing to match, so older rows stay.
        if (attempt.orderId) {
            recoveryPrint(QStringLiteral("PAYMENT RECOVERY: Cleaning up any old pending payments for order ID: ") +
                          *attempt.orderId);
            auto cleaning = dao->deletePendingPaymentByOrderId(*attempt.orderId);
            co_await std::move(cleaning);
        }
        // The stored type is what recoveryConfiguration later receives to pick the terminal's
        // configuration. An attempt without a payment type stores the strategy's class name in its
        // place.
        const QString type = attempt.paymentType ? paymentTypeName(*attempt.paymentType) : strategyName;
        const QString provider = attempt.provider ? providerTypeName(*attempt.provider) : QString();
        recoveryPrint(QStringLiteral("PAYMENT RECOVERY: Attempting to save pending payment on successful initiation: ") +
                      referenceId);
        auto inserting = dao->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
            referenceId, type, provider, amount, attempt.orderId));
        co_await std::move(inserting);
        recoveryPrint(QStringLiteral("PAYMENT RECOVERY: Successfully saved pending payment on successful initiation!"));
    } catch (...) {
        recoveryPrint(QStringLiteral("PAYMENT RECOVERY ERROR: Failed to save pending payment! Exception: ") +
                      failureText(std::current_exception()));
    }
}

// Announces an interrupted payment but does not ask the terminal; that is left to
// pollPendingPaymentStatus. With recovery switched off, no accessor or no matching row it emits
// nothing at all.
QCoro::Task<void> PaymentFlows::checkPendingPayments(PaymentEmitter out) {
    if (!recoveryEnabled()) co_return;
    auto dao = services_.pendingPayments ? services_.pendingPayments() : nullptr;
    if (!dao) co_return;
    auto reading = dao->getAllPendingPayments();
    const auto rows = co_await std::move(reading);
    // Queued loyalty reverts share the table and carry their request; only a
    // row without one is an interrupted terminal payment.
    const zt_database::PendingPaymentEntityData* last = nullptr;
    // The last matching row in the order the accessor returns wins. With rows A, B, C and D, where
    // B and D carry a request, C is announced. The pointer leads into rows, which must stay
    // unchanged until the state has copied the record.
    for (const auto& row : rows) {
        if (!row.requestPayload) last = &row;
    }
    if (!last) co_return;
    out(PendingPaymentFoundState{*last, true, std::nullopt, QStringLiteral("Checking last order payment status...")});
}

// Settles one interrupted payment or refund by asking its terminal up to five times. The first
// state says that checking is under way; the closing one clears that flag and fills the third
// value, which is true only when the order's payment is known to stand. The row itself is not
// removed here.
QCoro::Task<void> PaymentFlows::pollPendingPaymentStatus(zt_database::PendingPaymentEntityData record,
                                                         PaymentEmitter out) {
    const QString checking = QStringLiteral("Checking last order payment status...");
    const QString timedOut = QStringLiteral("Payment verification timed out. Please verify on terminal.");
    out(PendingPaymentFoundState{record, true, std::nullopt, checking});
    // Filled only by the outer catch and turned into a closing state after it, so an exception
    // anywhere in the preparation or the polling still ends the checking state.
    std::optional<QString> failure;
    try {
        auto reading = services_.payments->getAllPaymentConfigsFromDb();
        const auto configs = co_await std::move(reading);
        recoveryPrint(QStringLiteral("PAYMENT RECOVERY: polling status. paymentType = ") + record.paymentType +
                      QStringLiteral(", configs count = ") + QString::number(configs.size()));
        // Mode, aggregator and flag only: the aggregator ids are credentials.
        for (const auto& config : configs) {
            recoveryPrint(QStringLiteral("PAYMENT RECOVERY: Config option - mode: ") + config.paymentMode +
                          QStringLiteral(", aggregator: ") + config.paymentAggregator + QStringLiteral(", active: ") +
                          (config.isActive ? QStringLiteral("true") : QStringLiteral("false")));
        }
        // May be null when no configuration fits; the trace below then prints "null" for both
        // parts.
        const zt_core::PaymentConfigurations* config = recoveryConfiguration(record.paymentType, configs);
        recoveryPrint(QStringLiteral("PAYMENT RECOVERY: resolvedConfig: mode=") +
                      recoveryText(config ? std::optional<QString>(config->paymentMode) : std::nullopt) +
                      QStringLiteral(", aggregator=") +
                      recoveryText(config ? std::optional<QString>(config->paymentAggregator) : std::nullopt));
        const auto descriptor =
            recoveryTerminal(record, config, services_.session.get(), {ExternalTerminalOperation::status});
        recoveryPrint(QStringLiteral("PAYMENT RECOVERY: provider is null: ") +
                      (descriptor ? QStringLiteral("false") : QStringLiteral("true")));
        // Without a terminal description there is nobody to ask, so the flow closes at once
        // instead of spending the five attempts.
        if (!descriptor) {
            out(PendingPaymentFoundState{record, false, false, QStringLiteral("Unsupported payment configuration.")});
            co_return;
        }
        // Only UPI is told apart; every other mode of the terminal is checked through the card
        // strategy.
        const PaymentType type =
            descriptor->paymentMode == ExternalTerminalPaymentMode::upi ? PaymentType::upi : PaymentType::card;
        auto verifier = strategy(type, PaymentProviderType{*descriptor});

        std::optional<TxnResource> settled;
        // Ends with the first final answer or after five tries. If settled is still empty
        // afterwards, the terminal never gave a final answer.
        for (int attempt = 1; attempt <= 5 && !settled; ++attempt) {
            bool final = false;
            try {
                auto asking = verifier->checkStatus(record.externalTxnReferenceId, record.amount);
                TxnResource result = co_await std::move(asking);
                // Turns a declined cloud payment into a cancellation first. Left as started, it
                // would count as open, use up all five attempts and be reported as a timeout.
                result = cloudDeclineAsCancelled(std::move(result), PaymentProviderType{*descriptor},
                                                 record.externalTxnReferenceId);
                if (const auto* outcome = paymentOutcome(result)) {
                    // Read before result is moved into settled, because outcome points into
                    // result. A started payment is the case that stays open and is asked again.
                    final = std::holds_alternative<zt_core::Transaction>(*outcome) ||
                            std::holds_alternative<zt_core::TransactionCancelled>(*outcome);
                } else {
                    final = true;  // a service that cannot be reached is not asked again
                }
                if (final) settled = std::move(result);
            } catch (...) {
                // A status call that raised is retried like an open payment.
            }
            // The pause stands outside the handler because co_await is not allowed inside a catch
            // block. It follows every open or raised attempt, the fifth included, so five open
            // answers spend 15 seconds waiting besides the calls themselves.
            if (!final) {
                auto pause = services_.delay->wait(std::chrono::seconds(3));
                co_await std::move(pause);
            }
        }

        // A row can also stand for a refund under way, marked by its provider text. Approval and
        // decline then mean the opposite for the order, so the same answers are worded and flagged
        // differently below.
        const bool openRefund = record.paymentProvider == kOpenRefundProvider;
        if (!settled) {
            out(PendingPaymentFoundState{record, false, false,
                                         openRefund ? QStringLiteral("The refund of this order is still open on the "
                                                                     "terminal. Please verify on terminal.")
                                                    : timedOut});
        } else if (const auto* outcome = paymentOutcome(*settled); outcome && openRefund) {
            // The row follows the refund's own transaction: its approval is
            // the money gone back, its decline leaves the order's payment
            // standing, to be booked or refunded again.
            if (std::holds_alternative<zt_core::Transaction>(*outcome)) {
                // The third value is false although the terminal approved: the money went back, so
                // the order has no payment to rely on.
                out(PendingPaymentFoundState{record, false, false,
                                             QStringLiteral("The refund of this order was completed on the "
                                                            "terminal: the payment is refunded.")});
            } else {
                // This get cannot fail, because the loop keeps only a Transaction, a
                // TransactionCancelled or an error, and the other two are ruled out by now. A new
                // kind of final answer would need its own branch here and in the payment case
                // below.
                const QString said = std::get<zt_core::TransactionCancelled>(*outcome).message;
                out(PendingPaymentFoundState{record, false, true,
                                             QStringLiteral("The refund was declined on the terminal (") + said +
                                                 QStringLiteral("): the payment stands.")});
            }
        } else if (const auto* outcome = paymentOutcome(*settled)) {
            if (std::holds_alternative<zt_core::Transaction>(*outcome)) {
                out(PendingPaymentFoundState{record, false, true, QStringLiteral("Payment completed successfully.")});
            } else {
                const QString message = std::get<zt_core::TransactionCancelled>(*outcome).message;
                out(PendingPaymentFoundState{record, false, false,
                                             message.isEmpty() ? QStringLiteral("Payment was cancelled on terminal.")
                                                               : message});
            }
        } else {
            // An error ended the loop on its first appearance, for a payment and a refund alike.
            // If it brought no text, the cashier sees the timeout sentence, which asks for a look
            // at the terminal.
            const QString message = paymentErrorMessage(*settled);
            out(PendingPaymentFoundState{record, false, false, message.isEmpty() ? timedOut : message});
        }
    } catch (...) {
        failure = failureText(std::current_exception());
    }
    if (failure) {
        out(PendingPaymentFoundState{record, false, false, QStringLiteral("Verification failed: ") + *failure});
    }
}

}  // namespace zt_payment
