#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "rodi/app/ui/common/enter_push_button.h"

namespace {

void press(QWidget* target, Qt::Key key, bool autoRepeat) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &down);
}

}  // namespace

// Enter held down sends the key again and again while it is down; like Space
// on any button, only the first press is a click, so a held key saves,
// accepts or posts once.
TEST(EnterPushButton, EnterAndReturnClickOnceEvenWhenHeld) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        rodi::EnterPushButton button(QStringLiteral("Save"));
        QSignalSpy clicks(&button, &QPushButton::clicked);
        press(&button, key, false);
        press(&button, key, true);
        press(&button, key, true);
        EXPECT_EQ(clicks.size(), 1) << "key " << key;
        press(&button, key, false);
        EXPECT_EQ(clicks.size(), 2) << "a second press of its own is a second click";
    }
}
