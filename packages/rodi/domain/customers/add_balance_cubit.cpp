/*
 * Turns the payments taken for a customer's balance top-up into a back-office request and sees it
 * through to credited, queued or failed. One key, made once per top-up, ties together the hold on
 * the outbox queue, the task kept there, the post and the final marking. The order matters: hold
 * the key, store the task, post, mark the outcome, then release. The cubit may be destroyed while
 * a step is awaited, so the coroutines work on local copies and check a guarded pointer before
 * touching it. The rest are pure rules for amounts, PANs and log texts, a tally of unsent top-ups,
 * and the PAN update state.
 */
#include "rodi/domain/customers/add_balance_cubit.h"

#include <chrono>
#include <cmath>

#include <QLocale>
#include <QPointer>
#include <QUuid>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/validation/form_validator.h"
#include "zt_data_source/implementation/handlers/add_balance_sync_handler.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"
#include "zt_payment/domain/payment_result.h"

namespace rodi {

namespace {

const QString kAddBalanceTag = QStringLiteral("AddBalanceCubit");
// Beside the orders: a top-up is money taken from the customer.
constexpr int kAddBalanceTaskPriority = 100;

// Builds the record stored in the task's `payment` next to the request. The list of payments is
// written in every case; change, billing user and remark appear only when a payment success was
// handed in, and the remark only when it has a value.
zt_core::Json paymentRecord(const std::optional<zt_payment::ZTPaymentSuccess>& paid,
                            const std::vector<zt_core::OrderPayment>& payments) {
    // Made an array up front, so that without payments the record still holds an empty list under
    // "payments".
    zt_core::Json list = zt_core::Json::array();
    for (const auto& p : payments) list.push_back(p.toJson());
    zt_core::Json record{{"payments", list}};
    if (paid) {
        record["changeBack"] = paid->changeBack;
        record["billingUser"] = paid->billingUser.toJson();
        if (paid->remark) record["remark"] = paid->remark->toStdString();
    }
    return record;
}

}  // namespace

// ---- AddBalanceRules ----

double AddBalanceRules::amountOf(const QString& text) {
    // No group separators: "12,5" typed on another keyboard is no 125.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    // Text that does not parse, such as "12,5", gives 0, which isPayable turns down. The finite
    // check is needed because QLocale also reads "inf" and "nan" as numbers.
    return ok && std::isfinite(value) ? value : 0.0;
}

// The comparison alone would let infinity through.
bool AddBalanceRules::isPayable(double amount) { return std::isfinite(amount) && amount > 0; }

// True only in the Indian market, for an amount above the limit and a PAN that does not validate.
// An amount exactly at the limit needs none.
bool AddBalanceRules::needsPan(double amount, const QString& panNumber, bool indiaMarket) {
    if (!indiaMarket) return false;
    // validatePan returns a value when it objects, so an empty optional means the number passed.
    if (!zt_core::FormValidator::validatePan(panNumber).has_value()) return false;  // a valid PAN
    return amount > kAddBalancePanLimit;
}

// Keeps the first two characters and the last: "ABCDE1234F" has ten, so seven are starred and
// "AB*******F" comes out. The length stays the same, not counting trimmed spaces.
QString AddBalanceRules::maskedPan(const QString& pan) {
    const QString t = pan.trimmed();
    // With three characters or fewer, two in front and one behind would show the whole text, so
    // all of it is starred; an empty PAN stays empty.
    if (t.size() <= 3) return QString(t.size(), QLatin1Char('*'));
    return t.left(2) + QString(t.size() - 3, QLatin1Char('*')) + t.right(1);
}

// Filters out everything but digits before cutting, so "XXXX-1234" gives "1234". With fewer than
// four digits, those present are returned without padding.
QString AddBalanceRules::lastFour(const zt_core::OrderPayment& payment) {
    QString digits;
    for (const QChar c : payment.lastFourDigits) {
        if (c.isDigit()) digits.append(c);
    }
    return digits.right(4);
}

// A payment with neither card type nor digits reads like "CASH 50.00"; one with both reads like
// "CARD 50.00 VISA ****1234". Only the digits left by lastFour reach the log.
QString AddBalanceRules::paymentLogText(const zt_core::OrderPayment& payment) {
    QString text = QStringLiteral("%1 %2").arg(payment.paymentType).arg(payment.amount, 0, 'f', 2);
    const QString four = lastFour(payment);
    if (!payment.cardType.isEmpty() || !four.isEmpty()) {
        text += QStringLiteral(" %1 ****%2").arg(payment.cardType, four);
    }
    return text;
}

// The session's business date wins, even when the calendar has moved on; the date of `now` stands
// in only when datePart yields nothing.
QString AddBalanceRules::posDateOf(const QString& sessionPosDate, const QDateTime& now) {
    const QString date = zt_auth::SessionManager::datePart(sessionPosDate);
    return date.isEmpty() ? now.date().toString(QStringLiteral("yyyy-MM-dd")) : date;
}

double AddBalanceRules::sumOf(const std::vector<zt_core::OrderPayment>& payments) {
    double sum = 0;
    for (const auto& p : payments) sum += p.amount;
    return sum;
}

zt_core::CreditInvoicePayment AddBalanceRules::buildRequest(const zt_core::SessionMeta& session, const QString& posDate,
                                                            const QDateTime& now, qint64 customerAccountId,
                                                            qint64 customerId,
                                                            std::vector<zt_core::OrderPayment> payments) {
    // Summed before `payments` is moved into the request below; afterwards the list could no
    // longer be relied on. This sum is the amount the request carries.
    const double total = sumOf(payments);
    return zt_core::CreditInvoicePayment::requestNewCredit(
        now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), session.chain.chainId, customerAccountId, customerId,
        session.device.deviceId, total, std::move(payments), posDate, session.store.storeId, session.store.timezone,
        session.user.userId, session.user.userName);
}

