/*
 * Joins discount lists by id and recognises the "all" selection.
 */
#include "zt_core/models/discount/base_discount.h"

#include <QSet>

namespace zt_core {

std::vector<DiscountPtr> uniqueDiscounts(const std::vector<DiscountPtr>& discounts) {
    std::vector<DiscountPtr> out;
    out.reserve(discounts.size());
    QSet<QString> seen;
    for (const DiscountPtr& d : discounts) {
        // Null entries are dropped as well, so the result holds no null pointers.
        if (!d || seen.contains(d->id)) continue;
        seen.insert(d->id);
        out.push_back(d);
    }
    return out;
}

bool isAllSelection(const QStringList& ids) {
    // An empty list is not "all", nor is "ALL" beside another id.
    return ids.size() == 1 && ids.front().toUpper() == QLatin1String("ALL");
}

}  // namespace zt_core
