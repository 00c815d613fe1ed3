#pragma once

// A push button that Enter and Return take as a click, as Space does: outside
// a QDialog a plain QPushButton ignores them, and a keyboard user expects the
// key that confirms to press what holds the focus.

#include <QPushButton>

namespace rodi {

class EnterPushButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace rodi
