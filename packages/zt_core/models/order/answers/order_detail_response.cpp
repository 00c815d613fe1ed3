#include "zt_core/models/order/answers/order_detail_response.h"

#include <cmath>

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw JsonReadError(what);
}

std::optional<Json> summarySource(const Json& map) {
    if (const Json* v = MapParse::lookup(map, "orderSummary")) {
        if (v->is_object()) return std::nullopt;
        if (!v->is_array()) fail("Expected a list under key : orderSummary");
        if (v->empty()) fail("Expected an element at index 0 under key : orderSummary");
        const Json& first = v->front();
        if (first.is_null()) return std::nullopt;
        if (!first.is_object()) fail("Expected an object at index 0 under key : orderSummary");
        return first;
    }
    if (const Json* v = MapParse::lookup(map, "summary")) {
        if (!v->is_object()) fail("Expected an object under key : summary");
        Json copy = *v;
        // A sales order names its identity and times differently.
        copy["orderID"] = MapParse::raw(*v, "salesOrderID");
        copy["orderType"] = MapParse::raw(*v, "salesOrderType");
        copy["orderCreationTimeUTC"] = MapParse::raw(*v, "salesOrderCreationTimeUTC");
        copy["orderCreationTimeLocal"] = MapParse::raw(*v, "salesOrderCreationTimeLocal");
        return copy;
    }
    return std::nullopt;
}

// The order's list under `orderKey`, replaced by the sales order's list under
// `salesKey` when that is there; a sales element takes its order id from
// "salesOrderID".
Json listSource(const Json& map, const char* orderKey, const char* salesKey) {
    Json list = Json::array();
    if (const Json* v = MapParse::lookup(map, orderKey)) {
        if (!v->is_array()) fail(std::string("Expected a list under key : ") + orderKey);
        list = *v;
    }
    if (const Json* v = MapParse::lookup(map, salesKey)) {
        if (!v->is_array()) fail(std::string("Expected a list under key : ") + salesKey);
        list = Json::array();
        for (const Json& element : *v) {
            if (!element.is_object()) fail(std::string("Expected an object in the list under key : ") + salesKey);
            Json copy = element;
            copy["orderID"] = MapParse::raw(element, "salesOrderID");
            list.push_back(std::move(copy));
        }
    }
    for (const Json& element : list) {
        if (!element.is_object()) fail(std::string("Expected an object in the list under key : ") + orderKey);
    }
    return list;
}

std::optional<Json> customerSource(const Json& map, const std::optional<Json>& summary) {
    if (const Json* v = MapParse::lookup(map, "customerInfo")) {
        if (!v->is_array()) fail("Expected a list under key : customerInfo");
        if (!v->empty()) {
            const Json& first = v->front();
            if (first.is_null()) return std::nullopt;
            if (!first.is_object()) fail("Expected an object at index 0 under key : customerInfo");
            return first;
        }
    }
    if (summary) {
        if (const Json* v = MapParse::lookup(*summary, "customers")) {
            if (!v->is_object()) fail("Expected an object under key : customers");
            return *v;
        }
    }
    return std::nullopt;
}

bool isEmptyValue(const Json& v) {
    return (v.is_array() || v.is_object()) ? v.empty() : v.is_string() && v.get_ref<const std::string&>().empty();
}

bool keepLine(const OrderItemDetailDto& line) {
    if (std::isnan(line.quantityOrdered)) return false;
    if (line.quantityOrdered >= 0) return true;
    // A bundle's balancing child may carry a negative quantity.
    return line.bundleID.has_value() || line.bundleSubID.has_value();
}

}  // namespace

OrderDetailResponse OrderDetailResponse::fromJson(const Json& map) {
    const std::optional<Json> summary = summarySource(map);
    const Json lines = listSource(map, "orderDetail", "detail");
    const Json payments = listSource(map, "orderPayment", "payments");
    const std::optional<Json> customer = customerSource(map, summary);
    const Json coupons = MapParse::raw(map, "couponCodes");

    OrderDetailResponse r;
    if (summary) r.orderSummary = OrderSummaryDto::fromJson(*summary);
    for (const Json& element : lines) {
        OrderItemDetailDto line = OrderItemDetailDto::fromJson(element);
        if (keepLine(line)) r.orderDetail.push_back(std::move(line));
    }
    for (const Json& element : payments) r.orderPayment.push_back(OrderPaymentDto::fromJson(element));
    if (customer) r.customerInfo = OrderCustomerInfoDto::fromJson(*customer);
    if (!coupons.is_null() && !isEmptyValue(coupons)) {
        if (!coupons.is_array()) fail("Expected a list under key : couponCodes");
        std::vector<OrderCouponDto> read;
        for (const Json& element : coupons) {
            if (!element.is_object()) fail("Expected an object in the list under key : couponCodes");
            read.push_back(OrderCouponDto::fromJson(element));
        }
        r.couponCodes = std::move(read);
    }
    return r;
}

Json OrderDetailResponse::toJson() const {
    Json j = Json::object();
    j["orderSummary"] = orderSummary ? orderSummary->toJson() : Json(nullptr);
    j["orderDetail"] = field::listToJson(orderDetail);
    j["orderPayment"] = field::listToJson(orderPayment);
    j["customerInfo"] = customerInfo ? customerInfo->toJson() : Json(nullptr);
    j["couponCodes"] = couponCodes ? field::listToJson(*couponCodes) : Json(nullptr);
    return j;
}

}  // namespace zt_core
