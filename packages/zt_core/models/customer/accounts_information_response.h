#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ACCOUNTS_INFORMATION_DTO_FIELDS(F)        \
    F(Int, accountID, "accountID")                   \
    F(Int, accountTypeValueID, "accountTypeValueID") \
    F(Text, accountName, "accountName")              \
    F(Text, accountType, "accountType")

// One accounting account of the store.
struct AccountsInformationDTO {
    ZT_ACCOUNTS_INFORMATION_DTO_FIELDS(ZT_FIELD_DECLARE)

    static AccountsInformationDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ACCOUNTS_INFORMATION_RESPONSE_FIELDS(F) \
    F(RequiredList<AccountsInformationDTO>, accountsInformation, "accountsInformation")

// The reply of the accounts download; the list must be there.
struct AccountsInformationResponse {
    ZT_ACCOUNTS_INFORMATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static AccountsInformationResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
