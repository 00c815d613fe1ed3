#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// A payment terminal the back office mapped to this device, as it sends it and
// the sync stores it; the cashier picks it by name and the payment goes to its
// device serial number. Read strictly: an absent key takes its default, a value
// of another type fails the answer.
#define ZT_MAPPED_PAYMENT_TERMINAL_DTO_FIELDS(F)                        \
    F(NumberAsIntOr<-1>, deviceID, "deviceID")                          \
    F(RawText, deviceName, "deviceName")                                \
    F(RawText, manufacturer, "manufacturer")                            \
    F(RawText, modelNumber, "modelNumber")                              \
    F(RawText, deviceType, "deviceType")                                \
    F(RawText, serialNumber, "serialNumber")                            \
    F(TextFormOr<"null">, deviceSerialNumber, "deviceSerialNumber")     \
    F(StrictOptionalText, description, "description")                   \
    F(StrictOptionalText, registrationTimeLocal, "registrationTimeLocal") \
    F(RawText, registrationTimeUTC, "registrationTimeUTC")              \
    F(WholeNumberOrNull, registrationUser, "registrationUser")          \
    F(StrictOptionalText, lastUpdatedAtLocal, "lastUpdatedAtLocal")     \
    F(StrictOptionalText, lastUpdatedAtUTC, "lastUpdatedAtUTC")         \
    F(StrictOptionalText, updationUser, "updationUser")                 \
    F(RawText, timezone, "timezone")                                    \
    F(NumberAsIntOr<1>, isActive, "isActive")                           \
    F(RawText, MID, "MID")                                              \
    F(RawText, TID, "TID")                                              \
    F(NumberAsIntOr<0>, storeID, "storeID")                             \
    F(NumberAsIntOr<0>, paymentProvider, "paymentProvider")

struct MappedPaymentTerminalDTO {
    ZT_MAPPED_PAYMENT_TERMINAL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static MappedPaymentTerminalDTO fromJson(const Json& json);
    Json toJson() const;
};

// A mapped terminal as the payment-device selection uses it; an unknown store
// or provider is -1.
struct MappedPaymentTerminalData {
    qint64 deviceID = -1;
    QString deviceName;
    QString manufacturer;
    QString modelNumber;
    QString deviceType;
    QString serialNumber;
    std::optional<QString> deviceSerialNumber;
    std::optional<QString> description;
    QString MID;
    QString TID;
    qint64 storeID = -1;
    qint64 paymentProvider = -1;
    qint64 isActive = 0;

    bool operator==(const MappedPaymentTerminalData&) const = default;
};

}  // namespace zt_core
