#include "zt_core/models/tavoro/tavoro_token_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DeviceValidation, ZT_DEVICE_VALIDATION_FIELDS)
ZT_DEFINE_TO_JSON(DeviceValidation, ZT_DEVICE_VALIDATION_FIELDS)

ZT_DEFINE_FROM_JSON(TavoroTokenResponse, ZT_TAVORO_TOKEN_RESPONSE_FIELDS)

// Hand-written: its written keys and their order are not the ones it reads.
Json TavoroTokenResponse::toJson() const {
    Json out = Json::object();
    out["responseCode"] = responseCode;
    out["message"] = message;
    out["serviceCode"] = serviceCode;
    out["deviceValidation"] = deviceValidation.toJson();
    out["token"] = token;
    out["refreshToken"] = refreshToken;
    return out;
}

}  // namespace zt_core
