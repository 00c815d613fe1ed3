/*
 * Paints small status displays: chips, a highlighted text, a loading shimmer, a percentage bar, a
 * busy layer and a box that slides its child in and out. The chips first turn a status into a
 * label and a set of colours, then build style sheets and child widgets from that. The moving
 * widgets share one pattern: an animation writes a value into a member or the child's position,
 * and painting or styling reads it from there. Their setters therefore change state first and then
 * start or stop the animation.
 */
#include "zt_widgets/common/status_chip.h"

#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace zt_widgets {

// Only a space starts a new word: "FOOD READY" becomes "Food Ready", but "FOOD_READY" becomes
// "Food_ready". The first character after a space that is not itself a space is raised, so runs of
// spaces are kept as they are.
QString statusNormalCase(const QString& status) {
    QString out = status.toLower();
    bool wordStart = true;
    for (QChar& c : out) {
        if (c == QLatin1Char(' ')) {
            wordStart = true;
        } else if (wordStart) {
            c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

StatusChipStyle statusChipStyle(const QString& status, const QString& currencyIconPath, const QObject* context) {
    // Matching ignores case and outer spaces, while the label is made from the untrimmed status. "
    // paid " therefore matches PAID and keeps its spaces in the label.
    const QString k = status.trimmed().toUpper();
    const auto texts = textsOf(context);
    const QString normal = statusNormalCase(status);
    auto svg = [](const char* name) { return QStringLiteral("assets/svg/") + QLatin1String(name) + QStringLiteral(".svg"); };
    const QColor green(0xFF15803Du), greenBg(0xFFDCFCE7u), red(0xFFDC2626u), redBg(0xFFFEF2F2u);
    const QColor orange(0xFFF68E1Eu), orangeBg(0xFFFEF4E8u), purple(0xFF4F4AC7u), purpleBg(0xFFEFEFFEu);
    // Compares the normalised key with a list of names. The keys must be written in upper case, or
    // they can never match.
    auto is = [&k](std::initializer_list<const char*> keys) {
        return std::any_of(keys.begin(), keys.end(), [&k](const char* key) { return k == QLatin1String(key); });
    };
    if (is({"PAID"})) return {currencyIconPath, true, false, green, greenBg, normal};
    if (is({"PIST_FULFILLED", "FULFILLED", "DELIVERED", "COMPLETED"})) return {svg("completed"), false, false, green, greenBg, normal};
    // This status takes a translated text, because the normal case would show "Kot_delivered".
    if (is({"KOT_DELIVERED"})) return {svg("completed"), false, false, green, greenBg, texts->delivered()};
    if (is({"CONFIRMED", "ACKNOWLEDGED", "ACCEPTED"}))
        return {svg("accepted"), false, false, QColor(0xFF018E7Eu), QColor(0xFFE6F7F5u), normal};
    if (is({"UNPAID"})) return {currencyIconPath, true, false, red, redBg, normal};
    if (is({"REJECTED"})) return {svg("rejected"), false, false, red, redBg, normal};
    if (is({"CANCELLED", "PIST_CANCELLED", "EXPIRED", "VOIDED"})) return {svg("cancelled"), false, false, red, redBg, normal};
    // Both spellings are accepted, with an underscore and with a space, and lead to one translated
    // label.
    if (is({"PARTIALLY_PAID", "PARTIALLY PAID"}))
        return {currencyIconPath, true, false, orange, orangeBg, texts->status_partially_paid()};
    if (is({"PARTIALLY_FULFILLED"}))
        return {svg("placed_icon"), true, false, QColor(0xFFA16207u), QColor(0xFFFEF9C3u),
                texts->status_partially_fulfilled()};
    if (is({"PARTIAL", "PIST_PENDING", "PENDING", "PIST_PARTIALLY_FULFILLED", "PIST_PARTIALLY_CANCELLED", "PLACED"}))
        return {svg("placed_icon"), false, false, QColor(0xFF2A6AB4u), QColor(0xFFE2F4FFu), normal};
    if (is({"INVOICED"})) return {svg("invoiced"), false, false, QColor(0xFF417799u), QColor(0xFFF0F9FFu), normal};
    if (is({"DISPATCHED", "PREPARING"})) return {svg("dispatch"), false, false, orange, orangeBg, normal};
    if (is({"INITIATED", "FOOD READY", "FOOD_READY"})) return {svg("food_ready"), false, false, purple, purpleBg, normal};
    if (is({"KOT_PREPARED", "PREPARED"})) return {svg("accepted"), false, false, purple, purpleBg, texts->status_prepared()};
    if (is({"RESERVED"})) return {svg("info_outline"), true, true, QColor(0xFFA16207u), QColor(0xFFFEF9C3u), normal};
    if (is({"ASSIGNED"})) return {svg("assigned"), false, false, QColor(0xFFA16207u), QColor(0xFFFEFCE8u), normal};
    // An unknown status still gets a chip, in neutral colours. Its empty icon path makes
    // StatusChip leave the icon out.
    return {QString(), false, false, QColor(0xFF161747u), QColor(0xFFF2F9FAu), normal};
}

StatusChip::StatusChip(const QString& status, double fontSize, const QString& currencyIconPath, QWidget* parent)
    : QFrame(parent), style_(statusChipStyle(status, currencyIconPath, parent)) {
    setObjectName(QStringLiteral("statusChip"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QFrame#statusChip { background: %1; border-radius: 16px; }").arg(cssColor(style_.background)));
    auto* row = new QHBoxLayout(this);
    // The outer padding (8, 4) and the inner one (8, 2) together.
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(4);
    if (!style_.iconPath.isEmpty()) {
        // A tinted icon takes the text's colour; for the others no colour is passed on.
        icon_ = widgetIconAt(style_.iconPath, 12, style_.tinted ? std::optional<QColor>(style_.text) : std::nullopt, this);
        icon_->setObjectName(QStringLiteral("statusChipIcon"));
        row->addWidget(icon_);
    }
    // An unknown status is shown as the back office sent it: plain text.
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setText(style_.label);
    label_->setObjectName(QStringLiteral("statusChipLabel"));
    applyTextStyle(label_, zt_core::TextStyle{style_.text, 700, fontSize, false});
    row->addWidget(label_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

namespace {
struct ChipConfig {
    QString label;
    QColor dot, background, text;
};

// Gives the label and the three colours for a state. The error state leaves the switch and shares
// the last return with any value outside the enum, so there is always a usable result.
ChipConfig connectionConfig(ConnectionStatus status, const QObject* context) {
    const auto texts = textsOf(context);
    switch (status) {
    case ConnectionStatus::connected:
        return {texts->connection_connected(), QColor(0xFF22C55Eu), QColor(0xFFF0FDF4u), QColor(0xFF166534u)};
    case ConnectionStatus::connecting:
        return {texts->connection_connecting(), QColor(0xFFF59E0Bu), QColor(0xFFFFFBEBu), QColor(0xFF92400Eu)};
    case ConnectionStatus::disconnected:
        return {texts->connection_disconnected(), QColor(0xFFEF4444u), QColor(0xFFFEF2F2u), QColor(0xFF991B1Bu)};
    case ConnectionStatus::error: break;
    }
    return {texts->connection_offline(), QColor(0xFF6B7280u), QColor(0xFFF9FAFBu), QColor(0xFF374151u)};
}
}  // namespace

ConnectionStatusChip::ConnectionStatusChip(ConnectionStatus status, double fontSize, QWidget* parent)
    : QFrame(parent), status_(status) {
    setObjectName(QStringLiteral("connectionStatusChip"));
    setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(6);
    dot_ = new QWidget(this);
    dot_->setObjectName(QStringLiteral("connectionDot"));
    dot_->setFixedSize(7, 7);
    dot_->setAttribute(Qt::WA_StyledBackground);
    row->addWidget(dot_);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("connectionLabel"));
    row->addWidget(label_);
    applyTextStyle(label_, zt_core::TextStyle{QColor(), 600, fontSize, false});
    pulse_ = new QVariantAnimation(this);
    pulse_->setDuration(900);
    pulse_->setStartValue(0.4);
    pulse_->setEndValue(1.0);
    pulse_->setEasingCurve(QEasingCurve::InOutQuad);
    // Each step of the pulse rebuilds the style sheets through applyConfig(), as the dot's opacity
    // is part of its background colour.
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        dotOpacity_ = v.toDouble();
        applyConfig();
    });
    // Forward and back without end.
    connect(pulse_, &QVariantAnimation::finished, this, [this] {
        // The check ends the loop once the state has moved on; without it a finished run would
        // start the pulse again for a chip that is no longer connecting.
        if (status_ != ConnectionStatus::connecting) return;
        // Turning the direction instead of restarting avoids a jump: the dot goes from 0.4 to 1.0
        // in 900 ms and back to 0.4 in the next 900.
        pulse_->setDirection(pulse_->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward
                                                                                 : QAbstractAnimation::Forward);
        pulse_->start();
    });
    // This comes last because applyConfig() needs the label and setStatus() needs the pulse. As
    // status_ already holds the same value, "changed" is false here, and a connecting chip starts
    // pulsing because the animation is not running yet.
    setStatus(status);
    if (status == ConnectionStatus::connecting) pulse_->start();
}

void ConnectionStatusChip::setStatus(ConnectionStatus status) {
    const bool changed = status != status_;
    status_ = status;
    if (status_ == ConnectionStatus::connecting) {
        // Being told "connecting" again leaves a running pulse alone, so repeated updates do not
        // make the dot jump back to its faint end.
        if (changed || pulse_->state() != QAbstractAnimation::Running) {
            pulse_->setDirection(QAbstractAnimation::Forward);
            pulse_->start();
        }
    } else {
        pulse_->stop();
        // The pulse may stop at any opacity, so the dot is set back to solid for the steady
        // states.
        dotOpacity_ = 1.0;
    }
    applyConfig();
}

bool ConnectionStatusChip::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

// Puts the state's text and colours and the present dot opacity on the widgets. It runs on each
// status call and each pulse step, so it must not start or stop the animation itself. The border
// stays at 0.3 of the dot's colour while only the dot fades.
void ConnectionStatusChip::applyConfig() {
    const ChipConfig c = connectionConfig(status_, this);
    label_->setText(c.label);
    QPalette p = label_->palette();
    p.setColor(QPalette::WindowText, c.text);
    label_->setPalette(p);
    label_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(c.text)));
    setStyleSheet(QStringLiteral("QFrame#connectionStatusChip { background: %1; border: 1px solid %2; border-radius: 12px; }"
                                 " QWidget#connectionDot { background: %3; border-radius: 3px; }")
                      .arg(cssColor(c.background), cssColor(withOpacity(c.dot, 0.3)),
                           cssColor(withOpacity(c.dot, dotOpacity_))));
}

HighlightText::HighlightText(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setObjectName(QStringLiteral("highlightText"));
    bump_ = new QVariantAnimation(this);
    bump_->setDuration(400);
    bump_->setStartValue(0.0);
    bump_->setEndValue(1.0);
    connect(bump_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // 1.0 to 1.5 in the first half, back to 1.0 in the second, eased out.
        const double t = v.toDouble();
        const QEasingCurve ease(QEasingCurve::OutQuad);
        // At t = 0.25 the eased half-way value is 0.75, giving 1 + 0.5 * 0.75 = 1.375; at t = 0.75
        // it gives 1.5 - 0.375 = 1.125. Both halves meet at 1.5, so there is no jump in the
        // middle.
        scale_ = t < 0.5 ? 1.0 + 0.5 * ease.valueForProgress(t * 2) : 1.5 - 0.5 * ease.valueForProgress(t * 2 - 1);
        update();
    });
    connect(bump_, &QVariantAnimation::finished, this, [this] {
        // The exact 1.0 matters: paintEvent() compares with it to hand drawing back to QLabel.
        scale_ = 1.0;
        update();
    });
}

void HighlightText::setHighlightedText(const QString& text) {
    // Setting the same text again does not bump, so callers may refresh freely.
    if (text == this->text()) return;
    setText(text);
    // Stopping first makes a change during a bump start over from the beginning, since start()
    // does nothing on a running animation.
    bump_->stop();
    bump_->start();
}

bool HighlightText::isBumping() const { return bump_->state() == QAbstractAnimation::Running; }

void HighlightText::paintEvent(QPaintEvent* event) {
    if (scale_ == 1.0) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    // Moving the origin to the centre, scaling and moving back makes the text grow around the
    // middle of the widget instead of its top left corner.
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(scale_, scale_);
    p.translate(-width() / 2.0, -height() / 2.0);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), static_cast<int>(alignment()), text());
}

