#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "rodi/domain/usecases/reports/csv_export.h"
#include "zt_core/utils/timer.h"

class QWidget;

namespace rodi {

// The export of a report page's rows: "Preparing export..." for a second,
// the file built and written off the screen thread into Downloads as
// "<stem>_yyyyMMdd_HHmmss.csv", "Export timed out" once 30 s of waiting have
// passed (the file is still announced when it comes), and the outcome
// ("Exported to", "Export failed: ") while the page is shown. A run while
// the page's previous export is still being written does nothing.
struct SalesReportExport {
    QString stem;
    QStringList titleLines;
    QStringList header;
    std::function<std::vector<CsvRow>()> makeRows;  // run on the worker: reads only what it holds

    void run(QWidget* page, std::shared_ptr<zt_core::TimerFactory> timers = {}) const;
};

}  // namespace rodi
