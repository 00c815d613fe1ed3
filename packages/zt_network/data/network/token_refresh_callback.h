#pragma once

#include <functional>

#include <QString>

#include <qcoro/qcorotask.h>

namespace zt_network {

// Completes with an access token; the empty text means none could be had.
using TokenRefreshCallback = std::function<QCoro::Task<QString>()>;

}  // namespace zt_network
