/*
 * Fetches the list of online orders, holds the status filter that shapes the request, and derives
 * what the list panel shows. The filter, dates and source go through onlineOrdersRequestArgs,
 * which gives the four texts fetchOnlineOrders takes, in the same order. The rows come back inside
 * a state. filterOnlineOrderRows then picks rows by index and summarizeOnlineOrders counts over
 * such indices, so both need the same row list.
 */
#include "rodi/domain/orders/online_orders_cubit.h"

#include <algorithm>
#include <QPointer>
#include <QRegularExpression>

#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

// The pointer leads into the given state, so it holds only as long as that state is neither
// replaced nor destroyed. Null means that the state carries no rows, which differs from a loaded
// list that is empty.
const OnlineOrderRows* shownOnlineOrderRows(const FetchOnlineOrdersState& state) {
    if (const auto* loaded = std::get_if<FetchOnlineOrdersSuccess>(&state)) return &loaded->orders;
    if (const auto* refreshing = std::get_if<FetchOnlineOrdersRefreshing>(&state)) return &refreshing->orders;
    return nullptr;
}

// ---- FetchOnlineOrdersCubit ----

FetchOnlineOrdersCubit::FetchOnlineOrdersCubit(std::shared_ptr<FetchOnlineOrderUseCase> useCase, QObject* parent)
    : Cubit(FetchOnlineOrdersInitial{}, parent), useCase_(std::move(useCase)) {}

FetchOnlineOrdersCubit* FetchOnlineOrdersCubit::fromLocator(QObject* parent) {
    return new FetchOnlineOrdersCubit(zt_core::CoreDependencyInjection::inject<FetchOnlineOrderUseCase>(), parent);
}

QCoro::Task<void> FetchOnlineOrdersCubit::fetchOnlineOrders(QString fromDate, QString piType, QString status,
                                                            QString toDate) {
    // Rows already loaded stay available during a reload; Loading is for when there are none, such
    // as after an error. The rows are copied into the new state before emitState replaces the one
    // that shown points into.
    if (const OnlineOrderRows* shown = shownOnlineOrderRows(state())) {
        emitState(FetchOnlineOrdersRefreshing{*shown});
    } else {
        emitState(FetchOnlineOrdersLoading{});
    }
    const quint64 mine = ++generation_;
    zt_core::FetchOnlineOrdersRequest request;
    request.piType = piType;
    request.deviceID = QStringLiteral("ALL");
    request.fromDate = fromDate;
    request.toDate = toDate;
    // An empty status leaves the request's field untouched. That is how "all" asks for every
    // status, since getSelectedStatus turns it into an empty text.
    if (!status.isEmpty()) request.status = status.toLower();
    QPointer<FetchOnlineOrdersCubit> self(this);
    auto fetching = useCase_->fetchOnlineOrders(request);
    const auto answer = co_await std::move(fetching);
    // Closed meanwhile, or a newer request is out: its answer decides.
    if (!self || mine != generation_) co_return;
    if (const auto* found = std::get_if<zt_core::Result<OnlineOrderRows>>(&answer)) {
        // Turns the received order round: A, B, C is held as C, B, A. Row indices used later refer
        // to this reversed list.
        OnlineOrderRows rows(found->data.rbegin(), found->data.rend());
        emitState(FetchOnlineOrdersSuccess{std::move(rows)});
    } else {
        emitState(FetchOnlineOrdersError{std::get<zt_core::Error<OnlineOrderRows>>(answer).message});
    }
}

// ---- the status filter ----

QStringList OnlineOrderFilterState::aggregatorStatusFilters() {
    // getSelectedStatus compares "all" and "accepted" by exact text, so those two entries can't be
    // respelled here alone.
    return {QStringLiteral("all"),        QStringLiteral("placed"),   QStringLiteral("accepted"),
            QStringLiteral("food ready"), QStringLiteral("assigned"), QStringLiteral("rejected"),
            QStringLiteral("cancelled")};
}

QStringList OnlineOrderFilterState::webStoreStatusFilters() {
    return {QStringLiteral("all"),        QStringLiteral("placed"),    QStringLiteral("accepted"),
            QStringLiteral("invoiced"),   QStringLiteral("dispatched"), QStringLiteral("delivered"),
            QStringLiteral("rejected"),   QStringLiteral("cancelled")};
}

// Without filters the current list is carried over; a given list replaces it, even an empty one.
// The object itself is left unchanged.
OnlineOrderFilterState OnlineOrderFilterState::copyWith(QString status, std::optional<QStringList> filters) const {
    OnlineOrderFilterState next;
    next.selectedStatus = std::move(status);
    next.statusFilters = filters ? std::move(*filters) : statusFilters;
    return next;
}

// Maps the chosen filter to the text the request uses. For the aggregator "accepted" is asked for
// as "acknowledged", while "food ready", for example, passes through as it is.
QString OnlineOrderFilterState::getSelectedStatus(bool aggregator) const {
    if (selectedStatus == u"all") return {};
    if (selectedStatus == u"accepted" && aggregator) return QStringLiteral("acknowledged");
    return selectedStatus;
}

void OnlineOrderFilterCubit::updateStatusFilters(bool aggregator) {
    QStringList filters = aggregator ? OnlineOrderFilterState::aggregatorStatusFilters()
                                     : OnlineOrderFilterState::webStoreStatusFilters();
    // Keeps the choice when the new source knows it, so that the selected status is in the list on
    // offer. Going from the web store to the aggregator, "placed" stays, but "invoiced" falls back
    // to "all".
    const QString kept = filters.contains(state().selectedStatus) ? state().selectedStatus : QStringLiteral("all");
    emitState(state().copyWith(kept, std::move(filters)));
}

