/*
 * Announces incoming online orders as cards that slide in at the top of the window and sound an
 * alarm. show() takes a key from the message, refuses it while a banner is registered under it,
 * then builds the card and starts the slide. The shared registry lets dismiss(), bannerOf() and
 * arrivalOrder() work from the key alone. A card ends through dismiss(), which plays the slide
 * backwards first, or through a long enough drag, which ends it at once; both meet in
 * finishClosing(). Accept and reject only call back, so the card stays until one of these ends it.
 */
#include "rodi/app/ui/home/order_notification_banner.h"

#include <map>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include "rodi/domain/home/online_order_notifications.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// The registry of the shown banners, shared by all of them; touched on the
// UI thread only.
struct BannerRegistry {
    // Guarded pointers, because the window owns the banners and may destroy them; a destroyed one
    // reads as null.
    std::map<QString, QPointer<OrderNotificationBanner>> active;
    // The map sorts by key, so the order of arrival is kept separately here.
    QStringList arrival;
};
BannerRegistry& registry() {
    static BannerRegistry banners;
    return banners;
}

// Shared by the slide and by the wait in dismiss(), so both change together.
constexpr int kAnimationMs = 400;
// Horizontal pixels between press and release from which a drag, left or right, counts as a swipe.
constexpr int kSwipeDistance = 120;

