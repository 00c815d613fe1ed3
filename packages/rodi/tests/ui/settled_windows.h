#pragma once

#include <QAbstractAnimation>
#include <QApplication>
#include <QWidget>

#include "zt_testing/test_support.h"

namespace rodi_testing {

// Lets every slide and fade of the open windows end, for a screenshot (a page
// or a dialog half way in is no picture of the screen); a looping animation (a
// spinner) is part of the screen. An animation ends by the clock, so the window
// only has to cover late frames of a loaded machine.
inline void waitForSettledWindows() {
    zt_testing::spinWithin(
        [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible()) continue;
                for (const QAbstractAnimation* a : window->findChildren<QAbstractAnimation*>()) {
                    if (a->state() == QAbstractAnimation::Running && a->loopCount() != -1) return false;
                }
            }
            return true;
        },
        3000);
}

}  // namespace rodi_testing
