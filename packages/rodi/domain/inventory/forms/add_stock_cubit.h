#pragma once

#include <functional>
#include <optional>
#include <vector>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/forms/add_stock_reasons.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct AddStockInitial {};
struct AddStockLoading {};
struct AddStockError {
    QString message;
};
// A purchase order, or a vendor bill (the same answer).
struct PurchaseOrderResult {
    zt_core::PurchaseOrderResponse response;
};
struct StockRequisitionResult {
    zt_core::RequisitionResponse response;
};
struct StockTransferResult {
    zt_core::AddStockTransferResponse response;
};
using AddStockState = std::variant<AddStockInitial, AddStockLoading, AddStockError, PurchaseOrderResult,
                                   StockRequisitionResult, StockTransferResult>;

// The source document the reason step receives against, fetched by its
// typed id. Each load emits Loading, then one result or an Error with the
// back office's message; a load asked while one runs is dropped, so a
// second Enter fetches nothing more.
class AddStockCubit : public zt_core::Cubit<AddStockState> {
    Q_OBJECT
public:
    // Where each document is read from; the registered use cases when empty.
    struct Sources {
        std::function<QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>>(zt_core::PurchaseOrderRequest)>
            purchaseOrder;
        std::function<QCoro::Task<zt_core::Resource<zt_core::RequisitionResponse>>(zt_core::StockRequisitionRequest)>
            requisition;
        std::function<QCoro::Task<zt_core::Resource<zt_core::AddStockTransferResponse>>(zt_core::StockTransactionRequest)>
            transfer;
        std::function<QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>>(zt_core::VendorBillDetailRequest)>
            vendorBill;
    };
    explicit AddStockCubit(Sources sources = {}, QObject* parent = nullptr);

    // "PO Already Fulfilled" instead of an order that was received already.
    QCoro::Task<void> getPurchaseOrderDetail(zt_core::PurchaseOrderRequest request);
    QCoro::Task<void> getStockRequisitionDetail(zt_core::StockRequisitionRequest request);
    QCoro::Task<void> getStockTransactionDetail(zt_core::StockTransactionRequest request);
    QCoro::Task<void> getVendorBillDetail(zt_core::VendorBillDetailRequest request);
    // The load of whichever request it is.
    QCoro::Task<void> load(add_stock::SourceRequest request);

    bool loading() const { return std::holds_alternative<AddStockLoading>(state()); }

    // An answer that names no document (no summary, or no id in it) is
    // refused with this, rather than opening lines that nothing locks.
    static inline const QString kNoDocument = QStringLiteral("No document was found for this ID");
    static inline const QString kAlreadyFulfilled = QStringLiteral("PO Already Fulfilled");

private:
    Sources sources_;
};

// What a fetched document opens: the mode naming it (so the operation page
// locks its lines) and its lines; none for any other state.
struct AddStockOpening {
    AddStockMode mode;
    std::vector<zt_core::CartItem> lines;
};
std::optional<AddStockOpening> addStockOpening(AddStockMode mode, const AddStockState& state);

}  // namespace rodi
