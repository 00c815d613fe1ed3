#pragma once

#include <vector>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/navigation/route.h"

class QStackedWidget;

namespace zt_core {

// The page stack of a window. Pages fill it; side sheets, dialogs and bottom
// sheets are overlays inside it (a barrier that takes every click below, and
// a panel), so they live in the same window and tests see them as children.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);
    ~Navigator() override;

    // The navigator that holds the widget (its own ancestor, or the one whose
    // overlay holds it); none outside any navigator.
    static Navigator* of(const QWidget* widget);

    struct OverlayOptions {
        RouteKind kind = RouteKind::dialog;
        bool barrierDismissible = true;
        int panelWidth = 0;   // side sheet and dialog width; 0: the content's own
        bool fullHeight = false;
        bool withCloseControl = false;
        QString routeName;
    };

    Route* pushPage(QWidget* page, const QString& routeName = QString(), bool clearStack = false, bool replace = false);
    Route* pushOverlay(QWidget* content, const OverlayOptions& options);

    // Closes the top route with the result; false when only the root page is left.
    bool pop(const QVariant& result = QVariant());
    // Closes the route that shows the widget (and nothing else).
    bool popRoute(Route* route, const QVariant& result = QVariant());
    bool canPop() const;

    const std::vector<QPointer<Route>>& routes() const { return routes_; }
    Route* topRoute() const;
    Route* routeOf(const QWidget* widget) const;
    // Places the dialog or sheet showing the widget again, at its content's
    // size now (a flow whose step replaced the last one's view).
    void refit(const QWidget* widget);
    // Puts the keys in the first field to fill of a sheet or dialog (in its
    // Tab order), unless the focus is in it already; a content with no field
    // takes them itself, so Escape still reaches its barrier. An overlay gets
    // this when it opens; a content whose fields come later calls it then.
    static void focusFirstField(QWidget* content);

    // The result of a route, awaited; arrives when the route closes.
    static QCoro::Task<QVariant> result(Route* route);

signals:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutOverlay(Route* route);
    // A page pushed over a sheet or a dialog is shown above it: the overlays
    // below the top page wait hidden until it goes.
    void showOverlaysAboveTopPage();
    void removeRoute(Route* route, const QVariant& result);

    QStackedWidget* pages_ = nullptr;
    std::vector<QPointer<Route>> routes_;
};

}  // namespace zt_core
