/*
 * Writes a product's unit of sale as a two-key JSON object.
 */
#include "zt_core/models/catalogue/product_measurement.h"

namespace zt_core {

Json ProductMeasurement::toJson() const {
    Json j = Json::object();
    j["soldInValue"] = soldInValue;
    j["soldIn"] = soldIn;
    return j;
}

}  // namespace zt_core
