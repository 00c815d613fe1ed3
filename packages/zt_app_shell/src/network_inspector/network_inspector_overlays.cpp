#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

#include "zt_app_shell/src/app_manager.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_app_shell/src/network_inspector/inspector_painting.h"
#include "zt_app_shell/src/network_inspector/network_inspector_detail_page.h"
#include "zt_app_shell/src/network_inspector/network_inspector_page.h"
#include "zt_app_shell/src/network_inspector/network_inspector_style.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/network_inspector.h"
#include "zt_widgets/common/clear_place.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_app_shell {

namespace ip = inspector_painting;

QWidget* inspectorRootWindow() {
    if (QWidget* navigator = AppManager::instance().navigatorKey()) return navigator->window();
    return ZtModuleWindow::current();
}

QWidget* inspectorRootContext() { return AppManager::instance().navigatorKey(); }

namespace {

QPointer<NetworkInspectorBubble>& currentBubble() {
    static QPointer<NetworkInspectorBubble> bubble;
    return bubble;
}

QPointer<NetworkInspectorPeek>& currentPeek() {
    static QPointer<NetworkInspectorPeek> peek;
    return peek;
}

// The count shown: none while recording is off, so the overlays tell
// nothing then.
int shownCount() {
    const auto& inspector = zt_core::NetworkInspector::instance();
    return inspector.enabled() ? inspector.callCount() : 0;
}

}  // namespace

// ---- bubble ----

NetworkInspectorBubble::NetworkInspectorBubble(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("networkInspectorBubble"));
    setFixedSize(kSize + 2 * kMargin, kSize + 2 * kMargin);  // room for the badge and the shadow
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Open Network Inspector"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 80));
    setGraphicsEffect(shadow);
    window->installEventFilter(this);
    connect(&zt_core::NetworkInspector::instance(), &zt_core::NetworkInspector::callCountChanged, this,
            [this] { update(); });
    place();
}

void NetworkInspectorBubble::show() {
    if (currentBubble()) return;
    QWidget* window = inspectorRootWindow();
    if (!window) return;
    auto* bubble = new NetworkInspectorBubble(window);
    currentBubble() = bubble;
    bubble->QWidget::show();
    bubble->raise();
}

void NetworkInspectorBubble::hide() {
    if (NetworkInspectorBubble* bubble = currentBubble()) {
        currentBubble() = nullptr;
        delete bubble;
    }
}

NetworkInspectorBubble* NetworkInspectorBubble::current() { return currentBubble(); }

QPoint NetworkInspectorBubble::clamped(QPoint from, QPoint delta, QSize window, int safeTop) {
    const QPoint moved = from + delta;
    const int maxLeft = std::max(0, window.width() - kSize);
    const int maxTop = std::max(safeTop, window.height() - kSize);
    return {std::clamp(moved.x(), 0, maxLeft), std::clamp(moved.y(), safeTop, maxTop)};
}

void NetworkInspectorBubble::place() {
    const QSize window = parentWidget()->size();
    const QPoint start(window.width() - kSize - 16, window.height() - kSize - 120);
    // A smaller window puts a dragged bubble back inside it.
    const QPoint at = clamped(position_.value_or(start), {}, window);
    if (position_) position_ = at;
    move(at - QPoint(kMargin, kMargin));
}

bool NetworkInspectorBubble::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) place();
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::Resize) raise();
    }
    return QWidget::eventFilter(watched, event);
}

void NetworkInspectorBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect circle(kMargin, kMargin, kSize, kSize);
    p.setPen(Qt::NoPen);
    p.setBrush(zt_widgets::themePrimary());
    p.drawEllipse(circle);
    const QPixmap icon = ip::tintedIcon(QStringLiteral("menu_network"), 24, Qt::white);
    p.drawPixmap(QRect(circle.center() - QPoint(11, 11), QSize(24, 24)), icon);
    ip::drawCountBadge(p, circle, shownCount());
}

void NetworkInspectorBubble::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressAt_ = event->globalPosition().toPoint();
    pressPosition_ = pos() + QPoint(kMargin, kMargin);
    dragged_ = false;
    event->accept();
}

void NetworkInspectorBubble::mouseMoveEvent(QMouseEvent* event) {
    if (!pressAt_) return;
    const QPoint delta = event->globalPosition().toPoint() - *pressAt_;
    if (!dragged_ && delta.manhattanLength() < 4) return;
    dragged_ = true;
    position_ = clamped(pressPosition_, delta, parentWidget()->size());
    move(*position_ - QPoint(kMargin, kMargin));
}

void NetworkInspectorBubble::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressAt_) return;
    pressAt_.reset();
    if (dragged_) return;
    if (QWidget* context = inspectorRootContext()) NetworkInspectorPage::navigate(context);
}

// ---- peek ----

