#pragma once

// The process's customer display with its window started from the program
// itself, on the offscreen platform's one screen: what the window prints is
// kept to be read. With a mirror, every message the window gets also goes to
// an in-process display the test can picture and read. Welcome, off and
// without a host again at the end.

#include <signal.h>

#include <algorithm>
#include <vector>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/second_monitor_host.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_testing/test_support.h"

namespace rodi_road {

// The window's host, each message also sent to the mirror as the window gets it.
class MirroredWindowHost : public rodi::SecondaryDisplayHost {
public:
    MirroredWindowHost(std::unique_ptr<rodi::SecondMonitorHost> window, rodi::CfdApp* mirror)
        : window_(std::move(window)), mirror_(mirror) {}
    QString className() const override { return window_->className(); }
    QCoro::Task<std::vector<rodi::DisplayInfo>> enumerate() override { return window_->enumerate(); }
    QCoro::Task<void> attach(rodi::DisplayInfo display, rodi::CustomerDisplayStatePtr state) override {
        mirror(state);
        return window_->attach(std::move(display), std::move(state));
    }
    void push(rodi::CustomerDisplayStatePtr state) override {
        mirror(state);
        window_->push(std::move(state));
    }
    QCoro::Task<void> detach() override { return window_->detach(); }
    void onChange(std::function<void(const rodi::DisplayChange&)> listener) override {
        window_->onChange(std::move(listener));
    }

private:
    void mirror(const rodi::CustomerDisplayStatePtr& state) {
        if (mirror_ && state) mirror_->handleMethodCall(QStringLiteral("cfd.push"), state->toJson());
    }
    std::unique_ptr<rodi::SecondMonitorHost> window_;
    rodi::CfdApp* mirror_;
};

struct CustomerDisplayRoadWindow {
    explicit CustomerDisplayRoadWindow(rodi::CfdApp* mirror = nullptr) {
        auto made = std::make_unique<rodi::SecondMonitorHost>(nullptr, QStringLiteral(CFD_WINDOW_PROGRAM));
        host = made.get();
        host->setWindowConsole([this](const QString& line) {
            printed.push_back(line);
            everything.push_back(line);
        });
        if (mirror) {
            display.setHost(std::make_unique<MirroredWindowHost>(std::move(made), mirror));
        } else {
            display.setHost(std::move(made));
        }
    }
    ~CustomerDisplayRoadWindow() {
        display.enterWelcome();
        zt_testing::await(display.disable());
        display.setHost(std::make_unique<rodi::NoopSecondaryDisplayHost>());
    }
    // A mirror shown at 1280 x 800 beside the till, taking no focus from it.
    static void showMirror(rodi::CfdApp& mirror) {
        mirror.setAttribute(Qt::WA_ShowWithoutActivating);
        mirror.resize(1280, 800);
        mirror.show();
    }
    // The window received a message for that screen; what it printed until
    // then is dropped.
    static QString pushLine(const char* screen) {
        return QStringLiteral("CFD: desktop push received, screen=CfdScreen.") + QLatin1String(screen);
    }
    bool shows(const char* screen) {
        const QString line = pushLine(screen);
        const bool seen = zt_testing::spinUntil([&] {
            return std::find(printed.begin(), printed.end(), line) != printed.end();
        }, 30000);
        printed.clear();
        return seen;
    }
    // The window printed that line; what it printed up to it is dropped, what
    // came after is kept.
    bool prints(const QString& line, int limitMs = 30000) {
        std::vector<QString>::iterator at;
        const bool seen = zt_testing::spinUntil([&] {
            return (at = std::find(printed.begin(), printed.end(), line)) != printed.end();
        }, limitMs);
        if (seen) printed.erase(printed.begin(), at + 1);
        return seen;
    }
    // SIGKILL to the window, then the display off and on again: true when a
    // new window process took its place.
    bool killedAndOpenedAgain() {
        const qint64 first = host->windowProcessId();
        ::kill(static_cast<pid_t>(first), SIGKILL);
        if (!zt_testing::spinUntil([&] { return !host->isWindowOpen(); })) return false;
        zt_testing::await(display.disable());
        zt_testing::await(display.enable());
        return host->windowProcessId() != first;
    }
    // The screen of the last state the window received ("success"), empty when none.
    QString lastReceived() const {
        const QString prefix = pushLine("");
        for (auto line = everything.rbegin(); line != everything.rend(); ++line) {
            if (line->startsWith(prefix)) return line->mid(prefix.size());
        }
        return {};
    }
    rodi::CustomerDisplayService& display = rodi::CustomerDisplayService::instance();
    rodi::SecondMonitorHost* host = nullptr;
    std::vector<QString> printed;
    // Every line the window wrote, kept for the whole road.
    std::vector<QString> everything;
};

}  // namespace rodi_road
