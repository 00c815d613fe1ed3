/*
 * Reads one HSN code record from JSON by hand, because several of its values may arrive under more
 * than one key.
 */
#include "zt_core/models/catalogue/hsn_code_list_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

HsnCodeListDTO HsnCodeListDTO::fromJson(const Json& json) {
    HsnCodeListDTO record;
    // The order of the keys decides: with both "ID" and "id" present, "ID" is read.
    record.id = MapParse::parseInt(json, MapParse::firstPresentKey(json, {"ID", "id"}));
    record.chapter = MapParse::parseInt(json, "chapter");
    record.hsnCode = MapParse::parseInt(json, MapParse::firstPresentKey(json, {"HSNCode", "hsn_code", "hsnCode"}));
    record.description = MapParse::parseString(json, "description");
    // Both rates stay text here, unlike the integer taxRate of the slab mapping.
    record.taxRate = MapParse::parseString(json, MapParse::firstPresentKey(json, {"taxRate", "tax_rate"}));
    record.cessRate = MapParse::parseString(json, MapParse::firstPresentKey(json, {"cessRate", "cess_rate"}));
    return record;
}

}  // namespace zt_core