ZtShimmer::ZtShimmer(int width, int height, int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    setObjectName(QStringLiteral("ztShimmer"));
    setFixedSize(width, height);
    auto* sweep = new QVariantAnimation(this);
    sweep->setDuration(1500);
    sweep->setStartValue(0.0);
    sweep->setEndValue(1.0);
    // A loop count of -1 repeats the sweep without end for as long as the widget lives.
    sweep->setLoopCount(-1);
    connect(sweep, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        slide_ = v.toDouble();
        update();
    });
    sweep->start();
}

void ZtShimmer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double dx = slideOffset(width(), slide_);
    // The gradient runs from corner to corner, so the light band is slanted. Moving both ends by
    // dx slides the band without changing its width, and beyond the ends Qt continues the outer
    // grey, which keeps the rest of the box covered.
    QLinearGradient g(QPointF(dx, 0), QPointF(width() + dx, height()));
    g.setColorAt(0.0, QColor(0xFFE0E0E0u));
    g.setColorAt(0.3, QColor(0xFFE0E0E0u));
    g.setColorAt(0.5, QColor(0xFFF5F5F5u));
    g.setColorAt(0.7, QColor(0xFFE0E0E0u));
    g.setColorAt(1.0, QColor(0xFFE0E0E0u));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(rect(), radius_, radius_);
}

