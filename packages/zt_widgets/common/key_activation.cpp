/*
 * Makes a drawn widget work from the keyboard through an event filter held as its direct child.
 * Members of a group find each other by walking their common parent's children and looking up each
 * one's filter with of, so there is no central list to keep in step. The focusedLast_ flags
 * together remember where Tab should come back to, and FocusIn keeps at most one of them set in a
 * group. Arrows move inside the group by geometry, while Tab follows the window's focus chain past
 * the members.
 */
#include "zt_widgets/common/key_activation.h"

#include <cstdlib>
#include <limits>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QWidget>

namespace zt_widgets {

KeyActivation::KeyActivation(QWidget* control, std::function<void()> action, KeyActivationOptions options)
    : QObject(control), control_(control), action_(std::move(action)), options_(std::move(options)) {
    setObjectName(QStringLiteral("keyActivation"));
    // metaObject gives the name of the class that declares Q_OBJECT, so a subclass without the
    // macro shares its base class's group.
    if (options_.group.isEmpty()) options_.group = QString::fromLatin1(control->metaObject()->className());
}

KeyActivation* KeyActivation::enable(QWidget* control, std::function<void()> action, KeyActivationOptions options) {
    if (!control) return nullptr;
    // A second call swaps the action and drops the new options, so the group and frame stay as
    // first set. This also keeps it to one filter per control, which of relies on.
    if (KeyActivation* existing = of(control)) {
        existing->setAction(std::move(action));
        return existing;
    }
    auto* filter = new KeyActivation(control, std::move(action), std::move(options));
    // Tab reaches it; a tap does not move the focus away from a field.
    control->setFocusPolicy(Qt::TabFocus);
    control->installEventFilter(filter);
    return filter;
}

KeyActivation* KeyActivation::of(const QWidget* control) {
    if (!control) return nullptr;
    // Direct children only: a search of the whole subtree could return the filter of a control
    // nested inside this one.
    return control->findChild<KeyActivation*>(QStringLiteral("keyActivation"), Qt::FindDirectChildrenOnly);
}

// True for the control itself as well, so callers that want the others must exclude it. Null is
// accepted, which lets the loops pass a failed cast of a child that is no widget.
bool KeyActivation::isMember(const QWidget* widget) const {
    if (!widget || widget->parentWidget() != control_->parentWidget()) return false;
    const KeyActivation* other = of(widget);
    return other && other->options_.group == options_.group;
}

bool KeyActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != control_) return false;
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
            switch (key->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Space:
                case Qt::Key_Select: {
                    // A repeat is swallowed, not passed on, so a held key does not act on a parent
                    // either.
                    if (key->isAutoRepeat()) return true;
                    // The action may delete the control and this filter.
                    const std::function<void()> action = action_;
                    if (action && control_->isEnabled()) action();
                    return true;
                }
                case Qt::Key_Tab:
                    if (key->modifiers() & Qt::ShiftModifier) return leaveGroup(false);
                    return leaveGroup(true);
                case Qt::Key_Backtab:
                    return leaveGroup(false);
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Up:
                case Qt::Key_Down:
                    if (!options_.arrows || (key->modifiers() & Qt::ShiftModifier)) return false;
                    // The key counts as handled even when there is no neighbour in that direction,
                    // so at the edge of a grid an arrow does not scroll the area around it.
                    moveByArrow(key->key());
                    return true;
                default:
                    return false;
            }
        }
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            QWidget* parent = control_->parentWidget();
            // Only Tab and Backtab redirect; a focus set by an arrow or by code stays where it was
            // put.
            if (parent && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
                // Coming back to the group by Tab: to the member left last.
                for (QObject* child : parent->children()) {
                    auto* sibling = qobject_cast<QWidget*>(child);
                    if (sibling == control_ || !isMember(sibling) || !sibling->isVisible() || !sibling->isEnabled())
                        continue;
                    if (of(sibling)->focusedLast_) {
                        // This sends the sibling its own FocusIn with the same reason. There no
                        // other member is marked, so it goes on to mark itself, and this control
                        // must return without touching the flags.
                        sibling->setFocus(reason);
                        return false;
                    }
                }
            }
            // Hidden and disabled members are cleared too; otherwise an old mark could take the
            // focus back once its widget is shown again.
            if (parent) {
                for (QObject* child : parent->children()) {
                    auto* sibling = qobject_cast<QWidget*>(child);
                    if (isMember(sibling)) of(sibling)->focusedLast_ = false;
                }
            }
            focusedLast_ = true;
            for (QWidget* up = parent; up; up = up->parentWidget()) {
                if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
                    if (scroll->widget() && scroll->widget()->isAncestorOf(control_)) {
                        scroll->ensureWidgetVisible(control_, 8, 8);
                        // The innermost scroll area that holds the control is the one scrolled;
                        // outer ones are left as they are.
                        break;
                    }
                }
            }
            control_->update();
            return false;
        }
        case QEvent::FocusOut:
            control_->update();
            return false;
        case QEvent::Paint:
            // Calling event directly does not pass through the event filters, so this does not
            // recurse. The cast is needed because QWidget declares event as protected while
            // QObject has it public. Returning true then stops a second painting that would cover
            // the frame.
            if (!control_->hasFocus()) return false;
            // The control paints itself first; the frame goes over it.
            static_cast<QObject*>(control_)->event(event);
            paintFrame();
            return true;
        default:
            return false;
    }
}

