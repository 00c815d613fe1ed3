#include "zt_core/promotion_engine/id_interner.h"

namespace zt_core {

std::optional<std::int64_t> IdInterner::canonicalNumber(const QString& id) {
    const qsizetype size = id.size();
    if (size == 0 || size > 18) return std::nullopt;
    const QChar* c = id.constData();
    if (c[0] == u'0' && size > 1) return std::nullopt;
    std::int64_t value = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = c[i].unicode();
        if (u < u'0' || u > u'9') return std::nullopt;
        value = value * 10 + (u - u'0');
    }
    return value;
}

int IdInterner::intern(const QString& id) {
    if (const std::optional<std::int64_t> number = canonicalNumber(id)) {
        const auto [at, added] = numbers_.try_emplace(*number, next_);
        if (added) ++next_;
        return at->second;
    }
    const auto found = texts_.constFind(id);
    if (found != texts_.constEnd()) return *found;
    texts_.insert(id, next_);
    return next_++;
}

int IdInterner::find(const QString& id) const {
    if (const std::optional<std::int64_t> number = canonicalNumber(id)) {
        const auto at = numbers_.find(*number);
        return at == numbers_.end() ? -1 : at->second;
    }
    return texts_.value(id, -1);
}

}  // namespace zt_core
