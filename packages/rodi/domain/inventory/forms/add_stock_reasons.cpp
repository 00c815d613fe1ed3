/*
 * Decides which reasons for adding stock an employee may choose, builds the request for the chosen
 * document, and maps the fetched document to cart lines. Permission answers become Restrictions,
 * which offeredReasons() uses to narrow the table in reasonRows(). A reason and a typed id then
 * become a SourceRequest through sourceRequestFor(). The map functions and the id functions read
 * the response that comes back, and treat a missing summary or list as a normal case. Nothing here
 * keeps state between calls apart from the constant table.
 */
#include "rodi/domain/inventory/forms/add_stock_reasons.h"

#include "rodi/domain/inventory/purchase_orders/purchase_order_cart_item_mapper.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi::add_stock {

// The order of the rows is the order in which reasons are offered. The table is built once and
// lives until the program ends, so the pointers reasonRow() hands out stay valid and must not be
// deleted.
const std::vector<ReasonRow>& reasonRows() {
    static const std::vector<ReasonRow> rows{
        {kNewStock, "New Stock Received", ""},
        {kPurchaseOrder, "Purchase Order", "Enter PO ID"},
        {kTransferStock, "Stock Transfer", "Enter Stock Transfer ID"},
        {kStockRequisition, "Stock Requisition", "Enter Requisition ID"},
        {kVendorBill, "Vendor Bill", "Enter Vendor Bill ID"},
    };
    return rows;
}

const ReasonRow* reasonRow(const QString& key) {
    for (const ReasonRow& row : reasonRows()) {
        if (key == QLatin1String(row.key)) return &row;
    }
    return nullptr;
}

// A failed check counts as held. These permissions narrow the choice, so an error leads to fewer
// reasons: Error gives true, and a Result gives its own value.
bool heldBy(const zt_core::Resource<bool>& answer) {
    const auto* result = std::get_if<zt_core::Result<bool>>(&answer);
    return !result || result->data;
}

PermissionAsk registeredPermissionAsk() {
    return [](qint64 employeeId, QString key) -> QCoro::Task<zt_core::Resource<bool>> {
        std::shared_ptr<zt_auth::VerifyEmployeePermissionUseCase> verify;
        // An exception from the look-up is swallowed so that it ends like a missing use case:
        // verify stays null and the caller gets an Error, which heldBy() reads as held.
        try {
            verify = zt_core::CoreDependencyInjection::inject<zt_auth::VerifyEmployeePermissionUseCase>();
        } catch (...) {
        }
        if (!verify) co_return zt_core::Error<bool>{QStringLiteral("Permissions are not available"), -1};
        // verify is a local of the coroutine, so the use case stays alive until its answer is in.
        auto asking = verify->call(employeeId, std::move(key));
        co_return co_await std::move(asking);
    };
}

// Without an employee or a way to ask, both restrictions apply, the same outcome as two failed
// checks. The two questions are asked in turn, the second after the first is answered.
QCoro::Task<Restrictions> resolveRestrictions(std::optional<qint64> employeeId, PermissionAsk ask) {
    if (!employeeId || !ask) co_return Restrictions{true, true};
    Restrictions out;
    auto requisition = ask(*employeeId, QString::fromLatin1(kRequisitionOnlyKey));
    out.requisitionOnly = heldBy(co_await std::move(requisition));
    auto transfer = ask(*employeeId, QString::fromLatin1(kTransferOnlyKey));
    out.transferOnly = heldBy(co_await std::move(transfer));
    co_return out;
}

