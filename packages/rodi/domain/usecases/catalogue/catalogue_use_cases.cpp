/*
 * Passes catalogue requests on to the repositories for products, categories, taxes and units. The
 * lookups mostly hand a lambda to `resourceOf` and answer with a Resource, while the counts go
 * through `heldCall` and answer with a plain int. The order catalogue builds on the product use
 * case and turns an error into an empty answer. Barcode search tries products before batch
 * variants, and stock updates pick their direction from the update type, handling products before
 * batches.
 */
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"

namespace rodi {

using zt_data_source::ProductRepository;

// The lambda receives the repository as its argument and captures nothing, so it does not refer to
// this use case. The other `resourceOf` and `heldCall` lambdas here follow the same pattern and
// capture just their own arguments.
QCoro::Task<zt_core::Resource<std::vector<zt_core::TaxData>>> GetTaxesUseCase::call() {
    return resourceOf<std::vector<zt_core::TaxData>>(taxes_,
                                                     [](zt_data_source::TaxChargesRepository& r) { return r.getTaxes(); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> GetCategoriesUseCase::call() {
    return resourceOf<std::vector<zt_core::Category>>(
        categories_, [](zt_data_source::CategoryRepository& r) { return r.getCategories(); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> GetCategoriesUseCase::withProducts() {
    return resourceOf<std::vector<zt_core::Category>>(
        categories_, [](zt_data_source::CategoryRepository& r) { return r.getCategoriesWithProducts(); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> GetCategoriesUseCase::getCategories(
    zt_core::PageRequest page) {
    return resourceOf<std::vector<zt_core::Category>>(
        categories_, [page](zt_data_source::CategoryRepository& r) { return r.getCategoriesFromDB(page); });
}

// The int has no error alternative, so a caller cannot read a failure from the value as it can
// with a Resource.
QCoro::Task<int> GetCategoriesUseCase::getCategoryCount() {
    return heldCall(categories_, [](zt_data_source::CategoryRepository& r) { return r.getCategoryCount(); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::Product>>> GetProductsUseCase::call(
    zt_data_source::LoadProductParam param) {
    // This function is not a coroutine, so its parameter is gone once it returns; moving `param`
    // into the lambda lets the lambda own it. The lists of ids and the search texts below are
    // moved in for the same reason.
    return resourceOf<std::vector<zt_core::Product>>(
        products_, [param = std::move(param)](ProductRepository& r) { return r.getProducts(param); });
}

QCoro::Task<zt_core::Resource<zt_core::Product>> GetProductsUseCase::productById(qint64 id) {
    return resourceOf<zt_core::Product>(products_, [id](ProductRepository& r) { return r.getProductById(id); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::Product>>> GetProductsUseCase::productsByCategoryId(qint64 id) {
    return resourceOf<std::vector<zt_core::Product>>(
        products_, [id](ProductRepository& r) { return r.getProductsByCategoryId(id); });
}

QCoro::Task<zt_core::Resource<zt_core::ProductDetail>> GetProductsUseCase::productDetailById(qint64 id) {
    return resourceOf<zt_core::ProductDetail>(products_,
                                              [id](ProductRepository& r) { return r.getProductDetailById(id); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> GetProductsUseCase::productDetailByIds(
    std::vector<qint64> ids) {
    return resourceOf<std::vector<zt_core::ProductDetail>>(
        products_, [ids = std::move(ids)](ProductRepository& r) { return r.getProductDetailByIds(ids); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> GetProductsUseCase::getProductDetails(
    zt_core::PageRequest page) {
    return resourceOf<std::vector<zt_core::ProductDetail>>(
        products_, [page](ProductRepository& r) { return r.getProductDetailsFromDB(page); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> GetProductsUseCase::productDetailsByQuery(
    QString text) {
    return resourceOf<std::vector<zt_core::ProductDetail>>(
        products_, [text = std::move(text)](ProductRepository& r) { return r.getProductDetailsByQuery(text); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> GetProductsUseCase::productDetailsByCategoryId(
    qint64 id) {
    return resourceOf<std::vector<zt_core::ProductDetail>>(
        products_, [id](ProductRepository& r) { return r.getProductDetailsByCategoryId(id); });
}

// This overload calls a repository method of its own, separate from the search without a page. A
// change to how text is matched therefore concerns both of them, and the count by query as well.
QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> GetProductsUseCase::productDetailsByQuery(
    QString text, zt_core::PageRequest page) {
    return resourceOf<std::vector<zt_core::ProductDetail>>(
        products_, [text = std::move(text), page](ProductRepository& r) { return r.getProductDetailPageByQuery(text, page); });
}

QCoro::Task<int> GetProductsUseCase::productCountByQuery(QString text) {
    return heldCall(products_, [text = std::move(text)](ProductRepository& r) { return r.getProductCountByQuery(text); });
}

// As with the text search, the paged list, the full list and the count by category are three
// separate repository calls.
QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> GetProductsUseCase::productDetailsByCategoryId(
    qint64 id, zt_core::PageRequest page) {
    return resourceOf<std::vector<zt_core::ProductDetail>>(
        products_, [id, page](ProductRepository& r) { return r.getProductDetailPageByCategoryId(id, page); });
}

QCoro::Task<int> GetProductsUseCase::productCountByCategoryId(qint64 id) {
    return heldCall(products_, [id](ProductRepository& r) { return r.getProductCountByCategoryId(id); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomAttributeDto>>> GetProductsUseCase::getAllCustomAttributes() {
    return resourceOf<std::vector<zt_core::CustomAttributeDto>>(
        products_, [](ProductRepository& r) { return r.getCustomAttributesFromDB(); });
}

// The order catalogue below gets its complete product details through this method.
QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductCompleteDetail>>> GetProductsUseCase::productsByIds(
    std::vector<qint64> ids) {
    return resourceOf<std::vector<zt_core::ProductCompleteDetail>>(
        products_, [ids = std::move(ids)](ProductRepository& r) { return r.getProductsByIds(ids); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomAttributeDto>>>
GetProductsUseCase::getCustomAttributesByLinkedTo(QStringList linkedTo) {
    return resourceOf<std::vector<zt_core::CustomAttributeDto>>(
        products_, [linkedTo = std::move(linkedTo)](ProductRepository& r) {
            return r.getCustomAttributesByLinkedTo(linkedTo);
        });
}

QCoro::Task<int> GetProductsUseCase::getProductCount() {
    return heldCall(products_, [](ProductRepository& r) { return r.getProductCount(); });
}

// The optional returned here is set in every case: a failed load gives an empty map, not nullopt.
// Products that were not found are simply missing from the map, so callers must check each key.
QCoro::Task<std::optional<std::map<QString, zt_core::ProductCompleteDetail>>> UseCaseOrderCatalogue::productDetails(
    std::vector<qint64> productIds) {
    auto products = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
    const auto loaded = co_await products->productsByIds(std::move(productIds));
    std::map<QString, zt_core::ProductCompleteDetail> byId;
    if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::ProductCompleteDetail>>>(&loaded)) {
        // The key is the product's own QString id, not the qint64 that was asked for. If two
        // entries share an id, emplace keeps the first.
        for (const auto& p : found->data) byId.emplace(p.productId, p);
    }
    co_return byId;
}

// An error and a search without matches both end as an empty list, so a caller cannot tell them
// apart.
QCoro::Task<std::vector<zt_core::CustomAttributeDto>> UseCaseOrderCatalogue::customAttributes(
    QStringList attributeIds) {
    auto products = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
    const auto loaded = co_await products->getCustomAttributesByLinkedTo(std::move(attributeIds));
    if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::CustomAttributeDto>>>(&loaded)) {
        co_return found->data;
    }
    co_return std::vector<zt_core::CustomAttributeDto>{};
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::BatchVariant>>> GetBatchVariantUseCase::byProductId(
    qint64 productId) {
    return resourceOf<std::vector<zt_core::BatchVariant>>(
        products_, [productId](ProductRepository& r) { return r.getBatchVariantsByProductId(productId); });
}

// The barcode resolver passes a product's sold-in unit id as `baseUnitId`, and works with a unit
// of its own making when the answer is not a Result.
QCoro::Task<zt_core::Resource<std::vector<zt_core::MeasurementUnit>>> GetMeasurementUnit::call(qint64 baseUnitId) {
    return resourceOf<std::vector<zt_core::MeasurementUnit>>(
        units_, [baseUnitId](zt_data_source::MeasurementUnitRepository& r) {
            return r.getMeasurementByBaseUnit(baseUnitId);
        });
}

namespace {

// The shared pointer held in the frame keeps the repository alive across the awaits, even if the
// use case is gone by then. Exceptions thrown by the lookups are turned into a search error, so
// callers need to handle just the returned alternatives.
QCoro::Task<BarcodeSearchResult> findByBarcode(std::shared_ptr<ProductRepository> products, QString code,
                                               zt_data_source::ProductDaoSource source,
                                               std::optional<zt_core::PricingSessionContext> pricingSession,
                                               zt_database::BarcodeMatch match) {
    try {
        // `code` and `pricingSession` are passed without a move because the lookups further down
        // need them again.
        std::vector<zt_core::Product> found =
            co_await products->getProductsByBarcode(code, source, pricingSession, match);
        // A product match ends the search, so batch variants with the same code are not looked up
        // in that case.
        if (!found.empty()) co_return BarcodeProductResult{std::move(found)};
        std::vector<zt_core::BatchVariant> variants = co_await products->getBatchVariantsByBarcode(code, match);
        // Finding nothing is an answer of its own, distinct from the search error.
        if (variants.empty()) co_return BarcodeNoResult{};
        // One product is loaded, that of the first variant, and it is returned together with the
        // whole list of variants.
        zt_core::Product product = co_await products->getProductById(variants.front().productId, pricingSession);
        co_return BarcodeBatchVariantResult{std::move(product), std::move(variants)};
    } catch (const std::exception& e) {
        // The exception text is read as UTF-8 and loses its prefix, as it becomes the message of
        // the result.
        co_return BarcodeSearchError{zt_core::detail::withoutExceptionPrefix(QString::fromUtf8(e.what()))};
    } catch (...) {
        // Catches what does not derive from std::exception, which has no text to pass on.
        co_return BarcodeSearchError{QStringLiteral("Unknown failure")};
    }
}

QCoro::Task<bool> updateStock(std::shared_ptr<ProductRepository> products, InventoryUpdateParam param) {
    // This refers into `param`, which was taken by value and lives in the coroutine frame, so it
    // stays valid across the awaits below.
    const auto& items = param.items;
    switch (param.type) {
    // Three kinds of movement take goods out. The batch step is awaited after the product step has
    // finished, and an empty list skips the batch step but not the product step; the other cases
    // follow the same order.
    case InventoryUpdateType::billing:
    case InventoryUpdateType::transferStock:
    case InventoryUpdateType::stockOut:
        co_await products->decreaseProductInventory(items);
        if (!items.empty()) co_await products->decreaseBatchProductInventory(items);
        break;
    case InventoryUpdateType::refund:
    case InventoryUpdateType::addStock:
        co_await products->increaseProductInventory(items);
        if (!items.empty()) co_await products->increaseBatchProductInventory(items);
        break;
    // A stock validation neither adds nor subtracts here but goes to the repository's adjusting
    // calls.
    case InventoryUpdateType::stockValidation:
        co_await products->adjustProductInventory(items);
        if (!items.empty()) co_await products->adjustBatchProductInventory(items);
        break;
    }
    // The value is true whenever this point is reached; a failed step shows as an exception, not
    // as false.
    co_return true;
}

}  // namespace

QCoro::Task<BarcodeSearchResult> FindByBarcodeUseCase::call(QString code, zt_data_source::ProductDaoSource source,
                                                            std::optional<zt_core::PricingSessionContext> pricingSession,
                                                            zt_database::BarcodeMatch match) {
    // Hands over a copy of the shared pointer, so the running search does not need this object.
    return findByBarcode(products_, std::move(code), source, std::move(pricingSession), match);
}

// QCoro tasks start at once, so the stock update begins during this call, before `blockResource`
// receives the task. The items are moved along and belong to the update from then on.
QCoro::Task<zt_core::Resource<bool>> InventoryUpdateUseCase::updateInventory(InventoryUpdateParam param) {
    return zt_core::blockResource<bool>(updateStock(products_, std::move(param)));
}

}  // namespace rodi
