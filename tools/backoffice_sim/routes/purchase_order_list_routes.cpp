// "oldPurchaseOrderDetail": the purchase orders a device raised in a range of
// days, newest first, each as {"purchaseOrderSummary": [header],
// "purchaseOrderDetail": [lines], "purchaseOrderPayment": [payments]}. The
// demo orders belong to the retail store's terminal 7 and are dated from
// the simulator's today; every order posted to "purchaseOrder" is listed
// for the device that posted it, and `SimState::generatedPurchaseOrders`
// more of terminal 7 of today. A range that holds none answers the back
// office's refusal "No data found".

#include <algorithm>

#include <QDate>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

constexpr const char* kPoDemoDevice = "7";

QString poDay(const QDateTime& now, int daysBack) {
    return now.toLocalTime().date().addDays(-daysBack).toString(QStringLiteral("yyyy-MM-dd"));
}

Json poSummary(const QString& id, const QString& device, const QString& createdAt) {
    return Json{{"ID", 0},
                {"sourceID", 11},
                {"sourceType", "STORE"},
                {"purchaseOrderID", id.toStdString()},
                {"purchaseOrderSubID", 0},
                {"invoiceNumber", ""},
                {"invoiceDate", ""},
                {"vendorID", -1},
                {"vendorName", ""},
                {"currencyCode", "INR"},
                {"userName", "Anna"},
                {"deviceID", device.toLongLong()},
                {"netBill", 0.0},
                {"taxes", 0.0},
                {"rounding", 0.0},
                {"grossBill", 0.0},
                {"orderCreationTimeUTC", createdAt.toStdString()},
                {"orderCreationTimeLocal", createdAt.toStdString()},
                {"timezone", "Asia/Kolkata"},
                {"orderRemarks", ""},
                {"tnc", ""},
                {"Status", "ORST_OPEN"},
                {"paymentStatus", ""},
                {"fulfillmentStatus", ""},
                {"billingUsername", "Anna"},
                {"posDate", createdAt.left(10).toStdString()},
                {"expectedDeliveryDate", ""},
                {"shipmentMode", ""},
                {"isPriceInclusive", 0},
                {"isOrderRounded", 0},
                {"isEditable", 1},
                {"POApprovalStatus", "APPROVED"},
                {"draftMode", 0},
                {"sourceName", "Demo Retail"}};
}

Json poLine(qint64 subId, qint64 productId, const char* name, double quantity, double unitPrice) {
    const double value = quantity * unitPrice;
    return Json{{"ID", subId},
                {"purchaseOrderSubID", subId},
                {"productID", productId},
                {"productName", name},
                {"batchVariantID", -1},
                {"batchVariantName", ""},
                {"incomeHead", ""},
                {"productBasePrice", value},
                {"productActualPrice", unitPrice},
                {"displayProductActualPrice", unitPrice},
                {"quantityOrdered", quantity},
                {"displayQuantityOrdered", quantity},
                {"productValue", value},
                {"additionalChargeIDs", ""},
                {"additionalChargeNames", ""},
                {"additionalChargeValues", ""},
                {"totalChargeValue", 0.0},
                {"discountTotalValue", 0.0},
                {"discountNames", ""},
                {"discountValues", ""},
                {"itemSales", value},
                {"taxableValue", value},
                {"taxIDs", ""},
                {"taxNames", ""},
                {"taxPercentages", ""},
                {"taxValues", ""},
                {"totalTaxValue", 0.0},
                {"categoryID", 1},
                {"subCategoryID", "2"},
                {"brandID", 1},
                {"mrp", unitPrice * 1.25}};
}

Json poPayment(const char* type, double amount) { return Json{{"ID", 0}, {"paymentType", type}, {"amount", amount}}; }

Json poEntry(Json summary, Json lines, Json payments) {
    return Json{{"purchaseOrderSummary", Json::array({std::move(summary)})},
                {"purchaseOrderDetail", std::move(lines)},
                {"purchaseOrderPayment", std::move(payments)}};
}

