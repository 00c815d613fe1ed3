/*
 * Runs the payment mode, account and global type DAOs against the fixture's database and checks
 * what they read back after downloads and single-row writes. The fixture class builds its two DAOs
 * on db in SetUp, and the tests reach them through modes() and accounts(). The mode tests seed the
 * same four modes, change some rows and then read them by two routes: getPaymentTypes, which pairs
 * a mode with its account, and getPayments, which returns the bare rows. DAO calls are resolved
 * with await, so a failed call is expected as an exception around the await.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/payment_dao.h"
#include "zt_database/daos/global_type_dao.h"
#include "zt_testing/json_keys.h"

using namespace zt_database;
using zt_core::Json;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class PaymentDaoTest : public OfflineWorkTest {
protected:
    // Cash and card with accounts 10 and 11, a wallet whose account is not
    // stored, and a mode sent without an account.
    void seedPaymentModes() {
        await(accounts().insertFromNetwork({paymentAccount(R"({"accountID": 10, "accountName": "Cash", "accountType": "ACC_CASH"})"),
                                          paymentAccount(R"({"accountID": 11, "accountName": "Card", "accountType": "ACC_CARD"})")}));
        // PAYMENT_WALLET points at account 12, which the accounts above do not include. The insert
        // has to accept it all the same; the mode is then left out only where it is joined to its
        // account.
        await(modes().insertFromNetwork({paymentMode("PAYMENT_CASH", 10), paymentMode("PAYMENT_CARD", 11),
                                       paymentMode("PAYMENT_WALLET", 12), paymentMode("PAYMENT_NECTOR", -2)}));
    }

    static zt_core::AccountsInformationDTO paymentAccount(const char* json) {
        return zt_core::AccountsInformationDTO::fromJson(Json::parse(json));
    }
    static zt_core::PaymentsDTO paymentMode(const QString& key, qint64 account, const QString& printName = "Print") {
        Json json{{"key", key.toStdString()}, {"printName", printName.toStdString()},
                  {"paymentsUIDisplayText", key.toStdString()}, {"isSystemIntegrated", 1}};
        // -2 is a marker of this helper alone: the accountID key is left out of the JSON. Such a
        // mode is read back with accountID -1, so passing -1 here would send an explicit value
        // instead of testing the missing one.
        if (account != -2) json["accountID"] = account;
        return zt_core::PaymentsDTO::fromJson(json);
    }

    void SetUp() override {
        // The base set-up runs first, so that the DAOs are built on db as the fixture leaves it.
        OfflineWorkTest::SetUp();
        modesDao = std::make_unique<PaymentDao>(db);
        accountsDao = std::make_unique<AccountInformationDao>(db);
    }

    // Filled in SetUp, anew for each test. The two accessors below dereference these pointers, so
    // they may be called only after SetUp.
    std::unique_ptr<PaymentDao> modesDao;
    std::unique_ptr<AccountInformationDao> accountsDao;
    PaymentDao& modes() { return *modesDao; }
    AccountInformationDao& accounts() { return *accountsDao; }
};

// Sorts the keys so that a comparison does not depend on the row order of the query; a duplicate
// row would still show up as an extra key.
QStringList paymentTypeKeys(const std::vector<zt_core::PaymentWithAccount>& rows) {
    QStringList k;
    for (const auto& r : rows) k << r.payment.key;
    k.sort();
    return k;
}

QStringList paymentRowKeys(const std::vector<GlobalTypePaymentAccountIDMapping>& rows) {
    QStringList k;
    for (const auto& r : rows) k << r.key;
    k.sort();
    return k;
}

}  // namespace

TEST_F(PaymentDaoTest, PaymentTypesAreActiveModesWithAStoredAccount) {
    seedPaymentModes();
    const auto all = await(modes().getPaymentTypes());
    EXPECT_EQ(paymentTypeKeys(all), QStringList({"PAYMENT_CARD", "PAYMENT_CASH"}));
    // An empty key list selects nothing, while leaving the argument out applies no key filter.
    // getPayments({}) differs: it returns all the stored modes.
    EXPECT_TRUE(await(modes().getPaymentTypes(QStringList{})).empty());
    const auto cash = await(modes().getPaymentTypes(QStringList{"PAYMENT_CASH", "PAYMENT_WALLET"}));
    ASSERT_EQ(cash.size(), 1u);
    // The id of the mapped payment is the mode's accountID, here 10. Key and display text are
    // equal because paymentMode sends the key for both.
    EXPECT_EQ(cash.front().payment, (zt_core::Payment{10, "PAYMENT_CASH", "PAYMENT_CASH", "Print", true}));
    EXPECT_EQ(cash.front().account, (zt_core::Account{10, "Cash", "ACC_CASH"}));

    const auto nector = await(modes().getPayments({"PAYMENT_NECTOR"}));
    ASSERT_EQ(nector.size(), 1u);
    EXPECT_EQ(nector.front().accountID, -1);  // sent without an account
    EXPECT_EQ(PaymentEntityMapper::payment(nector.front()).id, -1);
    // The expected names are not in alphabetical order, so this pins the order of the JSON keys as
    // well as their names.
    EXPECT_EQ(zt_testing::keysOf(nector.front().toJson()),
              std::vector<std::string>({"accountID", "paymentsUIDisplayText", "key", "isSystemIntegrated", "isActive",
                                        "printName", "isRoundingEnabled"}));
}

TEST_F(PaymentDaoTest, AnInactiveModeIsOnlyInGetPaymentsUntilADownloadRevivesIt) {
    seedPaymentModes();
    auto cash = await(modes().getPayments({"PAYMENT_CASH"})).front();
    cash.isActive = 0;
    // Writing a row whose key is already stored updates it, so there are still four modes below
    // and only the flag of the cash mode has changed.
    await(modes().insert(cash));
    EXPECT_EQ(paymentTypeKeys(await(modes().getPaymentTypes())), QStringList({"PAYMENT_CARD"}));
    EXPECT_EQ(paymentRowKeys(await(modes().getPayments({}))),
              QStringList({"PAYMENT_CARD", "PAYMENT_CASH", "PAYMENT_NECTOR", "PAYMENT_WALLET"}));
    // The downloaded mode carries no isActive, yet the stored 0 becomes 1: a missing flag is
    // written as active and does not keep the local value.
    await(modes().insertFromNetwork({paymentMode("PAYMENT_CASH", 10)}));
    EXPECT_EQ(await(modes().getPayments({"PAYMENT_CASH"})).front().isActive, 1);
    EXPECT_EQ(paymentTypeKeys(await(modes().getPaymentTypes())), QStringList({"PAYMENT_CARD", "PAYMENT_CASH"}));
}

TEST_F(PaymentDaoTest, AnEmptyPrintNameRollsTheBatchBack) {
    seedPaymentModes();
    // The valid PAYMENT_UPI stands before the faulty mode. The batch is all or nothing, so the new
    // mode must be gone afterwards and the stored cash mode must keep its print name.
    EXPECT_THROW(await(modes().insertFromNetwork({paymentMode("PAYMENT_UPI", 10), paymentMode("PAYMENT_CASH", 10, "")})),
                 InvalidDataException);
    EXPECT_TRUE(await(modes().getPayments({"PAYMENT_UPI"})).empty());
    EXPECT_EQ(await(modes().getPayments({"PAYMENT_CASH"})).front().printName, QString("Print"));
}

TEST_F(PaymentDaoTest, AccountLookupsDemandTheirRows) {
    await(accounts().insertFromNetwork({
        paymentAccount(R"({"accountID": 1, "accountTypeValueID": 7, "accountName": "RuntimeDiscount", "accountType": "ACC_SALES"})"),
        paymentAccount(R"({"accountID": 2, "accountName": "RuntimeDiscount", "accountType": "ACC_SALES"})"),
        paymentAccount(R"({"accountID": 3, "accountName": "Rounding", "accountType": "ACC_ROUNDING_OFF"})"),
    }));
    // The type value is sent as the number 7 and read back as text; account 2 sends none and reads
    // "-1".
    EXPECT_EQ(await(accounts().getById(1)).accountTypeValueID, QString("7"));
    EXPECT_EQ(await(accounts().getById(2)).accountTypeValueID, QString("-1"));
    // Accounts 1 and 2 share this name. getByName wants exactly one match, so two rows throw just
    // as no row does.
    EXPECT_THROW(await(accounts().getByName("RuntimeDiscount")), DatabaseError);
    EXPECT_THROW(await(accounts().getByName("Nobody")), DatabaseError);
    EXPECT_EQ(await(accounts().getByName("Rounding")).accountID, 3);
    const qint64 sales = await(accounts().getByType("ACC_SALES")).accountID;
    // getByType accepts several matches and gives one of them, so either account is right here; it
    // throws only when nothing matches, as for ACC_NONE.
    EXPECT_TRUE(sales == 1 || sales == 2);
    EXPECT_THROW(await(accounts().getByType("ACC_NONE")), DatabaseError);
    EXPECT_THROW(await(accounts().getById(99)), DatabaseError);

    AccountInformation bare;
    bare.accountID = 4;
    EXPECT_EQ(AccountEntityMapper::account(bare), (zt_core::Account{4, "", ""}));
}

TEST_F(PaymentDaoTest, TheLocatorGivesBothAccessors) {
    // provide() has to finish before inject is called. Comparing addresses shows that both DAOs
    // work on the fixture's own database object and not on another one.
    await(DaoUseCaseModule().provide());
    using zt_core::CoreDependencyInjection;
    EXPECT_EQ(&CoreDependencyInjection::inject<PaymentDao>()->attachedDatabase(), db.get());
    EXPECT_EQ(&CoreDependencyInjection::inject<AccountInformationDao>()->attachedDatabase(), db.get());
}

TEST_F(PaymentDaoTest, GlobalTypeValuesUpsertByTextWithinTheirType) {
    GlobalTypeDao types(db);
    GlobalTypeValueDao values(db);
    auto value = [](const char* json) { return zt_core::GlobalTypeValueDTO::fromJson(Json::parse(json)); };
    await(types.insertFromNetwork({zt_core::GlobalTypeInformationDTO::fromJson(
        Json::parse(R"({"typeID": 8, "type": "Card", "isTypeActive": 1, "typeValues": []})"))}));
    await(values.insertFromNetwork2(8, {value(R"({"globalTypeID": 1, "value": "VISA", "printName": "Visa", "isActive": 1})"),
                                        value(R"({"globalTypeID": 2, "value": "AMEX", "printName": "Amex", "isActive": 0})")}));
    // VISA is already stored under type 8 with id 1. The text decides the match, so that row takes
    // id 5 and the new values, and no second VISA row appears.
    await(values.insertFromNetwork2(8, {value(R"({"globalTypeID": 5, "value": "VISA", "printName": "Visa 2", "isActive": 0})")}));
    const auto stored = await(values.getByTypeId(8));
    ASSERT_EQ(stored.size(), 2u);  // the inactive one too
    for (const auto& v : stored) {
        if (v.value == "VISA") {
            EXPECT_EQ(v.globalTypeID, 5);
            EXPECT_EQ(v.printName, QString("Visa 2"));
            EXPECT_FALSE(v.isActive);
        }
    }
    EXPECT_THROW(await(values.insertFromNetwork2(8, {value(R"({"globalTypeID": 6, "value": "RUPAY", "printName": "R"})"),
                                                     value(R"({"globalTypeID": 7, "value": ""})")})),
                 InvalidDataException);
    // RUPAY was valid, but it shared a batch with an empty value, so it is not stored either and
    // the count stays at 2.
    EXPECT_EQ(await(values.getByTypeId(8)).size(), 2u);
    EXPECT_TRUE(await(values.getByTypeId(32)).empty());
}
