/*
 * Loads the sales summary in two steps, the locally kept figures first and the server's answer
 * second, and emits states as they arrive. Each load takes a number from a shared counter and
 * gives up after an await once a newer load has raised it.
 */
#include "rodi/domain/report/sales_summary/sales_summary_cubit.h"

#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

SalesSummaryCubit::SalesSummaryCubit(std::shared_ptr<GetSalesSummaryUseCase> useCase, QObject* parent)
    : Cubit(SalesSummaryInitial{}, parent), useCase_(std::move(useCase)) {}

QCoro::Task<void> SalesSummaryCubit::fetchSalesSummary(QString chainId, zt_core::SalesSummaryRequest request) {
    // The counter sits behind a shared pointer because a load still waiting compares against it
    // even when the cubit is gone.
    const int mine = ++*generation_;
    emitState(SalesSummaryLoading{});
    // Only these are used after an await: the page may close meanwhile.
    const std::shared_ptr<int> generation = generation_;
    zt_core::StateEmitter<SalesSummaryState> out = emitter();
    const auto current = [generation, mine] { return *generation == mine; };
    // Held by the coroutine itself, so the use case lives until both requests are answered.
    const std::shared_ptr<GetSalesSummaryUseCase> useCase =
        useCase_ ? useCase_ : zt_core::CoreDependencyInjection::inject<GetSalesSummaryUseCase>();

    bool shown = false;
    auto local = useCase->getLocalSalesSummary(request);
    const zt_core::Resource<zt_core::SalesSummary> kept = co_await std::move(local);
    if (!current()) co_return;
    // A local error or a summary without lines is passed over without a word: the state stays
    // Loading until the server answers.
    if (const auto* found = std::get_if<zt_core::Result<zt_core::SalesSummary>>(&kept);
        found && !found->data.data.empty()) {
        out(SalesSummaryResult{found->data, request});
        shown = true;
    }

    auto remote = useCase->call(chainId.toLongLong(), request);
    const zt_core::Resource<zt_core::SalesSummary> answer = co_await std::move(remote);
    if (!current()) co_return;
    if (const auto* found = std::get_if<zt_core::Result<zt_core::SalesSummary>>(&answer)) {
        if (!found->data.data.empty()) {
            out(SalesSummaryResult{found->data, request});
        } else if (!shown) {
            out(SalesSummaryEmpty{});
        }
    } else if (const auto* failed = std::get_if<zt_core::Error<zt_core::SalesSummary>>(&answer); failed && !shown) {
        out(SalesSummaryError{failed->message});
    }
}

}  // namespace rodi

#include "moc_sales_summary_cubit.cpp"