// Three orders of today and one of three days ago: comma lists with empty
// pieces, a line priced only by its sales, payments of several kinds.
std::vector<Json> demoPurchaseOrders(const QDateTime& now) {
    std::vector<Json> orders;
    {
        Json summary = poSummary(QStringLiteral("PO-1203"), kPoDemoDevice, poDay(now, 0) + QStringLiteral(" 11:40:00"));
        summary["vendorID"] = 21;
        summary["vendorName"] = "Fresh Farms Wholesale";
        summary["invoiceNumber"] = "FF-7781";
        summary["invoiceDate"] = poDay(now, 1).toStdString();
        summary["expectedDeliveryDate"] = poDay(now, -3).toStdString();
        summary["orderRemarks"] = "Deliver before 10 am <b>sharp</b>";
        summary["tnc"] = "Payment within 30 days of delivery";
        summary["shipmentMode"] = "Road";
        summary["paymentStatus"] = "PARTIALLY_PAID";
        summary["fulfillmentStatus"] = "PENDING";
        summary["isPriceInclusive"] = 0;
        Json tea = poLine(1, 101, "Assam Tea 500 g", 10, 200);
        tea["taxIDs"] = "1,,2";
        tea["taxNames"] = "CGST,,SGST";
        tea["taxPercentages"] = "5%,,5%";
        tea["taxValues"] = "95,0,95";
        tea["totalTaxValue"] = 190.0;
        tea["discountNames"] = "Festive,,Bulk";
        tea["discountValues"] = "50,30,50";
        tea["discountTotalValue"] = 100.0;
        tea["taxableValue"] = 1900.0;
        tea["productValue"] = 2090.0;
        tea["batchVariantID"] = 9001;
        tea["batchVariantName"] = "Lot A";
        Json sugar = poLine(2, 102, "Sugar 1 kg", 3, 0);
        sugar.erase("productActualPrice");  // priced by its sales alone
        sugar["displayProductActualPrice"] = 0.0;
        sugar["itemSales"] = 135.0;
        sugar["productValue"] = 135.0;
        sugar["taxableValue"] = 135.0;
        sugar["additionalChargeIDs"] = "5";
        sugar["additionalChargeNames"] = "Freight";
        sugar["additionalChargeValues"] = "15";
        sugar["totalChargeValue"] = 15.0;
        sugar["productValue"] = 150.0;
        Json cups = poLine(3, 103, "Paper Cups (100)", 5, 40);
        summary["netBill"] = 2235.0;
        summary["taxes"] = 190.0;
        summary["rounding"] = 0.0;
        summary["grossBill"] = 2440.0;
        orders.push_back(poEntry(std::move(summary), Json::array({tea, sugar, cups}),
                                 Json::array({poPayment("CASH", 1000), poPayment("", 500), poPayment("UPI", 240),
                                              poPayment("CASH", -200)})));
    }
    {
        Json summary = poSummary(QStringLiteral("PO-1202"), kPoDemoDevice, poDay(now, 0) + QStringLiteral(" 09:15:00"));
        summary["vendorID"] = 22;
        summary["vendorName"] = "Metro Paper Co.";
        summary["paymentStatus"] = "UNPAID";
        summary["netBill"] = 1200.0;
        summary["grossBill"] = 1200.0;
        orders.push_back(poEntry(std::move(summary), Json::array({poLine(1, 104, "A4 Paper Ream", 12, 100)}),
                                 Json::array()));
    }
    {
        Json summary = poSummary(QStringLiteral("PO-1201"), kPoDemoDevice, poDay(now, 0) + QStringLiteral(" 08:05:30"));
        summary["vendorName"] = "Acme Traders";
        summary["paymentStatus"] = "PAID";
        summary["fulfillmentStatus"] = "FULFILLED";
        summary["netBill"] = 12.345;
        summary["grossBill"] = 12.345;
        orders.push_back(poEntry(std::move(summary), Json::array({poLine(1, 105, "Sample Sachet", 1, 12.345)}),
                                 Json::array({poPayment("CARD", 12.35)})));
    }
    {
        Json summary = poSummary(QStringLiteral("PO-1188"), kPoDemoDevice, poDay(now, 3) + QStringLiteral(" 16:20:00"));
        summary["vendorName"] = "Fresh Farms Wholesale";
        summary["paymentStatus"] = "PAID";
        summary["netBill"] = 480.0;
        summary["grossBill"] = 480.0;
        orders.push_back(poEntry(std::move(summary), Json::array({poLine(1, 101, "Assam Tea 500 g", 2, 240)}),
                                 Json::array({poPayment("CASH", 480)})));
    }
    return orders;
}

double poNumber(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
}

// A posted order as the list shows it: its header under the list's keys,
// its lines from the order lines it carried.
Json listedPostedOrder(const Json& posted) {
    const QString id = QString::number(posted.value("ID", 0));
    Json summary = poSummary(id, valueText(posted, "deviceID"), valueText(posted, "orderCreationTimeLocal"));
    if (const QString updated = valueText(posted, "purchaseOrderID"); !updated.isEmpty()) {
        summary["purchaseOrderID"] = updated.toStdString();
    }
    summary["sourceID"] = posted.value("destinationID", -1);
    summary["sourceType"] = posted.value("destinationType", "STORE");
    summary["sourceName"] = posted.value("sourceName", "");
    summary["vendorID"] = posted.value("vendorID", -1);
    summary["vendorName"] = posted.value("vendorName", "");
    summary["invoiceNumber"] = posted.value("invoiceNumber", "");
    summary["invoiceDate"] = posted.value("invoiceDate", "");
    summary["expectedDeliveryDate"] = posted.value("expectedDeliveryDate", "");
    summary["orderRemarks"] = posted.value("orderRemarks", "");
    summary["tnc"] = posted.value("tnc", "");
    summary["shipmentMode"] = posted.value("shipmentMode", "");
    summary["billingUsername"] = posted.value("userName", "");
    summary["netBill"] = poNumber(posted, "netBill");
    summary["taxes"] = poNumber(posted, "taxes");
    summary["rounding"] = poNumber(posted, "rounding");
    summary["grossBill"] = poNumber(posted, "grossBill");
    summary["paymentStatus"] = "UNPAID";
    Json lines = Json::array();
    qint64 sub = 0;
    for (const Json& line : posted.value("productsList", Json::array())) {
        if (!line.is_object()) continue;
        Json listed = poLine(++sub, line.value("productID", 0), "", poNumber(line, "quantity"),
                             poNumber(line, "productActualPrice"));
        listed["productName"] = line.value("productName", "");
        listed["productValue"] = poNumber(line, "productValue");
        listed["itemSales"] = poNumber(line, "itemSales");
        listed["taxableValue"] = poNumber(line, "taxableValue");
        listed["taxIDs"] = line.value("taxIDs", "");
        lines.push_back(std::move(listed));
    }
    return poEntry(std::move(summary), std::move(lines), Json::array());
}

