/*
 * Draws a bar of equal segments whose selected one is filled with the app's primary colour, and
 * reports taps through a callback. A tap changes nothing here: the owner answers it with
 * setSelectedSegment(), which records the old and the new segment and starts a 200 ms cross-fade.
 * Text and icon colours are set by restyle(), while outline, fill and dividers are painted by
 * paintEvent() beneath the transparent buttons. Both read the same inputs_, so a change of
 * selection or icons has to go through the setters to keep them in step.
 */
#include "rodi/app/ui/cart/widgets/dedo_dodi_segmented_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVariantAnimation>

#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "zt_app_shell/src/app_manager.h"
#include "zt_core/config/config_error.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::cart {

namespace {
// In logical pixels; restyle() multiplies it by the screen density.
constexpr int kIconSize = 16;
}  // namespace

// The colour is settled before the segments are built, because the closing restyle() already uses
// it for the labels.
DedoDodiSegmentedControl::DedoDodiSegmentedControl(Inputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("dedoDodiSegmentedControl"));
    // The app's primary colour, made opaque.
    try {
        primary_ = QColor::fromRgba(zt_app_shell::AppManager::instance().appConfig().appInfo.primaryColorValue());
    } catch (const zt_core::ConfigError&) {
        // No configuration loaded (an element shown on its own): the theme's.
        primary_ = zt_widgets::themePrimary();
    }
    // The fill sets its own alpha on a copy while it fades, so the base colour has to start fully
    // opaque.
    primary_.setAlpha(255);
    setFixedHeight(zt_core::ContextExt::isMobile(parent ? parent : this) ? 40 : 48);
    zt_widgets::ensureWidgetAssets();
    // Runs from 0 to 1 as the share of the fade that is done; each step only repaints and leaves
    // the labels alone.
    fillAnimation_ = new QVariantAnimation(this);
    fillAnimation_->setDuration(200);
    fillAnimation_->setEasingCurve(QEasingCurve::InOutCubic);
    fillAnimation_->setStartValue(0.0);
    fillAnimation_->setEndValue(1.0);
    connect(fillAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        fillProgress_ = v.toDouble();
        update();
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 1, 1, 1);
    row->setSpacing(0);
    for (std::size_t i = 0; i < inputs_.segmentLabels.size(); ++i) {
        auto* button = new QPushButton(this);
        // Segments are named by position, "segment0", "segment1" and so on, while the labels
        // inside share one name and are looked up per button.
        button->setObjectName(QStringLiteral("segment%1").arg(i));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto* inside = new QHBoxLayout(button);
        inside->setContentsMargins(4, 0, 4, 0);
        inside->setSpacing(6);
        inside->addStretch(1);
        auto* label = new QLabel(button);
        label->setObjectName(QStringLiteral("segmentLabel"));
        // The label lies over the button, so it has to let the mouse through or a tap on the text
        // would not reach the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(label);
        auto* icon = new QLabel(button);
        icon->setObjectName(QStringLiteral("segmentIcon"));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(icon);
        inside->addStretch(1);
        const int index = static_cast<int>(i);
        // The index is captured by value. The callback also fires for the segment already
        // selected, and the selection stays as it is until the owner sets it.
        connect(button, &QPushButton::clicked, this, [this, index] {
            if (inputs_.onSegmentSelected) inputs_.onSegmentSelected(index);
        });
        row->addWidget(button, 1);
        segments_.push_back(button);
    }
    restyle();
}

// Answers null for an index outside the bar. The painting relies on this for previousSegment_,
// which is -1 until the first change.
QPushButton* DedoDodiSegmentedControl::segment(int index) const {
    return index >= 0 && index < static_cast<int>(segments_.size()) ? segments_[index] : nullptr;
}

// Going from 0 to 2 stores 0 as previous and 2 as selected, then restarts the progress at 0, so
// the first frame still shows segment 0 filled. The labels switch colour at once through restyle()
// while the fill fades.
void DedoDodiSegmentedControl::setSelectedSegment(int index) {
    if (index == inputs_.selectedSegment) return;
    previousSegment_ = inputs_.selectedSegment;
    inputs_.selectedSegment = index;
    fillAnimation_->stop();
    if (isVisible()) {
        fillProgress_ = 0.0;
        fillAnimation_->start();
    } else {
        // A hidden bar skips the fade and is complete when it next appears.
        fillProgress_ = 1.0;
    }
    restyle();
}

// The geometry comes from the layout, so the fill follows a resize without being stored; an
// unknown index gives an empty rectangle.
QRect DedoDodiSegmentedControl::fillRect(int index) const {
    const QPushButton* button = segment(index);
    return button ? button->geometry() : QRect();
}

