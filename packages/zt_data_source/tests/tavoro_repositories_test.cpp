/*
 * Drives the Tavoro repositories against the simulated back office of RepositoryFixture and checks
 * both ends of a call: the record the caller reads and the request the simulator has recorded in
 * office. The session is a token kept in preferences under tavoro_token, so a test of the secured
 * merchant calls puts one there before its first call. State builds up on the simulator during a
 * test: payments change with polls and cancels, and recorded requests add up. The order of calls
 * and the expected counts therefore belong together.
 */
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
    // Asks for a token by password grant and stores it under the key that the ended-session test
    // below fills by hand. A fatal assertion returns from the function it stands in, so an empty
    // token is not stored, but the calling test carries on.
    void tavoroSignIn() {
        const auto grant = await(lookUp<TavoroAuthRepo>()->getTavoroToken(
            zt_core::TavoroTokenRequest::passwordGrant("demo.merchant", "tavoro-demo-password", "machine-0001")));
        ASSERT_FALSE(grant.token.isEmpty());
        preferences->putString(QStringLiteral("tavoro_token"), grant.token);
    }
};

// Folds several fields into one text, so that a table row can compare a whole answer with a single
// literal: "0" and "Success" give "0 Success". An empty field still adds its blank, so a field
// that was not read shows up in the comparison.
QString joined(std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char(' ')); }

}  // namespace

