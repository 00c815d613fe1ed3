/*
 * Draws the held-orders strip as one row, a count label that takes the spare width and a flat
 * button, and slides it by animating its own maximum height. It starts hidden; slide() records the
 * wanted side in wanted_ and starts the one animation, whose end either hides the strip or leaves
 * it open.
 */
#include "rodi/app/ui/billing/widgets/hold_order_count_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>

#include "zt_l10n/app_localizations.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

HoldOrderCountWidget::HoldOrderCountWidget(int count, QString orderTypeFilter,
                                           std::function<void(const QString&)> onViewAll, QWidget* parent)
    : QWidget(parent), count_(count), filter_(std::move(orderTypeFilter)), onViewAll_(std::move(onViewAll)) {
    setObjectName(QStringLiteral("billingHoldOrderStrip"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("#billingHoldOrderStrip { background:#FEF4E8; border-radius:6px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("billingHoldOrderStripText"));
    row->addWidget(text_, 1);
    auto* viewAll = new QPushButton(zt_widgets::textsOf(this)->view_all(), this);
    viewAll->setObjectName(QStringLiteral("billingHoldOrderViewAll"));
    viewAll->setFlat(true);
    connect(viewAll, &QPushButton::clicked, this, [this] {
        if (onViewAll_) onViewAll_(filter_);
    });
    row->addWidget(viewAll);
    animation_ = new QPropertyAnimation(this, "maximumHeight", this);
    animation_->setDuration(slideMs);
    // One handler ends both directions, so it reads wanted_ as it is at that moment. Lifting the
    // cap afterwards lets an open strip follow its layout again.
    connect(animation_, &QPropertyAnimation::finished, this, [this] {
        if (!wanted_) hide();
        setMaximumHeight(QWIDGETSIZE_MAX);
    });
    setCount(count);
    hide();  // until it slides in
}

QString HoldOrderCountWidget::text() const { return text_->text(); }

void HoldOrderCountWidget::setCount(int count) {
    count_ = count;
    text_->setText(zt_widgets::textsOf(this)->hold_order_count(count));
}

void HoldOrderCountWidget::slide(bool shown) {
    // Asking again for the same side leaves a running slide alone, and a new strip ignores
    // slide(false).
    if (shown == wanted_) return;
    wanted_ = shown;
    const int full = sizeHint().height();
    animation_->stop();
    if (shown) {
        setMaximumHeight(0);
        show();
        animation_->setStartValue(0);
        animation_->setEndValue(full);
    } else {
        // Turned back at 12 px of 30, the strip shrinks from 12 instead of jumping to its full
        // height first.
        animation_->setStartValue(height());
        animation_->setEndValue(0);
    }
    animation_->start();
}

}  // namespace rodi

#include "moc_hold_order_count_widget.cpp"
