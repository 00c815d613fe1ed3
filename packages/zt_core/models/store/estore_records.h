#pragma once

// The e-store page's exchange: the shop's settings and its order statistics,
// the bodies that ask for them, and what the page keeps of each reply's first
// item.

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ESTORE_SETTING_ITEM_FIELDS(F) \
    F(Int, ID, "ID") \
    F(Int, chainID, "chainID") \
    F(Int, storeID, "storeID") \
    F(Int, minimumOrderValue, "minimumOrderValue") \
    F(Int, minimumDeliveryTime, "minimumDeliveryTime") \
    F(Text, storeOpeningTime, "storeOpeningTime") \
    F(Text, storeClosingTime, "storeClosingTime") \
    F(Flag, hasCustomTimings, "hasCustomTimings") \
    F(Text, latitude, "latitude") \
    F(Text, longitude, "longitude") \
    F(Text, facebookLink, "facebookLink") \
    F(Text, instagramLink, "instagramLink") \
    F(Text, twitterLink, "twitterLink") \
    F(Text, youtubeLink, "youtubeLink") \
    F(Text, copyrightLink, "copyrightLink") \
    F(Flag, allowPickUpFromStore, "allowPickUpFromStore") \
    F(Flag, allowCashOnDelivery, "allowCashOnDelivery") \
    F(Flag, enableLocalityOrdering, "enableLocalityOrdering") \
    F(Flag, enablePreOrdering, "enablePreOrdering") \
    F(Flag, allowCreditNoteSettlement, "allowCreditNoteSettlement") \
    F(Flag, isActive, "isActive") \
    F(Text, url, "url") \
    F(Flag, allowOnlineOrderingForStore, "allowOnlineOrderingForStore") \
    F(Text, storeHandle, "storeHandle") \
    F(Text, storeImageLocation, "storeImageLocation") \
    F(Text, imageType, "imageType") \
    F(Text, outletAddLine1, "outletAddLine1") \
    F(Text, outletAddLine2, "outletAddLine2") \
    F(Text, outletAddCity, "outletAddCity") \
    F(Text, outletAddState, "outletAddState") \
    F(Text, outletAddCountry, "outletAddCountry") \
    F(Text, outletAddPincode, "outletAddPincode") \
    F(Flag, allowOnlineOrdering, "allowOnlineOrdering") \
    F(Text, paymentPartner, "paymentPartner")

// The settings of the store's online shop.
struct EStoreSettingItem {
    ZT_ESTORE_SETTING_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static EStoreSettingItem fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ESTORE_SETTING_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                \
    F(ParsedList<EStoreSettingItem>, data, "data")

// The shop settings reply; "data" must be a list.
struct EStoreSettingResponse {
    ZT_ESTORE_SETTING_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static EStoreSettingResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ESTORE_STATS_ITEM_FIELDS(F)    \
    F(Int, totalOrder, "totalOrder")      \
    F(Int, totalInvoice, "totalInvoice")  \
    F(Int, totalInvoiceAmount, "totalInvoiceAmount")

// The shop's order counts.
struct EStoreStatsItem {
    ZT_ESTORE_STATS_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static EStoreStatsItem fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ESTORE_STATS_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")              \
    F(ParsedList<EStoreStatsItem>, data, "data")

// The shop statistics reply; "data" must be a list.
struct EStoreStatsResponse {
    ZT_ESTORE_STATS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static EStoreStatsResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ESTORE_SETTING_REQUEST_FIELDS(F) F(Text, storeID, "storeID")

// The body of "/getOnlineStoreSettingsApp": the session's store id as text.
struct EStoreSettingRequest {
    ZT_ESTORE_SETTING_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

#define ZT_ESTORE_STATS_REQUEST_FIELDS(F)  \
    F(Text, storeID, "storeID")            \
    F(OptionalText, fromDate, "fromDate")  \
    F(OptionalText, toDate, "toDate")

// The body of "/estoreStatsApp"; dates not set travel as null.
struct EStoreStatsRequest {
    ZT_ESTORE_STATS_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

// What the e-store page uses of the settings reply's first item.
struct EStoreSettingData {
    qint64 id = -1;
    bool isActive = false;
    QString url;
};

// What the e-store page uses of the statistics reply's first item.
struct EStoreStatsData {
    qint64 totalOrder = -1;
    qint64 totalInvoice = -1;
    qint64 totalInvoiceAmount = -1;
};

}  // namespace zt_core
