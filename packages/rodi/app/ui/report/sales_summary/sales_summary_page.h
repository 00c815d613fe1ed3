#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/report/sales_summary/sales_summary_cubit.h"
#include "rodi/domain/report/sales_summary/sales_summary_filter_cubits.h"
#include "rodi/domain/report/sales_summary/sales_summary_rules.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;

namespace rodi {

// What the page asks of the rest of the till; the defaults are the real ones
// (the permission gate, the e-mail sheet, the app-wide printers).
struct SalesSummaryPageServices {
    ReportPermissionCheck gate;
    std::function<QCoro::Task<void>(QWidget* context, QString deviceID, QString fromDate, QString storeID,
                                    QString toDate)>
        sendReport;
    PrintHelperOptions printOptions;
};

// The "Summary" report: today's figures in three cards (sales, payments,
// credit notes), local ones first, then the back office's. The date bar and
// the filter load again; any range that is not today's, and every e-mail,
// first passes the previous-day gate, and a refused range is never asked
// for (the bar returns to the range shown). Print hands the rows and the
// range of the figures shown to the printers; no gate.
class SalesSummaryPage : public QWidget {
    Q_OBJECT
public:
    // The filter holders stay the caller's; the summary holder, when given,
    // becomes the page's child (else the page makes one).
    SalesSummaryPage(SelectedUserCubit* user, ViewDataForCubit* scope, SelectDateCubit* dates,
                     SalesSummaryCubit* summary = nullptr, SalesSummaryPageServices services = {},
                     QWidget* parent = nullptr);

    // Pushes the page with new holders of its own over `context`.
    static QCoro::Task<void> navigate(QWidget* context);
    // The page with new holders of its own, for the route "/reports/sales-summary".
    static QWidget* route();

    SalesSummaryCubit* summary() const { return summary_; }
    ReportRangeSelection* rangeSelection() const { return range_; }
    ReportDateRangePicker* dateBar() const { return dateBar_; }
    const ReportDateRange& committedRange() const { return committed_; }
    const std::vector<zt_core::SalesSummaryData>& salesRows() const { return salesRows_; }
    const std::vector<zt_core::PaymentSummaryData>& paymentRows() const { return paymentRows_; }
    QPushButton* option(const QString& iconName) const;
    // The value shown under a card's label; empty when there is no such cell.
    QString cellValue(const QString& label) const;
    QWidget* content() const { return content_; }

    // The actions of the three options, awaitable for tests.
    QCoro::Task<void> onFilter();
    QCoro::Task<void> onPrint();
    QCoro::Task<void> onMail();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadSummaryData(zt_core::SalesSummaryRequest request);
    QCoro::Task<void> onDateBarChanged(ReportDateRange range);
    QCoro::Task<bool> ensurePreviousDayGate();
    void showState();
    QWidget* buildResult(const zt_core::SalesSummaryItem& item);
    QWidget* buildSummaryCard(const SummaryCard& card, const QString& name);
    SummarySession session() const;

    SalesSummaryPageServices services_;
    QPointer<SelectedUserCubit> user_;
    QPointer<ViewDataForCubit> scope_;
    QPointer<SelectDateCubit> dates_;
    SalesSummaryCubit* summary_ = nullptr;
    ReportRangeSelection* range_ = nullptr;
    ReportDateRange committed_;
    std::vector<zt_core::SalesSummaryData> salesRows_;
    std::vector<zt_core::PaymentSummaryData> paymentRows_;
    ReportDateRangePicker* dateBar_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QPointer<QWidget> content_;
    std::map<QString, QLabel*> cells_;
    std::map<QString, QPushButton*> options_;
    bool busy_ = false;
};

// Puts the sales summary into the reports hub under "Summary": the three
// filter holders live as long as the hub, the page's own with the panel.
void registerSalesSummaryReport();

}  // namespace rodi
