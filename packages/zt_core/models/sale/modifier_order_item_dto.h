#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The modifier record of a stored order line. The actual price is written but
// not read back.
struct ModifierOrderItemDto {
    qint64 modifierID = -1;
    qint64 productID = -1;
    QString productName;
    qint64 variantID = -1;
    double modifierPrice = 0;
    double modifierActualPrice = 0;
    double modifierValue = 0;
    double modifierQuantity = 0;
    QString modifierName;
    QString variantName;
    QString modifierRemarks;

    static ModifierOrderItemDto fromJson(const Json& map);
    Json toJson() const;
};

}  // namespace zt_core
