/*
 * Writes the entity sales request, reads the reply rows and turns them into report rows, which can
 * be written again.
 */
#include "zt_core/models/report/entity_wise_sales_report.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(EntitySalesRequest, ZT_ENTITY_SALES_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(EntityWiseSalesDto, ZT_ENTITY_WISE_SALES_DTO_FIELDS)
ZT_DEFINE_TO_JSON(EntityWiseSalesDto, ZT_ENTITY_WISE_SALES_DTO_FIELDS)

EntityWiseSalesResponse EntityWiseSalesResponse::fromJson(const Json& json) {
    EntityWiseSalesResponse response;
    const Json* data = MapParse::lookup(json, "data");
    // Steps one level down, so {"data": {"data": [...]}} reads like {"data": [...]}; the next
    // check covers both shapes.
    if (data && data->is_object()) data = MapParse::lookup(*data, "data");
    if (!data || !data->is_array()) return response;
    response.data.reserve(data->size());
    for (const Json& row : *data) {
        // One bad row fails the whole read, and the rows gathered so far are lost.
        if (!row.is_object()) throw JsonReadError("Expected an object in the list under key : data");
        response.data.push_back(EntityWiseSalesDto::fromJson(row));
    }
    return response;
}

Json EntityWiseSalesResponse::toJson() const {
    Json out = Json::object();
    // Writes the flat shape even when the rows were read from the nested one.
    out["data"] = field::listToJson(data);
    return out;
}

EntityWiseSalesItem EntityWiseSalesItem::fromDto(const EntityWiseSalesDto& in) {
    EntityWiseSalesItem out;
    // Fields are copied by name, so the different order of batch and product in the two rows does
    // no harm.
    ZT_ENTITY_WISE_SALES_ITEM_FIELDS(ZT_FIELD_COPY)
    return out;
}

ZT_DEFINE_TO_JSON(EntityWiseSalesItem, ZT_ENTITY_WISE_SALES_ITEM_FIELDS)

Json EntityWiseSales::toJson() const {
    Json out = Json::object();
    out["data"] = field::listToJson(data);
    return out;
}

}  // namespace zt_core
