#pragma once

#include <QEvent>
#include <QObject>

#include "zt_logging/engine/guarded_zone.h"

namespace zt_logging {

// The application object with every event delivery in the guarded zone. An
// exception that leaves a slot or an event handler would otherwise climb into
// Qt's event loop, which is not exception-safe, and end the program with
// nothing in the logs; here it is logged at fatal ("Unhandled zoned error",
// tag "EventLoop"), the event counts as not handled, and the loop goes on.
// App is QCoreApplication, QGuiApplication or QApplication: only the code that
// makes the application names the widget one.
template <typename App>
class GuardedApplication : public App {
public:
    using App::App;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        runGuarded([&] { handled = App::notify(receiver, event); }, QStringLiteral("EventLoop"));
        return handled;
    }
};

}  // namespace zt_logging
