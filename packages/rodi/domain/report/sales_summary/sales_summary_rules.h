#pragma once

// The rules of the sales summary page that need no screen: what each load
// asks for, which ranges need the previous-day gate, and the cells and print
// rows of a result.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "rodi/domain/report/report_rules.h"
#include "zt_core/models/catalogue/view_data_for.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/print/core/print_records.h"

namespace zt_l10n {
class AppLocalizations;
}

namespace rodi {

inline const QString kPreviousDayOnlyKey = QStringLiteral("SHOW_PREVIOUS_DAY_SALES_SUMMARY_ONLY");
inline const QString kPreviousDayGateMessage = QStringLiteral(
    "This account is restricted to the previous day's sales summary. Please authenticate with an authorised "
    "employee to continue.");

// Where a load starts: only the filter says which devices.
enum class SummaryLoadPath { firstLoad, dateBar, filter };

// What a request takes from the session.
struct SummarySession {
    qint64 storeID = 0;
    QString userName;
    QString deviceId;
};

// "2026-03-10 09:30:00.000": local date-time with milliseconds, and the
// microseconds after them when there are any (a QDateTime holds none).
QString summaryDateTimeText(const QDateTime& moment);
// The range a load asks for: a range that ends at exactly 00:00:00 (the date
// bar's "Today" and the end day of its range dialog) asks through 23:59:59
// of that day, since up to midnight would be nothing of it; others as given.
ReportDateRange summaryLoadRange(const ReportDateRange& range);
// The request of a load. `scope` counts on the filter path only: this
// device's id, or "All"; the other paths send no device id.
zt_core::SalesSummaryRequest summaryRequest(const ReportDateRange& range, SummaryLoadPath path,
                                            std::optional<zt_core::ViewDataFor> scope, const SummarySession& session);
// Both ends on the calendar day of `now`.
bool isTodayRange(const ReportDateRange& range, const QDateTime& now);

// One cell pair of a card; a row without a right label has an empty right cell.
struct SummaryCell {
    QString label;
    QString value;
};
struct SummaryRow {
    SummaryCell left;
    std::optional<SummaryCell> right;
};
struct SummaryCard {
    QString title;
    std::vector<SummaryRow> rows;
};

// The three cards of an item: sales data (7 rows), payments (9) and credit
// notes (1). Money goes through NumberFormatter::price in `currency`, after
// "(-) ", "(+) " or "(=) " where the card has one; counts are cut to whole
// numbers and the quantity keeps at least one decimal.
std::vector<SummaryCard> summaryCards(const zt_core::SalesSummaryItem& item, const zt_l10n::AppLocalizations& texts,
                                      const QString& currency);
// "12.0" for 12, "2.5" for 2.5.
QString summaryQuantityText(double quantity);

// The 14 sales rows and the 17 payment rows that printing takes, in the
// order of the cards; counts as plain reals and without prefixes. The credit
// notes are not printed.
std::vector<zt_core::SalesSummaryData> summarySalesRows(const zt_core::SalesSummaryItem& item,
                                                        const zt_l10n::AppLocalizations& texts);
std::vector<zt_core::PaymentSummaryData> summaryPaymentRows(const zt_core::SalesSummaryItem& item,
                                                            const zt_l10n::AppLocalizations& texts);

// The printed document: the store's heading, "Sales Summary" under the range
// ("10-03-2026 to 12-03-2026"), then "Payment Summary"; empty rows print the
// two titled tables alone.
zt_core::SalesPaymentSummaryPrintData summaryPrintData(std::vector<zt_core::SalesSummaryData> sales,
                                                       std::vector<zt_core::PaymentSummaryData> payments,
                                                       const ReportDateRange& range, zt_core::StorePrintData store);

}  // namespace rodi
