/*
 * Turns the state of a category's cubit into the rows, chips and messages that the products sheet
 * draws. The base sheet works through the hooks built here: one starts the read, one picks a
 * sub-category and one translates the current state each time it is asked. navigate() puts a new
 * cubit and page together and waits for the push to end.
 */
#include "rodi/app/ui/catalog/category_detail_page.h"

#include <cmath>

#include "rodi/domain/catalog/category_detail_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// A state that is none of the three handled here leaves the kind at Waiting, with no rows or
// chips.
CatalogSheetShown categoryDetailShown(const CategoryDetailCubit& cubit, const QString& currencyCode) {
    CatalogSheetShown shown;
    const auto& state = cubit.state();
    if (std::holds_alternative<CategoryDetailLoading>(state)) {
        shown.kind = CatalogSheetShown::Loading;
    } else if (const auto* error = std::get_if<CategoryDetailError>(&state)) {
        shown.kind = CatalogSheetShown::Failed;
        shown.message = error->message;
    } else if (const auto* loaded = std::get_if<CategoryDetailLoaded>(&state)) {
        shown.kind = CatalogSheetShown::Loaded;
        shown.rows.reserve(loaded->products.size());
        for (const zt_core::Product& product : loaded->products)
            shown.rows.push_back(CategoryDetailPage::rowOf(product, currencyCode));
        if (!loaded->subCategories.empty()) {
            // The first chip goes in without a label because this function has no texts at hand;
            // the shown hook fills it in. That hook writes to the front chip, so this one has to
            // stay first.
            shown.chips.push_back({CategoryDetailCubit::kAllId, QString()});
            for (const zt_core::SubCategory& sub : loaded->subCategories) shown.chips.push_back({sub.id, sub.name});
        }
        shown.selected = cubit.selectedSubCategoryId();
    }
    return shown;
}

CatalogProductsSheet::Hooks categoryDetailHooks(const zt_core::Category& category, CategoryDetailCubit* cubit, QWidget* page) {
    const auto t = zt_widgets::textsOf(page);
    CatalogProductsSheet::Hooks hooks;
    hooks.holder = cubit;
    const QString all = t->all();
    // The currency is read from the session at each render, while the "All" text is worked out
    // once and copied into the hook.
    hooks.shown = [cubit, all] {
        CatalogSheetShown shown = categoryDetailShown(*cubit, zt_auth::SessionManager::instance().currencyCode());
        if (!shown.chips.empty()) shown.chips.front().label = all;
        return shown;
    };
    // The id is copied because category is a reference to the constructor's argument, which is
    // moved from soon after and gone once the constructor ends.
    const qint64 id = category.id;
    hooks.load = [cubit, id] { zt_logging::runGuarded(cubit->loadCatalog(id), QStringLiteral("CategoryDetailPage")); };
    hooks.choose = [cubit](qint64 chipId) { cubit->filterProducts(chipId); };
    hooks.title = t->category_details();
    hooks.name = category.name;
    hooks.objectPrefix = QStringLiteral("categoryDetail");
    hooks.headingOnlyWithChips = true;
    hooks.heading = t->subcategories();
    hooks.qtyHeader = true;
    hooks.rowHeight = 84;
    return hooks;
}

}  // namespace

CatalogProductRow CategoryDetailPage::rowOf(const zt_core::Product& product, const QString& currencyCode) {
    const auto t = zt_widgets::textsOf(nullptr);
    CatalogProductRow row;
    row.id = product.id;
    row.name = product.name;
    const QString price = zt_core::NumberFormatter::price(product.price, currencyCode);
    const QString sku = product.sku.value_or(QString());
    row.subline = sku.isEmpty() ? price : t->sku_colon(sku) + QStringLiteral("  |  ") + price;
    // Truncating before the cast gives 12 for 12.9, and 0 without a minus sign for -0.5.
    const auto whole = static_cast<qint64>(std::trunc(product.inventory));
    row.stock = t->stock_level() + QStringLiteral(": ") + QString::number(whole);
    return row;
}

// The base is initialised before the members, so the hooks read the category's name and id before
// it is moved into category_.
CategoryDetailPage::CategoryDetailPage(zt_core::Category category, CategoryDetailCubit* cubit, QWidget* parent)
    : CatalogProductsSheet(categoryDetailHooks(category, cubit, parent), parent), category_(std::move(category)), cubit_(cubit) {
    cubit_->setParent(this);
}

QCoro::Task<QVariant> CategoryDetailPage::navigate(QWidget* context, zt_core::Category category) {
    auto* page = new CategoryDetailPage(std::move(category), new CategoryDetailCubit);
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    co_return co_await std::move(opening);
}

}  // namespace rodi

#include "moc_category_detail_page.cpp"
