/*
 * Makes calls to the simulated back office with the body, header and inspector logging on, then
 * reads back what the inspector, the log files and the console recorded. Each test first plants
 * known values (random tokens, a typed password, a made-up customer), sends them, and searches the
 * collected text for them. A value that must be absent proves something only if the call was
 * recorded at all, so each test first looks for harmless markers such as a path or a "MASK-" order
 * number. The log capture is created before the calls and read after the last of them. The
 * customer and e-way bill tests also look at what the simulator received, because masking may
 * change the record of a call but not the call.
 */
#include <gtest/gtest.h>

#include "network_fixture.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_creation_response.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/nector_requests.h"
#include "zt_core/models/sale/nector_responses.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/network/shared_token_refresh.h"
#include "zt_network/data/pinelabs_network/pine_labs_api_provider.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"
#include "zt_testing/logs/log_outputs.h"

using namespace zt_network;
using namespace zt_network::testing;
using zt_testing::spinUntil;

namespace {

// Every log output switched on, then the terminal signed in to the
// simulator's chain (the sign-in is logged too).
template <class SignIn>
void signInWithEveryLogOn(zt_core::SharedPrefImpl& preferences, SignIn signIn) {
    // The switches are stored preferences addressed by key. The body switches matter most here:
    // the markers the tests look for later travel in request and answer bodies, and with these off
    // their absence would fail the test.
    for (const char* key : {"enable_chucker", "log_request_body", "log_header", "log_response_body"}) {
        preferences.putBool(key, true);
    }
    // The sign-in runs as this line is evaluated, after the loop above, so its own request is made
    // with logging already on. Moved above the loop it would go unrecorded, and a token leaked by
    // the sign-in would not be noticed.
    preferences.putString("token", signIn());
    preferences.putInt("chain_id", backoffice_sim::DemoData::kChainId);
}

}  // namespace

