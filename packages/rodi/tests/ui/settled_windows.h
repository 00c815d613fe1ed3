#pragma once

#include <QAbstractAnimation>
#include <QApplication>
#include <QEvent>
#include <QLabel>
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

// The program shows one alert at a time, and a cashier's next tap or key
// comes after the one before had its seconds; a test's steps come within
// milliseconds, so the plain snack bars of its earlier steps would still stand
// in its picture, one over another. This notes each tap and key and each snack
// bar shown, so a picture can leave out what came before the last input.
class AlertPictureTracker : public QObject {
public:
    static constexpr const char* kShownAt = "ztPictureShownAt";
    qint64 lastInput = 0;

    static AlertPictureTracker& instance() {
        static AlertPictureTracker* tracker = [] {
            auto* t = new AlertPictureTracker;
            QCoreApplication::instance()->installEventFilter(t);
            return t;
        }();
        return *tracker;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
                lastInput = ++tick_;
                break;
            case QEvent::Show:
                if (watched->objectName() == QLatin1String("snackBar")) watched->setProperty(kShownAt, ++tick_);
                break;
            default:
                break;
        }
        return false;
    }

private:
    qint64 tick_ = 0;
};

// Before a picture: the snack bars shown before the last tap or key are
// hidden, and of those after it only the newest stays, as the program would
// show it. Hidden, not closed: a test still reads their texts afterwards.
inline void hideEarlierAlerts() {
    const qint64 lastInput = AlertPictureTracker::instance().lastInput;
    const auto shownAt = [](const QLabel* bar) { return bar->property(AlertPictureTracker::kShownAt).toLongLong(); };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        const QList<QLabel*> bars = window->findChildren<QLabel*>(QStringLiteral("snackBar"));
        QLabel* newest = nullptr;
        for (QLabel* bar : bars) {
            if (bar->isVisible() && shownAt(bar) >= lastInput && (!newest || shownAt(bar) >= shownAt(newest))) newest = bar;
        }
        for (QLabel* bar : bars) {
            if (bar != newest && bar->isVisible()) bar->hide();
        }
    }
}

}  // namespace rodi_testing
