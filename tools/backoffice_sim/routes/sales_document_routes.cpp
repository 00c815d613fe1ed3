// Sales orders, quotations and proforma invoices. What the terminal saves is
// kept by kind with a new id and listed back by the list calls; the detail,
// fulfilment and document calls answer from what was kept.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// Keeps the body under `kind` with the next id written under `idKey`.
Json keepDocument(SimState& state, const QString& kind, const char* idKey, const char* prefix, Json body) {
    auto& kept = state.documents[kind];
    const std::string id = std::string(prefix) + std::to_string(kept.size() + 1);
    body[idKey] = id;
    kept.push_back(body);
    return body;
}

const Json* keptDocument(const SimState& state, const QString& kind, const char* idKey, const QString& id) {
    const auto it = state.documents.find(kind);
    if (it == state.documents.end()) return nullptr;
    for (const Json& document : it->second) {
        if (valueText(document, idKey) == id) return &document;
    }
    return nullptr;
}

Json keptList(const SimState& state, const QString& kind) {
    const auto it = state.documents.find(kind);
    return it == state.documents.end() ? Json::array() : Json(it->second);
}

// ---- what happened to a sales order after it was created ----
//
// Fulfilments, invoices and returns are kept as posted, with the ids and
// times the back office gives them; the detail and the fulfilment list are
// worked out from them at every call. A return waits for approval
// ("approvalStatus" PENDING) until a test sets it in the kept record; only
// approved returns take units back.

std::vector<Json> keptOf(const SimState& state, const QString& kind, const char* key, const QString& value) {
    std::vector<Json> out;
    const auto it = state.documents.find(kind);
    if (it == state.documents.end()) return out;
    for (const Json& document : it->second) {
        if (valueText(document, key) == value) out.push_back(document);
    }
    return out;
}

