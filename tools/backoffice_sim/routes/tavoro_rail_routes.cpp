// The sibling product's payment rails as its merchant service answers them:
// a bank transfer, a bank USSD and a pay-with-Duro request each opens one
// payment request, which its status check reports pending, then paid (413
// with one transaction), expired (415) or refused (410, 411), as the state's
// life cycle says; a cancel ends a pending one. Beside them the fee
// breakdown, the USSD bank list, the account balance and the history export.
// Every rail path but the fee breakdown and the bank list needs a live
// sibling token.

#include <cmath>

#include <QDateTime>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

using Request = SimState::TavoroPaymentRequest;

// Prefix of every path below; the paths that need a token add "secured/" to it.
constexpr const char* kApi = "tavoro/tavoro-merchant-api/";

// The service's own fee table: per payment type, ranges of amount with a rate,
// a cap and the tax rate on the fee. The rails use the first range.
struct FeeRow {
    const char* type;
    const char* name;
    // A fraction of the amount, so 0.01 is one percent.
    double rate;
    // The highest fee, in the same money unit as the amount.
    double cap;
    // Applied to the fee after the cap, not to the amount.
    double taxRate;
};
// The caps take hold at 200000 for a bank transfer (0.01 * 200000 = 2000), 20000 for USSD and
// 100000 for requested money. The first row is also what feeRow falls back to, so the order
// matters.
constexpr FeeRow kFees[] = {
    {"BANK_TRANSFER", "Bank transfer", 0.01, 2000, 0.075},
    {"FUNDING_USSD", "USSD funding", 0.005, 100, 0.075},
    {"REQUEST_MONEY", "Request money", 0.01, 1000, 0.075},
};

// Returns a reference into the constant table, so it stays valid for the whole run. A type the
// table lacks gets the bank transfer's row instead of an error.
const FeeRow& feeRow(const char* type) {
    for (const FeeRow& row : kFees) {
        // The string_view makes this compare the characters; two plain const char* would compare
        // addresses.
        if (std::string_view(row.type) == type) return row;
    }
    return kFees[0];
}

// For a bank transfer of 1500 this is 15; for 300000 the rate gives 3000 and the cap brings it
// down to 2000.
double feeOf(const FeeRow& row, double amount) { return std::min(row.rate * amount, row.cap); }

// An amount sent as text ("1500.0") or, in a check, as a number.
double amountOf(const Json& body) {
    // Tested with contains() first, because operator[] on a const Json must not be asked for a key
    // that is missing.
    const Json* value = body.contains("amount") ? &body["amount"] : nullptr;
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) return QString::fromStdString(value->get<std::string>()).toDouble();
    return 0;
}

// The fields are copied in last, so one named "responseCode" or "message" would replace the value
// set from the arguments.
SimReply answer(int responseCode, const char* message, Json fields = Json::object()) {
    Json body = Json::object();
    body["responseCode"] = responseCode;
    body["message"] = message;
    for (auto it = fields.begin(); it != fields.end(); ++it) body[it.key()] = it.value();
    return jsonReply(body);
}

// Opens a payment request and answers its opening fields.
Json openRequest(SimState& state, const char* rail, double amount) {
    // One counter numbers everything the rails hand out, including the ids of cancellations and
    // exports, so request numbers can have gaps. The start handlers read it again right after this
    // call to build their codes and must do so before anything else raises it.
    const qint64 n = ++state.lastTavoroRequest;
    const QString id = QStringLiteral("PR-%1").arg(n);
    Request& opened = state.tavoroRequests[id];
    // The outcome and the number of pending checks are copied from the state now, so changing them
    // later affects the next request and not this one. The values are given by position and have
    // to follow the order of the struct's fields.
    opened = Request{QString::fromLatin1(rail), state.tavoroNextOutcome, QStringLiteral("pending"),
                     state.tavoroPendingChecks, amount, QStringLiteral("EXT-%1").arg(n)};
    // 15 minutes from the simulated clock, in milliseconds. It is informative: check() does not
    // compare the clock with it, and a request expires when its outcome says so.
    const qint64 expiry = state.now().addSecs(15 * 60).toMSecsSinceEpoch();
    return {{"requestId", QStringLiteral("RQ-%1").arg(n).toStdString()},
            {"expiryDate", expiry},
            {"referenceNumber", QStringLiteral("REF-%1").arg(n).toStdString()},
            {"externalReferenceNumber", opened.externalReference.toStdString()},
            {"paymentRequestId", id.toStdString()},
            {"amount", amount}};
}

