/*
 * Runs the inventory repository and the stock level sheets against a simulated back office and a
 * local database. The fixture stores three stores and two warehouses, and the hub tests compare
 * what the repository makes of them for a user, a transfer rule or a failed rule call. The other
 * tests check which requests reach the simulator, under which chain and with what body. Expected
 * lists are ordered, so the order of the inserts in the fixture is part of the expectations.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "simulator_database_fixture.h"
#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/inventory/stock_level_sheet_records.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/models/inventory/stock_transfer_rules.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/network/error_response.h"
#include "zt_core/models/store/store_response.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/extensions/inventory_mappers.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"
#include "zt_data_source/implementation/stock_level_repository_impl.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/store_dao.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

// GoogleTest builds a new fixture object for each test, so the inserts of SetUp run again before
// each one, and an employee or vendor added by a test is added there by that test itself.
class InventoryRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    // The order matters: the base sets up first, then the module registers the repositories, and
    // only then can one be injected and filled.
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        await(RepositoryModule(locator()).provide());
        inventory = inject<InventoryRepository>();
        // Deliberately not in id order: the tests expect stores as 12, 15, 11, so a result sorted
        // by id would fail. Reordering this list breaks the expected hub lists below.
        for (const auto& [id, name] : {std::pair{12, "Indiranagar"}, std::pair{15, "Koramangala"}, std::pair{11, "MG Road"}}) {
            await(inject<zt_database::StoreDao>()->insertDto(
                zt_core::StoreDTO::fromJson({{"storeID", id}, {"storeName", name}, {"chainID", 3}})));
        }
        // Both warehouses have an empty user list; which warehouses an employee sees is set
        // through the employee's own wareList instead.
        await(inventory->insertWarehousesFromNetwork(
            {zt_core::WarehouseDTO::fromJson({{"warehouseID", 4}, {"warehouseName", "Central"}, {"users", Json::array()}}),
             zt_core::WarehouseDTO::fromJson({{"warehouseID", 5}, {"warehouseName", "North"}, {"users", Json::array()}})}));
    }

    // A nullopt leaves the key out of the JSON altogether, while "" writes an empty list. The
    // tests use both, since a missing list and an empty one take different forms in the employee
    // record. The lists are comma-separated ids, such as "12,15".
    void addEmployee(qint64 id, std::optional<const char*> stores, std::optional<const char*> warehouses) {
        Json user = {{"ID", id}, {"userName", "staff"}, {"firstName", "Staff"}, {"isActive", 1}};
        if (stores) user["storeList"] = *stores;
        if (warehouses) user["wareList"] = *warehouses;
        await(inject<zt_database::EmployeeDao>()->insertDto(zt_core::UserDTO::fromJson(user)));
    }

    // Reduces hubs to type and id, keeping their order. The type is needed beside the id because
    // the two kinds of hub are numbered separately; names are left out of the comparison.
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
    // Without a user id nothing is filtered: 2 warehouses and 3 stores give 5 hubs, so index 2 is
    // the first store.
    const auto all = await(inventory->getInventoryHubs(kChain, std::nullopt));
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].type, QString("WAREHOUSE"));
    EXPECT_EQ(all[1].type, QString("WAREHOUSE"));
    EXPECT_EQ(all[2].type, QString("STORE"));

    // Warehouse 4 and store 11 are in neither list and must drop out; warehouse 5 still comes
    // ahead of the stores.
    addEmployee(21, "12,15", "5");
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(kChain, 21))),
              (HubKeys{{"WAREHOUSE", 5}, {"STORE", 12}, {"STORE", 15}}));
    // An empty warehouse list and empty store parts are dropped, not a number error.
    addEmployee(22, "12,,15", "");
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(kChain, 22))), (HubKeys{{"STORE", 12}, {"STORE", 15}}));
    // With neither list the employee sees nothing; a missing list does not mean every hub.
    addEmployee(23, std::nullopt, std::nullopt);
    EXPECT_TRUE(await(inventory->getInventoryHubs(kChain, 23)).empty());
    // Only empty parts are forgiven. The "x" is no number, so the whole call fails instead of
    // returning warehouse 5 and store 12.
    addEmployee(24, "12", "5,x");
    EXPECT_ANY_THROW(await(inventory->getInventoryHubs(kChain, 24)));
    try {
        // An id with no employee record throws, unlike employee 23, who exists and gets an empty
        // list. The catch checks the text because it must carry the id asked for.
        await(inventory->getInventoryHubs(kChain, 99));
        FAIL() << "an unknown user must fail";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "User not found 99");
    }
}

TEST_F(InventoryRepositoryTest, TheFirstTransferRuleNarrowsTheHubs) {
    // The full list is read once and serves every case, because narrowing is done on a list in
    // memory and needs no further repository call.
    const auto hubs = await(inventory->getInventoryHubs(kChain, std::nullopt));
    struct Case {
        const char* rules;
        HubKeys expected;
        const char* why;
    };
    // The two empty lists mean opposite things: an empty store list keeps all stores, an empty
    // warehouse list keeps no warehouse. In the third case store 12 stands in the second rule
    // only, so it would show up if rules were merged.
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
        // The rules go through the same response parsing and mapper as a server answer, so the
        // cases cover the splitting of the id strings as well as the narrowing.
        const auto rules = StockTransferRuleMapper::toDomain(
            zt_core::StockTransferRuleResponse::fromJson({{"status", true}, {"data", Json::parse(c.rules)}}));
        EXPECT_EQ(inventoryHubKeys(rules.narrow(hubs)), c.expected) << c.why;
    }
}

// Both downloads come back empty although SetUp has already stored two warehouses: the fetch calls
// report the server's answer, not the local table. Vendors are then inserted by hand and read back
// through getVendors, which shows that storing is a separate step from fetching.
TEST_F(InventoryRepositoryTest, VendorsAndWarehousesFromTheDownload) {
    EXPECT_TRUE(await(inventory->getVendorsFromNetwork(kChain)).data.empty());
    EXPECT_TRUE(await(inventory->fetchWarehousesFromNetwork(kChain)).warehouseList.empty());
    await(inventory->insertVendorsFromNetwork({zt_core::VendorDTO::fromJson({{"vendorID", 8}, {"vendorName", "Acme"}})}));
    const auto vendors = await(inventory->getVendors());
    ASSERT_EQ(vendors.size(), 1u);
    EXPECT_EQ(vendors[0].vendorID, 8);
    EXPECT_EQ(vendors[0].vendorName, QString("Acme"));
}

TEST_F(InventoryRepositoryTest, ForATransferTheSourcesFirstRuleNarrowsTheHubsAndOfflineEveryHubStays) {
    // The simulator's rule for any source: store 12 only, no warehouse.
    const HubKeys all{{"WAREHOUSE", 4}, {"WAREHOUSE", 5}, {"STORE", 12}, {"STORE", 15}, {"STORE", 11}};
    // The last argument decides whether the rule is asked for. With false the source "11" has no
    // effect and no request may go out, which the next check confirms.
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(kChain, std::nullopt, "11", false))), all);
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/fetchStockTransferRuleApp")).empty());
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(kChain, std::nullopt, "11", true))),
              (HubKeys{{"STORE", 12}}));
    const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/fetchStockTransferRuleApp"));
    // Exactly one request for the two calls so far, and its body names the source hub rather than
    // the user or the chain.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(asked[0].body.toStdString()).value("sourceID", ""), "11");

    // The rule call failing is no error here: every hub stays.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/fetchStockTransferRuleApp=status:503")));
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(kChain, std::nullopt, "11", true))), all);
    office->clearFaults();
    // The fault is cleared first so that it cannot be the reason for the full list. Here no source
    // is given, and chain 99 still returns the stores saved under chain 3: the local hubs are not
    // filtered by the chain argument.
    EXPECT_EQ(inventoryHubKeys(await(inventory->getInventoryHubs(99, std::nullopt, std::nullopt, true))), all);
    // An employee without lists has nothing any rule could keep.
    addEmployee(25, std::nullopt, std::nullopt);
    EXPECT_TRUE(await(inventory->getInventoryHubs(kChain, 25, "11", true)).empty());
}

// Each entry in the list wraps one repository call that takes the chain id as its argument, so one
// shared helper can run them all. Requests that need a document known to the simulator are
// prepared first; the others go out with default values.
TEST_F(InventoryRepositoryTest, StockDocumentsAreOneCallOfTheChainEach) {
    // The back office takes remarks only for a count of its own that waits for them.
    zt_core::StockRemarkValidationRequest remarks;
    remarks.transactionID = 41;
    // Creates an entry for transaction 41 with nothing in it; the key has to match the
    // transactionID set just above.
    office->state().stockDiscrepancies[41] = {};
    // The list of purchase orders is of a device and a range of days; the demo terminal 7 has orders of today.
    zt_core::PurchaseOrderDetailRequest todaysOrders;
    todaysOrders.fromDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Both ends are the same string, so the range covers a single day.
    todaysOrders.toDate = todaysOrders.fromDate;
    todaysOrders.deviceID = QStringLiteral("7");
    // The documents stock is received against are read by their id: the demo's own.
    zt_core::PurchaseOrderRequest openOrder;
    openOrder.purchaseOrderID = QStringLiteral("PO-1301");
    zt_core::VendorBillDetailRequest bill;
    bill.vendorBillID = QStringLiteral("VB-2201");
    const auto incomingTransfer = zt_core::StockTransactionRequest::typed(QStringLiteral("801"), 1);
    const auto requisition = zt_core::StockRequisitionRequest::typed(QStringLiteral("71"), 1);
    // An update names the order it replaces: a demo one of the list.
    zt_core::CreatePurchaseOrderRequest update;
    update.purchaseOrderID = QStringLiteral("PO-1203");
    // The lambdas capture the requests by reference, so these must stay alive and unchanged until
    // the helper has run. The text names the call; a new chain-keyed document call belongs in this
    // list.
    const std::vector<std::pair<const char*, std::function<void(qint64)>>> calls{
        {"purchase orders", [&](qint64 c) { await(inventory->getPurchaseOrders(c, todaysOrders)); }},
        {"purchase order", [&](qint64 c) { await(inventory->getPurchaseOrderDetail(c, openOrder)); }},
        {"create purchase order", [&](qint64 c) { await(inventory->createPurchaseOrder(c, {})); }},
        {"update purchase order", [&](qint64 c) { await(inventory->updatePurchaseOrder(c, update)); }},
        {"requisitions for a purchase order", [&](qint64 c) { await(inventory->getPoStockRequisition(c)); }},
        {"vendor bill", [&](qint64 c) { await(inventory->getVendorBillDetail(c, bill)); }},
        {"source vendors", [&](qint64 c) { await(inventory->getSourceVendors(c, {})); }},
        {"stock transaction", [&](qint64 c) { await(inventory->stockTransaction(c, {})); }},
        {"stock transaction detail", [&](qint64 c) { await(inventory->getStockTransactionDetail(c, incomingTransfer)); }},
        {"stock transaction file", [&](qint64 c) { await(inventory->getStockTransactionPdf(c, {})); }},
        {"validation remarks", [&](qint64 c) { await(inventory->stockRemarkValidation(c, remarks)); }},
        {"requisition", [&](qint64 c) { await(inventory->requestStock(c, {})); }},
        {"requisition detail", [&](qint64 c) { await(inventory->getStockRequisitionDetail(c, requisition)); }},
        {"requisition file", [&](qint64 c) { await(inventory->getStockRequisitionPdf(c, {})); }},
        {"stock before invoicing", [&](qint64 c) { await(inventory->checkStockInventoryInvoiceStock(c, {})); }},
        {"transfer rule", [&](qint64 c) { await(inventory->fetchStockTransferRule(c, {})); }},
    };
    // Must run before the numbering check below, whose expected "3" depends on the documents saved
    // by these calls. Adding or removing a saving call can shift that number.
    sim_testing::expectChainKeyedFamily(calls, kChain);
    // Saved documents come back numbered; the list counts them.
    EXPECT_EQ(await(inventory->createPurchaseOrder(kChain, {})).purchaseOrderID, QString("3"));
    zt_core::StockTransactionPdfRequest file;
    file.transactionID = "7";
    EXPECT_EQ(await(inventory->getStockTransactionPdf(kChain, file)).url,
              QString("https://documents.sellory.example/stock/7.pdf"));
}

// Unlike the calls of the inventory repository, these take no chain argument: the chain comes from
// the stored chain_id preference, which is why the requests are found under merchant 3 and why
// removing the key makes each call fail.
TEST_F(InventoryRepositoryTest, TheStockLevelSheetsAskUnderTheSessionsChainAndNeverWithoutOne) {
    const auto sheets = stock_level::makeStockLevelInventoryRepository(locator());
    const auto variants = await(sheets->fetchBatchVariants(5));
    ASSERT_EQ(variants.rows.size(), 2u);
    EXPECT_EQ(variants.rows[0].batchVariantID, 501);
    EXPECT_EQ(variants.rows[0].batchVariantName, QString("500 g"));
    EXPECT_EQ(variants.rows[0].inventory, 4);
    EXPECT_EQ(variants.rows[0].sku, QString("SKU-1"));
    EXPECT_EQ(variants.rows[1].batchVariantName, QString("1 kg"));
    EXPECT_EQ(variants.rows[1].inventory, 2);
    // The second variant has no SKU, and that must stay an absent value rather than become an
    // empty string.
    EXPECT_FALSE(variants.rows[1].sku.has_value());
    // A product without a group is answered with a bare list: no rows.
    EXPECT_TRUE(await(sheets->fetchBatchVariants(0)).rows.empty());

    const auto stores = await(sheets->fetchStoresForProduct(std::nullopt, 5, "asha"));
    // The total covers the rows: 12 + 3 = 15.
    EXPECT_EQ(stores.total, 15);
    ASSERT_EQ(stores.rows.size(), 2u);
    EXPECT_EQ(stores.rows[0].storeName, QString("Demo Retail"));
    EXPECT_EQ(stores.rows[0].inventory, 12);
    EXPECT_EQ(stores.rows[1].inventory, 3);
    await(sheets->fetchStoresForProduct(502, 5, "asha"));
    const auto bodies = office->requests("POST", QStringLiteral("v1/merchant/3/getStoreBatchVariantInventory"));
    ASSERT_EQ(bodies.size(), 2u);
    // The body is compared as text, so the key order counts too. Without a variant the
    // batchVariantID key is left out, not sent as null; with 502 it is added at the end.
    EXPECT_EQ(bodies[0].body.toStdString(), R"({"productID":5,"userName":"asha"})");
    EXPECT_EQ(bodies[1].body.toStdString(), R"({"productID":5,"userName":"asha","batchVariantID":502})");

    // Signed out of the chain: refused before any request.
    preferences->removeKey(QStringLiteral("chain_id"));
    // Drops the requests recorded by the earlier calls, so the final check for an empty list
    // speaks only of the two refused ones.
    office->clearRequests();
    EXPECT_THROW(await(sheets->fetchBatchVariants(5)), std::invalid_argument);
    EXPECT_THROW(await(sheets->fetchStoresForProduct(std::nullopt, 5, "asha")), std::invalid_argument);
    EXPECT_TRUE(office->requests().empty());
}
