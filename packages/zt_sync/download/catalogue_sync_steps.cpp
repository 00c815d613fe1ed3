/*
 * Fetches the catalogue's masters and stores them through the repositories. A list step reads its
 * session id when call() runs, then gives downloadList three functions: fetch the reply, pick the
 * part to keep, write it. The product, batch variant and customer downloads leave the paging to
 * their repository and pass it the progress callback. The two image steps page here, in
 * imagePages, from a product count read first. Ids are captured by value, so a session that
 * changes during a list download does not alter its request.
 */
#include "zt_sync/download/catalogue_sync_steps.h"

#include <exception>

#include "zt_core/network/error_response.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/download_list.h"

// Each call() hands back the download's task instead of being a coroutine of
// its own; a missing session id therefore throws from call() itself, before
// anything is sent.
namespace zt_sync {

namespace {

using zt_data_source::DownloadProgress;

// The pick function for replies that are themselves the list to store. It returns a copy because
// downloadList's pick takes the reply as const; the copy is then moved into the write.
template <typename T>
std::vector<T> keepWhole(const std::vector<T>& rows) {
    return rows;
}

// The page reporter of a paged step as the repositories take it.
DownloadProgress pageReporter(const SyncUseCase::ProgressCallback& onProgress) {
    // An unset callback is passed on as an empty DownloadProgress. Wrapped in the lambda below, it
    // would look set to the repository and be called while empty.
    if (!onProgress) return {};
    // Captured by copy, since the parameter is only a reference and the reporter is still called
    // after this function has returned.
    return [onProgress](qint64 page, qint64 pages) { onProgress(static_cast<int>(page), static_cast<int>(pages)); };
}

// Both the limit of a page request and the divisor that turns the product count into pages, and
// the two must agree. With a limit of 20 but a divisor of 50, 120 products would give 3 pages and
// only 60 would be asked for.
constexpr qint64 kImagePageSize = 50;

zt_core::ProductRequest imagePage(qint64 page) {
    zt_core::ProductRequest request;
    request.page = page;
    request.limit = kImagePageSize;
    return request;
}

// Downloads and stores one page of image rows. Images are asked for by chain id and products by
// store id; both are qint64, so the compiler does not notice a swap.
QCoro::Task<void> imagePageDownload(std::shared_ptr<zt_data_source::ProductRepository> r, qint64 chain, qint64 page) {
    using Images = std::vector<zt_core::ProductImageDTO>;
    // Reply and Rows are written out because they cannot be deduced from lambdas passed as
    // std::function parameters.
    return downloadList<Images, Images>([r, chain, page] { return r->getProductsImageFromNetwork(chain, imagePage(page)); },
                                        &keepWhole<zt_core::ProductImageDTO>,
                                        [r](Images rows) { return r->insertProductsImage(std::move(rows)); });
}

QCoro::Task<void> productPageDownload(std::shared_ptr<zt_data_source::ProductRepository> r, qint64 store, qint64 page) {
    using Products = std::vector<zt_core::ProductDTO>;
    return downloadList<Products, Products>([r, store, page] { return r->getProductsFromNetwork(store, imagePage(page)); },
                                            &keepWhole<zt_core::ProductDTO>,
                                            [r](Products rows) { return r->insertProducts(std::move(rows)); });
}

// The unplanned image steps: the store's product count in pages of 50, each
// page's image locations (and, with `withProducts`, its products at the same
// time), nothing cleared, no progress calls. A count classed 200/201 (nothing
// to give) ends the step with nothing changed, as a page so classed does.
QCoro::Task<void> imagePages(std::shared_ptr<zt_data_source::ProductRepository> r, qint64 chain, qint64 store,
                             bool withProducts) {
    qint64 pages = 0;
    try {
        auto count = r->getProductsCountFromNetwork(store);
        const zt_core::ProductStats stats = co_await std::move(count);
        // Rounds up so that a partly filled last page is fetched too: 120 products give (120 + 49)
        // / 50 = 3 pages, 100 give 2 and 1 gives 1. A count of zero or below gives no pages.
        pages = stats.count > 0 ? (stats.count + kImagePageSize - 1) / kImagePageSize : 0;
    } catch (const zt_core::ErrorResponse& e) {
        // A swallowed 200 or 201 leaves pages at 0, so the loop below does not run. Other codes,
        // and exceptions that are not an ErrorResponse, fail the step before a page is asked for.
        if (e.errorCode != 200 && e.errorCode != 201) throw;
    }
    // One page is finished before the next is started, so the step has at most one image and one
    // product download running. The first page that fails ends the loop; pages stored before it
    // stay stored.
    for (qint64 page = 1; page <= pages; ++page) {
        // A QCoro task starts running when it is created, so the image download is already under
        // way while the products below are fetched.
        auto images = imagePageDownload(r, chain, page);
        std::exception_ptr failure;
        if (withProducts) {
            try {
                auto products = productPageDownload(r, store, page);
                co_await std::move(products);
            } catch (...) {
                // Kept instead of rethrown at once, because C++ allows no co_await inside a catch
                // block and the image task still has to be awaited.
                failure = std::current_exception();
            }
        }
        // The page's images are awaited even when its products failed.
        co_await std::move(images);
        // Reached only when the images succeeded. If both halves fail, the image error is the one
        // the step reports and the product error is dropped.
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace

QCoro::Task<void> SyncDepartment::call() {
    // The lambdas capture this copy instead of the step itself, so the running download keeps the
    // repository alive and does not depend on the step object. The other list steps here do the
    // same.
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    // The write is awaited: a department that cannot be stored fails the step.
    return downloadList<zt_core::DepartmentResponse, std::vector<zt_core::DepartmentDTO>>(
        [r, chain] { return r->getDepartmentFromNetwork(chain); },
        [](const zt_core::DepartmentResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::DepartmentDTO> rows) { return r->insertDepartments(std::move(rows)); });
}

QCoro::Task<void> SyncCategory::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    // Reply and Rows are the same type because replaceCategories takes the whole response, not a
    // list picked from it.
    return downloadList<zt_core::CategoryResponse, zt_core::CategoryResponse>(
        [r, store] { return r->getCategoryFromNetwork(store); },
        [](const zt_core::CategoryResponse& reply) { return reply; },
        [r](zt_core::CategoryResponse reply) { return r->replaceCategories(std::move(reply)); });
}

QCoro::Task<void> SyncBrand::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    return downloadList<zt_core::BrandListResponse, std::vector<zt_core::BrandDTO>>(
        [r, store] { return r->getBrandsFromNetwork(store); },
        [](const zt_core::BrandListResponse& reply) { return reply.brandList; },
        [r](std::vector<zt_core::BrandDTO> rows) { return r->insertBrand(std::move(rows)); });
}

QCoro::Task<void> SyncBundle::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::BundleResponse, std::vector<zt_core::BundleDTO>>(
        [r, chain] { return r->getBundleFromNetwork(chain); },
        [](const zt_core::BundleResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::BundleDTO> rows) { return r->replaceBundles(std::move(rows)); });
}

QCoro::Task<void> SyncTaxesAndCharges::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    return downloadList<zt_core::TaxChargeResponse, zt_core::TaxChargeResponse>(
        [r, store] { return r->getTaxAndChargesFromNetwork(store); },
        [](const zt_core::TaxChargeResponse& reply) { return reply; },
        [r](zt_core::TaxChargeResponse reply) { return r->replaceTaxesAndCharges(std::move(reply)); });
}

