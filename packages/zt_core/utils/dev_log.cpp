/*
 * Sends diagnostic lines to one replaceable sink, or to the developer console while that sink is
 * empty.
 */
#include "zt_core/utils/dev_log.h"

#include "zt_logging/console/developer_console.h"

namespace zt_core {

namespace {
DevLog::Sink& sink() {
    static DevLog::Sink s;
    return s;
}
}  // namespace

void DevLog::write(const QString& message, const QString& name) {
    if (const auto& s = sink()) {
        // The sink takes the name first, the reverse of write(); both are QString, so a swap would
        // still compile.
        s(name, message);
        return;
    }
    zt_logging::developerLog(zt_logging::DeveloperLogEntry{message, name});
}

DevLog::Sink DevLog::setSink(Sink next) {
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

}  // namespace zt_core
