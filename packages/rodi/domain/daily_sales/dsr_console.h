#pragma once

#include <exception>

#include <QString>

#include "zt_logging/console/developer_console.h"

namespace rodi {

// The daily sales lines go to the debug console, each beginning "DSR: ".
inline void dsrPrint(const QString& text) { zt_logging::debugConsolePrint(QStringLiteral("DSR: ") + text); }
inline QString dsrFailure() { return zt_logging::describeException(std::current_exception()); }

}  // namespace rodi
