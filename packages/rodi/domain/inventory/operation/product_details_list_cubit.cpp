/*
 * Reads product details through a replaceable source into a map keyed by product id, and publishes
 * the progress of loadDetail as states.
 */
#include "rodi/domain/inventory/operation/product_details_list_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

ProductDetailsListCubit::ProductDetailsListCubit(Source source, QObject* parent)
    : Cubit(ProductDetailsInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        // The use case is resolved on each read, not while the cubit is constructed.
        source_ = [](qint64 id) -> QCoro::Task<zt_core::Resource<zt_core::ProductDetail>> {
            auto products = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
            co_return co_await products->productDetailById(id);
        };
    }
}

std::optional<zt_core::ProductDetail> ProductDetailsListCubit::getDetail(qint64 productId) const {
    const auto found = cache_.find(productId);
    if (found == cache_.end()) return std::nullopt;
    return found->second;
}

QCoro::Task<void> ProductDetailsListCubit::loadDetail(qint64 productId) {
    QPointer<ProductDetailsListCubit> self(this);
    if (!cache_.count(productId)) {
        emitState(ProductDetailsLoading{});
        auto reading = source_(productId);
        zt_core::Resource<zt_core::ProductDetail> read = co_await std::move(reading);
        // The cubit can be destroyed while the read is suspended, so no member is touched until
        // this check passes.
        if (!self) co_return;
        auto* result = std::get_if<zt_core::Result<zt_core::ProductDetail>>(&read);
        // Anything but a Result counts as failure; the id stays uncached, so the next loadDetail
        // reads it again.
        if (!result) {
            emitState(ProductDetailsError{});
            co_return;
        }
        cache_[productId] = std::move(result->data);
    }
    emitState(ProductDetailsLoaded{cache_});
}

}  // namespace rodi
