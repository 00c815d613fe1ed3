/*
 * Picks a start and an end day on a month view and paints the range itself. Clicks and Enter go
 * through pick(), a range given by code through setRange(). Both update start_ and end_ and ask
 * for a repaint before they emit rangeChanged, so a listener reads the new range. An end exists
 * only with a start and is never before it.
 */
#include "zt_core/widgets/range_calendar.h"

#include <QPainter>

namespace zt_core {

RangeCalendar::RangeCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QStringLiteral("rangeCalendar"));
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(this, &QCalendarWidget::clicked, this, &RangeCalendar::pick);
    // Enter on the day the arrows moved to picks it, as a click would.
    connect(this, &QCalendarWidget::activated, this, &RangeCalendar::pick);
}

void RangeCalendar::setRange(QDate start, QDate end) {
    const auto within = [this](QDate d) { return d.isValid() && d >= minimumDate() && d <= maximumDate(); };
    // A start that fails clears both ends, an end that fails only itself: with limits of 1 and 30
    // June, 10 June to 5 July becomes 10 June without an end.
    start_ = within(start) ? start : QDate();
    end_ = start_.isValid() && within(end) && end >= start_ ? end : QDate();
    if (start_.isValid()) setSelectedDate(start_);
    updateCells();
    emit rangeChanged();
}

void RangeCalendar::pick(QDate day) {
    if (day < minimumDate() || day > maximumDate()) return;
    // Clicks on 10, 15 and 12 give a start of 10, then 10 to 15, then a new range from 12. Two
    // clicks on 10 give a range of one day.
    if (start_.isValid() && !end_.isValid() && day >= start_) {
        end_ = day;
    } else {
        start_ = day;
        end_ = QDate();
    }
    updateCells();
    emit rangeChanged();
}

void RangeCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    const bool isEnd = date == start_ || date == end_;
    const bool inRange = isComplete() && date >= start_ && date <= end_;
    if (!isEnd && !inRange) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    const QColor highlight = palette().color(QPalette::Highlight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(rect, palette().color(QPalette::Base));
    // A range of one day gets only its circle.
    if (inRange && start_ != end_) {
        // The band runs from the middle of the first day to the middle of the last.
        QRect band = rect.adjusted(0, 2, 0, -2);
        if (date == start_) band.setLeft(rect.center().x());
        if (date == end_) band.setRight(rect.center().x());
        QColor light = highlight;
        light.setAlpha(60);
        painter->fillRect(band, light);
    }
    QColor text = palette().color(QPalette::Text);
    if (isEnd) {
        const int side = std::min(rect.width(), rect.height()) - 4;
        QRect circle(0, 0, side, side);
        circle.moveCenter(rect.center());
        painter->setPen(Qt::NoPen);
        painter->setBrush(highlight);
        painter->drawEllipse(circle);
        text = palette().color(QPalette::HighlightedText);
    }
    painter->setPen(text);
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}

}  // namespace zt_core

#include "moc_range_calendar.cpp"
