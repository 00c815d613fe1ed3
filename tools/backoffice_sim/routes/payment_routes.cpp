// The payment terminals the back office relays to: network devices, Paytm,
// Razorpay, Worldline and the cloud (send-to-POS) terminal. Each runs one life
// cycle (terminal_life_cycle.h): a started payment answers "pending" to its
// status polls, then ends as its script says (approved by default, declined,
// failed or never), each answered in the terminal's own shapes; it can be
// cancelled while pending and voided or refunded once it succeeded. Paths
// take the demo chain or "-1" (a terminal configured without a chain). Also
// the network terminal's mapping and the wallet's transaction history.

#include <cstdint>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "tools/backoffice_sim/routes/terminal_life_cycle.h"

namespace backoffice_sim {

namespace {

using terminal_life::Payment;
using terminal_life::findPayment;
using terminal_life::pollPayment;

Payment& startPayment(SimState& state, const char* provider, const QString& reference, const QString& orderId) {
    return terminal_life::startPayment(state, provider, reference, orderId, state.terminalPendingPolls);
}

// Cancel while pending, void after success; anything else is refused.
std::optional<SimReply> refusedChange(Payment* payment, const char* allowedFrom) {
    if (!payment) return errorReply(404, QStringLiteral("No such payment"));
    if (payment->status != QLatin1String(allowedFrom)) {
        return errorReply(409, QStringLiteral("The payment is %1").arg(payment->status));
    }
    return std::nullopt;
}

QString nextReference(SimState& state, const char* prefix) {
    return QString::fromLatin1(prefix) + QString::number(++state.lastTerminalReference);
}

// --- network devices ---------------------------------------------------------

SimReply networkSale(const Json& body, SimState& state) {
    const QString reference = nextReference(state, "NET-");
    startPayment(state, "network", reference, valueText(body, "orderID"));
    return jsonReply({{"status", true}, {"message", "Payment initiated"}, {"sourceId", reference},
                      {"response", {{"responseCode", 200}, {"responseMessage", "Initiated"}, {"httpCode", 200},
                                    {"errorMessage", ""}}}});
}

// The device's own words: approved (a void shows as an approved "VOID"),
// pending, a decline or cancel as "declined", a failure as "failed" with the
// device's error.
SimReply networkStatus(const Json& body, SimState& state) {
    const QString reference = valueText(body, "transactionID");
    Payment* payment = findPayment(state, "network", reference);
    if (!payment) return errorReply(404, QStringLiteral("No such payment"));
    const QString status = pollPayment(*payment);
    const bool done = status != u"pending";
    const char* paymentStatus = status == u"pending"                                ? "pending"
                                : status == u"cancelled" || status == u"declined" ? "declined"
                                : status == u"failed"                             ? "failed"
                                                                                  : "approved";
    Json nested{{"httpCode", status == u"failed" ? 500 : 200}, {"type", status == u"voided" ? "VOID" : "SALE"},
                {"cardType", "VISA"}, {"panMasked", "XXXXXXXXXXXX1111"}, {"rrn", "412345678901"},
                {"result", status == u"cancelled" ? "cancelled" : status == u"declined" ? "Card declined by issuer" : ""}};
    if (status == u"failed") {
        nested["errorCode"] = 500;
        nested["errorMessage"] = "Terminal communication error";
    }
    return jsonReply({{"status", true}, {"message", "OK"}, {"sourceId", reference}, {"complete", done},
                      {"inProgress", !done}, {"success", status == u"success"}, {"paymentStatus", paymentStatus},
                      {"response", nested}});
}

SimReply networkCancel(const Json& body, SimState& state) {
    Payment* payment = findPayment(state, "network", valueText(body, "orderID"));
    if (auto refused = refusedChange(payment, "pending")) return *refused;
    payment->status = QStringLiteral("cancelled");
    return jsonReply({{"status", true}, {"message", "Cancelled"}, {"sourceId", valueText(body, "orderID")},
                      {"response", {{"responseCode", 200}, {"responseMessage", "Transaction cancelled"},
                                    {"httpCode", 200}, {"errorCode", 0}, {"errorMessage", ""}}}});
}

SimReply networkVoid(const Json& body, SimState& state) {
    Payment* payment = findPayment(state, "network", valueText(body, "orderID"));
    if (auto refused = refusedChange(payment, "success")) return *refused;
    payment->status = QStringLiteral("voided");
    return jsonReply({{"status", true}, {"message", "Voided"}, {"sourceId", valueText(body, "orderID")},
                      {"response", {{"errorCode", 0}, {"errorMessage", ""}, {"httpCode", 200}}}});
}

SimReply mapNetworkDevice(const Json& body, SimState& state) {
    if (valueText(body, "MID").isEmpty() || valueText(body, "TID").isEmpty()) {
        return errorReply(400, QStringLiteral("MID and TID are needed"));
    }
    // The store's configurations become one per mapped mode: the merchant id
    // as "aggregatorID", the terminal id as "aggregatorID2", each active.
    int store = DemoData::kRetailStore;
    if (body.contains("storeID") && body["storeID"].is_number_integer()) store = body["storeID"].get<int>();
    Json configs = Json::array();
    int id = 100;
    if (body.contains("paymentModes") && body["paymentModes"].is_array()) {
        for (const Json& mode : body["paymentModes"]) {
            if (!mode.is_string()) continue;
            configs.push_back({{"ID", ++id}, {"storeID", store}, {"paymentMode", mode}, {"paymentAggregator", "NETWORK-DEVICE"},
                               {"aggregatorID", body["MID"]}, {"aggregatorID2", body["TID"]}, {"aggregatorID3", ""},
                               {"aggregatorID4", ""}, {"aggregatorID5", ""}, {"aggregatorProvider", "NETWORK"},
                               {"isActive", true}});
        }
    }
    if (!configs.empty()) state.mappedPaymentDevices[store] = configs;
    // Echoes the terminal's credentials as the back office's own names for
    // them, as its mapping answer does; the clients mask them in every log.
    return jsonReply({{"status", true}, {"message", "Terminal mapped"}, {"data", configs},
                      {"MerchantID", body["MID"]}, {"aggregatorID1", body["TID"]},
                      {"SecurityToken", state.data.pineLabsSecurityToken()}});
}

// --- Paytm ---------------------------------------------------------------------

SimReply paytmSale(const Json& body, SimState& state) {
    const QString reference = valueText(body, "merchantTransactionId");
    if (reference.isEmpty()) return errorReply(400, QStringLiteral("merchantTransactionId missing"));
    startPayment(state, "paytm", reference, reference);
    return jsonReply({{"status", true}, {"message", "Payment initiated"}, {"httpCode", 200},
                      {"response", {{"responseCode", 200}, {"status", "PENDING"}, {"merchantTransactionId", reference}}}});
}

SimReply paytmStatus(const Json& body, SimState& state) {
    const QString reference = valueText(body, "merchantTransactionId");
    Payment* payment = findPayment(state, "paytm", reference);
    if (!payment) return errorReply(404, QStringLiteral("Merchant transaction id does not exist"));
    const QString status = pollPayment(*payment);
    const char* paymentStatus = status == u"pending"    ? "PENDING"
                                : status == u"success"  ? "SUCCESS"
                                : status == u"declined" ? "DECLINED"
                                                        : "FAILED";
    Json response{{"paymentStatus", paymentStatus}, {"merchantTransactionId", reference},
                  {"txnId", "PTM-" + reference.toStdString()}, {"rrn", "412345678902"}};
    if (status == u"success") response["invoiceNumber"] = "INV-" + reference.toStdString();
    if (status == u"declined") response["resultMsg"] = "Card declined by issuer";
    if (status == u"failed") response["resultMsg"] = "Transaction failed on terminal";
    return jsonReply({{"status", true}, {"message", "OK"}, {"httpCode", 200}, {"response", response}});
}

SimReply paytmCancel(const Json& body, SimState& state) {
    const QString reference = valueText(body, "merchantTransactionId");
    Payment* payment = findPayment(state, "paytm", reference);
    if (auto refused = refusedChange(payment, "pending")) return *refused;
    payment->status = QStringLiteral("cancelled");
    return jsonReply({{"status", true}, {"message", "Cancelled"}, {"httpCode", 200},
                      {"response", {{"status", "CANCELLED"}, {"merchantTransactionId", reference}}}});
}

SimReply paytmRefund(const Json& body, SimState& state) {
    const QString reference = valueText(body, "orderID");
    Payment* payment = findPayment(state, "paytm", reference);
    if (auto refused = refusedChange(payment, "success")) return *refused;
    payment->status = QStringLiteral("voided");
    const Json resultInfo{{"resultStatus", "TXN_SUCCESS"}, {"resultCode", 10}, {"resultMsg", "Refund successful"}};
    const Json refundBody{{"txnTimestamp", "2026-12-16 10:00:00"}, {"orderId", reference},
                          {"mid", "DEMO-MID"},                      {"refId", valueText(body, "refID")},
                          {"resultInfo", resultInfo},               {"refundId", 9001},
                          {"txnId", 7001},                          {"refundAmount", 0}};
    return jsonReply({{"status", true}, {"message", "Refunded"}, {"resultCode", 10}, {"paymentStatus", "REFUNDED"},
                      {"response", {{"head", {{"responseTimestamp", 1765879200}, {"signature", ""}, {"version", "v1"}}},
                                    {"body", refundBody}, {"success", true}, {"httpCode", 200}}}});
}

// --- Razorpay --------------------------------------------------------------------

// A paid payment is "APPROVED" with the card's "AUTHORIZED"; the data's
// message names a decline or failure.
SimReply razorpayAnswer(const QString& reference, const char* paymentStatus, const char* message,
                        const char* dataStatus = nullptr) {
    return jsonReply({{"status", true}, {"message", message}, {"paymentStatus", paymentStatus}, {"httpCode", 200},
                      {"data", {{"status", dataStatus ? dataStatus : paymentStatus}, {"message", message},
                                {"txnId", "RZP-" + reference.toStdString()}, {"rrNumber", "412345678904"},
                                {"cardType", "VISA"}, {"cardLastFourDigit", "1111"}}}});
}

SimReply razorpaySale(const Json& body, SimState& state) {
    const QString reference = valueText(body, "orderID");
    if (reference.isEmpty()) return errorReply(400, QStringLiteral("orderID missing"));
    startPayment(state, "razorpay", reference, reference);
    return razorpayAnswer(reference, "PENDING", "Payment initiated");
}

SimReply razorpayStatus(const Json& body, SimState& state) {
    const QString reference = valueText(body, "orderID");
    Payment* payment = findPayment(state, "razorpay", reference);
    if (!payment) return errorReply(404, QStringLiteral("No such payment"));
    const QString status = pollPayment(*payment);
    if (status == u"success") return razorpayAnswer(reference, "APPROVED", "OK", "AUTHORIZED");
    if (status == u"declined") return razorpayAnswer(reference, "DECLINED", "Card declined by issuer");
    if (status == u"pending") return razorpayAnswer(reference, "PENDING", "Waiting for the card");
    return razorpayAnswer(reference, "FAILED", "Transaction failed on terminal");
}

SimReply razorpayCancel(const Json& body, SimState& state) {
    const QString reference = valueText(body, "orderID");
    Payment* payment = findPayment(state, "razorpay", reference);
    if (auto refused = refusedChange(payment, "pending")) return *refused;
    payment->status = QStringLiteral("cancelled");
    return razorpayAnswer(reference, "CANCELLED", "Cancelled");
}

SimReply razorpayRefund(const Json& body, SimState& state) {
    const QString reference = valueText(body, "orderID");
    Payment* payment = findPayment(state, "razorpay", reference);
    if (auto refused = refusedChange(payment, "success")) return *refused;
    payment->status = QStringLiteral("voided");
    return razorpayAnswer(reference, "REFUNDED", "Refunded");
}

// --- Worldline: the terminal's "urn" is the payment's reference -------------------

SimReply worldlineSale(const Json& body, SimState& state) {
    const qint64 urn = ++state.lastTerminalReference;
    startPayment(state, "worldline", QString::number(urn), valueText(body, "orderID"));
    return jsonReply({{"status", true}, {"message", "Payment initiated"}, {"httpCode", 200},
                      {"response", {{"response_code", 0}, {"response_message", "Initiated"}, {"urn", urn}}}});
}

// Worldline's words are exact: "INITIATE" while open, "success" when paid or
// voided (with the sale's "request_urn" and invoice number), and a response code
// other than 0 for a decline or failure.
SimReply worldlineStatus(const Json& body, SimState& state) {
    const QString urn = valueText(body, "urn");
    Payment* payment = findPayment(state, "worldline", urn);
    if (!payment) return errorReply(404, QStringLiteral("No such payment"));
    const QString status = pollPayment(*payment);
    const qint64 number = urn.toLongLong();
    Json response{{"urn", number}, {"rrn", "412345678903"}, {"masked_card_number", "XXXX-1111"}};
    const char* message = "OK";
    if (status == u"pending") {
        response["response_code"] = 0;
        response["status"] = "INITIATE";
    } else if (status == u"success" || status == u"voided") {
        // A void the terminal made reads as a successful "VOID" of the same urn.
        response["response_code"] = 0;
        response["status"] = "success";
        response["request_urn"] = number;
        response["invoicenumber"] = "INV-" + urn.toStdString();
        if (status == u"voided") response["type"] = "VOID";
    } else {
        response["response_code"] = status == u"failed" ? 2 : 1;
        response["status"] = status == u"failed" ? "FAILED" : "DECLINED";
        message = status == u"failed" ? "Transaction failed on terminal"
                  : status == u"declined" ? "Card declined by issuer" : "Transaction cancelled";
    }
    return jsonReply({{"status", true}, {"message", message}, {"httpCode", 200},
                      {"request", {{"urn", number}, {"tid", "TID-1"}}}, {"response", response}});
}

SimReply worldlineCancel(const Json& body, SimState& state) {
    const QString urn = valueText(body, "urn");
    Payment* payment = findPayment(state, "worldline", urn);
    if (auto refused = refusedChange(payment, "pending")) return *refused;
    payment->status = QStringLiteral("cancelled");
    return jsonReply({{"status", true}, {"message", "Cancelled"}, {"httpCode", 200}, {"updatedRows", 1},
                      {"response", {{"response_code", 0}, {"urn", urn.toLongLong()}}}});
}

SimReply worldlineVoid(const Json& body, SimState& state) {
    const QString urn = valueText(body, "orderID");
    Payment* payment = findPayment(state, "worldline", urn);
    if (auto refused = refusedChange(payment, "success")) return *refused;
    payment->status = QStringLiteral("voided");
    return jsonReply({{"status", true}, {"message", "Voided"}, {"httpCode", 200},
                      {"response", {{"response_code", 0}, {"urn", urn.toLongLong()}, {"type", "VOID"}}}});
}

// --- the cloud terminal ------------------------------------------------------------

SimReply cloudStart(const Json& body, SimState& state) {
    const QString reference = valueText(body, "transactionID");
    if (reference.isEmpty()) return errorReply(400, QStringLiteral("transactionID missing"));
    startPayment(state, "cloud", reference, reference);
    // The order identifier is what the till polls and cancels with.
    return jsonReply({{"status", true},
                      {"data", {{"requestId", reference}, {"responseCode", 200}, {"message", "Sent to terminal"},
                                {"orderIdentifier", reference}, {"initiatePaymentConfirmationCode", "CONF-1"}}}});
}

// One payment of the status list, with every key the back office sends. An
// approved one carries the terminal's own account of it as JSON text.
Json cloudItem(const QString& reference, const char* status, const SimState& state) {
    const std::string ref = reference.toStdString();
    const bool approved = std::string_view(status) == "APPROVED";
    const Json payload = {{"amount", 0.0},
                          {"chainId", "3"},
                          {"deviceSerialNumber", "machine-0001"},
                          {"isCancelled", "false"},
                          {"isProcessed", "true"},
                          {"paymentType", state.cloudPaymentType.toStdString()},
                          {"referenceId", "RRN-" + ref},
                          {"transactionId", "TXN-" + ref}};
    return {{"ID", 1},
            {"orderID", ref},
            {"transactionID", ref},
            {"paymentStatus", status},
            {"paymentMode", "CARD"},
            {"remarks", ""},
            {"creationTimeLocal", "2026-12-17 09:00:00"},
            {"creationTimeUTC", "2026-12-17 03:30:00"},
            {"lastUpdatedAtLocal", "2026-12-17 09:00:05"},
            {"lastUpdatedAtUTC", "2026-12-17 03:30:05"},
            {"timezone", "Asia/Kolkata"},
            {"isActive", 1},
            {"paymentCheckStatusRequestPayload", ""},
            {"paymentCheckStatusResponsePayload", ""},
            {"deviceID", "machine-0001"},
            {"paymentPartner", "CLOUD"},
            {"paymentTransactionID", approved ? "TXN-" + ref : ""},
            {"responsePayload", approved ? payload.dump() : ""},
            {"resquestPayload", ""},
            {"requestPayload", ""}};
}

SimReply cloudStatus(const Json& body, SimState& state) {
    const QString reference = valueText(body, "transactionID");
    Payment* payment = findPayment(state, "cloud", reference);
    if (!payment) return errorReply(404, QStringLiteral("No such payment"));
    const QString status = pollPayment(*payment);
    const char* text = status == u"pending" ? "PENDING" : status == u"success" ? "APPROVED" : "EXPIRED";
    return jsonReply({{"status", true}, {"message", "OK"}, {"data", Json::array({cloudItem(reference, text, state)})}});
}

SimReply cloudCancel(const Json& body, SimState& state) {
    Payment* payment = findPayment(state, "cloud", valueText(body, "transactionID"));
    if (auto refused = refusedChange(payment, "pending")) return *refused;
    payment->status = QStringLiteral("cancelled");
    return jsonReply({{"status", true}, {"message", "Cancelled"},
                      {"externalApiResponse", {{"status", true}, {"data", {{"responseCode", 200}, {"message", "OK"}}}}}});
}

// --- the wallet's transaction history: three pages of demo payments ---------------

SimReply transactionHistory(const Json& body, SimState&) {
    const qint64 page = body.value("pageNumber", Json(1)).is_number_integer() ? body["pageNumber"].get<qint64>() : 1;
    Json rows = Json::array();
    if (page >= 1 && page <= 3) {
        for (int i = 0; i < 2; ++i) {
            // Each row paid at its own moment (newest first); the second of a page money sent out.
            const std::int64_t paidAt = 1765800000000LL - (page * 10 + i) * 3600000LL;
            Json row = {{"referenceNumber", "REF-" + std::to_string(page) + "-" + std::to_string(i)},
                        {"status", "PAID"}, {"paymentMethod", "BANK_TRANSFER"}, {"payedAmount", 100.0 * page},
                        {"lastPaymentDate", std::to_string(paidAt)}, {"paymentRequestDate", std::to_string(paidAt)},
                        {"accountNumber", "0123456789"}, {"bankName", "Demo Bank"}, {"paymentRequestFee", "1.50"},
                        {"credit", i == 0}};
            if (page == 1 && i == 0) {
                row["partPayments"] = Json::array(
                    {{{"customerName", "Ada Obi"}, {"amount", 60.0}, {"transactionDate", paidAt},
                      {"shortCode", "SC-1001"}, {"referenceNumber", "PP-1001"}, {"bankName", "Demo Bank"},
                      {"fee", 0.9}, {"paymentMethod", "BANK_TRANSFER"}, {"processChannel", "ussd, qr_code"},
                      {"teller", "NULL"}, {"description", "school_fees"}},
                     {{"depositorName", "Chidi Eze"}, {"transactionDate", paidAt}, {"transactionShortCode", "SC-1002"},
                      {"transactionReference", "TR-1002"}, {"bankAccountNumber", "0099887766"}}});
            }
            rows.push_back(row);
        }
    }
    return jsonReply({{"status", true},
                      {"data", {{"message", "OK"}, {"responseCode", 200}, {"totalNumberOfPages", 3},
                                {"totalNumberOfTransaction", 6}, {"transactionHistories", rows}}}});
}

}  // namespace

void registerPaymentRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    const QString p = QStringLiteral("v1/paytm/*/");
    table.add("POST", m + "networkGenericSalesTransaction", terminalKeyed(networkSale));
    table.add("POST", m + "networkGetTransactionStatus", terminalKeyed(networkStatus));
    table.add("POST", m + "networkCancelTransaction", terminalKeyed(networkCancel));
    table.add("POST", m + "networkVoidGenericTransaction", terminalKeyed(networkVoid));
    table.add("POST", p + "initiatePaytmPayment", terminalKeyed(paytmSale));
    table.add("POST", p + "checkPaytmPaymentStatus", terminalKeyed(paytmStatus));
    table.add("POST", p + "cancelPaytmPayment", terminalKeyed(paytmCancel));
    table.add("POST", p + "refundPaytmPayment", terminalKeyed(paytmRefund));
    table.add("POST", m + "initiateRazorpayPayment", terminalKeyed(razorpaySale));
    table.add("POST", m + "checkRazorpayPaymentStatus", terminalKeyed(razorpayStatus));
    table.add("POST", m + "cancelRazorpayTransaction", terminalKeyed(razorpayCancel));
    table.add("POST", m + "refundRazorpayPayment", terminalKeyed(razorpayRefund));
    table.add("POST", m + "worldlineInitiateSalesTransaction", terminalKeyed(worldlineSale));
    table.add("POST", m + "worldlineStatusCheckTransaction", terminalKeyed(worldlineStatus));
    table.add("POST", m + "worldlineCancelTransaction", terminalKeyed(worldlineCancel));
    table.add("POST", m + "worldlineVoidTransaction", terminalKeyed(worldlineVoid));
    table.add("POST", m + "initiateCloudPayment", chainKeyed(cloudStart));
    table.add("POST", m + "getCloudPaymentStatus", chainKeyed(cloudStatus));
    table.add("POST", m + "cancelCloudPayment", chainKeyed(cloudCancel));
    table.add("POST", m + "mapNetworkDevicePaymentConfiguration", chainKeyed(mapNetworkDevice));
    table.add("POST", QStringLiteral("v1/duro/*/getTransactionHistoryApp"), terminalKeyed(transactionHistory));
}

}  // namespace backoffice_sim
