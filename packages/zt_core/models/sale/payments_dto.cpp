/*
 * Generates the payment mode's JSON reader and writer from one shared field list, and wraps the
 * modes in a reply that requires its "payments" list.
 */
#include "zt_core/models/sale/payments_dto.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PaymentsDTO, ZT_PAYMENTS_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PaymentsDTO, ZT_PAYMENTS_DTO_FIELDS)

PaymentsResponse PaymentsResponse::fromJson(const Json& map) {
    return PaymentsResponse{MapParse::requiredList(map, "payments", PaymentsDTO::fromJson)};
}

Json PaymentsResponse::toJson() const {
    return Json{{"payments", field::listToJson(payments)}};
}

}  // namespace zt_core
