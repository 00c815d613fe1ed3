/*
 * Turns a date range into a button whose caption is worked out once, at construction, and whose
 * click runs the callback it was given.
 */
#include "rodi/app/ui/common/date_range_bar.h"

#include <QIcon>

#include "zt_core/models/catalogue/date_range.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

QString dateRangeBarText(const zt_core::DateRange& range) {
    return zt_core::DateTimeUtils::displayOrderDate(range.getFromDate()) + QLatin1Char('-') +
           zt_core::DateTimeUtils::displayOrderDate(range.getToDate());
}

DateRangeBar::DateRangeBar(const zt_core::DateRange& dateRange, std::function<void()> onTap, QWidget* parent)
    : QPushButton(dateRangeBarText(dateRange), parent) {
    setObjectName(QStringLiteral("dateRangeBar"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    setMinimumHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The calendar icon lies among the resources of zt_widgets, so they are registered before the
    // icon is asked for.
    zt_widgets::ensureWidgetAssets();
    setIcon(QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/calendar.svg")));
    setIconSize(QSize(18, 18));
    // The plain look has no border, so the second rule draws one to show a keyboard user where the
    // focus is.
    setStyleSheet(QStringLiteral("QPushButton#dateRangeBar { background: #E2F4FF; color: #2A6AB4; border: none;"
                                 " border-radius: 8px; padding: 10px; font-weight: 600; }"
                                 "QPushButton#dateRangeBar:focus { border: 2px solid #2A6AB4; }"));
    // The connection owns the callback for as long as the bar lives; an empty one makes a tap do
    // nothing.
    connect(this, &QPushButton::clicked, this, [action = std::move(onTap)] {
        if (action) action();
    });
}

}  // namespace rodi

#include "moc_date_range_bar.cpp"
