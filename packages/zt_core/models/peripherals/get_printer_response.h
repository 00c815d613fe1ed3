#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRINTER_SETTING_DTO_FIELDS(F)            \
    F(Int, printerID, "printerID")                  \
    F(Int, deviceID, "deviceID")                    \
    F(Int, storeID, "storeID")                      \
    F(Int, userID, "userID")                        \
    F(TextOrNull, printSize, "printSize")           \
    F(Text, creationTimeLocal, "creationTimeLocal") \
    F(Text, creationTimeUTC, "creationTimeUTC")     \
    F(Text, timezone, "timezone")                   \
    F(Text, printerName, "printerName")             \
    F(Text, printerType, "printerType")             \
    F(Text, connectionType, "connectionType")       \
    F(Text, printerModel, "printerModel")           \
    F(Text, description, "description")             \
    F(Int, isAutomaticPrint, "isAutomaticPrint")    \
    F(Int, numberOfPrint, "numberOfPrint")          \
    F(Text, ipAddress, "ipAddress")                 \
    F(Text, macAddress, "macAddress")               \
    F(Int, isActive, "isActive")                    \
    F(Int, printerConfigID, "printerConfigID")      \
    F(TextOrNull, printerDeviceMeta, "printerDeviceMeta")

// One printer of this device as the back office keeps it: printerType
// "Receipt", "Kitchen" or "Both"; connectionType "Bluetooth", "USB" or "Wifi";
// printSize "58" or "80" (absent when the back office has none);
// printerDeviceMeta the device as the terminal that saved the printer sent it
// (absent when the back office has none).
struct PrinterSettingDto {
    ZT_PRINTER_SETTING_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PrinterSettingDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_GET_PRINTER_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")             \
    F(RequiredList<PrinterSettingDto>, data, "data")

// The printers of this device; "data" must be a list.
struct GetPrinterResponse {
    ZT_GET_PRINTER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static GetPrinterResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
