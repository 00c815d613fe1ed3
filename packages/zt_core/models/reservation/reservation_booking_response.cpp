/*
 * Generates the booking reply's JSON reader and writer from one shared field list.
 */
#include "zt_core/models/reservation/reservation_booking_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ReservationBookingResponse, ZT_RESERVATION_BOOKING_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ReservationBookingResponse, ZT_RESERVATION_BOOKING_RESPONSE_FIELDS)

}  // namespace zt_core