// Sorts one customer's unsynced top-ups into those still waiting and those stopped. Waiting tasks
// of 50 and 20 with a stopped one of 30 give count 2, amount 70, refusedCount 1 and refusedAmount
// 30.
WaitingTopUps WaitingTopUps::of(const std::vector<zt_database::SyncOutboxRecord>& unsynced, qint64 customerId) {
    WaitingTopUps waiting;
    for (const auto& record : unsynced) {
        // The type is checked before the payload is parsed, since other task types have payloads
        // of their own.
        if (record.isSynced || record.taskType != zt_data_source::kAddBalanceTaskType) continue;
        try {
            const auto task = zt_data_source::AddBalanceTask::fromJson(zt_core::parseJsonText(record.payloadJson.toStdString()));
            if (task.customerId != customerId) continue;
            // A stopped task adds to the refused figures alone and leaves `lastError` as it is.
            if (zt_database::SyncOutboxDao::isStopped(record)) {
                ++waiting.refusedCount;
                waiting.refusedAmount += task.amount;
                continue;
            }
            ++waiting.count;
            waiting.amount += task.amount;
            // Each non-empty error replaces the one before, so the last one in the order of
            // `unsynced` remains.
            if (record.lastError && !record.lastError->isEmpty()) waiting.lastError = record.lastError;
        } catch (const std::exception&) {
            // Not a top-up this build can read: the outbox reports it itself.
        }
    }
    return waiting;
}

// ---- AddBalanceCubit ----

AddBalanceServices AddBalanceServices::fromLocator() {
    AddBalanceServices s;
    s.session = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        auto reading = zt_auth::SessionManager::instance().meta();
        co_return co_await std::move(reading);
    };
    s.posDate = [] { return zt_auth::SessionManager::instance().posDate(); };
    s.now = [] { return QDateTime::currentDateTime(); };
    s.newKey = [](const zt_core::SessionMeta& session) {
        // The device keeps keys of different tills apart, the UUID those of one till.
        return QStringLiteral("TOPUP-%1-%2")
            .arg(session.device.deviceId, QUuid::createUuid().toString(QUuid::WithoutBraces));
    };
    // Without a registered use case `post` stays empty; addBalance then keeps the top-up in the
    // outbox, if there is one, instead of posting it.
    if (auto useCase = zt_core::injectOrNull<AddBalanceUseCase>()) {
        s.post = [useCase](zt_core::CreditInvoicePayment payment, QString key) {
            return useCase->call(std::move(payment), std::move(key));
        };
    }
    s.outbox = zt_core::injectOrNull<zt_database::SyncOutboxDao>();
    s.queue = zt_core::injectOrNull<zt_data_source::OutboxQueue>();
    return s;
}