using SecuredHandler = std::function<SimReply(const Json& body, SimState&)>;

// Wraps a handler so that the token is tested before the body is read; a refused call therefore
// changes no state. The handler is captured by copy because the route is called long after
// registration has returned.
RouteHandler secured(SecuredHandler handler) {
    return [handler](const SimRequest& request, const QStringList&, SimState& state) {
        if (auto refused = tavoroSessionRefusal(request, state)) return *refused;
        return handler(bodyFields(request), state);
    };
}

// The bank transfer's reply carries its own fee and tax.
SimReply bankTransferStart(const Json& body, SimState& state) {
    const double amount = amountOf(body);
    // Refused before openRequest, so a missing, unreadable or negative amount uses up no number
    // and leaves no request behind.
    if (amount <= 0) return answer(1400, "Enter an amount");
    Json fields = openRequest(state, "bankTransfer", amount);
    const FeeRow& fee = feeRow("BANK_TRANSFER");
    // An amount of 1500 gives a fee of 15 and a tax of 0.075 * 15 = 1.125.
    fields["fee"] = feeOf(fee, amount);
    fields["tax"] = fee.taxRate * feeOf(fee, amount);
    // Request number 1 gets the account "998000001".
    fields["accountNumber"] = "99" + std::to_string(8000000 + state.lastTavoroRequest);
    fields["success"] = "true";
    return answer(0, "Payment request created", fields);
}

// The USSD reply gives fee and tax as 0: the till looks them up.
SimReply ussdStart(const Json& body, SimState& state) {
    const double amount = amountOf(body);
    const QString bank = valueText(body, "bankPublicId");
    // Also refused before a request is opened; the amounts are sent as 0.0 so that the reply still
    // has those fields.
    if (bank.isEmpty()) return answer(1401, "Select a bank", {{"amount", 0.0}, {"fee", 0.0}, {"tax", 0.0}});
    Json fields = openRequest(state, "ussd", amount);
    fields["fee"] = 0.0;
    fields["tax"] = 0.0;
    // Built from the number openRequest has just taken: request 1 gives "*737*000*1#" and the
    // payment code "4001".
    fields["ussdString"] = "*737*000*" + std::to_string(state.lastTavoroRequest) + "#";
    fields["paymentCode"] = std::to_string(4000 + state.lastTavoroRequest);
    // Success is the text "1" here and "true" for a bank transfer, so a client has to accept both
    // forms.
    fields["success"] = "1";
    return answer(0, "Dial the code to pay", fields);
}

// The Duro reply names no fee; an unknown payer is -1 with the service's words.
SimReply duroStart(const Json& body, SimState& state) {
    const QString payer = valueText(body, "accountIdentifier");
    if (payer.isEmpty()) return answer(-1, "Enter the payer's Duro account");
    // Opened under the rail name "duro", which the check route must pass as well to find it.
    Json fields = openRequest(state, "duro", amountOf(body));
    fields["ussdString"] = "DURO-" + payer.toStdString();
    return answer(0, "Payment request sent to the payer", fields);
}

