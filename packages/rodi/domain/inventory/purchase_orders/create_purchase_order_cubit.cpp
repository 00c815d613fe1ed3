#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"

#include <algorithm>
#include <exception>

#include <QPointer>

#include "rodi/domain/common/back_office_refusal.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/id_generator_helper.h"
#include "zt_core/utils/pos_date_utils.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kCreatePurchaseOrderTag = QStringLiteral("CreatePurchaseOrderCubit");

QString dayText(const std::optional<QDateTime>& date) {
    return date ? zt_core::DateTimeUtils::formatDate(*date, QStringLiteral("yyyy-MM-dd")) : QString();
}

QString jsonText(const zt_core::Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number_integer()) return QString::number(it->get<qint64>());
    return {};
}

}  // namespace

CreatePurchaseOrderServices CreatePurchaseOrderServices::fromLocator() {
    CreatePurchaseOrderServices s;
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        auto reading = zt_auth::SessionManager::instance().meta();
        co_return co_await std::move(reading);
    };
    s.purchaseOrders = zt_core::injectOrNull<PurchaseOrderUseCase>();
    s.preferences = zt_core::injectOrNull<zt_core::AppPreference>();
    s.orderLines = orderLinesOfSession();
    s.currencyCode = [] { return zt_auth::SessionManager::instance().currencyCode(); };
    s.posDate = [] { return zt_auth::SessionManager::instance().posDate(); };
    return s;
}

namespace {

// Every kept order, oldest first: one record each, found by its key. An
// earlier build kept at most one, as a bare record: read as a list of one.
std::vector<zt_core::Json> readKept(const zt_core::AppPreference& preferences) {
    std::vector<zt_core::Json> kept;
    const std::optional<QString> text =
        preferences.getString(QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey));
    if (!text || text->isEmpty()) return kept;
    const zt_core::Json stored = zt_core::parseJsonTextOrLog(
        text->toStdString(), QStringLiteral("the pending purchase orders"), kCreatePurchaseOrderTag);
    const zt_core::Json list = stored.is_object() ? zt_core::Json::array({stored}) : stored;
    if (!list.is_array()) return kept;
    for (const zt_core::Json& entry : list) {
        if (!entry.is_object()) continue;
        if (!entry.value("body", zt_core::Json()).is_object()) continue;
        const auto key = entry.value("idempotencyKey", zt_core::Json());
        if (!key.is_string() || key.get<std::string>().empty()) continue;
        kept.push_back(entry);
    }
    return kept;
}

void writeKept(zt_core::AppPreference& preferences, const std::vector<zt_core::Json>& kept) {
    const QString name = QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey);
    if (kept.empty()) {
        preferences.removeKey(name);
        return;
    }
    zt_core::Json list = zt_core::Json::array();
    for (const zt_core::Json& entry : kept) list.push_back(entry);
    preferences.putString(name, QString::fromStdString(list.dump()));
}

void dropKept(std::vector<zt_core::Json>& kept, const QString& key) {
    const std::string wanted = key.toStdString();
    std::erase_if(kept, [&](const zt_core::Json& entry) { return entry.value("idempotencyKey", "") == wanted; });
}

}  // namespace

CreatePurchaseOrderCubit::CreatePurchaseOrderCubit(CreatePurchaseOrderServices services, QObject* parent)
    : zt_core::Cubit<CreatePurchaseOrderState>(CreatePurchaseOrderInitial{}, parent), services_(std::move(services)) {
    if (!services_.preferences) return;
    const std::vector<zt_core::Json> kept = readKept(*services_.preferences);
    if (kept.empty()) return;
    const zt_core::Json& oldest = kept.front();
    // Kept before its post went out and cleared once answered: an order still
    // kept at start may have been booked before the earlier run stopped, so
    // its resend asks the day's list first, whatever was written beside it.
    pending_ = Pending{QString::fromStdString(oldest.value("idempotencyKey", std::string())), oldest.at("body"),
                       oldest.value("update", false), true, true};
}

int CreatePurchaseOrderCubit::keptCount(const zt_core::AppPreference& preferences) {
    return static_cast<int>(readKept(preferences).size());
}

