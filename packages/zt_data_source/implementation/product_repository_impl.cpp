/*
 * Serves products, batch variants, images, custom attributes and price lists to the program,
 * reading them through DAOs and filling the tables from the network service. Reads follow one
 * path: a DAO returns rows, mappers turn them into core objects and, where a pricing session may
 * be given, the list goes through the pricing engine last. The two catalogue downloads first ask
 * for counts, derive the number of pages, then collect the pages in a staging table which is
 * brought into the stored table only when the last page is written. Fetching a page and writing it
 * are separate steps, so the next page can be on its way while the current one is written. The
 * coroutines copy shared pointers and closures into their own frames, because work goes on after
 * the calling statement has returned.
 */
#include "zt_data_source/implementation/product_repository_impl.h"

#include <cmath>
#include <exception>

#include "zt_core/json/kept_text_parsers.h"
#include "zt_core/network/base_response.h"
#include "zt_core/network/error_response.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/pricing_engine/pricing_engine.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/extensions/master_data_mappers.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/product_image_dao.h"
#include "zt_database/daos/staged_table.h"
#include "zt_database/entities/batch_variant_rows.h"
#include "zt_database/entities/custom_attribute_mapper.h"
#include "zt_database/entities/product_entity_mapper.h"
#include "zt_database/entities/product_row_mappers.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/engine/print_stacktrace.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

// Shared tag of the download's log lines, so that page progress, refused records and failures can
// be found together.
const QString kSyncProductLog = QStringLiteral("Sync Product");

// The product DAO takes ids as decimal text. Order and duplicates are kept, so {7, 3, 7} becomes
// "7", "3", "7".
QStringList productIdTexts(const std::vector<qint64>& ids) {
    QStringList texts;
    for (qint64 id : ids) texts << QString::number(id);
    return texts;
}

