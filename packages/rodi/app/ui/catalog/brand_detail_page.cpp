/*
 * Adapts one brand and its BrandDetailCubit to the generic product sheet. The constructor builds a
 * set of hooks and hands them to the base class, which reaches the cubit through them: one starts
 * the load, one passes on a chosen chip, and one translates the cubit's current state into rows,
 * chips and a selected id. The cubit is the shared state behind all three, so it has to live as
 * long as the hooks can be called.
 */
#include "rodi/app/ui/catalog/brand_detail_page.h"

#include "rodi/domain/catalog/brand_detail_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

CatalogProductsSheet::Hooks brandDetailHooks(const zt_core::Brand& brand, BrandDetailCubit* cubit, QWidget* page) {
    const auto t = zt_widgets::textsOf(page);
    CatalogProductsSheet::Hooks hooks;
    hooks.holder = cubit;
    const QString all = t->all();
    // Captures the translated label by value, because the hook runs after this function has
    // returned.
    hooks.shown = [cubit, all] {
        CatalogSheetShown shown;
        const auto& state = cubit->state();
        if (std::holds_alternative<BrandDetailLoading>(state)) {
            shown.kind = CatalogSheetShown::Loading;
        } else if (const auto* error = std::get_if<BrandDetailError>(&state)) {
            shown.kind = CatalogSheetShown::Failed;
            shown.message = error->message;
        } else if (const auto* loaded = std::get_if<BrandDetailLoaded>(&state)) {
            shown.kind = CatalogSheetShown::Loaded;
            const QString currency = zt_auth::SessionManager::instance().currencyCode();
            shown.rows.reserve(loaded->products.size());
            for (const zt_core::ProductDetail& detail : loaded->products)
                shown.rows.push_back(BrandDetailPage::rowOf(detail, currency));
            // Worked out from every stored product, not only those shown.
            const auto categories = cubit->getCategories();
            // Without categories the chip list stays empty, so "All" is not added on its own
            // either.
            if (!categories.empty()) {
                shown.chips.push_back({BrandDetailCubit::kAllId, all});
                for (const BrandCategory& category : categories) shown.chips.push_back({category.id, category.name});
            }
            shown.selected = cubit->selectedCategoryId();
        }
        return shown;
    };
    const qint64 id = brand.id;
    hooks.load = [cubit, id] { zt_logging::runGuarded(cubit->loadDetail(id), QStringLiteral("BrandDetailPage")); };
    hooks.choose = [cubit](qint64 chipId) { cubit->filterProducts(chipId); };
    hooks.title = t->brand_details();
    hooks.name = brand.name;
    hooks.objectPrefix = QStringLiteral("brandDetail");
    hooks.heading = t->products();
    hooks.rowHeight = 56;
    return hooks;
}

}  // namespace

CatalogProductRow BrandDetailPage::rowOf(const zt_core::ProductDetail& detail, const QString& currencyCode) {
    CatalogProductRow row;
    row.id = detail.product.id;
    row.name = detail.product.name;
    const QString price = zt_core::NumberFormatter::price(detail.product.price, currencyCode);
    // The detail's SKU wins whenever it is set, even to an empty string; the product's own SKU is
    // used when the detail has none.
    const QString sku = detail.sku.value_or(detail.product.sku.value_or(QString()));
    row.subline = sku.isEmpty() ? price : sku + QStringLiteral("  |  ") + price;
    return row;
}

// The base is initialised before the members, so the hooks read `brand` before it is moved into
// `brand_`.
BrandDetailPage::BrandDetailPage(zt_core::Brand brand, BrandDetailCubit* cubit, QWidget* parent)
    : CatalogProductsSheet(brandDetailHooks(brand, cubit, parent), parent), brand_(std::move(brand)), cubit_(cubit) {
    // Qt parenting makes the page delete the cubit, which is why navigate() can pass a bare `new`.
    cubit_->setParent(this);
}

QCoro::Task<QVariant> BrandDetailPage::navigate(QWidget* context, zt_core::Brand brand) {
    auto* page = new BrandDetailPage(std::move(brand), new BrandDetailCubit);
    auto opening = zt_core::AppNavigator::adaptivePush(context, page);
    co_return co_await std::move(opening);
}

}  // namespace rodi

#include "moc_brand_detail_page.cpp"