void CreatePurchaseOrderCubit::keep() {
    if (!services_.preferences || !pending_) return;
    std::vector<zt_core::Json> kept = readKept(*services_.preferences);
    const zt_core::Json stored = {{"idempotencyKey", pending_->key.toStdString()},
                                  {"body", pending_->body},
                                  {"update", pending_->update},
                                  {"unanswered", pending_->unanswered}};
    const auto same = std::find_if(kept.begin(), kept.end(), [&](const zt_core::Json& entry) {
        return entry.value("idempotencyKey", "") == pending_->key.toStdString();
    });
    if (same != kept.end()) {
        *same = stored;
    } else {
        kept.push_back(stored);
    }
    writeKept(*services_.preferences, kept);
}

void CreatePurchaseOrderCubit::forget() {
    if (!pending_) return;
    const QString key = pending_->key;
    pending_.reset();
    if (!services_.preferences) return;
    std::vector<zt_core::Json> kept = readKept(*services_.preferences);
    const std::size_t before = kept.size();
    dropKept(kept, key);
    if (kept.size() != before) writeKept(*services_.preferences, kept);
}

void CreatePurchaseOrderCubit::discardHeldOrder() {
    if (busy_ || !pending_) return;
    forget();
    emitState(CreatePurchaseOrderInitial{});
}

QString CreatePurchaseOrderCubit::newKey(const zt_core::SessionMeta& meta) {
    QString device = services_.preferences
                         ? services_.preferences->getString(QStringLiteral("device_no")).value_or(QString())
                         : QString();
    if (device.isEmpty()) device = meta.device.deviceId;
    QDateTime at = services_.now();
    QString key = zt_core::IDGeneratorHelper::generateIdempotencyKey(device, at);
    // Two orders within one millisecond must still differ.
    while (key == lastKey_) {
        at = at.addMSecs(1);
        key = zt_core::IDGeneratorHelper::generateIdempotencyKey(device, at);
    }
    lastKey_ = key;
    return key;
}

zt_core::CreatePurchaseOrderRequest CreatePurchaseOrderCubit::buildPurchaseOrderRequest(
    const zt_core::Json& orderItems, const zt_core::AmountDetail& amountDetail, const zt_core::SessionMeta& meta,
    const CreatePurchaseOrderMode& mode, const QString& currency, const QString& posDate, const QString& createdAt) {
    zt_core::CreatePurchaseOrderRequest r;
    r.currency = currency;
    r.destinationID = mode.destination.id;
    r.destinationType = mode.destination.type;
    r.deviceID = meta.device.deviceId;
    r.emails = mode.emails.value_or(QString());
    r.expectedDeliveryDate = dayText(mode.expectedDeliveryDate);
    r.invoiceDate = dayText(mode.invoiceDate);
    r.grossBill = amountDetail.grossBillDecimal();
    r.netBill = amountDetail.netBill();
    r.rounding = amountDetail.rounding();
    r.taxes = amountDetail.totalTax();
    r.totalCost = amountDetail.total();
    r.invoiceNumber = mode.invoiceNumber.value_or(QString());
    r.orderCreationTimeLocal = createdAt;
    r.transactionTimeLocal = createdAt;
    r.orderRemarks = mode.notes;
    r.remarks = mode.notes;
    r.shipmentMode = mode.shipmentMode.value_or(QString());
    r.sourceID = meta.store.storeId;
    r.sourceName = meta.store.storeName;
    r.timezone = meta.store.timezone;
    r.posDate = zt_core::PosDateUtils::currentPosDate(posDate);
    r.tnc = mode.termsAndConditions.value_or(QString());
    // The link to a requisition is not sent: the back office takes -1.
    r.requisitionID = -1;
    r.productsList = orderItems;
    // A source vendor's account fields are not this order's vendor: its own
    // id and name go under both pairs of keys.
    if (mode.vendor) {
        r.vendorID = mode.vendor->vendorID;
        r.vendorAccountID = mode.vendor->vendorID;
        r.vendorName = mode.vendor->vendorName;
        r.vendorAccountName = mode.vendor->vendorName;
    }
    r.user = meta.user.userId;
    r.userName = meta.user.userName;
    r.purchaseOrderID = mode.purchaseOrderId;
    return r;
}

