#include "zt_testing/log_capture.h"

#include "zt_logging/engine/log_engine.h"
#include "zt_testing/test_support.h"

namespace zt_testing {

CollectingStrategy::CollectingStrategy(zt_logging::LogLevel minimum) { minimumLevel_ = minimum; }

QCoro::Task<void> CollectingStrategy::log(const zt_logging::LogEvent& event) {
    events.push_back(event);
    co_return;
}

std::vector<zt_logging::LogEvent> CollectingStrategy::withTag(const QString& tag) const {
    std::vector<zt_logging::LogEvent> out;
    for (const auto& e : events) {
        if (e.tag == tag) out.push_back(e);
    }
    return out;
}

std::vector<zt_logging::LogEvent> CollectingStrategy::atLevel(zt_logging::LogLevel level) const {
    std::vector<zt_logging::LogEvent> out;
    for (const auto& e : events) {
        if (e.level == level) out.push_back(e);
    }
    return out;
}

LogCapture::LogCapture() : strategy_(std::make_shared<CollectingStrategy>()) {
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    await(engine.initialize(QStringLiteral("rodi"), QStringLiteral("dev"), zt_logging::LogContext::object(),
                            {strategy_}));
    strategy_->events.clear();
}

LogCapture::~LogCapture() { zt_logging::LogEngine::instance().resetForTesting(); }

}  // namespace zt_testing
