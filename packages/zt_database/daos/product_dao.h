#pragma once

#include <optional>
#include <vector>

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/billing_product_filter.h"
#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_core/models/catalogue/modifier_response.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_database/daos/barcode_match.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/product_rows.h"

namespace zt_database {

// The product catalogue of the terminal (product_entity): the grid, search
// and scan reads of billing and the catalogue pages, the stock updates after
// a sale, and the writes of the downloads. Keeps no state; every instance
// answers alike.
//
// The filtered reads keep only active rows, then for `billing` the rows
// sellable at the till and for `inventory` every kind but "BUNDLE", then, with
// hideZeroStock, rows with stock above 0. Every compared value is bound.
class ProductDao : public BaseDao<Products, zt_core::ProductDTO, ProductEntityTable> {
public:
    using BaseDao::BaseDao;
    using PageRequest = zt_core::PageRequest;
    using Updates = std::vector<zt_core::InventoryUpdate>;

    ProductEntityTable& table() override { return attachedDatabase().productEntity(); }

    // ---- writes ----
    // Whole-row upsert on product_i_d after the check before a write: columns
    // the row leaves without a value keep what a stored row had. Returns
    // SQLite's last row id.
    QCoro::Task<qint64> insert(Products row);
    QCoro::Task<qint64> insertDto(zt_core::ProductDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insertBundleDto(zt_core::BundleDTO dto);
    QCoro::Task<qint64> insertModifierDto(zt_core::ModifierDTO dto);
    // The product row a gift voucher is sold as (GiftVoucherEntityMapper).
    QCoro::Task<qint64> insertGiftVoucherDto(zt_core::GiftVoucherDTO dto);
    // sell_on_store := value on the listed products; the number of rows changed.
    QCoro::Task<int> setSellOnStore(QStringList ids, qint64 value);
    // has_modifier := 1 on the listed products; the number of rows changed.
    QCoro::Task<int> setHasModifier(QStringList ids);
    // has_modifier := 0 on every row; the number of rows of the table.
    QCoro::Task<int> clearHasModifier();
    // Ids per statement of the two list updates: well below SQLite's limit of
    // bound parameters, so a modifier sync naming every product still runs.
    static constexpr int kIdsPerStatement = 500;

    // ---- catalogue reads (filtered, sorted by the sort value, paged) ----
    QCoro::Task<std::vector<Products>> getAll(qint64 sortValue = 0, std::optional<PageRequest> pageRequest = {},
                                              ProductDaoSource source = ProductDaoSource::billing,
                                              bool hideZeroStock = false);
    QCoro::Task<std::vector<Products>> getProductByCategoryId(qint64 categoryId, qint64 sortValue,
                                                              bool hideZeroStock = false,
                                                              std::optional<PageRequest> pageRequest = {},
                                                              ProductDaoSource source = ProductDaoSource::billing);
    QCoro::Task<std::vector<Products>> getProductBySubCategoryId(qint64 subCategoryId, bool hideZeroStock,
                                                                 std::optional<PageRequest> pageRequest,
                                                                 qint64 sortValue, ProductDaoSource source);
    // A sub-category id of -1 stands for all sub-categories: the category read.
    QCoro::Task<std::vector<Products>> getProductByCategoryAndSubCategoryId(qint64 categoryId, qint64 subCategoryId,
                                                                            bool hideZeroStock,
                                                                            std::optional<PageRequest> pageRequest,
                                                                            qint64 sortValue,
                                                                            ProductDaoSource source);
    QCoro::Task<std::vector<Products>> getProductByBrandId(qint64 brandId, qint64 sortValue = 1,
                                                           std::optional<PageRequest> pageRequest = {},
                                                           ProductDaoSource source = ProductDaoSource::billing,
                                                           bool hideZeroStock = false);
    // Rows whose name, category name, barcode or SKU contains the text (LIKE:
    // A-Z in any case; % and _ in the text stay wildcards), in row order; the
    // per-keystroke search of billing passes a limit (50) so it stops early.
    // The rows are first narrowed by the connection's search mirror
    // (text_search_index.h) where it can answer; the LIKEs then decide, so
    // both ways answer the same rows.
    QCoro::Task<std::vector<Products>> getProductByQuery(QString searchText, ProductDaoSource source,
                                                         bool hideZeroStock = false,
                                                         std::optional<int> limit = std::nullopt);
    // One page of the same rows, in the same order: a catalogue page of a
    // search reads 50 at a time instead of the whole match.
    QCoro::Task<std::vector<Products>> getProductPageByQuery(QString searchText, ProductDaoSource source,
                                                             PageRequest pageRequest);
    // How many rows the search gives, counted by the same condition, so a
    // paged list's total agrees with its pages.
    QCoro::Task<int> countProductByQuery(QString searchText, ProductDaoSource source);
    // How many rows getProductByCategoryId gives (without hideZeroStock).
    QCoro::Task<int> countProductByCategoryId(qint64 categoryId, ProductDaoSource source = ProductDaoSource::billing);
    // The rows whose barcode is the code; only when there is none and the
    // match allows it, those whose barcode contains it (narrowed as the
    // search is). Both by product id.
    QCoro::Task<std::vector<Products>> getProductByBarcode(QString code, ProductDaoSource source,
                                                           BarcodeMatch match = BarcodeMatch::exactThenContaining);
    // Reads the search's texts of the whole table now (after a download), so
    // that the first keystroke does not.
    QCoro::Task<void> prepareSearch();
    // Above this many containing codes the fallback reads the table.
    static constexpr std::size_t kFallbackRowsAtMost = 20000;

    // ---- any row, whatever its flags ----
    QCoro::Task<std::optional<Products>> getProductsById(QString productId);
    QCoro::Task<std::vector<Products>> getProductsByIds(QStringList productIds);
    QCoro::Task<std::vector<Products>> getProducts(PageRequest pageRequest);
    QCoro::Task<int> getProductCount();

    // ---- stock (inventory_amount by product id) ----
    // Each list is one transaction, element by element in order: an unknown
    // id changes nothing, a failing element undoes the whole list. Stock is
    // not bounded (a decrease may leave it negative). Not announced to the
    // watchers: the screens re-read the stock they show.
    QCoro::Task<void> replaceInventory(Updates updates);
    QCoro::Task<void> decreaseInventory(Updates updates);
    QCoro::Task<void> increaseInventory(Updates updates);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ProductDTO& dto) override;

private:
    QCoro::Task<std::vector<Products>> read(QString sql, std::vector<SqlValue> values);
    QCoro::Task<int> updateByIds(QString column, SqlValue value, QStringList ids);
    QCoro::Task<int> updateByIdsOnWorker(QString column, SqlValue value, QStringList ids);
};

}  // namespace zt_database
