#include "zt_payment/presentation/blocs/recovery/pending_payment_recovery.h"

#include <stdexcept>

#include <QPointer>

#include "zt_core/json/json_parse.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_payment/domain/strategy/terminals/terminal_refund_check.h"
#include "zt_payment/presentation/blocs/recovery/recovery_terminal.h"

namespace zt_payment {

using zt_core::Json;

namespace {

const QString kRecoveryLogName = QStringLiteral("PaymentRecoveryDialog");

void recoveryLog(const QString& line) { zt_logging::LogEngine::instance().info(line, kRecoveryLogName); }

bool mentionsVoid(const QString& message, bool orRefunded) {
    const QString lower = message.toLower();
    return lower.contains(QLatin1String("voided")) ||
           (orRefunded ? lower.contains(QLatin1String("refunded")) : lower.contains(QLatin1String("cancelled on terminal")));
}

Json paymentSubId(const Json& line) {
    const auto it = line.find("paymentSubID");
    if (it == line.end() || it->is_null()) return 0;
    if (it->is_string()) {
        const auto value = zt_core::parseIntegerText(it->get<std::string>());
        return value ? *value : 0;
    }
    return *it;
}

// What a thrown failure reads as in the dialog.
QString failureText(const std::exception& e) { return QString::fromUtf8(e.what()); }


using RecoveryEmitter = zt_core::StateEmitter<PendingPaymentRecoveryState>;

// The counters move as for any booked order: the next sale must not take
// the settled order's id. A failure is logged and otherwise ignored.
void advanceRecoveredOrderCounters(const std::shared_ptr<zt_core::AppPreference>& preferences, const QString& orderId) {
    try {
        recoveryLog(QStringLiteral("Incrementing order ID counters for orderId: ") + orderId);
        const bool noCharge = orderId.startsWith(QLatin1String("NC"));
        const QString key = noCharge ? QStringLiteral("lastNCOrderID") : QStringLiteral("lastOrderNumber");
        const qint64 n = preferences->getInt(key, 0).value_or(0);
        recoveryLog((noCharge ? QStringLiteral("Current last NC order number: ")
                              : QStringLiteral("Current last regular order number: ")) +
                    QString::number(n) + QStringLiteral(". Setting new value: ") + QString::number(n + 1));
        preferences->putInt(key, n + 1);
        recoveryLog(QStringLiteral("Setting last order ID in SettingHelper: ") + orderId);
        if (!orderId.isEmpty()) preferences->putString(QStringLiteral("lastOrderID"), orderId);
    } catch (const std::exception& e) {
        recoveryLog(QStringLiteral("Error updating order ID counters: ") + failureText(e));
    }
}

QCoro::Task<void> deleteRecoveredPendingRow(PendingPaymentRecoveryServices services, qint64 rowId) {
    auto dao = services.payment.pendingPayments();
    auto deleting = dao->deletePendingPayment(rowId);
    co_await std::move(deleting);
}

QCoro::Task<void> createRecoveredOrder(zt_database::PendingPaymentEntityData record,
                                       PendingPaymentRecoveryServices services, RecoveryEmitter out) {
    const QString orderId = record.orderId.value_or(QString());
    if (orderId.isEmpty()) {
        out({RecoveryOrderState::orderFailed, QStringLiteral("Missing Order ID in pending payment record.")});
        co_return;
    }
    QString failure;
    bool requeued = false;
    try {
        auto delivered = services.orders->updateOrderStatus(orderId, QStringLiteral("ORST_DELIVERED"));
        co_await std::move(delivered);
        auto paid = services.orders->updatePaymentStatus(orderId, QStringLiteral("Paid"));
        co_await std::move(paid);
        auto reading = services.outbox->getByIdempotencyKey(orderId);
        const std::optional<zt_database::SyncOutboxRecord> task = co_await std::move(reading);
        if (!task) {
            out({RecoveryOrderState::orderFailed, QStringLiteral("No pending order sync task found in local DB.")});
            co_return;
        }
        const Json patched = paidOrderPayload(zt_core::parseJsonText(task->payloadJson.toStdString()));
        // Unsynced from here on: the outbox sends it if this upload does not.
        auto requeue = services.outbox->forceReenqueueTask(orderId, patched);
        co_await std::move(requeue);
        requeued = true;
        bool booked = false;
        try {
            auto posting = services.upload->execute(QString::fromStdString(patched.dump()));
            booked = co_await std::move(posting);
        } catch (const std::exception& e) {
            throw std::runtime_error("Exception: " + std::string(e.what()));
        }
        if (!booked) {
            out({RecoveryOrderState::orderFailed, QStringLiteral("Sync returned failure status."), true});
            co_return;
        }
        auto synced = services.outbox->markSynced(orderId);
        co_await std::move(synced);
        advanceRecoveredOrderCounters(services.payment.preferences, orderId);
        auto removing = deleteRecoveredPendingRow(services, record.id);
        co_await std::move(removing);
        out({RecoveryOrderState::orderCreated, {}});
        co_return;
    } catch (const std::exception& e) {
        failure = failureText(e);
    }
    out({RecoveryOrderState::orderFailed, failure, requeued});
}

// Where the order's task stood when its refund started.
enum class RefundWithdrawal { nothingQueued, withdrawn, bookedMeanwhile };

// Makes the order's task unsendable before the money goes back: a paid task
// the outbox would send is turned back to the pending sale it was, marked
// sent. A send already under way is waited for; a paid task found sent was
// booked meanwhile.
QCoro::Task<RefundWithdrawal> withdrawBeforeRefund(PendingPaymentRecoveryServices services, QString orderId) {
    if (orderId.isEmpty() || !services.outbox) co_return RefundWithdrawal::nothingQueued;
    if (services.queue) {
        auto holding = services.queue->hold(orderId);
        co_await std::move(holding);
    }
    RefundWithdrawal outcome = RefundWithdrawal::nothingQueued;
    std::exception_ptr failure;
    try {
        auto reading = services.outbox->getByIdempotencyKey(orderId);
        const std::optional<zt_database::SyncOutboxRecord> task = co_await std::move(reading);
        if (task) {
            Json payload = zt_core::parseJsonText(task->payloadJson.toStdString());
            const bool paid = payload.is_object() && payload.value("paymentStatus", Json("")) == Json("Paid");
            if (task->isSynced && paid) {
                outcome = RefundWithdrawal::bookedMeanwhile;
            } else if (!task->isSynced) {
                payload["paymentStatus"] = "Pending";
                auto pending = services.outbox->forceReenqueueTask(orderId, payload);
                co_await std::move(pending);
                auto marking = services.outbox->markSynced(orderId);
                co_await std::move(marking);
                outcome = RefundWithdrawal::withdrawn;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (services.queue) services.queue->release(orderId);
    if (failure) std::rethrow_exception(failure);
    co_return outcome;
}

// The void failed: the withdrawn order is paid and due again.
QCoro::Task<void> putBackAfterFailedRefund(PendingPaymentRecoveryServices services, QString orderId) {
    try {
        auto reading = services.outbox->getByIdempotencyKey(orderId);
        const std::optional<zt_database::SyncOutboxRecord> task = co_await std::move(reading);
        if (!task) co_return;
        const Json patched = paidOrderPayload(zt_core::parseJsonText(task->payloadJson.toStdString()));
        auto requeue = services.outbox->forceReenqueueTask(orderId, patched);
        co_await std::move(requeue);
        if (services.queue) services.queue->release(orderId);
    } catch (const std::exception& e) {
        recoveryLog(QStringLiteral("Putting the order back after a failed refund failed: ") + failureText(e));
    }
}

// The outcome of the void, or of one status poll: set when it decides.
struct RefundVerdict {
    bool decided = false;
    bool refunded = false;
    QString message;
};

RefundVerdict refundPollVerdict(const TxnResource& result, ExternalTerminalProviderKey key) {
    // A check that did not reach the terminal (a 503, the network gone) says
    // nothing of the void, which may have gone through: asked again, never
    // read as refused, or the paid order would be put back for the outbox.
    if (std::holds_alternative<zt_core::Error<zt_core::Txn>>(result)) return {};
    const zt_core::Txn& outcome = std::get<zt_core::Result<zt_core::Txn>>(result).data;
    if (const auto* error = std::get_if<zt_core::TransactionError>(&outcome)) return {true, false, error->message};
    if (const auto* cancelled = std::get_if<zt_core::TransactionCancelled>(&outcome)) {
        if (key == ExternalTerminalProviderKey::networkDevice && !mentionsVoid(cancelled->message, false)) {
            return {true, false, cancelled->message};
        }
        return {true, cancelled->success, cancelled->message};
    }
    // A finished transaction describes the original payment, whatever its
    // status: it never means the money went back. Only a cancelled outcome
    // with its success flag does.
    return {};
}

// `openRefund` holds the reference of a refund the terminal runs as its own
// transaction whose end was never read (its checks timed out): a retry asks
// that refund again instead of uploading a second one of the same sale.
QCoro::Task<void> refundRecoveredPayment(zt_database::PendingPaymentEntityData record,
                                         PendingPaymentRecoveryServices services, RecoveryEmitter out,
                                         std::shared_ptr<bool> open, std::shared_ptr<QString> openRefund) {
    std::shared_ptr<PaymentStrategy> strategy;
    ExternalTerminalProviderKey key{};
    TxnResource voided = zt_core::Error<zt_core::Txn>{QStringLiteral("Unknown refund error"), -1};
    try {
        auto reading = services.payment.payments->getAllPaymentConfigsFromDb();
        const auto configs = co_await std::move(reading);
        const auto terminal =
            recoveryTerminal(record, recoveryConfiguration(record.paymentType, configs), services.payment.session.get(),
                             {ExternalTerminalOperation::status, ExternalTerminalOperation::voidPayment});
        if (!terminal) {
            out({RecoveryOrderState::refundFailed, QStringLiteral("Could not resolve payment configuration for refund.")});
            co_return;
        }
        key = terminal->providerKey;
        const PaymentType type =
            terminal->paymentMode == ExternalTerminalPaymentMode::upi ? PaymentType::upi : PaymentType::card;
        strategy = services.payment.createStrategy(type, PaymentProviderType{*terminal});
        if (!openRefund->isEmpty()) {
            voided = zt_core::Result<zt_core::Txn>{zt_core::Txn{zt_core::TransactionInitiated{*openRefund, {}, 0}}};
        } else {
            auto voiding =
                strategy->voidPayment(record.externalTxnReferenceId, QStringLiteral("recovery_flow"), record.amount);
            voided = co_await std::move(voiding);
        }
    } catch (const std::exception& e) {
        out({RecoveryOrderState::refundFailed, failureText(e)});
        co_return;
    }

    // The reference the polls ask: the sale's, or the refund's own when the
    // terminal runs the refund as a transaction of its own.
    QString polled = record.externalTxnReferenceId;
    bool ownRefund = false;
    std::optional<QString> unansweredVoid;
    if (const auto* outcome = std::get_if<zt_core::Result<zt_core::Txn>>(&voided)) {
        const auto* started = std::get_if<zt_core::TransactionInitiated>(&outcome->data);
        if (started && !started->referenceId.trimmed().isEmpty()) {
            // Taken and started, not yet settled: followed to its end.
            ownRefund = started->referenceId != record.externalTxnReferenceId;
            if (ownRefund) {
                polled = started->referenceId;
                *openRefund = polled;
            }
        } else if (!std::holds_alternative<zt_core::Transaction>(outcome->data)) {
            if (const auto* cancelled = std::get_if<zt_core::TransactionCancelled>(&outcome->data)) {
                if (!cancelled->success) {
                    out({RecoveryOrderState::refundFailed, cancelled->message});
                    co_return;
                }
                auto removing = deleteRecoveredPendingRow(services, record.id);
                co_await std::move(removing);
                out({RecoveryOrderState::refundSuccess, {}});
            } else if (const auto* error = std::get_if<zt_core::TransactionError>(&outcome->data)) {
                out({RecoveryOrderState::refundFailed, error->message});
            } else {
                out({RecoveryOrderState::refundFailed, QStringLiteral("Refund transaction not completed.")});
            }
            co_return;
        }
    } else if (key == ExternalTerminalProviderKey::networkDevice) {
        // No answer to the void: it may have gone through with its answer
        // lost. The sale's own status says which; a void taken for refused
        // would put the order back for the outbox to book money that went
        // back.
        unansweredVoid = std::get<zt_core::Error<zt_core::Txn>>(voided).message;
    } else {
        out({RecoveryOrderState::refundFailed, std::get<zt_core::Error<zt_core::Txn>>(voided).message});
        co_return;
    }

    for (int attempt = 1; attempt <= PendingPaymentRecovery::kRefundPolls; ++attempt) {
        auto pause = services.payment.delay->wait(PendingPaymentRecovery::kRefundPollWait);
        co_await std::move(pause);
        if (!*open) co_return;
        RefundVerdict verdict;
        try {
            auto asking = strategy->checkStatus(polled, record.amount);
            const TxnResource status = co_await std::move(asking);
            if (ownRefund) {
                QString failure;
                const std::optional<bool> judged = judgeOwnRefundCheck(status, key, failure);
                if (judged) verdict = {true, *judged, failure};
            } else if (unansweredVoid && std::holds_alternative<zt_core::Result<zt_core::Txn>>(status) &&
                       std::holds_alternative<zt_core::Transaction>(
                           std::get<zt_core::Result<zt_core::Txn>>(status).data)) {
                // The sale read still paid after a void that got no answer:
                // the void did not reach the terminal.
                verdict = {true, false, *unansweredVoid};
            } else {
                verdict = refundPollVerdict(status, key);
            }
        } catch (...) {
            continue;  // a status call that raised is asked again
        }
        if (!*open) co_return;
        if (!verdict.decided) continue;
        openRefund->clear();
        if (verdict.refunded) {
            auto removing = deleteRecoveredPendingRow(services, record.id);
            co_await std::move(removing);
            out({RecoveryOrderState::refundSuccess, {}});
        } else {
            out({RecoveryOrderState::refundFailed, verdict.message});
        }
        co_return;
    }
    out({RecoveryOrderState::refundFailed,
         QStringLiteral("Refund verification timed out. Please check status on terminal.")});
}

}  // namespace

RecoveryVerificationView recoveryVerificationView(const PaymentState& state) {
    const auto* found = std::get_if<PendingPaymentFoundState>(&state);
    if (!found || found->isLoading) return RecoveryVerificationView::loading;
    if (found->isSuccess.value_or(false)) return RecoveryVerificationView::success;
    return mentionsVoid(found->message, true) ? RecoveryVerificationView::alreadyRefunded
                                              : RecoveryVerificationView::failed;
}

QString recoveryAmountText(double amount) {
    QString text = QString::number(amount, 'f', 10);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text += QLatin1Char('0');
    if (text == QLatin1String("-0.0")) text = QStringLiteral("0.0");
    return text;
}

Json paidOrderPayload(Json queued) {
    queued["paymentStatus"] = "Paid";
    queued["status"] = "ORST_DELIVERED";
    const char* linesKey = queued.contains("paymentList") ? "paymentList" : "orderPayment";
    const auto lines = queued.find(linesKey);
    if (lines == queued.end() || !lines->is_array()) return queued;
    for (Json& line : *lines) {
        if (!line.is_object()) continue;
        line["paymentStatus"] = "Paid";
        line["accountName"] = "Paid";
        line["accountType"] = "Paid";
        line["paymentSubID"] = paymentSubId(line);
    }
    return queued;
}

PendingPaymentRecoveryServices PendingPaymentRecoveryServices::fromLocator() {
    using zt_core::CoreDependencyInjection;
    PendingPaymentRecoveryServices s;
    s.payment = PaymentBlocServices::fromLocator();
    s.orders = CoreDependencyInjection::inject<zt_database::OrderDao>();
    s.orderItems = CoreDependencyInjection::inject<zt_database::OrderItemDao>();
    s.orderTransactions = CoreDependencyInjection::inject<zt_database::OrderTransactionDao>();
    s.outbox = CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
    s.upload = std::make_shared<zt_data_source::OrderSyncHandler>(zt_data_source::OrderSyncSources::fromLocator());
    if (CoreDependencyInjection::isRegistered<zt_data_source::OutboxQueue>())
        s.queue = CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
    return s;
}

PendingPaymentRecovery::PendingPaymentRecovery(zt_database::PendingPaymentEntityData pendingPayment,
                                               PendingPaymentRecoveryServices services, QObject* parent)
    : Cubit(PendingPaymentRecoveryState{}, parent),
      record_(std::move(pendingPayment)),
      services_(std::move(services)),
      open_(std::make_shared<bool>(true)),
      openRefund_(std::make_shared<QString>()) {}

PendingPaymentRecovery::~PendingPaymentRecovery() { *open_ = false; }

void PendingPaymentRecovery::close() { *open_ = false; }

void PendingPaymentRecovery::set(RecoveryOrderState next, QString error) {
    emitState(PendingPaymentRecoveryState{next, std::move(error)});
}

void PendingPaymentRecovery::paymentStateChanged(const PaymentState& state) {
    // Only the first verdict moves the settling on: a later state of the
    // payment holder must not pull a settled payment back to its start.
    if (this->state().recoveryState != RecoveryOrderState::pendingCheck) return;
    if (recoveryVerificationView(state) == RecoveryVerificationView::success) set(RecoveryOrderState::paymentVerified);
}

QCoro::Task<void> PendingPaymentRecovery::confirmPaymentAndCreateOrder() {
    const RecoveryOrderState from = state().recoveryState;
    if (from != RecoveryOrderState::paymentVerified && from != RecoveryOrderState::orderFailed) co_return;
    set(RecoveryOrderState::creatingOrder);
    // Its own copies: the order may be booked while the dialog closes, and
    // the local rows must follow it then.
    auto creating = createRecoveredOrder(record_, services_, emitter());
    co_await std::move(creating);
}

QCoro::Task<void> PendingPaymentRecovery::performRefund() {
    const RecoveryOrderState from = state().recoveryState;
    if (from != RecoveryOrderState::paymentVerified && from != RecoveryOrderState::orderFailed &&
        from != RecoveryOrderState::refundFailed) {
        co_return;
    }
    set(RecoveryOrderState::refunding);
    const PendingPaymentRecoveryServices services = services_;
    const QString orderId = record_.orderId.value_or(QString());
    QPointer<PendingPaymentRecovery> self(this);
    RefundWithdrawal withdrawal = RefundWithdrawal::nothingQueued;
    try {
        auto withdrawing = withdrawBeforeRefund(services, orderId);
        withdrawal = co_await std::move(withdrawing);
    } catch (const std::exception& e) {
        // Unknown whether the outbox may still send it: no money goes back.
        if (self) set(RecoveryOrderState::refundFailed, failureText(e));
        co_return;
    }
    if (!self) co_return;
    if (withdrawal == RefundWithdrawal::bookedMeanwhile) {
        advanceRecoveredOrderCounters(services.payment.preferences, orderId);
        auto removing = deleteRecoveredPendingRow(services, record_.id);
        co_await std::move(removing);
        if (self) set(RecoveryOrderState::orderCreated);
        co_return;
    }
    auto refunding = refundRecoveredPayment(record_, services, emitter(), open_, openRefund_);
    co_await std::move(refunding);
    if (withdrawal != RefundWithdrawal::withdrawn || !self) co_return;
    // A timed-out check may hide a refund that went through: the order stays
    // withdrawn and the terminal is asked again at the next recovery.
    const PendingPaymentRecoveryState now = state();
    if (now.recoveryState == RecoveryOrderState::refundFailed &&
        now.errorMessage != QLatin1String("Refund verification timed out. Please check status on terminal.")) {
        auto putting = putBackAfterFailedRefund(services, orderId);
        co_await std::move(putting);
        if (self) set(RecoveryOrderState::refundFailed, now.errorMessage);
    }
}

QCoro::Task<void> PendingPaymentRecovery::keepOrderOffline() {
    const PendingPaymentRecoveryServices services = services_;
    const zt_database::PendingPaymentEntityData record = record_;
    // Without a paid task under an order id there is nothing to keep, and
    // the pending row is the only trace of the money taken.
    if (!state().keepable || record.orderId.value_or(QString()).isEmpty()) co_return;
    // The queued order will be booked under its id, so the counters move now
    // as after an upload: else the next sale would take this id and the
    // queued one would be refused for ever.
    advanceRecoveredOrderCounters(services.payment.preferences, record.orderId.value_or(QString()));
    try {
        auto removing = deleteRecoveredPendingRow(services, record.id);
        co_await std::move(removing);
    } catch (const std::exception& e) {
        recoveryLog(QStringLiteral("Removing the pending payment failed: ") + failureText(e));
    }
}

QCoro::Task<void> PendingPaymentRecovery::cleanupDatabase() {
    const PendingPaymentRecoveryServices services = services_;
    const zt_database::PendingPaymentEntityData record = record_;
    const QString orderId = record.orderId.value_or(QString());
    if (orderId.isEmpty()) co_return;
    try {
        auto order = services.orders->deleteById(orderId);
        co_await std::move(order);
        auto items = services.orderItems->deleteByOrderId(orderId);
        co_await std::move(items);
        auto payments = services.orderTransactions->deleteByOrderId(orderId);
        co_await std::move(payments);
        auto removing = deleteRecoveredPendingRow(services, record.id);
        co_await std::move(removing);
        // A failed confirmation may have queued the order again as paid: the
        // money went back, so it must never be sent.
        auto withdrawn = services.outbox->markSynced(orderId);
        co_await std::move(withdrawn);
    } catch (const std::exception& e) {
        recoveryLog(QStringLiteral("Cleaning up the refunded order failed: ") + failureText(e));
    }
}

}  // namespace zt_payment
