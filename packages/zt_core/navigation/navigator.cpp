#include "zt_core/navigation/navigator.h"

#include <iterator>
#include <memory>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt_core {

namespace {

constexpr const char* navigatorProperty = "ztNavigator";

// The pages, sized by the one in front only. A plain stack takes the widest
// minimum of every page it holds, so a page left behind in its wide layout
// (it is not told of a resize while hidden) kept the window wider than the
// screen it was shrunk to; a page behind lays itself out again when it is
// shown.
class FrontPageStack : public QStackedWidget {
public:
    explicit FrontPageStack(QWidget* parent) : QStackedWidget(parent) {
        connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
    }
    QSize sizeHint() const override {
        const QWidget* front = currentWidget();
        return front ? front->sizeHint().expandedTo(front->minimumSize()) : QSize(0, 0);
    }
    QSize minimumSizeHint() const override {
        const QWidget* front = currentWidget();
        if (!front) return {0, 0};
        QSize least = front->minimumSizeHint();
        if (front->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) least.setWidth(0);
        if (front->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) least.setHeight(0);
        return least.expandedTo(front->minimumSize()).expandedTo(QSize(0, 0));
    }

protected:
    // The pages behind are told the new size at once, not only when shown
    // again: showing a page lays out the window from its minimum before its
    // held-back resize arrives, so a page that lays itself out by its width
    // would come back in the wide layout it left and push the window wide.
    void resizeEvent(QResizeEvent* event) override {
        QStackedWidget::resizeEvent(event);
        const QRect area = contentsRect();
        for (int i = 0; i < count(); ++i) {
            QWidget* page = widget(i);
            if (!page || page == currentWidget() || page->geometry() == area) continue;
            const QSize was = page->size();
            page->setGeometry(area);
            if (page->isHidden() && page->testAttribute(Qt::WA_PendingResizeEvent)) {
                QResizeEvent told(page->size(), was);
                QCoreApplication::sendEvent(page, &told);
                page->setAttribute(Qt::WA_PendingResizeEvent, false);
            }
        }
    }
};

// The full-size layer of a sheet or dialog: dims what is below, takes its
// clicks, and closes the route on a click outside the panel when allowed.
class OverlayLayer : public QWidget {
public:
    OverlayLayer(Navigator* navigator, bool dismissible) : QWidget(navigator), navigator_(navigator), dismissible_(dismissible) {
        setAttribute(Qt::WA_NoMousePropagation);
    }
    QWidget* panel = nullptr;
    Route* route = nullptr;
    // Where the keys went before it opened; they go there again when it closes.
    QPointer<QWidget> focusBefore;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 0, 90));
    }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        if (dismissibleNow() && panel && !panel->geometry().contains(event->position().toPoint()) && route) {
            navigator_->popRoute(route);
        }
    }

    // Escape closes what a click outside would close.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && dismissibleNow() && route) {
            event->accept();
            navigator_->popRoute(route);
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    // A content that is busy (a call or a print it must see to its end) sets
    // its "barrierLocked" property for that time.
    bool dismissibleNow() const {
        return dismissible_ && !(route && route->content() && route->content()->property("barrierLocked").toBool());
    }

    Navigator* navigator_;
    bool dismissible_;
};

// The first field to fill of a sheet or dialog, in its Tab order: a text,
// number or choice field that is shown and enabled; null when it has none.
QWidget* firstFieldOf(QWidget* content) {
    for (QWidget* w = content->nextInFocusChain(); w && w != content; w = w->nextInFocusChain()) {
        if (!content->isAncestorOf(w)) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace

void Navigator::focusFirstField(QWidget* content) {
    if (!content) return;
    // A content that chose its field when it showed keeps it.
    QWidget* focused = content->window()->focusWidget();
    if (focused && content->isAncestorOf(focused)) return;
    if (QWidget* field = content->focusProxy() ? nullptr : firstFieldOf(content)) {
        field->setFocus(Qt::TabFocusReason);
    } else {
        content->setFocus(Qt::OtherFocusReason);
    }
}

Navigator::Navigator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navigator"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new FrontPageStack(this);
    pages_->setObjectName(QStringLiteral("navigatorPages"));
    layout->addWidget(pages_);
}

Navigator::~Navigator() {
    // Resume whoever awaits a route before the widgets go.
    for (auto& route : routes_) {
        if (route) route->finish(QVariant());
    }
}

Navigator* Navigator::of(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) return nav;
        const QVariant v = w->property(navigatorProperty);
        if (v.isValid()) return qobject_cast<Navigator*>(v.value<QObject*>());
    }
    return nullptr;
}

