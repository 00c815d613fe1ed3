/*
 * Sends a cart to the back office as a stock document and follows it until the local stock is
 * moved. stockTransactionTask builds the request and post sends it, after writing the body to the
 * preferences so that an unanswered document outlives a restart and goes out again under its own
 * key. The answer leads to an error, to a result, or to a review of differing lines that
 * validateRemarksTask finishes. document_ holds the document in progress, busy_ lets one request
 * run at a time, and agreeing_ carries lines from post to the review. Coroutines that use the
 * cubit after a wait check a QPointer first.
 */
#include "rodi/domain/inventory/stock_transaction_cubit.h"

#include <QPointer>

#include "rodi/domain/common/back_office_refusal.h"
#include "rodi/domain/models/barcode_models.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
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

const QString kStockTransactionTag = QStringLiteral("StockTransactionCubit");

// A mode of the kind only, for a document taken up after a restart: the kind
// is all its completion reads.
InventoryOperationMode modeOfKind(std::size_t kind) {
    // The numbers must match the positions in the InventoryOperationMode variant, because the
    // stored kind comes from mode.index(). Reordering the variant would bring a stored document
    // back as another kind.
    switch (kind) {
        case 1: return TransferStockMode{};
        case 2: return StockOutMode{};
        case 3: return StockValidationMode{};
        default: return AddStockMode::empty();
    }
}

// "null", "-1", "0" and an empty text all mean no variant, so a cart line with "null" and a
// back-office line with "0" compare as the same product line.
QString noneIfBlank(const QString& batch) {
    return batch == QLatin1String("null") || batch == QLatin1String("-1") || batch == QLatin1String("0") ? QString()
                                                                                                      : batch;
}

bool sameStockLine(const zt_core::InventoryUpdate& a, const zt_core::InventoryUpdate& b) {
    return a.productId == b.productId && noneIfBlank(a.batchVariantId) == noneIfBlank(b.batchVariantId);
}

// The names written here are the ones itemsOf reads after a restart; change them together.
zt_core::Json itemsJson(const std::vector<zt_core::InventoryUpdate>& items) {
    zt_core::Json list = zt_core::Json::array();
    for (const auto& item : items) {
        list.push_back({{"productId", item.productId.toStdString()},
                        {"batchVariantId", item.batchVariantId.toStdString()},
                        {"quantity", item.quantity}});
    }
    return list;
}

std::vector<zt_core::InventoryUpdate> itemsOf(const zt_core::Json& list) {
    std::vector<zt_core::InventoryUpdate> items;
    if (!list.is_array()) return items;
    for (const auto& row : list) {
        // A row without a text productId cannot be matched to stock and is skipped, while the rest
        // of the list is kept. A missing variant reads as "null" and a quantity that is not a
        // number as 0.
        if (!row.is_object() || !row.value("productId", zt_core::Json()).is_string()) continue;
        const auto quantity = row.value("quantity", zt_core::Json());
        items.push_back({QString::fromStdString(row["productId"].get<std::string>()),
                         QString::fromStdString(row.value("batchVariantId", std::string("null"))),
                         quantity.is_number() ? quantity.get<double>() : 0.0});
    }
    return items;
}

zt_core::AddStockStatusModel statusOf(const zt_core::StockTransactionResponse& response, const QString& sourceName,
                                      const QString& message) {
    zt_core::AddStockStatusModel status;
    status.transactionID = response.transactionID;
    // Both levels are optional; without them the totals keep their defaults and the status still
    // carries the document's number.
    if (response.ledgerResponseStock && response.ledgerResponseStock->ledgerSummaryArray) {
        status.totalProducts = response.ledgerResponseStock->ledgerSummaryArray->totalItemCount;
        status.totalQuantity = static_cast<double>(response.ledgerResponseStock->ledgerSummaryArray->totalItemQuantity);
    }
    status.sourceName = sourceName;
    status.message = message;
    return status;
}

}  // namespace

