#pragma once

// The state holders behind the billing screen's catalogue panel, its channel
// choice and its barcode lookup. They read the local catalogue through the
// use cases and never call the back office; they start no work of their own.
// States carry no equality: every emission reaches the listeners.
//
// Each holder reads through a small source function, the registered use
// case's by default, so a test can answer late or fail.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/barcode_models.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/sub_category.h"
#include "zt_core/models/store/pricing_session_context.h"
#include "zt_core/network/resource.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_database/entities/tax_price_rows.h"

namespace rodi {

// ---- categories ----

// The made-up first entry of the column: no category filter.
zt_core::Category allCategory();

struct BillingCategoryInitial {};
struct BillingCategoryLoading {};
struct BillingCategoryResult {
    std::vector<zt_core::Category> categories;  // "All" first
};
struct BillingCategoryError {
    QString message;
};
using BillingCategoryState =
    std::variant<BillingCategoryInitial, BillingCategoryLoading, BillingCategoryResult, BillingCategoryError>;

// Categories with a sort order come first, by that order (negatives before
// positives), then those with 0; equal orders by lower-cased name.
bool compareCategory(const zt_core::Category& a, const zt_core::Category& b);

class BillingCategoryCubit : public zt_core::Cubit<BillingCategoryState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>>()>;
    // Without a source: the categories holding a sellable product.
    explicit BillingCategoryCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then the sorted list behind "All", or Error with the message.
    QCoro::Task<void> getCategories();

private:
    Source source_;
};

// ---- sub-categories ----

struct BillingSubCategoryInitial {};
struct BillingSubCategoryLoading {};
struct BillingSubCategoryResult {
    std::vector<zt_core::SubCategory> subCategories;  // "All" first
};
struct BillingSubCategoryEmpty {};
struct BillingSubCategoryError {
    QString message;
};
using BillingSubCategoryState = std::variant<BillingSubCategoryInitial, BillingSubCategoryLoading,
                                             BillingSubCategoryResult, BillingSubCategoryEmpty, BillingSubCategoryError>;

class BillingSubCategoryCubit : public zt_core::Cubit<BillingSubCategoryState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>>(qint64)>;
    explicit BillingSubCategoryCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then the billable sub-categories in table order behind "All"
    // (id -1), Empty when there are none (no "All" chip), or Error. Only the
    // newest request's answer lands.
    void getSubCategoriesByCategoryId(qint64 categoryId);

private:
    Source source_;
    std::shared_ptr<quint64> latest_ = std::make_shared<quint64>(0);
};

// ---- products ----

// The accumulated list, one object for the holder's life: every Result and
// LoadingMore state refers to it, so a screen reads its contents as it builds.
using BillingProductList = std::shared_ptr<std::vector<zt_core::Product>>;

struct BillingProductInitial {};
struct BillingProductLoading {};
struct BillingProductResult {
    BillingProductList products;
};
// A result still shown while the next page loads: test for it before Result.
struct BillingProductLoadingMore : BillingProductResult {};
struct BillingProductNoResult {};
struct BillingProductError {
    QString message;
};
using BillingProductState = std::variant<BillingProductInitial, BillingProductLoading, BillingProductResult,
                                         BillingProductLoadingMore, BillingProductNoResult, BillingProductError>;

class BillingProductCubit : public zt_core::Cubit<BillingProductState> {
    Q_OBJECT
public:
    using Source =
        std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::Product>>>(zt_data_source::LoadProductParam)>;
    // One selection shows at most this many pages.
    static constexpr qint64 kPageCap = 3;

    explicit BillingProductCubit(Source source = {}, QObject* parent = nullptr);

    // One page of the query: page 1 clears the list (Loading), a later page
    // keeps it (LoadingMore); then Result, NoResult or Error. An answer to a
    // query that a newer first-page query replaced is dropped, never appended.
    QCoro::Task<void> getProducts(zt_data_source::LoadProductParam param);
    // The next page of the last query, while below the cap and not already
    // loading more.
    void loadMore();
    // Every product matching the text, unpaged; the state is left alone. An
    // empty answer for blank text (nothing asked) and for a failure.
    // `limit`: at most that many products (the search field's suggestions).
    QCoro::Task<std::vector<zt_core::Product>> search(
        QString text, zt_data_source::ProductDaoSource source,
        std::optional<zt_core::PricingSessionContext> pricingSession = std::nullopt,
        std::optional<int> limit = std::nullopt);

