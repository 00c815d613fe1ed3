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

SimReply onlineOrderDetail(const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::object()}}); }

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
    table.add("POST", m + "fetchOnlineOrdersApp", chainKeyed(onlineOrders));
    table.add("POST", m + "onlineSinglePIDetail", chainKeyed(onlineOrderDetail));
    table.add("POST", m + "updateOnlineOrderStatusZT", chainKeyed(onlineOrderStatus));
    table.add("POST", u + "onlineOrderStatusUpdate", chainKeyed(onlineOrderStatus));
    table.add("POST", u + "changeItemStatus", chainKeyed(itemStatus));
    table.add("POST", m + "getOnlineStoreSettingsApp", chainKeyed(storeData));
    table.add("POST", m + "estoreStatsApp", chainKeyed(storeData));
    for (const char* tail : {"getReturnTrackerList", "fetchAllEasyEcomCancellationOrder", "getAwbDetail",
                             "getEasyEcomAwbDetailApp", "getOrderTrackerDetails", "getEasyEcomOrderTrackerDetailsApp",
                             "fetchUnicommerceAllShipment", "getReturnTrackerDetail",
                             "fetchUnicommerceCancellationOrder"}) {
        table.add("POST", m + QString::fromLatin1(tail), chainKeyed(marketplaceList));
    }
    for (const char* tail : {"markSaleOrderReturnedWithInventoryType", "markReturn", "selectedShipmentToManifest",
                             "generateShippingLabelPdf", "allocateCourierforReversePickup"}) {
        table.add("POST", m + QString::fromLatin1(tail), chainKeyed(marketplaceDone));
    }
    table.add("POST", m + "generateInvoicePdf", chainKeyed(invoicePdf));
    table.add("POST", m + "generateInvoiceEasyEcomApp", chainKeyed(easyEcomInvoice));
}

}  // namespace backoffice_sim
