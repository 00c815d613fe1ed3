#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QPoint>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

class QWidget;

namespace rodi {

class BillingParam;
class DedoDodiSocketOperationsBloc;

// The pages that features below them open: the sale's billing screen (from
// the held orders and the floor), and the app drawer and account pop-up (from
// the selling screens). The drawer and the billing screen include those features, so the
// features reach them through these calls, defined with the route table.

// What a selling screen hands the app drawer besides its menu.
struct PageDrawerOptions {
    std::optional<QString> selectedTitle;  // the title of the page that hosts the drawer
    // The chosen entry's title, or "home"; false keeps the drawer open and the page as it is.
    std::function<QCoro::Task<std::optional<bool>>(QString)> beforeChange;
    // Awaited before going home (a sale's blocked coupons are released).
    std::function<QCoro::Task<void>()> releaseCoupons;
    // The title of the host's own entry when that entry is tapped again (the
    // drawer has closed itself and opened nothing).
    std::function<void(std::optional<QString>)> onPageShown;
    std::optional<int> width;  // the drawer's width; none: the home's
};

// The app drawer over the host's window, as the home screen opens it.
void openPageDrawer(QWidget* host);
// The same drawer with the host page's own title and guards.
void openPageDrawer(QWidget* host, PageDrawerOptions options);

// The account pop-up (who is signed in, language, support, Log out) at `at`
// in `anchor`; Log out calls `onLogout`.
void openAccountMenu(QWidget* anchor, QPoint at, std::function<void()> onLogout);

// The billing screen for `param` (a new sale without one); `replace` takes the
// place of the current page. A table's billing tells its changes to `socket`.
QCoro::Task<QVariant> openBillingPage(QWidget* context, std::shared_ptr<const BillingParam> param = nullptr,
                                      bool replace = false, DedoDodiSocketOperationsBloc* socket = nullptr);

// A sales order from the lists below the documents (the on-credit list): on a
// large window the transactions page on "Sales Orders" with it selected, on
// any other its own detail page.
void openSalesOrderDetail(QWidget* context, QString salesOrderId);

// The sales documents' page on its first entry (the billing header's last
// bill with no bill yet); done when closed.
QCoro::Task<void> openTransactionsPage(QWidget* context);

// The running orders (from the floor and the billing pill); done when closed.
QCoro::Task<void> openOngoingOrdersPage(QWidget* context, DedoDodiSocketOperationsBloc* socket = nullptr);
// The language dialog, over the page of `context`.
QCoro::Task<void> openLanguageSelection(QWidget* context);
// The keyboard shortcut settings (a side sheet on wider windows).
QCoro::Task<void> openShortcutSettings(QWidget* context);

}  // namespace rodi
