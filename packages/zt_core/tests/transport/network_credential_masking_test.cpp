#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "network_test_support.h"
#include "zt_core/models/sale/pine_labs_transaction_request.h"
#include "zt_core/network/http_client_config_mixin.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/strategies/console_logging_strategy.h"
#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

// Every credential of the exchange; none may appear in any output.
const QStringList kSecrets = {"MID-77120", "SEC-TOKEN-9f3a", "4111111111111111", "CVV-731", "PIN-4921",
                              "AGG-ID-0001", "AGG-ID-0002", "MPIN-5531"};

QByteArray paymentConfigAnswer() {
    return R"({"status": true, "data": [{"ID": 4, "storeID": 7, "paymentMode": "CARD",
        "paymentAggregator": "PINELABS", "aggregatorID": "AGG-ID-0001", "aggregatorID2": "AGG-ID-0002",
        "aggregatorProvider": "PINE", "isActive": 1,
        "lastCard": {"cardNumber": "4111111111111111", "cvv": "CVV-731", "pin": "PIN-4921"}}]})";
}

class RestClient : public ParserProviderMixin, public HttpClientConfigMixin {
public:
    explicit RestClient(const HttpApiConfig& config) { initializeHttpClient(config); }

protected:
    std::shared_ptr<const ParserTable> parserTable() const override { return std::make_shared<ParserTable>(); }
};

}  // namespace

TEST(CredentialMasking, APineLabsCallAndAPaymentConfigurationAnswerShowNoCredentialAnywhere) {
    CapturedOutputs outputs;

    auto storage = zt_testing::await(SqlNetworkInspectorStorage::open(outputs.folder().file(SqlNetworkInspectorStorage::kFileName)));
    NetworkInspector::instance().resetForTesting();
    NetworkInspector::instance().init(true, storage);

    ScriptedHttpServer server{[](const ReceivedRequest&) { return jsonReply(200, paymentConfigAnswer()); }};
    HttpApiConfig config;
    config.baseUrl = server.baseUrl();
    config.defaultHeaders = {{"X-Device-Pin", "MPIN-5531"}};
    config.inspectorEnabled = config.logRequestBody = config.logHeaders = config.logResponseBody = true;
    RestClient api(config);

    PineLabsTransactionRequest sale;
    sale.transactionNumber = "TXN-1";
    sale.amount = 1999;
    sale.merchantID = "MID-77120";
    sale.securityToken = "SEC-TOKEN-9f3a";
    sale.imei = "IMEI-1";
    Json body = sale.toJson();
    body["CardNumber"] = "4111111111111111";
    body["CVV"] = "CVV-731";
    HttpRequest post = api.httpClient().newRequest(QStringLiteral("POST"), QStringLiteral("UploadBilledTransaction"));
    post.body = body;
    auto answer = zt_testing::await(safeApiCall<Json>(api.httpClient().fetch(post), api));
    ASSERT_TRUE(answer.succeeded);
    // The secrets were sent and received in the clear; only the outputs mask them.
    EXPECT_EQ((*answer.data)["data"][0]["aggregatorID"], "AGG-ID-0001");

    std::vector<NetworkCall> calls;
    ASSERT_TRUE(spinUntil([&] {
        calls = zt_testing::await(storage->calls(10));
        return !calls.empty();
    }));
    QString inspector;
    for (const auto& c : calls) {
        inspector += c.requestBody.value_or(QString()) + c.responseBody.value_or(QString());
        for (const auto& [name, value] : c.requestHeaders) inspector += name + value;
    }
    const QString logFiles = outputs.logFilesWith({"PINELABS"});
    const QString consoleText = outputs.consoleText();

    // Each output saw the call, so a missing secret is masking, not silence.
    EXPECT_TRUE(inspector.contains("TXN-1"));
    EXPECT_TRUE(logFiles.contains("TXN-1"));
    EXPECT_TRUE(consoleText.contains("TXN-1"));
    for (const QString& secret : kSecrets) {
        EXPECT_FALSE(logFiles.contains(secret)) << "log files: " << secret.toStdString();
        EXPECT_FALSE(consoleText.contains(secret)) << "console: " << secret.toStdString();
        EXPECT_FALSE(inspector.contains(secret)) << "inspector: " << secret.toStdString();
    }

    NetworkInspector::instance().resetForTesting();
}

TEST(CredentialMasking, CardDataAndPinsAreWordsNotSubstrings) {
    const struct {
        const char* name;
        bool secret;
    } cases[] = {
        {"pin", true},          {"PIN", true},         {"userPin", true},      {"upi_pin", true},
        {"mPin", true},         {"MPIN", true},        {"cvv", true},          {"CVV2", true},
        {"cardNumber", true},   {"CardNumber", true},  {"card_no", true},      {"CARD_NUMBER", true},
        {"pinCode", false},     {"pin_code", false},   {"shippingAddress", false}, {"mapping", false},
        {"pinelabsMode", false}, {"cardType", false},  {"spinner", false},     {"MerchantID", true},
    };
    for (const auto& c : cases) EXPECT_EQ(isSecretName(QString::fromUtf8(c.name)), c.secret) << c.name;
    const Json masked = maskJson(Json::parse(R"({"payment": {"cardNumber": "4111", "pin": "1234", "pinCode": "560001"}})"));
    EXPECT_EQ(masked.dump(), R"({"payment":{"cardNumber":"***","pin":"***","pinCode":"560001"}})");
}
