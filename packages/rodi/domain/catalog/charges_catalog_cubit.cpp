/*
 * Answers MasterList::load with the use case's Resource unchanged: an error answer keeps its own
 * message, while a throw makes load use unansweredMessage().
 */
#include "rodi/domain/catalog/charges_catalog_cubit.h"

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<zt_core::Resource<std::vector<zt_core::ChargeData>>> ChargesCatalogCubit::read() {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetChargesUseCase>();
    auto reading = useCase->call();
    co_return co_await std::move(reading);
}

}  // namespace rodi

#include "moc_charges_catalog_cubit.cpp"
