/*
 * Writes the body of a return and lists what is wrong with it. toJson does not call
 * validateIssues, so a caller has to check first. Both use the same blank test, so an id that
 * validation counts as missing is also one the body leaves out.
 */
#include "zt_core/models/sales_order/return_sales_order_request.h"

#include <set>

#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(ReturnSalesOrderProduct, ZT_RETURN_SALES_ORDER_PRODUCT_FIELDS)

namespace {

// Unset, empty and whitespace-only texts all count as blank.
bool salesOrderReturnBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// At most four digits after the point in the shortest text form; a text in
// exponent form passes.
bool salesOrderReturnFourDecimals(double quantity) {
    const std::string text = doubleToText(quantity);
    // In a text such as "1e-05" the characters after a point do not show the number of decimals,
    // so it is not counted.
    if (text.find_first_of("eE") != std::string::npos) return true;
    const std::size_t point = text.find('.');
    // "1.25" has 4 characters and its point at index 1, so 4 - 1 - 1 = 2 decimals. "0.12345" has 5
    // and is refused; a text without a point has none.
    return point == std::string::npos || text.size() - point - 1 <= 4;
}

}  // namespace

Json ReturnSalesOrderRequest::toJson() const {
    Json out = Json::object();
    out["refundOrderID"] = refundOrderID;
    // The kind of return is sent under "operationType", as its key, for example "FULFILLED".
    out["operationType"] = enumKey(returnType);
    out["products"] = field::listToJson(products);
    const auto addUnlessBlank = [&](const char* key, const std::optional<QString>& value) {
        // Trimming serves the test only; a value that is not blank is written with its spaces.
        if (!salesOrderReturnBlank(value)) out[key] = *value;
    };
    addUnlessBlank("salesOrderID", salesOrderID);
    addUnlessBlank("orderID", orderID);
    addUnlessBlank("fulfillmentID", fulfillmentID);
    addUnlessBlank("deliveryPlanID", deliveryPlanID);
    return out;
}

QStringList ReturnSalesOrderRequest::validateIssues() const {
    QStringList issues;
    const QString code = enumKey(returnType);
    if (refundOrderID.trimmed().isEmpty()) issues << QStringLiteral("refundOrderID is required.");
    // Unfulfilled and fulfilled returns are tied to the sales order, while invoiced ones are tied
    // to orderID, checked next.
    if (returnType != SalesOrderReturnType::invoiced && salesOrderReturnBlank(salesOrderID)) {
        issues << QStringLiteral("salesOrderID is required for ") + code + QStringLiteral(" returns.");
    }
    if (returnType == SalesOrderReturnType::invoiced && salesOrderReturnBlank(orderID)) {
        issues << QStringLiteral("orderID is required for INVOICED returns.");
    }
    if (returnType == SalesOrderReturnType::fulfilled && salesOrderReturnBlank(fulfillmentID)) {
        issues << QStringLiteral("fulfillmentID is required for FULFILLED returns.");
    }
    // Blank ids pass the "only valid for" checks, which matches toJson leaving them out.
    if (returnType != SalesOrderReturnType::unfulfilled && !salesOrderReturnBlank(deliveryPlanID)) {
        issues << QStringLiteral("deliveryPlanID is only valid for UNFULFILLED returns.");
    }
    // Mirrors the required check above: orderID must be present for an invoiced return and absent
    // for the other two kinds.
    if (returnType != SalesOrderReturnType::invoiced && !salesOrderReturnBlank(orderID)) {
        issues << QStringLiteral("orderID is only valid for INVOICED returns.");
    }
    if (products.empty()) issues << QStringLiteral("At least one return product is required.");
    std::set<qint64> seen;
    for (const ReturnSalesOrderProduct& product : products) {
        // The checks are independent, so one product can add several messages: a second line with
        // number 0 and quantity 0 adds three.
        if (product.orderSubID < 1) issues << QStringLiteral("products[].orderSubID must be greater than 0.");
        if (!seen.insert(product.orderSubID).second) issues << QStringLiteral("products[].orderSubID must be unique.");
        if (product.quantity <= 0) issues << QStringLiteral("products[].quantity must be greater than 0.");
        if (!salesOrderReturnFourDecimals(product.quantity)) {
            issues << QStringLiteral("products[].quantity supports at most 4 decimal places.");
        }
    }
    return issues;
}

}  // namespace zt_core
