/*
 * Describes the brand list reply as two records, each with its own field list that supplies both
 * the members and the JSON functions. BrandDTO comes first because the reply's list has it as its
 * element type.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The "-" belongs to the reading kind of brandName alone; the other texts, manufacturerName among
// them, use plain Text. isActive and enableLockPrice are integers here, not flags.
#define ZT_BRAND_DTO_FIELDS(F)                                        \
    F(Int, brandID, "brandID")                                        \
    F(Int, metaBrandID, "metaBrandID")                                \
    F(Int, masterBrandID, "masterBrandID")                            \
    F(Text, brandType, "brandType")                                   \
    F(Text, brandTempID, "brandTempID")                               \
    F(Int, manufacturerID, "manufacturerID")                          \
    F(TextOr<"-">, brandName, "brandName")                            \
    F(Text, description, "description")                               \
    F(Text, imageLocation, "imageLocation")                           \
    F(Int, imageSize, "imageSize")                                    \
    F(Text, creationTimeLocal, "creationTimeLocal")                   \
    F(Text, creationTimeUTC, "creationTimeUTC")                       \
    F(Text, timezone, "timezone")                                     \
    F(Int, sortOrder, "sortOrder")                                    \
    F(Int, enableLockPrice, "enableLockPrice")                        \
    F(Text, priceChangeAuthorizedUsers, "priceChangeAuthorizedUsers") \
    F(Int, isActive, "isActive")                                      \
    F(Text, manufacturerName, "manufacturerName")

// One brand of the brand list. A name sent as an empty text reads "-".
struct BrandDTO {
    ZT_BRAND_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BrandDTO fromJson(const Json& json);
    Json toJson() const;
};

// The kind is RequiredList, not the ListOrEmpty with which the languages reply reads a missing
// list as empty.
#define ZT_BRAND_LIST_RESPONSE_FIELDS(F) F(RequiredList<BrandDTO>, brandList, "brandList")

// The reply of the brand list.
struct BrandListResponse {
    ZT_BRAND_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static BrandListResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
