/*
 * Declares one charge of the master list, with its members, reading and writing all taken from a
 * single field list.
 */
#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

// isAssignedToStore is read like any other number and filters nothing by itself, so the code that
// stores the list has to drop the charges that aren't assigned. Use > 0 for that, as a test for
// non-zero would also keep a negative value.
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
    // A taxIDs of "3,7" names two taxes and stays one text until a caller splits it. For a charge
    // without taxes the text can be empty, and QString::split by default turns that into one empty
    // entry, which must be skipped and not looked up as a tax.
    ZT_CHARGE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ChargeDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
