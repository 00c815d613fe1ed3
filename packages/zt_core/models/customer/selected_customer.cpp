/*
 * Converts the customer of a sale to and from JSON, and builds one from a full customer record.
 * Reading goes through firstPresentKey, which settles which of several possible keys supplies a
 * field before a parser sees it. Fields with no usable key keep their defaults or stay unset.
 */
#include "zt_core/models/customer/selected_customer.h"

#include <initializer_list>
#include <string_view>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/utils/name_utils.h"

namespace zt_core {

namespace {

// The first of the keys that is present with a value; empty for none.
std::string_view firstPresentKey(const Json& map, std::initializer_list<std::string_view> keys) {
    // Anything but an object counts as having no keys, so fromJson returns a default customer and
    // never reaches its map.at calls.
    if (!map.is_object()) return {};
    for (std::string_view key : keys) {
        const auto it = map.find(key);
        // Null counts as missing but empty text does not: {"id": null, "customerID": 7} picks
        // "customerID", while {"firstName": "", "name": "A"} picks "firstName" and the name stays
        // empty.
        if (it != map.end() && !it->is_null()) return key;
    }
    return {};
}

std::optional<QString> optionalText(const Json& map, std::string_view key) {
    // Tells a missing or null value, which stays unset, from empty text, which is kept as a value.
    if (firstPresentKey(map, {key}).empty()) return std::nullopt;
    return MapParse::parseString(map, key);
}

Json textOrNull(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

}  // namespace

SelectedCustomer SelectedCustomer::fromJson(const Json& map) {
    SelectedCustomer c;
    if (const std::string_view key = firstPresentKey(map, {"id", "ID", "customerID"}); !key.empty()) {
        c.id = MapParse::parseInt(map, key, 0);
    }
    if (const std::string_view key = firstPresentKey(map, {"firstName", "name"}); !key.empty()) {
        c.firstName = MapParse::parseString(map, key);
    }
    if (const std::string_view key = firstPresentKey(map, {"phone", "customerPhone"}); !key.empty()) {
        c.phone = MapParse::parseString(map, key);
    }
    c.phoneCode = optionalText(map, "phoneCode");
    c.email = optionalText(map, "email");
    c.gstNumber = optionalText(map, "gstNumber");
    c.panNumber = optionalText(map, "panNumber");
    // The key is chosen before its type is checked, so an "address" that is empty or not a list
    // still hides "customerAddress".
    if (const std::string_view key = firstPresentKey(map, {"address", "customerAddress"});
        !key.empty() && map.at(key).is_array()) {
        for (const Json& entry : map.at(key)) {
            if (entry.is_object()) c.address.push_back(CustomerAddress::fromJson(entry));
        }
    }
    if (const std::string_view key = firstPresentKey(map, {"priceListId", "priceListID"}); !key.empty()) {
        c.priceListId = MapParse::parseIntOrNull(map, key);
    }
    return c;
}

// Where the reader accepts several keys, the one written here is the first it tries, so stored
// output is read back without the fallbacks.
Json SelectedCustomer::toJson() const {
    Json out = Json::object();
    out["id"] = id;
    out["firstName"] = firstName.toStdString();
    out["phone"] = phone.toStdString();
    out["phoneCode"] = textOrNull(phoneCode);
    out["email"] = textOrNull(email);
    out["gstNumber"] = textOrNull(gstNumber);
    out["panNumber"] = textOrNull(panNumber);
    Json list = Json::array();
    for (const CustomerAddress& a : address) list.push_back(a.toJson());
    out["address"] = std::move(list);
    out["priceListId"] = priceListId ? Json(*priceListId) : Json(nullptr);
    return out;
}

SelectedCustomer SelectedCustomer::fromCustomerDetail(const CustomerDetail& detail) {
    SelectedCustomer c;
    c.id = detail.info.customerID;
    c.firstName = buildFullName(detail.info.firstName, detail.info.middleName.value_or(QString()),
                                detail.info.lastName.value_or(QString()));
    c.phone = detail.info.phone;
    c.phoneCode = detail.info.phoneCode;
    c.email = detail.info.email;
    // With a company the number is set even when its text is empty, and is then written as ""
    // instead of null.
    if (detail.companyInfo) c.gstNumber = detail.companyInfo->gstNumber;
    c.panNumber = detail.identity.panNumber;
    c.address = detail.addresses;
    c.priceListId = detail.priceListId;
    return c;
}

}  // namespace zt_core
