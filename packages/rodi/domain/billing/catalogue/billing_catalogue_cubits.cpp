/*
 * Loads what the billing page shows and looks up: categories, sub-category chips, paged products,
 * sales channels and barcode hits. Each cubit calls its source, by default a use case taken from
 * the injector, awaits the answer and emits it as a state. Because a cubit can be destroyed while
 * a read is out, the coroutines either check a QPointer after the await or work only on copies
 * they own. Sub-categories and products also carry a generation number that discards answers
 * overtaken by a newer request.
 */
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"

#include <algorithm>

#include <QPointer>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"

namespace rodi {

namespace {

using zt_core::CoreDependencyInjection;
using zt_data_source::LoadProductParam;

// The pointer refers into the answer, so the answer must outlive it; null means the read did not
// fail.
template <typename T>
const QString* catalogueFailureOf(const zt_core::Resource<T>& answer) {
    if (const auto* error = std::get_if<zt_core::Error<T>>(&answer)) return &error->message;
    return nullptr;
}

// Call only after catalogueFailureOf returned null: std::get throws when the answer does not hold
// a result. The reference lives as long as the answer.
template <typename T>
const T& catalogueDataOf(const zt_core::Resource<T>& answer) {
    return std::get<zt_core::Result<T>>(answer).data;
}

// The use case is held by the call's frame: the holder may drop its source
// while the read is out.
QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> categoriesWithProducts(
    std::shared_ptr<GetCategoriesUseCase> useCase) {
    co_return co_await useCase->withProducts();
}
QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> billableSubCategories(
    std::shared_ptr<GetSubCategoriesUseCase> useCase, qint64 categoryId) {
    co_return co_await useCase->billableByCategoryId(categoryId);
}
QCoro::Task<zt_core::Resource<std::vector<zt_core::Product>>> productsOf(std::shared_ptr<GetProductsUseCase> useCase,
                                                                       LoadProductParam param) {
    co_return co_await useCase->call(std::move(param));
}
QCoro::Task<std::vector<zt_database::Channel>> channelsOf(std::shared_ptr<GetChannelsUseCase> useCase) {
    co_return co_await useCase->call();
}
// Code and session are taken by value so that the coroutine frame owns them for the whole lookup;
// references could dangle once the caller has moved on.
QCoro::Task<BarcodeSearchResult> barcodeOf(std::shared_ptr<FindByBarcodeUseCase> useCase, QString code,
                                           zt_data_source::ProductDaoSource source,
                                           std::optional<zt_core::PricingSessionContext> session,
                                           zt_database::BarcodeMatch match) {
    co_return co_await useCase->call(std::move(code), source, std::move(session), match);
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// Uses nothing but its parameters, which the coroutine frame owns, so it never touches the cubit
// directly. The counter is shared with the cubit, which is how a newer request becomes visible
// here.
QCoro::Task<void> subCategoriesRead(BillingSubCategoryCubit::Source source, qint64 categoryId, quint64 generation,
                                    std::shared_ptr<quint64> latest,
                                    zt_core::StateEmitter<BillingSubCategoryState> out) {
    auto reading = source(categoryId);
    const auto answer = co_await std::move(reading);
    // A chip row of an earlier category must not replace the newer one.
    if (*latest != generation) co_return;
    if (const QString* failed = catalogueFailureOf(answer)) {
        out(BillingSubCategoryError{*failed});
        co_return;
    }
    const std::vector<zt_core::SubCategory>& found = catalogueDataOf(answer);
    // A category without sub-categories gets its own state and no lone "All" chip.
    if (found.empty()) {
        out(BillingSubCategoryEmpty{});
        co_return;
    }
    // The id -1 marks the chip that stands for no single sub-category, while categoryId still
    // names the real category. Three sub-categories found give four chips, this one first.
    zt_core::SubCategory all;
    all.id = -1;
    all.categoryId = categoryId;
    all.name = QStringLiteral("All");
    std::vector<zt_core::SubCategory> chips{all};
    chips.insert(chips.end(), found.begin(), found.end());
    out(BillingSubCategoryResult{std::move(chips)});
}

}  // namespace

// ---- categories ----

zt_core::Category allCategory() {
    zt_core::Category all;
    all.id = -1;
    all.name = QStringLiteral("All\nCategory");
    all.imageLocation = QStringLiteral("all_category.svg");
    all.sortOrder = -1;
    return all;
}

// A sort order of 0 means none was set, and such categories follow all the others, by name. Orders
// 2, 0 and 1 come out as 1, 2, 0; a negative order counts as set and comes before the positive
// ones.
bool compareCategory(const zt_core::Category& a, const zt_core::Category& b) {
    const bool aSorted = a.sortOrder != 0;
    const bool bSorted = b.sortOrder != 0;
    if (aSorted != bSorted) return aSorted;
    if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
    // Code-unit order of the lower-cased names, not the locale's collation.
    return QString::compare(a.name.toLower(), b.name.toLower(), Qt::CaseSensitive) < 0;
}

BillingCategoryCubit::BillingCategoryCubit(Source source, QObject* parent)
    : Cubit(BillingCategoryInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        // The use case is looked up on each call, not at construction, so it need not be
        // registered until the first read.
        source_ = [] { return categoriesWithProducts(CoreDependencyInjection::inject<GetCategoriesUseCase>()); };
    }
}

QCoro::Task<void> BillingCategoryCubit::getCategories() {
    // The cubit may be deleted during the await. After it, no member may be touched and no state
    // emitted until this pointer has been checked.
    QPointer<BillingCategoryCubit> self(this);
    emitState(BillingCategoryLoading{});
    auto reading = source_();
    const auto answer = co_await std::move(reading);
    if (!self) co_return;
    if (const QString* failed = catalogueFailureOf(answer)) {
        emitState(BillingCategoryError{*failed});
        co_return;
    }
    std::vector<zt_core::Category> sorted = catalogueDataOf(answer);
    // Stable, so categories that compare equal keep the order in which the source gave them.
    std::stable_sort(sorted.begin(), sorted.end(), compareCategory);
    // Added after the sort, so it stays first even if a category has a sort order below -1.
    sorted.insert(sorted.begin(), allCategory());
    emitState(BillingCategoryResult{std::move(sorted)});
}

// ---- sub-categories ----

BillingSubCategoryCubit::BillingSubCategoryCubit(Source source, QObject* parent)
    : Cubit(BillingSubCategoryInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](qint64 id) {
            return billableSubCategories(CoreDependencyInjection::inject<GetSubCategoriesUseCase>(), id);
        };
    }
}

