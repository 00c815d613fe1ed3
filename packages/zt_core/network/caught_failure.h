#pragma once

#include <QString>

namespace zt_core {

// The common report of a caught failure that arrives as text: the log engine's
// printStacktrace under `name`.
void reportCaughtFailure(const QString& text, const QString& name);

}  // namespace zt_core
