#include "tools/backoffice_sim/core/page_texts.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace backoffice_sim {

namespace {

struct KeptPages {
    QString catalogue;
    std::map<std::pair<qint64, qint64>, QByteArray> pages;  // first row, end -> text
};

// Simulators may run on several threads of one process.
std::mutex& keptMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<QString, KeptPages>& keptByKind() {
    static std::map<QString, KeptPages> kept;
    return kept;
}

}  // namespace

QByteArray PageTexts::text(const QString& catalogue, qint64 offset, qint64 limit, qint64 total,
                           const Build& build) const {
    // The rows the page holds: past the end there are none, however asked.
    const qint64 first = std::clamp<qint64>(offset, 0, std::max<qint64>(0, total));
    const qint64 end = std::max(first, std::min(total, first + std::max<qint64>(0, std::min(limit, total))));
    const std::pair<qint64, qint64> key{end > first ? first : 0, end > first ? end : 0};
    const std::lock_guard<std::mutex> lock(keptMutex());
    KeptPages& kept = keptByKind()[kind_];
    if (kept.catalogue != catalogue) {
        kept.pages.clear();
        kept.catalogue = catalogue;
    }
    auto it = kept.pages.find(key);
    if (it == kept.pages.end()) it = kept.pages.emplace(key, build()).first;
    return it->second;
}

}  // namespace backoffice_sim
