/*
 * Reads one amount slab of an HSN code from JSON, choosing for each value the first of its listed
 * keys that is present.
 */
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

HsnCodeTaxSlabMappingDTO HsnCodeTaxSlabMappingDTO::fromJson(const Json& json) {
    HsnCodeTaxSlabMappingDTO record;
    record.id = MapParse::parseInt(json, MapParse::firstPresentKey(json, {"ID", "id"}));
    record.hsnCode = MapParse::parseInt(json, MapParse::firstPresentKey(json, {"HSNCode", "hsn_code", "hsnCode"}));
    // If a record holds both "fromAmount" and "from_amount", the first one listed is used.
    record.fromAmount = MapParse::parseInt(json, MapParse::firstPresentKey(json, {"fromAmount", "from_amount"}));
    record.toAmount = MapParse::parseInt(json, MapParse::firstPresentKey(json, {"toAmount", "to_amount"}));
    // The tax rate is read as an integer and the cess rate as text, matching the types of the two
    // members.
    record.taxRate = MapParse::parseInt(json, MapParse::firstPresentKey(json, {"taxRate", "tax_rate"}));
    record.cessRate = MapParse::parseString(json, MapParse::firstPresentKey(json, {"cessRate", "cess_rate"}));
    return record;
}

}  // namespace zt_core
