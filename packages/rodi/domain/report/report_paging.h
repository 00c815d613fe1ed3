#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include <QList>
#include <QtGlobal>

namespace rodi {

// The page a report list shows of the rows searched and filtered on the till:
// pages count from 1 and hold 10, 20 or 50 rows. A page left behind by fewer
// rows shows what of it still exists until the page moves it to the last one
// (clampedPage), so a reload never jumps under the user's eyes mid-frame.
struct ReportPaging {
    int page = 1;
    int size = 10;

    static QList<int> sizeChoices() { return {10, 20, 50}; }

    // total / size rounded up; 1 for no rows. A size below 1 counts as 1.
    int pageCount(qsizetype total) const;
    // The current page, or the last one when the current lies past it.
    int clampedPage(qsizetype total) const;
    // Positions [first, end) of the rows shown, counted from 0; empty when the
    // page starts at or past total.
    std::pair<qsizetype, qsizetype> visibleRange(qsizetype total) const;

    template <typename T>
    std::vector<T> visibleSlice(const std::vector<T>& rows) const {
        const auto [first, end] = visibleRange(static_cast<qsizetype>(rows.size()));
        return std::vector<T>(rows.begin() + first, rows.begin() + end);
    }
};

}  // namespace rodi
