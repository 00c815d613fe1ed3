/*
 * Finds catalogue rows by a typed name and acts on the chosen row. The category, sub-category and
 * brand lists come from copies kept on the page and are matched here in memory, while products are
 * matched by the product cubit's own search. A search awaits these four sources one after another,
 * and since the page may close during a wait, it is reached through a QPointer that is checked
 * again after each one. A chosen product goes to the host, and the other kinds go to the page's
 * catalogue selection.
 */
#include "rodi/domain/billing/page/billing_search.h"

#include <map>

#include <QPointer>

#include "rodi/domain/billing/page/billing_catalogue_selection.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

using zt_core::CoreDependencyInjection;

// A reader supplied in the sources wins over the locator's use case. The sources come by reference
// and are used across a suspension, so the caller must keep them alive until the task ends; the
// callers below hold a local copy.
QCoro::Task<zt_core::Resource<std::vector<zt_core::Category>>> searchCategoriesRead(const BillingCatalogueSources& s) {
    if (s.categories) co_return co_await s.categories();
    const auto useCase = CoreDependencyInjection::inject<GetCategoriesUseCase>();
    co_return co_await useCase->withProducts();
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::SubCategory>>> searchSubCategoriesRead(
    const BillingCatalogueSources& s) {
    if (s.allSubCategories) co_return co_await s.allSubCategories();
    const auto useCase = CoreDependencyInjection::inject<GetSubCategoriesUseCase>();
    co_return co_await useCase->all();
}

QCoro::Task<std::vector<zt_core::Brand>> searchBrandsRead(const BillingCatalogueSources& s) {
    if (s.brands) co_return co_await s.brands();
    const auto useCase = CoreDependencyInjection::inject<GetBrandsUseCase>();
    co_return co_await useCase->call();
}

// Gives a pointer into the answer, or null when it holds something other than a result. The answer
// must therefore outlive the use of the pointer.
template <typename T>
const std::vector<T>* resultOf(const zt_core::Resource<std::vector<T>>& answer) {
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<T>>>(&answer)) return &ok->data;
    return nullptr;
}

// Only the name is lowered here, so the second argument must already be lower case: "drink" is
// found in "Cold Drinks", but "Drink" would not be.
bool nameContains(const QString& name, const QString& lowered) {
    return name.toLower().contains(lowered);
}

}  // namespace

QCoro::Task<std::vector<zt_core::Category>> BillingSearch::getSearchableCategories() {
    // The optional tells a list not read yet from one that was read and is empty, so a successful
    // empty answer is not asked for again.
    if (page_.searchableCategories) co_return *page_.searchableCategories;
    QPointer<BillingPageState> page(&page_);
    // Copied before the wait, because the page that owns the original may be gone while the read
    // is still running.
    const BillingCatalogueSources sources = page_.holders().sources();
    const auto answer = co_await searchCategoriesRead(sources);
    const auto* rows = resultOf(answer);
    // Returns before anything is stored, which leaves the kept list unset and lets the next call
    // read again.
    if (!rows) co_return std::vector<zt_core::Category>{};
    if (page) {
        page->searchableCategories = *rows;
        // The rows also fill the page's cache by id, replacing an entry that has the same id.
        for (const zt_core::Category& c : *rows) page->categoryCache[c.id] = c;
    }
    co_return *rows;
}

QCoro::Task<std::vector<zt_core::SubCategory>> BillingSearch::getSearchableSubCategories() {
    if (page_.searchableSubCategories) co_return *page_.searchableSubCategories;
    QPointer<BillingPageState> page(&page_);
    const BillingCatalogueSources sources = page_.holders().sources();
    const auto answer = co_await searchSubCategoriesRead(sources);
    const auto* rows = resultOf(answer);
    if (!rows) co_return std::vector<zt_core::SubCategory>{};
    if (page) page->searchableSubCategories = *rows;
    co_return *rows;
}

