#pragma once

#include <optional>

#include <QHashFunctions>
#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRINTER_DEVICE_FIELDS(F)            \
    F(RequiredText, name, "name")              \
    F(OptionalRawText, address, "address")     \
    F(OptionalRawText, productId, "productId") \
    F(OptionalRawText, vendorId, "vendorId")   \
    F(OptionalRawText, size, "size")           \
    F(OptionalRawText, type, "type")           \
    F(OptionalRawText, printType, "printType")

// A printer as discovery finds it and as a stored printer keeps it (the JSON
// text of PrinterRequest::printerDeviceMeta). "name" must be a text; the others
// are texts or absent, and any other value fails the read.
struct PrinterDevice {
    ZT_PRINTER_DEVICE_FIELDS(ZT_FIELD_DECLARE)

    static PrinterDevice fromJson(const Json& json);
    Json toJson() const;
    PrinterDevice copyWith(std::optional<QString> printType) const;

    // The same printer: both addresses present and not blank, and equal as
    // written; otherwise the names decide. Not transitive (two named devices
    // can each equal a third by address), so no hash container is keyed by it.
    bool operator==(const PrinterDevice& other) const;
};

// A stored device text (PrinterRequest::printerDeviceMeta) whose "address"
// is a dotted IPv4 address with leading zeros, written with the address
// normalised (withNormalizedIpv4Address); any other text is kept as it is,
// to the byte.
QString withNormalizedDeviceAddress(const QString& printerDeviceMeta);

// Combines address and name; two devices equal by address alone may differ.
size_t qHash(const PrinterDevice& device, size_t seed = 0) noexcept;

}  // namespace zt_core