QString localTimeText(const SimState& state) {
    return state.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The units of a posted product list by line number ("orderSubID" and
// "quantity"), the same line summed.
std::map<qint64, double> unitsByLine(const Json& products) {
    std::map<qint64, double> out;
    if (!products.is_array()) return out;
    for (const Json& product : products) {
        out[std::llround(numberAt(product, "orderSubID"))] += numberAt(product, "quantity");
    }
    return out;
}

double sumOf(const std::map<qint64, double>& units) {
    double sum = 0;
    for (const auto& [line, quantity] : units) sum += quantity;
    return sum;
}

bool isApproved(const Json& entry) { return valueText(entry, "approvalStatus").trimmed().toUpper() == "APPROVED"; }

// A return takes handed-over units back when it names the fulfilment they
// left with; an invoiced order's units not yet handed over go back through
// its invoice with no fulfilment named, like an unfulfilled return.
bool returnsFulfilledUnits(const Json& entry) {
    const QString type = valueText(entry, "returnType").trimmed().toUpper();
    return (type == "FULFILLED" || type == "INVOICED") && !valueText(entry, "fulfillmentID").isEmpty();
}

// A posted line as the back office keeps it: line numbers (posted as reals)
// as whole numbers, and flags (posted as booleans) as 0 or 1.
Json withWholeNumbers(Json line) {
    for (const char* key : {"orderSubID", "productID", "variantID", "batchVariantID", "bundleID", "bundleSubID"}) {
        const auto it = line.find(key);
        if (it != line.end() && it->is_number()) *it = std::llround(it->get<double>());
    }
    for (auto& [key, value] : line.items()) {
        if (value.is_boolean()) value = value.get<bool>() ? 1 : 0;
    }
    return line;
}

struct OrderRecords {
    std::vector<Json> fulfilments;
    std::vector<Json> invoices;
    std::vector<Json> returns;
    // What credit settlements paid of the order's credit, and the tenders of
    // those that settled this order alone.
    double creditSettled = 0;
    std::vector<Json> settlementTenders;
};

OrderRecords recordsOf(const SimState& state, const QString& orderId) {
    OrderRecords records{keptOf(state, QStringLiteral("fulfillment"), "salesOrderID", orderId),
                         keptOf(state, QStringLiteral("salesOrderInvoice"), "salesOrderID", orderId),
                         keptOf(state, QStringLiteral("salesOrderReturn"), "salesOrderID", orderId)};
    if (const auto settled = state.creditSettled.find(orderId); settled != state.creditSettled.end()) {
        records.creditSettled = settled->second;
    }
    for (const Json& settlement : state.creditSettlements) {
        const Json ids = settlement.value("salesOrderIDArray", Json::array());
        if (!ids.is_array() || ids.size() != 1 || !ids[0].is_string() || ids[0].get<std::string>() != orderId.toStdString()) {
            continue;
        }
        for (const Json& tender : settlement.value("paymentList", Json::array())) records.settlementTenders.push_back(tender);
    }
    return records;
}

// The order's tenders as the back office shows them after its credit
// settlements: the credit lowered by what was settled (gone once settled in
// full) and the settling tenders after it.
Json paymentsOf(const Json& order, const OrderRecords& records) {
    Json payments = Json::array();
    double settled = records.creditSettled;
    for (const Json& payment : order.value("paymentList", Json::array())) {
        double amount = numberAt(payment, "amount");
        if (valueText(payment, "paymentType") == QLatin1String("PAYMENT_CREDIT") && settled > 0) {
            const double share = std::min(settled, amount);
            settled -= share;
            amount = std::round((amount - share) * 100) / 100;
            if (amount <= 0) continue;
        }
        payments.push_back({{"paymentType", payment.value("paymentType", Json(""))},
                            {"amount", amount == numberAt(payment, "amount") ? payment.value("amount", Json(0)) : Json(amount)},
                            {"transactionType", payment.value("transactionType", Json(nullptr))}});
    }
    for (const Json& tender : records.settlementTenders) {
        payments.push_back({{"paymentType", tender.value("paymentType", Json(""))},
                            {"amount", tender.value("amount", Json(0))},
                            {"transactionType", "CREDIT_SETTLEMENT"}});
    }
    return payments;
}

bool fulfilmentInvoiced(const OrderRecords& records, const QString& fulfilmentId) {
    for (const Json& invoice : records.invoices) {
        const QString named = valueText(invoice, "fulfillmentID");
        if (named.isEmpty() || named == fulfilmentId) return true;
    }
    return false;
}

double returnedFrom(const OrderRecords& records, const QString& fulfilmentId) {
    double sum = 0;
    for (const Json& entry : records.returns) {
        if (isApproved(entry) && returnsFulfilledUnits(entry) && valueText(entry, "fulfillmentID") == fulfilmentId) {
            sum += std::fabs(numberAt(entry, "quantityOrdered"));
        }
    }
    return sum;
}

// A line's unit price as the order was posted, for the value of fulfilled
// and returned units.
double unitPrice(const Json& order, qint64 line) {
    for (const Json& posted : order.value("productsList", Json::array())) {
        if (std::llround(numberAt(posted, "orderSubID")) == line) return numberAt(posted, "productActualPrice");
    }
    return 0;
}

double valueOf(const Json& order, const std::map<qint64, double>& units) {
    double sum = 0;
    for (const auto& [line, quantity] : units) sum += unitPrice(order, line) * quantity;
    return sum;
}

// One fulfilment as the order's detail and the fulfilment list give it.
Json fulfilmentRecord(const Json& order, const OrderRecords& records, const Json& kept) {
    const QString id = valueText(kept, "fulfillmentID");
    const std::map<qint64, double> units = unitsByLine(kept.value("productsList", Json::array()));
    Json lines = Json::array();
    for (const Json& posted : order.value("productsList", Json::array())) {
        const auto it = units.find(std::llround(numberAt(posted, "orderSubID")));
        if (it == units.end()) continue;
        Json line = withWholeNumbers(posted);
        line["fulfilledQuantity"] = it->second;
        lines.push_back(std::move(line));
    }
    const bool invoiced = fulfilmentInvoiced(records, id);
    return {{"ID", kept.value("ID", Json(0))},
            {"fulfillmentID", id.toStdString()},
            {"salesOrderID", kept.value("salesOrderID", Json(""))},
            {"fulfilledOrderID", kept.value("fulfilledOrderID", Json(nullptr))},
            {"deliveryPlanID", kept.value("deliveryPlanID", Json(nullptr))},
            {"invoiceStatus", invoiced ? "INVOICED" : "PENDING"},
            {"fulfilledQuantity", sumOf(units)},
            {"quantityReturned", returnedFrom(records, id)},
            {"grossFulfillmentValue", valueOf(order, units)},
            {"fulfillmentTimeLocal", kept.value("fulfillmentTimeLocal", Json(nullptr))},
            {"billingUsername", order.value("billingUsername", Json(nullptr))},
            {"fulfillmentRemarks", kept.value("remarks", Json(nullptr))},
            {"storeID", kept.value("storeID", order.value("storeID", Json(0)))},
            {"fulfillmentDetail", std::move(lines)}};
}

// Units of the order's lines by line number, summed over the approved
// returns of units never handed over, or over every fulfilment.
std::map<qint64, double> unfulfilledReturnedByLine(const OrderRecords& records) {
    std::map<qint64, double> out;
    for (const Json& entry : records.returns) {
        if (!isApproved(entry) || returnsFulfilledUnits(entry)) continue;
        for (const auto& [line, quantity] : unitsByLine(entry.value("products", Json::array()))) out[line] += quantity;
    }
    return out;
}

std::map<qint64, double> fulfilledByLine(const std::vector<Json>& fulfilments) {
    std::map<qint64, double> out;
    for (const Json& kept : fulfilments) {
        for (const auto& [line, quantity] : unitsByLine(kept.value("productsList", Json::array()))) out[line] += quantity;
    }
    return out;
}

// The summary as posted, with the customer's name and phone taken from the
// first customer and the invoice state the order has come to.
Json summaryOf(const Json& order, const OrderRecords& records) {
    Json summary = order;
    summary.erase("productsList");
    summary.erase("paymentList");
    summary.erase("deliveryPlanDetails");
    const Json customers = order.value("customers", Json::array());
    if (!summary.contains("customerName") && customers.is_array() && !customers.empty() && customers[0].is_object()) {
        const Json& first = customers[0];
        const QString name = (valueText(first, "firstName") + " " + valueText(first, "lastName")).trimmed();
        if (!name.isEmpty()) summary["customerName"] = name.toStdString();
        if (!valueText(first, "phone").isEmpty()) summary["customerPhone"] = first["phone"];
    }
    summary.erase("customers");
    bool whole = false;
    for (const Json& invoice : records.invoices) whole = whole || valueText(invoice, "fulfillmentID").isEmpty();
    summary["invoiceStatus"] = whole ? "INVOICED" : (records.invoices.empty() ? "PENDING" : "PARTIALLY_INVOICED");
    if (records.creditSettled > 0) {
        bool credit = false;
        for (const Json& payment : paymentsOf(order, records)) {
            credit = credit || valueText(payment, "paymentType") == QLatin1String("PAYMENT_CREDIT");
        }
        if (!credit) summary["paymentStatus"] = "PAID";
    }
    return summary;
}

// The orders of the body's "storeID" whose "posDate" (its day) lies from
// "fromDate" to "toDate", both days included, each as its summary.
SimReply salesOrders(const Json& body, SimState& state) {
    const QString store = valueText(body, "storeID");
    const QString from = valueText(body, "fromDate");
    const QString to = valueText(body, "toDate");
    Json rows = Json::array();
    const auto it = state.documents.find(QStringLiteral("salesOrder"));
    if (it != state.documents.end()) {
        for (const Json& order : it->second) {
            if (valueText(order, "storeID") != store) continue;
            const QString day = valueText(order, "posDate").left(10);
            if (day < from || day > to) continue;
            rows.push_back(summaryOf(order, recordsOf(state, valueText(order, "salesOrderID"))));
        }
    }
    return jsonReply({{"status", true}, {"data", std::move(rows)}});
}

Json deliveryPlansOf(const Json& order, const OrderRecords& records) {
    Json plans = Json::array();
    const Json posted = order.value("deliveryPlanDetails", Json::array());
    if (!posted.is_array()) return plans;
    for (std::size_t i = 0; i < posted.size(); ++i) {
        const Json& plan = posted[i];
        const QString id = valueText(order, "salesOrderID") + "-DP-" + QString::number(i + 1);
        std::vector<Json> delivered;
        for (const Json& kept : records.fulfilments) {
            if (valueText(kept, "deliveryPlanID") == id) delivered.push_back(kept);
        }
        const std::map<qint64, double> fulfilled = fulfilledByLine(delivered);
        // Units returned from the plan before delivery leave it.
        std::map<qint64, double> withdrawn;
        for (const Json& entry : records.returns) {
            if (!isApproved(entry) || returnsFulfilledUnits(entry) || valueText(entry, "deliveryPlanID") != id) continue;
            for (const auto& [line, quantity] : unitsByLine(entry.value("products", Json::array()))) withdrawn[line] += quantity;
        }
        Json items = Json::array();
        double planned = 0, done = 0;
        for (const Json& product : plan.value("productsList", Json::array())) {
            const qint64 line = std::llround(numberAt(product, "orderSubID"));
            const auto f = fulfilled.find(line);
            const double got = f == fulfilled.end() ? 0 : f->second;
            const auto w = withdrawn.find(line);
            const double plannedHere =
                std::max(0.0, numberAt(product, "plannedQuantity") - (w == withdrawn.end() ? 0 : w->second));
            Json item = {{"orderSubID", line}, {"plannedQuantity", plannedHere}, {"fulfilledQuantity", got}};
            for (const Json& orderLine : order.value("productsList", Json::array())) {
                if (std::llround(numberAt(orderLine, "orderSubID")) != line) continue;
                const Json whole = withWholeNumbers(orderLine);
                for (const char* key : {"productID", "productName", "batchVariantID", "bundleID", "bundleSubID",
                                        "bundleName", "bundleAppliedQuantity"}) {
                    if (whole.contains(key)) item[key] = whole[key];
                }
            }
            planned += plannedHere;
            done += got;
            items.push_back(std::move(item));
        }
        plans.push_back({{"ID", i + 1},
                         {"deliveryPlanID", id.toStdString()},
                         {"deliveryID", plan.value("deliveryID", Json(0))},
                         {"deliveryDueDate", plan.value("deliveryDueDate", Json(nullptr))},
                         {"deliverySlot", plan.value("deliverySlot", Json(nullptr))},
                         {"plannedQuantity", planned},
                         {"fulfilledQuantity", done},
                         {"planStatus", done >= planned && planned > 0 ? "FULFILLED" : "PENDING"},
                         {"planRemarks", plan.value("planRemarks", Json(nullptr))},
                         {"detail", std::move(items)}});
    }
    return plans;
}

SimReply salesOrderDetail(const Json& body, SimState& state) {
    const Json* order = keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", valueText(body, "salesOrderID"));
    if (!order) return errorReply(404, QStringLiteral("Sales order not found"));
    const OrderRecords records = recordsOf(state, valueText(*order, "salesOrderID"));
    const std::map<qint64, double> fulfilled = fulfilledByLine(records.fulfilments);
    const std::map<qint64, double> cancelled = unfulfilledReturnedByLine(records);
    Json lines = Json::array();
    for (const Json& posted : order->value("productsList", Json::array())) {
        Json line = withWholeNumbers(posted);
        const qint64 number = std::llround(numberAt(posted, "orderSubID"));
        const auto f = fulfilled.find(number);
        const auto c = cancelled.find(number);
        const double gone = c == cancelled.end() ? 0 : c->second;
        line["fulfilledQuantity"] = f == fulfilled.end() ? 0.0 : f->second;
        // Units returned before they were handed over are no longer ordered.
        line["quantityOrdered"] = std::max(0.0, numberAt(posted, "quantityOrdered") - gone);
        line["quantityCancelled"] = gone;
        lines.push_back(std::move(line));
    }
    Json payments = paymentsOf(*order, records);
    Json fulfilments = Json::array();
    for (const Json& kept : records.fulfilments) fulfilments.push_back(fulfilmentRecord(*order, records, kept));
    Json invoices = Json::array();
    for (const Json& invoice : records.invoices) {
        invoices.push_back({{"invoiceNumber", invoice.value("invoiceNumber", Json(nullptr))},
                            {"fulfillmentID", invoice.value("fulfillmentID", Json(nullptr))}});
    }
    Json returns = Json::array();
    for (Json entry : records.returns) {
        entry.erase("products");
        returns.push_back(std::move(entry));
    }
    return jsonReply({{"status", true},
                      {"data",
                       {{"summary", summaryOf(*order, records)},
                        {"detail", std::move(lines)},
                        {"payments", std::move(payments)},
                        {"salesOrderFulfillments", std::move(fulfilments)},
                        {"salesOrderInvoices", std::move(invoices)},
                        {"returnSalesOrders", std::move(returns)},
                        {"deliveryPlans", deliveryPlansOf(*order, records)}}}});
}

Json* keptQuotation(SimState& state, const QString& id) {
    auto& kept = state.documents[QStringLiteral("quotation")];
    for (Json& quotation : kept) {
        if (valueText(quotation, "salesQuotationID") == id) return &quotation;
    }
    return nullptr;
}

SimReply createSalesOrder(const SimRequest& request, const Json& body, SimState& state) {
    // A repeat under a kept "Idempotency-Key" (a retry after a lost answer)
    // gets the first answer and keeps nothing; another order under it is refused.
    const QString key = QString::fromUtf8(request.header("Idempotency-Key").trimmed());
    if (!key.isEmpty()) {
        if (const auto first = state.salesOrderKeys.find(key); first != state.salesOrderKeys.end()) {
            if (first->second.first != body) {
                return jsonReply({{"status", false}, {"message", "A different sales order was already saved under this key"}});
            }
            return jsonReply(first->second.second);
        }
    }
    // A sales order made from a quotation uses it up.
    const QString source = valueText(body, "salesQuotationID");
    if (!source.isEmpty()) {
        if (Json* quotation = keptQuotation(state, source)) (*quotation)["status"] = "PROCESSED";
    }
    const Json kept = keepDocument(state, QStringLiteral("salesOrder"), "salesOrderID", "SO-", body);
    const Json answer = {{"status", true}, {"message", "Sales order created"}, {"data", {{"salesOrderID", kept["salesOrderID"]}}}};
    if (!key.isEmpty()) state.salesOrderKeys[key] = {body, answer};
    return jsonReply(answer);
}

Json refusal(const QString& message) { return {{"status", false}, {"message", message.toStdString()}}; }

// Only the fulfilments of the order asked for, "limit" of them from
// "offset" on ("limit" absent or below 1: all); "count" is all of them.
SimReply fulfillments(const Json& body, SimState& state) {
    const QString orderId = valueText(body, "salesOrderID");
    const Json* order = keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", orderId);
    const OrderRecords records = recordsOf(state, orderId);
    const auto offset = static_cast<std::size_t>(std::max<qint64>(0, std::llround(numberAt(body, "offset"))));
    const qint64 limit = std::llround(numberAt(body, "limit"));
    Json rows = Json::array();
    for (std::size_t i = offset; i < records.fulfilments.size(); ++i) {
        if (limit > 0 && rows.size() >= static_cast<std::size_t>(limit)) break;
        Json row = fulfilmentRecord(order ? *order : Json::object(), records, records.fulfilments[i]);
        row.erase("fulfillmentDetail");
        rows.push_back(std::move(row));
    }
    return jsonReply({{"status", true}, {"data", {{"rows", std::move(rows)}, {"count", records.fulfilments.size()}}}});
}

// Units of each line returned from this fulfilment by approved returns.
std::map<qint64, double> returnedByLine(const OrderRecords& records, const QString& fulfilmentId) {
    std::map<qint64, double> out;
    for (const Json& entry : records.returns) {
        if (!isApproved(entry) || !returnsFulfilledUnits(entry) || valueText(entry, "fulfillmentID") != fulfilmentId) continue;
        for (const auto& [line, quantity] : unitsByLine(entry.value("products", Json::array()))) out[line] += quantity;
    }
    return out;
}

// One fulfilment: "summary" as its list row, "detail" one entry per line it
// handed over, bundle lines with their bundle, instance and name; money in
// proportion to the line as it was posted.
// A line's tax as the office books it: its "totalTaxValue", else the sum of
// the "taxes" the till sent with it (a till's order line carries no total).
double lineTaxOf(const Json& line) {
    bool present = false;
    const double total = numberAt(line, "totalTaxValue", &present);
    if (present) return total;
    double sum = 0;
    const Json taxes = line.value("taxes", Json::array());
    if (taxes.is_array()) {
        for (const Json& tax : taxes) sum += numberAt(tax, "taxValue");
    }
    return sum;
}

SimReply fulfillmentDetail(const Json& body, SimState& state) {
    const Json* kept =
        keptDocument(state, QStringLiteral("fulfillment"), "fulfillmentID", valueText(body, "fulfillmentID"));
    // An unknown fulfilment has no summary and no lines.
    if (!kept) return jsonReply({{"status", true}, {"data", {{"detail", Json::array()}}}});
    const QString orderId = valueText(*kept, "salesOrderID");
    const Json* order = keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", orderId);
    const Json posted = order ? *order : Json::object();
    const OrderRecords records = recordsOf(state, orderId);
    Json summary = fulfilmentRecord(posted, records, *kept);
    summary.erase("fulfillmentDetail");
    const QString id = valueText(*kept, "fulfillmentID");
    const std::map<qint64, double> units = unitsByLine(kept->value("productsList", Json::array()));
    const std::map<qint64, double> back = returnedByLine(records, id);
    Json detail = Json::array();
    qint64 sub = 0;
    for (const Json& line : posted.value("productsList", Json::array())) {
        const qint64 number = std::llround(numberAt(line, "orderSubID"));
        const auto it = units.find(number);
        if (it == units.end()) continue;
        const Json whole = withWholeNumbers(line);
        const double ordered = numberAt(line, "quantityOrdered");
        const double share = ordered > 0 ? it->second / ordered : 0;
        const auto returned = back.find(number);
        Json item = {{"fulfillmentSubID", ++sub},
                     {"orderSubID", number},
                     {"productID", whole.value("productID", Json(0))},
                     {"batchVariantID", whole.value("batchVariantID", Json(0))},
                     {"productName", line.value("productName", Json(""))},
                     {"soldIn", line.value("displayUnitName", Json(nullptr))},
                     {"productActualPrice", numberAt(line, "productActualPrice")},
                     {"quantityOrdered", ordered},
                     {"fulfilledQuantity", it->second},
                     {"quantityReturned", returned == back.end() ? 0.0 : returned->second},
                     {"itemSales", numberAt(line, "productActualPrice") * it->second},
                     {"totalTaxValue", lineTaxOf(line) * share},
                     {"totalChargeValue", numberAt(line, "totalChargeValue") * share},
                     {"discountTotalValue", numberAt(line, "discountTotalValue") * share},
                     {"taxNames", line.value("taxNames", Json(nullptr))}};
        for (const char* key : {"bundleID", "bundleSubID", "bundleName"}) {
            if (whole.contains(key)) item[key] = whole[key];
        }
        detail.push_back(std::move(item));
    }
    return jsonReply({{"status", true}, {"data", {{"summary", std::move(summary)}, {"detail", std::move(detail)}}}});
}

// A fulfilment is kept only when every line it names is a line of its order
// and hands over no more than that line has not yet handed over; otherwise
// the back office refuses it whole ("status" false) and keeps nothing.
SimReply fulfillSalesOrder(const Json& body, SimState& state) {
    const QString orderId = valueText(body, "salesOrderID");
    const Json* order = keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", orderId);
    if (!order) return jsonReply(refusal(QStringLiteral("Sales order not found")));
    const OrderRecords records = recordsOf(state, orderId);
    const std::map<qint64, double> fulfilled = fulfilledByLine(records.fulfilments);
    const std::map<qint64, double> cancelled = unfulfilledReturnedByLine(records);
    std::map<qint64, double> open;
    for (const Json& posted : order->value("productsList", Json::array())) {
        const qint64 line = std::llround(numberAt(posted, "orderSubID"));
        const auto f = fulfilled.find(line);
        const auto c = cancelled.find(line);
        open[line] = numberAt(posted, "quantityOrdered") - (c == cancelled.end() ? 0 : c->second) -
                     (f == fulfilled.end() ? 0 : f->second);
    }
    for (const auto& [line, quantity] : unitsByLine(body.value("productsList", Json::array()))) {
        const auto it = open.find(line);
        if (it == open.end()) {
            return jsonReply(refusal(QStringLiteral("Line %1 is not a line of sales order %2").arg(line).arg(orderId)));
        }
        // Quantities travel with at most 4 decimals.
        if (quantity > it->second + 5e-5) {
            return jsonReply(refusal(QStringLiteral("Line %1 has only %2 units left to fulfil")
                                         .arg(line)
                                         .arg(std::max(0.0, it->second))));
        }
    }
    Json fulfilment = body;
    const std::size_t number = state.documents[QStringLiteral("fulfillment")].size() + 1;
    fulfilment["ID"] = number;
    fulfilment["fulfilledOrderID"] = "FO-" + std::to_string(number);
    fulfilment["fulfillmentTimeLocal"] = localTimeText(state).toStdString();
    keepDocument(state, QStringLiteral("fulfillment"), "fulfillmentID", "F-", std::move(fulfilment));
    return statusOk("Fulfilment recorded");
}

SimReply invoiceSalesOrder(const Json& body, SimState& state) {
    if (!keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", valueText(body, "salesOrderID"))) {
        return errorReply(404, QStringLiteral("Sales order not found"));
    }
    keepDocument(state, QStringLiteral("salesOrderInvoice"), "invoiceNumber", "INV-",
                 {{"salesOrderID", body.value("salesOrderID", Json(nullptr))},
                  {"fulfillmentID", body.value("fulfillmentID", Json(nullptr))}});
    return statusOk("Sales order invoiced");
}

// The order a return belongs to: the one it names, else (an invoiced
// return names only its sale) the order whose fulfilment recorded that sale.
QString orderOfReturn(const Json& body, const SimState& state) {
    const QString named = valueText(body, "salesOrderID");
    if (!named.isEmpty()) return named;
    const QString sale = valueText(body, "orderID");
    for (const Json& kept : keptOf(state, QStringLiteral("fulfillment"), "fulfilledOrderID", sale)) {
        return valueText(kept, "salesOrderID");
    }
    for (const Json& invoice : keptOf(state, QStringLiteral("salesOrderInvoice"), "invoiceNumber", sale)) {
        return valueText(invoice, "salesOrderID");
    }
    return {};
}

// The fulfilment a return takes its units from: the one it names, else the
// one whose sale it names; none for units not yet handed over.
Json fulfilmentOfReturn(const Json& body, const SimState& state) {
    const QString named = valueText(body, "fulfillmentID");
    if (!named.isEmpty()) return named.toStdString();
    const QString sale = valueText(body, "orderID");
    if (sale.isEmpty()) return nullptr;
    for (const Json& kept : keptOf(state, QStringLiteral("fulfillment"), "fulfilledOrderID", sale)) {
        return kept.value("fulfillmentID", Json(nullptr));
    }
    return nullptr;
}

bool isRejected(const Json& entry) { return valueText(entry, "approvalStatus").trimmed().toUpper() == "REJECTED"; }

// What each line of a return's source still has: a pending return holds its
// units as an approved one does, a rejected one gives them back. Undelivered
// units are the ordered less the handed-over and those returned before
// delivery, on a plan at most its open units; a fulfilment's are what it
// handed over less what was returned from it.
std::map<qint64, double> stillReturnable(const Json& order, const OrderRecords& records, const Json& fulfilmentId,
                                         const QString& planId) {
    std::map<qint64, double> open;
    if (fulfilmentId.is_string()) {
        const QString id = QString::fromStdString(fulfilmentId.get<std::string>());
        for (const Json& kept : records.fulfilments) {
            if (valueText(kept, "fulfillmentID") != id) continue;
            for (const auto& [line, quantity] : unitsByLine(kept.value("productsList", Json::array()))) open[line] += quantity;
        }
        for (const Json& entry : records.returns) {
            if (isRejected(entry) || valueText(entry, "fulfillmentID") != id) continue;
            for (const auto& [line, quantity] : unitsByLine(entry.value("products", Json::array()))) open[line] -= quantity;
        }
        return open;
    }
    const std::map<qint64, double> fulfilled = fulfilledByLine(records.fulfilments);
    std::map<qint64, double> withdrawn;
    std::map<qint64, double> withdrawnFromPlan;
    for (const Json& entry : records.returns) {
        if (isRejected(entry) || returnsFulfilledUnits(entry)) continue;
        const bool fromPlan = !planId.isEmpty() && valueText(entry, "deliveryPlanID") == planId;
        for (const auto& [line, quantity] : unitsByLine(entry.value("products", Json::array()))) {
            withdrawn[line] += quantity;
            if (fromPlan) withdrawnFromPlan[line] += quantity;
        }
    }
    const auto at = [](const std::map<qint64, double>& units, qint64 line) {
        const auto it = units.find(line);
        return it == units.end() ? 0.0 : it->second;
    };
    for (const Json& posted : order.value("productsList", Json::array())) {
        const qint64 line = std::llround(numberAt(posted, "orderSubID"));
        open[line] = numberAt(posted, "quantityOrdered") - at(fulfilled, line) - at(withdrawn, line);
    }
    if (planId.isEmpty()) return open;
    const Json plans = order.value("deliveryPlanDetails", Json::array());
    std::map<qint64, double> onPlan;
    for (std::size_t i = 0; plans.is_array() && i < plans.size(); ++i) {
        if (valueText(order, "salesOrderID") + "-DP-" + QString::number(i + 1) != planId) continue;
        std::vector<Json> delivered;
        for (const Json& kept : records.fulfilments) {
            if (valueText(kept, "deliveryPlanID") == planId) delivered.push_back(kept);
        }
        const std::map<qint64, double> handed = fulfilledByLine(delivered);
        for (const Json& product : plans[i].value("productsList", Json::array())) {
            const qint64 line = std::llround(numberAt(product, "orderSubID"));
            onPlan[line] = numberAt(product, "plannedQuantity") - at(handed, line) - at(withdrawnFromPlan, line);
        }
    }
    for (auto& [line, quantity] : open) quantity = std::min(quantity, at(onPlan, line));
    return open;
}

// A return is kept only under a refund order id the back office has not
// seen, and only when no line gives back more than its source still has;
// otherwise it is refused whole and nothing is kept.
SimReply createReturn(const Json& body, SimState& state) {
    const QString orderId = orderOfReturn(body, state);
    const Json* order = keptDocument(state, QStringLiteral("salesOrder"), "salesOrderID", orderId);
    if (!order) return errorReply(404, QStringLiteral("Sales order not found"));
    const QString refundId = valueText(body, "refundOrderID").trimmed();
    for (const Json& kept : state.documents[QStringLiteral("salesOrderReturn")]) {
        if (!refundId.isEmpty() && valueText(kept, "refundOrderID").trimmed() == refundId) {
            return jsonReply(refusal(QStringLiteral("Refund order id already exist")));
        }
    }
    const Json fulfilmentId = fulfilmentOfReturn(body, state);
    const std::map<qint64, double> units = unitsByLine(body.value("products", Json::array()));
    const std::map<qint64, double> open =
        stillReturnable(*order, recordsOf(state, orderId), fulfilmentId, valueText(body, "deliveryPlanID"));
    for (const auto& [line, quantity] : units) {
        const auto it = open.find(line);
        if (it == open.end()) {
            return jsonReply(refusal(QStringLiteral("Line %1 is not a line of sales order %2").arg(line).arg(orderId)));
        }
        // Quantities travel with at most 4 decimals.
        if (quantity > it->second + 5e-5) {
            return jsonReply(refusal(QStringLiteral("Line %1 has only %2 units left to return")
                                         .arg(line)
                                         .arg(std::max(0.0, it->second))));
        }
    }
    const double value = valueOf(*order, units);
    auto& kept = state.documents[QStringLiteral("salesOrderReturn")];
    // Returns come back negative, as the back office books them.
    kept.push_back({{"ID", kept.size() + 1},
                    {"refundOrderID", body.value("refundOrderID", Json(nullptr))},
                    {"salesOrderID", orderId.toStdString()},
                    {"fulfillmentID", fulfilmentId},
                    {"deliveryPlanID", body.value("deliveryPlanID", Json(nullptr))},
                    {"returnType", body.value("operationType", Json(""))},
                    {"quantityOrdered", -sumOf(units)},
                    {"grossBill", -value},
                    {"payableAmount", -value},
                    {"salesOrderCreationTimeLocal", localTimeText(state).toStdString()},
                    {"approvalStatus", "PENDING"},
                    {"orderStatus", "PENDING"},
                    {"approvalUser", nullptr},
                    {"approvalRemarks", nullptr},
                    {"approvalTimeLocal", nullptr},
                    {"products", body.value("products", Json::array())}});
    return statusOk("Return recorded");
}

// Processing a return books its refund once: only an approved return whose
// refund is still pending is processed, with tenders adding up to no more
// than its refund (|"payableAmount"|, in hundredths); the actions and the
// tenders are kept on the return, which turns "COMPLETED", and one record of
// the processing is kept under "salesOrderReturnProcessing". A return
// already processed answers success and records nothing, so a resend of a
// post whose answer was lost books nothing twice.
SimReply processReturn(const Json& body, SimState& state) {
    const QString refundId = valueText(body, "refundOrderID").trimmed();
    auto& kept = state.documents[QStringLiteral("salesOrderReturn")];
    const auto entry = std::find_if(kept.begin(), kept.end(), [&refundId](const Json& r) {
        return !refundId.isEmpty() && valueText(r, "refundOrderID").trimmed() == refundId;
    });
    if (entry == kept.end()) return jsonReply(refusal(QStringLiteral("Return not found")));
    if (valueText(*entry, "orderStatus").trimmed().toUpper() != "PENDING") {
        return jsonReply({{"status", true}, {"message", "Return already processed"}});
    }
    if (!isApproved(*entry)) return jsonReply(refusal(QStringLiteral("Return is not approved yet")));
    const Json payments = body.value("paymentList", Json::array());
    if (!payments.is_array()) return jsonReply(refusal(QStringLiteral("paymentList must be a list")));
    long long paidMinor = 0;
    for (const Json& payment : payments) {
        const long long minor = std::llround(numberAt(payment, "amount") * 100);
        if (minor <= 0) return jsonReply(refusal(QStringLiteral("A refund tender must be above 0")));
        paidMinor += minor;
    }
    const long long refundMinor = std::llround(std::fabs(numberAt(*entry, "payableAmount")) * 100);
    if (paidMinor > refundMinor) {
        return jsonReply(refusal(QStringLiteral("The refund tenders add up to more than the return's refund of %1")
                                     .arg(static_cast<double>(refundMinor) / 100.0, 0, 'f', 2)));
    }
    (*entry)["actions"] = body.value("actions", Json::array());
    (*entry)["paymentList"] = payments;
    (*entry)["orderStatus"] = "COMPLETED";
    (*entry)["processedTimeLocal"] = localTimeText(state).toStdString();
    state.documents[QStringLiteral("salesOrderReturnProcessing")].push_back(
        {{"refundOrderID", refundId.toStdString()},
         {"actions", body.value("actions", Json::array())},
         {"paymentList", payments},
         {"refundAmount", static_cast<double>(paidMinor) / 100.0}});
    return statusOk("Return processed successfully");
}

// A quotation's day: its "posDate", else the day of its local creation time.
QString quotationDay(const Json& quotation) {
    const QString day = valueText(quotation, "posDate");
    return (day.isEmpty() ? valueText(quotation, "salesQuotationCreationTimeLocal") : day).left(10);
}

// The quotations of the body's store whose day lies in the range (days
// "yyyy-MM-dd", which compare as text), in the order they were saved.
SimReply quotations(const Json& body, SimState& state) {
    const QString store = valueText(body, "storeID");
    const QString from = valueText(body, "fromDate");
    const QString to = valueText(body, "toDate");
    Json out = Json::array();
    for (const Json& quotation : keptList(state, QStringLiteral("quotation"))) {
        if (!store.isEmpty() && store != QLatin1String("0") && valueText(quotation, "storeID") != store) continue;
        const QString day = quotationDay(quotation);
        if (!from.isEmpty() && day < from) continue;
        if (!to.isEmpty() && day > to) continue;
        Json row = quotation;
        row.erase("productsList");
        out.push_back(std::move(row));
    }
    return jsonReply({{"status", true}, {"data", std::move(out)}});
}

SimReply quotationDetail(const Json& body, SimState& state) {
    const Json* kept =
        keptDocument(state, QStringLiteral("quotation"), "salesQuotationID", valueText(body, "salesQuotationID"));
    if (!kept) return jsonReply(refusal(QStringLiteral("Sales quotation not found")));
    Json summary = *kept;
    summary.erase("productsList");
    Json lines = Json::array();
    for (const Json& posted : kept->value("productsList", Json::array())) lines.push_back(withWholeNumbers(posted));
    return jsonReply({{"status", true}, {"data", {{"summary", std::move(summary)}, {"detail", std::move(lines)}}}});
}

// The terminal names its quotations ("SQ-" + chain + time); one without a
// name gets the next number.
SimReply createQuotation(const Json& body, SimState& state) {
    const QString id = valueText(body, "salesQuotationID");
    if (id.isEmpty()) {
        keepDocument(state, QStringLiteral("quotation"), "salesQuotationID", "SQ-", body);
    } else {
        state.documents[QStringLiteral("quotation")].push_back(body);
    }
    return statusOk("Quotation saved");
}

// An edit replaces the kept quotation, keeping what the back office set on
// it (its status and approval); one it does not hold is kept as sent.
SimReply updateQuotation(const Json& body, SimState& state) {
    Json* kept = keptQuotation(state, valueText(body, "salesQuotationID"));
    if (!kept) {
        state.documents[QStringLiteral("quotation")].push_back(body);
        return statusOk("Quotation updated");
    }
    const Json status = kept->value("status", Json(nullptr));
    const Json quotationStatus = kept->value("quotationStatus", Json(nullptr));
    *kept = body;
    (*kept)["status"] = status;
    (*kept)["quotationStatus"] = quotationStatus;
    return statusOk("Quotation updated");
}

SimReply updateQuotationStatus(const Json& body, SimState& state) {
    Json* kept = keptQuotation(state, valueText(body, "salesQuotationID"));
    if (!kept) return jsonReply(refusal(QStringLiteral("Sales quotation not found")));
    const QString status = valueText(body, "quotationStatus").trimmed().toUpper();
    if (status != QLatin1String("APPROVED") && status != QLatin1String("REJECTED")) {
        return jsonReply(refusal(QStringLiteral("Unknown quotation status")));
    }
    (*kept)["quotationStatus"] = status.toStdString();
    (*kept)["approvalUser"] = body.value("userID", Json(nullptr));
    return statusOk(status == QLatin1String("APPROVED") ? "Quotation approved" : "Quotation rejected");
}

// ---- proforma invoices ----
//
// A kept invoice is the body as posted; the list answers it as the back
// office's document: its summary ("PISummary"), its lines ("PIDetail") and
// its customers ("customerInfo").

// The first customer name or phone found in a posted customer, any depth.
QString firstTextOf(const Json& value, const char* const* keys) {
    if (value.is_object()) {
        for (const char* const* key = keys; *key; ++key) {
            const QString text = valueText(value, *key).trimmed();
            if (!text.isEmpty()) return text;
        }
        for (const auto& [k, v] : value.items()) {
            const QString inner = firstTextOf(v, keys);
            if (!inner.isEmpty()) return inner;
        }
    }
    return {};
}

Json proformaCustomersIds(const Json& body, const QString& form) {
    const Json customers = body.value("customers", Json(nullptr));
    if (!customers.is_array() || customers.empty()) return "";
    Json list = Json::array();
    QStringList plain;
    static const char* const kNames[] = {"customerName", "name", nullptr};
    static const char* const kPhones[] = {"phone", "mobile", nullptr};
    for (const Json& customer : customers) {
        const QString name = firstTextOf(customer, kNames);
        const QString phone = firstTextOf(customer, kPhones);
        list.push_back({{"customerID", customer.value("customerID", Json(nullptr))},
                        {"name", name.toStdString()},
                        {"phone", phone.toStdString()}});
        if (!name.isEmpty()) plain.push_back(name);
    }
    if (form == u"list") return list;
    if (form == u"plain") return plain.join(QStringLiteral(", ")).toStdString();
    return list.dump();
}

// The invoice's own charges as the office lists them, "3,5": the posted
// list when the body has one, else the ids of its posted charges.
QString proformaChargeIds(const Json& kept) {
    if (kept.contains("additionalChargeIDs")) return valueText(kept, "additionalChargeIDs");
    QStringList ids;
    const Json charges = kept.value("additionalCharges", Json(nullptr));
    if (charges.is_array()) {
        static const char* const kIds[] = {"additionalChargeID", "chargeID", "ID", "id", nullptr};
        for (const Json& charge : charges) {
            const QString id = firstTextOf(charge, kIds);
            if (!id.isEmpty() && !ids.contains(id)) ids << id;
        }
    }
    return ids.join(QLatin1Char(','));
}

Json proformaDocument(const Json& kept, const QString& customersForm) {
    Json summary = Json::object();
    for (const char* key : {"proformaInvoiceID", "currencyCode", "timezone", "userName", "deviceID", "netBill",
                            "storeID", "posDate", "rounding", "grossBill", "taxes", "PICreationTimeLocal",
                            "PIRemarks", "numReceiptPrints", "status"}) {
        summary[key] = kept.value(key, Json(nullptr));
    }
    summary["billingUsername"] = kept.value("userName", Json(""));
    summary["discountTotalValue"] = kept.value("discountValue", Json(0));
    summary["PIExpiryTimeLocal"] = kept.value("expirationDate", Json(""));
    summary["customersIDs"] = proformaCustomersIds(kept, customersForm);
    summary["additionalChargeIDs"] = proformaChargeIds(kept).toStdString();
    Json lines = Json::array();
    const Json products = kept.value("productsList", Json::array());
    if (products.is_array()) {
        for (const Json& product : products) {
            Json line = product;
            line["proformaInvoiceID"] = kept.value("proformaInvoiceID", Json(""));
            line["PISubID"] = product.value("orderSubID", Json(0));
            line["quantityOrdered"] = product.value("quantity", Json(0));
            line["quantityAccepted"] = 0;
            lines.push_back(std::move(line));
        }
    }
    // Each customer as the back office's customer record: its addresses and
    // orders always lists, its first name the posted one or its name.
    Json customerInfo = Json::array();
    const Json posted = kept.value("customers", Json(nullptr));
    if (posted.is_array()) {
        static const char* const kNames[] = {"firstName", "customerName", "name", nullptr};
        static const char* const kPhones[] = {"phone", "mobile", nullptr};
        for (const Json& customer : posted) {
            if (!customer.is_object()) continue;
            Json record = customer;
            if (!record.value("address", Json(nullptr)).is_array()) record["address"] = Json::array();
            if (!record.value("orders", Json(nullptr)).is_array()) record["orders"] = Json::array();
            record["firstName"] = firstTextOf(customer, kNames).toStdString();
            record["phone"] = firstTextOf(customer, kPhones).toStdString();
            customerInfo.push_back(std::move(record));
        }
    }
    return {{"PISummary", Json::array({summary})}, {"PIDetail", std::move(lines)}, {"customerInfo", std::move(customerInfo)}};
}

// The day an invoice was made: its local creation time, else its date.
QString proformaDay(const Json& kept) {
    const QString created = valueText(kept, "PICreationTimeLocal");
    return created.isEmpty() ? valueText(kept, "posDate").left(10) : created.left(10);
}

SimReply proformas(const Json& body, SimState& state) {
    const QString from = valueText(body, "fromDate");
    const QString to = valueText(body, "toDate");
    Json invoices = Json::array();
    const auto it = state.documents.find(QStringLiteral("proforma"));
    if (it != state.documents.end()) {
        for (const Json& kept : it->second) {
            const QString day = proformaDay(kept);
            if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to)) continue;
            invoices.push_back(proformaDocument(kept, state.proformaCustomersForm));
        }
    }
    return jsonReply({{"status", true}, {"invoice", std::move(invoices)}});
}