// Each call makes the earlier ones stale. If category 5 is requested as generation 1 and category
// 8 as generation 2, a late answer for 5 finds the counter at 2 and is dropped.
void BillingSubCategoryCubit::getSubCategoriesByCategoryId(qint64 categoryId) {
    emitState(BillingSubCategoryLoading{});
    const quint64 generation = ++*latest_;
    // Source and counter are copied into locals so that the launched read captures them and not
    // the cubit.
    const Source source = source_;
    const std::shared_ptr<quint64> latest = latest_;
    launch([source, categoryId, generation, latest](zt_core::StateEmitter<BillingSubCategoryState> out) {
        return subCategoriesRead(source, categoryId, generation, latest, std::move(out));
    });
}

// ---- products ----

BillingProductCubit::BillingProductCubit(Source source, QObject* parent)
    : Cubit(BillingProductInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](LoadProductParam param) {
            return productsOf(CoreDependencyInjection::inject<GetProductsUseCase>(), std::move(param));
        };
    }
}

// Page 1 starts a new list; any other page is appended to the present one. The parameters are
// remembered first, because loadMore derives the next page from them and search borrows their
// pricing session.
QCoro::Task<void> BillingProductCubit::getProducts(LoadProductParam param) {
    QPointer<BillingProductCubit> self(this);
    lastQuery_ = param;
    // A query without a page request counts as page 1 and therefore clears the list.
    page_ = param.pageRequest ? param.pageRequest->page : 1;
    const qint64 page = page_;
    if (page == 1) {
        // Only a first page opens a new generation. Later pages share it, so their answers still
        // belong to the list they extend.
        ++generation_;
        products_->clear();
        emitState(BillingProductLoading{});
    } else {
        BillingProductLoadingMore more;
        more.products = products_;
        emitState(std::move(more));
    }
    // Generation and the stock flag are copied before the source call: the member may change
    // during the await, and param is moved from below.
    const quint64 generation = generation_;
    const bool hideZeroStock = param.hideZeroStock;
    auto reading = source_(std::move(param));
    const auto answer = co_await std::move(reading);
    // A newer first-page query cleared the list meanwhile: appending this
    // answer would mix two selections in one grid.
    if (!self || generation != generation_) co_return;
    if (const QString* failed = catalogueFailureOf(answer)) {
        emitState(BillingProductError{*failed});
        co_return;
    }
    const std::vector<zt_core::Product>& received = catalogueDataOf(answer);
    zt_core::DevLog::write(QStringLiteral("BillingProductCubit: page=%1 hideZeroStock=%2 received=%3")
                               .arg(page)
                               .arg(boolText(hideZeroStock))
                               .arg(received.size()));
    products_->insert(products_->end(), received.begin(), received.end());
    // Judged on the whole list, not on this page: 40 products followed by an empty second page
    // still give a result with 40, and "no result" appears only when nothing has been loaded at
    // all.
    if (products_->empty()) {
        emitState(BillingProductNoResult{});
    } else {
        emitState(BillingProductResult{products_});
    }
}

