/*
 * Sends a stock requisition at most one at a time and remembers it until the back office settles
 * it. requestStockTask() reads the session, builds the body from the cart and hands it to post(),
 * which stores it, sends it and emits the outcome. The held request lives both in pending_ and in
 * the preferences, and the constructor restores the first from the second. A refusal drops the
 * held body but leaves key_, while a confirmed requisition clears both. busy_ bars a second send
 * while a session read or a request is under way.
 */
#include "rodi/domain/inventory/forms/request_stock_cubit.h"

#include <QPointer>

#include "rodi/domain/common/back_office_refusal.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/order_creation/order_creation_helper.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/id_generator_helper.h"
#include "zt_core/utils/pos_date_utils.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kRequestStockTag = QStringLiteral("RequestStockCubit");

}  // namespace

// The use case and the preferences may come back null: post() then reports that requests are
// unavailable, and without preferences a request is held in memory only. The clock keeps its
// default.
RequestStockServices RequestStockServices::fromLocator() {
    RequestStockServices s;
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        auto reading = zt_auth::SessionManager::instance().meta();
        co_return co_await std::move(reading);
    };
    s.requestStocks = zt_core::injectOrNull<RequestStocksUseCase>();
    s.preferences = zt_core::injectOrNull<zt_core::AppPreference>();
    s.posDate = [] { return zt_auth::SessionManager::instance().posDate(); };
    return s;
}

// Restoring sends nothing and emits nothing: the state stays Initial, and held() is what tells
// that a request is waiting for resendHeldRequest().
RequestStockCubit::RequestStockCubit(RequestStockServices services, QObject* parent)
    : zt_core::Cubit<RequestStockState>(RequestStockInitial{}, parent), services_(std::move(services)) {
    if (!services_.preferences) return;
    const std::optional<QString> kept = services_.preferences->getString(QString::fromLatin1(kPendingKey));
    if (!kept || kept->isEmpty()) return;
    const std::string text = kept->toStdString();
    const zt_core::Json stored =
        zt_core::parseJsonTextOrLog(text, QStringLiteral("the pending stock requisition"), kRequestStockTag);
    const auto body = stored.is_object() ? stored.value("body", zt_core::Json()) : zt_core::Json();
    const auto key = stored.is_object() ? stored.value("idempotencyKey", zt_core::Json()) : zt_core::Json();
    // Body and key are only useful together, so a record that lacks either, or did not parse, is
    // passed over and the cubit starts with nothing held.
    if (!body.is_object() || !key.is_string()) return;
    pending_ = Pending{QString::fromStdString(key.get<std::string>()), body};
    key_ = pending_->key;
}

void RequestStockCubit::keep() {
    if (!services_.preferences || !pending_) return;
    // Both go into one preference value, so a body can't be stored beside another request's key.
    const zt_core::Json stored = {{"idempotencyKey", pending_->key.toStdString()}, {"body", pending_->body}};
    services_.preferences->putString(QString::fromLatin1(kPendingKey), QString::fromStdString(stored.dump()));
}

// Leaves key_ alone on purpose: after a refusal the corrected cart goes out under it. The success
// path in post() clears key_ itself.
void RequestStockCubit::forget() {
    pending_.reset();
    if (services_.preferences) services_.preferences->removeKey(QString::fromLatin1(kPendingKey));
}

// The device number from the preferences comes first; the session's device id stands in when it is
// missing or empty.
QString RequestStockCubit::newKey(const zt_core::SessionMeta& meta) {
    QString device = services_.preferences
                         ? services_.preferences->getString(QStringLiteral("device_no")).value_or(QString())
                         : QString();
    if (device.isEmpty()) device = meta.device.deviceId;
    QDateTime at = services_.now();
    QString key = zt_core::IDGeneratorHelper::generateIdempotencyKey(device, at);
    // Two requests within one millisecond must still differ.
    while (key == lastKey_) {
        at = at.addMSecs(1);
        key = zt_core::IDGeneratorHelper::generateIdempotencyKey(device, at);
    }
    lastKey_ = key;
    return key;
}

zt_core::StockRequisition RequestStockCubit::buildStockRequest(const std::vector<zt_core::CartItem>& lines,
                                                               const zt_core::AmountDetail& amountDetail,
                                                               const zt_core::LineAmounts& lineAmounts,
                                                               const zt_core::SessionMeta& meta,
                                                               const RequestStockMode& mode, const QString& posDate) {
    zt_core::StockRequisitionInputs in;
    in.email = mode.email;
    in.fulfillmentSourceID = mode.fulfilmentHub.id;
    in.fulfillmentSourceType = mode.fulfilmentHub.type;
    in.posDate = zt_core::PosDateUtils::currentPosDate(posDate);
    in.remarks = mode.remark.value_or(QString());
    // Takes each line's amounts from lineAmounts, which is why requestStockTask() checks that
    // every line has an entry before it builds the body.
    in.requisitionProducts = zt_core::OrderCreationHelper::buildStockItem(lines, lineAmounts);
    in.sourceID = meta.store.storeId;
    in.timezone = meta.store.timezone;
    in.totalCost = amountDetail.total();
    in.user = meta.user.userId;
    in.userName = meta.user.userName;
    return zt_core::StockRequisition::request(in);
}

// Starts the task without waiting for it; the outcome arrives through the emitted states. The
// arguments are moved into the coroutine, so the caller need not keep them alive.
void RequestStockCubit::requestStock(zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
                                     std::vector<zt_core::CartItem> lines, RequestStockMode mode) {
    zt_logging::runGuarded(
        requestStockTask(std::move(amountDetail), std::move(lineAmounts), std::move(lines), std::move(mode)),
        kRequestStockTag);
}

