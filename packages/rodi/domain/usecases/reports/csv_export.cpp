#include "rodi/domain/usecases/reports/csv_export.h"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "zt_core/services/download_helper.h"
#include "zt_core/utils/number_text.h"

namespace rodi {

namespace {

bool looksNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString cellText(const CsvCell& value) {
    if (value.isNull() || !value.isValid()) return QString();
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: return zt_core::doubleToQString(value.toDouble());
        case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QMetaType::QString: {
            const QString text = value.toString();
            if (text.isEmpty()) return text;
            // A tab or a carriage return in front hides a formula behind
            // white space that some spreadsheets skip, so it is never a number.
            if (text.front() == u'\t' || text.front() == u'\r') return u'\'' + text;
            const bool formulaStart = QStringLiteral("=+-@").contains(text.front());
            if (formulaStart && text != QStringLiteral("-") && !looksNumeric(text)) return u'\'' + text;
            return text;
        }
        default: return value.toString();
    }
}

// The whole text or nothing: the bytes go to a temporary file beside the
// target, which takes the target's name only once all are on the disk. A
// disk that fills half-way (ENOSPC) leaves no cut-off file where the user
// looks for the export. None when written, else the system's reason.
std::optional<QString> writeUtf8(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const QByteArray bytes = text.toUtf8();
    // The flush is checked on its own: commit() closes the file without
    // reporting a buffered write the disk refused, and would publish an
    // empty file as the export.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return std::nullopt;
}

std::optional<QString> newExportFolder(const QString& tempRoot) {
    QTemporaryDir dir(QDir(tempRoot).filePath(QStringLiteral("zt_export_XXXXXX")));
    if (!dir.isValid()) return std::nullopt;
    dir.setAutoRemove(false);
    return dir.path();
}

QString joined(const QString& folder, const QString& name) { return QDir::toNativeSeparators(QDir(folder).filePath(name)); }

}  // namespace

QString CsvText::escape(const CsvCell& value) {
    QString text = cellText(value);
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

QString CsvText::build(const QStringList& titleLines, const QStringList& header, const std::vector<CsvRow>& rows) {
    QString out;
    if (!titleLines.isEmpty()) {
        for (const QString& line : titleLines) out += escape(line) + u'\n';
        out += u'\n';
    }
    if (!header.isEmpty()) {
        QStringList cells;
        for (const QString& h : header) cells << escape(h);
        out += cells.join(u',') + u'\n';
    }
    for (const CsvRow& row : rows) {
        QStringList cells;
        for (const CsvCell& cell : row) cells << escape(cell);
        out += cells.join(u',') + u'\n';
    }
    return out;
}

QString CsvText::fileName(const QString& baseName, const QDateTime& now) {
    return baseName + u'_' + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".csv");
}

QString CsvText::dateRangeLine(const zt_core::DateRange* range) {
    if (!range) return QString();
    const QLocale english(QLocale::English);
    const QString format = QStringLiteral("dd/MM/yyyy hh:mm AP");
    const QString start = english.toString(range->getFromDate(), format);
    const QString end = english.toString(range->getToDate(), format);
    if (start == end) return QStringLiteral("Date: ") + start;
    return QStringLiteral("Date Range: ") + start + QStringLiteral(" to ") + end;
}

QString CsvText::numStr(std::optional<double> value) {
    if (!value) return QStringLiteral("-");
    const QLocale english(QLocale::English);
    if (std::isfinite(*value) && *value == std::trunc(*value) && std::fabs(*value) < 9e15) {
        return english.toString(static_cast<qint64>(*value));
    }
    QString text = english.toString(*value, 'f', 3);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.'))) text.chop(1);
    return text;
}

QStringList CsvText::stockMovementHeader() {
    return {QStringLiteral("Product Name"), QStringLiteral("Barcode"), QStringLiteral("Brand"),
            QStringLiteral("SKU"),          QStringLiteral("Unit"),    QStringLiteral("Opening"),
            QStringLiteral("In"),           QStringLiteral("Out"),     QStringLiteral("Transfer"),
            QStringLiteral("Validation"),   QStringLiteral("Net"),     QStringLiteral("Closing"),
            QStringLiteral("Closing Cost"), QStringLiteral("Avg Cost"), QStringLiteral("ITR"),
            QStringLiteral("DSI"),          QStringLiteral("Avg Stock")};
}

std::vector<CsvRow> CsvText::stockMovementRows(const std::vector<zt_core::StockMovementItem>& items) {
    std::vector<CsvRow> rows;
    for (const zt_core::StockMovementItem& v : items) {
        // Figures go out as numbers in plain decimal form: grouped text
        // ("1,234") reads as text in a spreadsheet and a negative one would
        // get the formula apostrophe.
        rows.push_back({v.productName, v.barcode, v.brandName, v.sku, v.unitName, v.stockOpening, v.stockIn,
                        v.stockOut, v.stockTransfer, QStringLiteral("-"), v.stockNet, v.stockClosing,
                        v.stockClosingCost, v.avgCost, v.itr, v.dsi, v.avgStockLevel});
    }
    return rows;
}

CsvWriteOutcome writeCsvFile(const CsvFolders& folders, const QString& fileName, const QString& text) {
    const QString name = zt_core::DownloadHelper::sanitizeFileName(fileName);
    CsvWriteOutcome outcome;
    std::optional<QString> folder;
    if (!folders.downloads.isEmpty() && QFileInfo(folders.downloads).isDir()) folder = folders.downloads;
    if (!folder) folder = newExportFolder(folders.tempRoot);
    std::optional<QString> refused = folder ? writeUtf8(joined(*folder, name), text) : std::optional<QString>();
    if (folder && !refused) {
        outcome.path = joined(*folder, name);
        return outcome;
    }
    const QString first = folder ? QDir::toNativeSeparators(*folder) : folders.tempRoot;
    const std::optional<QString> fallback = newExportFolder(folders.tempRoot);
    if (fallback) refused = writeUtf8(joined(*fallback, name), text);
    if (!fallback || refused) {
        // The folder made for it goes too: nothing is left that looks like an export.
        if (fallback) QDir(*fallback).removeRecursively();
        outcome.error = QStringLiteral("Could not write ") + name + (refused ? QStringLiteral(": ") + *refused : QString());
        return outcome;
    }
    outcome.path = joined(*fallback, name);
    outcome.fallbackMessage = QStringLiteral("We didn't have permission to save to ") + first +
                              QStringLiteral(". Your file was saved to ") + *outcome.path + QStringLiteral(" instead.");
    return outcome;
}

}  // namespace rodi
