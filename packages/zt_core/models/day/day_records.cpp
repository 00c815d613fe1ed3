/*
 * Holds the JSON conversions for business days and shifts, both the requests sent and the replies
 * read. Records whose keys match in both directions expand from field tables; the rest are written
 * by hand around a table or key by key. Day replies pass through dayList first, which reduces
 * their several shapes to one list.
 */
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_core/models/day/store_shift_request.h"
#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DaysInfoDto, ZT_DAYS_INFO_DTO_FIELDS)
ZT_DEFINE_TO_JSON(DaysInfoDto, ZT_DAYS_INFO_DTO_FIELDS)

namespace {

// The list of days of the reply's shapes, before its elements are read.
Json dayList(const Json& json) {
    const Json* details = MapParse::lookup(json, "dayDetails");
    if (details && details->is_array()) return *details;
    // The nested list is tried first; without one the object itself is the day, so {"dayDetails":
    // {"dayID": "D1"}} becomes a list holding {"dayID": "D1"}.
    if (details && details->is_object()) {
        const Json* inner = MapParse::lookup(*details, "data");
        if (inner && inner->is_array()) return *inner;
        return Json::array({*details});
    }
    // Reached only when "dayDetails" is missing or is neither a list nor an object; an empty
    // "dayDetails" list has already been returned as the answer.
    const Json* data = MapParse::lookup(json, "data");
    if (data && data->is_array()) return *data;
    if (data && data->is_object()) return Json::array({*data});
    return Json::array();
}

}  // namespace

DaysInfoResponse DaysInfoResponse::fromJson(const Json& json) {
    DaysInfoResponse response;
    for (const Json& element : dayList(json)) {
        if (element.is_object()) response.data.push_back(DaysInfoDto::fromJson(element));
    }
    return response;
}

Json DaysInfoResponse::toJson() const {
    Json out = Json::object();
    // The inner braces pair a key with a value, which makes an object and not a two-element list.
    out["dayDetails"] = Json{{"data", field::listToJson(data)}};
    return out;
}

// isActive stays outside the field table because it is read from one key and written under
// another, while a table entry names a single key for both.
ShiftDto ShiftDto::fromJson(const Json& json) {
    ShiftDto record;
    ZT_SHIFT_DTO_FIELDS(ZT_FIELD_READ)
    record.isActive = MapParse::parseBool(json, "isBatchOpen") || MapParse::parseInt(json, "isBatchOpen") == 1;
    return record;
}

Json ShiftDto::toJson() const {
    Json out = Json::object();
    ZT_SHIFT_DTO_FIELDS(ZT_FIELD_WRITE)
    out["isActive"] = isActive;
    return out;
}

ZT_DEFINE_FROM_JSON(ShiftInfoResponse, ZT_SHIFT_INFO_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ShiftInfoResponse, ZT_SHIFT_INFO_RESPONSE_FIELDS)

StoreDayRequest StoreDayRequest::copyWith(const StoreDayRequestChanges& changes) const {
    StoreDayRequest copy = *this;
    // These tests ask whether a change was given, not whether it has text: an optional holding ""
    // clears the field, an unset one keeps it.
    if (changes.dayID) copy.dayID = *changes.dayID;
    if (changes.openingUser) copy.openingUser = *changes.openingUser;
    if (changes.closingUser) copy.closingUser = *changes.closingUser;
    if (changes.openingTimeLocal) copy.openingTimeLocal = *changes.openingTimeLocal;
    if (changes.closingTimeLocal) copy.closingTimeLocal = *changes.closingTimeLocal;
    if (changes.revertingUser) copy.revertingUser = *changes.revertingUser;
    // Set after the copy and whatever the changes hold, so even an empty set of changes turns an
    // inactive or invalid record active and valid.
    copy.isActive = true;
    copy.isValid = true;
    return copy;
}

Json StoreDayRequest::toJson() const {
    Json out = Json::object();
    out["dayID"] = dayID;
    out["deviceID"] = deviceID;
    out["openingUser"] = openingUser;
    out["closingUser"] = closingUser;
    out["openingTimeLocal"] = openingTimeLocal;
    out["closingTimeLocal"] = closingTimeLocal;
    out["isActive"] = isActive;
    out["isValid"] = isValid;
    out["posDate"] = DateTimeUtils::posDateOnly(posDate);
    out["revertingUser"] = revertingUser;
    out["remarks"] = remarks;
    return out;
}

Json TenderDeclaration::toJson() const {
    Json out = Json::object();
    out["transactionType"] = "BATCH";
    out["tenderType"] = tenderType;
    out["totalTenderCount"] = totalTenderCount;
    // The total comes from a method call at the time of writing, not from a stored member.
    out["totalTenderValue"] = totalTenderValue();
    return out;
}

// Only the batch ID differs in the copy; amounts, dates and any tender declarations carry over.
StoreShiftRequest StoreShiftRequest::copyWith(const QString& newBatchID) const {
    StoreShiftRequest copy = *this;
    copy.batchID = newBatchID;
    return copy;
}

Json StoreShiftRequest::toJson() const {
    Json out = Json::object();
    out["batchID"] = batchID;
    out["userName"] = userName;
    out["startDateLocal"] = startDateLocal;
    out["closeDateLocal"] = closeDateLocal;
    out["timezone"] = timezone;
    out["isActive"] = isActive;
    out["deviceID"] = deviceID;
    out["batchOpenTenderAmount"] = batchOpenTenderAmount;
    out["batchCloseTenderAmount"] = batchCloseTenderAmount;
    out["batchSales"] = batchSales;
    out["batchVariance"] = batchVariance;
    out["batchVarianceRemarks"] = batchVarianceRemarks;
    out["posDate"] = posDate ? Json(DateTimeUtils::posDateOnly(*posDate)) : Json(nullptr);
    // Unlike posDate, which is written as null when unset, this key is left out altogether; a list
    // that is set but empty is still written, as [].
    if (tenderDeclarations) out["tenderDeclarations"] = field::listToJson(*tenderDeclarations);
    return out;
}

StoreDayResponse StoreDayResponse::fromJson(const Json& json) {
    StoreDayResponse record;
    record.status = MapParse::parseInt(json, "status");
    // -1 means no integer was read. The key check then separates a missing status, which stays -1,
    // from one that is there but not a number: null is no true flag, so it gives 0.
    if (record.status == -1 && MapParse::hasKey(json, "status")) record.status = MapParse::parseBool(json, "status") ? 1 : 0;
    ZT_STORE_DAY_RESPONSE_FIELDS(ZT_FIELD_READ)
    return record;
}

// The status goes out as the integer it was reduced to, so a reply read with true is written with
// 1.
Json StoreDayResponse::toJson() const {
    Json out = Json::object();
    out["status"] = status;
    ZT_STORE_DAY_RESPONSE_FIELDS(ZT_FIELD_WRITE)
    return out;
}

ZT_DEFINE_FROM_JSON(StoreShiftResponse, ZT_STORE_SHIFT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(StoreShiftResponse, ZT_STORE_SHIFT_RESPONSE_FIELDS)

}  // namespace zt_core
