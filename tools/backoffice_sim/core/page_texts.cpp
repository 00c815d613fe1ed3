#include "tools/backoffice_sim/core/page_texts.h"

#include <algorithm>

namespace backoffice_sim {

QByteArray PageTexts::text(qint64 offset, qint64 limit, qint64 total, const Build& build) {
    if (total != total_) {
        pages_.clear();
        total_ = total;
    }
    // The rows the page holds: past the end there are none, however asked.
    const qint64 first = std::clamp<qint64>(offset, 0, std::max<qint64>(0, total));
    const qint64 end = std::max(first, std::min(total, first + std::max<qint64>(0, std::min(limit, total))));
    const std::pair<qint64, qint64> key{end > first ? first : 0, end > first ? end : 0};
    auto it = pages_.find(key);
    if (it == pages_.end()) it = pages_.emplace(key, build()).first;
    return it->second;
}

}  // namespace backoffice_sim
