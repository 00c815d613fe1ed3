/*
 * Keeps a store's loyalty settings as a flat record whose members and JSON reader both come from
 * one field list. The record is only read: it declares fromJson but no toJson, so settings come in
 * from the store reply and are not written back through this type. The kind in each row decides
 * how strict the reading is, so changing a RequiredReal row to another kind also changes which
 * replies are accepted. Modes and types such as loyaltyMode and loyaltyRedeemType stay plain texts
 * here, which leaves their meaning to the code that uses them.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The four amounts must be JSON numbers: absent, null or a text fails the
// read, and with it the store reply.
#define ZT_CRM_DETAIL_DTO_FIELDS(F)                                                   \
    F(Int, loyaltyID, "loyaltyID")                                                    \
    F(Int, chainID, "chainID")                                                        \
    F(RequiredReal, purchaseAmount, "purchaseAmount")                                 \
    F(Int, purchasePoints, "purchasePoints")                                          \
    F(RequiredReal, redeemAmount, "redeemAmount")                                     \
    F(Int, redeemPoints, "redeemPoints")                                              \
    F(Int, pointsExpiryDays, "pointsExpiryDays")                                      \
    F(Int, customerNotifyDays, "customerNotifyDays")                                  \
    F(Int, registrationPoints, "registrationPoints")                                  \
    F(Int, birthdayPoints, "birthdayPoints")                                          \
    F(Int, anniversaryPoints, "anniversaryPoints")                                    \
    F(Int, maximumPointsRedeemedPerOrder, "maximumPointsRedeemedPerOrder")            \
    F(RequiredReal, minimumOrderValueToEarnPoints, "minimumOrderValueToEarnPoints")   \
    F(RequiredReal, minimumOrderValueToRedeemPoints, "minimumOrderValueToRedeemPoints") \
    F(Int, minimumAvailablePointsForRedemption, "minimumAvailablePointsForRedemption") \
    F(Int, sendPointsEarnedSMS, "sendPointsEarnedSMS")                                \
    F(Int, sendPointsRedeemedSMS, "sendPointsRedeemedSMS")                            \
    F(Int, sendOtpToRedeemPoints, "sendOtpToRedeemPoints")                            \
    F(Int, sendSMSOnRegistration, "sendSMSOnRegistration")                            \
    F(Text, registrationText, "registrationText")                                     \
    F(Int, sendSMSOnBirthday, "sendSMSOnBirthday")                                    \
    F(Text, birthdayText, "birthdayText")                                             \
    F(Int, sendSMSOnAnniversary, "sendSMSOnAnniversary")                              \
    F(Text, anniversaryText, "anniversaryText")                                       \
    F(Text, loyaltyMode, "loyaltyMode")                                               \
    F(Text, earnPointType, "earnPointType")                                           \
    F(Int, isActive, "isActive")                                                      \
    F(Int, sendExpirySMS, "sendExpirySMS")                                            \
    F(Text, loyaltyRedeemType, "loyaltyRedeemType")                                   \
    F(Text, loyaltyName, "loyaltyName")

// The loyalty programme settings of a store (an element of the store reply).
struct CrmDetailDTO {
    // Declares the members in row order. The switches, such as sendOtpToRedeemPoints and isActive,
    // have the kind Int and not Flag, so they hold numbers and callers compare or convert them
    // themselves. A new row becomes both a member and a key that fromJson reads.
    ZT_CRM_DETAIL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static CrmDetailDTO fromJson(const Json& json);
};

}  // namespace zt_core
