#include <gtest/gtest.h>

#include "simulator_database_fixture.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/models/store/store_response.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/extensions/inventory_mappers.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/store_dao.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

class InventoryRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        await(RepositoryModule(locator()).provide());
        inventory = inject<InventoryRepository>();
        for (const auto& [id, name] : {std::pair{12, "Indiranagar"}, std::pair{15, "Koramangala"}, std::pair{11, "MG Road"}}) {
            await(inject<zt_database::StoreDao>()->insertDto(
                zt_core::StoreDTO::fromJson({{"storeID", id}, {"storeName", name}, {"chainID", 3}})));
        }
        await(inventory->insertWarehousesFromNetwork(
            {zt_core::WarehouseDTO::fromJson({{"warehouseID", 4}, {"warehouseName", "Central"}, {"users", Json::array()}}),
             zt_core::WarehouseDTO::fromJson({{"warehouseID", 5}, {"warehouseName", "North"}, {"users", Json::array()}})}));
    }

    void addEmployee(qint64 id, std::optional<const char*> stores, std::optional<const char*> warehouses) {
        Json user = {{"ID", id}, {"userName", "staff"}, {"firstName", "Staff"}, {"isActive", 1}};
        if (stores) user["storeList"] = *stores;
        if (warehouses) user["wareList"] = *warehouses;
        await(inject<zt_database::EmployeeDao>()->insertDto(zt_core::UserDTO::fromJson(user)));
    }

    static std::vector<std::pair<QString, qint64>> inventoryHubKeys(const std::vector<zt_core::InventoryHub>& hubs) {
        std::vector<std::pair<QString, qint64>> keys;
        for (const auto& hub : hubs) keys.emplace_back(hub.type, hub.id);
        return keys;
    }

    std::shared_ptr<InventoryRepository> inventory;
};

using HubKeys = std::vector<std::pair<QString, qint64>>;

}  // namespace

TEST_F(InventoryRepositoryTest, WarehousesComeBeforeStoresAndAUserSeesItsOwnLists) {
    const auto all = await(inventory->getInventoryHubs(std::nullopt));
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].type, QString("WAREHOUSE"));
    EXPECT_EQ(all[1].type, QString("WAREHOUSE"));
    EXPECT_EQ(all[2].type, QString("STORE"));

    addEmployee(21, "12,15", "5");
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(21))),
              (HubKeys{{"WAREHOUSE", 5}, {"STORE", 12}, {"STORE", 15}}));
    // An empty warehouse list and empty store parts are dropped, not a number error.
    addEmployee(22, "12,,15", "");
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(22))), (HubKeys{{"STORE", 12}, {"STORE", 15}}));
    addEmployee(23, std::nullopt, std::nullopt);
    EXPECT_TRUE(await(inventory->getInventoryHubs(23)).empty());
    addEmployee(24, "12", "5,x");
    EXPECT_ANY_THROW(await(inventory->getInventoryHubs(24)));
    try {
        await(inventory->getInventoryHubs(99));
        FAIL() << "an unknown user must fail";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "User not found 99");
    }
}

TEST_F(InventoryRepositoryTest, TheFirstTransferRuleNarrowsTheHubs) {
    const auto hubs = await(inventory->getInventoryHubs(std::nullopt));
    struct Case {
        const char* rules;
        HubKeys expected;
        const char* why;
    };
    const Case cases[] = {
        {R"([{"destinationStoreIDs": "12,,15", "destinationWarehouseIDs": ""}])", {{"STORE", 12}, {"STORE", 15}},
         "no warehouse named: none; empty store parts dropped"},
        {R"([{"destinationStoreIDs": "", "destinationWarehouseIDs": ""}])",
         {{"STORE", 12}, {"STORE", 15}, {"STORE", 11}}, "no store named: every store"},
        {R"([{"destinationStoreIDs": "11", "destinationWarehouseIDs": "4"}, {"destinationStoreIDs": "12"}])",
         {{"WAREHOUSE", 4}, {"STORE", 11}}, "only the first rule counts"},
        {R"([])", {{"WAREHOUSE", 4}, {"WAREHOUSE", 5}, {"STORE", 12}, {"STORE", 15}, {"STORE", 11}},
         "no rule: every hub"},
    };
    for (const Case& c : cases) {
        const auto rules = StockTransferRuleMapper::toDomain(
            zt_core::StockTransferRuleResponse::fromJson({{"status", true}, {"data", Json::parse(c.rules)}}));
        EXPECT_EQ(inventoryHubKeys(rules.narrow(hubs)), c.expected) << c.why;
    }
}

TEST_F(InventoryRepositoryTest, VendorsAndWarehousesFromTheDownload) {
    EXPECT_TRUE(await(inventory->getVendorsFromNetwork(kChain)).data.empty());
    EXPECT_TRUE(await(inventory->fetchWarehousesFromNetwork(kChain)).warehouseList.empty());
    await(inventory->insertVendorsFromNetwork({zt_core::VendorDTO::fromJson({{"vendorID", 8}, {"vendorName", "Acme"}})}));
    const auto vendors = await(inventory->getVendors());
    ASSERT_EQ(vendors.size(), 1u);
    EXPECT_EQ(vendors[0].vendorID, 8);
    EXPECT_EQ(vendors[0].vendorName, QString("Acme"));
}
