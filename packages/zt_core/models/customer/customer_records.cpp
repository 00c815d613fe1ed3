/*
 * Reads the customer of an order and the pages of the customer list. The order record joins three
 * name fields into one on reading and writes that single name back. A list page is read from its
 * Json tree or directly from its text, with CustomerMainDto supplying the reader of a single row
 * in both cases.
 */
#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_text_read.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/models/customer/order_customer_info_dto.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

OrderCustomerInfoDto OrderCustomerInfoDto::fromJson(const Json& map) {
    auto text = [&](std::string_view key) { return MapParse::parseString(map, key); };
    OrderCustomerInfoDto d;
    d.customerID = text("customerID");
    QStringList names;
    // Each part is trimmed and blank ones are skipped, so "Asha", " " and "Rao" give "Asha Rao"
    // with one space.
    for (std::string_view key : {"firstName", "middleName", "lastName"}) {
        const QString part = text(key).trimmed();
        if (!part.isEmpty()) names << part;
    }
    d.customerName = names.join(QLatin1Char(' '));
    d.phone = text("phone");
    d.phoneCode = text("phoneCode");
    d.email = text("email");
    d.address = text("address");
    d.gstNumber = text("gstNumber");
    d.panNumber = text("panNumber");
    d.addressLine1 = text("addressLine1");
    d.addressLine2 = text("addressLine2");
    d.city = text("city");
    d.state = text("state");
    d.country = text("country");
    d.pincode = text("pincode");
    return d;
}

// Writes the joined customerName, while fromJson reads the three separate parts: the two shapes
// are not the same.
Json OrderCustomerInfoDto::toJson() const {
    Json j = Json::object();
    j["customerID"] = customerID;
    j["customerName"] = customerName;
    j["phone"] = phone;
    j["phoneCode"] = phoneCode;
    j["email"] = email;
    j["address"] = address;
    j["gstNumber"] = gstNumber;
    j["panNumber"] = panNumber;
    j["addressLine1"] = addressLine1;
    j["addressLine2"] = addressLine2;
    j["city"] = city;
    j["state"] = state;
    j["country"] = country;
    j["pincode"] = pincode;
    return j;
}

namespace {

// The value's text form read as an integer; -1 when it is not one.
qint64 countFrom(const Json& map, std::string_view key) {
    const Json* v = MapParse::lookup(map, key);
    if (!v) return -1;
    // Going through the text form accepts both 25 and "25" as 25; a text such as "abc" gives -1,
    // the member's default.
    return parseIntegerText(jsonTextForm(*v)).value_or(-1);
}

}  // namespace

std::optional<CustomerInfoResponse> CustomerInfoResponse::fromPageText(std::string_view text, Json* top) {
    // Hands over the member for the rows and their reader; the two counts are not among the
    // arguments.
    return field::readPageText(text, "data", &CustomerInfoResponse::customers, &CustomerMainDto::fromTextValue, top);
}

CustomerInfoResponse CustomerInfoResponse::fromJson(const Json& map) {
    CustomerInfoResponse r;
    r.customers = MapParse::parse<std::vector<CustomerMainDto>>(map, CustomerMainDto::fromJson, "data");
    r.custCount = countFrom(map, "custCount");
    r.dataCount = countFrom(map, "dataCount");
    return r;
}

}  // namespace zt_core
