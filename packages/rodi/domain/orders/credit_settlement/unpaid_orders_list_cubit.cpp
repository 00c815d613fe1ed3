/*
 * Runs a search for unpaid orders by phone and publishes its progress as states, Loading first and
 * then Result or Error. The search and the silent re-read both go through readAgain, which turns
 * exceptions into an Error value, so fetchUnpaidOrders has one failure path. A generation counter,
 * raised by each search and by showRead, decides whether a late answer may still be shown.
 */
#include "rodi/domain/orders/credit_settlement/unpaid_orders_list_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

UnpaidOrdersListCubit::UnpaidOrdersListCubit(Fetch fetch, QObject* parent)
    : Cubit(UnpaidOrdersListInitial{}, parent), fetch_(std::move(fetch)) {
    if (!fetch_) {
        fetch_ = [](QString mobile, bool isSalesOrder) -> QCoro::Task<zt_core::Resource<UnpaidOrdersResponse>> {
            auto useCase = zt_core::CoreDependencyInjection::inject<UnpaidOrdersUseCase>();
            auto call = useCase->call(std::move(mobile), isSalesOrder);
            co_return co_await std::move(call);
        };
    }
}

QCoro::Task<void> UnpaidOrdersListCubit::fetchUnpaidOrders(QString mobile, bool isSalesOrder) {
    const quint64 mine = ++generation_;
    lastSalesOrder_ = isSalesOrder;
    emitState(UnpaidOrdersListLoading{});
    QPointer<UnpaidOrdersListCubit> self(this);
    auto reading = readAgain(std::move(mobile), isSalesOrder);
    const zt_core::Resource<UnpaidOrdersResponse> answer = co_await std::move(reading);
    // The cubit may be destroyed during the await, so self is tested before generation_ is read.
    // With two searches out, the first holds 1 while the counter stands at 2, so its answer is
    // dropped.
    if (!self || mine != self->generation_) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<UnpaidOrdersResponse>>(&answer)) {
        self->emitState(UnpaidOrdersListError{failed->message.isEmpty() ? QStringLiteral("Something went wrong.")
                                                                        : failed->message});
        co_return;
    }
    const UnpaidOrdersResponse& response = std::get<zt_core::Result<UnpaidOrdersResponse>>(answer).data;
    // The count and the total only: the reply names the customer.
    zt_logging::LogEngine::instance().info(QStringLiteral("fetchUnpaidOrders %1 orders, %2 due")
                                               .arg(response.data.size())
                                               .arg(response.totalAmountDue, 0, 'f', 2),
                                           QStringLiteral("UnpaidOrdersListCubit"));
    self->emitState(UnpaidOrdersListResult{response.data, response});
}

QCoro::Task<zt_core::Resource<UnpaidOrdersResponse>> UnpaidOrdersListCubit::readAgain(QString mobile, bool isSalesOrder) {
    // The copy lives in the coroutine frame, so the callable outlasts a cubit destroyed while the
    // call is suspended.
    const Fetch fetch = fetch_;
    try {
        auto call = fetch(std::move(mobile), isSalesOrder);
        co_return co_await std::move(call);
    } catch (const std::exception& e) {
        co_return zt_core::Error<UnpaidOrdersResponse>{QString::fromUtf8(e.what())};
    }
}

void UnpaidOrdersListCubit::showRead(const UnpaidOrdersResponse& response) {
    // Raised though nothing is fetched here, so a search still out no longer matches and cannot
    // overwrite this list.
    ++generation_;
    emitState(UnpaidOrdersListResult{response.data, response});
}

}  // namespace rodi
