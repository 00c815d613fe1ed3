/*
 * Takes stores, chains and languages from the simulator through their repositories and checks what
 * is then stored and read back. The usual path is a network call, an insert of its records and a
 * read by id, with the two steps called separately by the test. A missing id is an exception whose
 * text names the id.
 */
#include <gtest/gtest.h>

#include "repository_fixture.h"
#include "zt_core/locale/languages_response.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/store_response.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_database/daos/store_dao.h"

using namespace zt_data_source;
using namespace zt_data_source::testing;

namespace {

using StoreRepositoriesTest = RepositoryFixture;

// Turns a failure into its text, and gives an empty string when the task succeeds. The task is
// taken by value and moved into `await`, so the caller hands it over.
QString storeFailure(QCoro::Task<zt_core::ChainDetail> task) {
    try {
        await(std::move(task));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

}  // namespace

TEST_F(StoreRepositoriesTest, TheStoreStepKeepsTheStoreAndWritesItsMarketplaceSwitches) {
    auto stores = lookUp<StoreRepository>();
    auto reply = await(stores->getStoreFromNetwork(11));
    ASSERT_EQ(reply.data.size(), 1u);
    // One switch is set by hand and the other left as it was read. Inserting the store writes both
    // to the preferences, which then hold 1 and -1.
    reply.data.front().enableStoreUnicommerceIntegration = 1;
    await(stores->insertStore(reply.data.front()));
    EXPECT_EQ(preferences->getInt(QStringLiteral("enableStoreUnicommerceIntegration")), 1);
    EXPECT_EQ(preferences->getInt(QStringLiteral("enableStoreEasyEcomIntegration")), -1) << "as the record read it";
    const zt_core::StoreDetail detail = await(stores->getStore(11));
    EXPECT_EQ(detail.storeId, 11);
    EXPECT_EQ(detail.storeName, QStringLiteral("Demo Retail"));
    // `FAIL` returns from the test, so reaching it cannot be mistaken for the expected exception.
    try {
        await(stores->getStore(99));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Store not found with store id : 99");
    }
}

TEST_F(StoreRepositoriesTest, NullStoreColumnsGiveEmptyTextsAndAPinCodeItsDigits) {
    // Only the id and the name are set, which leaves the other columns of the row null. The read
    // must turn each of them into an empty text.
    zt_database::Stores row;
    row.storeID = QStringLiteral("11");
    row.storeName = QStringLiteral("Bare");
    await(lookUp<zt_database::StoreDao>()->insert(row));
    auto stores = lookUp<StoreRepository>();
    const zt_core::StoreDetail bare = await(stores->getStore(11));
    for (const QString* text : {&bare.timezone, &bare.addressLine1, &bare.city, &bare.state, &bare.country,
                                &bare.pincode, &bare.phone, &bare.email, &bare.tinNumber, &bare.cinNumber,
                                &bare.gstNumber, &bare.fssaiNumber, &bare.upiId}) {
        EXPECT_TRUE(text->isEmpty()) << text->toStdString();
    }
    // Both numbers come back as plain digits. The second has 14 digits and does not fit in 32
    // bits, so it needs a 64-bit value all the way through.
    row.outletAddPincode = 560001;
    row.outletFSSAINo = 12345678901234;
    // Inserting the same store id again replaces the row, as the next read shows the new values.
    await(lookUp<zt_database::StoreDao>()->insert(row));
    const zt_core::StoreDetail full = await(stores->getStore(11));
    EXPECT_EQ(full.pincode, QStringLiteral("560001"));
    EXPECT_EQ(full.fssaiNumber, QStringLiteral("12345678901234"));
}

TEST_F(StoreRepositoriesTest, TheStoresStepListsEveryStoreAndAnEmptyListWritesNothing) {
    auto stores = lookUp<StoreRepository>();
    // An empty list is accepted and answers 0.
    EXPECT_EQ(await(stores->insertStores({})), 0);
    // The argument is the chain id, while the list that comes back holds stores.
    const auto reply = await(stores->getStoresFromNetwork(3));
    await(stores->insertStores(reply.data));
    const auto list = await(stores->getStores());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 11);
    EXPECT_EQ(list[1].storeName, QStringLiteral("Demo Restaurant"));
}

TEST_F(StoreRepositoriesTest, TheChainStepKeepsTheChainAndAnUnknownChainFailsWithItsId) {
    auto chains = lookUp<ChainRepository>();
    const auto reply = await(chains->getChainFromNetwork(3));
    ASSERT_FALSE(reply.data.empty());
    await(chains->insertChain(reply.data.front()));
    const zt_core::ChainDetail chain = await(chains->getChain(3));
    EXPECT_EQ(chain.chainId, 3);
    EXPECT_EQ(chain.currencyCode, QStringLiteral("INR"));
    // The chain's name and its company name hold the same text after the read.
    EXPECT_EQ(chain.name, chain.companyName);
    EXPECT_TRUE(chain.brandFssaiNumber.isEmpty());
    // Chain 4 was not inserted, so the read fails and does not give an empty chain.
    EXPECT_EQ(storeFailure(chains->getChain(4)), QStringLiteral("Chain not found with chain id : 4"));
}

TEST_F(StoreRepositoriesTest, LanguagesWithoutACountryAskWithAnEmptyObject) {
    // A null country leaves its key out of the request body altogether, instead of sending it with
    // an empty value.
    await(lookUp<LanguagesRepository>()->fetchLanguagesFromNetwork(QString()));
    const auto sent = office->requests("POST", QStringLiteral("v2/merchant/fetchLanguages"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().body.trimmed(), QByteArray("{}"));
}
