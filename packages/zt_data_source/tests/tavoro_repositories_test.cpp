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
            Json{{"grant_type", "password"}, {"username", "demo.merchant"}, {"password", "tavoro-demo-password"}}));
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
    const Json body{{"amount", 10}};
    const std::vector<Case> cases = {
        {"tavoro/merchant-lite-rest/registerDevice", [&] { return auth->registerDevice(body); },
         R"({"validationType":"SMS"})"},
        {"tavoro/merchant-lite-rest/validateDevice", [&] { return auth->validateDevice(body); }, R"({"validated":true})"},
        {"tavoro/tavoro-merchant-api/secured/getMerchantData/v2", [&] { return auth->getMerchantData(body); },
         R"({"merchantName":"Demo Merchant","terminalId":"T-7001"})"},
        {"tavoro/tavoro-merchant-api/secured/initiateBankTransferPayment",
         [&] { return pay->initiateBankTransferPayment(body); },
         R"({"paymentRequestId":"PR-1","accountNumber":"0000000001"})"},
        {"tavoro/tavoro-merchant-api/secured/checkDynamicBankTransferPayment",
         [&] { return pay->checkBankTransferPayment(body); }, R"({"status":"PENDING"})"},
        {"tavoro/tavoro-merchant-api/getBankUSSDPaymentBanks", [&] { return pay->getUssdPaymentsBanks(body); },
         R"({"banks":[{"bankPublicId":"B1","name":"Demo Bank"}]})"},
        {"tavoro/tavoro-merchant-api/secured/initiateBankUSSDPayment", [&] { return pay->initiateUssdPayment(body); },
         R"({"ussdCode":"*000*1#"})"},
        {"tavoro/tavoro-merchant-api/secured/checkBankUSSDPayment", [&] { return pay->checkUssdBankPayment(body); },
         R"({"status":"PENDING"})"},
        {"tavoro/tavoro-merchant-api/secured/initiatePayWithDuroPayment", [&] { return pay->initiatePayWithDuro(body); },
         R"({"paymentRequestId":"PR-2"})"},
        {"tavoro/tavoro-merchant-api/secured/checkPaymentRequestStatus",
         [&] { return pay->checkPayWithDuroPayment(body); }, R"({"status":"PAID"})"},
        {"tavoro/tavoro-merchant-api/secured/cancelPaymentRequest", [&] { return pay->cancelPayment(body); },
         R"({"cancelled":true})"},
        {"tavoro/tavoro-merchant-api/getFeeBreakdown/v2", [&] { return pay->getFeeBreakdown(); }, R"({"fees":[]})"},
        {"tavoro/tavoro-merchant-api/secured/getAccountBalance",
         [&] { return lookUp<AccountBalanceRepository>()->getAccountBalance(); }, R"({"balance":1250.5})"},
        {"tavoro/tavoro-merchant-api/secured/exportTransactionHistory/v3",
         [&] { return lookUp<ExportTransactionHistoryRepository>()->exportTransactionHistory(body); },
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
