/*
 * Turns the start-up settings into a global context and a strategy list and passes both to the
 * engine, whose initialisation it awaits.
 */
#include "zt_logging/engine/logging_setup.h"

#include "zt_logging/engine/log_engine.h"
#include "zt_logging/strategies/console_logging_strategy.h"
#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_logging/strategies/socket_file_logging_strategy.h"

namespace zt_logging {

LogContext LoggingDeviceInfo::toContext() const {
    LogContext context = LogContext::object();
    context["serial_number"] = serialNumber.toStdString();
    context["device_serial_number"] = deviceSerialNumber.toStdString();
    context["manufacturer"] = manufacturer.toStdString();
    context["model_number"] = modelNumber.toStdString();
    context["app_version"] = appVersion.toStdString();
    // The key is present even without a build time, so readers of the log can rely on it.
    context["build_time_utc"] = buildTimeUtc.value_or(QStringLiteral("unknown")).toStdString();
    return context;
}

QCoro::Task<void> setUpLogging(LoggingSetup setup) {
    // All three are created whatever the switches say; each receives its switch as a constructor
    // argument. The application and socket files share fileLogging, so they cannot be switched
    // separately here.
    std::vector<std::shared_ptr<LoggingStrategy>> strategies = {
        std::make_shared<ConsoleLoggingStrategy>(setup.consoleLogging),
        std::make_shared<FileLoggingStrategy>(setup.fileLogging, setup.files),
        std::make_shared<SocketFileLoggingStrategy>(setup.fileLogging, setup.files)};
    auto initialised = LogEngine::instance().initialize(setup.appName, setup.environment, setup.device.toContext(),
                                                        std::move(strategies));
    // An exception from a strategy's initialisation passes through here to whoever awaits
    // setUpLogging.
    co_await std::move(initialised);
}

}  // namespace zt_logging
