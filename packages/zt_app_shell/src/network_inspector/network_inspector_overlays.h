#pragma once

#include <optional>

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include "zt_core/network/network_call.h"

class QGraphicsOpacityEffect;
class QPropertyAnimation;

namespace zt_app_shell {

// Where the inspector's overlays live: the window of the app manager's root
// navigator, else the module's main window; none before either exists. The
// bubble and the peek are its children, raised above its content, so they
// stay over every page.
QWidget* inspectorRootWindow();
// Where the overlays open the inspector's pages: the root navigator; none
// without one.
QWidget* inspectorRootContext();

// The floating bubble: a 52 circle with the recorded-call count, dragged
// anywhere inside the window (stopped at its edges; a smaller window puts it
// back inside), a tap opening the list page. One per process.
class NetworkInspectorBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 52;
    // The widget reaches this far beyond its circle: the badge and the
    // shadow are drawn there.
    static constexpr int kMargin = 8;

    // Nothing when one is shown or there is no root window.
    static void show();
    static void hide();
    static NetworkInspectorBubble* current();
    // The circle's top-left corner in the window.
    QPoint circlePosition() const { return pos() + QPoint(kMargin, kMargin); }

    // The top-left corner the bubble takes when dragged by `delta` from
    // `from`, kept inside `window` (top at `safeTop` or below).
    static QPoint clamped(QPoint from, QPoint delta, QSize window, int safeTop = 0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit NetworkInspectorBubble(QWidget* window);
    void place();

    std::optional<QPoint> position_;  // none until the first drag
    std::optional<QPoint> pressAt_;
    QPoint pressPosition_;
    bool dragged_ = false;
};

// The short banner after each recorded call: a dark pill at the bottom with
// a dot and "status  METHOD  path", fading in over 220 ms and out after
// 2.4 s; a newer call's banner replaces it at once; a tap opens the call.
// Shows nothing while recording is off.
class NetworkInspectorPeek : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShownMs = 2400;
    static constexpr int kFadeMs = 220;

    static void show(const zt_core::NetworkCall& call);
    static NetworkInspectorPeek* current();

    const zt_core::NetworkCall& call() const { return call_; }
    // "ERR  GET  /path".
    QString text() const;
    QColor dotColor() const;
    // 0 to 1 while it fades in or out.
    qreal shownOpacity() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NetworkInspectorPeek(QWidget* window, zt_core::NetworkCall call);
    void place();
    void fadeOut();
    void dismiss();

    zt_core::NetworkCall call_;
    // A tapped banner takes no second tap while it waits to be deleted.
    bool tapped_ = false;
    QGraphicsOpacityEffect* opacity_;
    QPropertyAnimation* fade_;
};

// The icon button with the recorded-call count for any page (tooltip "Open
// Network Inspector"); opens the list page.
class NetworkInspectorButton : public QToolButton {
    Q_OBJECT
public:
    explicit NetworkInspectorButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zt_app_shell
