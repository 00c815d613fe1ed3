#include "zt_core/network/caught_failure.h"

#include <cstdio>

#include "zt_logging/engine/log_engine.h"

namespace zt_core {

void reportCaughtFailure(const QString& text, const QString& name) {
    std::fprintf(stderr, "[%s] %s\n", qPrintable(name), qPrintable(text));
    auto& engine = zt_logging::LogEngine::instance();
    if (!engine.isInitialized()) return;
    engine.error(text, name.isEmpty() ? QStringLiteral("printStacktrace") : name, zt_logging::LogContext::object(),
                 text);
}

}  // namespace zt_core
