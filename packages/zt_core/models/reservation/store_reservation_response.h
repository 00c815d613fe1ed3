#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Every value is strict: a number where a text belongs, 5.0 or "5" for an
// integer, fails the read. "categoryName" is kept as it came.
#define ZT_STORE_RESERVATION_DTO_FIELDS(F)                           \
    F(WholeNumberOrNull, reservationProductID, "reservationProductID") \
    F(OptionalRawText, activeDays, "activeDays")                     \
    F(WholeNumberOrNull, slotDuration, "slotDuration")               \
    F(WholeNumberOrNull, bookingPerSlot, "bookingPerSlot")           \
    F(WholeNumberOrNull, minGuestPerBooking, "minGuestPerBooking")   \
    F(WholeNumberOrNull, maxGuestPerBooking, "maxGuestPerBooking")   \
    F(OptionalRawText, reservationStartDate, "reservationStartDate") \
    F(OptionalRawText, reservationEndDate, "reservationEndDate")     \
    F(OptionalRawText, disabledSlots, "disabledSlots")               \
    F(WholeNumberOrNull, advanceBookingDays, "advanceBookingDays")   \
    F(WholeNumberOrNull, autoGenerateSlots, "autoGenerateSlots")     \
    F(WholeNumberOrNull, productID, "productID")                     \
    F(OptionalRawText, productName, "productName")                   \
    F(WholeNumberOrNull, categoryID, "categoryID")                   \
    F(WholeNumberOrNull, brandID, "brandID")                         \
    F(WholeNumberOrNull, subCategoryID, "subCategoryID")             \
    F(Raw, categoryName, "categoryName")                             \
    F(OptionalRawText, subCategoryName, "subCategoryName")           \
    F(OptionalRawText, imageLocationUrl, "imageLocationUrl")

// The reservation settings of one bookable product of the store.
struct StoreReservationDTO {
    ZT_STORE_RESERVATION_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StoreReservationDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_STORE_RESERVATION_RESPONSE_FIELDS(F)                    \
    F(OptionalRawFlag, status, "status")                           \
    F(WholeNumberOrNull, reservationCount, "reservationCount")     \
    F(OptionalList<StoreReservationDTO>, data, "data")

// Without "data" there is no list (written as null), not an empty one.
struct StoreReservationResponse {
    ZT_STORE_RESERVATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StoreReservationResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
