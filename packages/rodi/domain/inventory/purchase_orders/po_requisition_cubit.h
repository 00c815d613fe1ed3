#pragma once

// The requisitions a purchase order can be started from, and the detail of
// the one picked.

#include <memory>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_requisition_item_dto.h"

namespace rodi {

class StockRequisitionUseCase;

struct PoRequisitionInitial {};
struct PoRequisitionLoading {};
struct PoRequisitionResult {
    std::vector<zt_core::StockRequisitionItemDto> requisitions;  // at least one
};
struct PoRequisitionEmpty {};
struct PoRequisitionError {
    QString message;
};
struct PoRequisitionDetailResult {
    zt_core::RequisitionResponse requisition;
};
using PoRequisitionState = std::variant<PoRequisitionInitial, PoRequisitionLoading, PoRequisitionResult,
                                        PoRequisitionEmpty, PoRequisitionError, PoRequisitionDetailResult>;

class PoRequisitionCubit : public zt_core::Cubit<PoRequisitionState> {
    Q_OBJECT
public:
    // The registered StockRequisitionUseCase when none is given.
    explicit PoRequisitionCubit(std::shared_ptr<StockRequisitionUseCase> useCase = nullptr, QObject* parent = nullptr);

    // Loading, then Result (a non-empty list, kept in `requisitions`), Empty
    // or Error with the message.
    QCoro::Task<void> getPoRequisitions();
    // Loading, then DetailResult or Error with the message.
    QCoro::Task<void> getStockRequisitionDetail(zt_core::StockRequisitionRequest request);

    // The last non-empty list loaded.
    const std::vector<zt_core::StockRequisitionItemDto>& requisitions() const { return requisitions_; }

private:
    std::shared_ptr<StockRequisitionUseCase> useCase_;
    std::vector<zt_core::StockRequisitionItemDto> requisitions_;
};

}  // namespace rodi
