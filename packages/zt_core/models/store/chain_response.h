/*
 * Describes the chain download as field lists that are each expanded twice: here to declare the
 * members, and in business_records.cpp to generate fromJson. A member and its JSON key therefore
 * stay in step, and one new row changes both. ChainDTO comes before ChainResponse because the
 * reply's "data" list is made of it.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives the kind, the member name and the JSON key. Only chainID is a number; phones and
// pincode are Text, so a pincode such as "012345" keeps its leading zero. The address member is
// spelled regAddline1 here but regAddLine1 in ChainDetail, so the two names must be paired by
// hand.
#define ZT_CHAIN_DTO_FIELDS(F)                    \
    F(Int, chainID, "chainID")                    \
    F(Text, chainGUID, "chainGUID")               \
    F(Text, companyName, "companyName")           \
    F(Text, industry, "industry")                 \
    F(Text, industrySubType, "industrySubType")   \
    F(Text, shortCode, "shortCode")               \
    F(Text, currencyCode, "currencyCode")         \
    F(Text, currency, "currency")                 \
    F(Text, currencyOnBill, "currencyOnBill")     \
    F(Text, regAddline1, "regAddline1")           \
    F(Text, regAddline2, "regAddline2")           \
    F(Text, regAddCity, "regAddCity")             \
    F(Text, regAddState, "regAddState")           \
    F(Text, regAddCountry, "regAddCountry")       \
    F(Text, regAddPincode, "regAddPincode")       \
    F(Text, brandName, "brandName")               \
    F(Text, brandPhone, "brandPhone")             \
    F(Text, brandEmail, "brandEmail")             \
    F(Text, managerName, "managerName")           \
    F(Text, managerPhone, "managerPhone")         \
    F(Text, startDateLocal, "startDateLocal")     \
    F(Text, endDateLocal, "endDateLocal")         \
    F(Text, timezone, "timezone")                 \
    F(Text, tinNumber, "tinNumber")               \
    F(Text, cinNumber, "cinNumber")               \
    F(Text, serviceTaxNumber, "serviceTaxNumber") \
    F(Text, gstNumber, "gstNumber")

// The merchant company, as the chain table keeps it.
struct ChainDTO {
    ZT_CHAIN_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ChainDTO fromJson(const Json& json);
};

// The currency and country lists are not used, but must be lists of objects.
#define ZT_CHAIN_RESPONSE_FIELDS(F)                                           \
    F(RequiredList<ChainDTO>, data, "data")                                   \
    F(Checked<field::RequiredList<field::NoFields>>, currency, "currency")    \
    F(Checked<field::RequiredList<field::NoFields>>, countryList, "countryList")

// The reply of the chain download ("v1/merchant/<chain>/getChainInfo").
struct ChainResponse {
    ZT_CHAIN_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ChainResponse fromJson(const Json& json);
};

}  // namespace zt_core
