#include "zt_core/widgets/disabled_box.h"

#include <algorithm>

#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zt_core {

DisabledBox::DisabledBox(QWidget* child, bool disabled, double opacity, std::function<void()> onDisabledTap,
                         HitTestBehavior hitTest, QWidget* parent)
    : QWidget(parent), child_(child), opacity_(opacity), onDisabledTap_(std::move(onDisabledTap)), hitTest_(hitTest) {
    setObjectName(QStringLiteral("disabledBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    child_->installEventFilter(this);
    installEventFilter(this);
    setDisabledState(disabled);
}

void DisabledBox::setDisabledState(bool disabled) {
    if (disabled == disabled_ && (shield_ ? shield_->isHidden() != disabled : !disabled)) return;
    disabled_ = disabled;
    pressed_ = false;
    if (disabled) {
        if (!shield_) {
            // A transparent pane over the child takes the clicks while
            // blocked. Made the first time it is needed: a box that is never
            // blocked (the steppers of a long cart, one per line) does not
            // carry a widget it never shows.
            shield_ = new QWidget(this);
            shield_->setObjectName(QStringLiteral("disabledBoxShield"));
            shield_->installEventFilter(this);
        }
        blockKeys();
        placeShield();
        shield_->show();
        shield_->raise();
    } else {
        if (shield_) shield_->hide();
        restoreKeys();
    }
}

void DisabledBox::placeShield() {
    shield_->setGeometry(hitTest_ == HitTestBehavior::deferToChild ? child_->geometry() : rect());
}

void DisabledBox::blockKeys() {
    savedFocus_.clear();
    blockKeysOf(child_);
}

void DisabledBox::blockKeysOf(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w == shield_) continue;
        const bool known = std::any_of(savedFocus_.begin(), savedFocus_.end(),
                                       [w](const auto& saved) { return saved.first == w; });
        if (known) continue;
        savedFocus_.emplace_back(w, w->focusPolicy());
        w->setFocusPolicy(Qt::NoFocus);
        if (w != child_) w->installEventFilter(this);
        if (w->hasFocus()) w->clearFocus();
    }
}

void DisabledBox::restoreKeys() {
    for (auto& [w, policy] : savedFocus_) {
        if (!w) continue;
        w->setFocusPolicy(policy);
        if (w != child_) w->removeEventFilter(this);
    }
    savedFocus_.clear();
}

bool DisabledBox::handleShieldMouse(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed_ = true;
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const bool tap = pressed_ && shield_->rect().contains(mouse->position().toPoint());
            pressed_ = false;
            if (tap && onDisabledTap_) onDisabledTap_();
            break;
        }
        default:
            return false;
    }
    if (hitTest_ == HitTestBehavior::translucent) {
        // Let the press and release go on to the widgets behind the box.
        event->ignore();
        return false;
    }
    event->accept();
    return true;
}

bool DisabledBox::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == this || watched == child_) && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        if (disabled_) placeShield();
    }
    if (shield_ && watched == shield_ && disabled_) {
        if (event->type() == QEvent::Paint) {
            // The child is dimmed by a veil of the ground's colour over it
            // (the same blend as drawing it at `opacity_` over that ground),
            // not by an opacity effect: under a real window system such an
            // effect let the pixels of the page shown before show through.
            QColor veil = palette().color(QPalette::Window);
            veil.setAlphaF(static_cast<float>(std::clamp(1.0 - opacity_, 0.0, 1.0)));
            QPainter painter(shield_);
            painter.fillRect(shield_->rect(), veil);
            return true;
        }
        return handleShieldMouse(event);
    }
    if (disabled_ && watched != this && watched != shield_) {
        switch (event->type()) {
            case QEvent::ChildAdded:
            case QEvent::ChildPolished: {
                // A widget the child builds while blocked (tiles laid out anew
                // for a narrower window, rows loaded later) is blocked as well.
                // Taken once polished: a widget still being constructed may set
                // its own focus rule after it is added.
                QObject* added = static_cast<QChildEvent*>(event)->child();
                if (added && added->isWidgetType()) {
                    auto* widget = static_cast<QWidget*>(added);
                    if (event->type() == QEvent::ChildPolished || widget->testAttribute(Qt::WA_WState_Polished)) {
                        blockKeysOf(widget);
                    }
                }
                break;
            }
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::InputMethod:
                return true;
            case QEvent::FocusIn:
                // Focus set by code (setFocus ignores the focus policy) is given back.
                static_cast<QWidget*>(watched)->clearFocus();
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace zt_core

#include "moc_disabled_box.cpp"
