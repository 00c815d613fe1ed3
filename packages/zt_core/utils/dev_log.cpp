#include "zt_core/utils/dev_log.h"

#include <QLoggingCategory>

namespace zt_core {

namespace {
Q_LOGGING_CATEGORY(devConsole, "sellory.dev")

DevLog::Sink& sink() {
    static DevLog::Sink s;
    return s;
}
}  // namespace

void DevLog::write(const QString& message, const QString& name) {
    if (const auto& s = sink()) {
        s(name, message);
        return;
    }
    if (name.isEmpty()) {
        qCDebug(devConsole).noquote() << message;
    } else {
        qCDebug(devConsole).noquote() << "[" + name + "]" << message;
    }
}

DevLog::Sink DevLog::setSink(Sink next) {
    Sink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

}  // namespace zt_core
