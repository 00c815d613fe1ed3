#pragma once

// The order history of the counter: the server's list for a request, fetched
// again without the loading state whenever the till's orders change.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/local_order_changes.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/requests/order_search_request.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/models/order/stored/order_detail_mapper.h"
#include "zt_core/network/resource.h"

namespace rodi {

class GetOrderSummaryUseCase;
class SearchOrdersUseCase;

struct OrderSummaryInitial {};
struct OrderSummaryLoading {};
struct OrderSummaryResult {
    zt_core::OrderSummary summary;
};
struct OrderSummaryEmpty {};
struct OrderSummaryError {
    QString message;
};
using OrderSummaryState =
    std::variant<OrderSummaryInitial, OrderSummaryLoading, OrderSummaryResult, OrderSummaryEmpty, OrderSummaryError>;

struct OrderSummaryServices {
    std::function<QCoro::Task<zt_core::Resource<zt_core::OrderSummary>>(zt_core::OrderSummaryRequest)> summary;
    std::function<QCoro::Task<zt_core::Resource<zt_core::OrderSearchList>>(zt_core::OrderSearchRequest)> search;
    std::function<std::optional<qint64>()> storeId;  // the signed-in store's
    LocalOrderChangesFactory changes;                // LocalOrderChanges::forCurrentDatabase
    // The located use cases and the session's store; every member set.
    static OrderSummaryServices fromLocator();
};

class OrderSummaryCubit : public zt_core::Cubit<OrderSummaryState> {
    Q_OBJECT
public:
    explicit OrderSummaryCubit(OrderSummaryServices services = OrderSummaryServices::fromLocator(),
                               QObject* parent = nullptr);
    ~OrderSummaryCubit() override;

    // Remembers the request, starts the change watch on the first call,
    // emits Loading when asked, then Result, Empty (no orders) or Error. A
    // newer fetch supersedes one still out: the older answer is dropped.
    // Answers when its own answer is in.
    QCoro::Task<void> fetchOrderSummary(zt_core::OrderSummaryRequest request, bool showLoading = true);
    // The suggestions for the search box: by phone in the "Customer Phone"
    // mode, else by order id; none, without a request, for fewer than 10 or
    // 3 characters, and none for a failed search.
    QCoro::Task<std::vector<zt_core::OrderSearchItem>> searchOrders(QString text, QString searchMode);
    // Ends the change watch; the holder emits nothing afterwards.
    void close();

    const std::optional<zt_core::OrderSummaryRequest>& lastRequest() const { return lastRequest_; }
    bool isWatching() const { return static_cast<bool>(changes_); }

private:
    void ensureLocalChangeWatchers();
    void onLocalChange();

    OrderSummaryServices services_;
    std::optional<zt_core::OrderSummaryRequest> lastRequest_;
    std::unique_ptr<LocalOrderChanges> changes_;
    bool watchTried_ = false;
    bool closed_ = false;
    quint64 generation_ = 0;
};

}  // namespace rodi
