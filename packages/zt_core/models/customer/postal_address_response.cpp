/*
 * Reads postal directory replies through field tables, with a separate path that never reads the
 * list of an unsuccessful reply.
 */
#include "zt_core/models/customer/postal_address_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PostalAddress, ZT_POSTAL_ADDRESS_FIELDS)
ZT_DEFINE_TO_JSON(PostalAddress, ZT_POSTAL_ADDRESS_FIELDS)
ZT_DEFINE_FROM_JSON(PostalAddressResponse, ZT_POSTAL_ADDRESS_RESPONSE_FIELDS)

PostalAddressResponse PostalAddressResponse::fromDirectoryAnswer(const Json& json) {
    // The comparison is exact; any other text, or none, leaves PostOffice as constructed.
    if (MapParse::parseString(json, "Status") == QLatin1String("Success")) return fromJson(json);
    PostalAddressResponse reply;
    reply.Message = MapParse::parseString(json, "Message");
    reply.Status = MapParse::parseString(json, "Status");
    return reply;
}

}  // namespace zt_core