QWidget* foodTypeIcon(bool isVeg, QWidget* parent) {
    auto* icon = widgetIcon(isVeg ? QStringLiteral("veg") : QStringLiteral("non_veg"), 24, 24, std::nullopt, parent);
    icon->setObjectName(isVeg ? QStringLiteral("vegIcon") : QStringLiteral("nonVegIcon"));
    return icon;
}

FloatingPercentageLinearProgress::FloatingPercentageLinearProgress(double percentage, QColor trackColor,
                                                                   QColor fillColor, QWidget* parent)
    : QWidget(parent), percentage_(percentage), track_(trackColor), fill_(fillColor) {
    setObjectName(QStringLiteral("floatingPercentageProgress"));
    setFixedHeight(60);
    setMinimumWidth(60);
}

void FloatingPercentageLinearProgress::setPercentage(double percentage) {
    percentage_ = percentage;
    update();
}

QString FloatingPercentageLinearProgress::bubbleText(double percentage) {
    // Values outside 0 to 100 are clamped before rounding: 49.5 gives "50%", 120 gives "100%" and
    // -5 gives "0%".
    return QString::number(std::lround(std::clamp(percentage, 0.0, 100.0))) + QLatin1Char('%');
}

// With a width of 200, 50 percent gives 100 - 30 = 70, and 10 percent gives -10, which is held at
// 0. The inner max keeps the upper bound from falling below 0 on a narrow widget, as std::clamp
// needs its bounds in order.
double FloatingPercentageLinearProgress::bubbleLeft(double percentage, double w) {
    const double f = std::clamp(percentage, 0.0, 100.0) / 100.0;
    return std::clamp(f * w - 30, 0.0, std::max(0.0, w - 30));
}

