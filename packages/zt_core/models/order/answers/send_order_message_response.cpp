/*
 * Converts the answer of a sending request from and to JSON. The reader is written by hand because
 * phone may come as text or as a number, which are read by different rules.
 */
#include "zt_core/models/order/answers/send_order_message_response.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DebugInfo, ZT_DEBUG_INFO_FIELDS)
ZT_DEFINE_TO_JSON(DebugInfo, ZT_DEBUG_INFO_FIELDS)

SendOrderMessageResponse SendOrderMessageResponse::fromJson(const Json& json) {
    SendOrderMessageResponse response;
    response.message = MapParse::parseString(json, "message");
    response.status = MapParse::parseBool(json, "status");
    response.debug = MapParse::optionalRecord(json, "debug", &DebugInfo::fromJson);
    // Text "98x" gives none, while a missing phone falls through to parseInt and gives -1.
    const Json* phone = MapParse::lookup(json, "phone");
    if (phone && phone->is_string()) {
        response.phone = parseIntegerText(phone->get_ref<const std::string&>());
    } else {
        response.phone = MapParse::parseInt(json, "phone");
    }
    response.url = MapParse::parseString(json, "url");
    return response;
}

Json SendOrderMessageResponse::toJson() const {
    Json out = Json::object();
    out["message"] = message;
    out["status"] = status;
    // The key is set even when there is no debug record.
    out["debug"] = field::optionalRecordToJson(debug);
    out["phone"] = phone;
    out["url"] = url;
    return out;
}

}  // namespace zt_core
