#pragma once

#include <functional>
#include <map>
#include <optional>
#include <variant>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/product_detail.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct ProductDetailsInitial {};
struct ProductDetailsLoading {};
struct ProductDetailsLoaded {
    std::map<qint64, zt_core::ProductDetail> details;  // a copy of the cache
};
struct ProductDetailsError {};
using ProductDetailListState =
    std::variant<ProductDetailsInitial, ProductDetailsLoading, ProductDetailsLoaded, ProductDetailsError>;

// The product details the inventory cart's lines show, read once per product
// from the local catalogue and kept as long as the operation page.
class ProductDetailsListCubit : public zt_core::Cubit<ProductDetailListState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<zt_core::ProductDetail>>(qint64)>;
    // Without a source: GetProductsUseCase::productDetailById of the locator.
    explicit ProductDetailsListCubit(Source source = {}, QObject* parent = nullptr);

    // The cached detail; never reads.
    std::optional<zt_core::ProductDetail> getDetail(qint64 productId) const;
    // Not cached: Loading, then Error on a failed read (nothing kept). Then,
    // also when it was cached, Loaded with the whole cache.
    QCoro::Task<void> loadDetail(qint64 productId);

private:
    Source source_;
    std::map<qint64, zt_core::ProductDetail> cache_;
};

}  // namespace rodi
