#include "zt_widgets/widgets/vexal_alert.h"

#include <algorithm>
#include <optional>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_core/widgets/text_with_currency.h"
#include "zt_widgets/common/clear_place.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

namespace {
constexpr int stackTop = 24;
constexpr int stackStep = 119;
constexpr int stackRight = 24;
constexpr int enterExitMs = 300;
constexpr int moveMs = 350;
// Room below a card for its shadow.
constexpr int shadowRoom = 10;

struct LookSizes {
    int radius, icon, circle;
    double title, subtitle, action;
    int close;
    QMargins padding;
    bool shadow;
};

LookSizes sizesOf(VexalAlert::Look look) {
    switch (look) {
    case VexalAlert::Look::desktop: return {16, 24, 36, 18, 14, 16, 20, QMargins(24, 24, 24, 24), true};
    case VexalAlert::Look::banner: return {0, 20, 32, 14, 12, 12, 16, QMargins(16, 16, 16, 32), false};
    case VexalAlert::Look::compact: break;
    }
    return {12, 20, 32, 14, 12, 12, 16, QMargins(16, 16, 16, 16), true};
}

// A wrapped alert text that breaks a run too long for its line (a saved
// file's path, a long reference) wherever it has to, instead of running past
// the card's edge; between words it wraps as any label does. Its text stays
// exactly the text given, so what is read aloud, compared or copied from it
// is that text and no character more.
class WholeWrapLabel : public QLabel {
public:
    explicit WholeWrapLabel(QWidget* parent) : QLabel(parent) {}

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const QMargins frame = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
        return laidOutHeight(width - frame.left() - frame.right()) + frame.top() + frame.bottom();
    }
    QSize sizeHint() const override {
        const int natural = std::min(fontMetrics().horizontalAdvance(text()), fontMetrics().averageCharWidth() * 80);
        const QMargins frame = contentsMargins() + QMargins(margin(), margin(), margin(), margin());
        const int width = natural + frame.left() + frame.right();
        return {width, heightForWidth(width)};
    }
    // Any width will do: the run breaks where the width ends.
    QSize minimumSizeHint() const override {
        const int width = fontMetrics().averageCharWidth() * 4;
        return {width, heightForWidth(width)};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRect box = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
        QTextLayout layout(text(), font());
        const int height = layOut(layout, box.width());
        int top = box.top();
        if (alignment() & Qt::AlignVCenter) top += std::max(0, (box.height() - height) / 2);
        if (alignment() & Qt::AlignBottom) top += std::max(0, box.height() - height);
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        layout.draw(&painter, QPointF(box.left(), top));
    }

private:
    int layOut(QTextLayout& layout, int width) const {
        QTextOption option(QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        layout.setTextOption(option);
        const int lineSpacing = QFontMetrics(font()).lineSpacing();
        int y = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            line.setPosition(QPointF(0, y));
            y += lineSpacing;
        }
        layout.endLayout();
        return y;
    }
    int laidOutHeight(int width) const {
        QTextLayout layout(text(), font());
        return layOut(layout, width);
    }
};

// A plain alert text with a run of more than 24 characters without a blank
// goes into a label that breaks such runs; every other text keeps the label
// it was built in (a rich one, with a currency's sign, included).
QLabel* wholeWrapped(QLabel* built, const QString& text) {
    constexpr qsizetype longRun = 24;
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const bool hasLongRun =
        std::any_of(words.begin(), words.end(), [](const QString& word) { return word.size() > longRun; });
    if (!hasLongRun || built->textFormat() != Qt::PlainText) return built;
    auto* label = new WholeWrapLabel(built->parentWidget());
    label->setObjectName(built->objectName());
    label->setFont(built->font());
    label->setPalette(built->palette());
    label->setAlignment(built->alignment());
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(text);
    delete built;
    return label;
}

QString defaultIcon(AlertType type) {
    switch (type) {
    case AlertType::success: return QStringLiteral("check_circle");
    case AlertType::warning: return QStringLiteral("warning");
    case AlertType::error:
    case AlertType::info: break;
    }
    return QStringLiteral("ic_info");
}

