/*
 * Starts the cloud services and logs the outcome, without letting a failed start stop the caller.
 * startCloudServices awaits the service's initialization, whose exceptions are caught and logged
 * as a warning, and then logs that Crashlytics is skipped. The disabled implementation starts
 * nothing and answers false.
 */
#include "rodi/app/startup/cloud_services.h"

#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/engine/print_stacktrace.h"

namespace rodi {

namespace {

const QString kFirebaseTag = QStringLiteral("Firebase");

// With the flag the context is {"is_web": false, "platform": "windows"}; without it only the
// platform is there.
zt_logging::LogContext cloudPlatformContext(bool withWebFlag) {
    zt_logging::LogContext context = zt_logging::LogContext::object();
    if (withWebFlag) context["is_web"] = false;
    context["platform"] = "windows";
    return context;
}

// The shared pointer is taken by value, so the coroutine's frame keeps the services alive while it
// is suspended.
QCoro::Task<void> initializeFirebase(std::shared_ptr<CloudServices> services, CloudProjectOptions options) {
    auto& log = zt_logging::LogEngine::instance();
    try {
        auto initialising = services->initialize(std::move(options));
        const bool running = co_await std::move(initialising);
        // An answer of false is no failure: it adds no line here, and the implementation reports
        // its own reason.
        if (running) log.info(QStringLiteral("Firebase initialized"), kFirebaseTag, cloudPlatformContext(false));
    } catch (...) {
        // Catches what initialize throws directly as well as what its task throws when awaited.
        // Nothing is rethrown, so the awaiting coroutine goes on.
        const std::exception_ptr failure = std::current_exception();
        const QString stack = zt_logging::currentStackTrace();
        zt_logging::printStacktrace(failure, stack, QStringLiteral("FirebaseInit"));
        log.warning(QStringLiteral("Firebase initialization failed"), kFirebaseTag, cloudPlatformContext(true),
                    zt_logging::describeException(failure), stack);
    }
}

void initializeCrashlytics() {
    zt_logging::LogEngine::instance().info(QStringLiteral("Crashlytics skipped on unsupported platform"),
                                           QStringLiteral("Crashlytics"), cloudPlatformContext(true));
}

}  // namespace

CloudProjectOptions CloudProjectOptions::fromEnvironment(const QProcessEnvironment& environment) {
    CloudProjectOptions options;
    // A variable that is not set gives an empty string; no value is checked here.
    options.apiKey = environment.value(QStringLiteral("CLOUD_API_KEY"));
    options.appId = environment.value(QStringLiteral("CLOUD_APP_ID"));
    options.messagingSenderId = environment.value(QStringLiteral("CLOUD_MESSAGING_SENDER_ID"));
    options.projectId = environment.value(QStringLiteral("CLOUD_PROJECT_ID"));
    options.authDomain = environment.value(QStringLiteral("CLOUD_AUTH_DOMAIN"));
    options.databaseUrl = environment.value(QStringLiteral("CLOUD_DATABASE_URL"));
    options.storageBucket = environment.value(QStringLiteral("CLOUD_STORAGE_BUCKET"));
    options.measurementId = environment.value(QStringLiteral("CLOUD_MEASUREMENT_ID"));
    return options;
}

QCoro::Task<bool> DisabledCloudServices::initialize(CloudProjectOptions) {
    zt_logging::LogEngine::instance().info(QStringLiteral("Cloud services are off in this build; nothing was started"),
                                           kFirebaseTag, cloudPlatformContext(false));
    co_return false;
}

QCoro::Task<void> startCloudServices(std::shared_ptr<CloudServices> services, CloudProjectOptions options) {
    auto initialising = initializeFirebase(std::move(services), std::move(options));
    // Awaited before the next step, so the Crashlytics line is logged after the outcome of the
    // initialization.
    co_await std::move(initialising);
    initializeCrashlytics();
}

}  // namespace rodi
