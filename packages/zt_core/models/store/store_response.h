#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/customer/crm_detail_dto.h"

namespace zt_core {

// The phones are kept as the text that came: a number written with spaces,
// dashes or a leading zero is a phone all the same, and the store row keeps
// text. The user names, passwords, keys and tokens of outside integrations
// that the record also carries are never read.
#define ZT_STORE_DTO_FIELDS(F)                                                            \
    F(Int, storeID, "storeID")                                                            \
    F(Text, storeGUID, "storeGUID")                                                       \
    F(Int, chainID, "chainID")                                                            \
    F(Text, thirdPartyChainID, "thirdPartyChainID")                                       \
    F(Text, storeName, "storeName")                                                       \
    F(Text, storeType, "storeType")                                                       \
    F(Text, shortCode, "shortCode")                                                       \
    F(Text, currencyCode, "currencyCode")                                                 \
    F(Text, currency, "currency")                                                         \
    F(Text, currencyOnBill, "currencyOnBill")                                             \
    F(Text, outletAddLine1, "outletAddLine1")                                             \
    F(Text, outletAddLine2, "outletAddLine2")                                             \
    F(Text, outletAddCity, "outletAddCity")                                               \
    F(Text, outletAddState, "outletAddState")                                             \
    F(Text, outletAddCountry, "outletAddCountry")                                         \
    F(Int, outletAddPincode, "outletAddPincode")                                          \
    F(Text, outletPhone, "outletPhone")                                                   \
    F(Text, outletEmail, "outletEmail")                                                   \
    F(Text, managerName, "managerName")                                                   \
    F(Text, managerPhone, "managerPhone")                                                 \
    F(Text, startDateLocal, "startDateLocal")                                             \
    F(Text, endDateLocal, "endDateLocal")                                                 \
    F(Text, timezone, "timezone")                                                         \
    F(Text, openingTime, "openingTime")                                                   \
    F(Text, closingTime, "closingTime")                                                   \
    F(Text, dayCloseDayForReporting, "dayCloseDayForReporting")                           \
    F(Text, dayCloseTimeForReporting, "dayCloseTimeForReporting")                         \
    F(Text, tinNumber, "tinNumber")                                                       \
    F(Text, panNumber, "panNumber")                                                       \
    F(Text, cinNumber, "cinNumber")                                                       \
    F(Text, gstNumber, "gstNumber")                                                       \
    F(Int, showStoreOnDeliveryPlatform, "showStoreOnDeliveryPlatform")                    \
    F(Text, iemsShopCode, "iemsShopCode")                                                 \
    F(Int, isActive, "isActive")                                                          \
    F(Text, outletFSSAINo, "outletFSSAINo")                                               \
    F(Text, upiID, "upiID")                                                               \
    F(Int, enableStoreUnicommerceIntegration, "enableStoreUnicommerceIntegration")        \
    F(Text, storeTaxNumber, "storeTaxNumber")                                             \
    F(Int, enableStoreEasyEcomIntegration, "enableStoreEasyEcomIntegration")

// One store of the merchant, as the store table keeps it.
struct StoreDTO {
    ZT_STORE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StoreDTO fromJson(const Json& json);
};

// The reply of the store download, the store list and the store's loyalty
// look-up. The stores come under "storeDetails", or under "data" when
// "storeDetails" is absent or null. "crmDetails" (the loyalty settings) must
// be a list of loyalty records when present: one that does not read fails
// the reply.
struct StoreResponse {
    std::vector<StoreDTO> data;
    std::vector<CrmDetailDTO> crmDetails;

    static StoreResponse fromJson(const Json& json);
};

}  // namespace zt_core
