#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/peripherals/mapped_payment_terminal.h"

namespace zt_core {

#define ZT_MAPPED_PAYMENT_TERMINAL_RESPONSE_FIELDS(F) \
    F(RawFlag, status, "status")                      \
    F(RawText, message, "message")                    \
    F(ListOrEmpty<MappedPaymentTerminalDTO>, data, "data")

// The reply of the mapped-terminal download, read strictly: an absent key
// takes its default, a value of another type fails; "data" may be absent or
// null. Its rows are the stored terminal records.
struct MappedPaymentTerminalResponse {
    ZT_MAPPED_PAYMENT_TERMINAL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static MappedPaymentTerminalResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
