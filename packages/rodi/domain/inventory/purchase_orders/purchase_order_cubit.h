#pragma once

// The purchase-order list: the orders the back office holds for this device
// in a range of days, the id search on the till and which order the detail
// pane shows.

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct PurchaseOrderInitial {};
struct PurchaseOrderLoading {};
struct PurchaseOrdersResult {
    zt_core::PurchaseOrders purchaseOrders;  // at least one order
};
struct PurchaseOrderEmpty {};
struct PurchaseOrderError {
    QString message;
};
using PurchaseOrderState =
    std::variant<PurchaseOrderInitial, PurchaseOrderLoading, PurchaseOrdersResult, PurchaseOrderEmpty, PurchaseOrderError>;

// The body of a load: the device and the local calendar days of the range's
// ends as "yyyy-MM-dd" (times dropped).
zt_core::PurchaseOrderDetailRequest purchaseOrderRequestOf(const QString& deviceId, const QDateTime& from,
                                                           const QDateTime& to);

// The positions of the orders whose "purchaseOrderID" contains the search
// text, both lower-cased, in answer order; a text that is blank once trimmed
// keeps them all.
std::vector<int> filterPurchaseOrders(const std::vector<zt_core::PurchaseOrder>& orders, const QString& search);

// The first-visible rule of a window that shows the detail beside the list:
// the position of the order to select, or none when the selection stays
// (a small window, nothing kept, or the selected id among the kept ones).
std::optional<int> firstVisibleSelection(const std::vector<zt_core::PurchaseOrder>& orders,
                                         const std::vector<int>& kept, const std::optional<QString>& selectedId,
                                         bool large);

class PurchaseOrderCubit : public zt_core::Cubit<PurchaseOrderState> {
    Q_OBJECT
public:
    using Fetch =
        std::function<QCoro::Task<zt_core::Resource<zt_core::PurchaseOrders>>(zt_core::PurchaseOrderDetailRequest)>;
    // The registered PurchaseOrderUseCase when none is given.
    explicit PurchaseOrderCubit(Fetch fetch = {}, QObject* parent = nullptr);

    // Loading, then Result with the orders, Empty when there are none or the
    // back office's message contains "No data found", else Error with the
    // message. When ranges change quickly the newest load decides: an older
    // answer arriving later is dropped, so the list matches the date card.
    QCoro::Task<void> getPurchaseOrders(zt_core::PurchaseOrderDetailRequest request);

private:
    Fetch fetch_;
    quint64 generation_ = 0;
};

}  // namespace rodi
