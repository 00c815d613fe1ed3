/*
 * Records what the scale layer prints and emits, so that a test can compare it afterwards. One
 * recorder takes over the global diagnostic sink while it lives. The other connects to an
 * adapter's streams, so it has to be created after the adapter and before connect() to hear the
 * first event.
 */
#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include "zt_data_source/platform/weighing_scale/scale_protocol.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"

namespace zt_data_source::testing {

// What the device layer printed while the object lives.
class PrintedLines {
public:
    PrintedLines() {
        scaleDiagnosticSink() = [this](const QString& line) { lines << line; };
    }
    // Puts in a sink that does nothing, not the one found before, so the lives of two such objects
    // must not overlap.
    ~PrintedLines() { scaleDiagnosticSink() = [](const QString&) {}; }
    int count(const QString& line) const { return static_cast<int>(lines.count(line)); }
    int countStarting(const QString& start) const {
        int n = 0;
        for (const auto& l : lines) n += l.startsWith(start) ? 1 : 0;
        return n;
    }
    QStringList lines;
};

// One adapter's connection events ("status: message") and readings.
struct HeardEvents {
    explicit HeardEvents(BaseScaleTransportAdapter& adapter) {
        QObject::connect(&adapter.streams(), &ScaleEventStreams::connectionEvent, &context, [this](const QVariantMap& e) {
            events << e.value("status").toString() + ": " + e.value("message").toString();
        });
        QObject::connect(&adapter.streams(), &ScaleEventStreams::reading, &context,
                         [this](const QString& text) { readings << text; });
    }
    // Receiver of both connections, which end when it is destroyed.
    QObject context;
    QStringList events;
    QStringList readings;
};

}  // namespace zt_data_source::testing
