/*
 * Draws a bar with four quick-range buttons and a label that opens the date dialog, all working on
 * a selection handed in from outside. A chosen range goes into the selection first, whose signal
 * rewrites the label, and then to the callback, so a callback that reads the selection finds the
 * new range. A range selected from elsewhere updates the label too but does not run the callback.
 */
#include "rodi/app/ui/report/report_date_range_picker.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/date_picker_dialog_utils.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kReportPickerTag = QStringLiteral("ReportDateRangePicker");

}  // namespace

ReportDateRangePicker::ReportDateRangePicker(ReportRangeSelection* rangeSelection,
                                             std::function<void(const ReportDateRange&)> onRangeChanged,
                                             QWidget* parent)
    : QWidget(parent), selection_(rangeSelection), onRangeChanged_(std::move(onRangeChanged)) {
    setObjectName(QStringLiteral("reportDateRangePicker"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#reportDateRangePicker { background: #EEF5FC; border-radius: 8px; }"));
    selected_ = firstQuickRange(selection_->state().selected, zt_core::DateTimeUtils::now());
    // Measured on the parent where there is one, as this widget has not been laid out yet. The
    // choice is made once: layout, pill heights and text sizes stay as they are when the width
    // changes later.
    const bool large = zt_core::ContextExt::isLarge(parent ? parent : this);

    // The order must follow the values of QuickRange, because the loop index is cast to it and
    // refreshPills compares the same index with selected_.
    const char* names[] = {"Today", "This Week", "This Month", "This Year"};
    auto* pillRow = new QHBoxLayout;
    pillRow->setSpacing(large ? 8 : 6);
    for (int i = 0; i < 4; ++i) {
        pills_[static_cast<size_t>(i)] = smallPill(QString::fromLatin1(names[i]), static_cast<QuickRange>(i), large);
        pillRow->addWidget(pills_[static_cast<size_t>(i)]);
    }

    label_ = new QPushButton(this);
    label_->setObjectName(QStringLiteral("reportDateRangeLabel"));
    label_->setCursor(Qt::PointingHandCursor);
    label_->setAutoDefault(false);
    label_->setLayoutDirection(Qt::RightToLeft);  // the calendar icon follows the text
    zt_widgets::ensureWidgetAssets();
    label_->setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")));
    label_->setIconSize(QSize(16, 16));
    // Its focus border is there all along, clear: the keyboard's focus only
    // colours it, and never takes room from the range's text.
    label_->setStyleSheet(QStringLiteral("QPushButton { border: 2px solid transparent; border-radius: 6px;"
                                         " background: transparent; color: #2A6AB4;"
                                         " font-weight: 700; font-size: %1pt; padding: 4px 6px; }"
                                         "QPushButton:focus { outline: none; border: 2px solid #2A6AB4; border-radius: 6px; }")
                              .arg(large ? 13 : 12));
    connect(label_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(pickDateRange(), kReportPickerTag); });

    if (large) {
        setMinimumHeight(56);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 12, 6);
        row->addLayout(pillRow);
        row->addStretch(1);
        row->addWidget(label_);
    } else {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(8, 6, 8, 6);
        column->setSpacing(4);
        column->addLayout(pillRow);
        column->addWidget(label_, 0, Qt::AlignHCenter);
    }
    connect(selection_, &zt_core::StateNotifier::stateChanged, this, &ReportDateRangePicker::refreshLabel);
    // The signal reports later changes only, so the first label and the first lit pill are set by
    // hand.
    refreshLabel();
    refreshPills();
}

QPushButton* ReportDateRangePicker::smallPill(const QString& label, QuickRange range, bool large) {
    auto* pill = new QPushButton(label, this);
    // Spaces are dropped from the name, so "This Week" becomes reportQuickRange_ThisWeek.
    pill->setObjectName(QStringLiteral("reportQuickRange_") + QString(label).remove(QLatin1Char(' ')));
    pill->setToolTip(label);
    pill->setCursor(Qt::PointingHandCursor);
    pill->setAutoDefault(false);
    pill->setMinimumHeight(large ? 44 : 28);
    // Kept on the button because refreshPills writes the whole style sheet anew and needs the size
    // again each time.
    pill->setProperty("pillTextPoints", large ? 12 : 10);
    connect(pill, &QPushButton::clicked, this, [this, range] { onQuickRangeSelected(range); });
    return pill;
}

void ReportDateRangePicker::onQuickRangeSelected(QuickRange range) {
    selected_ = range;
    refreshPills();
    const ReportDateRange chosen = quickRangeAt(range, zt_core::DateTimeUtils::now());
    // Listeners of the selection run inside select and might delete this picker, so it is tested
    // before the callback member is touched. The range is a local and stays valid either way.
    QPointer<ReportDateRangePicker> self(this);
    selection_->select(chosen);
    if (self && onRangeChanged_) onRangeChanged_(chosen);
}

QCoro::Task<void> ReportDateRangePicker::pickDateRange() {
    // One dialog at a time: a second tap while it opens is the same request.
    if (picking_) co_return;
    // Cleared again after the dialog whether or not a range was picked; otherwise the label would
    // ignore every later click.
    picking_ = true;
    QPointer<ReportDateRangePicker> self(this);
    std::optional<zt_core::DateTimeRange> initial;
    if (const auto& current = selection_->state().selected) initial = zt_core::DateTimeRange{current->start, current->end};
    auto dialog = zt_core::DatePickerDialogUtils::showDateRangePickerDialog(this, initial);
    const std::optional<zt_core::DateTimeRange> picked = co_await std::move(dialog);
    // The picker can be destroyed while the dialog is open, so this test comes before any member
    // is used, picking_ included.
    if (!self) co_return;
    picking_ = false;
    // The keyboard goes on from the label that opened the dialog.
    label_->setFocus(Qt::OtherFocusReason);
    // A cancelled dialog leaves the selection, the pills and the label unchanged and runs no
    // callback.
    if (!picked) co_return;
    const ReportDateRange chosen{picked->start, picked->end};
    selection_->select(chosen);
    // Tested a second time, because select has just run the listeners.
    if (!self) co_return;
    selected_ = QuickRange::custom;
    refreshPills();
    if (onRangeChanged_) onRangeChanged_(chosen);
}

void ReportDateRangePicker::refreshLabel() {
    label_->setText(reportRangeLabel(selection_->state().selected, zt_core::DateTimeUtils::now()));
}

void ReportDateRangePicker::refreshPills() {
    for (size_t i = 0; i < pills_.size(); ++i) {
        QPushButton* pill = pills_[i];
        // Exactly the pill whose index equals the selected value is lit: 1 lights "This Week". A
        // value outside 0 to 3 lights none.
        const bool lit = static_cast<size_t>(selected_) == i;
        pill->setProperty("highlighted", lit);
        const int points = pill->property("pillTextPoints").toInt();
        pill->setStyleSheet(
            (lit ? QStringLiteral("QPushButton { background: #2A6AB4; color: white; border: 1px solid #2A6AB4;")
                 : QStringLiteral("QPushButton { background: white; color: #6B7280; border: 1px solid #D1D5DB;")) +
            QStringLiteral(" border-radius: 14px; padding: 2px 12px; font-size: %1pt; }"
                           "QPushButton:focus { outline: none; border: 2px solid #161747; }")
                .arg(points));
    }
}

}  // namespace rodi

#include "moc_report_date_range_picker.cpp"