SimReply createProforma(const Json& body, SimState& state) {
    const Json kept = keepDocument(state, QStringLiteral("proforma"), "proformaInvoiceID", "PI-", body);
    return jsonReply({{"status", true},
                      {"PICreationReport", {{"status", "SUCCESS"}, {"proformaInvoiceID", kept["proformaInvoiceID"]},
                                            {"posDate", body.value("posDate", Json(""))}}}});
}

SimReply deleteProforma(const Json& body, SimState& state) {
    auto& kept = state.documents[QStringLiteral("proforma")];
    const QString id = valueText(body, "proformaInvoiceID");
    std::erase_if(kept, [&](const Json& document) { return valueText(document, "proformaInvoiceID") == id; });
    return statusOk("Proforma invoice deleted");
}

SimReply viewProforma(const SimRequest& request, const QStringList&, SimState&) {
    const QString id = valueText(bodyFields(request), "proformaInvoiceID");
    return jsonReply({{"status", true}, {"url", simDocumentUrl(request, QStringLiteral("pi"), id)}});
}

SimReply proformaMail(const Json&, SimState&) { return jsonReply({{"status", true}, {"message", "Sent"}}); }

SimReply stockForInvoice(const Json& body, SimState& state) {
    const auto short_ = state.stockShortAt.find(valueText(body, "storeID"));
    bool available = true;
    const Json products = body.value("productsList", Json::array());
    if (short_ != state.stockShortAt.end() && products.is_array()) {
        for (const Json& product : products) {
            if (short_->second.count(std::llround(numberAt(product, "productID")))) available = false;
        }
    }
    return jsonReply({{"status", available}, {"data", Json::array()}});
}

}  // namespace

void registerSalesDocumentRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("POST", m + "salesOrder/getSalesOrders", chainKeyed(salesOrders));
    table.add("POST", m + "salesOrder/getSalesOrderDetail", chainKeyed(salesOrderDetail));
    table.add("POST", m + "salesOrder/createSalesOrder", chainKeyedRequest(createSalesOrder));
    table.add("POST", m + "salesOrder/getSalesOrderFulfillments", chainKeyed(fulfillments));
    table.add("POST", m + "salesOrder/getSalesOrderFulfillmentDetails", chainKeyed(fulfillmentDetail));
    table.add("POST", m + "salesOrder/fulfillSalesOrder", chainKeyed(fulfillSalesOrder));
    table.add("POST", m + "salesOrder/invoiceSalesOrder", chainKeyed(invoiceSalesOrder));
    table.add("POST", m + "salesOrder/createReturnSO", chainKeyed(createReturn));
    table.add("POST", m + "salesOrder/processReturnSO", chainKeyed(processReturn));
    table.add("POST", m + "salesOrder/getSalesQuotations", chainKeyed(quotations));
    table.add("POST", m + "salesOrder/getSalesQuotationDetail", chainKeyed(quotationDetail));
    table.add("POST", m + "salesOrder/createSalesQuotation", chainKeyed(createQuotation));
    table.add("POST", m + "salesOrder/updateSalesQuotation", chainKeyed(updateQuotation));
    table.add("POST", m + "salesOrder/updateSalesQuotationStatus", chainKeyed(updateQuotationStatus));
    table.add("POST", m + "oldPIDetail", chainKeyed(proformas));
    table.add("POST", m + "PI", chainKeyed(createProforma));
    table.add("POST", m + "deletePI", chainKeyed(deleteProforma));
    table.add("POST", QStringLiteral("v1/merchant/viewPI"), viewProforma);
    table.add("POST", m + "sendPI", chainKeyed(proformaMail));
    table.add("POST", m + "checkStockInventoryForInvoice", chainKeyed(stockForInvoice));
}

}  // namespace backoffice_sim
