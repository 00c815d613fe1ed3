/*
 * Feeds the paged category list its "(None)" entry, its count and its pages. The count passes
 * through as it is, while the page use case answers with a Resource that readPage must unwrap,
 * since PagedNameList learns of a failed read only by a throw.
 */
#include "rodi/domain/catalog/category_catalog_cubit.h"

#include <stdexcept>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

zt_core::Category CategoryCatalogCubit::noneCategory() {
    zt_core::Category none;
    none.id = kNoneId;
    none.name = QStringLiteral("Default Category (None)");
    none.imageLocation = QString();
    none.sortOrder = 0;
    return none;
}

QCoro::Task<int> CategoryCatalogCubit::readCount() {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetCategoriesUseCase>();
    auto counting = useCase->getCategoryCount();
    co_return co_await std::move(counting);
}

QCoro::Task<std::vector<zt_core::Category>> CategoryCatalogCubit::readPage(zt_core::PageRequest page) {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetCategoriesUseCase>();
    auto reading = useCase->getCategories(page);
    auto answer = co_await std::move(reading);
    // Turns an error answer into an exception, whose message load then shows in the Error state.
    // Past this test the answer is taken as a Result and its rows are moved out.
    if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::Category>>>(&answer))
        throw std::runtime_error(error->message.toStdString());
    co_return std::move(std::get<zt_core::Result<std::vector<zt_core::Category>>>(answer).data);
}

}  // namespace rodi

#include "moc_category_catalog_cubit.cpp"
