#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The Nector answers. Numbers are read leniently (a number, a numeric text,
// else 0); an answer whose "message" is neither a text nor null cannot be
// read, and neither can a customer whose "name" is neither.

#define ZT_NECTOR_PROMOTION_FIELDS(F)                  \
    F(Text, title, "title")                            \
    F(Text, description, "description")                \
    F(LenientReal, coinValue, "coin_value")            \
    F(LenientReal, creditValue, "credit_value")        \
    F(LenientReal, deltaRedeemable, "delta_redeemable")

struct NectorPromotion {
    ZT_NECTOR_PROMOTION_FIELDS(ZT_FIELD_DECLARE)

    static NectorPromotion fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_NECTOR_OFFER_FIELDS(F) \
    F(Text, name, "name")         \
    F(Text, description, "description")

struct NectorOffer {
    ZT_NECTOR_OFFER_FIELDS(ZT_FIELD_DECLARE)

    static NectorOffer fromJson(const Json& json);
    Json toJson() const;
};

// "data"."item" of a preview, redemption or reversal: without an object there
// the answer has no item, empty lists and no points balance. Only the list
// elements that are objects count.
struct NectorRedemptionResponse {
    bool hasItem = false;
    std::vector<NectorPromotion> promotions;
    std::vector<NectorOffer> offers;
    std::optional<QString> pointsBalance;  // the text form of "points_balance"

    static NectorRedemptionResponse fromJson(const Json& json);
};

// A Nector member: the wallet's "creditwallet"."available_credit" and the
// coins' "wallet"."available", 0 when the object is not there.
struct NectorCustomerItem {
    std::optional<QString> name;
    double walletBalance = 0;
    double coinBalance = 0;

    static NectorCustomerItem fromJson(const Json& json);
};

struct NectorSearchCustomerResponse {
    std::optional<NectorCustomerItem> item;

    static NectorSearchCustomerResponse fromJson(const Json& json);
};

// Carries nothing: a readable answer means the password was sent.
struct NectorOtpResponse {
    static NectorOtpResponse fromJson(const Json& json);
};

}  // namespace zt_core
