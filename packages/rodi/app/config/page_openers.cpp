#include "rodi/app/config/page_openers.h"

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "rodi/app/ui/orders/ongoing/ongoing_orders_page.h"
#include "rodi/app/ui/settings/language/language_selection_dialog.h"
#include "rodi/app/ui/settings/shortcuts/shortcut_settings_page.h"

namespace rodi {

void openPageDrawer(QWidget* host) { openAppDrawer(host); }

void openPageDrawer(QWidget* host, PageDrawerOptions options) {
    NavigationDrawerOptions hooks;
    hooks.selectedTitle = std::move(options.selectedTitle);
    hooks.beforeChange = std::move(options.beforeChange);
    hooks.releaseCoupons = std::move(options.releaseCoupons);
    openAppDrawer(host, std::move(hooks));
}

void openAccountMenu(QWidget* anchor, QPoint at, std::function<void()> onLogout) {
    OptionDropdownHome::open(anchor, at, std::move(onLogout));
}

QCoro::Task<QVariant> openBillingPage(QWidget* context, std::shared_ptr<const BillingParam> param, bool replace,
                                      DedoDodiSocketOperationsBloc* socket) {
    return BillingPage::navigate(context, std::move(param), replace, socket);
}

QCoro::Task<void> openOngoingOrdersPage(QWidget* context, DedoDodiSocketOperationsBloc* socket) {
    return OngoingOrdersPage::navigate(context, socket);
}

QCoro::Task<void> openLanguageSelection(QWidget* context) {
    auto showing = LanguageSelectionDialog::show(context);
    co_await std::move(showing);
}

QCoro::Task<void> openShortcutSettings(QWidget* context) {
    auto opening = ShortcutSettingsPage::navigate(context);
    co_await std::move(opening);
}

}  // namespace rodi