AddBalanceCubit::AddBalanceCubit(AddBalanceServices services, QObject* parent)
    : Cubit(AddBalanceInitial{}, parent), services_(std::move(services)) {}

// Builds the success state from the reply and fills gaps from what is known locally: without an
// account update it uses the given ids and the paid sum, without a summary the paid sum as amount.
// The names of absent parts go to `missing`, which may be null.
AddBalanceResult AddBalanceCubit::resultOf(const zt_core::CreditInvoiceResponse& reply, qint64 customerAccountId,
                                           qint64 customerId, std::vector<zt_core::OrderPayment> payments,
                                           QStringList* missing) {
    AddBalanceResult result;
    // Taken here because `payments` is moved into the result at the end.
    const double paid = AddBalanceRules::sumOf(payments);
    if (reply.updateCustomerAccount) {
        result.accountUpdate = *reply.updateCustomerAccount;
    } else {
        if (missing) missing->append(QStringLiteral("updateCustomerAccount"));
        result.accountUpdate.customerID = customerId;
        result.accountUpdate.customerAccountID = customerAccountId;
        result.accountUpdate.amountPaid = paid;
    }
    result.orderId = reply.orderID;
    result.creditNoteId = reply.creditNoteID;
    if (const auto& summary = reply.creditPaymentSummaryArray) {
        result.amount = summary->amount;
        // The summary's ids replace the reply's top-level ones only when they are set: a non-empty
        // order id, a credit note id above 0.
        if (!summary->orderID.isEmpty()) result.orderId = summary->orderID;
        if (summary->creditNoteID > 0) result.creditNoteId = summary->creditNoteID;
        if (!summary->creditNoteExpiryDate.isEmpty()) result.creditNoteExpiryDate = summary->creditNoteExpiryDate;
    } else {
        if (missing) missing->append(QStringLiteral("creditPaymentSummaryArray"));
        result.amount = paid;
    }
    result.payments = std::move(payments);
    return result;
}

// Reads the session ahead of time, so that addBalance can start without waiting for it. False
// means no session was found, or that the cubit was gone when the reading ended.
QCoro::Task<bool> AddBalanceCubit::prepare() {
    QPointer<AddBalanceCubit> self(this);
    // Copied into the coroutine, so the callables outlive the cubit if it is destroyed during the
    // await.
    const AddBalanceServices services = services_;
    std::optional<zt_core::SessionMeta> session;
    if (services.session) {
        auto reading = services.session();
        session = co_await std::move(reading);
    }
    if (!self) co_return false;
    if (!session) {
        self->emitState(AddBalanceError{QString::fromLatin1(kAddBalanceSessionExpired)});
        co_return false;
    }
    // Reached only with a session in hand; a failed reading leaves an earlier prepared one in
    // place.
    self->prepared_ = std::move(session);
    co_return true;
}

