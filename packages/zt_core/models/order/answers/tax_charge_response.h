#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CHARGE_DTO_FIELDS(F)                                   \
    F(Int, additionalChargeID, "additionalChargeID")              \
    F(Text, metaChargeID, "metaChargeID")                         \
    F(Int, accountID, "accountID")                                \
    F(Text, accountName, "accountName")                           \
    F(Text, appliedOnLevel, "appliedOnLevel")                     \
    F(Text, name, "name")                                         \
    F(Text, nameOnBill, "nameOnBill")                             \
    F(Text, chargeType, "chargeType")                             \
    F(Real, value, "value")                                       \
    F(Text, creationTimeLocal, "creationTimeLocal")               \
    F(Text, creationTimeUTC, "creationTimeUTC")                   \
    F(Text, timezone, "timezone")                                 \
    F(Text, taxIDs, "taxIDs")                                     \
    F(Int, applyOnOrderDelivery, "applyOnOrderDelivery")          \
    F(Real, maximumOrderValue, "maximumOrderValue")               \
    F(Int, applyOnlyOnOnlineOrders, "applyOnlyOnOnlineOrders")    \
    F(Int, isActive, "isActive")                                  \
    F(Text, orderTypes, "orderTypes")                             \
    F(Text, status, "status")                                     \
    F(Text, views, "views")                                       \
    F(Text, actions, "actions")                                   \
    F(Int, isAssignedToStore, "isAssignedToStore")

// One additional charge of the chain's charge master list; taxIDs is the
// comma-separated list of the taxes levied on it. Only charges assigned to
// the store (isAssignedToStore > 0) are kept locally.
struct ChargeDTO {
    ZT_CHARGE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ChargeDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_TAX_DTO_FIELDS(F)                              \
    F(Int, taxID, "taxID")                                \
    F(Text, metaTaxID, "metaTaxID")                       \
    F(Int, parentTaxID, "parentTaxID")                    \
    F(Int, accountID, "accountID")                        \
    F(Text, accountName, "accountName")                   \
    F(Text, taxName, "taxName")                           \
    F(Text, nameOnBill, "nameOnBill")                     \
    F(RequiredReal, taxPercentage, "taxPercentage")       \
    F(Int, isIGST, "isIGST")                              \
    F(Int, isEditable, "isEditable")                      \
    F(Text, type, "type")                                 \
    F(Text, creationTimeLocal, "creationTimeLocal")       \
    F(Text, creationTimeUTC, "creationTimeUTC")           \
    F(Text, timezone, "timezone")                         \
    F(Int, isActive, "isActive")                          \
    F(Text, status, "status")                             \
    F(Text, views, "views")                               \
    F(Text, actions, "actions")                           \
    F(Int, isAssignedToStore, "isAssignedToStore")        \
    F(Text, parentTaxName, "parentTaxName")

// One tax of the store's tax master list. The rate must arrive as a JSON
// number: a tax whose rate cannot be trusted fails the whole list rather than
// being stored as 0 %. isIGST is 1 for an integrated inter-state GST tax.
struct TaxDTO {
    ZT_TAX_DTO_FIELDS(ZT_FIELD_DECLARE)

    static TaxDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_TAX_CHARGE_RESPONSE_FIELDS(F)              \
    F(RequiredList<TaxDTO>, taxList, "taxList")       \
    F(RequiredList<ChargeDTO>, chargeList, "chargeList")

// The tax and charge master lists. Both lists must be there: the sync empties
// the local tables before storing, so a partial answer would lose them.
struct TaxChargeResponse {
    ZT_TAX_CHARGE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TaxChargeResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