std::vector<Json> generatedPurchaseOrders(const QDateTime& now, int count) {
    std::vector<Json> orders;
    orders.reserve(static_cast<std::size_t>(std::max(0, count)));
    const QString today = poDay(now, 0);
    for (int n = 1; n <= count; ++n) {
        const QString at = today + QStringLiteral(" %1:%2:%3")
                                       .arg((n / 3600) % 24, 2, 10, QLatin1Char('0'))
                                       .arg((n / 60) % 60, 2, 10, QLatin1Char('0'))
                                       .arg(n % 60, 2, 10, QLatin1Char('0'));
        Json summary = poSummary(QStringLiteral("GPO-%1").arg(n), kPoDemoDevice, at);
        summary["paymentStatus"] = n % 2 ? "PAID" : "UNPAID";
        summary["grossBill"] = 100.0 + n % 97;
        orders.push_back(poEntry(std::move(summary),
                                 Json::array({poLine(1, 101, "Assam Tea 500 g", 1 + n % 5, 20),
                                              poLine(2, 102, "Sugar 1 kg", 2, 45)}),
                                 Json::array({poPayment("CASH", 100.0 + n % 97)})));
    }
    return orders;
}

QString poListedDevice(const Json& order) {
    return valueText(order["purchaseOrderSummary"][0], "deviceID");
}

QString poListedTime(const Json& order) {
    return valueText(order["purchaseOrderSummary"][0], "orderCreationTimeLocal");
}

SimReply purchaseOrderList(const Json& body, SimState& state) {
    const QString device = valueText(body, "deviceID");
    const QDate from = QDate::fromString(valueText(body, "fromDate"), QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(valueText(body, "toDate"), QStringLiteral("yyyy-MM-dd"));
    if (!from.isValid() || !to.isValid()) return errorReply(400, QStringLiteral("fromDate and toDate must be yyyy-MM-dd"));
    const QDateTime now = state.now();
    std::vector<Json> all = demoPurchaseOrders(now);
    if (const auto it = state.documents.find(QStringLiteral("purchaseOrder")); it != state.documents.end()) {
        for (const Json& posted : it->second) {
            // An update of a listed order ("updatePurchaseOrder" carries its
            // id) takes its place: the list holds each order once, as last saved.
            Json listed = listedPostedOrder(posted);
            const QString id = valueText(listed["purchaseOrderSummary"][0], "purchaseOrderID");
            const auto same = std::find_if(all.begin(), all.end(), [&id](const Json& order) {
                return valueText(order["purchaseOrderSummary"][0], "purchaseOrderID") == id;
            });
            if (same != all.end()) {
                *same = std::move(listed);
            } else {
                all.push_back(std::move(listed));
            }
        }
    }
    std::vector<Json> generated = generatedPurchaseOrders(now, state.generatedPurchaseOrders);
    std::move(generated.begin(), generated.end(), std::back_inserter(all));
    Json listed = Json::array();
    std::vector<const Json*> kept;
    for (const Json& order : all) {
        const QDate day = QDate::fromString(poListedTime(order).left(10), QStringLiteral("yyyy-MM-dd"));
        if (poListedDevice(order) == device && day.isValid() && day >= from && day <= to) kept.push_back(&order);
    }
    if (kept.empty()) return jsonReply({{"status", false}, {"message", "No data found"}});
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Json* a, const Json* b) { return poListedTime(*a) > poListedTime(*b); });
    for (const Json* order : kept) listed.push_back(*order);
    return jsonReply({{"status", true}, {"purchaseOrder", std::move(listed)}});
}

}  // namespace

bool isDemoPurchaseOrder(const QString& purchaseOrderId, const SimState& state) {
    const QDateTime now = state.now();
    std::vector<Json> all = demoPurchaseOrders(now);
    std::vector<Json> generated = generatedPurchaseOrders(now, state.generatedPurchaseOrders);
    std::move(generated.begin(), generated.end(), std::back_inserter(all));
    return std::any_of(all.begin(), all.end(), [&purchaseOrderId](const Json& order) {
        return valueText(order["purchaseOrderSummary"][0], "purchaseOrderID") == purchaseOrderId;
    });
}

void registerPurchaseOrderListRoutes(RouteTable& table) {
    table.add("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail"), chainKeyed(purchaseOrderList));
}

}  // namespace backoffice_sim
