/*
 * Adapts the discounts holder to the generic catalogue list page through a set of hooks. The list
 * asks for its state through them, and the current cubit state is translated afresh at that
 * moment, so no second copy of the discounts is kept here. Loading and filtering go straight to
 * the cubit; opening a row looks it up in the result held just then and shows the details sheet
 * over the same cubit.
 */
#include "rodi/app/ui/catalog/discounts_catalog_page.h"

#include "rodi/app/ui/catalog/discount_details_sheet.h"
#include "rodi/domain/apply_discount/discounts_cubit.h"
#include "rodi/domain/catalog/catalog_display.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// Gives the plain open hook a task to return when there is nothing to show; it yields an empty
// QVariant.
QCoro::Task<QVariant> noDiscountOpened() { co_return QVariant(); }

// The page is still being built: its texts come from where it is put.
CatalogEntryListPage::Hooks discountHooks(DiscountsCubit* cubit, QWidget* page, const QWidget* textContext) {
    CatalogEntryListPage::Hooks hooks;
    hooks.holder = cubit;
    hooks.shown = [cubit] {
        EntryListShown shown;
        const DiscountsState& state = cubit->state();
        if (const auto* result = std::get_if<DiscountsResult>(&state)) {
            shown.kind = EntryListShown::Loaded;
            for (const auto& item : result->items) shown.entries.push_back({item.name, catalog_display::discountLines(item)});
        } else if (std::holds_alternative<DiscountsLoading>(state)) {
            shown.kind = EntryListShown::Loading;
        } else if (const auto* error = std::get_if<DiscountsError>(&state)) {
            shown.kind = EntryListShown::Failed;
            shown.message = error->message;
        }
        return shown;
    };
    hooks.load = [cubit] { return cubit->getDiscounts(); };
    hooks.filter = [cubit](const QString& text) { cubit->filterProducts(text); };
    hooks.open = [cubit, page](int row) -> QCoro::Task<QVariant> {
        const auto* result = std::get_if<DiscountsResult>(&cubit->state());
        // A row counts only against the result held now: with 3 items, 0 to 2 open a sheet, while
        // -1, 3 or a state without a result opens nothing.
        if (!result || row < 0 || row >= static_cast<int>(result->items.size())) return noDiscountOpened();
        const zt_core::DiscountItem& item = result->items[static_cast<std::size_t>(row)];
        // The id and name are passed by value, so the sheet does not depend on this item staying
        // in the state.
        return DiscountDetailsSheet::show(page, cubit, item.id, item.name);
    };
    // A discounts list of its own words: the charges' text under a discounts
    // title would mislead.
    hooks.emptyMessage = zt_widgets::textsOf(textContext)->no_matching_discounts();
    hooks.objectPrefix = QStringLiteral("discounts");
    hooks.linesGap = 6;
    return hooks;
}

}  // namespace

DiscountsCatalogPage::DiscountsCatalogPage(DiscountsCubit* cubit, QWidget* parent)
    : CatalogEntryListPage(zt_widgets::textsOf(parent)->discounts(), discountHooks(cubit, this, parent), parent),
      cubit_(cubit) {
    // Ties the holder's life to the page, which the captured pointers in the hooks rely on.
    cubit_->setParent(this);
}

DiscountsCatalogPage* DiscountsCatalogPage::create(QWidget* parent) {
    return new DiscountsCatalogPage(new DiscountsCubit, parent);
}

QCoro::Task<QVariant> DiscountsCatalogPage::navigate(QWidget* context) {
    auto opening = zt_core::AppNavigator::push(context, create());
    co_return co_await std::move(opening);
}

}  // namespace rodi

#include "moc_discounts_catalog_page.cpp"
