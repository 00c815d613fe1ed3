#pragma once

// The process's customer display with its window started from the program
// itself, on the real screens, for the roads that watch it beside a sale.

#include <algorithm>
#include <vector>

#include <QString>

#include "rodi/app/secondary/second_monitor_host.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_testing/test_support.h"

// Welcome, off and without a host again at the end.
struct CustomerDisplayRoadWindow {
    CustomerDisplayRoadWindow() {
        auto made = std::make_unique<rodi::SecondMonitorHost>(nullptr, QStringLiteral(CFD_WINDOW_PROGRAM));
        host = made.get();
        host->setWindowConsole([this](const QString& line) {
            printed.push_back(line);
            everything.push_back(line);
        });
        display.setHost(std::move(made));
    }
    ~CustomerDisplayRoadWindow() {
        display.enterWelcome();
        zt_testing::await(display.disable());
        display.setHost(std::make_unique<rodi::NoopSecondaryDisplayHost>());
    }
    static QString pushLine(const char* screen) {
        return QStringLiteral("CFD: desktop push received, screen=CfdScreen.") + QLatin1String(screen);
    }
    // The window has received a state for the screen since the last look.
    bool shows(const char* screen) {
        const QString line = pushLine(screen);
        const bool seen = zt_testing::spinUntil([&] {
            return std::find(printed.begin(), printed.end(), line) != printed.end();
        }, 30000);
        printed.clear();
        return seen;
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
