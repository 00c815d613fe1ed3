#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "rodi/domain/usecases/reports/csv_export.h"

class QWidget;

namespace rodi {

// Report rows to a CSV file in the user's downloads folder, opened with its
// default program; the messages go to the page that asked while it is shown.
struct ReportExporter {
    // The written file's path, or none when nothing could be written ("Export
    // failed: ..."). A refused downloads folder falls back to a temporary
    // "zt_export_" folder and says so.
    static std::optional<QString> exportCsv(QWidget* context, const QStringList& header, const QString& baseName,
                                            const std::vector<CsvRow>& rows,
                                            const std::optional<QString>& fileName = std::nullopt,
                                            const QStringList& titleLines = {});
    // What a finished write tells the page: "Export failed: ...", the
    // fallback folder's message, then "Exported to" and the path (the file
    // opened with its default program), or "Saved to" the path with why
    // opening it failed.
    static void announce(QWidget* context, const CsvWriteOutcome& outcome);
    // "No data to export" without rows; base name "stock_movement_report".
    static std::optional<QString> exportStockMovementCsv(QWidget* context,
                                                         const std::vector<zt_core::StockMovementItem>& rows,
                                                         const QStringList& titleLines);
    static QString dateRangeLine(const zt_core::DateRange* range) { return CsvText::dateRangeLine(range); }
};

}  // namespace rodi
