#pragma once

#include <optional>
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
    // Newest first, at most `limit`. A search that is not blank after
    // trimming keeps the calls whose method, base URL, path or status code
    // holds it, "%" and "_" in it acting as SQL LIKE wildcards.
    virtual QCoro::Task<std::vector<NetworkCall>> query(int limit, std::optional<QString> search) = 0;
    QCoro::Task<std::vector<NetworkCall>> calls(int limit) { return query(limit, std::nullopt); }
    virtual QCoro::Task<void> clear() = 0;
};

}  // namespace zt_core
