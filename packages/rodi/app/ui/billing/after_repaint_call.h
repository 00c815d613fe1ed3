#pragma once

// A call made once a turn, after the repaint asked for in that turn: the
// event it posts sits below the repaint's priority, so work that can wait for
// the frame (the customer display's copy of every line of the cart) runs once
// the scanned line is on screen, and once however many states came in the
// turn.

#include <functional>

#include <QObject>

namespace rodi {

class AfterRepaintCall : public QObject {
public:
    AfterRepaintCall(std::function<void()> action, QObject* parent);

    // Asks for the call; asking again before it runs changes nothing.
    void schedule();
    bool scheduled() const { return posted_; }

protected:
    bool event(QEvent* event) override;

private:
    std::function<void()> action_;
    bool posted_ = false;
};

}  // namespace rodi
