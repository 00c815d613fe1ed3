#pragma once

#include <QString>

#include "zt_core/models/catalogue/industry.h"

namespace zt_core {

// The order type of a sale as the billing screen sets it: "Dine In" for a
// fine-dining billing, "QSR" for a quick-service store, "Home Delivery" for a
// home-delivery billing, "Takeaway" otherwise.
QString resolveOrderTypeForOrderCreation(bool isFineDining, IndustrySubType subType, bool isHomeDelivery);

}  // namespace zt_core
