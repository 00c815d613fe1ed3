// Online orders of the aggregator and of the web store, the aggregator's item
// switch, the web store's settings and statistics, and the marketplace
// integrations. Two demo online orders are listed; a status change is kept
// and listed back. The aggregator's calls are authorised by the deployment's
// value, never a bearer token (the back office checks that before routing).

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

const QString kOnlineStatus = QStringLiteral("onlineOrderStatus");

QString onlineStatusOf(const SimState& state, const QString& id, const char* fallback) {
    const auto it = state.documents.find(kOnlineStatus);
    QString status = QString::fromLatin1(fallback);
    if (it == state.documents.end()) return status;
    for (const Json& change : it->second) {
        if (valueText(change, "proformaInvoiceID") == id) status = valueText(change, "orderStatus");
    }
    return status;
}

SimReply onlineOrders(const Json&, SimState& state) {
    return jsonReply({{"status", true}, {"message", "OK"},
                      {"data", Json::array({{{"proformaInvoiceID", "OPI-1"}, {"grossBill", 420.0},
                                             {"status", onlineStatusOf(state, QStringLiteral("OPI-1"), "PLACED")},
                                             {"deliveryPlatform", "swiggy"}, {"totalItems", 2},
                                             {"aggregatorOrderID", "AGG-77"}},
                                            {{"proformaInvoiceID", "OPI-2"}, {"grossBill", 150.0},
                                             {"status", onlineStatusOf(state, QStringLiteral("OPI-2"), "PLACED")},
                                             {"deliveryPlatform", "estore"}, {"totalItems", 1}}})}});
}

// The demo orders and the ones announced on "/ws" since, newest last.
SimReply listedOnlineOrders(const Json& body, SimState& state) {
    SimReply reply = onlineOrders(body, state);
    const auto announced = state.documents.find(QStringLiteral("announcedOnlineOrder"));
    if (announced == state.documents.end()) return reply;
    Json answer = Json::parse(reply.body.toStdString());
    for (const Json& summary : announced->second) {
        const QString id = valueText(summary, "proformaInvoiceId");
        const QString channel = valueText(summary, "channel");
        answer["data"].push_back({{"proformaInvoiceID", id},
                                  {"grossBill", summary.value("total", Json(0.0))},
                                  {"status", onlineStatusOf(state, id, "PLACED")},
                                  {"deliveryPlatform", channel.isEmpty() ? QStringLiteral("estore") : channel},
                                  {"PICreationTimeLocal", valueText(summary, "time")}});
    }
    return jsonReply(answer);
}

// One line of a demo order's detail: its product, quantities and money as
// the order service computes them, the money lists comma texts aligned by
// position.
Json onlineDetailLine(int id, const QString& order, int product, const char* name, int ordered, int accepted,
                      double price, double itemSales, double discount, double taxable, const char* taxIds,
                      const char* taxNames, const char* taxPercentages, const char* taxValues, double totalTax,
                      double charge, double productValue) {
    Json line = {{"ID", id},
                 {"storeID", 11},
                 {"proformaInvoiceID", order},
                 {"PISubID", id},
                 {"productType", "PRODUCT"},
                 {"productID", product},
                 {"productName", name},
                 {"variantID", 0},
                 {"variantName", ""},
                 {"HSNOrSACCode", "996331"},
                 {"sizeID", 0},
                 {"colourID", 0},
                 {"styleID", 0},
                 {"productBasePrice", price},
                 {"productActualPrice", price},
                 {"measurementUnitID", 1},
                 {"soldIn", "1"},
                 {"quantityOrdered", ordered},
                 {"quantityAccepted", accepted},
                 {"quantityRejected", ordered - accepted},
                 {"productValue", productValue},
                 {"additionalChargeIDs", charge > 0 ? "21" : ""},
                 {"additionalChargeNames", charge > 0 ? "Packing" : ""},
                 {"additionalChargePrices", charge > 0 ? "₹3" : ""},
                 {"additionalChargeValues", charge > 0 ? "3" : ""},
                 {"totalChargeValue", charge},
                 {"discountIDs", discount > 0 ? "31" : ""},
                 {"discountTotalValue", discount},
                 {"discountType", discount > 0 ? "ABSOLUTE" : ""},
                 {"discountNames", discount > 0 ? "Festive" : ""},
                 {"discountValues", discount > 0 ? "10" : ""},
                 {"discountRemarks", ""},
                 {"voucherID", 0},
                 {"itemSales", itemSales},
                 {"taxableValue", taxable},
                 {"taxIDs", taxIds},
                 {"priceIncludesTaxes", 0},
                 {"taxNames", taxNames},
                 {"taxPercentages", taxPercentages},
                 {"taxValues", taxValues},
                 {"totalTaxValue", totalTax},
                 {"PITimeLocal", "2026-12-14 10:30:00"},
                 {"status", "PLACED"},
                 {"categoryID", 4},
                 {"categoryName", "Starters"},
                 {"batchVariantID", -1},
                 {"MRP", price},
                 {"isOpenItem", 0},
                 {"isActive", 1},
                 {"enablePricingSlabs", 0},
                 {"printerIDs", ""},
                 {"allowVariablePricing", 0}};
    return line;
}

