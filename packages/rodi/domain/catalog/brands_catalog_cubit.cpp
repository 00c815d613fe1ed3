/*
 * Supplies the count and the page reads that PagedNameList::load awaits for the brand list, each
 * through a use case injected at the call. Neither read catches, so a failure thrown here reaches
 * load, which turns it into the Error state.
 */
#include "rodi/domain/catalog/brands_catalog_cubit.h"

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<int> BrandsCatalogCubit::readCount() {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetBrandsUseCase>();
    auto counting = useCase->getBrandsCount();
    co_return co_await std::move(counting);
}

QCoro::Task<std::vector<zt_core::Brand>> BrandsCatalogCubit::readPage(zt_core::PageRequest page) {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetBrandsUseCase>();
    auto reading = useCase->getBrandsFromDB(page);
    co_return co_await std::move(reading);
}

}  // namespace rodi

#include "moc_brands_catalog_cubit.cpp"
