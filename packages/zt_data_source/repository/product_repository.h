#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/product_complete_detail.h"
#include "zt_core/models/catalogue/product_detail.h"
#include "zt_core/models/catalogue/product_image_response.h"
#include "zt_core/models/catalogue/product_request.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/store/pricing_session_context.h"
#include "zt_database/daos/barcode_match.h"
#include "zt_database/entities/product_rows.h"

namespace zt_data_source {

using zt_database::ProductDaoSource;

// The query of one product page. An immutable value: paging makes a new one.
struct LoadProductParam {
    std::optional<qint64> categoryId;
    // -1 together with a category: every sub-category of the category.
    std::optional<qint64> subCategoryId;
    std::optional<qint64> brandId;
    // When set, the filters, the sort and the page are not used.
    std::optional<QString> searchText;
    std::optional<qint64> sortValue;  // absent reads as 0
    std::optional<zt_core::PageRequest> pageRequest;
    ProductDaoSource source = ProductDaoSource::billing;
    std::optional<zt_core::PricingSessionContext> pricingSession;
    bool hideZeroStock = false;
    // A search's most rows (the per-keystroke suggestions); none: all.
    std::optional<int> limit;

    static constexpr qint64 kDefaultPageSize = 50;

    // Everything kept, the page one further; without a page this is page 2 of 50.
    LoadProductParam nextPage() const;
    // A search: the text, source and session, no filters, no page, zero stock shown.
    static LoadProductParam query(QString searchText, ProductDaoSource source,
                                  std::optional<zt_core::PricingSessionContext> pricingSession);
};

// (page, pages): announced before each page of a paged download is fetched.
using DownloadProgress = std::function<void(qint64 page, qint64 pages)>;

// The one door to the product catalogue: billing reads priced for the sales
// channel, detail reads without pricing, stock changes, and the download.
// Server failures are thrown as the call's ErrorResponse; nothing is wrapped.
class ProductRepository {
public:
    virtual ~ProductRepository() = default;

    // ---- billing reads (priced with the session) ----
    virtual QCoro::Task<std::vector<zt_core::Product>> getProducts(LoadProductParam param) = 0;
    // A scanned code: the products whose barcode is exactly it, never those
    // that merely contain it (as getBatchVariantsByBarcode); a code typed to
    // look up falls back to those.
    virtual QCoro::Task<std::vector<zt_core::Product>> getProductsByBarcode(
        QString barcode, ProductDaoSource source, std::optional<zt_core::PricingSessionContext> pricingSession,
        zt_database::BarcodeMatch match) = 0;
    // The catalogue search's texts brought into memory now (on the database's
    // worker, after what is queued before it), so that the first search a
    // page offers does not read the whole catalogue while the user waits.
    virtual QCoro::Task<void> prepareSearch() = 0;
    // "Product not found by product id :<id>" without the row; the same
    // message when the session's list does not sell it.
    virtual QCoro::Task<zt_core::Product> getProductById(
        qint64 id, std::optional<zt_core::PricingSessionContext> pricingSession = std::nullopt) = 0;
    virtual QCoro::Task<std::vector<zt_core::Product>> getProductsByCategoryId(qint64 categoryId) = 0;

    // ---- detail reads (no pricing) ----
    virtual QCoro::Task<zt_core::ProductDetail> getProductDetailById(qint64 id) = 0;
    // "No Product Found for IDs: <ids>" when none matches.
    virtual QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailByIds(std::vector<qint64> ids) = 0;
    virtual QCoro::Task<std::vector<zt_core::ProductCompleteDetail>> getProductsByIds(std::vector<qint64> ids) = 0;
    virtual QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailsFromDB(zt_core::PageRequest page) = 0;
    virtual QCoro::Task<int> getProductCount() = 0;
    virtual QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailsByQuery(QString text) = 0;
    virtual QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailsByCategoryId(qint64 categoryId) = 0;
    // The same two reads a page at a time, and their totals by the same
    // condition, for lists that page through a large catalogue.
    virtual QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailPageByQuery(QString text,
                                                                                         zt_core::PageRequest page) = 0;
    virtual QCoro::Task<int> getProductCountByQuery(QString text) = 0;
    virtual QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailPageByCategoryId(
        qint64 categoryId, zt_core::PageRequest page) = 0;
    virtual QCoro::Task<int> getProductCountByCategoryId(qint64 categoryId) = 0;

