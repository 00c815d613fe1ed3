#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/socket_engine/socket_base_response.h"

namespace zt_core {

// Runs one handler step and turns its failure into a result: the returned
// task never throws.
class SocketEventExecutor {
public:
    using Action = std::function<QCoro::Task<void>()>;

    // The action, then onSuccess when given (not when the action failed). A
    // failure is logged with the tag "Socket" and returned as a failed result.
    QCoro::Task<SocketResult> run(QString eventName, Action action, Action onSuccess = {}) const;
};

}  // namespace zt_core
