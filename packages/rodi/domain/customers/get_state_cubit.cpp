/*
 * Publishes a country's states as cubit state, read from an injected source or, without one, from
 * the located use case.
 */
#include "rodi/domain/customers/get_state_cubit.h"

#include <exception>
#include <memory>

#include <QPointer>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

GetStateCubit::GetStateCubit(Source source, QObject* parent) : Cubit(GetStateInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](std::optional<QString> country) {
            return zt_core::CoreDependencyInjection::inject<GetStatesUseCase>()->call(std::move(country));
        };
    }
}

QCoro::Task<void> GetStateCubit::getStates(std::optional<QString> country) {
    // The cubit may be deleted while the source is awaited. This pointer then turns null, and the
    // check after the await stops the coroutine before it emits on a dead object.
    QPointer<GetStateCubit> self(this);
    emitState(GetStateLoading{});
    std::vector<zt_core::StateData> states;
    bool failed = false;
    try {
        auto reading = source_(std::move(country));
        states = co_await std::move(reading);
    } catch (const std::exception&) {
        // Only noted here, so that both outcomes pass the check of self before emitting.
        failed = true;
    }
    if (!self) co_return;
    if (failed) {
        emitState(GetStateError{});
    } else {
        emitState(GetStateResult{std::move(states)});
    }
}

}  // namespace rodi

#include "moc_get_state_cubit.cpp"