StockTransactionServices StockTransactionServices::fromLocator() {
    StockTransactionServices s;
    // The session is read when the function is called, not when the services are put together, so
    // each document gets the session of its own moment. The same holds for posDate below.
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        auto reading = zt_auth::SessionManager::instance().meta();
        co_return co_await std::move(reading);
    };
    // These three may be null, which is why the methods test each of them before use.
    s.stockIn = zt_core::injectOrNull<StockInUseCase>();
    s.inventory = zt_core::injectOrNull<InventoryUpdateUseCase>();
    s.preferences = zt_core::injectOrNull<zt_core::AppPreference>();
    s.posDate = [] { return zt_auth::SessionManager::instance().posDate(); };
    return s;
}

StockTransactionCubit::StockTransactionCubit(StockTransactionServices services, QObject* parent)
    : zt_core::Cubit<StockTransactionState>(StockTransactionInitial{}, parent), services_(std::move(services)) {
    // Emits nothing: a document found here waits in document_ until the next stockTransaction or
    // resendHeldDocument call sends it.
    restoreHeld();
}

void StockTransactionCubit::restoreHeld() {
    if (!services_.preferences) return;
    const std::optional<QString> kept = services_.preferences->getString(QString::fromLatin1(kPendingKey));
    if (!kept || kept->isEmpty()) return;
    const std::string text = kept->toStdString();
    const zt_core::Json stored = zt_core::parseJsonTextOrLog(text, QStringLiteral("the pending stock document"),
                                                             kStockTransactionTag);
    const auto body = stored.is_object() ? stored.value("body", zt_core::Json()) : zt_core::Json();
    const auto key = stored.is_object() ? stored.value("idempotencyKey", zt_core::Json()) : zt_core::Json();
    // Without both a body and its key there is nothing to send again, so the cubit starts with no
    // document.
    if (!body.is_object() || !key.is_string()) return;
    Document document;
    document.key = QString::fromStdString(key.get<std::string>());
    document.heldBody = body;
    const auto kind = stored.value("kind", zt_core::Json());
    // Limits the kind to the four that modeOfKind knows: a stored 7 becomes 3, and a missing or
    // negative one becomes 0, which is add stock.
    document.kind = kind.is_number_unsigned() ? std::min<std::size_t>(kind.get<std::size_t>(), 3) : 0;
    document.items = itemsOf(stored.value("items", zt_core::Json()));
    const auto source = stored.value("sourceName", zt_core::Json());
    document.sourceName = source.is_string() ? QString::fromStdString(source.get<std::string>()) : QString();
    document_ = std::move(document);
    mode_ = modeOfKind(document_->kind);
}

void StockTransactionCubit::keepHeld() {
    // A document without a body is not stored, since a key alone would leave nothing to send after
    // a restart.
    if (!services_.preferences || !document_ || !document_->heldBody) return;
    zt_core::Json stored = {{"idempotencyKey", document_->key.toStdString()},
                            {"body", *document_->heldBody},
                            {"kind", document_->kind},
                            {"items", itemsJson(document_->items)},
                            {"sourceName", document_->sourceName.toStdString()}};
    services_.preferences->putString(QString::fromLatin1(kPendingKey), QString::fromStdString(stored.dump()));
}

// Drops the body but leaves document_ and its key, so after a refusal the next submission reuses
// that key. After a success post has already reset document_, and only the stored copy is left to
// remove.
void StockTransactionCubit::forgetHeld() {
    if (document_) document_->heldBody.reset();
    if (services_.preferences) services_.preferences->removeKey(QString::fromLatin1(kPendingKey));
}

