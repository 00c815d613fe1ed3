/*
 * Posts the sign-in requests to a scripted HTTP server with header and body logging switched on,
 * then searches the log files and the console for the secrets. SignInClient brings the HTTP set-up
 * and the parser that safeApiCall needs, while answerFor plays the server, so marked values travel
 * in both directions. The second test asks isSecretName directly about single key names, with no
 * request involved.
 */
#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/network/http_client_config_mixin.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/safe_api_call.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

// safeApiCall is handed this object along with the fetch, so one class is both the parser provider
// and the owner of the HTTP client.
class SignInClient : public ParserProviderMixin, public HttpClientConfigMixin {
public:
    explicit SignInClient(const HttpApiConfig& config) { initializeHttpClient(config); }

protected:
    // These tests look at what goes out and what the outputs show, so the
    // answer is taken as the decoded object; the program's parsers know no
    // plain Json.
    std::shared_ptr<const ParserTable> parserTable() const override {
        auto table = std::make_shared<ParserTable>();
        table->add<Json>([](const Json& json) { return json; });
        return table;
    }
};

// The back office's answers of the sign-in road, with the secrets they carry.
QByteArray answerFor(const QByteArray& target) {
    // Targets are matched by substring, since the posted paths carry prefixes and getStoreInfo has
    // a store number in front of it. A path that matches none of the three, such as
    // v1/merchant/checkOtp, gets the plain status answer without secrets.
    if (target.contains("newClient")) {
        return R"({"status": true, "deviceID": 15, "clientID": "cid-1", "clientSecret": "REPLY-CLIENT-SECRET", "storeID": 7})";
    }
    if (target.contains("oauth/token")) return R"({"access_token": "REPLY-ACCESS-TOKEN", "expires_in": 3600})";
    if (target.contains("getStoreInfo")) {
        return R"({"storeDetails": [{"storeID": 7, "shopifyApiKey": "REPLY-SHOPIFY-KEY", "MQ_user_pwd": "REPLY-MQ-PWD",
                   "eposPassword": "REPLY-EPOS-PW", "MUNAuthToken": "REPLY-MUN-TOKEN"}]})";
    }
    return R"({"status": true, "message": "ok"})";
}

}  // namespace

TEST(SignInSecretMasking, NoSignInSecretReachesALogLine) {
    // No marker equals a key name, so a hit can only come from a value. The REPLY ones are sent by
    // answerFor, the others by the posts below.
    const QStringList secrets = {"TYPED-PASSWORD",    "STORED-CLIENT-SECRET", "TOKEN-CLIENT-SECRET", "DEVICE-CODE-771",
                                 "FORGOT-OTP-5521",   "NEW-PASSWORD-1",       "REPLY-CLIENT-SECRET", "REPLY-ACCESS-TOKEN",
                                 "REPLY-SHOPIFY-KEY", "REPLY-MQ-PWD",         "REPLY-EPOS-PW",       "REPLY-MUN-TOKEN"};

    CapturedOutputs outputs;
    ScriptedHttpServer server{[](const ReceivedRequest& r) { return jsonReply(200, answerFor(r.target)); }};
    HttpApiConfig config;
    config.baseUrl = server.baseUrl();
    // A body that is not logged could not show whether it is masked, so all three switches are on.
    config.logRequestBody = config.logHeaders = config.logResponseBody = true;
    SignInClient api(config);

    const std::vector<std::pair<QString, Json>> posts = {
        {"v1/merchant/loginApp", LoginRequest{"owner@shop", "TYPED-PASSWORD", "SN-1"}.toJson()},
        {"v1/merchant", ClientInfo{"cid-1", "STORED-CLIENT-SECRET"}.toJson()},
        {"v1/oauth/newClient", AuthClientRequest{"41", "7", "SN-1", "DEV-9"}.toJson()},
        {"oauth/token", GenerateTokenRequest{"cid-1", "TOKEN-CLIENT-SECRET", "SN-1", "DSN-1"}.toJson()},
        {"merchant-lite-rest/validateDevice", DeviceValidationConfirmRequest{"owner", "DEV-9", "DEVICE-CODE-771"}.toJson()},
        {"v1/merchant/checkOtp", VerifyOtpForForgotPasswordRequest{"owner", "FORGOT-OTP-5521"}.toJson()},
        {"v1/merchant/forgotPasswordUpdate",
         UpdateLoginPasswordRequest{"o@shop", "41", "NEW-PASSWORD-1", "NEW-PASSWORD-1"}.toJson()},
        {"v1/merchant/7/getStoreInfo", Json::object()},
    };
    // Each call is awaited before the next one starts, so the server receives the posts in list
    // order and received()[0] is the login.
    for (const auto& [path, body] : posts) {
        HttpRequest post = api.httpClient().newRequest(QStringLiteral("POST"), path);
        post.body = body;
        auto answer = zt_testing::await(safeApiCall<Json>(api.httpClient().fetch(post), api));
        ASSERT_TRUE(answer.succeeded) << path.toStdString();
    }
    // The secrets went out and came back in the clear; only the outputs mask them.
    ASSERT_EQ(server.received().size(), posts.size());
    EXPECT_TRUE(server.received()[0].body.contains("TYPED-PASSWORD"));

    const QString logFiles = outputs.logFilesWith({"getStoreInfo", "storeDetails"});
    const QString consoleText = outputs.consoleText();
    // Every call was logged, so a missing secret is masking, not silence.
    for (const char* seen : {"owner@shop", "validateDevice", "forgotPasswordUpdate", "storeDetails"}) {
        EXPECT_TRUE(logFiles.contains(QLatin1String(seen))) << seen;
    }
    for (const QString& secret : secrets) {
        EXPECT_FALSE(logFiles.contains(secret)) << "log files: " << secret.toStdString();
        EXPECT_FALSE(consoleText.contains(secret)) << "console: " << secret.toStdString();
    }
}

TEST(SignInSecretMasking, TheSignInKeysAreSecretNames) {
    // Several spellings of one secret occur, such as client_secret and clientSecret or otp and
    // OTP, and each has to be recognised.
    for (const char* key : {"password", "newPassword", "confirmPassword", "client_secret", "clientSecret",
                            "access_token", "otp", "OTP", "validationCode", "shopifyApiKey", "MQ_user_pwd",
                            "fonePaySecretKey", "accessTokenAgri", "pinKey"}) {
        EXPECT_TRUE(isSecretName(QString::fromUtf8(key))) << key;
    }
    // These names must stay readable in a log. client_id shares its beginning with client_secret,
    // so matching on a common prefix would hide too much.
    for (const char* key : {"client_id", "username", "serialNumber", "deviceSerialNumber", "grant_type", "principal"}) {
        EXPECT_FALSE(isSecretName(QString::fromUtf8(key))) << key;
    }
}
