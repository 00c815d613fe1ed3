#pragma once

// The customer display window in the test's own process, fed as the till
// feeds its window: every state as the JSON text of a "cfd.push". The guard
// gives the service this host for the test and the no-op host again after.

#include <memory>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/domain/customer_display/customer_display_service.h"

namespace rodi_test {

class CfdInProcessHost : public rodi::SecondaryDisplayHost {
public:
    explicit CfdInProcessHost(rodi::CfdApp* window) : window_(window) {}
    QString className() const override { return QStringLiteral("CfdInProcessHost"); }
    QCoro::Task<std::vector<rodi::DisplayInfo>> enumerate() override { co_return std::vector<rodi::DisplayInfo>{}; }
    QCoro::Task<void> attach(rodi::DisplayInfo, rodi::CustomerDisplayStatePtr state) override {
        push(state);
        co_return;
    }
    void push(rodi::CustomerDisplayStatePtr state) override {
        window_->handleMethodCall(QStringLiteral("cfd.push"), zt_core::Json(state->toJson().dump()));
    }
    QCoro::Task<void> detach() override { co_return; }
    void onChange(std::function<void(const rodi::DisplayChange&)>) override {}

private:
    rodi::CfdApp* window_;
};

struct CfdInProcessWindowOn {
    explicit CfdInProcessWindowOn(rodi::CfdApp* window) {
        window->resize(1280, 800);
        window->show();
        rodi::CustomerDisplayService::instance().setHost(std::make_unique<CfdInProcessHost>(window));
    }
    ~CfdInProcessWindowOn() {
        rodi::CustomerDisplayService::instance().setHost(std::make_unique<rodi::NoopSecondaryDisplayHost>());
    }
};

}  // namespace rodi_test
