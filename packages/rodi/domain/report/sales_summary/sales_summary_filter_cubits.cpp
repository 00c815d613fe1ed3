/*
 * Holds the period chosen in the filter as one state value and works out its start and end. Each
 * updater copies the current state, replaces one field and emits the whole. Picking a fixed period
 * leaves the custom dates and times as they were, so a return to the custom range finds them
 * again.
 */
#include "rodi/domain/report/sales_summary/sales_summary_filter_cubits.h"

#include "zt_core/utils/date_time_utils.h"

namespace rodi {

using zt_core::DateFilter;
using zt_core::DateTimeUtils;

SelectDateState SelectDateState::initial() {
    SelectDateState state;
    // One clock reading serves both dates, so they cannot fall on either side of midnight.
    state.customStartDate = state.customEndDate = DateTimeUtils::now();
    return state;
}

SelectDateState SelectDateState::copyWith(std::optional<DateFilter> type, std::optional<QDateTime> startDate,
                                          std::optional<QDateTime> endDate, std::optional<QTime> startTime,
                                          std::optional<QTime> endTime) const {
    SelectDateState next = *this;
    if (type) next.selectedType = *type;
    if (startDate) next.customStartDate = *startDate;
    if (endDate) next.customEndDate = *endDate;
    if (startTime) next.customStartTime = *startTime;
    if (endTime) next.customEndTime = *endTime;
    return next;
}

SelectDateCubit::SelectDateCubit(std::optional<SelectDateState> initialState, QObject* parent)
    : Cubit(initialState ? std::move(*initialState) : SelectDateState::initial(), parent) {}

void SelectDateCubit::selectDateType(DateFilter type) { emitState(state().copyWith(type)); }
// The arguments of copyWith go by position: each nullopt here and below keeps an earlier field
// unchanged.
void SelectDateCubit::updateStartDate(const QDateTime& date) { emitState(state().copyWith(std::nullopt, date)); }
void SelectDateCubit::updateEndDate(const QDateTime& date) {
    emitState(state().copyWith(std::nullopt, std::nullopt, date));
}
void SelectDateCubit::updateStartTime(const QTime& time) {
    emitState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, time));
}
void SelectDateCubit::updateEndTime(const QTime& time) {
    emitState(state().copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, time));
}

namespace {

QDateTime customMoment(const QDateTime& date, const QTime& time) {
    // Seconds are dropped, 17:45:30 becoming 17:45:00. An invalid time reports -1 for hour and
    // minute, so this one is invalid too and midnight stands in for it.
    const QTime minute(time.hour(), time.minute(), 0);
    return QDateTime(date.date(), minute.isValid() ? minute : QTime(0, 0));
}

}  // namespace

ReportDateRange filterPeriod(const SelectDateState& state) {
    switch (state.selectedType) {
        case DateFilter::today: return {DateTimeUtils::startOfToday(), DateTimeUtils::endOfToday()};
        case DateFilter::thisWeek: return {DateTimeUtils::startOfWeek(), DateTimeUtils::endOfWeek()};
        case DateFilter::thisMonth: return {DateTimeUtils::startOfMonth(), DateTimeUtils::endOfMonth()};
        case DateFilter::thisYear: return {DateTimeUtils::startOfYear(), DateTimeUtils::endOfYear()};
        case DateFilter::customDate: break;
    }
    // With the initial times a custom range ends at 23:59:00, whereas the fixed periods run to
    // 23:59:59.
    return {customMoment(state.customStartDate, state.customStartTime),
            customMoment(state.customEndDate, state.customEndTime)};
}

// Equal ends pass, so 10:00 to 10:00 on one day is valid.
bool filterPeriodValid(const ReportDateRange& period) { return !(period.start > period.end); }

}  // namespace rodi

#include "moc_sales_summary_filter_cubits.cpp"