// Used for error messages only: {7, 3} gives "[7, 3]" and an empty list gives "[]".
QString productIdList(const std::vector<qint64>& ids) {
    QStringList texts = productIdTexts(ids);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Gives one output per row in the order of the rows, so the DAO's sorting survives. Callers name
// Row and Out themselves because Out cannot be deduced from the arguments; Fn may be a function
// pointer or a lambda.
template <typename Row, typename Out, typename Fn>
std::vector<Out> mapRows(const std::vector<Row>& rows, Fn fn) {
    std::vector<Out> out;
    out.reserve(rows.size());
    for (const Row& row : rows) out.push_back(fn(row));
    return out;
}

// The short form for lists and billing, without the stock-keeping detail that toDetails asks for;
// both start from the same row type, so a read can feed either.
std::vector<zt_core::Product> toProducts(const std::vector<zt_database::Products>& rows) {
    return mapRows<zt_database::Products, zt_core::Product>(rows, &zt_database::toProduct);
}
std::vector<zt_core::ProductDetail> toDetails(const std::vector<zt_database::Products>& rows) {
    return mapRows<zt_database::Products, zt_core::ProductDetail>(rows, &zt_database::toProductDetail);
}
std::vector<zt_core::BatchVariant> toBatchVariants(const std::vector<zt_database::BatchProductVariants>& rows) {
    return mapRows<zt_database::BatchProductVariants, zt_core::BatchVariant>(rows, &BatchVariantEnt::toBatchVariant);
}
std::vector<zt_core::CustomAttributeDto> toAttributes(const std::vector<zt_database::CustomAttributes>& rows) {
    return mapRows<zt_database::CustomAttributes, zt_core::CustomAttributeDto>(
        rows, &zt_database::CustomAttributeEntityMapper::toDto);
}

// A successful status whose body reported no success: the download template
// ends such a step without changing anything.
bool isEmptySuccess(const zt_core::ErrorResponse& e) { return e.errorCode == 200 || e.errorCode == 201; }

// The records of a downloaded page that the table refused, by id: kept out
// of the catalogue, but not silently.
void logRefusedRecords(const QString& kind, qint64 page, const QStringList& ids) {
    if (ids.isEmpty()) return;
    const QString message = QStringLiteral("Page %1: %2 %3 record(s) refused and skipped, ids: %4")
                                .arg(page)
                                .arg(ids.size())
                                .arg(kind, ids.join(QStringLiteral(", ")));
    zt_logging::LogEngine::instance().warning(message, kSyncProductLog);
    zt_core::DevLog::write(message, kSyncProductLog);
}

// The limit must be the same constant by which the downloads divide the record count. With a
// different limit here, the computed number of pages would no longer cover the catalogue.
zt_core::ProductRequest downloadPage(qint64 page) {
    zt_core::ProductRequest request;
    request.page = page;
    request.limit = ProductRepository::kDownloadPageSize;
    return request;
}

// A page's records written into the staging copy. One record the table
// refuses (no name, a text too long) must not keep the whole catalogue out:
// it is skipped and named in the log.
QCoro::Task<qint64> writeProductPage(std::shared_ptr<zt_database::StagedTable> staging,
                                     std::shared_ptr<std::vector<zt_core::ProductDTO>> records, qint64 page) {
    // Shared with the staging step, which adds the ids of refused records while it runs; the list
    // is complete only after the await below.
    auto refused = std::make_shared<QStringList>();
    // The records are moved out of the shared vector, which leaves nothing for a second run: the
    // closure that leads here is meant to be called once per fetched page. The first lambda builds
    // the row, the second names a record for the refused list.
    auto stage = staging->stageRows<zt_database::Products, zt_core::ProductDTO>(
        std::move(*records), [](const zt_core::ProductDTO& dto) { return zt_database::ProductEntityMapper::toEntity(dto); },
        [](const zt_core::ProductDTO& dto) { return QString::number(dto.productID); }, refused);
    const qint64 written = co_await std::move(stage);
    logRefusedRecords(QStringLiteral("product"), page, *refused);
    co_return written;
}

// First half of a product page: sends the request at once and, when the answer is in, returns a
// closure that does the writing. Nothing reaches the staging table until that closure is called,
// which lets stagedDownload overlap this request with the writing of the page before. The
// parameters are taken by value so that they live in the coroutine frame even if the caller stops
// waiting.
QCoro::Task<ProductRepositoryImpl::WritePage> fetchProductPage(std::shared_ptr<zt_network::ApiService> api,
                                                               std::shared_ptr<zt_database::StagedTable> staging,
                                                               qint64 storeId, qint64 page) {
    // The client holds the request by reference until it is sent.
    const zt_core::ProductRequest request = downloadPage(page);
    auto call = api->getProducts(storeId, request);
    auto data = zt_core::getData(std::move(call));
    zt_core::ProductResponse response = co_await std::move(data);
    // Held by shared pointer so that copying the closure below copies a pointer and not a whole
    // page of records.
    auto records = std::make_shared<std::vector<zt_core::ProductDTO>>(std::move(response.productList));
    // The lambda is a plain function that starts a coroutine, not a coroutine itself.
    // writeProductPage gets its own copies of the arguments, so the task may outlive the closure;
    // a coroutine lambda would read its captures from a closure that may be gone after the first
    // suspension.
    co_return [staging, records, page] { return writeProductPage(staging, records, page); };
}

// As with products: a refused variant is skipped and named, the rest of the
// page is written.
QCoro::Task<qint64> writeBatchVariantPage(std::shared_ptr<zt_database::StagedTable> staging,
                                          std::shared_ptr<std::vector<zt_core::BatchVariantDTO>> records, qint64 page) {
    // Filled during staging and read after it, as for products.
    auto refused = std::make_shared<QStringList>();
    auto stage = staging->stageRows<zt_database::BatchProductVariants, zt_core::BatchVariantDTO>(
        std::move(*records),
        [](const zt_core::BatchVariantDTO& dto) { return zt_database::BatchVariantMapper::toEntity(dto); },
        [](const zt_core::BatchVariantDTO& dto) { return QString::number(dto.batchVariantID); }, refused);
    const qint64 written = co_await std::move(stage);
    logRefusedRecords(QStringLiteral("batch variant"), page, *refused);
    co_return written;
}

// The counterpart of fetchProductPage, with the same split between fetching and writing. Variants
// are asked for by chain id, whereas products are asked for by store id.
QCoro::Task<ProductRepositoryImpl::WritePage> fetchBatchVariantPage(std::shared_ptr<zt_network::ApiService> api,
                                                                    std::shared_ptr<zt_database::StagedTable> staging,
                                                                    qint64 chainId, qint64 page) {
    // Must stay a named local: it has to outlive the await, since the request is passed by
    // reference.
    const zt_core::ProductRequest request = downloadPage(page);
    auto call = api->getBatchVariants(chainId, request);
    auto data = zt_core::getData(std::move(call));
    zt_core::BatchVariantResponse response = co_await std::move(data);
    auto records = std::make_shared<std::vector<zt_core::BatchVariantDTO>>(std::move(response.data));
    co_return [staging, records, page] { return writeBatchVariantPage(staging, records, page); };
}

// A page that fetches itself when it is written.
QCoro::Task<ProductRepositoryImpl::WritePage> fetchedWhenWritten(ProductRepositoryImpl::StagePage stagePage,
                                                                 qint64 page) {
    // Resolves at once without any network work; the fetch and the write both happen when the
    // closure is called. Pages wrapped this way are therefore handled strictly one after another,
    // with no request running ahead.
    co_return [stagePage = std::move(stagePage), page] { return stagePage(page); };
}

}  // namespace

// ---- LoadProductParam --------------------------------------------------------

LoadProductParam LoadProductParam::nextPage() const {
    // The copy keeps the filters, sort and pricing session, so the next page continues the same
    // list.
    LoadProductParam next = *this;
    // A missing page request counts as page 1 with the default size, so the next page is then page
    // 2. A request of page 3 with limit 50 gives page 4 with limit 50.
    const zt_core::PageRequest current = pageRequest.value_or(zt_core::PageRequest{1, kDefaultPageSize});
    next.pageRequest = zt_core::PageRequest{current.page + 1, current.limit};
    return next;
}

// The other filters keep their defaults. They would have no effect on the choice of read anyway,
// since getProducts looks at the search text first, even when that text is empty.
LoadProductParam LoadProductParam::query(QString searchText, ProductDaoSource source,
                                         std::optional<zt_core::PricingSessionContext> pricingSession) {
    LoadProductParam param;
    param.searchText = std::move(searchText);
    param.source = source;
    param.pricingSession = std::move(pricingSession);
    return param;
}

// ---- ProductRepositoryImpl -----------------------------------------------------

