#include "zt_testing/logs/log_outputs.h"

#include <algorithm>

#include <QFile>

#include "zt_core/utils/dev_log.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/strategies/console_logging_strategy.h"
#include "zt_logging/strategies/file_logging_strategy.h"

namespace zt_testing {

LogOutputs::LogOutputs() {
    zt_logging::setDeveloperLogSink([this](const zt_logging::DeveloperLogEntry& e) { console_.push_back(e.message); });
    zt_logging::setDebugConsoleSink([this](const QString& line) { console_.push_back(line); });
    zt_core::DevLog::setSink([this](const QString&, const QString& line) { console_.push_back(line); });
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    zt_logging::LogFileEnvironment files;
    files.documentsFolder = [this] { return folder_.path(); };
    std::vector<std::shared_ptr<zt_logging::LoggingStrategy>> strategies = {
        std::make_shared<zt_logging::ConsoleLoggingStrategy>(true),
        std::make_shared<zt_logging::FileLoggingStrategy>(true, files)};
    await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), strategies));
    storage_ = await(
        zt_core::SqlNetworkInspectorStorage::open(folder_.file(zt_core::SqlNetworkInspectorStorage::kFileName)));
    zt_core::NetworkInspector::instance().resetForTesting();
    zt_core::NetworkInspector::instance().init(true, storage_);
}

LogOutputs::~LogOutputs() {
    zt_core::NetworkInspector::instance().resetForTesting();
    zt_logging::LogEngine::instance().resetForTesting();
    zt_core::DevLog::setSink({});
    zt_logging::setDeveloperLogSink({});
    zt_logging::setDebugConsoleSink({});
}

std::vector<zt_core::NetworkCall> LogOutputs::calls(std::size_t atLeast) {
    std::vector<zt_core::NetworkCall> stored;
    spinUntil([&] {
        stored = await(storage_->calls(50));
        return stored.size() >= atLeast;
    });
    return stored;
}

QString LogOutputs::logFilesHolding(const QStringList& markers) {
    QString text;
    spinUntil([&] {
        text.clear();
        for (const QString& path : await(zt_logging::LogEngine::instance().getLogFiles())) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) text += QString::fromUtf8(f.readAll());
        }
        return std::all_of(markers.begin(), markers.end(), [&text](const QString& m) { return text.contains(m); });
    });
    return text;
}

QString LogOutputs::consoleText() const {
    QString out;
    for (const QString& line : console_) out += line + u'\n';
    return out;
}

}  // namespace zt_testing
