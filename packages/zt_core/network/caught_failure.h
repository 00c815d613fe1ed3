#pragma once

#include <QString>

namespace zt_core {

// The common report of a caught failure: a line on the developer console
// under `name`, and an error entry once the log engine is initialised.
void reportCaughtFailure(const QString& text, const QString& name);

}  // namespace zt_core