void BillingProductCubit::loadMore() {
    // Before the first query there is nothing to continue.
    if (!lastQuery_) return;
    zt_core::DevLog::write(QStringLiteral("Product Load More"));
    // The page at the cap is the last one loaded; from there on the call does nothing.
    if (page_ < 1 || page_ >= kPageCap) return;
    // A next page asked for while the first page still loads would land in
    // the same generation and could be appended before it: the grid would
    // then show the second page first.
    if (std::holds_alternative<BillingProductLoadingMore>(state()) ||
        std::holds_alternative<BillingProductLoading>(state())) {
        return;
    }
    // getProducts stores this next query as the last one, so each further call moves on by one
    // page.
    zt_logging::runGuarded(getProducts(lastQuery_->nextPage()), QStringLiteral("BillingProductCubit"));
}

// Answers the caller directly: neither the state nor the product list of the grid changes. Blank
// text gives an empty list without a read, and so does a failed read, which the caller cannot tell
// apart from no match.
QCoro::Task<std::vector<zt_core::Product>> BillingProductCubit::search(
    QString text, zt_data_source::ProductDaoSource source, std::optional<zt_core::PricingSessionContext> pricingSession,
    std::optional<int> limit) {
    zt_core::DevLog::write(QStringLiteral("SEARC ") + text);
    if (text.trimmed().isEmpty()) co_return std::vector<zt_core::Product>{};
    std::optional<zt_core::PricingSessionContext> session = pricingSession;
    // Without a session of its own, the search uses that of the last grid query, so both ask for
    // prices in the same context.
    if (!session && lastQuery_) session = lastQuery_->pricingSession;
    const Source sourceCall = source_;  // the holder may be gone when the read ends
    LoadProductParam query = LoadProductParam::query(std::move(text), source, std::move(session));
    query.limit = limit;
    auto reading = sourceCall(std::move(query));
    const auto answer = co_await std::move(reading);
    if (catalogueFailureOf(answer)) co_return std::vector<zt_core::Product>{};
    co_return catalogueDataOf(answer);
}

// ---- channels ----

BillingChannelCubit::BillingChannelCubit(Source source, QObject* parent)
    : Cubit(BillingChannelInitial{}, parent), source_(std::move(source)) {
    if (!source_) source_ = [] { return channelsOf(CoreDependencyInjection::inject<GetChannelsUseCase>()); };
}

// This source reports failure by throwing, not through an error answer. Any std::exception becomes
// the error state; its text is not passed on.
QCoro::Task<void> BillingChannelCubit::fetchChannels(std::optional<QString> orderType) {
    QPointer<BillingChannelCubit> self(this);
    emitState(BillingChannelLoading{});
    std::vector<zt_database::Channel> rows;
    bool failed = false;
    try {
        auto reading = source_();
        rows = co_await std::move(reading);
    } catch (const std::exception&) {
        failed = true;
    }
    // Stands before both outcomes, since the error state must not be emitted on a deleted cubit
    // either.
    if (!self) co_return;
    if (failed) {
        emitState(BillingChannelError{});
        co_return;
    }
    // Starts from a fresh state, so a reload drops the earlier selection and the remembered
    // previous channel.
    BillingChannelLoaded loaded;
    for (zt_database::Channel& row : rows) {
        const QString types = row.orderTypes.value_or(QString());
        // A channel that lists no order types fits every order, and without a requested type
        // nothing is filtered out.
        if (orderType && !types.isEmpty() && !types.contains(*orderType)) continue;
        loaded.channels.push_back(std::move(row));
    }
    emitState(std::move(loaded));
}

void BillingChannelCubit::selectChannel(zt_database::Channel channel) {
    const auto* loaded = std::get_if<BillingChannelLoaded>(&state());
    // A choice made before the channels are loaded, or after loading failed, is ignored.
    if (!loaded) return;
    BillingChannelLoaded next = *loaded;
    next.selectedChannel = std::move(channel);
    emitState(std::move(next));
}