// Each answer comes back read as its record: the fields below are the ones the
// simulator wrote, under the keys the records read.
TEST_F(TavoroRepositoriesTest, EachOperationSendsOneRequestAndReadsTheAnswerAsItsRecord) {
    tavoroSignIn();
    struct Case {
        // The path serves both as the filter on the recorded requests and as the label of a
        // failing row.
        const char* path;
        // Kept as a function and not as a started task, because the loop has to count the recorded
        // requests before the call is made.
        std::function<QCoro::Task<QString>()> call;
        const char* read;
    };
    auto auth = lookUp<TavoroAuthRepo>();
    auto pay = lookUp<TavoroPaymentRepository>();
    // Each operation's request record as the sibling product takes it.
    const zt_core::TavoroMerchantDataRequest position;
    // PR-1 is the id the bank transfer row gets back. The same record goes to two checks: the
    // transfer check finds the payment pending, while the USSD check answers 404, since the USSD
    // payment is PR-2.
    const zt_core::TavoroBankXferCheckPaymentRequest check{"PR-1", 10};
    const zt_core::InitiateBankUssdPaymentsRequest ussd{10, "T-7001", "B1"};
    zt_core::RegisterDeviceForAuthAuthRequest registration;
    registration.deviceId = "machine-0001";
    registration.principal = "demo.merchant";
    registration.validationType = "SMS";
    zt_core::DeviceValidationConfirmRequest validation;
    validation.principal = "demo.merchant";
    validation.deviceId = "machine-0001";
    validation.validationCode = "123456";
    const zt_core::TavoroBankTransferInitiateRequest bankTransfer{10, "T-7001", "11"};
    const zt_core::GetUssdPaymentsBanksRequest banks;
    const zt_core::InitiatePayWithDuroRequest duro{10, "0000000001", "11"};
    // A cancel names the payment by its external reference, here the EXT-1 of the bank transfer,
    // and not by its payment request id.
    const zt_core::TavoroCancelPaymentRequest cancel{"EXT-1"};
    const zt_core::TavoroBankXferCheckPaymentRequest duroCheck{"PR-3", 10};
    zt_core::MerchantTransactionHistoryRequest history;
    history.fromDate = "2026-12-01";
    history.toDate = "2026-12-16";
    // The rows depend on their order. The ids in the expected texts run on from row to row (PR-1,
    // PR-2, PR-3, CX-4, EX-5), and the checks use ids that earlier rows created, so moving or
    // adding a row can change what later ones read. The calls are coroutine lambdas, whose
    // captures live in the lambda object and not in the coroutine frame; the vector keeps those
    // objects alive until await has returned.
    const std::vector<Case> cases = {
        {"tavoro/merchant-lite-rest/registerDevice", [&]() -> QCoro::Task<QString> {
             const auto r = co_await auth->registerDevice(registration);
             co_return joined({QString::number(r.responseCode), r.message});
         }, "0 Success"},
        {"tavoro/merchant-lite-rest/validateDevice", [&]() -> QCoro::Task<QString> {
             const auto r = co_await auth->validateDevice(validation);
             co_return joined({QString::number(r.responseCode), r.message});
         }, "0 Success"},
        {"tavoro/tavoro-merchant-api/secured/getMerchantData/v2", [&]() -> QCoro::Task<QString> {
             const auto r = co_await auth->getMerchantData(position);
             co_return joined({QString::number(r.responseCode), r.merchantData ? "merchant" : "no merchant"});
         }, "0 no merchant"},
        {"tavoro/tavoro-merchant-api/secured/initiateBankTransferPayment", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->initiateBankTransferPayment(bankTransfer);
             // QString::number writes a double without trailing zeros, hence 0.1 and 0.0075 in the
             // expected text.
             co_return joined({r.paymentRequestId, r.externalReferenceNumber, r.accountNumber,
                               QString::number(r.fee), QString::number(r.tax), QString::number(r.responseCode)});
         }, "PR-1 EXT-1 998000001 0.1 0.0075 0"},
        {"tavoro/tavoro-merchant-api/secured/checkDynamicBankTransferPayment", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->checkBankTransferPayment(check);
             // The optional fields get a visible substitute, -1 or a dash, so a key that was not
             // read fails the comparison instead of throwing. The 412 of a pending payment is a
             // value in the record here; the call itself does not throw.
             co_return joined({QString::number(r.responseCode.value_or(-1)), r.paymentStatus.value_or("-"),
                               r.transactions ? "listed" : "no list"});
         }, "412 PENDING no list"},
        {"tavoro/tavoro-merchant-api/getBankUSSDPaymentBanks", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->getUssdPaymentsBanks(banks);
             // An empty list gives an empty text, which fails the comparison, where reading the
             // first element would be undefined behaviour.
             co_return r.banks.empty() ? QString() : joined({r.banks[0].bankPublicId, r.banks[0].bankName});
         }, "B1 Demo Bank"},
        {"tavoro/tavoro-merchant-api/secured/initiateBankUSSDPayment", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->initiateUssdPayment(ussd);
             co_return joined({r.ussdString, r.paymentRequestId});
         }, "*737*000*2# PR-2"},
        {"tavoro/tavoro-merchant-api/secured/checkBankUSSDPayment", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->checkUssdBankPayment(check);
             co_return joined({QString::number(r.responseCode.value_or(-1)), r.message.value_or("-")});
         }, "404 No such payment request"},
        {"tavoro/tavoro-merchant-api/secured/initiatePayWithDuroPayment", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->initiatePayWithDuro(duro);
             co_return joined({r.paymentRequestId, r.externalReferenceNumber, r.ussdString});
         }, "PR-3 EXT-3 DURO-0000000001"},
        {"tavoro/tavoro-merchant-api/secured/checkPaymentRequestStatus", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->checkPayWithDuroPayment(duroCheck);
             co_return joined({QString::number(r.responseCode.value_or(-1)), r.paymentStatus.value_or("-")});
         }, "412 PENDING"},
        {"tavoro/tavoro-merchant-api/secured/cancelPaymentRequest", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->cancelPayment(cancel);
             co_return joined({r.requestId, r.success ? "true" : "false", QString::number(r.responseCode)});
         }, "CX-4 true 0"},
        {"tavoro/tavoro-merchant-api/getFeeBreakdown/v2", [&]() -> QCoro::Task<QString> {
             const auto r = co_await pay->getFeeBreakdown();
             co_return r.feeBreakdownData.empty() ? QString() : r.feeBreakdownData[0].type;
         }, "BANK_TRANSFER"},
        {"tavoro/tavoro-merchant-api/secured/getAccountBalance", [&]() -> QCoro::Task<QString> {
             // The repository is looked up inside the coroutine, and the temporary that lookUp
             // returns lives until the end of the full expression, past the co_await.
             const auto r = co_await lookUp<AccountBalanceRepository>()->getAccountBalance();
             co_return r.toString();
         }, "GetAccountBalanceResponse(accountId: A-7001, externalAccountId: X-7001, availableBalance: 1250.5, "
            "onHoldBalance: 0.0)"},
        {"tavoro/tavoro-merchant-api/secured/exportTransactionHistory/v3", [&]() -> QCoro::Task<QString> {
             const auto r = co_await lookUp<ExportTransactionHistoryRepository>()->exportTransactionHistory(history);
             // The expected path contains 2026-12-01, the fromDate set on the request above.
             co_return joined({r.requestId, r.path});
         }, "EX-5 exports/history-2026-12-01.csv"},
    };
    for (const Case& c : cases) {
        // The number of requests is taken before the call and compared afterwards, so the check is
        // on the growth by one and holds whatever was recorded for this path earlier.
        const auto before = office->requests("*", QString::fromLatin1(c.path)).size();
        EXPECT_EQ(await(c.call()), QString::fromUtf8(c.read)) << c.path;
        EXPECT_EQ(office->requests("*", QString::fromLatin1(c.path)).size(), before + 1) << c.path;
    }
}

