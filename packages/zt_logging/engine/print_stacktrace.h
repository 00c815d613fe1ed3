#pragma once

#include <exception>
#include <optional>

#include <QString>

namespace zt_logging {

// The common report of a caught exception: always to the developer log under
// `name`; once the engine is initialised also at error, tagged `name` (or
// "printStacktrace" when empty), with the given stack trace or, lacking one,
// the current one.
void printStacktrace(const std::exception_ptr& exception, const std::optional<QString>& stackTrace = std::nullopt,
                     const QString& name = QString());
void printStacktrace(const std::exception& exception, const std::optional<QString>& stackTrace = std::nullopt,
                     const QString& name = QString());
// For failures that arrive as text.
void printStacktrace(const QString& exceptionText, const std::optional<QString>& stackTrace = std::nullopt,
                     const QString& name = QString());

}  // namespace zt_logging
