#pragma once

#include <QVariant>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/catalog/catalog_products_sheet.h"
#include "zt_core/models/catalogue/brand.h"

namespace zt_core {
struct ProductDetail;
}

namespace rodi {

class BrandDetailCubit;

// One brand's products with a chip per category of all its products ("All"
// first; none when no product has a named category), each product's SKU
// and price; read once as it opens. A product opens its detail. Owns its
// holder.
class BrandDetailPage : public CatalogProductsSheet {
    Q_OBJECT
public:
    BrandDetailPage(zt_core::Brand brand, BrandDetailCubit* cubit, QWidget* parent = nullptr);
    // A new holder over a new page: a side sheet 500 wide from a window 600
    // wide, a full page below that.
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::Brand brand);

    BrandDetailCubit* cubit() const { return cubit_; }
    const zt_core::Brand& brand() const { return brand_; }

    // "A1 | ₹10.00": the SKU without a prefix (no SKU: the price alone).
    static CatalogProductRow rowOf(const zt_core::ProductDetail& detail, const QString& currencyCode);

private:
    zt_core::Brand brand_;
    BrandDetailCubit* cubit_;
};

}  // namespace rodi
