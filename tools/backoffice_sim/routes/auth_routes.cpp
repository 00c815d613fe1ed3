// Sign-in, device and app endpoints: the whole-path routes need no bearer
// token; the token request hands one out.

#include <QUuid>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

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
    state.tokens[accessToken] =
        QDateTime::currentDateTimeUtc().addSecs(state.tokenTtlSeconds);
    return jsonReply({{"access_token", accessToken}, {"token_type", "bearer"},
                      {"expires_in", state.tokenTtlSeconds}, {"scope", "read write"}});
}

SimReply merchantInfo(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    if (fieldText(fields, "client_id") != state.data.clientId() ||
        fieldText(fields, "client_secret") != state.data.clientSecret()) {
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
    const QString user = fieldText(fields, "userName").trimmed();
    const QString password = fieldText(fields, "password");
    for (const DemoStaff& s : DemoData::staff()) {
        if (s.userType == u"admin" && s.isActive == 1 &&
            s.userName.compare(user, Qt::CaseInsensitive) == 0 && s.password == password) {
            return jsonReply({{"status", 200}, {"message", "Login successful"},
                              {"userID", s.id}, {"chainID", DemoData::kChainId},
                              {"storeList", state.data.stores()}});
        }
    }
    // 400, not 401: a refused login is no token problem for the client.
    return errorReply(400, QStringLiteral("Incorrect username or password."));
}

SimReply newClient(const SimRequest& request, const QStringList&, SimState& state) {
    const Json fields = bodyFields(request);
    return jsonReply({{"client_id", state.data.clientId()},
                      {"client_secret", state.data.clientSecret()},
                      {"storeID", fields.value("storeID", Json(DemoData::kRetailStore))},
                      {"deviceID", DemoData::kRetailStore * 100 + 1}});
}

SimReply plainOk(const SimRequest&, const QStringList&, SimState&) {
    return jsonReply({{"status", 200}, {"message", "OK"}});
}

SimReply noBuildUpdate(const SimRequest&, const QStringList&, SimState&) {
    return jsonReply({{"status", 200}, {"isUpdateAvailable", 0}});
}

SimReply appSettings(const SimRequest&, const QStringList&, SimState&) {
    return jsonReply({{"status", 200}, {"data", Json::array()}});
}

}  // namespace

void registerAuthRoutes(RouteTable& table) {
    table.addOpen("POST", QStringLiteral("oauth/token"), token);
    table.addOpen("POST", QStringLiteral("v1/oauth/newClient"), newClient);
    table.addOpen("POST", QStringLiteral("v1/merchant/loginApp"), login);
    table.addOpen("POST", QStringLiteral("v1/merchant"), merchantInfo);
    for (const char* path : {"v2/merchant/demoRequest", "v1/merchant/checkEmail",
                             "v1/merchant/checkOtp", "v1/merchant/forgotPasswordUpdate",
                             "v1/thirdparty/checkLogin", "v1/merchant/downloadBuildUpdate"}) {
        table.addOpen("POST", QString::fromLatin1(path), plainOk);
    }
    table.addOpen("POST", QStringLiteral("v1/merchant/checkBuildUpdate"), noBuildUpdate);
    table.add("GET", QStringLiteral("v1/merchant/*/getAppSettings"), appSettings);
}

}  // namespace backoffice_sim
