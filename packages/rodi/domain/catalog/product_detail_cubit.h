#pragma once

#include <optional>
#include <variant>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/product_detail.h"

namespace rodi {

struct ProductDetailInitial {};
struct ProductDetailLoading {};
struct ProductDetailLoaded {
    zt_core::ProductDetail detail;
};
struct ProductDetailError {
    QString message;
};
using ProductDetailState = std::variant<ProductDetailInitial, ProductDetailLoading, ProductDetailLoaded, ProductDetailError>;

// One stored product for its detail sheet, read once when the sheet opens.
class ProductDetailCubit : public zt_core::Cubit<ProductDetailState> {
    Q_OBJECT
public:
    explicit ProductDetailCubit(QObject* parent = nullptr) : Cubit(ProductDetailInitial{}, parent) {}

    // Emits Loading, then Loaded with the product, or Error with the use
    // case's message ("Product not found by product id :<id>" for one not
    // stored), or "Failed to load detail" for anything else that failed.
    QCoro::Task<void> loadDetail(qint64 productId);
};

// What the detail's texts read from a product: the rules where a value is
// missing, kept apart from the widgets so they are checked headless.
namespace product_detail_text {
// "-" for no text or only white space, the text otherwise.
QString orDash(const std::optional<QString>& text);
// The long description, else the short one, else "-".
QString description(const zt_core::ProductDetail& detail);
// The detail's SKU, else the product's, else "-".
QString sku(const zt_core::ProductDetail& detail);
// The category name, then " › " and the sub-category when there is one;
// "-" without a category name.
QString categoryPath(const zt_core::ProductDetail& detail);
}  // namespace product_detail_text

}  // namespace rodi
