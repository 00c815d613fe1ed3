/*
 * Drives the customer repository against a database and a simulated back office, from single
 * inserts to the full download. The tests write through the repository and read the result back
 * through it, waiting for each asynchronous answer before the next step. Address rows are counted
 * directly in their own table, because an address stored twice is the error that repeated
 * downloads could cause. The two builders supply a flat local record and a customer in the JSON
 * form that the online sync takes.
 */
#include <gtest/gtest.h>

#include "simulator_database_fixture.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_data_source/implementation/customer_repository_impl.h"
#include "zt_database/daos/customer_daos.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

class CustomerRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        customers = inject<CustomerRepository>();
    }

    // Counts the address rows of all customers together, so a leftover or doubled row shows even
    // if a read of one customer would hide it.
    qint64 addressRows() {
        auto count = inject<zt_database::CustomerAddressDao>()->getCount(db->customerAddressEntity());
        return await(std::move(count));
    }

    std::shared_ptr<CustomerRepository> customers;
};

// The address sits in flat fields and no address list is given. The repository makes one stored
// address of them: the city set here is read back later as addresses[0].city.
zt_core::CustomerDTO customerRepoRecord(qint64 id, const char* first, const char* last, const char* phone) {
    zt_core::CustomerDTO c;
    c.custID = id;
    c.customerType = "INDIVIDUAL";
    c.firstName = first;
    c.lastName = last;
    c.phone = phone;
    c.addressLine1 = "1 Main Road";
    c.city = "Bengaluru";
    c.state = "Karnataka";
    c.country = "India";
    c.pincode = "560001";
    return c;
}

// Everything but the id and the addresses is fixed, so two calls with the same id differ in their
// addresses alone.
zt_core::CustomerDto customerRepoOnline(qint64 id, Json addresses) {
    return zt_core::CustomerDto::fromJson({{"customerID", id}, {"customerType", "INDIVIDUAL"}, {"firstName", "Asha"},
                                           {"lastName", "Rao"}, {"phone", "9811122233"}, {"balance", 40.5},
                                           {"address", std::move(addresses)}, {"orders", Json::array({"INV-1"})},
                                           {"priceListID", 7}});
}

}  // namespace

TEST_F(CustomerRepositoryTest, SearchFindsThePhoneOrAnyNamePartAsABoundText) {
    // An empty list is accepted and answers 0 rows written.
    EXPECT_EQ(await(customers->insertCustomers({})), 0);
    EXPECT_EQ(await(customers->insertCustomers({customerRepoRecord(1, "Asha", "Rao", "9811122233"),
                                                customerRepoRecord(2, "Ravi", "K98", "7000000001"),
                                                customerRepoRecord(3, "Meena", "Iyer", "7000000002"),
                                                customerRepoRecord(4, "x' OR 1=1 --", "", "7000000003")})),
              4);
    // "98" lies in the phone 9811122233 of customer 1 and in the last name "K98" of customer 2.
    // The other two customers hold it nowhere.
    auto found = await(customers->searchCustomerInDB("98"));
    std::vector<qint64> ids;
    for (const auto& r : found) ids.push_back(r.customerId);
    // The search order is not part of what is checked here, so the ids are sorted before they are
    // compared.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(await(customers->searchCustomerInDB("700", 2)).size(), 2u) << "a type-ahead's limit";
    EXPECT_EQ(await(customers->searchCustomerInDB("700")).size(), 3u);
    // Quote and OR count as plain characters of the term. Customer 4's first name ends in "--"
    // without the x, so no row contains the whole text.
    EXPECT_TRUE(await(customers->searchCustomerInDB("' OR 1=1 --x")).empty());
    EXPECT_EQ(await(customers->getCustomerCount()), 4);
    // Pages count from 1: page 1 with two rows holds customers 4 and 3.
    const auto page = await(customers->getCustomersFromDB(zt_core::PageRequest{1, 2}));
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].customerID, 4);  // newest customer id first
    EXPECT_FALSE(await(customers->getCustomerById(99)).has_value());
}