// Passes no filter list, so copyWith keeps the present one. No request is started here.
void OnlineOrderFilterCubit::selectStatus(const QString& status) { emitState(state().copyWith(status)); }

// ---- the list panel's rules ----

QString onlineOrderPiType(OnlineOrderType source) {
    return source == OnlineOrderType::urbanPiper ? QStringLiteral("ONLINE_ORDER") : QStringLiteral("ZT_ONLINE_ORDER");
}

// Only calendar dates are sent. The time of day is dropped and each date is read in its value's
// own time zone, so 23:30 on 5 March 2024 gives "2024-03-05".
OnlineOrdersRequestArgs onlineOrdersRequestArgs(const QDateTime& from, const QDateTime& to, OnlineOrderType source,
                                                const OnlineOrderFilterState& filter) {
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {from.date().toString(format), onlineOrderPiType(source),
            filter.getSelectedStatus(source == OnlineOrderType::urbanPiper), to.date().toString(format)};
}

QStringList onlineOrderPlatforms() { return {QStringLiteral("Swiggy"), QStringLiteral("Zomato")}; }

// Returns positions in rows instead of copies, so they are good only while that list keeps its
// order. The platform counts for the aggregator alone; a search needs to match just one of the
// three ids, in any case.
std::vector<int> filterOnlineOrderRows(const OnlineOrderRows& rows, OnlineOrderType source,
                                       const std::optional<QString>& platform, const QString& search) {
    const bool byPlatform = source == OnlineOrderType::urbanPiper && platform && !platform->isEmpty();
    const QString wantedPlatform = byPlatform ? platform->toLower() : QString();
    const QString needle = search.trimmed();
    std::vector<int> shown;
    shown.reserve(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const OnlineOrderRow& row = rows[static_cast<size_t>(i)];
        // A part of the name is enough: a choice of "Zomato" also finds a row whose platform reads
        // "zomato-1".
        if (byPlatform && !row.platform.trimmed().toLower().contains(wantedPlatform)) continue;
        if (!needle.isEmpty() && !row.id.contains(needle, Qt::CaseInsensitive) &&
            !row.data.externalOrderID.contains(needle, Qt::CaseInsensitive) &&
            !row.data.aggregatorOrderID.contains(needle, Qt::CaseInsensitive)) {
            continue;
        }
        shown.push_back(i);
    }
    return shown;
}

OnlineOrdersSummary summarizeOnlineOrders(const OnlineOrderRows& rows, const std::vector<int>& shown) {
    OnlineOrdersSummary summary;
    summary.orders = static_cast<int>(shown.size());
    // The indices are used without a range check, so they must come from this same list.
    for (int i : shown) {
        const OnlineOrderRow& row = rows[static_cast<size_t>(i)];
        summary.grossTotal += row.amount;
        const QString status = row.status.trimmed();
        // A row without a status has already been counted in orders and grossTotal, so the status
        // counts can add up to less than orders.
        if (status.isEmpty()) continue;
        auto it = std::find_if(summary.statuses.begin(), summary.statuses.end(),
                               [&](const OnlineOrderStatusCount& c) { return c.status == status; });
        if (it == summary.statuses.end()) {
            summary.statuses.push_back({status, 1});
        } else {
            ++it->count;
        }
    }
    // The stable sort keeps equal counts in first-seen order: placed 2, accepted 5, rejected 2
    // becomes accepted, placed, rejected. A plain sort could swap the two equal ones.
    std::stable_sort(summary.statuses.begin(), summary.statuses.end(),
                     [](const OnlineOrderStatusCount& a, const OnlineOrderStatusCount& b) { return a.count > b.count; });
    return summary;
}

// Runs of underscores and whitespace count as one separator and blank pieces are skipped, so
// "FOOD__ready" becomes "Food Ready". The expression is static, so it is built only once.
QString onlineStatusTitleCase(const QString& status) {
    static const QRegularExpression separators(QStringLiteral("[_\\s]+"));
    QStringList words;
    for (const QString& piece : status.split(separators, Qt::SkipEmptyParts)) {
        words << piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    return words.join(QLatin1Char(' '));
}

// Splits at single spaces only, unlike onlineStatusTitleCase: "FOOD_READY" becomes "Food_ready",
// and double spaces survive the join.
QString onlineStatusPillLabel(const QString& status) {
    QStringList words = status.toLower().split(QLatin1Char(' '));
    for (QString& word : words) {
        // Two spaces in a row give an empty piece, which has no first character to change.
        if (!word.isEmpty()) word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

quint32 onlineStatusColour(const QString& status) {
    const std::optional<OnlineOrderStatusKey> key = onlineOrderStatusKeyFromString(status);
    // A text that maps to no key gets the same colour as a key without a case below, so a new key
    // still shows in a defined colour.
    if (!key) return 0xFFD1D5DB;
    switch (*key) {
        case OnlineOrderStatusKey::invoiced:
        case OnlineOrderStatusKey::paid:
        case OnlineOrderStatusKey::delivered:
        case OnlineOrderStatusKey::pistFulfilled: return 0xFF07C545;
        case OnlineOrderStatusKey::rejected:
        case OnlineOrderStatusKey::cancelled:
        case OnlineOrderStatusKey::pistCancelled:
        case OnlineOrderStatusKey::expired: return 0xFFF87171;
        case OnlineOrderStatusKey::placed:
        case OnlineOrderStatusKey::pistPending:
        case OnlineOrderStatusKey::unpaid: return 0xFFFFC107;
        case OnlineOrderStatusKey::accepted:
        case OnlineOrderStatusKey::dispatched: return 0xFF7DD3FC;
        default: return 0xFFD1D5DB;
    }
}

}  // namespace rodi