ProductRepositoryImpl::ProductRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                             std::shared_ptr<zt_database::ProductDao> products,
                                             std::shared_ptr<zt_database::ProductImageDao> images,
                                             std::shared_ptr<zt_database::BatchVariantDao> batchVariants,
                                             std::shared_ptr<zt_database::CustomAttributeDao> customAttributes,
                                             PricingEngineSource pricingEngine)
    : api_(std::move(api)),
      products_(std::move(products)),
      images_(std::move(images)),
      batchVariants_(std::move(batchVariants)),
      customAttributes_(std::move(customAttributes)),
      pricingEngine_(std::move(pricingEngine)) {}

// Last step of the reads that accept a pricing session. Without a session, or without an engine,
// the list comes back as it was read, with its stored prices. The result may be shorter than the
// input, because a price list can leave products out, so callers must not assume one result per
// row.
QCoro::Task<std::vector<zt_core::Product>> ProductRepositoryImpl::priced(
    PricingEngineSource pricingEngine, std::vector<zt_core::Product> products,
    std::optional<zt_core::PricingSessionContext> session) {
    if (!session) co_return products;
    std::shared_ptr<zt_core::PricingEngine> engine;
    try {
        // The source itself may be unset, and building the engine may throw. Both end with a null
        // engine, so a pricing problem leaves the products visible at their stored prices instead
        // of failing the read.
        engine = pricingEngine ? pricingEngine() : nullptr;
    } catch (const std::exception& e) {
        zt_logging::printStacktrace(e, std::nullopt, QStringLiteral("ProductRepositoryImpl"));
    }
    if (!engine) co_return products;
    // applyPricing hands the list back unchanged when reading the price list fails.
    auto pricing = engine->applyPricing(std::move(products), std::move(session));
    co_return co_await std::move(pricing);
}

// Picks exactly one DAO read from the filters, in the fixed order below. A search text beats the
// ids, and a category beats a brand: with categoryId 4 and brandId 9 both set, the brand is
// ignored. Only the pair of category and sub-category is combined.
QCoro::Task<std::vector<zt_core::Product>> ProductRepositoryImpl::getProducts(LoadProductParam param) {
    const qint64 sort = param.sortValue.value_or(0);
    bool hideZeroStock = param.hideZeroStock;
    // The setting is consulted only for billing and only when the caller has not already asked to
    // hide such products. It can turn hiding on but never off; other sources get the caller's flag
    // unchanged.
    if (!hideZeroStock && param.source == ProductDaoSource::billing) {
        hideZeroStock = !zt_core::SettingHelper::isShowZeroQuantityProducts();
    }
    // Taken before the first suspension, so the code that resumes after a read works on the
    // frame's own pointers and not on the repository's fields.
    const auto products = products_;
    const PricingEngineSource engine = pricingEngine_;
    std::vector<zt_database::Products> rows;
    // A search is bounded by param.limit; pageRequest and sortValue do not reach the DAO on this
    // branch.
    if (param.searchText) {
        auto read = products->getProductByQuery(*param.searchText, param.source, hideZeroStock, param.limit);
        rows = co_await std::move(read);
    } else if (param.categoryId && param.subCategoryId) {
        // Mind the argument order in these reads: here hideZeroStock comes before page and sort,
        // in the category read it follows sort, and in the brand read it comes last. A bool and an
        // integer convert into each other silently, so a swap would compile.
        auto read = products->getProductByCategoryAndSubCategoryId(*param.categoryId, *param.subCategoryId,
                                                                    hideZeroStock, param.pageRequest, sort, param.source);
        rows = co_await std::move(read);
    } else if (param.categoryId) {
        auto read = products->getProductByCategoryId(*param.categoryId, sort, hideZeroStock, param.pageRequest,
                                                      param.source);
        rows = co_await std::move(read);
    } else if (param.brandId) {
        auto read = products->getProductByBrandId(*param.brandId, sort, param.pageRequest, param.source, hideZeroStock);
        rows = co_await std::move(read);
    } else if (param.subCategoryId) {
        // Reached only when no category is set, because a sub-category together with a category
        // was taken by the second branch.
        auto read = products->getProductBySubCategoryId(*param.subCategoryId, hideZeroStock, param.pageRequest, sort,
                                                         param.source);
        rows = co_await std::move(read);
    } else {
        // No filter at all: the whole catalogue, cut only by the page request and the stock flag.
        auto read = products->getAll(sort, param.pageRequest, param.source, hideZeroStock);
        rows = co_await std::move(read);
    }
    // Pricing comes after paging, so a page of 50 rows can shrink when the price list leaves some
    // out. A short page is therefore no proof that the list has ended.
    auto pricing = priced(engine, toProducts(rows), param.pricingSession);
    co_return co_await std::move(pricing);
}

// Hands on the DAO's task directly, with no frame of its own. The product download runs the same
// preparation after a new catalogue is in.
QCoro::Task<void> ProductRepositoryImpl::prepareSearch() { return products_->prepareSearch(); }

// Returns a list because a barcode may match several products or none; no match is an empty list,
// not an error.
QCoro::Task<std::vector<zt_core::Product>> ProductRepositoryImpl::getProductsByBarcode(
    QString barcode, ProductDaoSource source, std::optional<zt_core::PricingSessionContext> pricingSession,
    zt_database::BarcodeMatch match) {
    const PricingEngineSource engine = pricingEngine_;
    auto read = products_->getProductByBarcode(std::move(barcode), source, match);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    auto pricing = priced(engine, toProducts(rows), std::move(pricingSession));
    co_return co_await std::move(pricing);
}

