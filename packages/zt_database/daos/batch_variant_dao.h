#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_database/daos/barcode_match.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/batch_variant_rows.h"

namespace zt_database {

// The batches and variants of products (batch_product_variant_entity): the
// download's page writes, the lookup of a scanned code, the batches of one
// product and the stock updates, keyed by the batch-variant id.
class BatchVariantDao : public BaseDao<BatchProductVariants, zt_core::BatchVariantDTO, BatchProductVariantEntityTable> {
public:
    using BaseDao::BaseDao;
    using Updates = std::vector<zt_core::InventoryUpdate>;

    BatchProductVariantEntityTable& table() override { return attachedDatabase().batchProductVariantEntity(); }
    // One record, replacing a stored row of its id completely.
    QCoro::Task<qint64> insertDto(zt_core::BatchVariantDTO dto) override { return insertOnWorker(std::move(dto)); }
    // One downloaded page as INSERT OR REPLACE statements in one transaction
    // and one worker job: a record that fails the check before a write (a
    // text over 256 characters) writes nothing of the page. Returns the
    // number of records, 0 for an empty page.
    QCoro::Task<int> insertPage(std::vector<zt_core::BatchVariantDTO> records);

    // The active rows whose barcode, IMEI number or serial number is the
    // code; only when there is none and the match allows it, those that
    // contain it. Both by product id as a number.
    QCoro::Task<std::vector<BatchProductVariants>> getBatchVariantsByBarcode(
        QString code, BarcodeMatch match = BarcodeMatch::exactThenContaining);
    // Every row of the product, active or not.
    QCoro::Task<std::vector<BatchProductVariants>> getBatchVariantByProductId(qint64 productId);

    // Stock by each change's batch-variant id (a text of digits selects its
    // row; any other text none), as the product stock updates.
    QCoro::Task<void> replaceInventory(Updates updates);
    QCoro::Task<void> decreaseInventory(Updates updates);
    QCoro::Task<void> increaseInventory(Updates updates);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::BatchVariantDTO& dto) override {
        return replaceRow<BatchProductVariantEntityTable>(db, BatchVariantMapper::toEntity(dto));
    }

private:
    QCoro::Task<int> writePage(std::shared_ptr<const std::vector<zt_core::BatchVariantDTO>> records);
};

}  // namespace zt_database
