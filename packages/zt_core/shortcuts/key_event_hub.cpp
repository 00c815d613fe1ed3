#include "zt_core/shortcuts/key_event_hub.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace zt_core {

KeyEventHub& KeyEventHub::instance() {
    static KeyEventHub* hub = new KeyEventHub();  // lives as long as the application
    return *hub;
}

int KeyEventHub::addHandler(Handler handler) {
    if (!installed_ && qApp) {
        qApp->installEventFilter(this);
        installed_ = true;
    }
    const int id = nextId_++;
    handlers_.push_back(Entry{id, std::move(handler)});
    return id;
}

int KeyEventHub::addFallbackHandler(Handler handler) {
    const int id = addHandler(std::move(handler));
    handlers_.back().fallback = true;
    return id;
}

void KeyEventHub::removeHandler(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
}

namespace {
bool isAncestorOf(QObject* maybeAncestor, QObject* child) {
    for (QObject* o = child ? child->parent() : nullptr; o; o = o->parent()) {
        if (o == maybeAncestor) return true;
    }
    return false;
}
}  // namespace

bool KeyEventHub::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (!receiver->isWidgetType()) return false;
    if (receiver != QApplication::focusWidget() && event == lastEvent_ && isAncestorOf(receiver, lastReceiver_)) {
        return false;
    }
    lastEvent_ = event;
    lastReceiver_ = receiver;
    // A handler may delete the receiver (a key that closes or rebuilds the
    // page it was typed into): what is kept of it must not outlive it.
    const QPointer<QObject> kept(receiver);
    auto* key = static_cast<QKeyEvent*>(event);
    // A handler may add or remove handlers (a page opening or closing).
    const auto snapshot = handlers_;
    bool consumed = false;
    const QPointer<QObject> outer = std::exchange(current_, kept);
    for (const bool fallbacks : {false, true}) {
        if (fallbacks && consumed) break;
        for (const auto& entry : snapshot) {
            if (entry.fallback != fallbacks) continue;
            const bool alive =
                std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& e) { return e.id == entry.id; });
            if (alive && entry.handler(*key)) consumed = true;
        }
    }
    current_ = outer;
    // A handler may have sent keys of its own (the scanner giving back a
    // burst); the event that goes on to the parents is still this one.
    lastEvent_ = event;
    lastReceiver_ = kept;
    // Gone: nothing is left to deliver the key to.
    return consumed || !kept;
}

}  // namespace zt_core

#include "moc_key_event_hub.cpp"
