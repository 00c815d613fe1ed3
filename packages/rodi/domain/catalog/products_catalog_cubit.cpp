/*
 * Serves the catalogue in pages of 50 for one condition at a time: everything, a search text or a
 * category. A first page goes through start, which counts and reads before it replaces the kept
 * list; later pages go through next, which appends to that list. The states share the list with
 * the cubit, and generation_ together with the list's identity decides whether an answer that
 * arrives late still belongs to what is shown.
 */
#include "rodi/domain/catalog/products_catalog_cubit.h"

#include <exception>

#include <QPointer>

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

using Details = std::vector<zt_core::ProductDetail>;

QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> storedCategories() {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetCategoriesUseCase>();
    co_return co_await useCase->call();
}

// Tests text before category in the same order as storedPage, so the total and the rows answer the
// same condition; a text wins over a category.
QCoro::Task<int> storedCount(ProductsCatalogQuery query) {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
    if (!query.text.isEmpty()) co_return co_await useCase->productCountByQuery(query.text);
    if (query.categoryId != ProductsCatalogCubit::kAllProductsId)
        co_return co_await useCase->productCountByCategoryId(query.categoryId);
    co_return co_await useCase->getProductCount();
}

QCoro::Task<zt_core::Resource<Details>> storedPage(ProductsCatalogQuery query, zt_core::PageRequest page) {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetProductsUseCase>();
    if (!query.text.isEmpty()) co_return co_await useCase->productDetailsByQuery(query.text, page);
    if (query.categoryId != ProductsCatalogCubit::kAllProductsId)
        co_return co_await useCase->productDetailsByCategoryId(query.categoryId, page);
    co_return co_await useCase->getProductDetails(page);
}

zt_core::PageRequest pageOf(int page) {
    zt_core::PageRequest request;
    request.page = page;
    request.limit = ProductsCatalogCubit::kPageSize;
    return request;
}

}  // namespace

zt_core::Category ProductsCatalogCubit::allProducts() {
    zt_core::Category all;
    all.id = kAllProductsId;
    all.name = QStringLiteral("All Products");
    all.sortOrder = 0;
    return all;
}

ProductsCatalogCubit::ProductsCatalogCubit(Sources sources, QObject* parent)
    : Cubit(ProductsCatalogInitial{}, parent), sources_(std::move(sources)) {
    // Each source is filled in on its own, so a caller can replace one and keep the stored reads
    // for the others.
    if (!sources_.categories) sources_.categories = storedCategories;
    if (!sources_.count) sources_.count = storedCount;
    if (!sources_.page) sources_.page = storedPage;
}

ProductsCatalogLoaded ProductsCatalogCubit::shown() const {
    // Takes the size at this moment: a state made at 50 rows still shows 50 after the shared list
    // grows to 100. An append can move the rows, so a span from products() must not be kept across
    // one.
    return {products_, products_->size(), categories_, totalCount_};
}

QCoro::Task<void> ProductsCatalogCubit::loadProducts(int page) {
    if (page <= 1) {
        co_await start(ProductsCatalogQuery{}, true);
    } else {
        co_await next(page);
    }
}

QCoro::Task<void> ProductsCatalogCubit::searchProducts(QString query) {
    // The category is set back to all, so a search is not narrowed by the category shown before.
    co_await start(ProductsCatalogQuery{std::move(query), kAllProductsId}, false);
}

QCoro::Task<void> ProductsCatalogCubit::loadProductsByCategory(qint64 categoryId) {
    co_await start(ProductsCatalogQuery{QString(), categoryId}, false);
}

