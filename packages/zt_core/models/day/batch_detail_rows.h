#pragma once

// The two shift ("batch") detail replies that the cash declaration reads, and
// their rows.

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

#define ZT_LAST_BATCH_DETAILS_RESPONSE_FIELDS(F) F(ListOrEmpty<LastBatchDetail>, data, "data")

// The reply of "fetchLastBatchDetails". Its "message" and "status" are not
// kept; "data" must be a list of objects or absent.
struct LastBatchDetailsResponse {
    ZT_LAST_BATCH_DETAILS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static LastBatchDetailsResponse fromJson(const Json& json);
};

#define ZT_FETCH_BATCH_DETAILS_RESPONSE_FIELDS(F) F(ListOrEmpty<FetchBatchTransaction>, data, "data")

// The reply of "fetchBatchDetails", read like the one above.
struct FetchBatchDetailsResponse {
    ZT_FETCH_BATCH_DETAILS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static FetchBatchDetailsResponse fromJson(const Json& json);
};

}  // namespace zt_core
