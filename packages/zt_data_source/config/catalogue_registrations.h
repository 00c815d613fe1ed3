#pragma once

namespace zt_core {
class ServiceLocator;
}

// The registrations of the catalogue repositories, the discount repository and
// the pricing providers: one function per row of the repository list. Each
// factory looks its client and accessors up in the same locator at lookup time.
namespace zt_data_source {

void registerDepartmentRepository(zt_core::ServiceLocator& locator);
void registerCategoryRepository(zt_core::ServiceLocator& locator);
void registerBrandRepository(zt_core::ServiceLocator& locator);
void registerProductRepository(zt_core::ServiceLocator& locator);
void registerTaxChargesRepository(zt_core::ServiceLocator& locator);
void registerChannelRepository(zt_core::ServiceLocator& locator);
void registerPriceListRepository(zt_core::ServiceLocator& locator);
void registerPricingDataProvider(zt_core::ServiceLocator& locator);
// A lazy singleton whose provider asks the locator for a PricingDataProvider at
// every read, so the engine never holds a database that was closed since.
void registerPricingEngine(zt_core::ServiceLocator& locator);
void registerMeasurementUnitRepository(zt_core::ServiceLocator& locator);
void registerGiftVoucherRepository(zt_core::ServiceLocator& locator);
void registerDiscountRepository(zt_core::ServiceLocator& locator);
void registerCatalogRepository(zt_core::ServiceLocator& locator);
void registerModifierRepository(zt_core::ServiceLocator& locator);
void registerBundleRepository(zt_core::ServiceLocator& locator);
void registerHsnRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