// Credits what was paid, not `amount`, which is only compared with it for the log. It ends in a
// result, in AddBalanceQueued when the outbox has the task, or in an error.
QCoro::Task<void> AddBalanceCubit::addBalance(qint64 customerAccountId, qint64 customerId,
                                              std::vector<zt_core::OrderPayment> payments, double amount,
                                              std::optional<zt_payment::ZTPaymentSuccess> paid, QString phone) {
    // A second call while one is running does nothing. The loading state is emitted before the
    // first await, so no other call can slip in between and take the same money to the back office
    // twice.
    if (std::holds_alternative<AddBalanceLoading>(state())) co_return;
    QPointer<AddBalanceCubit> self(this);
    const AddBalanceServices services = services_;
    emitState(AddBalanceLoading{});
    std::optional<zt_core::SessionMeta> session = prepared_;
    if (!session && services.session) {
        auto reading = services.session();
        session = co_await std::move(reading);
    }
    if (!self) co_return;
    if (!session) {
        self->emitState(AddBalanceError{QString::fromLatin1(kAddBalanceSessionExpired)});
        co_return;
    }
    // From here on the work runs to its end even if the cubit goes away: it uses only parameters
    // and locals, and `self` is consulted just before a state is emitted.
    const QDateTime now = services.now ? services.now() : QDateTime::currentDateTime();
    const QString posDate = AddBalanceRules::posDateOf(services.posDate ? services.posDate() : QString(), now);
    // `payments` is copied in, because the record, the log and the final state still need it.
    const zt_core::CreditInvoicePayment request =
        AddBalanceRules::buildRequest(*session, posDate, now, customerAccountId, customerId, payments);
    const QString key = services.newKey ? services.newKey(*session) : QUuid::createUuid().toString(QUuid::WithoutBraces);
    zt_data_source::AddBalanceTask task;
    task.chainId = session->chain.chainId;
    task.idempotencyKey = key;
    task.customerId = customerId;
    task.phone = phone;
    task.amount = request.totalAmountPaid;
    task.request = request.toJson();
    task.payment = paymentRecord(paid, payments);
    QStringList paymentTexts;
    for (const auto& p : payments) paymentTexts << AddBalanceRules::paymentLogText(p);
    zt_logging::LogEngine::instance().info(
        QStringLiteral("Top-up %1 of customer %2 (account %3): %4 in %5")
            .arg(key)
            .arg(customerId)
            .arg(customerAccountId)
            .arg(request.totalAmountPaid, 0, 'f', 2)
            .arg(paymentTexts.join(QStringLiteral(", "))),
        kAddBalanceTag);
    // Half a cent of tolerance absorbs floating-point noise: 100.00 asked and 99.99 paid differ by
    // 0.01 and are logged.
    if (std::abs(amount - request.totalAmountPaid) > 0.005) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("Top-up %1: %2 asked, %3 paid; the paid sum is credited")
                .arg(key)
                .arg(amount, 0, 'f', 2)
                .arg(request.totalAmountPaid, 0, 'f', 2),
            kAddBalanceTag);
    }

    // Held before it is written: the outbox must not send it while this post is out.
    if (services.queue) co_await services.queue->hold(key);
    // Called on both ways out, after the outbox has been told the outcome. The captured references
    // are to locals of this coroutine, which live as long as it does.
    const auto release = [&services, &key] {
        if (services.queue) services.queue->release(key);
    };
    bool kept = false;
    if (services.outbox) {
        try {
            // Stored before the post, so a top-up interrupted while the answer is awaited is still
            // in the outbox. If storing fails, the post is tried all the same and `kept` stays
            // false.
            co_await services.outbox->upsertTask(zt_data_source::kAddBalanceTaskType, key, task.toJson(),
                                                 kAddBalanceTaskPriority);
            kept = true;
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("Top-up %1 could not be kept for sending: %2").arg(key, QString::fromUtf8(e.what())),
                kAddBalanceTag);
        }
    }

    // Stays empty when there is nothing to post with, which is told apart below from an error the
    // back office or the call gave.
    std::optional<zt_core::Resource<zt_core::CreditInvoiceResponse>> answer;
    if (services.post) {
        try {
            auto posting = services.post(request, key);
            answer = co_await std::move(posting);
        } catch (const std::exception& e) {
            // An exception becomes an ordinary error, so it takes the same path as a failed reply.
            answer = zt_core::Error<zt_core::CreditInvoiceResponse>{QString::fromUtf8(e.what())};
        }
    }
    if (const auto* ok = answer ? std::get_if<zt_core::Result<zt_core::CreditInvoiceResponse>>(&*answer) : nullptr) {
        if (kept) {
            try {
                co_await services.outbox->markSynced(key);
            } catch (const std::exception& e) {
                // Sent again later under the same key, it gets the same answer.
                zt_logging::LogEngine::instance().error(
                    QStringLiteral("The credited top-up %1 stays in the outbox: %2").arg(key, QString::fromUtf8(e.what())),
                    kAddBalanceTag);
            }
        }
        // Only after markSynced: released earlier, the key could be picked up while its task still
        // counts as unsent.
        release();
        QStringList missing;
        AddBalanceResult result = resultOf(ok->data, customerAccountId, customerId, payments, &missing);
        if (!missing.isEmpty()) {
            zt_logging::LogEngine::instance().warning(
                QStringLiteral("Top-up %1 credited; the reply had no %2").arg(key, missing.join(QStringLiteral(" and "))),
                kAddBalanceTag);
        }
        if (self) self->emitState(std::move(result));
        co_return;
    }
    const QString reason = answer ? std::get<zt_core::Error<zt_core::CreditInvoiceResponse>>(*answer).message
                                  : QStringLiteral("No back-office client");
    // Without an answer there is no refusal, so a top-up with no client is marked as a failed
    // attempt and not stopped.
    const bool refused =
        answer && zt_data_source::topUpRefusedForGood(std::get<zt_core::Error<zt_core::CreditInvoiceResponse>>(*answer).code, reason);
    if (kept) {
        try {
            // The refusal's text stays beside the task for the customer's
            // card; refused for good, the task is stopped, not sent again.
            if (refused) co_await services.outbox->markStopped(reason, key);
            else co_await services.outbox->markAttemptFailed(reason, key, now);
        } catch (const std::exception&) {
        }
    }
    // Reached even when marking threw, so the key does not remain held.
    release();
    zt_logging::LogEngine::instance().warning(
        (!kept    ? QStringLiteral("Top-up %1 was neither credited nor kept: %2")
         : refused ? QStringLiteral("Top-up %1 was refused and is stopped: %2")
                   : QStringLiteral("Top-up %1 waits in the outbox: %2"))
            .arg(key, reason),
        kAddBalanceTag);
    if (!self) co_return;
    // With no stored task nothing will send the top-up later, so this is an error and not a queued
    // state, even when the reply was a refusal.
    if (!kept) {
        self->emitState(AddBalanceError{reason});
        co_return;
    }
    // Covers both a task that will be tried again and one that is stopped; `refused` tells them
    // apart, and `reason` carries the text in either case.
    AddBalanceQueued queued;
    queued.idempotencyKey = key;
    queued.customerId = customerId;
    queued.amount = request.totalAmountPaid;
    queued.payments = std::move(payments);
    queued.reason = reason;
    queued.refused = refused;
    self->emitState(std::move(queued));
}

