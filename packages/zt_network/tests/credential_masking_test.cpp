#include <gtest/gtest.h>

#include <QFile>

#include "network_fixture.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/console/developer_console.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_logging/strategies/console_logging_strategy.h"
#include "zt_logging/strategies/file_logging_strategy.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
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

using namespace zt_network;
using namespace zt_network::testing;
using zt_testing::spinUntil;

// Every switch on, every output read back: the back-office tokens (old and
// renewed), the sibling tokens, the client secret, the aggregator value and
// the terminal's security token never appear in the clear.
TEST_F(NetworkFixture, WithEveryLogSwitchOnNoTokenOrAggregatorValueReachesAnyOutput) {
    std::vector<QString> console;
    zt_logging::setDeveloperLogSink([&console](const zt_logging::DeveloperLogEntry& e) { console.push_back(e.message); });
    zt_logging::setDebugConsoleSink([&console](const QString& line) { console.push_back(line); });
    zt_core::DevLog::setSink([&console](const QString&, const QString& line) { console.push_back(line); });
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    zt_logging::LogFileEnvironment files;
    files.documentsFolder = [this] { return folder.path(); };
    std::vector<std::shared_ptr<zt_logging::LoggingStrategy>> strategies = {
        std::make_shared<zt_logging::ConsoleLoggingStrategy>(true),
        std::make_shared<zt_logging::FileLoggingStrategy>(true, files)};
    zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), strategies));
    auto storage = zt_testing::await(
        zt_core::SqlNetworkInspectorStorage::open(folder.file(zt_core::SqlNetworkInspectorStorage::kFileName)));
    zt_core::NetworkInspector::instance().resetForTesting();
    zt_core::NetworkInspector::instance().init(true, storage);

    for (const char* key : {"enable_chucker", "log_request_body", "log_header", "log_response_body"}) {
        preferences->putBool(key, true);
    }
    const QString staleToken = QStringLiteral("stale-") + randomAggregatorValue();
    preferences->putString("token", staleToken);
    const QString tavoroToken = QStringLiteral("tv-") + randomAggregatorValue();
    const QString tavoroRefresh = QStringLiteral("tr-") + randomAggregatorValue();
    office->state().tavoroTokens.insert(tavoroToken);
    office->state().tavoroRefreshTokens.insert(tavoroRefresh);
    preferences->putString("tavoro_token", tavoroToken);
    preferences->putString("refresh_token", tavoroRefresh);
    const QString secret = office->state().data.clientSecret();

    NetworkModuleSettings s = settings();
    auto holder = std::make_shared<std::weak_ptr<NetworkModule>>();
    auto prefs = preferences;
    SharedTokenRefresh refresh([holder, prefs, secret]() -> QCoro::Task<QString> {
        auto owner = holder->lock();
        auto api = owner->buildApiService();
        const Json body{{"client_id", "sellory-demo-client"}, {"client_secret", secret.toStdString()},
                        {"serialNumber", ""}, {"deviceSerialNumber", ""}, {"grant_type", "client_credentials"}};
        auto answer = co_await zt_core::safeApiCall<Json>(api->client().post("oauth/token", body), rawAnswers());
        if (!answer.succeeded) co_return QString();
        const QString token = QString::fromStdString((*answer.data)["access_token"].get<std::string>());
        prefs->putString("token", token);
        co_return token;
    });
    s.refreshToken = refresh.callback();
    auto module = std::make_shared<NetworkModule>(s);
    *holder = module;

    auto api = module->buildApiService();
    auto settingsAnswer = call<Json>(api->client().get("v1/merchant/0/getAppSettings"), *api);
    ASSERT_TRUE(settingsAnswer.succeeded);
    const QString renewed = *preferences->getString("token");
    const Json statusChange{{"storeID", "11"}, {"proformaInvoiceID", 5}, {"productCount", 1}, {"orderStatus", "Acknowledged"}, {"amount", 100.0}};
    call<Json>(api->client().post("v1/urbanpiper/3/onlineOrderStatusUpdate", statusChange), *api);
    auto tavoro = module->buildTavoroService();
    ASSERT_TRUE(call<Json>(tavoro->getAccountBalance(), *tavoro).succeeded);
    auto grant = call<Json>(tavoro->tavoroTokenRequest(Json{{"grant_type", "refresh_token"},
                                                             {"user_id", "7001"},
                                                             {"refresh_token", tavoroRefresh.toStdString()},
                                                             {"deviceId", "machine-0001"}}),
                            *tavoro);
    ASSERT_TRUE(grant.succeeded);
    const QString grantedAccess = QString::fromStdString((*grant.data)["access_token"].get<std::string>());
    const QString grantedRefresh = QString::fromStdString((*grant.data)["refresh_token"].get<std::string>());
    auto pine = module->buildPineLabsService();
    const Json sale{{"TransactionNumber", "TXN-MASK"}, {"SequenceNumber", 1}, {"AllowedPaymentMode", "1"},
                    {"Amount", 100}, {"UserID", "21"},
                    {"MerchantID", office->state().data.pineLabsMerchantId().toStdString()},
                    {"SecurityToken", office->state().data.pineLabsSecurityToken().toStdString()},
                    {"IMEI", "IMEI-1"}, {"MerchantStorePosCode", "POS-1"}, {"autoCancelDurationInMinutes", 5}};
    ASSERT_TRUE(call<Json>(pine->uploadBilledTransaction(sale), *pine).succeeded);

    std::vector<zt_core::NetworkCall> calls;
    ASSERT_TRUE(spinUntil([&] {
        calls = zt_testing::await(storage->calls(50));
        return calls.size() >= 7;
    }));
    QString inspector;
    for (const auto& c : calls) {
        inspector += c.uri() + c.requestBody.value_or(QString()) + c.responseBody.value_or(QString());
        for (const auto& [name, value] : c.requestHeaders) inspector += name + value;
        for (const auto& [name, value] : c.responseHeaders) inspector += name + value;
    }
    QString logFiles;
    spinUntil([&] {
        logFiles.clear();
        for (const QString& path : zt_testing::await(engine.getLogFiles())) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) logFiles += QString::fromUtf8(f.readAll());
        }
        return logFiles.contains("TXN-MASK") && logFiles.contains("APPROVED");
    });
    QString consoleText;
    for (const auto& line : console) consoleText += line + "\n";

    // Every output saw the calls, so an absent secret is masking, not silence.
    for (const QString* text : {&inspector, &logFiles, &consoleText}) {
        EXPECT_TRUE(text->contains("getAccountBalance"));
        EXPECT_TRUE(text->contains("onlineOrderStatusUpdate"));
        EXPECT_TRUE(text->contains("TXN-MASK"));
    }
    const QStringList secrets = {staleToken, renewed, tavoroToken, tavoroRefresh, grantedAccess, grantedRefresh,
                                 secret, aggregator, office->state().data.pineLabsSecurityToken()};
    for (const QString& value : secrets) {
        EXPECT_FALSE(logFiles.contains(value)) << "log files: " << value.toStdString();
        EXPECT_FALSE(consoleText.contains(value)) << "console: " << value.toStdString();
        EXPECT_FALSE(inspector.contains(value)) << "inspector: " << value.toStdString();
    }

    zt_core::NetworkInspector::instance().resetForTesting();
    engine.resetForTesting();
    zt_core::DevLog::setSink({});
    zt_logging::setDeveloperLogSink({});
    zt_logging::setDebugConsoleSink({});
}