TEST_F(CustomerRepositoryTest, TwoDownloadsOfACustomerWithoutAddressesLeaveOneBillingAddress) {
    await(customers->insertCustomers({customerRepoRecord(1, "Asha", "Rao", "98")}));
    // The same id again must replace the row and its address. An appended address would make the
    // count below 2.
    await(customers->insertCustomers({customerRepoRecord(1, "Asha", "Rao", "98")}));
    EXPECT_EQ(addressRows(), 1);
    const auto stored = await(customers->getCustomerById(1));
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->addresses.size(), 1u);
    EXPECT_EQ(stored->addresses[0].city, QString("Bengaluru"));
    // An update takes the same care as an insert: the phone changes from 98 to 99 and the address
    // count stays 1.
    await(customers->updateCustomer(customerRepoRecord(1, "Asha", "Rao", "99")));
    EXPECT_EQ(addressRows(), 1);
    EXPECT_EQ(await(customers->getCustomerById(1))->info.phone, QString("99"));
}

TEST_F(CustomerRepositoryTest, AnOnlineCustomerIsWrittenOnlyWhenItDiffersInWhatCounts) {
    const Json valid = Json::array({{{"ID", 0}, {"addressType", "BILLING"}, {"addressLine1", "2 Lake View"},
                                     {"city", "Mysuru"}, {"state", "Karnataka"}, {"country", "India"},
                                     {"pincode", "570001"}}});
    // A first address line of blanks makes this address invalid, although its city is filled in.
    const Json invalid = Json::array({{{"ID", 0}, {"addressType", "BILLING"}, {"addressLine1", "  "}, {"city", "X"}}});
    // Not stored yet: written with its valid address, and the online figures come back.
    auto synced = await(customers->syncOnlineCustomer(customerRepoOnline(5, valid)));
    EXPECT_EQ(synced.info.customerID, 5);
    EXPECT_EQ(synced.orders, QStringList{"INV-1"});
    EXPECT_EQ(synced.priceListId, 7);
    ASSERT_EQ(synced.addresses.size(), 1u);
    EXPECT_EQ(synced.addresses[0].city, QString("Mysuru"));
    // Only an invalid address differs: nothing is rewritten and the stored address stays.
    synced = await(customers->syncOnlineCustomer(customerRepoOnline(5, invalid)));
    ASSERT_EQ(synced.addresses.size(), 1u);
    EXPECT_EQ(synced.addresses[0].city, QString("Mysuru"));
    EXPECT_EQ(synced.accountDetail.balance, 40.5);
    // One row means the invalid address was neither added beside the Mysuru one nor stored in its
    // place.
    EXPECT_EQ(addressRows(), 1);
}


TEST_F(CustomerRepositoryTest, TheFullDownloadKeepsEveryCustomerOnceAndOnlineCustomersEmptyBothTables) {
    // With false the customers are stored locally, and the answer is the number of customers
    // downloaded.
    EXPECT_EQ(await(customers->downloadCustomers(kChain, false)), 500);
    EXPECT_EQ(await(customers->getCustomerCount()), 500);
    // Kept so that the second download can be compared with the first.
    const qint64 addresses = addressRows();
    EXPECT_EQ(addresses, 500);  // each its own billing address
    const auto last = await(customers->getCustomerById(500));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->info.phone, QString("9800000500"));
    // A second download rewrites, never adds.
    EXPECT_EQ(await(customers->downloadCustomers(kChain, false)), 500);
    EXPECT_EQ(await(customers->getCustomerCount()), 500);
    EXPECT_EQ(addressRows(), addresses);

    // Forgets the requests of both downloads above, so the last check speaks of the online run
    // alone.
    office->clearRequests();
    // With true the customers stay online: nothing is fetched, the answer is 0, and rows from
    // earlier downloads are removed along with their addresses.
    EXPECT_EQ(await(customers->downloadCustomers(kChain, true)), 0);
    EXPECT_EQ(await(customers->getCustomerCount()), 0);
    EXPECT_EQ(addressRows(), 0);
    EXPECT_TRUE(office->requests("GET", QStringLiteral("v1/merchant/*/customerInfoApp")).empty());
}