Route* Navigator::topRoute() const {
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if (*it) return *it;
    }
    return nullptr;
}

Route* Navigator::routeOf(const QWidget* widget) const {
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        Route* r = *it;
        if (!r || !r->container()) continue;
        if (r->container() == widget || r->container()->isAncestorOf(widget)) return r;
    }
    return nullptr;
}

Route* Navigator::pushPage(QWidget* page, const QString& routeName, bool clearStack, bool replace) {
    std::vector<QPointer<Route>> dropped;
    if (clearStack) {
        dropped = routes_;
    } else if (replace && !routes_.empty()) {
        dropped.push_back(routes_.back());
    }
    auto* route = new Route(RouteKind::page, page, page, routeName, this);
    page->setProperty(navigatorProperty, QVariant::fromValue<QObject*>(this));
    pages_->addWidget(page);
    pages_->setCurrentWidget(page);
    routes_.push_back(route);
    for (auto& old : dropped) {
        if (old) removeRoute(old, QVariant());
    }
    page->show();
    showOverlaysAboveTopPage();
    emit routesChanged();
    return route;
}

void Navigator::showOverlaysAboveTopPage() {
    // An overlay with no page under it was opened for the page that came
    // after it (a page that reports a failure while it is being shown): it
    // stays in front of that page.
    auto firstPage = routes_.end();
    for (auto it = routes_.begin(); it != routes_.end(); ++it) {
        if (*it && (*it)->kind() == RouteKind::page) {
            firstPage = it;
            break;
        }
    }
    bool pageAbove = false;
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        Route* r = *it;
        if (!r || !r->container()) continue;
        if (r->kind() == RouteKind::page) {
            pageAbove = true;
            continue;
        }
        const bool pageBelow = firstPage != routes_.end() && std::distance(routes_.begin(), firstPage) <
                                                                   std::distance(routes_.begin(), std::prev(it.base()));
        const bool hide = pageAbove && pageBelow;
        if (r->container()->isHidden() != hide) r->container()->setVisible(!hide);
    }
}

Route* Navigator::pushOverlay(QWidget* content, const OverlayOptions& options) {
    auto* layer = new OverlayLayer(this, options.barrierDismissible);
    layer->setObjectName(QStringLiteral("overlay_") + toText(options.kind).section(QLatin1Char('.'), 1));
    layer->setProperty(navigatorProperty, QVariant::fromValue<QObject*>(this));
    auto* panel = new QFrame(layer);
    panel->setObjectName(QStringLiteral("overlayPanel"));
    panel->setAutoFillBackground(true);
    panel->setProperty("ztPanelWidth", options.panelWidth);
    panel->setProperty("ztFullHeight", options.fullHeight);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    layer->panel = panel;

    auto* route = new Route(options.kind, content, layer, options.routeName, this);
    layer->route = route;
    if (options.withCloseControl) {
        auto* close = new QToolButton(panel);
        close->setObjectName(QStringLiteral("sideSheetClose"));
        close->setText(QStringLiteral("\u2715"));
        close->setAutoRaise(true);
        column->addWidget(close, 0, Qt::AlignRight);
        connect(close, &QToolButton::clicked, route, [this, route] { popRoute(route); });
    }
    column->addWidget(content);
    routes_.push_back(route);
    layoutOverlay(route);
    layer->focusBefore = window()->focusWidget();
    layer->show();
    layer->raise();
    focusFirstField(content);
    emit routesChanged();
    return route;
}

void Navigator::refit(const QWidget* widget) {
    Route* route = routeOf(widget);
    if (!route || route->kind() == RouteKind::page) return;
    // The panel's layout still holds the old content's measure.
    QWidget* panel = static_cast<OverlayLayer*>(route->container())->panel;
    if (QLayout* column = panel->layout()) column->invalidate();
    layoutOverlay(route);
}