std::vector<QPointer<QWidget>>& stack() {
    static std::vector<QPointer<QWidget>> entries;
    return entries;
}

QPointer<QWidget>& snackBarSlot() {
    static QPointer<QWidget> current;
    return current;
}

void closeSnackBar(const QPointer<QWidget>& bar) {
    if (!bar) return;
    bar->hide();
    bar->deleteLater();
    if (snackBarSlot() == bar) snackBarSlot() = nullptr;
}

}  // namespace

QColor alertAccent(AlertType type) {
    switch (type) {
    case AlertType::success: return QColor(0xFF16A34Au);
    case AlertType::warning: return QColor(0xFFCA8A04u);
    case AlertType::error: return QColor(0xFFDC2626u);
    case AlertType::info: break;
    }
    return QColor(0xFF2A6AB4u);
}

QColor alertBackground(AlertType type) {
    switch (type) {
    case AlertType::success: return QColor(0xFFF0FDF4u);
    case AlertType::warning: return QColor(0xFFFEFCE8u);
    case AlertType::error: return QColor(0xFFFEF2F2u);
    case AlertType::info: break;
    }
    return QColor(0xFFF0F9FFu);
}

int VexalAlert::cardWidth(Look look) {
    switch (look) {
    case Look::desktop: return 694;
    case Look::banner: return 0;
    case Look::compact: break;
    }
    return 345;
}

VexalAlert::VexalAlert(const QString& title, AlertType type, Look look, std::function<void()> onClose,
                       const VexalAlertOptions& options, QWidget* parent)
    : QFrame(parent), look_(look), type_(type) {
    setObjectName(QStringLiteral("vexalAlert"));
    const LookSizes s = sizesOf(look);
    const QColor accent = alertAccent(type);
    accent_ = accent;
    background_ = alertBackground(type);
    radius_ = s.radius;
    shadow_ = s.shadow;
    if (const int w = cardWidth(look)) setFixedWidth(w);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(s.padding + QMargins(0, 0, 0, shadow_ ? shadowRoom : 0));
    row->setSpacing(0);

    auto* circle = new QFrame(this);
    circle->setObjectName(QStringLiteral("alertIconCircle"));
    circle->setFixedSize(s.circle, s.circle);
    circle->setStyleSheet(QStringLiteral("QFrame#alertIconCircle { background: %1; border: 1px solid %2;"
                                         " border-radius: %3px; }")
                              .arg(cssColor(withOpacity(accent, 0.12)), cssColor(withOpacity(accent, 0.20)))
                              .arg(s.circle / 2));
    auto* circleBox = new QHBoxLayout(circle);
    circleBox->setContentsMargins(0, 0, 0, 0);
    const QString iconName = options.overrideIcon.isEmpty() ? defaultIcon(type) : options.overrideIcon;
    auto* icon = widgetIcon(iconName, s.icon, s.icon,
                            options.overrideIcon.isEmpty() ? std::nullopt : std::optional<QColor>(accent), circle);
    icon->setObjectName(QStringLiteral("alertIcon"));
    circleBox->addWidget(icon, 0, Qt::AlignCenter);
    auto* iconColumn = new QVBoxLayout;
    iconColumn->setContentsMargins(0, look == Look::desktop ? 2 : 0, 0, 0);
    iconColumn->addWidget(circle);
    iconColumn->addStretch();
    row->addLayout(iconColumn);
    row->addSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* titleLabel = zt_core::buildTextWithCurrency(title, zt_core::TextStyle{accent, 700, s.title, false}, s.title,
                                                      Qt::AlignLeading | Qt::AlignVCenter, this);
    titleLabel->setWordWrap(true);
    titleLabel = wholeWrapped(titleLabel, title);
    titleLabel->setObjectName(QStringLiteral("alertTitle"));
    texts->addWidget(titleLabel);
    if (!options.subtitle.isEmpty()) {
        texts->addSpacing(4);
        auto* subtitle = zt_core::buildTextWithCurrency(
            options.subtitle, zt_core::TextStyle{withOpacity(accent, 0.8), 600, s.subtitle, false}, s.subtitle,
            Qt::AlignLeading | Qt::AlignVCenter, this);
        subtitle->setWordWrap(true);
        subtitle = wholeWrapped(subtitle, options.subtitle);
        subtitle->setObjectName(QStringLiteral("alertSubtitle"));
        texts->addWidget(subtitle);
    }
    texts->addStretch();
    row->addLayout(texts, 1);

    if (!options.actionLabel.isEmpty() && options.onAction) {
        row->addSpacing(12);
        auto* action = new QPushButton(options.actionLabel, this);
        action->setObjectName(QStringLiteral("alertAction"));
        action->setFlat(true);
        action->setCursor(Qt::PointingHandCursor);
        action->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 700; font-size: %2pt;"
                                             " background: transparent; border: none; padding: 4px 8px; }")
                                  .arg(cssColor(accent))
                                  .arg(s.action));
        connect(action, &QPushButton::clicked, this, [onAction = options.onAction] { onAction(); });
        row->addWidget(action, 0, Qt::AlignTop);
    }
    row->addSpacing(8);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("alertClose"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(s.close, s.close);
    close->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    auto* closeBox = new QHBoxLayout(close);
    closeBox->setContentsMargins(0, 0, 0, 0);
    auto* closeIcon = widgetIcon(QStringLiteral("close_small"), s.close, s.close, withOpacity(accent, 0.6), close);
    closeIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    closeBox->addWidget(closeIcon);
    if (onClose) connect(close, &QPushButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    row->addWidget(close, 0, Qt::AlignTop);
}

void VexalAlert::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5 - (shadow_ ? shadowRoom : 0));
    if (shadow_) {
        // A soft shadow 6 below the card: a few widening layers of the accent
        // adding up to about 8 % at the centre.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(withOpacity(accent_, 0.02));
            const double grow = 2.0 * i;
            p.drawRoundedRect(card.translated(0, 6).adjusted(-grow, -grow / 2, grow, grow / 2 + 2), radius_ + grow,
                              radius_ + grow);
        }
    }
    p.setPen(QPen(withOpacity(accent_, 0.35), 1));
    p.setBrush(background_);
    p.drawRoundedRect(card, radius_, radius_);
}

