/*
 * Posts at most one pending event to itself and runs the stored action when it arrives.
 */
#include "rodi/app/ui/billing/after_repaint_call.h"

#include <QCoreApplication>
#include <QEvent>

namespace rodi {

namespace {
constexpr QEvent::Type kCallType = static_cast<QEvent::Type>(QEvent::User + 177);
}

AfterRepaintCall::AfterRepaintCall(std::function<void()> action, QObject* parent)
    : QObject(parent), action_(std::move(action)) {}

void AfterRepaintCall::schedule() {
    if (posted_) return;
    posted_ = true;
    // Qt::LowEventPriority is -1, so this event goes at -2.
    QCoreApplication::postEvent(this, new QEvent(kCallType), Qt::LowEventPriority - 1);
}

bool AfterRepaintCall::event(QEvent* event) {
    if (event->type() != kCallType) return QObject::event(event);
    // Cleared before the action runs, so a schedule() made inside it posts again.
    posted_ = false;
    if (action_) action_();
    return true;
}

}  // namespace rodi