QCoro::Task<void> SyncCustomAttributes::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    using Rows = std::vector<zt_core::CustomAttributeDto>;
    return downloadList<Rows, Rows>([r, chain] { return r->getCustomAttributesFromNetwork(chain); },
                                    &keepWhole<zt_core::CustomAttributeDto>,
                                    [r](Rows rows) { return r->insertCustomAttributes(std::move(rows)); });
}

// An empty reply leaves the stored channels as they are instead of clearing them.
QCoro::Task<void> SyncChannel::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    using Rows = std::vector<zt_core::ChannelResponse>;
    // The repository writes only a list that is not empty.
    return downloadList<Rows, Rows>([r, chain] { return r->fetchChannels(chain); }, &keepWhole<zt_core::ChannelResponse>,
                                    [r](Rows rows) { return r->insertChannels(std::move(rows)); });
}

QCoro::Task<void> SyncChannelPrice::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    using Rows = std::vector<zt_core::PriceListSummaryResponse>;
    return downloadList<Rows, Rows>([r, chain] { return r->getPriceListSummary(chain); },
                                    &keepWhole<zt_core::PriceListSummaryResponse>,
                                    [r](Rows rows) { return r->insertPriceListSummary(std::move(rows)); });
}

// The codes are inserted, while the slab mapping from the same repository is replaced. The two are
// separate steps, so one can succeed without the other.
QCoro::Task<void> SyncHsnCode::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    using Rows = std::vector<zt_core::HsnCodeListDTO>;
    return downloadList<Rows, Rows>([r, chain] { return r->getHsnCodeListFromNetwork(chain); },
                                    &keepWhole<zt_core::HsnCodeListDTO>,
                                    [r](Rows rows) { return r->insertHsnCodeList(std::move(rows)); });
}

QCoro::Task<void> SyncHSNTaxSlab::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    using Rows = std::vector<zt_core::HsnCodeTaxSlabMappingDTO>;
    // The slab table has no key: appending would add the whole set again on
    // every run, so the set is replaced.
    return downloadList<Rows, Rows>([r, chain] { return r->getHsnCodeTaxSlabMappingFromNetwork(chain); },
                                    &keepWhole<zt_core::HsnCodeTaxSlabMappingDTO>,
                                    [r](Rows rows) { return r->replaceHsnCodeTaxSlabMapping(std::move(rows)); });
}

