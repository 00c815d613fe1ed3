#pragma once

#include <QVariant>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/catalog/catalog_products_sheet.h"
#include "zt_core/models/catalogue/category.h"

namespace zt_core {
struct Product;
}

namespace rodi {

class CategoryDetailCubit;

// One category's products (by name) with a chip per sub-category ("All"
// first, none without sub-categories), "Qty: " and the number shown, each
// product's SKU, price and stock level; read once as it opens. A product
// opens its detail. Owns its holder.
class CategoryDetailPage : public CatalogProductsSheet {
    Q_OBJECT
public:
    CategoryDetailPage(zt_core::Category category, CategoryDetailCubit* cubit, QWidget* parent = nullptr);
    // A new holder over a new page: a side sheet 500 wide from a window 600
    // wide, a full page below that.
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::Category category);

    CategoryDetailCubit* cubit() const { return cubit_; }
    const zt_core::Category& category() const { return category_; }

    // "SKU: A1 | ₹10.00" (no SKU: the price alone) and "Stock Level: 12",
    // the stock's fraction cut off toward zero (-3.5 gives -3).
    static CatalogProductRow rowOf(const zt_core::Product& product, const QString& currencyCode);

private:
    zt_core::Category category_;
    CategoryDetailCubit* cubit_;
};

}  // namespace rodi
