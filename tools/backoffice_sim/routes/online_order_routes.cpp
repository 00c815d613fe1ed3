// Online orders of the aggregator and of the web store, the aggregator's item
// switch, the web store's settings and statistics, and the marketplace
// integrations. Two demo online orders are listed; a status change is kept,
// in the office's upper-case form, and listed back. The aggregator's calls are
// authorised by the deployment's value, never a bearer token (the back office
// checks that before routing).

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

const Json* arrivedOnlineOrder(const SimState& state, const QString& id) {
    for (const Json& order : state.arrivedOnlineOrders) {
        if (valueText(order, "proformaInvoiceId") == id) return &order;
    }
    return nullptr;
}

// An order that arrived while the simulator runs came from the food
// aggregator, or (its "source" "marketplace") from the marketplace's
// order-management service.
bool arrivedFromMarketplace(const Json& order) { return valueText(order, "source") == u"marketplace"; }

// An arrived order's total: its lines at their prices.
double arrivedTotal(const Json& order) {
    double total = 0;
    for (const Json& line : order["lines"]) total += line.value("price", 0.0) * line.value("quantity", 1);
    return total;
}

// The demo orders: two placed ones (aggregator and web store) as before,
// an acknowledged aggregator order, an accepted web-store order, a
// marketplace order accepted in part, and a delivered one out of the
// default window; dated days before today so that a window of the last week
// finds all but the last.
struct DemoOnlineOrder {
    const char* id;
    const char* piType;  // "ONLINE_ORDER" (aggregator) or "ZT_ONLINE_ORDER"
    const char* platform;
    const char* status;
    double grossBill;
    int daysAgo;
    const char* time;  // "HH:mm:ss"
    const char* aggregatorId;
    const char* externalId;
};

constexpr DemoOnlineOrder kDemoOnlineOrders[] = {
    {"OPI-1", "ONLINE_ORDER", "swiggy", "PLACED", 420.0, 0, "10:30:00", "AGG-77", "SWG-5501"},
    {"OPI-2", "ZT_ONLINE_ORDER", "estore", "PLACED", 150.0, 0, "11:00:00", "", "WEB-1002"},
    {"OPI-3", "ONLINE_ORDER", "zomato", "ACKNOWLEDGED", 260.0, 1, "19:15:00", "AGG-78", "ZMT-9001"},
    {"OPI-4", "ZT_ONLINE_ORDER", "estore", "ACCEPTED", 300.0, 2, "09:05:00", "", "WEB-1004"},
    {"OPI-5", "ZT_ONLINE_ORDER", "UNICOMMERCE", "ACCEPTED", 265.0, 3, "14:40:00", "", "UC-SO-1201"},
    {"OPI-6", "ZT_ONLINE_ORDER", "estore", "DELIVERED", 99.0, 12, "12:00:00", "", "WEB-0990"},
};

const DemoOnlineOrder* demoOnlineOrder(const QString& id) {
    for (const DemoOnlineOrder& order : kDemoOnlineOrders) {
        if (id == QLatin1String(order.id)) return &order;
    }
    return nullptr;
}

QString demoOrderTime(const SimState& state, int daysAgo, const char* time) {
    return state.now().toLocalTime().date().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd")) +
           QLatin1Char(' ') + QLatin1String(time);
}

// The generated orders of the benchmark (`BackOfficeOptions::onlineOrders`):
// "GEN-<n>", drawn from the seed, all of today, half of each source.
struct GeneratedOnlineOrder {
    QString id;
    bool aggregator = false;
    QString platform;
    QString status;
    double grossBill = 0;
    QString time;
};

GeneratedOnlineOrder generatedOnlineOrder(const SimState& state, int n) {
    quint64 z = state.data.seed() * 0x9E3779B97F4A7C15ull + static_cast<quint64>(n) * 0xBF58476D1CE4E5B9ull;
    z ^= z >> 31;
    GeneratedOnlineOrder order;
    order.id = QStringLiteral("GEN-%1").arg(n);
    order.aggregator = n % 2 == 0;
    static const char* const aggregatorStatuses[] = {"PLACED", "ACKNOWLEDGED", "FOOD READY", "ASSIGNED", "CANCELLED"};
    static const char* const webStatuses[] = {"PLACED", "ACCEPTED", "INVOICED", "DISPATCHED", "DELIVERED"};
    order.platform = order.aggregator ? ((z >> 3) % 2 ? QStringLiteral("swiggy") : QStringLiteral("zomato"))
                                      : QStringLiteral("estore");
    order.status = QString::fromLatin1(order.aggregator ? aggregatorStatuses[(z >> 5) % 5] : webStatuses[(z >> 5) % 5]);
    order.grossBill = 50.0 + static_cast<double>((z >> 9) % 2000) / 4.0;
    order.time = state.now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) +
                 QStringLiteral(" %1:%2:00").arg((z >> 21) % 24, 2, 10, QLatin1Char('0')).arg((z >> 27) % 60, 2, 10,
                                                                                                  QLatin1Char('0'));
    return order;
}

// The request's narrowing: its "PIType", its lower-case "status" (the
// aggregator's "acknowledged" also takes its "ACCEPTED" orders) and its
// "fromDate"/"toDate" window over the day of "PICreationTimeLocal". An
// absent value narrows nothing.
struct OnlineOrderQuery {
    QString piType;
    QString status;
    QDate from;
    QDate to;

    explicit OnlineOrderQuery(const Json& body)
        : piType(valueText(body, "PIType")),
          status(valueText(body, "status").trimmed().toLower()),
          from(QDate::fromString(valueText(body, "fromDate"), QStringLiteral("yyyy-MM-dd"))),
          to(QDate::fromString(valueText(body, "toDate"), QStringLiteral("yyyy-MM-dd"))) {}

