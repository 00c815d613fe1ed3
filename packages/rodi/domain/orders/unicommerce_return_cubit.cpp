/*
 * Turns each marketplace call into a run of states, Loading first and then rows, a success or an
 * error, and holds the rules that read the answers. The three fetches share launchFetch, where a
 * counter lets just the latest one publish; the pickup and the closing launch on their own and
 * leave that counter alone. The items a cancellation fetch delivers are the kind stepFor judges,
 * and returnItemMaps builds the maps that closeReturn turns back into request lines. The flow
 * functions and the list filter touch no cubit state, so they may run in any order.
 */
#include "rodi/domain/orders/unicommerce_return_cubit.h"

#include <algorithm>

#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/online_store_repository.h"

namespace rodi {

namespace {

// An empty or unknown return type also counts as a return. stepFor and returnItemMaps share this
// test, so the step chosen and the lines sent are based on the same items.
bool isReturn(const zt_core::UnicommerceCancellationOrderItem& item) {
    return item.returnType.toUpper() != QLatin1String("CUSTOMER_CANCELLATION");
}

// Just the item's side is upper-cased, so `type` and `status` must be passed in upper case; "rto"
// would match nothing.
bool returnIs(const zt_core::UnicommerceCancellationOrderItem& item, const char* type, const char* status) {
    return item.returnType.toUpper() == QLatin1String(type) && item.returnStatus.toUpper() == QLatin1String(status);
}

// A fetch's answer as the state it leads to: its rows, or the error.
template <typename Loaded, typename Response, typename Rows>
UnicommerceReturnState returnFetchState(const zt_core::Resource<Response>& answer, Rows Response::*rows) {
    // The error is ruled out first because std::get throws std::bad_variant_access when the answer
    // holds no Result.
    if (const auto* failed = std::get_if<zt_core::Error<Response>>(&answer)) return UnicommerceReturnError{failed->message};
    return Loaded{std::get<zt_core::Result<Response>>(answer).data.*rows};
}

UnicommerceReturnError returnUnavailable() { return UnicommerceReturnError{QStringLiteral("Marketplace is not available")}; }

}  // namespace

UnicommerceReturnCubit::UnicommerceReturnCubit(std::shared_ptr<UnicommerceUseCase> useCase, QObject* parent)
    : Cubit(UnicommerceReturnInitial{}, parent), useCase_(std::move(useCase)) {
    using zt_core::CoreDependencyInjection;
    // Without a registered repository useCase_ stays null; construction still succeeds, and each
    // later call ends in the "Marketplace is not available" error.
    if (!useCase_ && CoreDependencyInjection::isRegistered<zt_data_source::UnicommerceRepository>()) {
        useCase_ = std::make_shared<UnicommerceUseCase>(CoreDependencyInjection::inject<zt_data_source::UnicommerceRepository>());
    }
}

// `fetch` is itself a coroutine lambda that reads its captures through its closure, not from its
// own frame. Keeping a copy in the launched lambda's capture gives that closure an owner while the
// answer is awaited; a reference to the parameter would dangle once this method returns.
void UnicommerceReturnCubit::launchFetch(std::function<QCoro::Task<UnicommerceReturnState>()> fetch) {
    emitState(UnicommerceReturnLoading{});
    // Numbered when started, not when answered: if fetch 1 is still out when fetch 2 starts, the
    // counter stands at 2, so the late answer of fetch 1 finds 1 != 2 and is dropped, errors
    // included.
    const quint64 mine = ++fetchGeneration_;
    // `this` is needed for the counter alone, and isAlive() must stay the first test so that a
    // closed cubit's counter is not read.
    launch([this, mine, fetch](zt_core::StateEmitter<UnicommerceReturnState> out) -> QCoro::Task<void> {
        UnicommerceReturnState next = co_await fetch();
        // Closed meanwhile, or a newer fetch is out: its answer decides.
        if (!out.isAlive() || mine != fetchGeneration_) co_return;
        out(std::move(next));
    });
}

void UnicommerceReturnCubit::fetchReturnList(QString fromDate, QString returnType, QString toDate) {
    // The use case is captured as its own shared_ptr, so it outlives the await even if the cubit
    // is gone by then.
    launchFetch([useCase = useCase_, fromDate, returnType, toDate]() -> QCoro::Task<UnicommerceReturnState> {
        if (!useCase) co_return returnUnavailable();
        auto asking = useCase->fetchReturnList(fromDate, returnType, toDate);
        const auto answer = co_await std::move(asking);
        // The rows of both return answers sit in a field called `message`; the cancellation answer
        // keeps its rows in `data`.
        co_return returnFetchState<UnicommerceReturnListLoaded>(answer, &zt_core::UnicommerceReturnListResponse::message);
    });
}

void UnicommerceReturnCubit::fetchReturnDetail(QString orderId) {
    launchFetch([useCase = useCase_, orderId]() -> QCoro::Task<UnicommerceReturnState> {
        if (!useCase) co_return returnUnavailable();
        auto asking = useCase->fetchReturnDetail(orderId);
        const auto answer = co_await std::move(asking);
        co_return returnFetchState<UnicommerceReturnDetailLoaded>(answer, &zt_core::UnicommerceReturnDetailResponse::message);
    });
}

void UnicommerceReturnCubit::fetchCancellationOrder(QString piNumber) {
    launchFetch([useCase = useCase_, piNumber]() -> QCoro::Task<UnicommerceReturnState> {
        if (!useCase) co_return returnUnavailable();
        auto asking = useCase->fetchCancellationOrder(piNumber);
        const auto answer = co_await std::move(asking);
        co_return returnFetchState<UnicommerceCancellationOrderLoaded>(answer,
                                                                      &zt_core::UnicommerceCancellationOrderResponse::data);
    });
}

// Bypasses launchFetch, so a later fetch cannot drop this answer, and a fetch already out may
// still publish. Just the PI number goes to the service; `items` is carried along and handed back
// unchanged with the success state, which spares the listener a second fetch.
void UnicommerceReturnCubit::initiateReversePickup(QString piNumber,
                                                   std::vector<zt_core::UnicommerceCancellationOrderItem> items) {
    emitState(UnicommerceReturnLoading{});
    launch([useCase = useCase_, piNumber, items](zt_core::StateEmitter<UnicommerceReturnState> out) -> QCoro::Task<void> {
        if (!useCase) {
            out(UnicommerceReturnError{QStringLiteral("Marketplace is not available")});
            co_return;
        }
        auto asking = useCase->initiateReversePickup(piNumber);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnicommerceGenericResponse>>(&answer)) {
            out(UnicommerceReturnError{failed->message});
            co_return;
        }
        out(UnicommerceReturnActionSuccess{QStringLiteral("Pickup initiated successfully"), items});
    });
}

