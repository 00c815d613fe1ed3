#pragma once

#include <QCalendarWidget>
#include <QDate>

namespace zt_core {

// A month calendar that picks a range of days: the first click sets the start,
// a click on the start or a later day sets the end, and any click after that
// (or on a day before the start) begins a new range. The days of the range are
// drawn on a band in the highlight colour, the two ends as filled circles.
// Enter on the day the arrows moved to counts as a click on it.
class RangeCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit RangeCalendar(QWidget* parent = nullptr);

    // An end before the start, or outside the limits, is dropped.
    void setRange(QDate start, QDate end = QDate());
    QDate rangeStart() const { return start_; }
    QDate rangeEnd() const { return end_; }
    bool isComplete() const { return start_.isValid() && end_.isValid(); }
    // One click on a day, as a person would do it.
    void pick(QDate day);

signals:
    void rangeChanged();

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

private:
    QDate start_;
    QDate end_;
};

}  // namespace zt_core
