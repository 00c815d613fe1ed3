#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/network/network_call.h"

namespace zt_core {

// Where the network inspector keeps its calls.
class NetworkInspectorStorage {
public:
    virtual ~NetworkInspectorStorage() = default;
    // Inserts the call, or replaces the call with the same id.
    virtual QCoro::Task<void> save(NetworkCall call) = 0;
    // Keeps the newest `keep` calls by request time.
    virtual QCoro::Task<void> prune(int keep) = 0;
    virtual QCoro::Task<int> count() = 0;
    // Newest first.
    virtual QCoro::Task<std::vector<NetworkCall>> calls(int limit) = 0;
    virtual QCoro::Task<void> clear() = 0;
};

}  // namespace zt_core