void UnicommerceReturnCubit::closeReturn(std::vector<zt_core::UnicommerceCancellationOrderItem> items,
                                         QString inventoryStatus, std::vector<zt_core::Json> returnItems,
                                         QString piNumber) {
    emitState(UnicommerceReturnLoading{});
    std::vector<zt_core::UnicommerceEasyEcomMarkReturnRequest::Item> lines;
    // The maps become typed lines before the launch, so the coroutine captures plain values. A key
    // absent from a map falls back to 0 or an empty text: {"sku": "A1", "qty": 2} gives productID
    // 0 and an empty status.
    for (const zt_core::Json& map : returnItems) {
        zt_core::UnicommerceEasyEcomMarkReturnRequest::Item line;
        line.productID = map.value("productID", qint64{0});
        line.sku = QString::fromStdString(map.value("sku", std::string()));
        line.qty = map.value("qty", 0.0);
        line.status = QString::fromStdString(map.value("status", std::string()));
        lines.push_back(line);
    }
    launch([useCase = useCase_, items, inventoryStatus, lines,
            piNumber](zt_core::StateEmitter<UnicommerceReturnState> out) -> QCoro::Task<void> {
        if (!useCase) {
            out(UnicommerceReturnError{QStringLiteral("Marketplace is not available")});
            co_return;
        }
        auto asking = useCase->closeReturn(inventoryStatus, lines, piNumber);
        const auto answer = co_await std::move(asking);
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::UnicommerceGenericResponse>>(&answer)) {
            out(UnicommerceReturnError{failed->message});
            co_return;
        }
        out(UnicommerceReturnActionSuccess{QStringLiteral("Order closed successfully"), items});
    });
}

bool UnicommerceReturnFlow::isUnicommerceOrder(bool integrationOn, const zt_core::OrderSummaryItem& summary) {
    return integrationOn && !summary.PINumber.isEmpty() && summary.deliveryPlatform.toUpper() == QLatin1String("UNICOMMERCE");
}

// The order of the tests is a priority: a closed customer return anywhere beats a closed RTO
// anywhere, and both beat the state of the first return. With a closed RTO first and a closed
// customer return second, the result is allItemsVoided.
UnicommerceReturnStep UnicommerceReturnFlow::stepFor(const std::vector<zt_core::UnicommerceCancellationOrderItem>& items) {
    if (items.empty()) return UnicommerceReturnStep::noItems;
    std::vector<zt_core::UnicommerceCancellationOrderItem> returns;
    for (const auto& item : items) {
        if (isReturn(item)) returns.push_back(item);
    }
    // Items were found but all are customer cancellations. This also guards the front() calls
    // below, which need a non-empty list.
    if (returns.empty()) return UnicommerceReturnStep::voidPage;
    for (const auto& r : returns) {
        if (returnIs(r, "CUSTOMER_RETURN", "RETURN_CLOSED")) return UnicommerceReturnStep::allItemsVoided;
    }
    for (const auto& r : returns) {
        if (returnIs(r, "RTO", "RETURN_CLOSED")) return UnicommerceReturnStep::orderClosed;
    }
    // From here just the first return decides. If it is an RTO that is not closed, the result is
    // voidPage even when a notified customer return follows it.
    if (returnIs(returns.front(), "CUSTOMER_RETURN", "RETURN_NOTIFIED")) return UnicommerceReturnStep::initiatePickup;
    if (returnIs(returns.front(), "CUSTOMER_RETURN", "PICKUP_INITIATED")) return UnicommerceReturnStep::chooseInventory;
    return UnicommerceReturnStep::voidPage;
}

