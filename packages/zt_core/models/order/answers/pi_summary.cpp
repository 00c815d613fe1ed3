#include "zt_core/models/order/answers/pi_summary.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

PISummary PISummary::fromJson(const Json& map) {
    PISummary s;
    s.additionalChargeNames = MapParse::parseString(map, "additionalChargeNames");
    s.additionalChargePrices = MapParse::parseString(map, "additionalChargePrices");
    s.PITaxIDs = MapParse::parseString(map, "PITaxIDs");
    s.PITaxNames = MapParse::parseString(map, "PITaxNames");
    s.PITaxPercentages = MapParse::parseString(map, "PITaxPercentages");
    s.PITaxValues = MapParse::parseString(map, "PITaxValues");
    s.taxes = MapParse::parseDouble(map, "taxes");
    return s;
}

}  // namespace zt_core
