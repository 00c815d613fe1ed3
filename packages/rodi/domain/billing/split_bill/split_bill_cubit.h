#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_core/models/sale/cart_item.h"

namespace rodi {

// One bill to print: its order as read after the split, its lines with the
// bill's quantities and the amounts to print.
struct SplitBillPrintJob {
    zt_core::OrderDTO order;
    std::vector<zt_core::CartItem> items;
    zt_core::AmountDetail amountDetail;
};

struct SplitBillInitial {};
struct SplitBillSaving {};
struct SplitBillSuccess {
    zt_core::OrderDTO order;  // the source order after the split
    zt_core::SplitBillSaveRequest request;
    std::vector<SplitBillPrintJob> printJobs;
    // The split is stored, but an order could not be read back: the jobs of
    // that order come from the request. The read's message, to show.
    std::optional<QString> warning;
};
struct SplitBillFailure {
    QString message;
};
using SplitBillState = std::variant<SplitBillInitial, SplitBillSaving, SplitBillSuccess, SplitBillFailure>;

using SplitBillPrintLines = std::vector<std::pair<QString, std::vector<zt_core::CartItem>>>;

// Stores a split through the fine-dining order use case, reads the orders
// back and makes one print job per bill.
class SplitBillCubit : public zt_core::Cubit<SplitBillState> {
    Q_OBJECT
public:
    explicit SplitBillCubit(std::shared_ptr<DedoDodiOrderUseCase> orders, QObject* parent = nullptr);

    QCoro::Task<void> saveAndSync(zt_core::SplitBillSaveRequest request, SplitBillPrintLines printItemsByOrderId);

    // The amounts of Bill 1 for the source, of the target's snapshot for a
    // target; the order's total as a plain amount without a snapshot.
    static zt_core::AmountDetail amountDetailForOrder(const zt_core::OrderDTO& order,
                                                      const zt_core::SplitBillSaveRequest& request);

private:
    std::shared_ptr<DedoDodiOrderUseCase> orders_;
};

}  // namespace rodi