// Every switch on, every output read back: the back-office tokens (old and
// renewed), the sibling tokens, the client secret, the aggregator value and
// the terminal's security token never appear in the clear.
TEST_F(NetworkFixture, WithEveryLogSwitchOnNoTokenOrAggregatorValueReachesAnyOutput) {
    // Declared ahead of the switches and the calls, since the inspector records, files and console
    // text searched at the end are read through this one object.
    zt_testing::LogOutputs outputs;

    for (const char* key : {"enable_chucker", "log_request_body", "log_header", "log_response_body"}) {
        preferences->putBool(key, true);
    }
    // This token is never added to the simulator's state, unlike the sibling tokens below, so the
    // first back-office call starts from a token that has to be renewed. The random tail keeps it
    // from matching unrelated log text by chance.
    const QString staleToken = QStringLiteral("stale-") + randomAggregatorValue();
    preferences->putString("token", staleToken);
    const QString tavoroToken = QStringLiteral("tv-") + randomAggregatorValue();
    const QString tavoroRefresh = QStringLiteral("tr-") + randomAggregatorValue();
    // Both sibling tokens are entered in the simulator's own state before use. The balance call
    // and the refresh grant are asserted to succeed, which needs tokens the simulator knows.
    office->state().tavoroTokens.insert(tavoroToken);
    office->state().tavoroRefreshTokens.insert(tavoroRefresh);
    preferences->putString("tavoro_token", tavoroToken);
    preferences->putString("refresh_token", tavoroRefresh);
    const QString secret = office->state().data.clientSecret();

    NetworkModuleSettings s = settings();
    // The renewal callback needs the module, yet it has to be in the settings before the module is
    // built. It therefore captures this empty box, which is filled once the module exists. The
    // pointer in it is weak, so the callback does not keep the module alive.
    auto holder = std::make_shared<std::weak_ptr<NetworkModule>>();
    // A fixture member cannot be captured by name, so the callback takes this local copy and
    // writes to the same preferences the test reads afterwards.
    auto prefs = preferences;
    // Renews the token by asking for a client credentials grant. It stores the new token before
    // returning it, and returns an empty string when the grant fails. The module is locked without
    // a test for null, so it may run only after the box has been filled and while the module
    // lives.
    SharedTokenRefresh refresh([holder, prefs, secret]() -> QCoro::Task<QString> {
        auto owner = holder->lock();
        auto api = owner->buildApiService();
        const Json body{{"client_id", "sellory-demo-client"}, {"client_secret", secret.toStdString()},
                        {"serialNumber", ""}, {"deviceSerialNumber", ""}, {"grant_type", "client_credentials"}};
        // The grant is read as plain JSON, a type the application's own parser table does not list
        // (it would end as 444), hence the separate reader passed here.
        auto answer = co_await zt_core::safeApiCall<Json>(api->client().post("oauth/token", body), rawAnswers());
        if (!answer.succeeded) co_return QString();
        const QString token = QString::fromStdString((*answer.data)["access_token"].get<std::string>());
        prefs->putString("token", token);
        co_return token;
    });
    // The callback must be in the settings before the module is built from them. The refresh
    // object is also declared before the module, so it is destroyed after it.
    s.refreshToken = refresh.callback();
    auto module = std::make_shared<NetworkModule>(s);
    *holder = module;

    auto api = module->buildApiService();
    // First back-office call, made with the stale token in the preferences. The renewed token can
    // be read from there only after this has succeeded, so the two statements that follow must not
    // move above it.
    auto settingsAnswer = call<Json>(api->client().get("v1/merchant/0/getAppSettings"), *api);
    ASSERT_TRUE(settingsAnswer.succeeded);
    const QString renewed = *preferences->getString("token");
    const Json statusChange{{"storeID", "11"}, {"proformaInvoiceID", 5}, {"productCount", 1}, {"orderStatus", "Acknowledged"}, {"amount", 100.0}};
    // The result is deliberately not asserted. The call is there to be recorded, and its path is
    // one of the markers looked for below.
    call<Json>(api->client().post("v1/urbanpiper/3/onlineOrderStatusUpdate", statusChange), *api);
    auto tavoro = module->buildTavoroService();
    ASSERT_TRUE(call<Json>(tavoro->getAccountBalance(), *tavoro).succeeded);
    // Here the credentials travel in bodies rather than headers: the old refresh token goes out in
    // the request, and the answer brings back a new access token and a new refresh token.
    auto grant = call<Json>(tavoro->tavoroTokenRequest(Json{{"grant_type", "refresh_token"},
                                                             {"user_id", "7001"},
                                                             {"refresh_token", tavoroRefresh.toStdString()},
                                                             {"deviceId", "machine-0001"}}),
                            *tavoro);
    ASSERT_TRUE(grant.succeeded);
    // The caller receives the granted tokens unmasked, which gives the search below the real
    // values to look for.
    const QString grantedAccess = QString::fromStdString((*grant.data)["access_token"].get<std::string>());
    const QString grantedRefresh = QString::fromStdString((*grant.data)["refresh_token"].get<std::string>());
    auto pine = module->buildPineLabsService();
    // The marker "TXN-MASK" shares a body with the terminal's security token. Finding the one and
    // not the other shows that the body was written and the token masked within it.
    const Json sale{{"TransactionNumber", "TXN-MASK"}, {"SequenceNumber", 1}, {"AllowedPaymentMode", "1"},
                    {"Amount", 100}, {"UserID", "21"},
                    {"MerchantID", office->state().data.pineLabsMerchantId().toStdString()},
                    {"SecurityToken", office->state().data.pineLabsSecurityToken().toStdString()},
                    {"IMEI", "IMEI-1"}, {"MerchantStorePosCode", "POS-1"}, {"autoCancelDurationInMinutes", 5}};
    ASSERT_TRUE(call<Json>(pine->uploadBilledTransaction(sale), *pine).succeeded);

    // Seven is the app settings call twice (refused, then repeated after the renewal), the token
    // grant between them, the status update, the balance, the sibling grant and the sale.
    const std::vector<zt_core::NetworkCall> calls = outputs.calls(7);
    ASSERT_GE(calls.size(), 7u);
    QString inspector;
    // Addresses, bodies and headers are joined into one text so that a single search covers them.
    // A call without a body adds an empty string.
    for (const auto& c : calls) {
        inspector += c.uri() + c.requestBody.value_or(QString()) + c.responseBody.value_or(QString());
        for (const auto& [name, value] : c.requestHeaders) inspector += name + value;
        for (const auto& [name, value] : c.responseHeaders) inspector += name + value;
    }
    // "TXN-MASK" belongs to the last call made, so log files that hold it have got as far as the
    // end of the sequence.
    QString logFiles = outputs.logFilesHolding({QStringLiteral("TXN-MASK"), QStringLiteral("APPROVED")});
    QString consoleText = outputs.consoleText();

    // Every output saw the calls, so an absent secret is masking, not silence.
    for (const QString* text : {&inspector, &logFiles, &consoleText}) {
        EXPECT_TRUE(text->contains("getAccountBalance"));
        EXPECT_TRUE(text->contains("onlineOrderStatusUpdate"));
        EXPECT_TRUE(text->contains("TXN-MASK"));
    }
    const QStringList secrets = {staleToken, renewed, tavoroToken, tavoroRefresh, grantedAccess, grantedRefresh,
                                 secret, aggregator, office->state().data.pineLabsSecurityToken()};
    // Each value is searched in each output separately, so a failure names both the output and the
    // value that showed up in it.
    for (const QString& value : secrets) {
        EXPECT_FALSE(logFiles.contains(value)) << "log files: " << value.toStdString();
        EXPECT_FALSE(consoleText.contains(value)) << "console: " << value.toStdString();
        EXPECT_FALSE(inspector.contains(value)) << "inspector: " << value.toStdString();
    }
}

