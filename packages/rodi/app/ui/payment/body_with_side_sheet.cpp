#include "rodi/app/ui/payment/body_with_side_sheet.h"

#include <QHBoxLayout>
#include <QVariantAnimation>

namespace rodi {

ShrinkableSize::ShrinkableSize(QWidget* child, int width, bool open, QWidget* parent)
    : QWidget(parent), child_(child), width_(width), open_(open), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("shrinkableSize"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    child_->setParent(this);
    child_->setFixedWidth(width_);
    layout->addWidget(child_);
    animation_->setDuration(durationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyProgress(value.toDouble()); });
    animation_->setCurrentTime(open ? durationMs : 0);
    applyProgress(open ? 1.0 : 0.0);
}

void ShrinkableSize::setOpen(bool open) {
    open_ = open;
    const auto direction = open ? QAbstractAnimation::Forward : QAbstractAnimation::Backward;
    if (animation_->state() == QAbstractAnimation::Running) {
        // Turning round half-way goes back from where the slide is.
        animation_->setDirection(direction);
        return;
    }
    const int at = animation_->currentTime();
    if ((open && at >= durationMs) || (!open && at <= 0)) return;
    animation_->setDirection(direction);
    animation_->start();
    animation_->setCurrentTime(at);
}

double ShrinkableSize::progress() const { return animation_->currentValue().toDouble(); }

void ShrinkableSize::applyProgress(double value) {
    const int width = static_cast<int>(width_ * value + 0.5);
    setFixedWidth(width);
    child_->setVisible(width > 0);
}

BodyWithSideSheet::BodyWithSideSheet(QWidget* body, int sideSheetWidth, QWidget* sideSheet, bool open,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("bodyWithSideSheet"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(body, 1, Qt::AlignTop);
    sheet_ = new ShrinkableSize(sideSheet, sideSheetWidth, open, this);
    row->addWidget(sheet_, 0);
}

}  // namespace rodi

#include "moc_body_with_side_sheet.cpp"
