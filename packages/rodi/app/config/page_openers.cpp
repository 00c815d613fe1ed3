/*
 * Forwards the page-opening calls of lower features to the pages, drawer and dialogs that carry
 * them out, so the features need none of those headers. Most calls hand their arguments straight
 * on and return the page's own task, which lets the caller await its closing or result. Opening a
 * sales order is the exception: it also supplies the callback that shows the order's own detail
 * page. Widgets needed later are held through QPointer, since they may be destroyed in between.
 */
#include "rodi/app/config/page_openers.h"

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "rodi/app/ui/orders/ongoing/ongoing_orders_page.h"
#include "rodi/app/ui/sales_documents/sales_order/sales_order_detail_view.h"
#include "rodi/app/ui/sales_documents/transactions/transaction_page.h"
#include "rodi/app/ui/settings/language/language_selection_dialog.h"
#include "rodi/app/ui/settings/shortcuts/shortcut_settings_page.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

#include <QPointer>

namespace rodi {

void openPageDrawer(QWidget* host) { openAppDrawer(host); }

// Copies the options field by field into the drawer's own options type. A field added to
// PageDrawerOptions has no effect until it is moved across here too.
void openPageDrawer(QWidget* host, PageDrawerOptions options) {
    NavigationDrawerOptions hooks;
    hooks.selectedTitle = std::move(options.selectedTitle);
    hooks.beforeChange = std::move(options.beforeChange);
    hooks.releaseCoupons = std::move(options.releaseCoupons);
    hooks.onPageShown = std::move(options.onPageShown);
    hooks.width = options.width;
    openAppDrawer(host, std::move(hooks));
}

void openAccountMenu(QWidget* anchor, QPoint at, std::function<void()> onLogout) {
    OptionDropdownHome::open(anchor, at, std::move(onLogout));
}

QCoro::Task<QVariant> openBillingPage(QWidget* context, std::shared_ptr<const BillingParam> param, bool replace,
                                      DedoDodiSocketOperationsBloc* socket) {
    return BillingPage::navigate(context, std::move(param), replace, socket);
}

void openSalesOrderDetail(QWidget* context, QString salesOrderId) {
    if (!context) return;
    QPointer<QWidget> from(context);
    // The callback needs its own copy, taken beforehand because the id is moved away in the same
    // call and the order in which arguments are evaluated is not fixed.
    const QString id = salesOrderId;
    TransactionPage::openDetail(
        context, std::move(salesOrderId),
        [from, id] {
            if (!from) return;
            zt_logging::runGuarded(
                [](QPointer<QWidget> at, QString order) -> QCoro::Task<void> {
                    // This lambda takes the pointer and the id as parameters because parameters
                    // are copied into the coroutine's frame. Captures would live in the temporary
                    // closure, which is gone once the call ends, while the coroutine may still be
                    // suspended.
                    if (!at) co_return;
                    co_await SalesOrderDetailPage::navigate(at, std::move(order));
                }(from, id),
                QStringLiteral("PageOpeners"));
        },
        zt_widgets::textsOf(context)->sales_order());
}

QCoro::Task<void> openTransactionsPage(QWidget* context) {
    QPointer<QWidget> from(context);
    // With a null context the task finishes at once and no page opens.
    if (!from) co_return;
    co_await TransactionPage::navigate(from);
}

QCoro::Task<void> openOngoingOrdersPage(QWidget* context, DedoDodiSocketOperationsBloc* socket) {
    return OngoingOrdersPage::navigate(context, socket);
}

QCoro::Task<void> openLanguageSelection(QWidget* context) {
    // The named local keeps the dialog's task in this coroutine's frame while it is awaited.
    auto showing = LanguageSelectionDialog::show(context);
    co_await std::move(showing);
}

QCoro::Task<void> openShortcutSettings(QWidget* context) {
    auto opening = ShortcutSettingsPage::navigate(context);
    co_await std::move(opening);
}

}  // namespace rodi
