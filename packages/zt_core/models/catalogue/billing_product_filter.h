#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The order of the catalogue grid. Callers keep and hand over the sort value
// (the billing screen stores it under the preference "sortValue"), which is
// the option's place in this declaration.
enum class BillingProductFilter { creationDate, nameAtoZ, nameZtoA, priceLowToHigh, priceHighToLow, sortSequence };
ZT_ENUM_NAMES(BillingProductFilter, "creationDate", "nameAtoZ", "nameZtoA", "priceLowToHigh", "priceHighToLow",
              "sortSequence")

inline int sortValueOf(BillingProductFilter filter) {
    return static_cast<int>(filter);
}

// The option of a stored sort value; a value that names none (a newer build's
// option, a damaged preference) is creationDate, so a read never fails on it.
inline BillingProductFilter billingProductFilterFromSortValue(qint64 value) {
    const qint64 count = static_cast<qint64>(EnumNames<BillingProductFilter>::values.size());
    return value >= 0 && value < count ? static_cast<BillingProductFilter>(value) : BillingProductFilter::creationDate;
}

// "BillingProductFilter.nameAtoZ".
inline QString toString(BillingProductFilter filter) {
    return enumText(filter);
}

}  // namespace zt_core