void FloatingPercentageLinearProgress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double f = std::clamp(percentage_, 0.0, 100.0) / 100.0;
    // At the fixed height of 60 this is 25 - 10 = 15, so the bar covers 15 to 25 and leaves the
    // lower part to the bubble.
    const double barTop = (height() - 10) / 2.0 - 10;
    p.setPen(Qt::NoPen);
    p.setBrush(track_);
    p.drawRoundedRect(QRectF(0, barTop, w, 10), 8, 8);
    // The brush is set even when the fill is empty, because the tail and the bubble below are
    // painted with it too.
    p.setBrush(fill_);
    if (f > 0) p.drawRoundedRect(QRectF(0, barTop, f * w, 10), 8, 8);
    // The bubble, 40 below the top, with its tail pointing up at the fill's end.
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    const QString text = bubbleText(percentage_);
    // The width is measured with the font that draws the text, plus 12, which leaves 6 on either
    // side of the centred text.
    const QRectF bubble(bubbleLeft(percentage_, w), 40, QFontMetricsF(font).horizontalAdvance(text) + 12, 18);
    QPainterPath tail;
    // The tail's base lies 4 inside the bubble, so the two shapes join without a gap. Its tip is 8
    // above the bubble, at 32.
    tail.moveTo(bubble.right() - 12, bubble.top() + 4);
    tail.lineTo(bubble.right() - 24, bubble.top() + 4);
    tail.lineTo(bubble.right() - 18, bubble.top() - 8);
    tail.closeSubpath();
    p.drawPath(tail);
    p.drawRoundedRect(bubble, 4, 4);
    p.setPen(Qt::white);
    p.drawText(bubble, Qt::AlignCenter, text);
}

