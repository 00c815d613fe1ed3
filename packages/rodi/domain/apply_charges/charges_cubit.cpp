/*
 * Loads the store's charges through a use case fetched from the service locator at each call,
 * publishing Loading first and then either the list or the error's message.
 */
#include "rodi/domain/apply_charges/charges_cubit.h"

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<void> ChargesCubit::getChargeList(std::optional<QString> type) {
    auto out = emitter();
    out(ChargesLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<GetChargesUseCase>();
    auto reading = useCase->call(std::move(type));
    auto answer = co_await std::move(reading);
    if (auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::ChargeData>>>(&answer)) {
        out(ChargesResult{std::move(ok->data)});
    } else {
        // std::get throws when the answer holds neither alternative, so this branch relies on an
        // answer being a Result or an Error.
        out(ChargesError{std::get<zt_core::Error<std::vector<zt_core::ChargeData>>>(answer).message});
    }
}

}  // namespace rodi

#include "moc_charges_cubit.cpp"
