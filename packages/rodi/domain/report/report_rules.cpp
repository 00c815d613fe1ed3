/*
 * Keeps the fixed table of reports with their permission gates, and the calculations behind the
 * hub's address, the date bar and the paging footer. Entry and gate lookups both go through that
 * one table. The date functions take the current moment as an argument, so calls given the same
 * `now` agree even around midnight.
 */
#include "rodi/domain/report/report_rules.h"

#include <algorithm>

#include <QUrl>

#include "zt_core/utils/date_time_utils.h"

namespace rodi {

namespace {

ReportGate gate(bool inverted, const char* reportName, const char* key) {
    return ReportGate{inverted, QString::fromLatin1(reportName), QString::fromLatin1(key)};
}

}  // namespace

const std::vector<ReportHubEntry>& reportHubEntries() {
    // Built on the first call and kept until the program ends, so the pointers reportHubEntry
    // hands out stay valid.
    static const std::vector<ReportHubEntry> entries = {
        {QStringLiteral("Summary"), QStringLiteral("summary"), QStringLiteral("/reports/sales-summary"),
         gate(false, "Sales Summary", "VIEW_SALES_SUMMARY")},
        {QStringLiteral("Product Wise Sales"), QStringLiteral("product_wise_sales"),
         QStringLiteral("/reports/product-sales"), gate(true, "Product Sales", "HIDE_PRODUCT_SALES_SUMMARY")},
        {QStringLiteral("Entity Wise Sales"), QStringLiteral("entity_wise_sales"),
         QStringLiteral("/reports/entity-sales"), std::nullopt},
        {QStringLiteral("Employee Wise Sales"), QStringLiteral("employee_wise_sales"),
         QStringLiteral("/reports/employee-sales"), std::nullopt},
        {QStringLiteral("Stock Level"), QStringLiteral("stock_level"), QStringLiteral("/reports/stock-level"),
         gate(false, "Stock Level", "VIEW_STOCK_LEVEL")},
        {QStringLiteral("Stock Movement"), QStringLiteral("stock_movement"), QStringLiteral("/reports/stock-movement"),
         gate(false, "Stock Movement", "VIEW_STOCK_MOVEMENT")},
    };
    return entries;
}

const ReportHubEntry* reportHubEntry(const QString& key) {
    for (const ReportHubEntry& entry : reportHubEntries()) {
        // The match is exact and case-sensitive: "stock level" finds nothing.
        if (entry.key == key) return &entry;
    }
    return nullptr;
}

std::optional<ReportGate> reportGateFor(const QString& key) {
    const ReportHubEntry* entry = reportHubEntry(key);
    // An unguarded report and an unknown key both give nullopt; a caller that must tell them apart
    // has to ask reportHubEntry.
    return entry ? entry->gate : std::nullopt;
}

QString reportGateMessage(const ReportGate& gate) {
    return QStringLiteral("Please authenticate with an authorised employee to view the %1 report.").arg(gate.reportName);
}

QString defaultReportKey() { return QStringLiteral("Summary"); }

QString reportHubLocation(const std::optional<QString>& key) {
    QString location = QStringLiteral("/reports");
    // Percent-encoding leaves ASCII only, so reading it as Latin-1 loses nothing.
    if (key) location += QStringLiteral("?key=") + QString::fromLatin1(QUrl::toPercentEncoding(*key));
    return location;
}

ReportDateRange quickRangeAt(QuickRange pill, const QDateTime& now) {
    const QDate today = now.date();
    switch (pill) {
        case QuickRange::today: {
            // An end at 00:00 is no empty period for the sales summary: summaryLoadRange moves it
            // to 23:59:59 before loading.
            const QDateTime midnight = today.startOfDay();
            return {midnight, midnight};
        }
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday): a Wednesday goes back 1 - 3 = -2 days, a
        // Monday 0.
        case QuickRange::thisWeek: return {today.addDays(1 - today.dayOfWeek()).startOfDay(), now};
        case QuickRange::thisMonth: return {QDate(today.year(), today.month(), 1).startOfDay(), now};
        case QuickRange::thisYear: return {QDate(today.year(), 1, 1).startOfDay(), now};
        case QuickRange::custom: break;
    }
    return {now, now};
}

QuickRange firstQuickRange(const std::optional<ReportDateRange>& selection, const QDateTime& now) {
    if (!selection) return QuickRange::today;
    const QDate start = selection->start.date();
    // Only dates are compared, so today from 09:00 to 17:00 lights "Today", and so does a "this
    // week" range made on a Monday.
    return start == selection->end.date() && start == now.date() ? QuickRange::today : QuickRange::custom;
}

QString reportRangeLabel(const std::optional<ReportDateRange>& selection, const QDateTime& now) {
    const ReportDateRange range = selection.value_or(ReportDateRange{now, now});
    const QString start = zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.start);
    const QString end = zt_core::DateTimeUtils::formatDateToDDMMYYYY(range.end);
    if (start == end) return QStringLiteral("Date: ") + start;
    return QStringLiteral("Date Range: ") + start + QStringLiteral(" to ") + end;
}

ReportFooterNumbers reportFooterNumbers(int totalItems, int currentPage, int itemsPerPage) {
    // Widened to 64 bits before the arithmetic, so that page times page size cannot overflow an
    // int.
    const qint64 total = std::max(totalItems, 0);
    const qint64 page = currentPage;
    const qint64 perPage = std::max(itemsPerPage, 1);
    ReportFooterNumbers numbers;
    numbers.total = total;
    // Page 3 of 25 items at 10 a page: from 2 * 10 + 1 = 21, to min(30, 25) = 25, pages 34 / 10 =
    // 3, so next is off and previous on.
    numbers.from = total == 0 ? 0 : (page - 1) * perPage + 1;
    numbers.to = std::min(page * perPage, total);
    numbers.pages = total == 0 ? 1 : (total + perPage - 1) / perPage;
    numbers.previousEnabled = page >= 2;
    numbers.nextEnabled = page < numbers.pages;
    return numbers;
}

QString defaultShowingRange(const QString& from, const QString& to, const QString& total) {
    return QStringLiteral("Showing ") + from + QStringLiteral(" - ") + to + QStringLiteral(" of ") + total;
}

}  // namespace rodi
