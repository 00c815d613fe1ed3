#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

namespace rodi {

// ---- the reports hub ----

// The permission a report is guarded by. An inverted key restricts its holder:
// whoever lacks it may look freely.
struct ReportGate {
    bool inverted = false;
    QString reportName;     // as the authorisation message names the report
    QString permissionKey;
};

// One entry of the hub, in list order. The key names the report everywhere
// (the route's "key", the selection, the gate); the label's catalogue text
// reads the same as the key in English.
struct ReportHubEntry {
    QString key;
    QString labelKey;  // the message catalogue's key of the list label
    QString pagePath;  // the route of the report's own page, opened below the large width
    std::optional<ReportGate> gate;
};

// The six reports in the order the hub lists them.
const std::vector<ReportHubEntry>& reportHubEntries();
// The entry of a key; none for a text that names no report.
const ReportHubEntry* reportHubEntry(const QString& key);
// The gate of a guarded key; none for the unguarded reports and any other text.
std::optional<ReportGate> reportGateFor(const QString& key);
// "Please authenticate with an authorised employee to view the Stock Level report."
QString reportGateMessage(const ReportGate& gate);
// The report selected when the hub opens without a key.
QString defaultReportKey();
// "/reports", or "/reports?key=Stock%20Level": the key encoded as a URI
// component, so a space is %20 (never "+") and "&" or "#" stay inside the value.
QString reportHubLocation(const std::optional<QString>& key);

// ---- the date bar ----

// The period a report asks for, start and end as local date-times.
struct ReportDateRange {
    QDateTime start;
    QDateTime end;
    bool operator==(const ReportDateRange&) const = default;
};

// The pills of the date bar, in the order shown; `custom` highlights none.
enum class QuickRange { today = 0, thisWeek = 1, thisMonth = 2, thisYear = 3, custom = 4 };

// The range of a pill at `now`: "Today" is today 00:00 at both ends; the
// others run from the first day of the week (Monday), month or year at 00:00
// to now. Days are counted on the calendar, so a clock change inside the week
// still starts it on Monday at 00:00. `custom` gives now to now.
ReportDateRange quickRangeAt(QuickRange pill, const QDateTime& now);
// The pill lit when the bar is made: "Today" for no selection or a one-day
// selection of today, no pill for anything else.
QuickRange firstQuickRange(const std::optional<ReportDateRange>& selection, const QDateTime& now);
// "Date: 05-01-2026" when both ends fall on the same dd-MM-yyyy, else
// "Date Range: 01-01-2026 to 05-01-2026"; no selection reads as now to now.
QString reportRangeLabel(const std::optional<ReportDateRange>& selection, const QDateTime& now);

// ---- the paging footer ----

// What the footer shows for its numbers; a page beyond the last is shown as
// given (its next button is then off), the pages keep theirs within range.
struct ReportFooterNumbers {
    qint64 from = 0;
    qint64 to = 0;
    qint64 total = 0;
    qint64 pages = 1;
    bool previousEnabled = false;
    bool nextEnabled = false;
};
// `itemsPerPage` below 1 counts as 1.
ReportFooterNumbers reportFooterNumbers(int totalItems, int currentPage, int itemsPerPage);
// "Showing 21 - 25 of 25".
QString defaultShowingRange(const QString& from, const QString& to, const QString& total);

}  // namespace rodi
