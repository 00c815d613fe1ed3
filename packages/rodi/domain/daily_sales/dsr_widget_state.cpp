/*
 * Carries the daily sales figures as a flat JSON object: toJson writes the fields and fromJson
 * reads the same keys back. Reading forgives absence but not a wrong type: a missing or null
 * figure becomes 0, while one that is not a number throws std::invalid_argument. A key renamed on
 * one side only would therefore show up as a zero, not as an error.
 */
#include "rodi/domain/daily_sales/dsr_widget_state.h"

#include <cmath>
#include <stdexcept>

#include "zt_core/json/map_parse.h"

namespace rodi {

namespace {

QString textField(const zt_core::Json& object, const char* key) {
    return zt_core::MapParse::optionalString(object, key).value_or(QString());
}

double realField(const zt_core::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return 0;
    if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    return it->get<double>();
}

qint64 countField(const zt_core::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return 0;
    // Integers are taken directly, because a double cannot hold every whole number above 2^53.
    if (it->is_number_integer()) return it->get<qint64>();
    if (!it->is_number()) throw std::invalid_argument(std::string("\"") + key + "\" is not a number");
    const double value = it->get<double>();
    // The cast below is undefined for NaN, infinity and values beyond qint64, whose limit is about
    // 9.22e18. What passes loses its fraction towards zero: 12.9 becomes 12 and -12.9 becomes -12.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18) {
        throw std::invalid_argument(std::string("\"") + key + "\" is out of range");
    }
    return static_cast<qint64>(std::trunc(value));
}

}  // namespace

zt_core::Json DsrWidgetState::toJson() const {
    zt_core::Json json = zt_core::Json::object();
    json["storeName"] = storeName.toStdString();
    json["posDate"] = posDate.toStdString();
    json["lastUpdated"] = lastUpdated.toStdString();
    json["netSales"] = netSales;
    json["grossSales"] = grossSales;
    json["totalTax"] = totalTax;
    json["totalDiscount"] = totalDiscount;
    json["totalRefund"] = totalRefund;
    json["transactionCount"] = transactionCount;
    json["cashSales"] = cashSales;
    json["cardSales"] = cardSales;
    json["upiSales"] = upiSales;
    json["otherSales"] = otherSales;
    return json;
}

DsrWidgetState DsrWidgetState::fromJson(const zt_core::Json& object) {
    if (!object.is_object()) throw std::invalid_argument("the state is not a JSON object");
    DsrWidgetState state;
    state.storeName = textField(object, "storeName");
    state.posDate = textField(object, "posDate");
    state.lastUpdated = textField(object, "lastUpdated");
    state.netSales = realField(object, "netSales");
    state.grossSales = realField(object, "grossSales");
    state.totalTax = realField(object, "totalTax");
    state.totalDiscount = realField(object, "totalDiscount");
    state.totalRefund = realField(object, "totalRefund");
    state.transactionCount = countField(object, "transactionCount");
    state.cashSales = realField(object, "cashSales");
    state.cardSales = realField(object, "cardSales");
    state.upiSales = realField(object, "upiSales");
    state.otherSales = realField(object, "otherSales");
    return state;
}

DsrWidgetState DsrWidgetState::hostPlaceholder() {
    DsrWidgetState state;
    // The host sends this state without storing it, so its lastState() stays empty until real
    // figures arrive.
    state.storeName = QStringLiteral("Sellory");
    return state;
}

}  // namespace rodi
