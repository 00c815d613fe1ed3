/*
 * Generates the JSON readers and writers for the reservation settings and their reply, the row
 * type before the response that holds it.
 */
#include "zt_core/models/reservation/store_reservation_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(StoreReservationDTO, ZT_STORE_RESERVATION_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StoreReservationDTO, ZT_STORE_RESERVATION_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(StoreReservationResponse, ZT_STORE_RESERVATION_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(StoreReservationResponse, ZT_STORE_RESERVATION_RESPONSE_FIELDS)

}  // namespace zt_core
