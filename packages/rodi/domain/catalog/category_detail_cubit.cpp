/*
 * Loads one category's products and sub-categories, then filters the kept products without another
 * read. loadCatalog awaits the two reads in turn, then stores both lists and resets the selection,
 * or emits one error and leaves the kept lists as they were. filterProducts works on those lists,
 * so it has nothing to show until a load has succeeded.
 */
#include "rodi/domain/catalog/category_detail_cubit.h"

#include <optional>

#include <QPointer>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {
const QString kFailedToLoadDetail = QStringLiteral("Failed to load detail");
}  // namespace

QCoro::Task<void> CategoryDetailCubit::loadCatalog(qint64 categoryId) {
    QPointer<CategoryDetailCubit> self(this);
    emitState(CategoryDetailLoading{});
    std::optional<zt_core::Resource<std::vector<zt_core::Product>>> products;
    std::optional<zt_core::Resource<std::vector<zt_core::SubCategory>>> subCategories;
    try {
        auto productsUseCase = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
        auto readingProducts = productsUseCase->productsByCategoryId(categoryId);
        products = co_await std::move(readingProducts);
        auto subCategoriesUseCase = zt_core::CoreDependencyInjection::inject<GetSubCategoriesUseCase>();
        auto readingSubCategories = subCategoriesUseCase->byCategoryId(categoryId);
        subCategories = co_await std::move(readingSubCategories);
    } catch (...) {
        // A use case that could not be reached is a failed read like any other.
    }
    // The cubit may be destroyed while a read is awaited; the guarded pointer is then null and no
    // member may be touched.
    if (!self) co_return;
    const auto* foundProducts =
        products ? std::get_if<zt_core::Result<std::vector<zt_core::Product>>>(&*products) : nullptr;
    const auto* foundSubCategories =
        subCategories ? std::get_if<zt_core::Result<std::vector<zt_core::SubCategory>>>(&*subCategories) : nullptr;
    // A throw leaves its optional empty and an error answer holds no Result, so both arrive here
    // as a null pointer; one missing list is enough to fail the load.
    if (!foundProducts || !foundSubCategories) {
        emitState(CategoryDetailError{kFailedToLoadDetail});
        co_return;
    }
    products_ = foundProducts->data;
    subCategories_ = foundSubCategories->data;
    selected_ = kAllId;
    emitState(CategoryDetailLoaded{products_, subCategories_});
}

void CategoryDetailCubit::filterProducts(qint64 subCategoryId) {
    selected_ = subCategoryId;
    if (subCategoryId == kAllId) {
        emitState(CategoryDetailLoaded{products_, subCategories_});
        return;
    }
    std::vector<zt_core::Product> shown;
    for (const zt_core::Product& product : products_)
        if (product.subCategoryId == subCategoryId) shown.push_back(product);
    // Only the shown copy is narrowed; products_ stays whole, so the next choice filters from the
    // full list.
    emitState(CategoryDetailLoaded{std::move(shown), subCategories_});
}

}  // namespace rodi

#include "moc_category_detail_cubit.cpp"
