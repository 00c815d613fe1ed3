/*
 * Turns the JSON replies of the chain, store, device and device-reset calls into records, mostly
 * by expanding the field lists from the headers. StoreResponse is written by hand because its list
 * can sit under either of two keys.
 */
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_core/models/store/reset_device_response.h"
#include "zt_core/models/store/store_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ChainDTO, ZT_CHAIN_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(ChainResponse, ZT_CHAIN_RESPONSE_FIELDS)

ZT_DEFINE_FROM_JSON(StoreDTO, ZT_STORE_DTO_FIELDS)

StoreResponse StoreResponse::fromJson(const Json& json) {
    StoreResponse response;
    // An empty "storeDetails" list still wins over a filled "data"; with neither present, the
    // required read of "data" decides the outcome.
    const std::string_view key = MapParse::lookup(json, "storeDetails") ? "storeDetails" : "data";
    response.data = MapParse::requiredList(json, key, &StoreDTO::fromJson);
    response.crmDetails = MapParse::listOrEmpty(json, "crmDetails", &CrmDetailDTO::fromJson);
    return response;
}

ZT_DEFINE_FROM_JSON(DeviceDTO, ZT_DEVICE_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(DeviceResponse, ZT_DEVICE_RESPONSE_FIELDS)

ZT_DEFINE_FROM_JSON(ResetDeviceResponse, ZT_RESET_DEVICE_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ResetDeviceResponse, ZT_RESET_DEVICE_RESPONSE_FIELDS)

}  // namespace zt_core
