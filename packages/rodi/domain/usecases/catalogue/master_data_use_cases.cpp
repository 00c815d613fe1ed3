/*
 * Forwards each master data read to a single repository call and hands back the resulting task
 * without awaiting it here. The wrapper decides what the caller has to handle: resourceOf gives a
 * Resource to inspect, heldCall gives the plain value and lets a failure through. The functions
 * are ordinary ones rather than coroutines, so their parameters are gone once the task is
 * returned; that is why the lambdas capture arguments by value. Capturing by reference would leave
 * a suspended read with dangling arguments. No result is cached or changed on the way.
 */
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_data_source/repository/store_repositories.h"

namespace rodi {

namespace ds = zt_data_source;

// The optional is handed on as it came, so the choice between the unfiltered and the typed read is
// made in the repository. Passing an empty string is not the same as passing no type: the optional
// then holds a value.
QCoro::Task<zt_core::Resource<std::vector<zt_core::ChargeData>>> GetChargesUseCase::call(std::optional<QString> type) {
    return resourceOf<std::vector<zt_core::ChargeData>>(
        charges_, [type = std::move(type)](ds::TaxChargesRepository& r) { return r.getCharges(type); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> GetSubCategoriesUseCase::all() {
    return resourceOf<std::vector<zt_core::SubCategory>>(
        categories_, [](ds::CategoryRepository& r) { return r.getSubCategories(); });
}

// The explicit template argument names the payload inside the Resource and has to agree with the
// declared return type; change both together.
QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> GetSubCategoriesUseCase::byCategoryId(qint64 id) {
    return resourceOf<std::vector<zt_core::SubCategory>>(
        categories_, [id](ds::CategoryRepository& r) { return r.getSubCategoriesByCategoryId(id); });
}

// Runs its own repository query instead of filtering the answer of byCategoryId, so a change to
// one does not carry over to the other.
QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> GetSubCategoriesUseCase::billableByCategoryId(
    qint64 id) {
    return resourceOf<std::vector<zt_core::SubCategory>>(
        categories_, [id](ds::CategoryRepository& r) { return r.getSubCategoriesWithBillableProducts(id); });
}

// There is no Resource here to carry an error, so the awaiting caller must be ready for a failure.
// The same holds for the two brand reads below.
QCoro::Task<std::vector<zt_core::Brand>> GetBrandsUseCase::call() {
    return heldCall(brands_, [](ds::BrandRepository& r) { return r.getBrands(); });
}

// The page is a small request captured by copy, so the caller may change or drop its own while the
// read is pending.
QCoro::Task<std::vector<zt_core::Brand>> GetBrandsUseCase::getBrandsFromDB(zt_core::PageRequest page) {
    return heldCall(brands_, [page](ds::BrandRepository& r) { return r.getBrandsFromDB(page); });
}

// The count is a separate read from the page, so brands written between the two calls can make the
// total and the listed rows disagree.
QCoro::Task<int> GetBrandsUseCase::getBrandsCount() {
    return heldCall(brands_, [](ds::BrandRepository& r) { return r.getBrandsCount(); });
}

// Products of a brand come through the CatalogRepository, not through the BrandRepository behind
// GetBrandsUseCase.
QCoro::Task<zt_core::Resource<std::vector<zt_core::ProductDetail>>> GetProductsByBrandUseCase::call(qint64 brandId) {
    return resourceOf<std::vector<zt_core::ProductDetail>>(
        catalog_, [brandId](ds::CatalogRepository& r) { return r.getProductsByBrandId(brandId); });
}

// The search text is moved into the lambda and used there as a constant, so it stays intact for as
// long as the lambda lives. It goes to the repository untrimmed.
QCoro::Task<HsnMappingResultPage> GetHsnMappingsUseCase::call(zt_core::PageRequest page, QString search) {
    return heldCall(hsn_, [page, search = std::move(search)](ds::HsnRepository& r) {
        return r.getPaginatedHsnMappings(page, search);
    });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ModifierProductGroup>>> GetModifiers::call(qint64 productId) {
    return resourceOf<std::vector<zt_core::ModifierProductGroup>>(
        modifiers_, [productId](ds::ModifierRepository& r) { return r.getModifiers(productId); });
}

// A product that is no bundle arrives as an error, not as an empty bundle, so callers asking about
// arbitrary products should expect that answer.
QCoro::Task<zt_core::Resource<zt_core::Bundle>> GetBundle::call(qint64 productId) {
    return resourceOf<zt_core::Bundle>(bundles_,
                                       [productId](ds::BundleRepository& r) { return r.getBundle(productId); });
}

// Answers the database layer's own Channel type, unlike the neighbouring reads, which answer
// zt_core models; a change to that type therefore reaches the callers directly.
QCoro::Task<std::vector<zt_database::Channel>> GetChannelsUseCase::call() {
    return heldCall(channels_, [](ds::ChannelRepository& r) { return r.getAllChannels(); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::DiscountItem>>> GetDiscountUseCase::getDiscountList() {
    return resourceOf<std::vector<zt_core::DiscountItem>>(discounts_,
                                                          [](ds::DiscountRepository& r) { return r.getDiscountList(); });
}

// Uses a different repository read and a different element type from getDiscountList, so the two
// lists are not interchangeable.
QCoro::Task<zt_core::Resource<std::vector<zt_core::DiscountPtr>>> GetDiscountUseCase::getDiscountAdvanceList() {
    return resourceOf<std::vector<zt_core::DiscountPtr>>(
        discounts_, [](ds::DiscountRepository& r) { return r.getAvailableDiscounts(); });
}

// The answer has two levels: the Resource tells whether the read worked, the optional inside
// whether a detail came with it. Check both before using the value.
QCoro::Task<zt_core::Resource<std::optional<zt_core::DiscountDetail>>> GetDiscountUseCase::getDiscountDetail(
    qint64 id) {
    return resourceOf<std::optional<zt_core::DiscountDetail>>(
        discounts_, [id](ds::DiscountRepository& r) { return r.getDiscountDetailById(id); });
}

// Despite the name the answer is a whole DiscountItem, and a successful Resource may still hold no
// item.
QCoro::Task<zt_core::Resource<std::optional<zt_core::DiscountItem>>> GetDiscountUseCase::getAccountNameByDiscountId(
    qint64 id) {
    return resourceOf<std::optional<zt_core::DiscountItem>>(
        discounts_, [id](ds::DiscountRepository& r) { return r.getAccountNameByDiscountId(id); });
}

QCoro::Task<zt_core::Resource<zt_core::ChargeData>> GetAccountTypeUseCase::getChargeByChargeId(qint64 id) {
    return resourceOf<zt_core::ChargeData>(taxes_,
                                           [id](ds::TaxChargesRepository& r) { return r.getChargeByChargeId(id); });
}

// The id list is moved into the lambda, which saves a copy of the vector and keeps it alive for
// the read.
QCoro::Task<zt_core::Resource<std::vector<zt_core::TaxData>>> GetAccountTypeUseCase::getTaxesByIds(
    std::vector<qint64> ids) {
    return resourceOf<std::vector<zt_core::TaxData>>(
        taxes_, [ids = std::move(ids)](ds::TaxChargesRepository& r) { return r.getTaxesByIds(ids); });
}

// Takes no argument and answers a single account. The name is a static member, so the lambda needs
// no capture.
QCoro::Task<zt_core::Resource<zt_core::Account>> GetAccountTypeUseCase::getAccountsByName() {
    return resourceOf<zt_core::Account>(
        accounts_, [](ds::PaymentAndAccountRepository& r) { return r.getAccountByName(kRuntimeDiscountAccount); });
}

// Looks the account up by its type, unlike getAccountsByName, through the same accounts
// repository.
QCoro::Task<zt_core::Resource<zt_core::Account>> GetAccountTypeUseCase::getAccountByType(QString type) {
    return resourceOf<zt_core::Account>(
        accounts_, [type = std::move(type)](ds::PaymentAndAccountRepository& r) { return r.getAccountByType(type); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::StoreInfo>>> GetStoresUseCase::call() {
    return resourceOf<std::vector<zt_core::StoreInfo>>(stores_, [](ds::StoreRepository& r) { return r.getStores(); });
}

// Answers the full StoreDetail of one store, where call() lists the shorter StoreInfo entries.
QCoro::Task<zt_core::Resource<zt_core::StoreDetail>> GetStoresUseCase::getStoreById(qint64 id) {
    return resourceOf<zt_core::StoreDetail>(stores_, [id](ds::StoreRepository& r) { return r.getStore(id); });
}

QCoro::Task<zt_core::Resource<zt_core::ChainDetail>> GetChainUseCase::getChainById(qint64 id) {
    return resourceOf<zt_core::ChainDetail>(chains_, [id](ds::ChainRepository& r) { return r.getChain(id); });
}

// The remark type is moved into the lambda; like the other heldCall reads, a failure surfaces when
// the task is awaited.
QCoro::Task<std::vector<zt_core::GlobalRemark>> GlobalRemarkUseCase::call(QString type) {
    return heldCall(core_,
                    [type = std::move(type)](ds::CoreRepository& r) { return r.getGlobalRemarkByType(type); });
}

}  // namespace rodi
