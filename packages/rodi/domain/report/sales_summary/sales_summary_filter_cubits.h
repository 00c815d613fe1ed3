#pragma once

// The sales summary's filter holders: the user, the device scope and the
// period. Whoever opens the report owns one set; the filter sheet edits
// copies and writes them back only on a valid Save.

#include <optional>

#include <QDateTime>
#include <QString>
#include <QTime>

#include "rodi/domain/report/report_rules.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/date_filter.h"
#include "zt_core/models/catalogue/view_data_for.h"

namespace rodi {

// The period of the filter. Only the year, month and day of the custom
// dates count; the times carry hour and minute.
struct SelectDateState {
    zt_core::DateFilter selectedType = zt_core::DateFilter::today;
    QDateTime customStartDate;
    QDateTime customEndDate;
    QTime customStartTime{0, 0};
    QTime customEndTime{23, 59};

    // Today, both custom dates now (the clock of DateTimeUtils), 00:00 to 23:59.
    static SelectDateState initial();
    // Each given field replaced; nothing can be set to none.
    SelectDateState copyWith(std::optional<zt_core::DateFilter> selectedType = std::nullopt,
                             std::optional<QDateTime> customStartDate = std::nullopt,
                             std::optional<QDateTime> customEndDate = std::nullopt,
                             std::optional<QTime> customStartTime = std::nullopt,
                             std::optional<QTime> customEndTime = std::nullopt) const;
};

// Each operation emits the state with its one field replaced; none checks.
class SelectDateCubit : public zt_core::Cubit<SelectDateState> {
    Q_OBJECT
public:
    explicit SelectDateCubit(std::optional<SelectDateState> initialState = std::nullopt, QObject* parent = nullptr);
    void selectDateType(zt_core::DateFilter type);
    void updateStartDate(const QDateTime& date);
    void updateEndDate(const QDateTime& date);
    void updateStartTime(const QTime& time);
    void updateEndTime(const QTime& time);
    void set(SelectDateState state) { emitState(std::move(state)); }
};

// The chosen user's name; none at first.
class SelectedUserCubit : public zt_core::Cubit<std::optional<QString>> {
    Q_OBJECT
public:
    explicit SelectedUserCubit(QObject* parent = nullptr) : Cubit(std::nullopt, parent) {}
    void set(std::optional<QString> user) { emitState(std::move(user)); }
};

// This device or all devices; this device at first.
class ViewDataForCubit : public zt_core::Cubit<zt_core::ViewDataFor> {
    Q_OBJECT
public:
    explicit ViewDataForCubit(zt_core::ViewDataFor initial = zt_core::ViewDataFor::thisDevice, QObject* parent = nullptr)
        : Cubit(initial, parent) {}
    void set(zt_core::ViewDataFor scope) { emitState(scope); }
};

// What a Save of the filter returns.
struct SalesSummaryFilterData {
    QDateTime start;
    QDateTime end;
    zt_core::ViewDataFor viewDataFor = zt_core::ViewDataFor::thisDevice;
};

// The period of a Save on the clock of DateTimeUtils: the day, the week from
// Monday, the month or the year, each 00:00:00 to 23:59:59 of its last day;
// a custom range from its start date and time to its end date and time,
// seconds 0. It is valid unless the start is after the end.
ReportDateRange filterPeriod(const SelectDateState& state);
bool filterPeriodValid(const ReportDateRange& period);

}  // namespace rodi
