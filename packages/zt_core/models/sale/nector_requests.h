#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Written in this key order; "wallet_type" and "otp" are left out while
// absent. Read back (the pending reversal kept as JSON text): "action" must be
// a text, a missing "mobile" reads "null", a missing "amount" 0.
#define ZT_NECTOR_REDEMPTION_REQUEST_FIELDS(F)                                  \
    F(TextFormOr<"null">, mobile, "mobile")                                      \
    F(OmittedWhenAbsent<field::StrictOptionalText>, walletType, "wallet_type")          \
    F(NumberOrZero, amount, "amount")                                            \
    F(RequiredText, action, "action")                                            \
    F(OmittedWhenAbsent<field::StrictOptionalText>, otp, "otp")                         \
    F(RawText, referenceOrderId, "reference_order_id")

// The Nector wallet's preview ("list", wallet type "coins"), redemption
// ("perform") and reversal ("revert") request.
struct NectorRedemptionRequest {
    ZT_NECTOR_REDEMPTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    // The same request with the action "revert".
    NectorRedemptionRequest toRevert() const;

    static NectorRedemptionRequest fromJson(const Json& json);
    Json toJson() const;
};

// The one-time password of a Nector redemption. "country" and the four store
// keys always go out as empty texts.
struct NectorSendOtpRequest {
    QString mobile;
    double amount = 0;
    QString referenceOrderId;

    Json toJson() const;
};

}  // namespace zt_core
