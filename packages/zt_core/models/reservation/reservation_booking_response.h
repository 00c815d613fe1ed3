#pragma once

#include <optional>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_RESERVATION_BOOKING_RESPONSE_FIELDS(F)          \
    F(OptionalRawFlag, status, "status")                   \
    F(OptionalRawText, message, "message")                 \
    F(OptionalRawText, bookingReference, "bookingReference") \
    F(OptionalRawList, reservationLists, "reservationLists")

// The answer to a booking; its reservation list is kept as it came.
struct ReservationBookingResponse {
    ZT_RESERVATION_BOOKING_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ReservationBookingResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
