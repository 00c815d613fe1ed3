/*
 * Sends calls with known credentials through the real HTTP client to a scripted server, then
 * searches the log files, the console and the inspector for them. Each test builds an
 * AnsweredCallOutputs with its answer, creates a RestClient from that object's config, awaits one
 * call and then calls collect() before reading the three texts. A harmless marker must show up in
 * each output, as the absence of a secret proves nothing about an output that stayed silent. The
 * tests also check that the caller still gets the unmasked values, so masking must work on copies
 * for display. The last test pins the rule that decides which names are secret.
 */
#include <gtest/gtest.h>

#include "network_test_support.h"
#include "zt_core/models/sale/pine_labs_transaction_request.h"
#include "zt_core/models/settings/app_setting_response.h"
#include "zt_core/network/http_client_config_mixin.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/safe_api_call.h"
#include "zt_testing/logs/log_outputs.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

// Every credential of the exchange; none may appear in any output.
const QStringList kSecrets = {"MID-77120", "SEC-TOKEN-9f3a", "4111111111111111", "CVV-731", "PIN-4921",
                              "AGG-ID-0001", "AGG-ID-0002", "MPIN-5531"};

// Credentials sit at two depths, in an element of the data array and in the lastCard object inside
// it, so masking has to descend through arrays and objects.
QByteArray paymentConfigAnswer() {
    return R"({"status": true, "data": [{"ID": 4, "storeID": 7, "paymentMode": "CARD",
        "paymentAggregator": "PINELABS", "aggregatorID": "AGG-ID-0001", "aggregatorID2": "AGG-ID-0002",
        "aggregatorProvider": "PINE", "isActive": 1,
        "lastCard": {"cardNumber": "4111111111111111", "cvv": "CVV-731", "pin": "PIN-4921"}}]})";
}

// One object fills both roles a call needs: it owns the client that sends the request and supplies
// the parser table with which safeApiCall() turns the answer into a result.
class RestClient : public ParserProviderMixin, public HttpClientConfigMixin {
public:
    explicit RestClient(const HttpApiConfig& config) { initializeHttpClient(config); }

protected:
    // These tests look at what goes out and what the outputs show, so the
    // answer is taken as the decoded object; the program's parsers know no
    // plain Json.
    std::shared_ptr<const ParserTable> parserTable() const override {
        auto table = std::make_shared<ParserTable>();
        // The parser hands the Json on unchanged, so a test can compare the result with the
        // scripted answer key by key.
        table->add<Json>([](const Json& json) { return json; });
        return table;
    }
};

// The three outputs of an HTTP exchange (log files, console, inspector) for
// one scripted answer, with every switch of the logging on.
class AnsweredCallOutputs {
public:
    // The handler keeps its own copy of the answer, because it runs when a request arrives, after
    // the constructor's parameter is gone. Every request gets the same 200 reply.
    explicit AnsweredCallOutputs(QByteArray answer)
        : server_{[answer](const ReceivedRequest&) { return jsonReply(200, answer); }} {}

    HttpApiConfig config() const {
        HttpApiConfig config;
        config.baseUrl = server_.baseUrl();
        // With a switch off, its part of the exchange would be missing from the outputs, and a
        // search for secrets there would succeed without testing the masking.
        config.inspectorEnabled = config.logRequestBody = config.logHeaders = config.logResponseBody = true;
        return config;
    }

    // Waits until the inspector holds a call and the log files hold `marker`.
    void collect(const QString& marker) {
        const std::vector<NetworkCall> calls = outputs_.calls(1);
        // A failed assertion leaves only this function, not the test. The texts then stay empty,
        // and the caller's checks for its marker fail in turn.
        ASSERT_FALSE(calls.empty());
        for (const auto& c : calls) {
            // A call may lack either body, for example a GET has no request body; a missing one
            // adds nothing to the text.
            inspector += c.requestBody.value_or(QString()) + c.responseBody.value_or(QString());
            // Headers are searched as well, since a credential can travel in one, as X-Device-Pin
            // does below.
            for (const auto& [name, value] : c.requestHeaders) inspector += name + value;
        }
        // The log files are waited for first, and the console is read after that wait.
        logFiles = outputs_.logFilesHolding({marker});
        consoleText = outputs_.consoleText();
    }

    QString inspector, logFiles, consoleText;

private:
    // Declared before the server, so capturing starts before the server exists and ends after it
    // is gone.
    zt_testing::LogOutputs outputs_;
    ScriptedHttpServer server_;
};

}  // namespace