// One status check of a request of the rail.
SimReply check(const char* rail, const Json& body, SimState& state) {
    const QString id = valueText(body, "paymentRequestId");
    const auto it = state.tavoroRequests.find(id);
    // A request opened on another rail is answered like an unknown one, so each check path sees
    // its own rail's requests only.
    if (it == state.tavoroRequests.end() || it->second.rail != QLatin1String(rail)) {
        return answer(404, "No such payment request");
    }
    // A reference, so the countdown and the new status are stored in the state and not in a copy.
    Request& request = it->second;
    // Only a pending request moves. With checksLeft at 2, two checks answer pending and the third
    // takes over the outcome and reports it at once; with 0 the first check does. A settled
    // request gives the same status at each later check.
    if (request.status == u"pending") {
        if (request.checksLeft > 0) {
            --request.checksLeft;
        } else {
            request.status = request.outcome;
        }
    }
    Json fields = {{"requestId", id.toStdString()},
                   {"expectedAmount", request.amount},
                   {"createdDate", state.now().toMSecsSinceEpoch()}};
    const QString& status = request.status;
    if (status == u"paid") {
        // Drops the "PR-" in front: "PR-7" gives "7", and so "TX-7" and "SC7" below.
        const std::string n = id.mid(3).toStdString();
        // Maps the rail name to the fee table's type; a rail that is neither bank transfer nor
        // USSD is charged as requested money.
        const FeeRow& fee = feeRow(request.rail == u"bankTransfer" ? "BANK_TRANSFER"
                                   : request.rail == u"ussd"       ? "FUNDING_USSD"
                                                                   : "REQUEST_MONEY");
        fields["payedAmount"] = request.amount;
        fields["completedDate"] = state.now().toMSecsSinceEpoch();
        fields["paymentStatus"] = "PAID";
        fields["transactions"] = Json::array({{{"transactionId", "TX-" + n},
                                               {"date", state.now().toMSecsSinceEpoch()},
                                               {"amount", request.amount},
                                               {"fee", feeOf(fee, request.amount)},
                                               {"tax", fee.taxRate * feeOf(fee, request.amount)},
                                               {"tip", 0.0},
                                               {"customerName", "Ada Obi"},
                                               {"shortCode", "SC" + n},
                                               {"bankName", "Demo Bank"},
                                               {"processedBy", nullptr}}});
        return answer(413, "Payment received", fields);
    }
    fields["payedAmount"] = 0.0;
    if (status == u"pending") {
        fields["paymentStatus"] = "PENDING";
        return answer(412, "Awaiting payment", fields);
    }
    // The stored word in capitals, for example "expired" as "EXPIRED".
    fields["paymentStatus"] = status.toUpper().toStdString();
    if (status == u"expired") return answer(415, "Payment request expired", fields);
    if (status == u"cancelled") return answer(410, "Payment request cancelled", fields);
    if (status == u"declined") return answer(411, "Payment declined by the bank", fields);
    // Reached for an outcome none of the tests above knows; it shares code 410 with a cancelled
    // request and differs in its message.
    return answer(410, "Payment refused", fields);
}

// Ends a pending request by its external reference; the answer names the
// cancellation's own request id.
SimReply cancel(const Json& body, SimState& state) {
    const QString reference = valueText(body, "externalReferenceNumber");
    // The map is keyed by "PR-" ids while a cancel names the "EXT-" reference, so the requests are
    // searched one by one.
    for (auto& [id, request] : state.tavoroRequests) {
        if (request.externalReference != reference) continue;
        // A request that is already paid, expired, refused or cancelled keeps its status, so
        // cancelling twice gives 1409 the second time.
        if (request.status != u"pending") {
            return answer(1409, "The payment request is no longer pending", {{"success", "false"}});
        }
        request.status = QStringLiteral("cancelled");
        // Takes a number from the shared counter without opening a request: after PR-1 its
        // cancellation is CX-2, and the next request is PR-3.
        return answer(0, "Payment request cancelled",
                      {{"requestId", QStringLiteral("CX-%1").arg(++state.lastTavoroRequest).toStdString()},
                       {"success", "1"}});
    }
    return answer(1404, "No such payment request", {{"success", "false"}});
}

SimReply feeBreakdown(const SimRequest&, const QStringList&, SimState&) {
    Json data = Json::array();
    for (const FeeRow& row : kFees) {
        // The second range, up to 100000000, has half the rate and twice the cap: for a bank
        // transfer 0.005 and 4000.
        data.push_back({{"type", row.type},
                        {"name", row.name},
                        {"ranges", Json::array({{{"max", 1000000.0},
                                                 {"cappedValue", row.cap},
                                                 {"rate", row.rate},
                                                 {"taxRate", row.taxRate},
                                                 {"amount", 0.0},
                                                 {"surcharge", 0.0}},
                                                {{"max", 100000000.0},
                                                 {"cappedValue", row.cap * 2},
                                                 {"rate", row.rate / 2},
                                                 {"taxRate", row.taxRate},
                                                 {"amount", 0.0},
                                                 {"surcharge", 0.0}}})}});
    }
    return answer(0, "Success", {{"feeBreakdownData", data}});
}

