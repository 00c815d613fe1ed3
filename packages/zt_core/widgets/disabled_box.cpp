#include "zt_core/widgets/disabled_box.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace zt_core {

DisabledBox::DisabledBox(QWidget* child, bool disabled, double opacity, std::function<void()> onDisabledTap,
                         QWidget* parent)
    : QWidget(parent), child_(child), opacity_(opacity), onDisabledTap_(std::move(onDisabledTap)) {
    setObjectName(QStringLiteral("disabledBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    // A transparent pane over the child takes the clicks while blocked.
    shield_ = new QWidget(this);
    shield_->setObjectName(QStringLiteral("disabledBoxShield"));
    shield_->installEventFilter(this);
    installEventFilter(this);
    setDisabledState(disabled);
}

void DisabledBox::setDisabledState(bool disabled) {
    disabled_ = disabled;
    if (disabled) {
        auto* effect = new QGraphicsOpacityEffect(child_);
        effect->setOpacity(opacity_);
        child_->setGraphicsEffect(effect);
        child_->setFocusPolicy(Qt::NoFocus);
        shield_->setGeometry(rect());
        shield_->show();
        shield_->raise();
    } else {
        child_->setGraphicsEffect(nullptr);
        shield_->hide();
    }
}

bool DisabledBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::Resize) shield_->setGeometry(rect());
    if (watched == shield_ && event->type() == QEvent::MouseButtonRelease && disabled_ && onDisabledTap_) {
        onDisabledTap_();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zt_core