QCoro::Task<void> RequestStockCubit::requestStockTask(zt_core::AmountDetail amountDetail,
                                                      zt_core::LineAmounts lineAmounts,
                                                      std::vector<zt_core::CartItem> lines, RequestStockMode mode) {
    // A second tap while one is out is dropped without a state change. The flag is set before the
    // first co_await, so two calls can't both get past this check.
    if (busy_) co_return;
    busy_ = true;
    // The cubit may be destroyed while a co_await is suspended. Each resume therefore checks this
    // pointer before it touches a member.
    QPointer<RequestStockCubit> self(this);
    auto reading = services_.sessionMeta();
    std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!self) co_return;
    if (!meta) {
        auto again = services_.sessionMeta();
        meta = co_await std::move(again);
        if (!self) co_return;
    }
    if (!meta) {
        busy_ = false;
        emitState(RequestStockError{QStringLiteral("Session details not found")});
        co_return;
    }
    // Released here because post() sets it again, and resendHeldRequest() would return at once if
    // it were still set.
    busy_ = false;
    // A line whose amounts are still being computed would leave the request
    // a line short.
    for (const zt_core::CartItem& line : lines) {
        // With three lines and amounts for only two, the request stops here; nothing is stored or
        // sent and the clerk can press again.
        if (!lineAmounts.contains(zt_core::lineItemKey(line))) {
            emitState(RequestStockError{QStringLiteral("Please wait...")});
            co_return;
        }
    }
    const QString posDate = services_.posDate ? services_.posDate() : QString();
    // Built before the held request is looked at, because sameRequisition() needs the fresh body
    // to compare.
    zt_core::Json body = buildStockRequest(lines, amountDetail, lineAmounts, *meta, mode, posDate).toJson();
    if (pending_) {
        // Out once without an answer: it may be raised, so the same body goes
        // under its key. A different cart (an earlier run's request is held)
        // is a request of its own: it follows once the held one is answered,
        // neither replacing nor replaced by it.
        const bool same = sameRequisition(pending_->body, body);
        if (same) {
            auto resending = resendHeldRequest();
            co_await std::move(resending);
            co_return;
        }
        // Only the Result is kept quiet: Loading and any Error of the held request are still
        // emitted. If it is not confirmed, the new cart is not sent and has to be submitted again.
        auto resending = post(/*announce=*/false);
        const bool answered = co_await std::move(resending);
        if (!self || !answered) co_return;
    }
    // Still set when the last attempt was refused, so that key is used again; empty after a
    // confirmed requisition, so a new one is made.
    if (key_.isEmpty()) key_ = newKey(*meta);
    pending_ = Pending{key_, std::move(body)};
    auto posting = post();
    co_await std::move(posting);
}

// Both sides must be JSON objects. A field absent from both counts as equal, and the products
// compare in order, so the same lines in another order make a different request.
bool RequestStockCubit::sameRequisition(const zt_core::Json& held, const zt_core::Json& fresh) {
    // The local time and business date are when it was built, not what it asks.
    for (const char* field : {"requisitionProducts", "fulfillmentSourceID", "fulfillmentSourceType", "sourceID",
                              "email", "remarks", "totalCost"}) {
        if (held.value(field, zt_core::Json()) != fresh.value(field, zt_core::Json())) return false;
    }
    return true;
}

// Returns without a state when nothing is held or a send is already out, so it may be called
// freely.
QCoro::Task<void> RequestStockCubit::resendHeldRequest() {
    if (busy_ || !pending_) co_return;
    auto posting = post();
    co_await std::move(posting);
}

QCoro::Task<bool> RequestStockCubit::post(bool announce) {
    if (!services_.requestStocks || !pending_) {
        pending_.reset();
        emitState(RequestStockError{QStringLiteral("Stock requests are not available")});
        co_return false;
    }
    busy_ = true;
    // Written before it goes out: a stop before the answer sends this very
    // body under this key at the next start.
    keep();
    emitState(RequestStockLoading{});
    QPointer<RequestStockCubit> self(this);
    auto sending = services_.requestStocks->callRaw(pending_->body, pending_->key);
    const zt_core::Resource<zt_core::StockRequisitionResponse> answer = co_await std::move(sending);
    if (!self) co_return false;
    // Cleared before the outcome is emitted, so a listener that reacts by sending again is not
    // turned away as busy.
    busy_ = false;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::StockRequisitionResponse>>(&answer)) {
        // Refused: nothing was raised, the cart may be corrected and sent
        // again under the same key. Lost: the same body waits for a retry.
        if (refusedByBackOffice(failed->code)) forget();
        // The state looks the same for a refused and a lost request; held() tells them apart,
        // being false after a refusal.
        emitState(RequestStockError{failed->message});
        co_return false;
    }
    const auto& response = std::get<zt_core::Result<zt_core::StockRequisitionResponse>>(answer).data;
    if (response.requisitionID <= 0) {
        // No number confirms nothing: it may be raised, so the body stays held.
        emitState(RequestStockError{QStringLiteral("The stock request was not confirmed, please try again")});
        co_return false;
    }
    forget();
    // Without this the next requisition would go out under the key of the one just confirmed.
    key_.clear();
    if (announce) emitState(RequestStockResult{zt_core::RequestStockStatusModel::fromResponse(response)});
    co_return true;
}

}  // namespace rodi