// The calls of the customer, loyalty, terminal and aggregator families with
// every switch on: the aggregator value, the terminal's credentials (sent as
// "MID"/"TID", echoed as "MerchantID", "aggregatorID1" and "SecurityToken")
// and the one-time passwords (typed, and answered as "OTP") reach no log file,
// console line or inspector record in the clear.
TEST_F(NetworkFixture, SecondEndpointFamiliesMaskCredentialsAndPasswordsInEveryOutput) {
    zt_testing::LogOutputs outputs;
    for (const char* key : {"enable_chucker", "log_request_body", "log_header", "log_response_body"}) {
        preferences->putBool(key, true);
    }
    const QString token = signIn();
    preferences->putString("token", token);
    preferences->putInt("chain_id", backoffice_sim::DemoData::kChainId);
    // The module is a temporary that is gone after this line, so the service has to work without
    // it. The first test must keep its module instead, because its renewal callback locks it.
    auto api = NetworkModule(settings()).buildApiService();

    // The prefix makes the two identifiers tell apart in a failure message, and the random part
    // rules out a chance match elsewhere in the logs.
    const QString merchantId = QStringLiteral("MID") + randomAggregatorValue();
    const QString terminalId = QStringLiteral("TID") + randomAggregatorValue();
    // Differs from the passwords the simulator answers with, so a hit tells whether a request or
    // an answer leaked.
    const QString typedOtp = QStringLiteral("918273");
    zt_core::MapNetworkDevicePaymentConfigurationRequest mapping;
    mapping.storeID = 12;
    mapping.deviceID = 7;
    mapping.MID = merchantId;
    mapping.TID = terminalId;
    ASSERT_TRUE(zt_testing::await(api->mapNetworkDevicePaymentConfiguration(3, mapping)).succeeded);
    zt_core::UrbanpiperItemStatusRequest items;
    items.storeID = 12;
    items.action = QStringLiteral("disable");
    items.items = {11};
    ASSERT_TRUE(zt_testing::await(api->changeUrbanpiperItemStatus(3, items)).succeeded);
    zt_core::NectorRedemptionRequest redeem;
    redeem.action = QStringLiteral("perform");
    redeem.mobile = QStringLiteral("9800000001");
    redeem.amount = 40;
    redeem.otp = typedOtp;
    redeem.referenceOrderId = QStringLiteral("MASK-ORDER");
    ASSERT_TRUE(zt_testing::await(api->nectorRedemption(3, redeem)).succeeded);
    zt_core::CreditNoteOtpRequest creditNote;
    creditNote.mobile = QStringLiteral("9800000001");
    ASSERT_TRUE(zt_testing::await(api->sendCreditNoteOTP(3, creditNote)).succeeded);
    zt_core::SendRedeemOtpRequest loyalty;
    loyalty.mobile = QStringLiteral("9800000001");
    ASSERT_TRUE(zt_testing::await(api->sendLoyaltyVerification(3, loyalty)).succeeded);

    // Five calls go through the service after the sign-in: device mapping, item status,
    // redemption, credit note password and loyalty password. More records than that are accepted.
    const std::vector<zt_core::NetworkCall> calls = outputs.calls(5);
    ASSERT_GE(calls.size(), 5u);
    QString inspector;
    for (const auto& c : calls) {
        inspector += c.uri() + c.requestBody.value_or(QString()) + c.responseBody.value_or(QString());
        for (const auto& [name, value] : c.requestHeaders) inspector += name + value;
    }
    QString logFiles = outputs.logFilesHolding({QStringLiteral("sendRedeemOtp"), QStringLiteral("MASK-ORDER")});
    QString consoleText = outputs.consoleText();

    for (const QString* text : {&inspector, &logFiles, &consoleText}) {
        EXPECT_TRUE(text->contains("mapNetworkDevicePaymentConfiguration"));
        EXPECT_TRUE(text->contains("changeItemStatus"));
        EXPECT_TRUE(text->contains("MASK-ORDER"));
    }
    // The demo answers' passwords, as the simulator sends them.
    const QStringList secrets = {token, aggregator, merchantId, terminalId, typedOtp, QStringLiteral("482913"),
                                 QStringLiteral("\"7315\""),
                                 office->state().data.pineLabsSecurityToken()};
    // The password 7315 is searched together with its quotes, because four bare digits can turn up
    // inside a time or a longer number.
    for (const QString& value : secrets) {
        EXPECT_FALSE(logFiles.contains(value)) << "log files: " << value.toStdString();
        EXPECT_FALSE(consoleText.contains(value)) << "console: " << value.toStdString();
        EXPECT_FALSE(inspector.contains(value)) << "inspector: " << value.toStdString();
    }
}

