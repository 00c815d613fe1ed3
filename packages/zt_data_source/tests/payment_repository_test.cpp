/*
 * Drives the payment, account and terminal repositories against a simulated back office and a
 * local database. Downloading and storing are separate calls in these tests, so a test can insert
 * rows it built by hand and then read them back through the repository. Failures come in two
 * shapes: the terminal download reports them in the status of its answer, while failed reads,
 * refused writes and failed uploads throw. Tests that handle credentials capture the log from
 * their first line and search it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDateTime>

#include "simulator_database_fixture.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/implementation/payment_repository_impl.h"
#include "zt_data_source/implementation/terminal_payment_repository_impl.h"
#include "zt_database/daos/peripheral_daos.h"
#include "zt_testing/log_capture.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

class PaymentRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        // Must finish before the two inject calls, which look up the repositories this module
        // provides.
        await(RepositoryModule(locator()).provide());
        payments = inject<PaymentAndAccountRepository>();
        terminals = inject<MappedPaymentTerminalRepository>();
    }

    std::shared_ptr<PaymentAndAccountRepository> payments;
    std::shared_ptr<MappedPaymentTerminalRepository> terminals;
};

// Builds a configuration from JSON, with only the id, mode and token chosen by the test. The token
// goes into aggregatorID3, the field whose stored column is sealed.
zt_core::PaymentConfigDTO paymentRepoConfig(int id, const char* mode, const char* token) {
    return zt_core::PaymentConfigDTO::fromJson(
        {{"ID", id}, {"storeID", 11}, {"paymentMode", mode}, {"paymentAggregator", "PINELABS-CLOUD"},
         {"aggregatorID", "29610"}, {"aggregatorID2", "1221258"}, {"aggregatorID3", token},
         {"aggregatorID4", "IMEI-1"}, {"aggregatorProvider", "PINELABS"}, {"isActive", true}});
}

}  // namespace

TEST_F(PaymentRepositoryTest, TheRecoveryAccountNeedsNoTable) {
    // Id -1 is answered with a fixed account although no account has been stored. Id 5 and the
    // name below have no such stand-by and fail on the empty table.
    EXPECT_EQ(await(payments->getAccountById(-1)), (zt_core::Account{-1, "Pending Recovery Account", "Recovery"}));
    EXPECT_ANY_THROW(await(payments->getAccountById(5)));  // the accessor's error for no row
    EXPECT_ANY_THROW(await(payments->getAccountByName("RuntimeDiscount")));
}

TEST_F(PaymentRepositoryTest, DownloadedModesAccountsAndTypesAreReadBack) {
    const auto downloaded = await(payments->getPaymentsFromNetwork(kStore));
    // the demo store's cash, card, UPI, credit sale, voucher and credit note
    ASSERT_EQ(downloaded.payments.size(), 6u);
    EXPECT_EQ(await(payments->getAccountsFromNetwork(kStore)).accountsInformation.size(), 6u);
    // The simulator has no global types for this store, so the ones read back further down are
    // built by hand.
    EXPECT_TRUE(await(payments->getGlobalTypesFromNetwork(kStore)).globalTypeInformation.empty());
    EXPECT_TRUE(await(payments->getPaymentConfigsFromNetwork("7")).status);

    // Only account 40 is stored, while the modes below point at 40 and 41. That gives the joined
    // read one mode with an account and one without.
    await(payments->insertAccountsFromNetwork({zt_core::AccountsInformationDTO::fromJson(
        {{"accountID", 40}, {"accountName", "Cash Account"}, {"accountType", "CASH"}})}));
    await(payments->insertPaymentsFromNetwork({
        zt_core::PaymentsDTO::fromJson({{"accountID", 40}, {"key", "PAYMENT_CASH"}, {"printName", "Cash"},
                                        {"paymentsUIDisplayText", "Cash"}}),
        zt_core::PaymentsDTO::fromJson({{"accountID", 41}, {"key", "PAYMENT_CARD"}, {"printName", "Card"},
                                        {"paymentsUIDisplayText", "Card"}}),
    }));
    EXPECT_EQ(await(payments->getPayments({})).size(), 2u);  // every mode for an empty list
    const auto cards = await(payments->getPayments({"PAYMENT_CARD"}));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].key, QString("PAYMENT_CARD"));
    const auto withAccount = await(payments->getPaymentWithAccount(std::nullopt));
    ASSERT_EQ(withAccount.size(), 1u);  // the card mode has no stored account
    EXPECT_EQ(withAccount[0].account.name, QString("Cash Account"));
    EXPECT_EQ(await(payments->getAccountById(40)).type, QString("CASH"));
    EXPECT_EQ(await(payments->getAccountByType("CASH")).id, 40);

    await(payments->insertGlobalTypesFromNetwork({zt_core::GlobalTypeInformationDTO::fromJson(
        {{"typeID", 6}, {"type", "CARD_TYPE"}, {"isTypeActive", 1},
         {"typeValues", Json::array({{{"globalTypeID", 61}, {"value", "VISA"}, {"printName", "Visa"}, {"isActive", 1}},
                                     {{"globalTypeID", 62}, {"value", "AMEX"}, {"printName", "Amex"}, {"isActive", 0}}})}})}));
    auto cardTypes = await(payments->getGlobalTypeValuesByTypeId(6));
    // Sorted by id so that the checks do not depend on the order in which the rows are read: 61
    // comes before 62.
    std::sort(cardTypes.begin(), cardTypes.end(),
              [](const auto& a, const auto& b) { return a.typeId < b.typeId; });
    ASSERT_EQ(cardTypes.size(), 2u);
    // The result carries the print name "Visa" and not the value "VISA", and its typeId is the id
    // of the value, 61, not that of the type, 6.
    EXPECT_EQ(cardTypes[0], (zt_core::GlobalTypesPojo{"Visa", 61}));
    EXPECT_EQ(cardTypes[1], (zt_core::GlobalTypesPojo{"Amex", 62}));  // inactive values too
}

// The types and their values are one write: a value refused in the second
// type leaves no type and no value of the download behind.
TEST_F(PaymentRepositoryTest, GlobalTypesAndTheirValuesAreStoredTogetherOrNotAtAll) {
    // The value id is ten times the type id, 60 for type 6 and 80 for type 8, so the two never
    // clash and the empty value is what makes the write fail.
    const auto type = [](qint64 id, const char* value) {
        return zt_core::GlobalTypeInformationDTO::fromJson(
            {{"typeID", id}, {"type", "CARD_TYPE"}, {"isTypeActive", 1},
             {"typeValues", Json::array({{{"globalTypeID", id * 10}, {"value", value}, {"printName", "P"}, {"isActive", 1}}})}});
    };
    // Type 6 is valid and comes first in the list; its absence afterwards shows that the failure
    // of type 8 undoes the whole call.
    EXPECT_ANY_THROW(await(payments->insertGlobalTypesFromNetwork({type(6, "VISA"), type(8, "")})));
    EXPECT_TRUE(await(payments->getGlobalTypeValuesByTypeId(6)).empty());
    // Counted straight in the table, because the read above returns values and would not show a
    // type left without any.
    const auto types = await(db->run([](SQLite::Database& d) {
        return zt_database::selectRows(d, "SELECT COUNT(*) AS c FROM global_type_entity");
    }));
    EXPECT_EQ(types.front().value("c").toLongLong(), 0);
}

TEST_F(PaymentRepositoryTest, AConfigurationLeftOutOfADownloadIsNoLongerReturnedAndNoCredentialIsLogged) {
    // Starts before the first insert, so that both the writes and the reads of the token are
    // covered.
    zt_testing::LogCapture capture;
    // Made from the current time, so a match in the log can hardly come from some unrelated text.
    const QString token = "pl-token-" + QString::number(QDateTime::currentMSecsSinceEpoch(), 36);
    await(payments->insertPaymentConfigs({paymentRepoConfig(1, "CARD", token.toUtf8().constData()),
                                          paymentRepoConfig(2, "UPI", token.toUtf8().constData())}));
    auto stored = await(payments->getAllPaymentConfigsFromDb());
    ASSERT_EQ(stored.size(), 2u);
    // Both configurations carry the same token, so this holds whichever of them is read first.
    EXPECT_EQ(stored[0].aggregatorID3, token);  // opened from its sealed column
    EXPECT_EQ(stored[0].aggregatorProvider, QString("PINELABS"));
    // This list names only configuration 2. An insert stands for a complete download, so
    // configuration 1 is no longer returned, while 2 is kept without being doubled.
    await(payments->insertPaymentConfigs({paymentRepoConfig(2, "UPI", token.toUtf8().constData())}));
    stored = await(payments->getAllPaymentConfigsFromDb());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].id, 2);
    for (const auto& event : capture.logs().events) {
        EXPECT_FALSE(event.toLine().contains(token)) << event.toLine().toStdString();
    }
}

TEST_F(PaymentRepositoryTest, MappedTerminalsDownloadedStoredAndAFailedDownloadKeepsThem) {
    const zt_core::MappedPaymentTerminalRequest request{"7", "3"};
    const auto answer = await(terminals->getMappedPaymentTerminalFromNetwork(kChain, request));
    EXPECT_TRUE(answer.status);
    ASSERT_EQ(answer.data.size(), 1u);
    await(terminals->insertMappedPaymentTerminals(answer.data));
    auto stored = await(terminals->getMappedPaymentTerminals());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].deviceID, 9001);
    EXPECT_EQ(stored[0].storeID, kStore);
    EXPECT_EQ(stored[0].MID, QString(""));

    // Added after the first download has been stored, so there are rows that the failed one could
    // damage.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/getMappedPaymentTerminals=status:503")));
    // A 503 does not throw here: it gives an answer with status false, the server's message and no
    // data. Only the status tells a failure from a store without terminals.
    const auto failed = await(terminals->getMappedPaymentTerminalFromNetwork(kChain, request));
    EXPECT_FALSE(failed.status);
    EXPECT_EQ(failed.message, QString("Injected fault"));
    EXPECT_TRUE(failed.data.empty());
    // Compares the whole list with the earlier read, so a changed field would show as well as a
    // missing row.
    EXPECT_EQ(await(terminals->getMappedPaymentTerminals()), stored);
}

TEST_F(PaymentRepositoryTest, PineLabsUploadsAndStatusQuestionsGoToTheCloudWithTheirCredentialsInTheBodyOnly) {
    zt_testing::LogCapture capture;
    const auto pineLabs = inject<PineLabsRepository>();
    zt_core::PineLabsTransactionRequest sale;
    sale.transactionNumber = "O-11-1";
    sale.allowedPaymentMode = "1";
    // Amounts travel in hundredths: 19.99 becomes 1999. In doubles 19.99 * 100 is
    // 1998.9999999999998, so cutting off the fraction instead of rounding would send 1998.
    sale.amount = zt_core::PineLabsTransactionRequest::minorUnits(19.99);
    sale.userID = "asha";
    sale.merchantID = "29610";
    sale.securityToken = "pinelabs-demo-security-token";
    sale.imei = "IMEI-1";
    sale.merchantStorePosCode = "1221258";
    const auto uploaded = await(pineLabs->uploadTransaction(sale));
    EXPECT_EQ(uploaded.responseCode, 0);
    EXPECT_EQ(uploaded.responseMessage, QString("APPROVED"));
    EXPECT_EQ(uploaded.plutusTransactionReferenceID, 880011);

    // A status question repeats the credentials of the sale, since each request has to identify
    // the merchant by itself. The reference number from the upload, 880011, is passed on as text.
    zt_core::PineLabsStatusRequest status;
    status.merchantID = sale.merchantID;
    status.securityToken = sale.securityToken;
    status.imei = sale.imei;
    status.userID = sale.userID;
    status.merchantStorePosCode = sale.merchantStorePosCode;
    status.plutusTransactionReferenceID = "880011";
    EXPECT_EQ(await(pineLabs->checkTransactionStatus(status)).responseCode, 0);
    // The cloud says no in its own result code: an answer, not a failure.
    status.securityToken = "wrong";
    const auto refused = await(pineLabs->checkTransactionStatus(status));
    EXPECT_EQ(refused.responseCode, 1);
    EXPECT_EQ(refused.responseMessage, QString("INVALID MERCHANT"));
    // A refusal carries no transaction, which shows as -1 in the reference number.
    EXPECT_EQ(refused.plutusTransactionReferenceID, -1);

    // The pattern covers uploads and status questions alike. The requests are in sending order:
    // the upload, the accepted question, then the refused one.
    const auto sent = office->requests("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/**"));
    ASSERT_EQ(sent.size(), 3u);
    const Json body = Json::parse(sent[0].body.toStdString());
    EXPECT_EQ(body.value("Amount", 0.0), 1999.0);
    EXPECT_EQ(Json::parse(sent[1].body.toStdString()).value("PlutusTransactionReferenceID", ""), "880011");
    // The cloud identifies the merchant from the fields in the body, so no request to it may carry
    // an Authorization header.
    for (const auto& request : sent) EXPECT_TRUE(request.header("Authorization").isEmpty());
    for (const auto& event : capture.logs().events) {
        EXPECT_FALSE(event.toLine().contains("pinelabs-demo-security-token")) << event.toLine().toStdString();
    }

    // Comes last so that it touches none of the three requests counted above. An HTTP error
    // throws, unlike result code 1, which is returned as an ordinary answer.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST terminal/**=status:500")));
    EXPECT_THROW(await(pineLabs->uploadTransaction(sale)), zt_core::ErrorResponse);
}
