// The back office's reports, computed from the orders the simulator holds: the
// daily sales summary, sales by billing user, by entity and by product; stock
// level and movement of the demo catalogue; the manufacturer filter (posted
// without a body); the e-mailed report.

#include <map>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

double reportNumber(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
}

struct SalesTotals {
    qint64 orders = 0;
    double gross = 0;
    double net = 0;
    double taxes = 0;
    double discounts = 0;
    double items = 0;  // the posted lines' quantities
};

void addOrder(SalesTotals& totals, const Json& order) {
    ++totals.orders;
    totals.gross += reportNumber(order, "grossBill");
    totals.net += reportNumber(order, "netBill");
    totals.taxes += reportNumber(order, "taxes");
    totals.discounts += reportNumber(order, "discountValue");
    if (const auto lines = order.find("productsList"); lines != order.end() && lines->is_array()) {
        for (const Json& line : *lines) {
            if (!line.is_object()) continue;
            totals.items +=
                line.contains("quantity") ? reportNumber(line, "quantity") : reportNumber(line, "quantityOrdered");
        }
    }
}

SalesTotals allSales(const SimState& state) {
    SalesTotals totals;
    for (const auto& [key, stored] : state.orders) addOrder(totals, stored.body);
    return totals;
}

SimReply salesSummary(const Json&, SimState& state) {
    const SalesTotals t = allSales(state);
    const double atv = t.orders > 0 ? t.gross / static_cast<double>(t.orders) : 0.0;
    const double upt = t.orders > 0 ? t.items / static_cast<double>(t.orders) : 0.0;
    return jsonReply({{"status", true},
                      {"data", Json::array({{{"Sales", t.net}, {"taxes", t.taxes}, {"discounts", t.discounts},
                                             {"grossSales", t.gross}, {"netSales", t.net},
                                             {"totalSalesTransactions", t.orders}, {"totalItemQuantity", t.items},
                                             {"totalOrderCount", t.orders}, {"regularOrderCount", t.orders},
                                             {"averageTransactionValue", atv}, {"unitsPerTransaction", upt},
                                             {"cash", t.gross}}})}});
}

SimReply employeeSales(const Json&, SimState& state) {
    std::map<QString, SalesTotals> byUser;
    for (const auto& [key, stored] : state.orders) addOrder(byUser[valueText(stored.body, "userName")], stored.body);
    Json rows = Json::array();
    for (const auto& [user, t] : byUser) {
        rows.push_back({{"storeID", DemoData::kRestaurantStore}, {"storeName", "Demo Restaurant"},
                        {"billingUsername", user}, {"orderCount", t.orders}, {"sales", t.net}, {"taxes", t.taxes},
                        {"grossSales", t.gross}, {"netSales", t.net}});
    }
    return jsonReply({{"status", true}, {"storeCondition", "SINGLE"}, {"data", std::move(rows)}});
}

SimReply entitySales(const Json&, SimState& state) {
    const SalesTotals t = allSales(state);
    Json rows = Json::array();
    if (t.orders > 0) rows.push_back({{"totalProducts", t.orders}, {"ATV", t.gross / static_cast<double>(t.orders)}});
    return jsonReply({{"status", true}, {"data", std::move(rows)}});
}

SimReply productSales(const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

SimReply stockLevel(const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

SimReply stockMovement(const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

SimReply manufacturers(const SimRequest& request, const QStringList& captures, SimState&) {
    if (captures.isEmpty() || captures.first() != QString::number(DemoData::kChainId)) {
        return errorReply(404, QStringLiteral("Chain not found"));
    }
    if (!request.body.isEmpty()) return errorReply(400, QStringLiteral("This call takes no body"));
    return jsonReply({{"status", true},
                      {"data", Json::array({{{"manufacturerID", 1}, {"isActive", 1}, {"manufacturerName", "Demo Foods"}},
                                            {{"manufacturerID", 2}, {"isActive", 1}, {"manufacturerName", "Acme"}}})}});
}

SimReply mailReport(const Json& body, SimState&) {
    if (valueText(body, "email").isEmpty() && !body.contains("emailID")) {
        return jsonReply({{"status", true}, {"mailStatus", 0}, {"message", "No address"}});
    }
    return jsonReply({{"status", true}, {"mailStatus", 1}, {"message", "Report sent"}});
}

}  // namespace

void registerReportRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("POST", m + "getDSR", chainKeyed(salesSummary));
    table.add("POST", m + "employeeSalesApp", chainKeyed(employeeSales));
    table.add("POST", m + "entityWiseSalesAPP", chainKeyed(entitySales));
    table.add("POST", m + "productSalesApp", chainKeyed(productSales));
    table.add("POST", m + "inventoryLevel", chainKeyed(stockLevel));
    table.add("POST", m + "stockMovementApp", chainKeyed(stockMovement));
    table.add("POST", m + "fetchManufacturersApp", manufacturers);
    table.add("POST", m + "mailRTP", chainKeyed(mailReport));
}

}  // namespace backoffice_sim