// A customer created, found and given a new phone with every switch on: the
// names, e-mails, dates of birth and addresses it was sent with and answered
// with reach the back office as typed, and no log file, console line or
// inspector record in the clear, as phones and tax numbers do not.
TEST_F(NetworkFixture, CustomersNamesEmailsBirthDatesAndAddressesAreMaskedInEveryOutput) {
    zt_testing::LogOutputs outputs;
    // The sign-in is a member of the fixture, out of reach of the free helper, so it is handed
    // over as a lambda.
    signInWithEveryLogOn(*preferences, [this] { return signIn(); });
    auto api = NetworkModule(settings()).buildApiService();

    zt_core::AddressRequest billing;
    billing.addressLine1 = QStringLiteral("14 Lavelle Crescent");
    billing.addressLine2 = QStringLiteral("Behind Vidhana Soudha");
    billing.city = QStringLiteral("Bengaluru");
    billing.pincode = QStringLiteral("560001");
    billing.addressType = QStringLiteral("BILLING");
    const QString phone = QStringLiteral("9876500088");
    auto request = zt_core::CustomerCreateRequest::createCustomer(
        zt_core::CustomerType::individual, QStringLiteral("zarina.quayle@demo.in"), QStringLiteral("Zarina Ottilie Quayle"),
        zt_core::Gender::female, phone, QStringLiteral("91"), std::nullopt, std::vector<zt_core::AddressRequest>{billing},
        std::nullopt, QStringLiteral("1987-03-14"), QStringLiteral("MASK-CUSTOMER"), std::nullopt);
    const auto created = zt_testing::await(api->createCustomer(3, request));
    ASSERT_TRUE(created.succeeded) << (created.errorResponse ? created.errorResponse->message.toStdString() : "");
    zt_core::CustomerSearchRequest search;
    search.mobile = phone;
    const auto found = zt_testing::await(api->searchCustomer(11, search));
    ASSERT_TRUE(found.succeeded) << (found.errorResponse ? found.errorResponse->message.toStdString() : "");
    // Must stop the test on any other count, since front() on an empty list is undefined.
    ASSERT_EQ(found.data->customers.size(), 1u);
    EXPECT_EQ(found.data->customers.front().firstName, "Zarina") << "answered in the clear";
    // Last of the three calls. Its path is what the log files are asked for below, so it has to
    // stay last.
    const auto changed =
        zt_testing::await(api->updateCustomerPhone(3, zt_core::UpdateCustomerPhoneRequest{phone, QStringLiteral("9876500089")}));
    ASSERT_TRUE(changed.succeeded) << (changed.errorResponse ? changed.errorResponse->message.toStdString() : "");

    // Sent in the clear.
    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/3/createSingleCustomerApp"));
    // Exactly one request is expected: the index below needs it, and a customer sent twice would
    // show here as 2.
    ASSERT_EQ(posts.size(), 1u);
    for (const char* typed : {"Zarina", "Quayle", "zarina.quayle@demo.in", "1987-03-14", "Lavelle Crescent"}) {
        EXPECT_TRUE(posts[0].body.contains(typed)) << typed;
    }

    const QString inspector = [&outputs] {
        QString text;
        // Three calls are expected: create, search and phone change. Names are thus looked for
        // both in what was sent and in what the search answered.
        for (const auto& c : outputs.calls(3)) {
            text += c.uri() + c.requestBody.value_or(QString()) + c.responseBody.value_or(QString());
        }
        return text;
    }();
    const QString logFiles = outputs.logFilesHolding({QStringLiteral("updateCustomerPhone")});
    const QString console = outputs.consoleText();
    for (const QString* text : {&inspector, &logFiles, &console}) {
        EXPECT_TRUE(text->contains("createSingleCustomerApp"));
        EXPECT_TRUE(text->contains("MASK-CUSTOMER")) << "the request body was shown";
        EXPECT_TRUE(text->contains("addressList")) << "the addresses' keys were shown";
        EXPECT_TRUE(text->contains("custID")) << "the answer bodies were shown";
    }
    // The name is searched part by part, not as a whole: were only the surname masked, the full
    // name would be absent while "Zarina" still stood in the log.
    for (const char* personal : {"Zarina", "Ottilie", "Quayle", "zarina.quayle", "1987-03-14", "Lavelle",
                                 "Vidhana Soudha"}) {
        EXPECT_FALSE(logFiles.contains(QLatin1String(personal))) << "log files: " << personal;
        EXPECT_FALSE(console.contains(QLatin1String(personal))) << "console: " << personal;
        EXPECT_FALSE(inspector.contains(QLatin1String(personal))) << "inspector: " << personal;
    }
}

