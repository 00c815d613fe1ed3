#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_SHIFT_DTO_FIELDS(F)                                  \
    F(Text, batchID, "batchID")                                 \
    F(Text, deviceID, "deviceID")                               \
    F(Text, userName, "userName")                               \
    F(Text, startDateLocal, "startDateLocal")                   \
    F(TextOrNull, closeDateLocal, "closeDateLocal")             \
    F(TextOrNull, timezone, "timezone")                         \
    F(TextOrNull, posDate, "posDate")                           \
    F(Real, batchOpenTenderAmount, "batchOpenTenderAmount")     \
    F(Real, batchCloseTenderAmount, "batchCloseTenderAmount")   \
    F(Real, batchSales, "batchSales")                           \
    F(Real, batchVariance, "batchVariance")                     \
    F(TextOrNull, batchVarianceRemarks, "batchVarianceRemarks")

// One shift (a batch on the wire). Whether it is open is read from
// "isBatchOpen" (a true flag or the integer 1, so " 1 " is open) and written
// as "isActive", last.
struct ShiftDto {
    ZT_SHIFT_DTO_FIELDS(ZT_FIELD_DECLARE)
    bool isActive = false;

    static ShiftDto fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const ShiftDto&) const = default;
};

#define ZT_SHIFT_INFO_RESPONSE_FIELDS(F) F(ListOrEmpty<ShiftDto>, batchDetails, "batchDetails")

// The reply of the shift download.
struct ShiftInfoResponse {
    ZT_SHIFT_INFO_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ShiftInfoResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
