/*
 * Turns a page number counted from 1 and a page size into a page count and half-open row
 * positions.
 */
#include "rodi/domain/report/report_paging.h"

namespace rodi {

int ReportPaging::pageCount(qsizetype total) const {
    const qsizetype perPage = std::max(1, size);
    if (total <= 0) return 1;
    // 25 rows at 10 a page: (25 + 9) / 10 = 3.
    return static_cast<int>((total + perPage - 1) / perPage);
}

int ReportPaging::clampedPage(qsizetype total) const { return std::clamp(page, 1, pageCount(total)); }

std::pair<qsizetype, qsizetype> ReportPaging::visibleRange(qsizetype total) const {
    const qsizetype perPage = std::max(1, size);
    const qsizetype first = static_cast<qsizetype>(std::max(1, page) - 1) * perPage;
    // Page 4 of those starts at 30, so both ends become 25.
    if (first >= total) return {total < 0 ? 0 : total, total < 0 ? 0 : total};
    return {first, std::min(first + perPage, total)};
}

}  // namespace rodi
