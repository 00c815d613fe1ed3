// The back office's reports, computed from the orders the simulator holds: the
// daily sales summary, sales by billing user, by entity and by product; stock
// level and movement of the demo catalogue; the manufacturer filter (posted
// without a body); the e-mailed report.

#include <map>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "tools/backoffice_sim/routes/stock_level_rows.h"
#include "tools/backoffice_sim/routes/sales_report_rows.h"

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

// A request's period end as "yyyy-MM-dd HH:mm:ss"; a bare date is the whole
// day (from its first second to its last).
QString periodBound(const QString& text, bool end) {
    QString bound = text.trimmed().left(19);
    bound.replace(QLatin1Char('T'), QLatin1Char(' '));
    if (bound.size() == 10) bound += end ? QStringLiteral(" 23:59:59") : QStringLiteral(" 00:00:00");
    return bound;
}

// The back office's column of each tender the till posts.
const char* tenderColumn(const QString& paymentType) {
    static const std::map<QString, const char*> columns = {
        {QStringLiteral("PAYMENT_CASH"), "cash"},          {QStringLiteral("PAYMENT_CARD"), "card"},
        {QStringLiteral("PAYMENT_VOUCHER"), "voucher"},    {QStringLiteral("PAYMENT_CHEQUE"), "cheque"},
        {QStringLiteral("PAYMENT_NO_CHARGE"), "nocharge"}, {QStringLiteral("PAYMENT_WALLET"), "onlinewallet"},
        {QStringLiteral("PAYMENT_CREDIT"), "creditPayment"}, {QStringLiteral("PAYMENT_UPI"), "upi"},
        {QStringLiteral("PAYMENT_LOYALTY"), "Loyalty"},    {QStringLiteral("PAYMENT_CREDIT_NOTE"), "creditNote"},
        {QStringLiteral("PAYMENT_BHARATQR"), "bharatqr"},  {QStringLiteral("PAYMENT_GPAY"), "googlepay"},
        {QStringLiteral("PAYMENT_BANK_XFER"), "bankTransfer"}, {QStringLiteral("PAYMENT_VODEVEVAZAZA"), "bankUssd"},
        {QStringLiteral("PAYMENT_DURO"), "payWithDuro"}};
    const auto it = columns.find(paymentType);
    return it == columns.end() ? nullptr : it->second;
}

// The daily sales report of the orders whose local creation time falls in
// the request's period ("fromDate" to "toDate", a bare date for its whole
// day; no period: every order), of one store ("storeID", when the request
// and the order both name one) and of one device ("deviceID"; absent, null
// or "All": every device). Each tender column sums the orders' payments of
// that tender; "totalVoidAmount" sums the refunds and voids booked against
// them. A period without orders answers an empty "data".
SimReply salesSummary(const Json& body, SimState& state) {
    const QString from = periodBound(valueText(body, "fromDate"), false);
    const QString to = periodBound(valueText(body, "toDate"), true);
    const QString device = valueText(body, "deviceID");
    const bool everyDevice = device.isEmpty() || device == QLatin1String("All");
    const QString store = valueText(body, "storeID");
    SalesTotals t;
    double charges = 0, rounding = 0, voided = 0;
    qint64 voidedOrders = 0;
    std::map<std::string, double> tenders;
    for (const auto& [key, stored] : state.orders) {
        const Json& order = stored.body;
        const QString created = periodBound(valueText(order, "orderCreationTimeLocal"), false);
        if (!from.isEmpty() && created < from) continue;
        if (!to.isEmpty() && created > to) continue;
        if (!everyDevice && valueText(order, "deviceID") != device) continue;
        const QString orderStore = valueText(order, "storeID");
        if (!store.isEmpty() && !orderStore.isEmpty() && orderStore != store) continue;
        addOrder(t, order);
        if (const auto booked = state.refunds.find(key); booked != state.refunds.end() && !booked->second.empty()) {
            ++voidedOrders;
            for (const auto& refund : booked->second) voided += refund.amount;
        }
        charges += reportNumber(order, "totalChargeValue") + reportNumber(order, "totalProductLevelAdditionalCharges");
        rounding += reportNumber(order, "rounding");
        if (const auto lines = order.find("paymentList"); lines != order.end() && lines->is_array()) {
            for (const Json& line : *lines) {
                if (!line.is_object()) continue;
                if (const char* column = tenderColumn(valueText(line, "paymentType"))) {
                    tenders[column] += reportNumber(line, "amount");
                }
            }
        }
    }
    if (t.orders == 0) return jsonReply({{"status", true}, {"data", Json::array()}});
    const double atv = t.gross / static_cast<double>(t.orders);
    const double upt = t.items / static_cast<double>(t.orders);
    Json item = {{"Sales", t.net},
                 {"taxes", t.taxes},
                 {"discounts", t.discounts},
                 {"charges", charges},
                 {"roundingAmount", rounding},
                 {"grossSales", t.gross},
                 {"netSales", t.net},
                 {"totalVoidAmount", voided},
                 {"voidOrderCount", voidedOrders},
                 {"totalOnlineOrders", 0},
                 {"totalOnlineGrossAmt", 0},
                 {"totalCreditNoteGenerated", 0},
                 {"totalCreditNoteRedeem", 0},
                 {"totalSalesTransactions", t.orders},
                 {"totalItemQuantity", t.items},
                 {"totalOrderCount", t.orders},
                 {"regularOrderCount", t.orders},
                 {"averageTransactionValue", atv},
                 {"unitsPerTransaction", upt}};
    for (const char* column : {"cash", "card", "voucher", "cheque", "nocharge", "onlinewallet", "creditPayment", "upi",
                               "Loyalty", "creditNote", "ztestore", "bharatqr", "googlepay", "dynamicqr",
                               "bankTransfer", "bankUssd", "payWithDuro"}) {
        const auto it = tenders.find(column);
        item[column] = it == tenders.end() ? 0.0 : it->second;
    }
    return jsonReply({{"status", true}, {"data", Json::array({std::move(item)})}});
}

