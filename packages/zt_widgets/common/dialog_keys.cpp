/*
 * Gives a dialog Enter and Escape through an event filter that install puts on it. A key press
 * gets here once the focused field has declined it; Enter then goes to a focused button inside the
 * dialog or else to the accept callback, and Escape to the cancel callback. Returning true ends
 * the key here, false lets it travel on.
 */
#include "zt_widgets/common/dialog_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zt_widgets {

DialogKeys::DialogKeys(QWidget* dialog, std::function<void()> accept, std::function<void()> cancel)
    : QObject(dialog), dialog_(dialog), accept_(std::move(accept)), cancel_(std::move(cancel)) {}

DialogKeys* DialogKeys::install(QWidget* dialog, std::function<void()> accept, std::function<void()> cancel) {
    if (!dialog) return nullptr;
    auto* keys = new DialogKeys(dialog, std::move(accept), std::move(cancel));
    dialog->installEventFilter(keys);
    return keys;
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event) {
    // The keys its fields left alone come up to the dialog itself.
    if (watched != dialog_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift is not in the mask, so Shift+Enter acts as Enter.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            if (key->isAutoRepeat()) return true;
            QWidget* focused = QApplication::focusWidget();
            // Either may close the dialog and delete this filter.
            if (auto* button = qobject_cast<QAbstractButton*>(focused); button && dialog_->isAncestorOf(button)) {
                if (button->isEnabled()) button->click();
                return true;
            }
            // A local copy, so the function object outlives the filter if the call deletes it;
            // accept_ itself would be destroyed while running.
            const std::function<void()> accept = accept_;
            if (accept) accept();
            return true;
        }
        case Qt::Key_Escape: {
            if (!cancel_) return false;
            if (key->isAutoRepeat()) return true;
            const std::function<void()> cancel = cancel_;
            cancel();
            return true;
        }
        default:
            return false;
    }
}

}  // namespace zt_widgets

#include "moc_dialog_keys.cpp"
