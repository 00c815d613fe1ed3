#pragma once

#include "zt_sync/download/sync_steps.h"

namespace zt_data_source {
class BrandRepository;
class BundleRepository;
class CategoryRepository;
class ChannelRepository;
class CustomerRepository;
class DepartmentRepository;
class DiscountRepository;
class GiftVoucherRepository;
class HsnRepository;
class MeasurementUnitRepository;
class ModifierRepository;
class PriceListRepository;
class ProductRepository;
class TaxChargesRepository;
}  // namespace zt_data_source

namespace zt_sync {

// The catalogue's download steps: each over one repository and the session.
// A master that a download replaces as a whole (categories, taxes and
// charges, bundles, discounts, modifiers and their maps, the HSN slabs) is
// emptied and written in one transaction of its repository, after the reply
// was read, so neither a failed request nor a failed write loses what
// billing had. The others upsert by key and keep the rows the reply no
// longer names.
ZT_REPOSITORY_SYNC_STEP(SyncDepartment, zt_data_source::DepartmentRepository)
ZT_REPOSITORY_SYNC_STEP(SyncCategory, zt_data_source::CategoryRepository)
ZT_REPOSITORY_SYNC_STEP(SyncBrand, zt_data_source::BrandRepository)
ZT_REPOSITORY_SYNC_STEP(SyncBundle, zt_data_source::BundleRepository)
ZT_REPOSITORY_SYNC_STEP(SyncTaxesAndCharges, zt_data_source::TaxChargesRepository)
ZT_REPOSITORY_SYNC_STEP(SyncCustomAttributes, zt_data_source::ProductRepository)
ZT_REPOSITORY_SYNC_STEP(SyncChannel, zt_data_source::ChannelRepository)
ZT_REPOSITORY_SYNC_STEP(SyncChannelPrice, zt_data_source::PriceListRepository)
ZT_REPOSITORY_SYNC_STEP(SyncHsnCode, zt_data_source::HsnRepository)
ZT_REPOSITORY_SYNC_STEP(SyncHSNTaxSlab, zt_data_source::HsnRepository)
ZT_REPOSITORY_SYNC_STEP(SyncModifiers, zt_data_source::ModifierRepository)
ZT_REPOSITORY_SYNC_STEP(SyncModifierGroups, zt_data_source::ModifierRepository)
ZT_REPOSITORY_SYNC_STEP(SyncModifierGroupMap, zt_data_source::ModifierRepository)
ZT_REPOSITORY_SYNC_STEP(SyncModifierProductMap, zt_data_source::ModifierRepository)
ZT_REPOSITORY_SYNC_STEP(SyncDiscount, zt_data_source::DiscountRepository)
ZT_REPOSITORY_SYNC_STEP(SyncMeasurementUnit, zt_data_source::MeasurementUnitRepository)
ZT_REPOSITORY_SYNC_STEP(SyncGiftVoucher, zt_data_source::GiftVoucherRepository)

// The paged steps. Products and batch variants are downloaded into a staging
// copy of their table page by page (each page announced through onProgress
// before it is fetched) and brought into the table only after the last page,
// in one transaction, so a page that fails leaves the stored rows whole.
ZT_REPOSITORY_SYNC_STEP(SyncProduct, zt_data_source::ProductRepository)
ZT_REPOSITORY_SYNC_STEP(SyncBatchVariant, zt_data_source::ProductRepository)
// With "addCustomerOnline" on the customers live on the server only: both
// customer tables are emptied and nothing is fetched.
ZT_REPOSITORY_SYNC_STEP(SyncCustomer, zt_data_source::CustomerRepository)

// Registered but in no plan: the image locations in pages of 50 products,
// alone or each page together with its products (nothing cleared).
ZT_REPOSITORY_SYNC_STEP(SyncProductImage, zt_data_source::ProductRepository)
ZT_REPOSITORY_SYNC_STEP(SyncProductWithImage, zt_data_source::ProductRepository)

}  // namespace zt_sync
