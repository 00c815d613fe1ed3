#pragma once

// One order's detail for the order screens: from the server, or from the
// till's own tables while the order (or its full void) waits in the outbox,
// and from those tables again when the server fails. Fetched again, through
// the loading state, whenever the till's orders or the outbox change.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/local_order_changes.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/network/resource.h"
#include "zt_database/entities/order_item_rows.h"
#include "zt_database/entities/order_rows.h"

namespace zt_database {
class OrderDao;
class OrderItemDao;
class OrderTransactionDao;
class SyncOutboxDao;
}  // namespace zt_database

namespace rodi {

struct OrderDetailInitial {};
struct OrderDetailLoading {};
struct OrderDetailResult {
    zt_core::OrderDetail detail;
};
struct OrderDetailError {
    QString message;
};
using OrderDetailState = std::variant<OrderDetailInitial, OrderDetailLoading, OrderDetailResult, OrderDetailError>;

// The sync marks of a detail built from the till's tables.
inline constexpr const char* kLocalUnsynced = "LOCAL_UNSYNCED";
inline constexpr const char* kVoidPending = "VOID_PENDING";

// What the detail body lays out: the active and the refunded line groups.
struct OrderDetailViewData {
    std::vector<zt_core::GroupedOrderDetailItem> activeItems;
    std::vector<zt_core::GroupedOrderDetailItem> refundedItems;
    bool hasRefundedItems = false;
    bool isFullyRefunded = false;
    // A plain group counts its lines, a bundle group once.
    int activeItemCount() const;
};

struct OrderDetailServices {
    std::function<QCoro::Task<zt_core::Resource<zt_core::OrderDetail>>(zt_core::OrderDetailRequest)> detail;
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    std::shared_ptr<zt_database::OrderDao> orders;
    std::shared_ptr<zt_database::OrderItemDao> items;
    std::shared_ptr<zt_database::OrderTransactionDao> payments;
    std::function<std::optional<qint64>()> storeId;  // the signed-in store's
    LocalOrderChangesFactory changes;
    // The located use case and DAOs, the session's store; every member set.
    static OrderDetailServices fromLocator();
};

class OrderDetailCubit : public zt_core::Cubit<OrderDetailState> {
    Q_OBJECT
public:
    explicit OrderDetailCubit(OrderDetailServices services = OrderDetailServices::fromLocator(),
                              QObject* parent = nullptr);
    ~OrderDetailCubit() override;

    // Nothing for the order last asked for unless forced. Otherwise Loading,
    // then the local copy of an order whose void or whose own save waits in
    // the outbox, else the server's detail, else (the server failing) the
    // local copy or the server's message. A newer fetch supersedes one still
    // out: the older answer is dropped. Answers when its own answer is in.
    QCoro::Task<void> fetchOrderDetail(zt_core::OrderDetailRequest request, bool force = false);
    // Ends the change watch; the holder emits nothing afterwards.
    void close();

    // The groups reduced to their lines ordered above 0; empty groups dropped.
    static std::vector<zt_core::GroupedOrderDetailItem> activeOrderItems(
        const std::vector<zt_core::GroupedOrderDetailItem>& groups);
    // The groups reduced to their voided lines (a void quantity or the void
    // flag), but never a bundle line ordered below 0; empty groups dropped.
    static std::vector<zt_core::GroupedOrderDetailItem> refundedOrderItems(
        const std::vector<zt_core::GroupedOrderDetailItem>& groups);
    static OrderDetailViewData buildViewData(const zt_core::OrderDetail& detail);

    // The detail of an order row of the till: one plain group of its lines,
    // its stored payment lines when it is paid or settled (none stored, no
    // payment), an empty customer. The mark is LOCAL_UNSYNCED when the order
    // waits, else VOID_PENDING when its void waits; a store id that is not a
    // number gives 0.
    static zt_core::OrderDetail localDetail(const zt_database::Orders& row,
                                            const std::vector<zt_database::OrderItems>& items,
                                            const std::vector<zt_database::OrderTransactions>& payments,
                                            const QString& storeId, bool waiting, bool voidPending);

    const std::optional<QString>& lastOrderId() const { return lastOrderId_; }

private:
    void ensureLocalChangeWatchers();
    void onLocalChange();
    QCoro::Task<std::optional<zt_core::OrderDetail>> tryBuildLocalOrderDetail(bool waitingOnly, QString orderId,
                                                                            QString storeId);

    OrderDetailServices services_;
    std::optional<QString> lastOrderId_;
    std::unique_ptr<LocalOrderChanges> changes_;
    bool watchTried_ = false;
    bool closed_ = false;
    quint64 generation_ = 0;
};

}  // namespace rodi
