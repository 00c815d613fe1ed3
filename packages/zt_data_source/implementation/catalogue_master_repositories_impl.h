/*
 * Declares the repositories for the catalogue's master data, one class for each kind or closely
 * related group. Each is built from a shared API service and the data accessors it needs, and
 * keeps no other state, so data flows through it without being cached. Network methods and storing
 * methods are separate: a caller downloads first and then passes the payload on, and so decides
 * itself when the local tables change. Writes that span two accessors have a private static body
 * that runs inside a transaction.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/catalogue_master_repositories.h"

namespace zt_network {
// Declared only, as shared pointers do not need the complete type here; the source file includes
// the real header.
class ApiService;
}
namespace zt_database {
// The accessors are likewise only named, so a change in one of their headers does not rebuild
// everything that uses these repositories. A new accessor needs its declaration here and its
// include in the source file.
class BrandDao;
class BundleDao;
class CategoryDao;
class ChannelDao;
class ChargeDao;
class DepartmentDao;
class GiftVoucherDao;
class HsnCodeListDao;
class HsnCodeTaxSlabMappingDao;
class MeasurementUnitDao;
class ModifierDao;
class ModifierGroupDao;
class ModifierGroupMapDao;
class ModifierProductMapDao;
class PriceListSummaryDao;
class ProductDao;
class SubCategoryDao;
class TaxDao;
}  // namespace zt_database

namespace zt_data_source {

using Api = std::shared_ptr<zt_network::ApiService>;

// Categories and their subcategories, read through two accessors but stored through the category
// accessor alone, which takes both lists in one call. Reads exist for the active categories, for
// those with billable products and for single pages.
class CategoryRepositoryImpl : public CategoryRepository {
public:
    CategoryRepositoryImpl(Api api, std::shared_ptr<zt_database::CategoryDao> categories,
                           std::shared_ptr<zt_database::SubCategoryDao> subCategories)
        : api_(std::move(api)), categories_(std::move(categories)), subCategories_(std::move(subCategories)) {}
    QCoro::Task<zt_core::CategoryResponse> getCategoryFromNetwork(qint64 storeId) override;
    QCoro::Task<qint64> replaceCategories(zt_core::CategoryResponse response) override;
    QCoro::Task<std::vector<zt_core::Category>> getCategories() override;
    QCoro::Task<std::vector<zt_core::Category>> getCategoriesWithProducts() override;
    QCoro::Task<std::vector<zt_core::Category>> getCategoriesFromDB(zt_core::PageRequest page) override;
    QCoro::Task<int> getCategoryCount() override;
    QCoro::Task<std::vector<zt_core::SubCategory>> getSubCategories() override;
    QCoro::Task<std::vector<zt_core::SubCategory>> getSubCategoriesByCategoryId(qint64 categoryId) override;
    QCoro::Task<std::vector<zt_core::SubCategory>> getSubCategoriesWithBillableProducts(qint64 categoryId) override;

private:
    Api api_;
    std::shared_ptr<zt_database::CategoryDao> categories_;
    std::shared_ptr<zt_database::SubCategoryDao> subCategories_;
};

// Brands, with one accessor behind both the whole-list and the paged read. Storing goes through
// insertBrand, which asks for no clearing of earlier rows.
class BrandRepositoryImpl : public BrandRepository {
public:
    BrandRepositoryImpl(Api api, std::shared_ptr<zt_database::BrandDao> brands)
        : api_(std::move(api)), brands_(std::move(brands)) {}
    QCoro::Task<zt_core::BrandListResponse> getBrandsFromNetwork(qint64 storeId) override;
    QCoro::Task<qint64> insertBrand(std::vector<zt_core::BrandDTO> brands) override;
    QCoro::Task<std::vector<zt_core::Brand>> getBrands() override;
    QCoro::Task<std::vector<zt_core::Brand>> getBrandsFromDB(zt_core::PageRequest page) override;
    QCoro::Task<int> getBrandsCount() override;

private:
    Api api_;
    std::shared_ptr<zt_database::BrandDao> brands_;
};

// HSN codes and the tax slabs that belong to them. The codes are only downloaded and stored here;
// what is read back comes from the slabs, also for the paged view, whose codes are the distinct
// ones found among the slabs.
class HsnRepositoryImpl : public HsnRepository {
public:
    HsnRepositoryImpl(Api api, std::shared_ptr<zt_database::HsnCodeListDao> codes,
                      std::shared_ptr<zt_database::HsnCodeTaxSlabMappingDao> slabs)
        : api_(std::move(api)), codes_(std::move(codes)), slabs_(std::move(slabs)) {}
    QCoro::Task<std::vector<zt_core::HsnCodeListDTO>> getHsnCodeListFromNetwork(qint64 chainId) override;
    QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMappingFromNetwork(
        qint64 chainId) override;
    QCoro::Task<qint64> insertHsnCodeList(std::vector<zt_core::HsnCodeListDTO> codes) override;
    QCoro::Task<qint64> insertHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs) override;
    QCoro::Task<qint64> replaceHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs) override;
    QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMappingFromDB() override;
    // Returned as a vector of pairs and not as a map, because the order of the codes on the page
    // has to survive. A code may come with an empty slab list.
    QCoro::Task<std::vector<std::pair<qint64, std::vector<zt_core::HsnCodeTaxSlabMappingDTO>>>> getPaginatedHsnMappings(
        zt_core::PageRequest page, QString searchText) override;

private:
    Api api_;
    std::shared_ptr<zt_database::HsnCodeListDao> codes_;
    std::shared_ptr<zt_database::HsnCodeTaxSlabMappingDao> slabs_;
};

// Modifiers, their groups, and the two mappings that tie them to groups and products. Two of the
// four replace methods, for the modifiers and for the product map, also change products and
// therefore run in a transaction; the other two make one accessor call each.
class ModifierRepositoryImpl : public ModifierRepository {
public:
    ModifierRepositoryImpl(Api api, std::shared_ptr<zt_database::ModifierDao> modifiers,
                           std::shared_ptr<zt_database::ModifierProductMapDao> productMaps,
                           std::shared_ptr<zt_database::ModifierGroupDao> groups,
                           std::shared_ptr<zt_database::ModifierGroupMapDao> groupMaps,
                           std::shared_ptr<zt_database::ProductDao> products)
        : api_(std::move(api)),
          modifiers_(std::move(modifiers)),
          productMaps_(std::move(productMaps)),
          groups_(std::move(groups)),
          groupMaps_(std::move(groupMaps)),
          products_(std::move(products)) {}
    QCoro::Task<zt_core::ModifierResponse> getModifiersFromNetwork(qint64 chainId) override;
    QCoro::Task<zt_core::ModifierGroupResponse> getModifierGroupFromNetwork(qint64 chainId) override;
    QCoro::Task<zt_core::ModifierGroupMapResponse> getModifierGroupMapFromNetwork(qint64 chainId) override;
    QCoro::Task<zt_core::ModifierProductMapResponse> getModifierProductMapFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> replaceModifiers(std::vector<zt_core::ModifierDTO> modifiers) override;
    QCoro::Task<qint64> replaceModifierGroups(std::vector<zt_core::ModifierGroupDTO> groups) override;
    QCoro::Task<qint64> replaceModifierGroupMap(std::vector<zt_core::ModifierGroupMapDto> maps) override;
    QCoro::Task<qint64> replaceModifierProductMap(std::vector<zt_core::ModifierProductMapDto> maps) override;
    // Overload-like in name only: it reads the add-on groups of a single product from the product
    // map, not the list that replaceModifiers stores.
    QCoro::Task<std::vector<zt_core::ModifierProductGroup>> getModifiers(qint64 productId) override;

private:
    // The transactions' bodies are static over the accessors they are handed:
    // the caller may drop the repository while a download is under way.
    static QCoro::Task<qint64> writeModifiers(std::shared_ptr<zt_database::ModifierDao> modifierDao,
                                              std::shared_ptr<zt_database::ProductDao> productDao,
                                              std::shared_ptr<std::vector<zt_core::ModifierDTO>> modifiers);
    // Must be run inside a transaction, since it empties the map and the products' marks before it
    // fills both again; a stop halfway would otherwise leave products without their modifiers.
    static QCoro::Task<qint64> writeProductMaps(std::shared_ptr<zt_database::ModifierProductMapDao> mapDao,
                                                std::shared_ptr<zt_database::ProductDao> productDao,
                                                std::shared_ptr<std::vector<zt_core::ModifierProductMapDto>> maps);

    Api api_;
    std::shared_ptr<zt_database::ModifierDao> modifiers_;
    std::shared_ptr<zt_database::ModifierProductMapDao> productMaps_;
    std::shared_ptr<zt_database::ModifierGroupDao> groups_;
    std::shared_ptr<zt_database::ModifierGroupMapDao> groupMaps_;
    // Needed for writing only: modifiers are mirrored as products, and the product map sets the
    // marks on the products it names.
    std::shared_ptr<zt_database::ProductDao> products_;
};

// Bundles and the products that represent them. Storing replaces the bundle data and writes the
// products in one transaction, while getBundle looks a bundle up by its product's id and throws if
// there is none.
class BundleRepositoryImpl : public BundleRepository {
public:
    BundleRepositoryImpl(Api api, std::shared_ptr<zt_database::BundleDao> bundles,
                         std::shared_ptr<zt_database::ProductDao> products)
        : api_(std::move(api)), bundles_(std::move(bundles)), products_(std::move(products)) {}
    QCoro::Task<zt_core::BundleResponse> getBundleFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> replaceBundles(std::vector<zt_core::BundleDTO> bundles) override;
    QCoro::Task<zt_core::Bundle> getBundle(qint64 productId) override;

private:
    // Static for the same reason as the modifiers' bodies. It takes the list as a shared pointer,
    // because the list is read at several points between suspensions.
    static QCoro::Task<qint64> writeBundles(std::shared_ptr<zt_database::BundleDao> bundleDao,
                                            std::shared_ptr<zt_database::ProductDao> productDao,
                                            std::shared_ptr<std::vector<zt_core::BundleDTO>> bundles);

    Api api_;
    std::shared_ptr<zt_database::BundleDao> bundles_;
    std::shared_ptr<zt_database::ProductDao> products_;
};

// Measurement units: one download, one insert, and a read that selects units by the id of their
// base unit.
class MeasurementUnitRepositoryImpl : public MeasurementUnitRepository {
public:
    MeasurementUnitRepositoryImpl(Api api, std::shared_ptr<zt_database::MeasurementUnitDao> units)
        : api_(std::move(api)), units_(std::move(units)) {}
    QCoro::Task<zt_core::MeasurementUnitResponse> getMeasurementUnitFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> insertMeasurementUnits(std::vector<zt_core::MeasurementUnitDto> units) override;
    QCoro::Task<std::vector<zt_core::MeasurementUnit>> getMeasurementByBaseUnit(qint64 unitId) override;

private:
    Api api_;
    std::shared_ptr<zt_database::MeasurementUnitDao> units_;
};

// Taxes and charges, which arrive in one server response and are replaced together. Charges not
// assigned to the store are dropped on the way in, so the charge reads do not see them from this
// path.
class TaxChargesRepositoryImpl : public TaxChargesRepository {
public:
    TaxChargesRepositoryImpl(Api api, std::shared_ptr<zt_database::TaxDao> taxes,
                             std::shared_ptr<zt_database::ChargeDao> charges)
        : api_(std::move(api)), taxes_(std::move(taxes)), charges_(std::move(charges)) {}
    QCoro::Task<zt_core::TaxChargeResponse> getTaxAndChargesFromNetwork(qint64 storeId) override;
    QCoro::Task<qint64> replaceTaxesAndCharges(zt_core::TaxChargeResponse response) override;
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxes() override;
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxesByIds(std::vector<qint64> taxIds) override;
    QCoro::Task<std::vector<zt_core::ChargeData>> getCharges(std::optional<QString> type) override;
    QCoro::Task<zt_core::ChargeData> getChargeByChargeId(qint64 chargeId) override;

private:
    // Filters the charges and replaces both tables; the caller provides the transaction, so that
    // taxes and charges of the same response take effect together.
    static QCoro::Task<qint64> writeBoth(std::shared_ptr<zt_database::TaxDao> taxDao,
                                         std::shared_ptr<zt_database::ChargeDao> chargeDao,
                                         std::shared_ptr<zt_core::TaxChargeResponse> response);

    Api api_;
    std::shared_ptr<zt_database::TaxDao> taxes_;
    std::shared_ptr<zt_database::ChargeDao> charges_;
};

// Gift vouchers from two sides: the local copy, stored along with a product for each voucher, and
// the server, which is asked directly to validate or unblock a voucher. Those two calls do not
// read or change the local rows.
class GiftVoucherRepositoryImpl : public GiftVoucherRepository {
public:
    GiftVoucherRepositoryImpl(Api api, std::shared_ptr<zt_database::GiftVoucherDao> vouchers,
                              std::shared_ptr<zt_database::ProductDao> products)
        : api_(std::move(api)), vouchers_(std::move(vouchers)), products_(std::move(products)) {}
    QCoro::Task<zt_core::GiftVoucherResponse> fetchFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> insertGiftVouchers(std::vector<zt_core::GiftVoucherDTO> vouchers) override;
    QCoro::Task<zt_core::GiftVoucher> getGiftVoucherById(qint64 productId) override;
    QCoro::Task<zt_core::ValidateVoucherResponse> validateVoucher(qint64 chainId,
                                                                  zt_core::ValidateVoucherRequest request) override;
    QCoro::Task<zt_core::UnblockVoucherResponse> unblockVoucher(qint64 chainId,
                                                                zt_core::UnblockVoucherRequest request) override;

private:
    // Adds each voucher and its product in turn within the caller's transaction, and returns the
    // vouchers' count.
    static QCoro::Task<qint64> writeVouchers(std::shared_ptr<zt_database::GiftVoucherDao> voucherDao,
                                             std::shared_ptr<zt_database::ProductDao> productDao,
                                             std::shared_ptr<std::vector<zt_core::GiftVoucherDTO>> vouchers);

    Api api_;
    std::shared_ptr<zt_database::GiftVoucherDao> vouchers_;
    std::shared_ptr<zt_database::ProductDao> products_;
};

// Price list summaries, downloaded and stored only; there is no local read here. Storing an empty
// list is a no-op that returns 0.
class PriceListRepositoryImpl : public PriceListRepository {
public:
    PriceListRepositoryImpl(Api api, std::shared_ptr<zt_database::PriceListSummaryDao> lists)
        : api_(std::move(api)), lists_(std::move(lists)) {}
    QCoro::Task<std::vector<zt_core::PriceListSummaryResponse>> getPriceListSummary(qint64 chainId) override;
    QCoro::Task<qint64> insertPriceListSummary(std::vector<zt_core::PriceListSummaryResponse> lists) override;

private:
    Api api_;
    std::shared_ptr<zt_database::PriceListSummaryDao> lists_;
};

// Departments, likewise with a download and an insert but no read. The insert passes its list on
// without testing for an empty one.
class DepartmentRepositoryImpl : public DepartmentRepository {
public:
    DepartmentRepositoryImpl(Api api, std::shared_ptr<zt_database::DepartmentDao> departments)
        : api_(std::move(api)), departments_(std::move(departments)) {}
    QCoro::Task<zt_core::DepartmentResponse> getDepartmentFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> insertDepartments(std::vector<zt_core::DepartmentDTO> departments) override;

private:
    Api api_;
    std::shared_ptr<zt_database::DepartmentDao> departments_;
};

// Channels, with a download, an insert that ignores an empty list, and a read of the stored ones.
class ChannelRepositoryImpl : public ChannelRepository {
public:
    ChannelRepositoryImpl(Api api, std::shared_ptr<zt_database::ChannelDao> channels)
        : api_(std::move(api)), channels_(std::move(channels)) {}
    QCoro::Task<std::vector<zt_core::ChannelResponse>> fetchChannels(qint64 chainId) override;
    QCoro::Task<qint64> insertChannels(std::vector<zt_core::ChannelResponse> channels) override;
    // Yields database rows, so callers of this method depend on the database's entity type and
    // notice changes to it.
    QCoro::Task<std::vector<zt_database::Channel>> getAllChannels() override;

private:
    Api api_;
    std::shared_ptr<zt_database::ChannelDao> channels_;
};

}  // namespace zt_data_source