// Channel and item names come from outside; with Qt's default text format, markup in them would be
// rendered.
QLabel* plainLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The box of 44 less a margin of 4 on each side leaves exactly the 36 pixels that both kinds of
// picture use. Two logo keys have a drawing of their own; any other value, an empty one included,
// gets the store picture.
QWidget* channelLogo(const QString& logo, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("orderBannerLogo"));
    box->setProperty("logo", logo);
    box->setFixedSize(44, 44);
    box->setStyleSheet(QStringLiteral("#orderBannerLogo { background: #F3F4F6; border-radius: 10px; }"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    if (logo == u"zomato" || logo == u"swiggy") {
        zt_core::SvgIconOptions options;
        options.width = options.height = 36;
        options.package = QStringLiteral("zt_widgets");
        layout->addWidget(new zt_core::SvgIcon(logo, options, box), 0, Qt::AlignCenter);
    } else {
        auto* picture = new QLabel(box);
        picture->setPixmap(QPixmap(QStringLiteral(":/assets/png/store_default_icon.png"))
                               .scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        layout->addWidget(picture, 0, Qt::AlignCenter);
    }
    return box;
}

}  // namespace

// Returns a reference so that the program can assign to it. The maker is read once in each
// banner's constructor, so a banner built before the assignment stays silent.
OrderAlarmPlayerMaker& OrderNotificationBanner::alarmPlayerMaker() {
    // Set by the program, which links the audio library; without one the
    // banner is silent.
    static OrderAlarmPlayerMaker maker;
    return maker;
}

// Returns null without a context widget or when the key already has a live banner; the callbacks
// are then dropped. The banner becomes a child of the context's top-level window, which therefore
// owns it.
OrderNotificationBanner* OrderNotificationBanner::show(QWidget* context, const zt_core::RealtimeUpdateDto& update,
                                                       AcceptAction onAccept, RejectAction onReject) {
    if (!context) return nullptr;
    QString key = syncSummaryOf(update).proformaInvoiceId;
    if (key.isEmpty()) key = QStringLiteral("banner-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto& banners = registry();
    // An entry whose pointer has gone null counts as free and is overwritten below.
    if (const auto it = banners.active.find(key); it != banners.active.end() && it->second) return nullptr;
    auto* banner = new OrderNotificationBanner(key, update, std::move(onAccept), std::move(onReject), context->window());
    banners.active[key] = banner;
    banners.arrival.append(key);
    // Qualified because the static show() of this class hides the one inherited from QWidget.
    banner->QWidget::show();
    banner->raise();
    banner->animate(true);
    return banner;
}

// The key stays registered until finishClosing(), so show() still refuses the same order during
// the slide-out. A second call, or one after a swipe, stops at closing_.
QCoro::Task<void> OrderNotificationBanner::dismiss(QString key) {
    auto& banners = registry();
    const auto it = banners.active.find(key);
    if (it == banners.active.end() || !it->second) co_return;
    // Guarded across the wait: by the time it ends, the banner has usually been deleted by the
    // animation's own end, or the window may have taken it along.
    QPointer<OrderNotificationBanner> banner = it->second;
    if (banner->closing_) co_return;
    banner->closing_ = true;
    banner->animate(false);
    // The slide-out's end removes it; the wait covers its length.
    co_await QCoro::sleepFor(std::chrono::milliseconds(kAnimationMs + 50));
    // Reached with a live banner only if the deferred deletion has not run yet or the animation
    // did not finish; removed_ makes a second call harmless.
    if (banner) banner->finishClosing();
}

// Runs once, whichever of the animation's end, the wait in dismiss() or a swipe gets here first.
// Deletion is deferred because the caller may be this banner's own mouse handler or its
// animation's signal, which still need the object after the return.
void OrderNotificationBanner::finishClosing() {
    if (removed_) return;
    removed_ = true;
    if (player_) player_->stop();
    hide();
    forget();
    deleteLater();
}

QStringList OrderNotificationBanner::arrivalOrder() { return registry().arrival; }

OrderNotificationBanner* OrderNotificationBanner::bannerOf(const QString& key) {
    const auto it = registry().active.find(key);
    return it == registry().active.end() ? nullptr : it->second.data();
}

OrderNotificationBanner::OrderNotificationBanner(QString key, const zt_core::RealtimeUpdateDto& update,
                                                 AcceptAction onAccept, RejectAction onReject, QWidget* window)
    : QFrame(window), key_(std::move(key)), onAccept_(std::move(onAccept)), onReject_(std::move(onReject)) {
    setObjectName(QStringLiteral("orderNotificationBanner"));
    setProperty("orderKey", key_);
    // The rules match by object name, so renaming a part below also drops its styling.
    setStyleSheet(QStringLiteral(
        "#orderNotificationBanner { background: white; border: 1px solid #E5E7EB; border-radius: 14px; }"
        "#orderBannerTag { background: #ECFDF5; color: #065F46; border-radius: 8px; padding: 2px 8px; }"
        "#orderBannerAccept { background: #16A34A; color: white; border-radius: 8px; padding: 8px; font-weight: bold; }"
        "#orderBannerReject, #orderBannerMute { border: 1px solid #E5E7EB; border-radius: 8px; padding: 6px; }"));
    const OrderBannerContent content = orderBannerContentOf(update);
    const auto texts = zt_widgets::textsOf(window);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(channelLogo(content.logo, this), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    auto* title = plainLabel(content.title, "orderBannerTitle", this);
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    titleRow->addWidget(title, 1);
    auto* amount = plainLabel(content.amount, "orderBannerAmount", this);
    amount->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 15px;"));
    titleRow->addWidget(amount);
    lines->addLayout(titleRow);
    auto* time = plainLabel(content.time, "orderBannerTime", this);
    time->setStyleSheet(QStringLiteral("color: #6B7280;"));
    lines->addWidget(time);
    auto* tags = new QHBoxLayout;
    tags->setSpacing(6);
    for (const QString& tag : content.tags) tags->addWidget(plainLabel(QStringLiteral("● ") + tag, "orderBannerTag", this));
    tags->addStretch();
    lines->addLayout(tags);
    if (!content.moreItems.isEmpty()) lines->addWidget(plainLabel(content.moreItems, "orderBannerMore", this));
    top->addLayout(lines, 1);
    column->addLayout(top);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    mute_ = new QToolButton(this);
    mute_->setObjectName(QStringLiteral("orderBannerMute"));
    mute_->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    mute_->setToolTip(QStringLiteral("Mute"));
    connect(mute_, &QToolButton::clicked, this, &OrderNotificationBanner::toggleMute);
    actions->addWidget(mute_);
    auto* reject = new QToolButton(this);
    reject->setObjectName(QStringLiteral("orderBannerReject"));
    reject->setText(QStringLiteral("✕"));
    reject->setStyleSheet(QStringLiteral("color: #DC2626; font-weight: bold;"));
    // Rejecting always passes this fixed reason. The callback may be empty, and calling an empty
    // std::function would throw.
    connect(reject, &QToolButton::clicked, this, [this] {
        if (onReject_) onReject_(QStringLiteral("Store Busy"));
    });
    actions->addWidget(reject);
    auto* accept = new QPushButton(texts->accept(), this);
    accept->setObjectName(QStringLiteral("orderBannerAccept"));
    connect(accept, &QPushButton::clicked, this, [this] {
        if (onAccept_) onAccept_();
    });
    actions->addWidget(accept, 1);
    column->addLayout(actions);

    // Starts fully transparent, so nothing flashes at the resting place before the slide begins.
    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(0.0);
    setGraphicsEffect(opacity_);
    // The banner is not in the window's layout, so it has to watch the window's resizing itself.
    window->installEventFilter(this);
    // Comes after the layout is filled, since the height is taken from the contents.
    place();

    // Both the maker and the player it returns may be empty, hence the check on player_ wherever
    // it is used.
    if (const auto& maker = alarmPlayerMaker()) player_ = maker();
    if (player_) {
        player_->setVolume(1.0);
        player_->playLooping(QString::fromLatin1(kAlarmAsset));
    }
}

// Also covers an end without finishClosing(), as when the window is destroyed with its children:
// the alarm stops and the key is released.
OrderNotificationBanner::~OrderNotificationBanner() {
    if (player_) player_->stop();
    player_.reset();
    forget();
}

void OrderNotificationBanner::forget() {
    auto& banners = registry();
    const auto it = banners.active.find(key_);
    if (it != banners.active.end() && (!it->second || it->second == this)) banners.active.erase(it);
    banners.arrival.removeAll(key_);
}

// Muting only sets the volume to 0; the loop runs on, so unmuting is heard at once. The icon shows
// the present state, the tooltip what the next click does.
void OrderNotificationBanner::toggleMute() {
    muted_ = !muted_;
    if (player_) player_->setVolume(muted_ ? 0.0 : 1.0);
    mute_->setIcon(style()->standardIcon(muted_ ? QStyle::SP_MediaVolumeMuted : QStyle::SP_MediaVolume));
    mute_->setToolTip(muted_ ? QStringLiteral("Unmute") : QStringLiteral("Mute"));
}

// Skips the slide-out and ends the banner at once. Does nothing when dismiss() has already begun
// closing it.
void OrderNotificationBanner::swipeAway() {
    if (closing_) return;
    closing_ = true;
    finishClosing();
}

QPoint OrderNotificationBanner::restingPos() const {
    const QWidget* window = parentWidget();
    return {(window->width() - width()) / 2, 12};
}

// From a window width of 1200 the card is 500 wide, below that the window less 12 on each side,
// and never under 200. A window of 1280 gives 500 at x 390, one of 1000 gives 976 at x 12. While a
// slide runs the animation owns the position, so only the size changes.
void OrderNotificationBanner::place() {
    const QWidget* window = parentWidget();
    const int w = window->width() >= 1200 ? std::min(500, window->width() - 24) : window->width() - 24;
    setFixedWidth(std::max(w, 200));
    adjustSize();
    if (!animation_) move(restingPos());
}

void OrderNotificationBanner::animate(bool in) {
    // Stopping early does not emit finished, so an interrupted slide-in triggers nothing; it also
    // lets the old group delete itself.
    if (animation_) animation_->stop();
    auto* group = new QParallelAnimationGroup(this);
    auto* slide = new QPropertyAnimation(this, "pos", group);
    slide->setDuration(kAnimationMs);
    // Far enough up to hide the whole card: at a height of 100 the offset is 120 + 12 = 132, so y
    // runs from -120 to 12.
    slide->setStartValue(restingPos() - QPoint(0, static_cast<int>(1.2 * height()) + 12));
    slide->setEndValue(restingPos());
    slide->setEasingCurve(QEasingCurve::OutBack);
    auto* fade = new QPropertyAnimation(opacity_, "opacity", group);
    fade->setDuration(kAnimationMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InQuad);
    group->addAnimation(slide);
    group->addAnimation(fade);
    // Closing plays the same animation backwards.
    group->setDirection(in ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    if (!in) connect(group, &QAbstractAnimation::finished, this, &OrderNotificationBanner::finishClosing);
    animation_ = group;
    // The group deletes itself at the end, which nulls animation_ and lets place() move the card
    // again.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Only watches: the resize is passed on and still reaches the window.
bool OrderNotificationBanner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return QFrame::eventFilter(watched, event);
}

void OrderNotificationBanner::mousePressEvent(QMouseEvent* event) {
    // Global coordinates, because the card moves under the pointer during the drag and local ones
    // would shift with it.
    pressX_ = static_cast<int>(event->globalPosition().x());
    QFrame::mousePressEvent(event);
}

void OrderNotificationBanner::mouseMoveEvent(QMouseEvent* event) {
    if (pressX_ >= 0) move(restingPos().x() + static_cast<int>(event->globalPosition().x()) - pressX_, y());
    QFrame::mouseMoveEvent(event);
}

// Pressed at 300 and released at 170, the card has moved -130 and is swiped away; released at 400
// it has moved only 100 and returns to its place. A release without a press counts as 0.
void OrderNotificationBanner::mouseReleaseEvent(QMouseEvent* event) {
    const int moved = pressX_ < 0 ? 0 : static_cast<int>(event->globalPosition().x()) - pressX_;
    pressX_ = -1;
    if (std::abs(moved) >= kSwipeDistance) {
        swipeAway();
        // The banner is already hidden and due for deletion, so nothing more is done with it.
        return;
    }
    move(restingPos());
    QFrame::mouseReleaseEvent(event);
}

}  // namespace rodi

#include "moc_order_notification_banner.cpp"
