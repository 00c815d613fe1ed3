#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// A payment terminal the back office mapped to this device; the cashier picks
// it by name and the payment goes to its device serial number. The texts the
// back office may leave out stay none, so a stored value survives them.
#define ZT_MAPPED_PAYMENT_TERMINAL_DTO_FIELDS(F)              \
    F(Int, deviceID, "deviceID")                              \
    F(Text, deviceName, "deviceName")                         \
    F(Text, manufacturer, "manufacturer")                     \
    F(Text, modelNumber, "modelNumber")                       \
    F(Text, deviceType, "deviceType")                         \
    F(Text, serialNumber, "serialNumber")                     \
    F(Text, deviceSerialNumber, "deviceSerialNumber")         \
    F(TextOrNull, description, "description")                \
    F(TextOrNull, registrationTimeLocal, "registrationTimeLocal") \
    F(Text, registrationTimeUTC, "registrationTimeUTC")       \
    F(IntOrNull, registrationUser, "registrationUser")        \
    F(TextOrNull, lastUpdatedAtLocal, "lastUpdatedAtLocal")   \
    F(TextOrNull, lastUpdatedAtUTC, "lastUpdatedAtUTC")       \
    F(TextOrNull, updationUser, "updationUser")               \
    F(Text, timezone, "timezone")                             \
    F(IntOr<1>, isActive, "isActive")                         \
    F(Text, MID, "MID")                                       \
    F(Text, TID, "TID")                                       \
    F(IntOr<0>, storeID, "storeID")                           \
    F(IntOr<0>, paymentProvider, "paymentProvider")

struct MappedPaymentTerminalDTO {
    ZT_MAPPED_PAYMENT_TERMINAL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static MappedPaymentTerminalDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