// Leaves out the oldest cards until the newest fits above the window's foot.
static void fitStackInWindow(QWidget* window);

// One stacked alert: slides in from the right and fades in, dismisses itself
// after its duration, and fades out before it leaves the stack.
class VexalStackedAlert : public QWidget {
public:
    VexalStackedAlert(QWidget* window, const QString& title, AlertType type, const VexalAlertOptions& options)
        : QWidget(window) {
        setObjectName(QStringLiteral("vexalStackedAlert"));
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        title_ = title;
        type_ = type;
        cardOptions_ = options;
        if (options.onAction) {
            // On the desktop look the action also dismisses the alert.
            QPointer<VexalStackedAlert> self(this);
            cardOptions_.onAction = [self, onAction = options.onAction] {
                onAction();
                if (self) self->dismiss();
            };
        }
        card_ = makeCard(VexalAlert::Look::desktop);
        box->addWidget(card_);
        opacity_ = new QGraphicsOpacityEffect(this);
        opacity_->setOpacity(0.0);
        setGraphicsEffect(opacity_);
        adjustSize();
        window->installEventFilter(this);
        // A dialog or sheet opened (or closed) after it was placed changes
        // which controls the cashier can reach: it finds its place again once
        // the route is laid out.
        QList<zt_core::Navigator*> navigators = window->findChildren<zt_core::Navigator*>();
        if (auto* own = qobject_cast<zt_core::Navigator*>(window)) navigators.prepend(own);
        for (auto* navigator : navigators) {
            connect(navigator, &zt_core::Navigator::routesChanged, this, [this] {
                QTimer::singleShot(0, this, [this] { replaceAfterEntering(); });
            });
        }
        QPointer<VexalStackedAlert> self(this);
        uiTimers().singleShot(this, options.durationMs, [self] {
            if (self) self->dismiss();
        });
    }

