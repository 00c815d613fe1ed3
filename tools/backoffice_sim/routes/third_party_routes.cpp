// The three small services beside the back office. They are open routes (no
// back-office bearer): the sibling product checks its own tokens, the Pine
// Labs cloud the merchant ids in the body, and the postal service nothing.

#include <QRegularExpression>
#include <QUuid>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "tools/backoffice_sim/routes/terminal_life_cycle.h"

namespace backoffice_sim {

namespace {

// WithoutBraces leaves 36 characters of hex digits and hyphens, so a token goes into a Bearer
// header or a form body without escaping.
QString newTavoroSecret() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The HTTP status is 401 for each refusal made here, so the reason travels in responseCode: 1002
// for a wrong login, 1001 for a renewal that fails, 1000 and 1009 for a session token.
SimReply tavoroRefused(int responseCode, const char* message) {
    return jsonReply({{"responseCode", responseCode}, {"message", message}}, 401);
}

// Adds a new pair to the state's two token sets. Earlier access tokens stay in their set, so a
// renewal does not by itself end the token it follows.
SimReply tavoroGrant(SimState& state) {
    const QString access = newTavoroSecret();
    const QString refresh = newTavoroSecret();
    state.tavoroTokens.insert(access);
    state.tavoroRefreshTokens.insert(refresh);
    return jsonReply({{"responseCode", 0}, {"message", "Success"}, {"access_token", access},
                      {"serviceCode", "TAVORO"}, {"refresh_token", refresh},
                      {"deviceValidation", {{"type", "NONE"}, {"property", nullptr}}}});
}

SimReply tavoroToken(const SimRequest& request, const QStringList&, SimState& state) {
    // A prefix test, so that a charset parameter after the media type still passes. It comes
    // before the body is read.
    if (!request.header("Content-Type").startsWith("application/x-www-form-urlencoded")) {
        return jsonReply({{"responseCode", 1400}, {"message", "The token request is a form"}}, 400);
    }
    const Json fields = bodyFields(request);
    const QString grant = fieldText(fields, "grant_type");
    if (grant == u"password") {
        if (fieldText(fields, "username") != state.data.tavoroUserName() ||
            fieldText(fields, "password") != state.data.tavoroPassword()) {
            return tavoroRefused(1002, "Invalid user name or password");
        }
        return tavoroGrant(state);
    }
    if (grant == u"refresh_token") {
        // The user id is compared first and the || stops there, so a renewal with a wrong user id
        // does not spend the token. erase returns how many entries it removed: 0 means the token
        // is unknown or already used.
        const QString refresh = fieldText(fields, "refresh_token");
        // Spent on first use: a second grant with the same token is refused.
        if (fieldText(fields, "user_id") != state.data.tavoroUserId() ||
            state.tavoroRefreshTokens.erase(refresh) == 0) {
            return tavoroRefused(1001, "Session expired");
        }
        return tavoroGrant(state);
    }
    return jsonReply({{"responseCode", 1400}, {"message", "Unsupported grant type"}}, 400);
}

// Wraps a sibling route: "secured" paths need a live sibling token.
RouteHandler tavoroRoute(bool secured, Json answer) {
    // The answer is captured by value because the handler outlives the local table in
    // registerThirdPartyRoutes that it was built from.
    return [secured, answer](const SimRequest& request, const QStringList&, SimState& state) {
        if (secured) {
            if (auto refused = tavoroSessionRefusal(request, state)) return *refused;
        }
        // Works on a copy, so each request starts from the answer as registered. The two keys set
        // next replace any of the same name in it.
        Json body = answer;
        body["responseCode"] = 0;
        body["message"] = "Success";
        return jsonReply(body);
    };
}

// Both values must match. The two handlers ask this before they touch a payment, so a refused
// upload uses up no reference number.
bool pineLabsMerchant(const Json& fields, const SimState& state) {
    return fieldText(fields, "MerchantID") == state.data.pineLabsMerchantId() &&
           fieldText(fields, "SecurityToken") == state.data.pineLabsSecurityToken();
}

// The cloud answers 200 and says no in its own result code.
SimReply pineLabsAnswer(int code, const char* message, qint64 reference) {
    // A refusal that has no transaction to name passes -1 as the reference. AdditionalInfo is sent
    // as an empty array rather than left out.
    return jsonReply({{"ResponseCode", code}, {"ResponseMessage", message},
                      {"PlutusTransactionReferenceID", reference}, {"AdditionalInfo", Json::array()}});
}

// A billed transaction (a sale or a void) starts a payment on the terminal,
// which the status question then follows (terminal_life_cycle.h); an upload
// without a script is approved at the first question.
SimReply pineLabsUpload(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    if (!pineLabsMerchant(fields, state)) return pineLabsAnswer(1, "INVALID MERCHANT", -1);
    // The counter is raised before use: if the last reference was 41, this upload gets 42, the
    // payment is kept under the text "42" and the client is told the number 42.
    const qint64 reference = ++state.lastPineLabsReference;
    terminal_life::startPayment(state, "pinelabs", QString::number(reference), fieldText(fields, "TransactionNumber"), 0);
    return pineLabsAnswer(0, "APPROVED", reference);
}

SimReply pineLabsStatus(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    if (!pineLabsMerchant(fields, state)) return pineLabsAnswer(1, "INVALID MERCHANT", -1);
    // The upload answered with a number, but the payment is kept under its decimal text, so the
    // lookup needs text. The same text is turned back into a number for the reply.
    const QString reference = valueText(fields, "PlutusTransactionReferenceID");
    auto* payment = terminal_life::findPayment(state, "pinelabs", reference);
    if (!payment) return pineLabsAnswer(1, "TXN NOT FOUND", -1);
    const QString status = terminal_life::pollPayment(*payment);
    const qint64 number = reference.toLongLong();
    if (status == u"success") return pineLabsAnswer(0, "TXN APPROVED", number);
    if (status == u"declined") return pineLabsAnswer(1, "TXN DECLINED", number);
    if (status == u"failed") return pineLabsAnswer(1, "TXN FAILED", number);
    // Any status but the three above counts as still open and gets 1001. Declined and failed share
    // code 1 and differ in the message.
    return pineLabsAnswer(1001, "TXN UPLOADED", number);
}

SimReply postalAddress(const SimRequest&, const QStringList& captures, SimState&) {
    // Static, so the pattern is compiled once. The anchors make it cover the whole text: "560001"
    // matches, "56001" and "5600011" do not.
    static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
    const QString pin = captures.isEmpty() ? QString() : captures.first();
    // 000000 and 999999 have no post office (the till refuses the first before sending).
    if (!sixDigits.match(pin).hasMatch() || pin == u"000000" || pin == u"999999") {
        return jsonReply(Json::array({{{"Message", "No records found"}, {"Status", "Error"}, {"PostOffice", nullptr}}}));
    }
    // Each pin that passes gets this same office with its own number echoed in Pincode. The reply
    // is a list of one entry that itself holds a list of offices.
    Json office = {{"Name", "Demo Nagar"}, {"BranchType", "Sub Post Office"}, {"DeliveryStatus", "Delivery"},
                   {"District", "Bengaluru"}, {"State", "Karnataka"}, {"Country", "India"},
                   {"Pincode", pin.toStdString()}};
    return jsonReply(Json::array({{{"Message", "Number of pincode(s) found:1"}, {"Status", "Success"},
                                   {"PostOffice", Json::array({office})}}}));
}

}  // namespace

// Returns the refusal to send, or nullopt when the call may go on. A missing header or another
// scheme leaves the token empty, and it is then looked up like any other.
std::optional<SimReply> tavoroSessionRefusal(const SimRequest& request, SimState& state) {
    const QByteArray authorization = request.header("Authorization");
    const QString token =
        authorization.startsWith("Bearer ") ? QString::fromLatin1(authorization.mid(7).trimmed()) : QString();
    // Ended tokens are looked up first, so a token found in both sets is told 1009 and not let
    // through.
    if (state.tavoroEndedTokens.count(token)) return tavoroRefused(1009, "Session ended");
    if (!state.tavoroTokens.count(token)) return tavoroRefused(1000, "Token expired");
    return std::nullopt;
}

void registerThirdPartyRoutes(RouteTable& table) {
    table.addOpen("POST", QStringLiteral("tavoro/token"), tavoroToken);
    const struct {
        const char* method;
        const char* path;
        bool secured;
        Json answer;
    } tavoro[] = {
        {"POST", "tavoro/merchant-lite-rest/registerDevice", false, {{"validationType", "SMS"}}},
        {"POST", "tavoro/merchant-lite-rest/validateDevice", false, {{"serviceCode", "TAVORO"}}},
        {"POST", "tavoro/tavoro-merchant-api/secured/getMerchantData/v2", true,
         {{"merchantName", "Demo Merchant"}, {"terminalId", "T-7001"}}},
    };
    for (const auto& route : tavoro) {
        table.addOpen(route.method, QString::fromLatin1(route.path), tavoroRoute(route.secured, route.answer));
    }
    // The rail and video routes are registered from here, so a caller needs just this one function
    // for them too.
    registerTavoroRailRoutes(table);
    registerVideoRoutes(table);
    table.addOpen("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction"), pineLabsUpload);
    table.addOpen("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus"), pineLabsStatus);
    table.addOpen("GET", QStringLiteral("postal/api/pincode/*"), postalAddress);
}

}  // namespace backoffice_sim
