#pragma once

// The merchant's account at the sibling product: its balance, and the export
// of its payment history.

#include <QHash>
#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_GET_ACCOUNT_BALANCE_RESPONSE_FIELDS(F)   \
    F(Text, accountId, "accountId")                 \
    F(Text, externalAccountId, "externalAccountId") \
    F(Real, availableBalance, "availableBalance")   \
    F(Real, onHoldBalance, "onHoldBalance")

// A balance given as text is read from it ("100.25"); one that does not read is 0.
struct GetAccountBalanceResponse {
    ZT_GET_ACCOUNT_BALANCE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static GetAccountBalanceResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const GetAccountBalanceResponse&) const = default;
    // "GetAccountBalanceResponse(accountId: A-1, externalAccountId: X-1, availableBalance: 100.25, onHoldBalance: 0.0)".
    QString toString() const;
};

inline size_t qHash(const GetAccountBalanceResponse& r, size_t seed = 0) {
    return qHashMulti(seed, r.accountId, r.externalAccountId, r.availableBalance, r.onHoldBalance);
}

#define ZT_EXPORT_TRANSACTION_HISTORY_RESPONSE_FIELDS(F) \
    F(Text, requestId, "requestId")                      \
    F(Text, path, "path")                                \
    F(Int, responseCode, "responseCode")                 \
    F(Text, message, "message")

// A non-empty path is the finished export's location; an empty one is a
// failed export whose message is shown.
struct ExportTransactionHistoryResponse {
    ZT_EXPORT_TRANSACTION_HISTORY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ExportTransactionHistoryResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const ExportTransactionHistoryResponse&) const = default;
};

}  // namespace zt_core