    bool dismissing() const { return dismissing_; }

    void enter() {
        // A desktop card that would hide a control wherever it stood takes the
        // compact look when that finds it a clearer place (a full page, a
        // sheet with fields top to bottom).
        const Placement desktop = placement(size());
        if (desktop.covered > 0) {
            VexalAlert* compact = makeCard(VexalAlert::Look::compact);
            const QSize compactSize(VexalAlert::cardWidth(VexalAlert::Look::compact), compact->sizeHint().height());
            if (placement(compactSize).covered < desktop.covered) {
                delete layout()->replaceWidget(card_, compact);  // the old card's layout item
                delete card_;
                card_ = compact;
                adjustSize();
            } else {
                delete compact;
            }
        }
        const QPoint target = targetPos();
        move(target.x() + width() * 3 / 10, target.y());
        show();
        raise();
        auto* group = new QParallelAnimationGroup(this);
        auto* fade = new QPropertyAnimation(opacity_, "opacity", group);
        fade->setDuration(enterExitMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setEasingCurve(QEasingCurve::InQuad);
        auto* slide = new QPropertyAnimation(this, "pos", group);
        slide->setDuration(enterExitMs);
        slide->setStartValue(pos());
        slide->setEndValue(target);
        slide->setEasingCurve(QEasingCurve::OutBack);
        group->addAnimation(fade);
        group->addAnimation(slide);
        entering_ = group;
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }

    // Moves to its place as the window now stands; while it is still sliding
    // in, once it has arrived.
    void replaceAfterEntering() {
        if (dismissing_) return;
        if (entering_ && entering_->state() == QAbstractAnimation::Running) {
            if (!settleAfterEntering_) {
                settleAfterEntering_ = true;
                connect(entering_, &QAbstractAnimation::finished, this, [this] { settle(); });
            }
            return;
        }
        settle();
    }

    // Runs once: the exit animation, then removal from the stack.
    void dismiss() {
        if (dismissing_) return;
        dismissing_ = true;
        if (move_) move_->stop();
        auto* group = new QParallelAnimationGroup(this);
        auto* fade = new QPropertyAnimation(opacity_, "opacity", group);
        fade->setDuration(enterExitMs);
        fade->setEndValue(0.0);
        auto* slide = new QPropertyAnimation(this, "pos", group);
        slide->setDuration(enterExitMs);
        slide->setEndValue(QPoint(x() + width() * 3 / 10, y()));
        group->addAnimation(fade);
        group->addAnimation(slide);
        QPointer<VexalStackedAlert> self(this);
        connect(group, &QAbstractAnimation::finished, this, [self] {
            if (self) VexalAlertManager::remove(self);
        });
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }

    // Moves to the entry's place over 350 ms.
    void settle() {
        if (dismissing_) return;
        const QPoint target = targetPos();
        if (move_) move_->stop();
        move_ = new QPropertyAnimation(this, "pos", this);
        move_->setDuration(moveMs);
        move_->setEndValue(target);
        move_->setEasingCurve(QEasingCurve::OutCubic);
        move_->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QPoint targetPos() const { return placement(size()).at; }

    AlertType type() const { return type_; }

private:
    VexalAlert* makeCard(VexalAlert::Look look) {
        return new VexalAlert(title_, type_, look, [this] { dismiss(); }, cardOptions_, this);
    }

    // Its place in the stack at the top right for a card of `size`. When a
    // control the cashier can reach sits there (or an alert above it in the
    // stack), the nearest place down the right edge that hides none, else
    // down the left edge, else down the middle; when every place hides one,
    // the place that hides least.
    Placement placement(QSize size) const {
        const QWidget* window = parentWidget();
        std::vector<QRect> obstacles = reachableControls(window);
        const int top = VexalAlertManager::getTopOffset(this);
        const int right = window->width() - stackRight - size.width();
        // Its own place in the stack, 119 below the one above, when that is free.
        if (coveredArea(obstacles, QRect(QPoint(right, top), size)) == 0) {
            placed_ = QPoint(right, top);
            return {*placed_, 0};
        }
        // Moved from it, it keeps clear of the alerts above as well.
        for (QWidget* e : VexalAlertManager::entries()) {
            if (e == this) break;
            if (auto* above = dynamic_cast<VexalStackedAlert*>(e); above && !above->dismissing_ && above->placed_) {
                obstacles.push_back(QRect(*above->placed_, above->size()));
            }
        }
        const int bottom = std::max(top, window->height() - size.height() - stackTop);
        std::vector<QPoint> places;
        columnPlaces(places, right, top, bottom);
        columnPlaces(places, stackRight, top, bottom);
        columnPlaces(places, (window->width() - size.width()) / 2, top, bottom);
        const Placement found = leastCovering(obstacles, size, places);
        placed_ = found.at;
        return found;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize && !dismissing_) {
            // A window made shorter under the stack: the newest card sees to it
            // that the stack fits again, as a new card does when it comes.
            const auto entries = VexalAlertManager::entries();
            if (!entries.empty() && entries.back() == this) fitStackInWindow(parentWidget());
            move(targetPos());
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QString title_;
    AlertType type_ = AlertType::success;
    VexalAlertOptions cardOptions_;
    VexalAlert* card_ = nullptr;
    QGraphicsOpacityEffect* opacity_ = nullptr;
    QPointer<QPropertyAnimation> move_;
    QPointer<QParallelAnimationGroup> entering_;
    bool settleAfterEntering_ = false;
    bool dismissing_ = false;
    // Where it was last placed: the alerts below keep clear of it.
    mutable std::optional<QPoint> placed_;
};

void VexalAlertManager::show(QWidget* context, const QString& title, AlertType type, const VexalAlertOptions& options) {
    QWidget* window = context->window();
    if (!options.showInStack) removeAll();
    // A confirmation replaces the one before it: the cashier has moved on.
    if (type == AlertType::success) {
        auto& entries = stack();
        for (auto it = entries.begin(); it != entries.end();) {
            auto* alert = dynamic_cast<VexalStackedAlert*>(it->data());
            if (alert && alert->type() == AlertType::success) {
                alert->hide();
                alert->deleteLater();
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    auto* entry = new VexalStackedAlert(window, title, type, options);
    stack().push_back(entry);
    fitStackInWindow(window);
    entry->enter();
}

// Below the stack, a card past the window's foot is never read (the smallest
// till window holds four wrapped ones): the oldest leave at once until the
// newest fits, and those left move up. An error is a refusal the cashier still
// has to read: the notes leave before it, and an error only where nothing but
// errors is left above the newest.
static void fitStackInWindow(QWidget* window) {
    auto& entries = stack();
    if (entries.empty() || !entries.back()) return;
    QWidget* entry = entries.back().data();
    bool dropped = false;
    while (entries.size() > 1 && VexalAlertManager::getTopOffset(entry) + entry->height() > window->height()) {
        auto leaving = std::find_if(entries.begin(), entries.end() - 1, [](const QPointer<QWidget>& e) {
            const auto* alert = dynamic_cast<const VexalStackedAlert*>(e.data());
            return !alert || alert->type() != AlertType::error;
        });
        if (leaving == entries.end() - 1) leaving = entries.begin();
        QPointer<QWidget> oldest = *leaving;
        entries.erase(leaving);
        if (oldest) {
            oldest->hide();
            oldest->deleteLater();
        }
        dropped = true;
    }
    if (dropped) {
        for (const auto& e : entries) {
            // One still sliding in moves once it has arrived: a second move of
            // its place now would stop its entry, fade and all.
            if (auto* alert = dynamic_cast<VexalStackedAlert*>(e.data()); alert && alert != entry) {
                alert->replaceAfterEntering();
            }
        }
    }
}

int VexalAlertManager::getTopOffset(const QWidget* entry) {
    auto& entries = stack();
    const auto it = std::find(entries.begin(), entries.end(), entry);
    if (it == entries.end()) return stackTop;
    // 119 below the one above; below a card whose own height (its shadow's
    // room left out) is more than that, a title on three lines, 24 below its
    // foot: none lies on another.
    int top = stackTop;
    for (auto above = entries.begin(); above != it; ++above) {
        const QWidget* card = above->data();
        const int drawn = card ? card->height() - shadowRoom : 0;
        top += drawn > stackStep ? drawn + stackTop : stackStep;
    }
    return top;
}

std::vector<QWidget*> VexalAlertManager::entries() {
    std::vector<QWidget*> out;
    for (const auto& e : stack()) {
        if (e) out.push_back(e);
    }
    return out;
}

void VexalAlertManager::removeAll() {
    auto copy = stack();
    stack().clear();
    // Hidden now, deleted once control is back in the event loop: the call may
    // come from a button of one of these cards.
    for (const auto& e : copy) {
        if (!e) continue;
        e->hide();
        e->deleteLater();
    }
}

void VexalAlertManager::remove(QWidget* entry) {
    auto& entries = stack();
    const auto it = std::find(entries.begin(), entries.end(), entry);
    if (it == entries.end()) return;
    entries.erase(it);
    // Hidden at once: until it is deleted the faded card would still take the
    // clicks meant for what lies under it.
    entry->hide();
    entry->deleteLater();
    for (const auto& e : entries) {
        if (auto* alert = dynamic_cast<VexalStackedAlert*>(e.data())) alert->settle();
    }
}

QWidget* currentAlertSnackBar() { return snackBarSlot(); }

void showVexalAlert(QWidget* context, const QString& title, AlertType type, const VexalAlertOptions& options) {
    if (!context) return;
    // Dead entries (their window went) leave the stack.
    auto& entries = stack();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const QPointer<QWidget>& e) { return !e; }),
                  entries.end());
    if (!zt_core::ContextExt::isMobile(context)) {
        VexalAlertManager::show(context, title, type, options);
        return;
    }
    QWidget* window = context->window();
    // One snack bar at a time.
    if (QWidget* previous = snackBarSlot()) {
        previous->hide();
        previous->deleteLater();
    }
    auto* bar = new QWidget(window);
    bar->setObjectName(QStringLiteral("alertSnackBar"));
    auto* box = new QHBoxLayout(bar);
    box->setContentsMargins(0, 0, 0, 0);
    QPointer<QWidget> guard(bar);
    const auto look = options.isBanner ? VexalAlert::Look::banner : VexalAlert::Look::compact;
    VexalAlertOptions cardOptions = options;
    auto* card = new VexalAlert(title, type, look, [guard] { closeSnackBar(guard); }, cardOptions, bar);
    box->addWidget(card, 0, Qt::AlignHCenter);
    const int height = card->sizeHint().height();
    if (options.isBanner) {
        bar->setGeometry(0, window->height() - height, window->width(), height);
    } else {
        // At the bottom, unless a control sits there (a page's main button):
        // then the nearest place up the window that hides none.
        const int w = std::min(VexalAlert::cardWidth(look), window->width());
        const int x = (window->width() - w) / 2;
        std::vector<QPoint> places;
        columnPlaces(places, x, window->height() - height - 16, std::min(16, window->height() - height - 16));
        const QPoint place = leastCovering(reachableControls(window), QSize(w, height), places).at;
        bar->setGeometry(QRect(place, QSize(w, height)));
    }
    bar->show();
    bar->raise();
    snackBarSlot() = bar;
    uiTimers().singleShot(bar, options.durationMs, [guard] { closeSnackBar(guard); });
}

void installVexalAlerts() {
    zt_core::snackBarAlertHook() = [](QWidget* context, const QString& title, const QString& subtitle, AlertType type,
                                      bool asBanner, bool showInStack, int durationMs) {
        VexalAlertOptions options;
        options.subtitle = subtitle;
        options.isBanner = asBanner;
        options.showInStack = showInStack;
        options.durationMs = durationMs;
        showVexalAlert(context, title, type, options);
    };
}

}  // namespace zt_widgets

#include "moc_vexal_alert.cpp"
