#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/barcode_models.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/catalogue/product_detail.h"
#include "zt_core/models/catalogue/product_complete_detail.h"
#include "zt_core/models/sale/tax_data.h"
#include "zt_core/models/store/pricing_session_context.h"
#include "zt_core/network/resource.h"
#include "zt_core/order_creation/order_catalogue_source.h"
#include "zt_data_source/repository/product_repository.h"

namespace zt_core {
struct ChargeData;
}
namespace zt_data_source {
class CategoryRepository;
class MeasurementUnitRepository;
class TaxChargesRepository;
}  // namespace zt_data_source

namespace rodi {

// The local catalogue's reads and the stock writes behind the screens.

class GetTaxesUseCase {
public:
    explicit GetTaxesUseCase(std::shared_ptr<zt_data_source::TaxChargesRepository> r) : taxes_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::TaxData>>> call();

private:
    std::shared_ptr<zt_data_source::TaxChargesRepository> taxes_;
};

class GetCategoriesUseCase {
public:
    explicit GetCategoriesUseCase(std::shared_ptr<zt_data_source::CategoryRepository> r) : categories_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> call();
    // Only the categories holding a product.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> withProducts();
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> getCategories(zt_core::PageRequest page);
    // A plain count of the active categories: the repository's failure reaches the caller.
    QCoro::Task<int> getCategoryCount();

private:
    std::shared_ptr<zt_data_source::CategoryRepository> categories_;
};

class GetProductsUseCase {
public:
    explicit GetProductsUseCase(std::shared_ptr<zt_data_source::ProductRepository> r) : products_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Product>>> call(zt_data_source::LoadProductParam param);
    QCoro::Task<zt_core::Resource<zt_core::Product>> productById(qint64 id);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Product>>> productsByCategoryId(qint64 id);
    QCoro::Task<zt_core::Resource<zt_core::ProductDetail>> productDetailById(qint64 id);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> productDetailByIds(std::vector<qint64> ids);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductCompleteDetail>>> productsByIds(std::vector<qint64> ids);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> getProductDetails(zt_core::PageRequest page);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> productDetailsByQuery(QString text);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> productDetailsByCategoryId(qint64 id);
    // The search and the category's products a page at a time, with plain
    // counts of the same conditions (their failure reaches the caller).
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> productDetailsByQuery(QString text,
                                                                                             zt_core::PageRequest page);
    QCoro::Task<int> productCountByQuery(QString text);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> productDetailsByCategoryId(
        qint64 id, zt_core::PageRequest page);
    QCoro::Task<int> productCountByCategoryId(qint64 id);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomAttributeDto>>> getAllCustomAttributes();
    QCoro::Task<zt_core::Resource<std::vector<zt_core::CustomAttributeDto>>> getCustomAttributesByLinkedTo(
        QStringList linkedTo);
    // A plain count: the repository's failure reaches the caller.
    QCoro::Task<int> getProductCount();

private:
    std::shared_ptr<zt_data_source::ProductRepository> products_;
};

// The products and custom attributes order creation reports, through the
// products use case: a failed product load counts as no product known, a
// failed attribute load as no attributes.
class UseCaseOrderCatalogue : public zt_core::OrderCatalogueSource {
public:
    QCoro::Task<std::optional<std::map<QString, zt_core::ProductCompleteDetail>>> productDetails(
        std::vector<qint64> productIds) override;
    QCoro::Task<std::vector<zt_core::CustomAttributeDto>> customAttributes(QStringList attributeIds) override;
};

class GetBatchVariantUseCase {
public:
    explicit GetBatchVariantUseCase(std::shared_ptr<zt_data_source::ProductRepository> r) : products_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::BatchVariant>>> byProductId(qint64 productId);

private:
    std::shared_ptr<zt_data_source::ProductRepository> products_;
};

// The units whose base unit is the one given.
class GetMeasurementUnit {
public:
    explicit GetMeasurementUnit(std::shared_ptr<zt_data_source::MeasurementUnitRepository> r) : units_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::MeasurementUnit>>> call(qint64 baseUnitId);

private:
    std::shared_ptr<zt_data_source::MeasurementUnitRepository> units_;
};

// A scanned code among the products, then the batch variants, of the local
// catalogue: a product wins over a batch variant of the same code. Never
// fails: a failure is answered as BarcodeSearchError with its text. A scan
// finds exact codes only; a code typed by hand may also find the codes that
// contain it.
class FindByBarcodeUseCase {
public:
    explicit FindByBarcodeUseCase(std::shared_ptr<zt_data_source::ProductRepository> r) : products_(std::move(r)) {}
    QCoro::Task<BarcodeSearchResult> call(QString code, zt_data_source::ProductDaoSource source,
                                          std::optional<zt_core::PricingSessionContext> pricingSession,
                                          zt_database::BarcodeMatch match = zt_database::BarcodeMatch::exactOnly);

private:
    std::shared_ptr<zt_data_source::ProductRepository> products_;
};

// Moves the local stock after a sale, refund or stock operation: the
// products in one transaction, then the batch variants of the same items in
// a second.
class InventoryUpdateUseCase {
public:
    explicit InventoryUpdateUseCase(std::shared_ptr<zt_data_source::ProductRepository> r) : products_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<bool>> updateInventory(InventoryUpdateParam param);

private:
    std::shared_ptr<zt_data_source::ProductRepository> products_;
};

}  // namespace rodi
