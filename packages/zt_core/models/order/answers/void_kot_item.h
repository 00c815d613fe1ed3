#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

struct VoidKotItemDTO;

#define ZT_VOID_KOT_ITEM_FIELDS(F)                  \
    F(Text, orderID, "orderID")                     \
    F(OptionalText, orderSubID, "orderSubID")       \
    F(Real, voidQuantity, "voidQuantity")           \
    F(Int, productID, "productID")                  \
    F(Text, productName, "productName")             \
    F(OptionalInt, variantID, "variantID")          \
    F(OptionalText, variantName, "variantName")     \
    F(OptionalText, modifiersList, "modifiersList") \
    F(Int, kotNumber, "kotNumber")                  \
    F(Text, userName, "userName")                   \
    F(Text, voidTimeLocal, "voidTimeLocal")         \
    F(OptionalText, voidRemarks, "voidRemarks")     \
    F(OptionalReal, productValue, "productValue")   \
    F(WholeNumberOrNull, bundleID, "bundleID")

// One voided ticket line as the back office records it: the element of the
// void-detail request and of its answer. Read from JSON the optional fields
// take the readers' defaults; a request built from a void leaves them null.
struct VoidKotItem {
    ZT_VOID_KOT_ITEM_FIELDS(ZT_FIELD_DECLARE)

    // "bundleID" must be a JSON whole number or null.
    static VoidKotItem fromJson(const Json& json);
    Json toJson() const;

    // The report of one void: the order's reference id when it has one, else
    // its id; the void time, or now when the void has none.
    static VoidKotItem fromVoid(const VoidKotItemDTO& voided, const QString& userName);
};

}  // namespace zt_core
