#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/brand_list_response.h"
#include "zt_core/models/catalogue/bundle_config.h"
#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/category_response.h"
#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/catalogue/department_response.h"
#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/measurement_unit_response.h"
#include "zt_core/models/catalogue/modifier_group_map_response.h"
#include "zt_core/models/catalogue/modifier_group_response.h"
#include "zt_core/models/catalogue/modifier_product_group.h"
#include "zt_core/models/catalogue/modifier_product_map_response.h"
#include "zt_core/models/catalogue/modifier_response.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_core/models/catalogue/sub_category.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/coupon/discount_response.h"
#include "zt_core/models/coupon/gift_voucher.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/models/sale/charge_data.h"
#include "zt_core/models/sale/tax_data.h"
#include "zt_database/entities/tax_price_rows.h"

// The catalogue masters beside the products. Each has a download half (fetch
// from the back office, store) that the master-data download drives, and a
// read half over the local tables. Masters replaced as a whole by a download
// (categories, taxes and charges, modifiers and their maps, bundles) are
// emptied and written in ONE transaction, so a record that fails keeps what
// billing had. Server failures are thrown as the call's ErrorResponse.
namespace zt_data_source {

class CategoryRepository {
public:
    virtual ~CategoryRepository() = default;
    virtual QCoro::Task<zt_core::CategoryResponse> getCategoryFromNetwork(qint64 storeId) = 0;
    // Sub-categories then categories emptied, both lists written, one transaction.
    virtual QCoro::Task<qint64> replaceCategories(zt_core::CategoryResponse response) = 0;
    virtual QCoro::Task<std::vector<zt_core::Category>> getCategories() = 0;
    virtual QCoro::Task<std::vector<zt_core::Category>> getCategoriesWithProducts() = 0;
    virtual QCoro::Task<std::vector<zt_core::Category>> getCategoriesFromDB(zt_core::PageRequest page) = 0;
    // The active categories, as many as the pages of getCategoriesFromDB hold.
    virtual QCoro::Task<int> getCategoryCount() = 0;
    virtual QCoro::Task<std::vector<zt_core::SubCategory>> getSubCategories() = 0;
    virtual QCoro::Task<std::vector<zt_core::SubCategory>> getSubCategoriesByCategoryId(qint64 categoryId) = 0;
    virtual QCoro::Task<std::vector<zt_core::SubCategory>> getSubCategoriesWithBillableProducts(qint64 categoryId) = 0;
};

class BrandRepository {
public:
    virtual ~BrandRepository() = default;
    virtual QCoro::Task<zt_core::BrandListResponse> getBrandsFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<qint64> insertBrand(std::vector<zt_core::BrandDTO> brands) = 0;
    virtual QCoro::Task<std::vector<zt_core::Brand>> getBrands() = 0;
    virtual QCoro::Task<std::vector<zt_core::Brand>> getBrandsFromDB(zt_core::PageRequest page) = 0;
    virtual QCoro::Task<int> getBrandsCount() = 0;
};

class HsnRepository {
public:
    virtual ~HsnRepository() = default;
    virtual QCoro::Task<std::vector<zt_core::HsnCodeListDTO>> getHsnCodeListFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMappingFromNetwork(
        qint64 chainId) = 0;
    virtual QCoro::Task<qint64> insertHsnCodeList(std::vector<zt_core::HsnCodeListDTO> codes) = 0;
    virtual QCoro::Task<qint64> insertHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs) = 0;
    // The slab table has no key, so an insert adds a set each time: the
    // download replaces the whole set instead (emptied and written in one
    // transaction; a failing record keeps the old set). The slabs written.
    virtual QCoro::Task<qint64> replaceHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs) = 0;
    virtual QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMappingFromDB() = 0;
    // The page's distinct codes (containing the text when it is not empty),
    // each with its slabs in row order; a page past the last code is empty.
    virtual QCoro::Task<std::vector<std::pair<qint64, std::vector<zt_core::HsnCodeTaxSlabMappingDTO>>>>
    getPaginatedHsnMappings(zt_core::PageRequest page, QString searchText) = 0;
};

class ModifierRepository {
public:
    virtual ~ModifierRepository() = default;
    virtual QCoro::Task<zt_core::ModifierResponse> getModifiersFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<zt_core::ModifierGroupResponse> getModifierGroupFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<zt_core::ModifierGroupMapResponse> getModifierGroupMapFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<zt_core::ModifierProductMapResponse> getModifierProductMapFromNetwork(qint64 chainId) = 0;
    // Each: the table emptied and the list written in one transaction (the
    // modifiers also as product rows; the product map also sets the
    // has-modifier mark, cleared on every product first, on each mapped
    // product once). Returns the summed count of the master's own table.
    virtual QCoro::Task<qint64> replaceModifiers(std::vector<zt_core::ModifierDTO> modifiers) = 0;
    virtual QCoro::Task<qint64> replaceModifierGroups(std::vector<zt_core::ModifierGroupDTO> groups) = 0;
    virtual QCoro::Task<qint64> replaceModifierGroupMap(std::vector<zt_core::ModifierGroupMapDto> maps) = 0;
    virtual QCoro::Task<qint64> replaceModifierProductMap(std::vector<zt_core::ModifierProductMapDto> maps) = 0;
    virtual QCoro::Task<std::vector<zt_core::ModifierProductGroup>> getModifiers(qint64 productId) = 0;
};

