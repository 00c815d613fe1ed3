#pragma once

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/product_image_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_database {

// One image location per product, written page by page by the download;
// nothing in the terminal reads it back.
class ProductImageDao : public BaseDao<ProductsImage, zt_core::ProductImageDTO, ProductImageEntityTable> {
public:
    using BaseDao::BaseDao;

    ProductImageEntityTable& table() override { return attachedDatabase().productImageEntity(); }
    // Upsert on the product id: a second location replaces the first.
    QCoro::Task<qint64> insertDto(zt_core::ProductImageDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(ProductsImage row) { return upsertOnWorker(std::move(row)); }

    static ProductsImage toEntity(const zt_core::ProductImageDTO& dto) { return {dto.productID, dto.imageLocation}; }

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ProductImageDTO& dto) override {
        return upsertRow<ProductImageEntityTable>(db, toEntity(dto));
    }
};

}  // namespace zt_database