QCoro::Task<std::optional<zt_core::CreatePurchaseOrderRequest>> CreatePurchaseOrderCubit::_buildPurchaseOrderRequest(
    std::vector<zt_core::CartItem> cartItems, zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
    zt_core::SessionMeta meta, CreatePurchaseOrderMode mode) {
    zt_core::Json lines = zt_core::Json::array();
    if (services_.orderLines) {
        auto building = services_.orderLines(std::move(cartItems), std::move(lineAmounts), {});
        const std::vector<zt_core::NewOrderItem> items = co_await std::move(building);
        for (const zt_core::NewOrderItem& item : items) lines.push_back(item.toJson());
    }
    const QString currency = services_.currencyCode ? services_.currencyCode() : QStringLiteral("INR");
    const QString posDate = services_.posDate ? services_.posDate() : QString();
    // Read once: the creation and transaction times are the same moment, and
    // a retry's lookup finds the order by it.
    const QString createdAt = services_.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    co_return buildPurchaseOrderRequest(lines, amountDetail, meta, mode, currency, posDate, createdAt);
}

void CreatePurchaseOrderCubit::createPurchaseOrder(zt_core::AmountDetail amountDetail, CreatePurchaseOrderMode mode,
                                                   zt_core::LineAmounts lineAmounts,
                                                   std::vector<zt_core::CartItem> cartItems) {
    zt_logging::runGuarded(
        createPurchaseOrderTask(std::move(amountDetail), std::move(mode), std::move(lineAmounts), std::move(cartItems)),
        kCreatePurchaseOrderTag);
}

QCoro::Task<void> CreatePurchaseOrderCubit::createPurchaseOrderTask(zt_core::AmountDetail amountDetail,
                                                                    CreatePurchaseOrderMode mode,
                                                                    zt_core::LineAmounts lineAmounts,
                                                                    std::vector<zt_core::CartItem> cartItems) {
    if (busy_) co_return;
    busy_ = true;
    QPointer<CreatePurchaseOrderCubit> self(this);
    auto reading = services_.sessionMeta();
    std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!self) co_return;
    if (!meta) {
        auto again = services_.sessionMeta();
        meta = co_await std::move(again);
        if (!self) co_return;
    }
    busy_ = false;
    if (!meta) {
        emitState(CreatePurchaseOrderError{QStringLiteral("Session details not found")});
        co_return;
    }
    // Refused before anything shows: the line builder needs each bundle's
    // child amounts, which a purchase-order cart does not price.
    for (const zt_core::CartItem& line : cartItems) {
        if (line.bundle) {
            emitState(CreatePurchaseOrderError{kBundleInPurchaseOrder});
            co_return;
        }
    }
    // A line whose amounts are still being computed would leave the order a
    // line short.
    for (const zt_core::CartItem& line : cartItems) {
        if (!lineAmounts.contains(zt_core::lineItemKey(line))) {
            emitState(CreatePurchaseOrderError{QStringLiteral("Please wait...")});
            co_return;
        }
    }
    busy_ = true;
    emitState(CreatePurchaseOrderLoading{});
    std::optional<zt_core::CreatePurchaseOrderRequest> request;
    try {
        auto building = _buildPurchaseOrderRequest(std::move(cartItems), std::move(amountDetail),
                                                   std::move(lineAmounts), *meta, mode);
        request = co_await std::move(building);
    } catch (const std::exception& failure) {
        if (!self) co_return;
        busy_ = false;
        zt_logging::LogEngine::instance().error(QString::fromUtf8(failure.what()), kCreatePurchaseOrderTag);
        emitState(CreatePurchaseOrderError{QStringLiteral("The purchase order could not be built: ") +
                                           QString::fromUtf8(failure.what())});
        co_return;
    }
    if (!self) co_return;
    busy_ = false;
    zt_core::Json body = request->toJson();
    if (!services_.purchaseOrders) {
        // Nothing can be sent: this order is not held, and one held from
        // before stays as kept, in memory and in the store alike.
        emitState(CreatePurchaseOrderError{QStringLiteral("Purchase orders are not available")});
        co_return;
    }
    // The same order again after its answer was lost: the very body under its
    // key (looked up first). An order of an earlier run is the buyer's to send
    // or give up on the purchase orders page: a new order never takes it
    // along, and one of this run without an answer stays kept for that page.
    if (pending_ && !pending_->earlier && sameOrder(pending_->body, body)) {
        auto resending = resendHeldOrder();
        co_await std::move(resending);
        co_return;
    }
    pending_ = Pending{newKey(*meta), std::move(body), mode.isUpdate, false, false};
    auto posting = post();
    co_await std::move(posting);
}