TEST(CredentialMasking, APineLabsCallAndAPaymentConfigurationAnswerShowNoCredentialAnywhere) {
    AnsweredCallOutputs outputs(paymentConfigAnswer());
    HttpApiConfig config = outputs.config();
    // A secret in a header rather than a body: the name ends in the word Pin, so its value must be
    // masked too.
    config.defaultHeaders = {{"X-Device-Pin", "MPIN-5531"}};
    RestClient api(config);

    PineLabsTransactionRequest sale;
    // Not a credential. It serves below as the sign that the request reached each output.
    sale.transactionNumber = "TXN-1";
    sale.amount = 1999;
    sale.merchantID = "MID-77120";
    sale.securityToken = "SEC-TOKEN-9f3a";
    sale.imei = "IMEI-1";
    Json body = sale.toJson();
    // Card data is added to the request's own fields under capitalised names, so the match must
    // not depend on one spelling.
    body["CardNumber"] = "4111111111111111";
    body["CVV"] = "CVV-731";
    HttpRequest post = api.httpClient().newRequest(QStringLiteral("POST"), QStringLiteral("UploadBilledTransaction"));
    post.body = body;
    auto answer = zt_testing::await(safeApiCall<Json>(api.httpClient().fetch(post), api));
    // Stops here on failure, because the next check dereferences the data.
    ASSERT_TRUE(answer.succeeded);
    // The secrets were sent and received in the clear; only the outputs mask them.
    EXPECT_EQ((*answer.data)["data"][0]["aggregatorID"], "AGG-ID-0001");

    // The marker is a plain value of the scripted answer, whereas TXN-1 below comes from the
    // request, so both directions of the exchange are looked for.
    outputs.collect("PINELABS");
    // Each output saw the call, so a missing secret is masking, not silence.
    EXPECT_TRUE(outputs.inspector.contains("TXN-1"));
    EXPECT_TRUE(outputs.logFiles.contains("TXN-1"));
    EXPECT_TRUE(outputs.consoleText.contains("TXN-1"));
    for (const QString& secret : kSecrets) {
        // The message names the output and the secret, since one loop covers every pairing of the
        // two.
        EXPECT_FALSE(outputs.logFiles.contains(secret)) << "log files: " << secret.toStdString();
        EXPECT_FALSE(outputs.consoleText.contains(secret)) << "console: " << secret.toStdString();
        EXPECT_FALSE(outputs.inspector.contains(secret)) << "inspector: " << secret.toStdString();
    }
}

TEST(CredentialMasking, TheStoreSettingsReplyShowsNoPartnerCredentialAnywhere) {
    // Each value is distinct, so a failure message points to the one setting that leaked.
    const QStringList secrets = {"APPKEY-1", "APPUSER-2", "KHALTI-USER-3", "KHALTI-PASS-4", "KHALTI-SIGN-5",
                                 "FONE-MERCHANT-6", "FONE-USER-7", "FONE-PASS-8", "FONE-SECRET-9", "PINE-API-10",
                                 "PINE-MERCHANT-11", "EZETAP-12", "MID-13", "TID-14", "shop@upi15"};
    // customOrderPrefix is the one plain text value in the "app" object. It stands beside the
    // credentials there and must stay readable.
    const QByteArray answer = R"({"moduleList": {"billingModule": 1}, "app": {"storeID": 7,
        "customOrderPrefix": "SHOP-PREFIX", "thirdPartyPaymentAppKey": "APPKEY-1",
        "thirdPartyPaymentUsername": "APPUSER-2", "khaltiUsername": "KHALTI-USER-3", "khaltiPassword": "KHALTI-PASS-4",
        "khaltiSignSecret": "KHALTI-SIGN-5", "fonePayMerchantCode": "FONE-MERCHANT-6", "fonePayUsername": "FONE-USER-7",
        "fonePayPassword": "FONE-PASS-8", "fonePaySecretKey": "FONE-SECRET-9", "pineLabsApiKey": "PINE-API-10",
        "pineLabsMerchantID": "PINE-MERCHANT-11", "ezetapPaymentDetails": "EZETAP-12", "MID": "MID-13",
        "TID": "TID-14", "upiID": "shop@upi15"}, "printers": []})";
    AnsweredCallOutputs outputs(answer);
    RestClient api(outputs.config());
    // A GET without a body, so what the outputs show of these values can only come from the
    // answer.
    HttpRequest get = api.httpClient().newRequest(QStringLiteral("GET"), QStringLiteral("v1/merchant/3/getAppSettings"));
    auto reply = zt_testing::await(safeApiCall<Json>(api.httpClient().fetch(get), api));
    ASSERT_TRUE(reply.succeeded);
    // Parsing runs on the data handed to the caller; had masking changed that data in place, the
    // fields would hold asterisks.
    const AppSettingResponse settings = AppSettingResponse::fromJson(*reply.data);
    // The record itself holds the credentials: only the outputs mask them.
    EXPECT_EQ(settings.app.upiID, "shop@upi15");
    EXPECT_EQ(settings.app.MID, "MID-13");

    // Seeing the prefix in the outputs proves that the object was masked key by key and not left
    // out as a whole.
    outputs.collect("SHOP-PREFIX");
    EXPECT_TRUE(outputs.inspector.contains("SHOP-PREFIX"));
    EXPECT_TRUE(outputs.logFiles.contains("SHOP-PREFIX"));
    EXPECT_TRUE(outputs.consoleText.contains("SHOP-PREFIX"));
    for (const QString& secret : secrets) {
        EXPECT_FALSE(outputs.logFiles.contains(secret)) << "log files: " << secret.toStdString();
        EXPECT_FALSE(outputs.consoleText.contains(secret)) << "console: " << secret.toStdString();
        EXPECT_FALSE(outputs.inspector.contains(secret)) << "inspector: " << secret.toStdString();
    }
}

