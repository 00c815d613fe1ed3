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

    // One line for the console: "<iso> [LEVEL] [tag] message | context={k: v} | error=..."
    // and the stack trace on the lines after it.
    QString toLine() const;
    // The block written into the log files; the API tags get their own layout.
    QString toPrettyLine() const;
    LogContext toJson() const;
};

// The timestamp as local ISO-8601 with milliseconds and no zone designator.
QString logTimestampText(const QDateTime& timestamp);
// A context value as plain text: texts unquoted, maps as {key: value, ...},
// lists as [a, b], null as "null".
QString logValueText(const LogContext& value);
// A value as JSON indented by one space per level; a text is read as JSON first.
// Whatever cannot be read or written that way comes back as its plain text.
QString logPrettyJson(const LogContext* value);

}  // namespace zt_logging
