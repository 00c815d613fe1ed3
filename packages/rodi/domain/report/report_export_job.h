#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include "rodi/domain/usecases/reports/csv_export.h"
#include "zt_core/utils/timer.h"

namespace rodi {

// What a report export writes; the rows are made on the worker thread too,
// so 100,000 of them never hold up a frame. `makeRows` must only read data
// it holds itself (a shared result), never the page.
struct ReportExportSpec {
    QStringList titleLines;
    QStringList header;
    std::function<std::vector<CsvRow>()> makeRows;
    QString fileName;
    CsvFolders folders;
};

// Builds the CSV text and writes the file off the screen thread. `onTimeout`
// runs once when the file is not written within `limit` (the writing goes
// on); `onDone` runs with the outcome when it is, also after a time-out, so a
// late file is still announced. Both run on the thread that started the
// export and only while `context` lives.
struct ReportExportJob {
    // Whether an export started for `context` is still being written: a
    // second tap meanwhile would write the same file name a second time.
    static bool isRunning(const QObject* context);
    static void start(ReportExportSpec spec, QObject* context, std::shared_ptr<zt_core::TimerFactory> timers,
                      std::chrono::milliseconds limit, std::function<void()> onTimeout,
                      std::function<void(CsvWriteOutcome)> onDone);
};

}  // namespace rodi
