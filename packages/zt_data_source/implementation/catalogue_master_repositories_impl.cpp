/*
 * Moves the catalogue's master data between the server, the local database and the screens.
 * Downloads await one API call and hand back its payload without storing it; the caller passes
 * that payload to an insert or replace method, which gives it to the data accessors (DAOs). Where
 * a write goes through two accessors, both run inside one transaction opened on the first one's
 * database. Reads fetch rows and mostly map them to domain types through mapMasterRows. The
 * repositories cache nothing, so each read asks the database again, and exceptions pass through to
 * the awaiting caller.
 */
#include "zt_data_source/implementation/catalogue_master_repositories_impl.h"

#include <QSet>

#include "zt_core/network/base_response.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_data_source/extensions/master_data_mappers.h"
#include "zt_database/daos/bundle_dao.h"
#include "zt_database/daos/catalogue_group_daos.h"
#include "zt_database/daos/channel_dao.h"
#include "zt_database/daos/charge_dao.h"
#include "zt_database/daos/gift_voucher_dao.h"
#include "zt_database/daos/hsn_code_daos.h"
#include "zt_database/daos/measurement_unit_dao.h"
#include "zt_database/daos/modifier_daos.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/tax_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

// Applies fn to each row and keeps the row order, so the result has as many items as the input and
// is empty for no rows. Out has to be named at the call, since it appears only in the return type
// and cannot be deduced; Row and Fn are deduced.
template <typename Out, typename Row, typename Fn>
std::vector<Out> mapMasterRows(const std::vector<Row>& rows, Fn fn) {
    std::vector<Out> out;
    out.reserve(rows.size());
    for (const Row& row : rows) out.push_back(fn(row));
    return out;
}

// Turns a stored slab back into the type the server sends, so that slabs read from the database
// and slabs just downloaded can be handled alike by the callers.
zt_core::HsnCodeTaxSlabMappingDTO toSlabDto(const zt_database::HsnCodeTaxSlabMapping& row) {
    zt_core::HsnCodeTaxSlabMappingDTO dto;
    dto.id = row.id;
    dto.hsnCode = row.hsnCode;
    dto.fromAmount = row.fromAmount;
    dto.toAmount = row.toAmount;
    dto.taxRate = row.taxRate;
    // The cess rate is the one field that may be absent in the row; it becomes an empty text, so a
    // reader of the DTO cannot tell a missing rate from an empty one.
    dto.cessRate = row.cessRate.value_or(QString());
    return dto;
}

}  // namespace

// ---- categories ----------------------------------------------------------------