// The calls of the customer, loyalty, terminal and aggregator families with
// every switch on: the aggregator value, the terminal's credentials (sent as
// "MID"/"TID", echoed as "MerchantID", "aggregatorID1" and "SecurityToken")
// and the one-time passwords (typed, and answered as "OTP") reach no log file,
// console line or inspector record in the clear.
TEST_F(NetworkFixture, SecondEndpointFamiliesMaskCredentialsAndPasswordsInEveryOutput) {
    std::vector<QString> console;
    zt_logging::setDeveloperLogSink([&console](const zt_logging::DeveloperLogEntry& e) { console.push_back(e.message); });
    zt_logging::setDebugConsoleSink([&console](const QString& line) { console.push_back(line); });
    zt_core::DevLog::setSink([&console](const QString&, const QString& line) { console.push_back(line); });
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    zt_logging::LogFileEnvironment files;
    files.documentsFolder = [this] { return folder.path(); };
    std::vector<std::shared_ptr<zt_logging::LoggingStrategy>> strategies = {
        std::make_shared<zt_logging::ConsoleLoggingStrategy>(true),
        std::make_shared<zt_logging::FileLoggingStrategy>(true, files)};
    zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), strategies));
    auto storage = zt_testing::await(
        zt_core::SqlNetworkInspectorStorage::open(folder.file(zt_core::SqlNetworkInspectorStorage::kFileName)));
    zt_core::NetworkInspector::instance().resetForTesting();
    zt_core::NetworkInspector::instance().init(true, storage);
    for (const char* key : {"enable_chucker", "log_request_body", "log_header", "log_response_body"}) {
        preferences->putBool(key, true);
    }
    const QString token = signIn();
    preferences->putString("token", token);
    preferences->putInt("chain_id", backoffice_sim::DemoData::kChainId);
    auto api = NetworkModule(settings()).buildApiService();

    const QString merchantId = QStringLiteral("MID") + randomAggregatorValue();
    const QString terminalId = QStringLiteral("TID") + randomAggregatorValue();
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

    std::vector<zt_core::NetworkCall> calls;
    ASSERT_TRUE(spinUntil([&] {
        calls = zt_testing::await(storage->calls(50));
        return calls.size() >= 5;
    }));
    QString inspector;
    for (const auto& c : calls) {
        inspector += c.uri() + c.requestBody.value_or(QString()) + c.responseBody.value_or(QString());
        for (const auto& [name, value] : c.requestHeaders) inspector += name + value;
    }
    QString logFiles;
    spinUntil([&] {
        logFiles.clear();
        for (const QString& path : zt_testing::await(engine.getLogFiles())) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly)) logFiles += QString::fromUtf8(f.readAll());
        }
        return logFiles.contains("sendRedeemOtp") && logFiles.contains("MASK-ORDER");
    });
    QString consoleText;
    for (const auto& line : console) consoleText += line + "\n";

    for (const QString* text : {&inspector, &logFiles, &consoleText}) {
        EXPECT_TRUE(text->contains("mapNetworkDevicePaymentConfiguration"));
        EXPECT_TRUE(text->contains("changeItemStatus"));
        EXPECT_TRUE(text->contains("MASK-ORDER"));
    }
    // The demo answers' passwords, as the simulator sends them.
    const QStringList secrets = {token, aggregator, merchantId, terminalId, typedOtp, QStringLiteral("482913"),
                                 QStringLiteral("\"7315\""),
                                 office->state().data.pineLabsSecurityToken()};
    for (const QString& value : secrets) {
        EXPECT_FALSE(logFiles.contains(value)) << "log files: " << value.toStdString();
        EXPECT_FALSE(consoleText.contains(value)) << "console: " << value.toStdString();
        EXPECT_FALSE(inspector.contains(value)) << "inspector: " << value.toStdString();
    }

    zt_core::NetworkInspector::instance().resetForTesting();
    engine.resetForTesting();
    zt_core::DevLog::setSink({});
    zt_logging::setDeveloperLogSink({});
    zt_logging::setDebugConsoleSink({});
}
