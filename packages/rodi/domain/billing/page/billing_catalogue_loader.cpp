/*
 * Turns the page's selections, stored preferences and channel into the calls that fill the
 * catalogue holders. Product loads pass through loadProducts, which attaches the pricing of the
 * channel and customer selected at that moment, so a later change reaches the grid only when
 * something loads it again. The coroutine loads are handed to runGuarded and not awaited: the
 * methods return before the data is there, and the result shows up as a new state of the holder
 * concerned.
 */
#include "rodi/domain/billing/page/billing_catalogue_loader.h"

#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kLoaderTag = QStringLiteral("BillingPage");

}  // namespace

void BillingCatalogueLoader::loadCategories() {
    zt_logging::runGuarded(page_.holders().categories().getCategories(), kLoaderTag);
}

void BillingCatalogueLoader::loadSubCategories(qint64 categoryId) {
    page_.holders().subCategories().getSubCategoriesByCategoryId(categoryId);
}

void BillingCatalogueLoader::loadProducts(std::optional<qint64> brandId, std::optional<qint64> categoryId,
                                          std::optional<qint64> subCategoryId) {
    zt_data_source::LoadProductParam param;
    param.categoryId = categoryId;
    param.subCategoryId = subCategoryId;
    param.brandId = brandId;
    param.pageRequest = zt_core::PageRequest{1, zt_data_source::LoadProductParam::kDefaultPageSize};
    param.pricingSession = getPricingContext();
    // Without registered preferences the sort and the stock filter keep the defaults of
    // LoadProductParam, so the grid still loads.
    if (zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        param.sortValue = prefs->getInt(QStringLiteral("sortValue"));
        param.hideZeroStock = prefs->getBool(QStringLiteral("hideZeroStockProducts"));
    }
    param.source = zt_data_source::ProductDaoSource::billing;
    zt_logging::runGuarded(page_.holders().products().getProducts(std::move(param)), kLoaderTag);
}

void BillingCatalogueLoader::reloadProductsForSelection() {
    const std::optional<zt_core::Category>& category = page_.categorySelection.state().selected;
    const std::optional<zt_core::SubCategory>& sub = page_.subCategorySelection.state().selected;
    std::optional<qint64> brandId;
    if (page_.selectedBrand()) brandId = page_.selectedBrand()->id;
    // The narrowest selection wins: a sub-category brings its own parent id, so the selected
    // category is not looked at. A category with id -1 counts as none and leaves the brand, if
    // any, as the only filter.
    if (sub) {
        loadProducts(brandId, sub->categoryId, sub->id);
    } else if (category && category->id != -1) {
        loadProducts(brandId, category->id);
    } else {
        loadProducts(brandId);
    }
}

std::optional<QString> BillingCatalogueLoader::channelOrderTypeFor(const BillingParam* param) {
    // A null parameter fails both casts and falls through to no order type. Classes derived from
    // the take-away parameter match its cast as well.
    if (dynamic_cast<const DedoDodiBillingParam*>(param)) return QStringLiteral("DINE_IN");
    if (dynamic_cast<const TakeawayBillingParam*>(param)) return QStringLiteral("TAKE_AWAY");
    return std::nullopt;
}

void BillingCatalogueLoader::fetchChannels() {
    zt_logging::runGuarded(page_.holders().channels().fetchChannels(channelOrderTypeFor(page_.param())), kLoaderTag);
}

void BillingCatalogueLoader::onGridScrolled(int offset, int maximum) {
    // Only the exact end: a pixel short must not page.
    if (offset == maximum) page_.holders().products().loadMore();
}

void BillingCatalogueLoader::reloadAfterSync() {
    page_.searchableCategories.reset();
    page_.searchableSubCategories.reset();
    page_.searchableBrands.reset();
    loadCategories();
    loadProducts();
    page_.prefill().loadCatalogues();
}

std::optional<zt_core::PricingSessionContext> BillingCatalogueLoader::pricingContextOf(
    const std::optional<zt_database::Channel>& channel, const std::optional<zt_core::SelectedCustomer>& customer) {
    // Channel -1 ends the context altogether, so the selected customer is dropped with it. No
    // channel at all is a different case: the context is still made and carries just the customer,
    // or nothing.
    if (channel && channel->channelID == -1) return std::nullopt;
    zt_core::PricingSessionContext context;
    if (channel) {
        context.channelId = channel->channelID;
        if (channel->priceListID) context.priceListId = QString::number(*channel->priceListID);
        // The switches are stored as nullable integers: null and 0 are off, any other number is
        // on.
        const auto on = [](const std::optional<qint64>& flag) { return flag.value_or(0) != 0; };
        zt_core::ChannelPricingConfig config;
        config.allowSellingUnmappedProducts = on(channel->allowSellingUnmappedProducts);
        config.applyTaxesForChannelOrders = on(channel->applyTaxesForChannelOrders);
        config.applyDiscountForChannelOrders = on(channel->applyDiscountForChannelOrders);
        // Two stored switches whose names differ in one letter: both must be on.
        config.applyChargesForChannelOrders =
            on(channel->applyChargesForChannelOrders) && on(channel->applyChargesforChannelOrders);
        context.config = config;
    }
    if (customer) context.customerId = QString::number(customer->id);
    return context;
}

std::optional<zt_core::PricingSessionContext> BillingCatalogueLoader::getPricingContext() const {
    auto context =
        pricingContextOf(page_.holders().channels().selectedChannel(), page_.holders().selectedCustomer().state());
    if (context) context->printLog();
    return context;
}

}  // namespace rodi
