/*
 * Generates the JSON readers and writers of the proforma report and of the reply that wraps it.
 */
#include "zt_core/models/order/answers/pi_creation_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PICreationReport, ZT_PI_CREATION_REPORT_FIELDS)
ZT_DEFINE_TO_JSON(PICreationReport, ZT_PI_CREATION_REPORT_FIELDS)

ZT_DEFINE_FROM_JSON(PICreationResponse, ZT_PI_CREATION_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(PICreationResponse, ZT_PI_CREATION_RESPONSE_FIELDS)

}  // namespace zt_core