// The four keys are the ones closeReturn reads back. Renaming one here alone would raise no error
// there; the line would carry the default instead. The same inventoryStatus is written to each
// return.
std::vector<zt_core::Json> UnicommerceReturnFlow::returnItemMaps(
    const std::vector<zt_core::UnicommerceCancellationOrderItem>& items, const QString& inventoryStatus) {
    std::vector<zt_core::Json> maps;
    for (const auto& item : items) {
        if (!isReturn(item)) continue;
        maps.push_back(zt_core::Json{{"productID", item.productID}, {"sku", item.sku}, {"qty", item.qty},
                                     {"status", inventoryStatus}});
    }
    return maps;
}

std::vector<qint64> UnicommerceReturnFlow::productIds(const zt_core::OrderDetail& detail) {
    std::vector<qint64> ids;
    for (const auto& group : detail.items) {
        for (const auto& line : group.items) {
            // The linear search keeps the order of first appearance, which a sorted set would
            // lose: ids 7, 3, 7, 0 give 7, 3.
            if (line.productID > 0 && std::find(ids.begin(), ids.end(), line.productID) == ids.end()) {
                ids.push_back(line.productID);
            }
        }
    }
    return ids;
}

// Counts items, not their qty, so a pending item with qty 3 adds 1. For product 7 with code "A1",
// the pending items (7, no sku), (0, "A1") and (7, "A1") give 3: the last matches both ways but
// counts once. An item whose sku is a code of two products counts for both.
std::map<qint64, double> UnicommerceReturnFlow::autoSelectMap(
    const std::vector<zt_core::UnicommerceCancellationOrderItem>& items, const std::vector<qint64>& productIds,
    const std::map<qint64, std::set<QString>>& codes) {
    std::map<qint64, double> map;
    for (const qint64 id : productIds) {
        const auto known = codes.find(id);
        int count = 0;
        for (const auto& item : items) {
            if (item.status.trimmed().toLower() != QLatin1String("pending")) continue;
            const QString sku = item.sku.trimmed();
            const bool byId = item.productID > 0 && item.productID == id;
            // The item's sku is trimmed but its case is kept, so the codes must be stored trimmed
            // and in the same case. A product without an entry in `codes` can still match by id.
            const bool byCode = !sku.isEmpty() && known != codes.end() && known->second.count(sku) > 0;
            if (byId || byCode) ++count;
        }
        // A product with no pending item gets no entry at all, rather than a 0.
        if (count > 0) map[id] = count;
    }
    return map;
}

// The keys are matched exactly, case included; whatever is neither of the two chips asks for both
// types.
QString unicommerceReturnTypeOf(const QString& filterKey) {
    if (filterKey == QLatin1String("Customer Return")) return QStringLiteral("CUSTOMER_RETURN");
    if (filterKey == QLatin1String("RTO")) return QStringLiteral("RTO");
    return QStringLiteral("All");
}

// The result holds indexes into `rows`, so it is valid only for that same list and must be
// computed again when the rows change.
std::vector<int> unicommerceShownReturns(const std::vector<zt_core::UnicommerceReturnItem>& rows,
                                         const QString& filterKey, const QString& query) {
    const bool byType = filterKey != QLatin1String("All");
    // "Customer Return" becomes "CUSTOMER_RETURN", the form the rows' upper-cased type is compared
    // with.
    const QString type = filterKey.toUpper().replace(QLatin1Char(' '), QLatin1Char('_'));
    const bool byQuery = query.size() >= 3;
    const QString needle = query.toLower();
    std::vector<int> shown;
    shown.reserve(rows.size());
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const zt_core::UnicommerceReturnItem& row = rows[static_cast<std::size_t>(i)];
        if (byType && row.returnType.toUpper() != type) continue;
        if (byQuery && !row.proformaInvoiceID.toLower().contains(needle) && !row.orderID.toLower().contains(needle)) {
            continue;
        }
        shown.push_back(i);
    }
    return shown;
}

}  // namespace rodi

#include "moc_unicommerce_return_cubit.cpp"
