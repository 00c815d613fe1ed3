/*
 * Supplies the read step of the taxes list: the use case is fetched from the service locator on
 * each read and its answer passed on unchanged.
 */
#include "rodi/domain/catalog/taxes_catalog_cubit.h"

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<zt_core::Resource<std::vector<zt_core::TaxData>>> TaxesCatalogCubit::read() {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetTaxesUseCase>();
    auto reading = useCase->call();
    co_return co_await std::move(reading);
}

}  // namespace rodi

#include "moc_taxes_catalog_cubit.cpp"