// A table order's customer is held as the JSON text of the customer
// ("customerDetails"): the keys inside that text are masked as a body's are,
// in a body shown whole, in one cut to its start and in an answer kept as its
// bytes.
TEST(CredentialMasking, ACustomerHeldAsJsonTextIsMaskedInsideItInEveryOutput) {
    // As a string value inside the order, this text is written with its quotes escaped, so a
    // search for plain quoted keys in the body would miss phone or email.
    const std::string customer =
        R"({"id":41,"firstName":"Zarina Quayle","phone":"9876543210","email":"zarina@demo.in",)"
        R"("address":[{"addressLine1":"14 Lavelle Crescent","city":"Bengaluru","addressType":"BILLING"}],"priceListId":7})";
    const struct {
        const char* name;
        std::size_t padding;  // a long body is cut to its first kShownBodyBytes
        bool keepRaw;
    } cases[] = {{"shown whole", 0, false}, {"cut", 6000, false}, {"cut, the answer kept as its bytes", 6000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The padding stands last, so the cut falls into it and the customer text remains in the
        // part that is shown.
        const Json order = {{"orderID", "ORD-AS-TEXT"}, {"customerDetails", customer},
                            {"remarks", std::string(c.padding, 'r')}};
        // The server answers with the order itself, so the same customer passes through the
        // outputs as request and as response.
        AnsweredCallOutputs outputs(QByteArray::fromStdString(order.dump()));
        RestClient api(outputs.config());
        HttpRequest post = api.httpClient().newRequest(QStringLiteral("POST"), QStringLiteral("v1/merchant/3/tableOrder"));
        post.body = order;
        // Only the third case asks for the bytes; the response must then be masked from its raw
        // text, with no decoded object at hand.
        post.keepRawBody = c.keepRaw;
        auto answer = zt_testing::await(safeApiCall<Json>(api.httpClient().fetch(post), api));
        ASSERT_TRUE(answer.succeeded);
        EXPECT_EQ((*answer.data)["customerDetails"], customer) << "received as sent";

        outputs.collect("ORD-AS-TEXT");
        // The keys must remain visible: dropping the whole customer text would hide the personal
        // data but also fail here.
        for (const QString* text : {&outputs.inspector, &outputs.logFiles, &outputs.consoleText}) {
            EXPECT_TRUE(text->contains("customerDetails"));
            EXPECT_TRUE(text->contains("priceListId")) << "the text's other keys are shown";
        }
        // The search is case-sensitive, so the first name and the lower-case mail address are
        // looked for separately.
        for (const char* personal : {"Zarina", "Quayle", "9876543210", "zarina@demo.in", "Lavelle"}) {
            EXPECT_FALSE(outputs.logFiles.contains(QLatin1String(personal))) << "log files: " << personal;
            EXPECT_FALSE(outputs.consoleText.contains(QLatin1String(personal))) << "console: " << personal;
            EXPECT_FALSE(outputs.inspector.contains(QLatin1String(personal))) << "inspector: " << personal;
        }
    }
}

TEST(CredentialMasking, CardDataAndPinsAreWordsNotSubstrings) {
    // Names are compared by words, split at underscores and capitals and regardless of case. `pin`
    // counts at the end, as in userPin and upi_pin, but not before another word, as in pinCode,
    // nor inside a longer one, as in spinner or shippingMethod. The same holds for the ids: upiID
    // is secret, upiIDType and midpoint are not.
    const struct {
        const char* name;
        bool secret;
    } cases[] = {
        {"pin", true},          {"PIN", true},         {"userPin", true},      {"upi_pin", true},
        {"mPin", true},         {"MPIN", true},        {"cvv", true},          {"CVV2", true},
        {"cardNumber", true},   {"CardNumber", true},  {"card_no", true},      {"CARD_NUMBER", true},
        {"pinCode", false},     {"pin_code", false},   {"shippingMethod", false}, {"mapping", false},
        {"pinelabsMode", false}, {"cardType", false},  {"spinner", false},     {"MerchantID", true},
        {"MID", true},          {"TID", true},         {"upiID", true},        {"midpoint", false},
        {"tidyName", false},    {"upiIDType", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSecretName(QString::fromUtf8(c.name)), c.secret) << c.name;
    const Json masked = maskJson(Json::parse(R"({"payment": {"cardNumber": "4111", "pin": "1234", "pinCode": "560001"}})"));
    // The value is replaced as a whole by three asterisks, so not even its length shows. Keys,
    // their order and the value of pinCode stay as they were.
    EXPECT_EQ(masked.dump(), R"({"payment":{"cardNumber":"***","pin":"***","pinCode":"560001"}})");
}