QString StockTransactionCubit::newKey(const zt_core::SessionMeta& meta) {
    QString device = services_.preferences
                         ? services_.preferences->getString(QStringLiteral("device_no")).value_or(QString())
                         : QString();
    // The stored device number comes first; the session's device id steps in when it is missing or
    // empty.
    if (device.isEmpty()) device = meta.device.deviceId;
    QDateTime at = services_.now();
    QString key = zt_core::IDGeneratorHelper::generateIdempotencyKey(device, at);
    // Two documents within one millisecond must still differ.
    while (key == lastKey_) {
        at = at.addMSecs(1);
        key = zt_core::IDGeneratorHelper::generateIdempotencyKey(device, at);
    }
    lastKey_ = key;
    return key;
}

// Works from its arguments and reads no member of the cubit. The mode supplies the parties, the
// remark and the references, the session supplies the store, device and user, and amountDetail the
// money.
zt_core::StockTransaction StockTransactionCubit::buildStockTransactionRequest(
    const std::vector<zt_core::CartItem>& lines, const zt_core::AmountDetail& amountDetail,
    const zt_core::LineAmounts& lineAmounts, const zt_core::SessionMeta& meta, const InventoryOperationMode& mode,
    const QString& idempotencyKey, const QString& posDate) {
    zt_core::StockTransactionInputs in;
    const zt_core::InventoryHub store{meta.store.storeId, meta.store.storeName,
                                      QString::fromLatin1(zt_core::InventoryHub::kStore)};
    std::optional<zt_core::InventoryHub> destination;
    std::optional<zt_core::InventoryHub> source;
    std::optional<QString> remark;
    std::visit(
        [&](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            // The branches must be if constexpr because the modes have different fields: a plain
            // if would not compile for a mode lacking one of them. A mode not named in any branch
            // leaves these inputs unset.
            if constexpr (std::is_same_v<M, AddStockMode>) {
                destination = m.destination;
                remark = m.remark;
                in.invoiceNumber = m.invoiceNumber;
                // Written without a zone offset, so the text carries the clock time of the date as
                // it stands.
                if (m.invoiceDate) in.invoiceDate = m.invoiceDate->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
                if (m.vendor) {
                    in.vendorID = m.vendor->vendorID;
                    in.vendorName = m.vendor->vendorName;
                }
                in.purchaseOrderID = m.purchaseOrderId;
                in.requisitionID = m.requisitionId;
                in.transactionIDForParent = m.stockTransferId;
            } else if constexpr (std::is_same_v<M, TransferStockMode>) {
                destination = m.destination;
                source = m.source;
                remark = m.remark;
                in.invoiceNumber = m.invoiceNumber;
                if (m.invoiceDate) in.invoiceDate = m.invoiceDate->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
                if (m.vendor) {
                    in.vendorID = m.vendor->vendorID;
                    in.vendorName = m.vendor->vendorName;
                }
            } else if constexpr (std::is_same_v<M, StockOutMode> || std::is_same_v<M, StockValidationMode>) {
                destination = m.destination;
                source = m.source;
                remark = m.remark;
            }
        },
        mode);
    // stockTransactionTask has already turned away modes without a type, so the fallback does not
    // come into play on that path.
    in.transactionType = inventoryModeRow(mode).transactionType.value_or(zt_core::StockTransactionType::stockIn);
    in.transactionProducts = zt_core::OrderCreationHelper::buildStockItem(lines, lineAmounts);
    in.idempotencyKey = idempotencyKey;
    const zt_core::InventoryHub to = destination.value_or(zt_core::InventoryHub{});
    // An id of -1 or an empty type counts as not chosen, and the session's store fills in each one
    // separately. The source below is different: the store replaces it as a whole, and only when
    // the mode has none.
    in.destinationID = to.id == -1 ? store.id : to.id;
    in.destinationType = to.type.isEmpty() ? store.type : to.type;
    const zt_core::InventoryHub from = source.value_or(store);
    in.sourceID = from.id;
    in.sourceName = from.name;
    in.sourceType = from.type;
    in.posDate = zt_core::PosDateUtils::currentPosDate(posDate);
    in.deviceID = meta.device.deviceId;
    // The amounts as the document's form has them: "rounding" carries the total.
    in.grossBill = amountDetail.total();
    in.netBill = amountDetail.subtotal();
    in.rounding = amountDetail.total();
    in.totalCost = amountDetail.total();
    in.discountValue = amountDetail.totalDiscount();
    in.taxes = amountDetail.totalTax();
    in.remarks = remark.value_or(QString());
    in.user = meta.user.userId;
    in.userName = meta.user.userName;
    in.timezone = meta.store.timezone;
    return zt_core::StockTransaction::stockInRequest(in);
}