    // ---- batch variants and custom attributes (local) ----
    virtual QCoro::Task<std::vector<zt_core::BatchVariant>> getBatchVariantsByBarcode(
        QString text, zt_database::BarcodeMatch match) = 0;
    virtual QCoro::Task<std::vector<zt_core::BatchVariant>> getBatchVariantsByProductId(qint64 productId) = 0;
    virtual QCoro::Task<std::vector<zt_core::CustomAttributeDto>> getCustomAttributesFromDB() = 0;
    virtual QCoro::Task<std::vector<zt_core::CustomAttributeDto>> getCustomAttributesByLinkedTo(QStringList kinds) = 0;

    // ---- stock ----
    virtual QCoro::Task<void> adjustProductInventory(std::vector<zt_core::InventoryUpdate> items) = 0;
    virtual QCoro::Task<void> decreaseProductInventory(std::vector<zt_core::InventoryUpdate> items) = 0;
    virtual QCoro::Task<void> increaseProductInventory(std::vector<zt_core::InventoryUpdate> items) = 0;
    virtual QCoro::Task<void> adjustBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) = 0;
    virtual QCoro::Task<void> decreaseBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) = 0;
    virtual QCoro::Task<void> increaseBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) = 0;

    // ---- download ----
    virtual QCoro::Task<zt_core::ProductStats> getProductsCountFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<std::vector<zt_core::ProductDTO>> getProductsFromNetwork(qint64 storeId,
                                                                                  zt_core::ProductRequest page) = 0;
    virtual QCoro::Task<int> deleteProducts() = 0;
    virtual QCoro::Task<qint64> insertProducts(std::vector<zt_core::ProductDTO> products) = 0;
    // The whole product download, staged: the count, ceil(count / 5000)
    // pages into a staging copy of the product table, then the catalogue
    // replaced in one transaction. A failing page (or count) leaves the
    // stored catalogue whole and is thrown; a count of 0 fetches nothing and
    // keeps it; an answer classed 200 or 201 without data keeps it too.
    // Returns the product rows stored (0 when nothing changed).
    virtual QCoro::Task<qint64> downloadProducts(qint64 storeId, DownloadProgress onProgress = {}) = 0;
    virtual QCoro::Task<std::vector<zt_core::ProductImageDTO>> getProductsImageFromNetwork(
        qint64 chainId, zt_core::ProductRequest page) = 0;
    virtual QCoro::Task<qint64> insertProductsImage(std::vector<zt_core::ProductImageDTO> images) = 0;
    virtual QCoro::Task<zt_core::BatchVariantResponse> getBatchVariantFromNetwork(qint64 chainId,
                                                                                  zt_core::ProductRequest page) = 0;
    // Insert or replace on the batch-variant id, one batch; the list's length.
    virtual QCoro::Task<qint64> insertBatchVariants(std::vector<zt_core::BatchVariantDTO> variants) = 0;
    // The whole batch-variant download, staged like the products': the
    // store's count, ceil(batchVariantCount / 5000) pages of the chain into a
    // staging copy, then every staged variant written over its stored one in
    // one transaction (rows the download does not name stay, as a per-page
    // write would leave them). A failing page leaves the table as it was and
    // is thrown; a count of 0 fetches nothing. The variants brought in.
    virtual QCoro::Task<qint64> downloadBatchVariants(qint64 chainId, qint64 storeId,
                                                      DownloadProgress onProgress = {}) = 0;
    virtual QCoro::Task<std::vector<zt_core::CustomAttributeDto>> getCustomAttributesFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<qint64> insertCustomAttributes(std::vector<zt_core::CustomAttributeDto> attributes) = 0;

    static constexpr qint64 kDownloadPageSize = 5000;
};

// The products of one brand for the catalogue pages.
class CatalogRepository {
public:
    virtual ~CatalogRepository() = default;
    virtual QCoro::Task<std::vector<zt_core::ProductDetail>> getProductsByBrandId(qint64 brandId) = 0;
};

}  // namespace zt_data_source
