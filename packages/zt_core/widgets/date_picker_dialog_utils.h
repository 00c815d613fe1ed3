#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <qcoro/qcorotask.h>

class QWidget;

namespace zt_core {

struct DateTimeRange {
    QDateTime start;
    QDateTime end;
};

struct DateBounds {
    QDate first;
    QDate last;
    QDate initial;
};

struct DatePickerDialogUtils {
    // The limits of the date picker; `today` is injected for tests.
    static DateBounds dateBounds(bool allowPastDates, QDate initial, std::optional<QDate> firstDate,
                                 std::optional<QDate> lastDate, QDate today);
    // The limits of the range picker and the range it opens with.
    static std::pair<DateBounds, DateTimeRange> rangeBounds(std::optional<DateTimeRange> initial, QDateTime now);

    static QCoro::Task<std::optional<QDate>> showDatePickerDialog(QWidget* context, bool allowPastDates, QDate initial,
                                                                  std::optional<QDate> firstDate = std::nullopt,
                                                                  std::optional<QDate> lastDate = std::nullopt);
    static QCoro::Task<std::optional<DateTimeRange>> showDateRangePickerDialog(QWidget* context,
                                                                               std::optional<DateTimeRange> initial);
};

// 1 January 2000 to 1 January 2100, starting today.
QCoro::Task<std::optional<QDate>> datePickerDialog(QWidget* context);
// Starts at the current time; always 24-hour.
QCoro::Task<std::optional<QTime>> timePickerDialog(QWidget* context);
// Starts at `initial`; the answer is a whole minute.
QCoro::Task<std::optional<QTime>> timePickerDialog(QWidget* context, QTime initial);

}  // namespace zt_core