// Returns without waiting for the answer; the outcome arrives as states. The arguments are taken
// by value because the task needs them after its waits, when the caller's own may be gone.
void StockTransactionCubit::stockTransaction(zt_core::AmountDetail amountDetail, zt_core::LineAmounts lineAmounts,
                                             std::vector<zt_core::CartItem> lines, InventoryOperationMode mode) {
    zt_logging::runGuarded(
        stockTransactionTask(std::move(amountDetail), std::move(lineAmounts), std::move(lines), std::move(mode)),
        kStockTransactionTag);
}

QCoro::Task<void> StockTransactionCubit::stockTransactionTask(zt_core::AmountDetail amountDetail,
                                                              zt_core::LineAmounts lineAmounts,
                                                              std::vector<zt_core::CartItem> lines,
                                                              InventoryOperationMode mode) {
    // A second tap during a request is dropped without a state of its own.
    if (busy_) co_return;
    // A count's review closed without Save: the document is booked and waits
    // for its remarks, so Proceed opens the same review again.
    if (const auto* waiting = std::get_if<StockValidationRequired>(&state())) {
        // Copied first, because waiting points into the very state that emitState replaces.
        StockValidationRequired again = *waiting;
        emitState(std::move(again));
        co_return;
    }
    // While a document is held, the cart and mode passed in are ignored and the stored body goes
    // out instead, so a document that may already be booked is settled before a new one starts.
    if (cartHeld()) {
        auto resending = resendHeldDocument();
        co_await std::move(resending);
        co_return;
    }
    if (!inventoryModeRow(mode).transactionType) co_return;  // requisitions and purchase orders post elsewhere
    // Set before the first wait, so a second call during the session reading stops at the top.
    busy_ = true;
    QPointer<StockTransactionCubit> self(this);
    auto reading = services_.sessionMeta();
    std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!self) co_return;
    // One empty reading is not taken as final; the session is asked once more before the error is
    // shown.
    if (!meta) {
        auto again = services_.sessionMeta();
        meta = co_await std::move(again);
        if (!self) co_return;
    }
    if (!meta) {
        // Every early exit after busy_ is set must clear it, or all later submissions would be
        // ignored. It is cleared before the state goes out, so a listener that submits again at
        // once is not turned away.
        busy_ = false;
        emitState(StockTransactionError{QStringLiteral("Session details not found")});
        co_return;
    }
    // A line whose amounts are still being computed (a confirmation racing
    // a recalculation) would leave the document a line short.
    for (const zt_core::CartItem& line : lines) {
        if (!lineAmounts.contains(zt_core::lineItemKey(line))) {
            busy_ = false;
            emitState(StockTransactionError{QStringLiteral("Please wait...")});
            co_return;
        }
    }
    // A document left over from a refused attempt keeps its key, and its kind and lines are
    // rewritten below. A new key is drawn only when there is none.
    if (!document_) document_ = Document{newKey(*meta), std::nullopt, mode.index(), {}, {}};
    document_->kind = mode.index();
    document_->items.clear();
    for (const zt_core::CartItem& line : lines) {
        // The lines are recorded now because the local stock is moved from them after the answer,
        // when the cart may look different.
        document_->items.push_back(zt_core::InventoryUpdate::forLine(line.productId, line.batchVariantId, line.qty));
    }
    const QString posDate = services_.posDate ? services_.posDate() : QString();
    const zt_core::StockTransaction request = buildStockTransactionRequest(lines, amountDetail, lineAmounts, *meta, mode,
                                                                           document_->key, posDate);
    document_->sourceName = request.sourceName;
    mode_ = mode;
    // post sets the flag itself, and can leave early without touching it, so it must be down
    // before the call. There is no wait in between for another submission to slip into.
    busy_ = false;
    auto posting = post(request.toJson(), std::move(mode));
    co_await std::move(posting);
}

