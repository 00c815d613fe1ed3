#pragma once

#include <optional>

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
};

}  // namespace zt_core
