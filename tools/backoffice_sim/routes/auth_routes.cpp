// Sign-in, device and app endpoints: the whole-path routes need no bearer
// token; the token request hands one out.

#include <optional>

#include <QUuid>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// The grant type is checked before the credentials, so a request wrong in both gets the 400. The
// expected id and secret are the ones newClient hands out.
SimReply token(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    if (fieldText(fields, "grant_type") != u"client_credentials") {
        return jsonReply({{"error", "unsupported_grant_type"}}, 400);
    }
    if (fieldText(fields, "client_id") != state.data.clientId() ||
        fieldText(fields, "client_secret") != state.data.clientSecret()) {
        return jsonReply({{"error", "invalid_client"}}, 401);
    }
    const QString accessToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The expiry is an absolute time taken from state.now(), so whatever checks it has to use the
    // same clock. A new grant adds an entry and leaves earlier tokens in the map.
    state.tokens[accessToken] = state.now().addSecs(state.tokenTtlSeconds);
    return jsonReply({{"access_token", accessToken}, {"token_type", "bearer"},
                      {"expires_in", state.tokenTtlSeconds}, {"scope", "read write"}});
}

SimReply merchantInfo(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    if (fieldText(fields, "client_id") != state.data.clientId() ||
        fieldText(fields, "client_secret") != state.data.clientSecret()) {
        // Wrong credentials give an empty list instead of an error reply, so the client sees a
        // merchant without stores.
        return jsonReply(Json::array());
    }
    Json list = Json::array();
    for (const Json& store : state.data.stores()) {
        list.push_back({{"chainID", DemoData::kChainId}, {"storeID", store["storeID"]}});
    }
    return jsonReply(list);
}

SimReply login(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    // The terminal's login record writes "username"; older clients "userName".
    QString user = fieldText(fields, "username").trimmed();
    // The second spelling is read only when the first is empty after trimming; if both are sent,
    // "username" wins.
    if (user.isEmpty()) user = fieldText(fields, "userName").trimmed();
    const QString password = fieldText(fields, "password");
    for (const DemoStaff& s : DemoData::staff()) {
        // Only active admins pass. The user name ignores case, the password must match exactly,
        // and an unknown name, a wrong password and an inactive account end in the same refusal.
        if (s.userType == u"admin" && s.isActive == 1 &&
            s.userName.compare(user, Qt::CaseInsensitive) == 0 && s.password == password) {
            return jsonReply({{"status", 200}, {"message", "Login successful"},
                              {"userID", s.id}, {"roleID", s.roleID}, {"isAdmin", 1},
                              {"chainID", DemoData::kChainId}, {"allowedStores", Json::array()},
                              {"industry", state.loginIndustry.toStdString()},
                              {"industrySubType", state.loginIndustrySubType.toStdString()},
                              {"storeList", state.data.stores()}, {"clientInfo", Json::array()}});
        }
    }
    // 400, not 401: a refused login is no token problem for the client.
    return errorReply(400, QStringLiteral("Incorrect username or password."));
}

SimReply newClient(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    // The store's terminal this machine registered before, else its first one
    // no other machine took, else its first (the retail store's when none is
    // named): a second machine signing in to the store is its second till.
    const Json store = fields.value("storeID", Json(DemoData::kRetailStore));
    // The store may come as a number or as text. Text that is not a number turns into 0, which the
    // next line treats as the retail store.
    const int storeId = store.is_number() ? store.get<int>() : fieldText(fields, "storeID").toInt();
    // Terminal ids are the store id times 100 plus a running number: for a store 7 the first is
    // 701, and 701 / 100 gives 7 again, which is how the loop below finds the store's devices. Any
    // store other than the restaurant ends up as the retail store.
    const int first = (storeId == DemoData::kRestaurantStore ? DemoData::kRestaurantStore : DemoData::kRetailStore) * 100 + 1;
    const QString serial = fieldText(fields, "serialNumber");
    int deviceId = first;
    // Without a serial number the first terminal is answered and nothing is recorded, so such a
    // request does not take a till.
    if (!serial.isEmpty()) {
        std::optional<int> mine, free;
        // One pass looks for both candidates, and the checks on mine and free keep the first hit
        // of each. Say 701 belongs to serial A and 702 is open: A gets 701 again, while B finds no
        // own entry and gets 702.
        for (const Json& device : state.data.devices(first / 100)) {
            const int id = device["deviceID"].get<int>();
            const auto taken = state.registeredSerials.find(id);
            if (taken != state.registeredSerials.end() && taken->second == serial && !mine) mine = id;
            if (taken == state.registeredSerials.end() && !free) free = id;
        }
        deviceId = mine.value_or(free.value_or(first));
        // For a machine that already had its terminal this rewrites the same value. When all
        // terminals are taken, the newcomer replaces the serial stored for the first one.
        state.registeredSerials[deviceId] = serial;
    }
    // "storeID" is echoed as posted, in its own type, while the device id reflects the store
    // actually chosen above.
    return jsonReply({{"clientID", state.data.clientId()},
                      {"clientSecret", state.data.clientSecret()},
                      {"storeID", fields.value("storeID", Json(DemoData::kRetailStore))},
                      {"deviceID", deviceId}});
}

