/*
 * Fills the hooks of the shared paged name list from a BrandsCatalogCubit, so that loading,
 * filtering, paging and opening a row all go to that one holder. The page class adds no drawing or
 * paging of its own: it picks the texts, passes the hooks up and keeps the holder.
 */
#include "rodi/app/ui/catalog/brands_catalog_page.h"

#include "rodi/app/ui/catalog/brand_detail_page.h"
#include "rodi/domain/catalog/brands_catalog_cubit.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kBrandsPageTag = QStringLiteral("BrandsCatalogPage");

CatalogNameListPage::Hooks brandListHooks(BrandsCatalogCubit* cubit, QWidget* page, const QWidget* textContext) {
    // The page is still being built: its texts come from where it is put.
    CatalogNameListPage::Hooks hooks;
    hooks.holder = cubit;
    hooks.shown = [cubit] {
        return nameListShownOf<BrandsCatalogLoading, BrandsCatalogLoaded, BrandsCatalogLoadingMore, BrandsCatalogError>(
            cubit->state());
    };
    hooks.loadFirst = [cubit] { zt_logging::runGuarded(cubit->loadBrands(1), kBrandsPageTag); };
    hooks.filter = [cubit](const QString& text) { cubit->filterProducts(text); };
    hooks.hasMore = [cubit] { return cubit->hasMore(); };
    hooks.loadMore = [cubit] { cubit->loadMore(); };
    // The row counts within the entries of the current state, so they are looked up again at each
    // opening.
    hooks.open = [cubit, page](int row) -> QCoro::Task<QVariant> {
        const auto* shown = std::get_if<BrandsCatalogLoaded>(&cubit->state());
        // Rows stay clickable while the next page is read, so that state's entries serve as well.
        if (!shown) shown = std::get_if<BrandsCatalogLoadingMore>(&cubit->state());
        if (!shown || row < 0 || row >= static_cast<int>(shown->entries.size())) return CatalogNameListPage::nothingOpened();
        return BrandDetailPage::navigate(page, shown->entries[row]);
    };
    hooks.emptyMessage = zt_widgets::textsOf(textContext)->no_matching_brands();
    hooks.objectPrefix = QStringLiteral("brands");
    hooks.tileRadius = 10;
    return hooks;
}

}  // namespace

// The base constructor already calls the hooks while cubit_ is still unset, hence they capture the
// argument.
BrandsCatalogPage::BrandsCatalogPage(BrandsCatalogCubit* cubit, QWidget* parent)
    : CatalogNameListPage(zt_widgets::textsOf(parent)->brands(), brandListHooks(cubit, this, parent), parent), cubit_(cubit) {
    // Ties the holder's life to the page's.
    cubit_->setParent(this);
}

BrandsCatalogPage* BrandsCatalogPage::create(QWidget* parent) { return new BrandsCatalogPage(new BrandsCatalogCubit, parent); }

}  // namespace rodi

#include "moc_brands_catalog_page.cpp"
