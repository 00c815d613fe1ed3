#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "zt_core/models/catalogue/date_range.h"
#include "zt_core/models/store/stock_movement_item.h"

namespace rodi {

// The text and the file of a report export; the screen side
// (ReportExporter) adds the messages and opens the file.

// One cell; a null QVariant is a missing cell.
using CsvCell = QVariant;
using CsvRow = std::vector<CsvCell>;

struct CsvText {
    // The cell's text, quoted when it holds a comma, a double quote, a line
    // feed or a carriage return (inner quotes doubled; a lone carriage return
    // ends a row for a spreadsheet too). A text beginning with "=", "+", "-"
    // or "@" gets a leading apostrophe so that a spreadsheet does not run it
    // as a formula, unless it is a number or a lone "-"; one beginning with a
    // tab or a carriage return always gets it. Numbers (double, integer) are
    // written as numbers and never touched.
    static QString escape(const CsvCell& value);
    // Title lines, an empty line, the header, the rows; "\n" ends each line.
    static QString build(const QStringList& titleLines, const QStringList& header, const std::vector<CsvRow>& rows);
    // base + "_" + "yyyyMMdd_HHmmss" + ".csv".
    static QString fileName(const QString& baseName, const QDateTime& now);
    // "Date: " + start when both ends read alike, else "Date Range: " + start
    // + " to " + end ("dd/MM/yyyy hh:mm a"); "" without a range.
    static QString dateRangeLine(const zt_core::DateRange* range);
    // "-" for none; English grouping, at most three decimals ("1,234", "2.5").
    static QString numStr(std::optional<double> value);
    // The 17 columns of the stock movement export and its rows: the figures
    // as numbers, "-" under "Validation".
    static QStringList stockMovementHeader();
    static std::vector<CsvRow> stockMovementRows(const std::vector<zt_core::StockMovementItem>& items);
};

// Where an export goes and what happened on the way.
struct CsvWriteOutcome {
    std::optional<QString> path;
    // Set when the first folder refused the file and it went to a temporary
    // folder instead: the message for the plain snack bar.
    std::optional<QString> fallbackMessage;
    // Set when no file could be written at all.
    std::optional<QString> error;
};

// The folders an export may use; the platform layer gives the real ones,
// tests their own.
struct CsvFolders {
    // The user's downloads folder: USERPROFILE + "\\Downloads" on Windows,
    // the desktop's downloads folder elsewhere; empty when there is none.
    QString downloads;
    // The system's temporary folder.
    QString tempRoot;
};

// Writes the text (UTF-8) to the downloads folder when it exists,
// else to a new "zt_export_" folder under the temporary folder; when the
// write fails, to a new "zt_export_" folder with the fallback message. The
// file name is reduced to a base name first. A write cut short (a full disk)
// leaves no file behind, and the error names the system's reason.
CsvWriteOutcome writeCsvFile(const CsvFolders& folders, const QString& fileName, const QString& text);

}  // namespace rodi
