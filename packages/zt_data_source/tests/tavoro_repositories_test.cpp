#include <gtest/gtest.h>

#include <functional>

#include "repository_fixture.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/repository/tavoro_repositories.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;
using zt_core::Json;

namespace {

class TavoroRepositoriesTest : public RepositoryFixture {
protected:
    void tavoroSignIn() {
        const Json grant = await(lookUp<TavoroAuthRepo>()->getTavoroToken(
            Json{{"grant_type", "password"}, {"username", "demo.merchant"}, {"password", "tavoro-demo-password"},
                 {"deviceId", "machine-0001"}}));
        preferences->putString(QStringLiteral("tavoro_token"),
                               QString::fromStdString(grant["access_token"].get<std::string>()));
    }
};

}  // namespace

TEST_F(TavoroRepositoriesTest, EachOperationSendsOneRequestAndReturnsTheAnswerAsItCame) {
    tavoroSignIn();
    struct Case {
        const char* path;
        std::function<QCoro::Task<Json>()> call;
        const char* answer;
    };
    auto auth = lookUp<TavoroAuthRepo>();
    auto pay = lookUp<TavoroPaymentRepository>();
    // Each operation's request record as the sibling product takes it.
    const Json position{{"latitude", 0.0}, {"longitude", 0.0}, {"accuracy", 0.0}};
    const Json check{{"paymentRequestId", "PR-1"}, {"amount", 10.0}};
    const Json ussd{{"amount", 10}, {"terminalId", "T-7001"}, {"bankPublicId", "B1"}, {"customerPhoneNumber", "9800000000"},
                    {"latitude", nullptr}, {"longitude", nullptr}, {"accuracy", nullptr}, {"appBuildVersion", nullptr}};
    const std::vector<Case> cases = {
        {"tavoro/merchant-lite-rest/registerDevice", [&] { return auth->registerDevice(Json{{"deviceId", "machine-0001"}, {"principal", "demo.merchant"}, {"validationType", "SMS"}}); },
         R"({"validationType":"SMS"})"},
        {"tavoro/merchant-lite-rest/validateDevice", [&] { return auth->validateDevice(Json{{"principal", "demo.merchant"}, {"deviceId", "machine-0001"}, {"validationCode", "123456"}, {"latitude", 0.0}, {"longitude", 0.0}, {"accuracy", 0.0}}); }, R"({"validated":true})"},
        {"tavoro/tavoro-merchant-api/secured/getMerchantData/v2", [&] { return auth->getMerchantData(position); },
         R"({"merchantName":"Demo Merchant","terminalId":"T-7001"})"},
        {"tavoro/tavoro-merchant-api/secured/initiateBankTransferPayment",
         [&] { return pay->initiateBankTransferPayment(Json{{"amount", 10}, {"terminalId", "T-7001"}, {"storeId", "11"}}); },
         R"({"paymentRequestId":"PR-1","accountNumber":"0000000001"})"},
        {"tavoro/tavoro-merchant-api/secured/checkDynamicBankTransferPayment",
         [&] { return pay->checkBankTransferPayment(check); }, R"({"status":"PENDING"})"},
        {"tavoro/tavoro-merchant-api/getBankUSSDPaymentBanks", [&] { return pay->getUssdPaymentsBanks(Json{{"businessName", "tavoro"}, {"latitude", nullptr}, {"longitude", nullptr}, {"accuracy", nullptr}, {"appBuildVersion", nullptr}}); },
         R"({"banks":[{"bankPublicId":"B1","name":"Demo Bank"}]})"},
        {"tavoro/tavoro-merchant-api/secured/initiateBankUSSDPayment", [&] { return pay->initiateUssdPayment(ussd); },
         R"({"ussdCode":"*000*1#"})"},
        {"tavoro/tavoro-merchant-api/secured/checkBankUSSDPayment", [&] { return pay->checkUssdBankPayment(check); },
         R"({"status":"PENDING"})"},
        {"tavoro/tavoro-merchant-api/secured/initiatePayWithDuroPayment", [&] { return pay->initiatePayWithDuro(Json{{"amount", 10}, {"accountIdentifier", "0000000001"}, {"storeId", "11"}}); },
         R"({"paymentRequestId":"PR-2"})"},
        {"tavoro/tavoro-merchant-api/secured/checkPaymentRequestStatus",
         [&] { return pay->checkPayWithDuroPayment(check); }, R"({"status":"PAID"})"},
        {"tavoro/tavoro-merchant-api/secured/cancelPaymentRequest", [&] { return pay->cancelPayment(Json{{"externalReferenceNumber", "PR-2"}}); },
         R"({"cancelled":true})"},
        {"tavoro/tavoro-merchant-api/getFeeBreakdown/v2", [&] { return pay->getFeeBreakdown(); }, R"({"fees":[]})"},
        {"tavoro/tavoro-merchant-api/secured/getAccountBalance",
         [&] { return lookUp<AccountBalanceRepository>()->getAccountBalance(); }, R"({"balance":1250.5})"},
        {"tavoro/tavoro-merchant-api/secured/exportTransactionHistory/v3",
         [&] { return lookUp<ExportTransactionHistoryRepository>()->exportTransactionHistory(Json{{"fromDate", "2026-12-01"}, {"toDate", "2026-12-16"}}); },
         R"({"transactions":[]})"},
    };
    for (const Case& c : cases) {
        const auto before = office->requests("*", QString::fromLatin1(c.path)).size();
        const Json answer = await(c.call());
        // The simulator adds its own code and message to every answer.
        Json expected = Json::parse(c.answer);
        expected["responseCode"] = 0;
        expected["message"] = "Success";
        EXPECT_EQ(answer.dump(), expected.dump()) << c.path;
        EXPECT_EQ(office->requests("*", QString::fromLatin1(c.path)).size(), before + 1) << c.path;
    }
}

TEST_F(TavoroRepositoriesTest, AnEndedSessionReachesTheCallerAs401WithoutARefresh) {
    preferences->putString(QStringLiteral("tavoro_token"), QStringLiteral("ended-token"));
    office->state().tavoroEndedTokens.insert(QStringLiteral("ended-token"));
    try {
        await(lookUp<AccountBalanceRepository>()->getAccountBalance());
        FAIL();
    } catch (const zt_core::ErrorResponse& e) {
        EXPECT_EQ(e.errorCode, 401);
    }
    EXPECT_TRUE(office->requests("POST", QStringLiteral("tavoro/token")).empty());
}

namespace {

// The simulator's demo chain is the cloud terminal's chain.
const QString kCloudChain = QStringLiteral("3");

zt_core::InitiateCloudPaymentRequest cloudSale(const char* reference, double amount) {
    zt_core::InitiateCloudPaymentRequest sale;
    sale.amount = amount;
    sale.deviceSerialNumber = QStringLiteral("machine-0001");
    sale.transactionID = QString::fromLatin1(reference);
    sale.paymentData.chainId = kCloudChain;
    sale.paymentData.transactionId = sale.transactionID;
    sale.paymentData.amount = amount;
    sale.paymentData.deviceSerialNumber = sale.deviceSerialNumber;
    return sale;
}

QString cloudStatusOf(TavoroCloudPaymentRepository& cloud, const char* reference) {
    const auto answer = await(cloud.checkStatusCloudPayment(kCloudChain, {QString::fromLatin1(reference)}));
    return answer.data.empty() ? QStringLiteral("(none)") : answer.data.front().paymentStatus;
}

std::vector<std::string> tavoroBodyKeys(const backoffice_sim::RecordedRequest& request) {
    const Json body = Json::parse(request.body.toStdString());
    std::vector<std::string> keys;
    for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace

TEST_F(TavoroRepositoriesTest, ACloudPaymentIsPendingThenApprovedAndOnlyAPendingOneCanBeCancelled) {
    auto cloud = lookUp<TavoroCloudPaymentRepository>();
    const auto started = await(cloud->initiateCloudPayment(kCloudChain, cloudSale("CLOUD-1", 250)));
    EXPECT_TRUE(started.status);
    ASSERT_TRUE(started.data);
    EXPECT_EQ(started.data->requestId, QStringLiteral("CLOUD-1"));
    EXPECT_EQ(started.data->responseCode, 200);
    EXPECT_EQ(started.data->message, "Sent to terminal");
    // The simulator keeps a payment pending for two polls.
    EXPECT_EQ(cloudStatusOf(*cloud, "CLOUD-1"), "PENDING");
    EXPECT_EQ(cloudStatusOf(*cloud, "CLOUD-1"), "PENDING");
    EXPECT_EQ(cloudStatusOf(*cloud, "CLOUD-1"), "APPROVED");

    await(cloud->initiateCloudPayment(kCloudChain, cloudSale("CLOUD-2", 40)));
    const auto cancelled = await(cloud->cancelCloudPayment(kCloudChain, {QStringLiteral("CLOUD-2")}));
    EXPECT_TRUE(cancelled.status);
    ASSERT_TRUE(cancelled.externalApiResponse && cancelled.externalApiResponse->data);
    EXPECT_EQ(cancelled.externalApiResponse->data->responseCode, 200);
    EXPECT_EQ(cloudStatusOf(*cloud, "CLOUD-2"), "EXPIRED");

    // Refusals reach the caller as the call's error, with the server's words.
    struct Refused {
        const char* what;
        std::function<QCoro::Task<void>()> call;
        int code;
        const char* message;
    };
    const std::vector<Refused> refused = {
        {"an approved payment", [&]() -> QCoro::Task<void> {
             co_await cloud->cancelCloudPayment(kCloudChain, {QStringLiteral("CLOUD-1")});
         }, 409, "The payment is success"},
        {"a cancelled payment", [&]() -> QCoro::Task<void> {
             co_await cloud->cancelCloudPayment(kCloudChain, {QStringLiteral("CLOUD-2")});
         }, 409, "The payment is cancelled"},
        {"an unknown payment", [&]() -> QCoro::Task<void> {
             co_await cloud->checkStatusCloudPayment(kCloudChain, {QStringLiteral("nobody")});
         }, 404, "No such payment"},
        {"another chain", [&]() -> QCoro::Task<void> {
             co_await cloud->initiateCloudPayment(QStringLiteral("99"), cloudSale("CLOUD-3", 1));
         }, 404, nullptr},
    };
    for (const Refused& r : refused) {
        try {
            await(r.call());
            ADD_FAILURE() << r.what << " was accepted";
        } catch (const zt_core::ErrorResponse& e) {
            EXPECT_EQ(e.errorCode, r.code) << r.what;
            if (r.message) {
                EXPECT_EQ(e.message, r.message) << r.what;
            }
        }
    }

    // One request per operation, under the cloud chain; status and cancel carry only the reference.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/initiateCloudPayment")).size(), 2u);
    const auto polls = office->requests("POST", QStringLiteral("v1/merchant/3/getCloudPaymentStatus"));
    ASSERT_EQ(polls.size(), 5u);
    EXPECT_EQ(polls.front().body.toStdString(), R"({"transactionID":"CLOUD-1"})");
    const auto cancels = office->requests("POST", QStringLiteral("v1/merchant/3/cancelCloudPayment"));
    ASSERT_EQ(cancels.size(), 3u);
    EXPECT_EQ(cancels.front().body.toStdString(), R"({"transactionID":"CLOUD-2"})");
    const Json sale = Json::parse(office->requests("POST", QStringLiteral("v1/merchant/3/initiateCloudPayment"))
                                      .front().body.toStdString());
    EXPECT_EQ(sale["transactionID"], "CLOUD-1");
    EXPECT_EQ(sale["paymentData"]["isProcessed"], false);
}

TEST_F(TavoroRepositoriesTest, TheHistoryPagesByTheBodyAndTheExportSendsTheSameKeysToTheSiblingProduct) {
    tavoroSignIn();
    auto history = lookUp<MerchantTransactionRepository>();
    zt_core::MerchantTransactionHistoryRequest request;
    request.fromDate = QStringLiteral("2026-12-01");
    request.toDate = QStringLiteral("2026-12-16");
    request.paymentMethodTypes = QStringList{QStringLiteral("BANK_TRANSFER")};
    request.pageNumber = 2;

    struct Case {
        qint64 chain;
        const char* path;
    };
    for (const Case& c : {Case{3, "v1/duro/3/getTransactionHistoryApp"}, Case{-1, "v1/duro/-1/getTransactionHistoryApp"}}) {
        const auto page = await(history->getMerchantTransactionHistory(c.chain, request));
        EXPECT_TRUE(page.status) << c.path;
        ASSERT_TRUE(page.data && page.data->transactionHistories) << c.path;
        EXPECT_EQ(page.data->totalNumberOfPages, 3) << c.path;
        ASSERT_EQ(page.data->transactionHistories->size(), 2u) << c.path;
        EXPECT_EQ(page.data->transactionHistories->front().referenceNumber, "REF-2-0") << c.path;
        EXPECT_EQ(page.data->transactionHistories->front().payedAmount, 200.0) << c.path;
        ASSERT_EQ(office->requests("POST", QString::fromLatin1(c.path)).size(), 1u) << c.path;
    }
    const auto listed = office->requests("POST", QStringLiteral("v1/duro/3/getTransactionHistoryApp")).front();
    EXPECT_TRUE(listed.header("limit").isEmpty());  // paged by the body, not by headers

    await(lookUp<ExportTransactionHistoryRepository>()->exportTransactionHistory(request.toJson()));
    const auto exported = office->requests("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/exportTransactionHistory/v3"));
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(tavoroBodyKeys(exported.front()), tavoroBodyKeys(listed));
    EXPECT_EQ(tavoroBodyKeys(listed), (std::vector<std::string>{"fromDate", "toDate", "paymentMethodTypes", "pageNumber"}));
}
