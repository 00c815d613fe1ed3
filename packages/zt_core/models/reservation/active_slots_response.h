/*
 * Declares a slot reply in three levels: the response holds days, and a day holds its slots. Each
 * level has one field list that the struct below it expands into members, so a member's type, name
 * and JSON key are stated together. The inner structs come first because the outer lists name them
 * as element types.
 */
#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The numbers read leniently (an integer, or an integer text; 5.0 gives
// none), the texts of the slot strictly, the delay texts as text forms.
#define ZT_ACTIVE_SLOT_DTO_FIELDS(F)                              \
    F(IntOrNull, slotID, "slotID")                                \
    F(IntOrNull, reservationProductID, "reservationProductID")    \
    F(IntOrNull, storeID, "storeID")                              \
    F(OptionalRawText, slotDate, "slotDate")                      \
    F(OptionalRawText, slotDay, "slotDay")                        \
    F(OptionalRawText, slotStartTime, "slotStartTime")            \
    F(OptionalRawText, slotEndTime, "slotEndTime")                \
    F(IntOrNull, slotDuration, "slotDuration")                    \
    F(IntOrNull, bookingsAllowed, "bookingsAllowed")              \
    F(IntOrNull, activeBookings, "activeBookings")                \
    F(IntOrNull, minGuestPerBooking, "minGuestPerBooking")        \
    F(IntOrNull, maxGuestPerBooking, "maxGuestPerBooking")        \
    F(IntOrNull, availableForBooking, "availableForBooking")      \
    F(IntOrNull, isActive, "isActive")                            \
    F(IntOrNull, minTicketPerBooking, "minTicketPerBooking")      \
    F(IntOrNull, maxTicketPerBooking, "maxTicketPerBooking")      \
    F(Text, totalDelayMinutes, "totalDelayMinutes")               \
    F(Text, newSlotStartTime, "newSlotStartTime")                 \
    F(Text, newSlotEndTime, "newSlotEndTime")

// One bookable slot.
struct ActiveSlotDTO {
    // A line added to the list above becomes a member here, so new columns go into the list and
    // not into the struct.
    ZT_ACTIVE_SLOT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ActiveSlotDTO fromJson(const Json& json);
    Json toJson() const;
};

// The day has its own slotDate beside the one in each slot; these are separate optional values,
// and nothing here makes them agree.
#define ZT_ACTIVE_SLOT_DAY_DTO_FIELDS(F)        \
    F(OptionalRawText, slotDate, "slotDate")    \
    F(OptionalList<ActiveSlotDTO>, slotList, "slots")

// The slots of one day ("slots" is a Qt keyword, so the member is slotList).
struct ActiveSlotDayDTO {
    ZT_ACTIVE_SLOT_DAY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ActiveSlotDayDTO fromJson(const Json& json);
    Json toJson() const;
};

// A reply without "data" has no list, while "data": [] has an empty one, so test that the list is
// there before walking it.
#define ZT_ACTIVE_SLOTS_RESPONSE_FIELDS(F) \
    F(OptionalRawFlag, status, "status")   \
    F(OptionalList<ActiveSlotDayDTO>, data, "data")

// Status and data are optional independently, so having one does not mean the other is present.
struct ActiveSlotsResponse {
    ZT_ACTIVE_SLOTS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ActiveSlotsResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