QCoro::Task<std::vector<zt_core::Brand>> BillingSearch::getSearchableBrands() {
    if (page_.searchableBrands) co_return *page_.searchableBrands;
    QPointer<BillingPageState> page(&page_);
    const BillingCatalogueSources sources = page_.holders().sources();
    std::vector<zt_core::Brand> rows = co_await searchBrandsRead(sources);
    // This read answers with a plain list, so there is no failure to tell apart: what comes back
    // is kept, even when empty.
    if (page) page->searchableBrands = rows;
    co_return rows;
}

QCoro::Task<std::vector<BillingSearchResult>> BillingSearch::searchBillingResults(QString text) {
    std::vector<BillingSearchResult> out;
    const QString lowered = text.trimmed().toLower();
    if (lowered.isEmpty()) co_return out;
    QPointer<BillingPageState> page(&page_);

    const std::vector<zt_core::Category> categories = co_await page->search().getSearchableCategories();
    // A page closed during the wait ends the search with the rows gathered so far; the same check
    // follows each later wait.
    if (!page || !page->mounted()) co_return out;
    for (const zt_core::Category& c : categories) {
        // The category with id -1 is left out of the results, even when its name matches.
        if (c.id != -1 && nameContains(c.name, lowered)) out.push_back(BillingSearchResult::category(c));
    }

    const std::vector<zt_core::SubCategory> subCategories = co_await page->search().getSearchableSubCategories();
    if (!page || !page->mounted()) co_return out;
    std::map<qint64, QString> categoryNames;
    // Built from the whole category list, not only the matches, so a sub-category "Cola" with
    // category id 7 still shows the parent "Drinks" when the text is "col". For a repeated id,
    // emplace keeps the first name.
    for (const zt_core::Category& c : categories) categoryNames.emplace(c.id, c.name);
    for (const zt_core::SubCategory& sub : subCategories) {
        if (!nameContains(sub.name, lowered)) continue;
        std::optional<QString> parent;
        // A category id without a match leaves the parent empty and the row is still added. After
        // a failed category read this holds for each matching sub-category.
        if (const auto hit = categoryNames.find(sub.categoryId); hit != categoryNames.end()) parent = hit->second;
        out.push_back(BillingSearchResult::subCategory(sub, parent));
    }

    const std::vector<zt_core::Brand> brands = co_await page->search().getSearchableBrands();
    if (!page || !page->mounted()) co_return out;
    for (const zt_core::Brand& b : brands) {
        if (nameContains(b.name, lowered)) out.push_back(BillingSearchResult::brand(b));
    }

    // As typed: the product search trims nothing itself.
    auto searching = page->holders().products().search(std::move(text), zt_data_source::ProductDaoSource::billing,
                                                       std::nullopt, kProductLimit);
    const std::vector<zt_core::Product> products = co_await std::move(searching);
    if (!page || !page->mounted()) co_return out;
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    // Products are not filtered by name again; the order and choice of the product search stand.
    for (const zt_core::Product& p : products) out.push_back(BillingSearchResult::product(p, currency));
    co_return out;
}

// The row is read after the search text is cleared, so the caller must keep it alive through the
// whole call and not let the clearing destroy it.
void BillingSearch::handleSearchResultSelection(const BillingSearchResult& result) {
    page_.host().clearSearchText();
    if (const zt_core::Product* product = result.productEntry()) {
        page_.host().tapProduct(*product);
    } else if (const zt_core::Category* category = result.categoryEntry()) {
        page_.selection().applyCategorySelection(*category);
    } else if (const zt_core::SubCategory* sub = result.subCategoryEntry()) {
        // The selection gets the sub-category together with whatever the lookup of its category id
        // gives.
        page_.selection().applySubCategorySelection(*sub, page_.selection().findCategoryById(sub->categoryId));
    } else if (const zt_core::Brand* brand = result.brandEntry()) {
        page_.selection().applyBrandSelection(*brand);
    }
}

}  // namespace rodi
