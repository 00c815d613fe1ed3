// Order posts. An order is keyed by its own id ("Idempotency-Key" header when
// present, else the body's "orderID"): a repeated post, such as a client's
// retry after a time-out, gets the stored answer and stores nothing.

#include <QDateTime>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_core/models/order/answers/order_response.h"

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
    const QDateTime now = QDateTime::currentDateTime();

    zt_core::OrderResponse answer;
    answer.invoiceNumber = QStringLiteral("S%1-%2").arg(store).arg(number, 6, 10, QChar(u'0'));
    answer.chainID = DemoData::kChainId;
    zt_core::OrderCreationReportDTO report;
    report.status = QStringLiteral("SUCCESS");
    report.orderId = orderId;
    report.posDate = now.toString(QStringLiteral("yyyy-MM-dd"));
    report.billSettledTimeLocal = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    report.timezone = QStringLiteral("Asia/Kolkata");
    answer.orderCreationReport = report;
    zt_core::OrderSummaryDTO summary;
    summary.storeID = store;
    summary.orderID = orderId;
    summary.netBill = numberOr(body, "netBill", 0);
    summary.taxes = numberOr(body, "taxes", 0);
    summary.grossBill = numberOr(body, "grossBill", 0);
    summary.payableAmount = numberOr(body, "payableAmount", summary.grossBill);
    answer.orderSummary = summary;

    SimReply reply = jsonReply(answer.toJson());
    state.orders[key] = {body, reply.body};
    return reply;
}

}  // namespace

void registerOrderRoutes(RouteTable& table) {
    table.add("POST", QStringLiteral("v1/merchant/*/order"), createOrder);
}

void registerAllRoutes(RouteTable& table) {
    registerAuthRoutes(table);
    registerMasterDataRoutes(table);
    registerOrderRoutes(table);
    registerThirdPartyRoutes(table);
}

}  // namespace backoffice_sim
