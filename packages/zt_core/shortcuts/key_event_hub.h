#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>

class QKeyEvent;

namespace zt_core {

// The one application-wide keyboard hook. Every registered handler sees every
// key event of the process, in registration order, and returns whether it
// consumed it; a consumed event never reaches the focused widget. The filter
// installs itself on the application with the first handler.
class KeyEventHub : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(QKeyEvent&)>;

    static KeyEventHub& instance();

    // The id removes the handler again.
    int addHandler(Handler handler);
    // A handler that sees only what every other handler left alone, after
    // them (Enter pressing the focused button: never the Enter that ends a
    // scanner's burst, whichever handler was registered first).
    int addFallbackHandler(Handler handler);
    void removeHandler(int id);
    // The widget the key being handed out was sent to (the focused one for a
    // key typed on the keyboard); null outside a handler.
    QObject* receiver() const { return current_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    KeyEventHub() = default;
    struct Entry {
        int id;
        Handler handler;
        bool fallback = false;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
    bool installed_ = false;
    // An unconsumed key event climbs the parent chain and passes the filter at
    // each step; only its first delivery is handed out. The receiver may be
    // deleted before the next event, whose address may be the last one's.
    const QEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
    QPointer<QObject> current_;
};

}  // namespace zt_core