NetworkInspectorPeek::NetworkInspectorPeek(QWidget* window, zt_core::NetworkCall call)
    : QWidget(window), call_(std::move(call)) {
    setObjectName(QStringLiteral("networkInspectorPeek"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setToolTip(QStringLiteral("Open"));
    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(0.0);
    setGraphicsEffect(opacity_);
    fade_ = new QPropertyAnimation(opacity_, "opacity", this);
    fade_->setDuration(kFadeMs);
    fade_->setEasingCurve(QEasingCurve::OutCubic);
    window->installEventFilter(this);
    // A page or sheet opened while it shows brings controls of its own: it
    // finds its place again once the new route is laid out.
    QList<zt_core::Navigator*> navigators = window->findChildren<zt_core::Navigator*>();
    if (auto* own = qobject_cast<zt_core::Navigator*>(window)) navigators.prepend(own);
    for (auto* navigator : navigators) {
        connect(navigator, &zt_core::Navigator::routesChanged, this,
                [this] { QTimer::singleShot(0, this, [this] { place(); }); });
    }
    place();
}

void NetworkInspectorPeek::show(const zt_core::NetworkCall& call) {
    if (!zt_core::NetworkInspector::instance().enabled()) return;
    QWidget* window = inspectorRootWindow();
    if (!window) return;
    if (NetworkInspectorPeek* old = currentPeek()) {
        currentPeek() = nullptr;
        delete old;
    }
    auto* peek = new NetworkInspectorPeek(window, call);
    currentPeek() = peek;
    peek->QWidget::show();
    peek->raise();
    if (NetworkInspectorBubble* bubble = NetworkInspectorBubble::current()) bubble->raise();
    peek->fade_->setStartValue(0.0);
    peek->fade_->setEndValue(1.0);
    peek->fade_->start();
    zt_widgets::uiTimers().singleShot(peek, kShownMs, [peek] { peek->fadeOut(); });
}

NetworkInspectorPeek* NetworkInspectorPeek::current() { return currentPeek(); }

QString NetworkInspectorPeek::text() const {
    return peekLabel(call_) + QStringLiteral("  ") + call_.method + QStringLiteral("  ") + call_.path;
}

QColor NetworkInspectorPeek::dotColor() const { return peekDotColor(call_); }

qreal NetworkInspectorPeek::shownOpacity() const { return opacity_->opacity(); }

void NetworkInspectorPeek::place() {
    QWidget* window = parentWidget();
    const int width = std::max(120, std::min(360, window->width() - 48));
    const int height = 44;
    // Centred 24 above the bottom edge, unless a control sits there (the
    // billing page's bottom buttons): then the nearest place up the middle
    // that hides none, so the banner never stands between the cashier and a
    // button.
    const int x = (window->width() - width) / 2;
    const int bottom = std::max(0, window->height() - 24 - height);
    std::vector<QPoint> places;
    zt_widgets::columnPlaces(places, x, bottom, std::min(bottom, 24));
    const QPoint at = zt_widgets::leastCovering(zt_widgets::reachableControls(window, this), QSize(width, height), places).at;
    setGeometry(QRect(at, QSize(width, height)));
}

bool NetworkInspectorPeek::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

void NetworkInspectorPeek::fadeOut() {
    fade_->stop();
    fade_->setStartValue(opacity_->opacity());
    fade_->setEndValue(0.0);
    connect(fade_, &QPropertyAnimation::finished, this, [this] { dismiss(); }, Qt::SingleShotConnection);
    fade_->start();
}

void NetworkInspectorPeek::dismiss() {
    // A newer call's banner is left alone.
    if (currentPeek() != this) return;
    currentPeek() = nullptr;
    deleteLater();
}

void NetworkInspectorPeek::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || tapped_) return;
    tapped_ = true;
    // Gone at once: a double tap's second half reaches what lies beneath.
    QWidget::hide();
    const zt_core::NetworkCall call = call_;
    if (currentPeek() == this) {
        currentPeek() = nullptr;
        deleteLater();
    }
    if (QWidget* context = inspectorRootContext()) NetworkInspectorDetailPage::navigate(context, call);
}

void NetworkInspectorPeek::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, static_cast<int>(0.82 * 255)));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setBrush(dotColor());
    p.drawEllipse(QRectF(16, height() / 2.0 - 4, 8, 8));
    QFont font = this->font();
    font.setPixelSize(13);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QString open = QStringLiteral("Open");
    const int openWidth = boldMetrics.horizontalAdvance(open);
    const QRect textBox(32, 0, width() - 32 - openWidth - 32, height());
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font).elidedText(text(), Qt::ElideRight, textBox.width()));
    p.setFont(bold);
    p.setPen(QColor(0x93, 0xC5, 0xFD));
    p.drawText(QRect(width() - openWidth - 18, 0, openWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, open);
}

// ---- button ----

NetworkInspectorButton::NetworkInspectorButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("networkInspectorButton"));
    setToolTip(QStringLiteral("Open Network Inspector"));
    setAccessibleName(QStringLiteral("Open Network Inspector"));
    setIcon(QIcon(ip::tintedIcon(QStringLiteral("menu_network"), 24, zt_widgets::themePrimary())));
    setIconSize({24, 24});
    setFixedSize(40, 40);
    setAutoRaise(true);
    connect(&zt_core::NetworkInspector::instance(), &zt_core::NetworkInspector::callCountChanged, this,
            [this] { update(); });
    connect(this, &QToolButton::clicked, this, [this] { NetworkInspectorPage::navigate(this); });
}

void NetworkInspectorButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    QPainter p(this);
    ip::drawCountBadge(p, rect().adjusted(0, 3, -2, 0), shownCount());
}

}  // namespace zt_app_shell

#include "moc_network_inspector_overlays.cpp"
