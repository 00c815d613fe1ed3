// Order posts, cancels, KOT voids, the order history and invoice delivery, and
// the business day and shift. An order is keyed by its own id
// ("Idempotency-Key" header when present, else the body's "orderID"): a
// repeated post, such as a client's retry after a time-out, gets the stored
// answer and stores nothing. Day and shift opening remember what is open per
// store, and the last-day and last-shift downloads answer from that.

#include <QDate>
#include <QDateTime>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

QString orderKey(const SimRequest& request, const Json& body) {
    const QByteArray header = request.header("Idempotency-Key").trimmed();
    if (!header.isEmpty()) return QString::fromUtf8(header);
    const auto it = body.find("orderID");
    if (it == body.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).trimmed();
    if (it->is_number_integer()) return QString::number(it->get<qint64>());
    return {};
}

double numberOr(const Json& body, const char* key, double fallback) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : fallback;
}

// The booking answer: how the order was booked, its invoice number and its
// totals, taken from the posted figures.
Json orderAnswer(int store, int number, const QString& orderId, const Json& body) {
    const QDateTime now = QDateTime::currentDateTime();
    const double grossBill = numberOr(body, "grossBill", 0);
    return {{"orderCreationReport", {{"status", "SUCCESS"},
                                     {"posDate", now.toString(QStringLiteral("yyyy-MM-dd"))},
                                     {"orderId", orderId},
                                     {"billSettledTimeLocal", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                     {"timezone", "Asia/Kolkata"}}},
            {"invoiceNumber", QStringLiteral("S%1-%2").arg(store).arg(number, 6, 10, QChar(u'0'))},
            {"chainID", DemoData::kChainId},
            {"orderSummary", {{"storeID", store},
                              {"orderID", orderId},
                              {"timezone", "Asia/Kolkata"},
                              {"netBill", numberOr(body, "netBill", 0)},
                              {"discountTotalValue", numberOr(body, "discountValue", 0)},
                              {"taxes", numberOr(body, "taxes", 0)},
                              {"grossBill", grossBill},
                              {"payableAmount", numberOr(body, "payableAmount", grossBill)}}}};
}

SimReply createOrder(const SimRequest& request, const QStringList& captures, SimState& state) {
    const int store = storeIdOf(captures, state);
    if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) return errorReply(400, QStringLiteral("Order body is not a JSON object"));
    const QString key = orderKey(request, body);
    if (key.isEmpty()) return errorReply(400, QStringLiteral("Order has no orderID"));

    if (const auto it = state.orders.find(key); it != state.orders.end()) {
        return {200, it->second.answer};
    }

    const int number = ++state.lastInvoiceNumber[store];
    const QString orderId = body.contains("orderID") ? orderKey(SimRequest{}, body) : key;

    SimReply reply = jsonReply(orderAnswer(store, number, orderId, body));
    state.orders[key] = {body, reply.body};
    state.lastOrderKey[store] = key;
    return reply;
}

// A store-keyed change; an unknown store answers 404 and the handler is not run.
RouteHandler forStore(SimReply (*handler)(int store, const Json& body, SimState&)) {
    return [handler](const SimRequest& request, const QStringList& captures, SimState& state) {
        const int store = storeIdOf(captures, state);
        if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
        return handler(store, bodyFields(request), state);
    };
}

RouteHandler forChain(SimReply (*handler)(const Json& body, SimState&)) {
    return [handler](const SimRequest& request, const QStringList& captures, SimState& state) {
        if (captures.isEmpty() || captures.first() != QString::number(DemoData::kChainId)) {
            return errorReply(404, QStringLiteral("Chain not found"));
        }
        return handler(bodyFields(request), state);
    };
}

SimReply okMessage(const char* text) { return jsonReply({{"status", true}, {"message", text}}); }

