#pragma once

// The online orders page's list: which orders are asked of the back office
// (source, status, date window), how the list moves between loading,
// refreshing, loaded and failed, the status filters each source offers, and
// the pure rules of the list panel (platform and search narrowing, the
// summary card's counts and colours).

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/store/list_item_data.h"

namespace rodi {

class FetchOnlineOrderUseCase;

using OnlineOrderRow = zt_core::ListItemData<zt_core::ProformaOrderInfo>;
using OnlineOrderRows = std::vector<OnlineOrderRow>;

struct FetchOnlineOrdersInitial {};
struct FetchOnlineOrdersLoading {};
// A request runs; the previous list stays shown.
struct FetchOnlineOrdersRefreshing {
    OnlineOrderRows orders;
};
// The latest answer, the server's last row first.
struct FetchOnlineOrdersSuccess {
    OnlineOrderRows orders;
};
struct FetchOnlineOrdersError {
    QString message;
};
using FetchOnlineOrdersState = std::variant<FetchOnlineOrdersInitial, FetchOnlineOrdersLoading,
                                            FetchOnlineOrdersRefreshing, FetchOnlineOrdersSuccess,
                                            FetchOnlineOrdersError>;

// The rows a list state shows (a loaded or refreshing one), else none.
const OnlineOrderRows* shownOnlineOrderRows(const FetchOnlineOrdersState& state);

class FetchOnlineOrdersCubit : public zt_core::Cubit<FetchOnlineOrdersState> {
public:
    explicit FetchOnlineOrdersCubit(std::shared_ptr<FetchOnlineOrderUseCase> useCase, QObject* parent = nullptr);
    // Over the locator's use case.
    static FetchOnlineOrdersCubit* fromLocator(QObject* parent = nullptr);

    // An empty status asks for every status. Returns once the answer's state
    // is out; an answer that comes after a newer request started is dropped,
    // so the list shown is always the latest request's.
    QCoro::Task<void> fetchOnlineOrders(QString fromDate, QString piType, QString status, QString toDate);

private:
    std::shared_ptr<FetchOnlineOrderUseCase> useCase_;
    quint64 generation_ = 0;
};

// The selected status filter (lower case) and the offered list.
struct OnlineOrderFilterState {
    QString selectedStatus = QStringLiteral("all");
    QStringList statusFilters = aggregatorStatusFilters();

    OnlineOrderFilterState copyWith(QString status, std::optional<QStringList> filters = std::nullopt) const;
    // The request's status: "" for "all"; the aggregator's "accepted" is its
    // "acknowledged"; every other status as selected.
    QString getSelectedStatus(bool aggregator) const;

    static QStringList aggregatorStatusFilters();
    static QStringList webStoreStatusFilters();
};

class OnlineOrderFilterCubit : public zt_core::Cubit<OnlineOrderFilterState> {
public:
    explicit OnlineOrderFilterCubit(QObject* parent = nullptr) : Cubit(OnlineOrderFilterState{}, parent) {}
    // The source's list; the selection kept when the list has it, else "all".
    void updateStatusFilters(bool aggregator);
    void selectStatus(const QString& status);
};

// ---- the list panel's rules ----

// The request values of a window and a source.
struct OnlineOrdersRequestArgs {
    QString fromDate;
    QString piType;
    QString status;
    QString toDate;
};
OnlineOrdersRequestArgs onlineOrdersRequestArgs(const QDateTime& from, const QDateTime& to, OnlineOrderType source,
                                                const OnlineOrderFilterState& filter);
// "ONLINE_ORDER" for the aggregator, "ZT_ONLINE_ORDER" for the web store.
QString onlineOrderPiType(OnlineOrderType source);

// The aggregator's platforms, in menu order after "all".
QStringList onlineOrderPlatforms();

// The positions of the rows that pass the platform (aggregator only) and the
// trimmed search over the proforma, external and aggregator ids, in any case.
std::vector<int> filterOnlineOrderRows(const OnlineOrderRows& rows, OnlineOrderType source,
                                       const std::optional<QString>& platform, const QString& search);

struct OnlineOrderStatusCount {
    QString status;  // trimmed, as received
    int count = 0;
};
struct OnlineOrdersSummary {
    int orders = 0;
    double grossTotal = 0;
    // Largest count first; equal counts in the order first seen.
    std::vector<OnlineOrderStatusCount> statuses;
};
OnlineOrdersSummary summarizeOnlineOrders(const OnlineOrderRows& rows, const std::vector<int>& shown);

// "FOOD READY" reads "Food Ready", "PIST_PENDING" "Pist Pending".
QString onlineStatusTitleCase(const QString& status);
// A filter pill's label: each space-separated word capitalised.
QString onlineStatusPillLabel(const QString& status);
// The summary dot's colour of a status text.
quint32 onlineStatusColour(const QString& status);

}  // namespace rodi
