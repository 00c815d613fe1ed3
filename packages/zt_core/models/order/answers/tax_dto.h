#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_TAX_DTO_FIELDS(F)                              \
    F(Int, taxID, "taxID")                                \
    F(Text, metaTaxID, "metaTaxID")                       \
    F(Int, parentTaxID, "parentTaxID")                    \
    F(Int, accountID, "accountID")                        \
    F(Text, accountName, "accountName")                   \
    F(Text, taxName, "taxName")                           \
    F(Text, nameOnBill, "nameOnBill")                     \
    F(RequiredReal, taxPercentage, "taxPercentage")       \
    F(Int, isIGST, "isIGST")                              \
    F(Int, isEditable, "isEditable")                      \
    F(Text, type, "type")                                 \
    F(Text, creationTimeLocal, "creationTimeLocal")       \
    F(Text, creationTimeUTC, "creationTimeUTC")           \
    F(Text, timezone, "timezone")                         \
    F(Int, isActive, "isActive")                          \
    F(Text, status, "status")                             \
    F(Text, views, "views")                               \
    F(Text, actions, "actions")                           \
    F(Int, isAssignedToStore, "isAssignedToStore")        \
    F(Text, parentTaxName, "parentTaxName")

// One tax of the store's tax master list. The rate must arrive as a JSON
// number: a tax whose rate cannot be trusted fails the whole list rather than
// being stored as 0 %. isIGST is 1 for an integrated inter-state GST tax.
struct TaxDTO {
    ZT_TAX_DTO_FIELDS(ZT_FIELD_DECLARE)

    static TaxDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