// With no restriction, four reasons are offered and new stock is selected. With both, transfer and
// requisition remain and transfer is selected, as its row comes first. With requisitionOnly alone,
// requisition is the one choice.
OfferedReasons offeredReasons(const Restrictions& restrictions) {
    OfferedReasons offered;
    const bool narrowed = restrictions.requisitionOnly || restrictions.transferOnly;
    for (const ReasonRow& row : reasonRows()) {
        const QString key = QString::fromLatin1(row.key);
        // Skipped whatever the restrictions are, although the table has its row and
        // sourceRequestFor() can build its request.
        if (key == QLatin1String(kVendorBill)) continue;
        const bool shown = !narrowed || (key == QLatin1String(kTransferStock) && restrictions.transferOnly) ||
                           (key == QLatin1String(kStockRequisition) && restrictions.requisitionOnly);
        if (shown) offered.keys.push_back(key);
    }
    // front() needs at least one key. That holds because each restriction lets its own row
    // through; a change to the table or to the test above must keep it so.
    offered.selected = offered.keys.front();
    return offered;
}

// Trims the typed id but does not judge it, so a blank one still yields a request. New stock and
// unknown keys have no source document and give nullopt.
std::optional<SourceRequest> sourceRequestFor(const QString& reasonKey, const QString& typedId, qint64 userId) {
    const QString id = typedId.trimmed();
    if (reasonKey == QLatin1String(kPurchaseOrder)) {
        return SourceRequest{zt_core::PurchaseOrderRequest{id, userId, QStringLiteral("STOCK_IN")}};
    }
    if (reasonKey == QLatin1String(kTransferStock)) {
        return SourceRequest{zt_core::StockTransactionRequest::typed(id, userId)};
    }
    if (reasonKey == QLatin1String(kStockRequisition)) {
        return SourceRequest{zt_core::StockRequisitionRequest::typed(id, userId)};
    }
    if (reasonKey == QLatin1String(kVendorBill)) return SourceRequest{zt_core::VendorBillDetailRequest{id}};
    return std::nullopt;
}

namespace {

// Shared by transfers and requisitions. For 10 pieces at a cost of 25 the line holds price 25 and
// quantity 10, worth 250; with 250 as the price it would come to 2500.
zt_core::CartItem lineOf(const zt_core::StockRequisitionDetailDto& detail) {
    zt_core::CartItem line;
    line.productId = detail.productID;
    line.name = detail.productName;
    line.qty = detail.quantity;
    // The cart prices a line at its unit price times its quantity, as the
    // catalogue's lines are: the document's line total as the price would
    // book that many times the goods' worth.
    line.price = detail.costPrice;
    line.actualPrice = detail.costPrice;
    line.priceIncludesTaxes = false;
    return line;
}

}  // namespace

std::vector<zt_core::CartItem> mapPurchaseOrderItems(const zt_core::PurchaseOrderResponse& response) {
    // Tax inclusion is stated once for the document, in its first summary, and applied to all
    // lines. Without a summary the prices count as exclusive.
    const bool inclusive =
        !response.purchaseOrderSummary.empty() && response.purchaseOrderSummary.front().isPriceInclusive == 1;
    std::vector<zt_core::CartItem> lines;
    lines.reserve(response.purchaseOrderDetail.size());
    for (const zt_core::PurchaseOrderItemDto& item : response.purchaseOrderDetail) {
        zt_core::CartItem line;
        line.productId = item.productID;
        line.name = item.productName;
        line.qty = item.quantityOrdered;
        line.price = item.productActualPrice;
        line.actualPrice = item.productActualPrice;
        line.priceIncludesTaxes = inclusive;
        line.taxIds = parsePurchaseOrderIds(item.taxIDs);
        // Here the sub id is the item's own. Transfer and requisition lines carry the id of their
        // whole document in the same field.
        line.purchaseOrderSubId = item.purchaseOrderSubID;
        lines.push_back(std::move(line));
    }
    return lines;
}