void Navigator::layoutOverlay(Route* route) {
    auto* layer = static_cast<OverlayLayer*>(route->container());
    if (!layer) return;
    layer->setGeometry(rect());
    QWidget* panel = layer->panel;
    const int w = width();
    const int h = height();
    const int wanted = panel->property("ztPanelWidth").toInt();
    const QSize hint = panel->sizeHint();
    switch (route->kind()) {
        case RouteKind::sideSheet: {
            const int pw = std::min(wanted > 0 ? wanted : hint.width(), w);
            panel->setGeometry(w - pw, 0, pw, h);
            break;
        }
        case RouteKind::bottomSheet: {
            const int ph = panel->property("ztFullHeight").toBool() ? h : std::min(hint.height(), h);
            panel->setGeometry(0, h - ph, w, ph);
            break;
        }
        case RouteKind::dialog:
        case RouteKind::page: {
            const int pw = std::min(wanted > 0 ? wanted : hint.width(), w);
            const int ph = std::min(panel->heightForWidth(pw) > 0 ? panel->heightForWidth(pw) : hint.height(), h);
            panel->setGeometry((w - pw) / 2, (h - ph) / 2, pw, ph);
            break;
        }
    }
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (auto& route : routes_) {
        if (route && route->kind() != RouteKind::page) layoutOverlay(route);
    }
}

bool Navigator::canPop() const { return routes_.size() > 1; }

bool Navigator::pop(const QVariant& result) {
    if (!canPop()) return false;
    return popRoute(topRoute(), result);
}

bool Navigator::popRoute(Route* route, const QVariant& result) {
    if (!route || std::find(routes_.begin(), routes_.end(), route) == routes_.end()) return false;
    removeRoute(route, result);
    emit routesChanged();
    return true;
}

void Navigator::removeRoute(Route* route, const QVariant& result) {
    std::erase_if(routes_, [route](const QPointer<Route>& r) { return r == route || r.isNull(); });
    QWidget* container = route->container();
    QPointer<QWidget> focusBack;
    if (container) {
        QWidget* focused = window()->focusWidget();
        if (route->kind() != RouteKind::page && (!focused || container->isAncestorOf(focused))) {
            focusBack = static_cast<OverlayLayer*>(container)->focusBefore;
        }
        container->hide();
        if (route->kind() == RouteKind::page) pages_->removeWidget(container);
        container->deleteLater();
    }
    // Show the page that is now on top.
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if (*it && (*it)->kind() == RouteKind::page) {
            pages_->setCurrentWidget((*it)->container());
            break;
        }
    }
    showOverlaysAboveTopPage();
    // A closed sheet or dialog gives the keys back to the field they came
    // from, not to the window's first button (a scan's Enter would press it).
    if (focusBack && focusBack->isVisible()) focusBack->setFocus(Qt::OtherFocusReason);
    route->finish(result);
    route->deleteLater();
}

namespace {

// A route is deleted right after it finishes (by its navigator, or as its navigator's child), and
// a signal awaiter resumes through a queued call that dies with its sender: the waiting caller
// would never resume and its frame would leak. The resumption is posted apart from the route.
class RouteFinishAwaiter {
public:
    explicit RouteFinishAwaiter(Route* route) : state_(std::make_shared<State>()) { state_->route = route; }

    bool await_ready() const noexcept { return !state_->route || state_->route->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) {
        // g++ copies an awaiter, so what the connection fills lives in a block both copies share.
        std::weak_ptr<State> weak = state_;
        state_->connection = QObject::connect(state_->route, &Route::finished, [weak, waiting](const QVariant& value) {
            const std::shared_ptr<State> state = weak.lock();
            if (!state) return;
            QObject::disconnect(state->connection);
            state->value = value;
            QTimer::singleShot(0, [waiting] { waiting.resume(); });
        });
    }
    QVariant await_resume() const {
        return state_->route && state_->route->isFinished() ? state_->route->resultValue() : state_->value;
    }

private:
    struct State {
        ~State() { QObject::disconnect(connection); }
        QPointer<Route> route;
        QVariant value;
        QMetaObject::Connection connection;
    };
    std::shared_ptr<State> state_;
};

}  // namespace

QCoro::Task<QVariant> Navigator::result(Route* route) {
    if (!route) co_return QVariant();
    co_return co_await RouteFinishAwaiter(route);
}

}  // namespace zt_core

#include "moc_navigator.cpp"
