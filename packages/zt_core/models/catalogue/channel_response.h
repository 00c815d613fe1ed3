/*
 * Holds the settings of one sales channel and moves them between JSON and a flat record. A single
 * field list declares the members and names the JSON keys for both directions, so a setting is
 * added or dropped in one place. The record does no checks across fields and derives nothing from
 * them.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the value kind, the member and the JSON key. Member and key match except for
// inrCurrencyConversionRate, whose key is "INRCurrencyConversionRate". That rate is Text, so code
// that calculates with it has to parse it first. The two charge switches differ only in the case
// of one letter, "For" against "for"; a rename or a search that ignores case would mix them up.
#define ZT_CHANNEL_RESPONSE_FIELDS(F) \
    F(Int, channelID, "channelID") \
    F(Text, channelGUID, "channelGUID") \
    F(Text, channelName, "channelName") \
    F(Text, channelType, "channelType") \
    F(Int, channelCode, "channelCode") \
    F(Text, currencyCode, "currencyCode") \
    F(Text, currency, "currency") \
    F(Text, currencyOnBill, "currencyOnBill") \
    F(Int, priceListID, "priceListID") \
    F(Text, inrCurrencyConversionRate, "INRCurrencyConversionRate") \
    F(Text, channelAddLine1, "channelAddLine1") \
    F(Text, channelAddLine2, "channelAddLine2") \
    F(Text, channelAddCity, "channelAddCity") \
    F(Text, channelAddState, "channelAddState") \
    F(Text, channelAddCountry, "channelAddCountry") \
    F(Text, channelAddPincode, "channelAddPincode") \
    F(Text, channelPhone, "channelPhone") \
    F(Int, countryCode, "countryCode") \
    F(Text, channelEmail, "channelEmail") \
    F(Text, startDateUTC, "startDateUTC") \
    F(Text, startDateLocal, "startDateLocal") \
    F(Text, endDateUTC, "endDateUTC") \
    F(Text, endDateLocal, "endDateLocal") \
    F(Text, timezone, "timezone") \
    F(Text, tinNumber, "tinNumber") \
    F(Text, panNumber, "panNumber") \
    F(Text, cinNumber, "cinNumber") \
    F(Text, serviceTaxNumber, "serviceTaxNumber") \
    F(Text, gstNumber, "gstNumber") \
    F(Text, dummy1, "dummy1") \
    F(Text, dummy2, "dummy2") \
    F(Text, dummy3, "dummy3") \
    F(Text, dummy4, "dummy4") \
    F(Int, isTrial, "isTrial") \
    F(Int, isActive, "isActive") \
    F(Int, applyTaxesForChannelOrders, "applyTaxesForChannelOrders") \
    F(Int, applyChargesForChannelOrders, "applyChargesForChannelOrders") \
    F(Text, orderTypes, "orderTypes") \
    F(Int, applyDiscountForChannelOrders, "applyDiscountForChannelOrders") \
    F(Int, allowSellingUnmappedProducts, "allowSellingUnmappedProducts") \
    F(Int, enableAdvanceSalesOrderCreation, "enableAdvanceSalesOrderCreation") \
    F(Int, enableItemisedFulfillment, "enableItemisedFulfillment") \
    F(Int, enableCustomNotification, "enableCustomNotification") \
    F(Int, enableReturnOrder, "enableReturnOrder") \
    F(Int, enableApprovalForReturnOrder, "enableApprovalForReturnOrder") \
    F(Int, enableCustomerCreation, "enableCustomerCreation") \
    F(Text, paymentModes, "paymentModes") \
    F(Int, applyChargesforChannelOrders, "applyChargesforChannelOrders")

// One sales channel: its price list, currency, address, registration numbers
// and the 0/1 switches of channel orders. "applyChargesForChannelOrders" and
// "applyChargesforChannelOrders" are two keys the back office sends apart;
// both are kept, each under its own key.
struct ChannelResponse {
    // Expands to one member per row, in row order, so moving a row also changes the order in which
    // the members are initialised.
    ZT_CHANNEL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ChannelResponse fromJson(const Json& json);
    // Uses the same keys as the reader. If the two charge switches were read as 1 and 0, they are
    // written as 1 and 0, neither taking the other's value.
    Json toJson() const;
};

}  // namespace zt_core
