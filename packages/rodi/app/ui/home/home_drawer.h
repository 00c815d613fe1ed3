#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/home/home_menu.h"

class QLabel;

namespace rodi {

// What a screen hands its drawer.
struct NavigationDrawerOptions {
    std::vector<DrawerItemsData> sections;
    std::optional<QString> selectedTitle;  // the title of the page that hosts the drawer
    bool logout = false;                   // the list ends with a Logout entry
    // The same-page title `navigateHomeDestination` answered.
    std::function<void(std::optional<QString>)> onPageShown;
    // The chosen entry's title, or "home"; false keeps the drawer open and the page as it is.
    std::function<QCoro::Task<std::optional<bool>>(QString)> beforeChange;
    // Shown before the first section (the sibling flavour's account strips).
    std::function<std::vector<QWidget*>(QWidget* parent)> leading;
    // Shown on a strip above the home button (the day and shift lines).
    std::function<std::vector<QWidget*>(QWidget* parent)> footer;
    // Awaited before going home (a sale's blocked coupons are released).
    std::function<QCoro::Task<void>()> releaseCoupons;
    std::optional<int> width;  // none: the home's 300
};

// The side drawer over the host's window: the account and counter of the
// terminal, the menu tree, an optional Logout entry and the button back to
// the home screen. A tap outside closes it.
class NavigationDrawerWidget;

// What every screen puts at the top of its drawer: in the sibling flavour
// the merchant account's strip and its balance card, else nothing.
std::vector<QWidget*> navigationHeaderWidgets(QWidget* parent);
// What every screen puts at the bottom of its drawer: the business day's
// line and the shift's line.
std::vector<QWidget*> navigationFooterWidgets(QWidget* parent);

// The app's drawer as the home screen opens it (the menu tree of the
// session, the header and footer widgets, Logout last) over the host's
// window; the floor screen opens the same one.
NavigationDrawerWidget* openAppDrawer(QWidget* host);
// The same drawer with a page's own hooks (its title, its guard before
// leaving, its coupon release); the menu, the leading lines and Logout are
// the app drawer's.
NavigationDrawerWidget* openAppDrawer(QWidget* host, NavigationDrawerOptions hooks);

class NavigationDrawerWidget : public QFrame {
    Q_OBJECT
public:
    static NavigationDrawerWidget* open(QWidget* host, NavigationDrawerOptions options);
    // The drawer shown over the window of `context`, if any.
    static NavigationDrawerWidget* shownOver(QWidget* context);

    void closeDrawer();
    QCoro::Task<void> tapEntry(SubMenu entry);
    QCoro::Task<void> goHome();
    QCoro::Task<void> closeCounter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape closes it, as a tap outside does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    NavigationDrawerWidget(QWidget* window, QWidget* host, NavigationDrawerOptions options);
    // Where the drawer's pages and dialogs open: never the window itself,
    // which sits above every navigator.
    QWidget* navigationContext() const;
    void build();
    void place();
    bool isSelected(const SubMenu& entry) const;
    void refreshFooter();

    NavigationDrawerOptions options_;
    QPointer<QWidget> host_;
    QPointer<QWidget> navigation_;
    QPointer<QWidget> scrim_;
    QPointer<QWidget> footer_;  // the strip of the day and shift lines
    // Where the keys went before it opened; they go there again once it closes.
    QPointer<QWidget> focusBefore_;
};

// The store chip of the home header: the name alone below the large width;
// on large windows a chip with the initials, the name and "@user", whose tap
// opens the account pop-up.
class HomeStoreInfoWidget : public QFrame {
    Q_OBJECT
public:
    HomeStoreInfoWidget(QString storeName, std::function<void()> onLogout, QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    QString storeName_;
    std::function<void()> onLogout_;
    bool large_ = false;
    bool built_ = false;
};

// The account pop-up: who is signed in, the user, chain and store ids, and
// Change language, Help & support, Support and Log out.
class OptionDropdownHome : public QFrame {
    Q_OBJECT
public:
    static OptionDropdownHome* open(QWidget* anchor, QPoint at, std::function<void()> onLogout);

private:
    OptionDropdownHome(QWidget* window, QWidget* navigation, std::function<void()> onLogout);
    void choose(const QString& entry);

    QPointer<QWidget> navigation_;
    std::function<void()> onLogout_;
};

// The device line: "Device ID : <id>" and the "Sync master data" link.
class DeviceInfoWidget : public QFrame {
    Q_OBJECT
public:
    explicit DeviceInfoWidget(QString deviceId, bool large, QWidget* parent = nullptr);
};

}  // namespace rodi
