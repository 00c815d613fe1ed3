#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_CUSTOM_ATTRIBUTE_DTO_FIELDS(F)                           \
    F(Int, attributeID, "attributeID")                              \
    F(Int, id, "ID")                                                \
    F(Text, name, "name")                                           \
    F(Text, category, "category")                                   \
    F(Text, type, "type")                                           \
    F(Text, options, "options")                                     \
    F(Text, unit, "unit")                                           \
    F(Text, description, "description")                             \
    F(Text, linkedTo, "linkedTo")                                   \
    F(Flag, isMandatory, "isMandatory")                             \
    F(Flag, isUnique, "isUnique")                                   \
    F(Flag, isActive, "isActive")                                   \
    F(Flag, isSystem, "isSystem")                                   \
    F(Text, timezone, "timezone")                                   \
    F(Text, creationTimeLocal, "creationTimeLocal")                 \
    F(Text, creationTimeUTC, "creationTimeUTC")                     \
    F(OptionalFlag, printOnBill, "printOnBill")                     \
    F(OptionalInt, maxLength, "maxLength")                          \
    F(OptionalInt, minLength, "minLength")                          \
    F(OptionalFlag, showBarcodeScanOption, "showBarcodeScanOption") \
    F(OptionalInt, maxStringLength, "maxStringLength")              \
    F(OptionalText, allowedAlphabets, "allowedAlphabets")           \
    F(OptionalText, allowedNumbers, "allowedNumbers")               \
    F(OptionalText, allowedSymbols, "allowedSymbols")               \
    F(OptionalFlag, allowPreviousSelection, "allowPreviousSelection")

// One custom attribute: an extra field that a batch or variant of a product
// can carry, with its input rules. The three lengths are no rule when unset
// and when -1 (what the reader gives for a missing key): a field that reads
// them treats both alike. A record built from a table row has the rule and
// display fields as stored, unset where the column is NULL.
struct CustomAttributeDto {
    ZT_CUSTOM_ATTRIBUTE_DTO_FIELDS(ZT_FIELD_DECLARE)
    std::optional<Json> attributeValue;  // nothing sets it

    QString toString() const;
    static CustomAttributeDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_CUSTOM_ATTRIBUTE_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                  \
    F(RequiredList<CustomAttributeDto>, data, "data")

// The reply of the custom attribute list.
struct CustomAttributeResponse {
    ZT_CUSTOM_ATTRIBUTE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CustomAttributeResponse fromJson(const Json& json);
};

}  // namespace zt_core
