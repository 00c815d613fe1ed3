#pragma once

// The rows of the two shift ("batch") detail replies that the cash
// declaration reads.

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_LAST_BATCH_DETAIL_FIELDS(F) F(Real, batchCloseTenderAmount, "batchCloseTenderAmount")

// The last closed shift of a till: what was declared at its close.
struct LastBatchDetail {
    ZT_LAST_BATCH_DETAIL_FIELDS(ZT_FIELD_DECLARE)

    static LastBatchDetail fromJson(const Json& json);
};

#define ZT_FETCH_BATCH_TRANSACTION_FIELDS(F)           \
    F(Text, transactionTypeID, "transactionTypeID")    \
    F(Real, transactionValue, "transactionValue")

// The total of one kind of cash movement in an open shift ("TRN_CASH_IMPREST"
// put in, "TRN_CASH_DRAWN" taken out).
struct FetchBatchTransaction {
    ZT_FETCH_BATCH_TRANSACTION_FIELDS(ZT_FIELD_DECLARE)

    static FetchBatchTransaction fromJson(const Json& json);
};

}  // namespace zt_core