// Removes a stopped top-up from the outbox by its key. The shared pointer is taken by value, which
// keeps the DAO alive across both awaits.
QCoro::Task<bool> AddBalanceCubit::withdrawRefused(std::shared_ptr<zt_database::SyncOutboxDao> outbox, QString key) {
    if (!outbox || key.isEmpty()) co_return false;
    auto reading = outbox->getByIdempotencyKey(key);
    const std::optional<zt_database::SyncOutboxRecord> task = co_await std::move(reading);
    // Only a stopped top-up: one still on its way may be credited yet.
    if (!task || task->isSynced || !zt_database::SyncOutboxDao::isStopped(*task) ||
        task->taskType != zt_data_source::kAddBalanceTaskType) {
        co_return false;
    }
    auto removing = outbox->deleteByIdempotencyKey(key);
    const int removed = co_await std::move(removing);
    zt_logging::LogEngine::instance().info(QStringLiteral("The refused top-up %1 was paid back and removed").arg(key),
                                           kAddBalanceTag);
    // False when the deletion found no row, for instance because the task disappeared after it was
    // read.
    co_return removed > 0;
}

// ---- UpdatePanCubit ----

UpdatePanCubit::UpdatePanCubit(std::shared_ptr<zt_core::TimerFactory> timers, QObject* parent)
    : Cubit(UpdatePanInitial{}, parent), timer_((timers ? timers : zt_core::qtTimerFactory())->create()) {}

void UpdatePanCubit::updatePan(QString panNumber) {
    emitState(UpdatePanLoading{});
    QPointer<UpdatePanCubit> self(this);
    // The callback goes through the guarded pointer, so firing after the cubit's end emits
    // nothing. The PAN travels inside the callback and comes back unchanged in the success state.
    timer_->start(std::chrono::seconds(1), [self, pan = std::move(panNumber)] {
        if (self) self->emitState(UpdatePanSuccess{pan});
    });
}

// The handler is given a lookup and not a ready client, so the service is resolved when the
// handler asks for it; the lookup can yield null if none is registered.
std::vector<std::shared_ptr<zt_data_source::SyncTaskHandler>> customerOutboxHandlers() {
    return {std::make_shared<zt_data_source::AddBalanceSyncHandler>(
        [] { return zt_core::injectOrNull<zt_network::ApiService>(); })};
}

}  // namespace rodi

#include "moc_add_balance_cubit.cpp"
