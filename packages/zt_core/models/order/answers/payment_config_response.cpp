/*
 * Generates the JSON reader and writer of one payment configuration from its field table, and
 * reads the reply around it by hand: the status flag, then the list.
 */
#include "zt_core/models/order/answers/payment_config_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PaymentConfigDTO, ZT_PAYMENT_CONFIG_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PaymentConfigDTO, ZT_PAYMENT_CONFIG_DTO_FIELDS)

PaymentConfigResponse PaymentConfigResponse::fromJson(const Json& json) {
    PaymentConfigResponse response;
    response.status = MapParse::parseBool(json, "status");
    response.data = MapParse::parse<std::vector<PaymentConfigDTO>>(json, &PaymentConfigDTO::fromJson, "data");
    return response;
}

}  // namespace zt_core
