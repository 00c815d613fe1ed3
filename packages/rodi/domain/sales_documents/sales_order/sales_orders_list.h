#pragma once

// The store's sales orders for a date range (this month so far when the list
// opens), loaded in one request without paging. The search looks only at what
// was loaded and never sends anything: typed text never reaches a request.

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sales_order/get_sales_orders_request.h"
#include "zt_core/models/sales_order/sales_order_list_response.h"

namespace rodi {

struct SalesOrdersRange {
    QDateTime start;
    QDateTime end;

    // From the first day of `now`'s month at 00:00 to `now`: opened on
    // 14 May 2026 at 15:20 that is 2026-05-01 00:00 to 2026-05-14 15:20.
    static SalesOrdersRange monthToDate(const QDateTime& now);
    // "01-05-2026 to 14-05-2026", as the date card reads it.
    QString cardText() const;
};

// The list request: the range's days as "yyyy-MM-dd", the store as text
// ("0" without one), "ALL" as channel, status, region and counter; phone,
// customer, invoice status and order id stay null.
zt_core::GetSalesOrdersRequest salesOrdersRequest(const SalesOrdersRange& range, std::optional<qint64> chainId,
                                                  std::optional<qint64> storeId);

// Positions of the orders that match the query, trimmed and lower-cased, in
// list order: " SO-12 " finds SO-120 and so-12, not SO-0012. The id and the
// customer name are compared in any case, the phone as written; an empty
// query finds nothing.
std::vector<int> searchSalesOrders(const std::vector<zt_core::SalesOrderSummary>& orders, const QString& query);

enum class SalesOrdersStatus { loading, success, error };

struct SalesOrdersState {
    SalesOrdersStatus status = SalesOrdersStatus::loading;
    SalesOrdersRange range;
    // The last successful answer; an error leaves it for the search.
    std::shared_ptr<const std::vector<zt_core::SalesOrderSummary>> orders =
        std::make_shared<const std::vector<zt_core::SalesOrderSummary>>();
    std::optional<QString> message;
};

// The list's load. A load asked while another is out replaces it: an
// overtaken answer emits nothing, so an older answer never shows over a newer.
class SalesOrdersListCubit : public zt_core::Cubit<SalesOrdersState> {
    Q_OBJECT
public:
    SalesOrdersListCubit(std::shared_ptr<GetSalesOrdersUseCase> orders, SalesOrdersRange range,
                         QObject* parent = nullptr);

    // Emits loading (orders kept), then success with the answer's orders or
    // error with its message.
    QCoro::Task<void> load();
    // Emits the new range, then loads it.
    QCoro::Task<void> setRange(SalesOrdersRange range);

    const zt_core::SalesOrderSummary* find(const QString& salesOrderID) const;

private:
    std::shared_ptr<GetSalesOrdersUseCase> orders_;
    quint64 calls_ = 0;
};

}  // namespace rodi