QWidget* fullScreenLoader(QWidget* parent) {
    // Nothing here sizes, raises or shows the layer; that is left to the caller. An alpha of 77
    // out of 255 darkens what lies behind by about 30 percent.
    auto* layer = new QWidget(parent);
    layer->setObjectName(QStringLiteral("fullScreenLoader"));
    layer->setAttribute(Qt::WA_StyledBackground);
    layer->setStyleSheet(QStringLiteral("QWidget#fullScreenLoader { background: rgba(0,0,0,77); }"));
    auto* box = new QVBoxLayout(layer);
    auto* spinner = new QProgressBar(layer);
    spinner->setObjectName(QStringLiteral("fullScreenSpinner"));
    spinner->setRange(0, 0);  // busy
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 6);
    box->addWidget(spinner, 0, Qt::AlignCenter);
    return layer;
}

// Gives where a hidden child sits, in units of its own size, relative to its resting place. The
// direction names the movement on showing: y grows downwards, so "up" starts one height below at
// (0, 1) and rises to (0, 0).
QPointF slideOffset(SlideDirection direction) {
    switch (direction) {
        case SlideDirection::up: return {0, 1};
        case SlideDirection::down: return {0, -1};
        case SlideDirection::left: return {1, 0};
        case SlideDirection::right: return {-1, 0};
    }
    return {};
}

AnimatedVisibility::AnimatedVisibility(bool visible, QWidget* child, SlideDirection direction, QWidget* parent)
    : QWidget(parent), child_(child), direction_(direction), visible_(visible) {
    setObjectName(QStringLiteral("animatedVisibility"));
    child_->setParent(this);
    // Visibility is set after the new parent, because setParent() hides a widget. The child is
    // used without a check and so must not be null.
    child_->setVisible(visible_);
    slide_ = new QPropertyAnimation(child_, "pos", this);
    slide_->setDuration(300);
    slide_->setEasingCurve(QEasingCurve::InOutCubic);
    // Once slid out, the child goes and the box takes no room.
    connect(slide_, &QPropertyAnimation::finished, this, [this] {
        // The child stays visible until the slide has ended, as hiding it earlier would cut the
        // movement short. updateGeometry() then makes the layout ask for the size again.
        if (!visible_) child_->hide();
        updateGeometry();
    });
}

QPoint AnimatedVisibility::offsetPoint() const {
    const QPointF unit = slideOffset(direction_);
    // The larger of the wanted and the actual size is used, so a stretched child also leaves the
    // box completely. A child of 120 by 40 with "up" gives (0, 40).
    const QSize size = child_->sizeHint().expandedTo(child_->size());
    return QPoint(qRound(unit.x() * size.width()), qRound(unit.y() * size.height()));
}

void AnimatedVisibility::setShown(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Stopping midway does not emit finished(), so an interrupted slide cannot hide the child
    // before the new one begins.
    slide_->stop();
    if (visible_) {
        child_->show();
        // The room is claimed before the slide in begins, while on the way out it is released only
        // at the end.
        updateGeometry();
        slide_->setStartValue(offsetPoint());
        slide_->setEndValue(QPoint(0, 0));
    } else {
        // Hiding starts from where the child is now, so turning round during a slide in does not
        // make it jump.
        slide_->setStartValue(child_->pos());
        slide_->setEndValue(offsetPoint());
    }
    slide_->start();
}

QSize AnimatedVisibility::sizeHint() const {
    // A child still sliding out is visible and keeps its room. The flag is tested as well because
    // isVisible() is false while a parent is hidden, and a shown child must report its size even
    // then.
    return child_->isVisible() || visible_ ? child_->sizeHint() : QSize(0, 0);
}

void AnimatedVisibility::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the size follows the box. The position belongs to the slide animation, and moving the
    // child here would disturb a running slide.
    child_->resize(size());
}

QString metricTileDecoration() { return QStringLiteral("border-radius: 12px; background: transparent; border: none;"); }

}  // namespace zt_widgets

#include "moc_status_chip.cpp"
