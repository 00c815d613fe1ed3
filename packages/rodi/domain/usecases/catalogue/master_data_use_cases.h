#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/bundle_config.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/modifier_product_group.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/catalogue/product_detail.h"
#include "zt_core/models/catalogue/sub_category.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/restaurant/global_remark.h"
#include "zt_core/models/sale/charge_data.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/tax_data.h"
#include "zt_core/models/store/chain_detail.h"
#include "zt_core/models/store/store_detail.h"
#include "zt_core/models/store/store_info.h"
#include "zt_core/network/resource.h"
#include "zt_core/promotion_engine/discount_detail.h"
#include "zt_core/promotion_engine/discount_item.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_data_source {
class BrandRepository;
class BundleRepository;
class CatalogRepository;
class CategoryRepository;
class ChainRepository;
class ChannelRepository;
class CoreRepository;
class DiscountRepository;
class HsnRepository;
class ModifierRepository;
class PaymentAndAccountRepository;
class StoreRepository;
class TaxChargesRepository;
}  // namespace zt_data_source

namespace rodi {

// The master data of the local database beside the products: charges,
// sub-categories, brands, HSN slabs, modifiers, bundles, channels,
// discounts, ledger accounts, stores, the chain and the remarks. None takes
// a path id. The plain-value reads (brands, channels, counts, HSN slabs,
// remarks) pass the repository's failure on; the others answer a Resource.

class GetChargesUseCase {
public:
    explicit GetChargesUseCase(std::shared_ptr<zt_data_source::TaxChargesRepository> r) : charges_(std::move(r)) {}
    // Without a type every active charge; with one the product-level ones.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ChargeData>>> call(std::optional<QString> type = std::nullopt);

private:
    std::shared_ptr<zt_data_source::TaxChargesRepository> charges_;
};

class GetSubCategoriesUseCase {
public:
    explicit GetSubCategoriesUseCase(std::shared_ptr<zt_data_source::CategoryRepository> r)
        : categories_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> all();
    QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> byCategoryId(qint64 id);
    // Only those with a product that can be billed.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> billableByCategoryId(qint64 id);

private:
    std::shared_ptr<zt_data_source::CategoryRepository> categories_;
};

class GetBrandsUseCase {
public:
    explicit GetBrandsUseCase(std::shared_ptr<zt_data_source::BrandRepository> r) : brands_(std::move(r)) {}
    QCoro::Task<std::vector<zt_core::Brand>> call();
    QCoro::Task<std::vector<zt_core::Brand>> getBrandsFromDB(zt_core::PageRequest page);
    QCoro::Task<int> getBrandsCount();

private:
    std::shared_ptr<zt_data_source::BrandRepository> brands_;
};

class GetProductsByBrandUseCase {
public:
    explicit GetProductsByBrandUseCase(std::shared_ptr<zt_data_source::CatalogRepository> r)
        : catalog_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> call(qint64 brandId);

private:
    std::shared_ptr<zt_data_source::CatalogRepository> catalog_;
};

// Each HSN code of the page with its tax slabs, in the order stored.
using HsnMappingResultPage = std::vector<std::pair<qint64, std::vector<zt_core::HsnCodeTaxSlabMappingDTO>>>;

class GetHsnMappingsUseCase {
public:
    explicit GetHsnMappingsUseCase(std::shared_ptr<zt_data_source::HsnRepository> r) : hsn_(std::move(r)) {}
    QCoro::Task<HsnMappingResultPage> call(zt_core::PageRequest page, QString search);

private:
    std::shared_ptr<zt_data_source::HsnRepository> hsn_;
};

class GetModifiers {
public:
    explicit GetModifiers(std::shared_ptr<zt_data_source::ModifierRepository> r) : modifiers_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ModifierProductGroup>>> call(qint64 productId);

private:
    std::shared_ptr<zt_data_source::ModifierRepository> modifiers_;
};

class GetBundle {
public:
    explicit GetBundle(std::shared_ptr<zt_data_source::BundleRepository> r) : bundles_(std::move(r)) {}
    // Error "Bundle not found: <id>" for a product that is no bundle.
    QCoro::Task<zt_core::Resource<zt_core::Bundle>> call(qint64 productId);

private:
    std::shared_ptr<zt_data_source::BundleRepository> bundles_;
};

class GetChannelsUseCase {
public:
    explicit GetChannelsUseCase(std::shared_ptr<zt_data_source::ChannelRepository> r) : channels_(std::move(r)) {}
    QCoro::Task<std::vector<zt_database::Channel>> call();

private:
    std::shared_ptr<zt_data_source::ChannelRepository> channels_;
};

class GetDiscountUseCase {
public:
    explicit GetDiscountUseCase(std::shared_ptr<zt_data_source::DiscountRepository> r) : discounts_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::DiscountItem>>> getDiscountList();
    // The discounts valid now, as the discount engine applies them.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::DiscountPtr>>> getDiscountAdvanceList();
    QCoro::Task<zt_core::Resource<std::optional<zt_core::DiscountDetail>>> getDiscountDetail(qint64 id);
    // The ledger account a refund books the discount against.
    QCoro::Task<zt_core::Resource<std::optional<zt_core::DiscountItem>>> getAccountNameByDiscountId(qint64 id);

private:
    std::shared_ptr<zt_data_source::DiscountRepository> discounts_;
};

// The ledger accounts of charges, taxes and the runtime discount, for the
// refund requests.
class GetAccountTypeUseCase {
public:
    GetAccountTypeUseCase(std::shared_ptr<zt_data_source::TaxChargesRepository> taxes,
                          std::shared_ptr<zt_data_source::PaymentAndAccountRepository> accounts)
        : taxes_(std::move(taxes)), accounts_(std::move(accounts)) {}
    QCoro::Task<zt_core::Resource<zt_core::ChargeData>> getChargeByChargeId(qint64 id);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::TaxData>>> getTaxesByIds(std::vector<qint64> ids);
    // Always the account named "RuntimeDiscount".
    QCoro::Task<zt_core::Resource<zt_core::Account>> getAccountsByName();
    QCoro::Task<zt_core::Resource<zt_core::Account>> getAccountByType(QString type);

    static inline const QString kRuntimeDiscountAccount = QStringLiteral("RuntimeDiscount");

private:
    std::shared_ptr<zt_data_source::TaxChargesRepository> taxes_;
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> accounts_;
};

class GetStoresUseCase {
public:
    explicit GetStoresUseCase(std::shared_ptr<zt_data_source::StoreRepository> r) : stores_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>> call();
    QCoro::Task<zt_core::Resource<zt_core::StoreDetail>> getStoreById(qint64 id);

private:
    std::shared_ptr<zt_data_source::StoreRepository> stores_;
};

class GetChainUseCase {
public:
    explicit GetChainUseCase(std::shared_ptr<zt_data_source::ChainRepository> r) : chains_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::ChainDetail>> getChainById(qint64 id);

private:
    std::shared_ptr<zt_data_source::ChainRepository> chains_;
};

// The store's remarks of one type (for example an order or a void reason).
class GlobalRemarkUseCase {
public:
    explicit GlobalRemarkUseCase(std::shared_ptr<zt_data_source::CoreRepository> r) : core_(std::move(r)) {}
    QCoro::Task<std::vector<zt_core::GlobalRemark>> call(QString type);

private:
    std::shared_ptr<zt_data_source::CoreRepository> core_;
};

}  // namespace rodi
