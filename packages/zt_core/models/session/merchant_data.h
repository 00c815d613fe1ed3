#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MERCHANT_DATA_ACCOUNT_FIELDS(F) F(Text, accountNumber, "accountNumber")

// One account of the sibling product's merchant; only its number is kept.
struct MerchantDataAccount {
    ZT_MERCHANT_DATA_ACCOUNT_FIELDS(ZT_FIELD_DECLARE)

    static MerchantDataAccount fromJson(const Json& json);

    bool operator==(const MerchantDataAccount&) const = default;
};

// In the service's reading order. The profile parts nobody reads
// ("profileProgress", "userAddress", "roles") only have to be of the right
// kind; the encryption keys the service issues ("ptmEncryptionKeys") are
// checked the same way and never held.
#define ZT_MERCHANT_DATA_FIELDS(F)                                            \
    F(Text, userName, "userName")                                             \
    F(Text, userId, "userId")                                                 \
    F(Text, securityUserId, "securityUserId")                                 \
    F(Text, firstName, "firstName")                                           \
    F(Text, lastName, "lastName")                                             \
    F(Text, email, "email")                                                   \
    F(Text, phoneNumber, "phoneNumber")                                       \
    F(Text, profilePictureUrl, "profilePictureUrl")                           \
    F(Text, gender, "gender")                                                 \
    F(Text, accountKYC, "accountKYC")                                         \
    F(Text, merchantName, "merchantName")                                     \
    F(Text, businessType, "businessType")                                     \
    F(Text, terminalId, "terminalId")                                         \
    F(Text, posTerminalId, "posTerminalId")                                   \
    F(Text, businessUserPublicId, "businessUserPublicId")                     \
    F(Text, businessPublicId, "businessPublicId")                             \
    F(OptionalList<MerchantDataAccount>, accounts, "accounts")                \
    F(Checked<field::OptionalObject>, profileProgress, "profileProgress")            \
    F(Checked<field::OptionalObject>, userAddress, "userAddress")                    \
    F(Checked<field::OptionalRawList>, roles, "roles")                               \
    F(Checked<field::OptionalObject>, ptmEncryptionKeys, "ptmEncryptionKeys")

// The sibling product's merchant profile ("merchantData" of its merchant-data
// reply), as far as sign-in and the payment rails use it.
struct MerchantData {
    ZT_MERCHANT_DATA_FIELDS(ZT_FIELD_DECLARE)

    // Fails when a strict part is of the wrong kind, and when
    // "configuredForDailyAutoWithdrawal" is there but not a flag.
    static MerchantData fromJson(const Json& json);

    bool operator==(const MerchantData&) const = default;
};

}  // namespace zt_core