// Modifiers, their groups and the two maps are four downloads with four writes. When one fails,
// the other tables keep what their own steps stored, so the four can come from different runs
// until all of them succeed again.
QCoro::Task<void> SyncModifiers::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::ModifierResponse, std::vector<zt_core::ModifierDTO>>(
        [r, chain] { return r->getModifiersFromNetwork(chain); },
        [](const zt_core::ModifierResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::ModifierDTO> rows) { return r->replaceModifiers(std::move(rows)); });
}

QCoro::Task<void> SyncModifierGroups::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::ModifierGroupResponse, std::vector<zt_core::ModifierGroupDTO>>(
        [r, chain] { return r->getModifierGroupFromNetwork(chain); },
        [](const zt_core::ModifierGroupResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::ModifierGroupDTO> rows) { return r->replaceModifierGroups(std::move(rows)); });
}

// Replacing the set matters for a map: a link removed on the server has no row in the reply, and
// an upsert would leave it here.
QCoro::Task<void> SyncModifierGroupMap::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::ModifierGroupMapResponse, std::vector<zt_core::ModifierGroupMapDto>>(
        [r, chain] { return r->getModifierGroupMapFromNetwork(chain); },
        [](const zt_core::ModifierGroupMapResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::ModifierGroupMapDto> rows) { return r->replaceModifierGroupMap(std::move(rows)); });
}

QCoro::Task<void> SyncModifierProductMap::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::ModifierProductMapResponse, std::vector<zt_core::ModifierProductMapDto>>(
        [r, chain] { return r->getModifierProductMapFromNetwork(chain); },
        [](const zt_core::ModifierProductMapResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::ModifierProductMapDto> rows) { return r->replaceModifierProductMap(std::move(rows)); });
}

QCoro::Task<void> SyncDiscount::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    // The repository keeps the active masters and their active product maps.
    return downloadList<zt_core::DiscountResponse, zt_core::DiscountResponse>(
        [r, store] { return r->getDiscountsFromNetwork(store); },
        [](const zt_core::DiscountResponse& reply) { return reply; },
        [r](zt_core::DiscountResponse reply) { return r->replaceDiscounts(std::move(reply)); });
}

QCoro::Task<void> SyncMeasurementUnit::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::MeasurementUnitResponse, std::vector<zt_core::MeasurementUnitDto>>(
        [r, chain] { return r->getMeasurementUnitFromNetwork(chain); },
        [](const zt_core::MeasurementUnitResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::MeasurementUnitDto> rows) { return r->insertMeasurementUnits(std::move(rows)); });
}

QCoro::Task<void> SyncGiftVoucher::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::GiftVoucherResponse, std::vector<zt_core::GiftVoucherDTO>>(
        [r, chain] { return r->fetchFromNetwork(chain); },
        [](const zt_core::GiftVoucherResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::GiftVoucherDTO> rows) { return r->insertGiftVouchers(std::move(rows)); });
}

// The paged steps' tasks answer the rows stored; the step only waits for them.
QCoro::Task<void> SyncProduct::call() {
    const qint64 store = requiredValue(session_->storeID(), "store id");
    // pageReporter copies onProgress at this point, so a callback set on the step after call() has
    // no effect on this run.
    return zt_logging::detail::discardValue(repository_->downloadProducts(store, pageReporter(onProgress)));
}

QCoro::Task<void> SyncBatchVariant::call() {
    const qint64 store = requiredValue(session_->storeID(), "store id");
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return zt_logging::detail::discardValue(repository_->downloadBatchVariants(chain, store, pageReporter(onProgress)));
}

QCoro::Task<void> SyncCustomer::call() {
    // Checked before the chain id is asked for, so the clearing works without one. The setting is
    // read on each run: once it is turned off, the next run fetches the customers again.
    if (zt_core::SettingHelper::isAddCustomerOnline()) return repository_->clearCustomers();
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return zt_logging::detail::discardValue(repository_->downloadCustomers(chain, false, pageReporter(onProgress)));
}

QCoro::Task<void> SyncProductImage::call() {
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    const qint64 store = requiredValue(session_->storeID(), "store id");
    return imagePages(repository_, chain, store, false);
}

QCoro::Task<void> SyncProductWithImage::call() {
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    const qint64 store = requiredValue(session_->storeID(), "store id");
    // With true, each page's products are written through insertProducts as the page arrives, not
    // through downloadProducts as in SyncProduct. A failure on page 3 therefore leaves the
    // products of pages 1 and 2 stored.
    return imagePages(repository_, chain, store, true);
}

}  // namespace zt_sync
