/*
 * Shows the stored charges as a plain list by giving the base entry page its hooks. Each render
 * maps the cubit's current state to entries of a name and its detail lines, and typing goes to the
 * cubit's filter. The page takes over the cubit it is given, and navigate() pushes a new pair of
 * both.
 */
#include "rodi/app/ui/catalog/charges_catalog_page.h"

#include "rodi/domain/catalog/catalog_display.h"
#include "rodi/domain/catalog/charges_catalog_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// The page is still being built: its texts come from where it is put.
CatalogEntryListPage::Hooks chargeHooks(ChargesCatalogCubit* cubit, const QWidget* textContext) {
    CatalogEntryListPage::Hooks hooks;
    hooks.holder = cubit;
    hooks.shown = [cubit] {
        // The lambda turns one charge into one entry; the three type arguments name the states
        // that stand for loading, loaded and failed.
        return masterListShown<ChargesCatalogLoading, ChargesCatalogLoaded, ChargesCatalogError>(
            cubit->state(), [](const zt_core::ChargeData& charge) {
                return EntryListShown::Entry{charge.name,
                                             catalog_display::chargeLines(charge.appliedOnLevel, charge.chargeType, charge.value)};
            });
    };
    // The task is returned and not guarded here, so waiting for it is left to whoever calls the
    // hook.
    hooks.load = [cubit] { return cubit->loadCharges(); };
    hooks.filter = [cubit](const QString& text) { cubit->filterProducts(text); };
    hooks.emptyMessage = zt_widgets::textsOf(textContext)->no_matching_charges();
    hooks.objectPrefix = QStringLiteral("charges");
    hooks.linesGap = 4;
    return hooks;
}

}  // namespace

ChargesCatalogPage::ChargesCatalogPage(ChargesCatalogCubit* cubit, QWidget* parent)
    : CatalogEntryListPage(zt_widgets::textsOf(parent)->charges(), chargeHooks(cubit, parent), parent), cubit_(cubit) {
    // The hooks hold the cubit as a bare pointer, so it has to live as long as the page.
    cubit_->setParent(this);
}

ChargesCatalogPage* ChargesCatalogPage::create(QWidget* parent) { return new ChargesCatalogPage(new ChargesCatalogCubit, parent); }

QCoro::Task<QVariant> ChargesCatalogPage::navigate(QWidget* context) {
    auto opening = zt_core::AppNavigator::push(context, create());
    co_return co_await std::move(opening);
}

}  // namespace rodi

#include "moc_charges_catalog_page.cpp"