// Throws when the row is missing, and with the same message when pricing removes it, so callers
// have a single not-found case to handle. With no session the stored product is returned as it is.
QCoro::Task<zt_core::Product> ProductRepositoryImpl::getProductById(
    qint64 id, std::optional<zt_core::PricingSessionContext> pricingSession) {
    const PricingEngineSource engine = pricingEngine_;
    auto read = products_->getProductsById(QString::number(id));
    std::optional<zt_database::Products> row = co_await std::move(read);
    const QString notFound = QStringLiteral("Product not found by product id :%1").arg(id);
    if (!row) throw std::runtime_error(notFound.toStdString());
    // The engine works on lists, so the single product is wrapped into one and taken out again
    // below.
    auto pricing = priced(engine, {zt_database::toProduct(*row)}, std::move(pricingSession));
    std::vector<zt_core::Product> sold = co_await std::move(pricing);
    // The session's price list does not sell it: to the caller it is not there.
    if (sold.empty()) throw std::runtime_error(notFound.toStdString());
    co_return std::move(sold.front());
}

// Reads with a fixed sort value and no page request, and does not price: these are the products as
// stored.
QCoro::Task<std::vector<zt_core::Product>> ProductRepositoryImpl::getProductsByCategoryId(qint64 categoryId) {
    auto read = products_->getProductByCategoryId(categoryId, 1);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    co_return toProducts(rows);
}

// Takes no pricing session, so a product that a price list leaves out is still found here. Only a
// missing row throws.
QCoro::Task<zt_core::ProductDetail> ProductRepositoryImpl::getProductDetailById(qint64 id) {
    auto read = products_->getProductsById(QString::number(id));
    std::optional<zt_database::Products> row = co_await std::move(read);
    if (!row) throw std::runtime_error(QStringLiteral("Product not found by product id :%1").arg(id).toStdString());
    co_return zt_database::toProductDetail(*row);
}

// Throws only when none of the ids is found. If 1, 2 and 3 are asked for and only 2 is stored, the
// result holds that one entry, so callers must match results by id and not by position.
QCoro::Task<std::vector<zt_core::ProductDetail>> ProductRepositoryImpl::getProductDetailByIds(std::vector<qint64> ids) {
    auto read = products_->getProductsByIds(productIdTexts(ids));
    std::vector<zt_database::Products> rows = co_await std::move(read);
    // The ids are still whole here because productIdTexts only read them; moving them into the
    // read would empty this message.
    if (rows.empty()) throw std::runtime_error(("No Product Found for IDs: " + productIdList(ids)).toStdString());
    co_return toDetails(rows);
}

// Same rule for missing ids as getProductDetailByIds; only the mapper differs, giving the complete
// form of each product.
QCoro::Task<std::vector<zt_core::ProductCompleteDetail>> ProductRepositoryImpl::getProductsByIds(std::vector<qint64> ids) {
    auto read = products_->getProductsByIds(productIdTexts(ids));
    std::vector<zt_database::Products> rows = co_await std::move(read);
    if (rows.empty()) throw std::runtime_error(("No Product Found for IDs: " + productIdList(ids)).toStdString());
    co_return mapRows<zt_database::Products, zt_core::ProductCompleteDetail>(rows, &zt_database::toCompleteProduct);
}

QCoro::Task<std::vector<zt_core::ProductDetail>> ProductRepositoryImpl::getProductDetailsFromDB(zt_core::PageRequest page) {
    auto read = products_->getProducts(page);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    co_return toDetails(rows);
}

QCoro::Task<int> ProductRepositoryImpl::getProductCount() {
    auto read = products_->getProductCount();
    co_return co_await std::move(read);
}

// The source is fixed to inventory, so the billing setting for products with zero stock plays no
// part in this search.
QCoro::Task<std::vector<zt_core::ProductDetail>> ProductRepositoryImpl::getProductDetailsByQuery(QString text) {
    auto read = products_->getProductByQuery(std::move(text), ProductDaoSource::inventory);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    co_return toDetails(rows);
}

QCoro::Task<std::vector<zt_core::ProductDetail>> ProductRepositoryImpl::getProductDetailsByCategoryId(qint64 categoryId) {
    auto read = products_->getProductByCategoryId(categoryId, 1);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    co_return toDetails(rows);
}

// Must search with the same source as getProductCountByQuery, or the pages and the total shown
// beside them would drift apart.
QCoro::Task<std::vector<zt_core::ProductDetail>> ProductRepositoryImpl::getProductDetailPageByQuery(
    QString text, zt_core::PageRequest page) {
    auto read = products_->getProductPageByQuery(std::move(text), ProductDaoSource::inventory, page);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    co_return toDetails(rows);
}

// The total for getProductDetailPageByQuery; it takes the text alone, since a page request has no
// bearing on it.
QCoro::Task<int> ProductRepositoryImpl::getProductCountByQuery(QString text) {
    auto read = products_->countProductByQuery(std::move(text), ProductDaoSource::inventory);
    co_return co_await std::move(read);
}

// The explicit false keeps products without stock on the pages. getProductCountByCategoryId passes
// no stock condition either, so a change to one calls for a look at the other.
QCoro::Task<std::vector<zt_core::ProductDetail>> ProductRepositoryImpl::getProductDetailPageByCategoryId(
    qint64 categoryId, zt_core::PageRequest page) {
    auto read = products_->getProductByCategoryId(categoryId, 1, false, page);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    co_return toDetails(rows);
}

QCoro::Task<int> ProductRepositoryImpl::getProductCountByCategoryId(qint64 categoryId) {
    auto read = products_->countProductByCategoryId(categoryId);
    co_return co_await std::move(read);
}