    bool statusMatches(const QString& orderStatus) const {
        if (status.isEmpty()) return true;
        const QString own = orderStatus.trimmed().toLower();
        return own == status || (status == u"acknowledged" && own == u"accepted");
    }
    bool takes(const QString& type, const QString& orderStatus, const QString& time) const {
        if (!piType.isEmpty() && type != piType) return false;
        if (!statusMatches(orderStatus)) return false;
        const QDate day = QDate::fromString(time.left(10), QStringLiteral("yyyy-MM-dd"));
        if (from.isValid() && (!day.isValid() || day < from)) return false;
        if (to.isValid() && (!day.isValid() || day > to)) return false;
        return true;
    }
};

// The demo orders and the generated ones the query takes, then the ones
// announced on "/ws" since, newest last. An announced order is the
// aggregator's and was announced now: the type and the window do not narrow
// it (its own time is the aggregator's), the status does.
SimReply listedOnlineOrders(const Json& body, SimState& state) {
    const OnlineOrderQuery query(body);
    Json rows = Json::array();
    for (const DemoOnlineOrder& order : kDemoOnlineOrders) {
        const QString id = QString::fromLatin1(order.id);
        const QString status = onlineStatusOf(state, id, order.status);
        const QString time = demoOrderTime(state, order.daysAgo, order.time);
        if (!query.takes(QString::fromLatin1(order.piType), status, time)) continue;
        Json row = {{"proformaInvoiceID", id},
                    {"grossBill", order.grossBill},
                    {"status", status},
                    {"deliveryPlatform", order.platform},
                    {"totalItems", id == u"OPI-1" ? 3 : 1},
                    {"PICreationTimeLocal", time},
                    {"externalOrderID", order.externalId}};
        if (*order.aggregatorId) row["aggregatorOrderID"] = order.aggregatorId;
        rows.push_back(row);
    }
    for (int n = 1; n <= state.generatedOnlineOrders; ++n) {
        const GeneratedOnlineOrder order = generatedOnlineOrder(state, n);
        const QString status = onlineStatusOf(state, order.id, order.status.toLatin1().constData());
        if (!query.takes(order.aggregator ? QStringLiteral("ONLINE_ORDER") : QStringLiteral("ZT_ONLINE_ORDER"), status,
                         order.time)) {
            continue;
        }
        rows.push_back({{"proformaInvoiceID", order.id},
                        {"grossBill", order.grossBill},
                        {"status", status},
                        {"deliveryPlatform", order.platform},
                        {"totalItems", 1},
                        {"PICreationTimeLocal", order.time},
                        {"externalOrderID", QStringLiteral("EXT-%1").arg(order.id)},
                        {"aggregatorOrderID", order.aggregator ? QStringLiteral("AGG-%1").arg(order.id) : QString()}});
    }
    // The marketplace's orders that arrived, as the web store's orders are listed.
    for (const Json& order : state.arrivedOnlineOrders) {
        if (!arrivedFromMarketplace(order)) continue;
        const QString id = valueText(order, "proformaInvoiceId");
        const QString status = onlineStatusOf(state, id, "PLACED");
        if (!query.takes(QStringLiteral("ZT_ONLINE_ORDER"), status, valueText(order, "time"))) continue;
        rows.push_back({{"proformaInvoiceID", id},
                        {"grossBill", arrivedTotal(order)},
                        {"status", status},
                        {"deliveryPlatform", "UNICOMMERCE"},
                        {"totalItems", order["lines"].size()},
                        {"PICreationTimeLocal", valueText(order, "time")},
                        {"externalOrderID", QStringLiteral("UC-SO-") + id}});
    }
    const auto announced = state.documents.find(QStringLiteral("announcedOnlineOrder"));
    if (announced != state.documents.end()) {
        for (const Json& summary : announced->second) {
            const QString id = valueText(summary, "proformaInvoiceId");
            const QString channel = valueText(summary, "channel");
            const QString status = onlineStatusOf(state, id, "PLACED");
            if (!query.statusMatches(status)) continue;
            // An aggregator order that arrived is the aggregator's alone: the
            // web store's list does not show it.
            if (arrivedOnlineOrder(state, id) && !query.piType.isEmpty() && query.piType != u"ONLINE_ORDER") continue;
            rows.push_back({{"proformaInvoiceID", id},
                            {"grossBill", summary.value("total", Json(0.0))},
                            {"status", status},
                            {"deliveryPlatform", channel.isEmpty() ? QStringLiteral("estore") : channel},
                            {"PICreationTimeLocal", valueText(summary, "time")}});
        }
    }
    return jsonReply({{"status", true}, {"message", "OK"}, {"data", rows}});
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
                 // Nothing accepted yet is nothing rejected either.
                 {"quantityRejected", accepted > 0 ? ordered - accepted : 0},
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

Json onlineCustomer(int id, const char* first, const char* last, const char* phone) {
    return {{"customerID", id},       {"gstNumber", ""},    {"firstName", first},
            {"middleName", ""},       {"lastName", last},   {"phoneCode", "+91"},
            {"phone", phone},         {"customerPhone", "Unavailable"},
            {"email", ""},            {"addressLine1", "12 MG Road"},
            {"addressLine2", "Flat 4"}, {"city", "Pune"},   {"state", "Maharashtra"},
            {"country", "India"},     {"pincode", 411001},  {"panNumber", ""}};
}

// Paid at the aggregator or the marketplace and passed on to the store: the
// demo stores book it under their UPI mode, so billing the order finds a mode
// the store has set up.
Json onlinePayment(double amount, const char* party) {
    return Json::array({{{"ID", 1}, {"paymentType", "PAYMENT_UPI"}, {"paymentSubID", 0}, {"transactionType", "SALE"},
                         {"amount", amount}, {"partyName", party}, {"transactionID", "TXN-77"},
                         {"lastFourDigits", ""}, {"cardHolderName", ""}, {"expDate", ""}, {"creditNoteID", 0}}});
}

// The order's summary: its money, channel, time, remarks and rider.
Json onlineSummary(const QString& id, const char* channel, const QString& status, const QString& time,
                   double grossBill, double taxes) {
    return {{"ID", 1},
            {"proformaInvoiceID", id},
            {"integrationChannel", channel},
            {"PIType", "ONLINE_ORDER"},
            {"deliveryType", "DELIVERY"},
            {"grossBill", grossBill},
            {"netBill", grossBill},
            {"taxes", taxes},
            {"rounding", 0.0},
            {"totalChargeValue", 0.0},
            {"PICreationTimeLocal", time},
            {"PIRemarks", ""},
            {"status", status},
            {"deliveryUser", ""},
            {"deliveryUserPhone", ""},
            {"riderOTP", ""},
            {"billingUsername", "Anna"}};
}

// The tracker: placed at the order's time, then the status now held two
// minutes later (a placed order only the first).
Json onlineTracker(const QString& time, const QString& status) {
    Json tracker = Json::array({{{"orderStatus", "PLACED"}, {"logTimeLocal", time}}});
    if (status.compare(QLatin1String("PLACED"), Qt::CaseInsensitive) != 0) {
        const QDateTime at = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss")).addSecs(120);
        tracker.push_back({{"orderStatus", status}, {"logTimeLocal", at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    }
    return tracker;
}

Json onlineDocuments(const Json& customer, const Json& summary, const Json& lines, const Json& tracker,
                     const Json& payments) {
    Json document = {{"PISummary", Json::array({summary})}, {"PIDetail", lines}, {"orderDeliveryTracker", tracker},
                     {"PIPayment", payments}, {"customerPIAddress", Json::array()}};
    if (!customer.is_null()) document["customerInfo"] = Json::array({customer});
    return Json::array({document});
}

// The documents of a listed order; an unknown id has none. The aggregator's
// first order holds two identical lines (same product and modifier) and a
// line accepted in part, with a delivery charge on the order; the
// marketplace order is accepted in part with its lines' charge texts.
Json onlineDetail(const QString& id, const QString& status, const QString& time) {
    if (id == u"OPI-1") {
        Json first = onlineDetailLine(1, id, 101, "Paneer Tikka", 1, 1, 150.0, 150.0, 10.0, 140.0, "11,12",
                                      "CGST,SGST", "2.5%,2.5%", "3.5,3.5", 7.0, 3.0, 150.0);
        first["PIModifiers"] = Json::array({onlineDetailModifier(id, 101)});
        Json second = first;
        second["ID"] = 2;
        second["PISubID"] = 2;
        Json naan = onlineDetailLine(3, id, 102, "Butter Naan", 3, 2, 25.0, 75.0, 0.0, 75.0, "13", "GST", "5%",
                                     "3.75", 3.75, 0.0, 78.75);
        Json summary = onlineSummary(id, "URBANPIPER", status, time, 420.0, 17.75);
        summary.update(Json{{"aggregatorOrderID", "AGG-77"},
                            {"PIType", "HOME_DELIVERY"},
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
                            {"rounding", 1.25},
                            {"PIRemarks", "Ring the bell"},
                            {"deliveryUser", "Raju"},
                            {"deliveryUserPhone", "9000000001"},
                            {"riderOTP", "4821"}});
        Json customer = onlineCustomer(501, "Asha", "Rao", "9876543210");
        customer["email"] = "asha@example.com";
        return onlineDocuments(customer, summary, Json::array({first, second, naan}), onlineTracker(time, status),
                               onlinePayment(420.0, "Swiggy"));
    }
    if (id == u"OPI-2") {
        // A rider named without a phone: no rider to show.
        Json summary = onlineSummary(id, "ESTORE", status, time, 150.0, 7.14);
        summary["deliveryUser"] = "Store courier";
        return onlineDocuments(onlineCustomer(502, "Vikram", "Shah", "9811111111"), summary,
                               Json::array({onlineDetailLine(1, id, 103, "Masala Chai Pack", 1, 0, 150.0, 142.86, 0.0,
                                                             142.86, "13", "GST", "5%", "7.14", 7.14, 0.0, 150.0)}),
                               onlineTracker(time, status), onlinePayment(150.0, "Web store"));
    }
    if (id == u"OPI-3") {
        // A rider whose OTP is blank; the aggregator's remarks.
        Json summary = onlineSummary(id, "URBANPIPER", status, time, 260.0, 12.38);
        summary.update(Json{{"aggregatorOrderID", "AGG-78"}, {"PIRemarks", "No onions please"},
                            {"deliveryUser", "Salim"}, {"deliveryUserPhone", "9000000002"}, {"riderOTP", "  "}});
        Json biryani = onlineDetailLine(1, id, 104, "Veg Biryani", 1, 1, 220.0, 220.0, 0.0, 220.0, "13", "GST", "5%",
                                        "11", 11.0, 0.0, 231.0);
        Json raita = onlineDetailLine(2, id, 105, "Raita", 1, 1, 27.62, 27.62, 0.0, 27.62, "13", "GST", "5%", "1.38",
                                      1.38, 0.0, 29.0);
        return onlineDocuments(onlineCustomer(503, "Neha", "Iyer", "9822222222"), summary,
                               Json::array({biryani, raita}), onlineTracker(time, status),
                               onlinePayment(260.0, "Zomato"));
    }
    if (id == u"OPI-4") {
        // A customer without a name.
        Json summary = onlineSummary(id, "ESTORE", status, time, 300.0, 14.29);
        summary["PIRemarks"] = "   ";
        Json pack = onlineDetailLine(1, id, 106, "Assam Tea 500g", 2, 2, 142.86, 285.71, 0.0, 285.71, "13", "GST",
                                     "5%", "14.29", 14.29, 0.0, 300.0);
        return onlineDocuments(onlineCustomer(504, "", "", "9833333333"), summary, Json::array({pack}),
                               onlineTracker(time, status), onlinePayment(300.0, "Web store"));
    }
    if (id == u"OPI-5") {
        // Accepted in part through the marketplace: 4 mugs ordered, 2 taken,
        // each line with its shipping and handling texts (the mug's "Gift
        // wrap" has no value and gets nothing).
        Json summary = onlineSummary(id, "UNICOMMERCE", status, time, 265.0, 12.62);
        Json mugs = onlineDetailLine(1, id, 107, "Ceramic Mug", 4, 2, 50.0, 100.0, 0.0, 100.0, "13", "GST", "5%",
                                     "5", 5.0, 10.0, 115.0);
        mugs.update(Json{{"additionalChargeIDs", "21,22"}, {"additionalChargeNames", "Shipping,Gift wrap"},
                         {"additionalChargePrices", "10,"}, {"additionalChargeValues", "10"}});
        Json coaster = onlineDetailLine(2, id, 108, "Coaster Set", 1, 1, 140.0, 140.0, 0.0, 140.0, "13", "GST", "5%",
                                        "7", 7.0, 8.0, 155.0);
        coaster.update(Json{{"additionalChargeIDs", "21,23"}, {"additionalChargeNames", "Shipping,Handling"},
                            {"additionalChargePrices", "5,3"}, {"additionalChargeValues", "5,3"}});
        return onlineDocuments(onlineCustomer(505, "Ravi", "Kumar", "9844444444"), summary,
                               Json::array({mugs, coaster}), onlineTracker(time, status),
                               onlinePayment(265.0, "Marketplace"));
    }
    if (id == u"OPI-6") {
        Json summary = onlineSummary(id, "ESTORE", status, time, 99.0, 4.71);
        return onlineDocuments(onlineCustomer(506, "Farah", "Ali", "9855555555"), summary,
                               Json::array({onlineDetailLine(1, id, 109, "Green Tea 100g", 1, 1, 94.29, 94.29, 0.0,
                                                             94.29, "13", "GST", "5%", "4.71", 4.71, 0.0, 99.0)}),
                               onlineTracker(time, status), onlinePayment(99.0, "Web store"));
    }
    return Json::array();
}

// The quantities of the latest change that carried line trackers (a
// partial acceptance or a rejection line by line), by "PISubID".
void applyItemTrackers(const SimState& state, const QString& id, Json& invoice) {
    const auto it = state.documents.find(kOnlineStatus);
    if (it == state.documents.end() || !invoice.is_array()) return;
    const Json* trackers = nullptr;
    for (const Json& change : it->second) {
        if (valueText(change, "proformaInvoiceID") != id) continue;
        const auto list = change.find("itemTrackerList");
        if (list != change.end() && list->is_array() && !list->empty()) trackers = &*list;
    }
    if (!trackers) return;
    for (Json& document : invoice) {
        if (!document.contains("PIDetail")) continue;
        for (Json& line : document["PIDetail"]) {
            for (const Json& entry : *trackers) {
                if (valueText(entry, "PISubID") != valueText(line, "PISubID")) continue;
                line["quantityAccepted"] = static_cast<qint64>(entry.value("quantityAccepted", 0.0));
                line["quantityRejected"] = static_cast<qint64>(entry.value("quantityRejected", 0.0));
            }
        }
    }
}

// An arrived order's documents: its catalogue lines at the catalogue's
// prices (taxes inside them, as the catalogue's are), the chain's first demo
// customer, paid to the aggregator (or the marketplace), and the rider the
// aggregator assigns once the food is ready.
Json arrivedDetail(const SimState& state, const Json& order, const QString& status) {
    const bool marketplace = arrivedFromMarketplace(order);
    const QString id = valueText(order, "proformaInvoiceId");
    const QString time = valueText(order, "time");
    Json lines = Json::array();
    double total = 0;
    int n = 0;
    for (const Json& line : order["lines"]) {
        const double price = line.value("price", 0.0);
        const int quantity = line.value("quantity", 1);
        const double value = price * quantity;
        total += value;
        ++n;
        lines.push_back(onlineDetailLine(n, id, line.value("productID", 0), valueText(line, "name").toUtf8().constData(),
                                         quantity, quantity, price, value, 0.0, value, "", "", "", "", 0.0, 0.0, value));
    }
    Json summary = onlineSummary(id, marketplace ? "UNICOMMERCE" : "URBANPIPER", status, time, total, 0.0);
    if (!marketplace) summary["aggregatorOrderID"] = QStringLiteral("AGG-%1").arg(id);
    if (status.compare(QLatin1String("ASSIGNED"), Qt::CaseInsensitive) == 0) {
        summary.update(Json{{"deliveryUser", "Raju"}, {"deliveryUserPhone", "9000000001"}, {"riderOTP", "4821"}});
    }
    const Json buyer = state.data.customers(0, 1).at(0);
    const Json customer =
        onlineCustomer(buyer.value("customerID", 1), valueText(buyer, "firstName").toUtf8().constData(),
                       valueText(buyer, "lastName").toUtf8().constData(), valueText(buyer, "phone").toUtf8().constData());
    return onlineDocuments(customer, summary, lines, onlineTracker(time, status),
                           onlinePayment(total, marketplace ? "Marketplace" : "Swiggy"));
}

SimReply onlineOrderDetail(const Json& body, SimState& state) {
    const QString id = valueText(body, "proformaInvoiceID");
    if (const Json* arrived = arrivedOnlineOrder(state, id)) {
        Json invoice = arrivedDetail(state, *arrived, onlineStatusOf(state, id, "PLACED"));
        applyItemTrackers(state, id, invoice);
        return jsonReply({{"invoice", invoice}});
    }
    if (const DemoOnlineOrder* demo = demoOnlineOrder(id)) {
        Json invoice = onlineDetail(id, onlineStatusOf(state, id, demo->status),
                                    demoOrderTime(state, demo->daysAgo, demo->time));
        applyItemTrackers(state, id, invoice);
        return jsonReply({{"invoice", invoice}});
    }
    if (id.startsWith(QLatin1String("GEN-"))) {
        const int n = id.mid(4).toInt();
        if (n >= 1 && n <= state.generatedOnlineOrders) {
            const GeneratedOnlineOrder order = generatedOnlineOrder(state, n);
            const QString status = onlineStatusOf(state, id, order.status.toLatin1().constData());
            Json summary = onlineSummary(id, order.aggregator ? "URBANPIPER" : "ESTORE", status, order.time,
                                         order.grossBill, 0.0);
            if (order.aggregator) summary["aggregatorOrderID"] = QStringLiteral("AGG-%1").arg(id);
            return jsonReply({{"invoice", onlineDocuments(onlineCustomer(600 + n % 100, "Guest", "Buyer", "9000000000"),
                                                          summary,
                                                          Json::array({onlineDetailLine(1, id, 101, "Paneer Tikka", 1,
                                                                                        1, order.grossBill,
                                                                                        order.grossBill, 0.0,
                                                                                        order.grossBill, "", "", "",
                                                                                        "", 0.0, 0.0, order.grossBill)}),
                                                          onlineTracker(order.time, status), onlinePayment(order.grossBill, "Guest"))}});
        }
    }
    return jsonReply({{"invoice", Json::array()}});
}

// Which change each status takes. The statuses and the texts sent are
// compared trimmed and upper-cased; an order nobody listed takes any change.
bool statusChangeAllowed(const QString& current, const QString& wanted) {
    static const QStringList finished = {"DELIVERED", "CANCELLED", "CANCELED", "REJECTED"};
    static const QStringList underWay = {"ACCEPTED", "ACKNOWLEDGED", "FOOD READY", "READY", "ASSIGNED", "INVOICED",
                                         "DISPATCHED"};
    if (current.isEmpty()) return true;
    if (finished.contains(current)) return false;
    if (wanted == u"ACCEPTED" || wanted == u"ACKNOWLEDGED") return !underWay.contains(current);
    if (wanted == u"FOOD READY") return current == u"ACCEPTED" || current == u"ACKNOWLEDGED";
    if (wanted == u"DISPATCHED") return current == u"INVOICED";
    if (wanted == u"DELIVERED") return current == u"DISPATCHED";
    if (wanted == u"CANCELLED" || wanted == u"REJECTED") return current != u"INVOICED" && current != u"DISPATCHED";
    return true;
}

SimReply onlineOrderStatus(const Json& body, SimState& state) {
    const QString id = valueText(body, "proformaInvoiceID");
    if (id.isEmpty()) return errorReply(400, QStringLiteral("No order given"));
    const QString current = onlineOrderStatusNow(state, id).trimmed().toUpper();
    const QString wanted = valueText(body, "orderStatus").trimmed().toUpper();
    if (!statusChangeAllowed(current, wanted)) {
        return jsonReply({{"status", true}, {"response", {{"message", "Status change not allowed"}, {"status", "error"}}}});
    }
    // The office keeps the status in its own upper-case form, the one its
    // orders are listed in ("Food Ready" sent is "FOOD READY" answered).
    Json kept = body;
    kept["orderStatus"] = wanted;
    state.documents[kOnlineStatus].push_back(std::move(kept));
    // The aggregator assigns a rider to an arrived order once its food is ready.
    const Json* arrived = arrivedOnlineOrder(state, id);
    if (arrived && !arrivedFromMarketplace(*arrived) && wanted == u"FOOD READY") {
        state.documents[kOnlineStatus].push_back({{"proformaInvoiceID", id}, {"orderStatus", "ASSIGNED"}});
    }
    return jsonReply({{"response", {{"message", "Status updated"}, {"status", "SUCCESS"}}}});
}

// Whether the demo catalogue (and, when served, the add flows' one) holds
// the product id.
bool knownProductId(qint64 id, const SimState& state) {
    const int count = state.data.productCount();
    if (id > 100000) {
        const qint64 index = id - 100001;
        if (index < count && (index / 3) % 3 != 0) return true;
    } else if (id >= 1 && (id - 1) % 3 == 0 && (id - 1) * 3 < count) {
        return true;  // a sized family's shared id
    }
    if (!state.addFlowCatalogue) return false;
    for (const Json& p : DemoData::addFlowProducts()) {
        if (valueText(p, "productID") == QString::number(id)) return true;
    }
    return false;
}

// The aggregator's item switch: a refusal set by a test (an empty message
// too), or, when it knows the catalogue, "status" false naming the ids it
// does not hold; else the switch is taken.
SimReply itemStatus(const Json& body, SimState& state) {
    const QString action = valueText(body, "action");
    if (action != u"enable" && action != u"disable") return errorReply(400, QStringLiteral("Unknown action"));
    const auto items = body.find("items");
    if (items == body.end() || !items->is_array() || items->empty()) {
        return errorReply(400, QStringLiteral("No items to switch"));
    }
    if (state.itemSwitchRefusal) return refusalReply(200, *state.itemSwitchRefusal, true);
    QStringList unknown;
    for (const Json& item : *items) {
        if (!state.itemSwitchKnowsCatalogue) break;
        if (!item.is_number_integer() || !knownProductId(item.get<qint64>(), state)) {
            unknown << QString::fromStdString(item.dump());
        }
    }
    if (!unknown.isEmpty()) {
        return refusalReply(200, QStringLiteral("Unknown item ids: %1").arg(unknown.join(QStringLiteral(", "))), true);
    }
    const int sellOnStore = action == u"enable" ? 1 : 0;
    for (const Json& item : *items) {
        if (item.is_number_integer()) state.itemSwitches[item.get<qint64>()] = sellOnStore;
    }
    ++state.itemSwitchCount;
    return statusOk("Item status changed");
}

// The web store of the body's "storeID", or none.
const SimState::WebStore* webStoreOf(const Json& body, const SimState& state) {
    bool ok = false;
    const int store = valueText(body, "storeID").toInt(&ok);
    const auto it = ok ? state.webStores.find(store) : state.webStores.end();
    return it == state.webStores.end() ? nullptr : &it->second;
}

SimReply webStoreSettings(const Json& body, SimState& state) {
    Json data = Json::array();
    if (const SimState::WebStore* shop = webStoreOf(body, state)) {
        // The back office's row carries more than the till reads.
        data.push_back({{"ID", shop->id},
                        {"storeID", valueText(body, "storeID").toInt()},
                        {"isActive", shop->active ? 1 : 0},
                        {"url", shop->url.toStdString()},
                        {"themeColor", "#1F3A93"}});
    }
    return jsonReply({{"status", true}, {"data", data}});
}

// Figures for the days of the range, both ends counted; no range is today.
SimReply webStoreStats(const Json& body, SimState& state) {
    const SimState::WebStore* shop = webStoreOf(body, state);
    if (!shop) return jsonReply({{"status", true}, {"data", Json::array()}});
    const bool ranged = body.contains("fromDate") && !body["fromDate"].is_null();
    qint64 days = 1;
    if (ranged || (body.contains("toDate") && !body["toDate"].is_null())) {
        const QString format = QStringLiteral("yyyy-MM-dd");
        const QDate from = QDate::fromString(valueText(body, "fromDate"), format);
        const QDate to = QDate::fromString(valueText(body, "toDate"), format);
        if (!from.isValid() || !to.isValid() || to < from) return errorReply(400, QStringLiteral("Invalid date range"));
        days = from.daysTo(to) + 1;
    }
    const SimState::WebStoreDay& day = state.webStoreDay;
    return jsonReply({{"status", true},
                      {"data",
                       Json::array({{{"storeID", valueText(body, "storeID").toInt()},
                                     {"totalOrder", day.orders * days},
                                     {"totalInvoice", day.invoices * days},
                                     {"totalInvoiceAmount", day.sales * days}}})}});
}

SimReply marketplaceCancellations(const Json& body, SimState& state) {
    const auto it = state.marketplaceCancellations.find(valueText(body, "proformaInvoiceID"));
    return jsonReply({{"status", true}, {"data", it == state.marketplaceCancellations.end() ? Json::array() : it->second}});
}

// ---- the marketplace's shipments and returns ----

// The day window of a request's "fromDate" and "toDate" ("yyyy-MM-dd") over
// a row's day; an absent or unreadable end narrows nothing.
struct MarketplaceWindow {
    QDate from;
    QDate to;
    explicit MarketplaceWindow(const Json& body)
        : from(QDate::fromString(valueText(body, "fromDate"), QStringLiteral("yyyy-MM-dd"))),
          to(QDate::fromString(valueText(body, "toDate"), QStringLiteral("yyyy-MM-dd"))) {}
    bool takes(const QDate& day) const {
        if (from.isValid() && day < from) return false;
        if (to.isValid() && day > to) return false;
        return true;
    }
};

QDate marketplaceDay(const SimState& state, int daysAgo) { return state.now().toLocalTime().date().addDays(-daysAgo); }

// The demo shipments of the manifest: two channels and two couriers; the
// first four are of one courier with the channels A, A, B, A; one order
// ships in two packages, two orders share one package, one shipment has no
// package code yet, one is manifested already and one is of two days ago.
struct DemoShipment {
    const char* pi;
    const char* orderId;
    const char* package;
    const char* channel;
    const char* courier;
    const char* status;
    int daysAgo;
};

constexpr DemoShipment kDemoShipments[] = {
    {"UPI-101", "UC-SO-101", "PKG-101", "CH_A", "CR_1", "INVOICE", 0},
    {"UPI-102", "UC-SO-102", "PKG-102", "CH_A", "CR_1", "INVOICE", 0},
    {"UPI-103", "UC-SO-103", "PKG-103", "CH_B", "CR_1", "INVOICE", 0},
    {"UPI-104", "UC-SO-104", "PKG-104", "CH_A", "CR_1", "INVOICE", 0},
    {"UPI-105", "UC-SO-105", "PKG-105A", "CH_A", "CR_2", "INVOICE", 0},
    {"UPI-105", "UC-SO-105", "PKG-105B", "CH_A", "CR_2", "INVOICE", 0},
    {"UPI-106", "UC-SO-106", "PKG-106", "CH_B", "CR_2", "INVOICE", 0},
    {"UPI-110", "UC-SO-110", "PKG-106", "CH_B", "CR_2", "INVOICE", 0},
    {"UPI-107", "UC-SO-107", "PKG-107", "CH_A", "CR_1", "COMPLETE", 0},
    {"UPI-108", "UC-SO-108", "", "CH_A", "CR_2", "INVOICE", 0},
    {"UPI-109", "UC-SO-109", "PKG-109", "CH_B", "CR_1", "INVOICE", 2},
};

Json shipmentRow(const SimState& state, const QString& pi, const QString& orderId, const QString& package,
                 const char* channel, const char* courier, const char* status) {
    const bool manifested = !package.isEmpty() && state.manifestedPackages.count(package) > 0;
    return {{"PINumber", pi},
            {"orderID", orderId},
            {"shippingPackageCode", package},
            {"channel", channel},
            {"shippingProviderCode", courier},
            {"status", manifested ? "COMPLETE" : status}};
}

// The demo shipments of the window, then the generated ones of today.
SimReply marketplaceShipments(const Json& body, SimState& state) {
    const MarketplaceWindow window(body);
    Json rows = Json::array();
    for (const DemoShipment& s : kDemoShipments) {
        if (!window.takes(marketplaceDay(state, s.daysAgo))) continue;
        rows.push_back(shipmentRow(state, QString::fromLatin1(s.pi), QString::fromLatin1(s.orderId),
                                   QString::fromLatin1(s.package), s.channel, s.courier, s.status));
    }
    if (window.takes(marketplaceDay(state, 0))) {
        for (int n = 1; n <= state.generatedMarketplaceRows; ++n) {
            rows.push_back(shipmentRow(state, QStringLiteral("GPI-%1").arg(n), QStringLiteral("GSO-%1").arg(n),
                                       QStringLiteral("GPKG-%1").arg(n), n % 2 ? "CH_A" : "CH_B",
                                       (n / 2) % 2 ? "CR_2" : "CR_1", n % 5 == 0 ? "COMPLETE" : "INVOICE"));
        }
    }
    return jsonReply({{"status", true}, {"data", rows}});
}

// The given package codes go on the manifest.
SimReply marketplaceManifest(const Json& body, SimState& state) {
    const auto codes = body.find("shippingPackageCodes");
    if (codes == body.end() || !codes->is_array()) {
        return jsonReply({{"status", false}, {"message", "No shipments given"}});
    }
    for (const Json& code : *codes) {
        if (code.is_string()) state.manifestedPackages.insert(QString::fromStdString(code.get<std::string>()));
    }
    return statusOk("Manifest created");
}

// The demo returns: both types, four of today and one of three days ago.
struct DemoReturn {
    const char* pi;
    const char* orderId;
    const char* type;
    const char* status;
    int daysAgo;
    const char* time;
};

constexpr DemoReturn kDemoReturns[] = {
    {"UPI-201", "UC-SO-201", "CUSTOMER_RETURN", "RETURN_NOTIFIED", 0, "10:15:00"},
    {"UPI-202", "UC-SO-202", "RTO", "RETURN_CLOSED", 0, "11:40:00"},
    {"UPI-203", "UC-SO-203", "CUSTOMER_RETURN", "PICKUP_INITIATED", 0, "12:05:00"},
    {"UPI-204", "UC-SO-204", "RTO", "RETURN_EXPECTED", 0, "13:30:00"},
    {"UPI-205", "UC-SO-205", "CUSTOMER_RETURN", "RETURN_CLOSED", 3, "09:00:00"},
};

QString marketplaceTime(const QDate& day, const char* time) {
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + QLatin1String(time);
}

// The returns of the window in "message", of the asked "returnType" unless
// "All" (or none).
SimReply marketplaceReturns(const Json& body, SimState& state) {
    const MarketplaceWindow window(body);
    const QString type = valueText(body, "returnType");
    const bool anyType = type.isEmpty() || type == u"All";
    Json rows = Json::array();
    auto add = [&](const QString& pi, const QString& orderId, const char* returnType, const char* status,
                   const QDate& day, const char* time) {
        if (!window.takes(day) || (!anyType && type != QLatin1String(returnType))) return;
        rows.push_back({{"proformaInvoiceID", pi},
                        {"orderID", orderId},
                        {"returnType", returnType},
                        {"returnStatus", status},
                        {"createdAtLocal", marketplaceTime(day, time)}});
    };
    for (const DemoReturn& r : kDemoReturns) {
        add(QString::fromLatin1(r.pi), QString::fromLatin1(r.orderId), r.type, r.status,
            marketplaceDay(state, r.daysAgo), r.time);
    }
    for (int n = 1; n <= state.generatedMarketplaceRows; ++n) {
        add(QStringLiteral("GRPI-%1").arg(n), QStringLiteral("GRSO-%1").arg(n), n % 2 ? "CUSTOMER_RETURN" : "RTO",
            "RETURN_NOTIFIED", marketplaceDay(state, 0), "08:00:00");
    }
    return jsonReply({{"status", true}, {"message", rows}});
}

// One return's lines by "orderID", in "message"; the lines of UC-SO-204, an
// RTO not yet received, have no return id, and its second line only a sku.
SimReply marketplaceReturnDetail(const Json& body, SimState& state) {
    const QString orderId = valueText(body, "orderID");
    const QString created = marketplaceTime(marketplaceDay(state, 0), "10:15:00");
    auto line = [&](int id, const char* sku, const char* item, const char* type, const char* returnId,
                    const char* reason, const char* status) {
        return Json{{"ID", id},           {"sku", sku},
                    {"lineItem", item},   {"returnType", type},
                    {"returnID", returnId}, {"cancellationReason", reason},
                    {"createdAtLocal", created}, {"returnStatus", status}};
    };
    Json lines = Json::array();
    if (orderId == u"UC-SO-201") {
        lines.push_back(line(1, "SKU-TEA-1", "Masala Tea 250g", "CUSTOMER_RETURN", "RET-201", "Damaged in transit",
                             "RETURN_NOTIFIED"));
        lines.push_back(line(2, "SKU-MUG-2", "Ceramic Mug", "CUSTOMER_RETURN", "RET-201", "Wrong item delivered",
                             "RETURN_NOTIFIED"));
    } else if (orderId == u"UC-SO-202") {
        lines.push_back(line(3, "SKU-OIL-3", "Olive Oil 1L", "RTO", "RET-202", "Customer not available", "RETURN_CLOSED"));
    } else if (orderId == u"UC-SO-203") {
        lines.push_back(line(4, "SKU-TEA-1", "Masala Tea 250g", "CUSTOMER_RETURN", "RET-203", "Not as described",
                             "PICKUP_INITIATED"));
    } else if (orderId == u"UC-SO-204") {
        lines.push_back(line(5, "SKU-JAR-4", "Glass Jar", "RTO", "", "Address not found", "RETURN_EXPECTED"));
        lines.push_back({{"sku", "SKU-LID-5"}});
    } else if (orderId == u"UC-SO-205") {
        lines.push_back(line(6, "SKU-MUG-2", "Ceramic Mug", "CUSTOMER_RETURN", "RET-205", "Changed mind", "RETURN_CLOSED"));
    }
    return jsonReply({{"status", true}, {"message", lines}});
}

// A return closed or a pickup asked for is kept as sent, under its kind of
// `SimState::documents`. EasyEcom closes line by line: a close without its
// "items" list is refused.
SimReply marketplaceReturnClose(const Json& body, SimState& state) {
    state.documents[QStringLiteral("marketplaceReturnClose")].push_back(body);
    return statusOk("Return closed");
}

SimReply easyEcomReturnClose(const Json& body, SimState& state) {
    const auto items = body.find("items");
    if (items == body.end() || !items->is_array()) {
        return jsonReply({{"status", false}, {"message", "Items are required to close an EasyEcom return"}});
    }
    state.documents[QStringLiteral("marketplaceReturnClose")].push_back(body);
    return statusOk("Return closed");
}

SimReply marketplaceReversePickup(const Json& body, SimState& state) {
    state.documents[QStringLiteral("marketplaceReversePickup")].push_back(body);
    return statusOk("Pickup initiated");
}

}  // namespace

std::optional<bool> simOnlineOrderIsAggregator(const SimState& state, const QString& id) {
    if (const DemoOnlineOrder* demo = demoOnlineOrder(id)) return QLatin1String(demo->piType) == u"ONLINE_ORDER";
    if (const Json* arrived = arrivedOnlineOrder(state, id)) return !arrivedFromMarketplace(*arrived);
    if (id.startsWith(QLatin1String("GEN-"))) {
        const int n = id.mid(4).toInt();
        if (n >= 1 && n <= state.generatedOnlineOrders) return generatedOnlineOrder(state, n).aggregator;
    }
    const auto announced = state.documents.find(QStringLiteral("announcedOnlineOrder"));
    if (announced != state.documents.end()) {
        for (const Json& summary : announced->second) {
            if (valueText(summary, "proformaInvoiceId") == id) return true;
        }
    }
    return std::nullopt;
}

QString onlineOrderStatusNow(const SimState& state, const QString& id) {
    if (const DemoOnlineOrder* demo = demoOnlineOrder(id)) return onlineStatusOf(state, id, demo->status);
    if (id.startsWith(QLatin1String("GEN-"))) {
        const int n = id.mid(4).toInt();
        if (n >= 1 && n <= state.generatedOnlineOrders) {
            return onlineStatusOf(state, id, generatedOnlineOrder(state, n).status.toLatin1().constData());
        }
    }
    if (simOnlineOrderIsAggregator(state, id)) return onlineStatusOf(state, id, "PLACED");
    return {};
}

void markOnlineOrderBilled(SimState& state, const QString& id) {
    const std::optional<bool> aggregator = simOnlineOrderIsAggregator(state, id);
    if (!aggregator) return;
    state.documents[kOnlineStatus].push_back(
        {{"proformaInvoiceID", id}, {"orderStatus", *aggregator ? "DISPATCHED" : "INVOICED"}});
}

namespace {

// Keeps a new order of the store as arrived, numbered among the orders of
// its source: its lines the catalogue rows given (row, quantity) at the
// catalogue's prices.
const Json& keepArrivedOrder(SimState& state, qint64 storeId, const char* source, const char* prefix,
                             std::initializer_list<std::pair<int, int>> rows) {
    int n = 1;
    for (const Json& order : state.arrivedOnlineOrders) n += valueText(order, "source") == QLatin1String(source);
    const QString time = state.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    Json lines = Json::array();
    for (const auto& [row, quantity] : rows) {
        const Json product = state.data.product(row);
        const double price = QString::fromStdString(product.value("price", std::string("0"))).toDouble();
        lines.push_back({{"productID", product["productID"]}, {"name", product["productName"]}, {"price", price},
                         {"quantity", quantity}});
    }
    state.arrivedOnlineOrders.push_back({{"proformaInvoiceId", QLatin1String(prefix) + QString::number(n)},
                                         {"source", source},
                                         {"time", time},
                                         {"storeID", storeId},
                                         {"lines", lines}});
    return state.arrivedOnlineOrders.back();
}

}  // namespace

Json arrivingOnlineOrder(SimState& state, qint64 storeId) {
    const Json& order = keepArrivedOrder(state, storeId, "aggregator", "OPI-A", {{4, 2}, {3, 1}});
    const QString id = valueText(order, "proformaInvoiceId");
    Json items = Json::array();
    for (const Json& line : order["lines"]) items.push_back({{"name", line["name"]}, {"quantity", line["quantity"]}});
    const Json summary = {{"proformaInvoiceId", id},
                          {"total", arrivedTotal(order)},
                          {"channel", "swiggy"},
                          {"externalId", 5600 + id.mid(5).toInt()},
                          {"time", valueText(order, "time")}};
    return {{"summary", summary}, {"items", items}};
}

QString arriveMarketplaceOrder(SimState& state, qint64 storeId) {
    return valueText(keepArrivedOrder(state, storeId, "marketplace", "OPI-M", {{6, 2}, {8, 1}}), "proformaInvoiceId");
}

bool simIsArrivedMarketplaceOrder(const SimState& state, const QString& id) {
    const Json* arrived = arrivedOnlineOrder(state, id);
    return arrived && arrivedFromMarketplace(*arrived);
}

void registerOnlineOrderRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    const QString u = QStringLiteral("v1/urbanpiper/*/");
    table.add("POST", m + "fetchOnlineOrdersApp", chainKeyed(listedOnlineOrders));
    table.add("POST", m + "onlineSinglePIDetail", chainKeyed(onlineOrderDetail));
    table.add("POST", m + "updateOnlineOrderStatusZT", chainKeyed(onlineOrderStatus));
    table.add("POST", u + "onlineOrderStatusUpdate", chainKeyed(onlineOrderStatus));
    table.add("POST", u + "changeItemStatus", chainKeyed(itemStatus));
    table.add("POST", m + "getOnlineStoreSettingsApp", chainKeyed(webStoreSettings));
    table.add("POST", m + "estoreStatsApp", chainKeyed(webStoreStats));
    // The tracker, AWB, invoice and label calls are marketplace_label_routes.cpp's.
    table.add("POST", m + "fetchUnicommerceAllShipment", chainKeyed(marketplaceShipments));
    table.add("POST", m + "selectedShipmentToManifest", chainKeyed(marketplaceManifest));
    table.add("POST", m + "getReturnTrackerList", chainKeyed(marketplaceReturns));
    table.add("POST", m + "fetchAllEasyEcomCancellationOrder", chainKeyed(marketplaceReturns));
    table.add("POST", m + "getReturnTrackerDetail", chainKeyed(marketplaceReturnDetail));
    table.add("POST", m + "fetchUnicommerceCancellationOrder", chainKeyed(marketplaceCancellations));
    table.add("POST", m + "markSaleOrderReturnedWithInventoryType", chainKeyed(marketplaceReturnClose));
    table.add("POST", m + "markReturn", chainKeyed(easyEcomReturnClose));
    table.add("POST", m + "allocateCourierforReversePickup", chainKeyed(marketplaceReversePickup));
}

}  // namespace backoffice_sim