namespace {

// What a line asks for: the built line also carries when and under which
// numbers it was built, which differ between two builds of one cart.
zt_core::Json linesAsked(const zt_core::Json& body) {
    zt_core::Json asked = zt_core::Json::array();
    for (const zt_core::Json& line : body.value("productsList", zt_core::Json::array())) {
        if (!line.is_object()) continue;
        asked.push_back({line.value("productID", zt_core::Json()), line.value("batchVariantID", zt_core::Json()),
                         line.value("quantity", zt_core::Json()), line.value("productValue", zt_core::Json())});
    }
    return asked;
}

}  // namespace

bool CreatePurchaseOrderCubit::sameOrder(const zt_core::Json& held, const zt_core::Json& fresh) {
    if (linesAsked(held) != linesAsked(fresh)) return false;
    // The local times and business date say when it was built, not what it asks.
    for (const char* field : {"destinationID", "destinationType", "vendorID", "emails", "invoiceDate",
                              "expectedDeliveryDate", "invoiceNumber", "shipmentMode", "orderRemarks", "tnc",
                              "totalCost", "purchaseOrderID"}) {
        if (held.value(field, zt_core::Json()) != fresh.value(field, zt_core::Json())) return false;
    }
    return true;
}

QCoro::Task<void> CreatePurchaseOrderCubit::resendHeldOrder() {
    if (busy_ || !pending_) co_return;
    auto posting = post();
    co_await std::move(posting);
}

QCoro::Task<CreatePurchaseOrderCubit::HeldCheck> CreatePurchaseOrderCubit::checkHeldOrder() {
    if (busy_ || !pending_) co_return HeldCheck::none;
    if (!services_.purchaseOrders) {
        emitState(CreatePurchaseOrderError{QStringLiteral("Purchase orders are not available")});
        co_return HeldCheck::unknown;
    }
    if (pending_->update) co_return HeldCheck::notBooked;
    busy_ = true;
    QPointer<CreatePurchaseOrderCubit> self(this);
    auto looking = bookedEarlier();
    const Lookup found = co_await std::move(looking);
    if (!self) co_return HeldCheck::none;
    busy_ = false;
    if (found.booked) {
        succeed(QStringLiteral("Purchase order saved"), *found.booked, true);
        co_return HeldCheck::booked;
    }
    if (found.failure) {
        const QString why = found.failure->trimmed();
        emitState(CreatePurchaseOrderError{
            QStringLiteral("Could not check whether the purchase order was saved, please try again") +
            (why.isEmpty() ? QString() : QStringLiteral(": ") + why)});
        co_return HeldCheck::unknown;
    }
    co_return HeldCheck::notBooked;
}

QCoro::Task<CreatePurchaseOrderCubit::Lookup> CreatePurchaseOrderCubit::bookedEarlier() {
    const QString createdAt = jsonText(pending_->body, "orderCreationTimeLocal");
    const QString device = jsonText(pending_->body, "deviceID");
    const QString day = createdAt.left(10);
    if (createdAt.isEmpty() || device.isEmpty()) co_return Lookup{};
    zt_core::PurchaseOrderDetailRequest request;
    request.deviceID = device;
    request.fromDate = day;
    request.toDate = day;
    auto asking = services_.purchaseOrders->getPurchaseOrders(request);
    const zt_core::Resource<zt_core::PurchaseOrders> answer = co_await std::move(asking);
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::PurchaseOrders>>(&answer)) {
        // The back office answers a day without orders of this device with
        // this refusal: the list was read and holds none.
        if (failed->message.contains(QLatin1String("No data found"))) co_return Lookup{};
        co_return Lookup{std::nullopt, failed->message};
    }
    const auto* listed = std::get_if<zt_core::Result<zt_core::PurchaseOrders>>(&answer);
    if (!listed) co_return Lookup{std::nullopt, QString()};
    for (const zt_core::PurchaseOrder& order : listed->data.orders) {
        if (QString::number(order.summary.deviceID) == device && order.summary.orderCreationTimeLocal == createdAt &&
            !order.summary.purchaseOrderID.isEmpty()) {
            co_return Lookup{order.summary.purchaseOrderID, std::nullopt};
        }
    }
    co_return Lookup{};
}

