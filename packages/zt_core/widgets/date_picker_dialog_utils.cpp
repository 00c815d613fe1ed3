/*
 * Works out the allowed dates, shows date, range and time pickers, and gives back the choice or
 * nothing. The bounds functions take today or now as an argument and touch no widget, so they can
 * be run on their own. Each picker builds a view, adds the shared button row, opens it through the
 * navigator and awaits the result. Cancel and Escape pop without a value, which arrives as an
 * invalid QVariant and becomes nullopt; OK pops with the value read from the widgets at that
 * moment.
 */
#include "zt_core/widgets/date_picker_dialog_utils.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/theme/button_styles.h"
#include "zt_core/theme/theme_provider.h"
#include "zt_core/widgets/range_calendar.h"

namespace zt_core {

DateBounds DatePickerDialogUtils::dateBounds(bool allowPastDates, QDate initial, std::optional<QDate> firstDate,
                                             std::optional<QDate> lastDate, QDate today) {
    DateBounds b;
    // An explicit first date wins over allowPastDates. With today in 2030, past dates reach back
    // to 31 December 2020, and the default last day is 31 December 2031.
    b.first = firstDate ? *firstDate : (allowPastDates ? QDate(today.year() - 10, 12, 31) : today);
    b.last = lastDate ? *lastDate : QDate(today.year() + 1, 12, 31);
    // Moves the initial date to the nearer bound: with a first day of the 10th, an initial 5th
    // becomes the 10th. An invalid date sorts before valid ones and so becomes the first day.
    b.initial = initial < b.first ? b.first : (initial > b.last ? b.last : initial);
    return b;
}

std::pair<DateBounds, DateTimeRange> DatePickerDialogUtils::rangeBounds(std::optional<DateTimeRange> initial,
                                                                        QDateTime now) {
    DateBounds b;
    const QDate today = now.date();
    b.first = today.addYears(-1);
    b.last = today.addYears(1);
    // Without a given range it proposes now to seven days on, which lies within the year either
    // way.
    DateTimeRange r = initial.value_or(DateTimeRange{now, now.addDays(7)});
    // A start before the window or an end after it moves to the bound's midnight. This comes
    // before b.initial is set, so the initial day is the corrected start.
    if (r.start.date() < b.first) r.start = QDateTime(b.first, QTime(0, 0));
    if (r.end.date() > b.last) r.end = QDateTime(b.last, QTime(0, 0));
    b.initial = r.start.date();
    return {b, r};
}

namespace {
// OK / Cancel row shared by the pickers; OK pops with what `value` gives.
// Escape anywhere in the picker is Cancel, also where it opens as a page.
QPushButton* addButtons(QWidget* view, QVBoxLayout* column, std::function<QVariant()> value) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    // The house's answers: the way back outlined, the choice filled.
    const QColor primary = defaultThemeProvider().getDefaultTheme().colorScheme.primary;
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), view);
    cancel->setObjectName(QStringLiteral("pickerCancel"));
    cancel->setStyleSheet(outlinedButtonStyle(primary));
    // Inside a QDialog push buttons are auto-default, and Enter in another field could click one;
    // this turns it off.
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), view);
    ok->setObjectName(QStringLiteral("pickerOk"));
    ok->setStyleSheet(filledButtonStyle(primary));
    ok->setAutoDefault(false);
    row->addWidget(cancel);
    row->addWidget(ok);
    column->addLayout(row);
    QObject::connect(cancel, &QPushButton::clicked, view, [view] { AppNavigator::pop(view); });
    QObject::connect(ok, &QPushButton::clicked, view, [view, value] { AppNavigator::pop(view, value()); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), view);
    // Limits Escape to when the focus is in this view or its children, so other parts of the
    // window keep their own Escape.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, cancel, &QPushButton::click);
    return ok;
}

// Shared by both date dialogs; they differ only in the bounds they pass.
QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, DateBounds bounds) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("datePicker"));
    auto* column = new QVBoxLayout(view);
    auto* calendar = new QCalendarWidget(view);
    calendar->setObjectName(QStringLiteral("datePickerCalendar"));
    calendar->setDateRange(bounds.first, bounds.last);
    calendar->setSelectedDate(bounds.initial);
    column->addWidget(calendar);
    addButtons(view, column, [calendar] { return QVariant(calendar->selectedDate()); });
    const QVariant v = co_await AppNavigator::showDialog(context, view, true, 360);
    if (!v.isValid()) co_return std::nullopt;
    co_return v.toDate();
}
}  // namespace

QCoro::Task<std::optional<QDate>> DatePickerDialogUtils::showDatePickerDialog(QWidget* context, bool allowPastDates,
                                                                              QDate initial,
                                                                              std::optional<QDate> firstDate,
                                                                              std::optional<QDate> lastDate) {
    co_return co_await pickDate(context,
                                dateBounds(allowPastDates, initial, firstDate, lastDate, QDate::currentDate()));
}