TEST_F(TavoroRepositoriesTest, AnEndedSessionReachesTheCallerAs401WithoutARefresh) {
    // The token is planted by hand, without tavoroSignIn, so that a token request found at the end
    // could only come from a refresh. The same text has to be in the preferences and in the
    // simulator's set of ended tokens for the 401 to arise.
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

// Writes the reference, the amount and the serial number twice, on the sale and in its
// paymentData, and the two must agree. The chain in paymentData stays 3 even when the call itself
// names another chain, as the last refused row does.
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

// Asking is not free of effects: each call is a poll that the simulator counts, so an extra one
// moves a pending payment closer to approval. An empty answer reads as "(none)", which matches no
// status.
QString cloudStatusOf(TavoroCloudPaymentRepository& cloud, const char* reference) {
    const auto answer = await(cloud.checkStatusCloudPayment(kCloudChain, {QString::fromLatin1(reference)}));
    return answer.data.empty() ? QStringLiteral("(none)") : answer.data.front().paymentStatus;
}

// Returns the top-level keys without their values, in the order in which the body was written.
// Json keeps that order, as the last test relies on: its expected list is not alphabetical.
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
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(started.data);
    EXPECT_EQ(started.data->requestId, QStringLiteral("CLOUD-1"));
    EXPECT_EQ(started.data->responseCode, 200);
    EXPECT_EQ(started.data->message, "Sent to terminal");
    // The simulator keeps a payment pending for two polls.
    EXPECT_EQ(cloudStatusOf(*cloud, "CLOUD-1"), "PENDING");
    EXPECT_EQ(cloudStatusOf(*cloud, "CLOUD-1"), "PENDING");
    EXPECT_EQ(cloudStatusOf(*cloud, "CLOUD-1"), "APPROVED");

    // CLOUD-2 is cancelled before its first poll, while it is still pending. Afterwards its status
    // reads EXPIRED, although the refusal of a second cancel calls it cancelled.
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
        // A null message means that only the code is compared.
        const char* message;
    };
    // These rows build on the states reached above: CLOUD-1 was approved at its third poll and
    // CLOUD-2 has been cancelled.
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
            // Records a failure without leaving the test, so the remaining rows still run.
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
    // Three polls for CLOUD-1, one for CLOUD-2 and the refused one for "nobody" make five; a
    // refused request is recorded too.
    ASSERT_EQ(polls.size(), 5u);
    EXPECT_EQ(polls.front().body.toStdString(), R"({"transactionID":"CLOUD-1"})");
    const auto cancels = office->requests("POST", QStringLiteral("v1/merchant/3/cancelCloudPayment"));
    // The accepted cancel of CLOUD-2 comes first, followed by the two refused ones.
    ASSERT_EQ(cancels.size(), 3u);
    EXPECT_EQ(cancels.front().body.toStdString(), R"({"transactionID":"CLOUD-2"})");
    const Json sale = Json::parse(office->requests("POST", QStringLiteral("v1/merchant/3/initiateCloudPayment"))
                                      .front().body.toStdString());
    EXPECT_EQ(sale["transactionID"], "CLOUD-1");
    // cloudSale does not set isProcessed, so this shows that the default is written to the body.
    EXPECT_EQ(sale["paymentData"]["isProcessed"], false);
}

TEST_F(TavoroRepositoriesTest, TheHistoryPagesByTheBodyAndTheExportSendsTheSameKeysToTheSiblingProduct) {
    tavoroSignIn();
    auto history = lookUp<MerchantTransactionRepository>();
    zt_core::MerchantTransactionHistoryRequest request;
    request.fromDate = QStringLiteral("2026-12-01");
    request.toDate = QStringLiteral("2026-12-16");
    request.paymentMethodTypes = QStringList{QStringLiteral("BANK_TRANSFER")};
    // The page asked for comes back in the rows: REF-2-0 is the first reference of page 2.
    request.pageNumber = 2;

    struct Case {
        qint64 chain;
        const char* path;
    };
    // A chain of -1 is passed on as it is and becomes part of the path.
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

    await(lookUp<ExportTransactionHistoryRepository>()->exportTransactionHistory(request));
    const auto exported = office->requests("POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/exportTransactionHistory/v3"));
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(tavoroBodyKeys(exported.front()), tavoroBodyKeys(listed));
    // Comparing the two bodies alone would also pass if both lacked a key, so the list is pinned
    // as well: exactly the four fields set on the request, in this order.
    EXPECT_EQ(tavoroBodyKeys(listed), (std::vector<std::string>{"fromDate", "toDate", "paymentMethodTypes", "pageNumber"}));
}
