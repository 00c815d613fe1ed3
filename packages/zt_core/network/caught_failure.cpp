/*
 * Forwards caught failures to the log engine's printStacktrace, leaving its middle argument empty.
 */
#include "zt_core/network/caught_failure.h"

#include "zt_logging/engine/print_stacktrace.h"

namespace zt_core {

void reportCaughtFailure(const QString& text, const QString& name) {
    zt_logging::printStacktrace(text, std::nullopt, name);
}

}  // namespace zt_core
