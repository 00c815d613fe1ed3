#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// A stored discount described for the read-only detail sheet.
struct DiscountDetail {
    QString discountName;
    QString discountType;  // as stored
    double discountValue = 0;
    QString discountLevel;  // as stored
    std::optional<double> minCartValue;  // only when greater than 0
    std::optional<double> maximumOff;
    QString startDateLocal;
    QString endDateLocal;
    QString timezone;
    bool isAutoApplied = false;
    QString baseEntityType = QStringLiteral("PRODUCT");
    QStringList baseIds;  // the back office's entity ids, as the engine reads them
    // What the ids name, in their order (an id no longer stored stays the id;
    // "ALL" stays "ALL"); filled by the repository's detail read.
    QStringList baseNames;
    bool applyToTargetProducts = false;
    std::optional<QString> targetEntityType;
    QStringList targetIds;
    QStringList targetNames;
    bool isSlotted = false;
    // `slots` is a Qt keyword, hence the name.
    std::vector<DiscountSlotInfo> slotList;
};

}  // namespace zt_core