// Query, total, page number and list change together, after both the count and the page have
// succeeded. Until then the old list stays with its own query, which a failure leaves untouched.
QCoro::Task<void> ProductsCatalogCubit::start(ProductsCatalogQuery query, bool withCategories) {
    QPointer<ProductsCatalogCubit> self(this);
    const quint64 generation = ++generation_;
    // self is tested first because generation_ is reached through this, which is gone once the
    // cubit is destroyed.
    const auto current = [&self, generation, this] { return self && generation == generation_; };
    if (withCategories) {
        emitState(ProductsCatalogLoading{});
        auto reading = sources_.categories();
        const auto categories = co_await std::move(reading);
        if (!current()) co_return;
        if (const auto* found = std::get_if<zt_core::Result<std::vector<zt_core::Category>>>(&categories)) {
            auto list = std::make_shared<std::vector<zt_core::Category>>();
            list->reserve(found->data.size() + 1);
            list->push_back(allProducts());
            list->insert(list->end(), found->data.begin(), found->data.end());
            // A new list is put in place instead of changing the old one, which earlier states
            // still share. Two stored categories give three entries.
            categories_ = std::move(list);
        }
    }
    // The count returns a plain number: its failure is shown as a failed read.
    int total = 0;
    std::optional<QString> failure;
    try {
        auto counting = sources_.count(query);
        total = co_await std::move(counting);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("Could not count the stored products");
    }
    // Checked after each wait, before the outcome is looked at, so a replaced load shows neither
    // rows nor an error.
    if (!current()) co_return;
    if (failure) {
        emitState(ProductsCatalogError{*failure});
        co_return;
    }
    auto reading = sources_.page(query, pageOf(1));
    const auto answer = co_await std::move(reading);
    if (!current()) co_return;
    if (const auto* error = std::get_if<zt_core::Error<Details>>(&answer)) {
        emitState(ProductsCatalogError{error->message});
        co_return;
    }
    const Details& rows = std::get<zt_core::Result<Details>>(answer).data;
    query_ = std::move(query);
    totalCount_ = total;
    currentPage_ = 1;
    // 50 rows may have more behind them; 49 mark the end.
    lastPageShort_ = static_cast<int>(rows.size()) < kPageSize;
    // The new pointer is also what tells a next page still being read that its list was replaced.
    products_ = std::make_shared<Details>(rows);
    emitState(shown());
}

QCoro::Task<void> ProductsCatalogCubit::next(int page) {
    QPointer<ProductsCatalogCubit> self(this);
    // Noted but not raised, as a next page replaces no load. If a search took number 5 before this
    // call, both hold 5, and only the changed list pointer shows that the search has answered.
    const quint64 generation = generation_;
    // A search or chip may be read already (it shows no loading state): its
    // answer gives a new list, and this page belongs to the one it replaces.
    const std::shared_ptr<const Details> list = products_;
    emitState(ProductsCatalogLoadingMore{shown()});
    currentPage_ = page;
    auto reading = sources_.page(query_, pageOf(page));
    const auto answer = co_await std::move(reading);
    // A search, chip or first page answered meanwhile: this page belongs to the list before it.
    if (!self || generation != generation_ || list != products_) co_return;
    if (const auto* error = std::get_if<zt_core::Error<Details>>(&answer)) {
        // Steps back to the page before the failed one, whose rows were not added.
        currentPage_ = page - 1;
        emitState(ProductsCatalogError{error->message});
        co_return;
    }
    const Details& rows = std::get<zt_core::Result<Details>>(answer).data;
    // A short page is the end, whatever the count said (a row removed since).
    lastPageShort_ = static_cast<int>(rows.size()) < kPageSize;
    // Grows the list in place; earlier states keep their own count and so do not show the new
    // rows.
    products_->insert(products_->end(), rows.begin(), rows.end());
    emitState(shown());
}

bool ProductsCatalogCubit::hasMore() const {
    if (totalCount_ <= 0 || currentPage_ <= 0 || lastPageShort_) return false;
    // Rounds up: 100 products give 149 / 50 = 2 pages, 101 give 150 / 50 = 3.
    const int pages = (totalCount_ + kPageSize - 1) / kPageSize;
    return currentPage_ < pages;
}

void ProductsCatalogCubit::loadMore() {
    // LoadingMore is a separate alternative although it derives from Loaded, so a second call
    // while a page is being read ends here.
    if (!std::holds_alternative<ProductsCatalogLoaded>(state())) return;
    if (!hasMore()) return;
    zt_logging::runGuarded(next(currentPage_ + 1));
}

}  // namespace rodi

#include "moc_products_catalog_cubit.cpp"