QCoro::Task<void> StockTransactionCubit::resendHeldDocument() {
    if (busy_ || !document_ || !document_->heldBody) co_return;
    // The body goes out as it was stored and is not rebuilt from the present cart, so a repeat
    // under the same key carries the same content.
    auto posting = post(*document_->heldBody, mode_.value_or(modeOfKind(document_->kind)));
    co_await std::move(posting);
}

QCoro::Task<void> StockTransactionCubit::post(zt_core::Json body, InventoryOperationMode mode) {
    if (!services_.stockIn || !document_) {
        emitState(StockTransactionError{QStringLiteral("Stock transactions are not available")});
        co_return;
    }
    busy_ = true;
    // Written before it goes out: a stop before the answer sends this very
    // body again at the next start.
    document_->heldBody = body;
    keepHeld();
    emitState(StockTransactionLoading{});
    QPointer<StockTransactionCubit> self(this);
    // body can be moved away here because heldBody already has its own copy.
    auto sending = services_.stockIn->call(zt_core::StockTransaction::sentBefore(std::move(body)));
    const zt_core::Resource<zt_core::StockTransactionResponse> answer = co_await std::move(sending);
    if (!self) co_return;
    busy_ = false;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::StockTransactionResponse>>(&answer)) {
        // Only a refusal releases the body. After another failure, such as a lost connection, it
        // is unknown whether the document was booked, so the body stays held and the next
        // submission sends it again.
        if (refusedByBackOffice(failed->code)) {
            // Nothing was booked: the corrected cart goes under the same key.
            forgetHeld();
        }
        emitState(StockTransactionError{failed->message});
        co_return;
    }
    const auto& response = std::get<zt_core::Result<zt_core::StockTransactionResponse>>(answer).data;
    if (response.transactionID <= 0) {
        // A success without the document's number confirms nothing: it may
        // be booked, so the body stays held and a retry under its key asks
        // again; the local stock waits for a confirmation.
        emitState(StockTransactionError{QStringLiteral("The stock document was not confirmed, please try again")});
        co_return;
    }
    // Taken out before the reset, since the lines and the source name are still needed below. With
    // document_ empty, the next submission draws a new key.
    Document done = std::move(*document_);
    document_.reset();
    forgetHeld();
    if (!response.validationProducts.empty()) {
        // Booked with lines off the back office's stock: nothing moves here
        // until their remarks are in. The lines that agreed wait beside them.
        agreeing_.clear();
        for (const zt_core::InventoryUpdate& item : done.items) {
            bool off = false;
            for (const zt_core::StockProductDTO& product : response.validationProducts) {
                off = off || sameStockLine(item, zt_core::InventoryUpdate::fromDiscrepancy(product));
            }
            if (!off) agreeing_.push_back(item);
        }
        emitState(StockValidationRequired{response.validationProducts, response.transactionID, std::move(mode)});
        co_return;
    }
    auto moving = updateInventory(done.items, mode);
    // The result does not wait for the local stock: the document is booked whether or not that
    // update succeeds.
    zt_logging::runGuarded(std::move(moving), kStockTransactionTag);
    emitState(AddStockTransactionResult{
        statusOf(response, done.sourceName, QString::fromLatin1(inventoryModeRow(mode).resultMessage))});
}

void StockTransactionCubit::validateRemarks(qint64 transactionId, std::vector<zt_core::StockProductDTO> products,
                                            InventoryOperationMode mode) {
    zt_logging::runGuarded(validateRemarksTask(transactionId, std::move(products), std::move(mode)),
                           kStockTransactionTag);
}

