#pragma once

// How receiving stock starts: the reasons a clerk may receive through, as
// the two restriction keys narrow them, the request that fetches a source
// document, and the rules that turn a fetched document into locked cart
// lines and a mode that names it. Headless, so the tables are tested
// without a widget.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/inventory_operation_mode.h"
#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/network/resource.h"

namespace rodi::add_stock {

inline constexpr const char* kNewStock = "new_stock";
inline constexpr const char* kPurchaseOrder = "po";
inline constexpr const char* kTransferStock = "transfer_stock";
inline constexpr const char* kStockRequisition = "stock_requisition";
// Understood by Next, never offered.
inline constexpr const char* kVendorBill = "vendor_bill";

inline constexpr const char* kRequisitionOnlyKey = "ENABLE_STOCK_IN_THROUGH_REQUISITION_ONLY";
inline constexpr const char* kTransferOnlyKey = "ENABLE_STOCK_IN_THROUGH_TRANSFER_ONLY";

struct ReasonRow {
    const char* key;
    const char* label;
    const char* idLabel;  // empty: no id field
};
// The four offered reasons in their order; then the vendor bill.
const std::vector<ReasonRow>& reasonRows();
const ReasonRow* reasonRow(const QString& key);

// Which restriction keys the employee holds.
struct Restrictions {
    bool requisitionOnly = false;
    bool transferOnly = false;
    bool operator==(const Restrictions&) const = default;
};

// One check's answer read the safe way: only a successful "no" leaves the
// employee unrestricted; a failed check counts as holding the key.
bool heldBy(const zt_core::Resource<bool>& answer);

// Asks whether the signed-in employee holds a key.
using PermissionAsk = std::function<QCoro::Task<zt_core::Resource<bool>>(qint64 employeeId, QString key)>;
// The registered `VerifyEmployeePermissionUseCase`; an Error when none is.
PermissionAsk registeredPermissionAsk();

// Both keys asked for the employee (the requisition key first). Without an
// employee nothing is asked and both count as held: receiving then goes
// through a transfer or a requisition only, which a restricted clerk may
// do too.
QCoro::Task<Restrictions> resolveRestrictions(std::optional<qint64> employeeId, PermissionAsk ask);

struct OfferedReasons {
    std::vector<QString> keys;  // in the rows' order
    QString selected;           // always one of the keys
    bool operator==(const OfferedReasons&) const = default;
};
// Neither key: all four, new stock selected. Requisition only: the
// requisition. Transfer only: the transfer. Both: the transfer, then the
// requisition, the transfer selected (the first offered reason, so Next
// never acts on a reason that is not shown).
OfferedReasons offeredReasons(const Restrictions& restrictions);

// The fetch a reason's Next sends; none for new stock (and any other key).
using SourceRequest = std::variant<zt_core::PurchaseOrderRequest, zt_core::StockTransactionRequest,
                                   zt_core::StockRequisitionRequest, zt_core::VendorBillDetailRequest>;
// The typed id goes trimmed, as a value of the body only.
std::optional<SourceRequest> sourceRequestFor(const QString& reasonKey, const QString& typedId, qint64 userId);

// The lines of a source document as cart lines, each read-only once the
// mode names the document. Every line is priced at its unit cost (price and
// actual price alike), so quantity times price is the line's worth: 4 at a
// cost of 2.5 is worth 10, never 4 times 10.
// Purchase order: one per item at "quantityOrdered", at "productActualPrice",
// its tax ids, price-inclusive when the first summary's "isPriceInclusive"
// is 1, its own sub id.
std::vector<zt_core::CartItem> mapPurchaseOrderItems(const zt_core::PurchaseOrderResponse& response);
// Transfer: at "costPrice", the batch variant of the line (a stock-in one;
// none for an id of 0 or below), the transfer's id as sub id. None without a
// detail list.
std::optional<std::vector<zt_core::CartItem>> mapStockTransferItems(const zt_core::AddStockTransferResponse& response);
// Requisition: at "costPrice", the requisition's id as sub id, no batch
// variant. None without a detail list. The purchase-order form takes a
// chosen requisition's lines by this rule too.
std::optional<std::vector<zt_core::CartItem>> mapRequisitionItems(const zt_core::RequisitionResponse& response);

// The document's id as the mode records it; none when the answer names no
// document (no summary, or an id that is empty or not above 0), which the
// holder reports as a failure instead of opening unlocked lines.
std::optional<QString> purchaseOrderIdOf(const zt_core::PurchaseOrderResponse& response);
std::optional<qint64> stockTransferIdOf(const zt_core::AddStockTransferResponse& response);
std::optional<QString> requisitionIdOf(const zt_core::RequisitionResponse& response);

// The new-stock mode the stock information step builds: the signed-in
// store as destination ("STORE"), the invoice number trimmed, the rest as
// chosen (each may stay empty), no document.
AddStockMode newStockMode(const zt_core::InventoryHub& ownStore, const QString& invoiceNumber,
                          std::optional<zt_core::Vendor> vendor, std::optional<QDateTime> invoiceDate,
                          std::optional<QString> remark);

// Whether the first summary says the order was received already
// ("fulfillmentStatus" "Fulfilled", any case); no summary is not.
bool alreadyFulfilled(const zt_core::PurchaseOrderResponse& response);

}  // namespace rodi::add_stock