QString textOf(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

SimReply cancelOrder(int, const Json& body, SimState& state) {
    const QString orderId = textOf(body, "orderID");
    const auto stored = state.orders.find(orderId);
    if (stored == state.orders.end()) return errorReply(404, QStringLiteral("Order not found"));
    const Json answer = Json::parse(stored->second.answer.toStdString(), nullptr, false);
    return jsonReply({{"orderUpdationReport", {{"status", "SUCCESS"}, {"orderId", orderId},
                                               {"PUT_ORDER_SCHEMA", 1}, {"PUT_ORDER_VALID", 1}}},
                      {"invoiceNumber", answer.value("invoiceNumber", Json(""))}});
}

SimReply printCount(int, const Json&, SimState&) { return okMessage("Print count updated"); }

SimReply kotVoid(int, const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

// The stored orders of the chain, newest last, as history rows.
SimReply invoiceSummary(const Json&, SimState& state) {
    Json rows = Json::array();
    for (const auto& [key, stored] : state.orders) {
        const Json answer = Json::parse(stored.answer.toStdString(), nullptr, false);
        if (answer.is_object() && answer.contains("orderSummary")) rows.push_back(answer["orderSummary"]);
    }
    return jsonReply({{"status", true}, {"data", std::move(rows)}});
}

SimReply orderSuggestions(const Json&, SimState&) { return jsonReply({{"data", Json::array()}}); }

SimReply orderDetail(const Json& body, SimState& state) {
    const auto stored = state.orders.find(textOf(body, "orderID"));
    if (stored == state.orders.end()) return errorReply(404, QStringLiteral("Order not found"));
    const Json answer = Json::parse(stored->second.answer.toStdString(), nullptr, false);
    // The summary comes as a list of one, as the order detail reader expects.
    return jsonReply({{"status", true}, {"orderSummary", Json::array({answer.value("orderSummary", Json::object())})},
                      {"orderDetail", Json::array()}, {"orderPayment", Json::array()}});
}

SimReply viewOrder(const SimRequest& request, const QStringList&, SimState&) {
    const QString orderId = textOf(bodyFields(request), "orderID");
    return jsonReply({{"status", true}, {"url", "https://invoices.sellory.example/" + orderId.toStdString() + ".pdf"}});
}

SimReply orderMessage(const Json&, SimState&) {
    return jsonReply({{"status", true}, {"message", "Sent"},
                      {"debugInfo", {{"status", true}, {"messageID", "M-1"}, {"remarks", ""}}}});
}

SimReply lastDay(int store, const Json&, SimState& state) {
    const auto open = state.openDays.find(store);
    if (open == state.openDays.end()) return jsonReply({{"dayDetails", Json::array()}});
    const auto opener = state.openDayUsers.find(store);
    const QString openingUser = opener != state.openDayUsers.end() ? opener->second : DemoData::staff().front().userName;
    return jsonReply({{"dayDetails", Json::array({{{"ID", store}, {"dayID", "D-" + open->second.toStdString()},
                                                   {"posDate", open->second}, {"openingUser", openingUser},
                                                   {"isValid", 1}, {"isActive", 1}}})}});
}

// Opening and reverting both leave the body's business day open.
SimReply markDayOpen(int store, const Json& body, SimState& state) {
    const QString date = textOf(body, "posDate");
    state.openDays[store] = date.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : date;
    const QString user = textOf(body, "openingUser");
    if (!user.isEmpty()) state.openDayUsers[store] = user;
    return jsonReply({{"status", 1}, {"POST_DAY_OPEN_SCHEMA", 1}, {"POST_DAY_OPEN_VALID", 1}});
}

SimReply dayOpen(int store, const Json& body, SimState& state) {
    if (state.openDays.count(store)) return errorReply(409, QStringLiteral("The day is open already"));
    return markDayOpen(store, body, state);
}

SimReply dayClose(int store, const Json&, SimState& state) {
    if (!state.openDays.erase(store)) return errorReply(409, QStringLiteral("No day is open"));
    state.openDayUsers.erase(store);
    state.openShifts.erase(store);
    return okMessage("Day closed");
}


SimReply lastBatch(int store, const Json&, SimState& state) {
    const auto open = state.openShifts.find(store);
    if (open == state.openShifts.end()) return jsonReply({{"batchDetails", Json::array()}});
    Json shift = open->second;
    shift["isBatchOpen"] = 1;
    return jsonReply({{"batchDetails", Json::array({shift})}});
}

SimReply batchOpen(int store, const Json& body, SimState& state) {
    if (!state.openDays.count(store)) return errorReply(409, QStringLiteral("Open the day first"));
    if (state.openShifts.count(store)) {
        return jsonReply({{"status", 1}, {"POST_BATCH_SCHEMA", 1}, {"POST_BATCH_VALID", 1}, {"duplicate", 1}});
    }
    state.openShifts[store] = body;
    return jsonReply({{"status", 1}, {"POST_BATCH_SCHEMA", 1}, {"POST_BATCH_VALID", 1}, {"duplicate", 0}});
}

SimReply batchClose(int store, const Json&, SimState& state) {
    if (!state.openShifts.erase(store)) return errorReply(409, QStringLiteral("No shift is open"));
    return okMessage("Shift closed");
}

SimReply lastBatchDetails(int, const Json& body, SimState&) {
    if (!body.contains("deviceID")) return errorReply(400, QStringLiteral("deviceID missing"));
    return jsonReply({{"status", true}, {"message", "OK"},
                      {"data", Json::array({{{"batchCloseTenderAmount", 1500.0}, {"batchOpenTenderAmount", 1000.0},
                                             {"batchSales", 500.0}}})}});
}

SimReply batchDetails(int, const Json& body, SimState&) {
    if (body.value("nonZeroValues", Json()) != Json(1)) return errorReply(400, QStringLiteral("nonZeroValues must be 1"));
    return jsonReply({{"status", true}, {"message", "OK"},
                      {"data", Json::array({{{"transactionTypeID", "TRN_CASH_IMPREST"}, {"transactionValue", 200.0},
                                             {"transactionTypeName", "Cash in"}}})}});
}

SimReply bankTransaction(const Json&, SimState&) { return okMessage("Transaction posted"); }

}  // namespace

void registerOrderRoutes(RouteTable& table) {
    table.add("POST", QStringLiteral("v1/merchant/*/order"), createOrder);
    table.add("PUT", QStringLiteral("v1/merchant/*/order/cancel"), forStore(cancelOrder));
    table.add("POST", QStringLiteral("v1/merchant/*/order/update"), forStore(printCount));
    table.add("POST", QStringLiteral("v1/merchant/*/kotVoidDetail"), forStore(kotVoid));
    table.add("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary"), forChain(invoiceSummary));
    table.add("POST", QStringLiteral("v1/merchant/*/orderSuggestions"), forChain(orderSuggestions));
    table.add("POST", QStringLiteral("v1/merchant/*/orderDetail"), forChain(orderDetail));
    table.add("POST", QStringLiteral("v1/merchant/viewOrder"), viewOrder);
    table.add("POST", QStringLiteral("v1/merchant/*/sendOrderMessage"), forChain(orderMessage));
    table.add("POST", QStringLiteral("v1/merchant/*/sendReceipt"), forChain(orderMessage));
    table.add("GET", QStringLiteral("v1/merchant/*/lastDay"), forStore(lastDay));
    table.add("POST", QStringLiteral("v1/merchant/*/day/open"), forStore(dayOpen));
    table.add("POST", QStringLiteral("v1/merchant/*/day/close"), forStore(dayClose));
    table.add("POST", QStringLiteral("v1/merchant/*/day/revert"), forStore(markDayOpen));
    table.add("GET", QStringLiteral("v1/merchant/*/lastBatch"), forStore(lastBatch));
    table.add("POST", QStringLiteral("v1/merchant/*/batch/open"), forStore(batchOpen));
    table.add("POST", QStringLiteral("v1/merchant/*/batch/close"), forStore(batchClose));
    table.add("POST", QStringLiteral("v1/merchant/*/fetchLastBatchDetails"), forStore(lastBatchDetails));
    table.add("POST", QStringLiteral("v1/merchant/*/fetchBatchDetails"), forStore(batchDetails));
    table.add("POST", QStringLiteral("v1/merchant/*/postBankTransaction"), forChain(bankTransaction));
}

void registerAllRoutes(RouteTable& table) {
    registerAuthRoutes(table);
    registerMasterDataRoutes(table);
    registerOrderRoutes(table);
    registerThirdPartyRoutes(table);
    registerCustomerRoutes(table);
    registerSalesDocumentRoutes(table);
    registerInventoryRoutes(table);
    registerOnlineOrderRoutes(table);
    registerReportRoutes(table);
    registerPrinterRoutes(table);
    registerPaymentRoutes(table);
}

}  // namespace backoffice_sim