    qint64 currentPage() const { return page_; }
    const std::optional<zt_data_source::LoadProductParam>& lastQuery() const { return lastQuery_; }
    const BillingProductList& products() const { return products_; }

private:
    Source source_;
    qint64 page_ = 1;
    std::optional<zt_data_source::LoadProductParam> lastQuery_;
    BillingProductList products_ = std::make_shared<std::vector<zt_core::Product>>();
    // Raised by every first-page query; an answer of an older generation is dropped.
    quint64 generation_ = 0;
};

// ---- channels ----

struct BillingChannelInitial {};
struct BillingChannelLoading {};
struct BillingChannelLoaded {
    std::vector<zt_database::Channel> channels;
    std::optional<zt_database::Channel> selectedChannel;
    // The cashier's own choice, kept while a customer's price list chose.
    std::optional<zt_database::Channel> previousChannel;
    bool isAutoSelected = false;
};
struct BillingChannelError {};
using BillingChannelState =
    std::variant<BillingChannelInitial, BillingChannelLoading, BillingChannelLoaded, BillingChannelError>;

class BillingChannelCubit : public zt_core::Cubit<BillingChannelState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<std::vector<zt_database::Channel>>()>;
    explicit BillingChannelCubit(Source source = {}, QObject* parent = nullptr);

    // Loading, then every channel row (active or not) in table order; with an
    // order type only those whose order types are absent, empty or contain
    // it. Nothing selected. A failure is Error, its text not kept.
    QCoro::Task<void> fetchChannels(std::optional<QString> orderType);
    // Only while loaded.
    void selectChannel(zt_database::Channel channel);
    // The customer's price list picks the first channel carrying it (the
    // cashier's choice kept through a chain of such picks); none restores
    // that choice when a pick is in force.
    void autoSelectChannelByPriceList(std::optional<qint64> priceListId);

    // The selected channel while loaded, else none.
    std::optional<zt_database::Channel> selectedChannel() const;

private:
    Source source_;
};

// ---- barcode lookup and search ----

struct BarcodeProductInitial {};
struct AddToCartProduct {
    zt_core::Product product;
};
struct ShowProductList {
    std::vector<zt_core::Product> products;
};
struct AddToCartBatchVariant {
    zt_core::Product product;
    zt_core::BatchVariant batchVariant;
};
struct ShowBarcodeBatchVariantList {
    zt_core::Product product;
    std::vector<zt_core::BatchVariant> batchVariants;
};
struct EmptyBarcodeResult {};
struct BarcodeResultError {
    QString message;
};
using BarcodeProductState = std::variant<BarcodeProductInitial, AddToCartProduct, ShowProductList, AddToCartBatchVariant,
                                         ShowBarcodeBatchVariantList, EmptyBarcodeResult, BarcodeResultError>;

class BarcodeProductCubit : public zt_core::Cubit<BarcodeProductState> {
    Q_OBJECT
public:
    using Source = std::function<QCoro::Task<BarcodeSearchResult>(
        QString, zt_data_source::ProductDaoSource, std::optional<zt_core::PricingSessionContext>,
        zt_database::BarcodeMatch)>;
    explicit BarcodeProductCubit(Source source = {}, QObject* parent = nullptr);

    // No loading state: each answer is a new state, so the same code scanned
    // twice is handled twice. An empty code answers Empty without a lookup.
    // A scan matches exact codes only; a code typed by hand and Enter passes
    // exactThenContaining.
    QCoro::Task<void> findProducts(QString code, zt_data_source::ProductDaoSource source,
                                   std::optional<zt_core::PricingSessionContext> pricingSession = std::nullopt,
                                   zt_database::BarcodeMatch match = zt_database::BarcodeMatch::exactOnly);

private:
    Source source_;
};

struct SearchProductInitial {};
// The search field's holder: one state, no operations.
class SearchProductCubit : public zt_core::Cubit<SearchProductInitial> {
    Q_OBJECT
public:
    SearchProductCubit() : Cubit(SearchProductInitial{}) {}
};

}  // namespace rodi