SimReply checkLogin(const SimRequest&, const QStringList&, SimState& state) {
    // A configured answer replaces the whole reply; it is not merged with the defaults below.
    if (state.checkLoginAnswer) return jsonReply(*state.checkLoginAnswer);
    return jsonReply({{"status", true}, {"userID", 1}, {"roleID", 1}, {"isAdmin", 1},
                      {"chainID", DemoData::kChainId}, {"country", "IN"},
                      {"allowedCheckLoginStores", Json::array({{{"storeID", DemoData::kRetailStore}}})},
                      {"industry", state.loginIndustry.toStdString()},
                      {"industrySubType", state.loginIndustrySubType.toStdString()}, {"storeList", state.data.stores()},
                      {"isDeviceRegistered", 1}, {"isNewUser", 0}});
}

SimReply message(const char* text) {
    return jsonReply({{"status", 200}, {"message", text}});
}

SimReply demoRequest(const SimRequest&, const QStringList&, SimState& state) {
    return jsonReply({{"status", 200}, {"message", state.demoRequestMessage}});
}

// The forgotten-password code of the demo back office: any other is refused.
constexpr const char* kForgotPasswordCode = "123456";

SimReply checkEmail(const SimRequest& request, const QStringList&, SimState&) {
    const QString user = fieldText(bodyFields(request), "username");
    // The mail address is built from the posted name, trimmed and in lower case. No account is
    // looked up, so an unknown name gets the same kind of answer.
    return jsonReply({{"message", "OTP sent"}, {"email", user.trimmed().toLower() + QStringLiteral("@demo.example")}});
}

SimReply checkOtp(const SimRequest& request, const QStringList&, SimState&) {
    if (fieldText(bodyFields(request), "otp") != QLatin1String(kForgotPasswordCode)) {
        return errorReply(400, QStringLiteral("Invalid OTP"));
    }
    return jsonReply({{"status", 200}, {"user", 1}});
}

// No state links the forgotten-password steps: this one does not ask whether checkOtp passed, and
// it stores no password, so login goes on comparing with the demo staff list.
SimReply passwordUpdate(const SimRequest&, const QStringList&, SimState&) {
    return message("Password updated");
}

// The store is checked before the body, so an unknown store gives 404 even when "deviceID" is
// missing too. Only the presence of the id matters; registeredSerials is left as it is.
SimReply resetDevice(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (storeIdOf(captures, state) == 0) return errorReply(404, QStringLiteral("Store not found"));
    const Json fields = bodyFields(request);
    if (!fields.contains("deviceID")) return errorReply(400, QStringLiteral("deviceID missing"));
    return jsonReply({{"status", true}, {"response", "Device reset"}});
}

SimReply deviceLogs(const SimRequest& request, const QStringList&, SimState&) {
    // A prefix test, because a multipart content type goes on with its boundary parameter and
    // would not equal the bare name.
    if (!request.header("Content-Type").startsWith("multipart/form-data")) {
        return errorReply(400, QStringLiteral("Expected a form"));
    }
    return message("Log received");
}

// Keyed by "chain or 0"; every id gets the same settings.
SimReply appSettings(const SimRequest&, const QStringList&, SimState& state) {
    Json app{{"allowOpenBill", 1}, {"enableCounterManagement", 1}};
    // Settings held in the state win over the two defaults and add to them: with "allowOpenBill"
    // set to 0 there, the reply has 0 for it and still 1 for "enableCounterManagement".
    app.update(state.appSettings);
    return jsonReply({{"app", app},
                      {"printers", Json::array()}, {"paymentTerminals", Json::array()},
                      {"loyalties", Json::array()}});
}

}  // namespace

// Routes a client needs before it has a token are added with addOpen, the store or chain ones with
// add. The update routes are registered from here too, so they need no separate call.
void registerAuthRoutes(RouteTable& table) {
    table.addOpen("POST", QStringLiteral("oauth/token"), token);
    table.addOpen("POST", QStringLiteral("v1/oauth/newClient"), newClient);
    table.addOpen("POST", QStringLiteral("v1/merchant/loginApp"), login);
    table.addOpen("POST", QStringLiteral("v1/merchant"), merchantInfo);
    table.addOpen("POST", QStringLiteral("v2/merchant/demoRequest"), demoRequest);
    table.addOpen("POST", QStringLiteral("v1/merchant/checkEmail"), checkEmail);
    table.addOpen("POST", QStringLiteral("v1/merchant/checkOtp"), checkOtp);
    table.addOpen("POST", QStringLiteral("v1/merchant/forgotPasswordUpdate"), passwordUpdate);
    table.addOpen("POST", QStringLiteral("v1/thirdparty/checkLogin"), checkLogin);
    registerAppUpdateRoutes(table);
    table.add("POST", QStringLiteral("v1/merchant/*/resetDevice"), resetDevice);
    table.add("POST", QStringLiteral("v1/merchant/*/createDeviceLogs"), deviceLogs);
    table.add("GET", QStringLiteral("v1/merchant/*/getAppSettings"), appSettings);
}

}  // namespace backoffice_sim
