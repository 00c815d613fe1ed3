/*
 * Describes the device download as field lists that declare the members here and generate the
 * parsing in business_records.cpp, so a row added to a list reaches both.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The yes/no columns, such as isPOS and isMaster, are Int and not Flag, so readers compare
// numbers. serverPort is Text and needs converting before numeric use.
#define ZT_DEVICE_DTO_FIELDS(F)                       \
    F(Int, deviceID, "deviceID")                      \
    F(Text, deviceName, "deviceName")                 \
    F(Text, manufacturer, "manufacturer")             \
    F(Int, storeID, "storeID")                        \
    F(Text, client_id, "client_id")                   \
    F(Text, deviceType, "deviceType")                 \
    F(Text, deviceIP, "deviceIP")                     \
    F(Text, serialNumber, "serialNumber")             \
    F(Text, description, "description")               \
    F(Int, notificationFlag, "notificationFlag")      \
    F(Int, isPOS, "isPOS")                            \
    F(Int, isMaster, "isMaster")                      \
    F(Text, serverAddress, "serverAddress")           \
    F(Text, serverPort, "serverPort")                 \
    F(Int, isActive, "isActive")

// One device of the store, as the device table keeps it.
struct DeviceDTO {
    ZT_DEVICE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static DeviceDTO fromJson(const Json& json);
};

// Order carries meaning in this list: sorting or filtering it before the first entry is taken
// would pick another device as this terminal.
#define ZT_DEVICE_RESPONSE_FIELDS(F) F(RequiredList<DeviceDTO>, devices, "devices")

// The reply of the device download; the first device is this terminal's.
struct DeviceResponse {
    ZT_DEVICE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static DeviceResponse fromJson(const Json& json);
};

}  // namespace zt_core
