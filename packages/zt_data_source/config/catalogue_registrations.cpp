/*
 * Tells the service locator how to build the catalogue, discount and pricing objects, without
 * building any of them yet. Each function registers a lambda under an interface type; when that
 * type is asked for, the lambda fetches what the implementation needs from the same locator and
 * constructs it. Pricing takes a longer path: the engine is a lazy singleton over a forwarding
 * provider, and each of its reads asks the locator again for the PricingDataProvider that the
 * factory here builds. The lambdas and the forwarder refer to the locator without owning it, so it
 * must outlive them.
 */
#include "zt_data_source/config/catalogue_registrations.h"

#include "zt_core/pricing_engine/pricing_engine.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/catalogue_master_repositories_impl.h"
#include "zt_data_source/implementation/discount_repository_impl.h"
#include "zt_data_source/implementation/product_repository_impl.h"
#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/bundle_dao.h"
#include "zt_database/daos/catalogue_group_daos.h"
#include "zt_database/daos/channel_dao.h"
#include "zt_database/daos/charge_dao.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_database/daos/gift_voucher_dao.h"
#include "zt_database/daos/hsn_code_daos.h"
#include "zt_database/daos/measurement_unit_dao.h"
#include "zt_database/daos/modifier_daos.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/product_image_dao.h"
#include "zt_database/daos/tax_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

using zt_core::ServiceLocator;
namespace db = zt_database;

// Forwards every read to the provider registered at that moment.
class LocatorPricingDataProvider : public zt_core::PricingDataProvider {
public:
    // Binds the locator only. No provider is looked up here, so the forwarder can be built before
    // a PricingDataProvider is registered.
    explicit LocatorPricingDataProvider(ServiceLocator& locator) : locator_(locator) {}
    // A QCoro task runs eagerly up to its first suspension, so the lookup happens at the call and
    // not at the caller's co_await. After that suspension only locals are used, no member of this
    // object.
    QCoro::Task<std::optional<zt_core::PriceListSummaryResponse>> getPriceListSummary(QString priceListId) override {
        auto provider = current();
        // Declared after provider on purpose: locals are destroyed in reverse order, so the task
        // goes first and the provider whose coroutine it runs is still alive at that point.
        auto read = provider->getPriceListSummary(std::move(priceListId));
        co_return co_await std::move(read);
    }
    // An empty optional from the provider is passed on as it is, so the caller sees the same "no
    // custom price" answer as from a direct call.
    QCoro::Task<std::optional<zt_core::CustomPriceDetailResponse>> getCustomPriceDetail(QString priceListId,
                                                                                       qint64 productId) override {
        auto provider = current();
        auto read = provider->getCustomPriceDetail(std::move(priceListId), productId);
        co_return co_await std::move(read);
    }
    // The whole list comes from one lookup and so from one provider. Two reads made one after the
    // other may be answered by different provider objects.
    QCoro::Task<std::vector<zt_core::CustomPriceDetailResponse>> getCustomPriceDetails(QString priceListId) override {
        auto provider = current();
        auto read = provider->getCustomPriceDetails(std::move(priceListId));
        co_return co_await std::move(read);
    }
    QCoro::Task<std::vector<zt_core::CustomPriceDetailResponse>> getCustomPriceDetailsForProducts(
        QString priceListId, std::vector<qint64> productIds) override {
        auto provider = current();
        // Both arguments are moved from here, so neither may be read below this line. Taking them
        // by value gives the coroutine its own copies, which stay valid even if the caller's
        // variables are gone before it resumes.
        auto read = provider->getCustomPriceDetailsForProducts(std::move(priceListId), std::move(productIds));
        co_return co_await std::move(read);
    }

private:
    // Each read holds its provider in its own frame until it completes.
    std::shared_ptr<zt_core::PricingDataProvider> current() { return locator_.get<zt_core::PricingDataProvider>(); }
    // Not owned. A read started after the locator is destroyed would use a dangling reference.
    ServiceLocator& locator_;
};

}  // namespace

void registerDepartmentRepository(ServiceLocator& locator) {
    // The capture refers to the locator object itself, not to this function's parameter, so the
    // lambda stays valid after the function returns. ApiService and DepartmentDao need to be
    // registered only by the time a DepartmentRepository is asked for.
    locator.registerFactory<DepartmentRepository>([&locator] {
        return std::make_shared<DepartmentRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                          locator.get<db::DepartmentDao>());
    });
}

void registerCategoryRepository(ServiceLocator& locator) {
    locator.registerFactory<CategoryRepository>([&locator] {
        return std::make_shared<CategoryRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                        locator.get<db::CategoryDao>(), locator.get<db::SubCategoryDao>());
    });
}

void registerBrandRepository(ServiceLocator& locator) {
    locator.registerFactory<BrandRepository>([&locator] {
        return std::make_shared<BrandRepositoryImpl>(locator.get<zt_network::ApiService>(), locator.get<db::BrandDao>());
    });
}