Json onlineDetailModifier(const QString& order, int product) {
    return {{"ID", 900 + product},      {"modifierGroupID", 5},     {"modifierGroupName", "Add-ons"},
            {"modifierID", 51},         {"modifierName", "Extra Cheese"}, {"modifierPrice", 20.0},
            {"modifierQuantity", 1.0},  {"modifierValue", 20.0},    {"modifierRemarks", ""},
            {"isActive", 1},            {"modifierActualPrice", "20"}, {"storeID", 11},
            {"productID", product},     {"proformaInvoiceID", order}};
}

// The documents of a listed demo order; an unknown id has none. The
// aggregator's order holds two identical lines (same product and modifier)
// and a line accepted in part, with a delivery charge on the order.
Json onlineDetail(const QString& id, const QString& status) {
    if (id == u"OPI-1") {
        Json first = onlineDetailLine(1, id, 101, "Paneer Tikka", 1, 1, 150.0, 150.0, 10.0, 140.0, "11,12",
                                      "CGST,SGST", "2.5%,2.5%", "3.5,3.5", 7.0, 3.0, 150.0);
        first["PIModifiers"] = Json::array({onlineDetailModifier(id, 101)});
        Json second = first;
        second["ID"] = 2;
        second["PISubID"] = 2;
        Json naan = onlineDetailLine(3, id, 102, "Butter Naan", 3, 2, 25.0, 75.0, 0.0, 75.0, "13", "GST", "5%",
                                     "3.75", 3.75, 0.0, 78.75);
        const Json summary = {{"ID", 1},
                              {"proformaInvoiceID", id},
                              {"aggregatorOrderID", "AGG-77"},
                              {"integrationChannel", "URBANPIPER"},
                              {"PIType", "HOME_DELIVERY"},
                              {"deliveryType", "DELIVERY"},
                              {"netBill", 418.75},
                              {"additionalChargeIDs", "41"},
                              {"additionalChargeNames", "Delivery Charge"},
                              {"additionalChargePrices", "₹40"},
                              {"additionalChargeValue", "40"},
                              {"totalChargeValue", 46.0},
                              {"PITaxIDs", ""},
                              {"PITaxNames", ""},
                              {"PITaxPercentages", ""},
                              {"PITaxValues", ""},
                              {"taxes", 17.75},
                              {"rounding", 1.25},
                              {"grossBill", 420.0},
                              {"PICreationTimeLocal", "2026-12-14 10:30:00"},
                              {"PIRemarks", "Ring the bell"},
                              {"status", status},
                              {"deliveryUser", "Raju"},
                              {"deliveryUserPhone", "9000000001"},
                              {"riderOTP", "4821"},
                              {"billingUsername", "Anna"}};
        const Json customer = {{"customerID", 501},       {"gstNumber", ""},       {"firstName", "Asha"},
                               {"middleName", ""},        {"lastName", "Rao"},     {"phoneCode", "+91"},
                               {"phone", "9876543210"},   {"customerPhone", "Unavailable"},
                               {"email", "asha@example.com"}, {"addressLine1", "12 MG Road"},
                               {"addressLine2", "Flat 4"}, {"city", "Pune"},       {"state", "Maharashtra"},
                               {"country", "India"},      {"pincode", 411001},     {"panNumber", ""}};
        const Json tracker = Json::array({{{"orderStatus", "PLACED"}, {"logTimeLocal", "2026-12-14 10:30:00"}},
                                          {{"orderStatus", status}, {"logTimeLocal", "2026-12-14 10:32:00"}}});
        const Json payments = Json::array({{{"ID", 1}, {"paymentType", "ONLINE"}, {"paymentSubID", 0},
                                            {"transactionType", "SALE"}, {"amount", 420.0}, {"partyName", "Swiggy"},
                                            {"transactionID", "TXN-77"}, {"lastFourDigits", ""},
                                            {"cardHolderName", ""}, {"expDate", ""}, {"creditNoteID", 0}}});
        return Json::array({{{"customerInfo", Json::array({customer})},
                             {"PISummary", Json::array({summary})},
                             {"PIDetail", Json::array({first, second, naan})},
                             {"orderDeliveryTracker", tracker},
                             {"PIPayment", payments},
                             {"customerPIAddress", Json::array()}}});
    }
    if (id == u"OPI-2") {
        const Json summary = {{"proformaInvoiceID", id}, {"integrationChannel", "ESTORE"}, {"PIType", "ONLINE_ORDER"},
                              {"grossBill", 150.0},      {"taxes", 7.14},                {"status", status},
                              {"PICreationTimeLocal", "2026-12-14 11:00:00"}};
        return Json::array({{{"PISummary", Json::array({summary})},
                             {"PIDetail", Json::array({onlineDetailLine(1, id, 103, "Masala Chai Pack", 1, 1, 150.0,
                                                                        142.86, 0.0, 142.86, "13", "GST", "5%",
                                                                        "7.14", 7.14, 0.0, 150.0)})}}});
    }
    return Json::array();
}

