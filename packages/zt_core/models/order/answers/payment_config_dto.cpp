/*
 * Generates the JSON reader of PaymentConfigDTO from its field table.
 */
#include "zt_core/models/order/answers/payment_config_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PaymentConfigDTO, ZT_PAYMENT_CONFIG_DTO_FIELDS)

}  // namespace zt_core