// The e-way bill of an order names the customer under "customerBusinessName"
// (the selected customer's name, a person's as often as a firm's) beside the
// customer's address lines: both reach the back office as given and no
// output in the clear.
TEST_F(NetworkFixture, AnEWayBillShowsTheCustomersNameAndAddressInNoOutput) {
    zt_testing::LogOutputs outputs;
    signInWithEveryLogOn(*preferences, [this] { return signIn(); });
    auto api = NetworkModule(settings()).buildApiService();

    zt_core::EWayBillValues values;
    values.customerBusinessName = QStringLiteral("Zarina Ottilie Quayle");
    values.customerAddress1 = QStringLiteral("14 Lavelle Crescent");
    values.customerCity = QStringLiteral("Bengaluru");
    values.documentNumber = QStringLiteral("MASK-EWAY");
    values.supplyType = QStringLiteral("OUTWARD");
    zt_core::EWayBillRequest request;
    request.orderID = QStringLiteral("MASK-EWAY-ORDER");
    request.userID = QStringLiteral("5");
    // The request item is made from the plain values, so the name and address set above are what
    // the simulator must receive.
    request.ewayBill = zt_core::EWayBillRequestItem::make(values);
    const auto generated = zt_testing::await(api->generateEwayBill(3, request));
    ASSERT_TRUE(generated.succeeded) << (generated.errorResponse ? generated.errorResponse->message.toStdString() : "");

    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/3/generateEwayBillByOrderID"));
    ASSERT_EQ(posts.size(), 1u);
    for (const char* given : {"Zarina Ottilie Quayle", "Lavelle Crescent"}) {
        EXPECT_TRUE(posts[0].body.contains(given)) << "sent in the clear: " << given;
    }
    const QString inspector = [&outputs] {
        QString text;
        // Only request bodies are collected, as the name, the address and the markers are all sent
        // in the request.
        for (const auto& c : outputs.calls(1)) text += c.requestBody.value_or(QString());
        return text;
    }();
    const QString logFiles = outputs.logFilesHolding({QStringLiteral("MASK-EWAY-ORDER")});
    const QString console = outputs.consoleText();
    for (const QString* text : {&inspector, &logFiles, &console}) {
        EXPECT_TRUE(text->contains("MASK-EWAY")) << "the request body was shown";
        EXPECT_TRUE(text->contains("customerBusinessName"));
        // One loop over the three outputs makes both kinds of test, so an output that stayed
        // silent fails on the marker before the absence of a name could count.
        for (const char* personal : {"Zarina", "Quayle", "Lavelle"}) {
            EXPECT_FALSE(text->contains(QLatin1String(personal))) << personal;
        }
    }
}