SimReply manufacturers(const SimRequest& request, const QStringList& captures, SimState&) {
    if (captures.isEmpty() || captures.first() != QString::number(DemoData::kChainId)) {
        return errorReply(404, QStringLiteral("Chain not found"));
    }
    if (!request.body.isEmpty()) return errorReply(400, QStringLiteral("This call takes no body"));
    return jsonReply({{"status", true},
                      {"data", Json::array({{{"manufacturerID", 1}, {"isActive", 1}, {"manufacturerName", "Demo Foods"}},
                                            {{"manufacturerID", 2}, {"isActive", 1}, {"manufacturerName", "Acme"}}})}});
}

// What a mail system reads as one address: a local part with no dot at
// either end and no two dots together, a domain with a dot, nothing that
// separates or breaks a header line.
bool readableAddress(const QString& address) {
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || address.size() > 254) return false;
    const QString local = address.left(at);
    if (local.startsWith(QLatin1Char('.')) || local.endsWith(QLatin1Char('.')) || local.contains(QStringLiteral(".."))) {
        return false;
    }
    const QString domain = address.mid(at + 1);
    if (domain.startsWith(QLatin1Char('.')) || domain.endsWith(QLatin1Char('.')) || !domain.contains(QLatin1Char('.'))) {
        return false;
    }
    for (const QChar c : address) {
        if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('<') || c == QLatin1Char('>')) return false;
    }
    return true;
}

// The report's totals as the back office mails them: some as numbers, some as
// numeric texts, as its reply mixes them; as words under the fault switch.
Json mailedFigures(const SalesTotals& t, bool asWords) {
    const auto text = [](double v) { return QString::number(v, 'f', 2); };
    if (asWords) {
        return {{"Sales", "twelve hundred"}, {"Discounts", "none"}, {"Net Sales", "about a thousand"},
                {"CGST", "some"}, {"SGST", "some"}, {"IGST", "nil"}, {"Rounding", "nil"},
                {"Gross Sales", "twelve hundred"}, {"Final Sales", "a thousand"}, {"Total Void", "nil"},
                {"NC Amount", "nil"}, {"Final NC Amount", "nil"}, {"Total NC Void", "nil"}};
    }
    return {{"Sales", t.net}, {"Discounts", t.discounts}, {"Net Sales", text(t.net)}, {"CGST", t.taxes / 2},
            {"SGST", text(t.taxes / 2)}, {"IGST", 0}, {"Rounding", "0.00"}, {"Gross Sales", t.gross},
            {"Final Sales", text(t.gross)}, {"Total Void", 0}, {"NC Amount", 0}, {"Final NC Amount", "0"},
            {"Total NC Void", "0"}};
}

SimReply mailReport(const Json& body, SimState& state) {
    state.mailedReports.push_back(body);
    const QString email = valueText(body, "email");
    if (email.isEmpty() && !body.contains("emailID")) {
        return jsonReply({{"status", true}, {"mailStatus", 0}, {"message", "No address"}});
    }
    // The back office mails each ";"-separated address; one it cannot read
    // refuses the whole request.
    for (const QString& address : email.split(QLatin1Char(';'))) {
        if (!readableAddress(address)) {
            return jsonReply({{"status", false}, {"mailStatus", 0}, {"message", QStringLiteral("Invalid email address: ") + address}});
        }
    }
    Json reply = {{"status", true},
                  {"mailStatus", 1},
                  {"message", "Report sent"},
                  {"data", mailedFigures(allSales(state), state.mailedReportFiguresAsWords)},
                  {"keys", Json::array({"Sales", "Net Sales", "Gross Sales"})},
                  {"storeName", "Demo Retail"},
                  {"date", valueText(body, "toDate")},
                  {"mailMessage", "Mail queued"}};
    if (state.mailedReportWithoutStatus) reply.erase("status");
    return jsonReply(std::move(reply));
}

}  // namespace

void registerReportRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("POST", m + "getDSR", chainKeyed(salesSummary));
    table.add("POST", m + "employeeSalesApp", chainKeyed(employeeSalesReport));
    table.add("POST", m + "entityWiseSalesAPP", chainKeyed(entityWiseSalesReport));
    table.add("POST", m + "productSalesApp", chainKeyed(productSalesReport));
    table.add("POST", m + "inventoryLevel", chainKeyed(stockLevelReport));
    table.add("POST", m + "stockMovementApp", chainKeyed(stockMovementReport));
    table.add("POST", m + "fetchManufacturersApp", manufacturers);
    table.add("POST", m + "mailRTP", chainKeyed(mailReport));
}

}  // namespace backoffice_sim
