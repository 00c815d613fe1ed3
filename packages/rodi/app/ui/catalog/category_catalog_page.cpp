/*
 * Ties the paged category list to its cubit by filling the hooks that the base list page calls.
 * The hooks read the cubit's state afresh at each call, so the page keeps no copy of the entries,
 * and opening a row pushes that category's detail.
 */
#include "rodi/app/ui/catalog/category_catalog_page.h"

#include "rodi/app/ui/catalog/category_detail_page.h"
#include "rodi/domain/catalog/category_catalog_cubit.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kCategoriesPageTag = QStringLiteral("CategoryCatalogPage");

// Runs while the base class is still being initialised, so page is only stored here and first used
// when a row is opened.
CatalogNameListPage::Hooks categoryListHooks(CategoryCatalogCubit* cubit, QWidget* page, const QWidget* textContext) {
    // The page is still being built: its texts come from where it is put.
    CatalogNameListPage::Hooks hooks;
    hooks.holder = cubit;
    hooks.shown = [cubit] {
        return nameListShownOf<CategoryCatalogLoading, CategoryCatalogLoaded, CategoryCatalogLoadingMore,
                               CategoryCatalogError>(cubit->state());
    };
    hooks.loadFirst = [cubit] { zt_logging::runGuarded(cubit->loadCategories(1), kCategoriesPageTag); };
    hooks.filter = [cubit](const QString& text) { cubit->filterProducts(text); };
    hooks.hasMore = [cubit] { return cubit->hasMore(); };
    hooks.loadMore = [cubit] { cubit->loadMore(); };
    // Entries are looked for in both the loaded and the loading-more state, so a row can still be
    // opened while the next page is being read. The row is checked against the state of this
    // moment: with 20 entries, rows 0 to 19 open and row 20 opens nothing.
    hooks.open = [cubit, page](int row) -> QCoro::Task<QVariant> {
        const auto* shown = std::get_if<CategoryCatalogLoaded>(&cubit->state());
        if (!shown) shown = std::get_if<CategoryCatalogLoadingMore>(&cubit->state());
        if (!shown || row < 0 || row >= static_cast<int>(shown->entries.size())) return CatalogNameListPage::nothingOpened();
        return CategoryDetailPage::navigate(page, shown->entries[row]);
    };
    // The catalogue has no message of its own for an empty category filter: this one is new.
    hooks.emptyMessage = zt_widgets::textsOf(textContext)->no_matching_categories();
    hooks.objectPrefix = QStringLiteral("categories");
    return hooks;
}

}  // namespace

CategoryCatalogPage::CategoryCatalogPage(CategoryCatalogCubit* cubit, QWidget* parent)
    : CatalogNameListPage(zt_widgets::textsOf(parent)->categories(), categoryListHooks(cubit, this, parent), parent), cubit_(cubit) {
    // Reparenting makes the cubit die with the page, which the hooks need as they hold it as a
    // bare pointer.
    cubit_->setParent(this);
}

CategoryCatalogPage* CategoryCatalogPage::create(QWidget* parent) {
    return new CategoryCatalogPage(new CategoryCatalogCubit, parent);
}

}  // namespace rodi

#include "moc_category_catalog_page.cpp"
