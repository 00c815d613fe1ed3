#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// A billing counter (till) of the store, as the counter dialog needs it.
struct CounterData {
    qint64 counterID = -1;
    QString counterName;
    std::optional<QString> counterCode;
};

}  // namespace zt_core
