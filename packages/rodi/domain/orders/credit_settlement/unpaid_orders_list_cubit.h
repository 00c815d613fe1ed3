#pragma once

// A customer's unpaid orders (or sales orders), found by phone number for the
// on-credit page.

#include <functional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/unpaid_orders_response.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/network/resource.h"

namespace rodi {

enum class OrderFilter { order, salesOrder };

struct UnpaidOrdersListInitial {};
struct UnpaidOrdersListLoading {};
struct UnpaidOrdersListResult {
    std::vector<UnpaidOrder> orders;
    UnpaidOrdersResponse response;
};
struct UnpaidOrdersListError {
    QString message;
};
using UnpaidOrdersListState =
    std::variant<UnpaidOrdersListInitial, UnpaidOrdersListLoading, UnpaidOrdersListResult, UnpaidOrdersListError>;

class UnpaidOrdersListCubit : public zt_core::Cubit<UnpaidOrdersListState> {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<zt_core::Resource<UnpaidOrdersResponse>>(QString mobile, bool isSalesOrder)>;
    // The registered UnpaidOrdersUseCase when none is given.
    explicit UnpaidOrdersListCubit(Fetch fetch = {}, QObject* parent = nullptr);

    // Loading, then Result or Error. A newer search supersedes one still
    // out: the older answer is dropped.
    QCoro::Task<void> fetchUnpaidOrders(QString mobile, bool isSalesOrder);
    // The same fetch without a state of its own: the dues read again just
    // before a payment, whose caller decides what the list shows. Never
    // throws.
    QCoro::Task<zt_core::Resource<UnpaidOrdersResponse>> readAgain(QString mobile, bool isSalesOrder);
    // Shows a list read by readAgain, superseding any search still out.
    void showRead(const UnpaidOrdersResponse& response);
    // The kind of the list last asked for.
    bool lastWasSalesOrder() const { return lastSalesOrder_; }

private:
    Fetch fetch_;
    quint64 generation_ = 0;
    bool lastSalesOrder_ = false;
};

}  // namespace rodi
