#pragma once

// The add-printer page's exchange with the back office: create or update a
// printer and its answer, and delete one.

#include <optional>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRINTER_REQUEST_FIELDS(F)                      \
    F(IntOrNull, printerID, "printerID")                  \
    F(Text, printerName, "printerName")                   \
    F(OptionalText, connectionType, "connectionType")     \
    F(OptionalText, printerType, "printerType")           \
    F(OptionalText, printSize, "printSize")               \
    F(OptionalText, printerModel, "printerModel")         \
    F(Text, description, "description")                  \
    F(Flag, isAutomaticPrint, "isAutomaticPrint")         \
    F(IntOr<0>, numberOfPrint, "numberOfPrint")           \
    F(FlagOr<true>, isActive, "isActive")                 \
    F(Text, ipAddress, "ipAddress")                       \
    F(Text, macAddress, "macAddress")                     \
    F(Text, userID, "userID")                             \
    F(Text, deviceID, "deviceID")                         \
    F(Text, creationTimeLocal, "creationTimeLocal")       \
    F(IntOrNull, storeID, "storeID")                      \
    F(OptionalText, timezone, "timezone")                 \
    F(RawListOrEmpty, prodList, "prodList")               \
    F(RawListOrEmpty, oldProdList, "oldProdList")         \
    F(Flag, isPrinterDone, "isPrinterDone")               \
    F(IntOrNull, printerConfigID, "printerConfigID")      \
    F(Text, printerDeviceMeta, "printerDeviceMeta")

// The body of "/createPrinter" and "/updatePrinter". A default request is what
// the page sends for a new printer before it fills the form's values:
// no id, active, printed by hand once set up, empty product lists.
// printerDeviceMeta is the JSON text of the chosen PrinterDevice.
struct PrinterRequest {
    ZT_PRINTER_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
    // A given value replaces the field; an omitted one keeps it.
    PrinterRequest copyWith(std::optional<qint64> printerID = std::nullopt,
                            std::optional<QString> macAddress = std::nullopt) const;
};

#define ZT_DELETE_PRINTER_REQUEST_FIELDS(F) \
    F(Int, printerID, "printerID")          \
    F(Text, userID, "userID")               \
    F(Text, storeID, "storeID")

// The body of "/deletePrinter".
struct DeletePrinterRequest {
    ZT_DELETE_PRINTER_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_PRINTER_RESPONSE_FIELDS(F)   \
    F(Flag, status, "status")           \
    F(Int, printerID, "printerID")      \
    F(Text, printerName, "printerName") \
    F(Text, message, "message")

// The answer to a create or update; status false is a refusal whose message
// the page shows.
struct PrinterResponse {
    ZT_PRINTER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PrinterResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