// The match mode is passed on untouched; as with products, several variants or none may come back.
QCoro::Task<std::vector<zt_core::BatchVariant>> ProductRepositoryImpl::getBatchVariantsByBarcode(
    QString text, zt_database::BarcodeMatch match) {
    auto read = batchVariants_->getBatchVariantsByBarcode(std::move(text), match);
    std::vector<zt_database::BatchProductVariants> rows = co_await std::move(read);
    co_return toBatchVariants(rows);
}

QCoro::Task<std::vector<zt_core::BatchVariant>> ProductRepositoryImpl::getBatchVariantsByProductId(qint64 productId) {
    auto read = batchVariants_->getBatchVariantByProductId(productId);
    std::vector<zt_database::BatchProductVariants> rows = co_await std::move(read);
    co_return toBatchVariants(rows);
}

QCoro::Task<std::vector<zt_core::CustomAttributeDto>> ProductRepositoryImpl::getCustomAttributesFromDB() {
    auto read = customAttributes_->getAll();
    std::vector<zt_database::CustomAttributes> rows = co_await std::move(read);
    co_return toAttributes(rows);
}

// The kinds are handed to the DAO as they are; no match gives an empty list.
QCoro::Task<std::vector<zt_core::CustomAttributeDto>> ProductRepositoryImpl::getCustomAttributesByLinkedTo(
    QStringList kinds) {
    auto read = customAttributes_->getByLinkedTo(std::move(kinds));
    std::vector<zt_database::CustomAttributes> rows = co_await std::move(read);
    co_return toAttributes(rows);
}

// Replace, decrease and increase are three separate DAO operations on the same item type, so the
// meaning of a quantity depends on the method chosen. The await makes the caller's task end after
// the write and carries its exception to the caller.
QCoro::Task<void> ProductRepositoryImpl::adjustProductInventory(std::vector<zt_core::InventoryUpdate> items) {
    auto write = products_->replaceInventory(std::move(items));
    co_await std::move(write);
}
QCoro::Task<void> ProductRepositoryImpl::decreaseProductInventory(std::vector<zt_core::InventoryUpdate> items) {
    auto write = products_->decreaseInventory(std::move(items));
    co_await std::move(write);
}
QCoro::Task<void> ProductRepositoryImpl::increaseProductInventory(std::vector<zt_core::InventoryUpdate> items) {
    auto write = products_->increaseInventory(std::move(items));
    co_await std::move(write);
}
// From here on the same three operations go to the batch variant table. They do not touch the
// product table, so a product's own stock has to be changed by its own call.
QCoro::Task<void> ProductRepositoryImpl::adjustBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) {
    auto write = batchVariants_->replaceInventory(std::move(items));
    co_await std::move(write);
}
QCoro::Task<void> ProductRepositoryImpl::decreaseBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) {
    auto write = batchVariants_->decreaseInventory(std::move(items));
    co_await std::move(write);
}
QCoro::Task<void> ProductRepositoryImpl::increaseBatchProductInventory(std::vector<zt_core::InventoryUpdate> items) {
    auto write = batchVariants_->increaseInventory(std::move(items));
    co_await std::move(write);
}

// ---- download ------------------------------------------------------------------

QCoro::Task<zt_core::ProductStats> ProductRepositoryImpl::getProductsCountFromNetwork(qint64 storeId) {
    // getData turns the service's answer into the plain value or throws, as an ErrorResponse for a
    // reported error. One answer carries both the product count and the batch variant count, which
    // is why both downloads use it.
    auto call = api_->getProductCount(storeId);
    auto data = zt_core::getData(std::move(call));
    co_return co_await std::move(data);
}

QCoro::Task<std::vector<zt_core::ProductDTO>> ProductRepositoryImpl::getProductsFromNetwork(
    qint64 storeId, zt_core::ProductRequest page) {
    // The request is passed by reference; the by-value parameter lives in this coroutine's frame
    // and so stays valid until the answer is in.
    auto call = api_->getProducts(storeId, page);
    auto data = zt_core::getData(std::move(call));
    zt_core::ProductResponse response = co_await std::move(data);
    co_return std::move(response.productList);
}

// Empties the stored table itself, without staging, so the catalogue is gone as soon as this ends.
// The number returned is the DAO's.
QCoro::Task<int> ProductRepositoryImpl::deleteProducts() {
    auto clear = products_->clearTable();
    co_return co_await std::move(clear);
}

// Writes through the DAO straight into the stored table, unlike downloadProducts, which stages
// first.
QCoro::Task<qint64> ProductRepositoryImpl::insertProducts(std::vector<zt_core::ProductDTO> products) {
    auto write = products_->insertFromNetwork(std::move(products));
    co_return co_await std::move(write);
}

// Tells an empty answer apart from a real failure: a success status without usable data gives
// nullopt, which both downloads turn into 0 with the stored rows left alone. Other errors go on to
// the caller.
QCoro::Task<std::optional<zt_core::ProductStats>> ProductRepositoryImpl::downloadCounts(qint64 storeId) {
    try {
        auto count = getProductsCountFromNetwork(storeId);
        co_return co_await std::move(count);
    } catch (const zt_core::ErrorResponse& e) {
        // A bare throw passes on the original exception object with its status code.
        if (!isEmptySuccess(e)) throw;
    }
    co_return std::nullopt;
}