QCoro::Task<std::optional<DateTimeRange>> DatePickerDialogUtils::showDateRangePickerDialog(
    QWidget* context, std::optional<DateTimeRange> initial) {
    // Both bounds and range come from a single reading of the clock, so they agree even around
    // midnight.
    const auto [bounds, range] = rangeBounds(initial, QDateTime::currentDateTime());
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("dateRangePicker"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(16, 16, 16, 16);
    auto* title = new QLabel(QStringLiteral("Select range"), view);
    title->setObjectName(QStringLiteral("rangePickerTitle"));
    auto* chosen = new QLabel(view);
    chosen->setObjectName(QStringLiteral("rangePickerChosen"));
    QFont big = chosen->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setWeight(QFont::DemiBold);
    chosen->setFont(big);
    auto* calendar = new RangeCalendar(view);
    calendar->setDateRange(bounds.first, bounds.last);
    // Only the days go to the calendar; times of day in the initial range are lost, even if the
    // user saves it unchanged.
    calendar->setRange(range.start.date(), range.end.date());
    column->addWidget(title);
    column->addWidget(chosen);
    column->addWidget(calendar, 1);
    auto* ok = addButtons(view, column, [calendar] {
        // Both ends are midnight: choosing the 3rd to the 5th gives the 3rd 00:00 and the 5th
        // 00:00. A caller that wants the whole last day has to extend the end itself.
        return QVariant(QList<QVariant>{QDateTime(calendar->rangeStart(), QTime(0, 0)),
                                        QDateTime(calendar->rangeEnd(), QTime(0, 0))});
    });
    ok->setText(QStringLiteral("Save"));
    // Keeps label and button in step with the calendar: an end not yet valid reads "End Date", and
    // "Save" is enabled only for a complete range.
    const auto refresh = [calendar, chosen, ok] {
        const auto day = [](QDate d, const char* none) {
            return d.isValid() ? d.toString(QStringLiteral("dd MMM yyyy")) : QString::fromLatin1(none);
        };
        chosen->setText(day(calendar->rangeStart(), "Start Date") + QStringLiteral(" \u2013 ") +
                        day(calendar->rangeEnd(), "End Date"));
        ok->setEnabled(calendar->isComplete());
    };
    QObject::connect(calendar, &RangeCalendar::rangeChanged, view, refresh);
    // Run once by hand, since the range was set before the signal was connected.
    refresh();

    Route* route = nullptr;
    if (ContextExt::isLarge(context)) {
        // A bounded box with 80 points of margin on a large window.
        const int width = std::min(700, ContextExt::screenWidth(context) - 160);
        // On a screen 1000 high this is 700; on one 800 high it is 640, leaving 80 above and 80
        // below.
        const int height = std::min(700, ContextExt::screenHeight(context) - 160);
        view->setFixedHeight(height);
        route = AppNavigator::openDialog(context, view, true, width);
        // The parent is the panel the view was placed in, so this can only follow openDialog.
        // Automatic filling is turned off so the background does not paint the corners outside the
        // rounded frame.
        if (QWidget* panel = view->parentWidget()) {
            panel->setAutoFillBackground(false);
            panel->setStyleSheet(QStringLiteral("QFrame#overlayPanel { background: palette(window); border-radius: 16px; }"));
        }
    } else {
        // On a small window the same view opens as a page; both branches give a route, so the
        // result is awaited in one place.
        route = AppNavigator::openPush(context, view);
    }
    const QVariant v = co_await Navigator::result(route);
    if (!v.isValid()) co_return std::nullopt;
    // Start first, then end, in the order the OK function packed them.
    const QList<QVariant> pair = v.toList();
    co_return DateTimeRange{pair.value(0).toDateTime(), pair.value(1).toDateTime()};
}

QCoro::Task<std::optional<QDate>> datePickerDialog(QWidget* context) {
    const QDate today = QDate::currentDate();
    // A fixed span around today, with past and future open, so dateBounds is not needed.
    co_return co_await pickDate(context, DateBounds{QDate(2000, 1, 1), QDate(2100, 1, 1), today});
}

QCoro::Task<std::optional<QTime>> timePickerDialog(QWidget* context) {
    co_return co_await timePickerDialog(context, QTime::currentTime());
}

QCoro::Task<std::optional<QTime>> timePickerDialog(QWidget* context, QTime initial) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("timePicker"));
    auto* column = new QVBoxLayout(view);
    // Seconds are dropped here and again on OK, so 14:35:48 opens and returns as 14:35:00.
    auto* edit = new QTimeEdit(QTime(initial.hour(), initial.minute()), view);
    edit->setObjectName(QStringLiteral("timePickerEdit"));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    column->addWidget(edit);
    addButtons(view, column, [edit] { return QVariant(QTime(edit->time().hour(), edit->time().minute())); });
    edit->setFocus();
    const QVariant v = co_await AppNavigator::showDialog(context, view, true, 260);
    if (!v.isValid()) co_return std::nullopt;
    co_return v.toTime();
}

}  // namespace zt_core
