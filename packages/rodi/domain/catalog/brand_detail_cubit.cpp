/*
 * Reads one brand's products into products_ and publishes them as states. loadDetail fills that
 * list, while filterProducts and getCategories work from it without reading again, so both find
 * nothing before the first successful load.
 */
#include "rodi/domain/catalog/brand_detail_cubit.h"

#include <set>

#include <QPointer>

#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<void> BrandDetailCubit::loadDetail(qint64 brandId) {
    // The cubit may be destroyed while the read is suspended; this pointer then turns null, and no
    // member may be touched before it is checked.
    QPointer<BrandDetailCubit> self(this);
    emitState(BrandDetailLoading{});
    std::optional<zt_core::Resource<std::vector<zt_core::ProductDetail>>> answer;
    try {
        auto useCase = zt_core::CoreDependencyInjection::inject<GetProductsByBrandUseCase>();
        auto reading = useCase->call(brandId);
        answer = co_await std::move(reading);
    } catch (...) {
        // A use case that could not be reached is a failed read like any other.
    }
    if (!self) co_return;
    const auto* found = answer ? std::get_if<zt_core::Result<std::vector<zt_core::ProductDetail>>>(&*answer) : nullptr;
    // Covers both an exception and an answer that is not a Result. products_ keeps what an earlier
    // load stored.
    if (!found) {
        emitState(BrandDetailError{QStringLiteral("Failed to load detail")});
        co_return;
    }
    // Stored before Loaded is emitted, so a listener reacting to that state finds the new products
    // in getCategories.
    products_ = found->data;
    emitState(BrandDetailLoaded{products_});
}

void BrandDetailCubit::filterProducts(std::optional<qint64> categoryId, const QString& query) {
    // Without an id the earlier selection stays, so a changed query keeps the chosen category.
    if (categoryId) selected_ = *categoryId;
    const QString wanted = query.toLower();
    std::vector<zt_core::ProductDetail> shown;
    for (const zt_core::ProductDetail& detail : products_) {
        if (!wanted.isEmpty() && !detail.product.name.toLower().contains(wanted)) continue;
        // A product without a category id differs from every selected id, so it shows only under
        // kAllId.
        if (selected_ != kAllId && detail.product.categoryId != selected_) continue;
        shown.push_back(detail);
    }
    emitState(BrandDetailLoaded{std::move(shown)});
}

std::vector<BrandCategory> BrandDetailCubit::getCategories() const {
    std::vector<BrandCategory> categories;
    std::set<qint64> seen;
    for (const zt_core::ProductDetail& detail : products_) {
        const auto& id = detail.product.categoryId;
        const QString name = detail.categoryName.value_or(QString());
        if (!id || name.isEmpty() || name.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) continue;
        // The set decides by id alone, so the first name met for an id is the one kept.
        if (seen.insert(*id).second) categories.push_back({*id, name});
    }
    return categories;
}

}  // namespace rodi

#include "moc_brand_detail_cubit.cpp"
