#pragma once

// The payment fee breakdown of the payment service: per payment type, ranges
// that give a rate, a cap and the tax rate on the fee.

#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_FEE_RANGE_FIELDS(F)                 \
    F(Real, max, "max")                        \
    F(RealOrNull, cappedValue, "cappedValue")  \
    F(Real, rate, "rate")                      \
    F(Real, taxRate, "taxRate")                \
    F(Real, amount, "amount")                  \
    F(Real, surcharge, "surcharge")

// An absent or null cap is no cap (written back as null): read as 0 it would
// make every fee 0.
struct FeeRange {
    ZT_FEE_RANGE_FIELDS(ZT_FIELD_DECLARE)

    static FeeRange fromJson(const Json& json);
    Json toJson() const;

    // rate × amount, at least 0 and at most the cap.
    double feeFor(double paymentAmount) const;
    // taxRate × fee.
    double taxOnFee(double fee) const { return taxRate * fee; }
};

#define ZT_FEE_BREAKDOWN_DATA_FIELDS(F) \
    F(Text, type, "type")               \
    F(Text, name, "name")               \
    F(RequiredList<FeeRange>, ranges, "ranges")

// type is "BANK_TRANSFER", "FUNDING_USSD" or "REQUEST_MONEY".
struct FeeBreakdownData {
    ZT_FEE_BREAKDOWN_DATA_FIELDS(ZT_FIELD_DECLARE)

    static FeeBreakdownData fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_FEE_BREAKDOWN_RESPONSE_FIELDS(F)   \
    F(Int, responseCode, "responseCode")      \
    F(Text, message, "message")               \
    F(RequiredList<FeeBreakdownData>, feeBreakdownData, "feeBreakdownData")

struct FeeBreakdownResponse {
    ZT_FEE_BREAKDOWN_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static FeeBreakdownResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
