#pragma once

// The stock ledger part of a stock transaction reply, from which the add-stock
// flow shows how many items and what quantity the transaction booked.

#include <optional>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_LEDGER_SUMMARY_ARRAY_FIELDS(F)          \
    F(Int, totalItemCount, "totalItemCount")       \
    F(Int, totalItemQuantity, "totalItemQuantity")

// The summary of the booked transaction; its other entries are not kept.
struct LedgerSummaryArray {
    ZT_LEDGER_SUMMARY_ARRAY_FIELDS(ZT_FIELD_DECLARE)

    static LedgerSummaryArray fromJson(const Json& json);
};

// One ledger line and the stock updates of the store and of the chain: nothing
// of them is kept, but each must be an object.
struct LedgerDetailArray {
    static LedgerDetailArray fromJson(const Json&) { return {}; }
};
struct UpdateArray {
    static UpdateArray fromJson(const Json&) { return {}; }
};
struct UpdateChainArray {
    static UpdateChainArray fromJson(const Json&) { return {}; }
};

// Keeps the summary only. The other lists are checked for their kind, so a
// reply that carries one of the wrong kind fails as a whole: the detail and
// update lists must hold objects, the rest must be lists; absent or null is
// accepted for all.
struct LedgerResponseStock {
    std::optional<LedgerSummaryArray> ledgerSummaryArray;

    static LedgerResponseStock fromJson(const Json& json);
};

}  // namespace zt_core