void DedoDodiSegmentedControl::setSegmentIcons(std::vector<std::optional<QString>> icons) {
    if (icons == inputs_.segmentIcons) return;  // restyling is not free; the page asks on every cart change
    inputs_.segmentIcons = std::move(icons);
    restyle();
}

// The icon list may be shorter than the label list; a segment beyond its end simply has no icon.
std::optional<QString> DedoDodiSegmentedControl::segmentIcon(int index) const {
    return index >= 0 && index < static_cast<int>(inputs_.segmentIcons.size()) ? inputs_.segmentIcons[index]
                                                                                  : std::nullopt;
}

bool DedoDodiSegmentedControl::dividerAfter(int index) const {
    return segmentHasDividerAfter(index, inputs_.selectedSegment, static_cast<int>(segments_.size()));
}

// Brings every segment in line with inputs_. It finds the labels by the object names given in the
// constructor, so those names have to stay the same in both places.
void DedoDodiSegmentedControl::restyle() {
    const int count = static_cast<int>(segments_.size());
    for (int i = 0; i < count; ++i) {
        const bool selected = i == inputs_.selectedSegment;
        const std::optional<QString> icon =
            i < static_cast<int>(inputs_.segmentIcons.size()) ? inputs_.segmentIcons[i] : std::nullopt;
        auto* label = segments_[i]->findChild<QLabel*>(QStringLiteral("segmentLabel"));
        auto* iconLabel = segments_[i]->findChild<QLabel*>(QStringLiteral("segmentIcon"));
        label->setText(inputs_.segmentLabels[i]);
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; font-weight: 600; font-size: 13px; background: transparent; }")
                                 .arg(selected ? QStringLiteral("white") : primary_.name()));
        iconLabel->setStyleSheet(QStringLiteral("QLabel { background: transparent; }"));
        if (icon) {
            // Drawn at the screen's density so the picture stays sharp; the
            // tint follows the segment (white on the fill, blue beside it).
            const qreal density = devicePixelRatioF();
            // At a density of 1.5 the picture is rendered at 24 by 24 pixels; setting the same
            // ratio on it below makes it take up 16 by 16 again.
            const QSize pixels = QSize(kIconSize, kIconSize) * density;
            QPixmap picture = QPixmap::fromImage(zt_core::SvgIcon::render(
                zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/") + *icon + QStringLiteral(".svg"),
                                               QStringLiteral("zt_widgets")),
                pixels, selected ? QColor(Qt::white) : QColor(0xFF1D4ED8u)));
            picture.setDevicePixelRatio(density);
            iconLabel->setPixmap(picture);
        } else {
            iconLabel->clear();
        }
        iconLabel->setVisible(icon.has_value());
        // The fill is drawn by the bar under the segments (a flat button draws no background).
        segments_[i]->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    }
    update();
}

void DedoDodiSegmentedControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one pixel pen is centred on its path, so the half pixel inset puts the line on whole
    // pixels and keeps it inside the widget.
    const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(primary_, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(outline, 8, 8);
    {
        // The fill keeps to the bar's rounded outline, so the first and last
        // segments get its outer corners.
        QPainterPath clip;
        clip.addRoundedRect(outline, 8, 8);
        p.save();
        p.setClipPath(clip);
        p.setPen(Qt::NoPen);
        // Skips a segment that does not exist or is fully faded, so callers need not check either.
        const auto fill = [&](int index, double opacity) {
            if (opacity <= 0 || !segment(index)) return;
            QColor c = primary_;
            c.setAlphaF(opacity);
            p.setBrush(c);
            p.drawRect(fillRect(index));
        };
        // At a progress of 0.25 the old segment is painted at 0.75 opacity and the new one at
        // 0.25. Once the progress reaches 1 the old segment is left out.
        if (fillProgress_ < 1.0) fill(previousSegment_, 1.0 - fillProgress_);
        fill(inputs_.selectedSegment, fillProgress_);
        p.restore();
        // The outline is drawn again because the fill covers its inner edge at the rounded
        // corners. The dividers below use this pen too.
        p.setPen(QPen(primary_, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outline, 8, 8);
    }
    for (int i = 0; i < static_cast<int>(segments_.size()); ++i) {
        if (!dividerAfter(i)) continue;
        // QRect::right() is left + width - 1, so a segment at 1 with width 100 ends at 100 and its
        // divider stands at 101, where the next one begins.
        const int x = segments_[i]->geometry().right() + 1;
        p.drawLine(QPointF(x, 6), QPointF(x, height() - 6));
    }
}

}  // namespace rodi::cart

#include "moc_dedo_dodi_segmented_control.cpp"