// nullopt means the answer had no detail list, while an empty vector means the list was there
// without entries.
std::optional<std::vector<zt_core::CartItem>> mapStockTransferItems(const zt_core::AddStockTransferResponse& response) {
    if (!response.transactionDetail) return std::nullopt;
    // Read once for all lines. If the summary has no id above 0, the lines are still made, without
    // a sub id.
    const std::optional<qint64> transfer = stockTransferIdOf(response);
    std::vector<zt_core::CartItem> lines;
    lines.reserve(response.transactionDetail->size());
    for (const zt_core::StockRequisitionDetailDto& detail : *response.transactionDetail) {
        zt_core::CartItem line = lineOf(detail);
        line.purchaseOrderSubId = transfer;
        // An id of 0 or -1 names no batch: the line moves the product's own stock.
        if (detail.batchVariantID > 0) {
            line.batchVariantId = detail.batchVariantID;
            line.batchVariant = zt_core::BatchVariant::stockIn(detail.batchVariantID, detail.batchVariantName);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::vector<zt_core::CartItem>> mapRequisitionItems(const zt_core::RequisitionResponse& response) {
    if (!response.requisitionDetail) return std::nullopt;
    // Read straight from the summary, because the line needs the number and requisitionIdOf()
    // returns text. It stays unset when there is no summary.
    std::optional<qint64> requisition;
    if (response.requisitionSummary && !response.requisitionSummary->empty()) {
        requisition = response.requisitionSummary->front().requisitionID;
    }
    std::vector<zt_core::CartItem> lines;
    lines.reserve(response.requisitionDetail->size());
    for (const zt_core::StockRequisitionDetailDto& detail : *response.requisitionDetail) {
        zt_core::CartItem line = lineOf(detail);
        line.purchaseOrderSubId = requisition;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<QString> purchaseOrderIdOf(const zt_core::PurchaseOrderResponse& response) {
    if (response.purchaseOrderSummary.empty()) return std::nullopt;
    const QString id = response.purchaseOrderSummary.front().purchaseOrderID.trimmed();
    // The id is text here, so the values that stand for no document are compared as strings, after
    // trimming: " 0 " is refused as well.
    if (id.isEmpty() || id == QLatin1String("0") || id == QLatin1String("-1")) return std::nullopt;
    return id;
}

std::optional<qint64> stockTransferIdOf(const zt_core::AddStockTransferResponse& response) {
    // The summary list can be absent or empty, and both must be ruled out before front().
    if (!response.transactionSummary || response.transactionSummary->empty()) return std::nullopt;
    const qint64 id = response.transactionSummary->front().transactionID;
    if (id <= 0) return std::nullopt;
    return id;
}

// Applies the same test as the transfer's id, but returns the number as text.
std::optional<QString> requisitionIdOf(const zt_core::RequisitionResponse& response) {
    if (!response.requisitionSummary || response.requisitionSummary->empty()) return std::nullopt;
    const qint64 id = response.requisitionSummary->front().requisitionID;
    if (id <= 0) return std::nullopt;
    return QString::number(id);
}

AddStockMode newStockMode(const zt_core::InventoryHub& ownStore, const QString& invoiceNumber,
                          std::optional<zt_core::Vendor> vendor, std::optional<QDateTime> invoiceDate,
                          std::optional<QString> remark) {
    // Starts from the empty mode and fills in the invoice fields and the destination; no source
    // document id is set here, since new stock has none.
    AddStockMode mode = AddStockMode::empty();
    mode.destination = ownStore;
    mode.invoiceNumber = invoiceNumber.trimmed();
    mode.vendor = std::move(vendor);
    mode.invoiceDate = std::move(invoiceDate);
    mode.remark = std::move(remark);
    return mode;
}

// Compares without regard to case, in the first summary. An answer without a summary is not
// fulfilled, so the cubit goes on to its id test and reports that no document was found.
bool alreadyFulfilled(const zt_core::PurchaseOrderResponse& response) {
    if (response.purchaseOrderSummary.empty()) return false;
    return response.purchaseOrderSummary.front().fulfillmentStatus.toLower() == QLatin1String("fulfilled");
}

}  // namespace rodi::add_stock
