#pragma once

// The animations' clock, moved by the test: the customer display's glides,
// fades and the loading ring step frame by frame, whatever the machine's load.

#include <QAnimationDriver>
#include <QCoreApplication>

#include "zt_testing/condition_ref.h"

class CfdAnimationDriver : public QAnimationDriver {
public:
    // The time since the clock last started, as Qt reads a driver's.
    qint64 elapsed() const override { return now_; }
    // A frame at a time; an animation started since the last frame joins
    // the clock on the event loop, so the queue is run first.
    void step(int ms) {
        QCoreApplication::processEvents();
        for (int done = 0; done < ms; done += 16) {
            now_ += qMin(16, ms - done);
            advanceAnimation();
        }
    }

    // Frame by frame until `done`, for at most a second of the clock.
    bool stepUntil(zt_testing::ConditionRef done) {
        for (int frame = 0; frame < 60 && !done(); ++frame) step(16);
        return done();
    }

protected:
    void start() override {
        now_ = 0;
        QAnimationDriver::start();
    }

private:
    qint64 now_ = 0;
};
