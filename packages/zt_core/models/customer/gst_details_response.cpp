/*
 * Reads and writes the reply of a GST number look-up, keeping the registration record optional
 * inside it.
 */
#include "zt_core/models/customer/gst_details_response.h"

namespace zt_core {

// Reader and writer expand the same table that declares the members, so a new field needs one
// table entry.
ZT_DEFINE_FROM_JSON(GstData, ZT_GST_DATA_FIELDS)
ZT_DEFINE_TO_JSON(GstData, ZT_GST_DATA_FIELDS)

GstDetailsResponse GstDetailsResponse::fromJson(const Json& json) {
    GstDetailsResponse r;
    r.status = MapParse::parseBool(json, "status");
    r.data = MapParse::optionalRecord(json, "data", GstData::fromJson);
    r.message = MapParse::parseString(json, "message");
    return r;
}

Json GstDetailsResponse::toJson() const {
    Json out = Json::object();
    out["status"] = status;
    out["message"] = message;
    out["data"] = data ? data->toJson() : Json(nullptr);
    return out;
}

}  // namespace zt_core