class BundleRepository {
public:
    virtual ~BundleRepository() = default;
    virtual QCoro::Task<zt_core::BundleResponse> getBundleFromNetwork(qint64 chainId) = 0;
    // The bundle tables emptied, every bundle written with its groups and
    // members and as a product row, one transaction; the bundles written.
    virtual QCoro::Task<qint64> replaceBundles(std::vector<zt_core::BundleDTO> bundles) = 0;
    // "Bundle not found: <id>" when no bundle belongs to the product.
    virtual QCoro::Task<zt_core::Bundle> getBundle(qint64 productId) = 0;
};

class MeasurementUnitRepository {
public:
    virtual ~MeasurementUnitRepository() = default;
    virtual QCoro::Task<zt_core::MeasurementUnitResponse> getMeasurementUnitFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<qint64> insertMeasurementUnits(std::vector<zt_core::MeasurementUnitDto> units) = 0;
    virtual QCoro::Task<std::vector<zt_core::MeasurementUnit>> getMeasurementByBaseUnit(qint64 unitId) = 0;
};

class TaxChargesRepository {
public:
    virtual ~TaxChargesRepository() = default;
    virtual QCoro::Task<zt_core::TaxChargeResponse> getTaxAndChargesFromNetwork(qint64 storeId) = 0;
    // Taxes then charges emptied; every tax and only the charges assigned to
    // the store (isAssignedToStore above 0) written; one transaction.
    virtual QCoro::Task<qint64> replaceTaxesAndCharges(zt_core::TaxChargeResponse response) = 0;
    virtual QCoro::Task<std::vector<zt_core::TaxData>> getTaxes() = 0;
    virtual QCoro::Task<std::vector<zt_core::TaxData>> getTaxesByIds(std::vector<qint64> taxIds) = 0;
    // Without a type every active charge; with one the active product-level ones.
    virtual QCoro::Task<std::vector<zt_core::ChargeData>> getCharges(std::optional<QString> type = std::nullopt) = 0;
    virtual QCoro::Task<zt_core::ChargeData> getChargeByChargeId(qint64 chargeId) = 0;
};

class GiftVoucherRepository {
public:
    virtual ~GiftVoucherRepository() = default;
    virtual QCoro::Task<zt_core::GiftVoucherResponse> fetchFromNetwork(qint64 chainId) = 0;
    // Each voucher and its product row, one transaction; the vouchers written.
    virtual QCoro::Task<qint64> insertGiftVouchers(std::vector<zt_core::GiftVoucherDTO> vouchers) = 0;
    // "No gift voucher found with id: <id>" when none is sold as that product.
    virtual QCoro::Task<zt_core::GiftVoucher> getGiftVoucherById(qint64 productId) = 0;
    // The back office checks the voucher and holds it for this bill until it
    // is released; a voucher already held is refused with the call's error.
    virtual QCoro::Task<zt_core::ValidateVoucherResponse> validateVoucher(qint64 chainId,
                                                                          zt_core::ValidateVoucherRequest request) = 0;
    virtual QCoro::Task<zt_core::UnblockVoucherResponse> unblockVoucher(qint64 chainId,
                                                                        zt_core::UnblockVoucherRequest request) = 0;
};

class PriceListRepository {
public:
    virtual ~PriceListRepository() = default;
    // A missing list counts as empty.
    virtual QCoro::Task<std::vector<zt_core::PriceListSummaryResponse>> getPriceListSummary(qint64 chainId) = 0;
    // Only a list that is not empty is written (with each list's custom prices).
    virtual QCoro::Task<qint64> insertPriceListSummary(std::vector<zt_core::PriceListSummaryResponse> lists) = 0;
};

class DepartmentRepository {
public:
    virtual ~DepartmentRepository() = default;
    virtual QCoro::Task<zt_core::DepartmentResponse> getDepartmentFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<qint64> insertDepartments(std::vector<zt_core::DepartmentDTO> departments) = 0;
};

class ChannelRepository {
public:
    virtual ~ChannelRepository() = default;
    // A missing list counts as empty.
    virtual QCoro::Task<std::vector<zt_core::ChannelResponse>> fetchChannels(qint64 chainId) = 0;
    // Only a list that is not empty is written; an empty one keeps the stored channels.
    virtual QCoro::Task<qint64> insertChannels(std::vector<zt_core::ChannelResponse> channels) = 0;
    virtual QCoro::Task<std::vector<zt_database::Channel>> getAllChannels() = 0;
};

}  // namespace zt_data_source