// Replaces the product table with the server's catalogue and returns the number of rows brought
// in. If the count is missing or zero, nothing is staged and the stored products stay. A failed
// page also leaves the old catalogue in place and throws.
QCoro::Task<qint64> ProductRepositoryImpl::downloadProducts(qint64 storeId, DownloadProgress onProgress) {
    auto products = products_;
    auto api = api_;
    auto counts = downloadCounts(storeId);
    const std::optional<zt_core::ProductStats> stats = co_await std::move(counts);
    if (!stats) co_return 0;
    // Rounds up. With the 5000 named in the log text, 12001 products give (12001 + 4999) / 5000 =
    // 3 pages, while 10000 give 14999 / 5000 = 2. A zero or negative count gives no pages.
    const qint64 pages = stats->count > 0 ? (stats->count + kDownloadPageSize - 1) / kDownloadPageSize : 0;
    zt_core::DevLog::write(QStringLiteral("Total Products : %1").arg(stats->count), kSyncProductLog);
    zt_core::DevLog::write(QStringLiteral("Total Page for (5000) Chunks : %1").arg(pages), kSyncProductLog);
    // Reports the step as finished, so a progress display does not hang on a download that had no
    // pages.
    if (pages == 0) {
        if (onProgress) onProgress(1, 1);
        co_return 0;
    }
    // Shared by the page closures and stagedDownload: they must write to, bring in and discard the
    // same staging copy.
    auto staging = std::make_shared<zt_database::StagedTable>(products->sharedDatabase(), products->table());
    // Captures by value because the closure is moved into another coroutine and may still be used
    // by a request that nobody waits for any more.
    FetchPage fetchPage = [api, staging, storeId](qint64 page) {
        return fetchProductPage(api, staging, storeId, page);
    };
    // The search's texts are read once the new catalogue is in, not at the first keystroke.
    std::function<QCoro::Task<void>()> prepareSearch = [products] { return products->prepareSearch(); };
    auto download =
        stagedDownload(staging, pages, std::move(onProgress), std::move(fetchPage), true, std::move(prepareSearch));
    co_return co_await std::move(download);
}

// Takes two ids because the count is kept per store while the variants are fetched per chain.
// Unlike the product download it merges, so stored variants that the download does not contain are
// not removed by it.
QCoro::Task<qint64> ProductRepositoryImpl::downloadBatchVariants(qint64 chainId, qint64 storeId,
                                                                 DownloadProgress onProgress) {
    auto variants = batchVariants_;
    auto api = api_;
    auto counts = downloadCounts(storeId);
    const std::optional<zt_core::ProductStats> stats = co_await std::move(counts);
    if (!stats) co_return 0;
    const qint64 count = stats->batchVariantCount;
    // Same rounding as for products: 5001 variants need 2 pages, the second holding one.
    const qint64 pages = count > 0 ? (count + kDownloadPageSize - 1) / kDownloadPageSize : 0;
    zt_core::DevLog::write(QStringLiteral("Total Batch Variants : %1").arg(count), kSyncProductLog);
    zt_core::DevLog::write(QStringLiteral("Total Page for (5000) Chunks : %1").arg(pages), kSyncProductLog);
    if (pages == 0) {
        if (onProgress) onProgress(1, 1);
        co_return 0;
    }
    // Written over by key: the staged rows are copied in, so they stay out of the file.
    auto staging = std::make_shared<zt_database::StagedTable>(variants->sharedDatabase(), variants->table(),
                                                              zt_database::StagedTable::Ending::merge);
    FetchPage fetchPage = [api, staging, chainId](qint64 page) {
        return fetchBatchVariantPage(api, staging, chainId, page);
    };
    // The false must agree with Ending::merge given to the staging table above; it makes
    // stagedDownload call mergeIn. No follow-up step is passed, so the search preparation is not
    // run for variants.
    auto download = stagedDownload(staging, pages, std::move(onProgress), std::move(fetchPage), false, {});
    co_return co_await std::move(download);
}

QCoro::Task<qint64> ProductRepositoryImpl::stagedDownload(std::shared_ptr<zt_database::StagedTable> staging,
                                                          qint64 pages, DownloadProgress onProgress,
                                                          StagePage stagePage, bool replace,
                                                          std::function<QCoro::Task<void>()> afterBringIn) {
    // Adapts callers whose page function fetches and writes in one go to the two-step form, so
    // that a single loop serves both overloads.
    FetchPage fetchPage = [stagePage = std::move(stagePage)](qint64 page) { return fetchedWhenWritten(stagePage, page); };
    auto download = stagedDownload(std::move(staging), pages, std::move(onProgress), std::move(fetchPage), replace,
                                   std::move(afterBringIn));
    co_return co_await std::move(download);
}