QCoro::Task<void> StockTransactionCubit::validateRemarksTask(qint64 transactionId,
                                                             std::vector<zt_core::StockProductDTO> products,
                                                             InventoryOperationMode mode) {
    if (busy_ || !services_.stockIn) co_return;
    busy_ = true;
    emitState(StockTransactionLoading{});
    zt_core::StockRemarkValidationRequest request;
    request.transactionID = transactionId;
    // A copy, because the products are needed again afterwards: for the review if sending fails,
    // for the stock lines if it succeeds.
    request.validationProducts = products;
    QPointer<StockTransactionCubit> self(this);
    auto sending = services_.stockIn->stockRemarkValidation(std::move(request));
    const auto answer = co_await std::move(sending);
    if (!self) co_return;
    busy_ = false;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::StockRemarkValidationResponse>>(&answer)) {
        // The document is booked: the review comes back with its lines and
        // remarks, and Save sends the remarks alone again.
        emitState(StockTransactionError{failed->message});
        // Emitted second so that the cubit comes to rest on the review, the state that setRemark
        // and the next submission look for.
        emitState(StockValidationRequired{std::move(products), transactionId, std::move(mode)});
        co_return;
    }
    std::vector<zt_core::InventoryUpdate> items;
    // The totals cover the reviewed lines only. Lines added from agreeing_ move stock but do not
    // count: two reviewed lines of 3 and 4 report 2 products and a quantity of 7, however many
    // agreed.
    double totalQuantity = 0;
    for (const zt_core::StockProductDTO& product : products) {
        items.push_back(zt_core::InventoryUpdate::fromDiscrepancy(product));
        totalQuantity += product.quantity;
    }
    // A count sets the counted lines; a document that moves stock also moves
    // the lines the back office agreed with.
    if (!std::holds_alternative<StockValidationMode>(mode)) {
        items.insert(items.end(), agreeing_.begin(), agreeing_.end());
    }
    // Emptied in either case, so that lines of this document cannot be moved again with a later
    // one.
    agreeing_.clear();
    auto moving = updateInventory(std::move(items), mode);
    zt_logging::runGuarded(std::move(moving), kStockTransactionTag);
    emitState(AddStockTransactionResult{zt_core::AddStockStatusModel::afterValidation(
        transactionId, static_cast<qint64>(products.size()), totalQuantity)});
}

// Edits a copy of the review and emits it as a new state, so listeners see the change. Outside a
// review, or for a line past its end, the remark is dropped.
void StockTransactionCubit::setRemark(std::size_t line, QString remark) {
    const auto* waiting = std::get_if<StockValidationRequired>(&state());
    if (!waiting || line >= waiting->products.size()) return;
    StockValidationRequired next = *waiting;
    next.products[line].remarks = std::move(remark);
    emitState(std::move(next));
}

QCoro::Task<void> StockTransactionCubit::updateInventory(std::vector<zt_core::InventoryUpdate> items,
                                                         InventoryOperationMode mode) {
    const std::optional<InventoryUpdateType> type = inventoryModeRow(mode).localUpdate;
    // A mode without a localUpdate leaves the local stock as it is, and so does an empty list or a
    // missing inventory service.
    if (!type || items.empty() || !services_.inventory) co_return;
    // Members are read only up to this call, so no QPointer is kept; code added after the wait
    // that uses the cubit would need one.
    auto moving = services_.inventory->updateInventory(InventoryUpdateParam{std::move(items), *type});
    const zt_core::Resource<bool> moved = co_await std::move(moving);
    // The failure is logged and no state is emitted, because the document itself is already booked
    // and its result is reported separately.
    if (const auto* failed = std::get_if<zt_core::Error<bool>>(&moved)) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("[StockTransactionCubit] The local stock was not moved: %1").arg(failed->message),
            kStockTransactionTag);
    }
}

}  // namespace rodi
