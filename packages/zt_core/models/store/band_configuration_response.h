#pragma once

// The band configuration reply: RFID bands tagged to products, the wallet
// types and the locker service. Nothing requests it yet; the records give its
// wire form.

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/wallet_type_config_detail.h"

namespace zt_core {

#define ZT_BAND_TAGGING_ENTITY_FIELDS(F)                                  \
    F(Int, tagID, "tagID")                                                \
    F(Int, taggingEntityProductID, "taggingEntityProductID")              \
    F(Int, taggingEntityVariantID, "taggingEntityVariantID")              \
    F(Int, taggingEntityBatchVariantID, "taggingEntityBatchVariantID")    \
    F(Text, taggedEntityType, "taggedEntityType")                         \
    F(Int, taggedEntityID, "taggedEntityID")                              \
    F(Int, taggedEntityVariantID, "taggedEntityVariantID")                \
    F(Int, taggedBatchVariantID, "taggedBatchVariantID")                  \
    F(Text, tagStatus, "tagStatus")                                       \
    F(Text, blockTransactionID, "blockTransactionID")                     \
    F(Text, holdTransactionID, "holdTransactionID")                       \
    F(Text, holdTransactionSubID, "holdTransactionSubID")                 \
    F(Text, consumptionTransactionID, "consumptionTransactionID")         \
    F(Text, creationTimeLocal, "creationTimeLocal")                       \
    F(Text, creationTimeUTC, "creationTimeUTC")                           \
    F(Text, creationUser, "creationUser")                                 \
    F(Text, lastUpdatedAtLocal, "lastUpdatedAtLocal")                     \
    F(Text, lastUpdatedAtUTC, "lastUpdatedAtUTC")                         \
    F(Text, updationUser, "updationUser")                                 \
    F(Text, timezone, "timezone")                                         \
    F(NumberOne, isActive, "isActive")

// One band tag. Active only when "isActive" is the number 1.
struct BandTaggingEntity {
    ZT_BAND_TAGGING_ENTITY_FIELDS(ZT_FIELD_DECLARE)

    static BandTaggingEntity fromJson(const Json& json);
};

#define ZT_PRICE_META_FIELDS(F)                        \
    F(Int, defaultPriceListID, "defaultPriceListID")   \
    F(Int, priceListID, "priceListID")                 \
    F(Real, defaultPrice, "defaultPrice")              \
    F(Real, price, "price")                            \
    F(Text, rule, "rule")

// Where the locker service's price comes from.
struct PriceMeta {
    ZT_PRICE_META_FIELDS(ZT_FIELD_DECLARE)

    static PriceMeta fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_SERVICE_FIELDS(F)                  \
    F(Int, productID, "productID")            \
    F(Int, variantID, "variantID")            \
    F(Text, name, "name")                     \
    F(Int, departmentID, "departmentID")      \
    F(Real, price, "price")                   \
    F(RequiredRecord<PriceMeta>, priceMeta, "priceMeta")

// The product sold as the locker service.
struct Service {
    ZT_SERVICE_FIELDS(ZT_FIELD_DECLARE)

    static Service fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_LINKED_LOCKER_FIELDS(F)             \
    F(Int, batchVariantID, "batchVariantID")   \
    F(Int, variantID, "variantID")             \
    F(Int, productID, "productID")             \
    F(Text, name, "name")                      \
    F(Text, serialNumber, "serialNumber")

// The locker product linked to the service.
struct LinkedLocker {
    ZT_LINKED_LOCKER_FIELDS(ZT_FIELD_DECLARE)

    static LinkedLocker fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_RFID_FIELDS(F)                    \
    F(Int, batchVariantID, "batchVariantID") \
    F(Text, serialNumber, "serialNumber")

// The RFID product of the service.
struct RFID {
    ZT_RFID_FIELDS(ZT_FIELD_DECLARE)

    static RFID fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PRICE_LIST_FILTER_FIELDS(F)          \
    F(Int, departmentID, "departmentID")        \
    F(Int, plFilterID, "plFilterID")            \
    F(Int, priceListID, "priceListID")          \
    F(Int, channelID, "channelID")              \
    F(Int, customerGroupID, "customerGroupID")

// The price-list filter of the service.
struct PriceListFilter {
    ZT_PRICE_LIST_FILTER_FIELDS(ZT_FIELD_DECLARE)

    static PriceListFilter fromJson(const Json& json);
    Json toJson() const;
};

// All four parts must be objects; the filter travels as "priceListFiter".
#define ZT_LOCKER_CONFIG_DETAIL_FIELDS(F)                            \
    F(RequiredRecord<Service>, service, "service")                   \
    F(RequiredRecord<LinkedLocker>, linkedLocker, "linkedLocker")    \
    F(RequiredRecord<RFID>, rfid, "rfid")                            \
    F(RequiredRecord<PriceListFilter>, priceListFiter, "priceListFiter")

// The locker service set-up.
struct LockerConfigDetail {
    ZT_LOCKER_CONFIG_DETAIL_FIELDS(ZT_FIELD_DECLARE)

    static LockerConfigDetail fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_BAND_CONFIGURATION_RESPONSE_FIELDS(F)                                            \
    F(Flag, status, "status")                                                               \
    F(RequiredList<BandTaggingEntity>, data, "data")                                        \
    F(RequiredList<WalletTypeConfigDetail>, walletTypeConfigDetail, "walletTypeConfigDetail") \
    F(OptionalRecord<LockerConfigDetail>, lockerConfigDetail, "lockerConfigDetail")

// Both lists must be there; the locker set-up may be left out.
struct BandConfigurationResponse {
    ZT_BAND_CONFIGURATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static BandConfigurationResponse fromJson(const Json& json);
};

}  // namespace zt_core