void KeyActivation::paintFrame() {
    QPainter painter(control_);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(options_.frameColor);
    pen.setWidthF(2.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The 2.5 px pen is centred on the line, so with an inset of 1.5 it covers from 0.25 to 2.75
    // px and is not clipped at the edge.
    const QRectF frame = QRectF(control_->rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawRoundedRect(frame, options_.frameRadius, options_.frameRadius);
}

void KeyActivation::moveByArrow(int key) {
    QWidget* parent = control_->parentWidget();
    if (!parent) return;
    const QPoint from = control_->geometry().center();
    QWidget* best = nullptr;
    long long bestScore = std::numeric_limits<long long>::max();
    for (QObject* child : parent->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (sibling == control_ || !isMember(sibling) || !sibling->isVisible() || !sibling->isEnabled()) continue;
        const QPoint to = sibling->geometry().center();
        const int dx = to.x() - from.x();
        const int dy = to.y() - from.y();
        int along = 0;
        int across = 0;
        switch (key) {
            case Qt::Key_Right: along = dx; across = dy; break;
            case Qt::Key_Left: along = -dx; across = dy; break;
            case Qt::Key_Down: along = dy; across = dx; break;
            default: along = -dy; across = dx; break;
        }
        // Zero is excluded with the negatives, so a widget straight above or below is no candidate
        // for Left or Right.
        if (along <= 0) continue;
        // The nearest in the direction, the one in line before one beside it.
        const long long score = static_cast<long long>(along) + 3LL * std::abs(across);
        if (score < bestScore) {
            bestScore = score;
            best = sibling;
        }
    }
    // Not a Tab reason, or FocusIn would send the focus straight back to the member being left.
    if (best) best->setFocus(Qt::OtherFocusReason);
}

bool KeyActivation::leaveGroup(bool forward) {
    QWidget* parent = control_->parentWidget();
    // Looks at the ancestors too, so a focusable child inside a tile counts as part of the group
    // and is skipped.
    const auto insideMember = [this, parent](QWidget* w) {
        for (QWidget* up = w; up && up != parent; up = up->parentWidget()) {
            if (up == control_ || isMember(up)) return true;
        }
        return false;
    };
    QWidget* w = control_;
    for (int steps = 0; steps < 100000; ++steps) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // The chain is a ring: being back at the start means there is no other stop, and false
        // leaves the key to the usual Tab handling.
        if (!w || w == control_) return false;
        if (w->window() != control_->window() || w->focusProxy()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled()) continue;
        if (insideMember(w)) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

}  // namespace zt_widgets

#include "moc_key_activation.cpp"
