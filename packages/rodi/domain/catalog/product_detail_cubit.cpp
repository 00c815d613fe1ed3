/*
 * Loads one product for display and derives its texts with fallbacks for missing values.
 * loadDetail turns the use case's answer, or an exception from it, into a Loaded or Error state,
 * while the text functions work on the product alone and touch no cubit state.
 */
#include "rodi/domain/catalog/product_detail_cubit.h"

#include <exception>

#include <QPointer>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<void> ProductDetailCubit::loadDetail(qint64 productId) {
    QPointer<ProductDetailCubit> self(this);
    emitState(ProductDetailLoading{});
    // Stays empty when the read throws, which tells an exception apart from an error the use case
    // returned with its own message.
    std::optional<zt_core::Resource<zt_core::ProductDetail>> answer;
    try {
        auto useCase = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
        auto reading = useCase->productDetailById(productId);
        answer = co_await std::move(reading);
    } catch (...) {
        answer.reset();
    }
    // The cubit may have been destroyed during the wait; nothing may be emitted then.
    if (!self) co_return;
    if (!answer) {
        emitState(ProductDetailError{QStringLiteral("Failed to load detail")});
    } else if (const auto* found = std::get_if<zt_core::Result<zt_core::ProductDetail>>(&*answer)) {
        emitState(ProductDetailLoaded{found->data});
    } else {
        emitState(ProductDetailError{std::get<zt_core::Error<zt_core::ProductDetail>>(*answer).message});
    }
}

namespace product_detail_text {

namespace {
bool blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }
}  // namespace

QString orDash(const std::optional<QString>& text) { return blank(text) ? QStringLiteral("-") : *text; }

QString description(const zt_core::ProductDetail& detail) {
    // A long description of only white space falls through to the short one; a usable one is
    // returned untrimmed.
    if (!blank(detail.longDescription)) return *detail.longDescription;
    return orDash(detail.shortDescription);
}

QString sku(const zt_core::ProductDetail& detail) {
    // The detail's own SKU wins over the one in its nested product.
    if (!blank(detail.sku)) return *detail.sku;
    return orDash(detail.product.sku);
}

QString categoryPath(const zt_core::ProductDetail& detail) {
    QString path = orDash(detail.categoryName);
    if (detail.subCategoryName && !detail.subCategoryName->isEmpty())
        path += QStringLiteral(" \u203A ") + *detail.subCategoryName;
    return path;
}

}  // namespace product_detail_text

}  // namespace rodi

#include "moc_product_detail_cubit.cpp"
