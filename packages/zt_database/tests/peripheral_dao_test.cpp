/*
 * Stores printer routing rules, remarks and mapped payment terminals through their DAOs and pins
 * how a later write merges with the stored row. Each test builds one DAO on the fixture's
 * database, feeds it objects parsed from JSON and reads them back. A repeated id ends as one row,
 * and a null text in a rule or terminal leaves the stored column alone. Inactive rows are returned
 * too, so callers have to filter them.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/peripheral_daos.h"
#include "zt_testing/json_keys.h"

using namespace zt_database;
using zt_core::Json;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class PeripheralDaoTest : public OfflineWorkTest {};

zt_core::GlobalRemarkDTO peripheralRemark(const char* json) {
    return zt_core::GlobalRemarkDTO::fromJson(Json::parse(json));
}

}  // namespace

TEST_F(PeripheralDaoTest, RoutingRulesByIdAndANullTextKeepsTheStoredOne) {
    PrinterConfigurationDao dao(db);
    EXPECT_TRUE(await(dao.getAll()).empty());
    await(dao.insertFromNetwork({zt_core::PrinterConfigurationDto::fromJson(Json::parse(
        R"({"ID": 4, "configurationName": "Bar", "entityType": "category", "entityIDs": "1, 2", "isActive": 0})"))}));
    const auto rule = await(dao.getById(4));
    ASSERT_TRUE(rule.has_value());
    EXPECT_EQ(rule->entityType, QString("category"));  // stored as sent; the routing upper-cases it
    EXPECT_FALSE(rule->isActive);
    EXPECT_EQ(await(dao.getById(5)), std::nullopt);
    PrinterConfiguration later = *rule;
    // A null is not written on an update: "1, 2" stays while the name changes to "Bar 2". Passing
    // nullopt therefore cannot clear a stored text.
    later.entityIDs = std::nullopt;
    later.configurationName = "Bar 2";
    await(dao.insert(later));
    const auto kept = await(dao.getAll());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front().entityIDs, QString("1, 2"));
    EXPECT_EQ(kept.front().configurationName, QString("Bar 2"));
    EXPECT_EQ(zt_testing::keysOf(kept.front().toJson()),
              std::vector<std::string>({"id", "configurationName", "entityType", "entityIDs", "excludedIDs",
                                        "excludedEntityType", "remarks", "isActive"}));
}

TEST_F(PeripheralDaoTest, RemarksByExactTypeCodeWithFlagsOnAboveZero) {
    GlobalRemarkDao dao(db);
    await(dao.insertFromNetwork({
        peripheralRemark(R"({"ID": 1, "remark": "Late", "remarkTypeVal": "ORDER_CANCEL", "refundSecurity": 2, "isActive": 1})"),
        peripheralRemark(R"({"ID": 2, "remark": "Gone", "remarkTypeVal": "ORDER_CANCEL", "isActive": 0})"),
        peripheralRemark(R"({"ID": 3, "remark": "Misc", "remarkTypeVal": "Other"})"),
        peripheralRemark(R"({"ID": 3, "remark": "Misc 2", "remarkTypeVal": "Other"})"),
    }));
    const auto cancels = await(dao.getByType("ORDER_CANCEL"));
    ASSERT_EQ(cancels.size(), 2u);  // the inactive one too
    // The flag was sent as 2, and any value above zero counts as on.
    EXPECT_TRUE(cancels[0].refundSecurity);
    EXPECT_TRUE(cancels[0].isActive);
    EXPECT_FALSE(cancels[1].refundSecurity);
    EXPECT_FALSE(cancels[1].isActive);
    // The type code is compared with its case, so "other" does not find the remarks stored under
    // "Other".
    EXPECT_TRUE(await(dao.getByType("other")).empty());
    const auto other = await(dao.getByType("Other"));
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(other.front().remark, QString("Misc 2"));
    EXPECT_FALSE(other.front().refundSecurity);  // missing flags read -1: off
    EXPECT_EQ(zt_testing::keysOf(other.front().toJson()),
              std::vector<std::string>({"id", "remarkType", "remarkTypeVal", "remark", "refundSecurity", "isActive"}));
    EXPECT_TRUE(await(dao.getByType("STOCK_IN")).empty());
}

TEST_F(PeripheralDaoTest, MappedTerminalsAllReturnedAndANullValueKeepsTheStoredColumn) {
    MappedPaymentTerminalDao dao(db);
    await(dao.insertFromNetwork({
        zt_core::MappedPaymentTerminalDTO::fromJson(Json::parse(
            R"({"deviceID": 9, "deviceName": "Front", "description": "by the door", "isActive": 0, "storeID": 12})")),
        zt_core::MappedPaymentTerminalDTO::fromJson(Json::parse(R"({"deviceID": 4, "deviceName": "Back", "storeID": 99})")),
    }));
    auto all = await(dao.getAll());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].deviceId, 4);  // by device id
    // This terminal was sent without isActive and reads 1, unlike a remark, where a missing flag
    // is off.
    EXPECT_EQ(all[0].isActive, 1);
    EXPECT_EQ(all[1].isActive, 0);  // inactive terminals are listed too
    EXPECT_EQ(all[1].storeId, 12);
    // A later download without a description keeps the stored one; a repeated
    // id ends with the later values.
    await(dao.insertFromNetwork({
        zt_core::MappedPaymentTerminalDTO::fromJson(Json::parse(R"({"deviceID": 9, "deviceName": "Front 1"})")),
        zt_core::MappedPaymentTerminalDTO::fromJson(Json::parse(R"({"deviceID": 9, "deviceName": "Front 2"})")),
    }));
    all = await(dao.getAll());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].deviceName, QString("Front 2"));
    EXPECT_EQ(all[1].description, QString("by the door"));
    // Neither of the later downloads sends isActive or storeID, yet 0 becomes 1 and 12 becomes 0.
    // Missing numbers are filled with defaults and overwrite the row; only the null description is
    // kept back.
    EXPECT_EQ(all[1].isActive, 1);
    EXPECT_EQ(all[1].storeId, 0);
}
