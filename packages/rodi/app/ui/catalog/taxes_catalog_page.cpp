/*
 * Fits the shared entry list page to taxes: taxHooks packs the cubit's state, loading and
 * filtering into callbacks, and the base page works through these without knowing the cubit's
 * type. The page then owns the cubit the callbacks point to.
 */
#include "rodi/app/ui/catalog/taxes_catalog_page.h"

#include "rodi/domain/catalog/taxes_catalog_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// The page is still being built: its texts come from where it is put.
CatalogEntryListPage::Hooks taxHooks(TaxesCatalogCubit* cubit, const QWidget* textContext) {
    CatalogEntryListPage::Hooks hooks;
    hooks.holder = cubit;
    // Reads the state anew at each call and maps it to what the list can show; a tax fills the
    // entry's first field and leaves the second empty.
    hooks.shown = [cubit] {
        return masterListShown<TaxesCatalogLoading, TaxesCatalogLoaded, TaxesCatalogError>(
            cubit->state(), [](const zt_core::TaxData& tax) { return EntryListShown::Entry{tax.name, {}}; });
    };
    hooks.load = [cubit] { return cubit->loadTaxes(); };
    hooks.filter = [cubit](const QString& text) { cubit->filterProducts(text); };
    hooks.emptyMessage = zt_widgets::textsOf(textContext)->no_matching_taxes();
    hooks.objectPrefix = QStringLiteral("taxes");
    return hooks;
}

}  // namespace

TaxesCatalogPage::TaxesCatalogPage(TaxesCatalogCubit* cubit, QWidget* parent)
    : CatalogEntryListPage(zt_widgets::textsOf(parent)->taxes(), taxHooks(cubit, parent), parent), cubit_(cubit) {
    // The hooks already hold this pointer, and a change of parent does not move the object, so
    // they stay valid while the page lives.
    cubit_->setParent(this);
}

TaxesCatalogPage* TaxesCatalogPage::create(QWidget* parent) { return new TaxesCatalogPage(new TaxesCatalogCubit, parent); }

QCoro::Task<QVariant> TaxesCatalogPage::navigate(QWidget* context) {
    auto opening = zt_core::AppNavigator::push(context, create());
    co_return co_await std::move(opening);
}

}  // namespace rodi

#include "moc_taxes_catalog_page.cpp"
