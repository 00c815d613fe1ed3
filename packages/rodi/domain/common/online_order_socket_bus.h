#pragma once

#include <QObject>

namespace rodi {

// The process-wide notice that an integration produced something new for
// the online orders (an aggregator order, a web-store order): the screens
// that list online orders listen and fetch again. It carries nothing.
class OnlineOrderSocketBus : public QObject {
    Q_OBJECT
public:
    static OnlineOrderSocketBus& instance();
    static void notify() { emit instance().onlineOrderSocketEvent(); }

signals:
    void onlineOrderSocketEvent();
};

}  // namespace rodi
