#pragma once

// The held (parked) sales of this terminal: the list, their count, a
// deletion, and the cashier's choice of one to bill. One holder is shared by
// a selling screen and the held-order pages it opens: the pages add
// `CreateBill` and the screen, listening, restores the order into its cart.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/hold_order_restore_mapper.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct HoldOrderInitial {};
struct HoldOrderLoading {};
// Never empty; newest order time first.
struct HoldOrderResult {
    std::vector<zt_core::HoldOrder> holdOrders;
};
struct NoHoldOrders {};
// At least 1.
struct HoldOrdersCountState {
    int count = 0;
};
struct HoldOrderDeleted {
    QString orderId;
};
struct HoldOrderError {
    QString message;
};
struct CreateHoldOrderBill {
    zt_core::HoldOrder holdOrder;
};
using HoldOrderState = std::variant<HoldOrderInitial, HoldOrderLoading, HoldOrderResult, NoHoldOrders,
                                    HoldOrdersCountState, HoldOrderDeleted, HoldOrderError, CreateHoldOrderBill>;

// The number a held-order counter shows for a state: the count, the size of
// a list, 0 for none or nothing read yet; no number for the others, so a counter keeps the one
// it has through a load or a deletion.
std::optional<int> holdOrderCounterOf(const HoldOrderState& state);

struct GetHoldOrders {};
struct GetHoldOrderCount {};
struct DeleteHoldOrder {
    QString orderId;
};
// A held order chosen on the held-order pages, to be billed by the screen.
struct CreateBill {
    zt_core::HoldOrder holdOrder;
};
using HoldOrderEvent = std::variant<GetHoldOrders, GetHoldOrderCount, DeleteHoldOrder, CreateBill>;

class HoldOrderBloc : public zt_core::Bloc<HoldOrderEvent, HoldOrderState> {
    Q_OBJECT
public:
    // Where the holder reads and deletes; an empty member: the registered
    // held-order use case, looked up at each call.
    struct Sources {
        std::function<QCoro::Task<int>()> count;  // throws on a failed read
        std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::HoldOrder>>>()> list;
        std::function<QCoro::Task<zt_core::Resource<int>>(QString)> deleteOrder;  // the rows deleted
    };
    // GetHoldOrders: Loading, then the list or NoHoldOrders, or the error.
    // GetHoldOrderCount: Loading, then the count or NoHoldOrders (never 0).
    // DeleteHoldOrder: Loading, Deleted (or "Deletion Not Success" when
    // nothing was stored under the id) and a reload; a failure: its message only.
    // CreateBill: CreateHoldOrderBill at once; the stored order stays.
    explicit HoldOrderBloc(Sources sources = {}, QObject* parent = nullptr);

private:
    Sources sources_;
};

}  // namespace rodi
