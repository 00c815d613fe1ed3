/*
 * Stores downloaded pages of batch variants, finds them by scanned code or product, and changes
 * their stock. Reads and page writes go to the database worker as jobs whose lambdas hold their
 * own copies or a shared pointer to the input, and the coroutine awaits the result. A page passes
 * from insertPage through a transaction to writePage, which writes it in one job. Stock changes
 * are handed on to applyStockChanges with this table's column names.
 */
#include "zt_database/daos/batch_variant_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/stock_changes.h"

namespace zt_database {

QCoro::Task<int> BatchVariantDao::insertPage(std::vector<zt_core::BatchVariantDTO> records) {
    if (records.empty()) co_return 0;
    // Called only for its effect: the table object has to exist before the worker job starts, as
    // in insertFromNetwork.
    table();
    auto page = std::make_shared<const std::vector<zt_core::BatchVariantDTO>>(std::move(records));
    auto work = attachedDatabase().transaction<int>([this, page]() { return writePage(page); });
    co_return co_await std::move(work);
}

QCoro::Task<int> BatchVariantDao::writePage(std::shared_ptr<const std::vector<zt_core::BatchVariantDTO>> records) {
    auto batch = attachedDatabase().run([records](SQLite::Database& db) {
        for (const zt_core::BatchVariantDTO& dto : *records) {
            replaceRow<BatchProductVariantEntityTable>(db, BatchVariantMapper::toEntity(dto));
        }
        // Counts records, not rows: two records with the same batch-variant id count as 2 although
        // the later one replaces the earlier. insertFromNetwork differs, as it returns a sum of
        // row ids.
        return static_cast<int>(records->size());
    });
    co_return co_await std::move(batch);
}

QCoro::Task<std::vector<BatchProductVariants>> BatchVariantDao::getBatchVariantsByBarcode(QString code, BarcodeMatch match) {
    // A substring match would let 8901 take the batch of 18901: an exact code
    // wins, the containing ones are the fallback.
    auto statement = attachedDatabase().run([code, match](SQLite::Database& db) {
        const QString select =
            QStringLiteral("SELECT * FROM \"batch_product_variant_entity\" WHERE \"is_active\" = ? AND ");
        // Without the cast, ids held as text would sort 10 before 9.
        const QString order = QStringLiteral(" ORDER BY CAST(\"product_i_d\" AS INTEGER) ASC");
        const QStringList forms = sameBarcodeForms(code);
        const QString in = QStringLiteral(" IN (") + barcodeFormPlaceholders(forms) + QStringLiteral(")");
        // Bound in placeholder order: the active flag first, then the whole list of forms once for
        // each of the three IN lists. Two forms give 1 + 3 * 2 = 7 values, so another searched
        // column needs another round of the loop.
        std::vector<SqlValue> values{true};
        for (int column = 0; column < 3; ++column) {
            for (const QString& form : forms) values.emplace_back(form);
        }
        auto rows = readAll<BatchProductVariants>(
            db,
            select + QStringLiteral("(\"barcode\"") + in + QStringLiteral(" OR \"imei_number\"") + in +
                QStringLiteral(" OR \"serial_number\"") + in + QStringLiteral(")") + order,
            values);
        // An exact hit ends the search here, so the slower substring scan runs only for a code
        // that matched nothing, and never under exactOnly.
        if (!rows.empty() || match == BarcodeMatch::exactOnly) return rows;
        const QString pattern = QLatin1Char('%') + code + QLatin1Char('%');
        return readAll<BatchProductVariants>(
            db,
            select + QStringLiteral("(\"barcode\" LIKE ? OR \"imei_number\" LIKE ? OR \"serial_number\" LIKE ?)") +
                order,
            {true, pattern, pattern, pattern});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<BatchProductVariants>> BatchVariantDao::getBatchVariantByProductId(qint64 productId) {
    auto statement = attachedDatabase().run([productId](SQLite::Database& db) {
        return readAll<BatchProductVariants>(
            db, QStringLiteral("SELECT * FROM \"batch_product_variant_entity\" WHERE \"product_i_d\" = ?"),
            {productId});
    });
    co_return co_await std::move(statement);
}

// The three stock methods differ only in the StockChange they pass. The member pointer makes
// batchVariantId the key of each change, so it has to stay paired with the batch_variant_i_d
// column.
QCoro::Task<void> BatchVariantDao::replaceInventory(Updates updates) {
    return applyStockChanges(attachedDatabase(), QStringLiteral("batch_product_variant_entity"),
                             QStringLiteral("inventory"), QStringLiteral("batch_variant_i_d"), StockChange::replace,
                             stockItemsOf(updates, &zt_core::InventoryUpdate::batchVariantId));
}

QCoro::Task<void> BatchVariantDao::decreaseInventory(Updates updates) {
    return applyStockChanges(attachedDatabase(), QStringLiteral("batch_product_variant_entity"),
                             QStringLiteral("inventory"), QStringLiteral("batch_variant_i_d"), StockChange::decrease,
                             stockItemsOf(updates, &zt_core::InventoryUpdate::batchVariantId));
}

QCoro::Task<void> BatchVariantDao::increaseInventory(Updates updates) {
    return applyStockChanges(attachedDatabase(), QStringLiteral("batch_product_variant_entity"),
                             QStringLiteral("inventory"), QStringLiteral("batch_variant_i_d"), StockChange::increase,
                             stockItemsOf(updates, &zt_core::InventoryUpdate::batchVariantId));
}

}  // namespace zt_database
