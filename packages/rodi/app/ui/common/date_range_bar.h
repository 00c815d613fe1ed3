#pragma once

#include <functional>

#include <QPushButton>
#include <QString>

namespace zt_core {
class DateRange;
}

namespace rodi {

// "12 Mar 2026-12 Mar 2026": the range's two ends as the order dates read,
// joined by a hyphen without spaces. Today's range asks its clock for both.
QString dateRangeBarText(const zt_core::DateRange& range);

// A list's period as one full-width card: a calendar icon and "from-to" in
// the order-date form, centred on a light blue; the whole card is one tap
// target (and Space or Enter with the focus on it). It keeps no state: the
// list makes it again for a new period, and opens its own picker on the tap.
class DateRangeBar : public QPushButton {
    Q_OBJECT
public:
    DateRangeBar(const zt_core::DateRange& dateRange, std::function<void()> onTap, QWidget* parent = nullptr);
};

}  // namespace rodi
