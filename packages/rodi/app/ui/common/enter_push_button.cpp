#include "rodi/app/ui/common/enter_push_button.h"

#include <QKeyEvent>

namespace rodi {

void EnterPushButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A held key repeats its press; as with Space, only the first clicks.
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace rodi
