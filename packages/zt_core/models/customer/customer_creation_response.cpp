/*
 * Settles the customer's id before the record is read, by writing the chosen id into a copy of the
 * record under "custID", the key the list shape uses.
 */
#include "zt_core/models/customer/customer_creation_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

CustomerCreationResponse CustomerCreationResponse::fromJson(const Json& json) {
    const qint64 replyId = MapParse::parseInt(json, "customerID");
    const Json* given = MapParse::lookup(json, "custArray");
    Json record = given && given->is_object() ? *given : Json::object();
    qint64 id = -1;
    // The order is the priority: with "custID" 0, record "customerID" 57 and reply id 90, the
    // result is 57.
    for (const qint64 candidate :
         {MapParse::parseInt(record, "custID"), MapParse::parseInt(record, "customerID"), replyId}) {
        if (candidate > 0) {
            id = candidate;
            break;
        }
    }
    if (id > 0) record["custID"] = id;
    CustomerCreationResponse out;
    out.custArray = CustomerDTO::fromJson(record);
    out.address = MapParse::parse<std::vector<Address>>(json, [](const Json& j) { return Address::fromJson(j); },
                                                        "address");
    return out;
}

}  // namespace zt_core
