/*
 * Picks the order type by fixed precedence: fine dining comes before the store's sub-type, which
 * comes before home delivery, so a home delivery of a quick-service store is still "QSR".
 */
#include "zt_core/order_creation/order_type.h"

namespace zt_core {

QString resolveOrderTypeForOrderCreation(bool isFineDining, IndustrySubType subType, bool isHomeDelivery) {
    if (isFineDining) return QStringLiteral("Dine In");
    if (subType == IndustrySubType::qsr) return QStringLiteral("QSR");
    if (isHomeDelivery) return QStringLiteral("Home Delivery");
    return QStringLiteral("Takeaway");
}

}  // namespace zt_core
