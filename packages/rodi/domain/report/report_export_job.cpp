/*
 * Writes a report's CSV file on Qt's global thread pool and brings the outcome back to the
 * starting thread through a future watcher. That watcher, a named child of the context, doubles as
 * the mark isRunning looks for. The finish handler holds the timer, stops it, takes the mark away
 * and then passes the outcome on.
 */
#include "rodi/domain/report/report_export_job.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace rodi {

namespace {

const QString kRunningExport = QStringLiteral("runningReportExport");

}  // namespace

bool ReportExportJob::isRunning(const QObject* context) {
    return context &&
           context->findChild<QFutureWatcher<CsvWriteOutcome>*>(kRunningExport, Qt::FindDirectChildrenOnly) != nullptr;
}

void ReportExportJob::start(ReportExportSpec spec, QObject* context, std::shared_ptr<zt_core::TimerFactory> timers,
                            std::chrono::milliseconds limit, std::function<void()> onTimeout,
                            std::function<void(CsvWriteOutcome)> onDone) {
    if (!timers) timers = zt_core::qtTimerFactory();
    // The timer lives with the watcher, which the context owns: a page that
    // closes takes both along, and neither callback runs for it.
    auto* watcher = new QFutureWatcher<CsvWriteOutcome>(context);
    watcher->setObjectName(kRunningExport);
    std::shared_ptr<zt_core::Timer> timer = timers->create();
    QPointer<QObject> alive(context);
    timer->start(limit, [alive, onTimeout] {
        if (alive && onTimeout) onTimeout();
    });
    // Connected before setFuture, so that a very quick export cannot finish unnoticed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, timer, alive, onDone]() mutable {
        timer->stop();
        // The name goes before onDone runs: a callback that starts the next export already finds
        // isRunning false, although deleteLater removes the watcher only later.
        watcher->setObjectName(QString());
        const CsvWriteOutcome outcome = watcher->result();
        watcher->deleteLater();
        if (alive && onDone) onDone(outcome);
    });
    watcher->setFuture(QtConcurrent::run([spec = std::move(spec)] {
        const std::vector<CsvRow> rows = spec.makeRows ? spec.makeRows() : std::vector<CsvRow>{};
        return writeCsvFile(spec.folders, spec.fileName, CsvText::build(spec.titleLines, spec.header, rows));
    }));
}

}  // namespace rodi
