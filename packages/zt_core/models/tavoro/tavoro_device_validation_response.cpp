#include "zt_core/models/tavoro/tavoro_device_validation_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(TavoroDeviceValidationResponse, ZT_TAVORO_DEVICE_VALIDATION_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(TavoroDeviceValidationResponse, ZT_TAVORO_DEVICE_VALIDATION_RESPONSE_FIELDS)

}  // namespace zt_core
