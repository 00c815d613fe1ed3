#include "zt_websocket/maintainers/composite_connection_maintainer.h"

namespace zt_websocket {

CompositeConnectionMaintainer::CompositeConnectionMaintainer(
    std::vector<std::shared_ptr<WebSocketConnectionMaintainer>> maintainers)
    : maintainers_(std::move(maintainers)) {}

// Each step holds its maintainer by value: the list is not touched while a
// step waits.
QCoro::Task<void> CompositeConnectionMaintainer::onConnected(bool connected, ReconnectRequest request, SendObject send) {
    const auto list = maintainers_;
    for (const auto& maintainer : list) {
        auto step = maintainer->onConnected(connected, request, send);
        co_await std::move(step);
    }
}

QCoro::Task<void> CompositeConnectionMaintainer::onMessage(bool connected, zt_core::Json object, SendObject send) {
    const auto list = maintainers_;
    for (const auto& maintainer : list) {
        auto step = maintainer->onMessage(connected, object, send);
        co_await std::move(step);
    }
}

QCoro::Task<void> CompositeConnectionMaintainer::onDisconnected() {
    const auto list = maintainers_;
    for (const auto& maintainer : list) {
        auto step = maintainer->onDisconnected();
        co_await std::move(step);
    }
}

}  // namespace zt_websocket