SimReply onlineOrderDetail(const Json& body, SimState& state) {
    const QString id = valueText(body, "proformaInvoiceID");
    return jsonReply({{"invoice", onlineDetail(id, onlineStatusOf(state, id, "PLACED"))}});
}

SimReply onlineOrderStatus(const Json& body, SimState& state) {
    if (valueText(body, "proformaInvoiceID").isEmpty()) return errorReply(400, QStringLiteral("No order given"));
    state.documents[kOnlineStatus].push_back(body);
    return jsonReply({{"response", {{"message", "Status updated"}, {"status", "SUCCESS"}}}});
}

SimReply itemStatus(const Json& body, SimState&) {
    const QString action = valueText(body, "action");
    if (action != u"enable" && action != u"disable") return errorReply(400, QStringLiteral("Unknown action"));
    return statusOk("Item status changed");
}

SimReply storeData(const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

SimReply marketplaceList(const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

SimReply marketplaceCancellations(const Json& body, SimState& state) {
    const auto it = state.marketplaceCancellations.find(valueText(body, "proformaInvoiceID"));
    return jsonReply({{"status", true}, {"data", it == state.marketplaceCancellations.end() ? Json::array() : it->second}});
}

SimReply marketplaceDone(const Json&, SimState&) { return statusOk("Done"); }

SimReply invoicePdf(const Json&, SimState&) {
    return jsonReply({{"status", true}, {"remote", "https://documents.sellory.example/marketplace/invoice.pdf"}});
}

SimReply easyEcomInvoice(const Json&, SimState&) {
    return jsonReply({{"status", true}, {"serverResponse", "Invoice generated"}});
}

}  // namespace

void registerOnlineOrderRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    const QString u = QStringLiteral("v1/urbanpiper/*/");
    table.add("POST", m + "fetchOnlineOrdersApp", chainKeyed(listedOnlineOrders));
    table.add("POST", m + "onlineSinglePIDetail", chainKeyed(onlineOrderDetail));
    table.add("POST", m + "updateOnlineOrderStatusZT", chainKeyed(onlineOrderStatus));
    table.add("POST", u + "onlineOrderStatusUpdate", chainKeyed(onlineOrderStatus));
    table.add("POST", u + "changeItemStatus", chainKeyed(itemStatus));
    table.add("POST", m + "getOnlineStoreSettingsApp", chainKeyed(storeData));
    table.add("POST", m + "estoreStatsApp", chainKeyed(storeData));
    for (const char* tail : {"getReturnTrackerList", "fetchAllEasyEcomCancellationOrder", "getAwbDetail",
                             "getEasyEcomAwbDetailApp", "getOrderTrackerDetails", "getEasyEcomOrderTrackerDetailsApp",
                             "fetchUnicommerceAllShipment", "getReturnTrackerDetail"}) {
        table.add("POST", m + QString::fromLatin1(tail), chainKeyed(marketplaceList));
    }
    table.add("POST", m + "fetchUnicommerceCancellationOrder", chainKeyed(marketplaceCancellations));
    for (const char* tail : {"markSaleOrderReturnedWithInventoryType", "markReturn", "selectedShipmentToManifest",
                             "generateShippingLabelPdf", "allocateCourierforReversePickup"}) {
        table.add("POST", m + QString::fromLatin1(tail), chainKeyed(marketplaceDone));
    }
    table.add("POST", m + "generateInvoicePdf", chainKeyed(invoicePdf));
    table.add("POST", m + "generateInvoiceEasyEcomApp", chainKeyed(easyEcomInvoice));
}

}  // namespace backoffice_sim