// With a price list id, switches to the first channel that uses that list and remembers the one it
// displaced; without an id, undoes that switch. Does nothing unless the channels are loaded.
void BillingChannelCubit::autoSelectChannelByPriceList(std::optional<qint64> priceListId) {
    const auto* loaded = std::get_if<BillingChannelLoaded>(&state());
    if (!loaded) return;
    if (priceListId) {
        const auto found = std::find_if(loaded->channels.begin(), loaded->channels.end(),
                                        [&](const zt_database::Channel& c) { return c.priceListID == priceListId; });
        // No channel uses this price list, so the current selection stays, automatic or not.
        if (found == loaded->channels.end()) return;
        BillingChannelLoaded next = *loaded;
        // Remembers the channel from before the first automatic switch. With A selected, switching
        // to B and then to C keeps A as the previous one, so clearing the price list returns to A
        // and not to B.
        next.previousChannel = loaded->isAutoSelected ? loaded->previousChannel : loaded->selectedChannel;
        next.selectedChannel = *found;
        next.isAutoSelected = true;
        emitState(std::move(next));
        return;
    }
    // Only an automatic selection is undone; otherwise the current channel stays.
    if (!loaded->isAutoSelected) return;
    BillingChannelLoaded next = *loaded;
    // Falls back in order: the remembered channel, then the first loaded one, then none. The
    // remembered one is empty when nothing was selected before the switch.
    if (loaded->previousChannel) {
        next.selectedChannel = loaded->previousChannel;
    } else if (!loaded->channels.empty()) {
        next.selectedChannel = loaded->channels.front();
    } else {
        next.selectedChannel.reset();
    }
    next.previousChannel.reset();
    next.isAutoSelected = false;
    emitState(std::move(next));
}

std::optional<zt_database::Channel> BillingChannelCubit::selectedChannel() const {
    if (const auto* loaded = std::get_if<BillingChannelLoaded>(&state())) return loaded->selectedChannel;
    return std::nullopt;
}

// ---- barcode lookup ----

BarcodeProductCubit::BarcodeProductCubit(Source source, QObject* parent)
    : Cubit(BarcodeProductInitial{}, parent), source_(std::move(source)) {
    if (!source_) {
        source_ = [](QString code, zt_data_source::ProductDaoSource src,
                     std::optional<zt_core::PricingSessionContext> session, zt_database::BarcodeMatch match) {
            return barcodeOf(CoreDependencyInjection::inject<FindByBarcodeUseCase>(), std::move(code), src,
                             std::move(session), match);
        };
    }
}

// Turns a lookup into the page's next step: a single hit is emitted as ready for the cart, several
// hits as a list to choose from. Products and batch variants follow the same pattern, the variants
// together with their product.
QCoro::Task<void> BarcodeProductCubit::findProducts(QString code, zt_data_source::ProductDaoSource source,
                                                    std::optional<zt_core::PricingSessionContext> pricingSession,
                                                    zt_database::BarcodeMatch match) {
    QPointer<BarcodeProductCubit> self(this);
    // An empty code is answered at once, without a lookup.
    if (code.isEmpty()) {
        emitState(EmptyBarcodeResult{});
        co_return;
    }
    auto looking = source_(std::move(code), source, std::move(pricingSession), match);
    const BarcodeSearchResult found = co_await std::move(looking);
    if (!self) co_return;
    if (const auto* products = std::get_if<BarcodeProductResult>(&found)) {
        if (products->products.size() == 1) {
            emitState(AddToCartProduct{products->products.front()});
        } else {
            emitState(ShowProductList{products->products});
        }
    } else if (const auto* variants = std::get_if<BarcodeBatchVariantResult>(&found)) {
        if (variants->batchVariants.size() == 1) {
            emitState(AddToCartBatchVariant{variants->product, variants->batchVariants.front()});
        } else {
            emitState(ShowBarcodeBatchVariantList{variants->product, variants->batchVariants});
        }
    } else if (const auto* error = std::get_if<BarcodeSearchError>(&found)) {
        emitState(BarcodeResultError{error->message});
    } else {
        // Whatever is neither products, variants nor an error counts as nothing found, the same
        // state as for an empty code.
        emitState(EmptyBarcodeResult{});
    }
}

}  // namespace rodi

#include "moc_billing_catalogue_cubits.cpp"
