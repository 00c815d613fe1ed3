#pragma once

#include <functional>
#include <memory>

#include "zt_core/pricing_engine/pricing_data_provider.h"
#include "zt_data_source/repository/product_repository.h"

namespace zt_core {
class PricingEngine;
}
namespace zt_network {
class ApiService;
}
namespace zt_database {
class BatchVariantDao;
class CustomAttributeDao;
class CustomPriceDetailDao;
class PriceListSummaryDao;
class ProductDao;
class ProductImageDao;
class StagedTable;
}  // namespace zt_database

namespace zt_data_source {

// Finds the pricing engine when a list is priced (the locator's lazy
// singleton in the program).
using PricingEngineSource = std::function<std::shared_ptr<zt_core::PricingEngine>()>;

class ProductRepositoryImpl : public ProductRepository {
public:
    ProductRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::ProductDao> products,
                          std::shared_ptr<zt_database::ProductImageDao> images,
                          std::shared_ptr<zt_database::BatchVariantDao> batchVariants,
                          std::shared_ptr<zt_database::CustomAttributeDao> customAttributes,
                          PricingEngineSource pricingEngine);

    QCoro::Task<std::vector<zt_core::Product>> getProducts(LoadProductParam param) override;
    QCoro::Task<void> prepareSearch() override;
    QCoro::Task<std::vector<zt_core::Product>> getProductsByBarcode(
        QString barcode, ProductDaoSource source, std::optional<zt_core::PricingSessionContext> pricingSession,
        zt_database::BarcodeMatch match) override;
    QCoro::Task<zt_core::Product> getProductById(qint64 id,
                                                 std::optional<zt_core::PricingSessionContext> pricingSession) override;
    QCoro::Task<std::vector<zt_core::Product>> getProductsByCategoryId(qint64 categoryId) override;

    QCoro::Task<zt_core::ProductDetail> getProductDetailById(qint64 id) override;
    QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailByIds(std::vector<qint64> ids) override;
    QCoro::Task<std::vector<zt_core::ProductCompleteDetail>> getProductsByIds(std::vector<qint64> ids) override;
    QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailsFromDB(zt_core::PageRequest page) override;
    QCoro::Task<int> getProductCount() override;
    QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailsByQuery(QString text) override;
    QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailsByCategoryId(qint64 categoryId) override;
    QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailPageByQuery(QString text,
                                                                                 zt_core::PageRequest page) override;
    QCoro::Task<int> getProductCountByQuery(QString text) override;
    QCoro::Task<std::vector<zt_core::ProductDetail>> getProductDetailPageByCategoryId(
        qint64 categoryId, zt_core::PageRequest page) override;
    QCoro::Task<int> getProductCountByCategoryId(qint64 categoryId) override;

    QCoro::Task<std::vector<zt_core::BatchVariant>> getBatchVariantsByBarcode(QString text,
                                                                         zt_database::BarcodeMatch match) override;
    QCoro::Task<std::vector<zt_core::BatchVariant>> getBatchVariantsByProductId(qint64 productId) override;
    QCoro::Task<std::vector<zt_core::CustomAttributeDto>> getCustomAttributesFromDB() override;
    QCoro::Task<std::vector<zt_core::CustomAttributeDto>> getCustomAttributesByLinkedTo(QStringList kinds) override;

