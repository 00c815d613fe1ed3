#pragma once

#include <array>
#include <functional>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/report/report_rules.h"
#include "zt_core/cubits/selection_cubits.h"

class QLabel;
class QPushButton;

namespace rodi {

using ReportRangeSelection = zt_core::SingleSelectionCubit<ReportDateRange>;

// The date bar of a report: four pills ("Today", "This Week", "This Month",
// "This Year") and the label of the chosen range, which opens the custom
// range dialog. The selection belongs to the page; a pill or a saved dialog
// writes into it and then calls `onRangeChanged`, so the page fetches again.
// Nothing is reported until the user acts. The label follows every selection
// the holder emits; the lit pill is the bar's own and follows only the user.
// A large window has one row (at least 56 high), any other the pills over
// the centred label.
class ReportDateRangePicker : public QWidget {
    Q_OBJECT
public:
    ReportDateRangePicker(ReportRangeSelection* rangeSelection,
                          std::function<void(const ReportDateRange&)> onRangeChanged, QWidget* parent = nullptr);

    QuickRange selectedQuickRange() const { return selected_; }
    QPushButton* pill(QuickRange range) const { return pills_.at(static_cast<size_t>(range)); }
    QPushButton* rangeButton() const { return label_; }

private:
    QPushButton* smallPill(const QString& label, QuickRange range, bool large);
    void onQuickRangeSelected(QuickRange range);
    QCoro::Task<void> pickDateRange();
    void refreshLabel();
    void refreshPills();

    ReportRangeSelection* selection_;
    std::function<void(const ReportDateRange&)> onRangeChanged_;
    QuickRange selected_ = QuickRange::today;
    std::array<QPushButton*, 4> pills_{};
    QPushButton* label_ = nullptr;
    bool picking_ = false;
};

}  // namespace rodi
