/*
 * Loads a device's purchase orders for a range of days and works out which of them to list and
 * select. The request from purchaseOrderRequestOf goes to getPurchaseOrders, which sends it
 * through fetch_ and turns the answer into a state. filterPurchaseOrders yields positions, not
 * copies, and firstVisibleSelection uses them as indexes, so both must be given the same orders
 * vector.
 */
#include "rodi/domain/inventory/purchase_orders/purchase_order_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"

namespace rodi {

zt_core::PurchaseOrderDetailRequest purchaseOrderRequestOf(const QString& deviceId, const QDateTime& from,
                                                           const QDateTime& to) {
    zt_core::PurchaseOrderDetailRequest request;
    request.deviceID = deviceId;
    request.fromDate = from.date().toString(QStringLiteral("yyyy-MM-dd"));
    request.toDate = to.date().toString(QStringLiteral("yyyy-MM-dd"));
    return request;
}

std::vector<int> filterPurchaseOrders(const std::vector<zt_core::PurchaseOrder>& orders, const QString& search) {
    const QString text = search.trimmed().toLower();
    std::vector<int> kept;
    kept.reserve(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (text.isEmpty() || orders[i].summary.purchaseOrderID.toLower().contains(text)) {
            kept.push_back(static_cast<int>(i));
        }
    }
    return kept;
}

std::optional<int> firstVisibleSelection(const std::vector<zt_core::PurchaseOrder>& orders,
                                         const std::vector<int>& kept, const std::optional<QString>& selectedId,
                                         bool large) {
    if (!large || kept.empty()) return std::nullopt;
    // With positions 2 and 5 kept, a selected id found at 5 returns none and the selection stays;
    // an id found at neither, or no id, returns 2.
    if (selectedId) {
        for (const int at : kept) {
            if (orders[static_cast<std::size_t>(at)].summary.purchaseOrderID == *selectedId) return std::nullopt;
        }
    }
    return kept.front();
}

PurchaseOrderCubit::PurchaseOrderCubit(Fetch fetch, QObject* parent)
    : Cubit(PurchaseOrderInitial{}, parent), fetch_(std::move(fetch)) {
    if (!fetch_) {
        // The use case is looked up at each load rather than here, so it need not be registered
        // yet when the cubit is built.
        fetch_ = [](zt_core::PurchaseOrderDetailRequest request)
            -> QCoro::Task<zt_core::Resource<zt_core::PurchaseOrders>> {
            auto useCase = zt_core::CoreDependencyInjection::inject<PurchaseOrderUseCase>();
            auto call = useCase->getPurchaseOrders(std::move(request));
            co_return co_await std::move(call);
        };
    }
}

QCoro::Task<void> PurchaseOrderCubit::getPurchaseOrders(zt_core::PurchaseOrderDetailRequest request) {
    // Each load takes its own number. If load 2 starts while load 1 waits, load 1 later finds
    // generation_ at 2 and ends without emitting a state.
    const quint64 mine = ++generation_;
    emitState(PurchaseOrderLoading{});
    QPointer<PurchaseOrderCubit> self(this);
    // The copy lives in the coroutine's frame, so the callable outlasts the wait even if the cubit
    // and its fetch_ are destroyed meanwhile.
    const Fetch fetch = fetch_;
    zt_core::Resource<zt_core::PurchaseOrders> answer = zt_core::Error<zt_core::PurchaseOrders>{};
    try {
        auto call = fetch(std::move(request));
        answer = co_await std::move(call);
    } catch (const std::exception& failure) {
        // A thrown exception becomes an ordinary Error, so it passes the same checks below as a
        // failed answer.
        answer = zt_core::Error<zt_core::PurchaseOrders>{QString::fromUtf8(failure.what())};
    }
    // self is tested first because generation_ can be read only while the cubit lives.
    if (!self || mine != self->generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::PurchaseOrders>>(&answer)) {
        // The back office says "no data" in more than one wording ("No data
        // found for this device"): any of them is an empty range.
        if (failed->message.contains(QLatin1String("No data found"))) {
            self->emitState(PurchaseOrderEmpty{});
        } else {
            // An Error may carry no text, so a general message stands in to keep the error state
            // from being blank.
            self->emitState(PurchaseOrderError{failed->message.isEmpty() ? QStringLiteral("Something went wrong.")
                                                                         : failed->message});
        }
        co_return;
    }
    auto& orders = std::get<zt_core::Result<zt_core::PurchaseOrders>>(answer).data;
    if (orders.orders.empty()) {
        self->emitState(PurchaseOrderEmpty{});
    } else {
        // The answer belongs to this coroutine and is not used again, so its orders are moved into
        // the state instead of copied.
        self->emitState(PurchaseOrdersResult{std::move(orders)});
    }
}

}  // namespace rodi

#include "moc_purchase_order_cubit.cpp"
