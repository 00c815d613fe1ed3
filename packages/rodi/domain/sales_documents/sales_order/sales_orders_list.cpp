/*
 * Loads the sales orders of a date range for the signed-in chain and store, and searches the
 * loaded list. The range lives in the cubit's state: setRange stores a new one and then runs load,
 * which builds its request from that state. When loads overlap, only the one started last may
 * publish its answer. The search and the request builder are plain functions that work on their
 * arguments alone.
 */
#include "rodi/domain/sales_documents/sales_order/sales_orders_list.h"

#include "zt_auth/session/session_manager.h"

namespace rodi {

// On 17 March at 14:30 this gives 1 March 00:00 to 17 March 14:30; on the first of a month it
// covers just that day so far.
SalesOrdersRange SalesOrdersRange::monthToDate(const QDateTime& now) {
    const QDate today = now.date();
    return {QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)), now};
}

QString SalesOrdersRange::cardText() const {
    return start.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" to ") + end.toString(QStringLiteral("dd-MM-yyyy"));
}

// A missing chain or store is sent as 0. Only the dates of the range go out, its times are
// dropped, and the other filters are all left open with ALL.
zt_core::GetSalesOrdersRequest salesOrdersRequest(const SalesOrdersRange& range, std::optional<qint64> chainId,
                                                  std::optional<qint64> storeId) {
    zt_core::GetSalesOrdersRequest request;
    request.chainID = chainId.value_or(0);
    request.storeID = storeId ? QString::number(*storeId) : QStringLiteral("0");
    request.fromDate = range.start.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.toDate = range.end.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString all = QStringLiteral("ALL");
    request.channelID = all;
    request.status = all;
    request.regionID = all;
    request.counterID = all;
    return request;
}

// Returns positions in `orders`, in list order, so they hold only for that same list. A blank
// query gives no positions, not all of them, and the caller has to tell that apart from a search
// without a match.
std::vector<int> searchSalesOrders(const std::vector<zt_core::SalesOrderSummary>& orders, const QString& query) {
    const QString needle = query.trimmed().toLower();
    std::vector<int> out;
    if (needle.isEmpty()) return out;
    for (int i = 0; i < static_cast<int>(orders.size()); ++i) {
        const zt_core::SalesOrderSummary& order = orders[static_cast<std::size_t>(i)];
        if (order.salesOrderID.toLower().contains(needle) || order.customerName.value_or(QString()).toLower().contains(needle) ||
            order.customerPhone.value_or(QString()).contains(needle)) {
            out.push_back(i);
        }
    }
    return out;
}

SalesOrdersListCubit::SalesOrdersListCubit(std::shared_ptr<GetSalesOrdersUseCase> orders, SalesOrdersRange range,
                                           QObject* parent)
    : Cubit(SalesOrdersState{SalesOrdersStatus::loading, std::move(range)}, parent), orders_(std::move(orders)) {}

QCoro::Task<void> SalesOrdersListCubit::load() {
    const quint64 call = ++calls_;
    auto emitNext = emitter();
    // Copied from the current state, so the orders already loaded stay in it while the new ones
    // are fetched.
    SalesOrdersState loading = state();
    loading.status = SalesOrdersStatus::loading;
    emitState(loading);
    const auto& session = zt_auth::SessionManager::instance();
    auto request = salesOrdersRequest(state().range, session.chainID(), session.storeID());
    const auto orders = orders_;
    const auto answer = co_await orders->call(std::move(request));
    // Tested before any member is used after the wait: the cubit may be gone, or a newer load may
    // have taken over.
    if (!emitNext.isAlive() || call != calls_) co_return;
    SalesOrdersState next = state();
    if (const auto* ok = std::get_if<zt_core::Result<zt_core::SalesOrderListResponse>>(&answer)) {
        next.status = SalesOrdersStatus::success;
        // A new list is made instead of changing the old one, so whoever still holds the earlier
        // pointer keeps an unchanged list.
        next.orders = std::make_shared<const std::vector<zt_core::SalesOrderSummary>>(ok->data.orders);
        next.message.reset();
    } else {
        // The orders are not touched on an error, so the last loaded list stays beside the
        // message.
        next.status = SalesOrdersStatus::error;
        next.message = std::get<zt_core::Error<zt_core::SalesOrderListResponse>>(answer).message;
    }
    emitNext(std::move(next));
}

QCoro::Task<void> SalesOrdersListCubit::setRange(SalesOrdersRange range) {
    SalesOrdersState next = state();
    next.range = std::move(range);
    // Has to come before load, which reads the range from the state; the other way round the old
    // range would be requested.
    emitState(std::move(next));
    co_await load();
}

// An exact, case-sensitive match, unlike the search. The pointer leads into the current list and
// may dangle once a later load replaces it; null when the id is not in it.
const zt_core::SalesOrderSummary* SalesOrdersListCubit::find(const QString& salesOrderID) const {
    for (const auto& order : *state().orders) {
        if (order.salesOrderID == salesOrderID) return &order;
    }
    return nullptr;
}

}  // namespace rodi