QCoro::Task<zt_core::CategoryResponse> CategoryRepositoryImpl::getCategoryFromNetwork(qint64 storeId) {
    // The task is kept in a named local, which places it in the coroutine frame until the wait is
    // over. The other downloads follow the same pattern.
    auto data = zt_core::getData(api_->getCategories(storeId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> CategoryRepositoryImpl::replaceCategories(zt_core::CategoryResponse response) {
    // Categories and subcategories go to the accessor in one call, so this method needs no
    // transaction of its own. Both lists are moved out of the by-value response, which must not be
    // read afterwards.
    auto write = categories_->replaceFromNetwork(std::move(response.categoryList), std::move(response.subCategoryList));
    co_return co_await std::move(write);
}

QCoro::Task<std::vector<zt_core::Category>> CategoryRepositoryImpl::getCategories() {
    auto read = categories_->getAllActive();
    auto rows = co_await std::move(read);
    // The mapper is passed as a plain function pointer, so changing how a category looks to the
    // screens is done in CategoryExt and reaches the three category reads at once.
    co_return mapMasterRows<zt_core::Category>(rows, &CategoryExt::toCategory);
}

QCoro::Task<std::vector<zt_core::Category>> CategoryRepositoryImpl::getCategoriesWithProducts() {
    auto read = categories_->getActiveWithBillableProducts();
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::Category>(rows, &CategoryExt::toCategory);
}

QCoro::Task<std::vector<zt_core::Category>> CategoryRepositoryImpl::getCategoriesFromDB(zt_core::PageRequest page) {
    // The page request goes to the accessor unchanged; what comes back is already limited, and
    // nothing is cut or sorted here.
    auto read = categories_->getCategories(page);
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::Category>(rows, &CategoryExt::toCategory);
}

QCoro::Task<int> CategoryRepositoryImpl::getCategoryCount() {
    auto read = categories_->getCategoryCount();
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<zt_core::SubCategory>> CategoryRepositoryImpl::getSubCategories() {
    auto read = subCategories_->getAll();
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::SubCategory>(rows, &SubCategoryExt::toSubCategory);
}

QCoro::Task<std::vector<zt_core::SubCategory>> CategoryRepositoryImpl::getSubCategoriesByCategoryId(qint64 categoryId) {
    auto read = subCategories_->getSubCategoriesByCategoryId(categoryId);
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::SubCategory>(rows, &SubCategoryExt::toSubCategory);
}

QCoro::Task<std::vector<zt_core::SubCategory>> CategoryRepositoryImpl::getSubCategoriesWithBillableProducts(
    qint64 categoryId) {
    auto read = subCategories_->getWithBillableProductsByCategoryId(categoryId);
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::SubCategory>(rows, &SubCategoryExt::toSubCategory);
}

// ---- brands --------------------------------------------------------------------

QCoro::Task<zt_core::BrandListResponse> BrandRepositoryImpl::getBrandsFromNetwork(qint64 storeId) {
    auto data = zt_core::getData(api_->getBrands(storeId));
    co_return co_await std::move(data);
}

// Hands the whole list to the accessor in a single call and returns the number it reports. Nothing
// is cleared from here first, and an empty list is passed on too.
QCoro::Task<qint64> BrandRepositoryImpl::insertBrand(std::vector<zt_core::BrandDTO> brands) {
    auto write = brands_->insertFromNetwork(std::move(brands));
    co_return co_await std::move(write);
}

QCoro::Task<std::vector<zt_core::Brand>> BrandRepositoryImpl::getBrands() {
    auto read = brands_->getAll();
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::Brand>(rows, &BrandExt::toBrand);
}

QCoro::Task<std::vector<zt_core::Brand>> BrandRepositoryImpl::getBrandsFromDB(zt_core::PageRequest page) {
    auto read = brands_->getBrands(page);
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::Brand>(rows, &BrandExt::toBrand);
}

QCoro::Task<int> BrandRepositoryImpl::getBrandsCount() {
    auto read = brands_->getBrandsCount();
    co_return co_await std::move(read);
}

// ---- HSN codes -----------------------------------------------------------------

QCoro::Task<std::vector<zt_core::HsnCodeListDTO>> HsnRepositoryImpl::getHsnCodeListFromNetwork(qint64 chainId) {
    auto data = zt_core::getData(api_->getHsnCodeList(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> HsnRepositoryImpl::getHsnCodeTaxSlabMappingFromNetwork(
    qint64 chainId) {
    auto data = zt_core::getData(api_->getHsnCodeTaxSlabMapping(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> HsnRepositoryImpl::insertHsnCodeList(std::vector<zt_core::HsnCodeListDTO> codes) {
    auto write = codes_->insertFromNetwork(std::move(codes));
    co_return co_await std::move(write);
}

QCoro::Task<qint64> HsnRepositoryImpl::insertHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs) {
    auto write = slabs_->insertFromNetwork(std::move(slabs));
    co_return co_await std::move(write);
}

// Differs from insertHsnCodeTaxSlabMapping only in the accessor call, which here is
// replaceAllFromNetwork. Use this one when the given list is the complete set, the other when it
// is an addition.
QCoro::Task<qint64> HsnRepositoryImpl::replaceHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs) {
    auto write = slabs_->replaceAllFromNetwork(std::move(slabs));
    co_return co_await std::move(write);
}

QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> HsnRepositoryImpl::getHsnCodeTaxSlabMappingFromDB() {
    auto read = slabs_->getAll();
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::HsnCodeTaxSlabMappingDTO>(rows, &toSlabDto);
}

// Answers one page of HSN codes, each paired with its tax slabs. It takes two queries: the first
// selects the codes of the page, the second fetches the slabs of just those codes, and the rows
// are then grouped in memory.
QCoro::Task<std::vector<std::pair<qint64, std::vector<zt_core::HsnCodeTaxSlabMappingDTO>>>>
HsnRepositoryImpl::getPaginatedHsnMappings(zt_core::PageRequest page, QString searchText) {
    using Entry = std::pair<qint64, std::vector<zt_core::HsnCodeTaxSlabMappingDTO>>;
    // The page is counted in distinct codes, not in slabs. The second query gets no page limit, so
    // a code's slabs are not split between two pages.
    auto distinct = slabs_->getPaginatedDistinctHsnCodes(page, std::move(searchText));
    std::vector<qint64> codes = co_await std::move(distinct);
    std::vector<Entry> out;
    // A page past the end, or a search without a match, ends here and saves the second query.
    if (codes.empty()) co_return out;
    // The entries are laid down before the slabs are read. This fixes the order of the result to
    // that of the first query, and a code for which no slab comes back still appears, with an
    // empty list.
    for (qint64 code : codes) out.emplace_back(code, std::vector<zt_core::HsnCodeTaxSlabMappingDTO>{});
    auto read = slabs_->getSlabsForHsnCodes(codes);
    auto rows = co_await std::move(read);
    for (const auto& row : rows) {
        // Each row goes to the entry with its code, whatever order the rows arrive in. With codes
        // 10 and 20 and rows for 20, 10, 20, the result is 10 with one slab and 20 with two, the
        // latter in row order. The linear search costs codes times rows, which stays small as long
        // as pages do.
        for (Entry& entry : out) {
            if (entry.first == row.hsnCode) {
                entry.second.push_back(toSlabDto(row));
                // One row belongs to one entry, so the search stops at the first match; a row
                // whose code is not on the page would be dropped.
                break;
            }
        }
    }
    co_return out;
}

// ---- modifiers -----------------------------------------------------------------

QCoro::Task<zt_core::ModifierResponse> ModifierRepositoryImpl::getModifiersFromNetwork(qint64 chainId) {
    auto data = zt_core::getData(api_->getModifiers(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::ModifierGroupResponse> ModifierRepositoryImpl::getModifierGroupFromNetwork(qint64 chainId) {
    auto data = zt_core::getData(api_->getModifierGroup(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::ModifierGroupMapResponse> ModifierRepositoryImpl::getModifierGroupMapFromNetwork(qint64 chainId) {
    auto data = zt_core::getData(api_->getModifierGroupMap(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<zt_core::ModifierProductMapResponse> ModifierRepositoryImpl::getModifierProductMapFromNetwork(
    qint64 chainId) {
    auto data = zt_core::getData(api_->getModifierProductMap(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> ModifierRepositoryImpl::replaceModifiers(std::vector<zt_core::ModifierDTO> modifiers) {
    // The list moves into shared ownership, so that copying the lambda below copies a pointer and
    // not the modifiers, and the data lives until the transaction's body is done with it.
    auto shared = std::make_shared<std::vector<zt_core::ModifierDTO>>(std::move(modifiers));
    // The lambda is no coroutine itself: it passes its captures as arguments to the static body,
    // whose frame then owns copies. The body therefore depends neither on the lambda object nor on
    // this repository while it is suspended. Both accessors have to work on the same database for
    // the transaction to cover them.
    auto work = modifiers_->sharedDatabase()->transaction<qint64>([modifierDao = modifiers_, productDao = products_, shared]() {
        return writeModifiers(modifierDao, productDao, shared);
    });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> ModifierRepositoryImpl::writeModifiers(std::shared_ptr<zt_database::ModifierDao> modifierDao,
                                                           std::shared_ptr<zt_database::ProductDao> productDao,
                                                           std::shared_ptr<std::vector<zt_core::ModifierDTO>> modifiers) {
    // Clearing comes first; after the inserts it would delete the new rows as well. With an empty
    // list the table is simply left empty and 0 is returned.
    auto clear = modifierDao->clearTable();
    co_await std::move(clear);
    qint64 modifierCount = 0;
    qint64 productCount = 0;
    for (const zt_core::ModifierDTO& modifier : *modifiers) {
        auto own = modifierDao->insertDto(modifier);
        modifierCount += co_await std::move(own);
        // Every modifier is also written through the product accessor, right after its own row, so
        // the two writes for one modifier stay together in the same transaction.
        auto product = productDao->insertModifierDto(modifier);
        productCount += co_await std::move(product);
    }
    zt_core::DevLog::write(QStringLiteral("Modifier Inserted: %1").arg(modifierCount), QStringLiteral("MODIFIER"));
    zt_core::DevLog::write(QStringLiteral("Product Inserted: %1").arg(productCount), QStringLiteral("PRODUCTS"));
    // Only the modifiers' count is returned; the products' count goes no further than the log.
    co_return modifierCount;
}

QCoro::Task<qint64> ModifierRepositoryImpl::replaceModifierGroups(std::vector<zt_core::ModifierGroupDTO> groups) {
    auto write = groups_->replaceAllFromNetwork(std::move(groups));
    co_return co_await std::move(write);
}

QCoro::Task<qint64> ModifierRepositoryImpl::replaceModifierGroupMap(std::vector<zt_core::ModifierGroupMapDto> maps) {
    auto write = groupMaps_->replaceAllFromNetwork(std::move(maps));
    co_return co_await std::move(write);
}

QCoro::Task<qint64> ModifierRepositoryImpl::replaceModifierProductMap(std::vector<zt_core::ModifierProductMapDto> maps) {
    auto shared = std::make_shared<std::vector<zt_core::ModifierProductMapDto>>(std::move(maps));
    // The map rows and the products' modifier marks are changed in one transaction, because the
    // marks are derived from the map and must agree with it.
    auto work = productMaps_->sharedDatabase()->transaction<qint64>([mapDao = productMaps_, productDao = products_, shared]() {
        return writeProductMaps(mapDao, productDao, shared);
    });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> ModifierRepositoryImpl::writeProductMaps(
    std::shared_ptr<zt_database::ModifierProductMapDao> mapDao, std::shared_ptr<zt_database::ProductDao> productDao,
    std::shared_ptr<std::vector<zt_core::ModifierProductMapDto>> maps) {
    // Old map rows go before the new ones are inserted, as this list is taken to be the complete
    // mapping.
    auto clear = mapDao->clearTable();
    co_await std::move(clear);
    // The marks are reset before the new ones are set at the end. This way a product that has lost
    // its last modifier does not keep its mark; in the opposite order the reset would wipe the
    // marks just set.
    auto unmark = productDao->clearHasModifier();
    co_await std::move(unmark);
    QStringList productIds;
    // A product occurs once for each map row it has, so the set filters repeats while the list
    // keeps the order of first appearance: rows for products 7, 7 and 9 give "7" and "9".
    QSet<qint64> seen;
    for (const auto& map : *maps) {
        if (!seen.contains(map.productID)) {
            seen.insert(map.productID);
            productIds << QString::number(map.productID);
        }
    }
    auto write = mapDao->insertFromNetwork(*maps);
    const qint64 count = co_await std::move(write);
    // Called even when there are no maps; the id list is then empty, and the reset above has
    // already done the work.
    auto mark = productDao->setHasModifier(productIds);
    co_await std::move(mark);
    // The result counts what the map insert reports, not the marked products: in the example of 7,
    // 7 and 9 two products are marked for three map rows.
    co_return count;
}

QCoro::Task<std::vector<zt_core::ModifierProductGroup>> ModifierRepositoryImpl::getModifiers(qint64 productId) {
    auto read = productMaps_->getAddonsOnProduct(productId);
    co_return co_await std::move(read);
}

// ---- bundles -------------------------------------------------------------------

QCoro::Task<zt_core::BundleResponse> BundleRepositoryImpl::getBundleFromNetwork(qint64 chainId) {
    auto data = zt_core::getData(api_->getBundles(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> BundleRepositoryImpl::replaceBundles(std::vector<zt_core::BundleDTO> bundles) {
    auto shared = std::make_shared<std::vector<zt_core::BundleDTO>>(std::move(bundles));
    // Bundle tables and the products standing for the bundles are written in one transaction, on
    // the same pattern as the modifiers.
    auto work = bundles_->sharedDatabase()->transaction<qint64>([bundleDao = bundles_, productDao = products_, shared]() {
        return writeBundles(bundleDao, productDao, shared);
    });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> BundleRepositoryImpl::writeBundles(std::shared_ptr<zt_database::BundleDao> bundleDao,
                                                       std::shared_ptr<zt_database::ProductDao> productDao,
                                                       std::shared_ptr<std::vector<zt_core::BundleDTO>> bundles) {
    // The accessor gets the complete list in one call, whereas the products below are written one
    // bundle at a time. The list itself is needed again for that loop and for the count, so it is
    // not moved away here.
    auto tables = bundleDao->replaceFromNetwork(*bundles);
    co_await std::move(tables);
    for (const zt_core::BundleDTO& bundle : *bundles) {
        auto product = productDao->insertBundleDto(bundle);
        co_await std::move(product);
    }
    // The number of bundles handed in, not a count reported by the database; an empty list gives
    // 0.
    co_return static_cast<qint64>(bundles->size());
}

QCoro::Task<zt_core::Bundle> BundleRepositoryImpl::getBundle(qint64 productId) {
    auto read = bundles_->getBundleConfigByProduct(productId);
    std::optional<zt_core::Bundle> bundle = co_await std::move(read);
    // The accessor reports a missing bundle as an empty optional. Here it becomes an exception
    // that names the product id, so callers get either a usable bundle or a failure.
    if (!bundle) throw std::runtime_error(QStringLiteral("Bundle not found: %1").arg(productId).toStdString());
    // Dereferencing the optional gives an lvalue, which would be copied without the explicit move.
    co_return std::move(*bundle);
}

// ---- measurement units ---------------------------------------------------------

QCoro::Task<zt_core::MeasurementUnitResponse> MeasurementUnitRepositoryImpl::getMeasurementUnitFromNetwork(
    qint64 chainId) {
    auto data = zt_core::getData(api_->getMeasurementUnit(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> MeasurementUnitRepositoryImpl::insertMeasurementUnits(std::vector<zt_core::MeasurementUnitDto> units) {
    auto write = units_->insertFromNetwork(std::move(units));
    co_return co_await std::move(write);
}

QCoro::Task<std::vector<zt_core::MeasurementUnit>> MeasurementUnitRepositoryImpl::getMeasurementByBaseUnit(
    qint64 unitId) {
    auto read = units_->getMeasurementUnitByBaseUnit(unitId);
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::MeasurementUnit>(rows, &MeasurementUnitExt::toMeasurementUnit);
}

// ---- taxes and charges ---------------------------------------------------------

QCoro::Task<zt_core::TaxChargeResponse> TaxChargesRepositoryImpl::getTaxAndChargesFromNetwork(qint64 storeId) {
    auto data = zt_core::getData(api_->getTaxAndCharges(storeId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> TaxChargesRepositoryImpl::replaceTaxesAndCharges(zt_core::TaxChargeResponse response) {
    // Shared so that the transaction's lambda and the body read the same response without copying
    // its lists.
    auto shared = std::make_shared<zt_core::TaxChargeResponse>(std::move(response));
    auto work = taxes_->sharedDatabase()->transaction<qint64>([taxDao = taxes_, chargeDao = charges_, shared]() {
        return writeBoth(taxDao, chargeDao, shared);
    });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> TaxChargesRepositoryImpl::writeBoth(std::shared_ptr<zt_database::TaxDao> taxDao,
                                                        std::shared_ptr<zt_database::ChargeDao> chargeDao,
                                                        std::shared_ptr<zt_core::TaxChargeResponse> response) {
    // The charges are filtered before any table is touched, so the write step works with the final
    // list.
    std::vector<zt_core::ChargeDTO> assigned;
    for (const zt_core::ChargeDTO& charge : response->chargeList) {
        // Only a positive flag counts as assigned: a charge with 1 is stored, one with 0 or a
        // negative value is left out.
        if (charge.isAssignedToStore > 0) assigned.push_back(charge);
    }
    auto taxes = taxDao->replaceAllFromNetwork(response->taxList);
    const qint64 taxCount = co_await std::move(taxes);
    // Runs even if no charge passed the filter; the accessor then receives an empty list as the
    // complete set of charges.
    auto charges = chargeDao->replaceAllFromNetwork(std::move(assigned));
    const qint64 chargeCount = co_await std::move(charges);
    // Both counts in one figure: 3 taxes and 2 assigned charges, if reported as such, give 5, and
    // a caller cannot see from it how the sum is made up.
    co_return taxCount + chargeCount;
}

QCoro::Task<std::vector<zt_core::TaxData>> TaxChargesRepositoryImpl::getTaxes() {
    auto read = taxes_->getAll();
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::TaxData>(rows, &TaxExt::taxData);
}

QCoro::Task<std::vector<zt_core::TaxData>> TaxChargesRepositoryImpl::getTaxesByIds(std::vector<qint64> taxIds) {
    // The choice by id is left to the accessor, and the result follows the rows it returns;
    // nothing here brings them into the order of taxIds or reports an id without a row.
    auto read = taxes_->getByIds(std::move(taxIds));
    auto rows = co_await std::move(read);
    co_return mapMasterRows<zt_core::TaxData>(rows, &TaxExt::taxData);
}

QCoro::Task<std::vector<zt_core::ChargeData>> TaxChargesRepositoryImpl::getCharges(std::optional<QString> type) {
    std::vector<zt_database::Charges> rows;
    if (type) {
        auto read = charges_->getByLevel();
        rows = co_await std::move(read);
    } else {
        auto read = charges_->getAll();
        rows = co_await std::move(read);
    }
    co_return mapMasterRows<zt_core::ChargeData>(rows, &ChargesMapper::toDomain);
}

QCoro::Task<zt_core::ChargeData> TaxChargesRepositoryImpl::getChargeByChargeId(qint64 chargeId) {
    auto read = charges_->getByChargeId(chargeId);
    // The accessor returns a row and not an optional, so there is no not-found branch here, unlike
    // in getBundle and getGiftVoucherById.
    zt_database::Charges row = co_await std::move(read);
    co_return ChargesMapper::toDomain(row);
}

// ---- gift vouchers -------------------------------------------------------------

QCoro::Task<zt_core::GiftVoucherResponse> GiftVoucherRepositoryImpl::fetchFromNetwork(qint64 chainId) {
    auto data = zt_core::getData(api_->getGiftVouchers(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> GiftVoucherRepositoryImpl::insertGiftVouchers(std::vector<zt_core::GiftVoucherDTO> vouchers) {
    auto shared = std::make_shared<std::vector<zt_core::GiftVoucherDTO>>(std::move(vouchers));
    // A voucher and the product written for it belong together, which is why both inserts share a
    // transaction.
    auto work = vouchers_->sharedDatabase()->transaction<qint64>([voucherDao = vouchers_, productDao = products_, shared]() {
        return writeVouchers(voucherDao, productDao, shared);
    });
    co_return co_await std::move(work);
}

QCoro::Task<qint64> GiftVoucherRepositoryImpl::writeVouchers(std::shared_ptr<zt_database::GiftVoucherDao> voucherDao,
                                                             std::shared_ptr<zt_database::ProductDao> productDao,
                                                             std::shared_ptr<std::vector<zt_core::GiftVoucherDTO>> vouchers) {
    // Unlike the modifiers' body, this one clears nothing beforehand: it only adds the vouchers it
    // is given. The two counts are kept apart because only the first is the result.
    qint64 voucherCount = 0;
    qint64 productCount = 0;
    for (const zt_core::GiftVoucherDTO& voucher : *vouchers) {
        auto own = voucherDao->insertDto(voucher);
        voucherCount += co_await std::move(own);
        auto product = productDao->insertGiftVoucherDto(voucher);
        productCount += co_await std::move(product);
    }
    zt_core::DevLog::write(QStringLiteral("Voucher Inserted: %1").arg(voucherCount), QStringLiteral("GIFT_VOUCHER"));
    zt_core::DevLog::write(QStringLiteral("Product Inserted: %1").arg(productCount), QStringLiteral("GIFT_VOUCHER"));
    co_return voucherCount;
}

QCoro::Task<zt_core::GiftVoucher> GiftVoucherRepositoryImpl::getGiftVoucherById(qint64 productId) {
    auto read = vouchers_->getById(productId);
    std::optional<zt_database::GiftVouchers> row = co_await std::move(read);
    // A missing voucher becomes an exception with the id in its text, so the mapping below can
    // rely on having a row.
    if (!row) throw std::runtime_error(QStringLiteral("No gift voucher found with id: %1").arg(productId).toStdString());
    co_return GiftVoucherExt::toGiftVoucher(*row);
}

QCoro::Task<zt_core::ValidateVoucherResponse> GiftVoucherRepositoryImpl::validateVoucher(
        qint64 chainId, zt_core::ValidateVoucherRequest request) {
    // No coroutine: the task made by serverData is returned directly. The API method is passed as
    // a member pointer, followed by its arguments, and the request is moved on because it is not
    // used here again.
    return serverData(api_, &zt_network::ApiService::validateVoucher, chainId, std::move(request));
}

QCoro::Task<zt_core::UnblockVoucherResponse> GiftVoucherRepositoryImpl::unblockVoucher(
        qint64 chainId, zt_core::UnblockVoucherRequest request) {
    return serverData(api_, &zt_network::ApiService::unblockVoucher, chainId, std::move(request));
}

// ---- price lists, departments, channels ----------------------------------------

QCoro::Task<std::vector<zt_core::PriceListSummaryResponse>> PriceListRepositoryImpl::getPriceListSummary(qint64 chainId) {
    auto data = zt_core::getData(api_->getPriceListSummary(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> PriceListRepositoryImpl::insertPriceListSummary(std::vector<zt_core::PriceListSummaryResponse> lists) {
    // An empty download counts as nothing to do: 0 is returned without a database call, and what
    // is stored stays as it is.
    if (lists.empty()) co_return 0;
    auto write = lists_->insertFromNetwork(std::move(lists));
    co_return co_await std::move(write);
}

QCoro::Task<zt_core::DepartmentResponse> DepartmentRepositoryImpl::getDepartmentFromNetwork(qint64 chainId) {
    auto data = zt_core::getData(api_->getDepartments(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> DepartmentRepositoryImpl::insertDepartments(std::vector<zt_core::DepartmentDTO> departments) {
    auto write = departments_->insertFromNetwork(std::move(departments));
    co_return co_await std::move(write);
}

QCoro::Task<std::vector<zt_core::ChannelResponse>> ChannelRepositoryImpl::fetchChannels(qint64 chainId) {
    auto data = zt_core::getData(api_->fetchChannels(chainId));
    co_return co_await std::move(data);
}

QCoro::Task<qint64> ChannelRepositoryImpl::insertChannels(std::vector<zt_core::ChannelResponse> channels) {
    // The same rule as for price lists: no channels means no write, and the result is 0.
    if (channels.empty()) co_return 0;
    auto write = channels_->insertFromNetwork(std::move(channels));
    co_return co_await std::move(write);
}

QCoro::Task<std::vector<zt_database::Channel>> ChannelRepositoryImpl::getAllChannels() {
    auto read = channels_->getAll();
    // The database rows go out as they are; for channels there is no mapping to a domain type.
    co_return co_await std::move(read);
}

}  // namespace zt_data_source