SimReply ussdBanks(const SimRequest&, const QStringList&, SimState&) {
    const struct {
        const char* id;
        const char* name;
        const char* shortName;
        const char* code;
    } banks[] = {
        {"B1", "Demo Bank", "DEMO", "*000#"},
        {"B2", "Guaranty Trust Bank Plc", "GTB", "*737#"},
        {"B3", "Zenith Bank Plc", "ZENITH", "*966#"},
    };
    Json list = Json::array();
    for (const auto& b : banks) {
        // "bankPublicId" is the value a USSD start sends back. The flags differ in type:
        // "creditable" is a text and "debitable" a boolean.
        list.push_back({{"bankPublicId", b.id},
                        {"bankUUID", std::string("uuid-") + b.id},
                        {"bankName", b.name},
                        {"bankLogoUrl", ""},
                        {"bankShortName", b.shortName},
                        {"interInstitutionCode", std::string("0000") + b.id},
                        {"sortCode", "000000"},
                        {"ussdFundingCode", b.code},
                        {"creditable", "true"},
                        {"debitable", true}});
    }
    return answer(0, "Success", {{"banks", list}});
}

SimReply balance(const SimRequest& request, const QStringList&, SimState& state) {
    // Registered without secured(), so it has to make the token test itself.
    if (auto refused = tavoroSessionRefusal(request, state)) return *refused;
    return answer(0, "Success", {{"accountId", "A-7001"}, {"externalAccountId", "X-7001"},
                                 {"availableBalance", 1250.5}, {"onHoldBalance", "0.0"}});
}

SimReply exportHistory(const Json& body, SimState& state) {
    // The dates are tested for being present, not for their form or order.
    if (valueText(body, "fromDate").isEmpty() || valueText(body, "toDate").isEmpty()) {
        return answer(1400, "Choose the dates to export", {{"requestId", ""}, {"path", ""}});
    }
    // Names a path built from "fromDate" as it was sent; no file is written here.
    return answer(0, "Success",
                  {{"requestId", QStringLiteral("EX-%1").arg(++state.lastTavoroRequest).toStdString()},
                   {"path", "exports/history-" + valueText(body, "fromDate").toStdString() + ".csv"}});
}

}  // namespace

// check() takes a rail that SecuredHandler has no room for, so each check path binds its own in a
// lambda. The name has to equal the one the matching start handler gives openRequest, or its
// requests are answered as unknown.
void registerTavoroRailRoutes(RouteTable& table) {
    const QString api = QString::fromLatin1(kApi);
    const QString securedApi = api + QStringLiteral("secured/");
    table.addOpen("POST", securedApi + "initiateBankTransferPayment", secured(bankTransferStart));
    table.addOpen("POST", securedApi + "checkDynamicBankTransferPayment",
                  secured([](const Json& body, SimState& state) { return check("bankTransfer", body, state); }));
    table.addOpen("POST", securedApi + "initiateBankUSSDPayment", secured(ussdStart));
    table.addOpen("POST", securedApi + "checkBankUSSDPayment",
                  secured([](const Json& body, SimState& state) { return check("ussd", body, state); }));
    table.addOpen("POST", securedApi + "initiatePayWithDuroPayment", secured(duroStart));
    table.addOpen("POST", securedApi + "checkPaymentRequestStatus",
                  secured([](const Json& body, SimState& state) { return check("duro", body, state); }));
    table.addOpen("POST", securedApi + "cancelPaymentRequest", secured(cancel));
    table.addOpen("POST", api + "getFeeBreakdown/v2", feeBreakdown);
    table.addOpen("POST", api + "getBankUSSDPaymentBanks", ussdBanks);
    table.addOpen("GET", securedApi + "getAccountBalance", balance);
    table.addOpen("POST", securedApi + "exportTransactionHistory/v3", secured(exportHistory));
}

}  // namespace backoffice_sim
