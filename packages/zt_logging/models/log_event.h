#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "zt_logging/models/log_level.h"

namespace zt_logging {

// A map from text to any value, in insertion order (the same type as zt_core::Json).
using LogContext = nlohmann::ordered_json;

// One diagnostic event; its context is a private copy of the merged maps.
struct LogEvent {
    LogLevel level = LogLevel::info;
    QString message;
    QString tag;
    std::optional<QString> error;
    std::optional<QString> stackTrace;
    LogContext context = LogContext::object();
    QDateTime timestamp;
};

}  // namespace zt_logging
