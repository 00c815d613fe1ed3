/*
 * Writes report rows to a CSV file, tells the page how it went and opens the file. The stock
 * movement export prepares its header and rows and goes through the general export, which writes
 * first and then announces. Messages are dropped when the page is gone, but the file is still
 * written and opened.
 */
#include "rodi/app/utils/report_exporter.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include "zt_core/services/platform_files.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

namespace {

void alert(const QPointer<QWidget>& page, const QString& text, zt_core::AlertType type) {
    if (!page) return;
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(page, text, options);
}

}  // namespace

std::optional<QString> ReportExporter::exportCsv(QWidget* context, const QStringList& header, const QString& baseName,
                                                 const std::vector<CsvRow>& rows, const std::optional<QString>& fileName,
                                                 const QStringList& titleLines) {
    zt_core::PlatformFiles& platform = zt_core::PlatformFiles::instance();
    // A given name is used as it is; otherwise one is made from the base name and the current
    // time.
    const QString name = fileName.value_or(CsvText::fileName(baseName, QDateTime::currentDateTime()));
    // The folders are listed in order of preference, with the temporary one as the fallback.
    const CsvWriteOutcome outcome = writeCsvFile({platform.downloadsFolder(), platform.temporaryFolder()}, name,
                                                 CsvText::build(titleLines, header, rows));
    announce(context, outcome);
    // The path is returned even when opening the file failed, because the file itself exists.
    return outcome.path;
}

void ReportExporter::announce(QWidget* context, const CsvWriteOutcome& outcome) {
    const QPointer<QWidget> page(context);
    if (!outcome.path) {
        alert(page, QStringLiteral("Export failed: ") + outcome.error.value_or(QString()), zt_core::AlertType::error);
        return;
    }
    // Shown before the file is opened, so the fallback notice precedes the final message.
    if (outcome.fallbackMessage) alert(page, *outcome.fallbackMessage, zt_core::AlertType::info);
    // A returned value is the reason opening failed; an empty result means it opened.
    if (const std::optional<QString> failed = zt_core::PlatformFiles::instance().openFile(*outcome.path)) {
        // Still a success alert, as the export was saved and only the viewer did not start.
        alert(page, QStringLiteral("Saved to ") + *outcome.path + QStringLiteral(" (open failed: ") + *failed + u')',
              zt_core::AlertType::success);
    } else {
        alert(page, QStringLiteral("Exported to ") + *outcome.path, zt_core::AlertType::success);
    }
}

std::optional<QString> ReportExporter::exportStockMovementCsv(QWidget* context,
                                                              const std::vector<zt_core::StockMovementItem>& rows,
                                                              const QStringList& titleLines) {
    // Checked before the general export, so an empty report leaves no file with headings alone.
    if (rows.empty()) {
        alert(QPointer<QWidget>(context), QStringLiteral("No data to export"), zt_core::AlertType::info);
        return std::nullopt;
    }
    return exportCsv(context, CsvText::stockMovementHeader(), QStringLiteral("stock_movement_report"),
                     CsvText::stockMovementRows(rows), std::nullopt, titleLines);
}

}  // namespace rodi