// The loop behind both downloads. For three pages the order is: ask 1, receive 1, ask 2, write 1,
// receive 2, ask 3, write 2, receive 3, write 3, bring in. At most one request runs ahead, so no
// more than about two pages of records are held at once. The stored table changes only in the
// final step. Callers must pass at least one page, since page 1 is asked for before the loop looks
// at the count.
QCoro::Task<qint64> ProductRepositoryImpl::stagedDownload(std::shared_ptr<zt_database::StagedTable> staging,
                                                          qint64 pages, DownloadProgress onProgress,
                                                          FetchPage fetchPage, bool replace,
                                                          std::function<QCoro::Task<void>()> afterBringIn) {
    // The pages are read one after another: their parsers are kept from one
    // page to the next (not faulted in afresh for each) and freed with the download.
    const zt_core::KeptTextParsers keepParsers;
    // C++ does not allow co_await inside a catch block, so the handlers only note what happened
    // and the staging copy is cleaned up after them.
    std::exception_ptr failure;
    // Set when the server reported success without data: the download then ends quietly with 0
    // instead of an exception.
    bool keepStored = false;
    qint64 stored = 0;
    try {
        // The staging copy has to be open before a page closure can write to it, and opening it
        // first means that a database failure costs no request.
        auto open = staging->open();
        co_await std::move(open);
        // Progress is reported when a page is asked for, not when it is written. Page 2 is thus
        // announced before page 1 is stored, and the last page while its writing and the bringing
        // in are still ahead.
        const auto ask = [&fetchPage, &onProgress, pages](qint64 page) {
            zt_core::DevLog::write(QStringLiteral("SYNC STARTED FOR PAGE: %1").arg(page), kSyncProductLog);
            if (onProgress) onProgress(page, pages);
            return fetchPage(page);
        };
        // A QCoro task starts running when it is created, so the request is under way from here;
        // the await in the loop only collects its result.
        QCoro::Task<WritePage> next = ask(1);
        for (qint64 page = 1; page <= pages; ++page) {
            // A failed fetch surfaces here, one round after it was started, and by then the page
            // before it has been staged.
            const WritePage write = co_await std::move(next);
            // Left unawaited when this page fails: it then ends by itself.
            if (page < pages) next = ask(page + 1);
            // Pages are written one at a time, in order. Only the network request for the next
            // page overlaps with this write.
            auto stage = write();
            co_await std::move(stage);
            zt_core::DevLog::write(QStringLiteral("SYNC END FOR PAGE: %1").arg(page), kSyncProductLog);
        }
        // Swapping puts the staged rows in place of the old table, so products gone from the
        // server disappear; merging writes over rows with the same key. Doing either before the
        // last page is staged would show readers half a catalogue.
        auto bringIn = replace ? staging->swapIn() : staging->mergeIn();
        stored = co_await std::move(bringIn);
    } catch (const zt_core::ErrorResponse& e) {
        // This can happen on a later page too. Pages staged before it are then dropped as well,
        // and the result is 0.
        if (isEmptySuccess(e)) {
            keepStored = true;
        } else {
            zt_logging::printStacktrace(e, std::nullopt, kSyncProductLog);
            failure = std::current_exception();
        }
    } catch (const std::exception& e) {
        zt_logging::printStacktrace(e, std::nullopt, kSyncProductLog);
        failure = std::current_exception();
    }
    if (failure || keepStored) {
        // The stored table was never touched; only the staged pages go.
        try {
            // An error while discarding is swallowed, so that the caller gets the failure that
            // ended the download and not one from the cleaning up.
            auto discard = staging->discard();
            co_await std::move(discard);
        } catch (...) {
        }
        if (failure) std::rethrow_exception(failure);
        co_return 0;
    }
    // The new rows are committed: whatever follows cannot undo the download.
    if (afterBringIn) {
        try {
            auto after = afterBringIn();
            co_await std::move(after);
        } catch (const std::exception& e) {
            zt_logging::printStacktrace(e, std::nullopt, kSyncProductLog);
        }
    }
    // The number given by the swap or merge, not a sum over the pages, whose written counts are
    // not added up here.
    co_return stored;
}

// Images are asked for by chain and returned unsaved; storing them is a separate call to
// insertProductsImage.
QCoro::Task<std::vector<zt_core::ProductImageDTO>> ProductRepositoryImpl::getProductsImageFromNetwork(
    qint64 chainId, zt_core::ProductRequest page) {
    auto call = api_->getProductsImage(chainId, page);
    auto data = zt_core::getData(std::move(call));
    zt_core::ProductImageResponse response = co_await std::move(data);
    co_return std::move(response.data);
}

QCoro::Task<qint64> ProductRepositoryImpl::insertProductsImage(std::vector<zt_core::ProductImageDTO> images) {
    auto write = images_->insertFromNetwork(std::move(images));
    co_return co_await std::move(write);
}

