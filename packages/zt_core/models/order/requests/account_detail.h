#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ACCOUNT_DETAIL_FIELDS(F)             \
    F(Int, accountID, "accountID")              \
    F(OptionalText, accountName, "accountName") \
    F(Text, accountType, "accountType")         \
    F(Real, amount, "amount")                   \
    F(Int, taxId, "taxId")

// One accounting entry of a refund: the account, what kind of amount it
// books ("ACC_SALES", "ACC_DISCOUNT", "ACC_ADD_CHARGE", "ACC_TAX",
// "ACC_ROUNDING_OFF") and the amount; `taxId` names the tax of a tax entry.
struct AccountDetail {
    qint64 accountID = -1;
    std::optional<QString> accountName;
    QString accountType;
    double amount = 0;
    qint64 taxId = -1;

    Json toJson() const;
    bool operator==(const AccountDetail&) const = default;
};

}  // namespace zt_core
