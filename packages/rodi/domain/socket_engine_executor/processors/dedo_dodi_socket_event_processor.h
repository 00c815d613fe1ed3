#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "rodi/domain/socket_engine_executor/handlers/dedo_dodi_event_handlers.h"

namespace zt_data_source {
class DedoDodiSocketSyncRepository;
}

namespace rodi {

// Hands an event to the first handler that takes it; "PONG" needs none.
// With the key record, a peer's event carried out here once is skipped when
// it comes again (acknowledged, not applied twice), and each key carried out
// is recorded; keys older than a week are forgotten.
class DedoDodiSocketEventProcessor {
public:
    static constexpr qint64 kKeyLifetimeMillis = 7LL * 24 * 60 * 60 * 1000;

    explicit DedoDodiSocketEventProcessor(std::vector<std::shared_ptr<DedoDodiEventHandler>> handlers,
                                          std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> keys = nullptr,
                                          std::function<qint64()> nowMillis = {});

    QCoro::Task<zt_core::SocketResult> process(SocketEventPtr event);

private:
    QCoro::Task<void> forgetOldKeys(qint64 now);

    std::vector<std::shared_ptr<DedoDodiEventHandler>> handlers_;
    std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> keys_;
    std::function<qint64()> nowMillis_;
    qint64 lastForgetMillis_ = -1;
};

}  // namespace rodi