// Returns the whole response and not just its list, unlike the other network reads here, so the
// caller also sees what else the answer carries.
QCoro::Task<zt_core::BatchVariantResponse> ProductRepositoryImpl::getBatchVariantFromNetwork(
    qint64 chainId, zt_core::ProductRequest page) {
    auto call = api_->getBatchVariants(chainId, page);
    auto data = zt_core::getData(std::move(call));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> ProductRepositoryImpl::insertBatchVariants(std::vector<zt_core::BatchVariantDTO> variants) {
    // An empty page ends here without a database write.
    if (variants.empty()) co_return 0;
    // Must be read before the move below, after which the vector's size no longer tells how many
    // variants were given.
    const qint64 given = static_cast<qint64>(variants.size());
    auto write = batchVariants_->insertPage(std::move(variants));
    co_await std::move(write);
    // Counts what was handed in, not what the DAO reports: 3 variants give 3 once insertPage ends
    // without an exception.
    co_return given;
}

QCoro::Task<std::vector<zt_core::CustomAttributeDto>> ProductRepositoryImpl::getCustomAttributesFromNetwork(
    qint64 chainId) {
    auto call = api_->getCustomAttributes(chainId);
    auto data = zt_core::getData(std::move(call));
    zt_core::CustomAttributeResponse response = co_await std::move(data);
    co_return std::move(response.data);
}

// The attributes go to the DAO in the form the network delivered; the mapping to rows is left to
// insertFromNetwork.
QCoro::Task<qint64> ProductRepositoryImpl::insertCustomAttributes(std::vector<zt_core::CustomAttributeDto> attributes) {
    auto write = customAttributes_->insertFromNetwork(std::move(attributes));
    co_return co_await std::move(write);
}

// ---- CatalogRepositoryImpl ----------------------------------------------------

CatalogRepositoryImpl::CatalogRepositoryImpl(std::shared_ptr<zt_database::ProductDao> products)
    : products_(std::move(products)) {}

// Leaves sort, page, source and stock flag to the DAO's defaults and applies no price list; an
// unknown brand gives an empty list.
QCoro::Task<std::vector<zt_core::ProductDetail>> CatalogRepositoryImpl::getProductsByBrandId(qint64 brandId) {
    auto read = products_->getProductByBrandId(brandId);
    std::vector<zt_database::Products> rows = co_await std::move(read);
    co_return toDetails(rows);
}

// ---- PricingDataProviderImpl --------------------------------------------------

PricingDataProviderImpl::PricingDataProviderImpl(std::shared_ptr<zt_database::PriceListSummaryDao> summaries,
                                                 std::shared_ptr<zt_database::CustomPriceDetailDao> prices)
    : summaries_(std::move(summaries)), prices_(std::move(prices)) {}

namespace {

// Price list ids arrive as text but are integers in the tables. Text that does not parse gives
// nullopt, which the reads below treat as a list that does not exist, without asking the database.
std::optional<qint64> priceListIdOf(const QString& text) { return zt_core::parseIntegerText(text.toStdString()); }

// Missing columns become 0 or an empty string, so a reader of the result cannot tell a missing
// variant id from a stored 0. The price and the two list ids are copied as they are.
zt_core::CustomPriceDetailResponse toCustomPrice(const zt_database::CustomPriceDetail& row) {
    zt_core::CustomPriceDetailResponse r;
    r.id = row.id;
    r.priceListID = row.priceListID;
    r.productID = row.productID.value_or(0);
    r.variantID = row.variantID.value_or(0);
    r.productName = row.productName.value_or(QString());
    r.price = row.price;
    r.priceRemarks = row.priceRemarks.value_or(QString());
    return r;
}

}  // namespace

// Gives nullopt both for an id that is no integer and for one without a row, so the caller need
// not tell the two apart.
QCoro::Task<std::optional<zt_core::PriceListSummaryResponse>> PricingDataProviderImpl::getPriceListSummary(
    QString priceListId) {
    const std::optional<qint64> id = priceListIdOf(priceListId);
    if (!id) co_return std::nullopt;
    auto read = summaries_->getById(*id);
    std::optional<zt_database::PriceListSummary> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    // A missing margin value becomes 0.0 and a missing rule or margin type becomes empty text; the
    // response has no separate mark for absent values.
    zt_core::PriceListSummaryResponse r;
    r.id = row->id;
    r.listName = row->listName.value_or(QString());
    r.listDescription = row->listDescription.value_or(QString());
    r.itemCount = row->itemCount.value_or(0);
    r.priceRule = row->priceRule.value_or(QString());
    r.marginType = row->marginType.value_or(QString());
    r.marginValue = row->marginValue.value_or(0.0);
    co_return r;
}

// A missing entry is nullopt and not a zero price, so the caller can tell a product without a
// custom price from one priced at 0.
QCoro::Task<std::optional<zt_core::CustomPriceDetailResponse>> PricingDataProviderImpl::getCustomPriceDetail(
    QString priceListId, qint64 productId) {
    const std::optional<qint64> id = priceListIdOf(priceListId);
    if (!id) co_return std::nullopt;
    auto read = prices_->getByListAndProduct(*id, productId);
    std::optional<zt_database::CustomPriceDetail> row = co_await std::move(read);
    if (!row) co_return std::nullopt;
    co_return toCustomPrice(*row);
}

// An id that is no integer gives an empty list, the same result as a price list without entries.
QCoro::Task<std::vector<zt_core::CustomPriceDetailResponse>> PricingDataProviderImpl::getCustomPriceDetails(
    QString priceListId) {
    const std::optional<qint64> id = priceListIdOf(priceListId);
    if (!id) co_return std::vector<zt_core::CustomPriceDetailResponse>{};
    auto read = prices_->getByList(*id);
    std::vector<zt_database::CustomPriceDetail> rows = co_await std::move(read);
    co_return mapRows<zt_database::CustomPriceDetail, zt_core::CustomPriceDetailResponse>(rows, &toCustomPrice);
}

QCoro::Task<std::vector<zt_core::CustomPriceDetailResponse>> PricingDataProviderImpl::getCustomPriceDetailsForProducts(
    QString priceListId, std::vector<qint64> productIds) {
    const std::optional<qint64> id = priceListIdOf(priceListId);
    // With no products asked for, the answer is known to be empty, so no query is built from an
    // empty id list.
    if (!id || productIds.empty()) co_return std::vector<zt_core::CustomPriceDetailResponse>{};
    auto read = prices_->getByListAndProducts(*id, std::move(productIds));
    std::vector<zt_database::CustomPriceDetail> rows = co_await std::move(read);
    // Results come in the DAO's order, which need not be that of productIds; match them by
    // productID.
    co_return mapRows<zt_database::CustomPriceDetail, zt_core::CustomPriceDetailResponse>(rows, &toCustomPrice);
}

}  // namespace zt_data_source
