/*
 * Runs a report page's export: it hands the title lines, header and row maker to ReportExportJob
 * and turns the job's timeout and outcome into snack bars on that page.
 */
#include "rodi/app/ui/report/sales_report_export.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "rodi/app/utils/report_exporter.h"
#include "rodi/domain/report/report_export_job.h"
#include "zt_core/services/platform_files.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

void SalesReportExport::run(QWidget* page, std::shared_ptr<zt_core::TimerFactory> timers) const {
    // A second tap while the file is written is the same export.
    if (ReportExportJob::isRunning(page)) return;
    zt_core::SnackBarOptions preparing;
    preparing.alertType = zt_core::AlertType::success;
    preparing.durationMs = 1000;
    zt_core::showSnackBar(page, QStringLiteral("Preparing export..."), preparing);
    const zt_core::PlatformFiles& platform = zt_core::PlatformFiles::instance();
    // The file name takes the time of this call, not the time the writing ends.
    ReportExportSpec spec{titleLines, header, makeRows, CsvText::fileName(stem, QDateTime::currentDateTime()),
                          {platform.downloadsFolder(), platform.temporaryFolder()}};
    // The job can call back after the page is gone. Both callbacks check this guarded pointer,
    // which turns null when the page is destroyed.
    const QPointer<QWidget> shown(page);
    ReportExportJob::start(
            std::move(spec), page, std::move(timers), std::chrono::seconds(30),
            [shown] {
                if (shown) zt_core::showSnackBar(shown, QStringLiteral("Export timed out"), {});
            },
            [shown](CsvWriteOutcome outcome) {
                if (shown) ReportExporter::announce(shown, outcome);
            });
}

}  // namespace rodi