namespace {
int savedOrders = 0;
}  // namespace

int CreatePurchaseOrderCubit::savedInThisRun() { return savedOrders; }

void CreatePurchaseOrderCubit::succeed(const QString& message, const QString& purchaseOrderId, bool announce) {
    const zt_core::Json body = pending_->body;
    forget();
    ++savedOrders;
    if (!announce) return;
    zt_core::CreatePurchaseOrderStatusModel status;
    status.message = message;
    status.purchaseOrderID = purchaseOrderId;
    status.vendorName = jsonText(body, "vendorAccountName");
    status.shipmentMode = jsonText(body, "shipmentMode");
    const auto count = body.find("totalItemNumber");
    status.totalProducts = count != body.end() && count->is_number() ? static_cast<qint64>(count->get<double>()) : 0;
    emitState(CreatePurchaseOrderSuccess{status});
}

QCoro::Task<bool> CreatePurchaseOrderCubit::post(bool announce) {
    if (!services_.purchaseOrders || !pending_) {
        // A held order stays held: it may be booked, and only the buyer gives
        // it up. Memory and store say the same.
        emitState(CreatePurchaseOrderError{QStringLiteral("Purchase orders are not available")});
        co_return false;
    }
    busy_ = true;
    // Written before it goes out: a stop before the answer sends this very
    // body under this key at the next start.
    keep();
    emitState(CreatePurchaseOrderLoading{});
    QPointer<CreatePurchaseOrderCubit> self(this);
    if (pending_->unanswered && !pending_->update) {
        auto looking = bookedEarlier();
        const Lookup found = co_await std::move(looking);
        if (!self) co_return false;
        if (found.booked) {
            busy_ = false;
            succeed(QStringLiteral("Purchase order saved"), *found.booked, announce);
            co_return true;
        }
        if (found.failure) {
            // It may be booked and the list did not say: posting it again
            // could book it twice. It stays held for the next try.
            busy_ = false;
            const QString why = found.failure->trimmed();
            emitState(CreatePurchaseOrderError{
                QStringLiteral("Could not check whether the purchase order was saved, please try again") +
                (why.isEmpty() ? QString() : QStringLiteral(": ") + why)});
            co_return false;
        }
    }
    auto sending = services_.purchaseOrders->sendRaw(pending_->body, pending_->key, pending_->update);
    const zt_core::Resource<zt_core::CreatePurchaseOrderResponse> answer = co_await std::move(sending);
    if (!self) co_return false;
    busy_ = false;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::CreatePurchaseOrderResponse>>(&answer)) {
        // Refused: nothing was booked. One raised in this run is given up
        // with its cart still open; one kept from an earlier run stays kept
        // until the buyer, shown why, gives it up on the offer that names it.
        // Lost: the same body waits for a retry, which first looks whether it
        // was booked.
        if (refusedByBackOffice(failed->code)) {
            if (!pending_->earlier) forget();
        } else {
            pending_->unanswered = true;
            keep();
        }
        emitState(CreatePurchaseOrderError{failed->message});
        co_return false;
    }
    const auto& response = std::get<zt_core::Result<zt_core::CreatePurchaseOrderResponse>>(answer).data;
    const QString id = response.purchaseOrderID.trimmed();
    if (id.isEmpty() || id == QLatin1String("0") || id == QLatin1String("-1")) {
        // No number confirms nothing: it may be booked, so the body stays held,
        // and an inner error is the back office's own reason for it.
        pending_->unanswered = true;
        keep();
        const QString why = response.error.trimmed();
        emitState(CreatePurchaseOrderError{
            why.isEmpty() ? QStringLiteral("The purchase order was not confirmed, please try again") : why});
        co_return false;
    }
    succeed(response.message, id, announce);
    co_return true;
}

}  // namespace rodi