    QCoro::Task<void> adjustProductInventory(std::vector<zt_core::InventoryUpdate> items) override;
    QCoro::Task<void> decreaseProductInventory(std::vector<zt_core::InventoryUpdate> items) override;
    QCoro::Task<void> increaseProductInventory(std::vector<zt_core::InventoryUpdate> items) override;
    QCoro::Task<void> adjustBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) override;
    QCoro::Task<void> decreaseBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) override;
    QCoro::Task<void> increaseBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) override;

    QCoro::Task<zt_core::ProductStats> getProductsCountFromNetwork(qint64 storeId) override;
    QCoro::Task<std::vector<zt_core::ProductDTO>> getProductsFromNetwork(qint64 storeId,
                                                                          zt_core::ProductRequest page) override;
    QCoro::Task<int> deleteProducts() override;
    QCoro::Task<qint64> insertProducts(std::vector<zt_core::ProductDTO> products) override;
    QCoro::Task<qint64> downloadProducts(qint64 storeId, DownloadProgress onProgress) override;
    QCoro::Task<std::vector<zt_core::ProductImageDTO>> getProductsImageFromNetwork(
        qint64 chainId, zt_core::ProductRequest page) override;
    QCoro::Task<qint64> insertProductsImage(std::vector<zt_core::ProductImageDTO> images) override;
    QCoro::Task<zt_core::BatchVariantResponse> getBatchVariantFromNetwork(qint64 chainId,
                                                                          zt_core::ProductRequest page) override;
    QCoro::Task<qint64> insertBatchVariants(std::vector<zt_core::BatchVariantDTO> variants) override;
    QCoro::Task<qint64> downloadBatchVariants(qint64 chainId, qint64 storeId, DownloadProgress onProgress) override;
    QCoro::Task<std::vector<zt_core::CustomAttributeDto>> getCustomAttributesFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> insertCustomAttributes(std::vector<zt_core::CustomAttributeDto> attributes) override;

    // One page of a staged download: fetched and staged.
    using StagePage = std::function<QCoro::Task<qint64>(qint64 page)>;
    // A page fetched and read, not yet written: writing it stages its records.
    using WritePage = std::function<QCoro::Task<qint64>()>;
    // Asks for one page and reads the answer; awaited, it gives the writing.
    using FetchPage = std::function<QCoro::Task<WritePage>(qint64 page)>;
    // The pages announced, fetched and staged in order, then the staged rows
    // swapped in (`replace`) or merged in, then `afterBringIn` (when given);
    // on any failure before the bring-in only the staged rows go. Once the
    // rows are in, the download has succeeded: a failing `afterBringIn` (the
    // search's preparation, which redoes itself at its next use) is logged.
    // Each page is announced before it is asked for; the next page is asked
    // for (and announced) before this one is written, so the back office
    // makes it and the client reads it while this one is staged.
    static QCoro::Task<qint64> stagedDownload(std::shared_ptr<zt_database::StagedTable> staging, qint64 pages,
                                              DownloadProgress onProgress, FetchPage fetchPage, bool replace,
                                              std::function<QCoro::Task<void>()> afterBringIn);
    // The same with each page fetched as it is written.
    static QCoro::Task<qint64> stagedDownload(std::shared_ptr<zt_database::StagedTable> staging, qint64 pages,
                                              DownloadProgress onProgress, StagePage stagePage, bool replace,
                                              std::function<QCoro::Task<void>()> afterBringIn);

private:
    // Channel pricing of a billing list: the engine's applyPricing (one
    // summary read and one read of the list's custom prices for the whole
    // list); without a session, or on any failure, the list as it came.
    // Static, with the engine's source handed in: a repository coroutine
    // reads its members only before its first suspension, since the caller
    // may drop the repository while the call is under way.
    static QCoro::Task<std::vector<zt_core::Product>> priced(PricingEngineSource pricingEngine,
                                                             std::vector<zt_core::Product> products,
                                                             std::optional<zt_core::PricingSessionContext> session);
    // The product count of the store; none for an answer classed 200/201.
    QCoro::Task<std::optional<zt_core::ProductStats>> downloadCounts(qint64 storeId);

    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::ProductDao> products_;
    std::shared_ptr<zt_database::ProductImageDao> images_;
    std::shared_ptr<zt_database::BatchVariantDao> batchVariants_;
    std::shared_ptr<zt_database::CustomAttributeDao> customAttributes_;
    PricingEngineSource pricingEngine_;
};

class CatalogRepositoryImpl : public CatalogRepository {
public:
    explicit CatalogRepositoryImpl(std::shared_ptr<zt_database::ProductDao> products);
    QCoro::Task<std::vector<zt_core::ProductDetail>> getProductsByBrandId(qint64 brandId) override;

private:
    std::shared_ptr<zt_database::ProductDao> products_;
};

// The price lists of the local tables as the pricing engine reads them. A
// list id that is no integer text finds nothing and runs no statement.
class PricingDataProviderImpl : public zt_core::PricingDataProvider {
public:
    PricingDataProviderImpl(std::shared_ptr<zt_database::PriceListSummaryDao> summaries,
                            std::shared_ptr<zt_database::CustomPriceDetailDao> prices);

    QCoro::Task<std::optional<zt_core::PriceListSummaryResponse>> getPriceListSummary(QString priceListId) override;
    QCoro::Task<std::optional<zt_core::CustomPriceDetailResponse>> getCustomPriceDetail(QString priceListId,
                                                                                       qint64 productId) override;
    QCoro::Task<std::vector<zt_core::CustomPriceDetailResponse>> getCustomPriceDetails(QString priceListId) override;
    QCoro::Task<std::vector<zt_core::CustomPriceDetailResponse>> getCustomPriceDetailsForProducts(
        QString priceListId, std::vector<qint64> productIds) override;

private:
    std::shared_ptr<zt_database::PriceListSummaryDao> summaries_;
    std::shared_ptr<zt_database::CustomPriceDetailDao> prices_;
};

}  // namespace zt_data_source
