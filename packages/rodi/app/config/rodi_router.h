#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include "zt_core/navigation/navigator.h"

class QWidget;

namespace zt_app_shell {
class AppScope;
}

namespace rodi {

// A redirect target is redirected again at most this many times in a row.
inline constexpr int kRedirectLimit = 5;

// What the sign-in order rule reads at every resolution.
struct RedirectFacts {
    bool hasClientCredentials = false;  // the client id and secret of the merchant sign-in
    bool initialSyncDone = false;       // the preference "initial_sync"
};

// The sign-in order: login, first sync, staff login, home. The splash and
// the login page are always reachable, everything else needs client
// credentials, and before the first sync only the first-sync and staff-login
// pages. None: the path stays.
std::optional<QString> rodiRedirect(const QString& path, const RedirectFacts& facts);
// The facts of the session and the preference store now (a missing store
// counts as no sync).
RedirectFacts currentRedirectFacts();

// A location as one route sees it.
struct RouteMatch {
    QString location;  // the route name: the path, and "?" and the query when there is one
    QString path;
    QUrlQuery query;
    // A query parameter; none when it is missing.
    std::optional<QString> parameter(const QString& name) const;
};

// One entry of the route table.
struct RodiRoute {
    QString path;
    QStringList queryParameters;  // what the builder reads
    std::function<QWidget*(const RouteMatch&)> build;
};

// A location split into its path and query, as the route table reads it.
RouteMatch routeMatch(const QString& location);

// The routes, matched on the path.
const std::vector<RodiRoute>& rodiRoutes();
// The pages that may open as a side sheet: "/manual-sync",
// "/business-profile", "/settings/hardware" (500 wide) and
// "/urbanpiper-items" (560 wide).
const RodiRoute* adaptiveRoute(const QString& routeName);

// Told of the pages that come on top and the pages uncovered by a pop (side
// sheets and dialogs are not pages).
class RodiRouteObserver {
public:
    virtual ~RodiRouteObserver() = default;
    virtual void didPush(zt_core::Route* page, zt_core::Route* previousPage) = 0;
    virtual void didPop(const QString& poppedName, zt_core::Route* uncoveredPage) = 0;
};

// A page that wants to know when another page covers it and when it is
// visible again.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void didPushNext() {}
    virtual void didPopNext() {}
};

// The home page subscribes its route here.
class HomeRouteObserver : public RodiRouteObserver {
public:
    void subscribe(RouteAware* subscriber, zt_core::Route* route);
    void unsubscribe(RouteAware* subscriber);
    void didPush(zt_core::Route* page, zt_core::Route* previousPage) override;
    void didPop(const QString& poppedName, zt_core::Route* uncoveredPage) override;

private:
    std::vector<std::pair<RouteAware*, QPointer<zt_core::Route>>> subscribers_;
};
HomeRouteObserver& homeRouteObserver();

// The one router of the process: built once at start-up, it builds the root
// navigator of every new root of the user interface (which starts at "/")
// and replaces the location through the redirect rule.
class RodiRouter : public QObject {
    Q_OBJECT
public:
    explicit RodiRouter(std::vector<RodiRouteObserver*> observers, QObject* parent = nullptr);

    // The router's navigator, labelled "rodiRoot", on the page of "/".
    QWidget* buildRootNavigator(zt_app_shell::AppScope& scope);

    // Replaces the page stack by the page of the location, after the redirect
    // rule; a location that matches no route, or redirects past the limit,
    // shows the error page, which moves on to "/" after its first frame.
    void go(const QString& location);

    // The current location ("/" before the first go).
    const QString& location() const { return location_; }
    zt_core::Navigator* navigator() const { return navigator_; }

signals:
    void locationChanged(const QString& location);

private:
    void show(QWidget* page, const QString& location);
    void showErrorPage(const QString& location);
    void tellObservers();

    std::vector<RodiRouteObserver*> observers_;
    QPointer<zt_core::Navigator> navigator_;
    QString location_ = QStringLiteral("/");
    QPointer<zt_core::Route> lastTopPage_;
    QString lastTopPageName_;
    std::vector<QPointer<zt_core::Route>> lastPages_;
};

// Builds the router of the process (replacing an earlier one) with its
// navigator observers in their order.
RodiRouter& buildRodiRouter(std::vector<RodiRouteObserver*> observers);
// The router of the process; null before buildRodiRouter.
RodiRouter* rodiRouter();
// The root navigator of the current user interface; null before the first.
QWidget* rodiRootNavigatorKey();

// Opens a page on top of the current one under its route name (the redirect
// rule does not run). With adaptivePush, for one of the three side-sheet
// routes on a window at least 600 wide, that route's own page opens as a side
// sheet 500 wide instead of `page` (which is then deleted); otherwise `page`
// is pushed full screen. Gives the opened page's result.
QCoro::Task<QVariant> rodiNavigate(QWidget* context, QString routeName, QWidget* page, bool adaptivePush = false);

// The page the router shows for a screen that comes later ("The add balance
// screen is not available in this build yet.").
QWidget* rodiNotBuiltPage(const QString& screen);
// The page the route table builds for a location; null when no route has
// its path.
QWidget* rodiRoutePage(const QString& location);

// Pops pages off the context's navigator until the top one is "/dashboard" or
// the first page.
void rodiPopToHome(QWidget* context);

// The widget a navigation starts from for `context`: the context itself when
// it sits inside a navigator; for the window or an overlay laid over it (the
// drawer, a pop-up), the window's root navigator (the router's, else the
// outermost one in the window); null when the window holds none.
QWidget* rodiNavigationContext(QWidget* context);

}  // namespace rodi
