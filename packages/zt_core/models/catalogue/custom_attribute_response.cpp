/*
 * Reads custom attributes from JSON, writes them back with "ID" in front, and gives a short text
 * form of one attribute. The reply around them is only read.
 */
#include "zt_core/models/catalogue/custom_attribute_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CustomAttributeDto, ZT_CUSTOM_ATTRIBUTE_DTO_FIELDS)

Json CustomAttributeDto::toJson() const {
    Json out = Json::object();
    // Without this, "attributeID", the first row of the list, would lead.
    out["ID"] = id;  // first; the field loop below keeps its place
    ZT_CUSTOM_ATTRIBUTE_DTO_FIELDS(ZT_FIELD_WRITE)
    out["attributeValue"] = attributeValue;
    return out;
}

QString CustomAttributeDto::toString() const {
    // An unset value shows as the word null.
    const QString value =
        attributeValue ? QString::fromStdString(jsonTextForm(*attributeValue)) : QStringLiteral("null");
    // The number fills %1 first; the three texts then go in together, so a "%3" inside a name is
    // not taken for a placeholder.
    return QStringLiteral("(attributeID: %1, name: %2, linkedTo: %3, attributeValue: %4)")
        .arg(attributeID)
        .arg(name, linkedTo, value);
}

ZT_DEFINE_FROM_JSON(CustomAttributeResponse, ZT_CUSTOM_ATTRIBUTE_RESPONSE_FIELDS)

}  // namespace zt_core