void registerProductRepository(ServiceLocator& locator) {
    locator.registerFactory<ProductRepository>([&locator] {
        // The last argument is a function, not an engine: PricingEngine is looked up when the
        // repository calls it. Building a ProductRepository therefore does not by itself create
        // the engine.
        return std::make_shared<ProductRepositoryImpl>(
            locator.get<zt_network::ApiService>(), locator.get<db::ProductDao>(), locator.get<db::ProductImageDao>(),
            locator.get<db::BatchVariantDao>(), locator.get<db::CustomAttributeDao>(),
            [&locator] { return locator.get<zt_core::PricingEngine>(); });
    });
}

void registerTaxChargesRepository(ServiceLocator& locator) {
    locator.registerFactory<TaxChargesRepository>([&locator] {
        return std::make_shared<TaxChargesRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                          locator.get<db::TaxDao>(), locator.get<db::ChargeDao>());
    });
}

void registerChannelRepository(ServiceLocator& locator) {
    locator.registerFactory<ChannelRepository>([&locator] {
        return std::make_shared<ChannelRepositoryImpl>(locator.get<zt_network::ApiService>(), locator.get<db::ChannelDao>());
    });
}

void registerPriceListRepository(ServiceLocator& locator) {
    locator.registerFactory<PriceListRepository>([&locator] {
        return std::make_shared<PriceListRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                         locator.get<db::PriceListSummaryDao>());
    });
}

void registerPricingDataProvider(ServiceLocator& locator) {
    // Built from database accessors alone, with no ApiService. This is the registration the
    // forwarder reaches on each read, so the two accessors are looked up afresh whenever this
    // lambda runs.
    locator.registerFactory<zt_core::PricingDataProvider>([&locator] {
        return std::make_shared<PricingDataProviderImpl>(locator.get<db::PriceListSummaryDao>(),
                                                         locator.get<db::CustomPriceDetailDao>());
    });
}

void registerPricingEngine(ServiceLocator& locator) {
    locator.registerLazySingleton<zt_core::PricingEngine>([&locator] {
        // The forwarder is handed straight to the engine and not registered under
        // PricingDataProvider. If it were, current() would return a forwarder and a read would
        // call itself without end. A custom price read goes from the engine to the forwarder, then
        // through the locator to a PricingDataProviderImpl.
        return std::make_shared<zt_core::PricingEngine>(std::make_shared<LocatorPricingDataProvider>(locator));
    });
}

void registerMeasurementUnitRepository(ServiceLocator& locator) {
    locator.registerFactory<MeasurementUnitRepository>([&locator] {
        return std::make_shared<MeasurementUnitRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                               locator.get<db::MeasurementUnitDao>());
    });
}

void registerGiftVoucherRepository(ServiceLocator& locator) {
    locator.registerFactory<GiftVoucherRepository>([&locator] {
        return std::make_shared<GiftVoucherRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                           locator.get<db::GiftVoucherDao>(), locator.get<db::ProductDao>());
    });
}

void registerDiscountRepository(ServiceLocator& locator) {
    locator.registerFactory<DiscountRepository>([&locator] {
        return std::make_shared<DiscountRepositoryImpl>(locator.get<zt_network::ApiService>(), locator.get<db::DiscountDao>(),
                                                        locator.get<db::DiscountProductMapDao>(),
                                                        locator.get<db::DiscountSlotDao>());
    });
}

void registerCatalogRepository(ServiceLocator& locator) {
    // Needs ProductDao only, so this lookup does not involve the network client.
    locator.registerFactory<CatalogRepository>(
        [&locator] { return std::make_shared<CatalogRepositoryImpl>(locator.get<db::ProductDao>()); });
}

void registerModifierRepository(ServiceLocator& locator) {
    locator.registerFactory<ModifierRepository>([&locator] {
        // C++ does not fix the order in which these six lookups run, so none of them may depend on
        // another having happened first.
        return std::make_shared<ModifierRepositoryImpl>(
            locator.get<zt_network::ApiService>(), locator.get<db::ModifierDao>(), locator.get<db::ModifierProductMapDao>(),
            locator.get<db::ModifierGroupDao>(), locator.get<db::ModifierGroupMapDao>(), locator.get<db::ProductDao>());
    });
}

void registerBundleRepository(ServiceLocator& locator) {
    locator.registerFactory<BundleRepository>([&locator] {
        return std::make_shared<BundleRepositoryImpl>(locator.get<zt_network::ApiService>(), locator.get<db::BundleDao>(),
                                                      locator.get<db::ProductDao>());
    });
}

void registerHsnRepository(ServiceLocator& locator) {
    locator.registerFactory<HsnRepository>([&locator] {
        return std::make_shared<HsnRepositoryImpl>(locator.get<zt_network::ApiService>(), locator.get<db::HsnCodeListDao>(),
                                                   locator.get<db::HsnCodeTaxSlabMappingDao>());
    });
}

}  // namespace zt_data_source
