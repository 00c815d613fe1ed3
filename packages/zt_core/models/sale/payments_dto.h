/*
 * Declares a payment mode and the reply that carries a list of them, as plain comparable values.
 * One field list drives both JSON directions in the source file.
 */
#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The struct below declares its members by hand, so a field added here needs a member of the same
// name there, and a member left out here is neither read nor written.
#define ZT_PAYMENTS_DTO_FIELDS(F)                           \
    F(Int, accountTypeValueID, "accountTypeValueID")        \
    F(Int, accountID, "accountID")                          \
    F(Text, accountName, "accountName")                     \
    F(Int, paymentTypeValueID, "paymentTypeValueID")        \
    F(Text, key, "key")                                     \
    F(Int, isRoundingEnabled, "isRoundingEnabled")          \
    F(Text, printName, "printName")                         \
    F(Text, paymentsUIDisplayText, "paymentsUIDisplayText") \
    F(Int, isSystemIntegrated, "isSystemIntegrated")

// One payment mode as the back office sends it.
struct PaymentsDTO {
    qint64 accountTypeValueID = -1;
    qint64 accountID = -1;
    QString accountName;
    qint64 paymentTypeValueID = -1;
    QString key;
    qint64 isRoundingEnabled = -1;
    QString printName;
    QString paymentsUIDisplayText;
    qint64 isSystemIntegrated = -1;

    static PaymentsDTO fromJson(const Json& map);
    Json toJson() const;

    // Labels count too: two modes that differ only in printName are unequal.
    bool operator==(const PaymentsDTO&) const = default;
};

// The store's payment modes; a reply without "payments" cannot be read.
struct PaymentsResponse {
    std::vector<PaymentsDTO> payments;

    static PaymentsResponse fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const PaymentsResponse&) const = default;
};

}  // namespace zt_core
