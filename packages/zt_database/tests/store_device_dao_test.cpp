/*
 * Writes downloaded store and device records through their accessors and reads the rows back by
 * text id. Each test writes the same id more than once, so it shows which columns a later record
 * replaces and which it leaves alone. Refused writes and empty lookups are checked by what stays
 * in the table or by the fixture's statement counter.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/device_dao.h"
#include "zt_database/daos/store_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// The licence goes in as text and is read back as an optional number: " 0x1F " gives 31 and ""
// gives no value.
zt_core::StoreDTO storeDeviceStore(qint64 id, const QString& licence = {}) {
    zt_core::StoreDTO s;
    s.storeID = id;
    s.chainID = 3;
    s.storeName = QStringLiteral("Store %1").arg(id);
    s.currencyCode = "INR";
    s.outletFSSAINo = licence;
    s.outletPhone = "";
    s.isActive = -1;
    return s;
}

class StoreDeviceDaoTest : public OfflineWorkTest {};

}  // namespace

TEST_F(StoreDeviceDaoTest, StoresByIdAsText) {
    StoreDao dao(db);
    await(dao.insertFromNetwork({storeDeviceStore(12, " 0x1F "), storeDeviceStore(12, "1234")}));
    const auto row = await(dao.getStore(12));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->storeID, "12");
    EXPECT_EQ(row->chainID, QString("3"));
    EXPECT_EQ(row->outletFSSAINo, 1234);  // the later record of the list wins
    EXPECT_EQ(row->isActive, -1);
    EXPECT_EQ(count("store_entity"), 1);
    // A later record without a numeric licence keeps the stored one.
    await(dao.insertDto(storeDeviceStore(12, "")));
    EXPECT_EQ(await(dao.getStore(12))->outletFSSAINo, 1234);
    await(dao.insertDto(storeDeviceStore(13, " 0x1F ")));
    EXPECT_EQ(await(dao.getStore(13))->outletFSSAINo, 31);
    await(dao.insertDto(storeDeviceStore(14, "")));
    EXPECT_EQ(await(dao.getStore(14))->outletFSSAINo, std::nullopt);

    EXPECT_EQ(await(dao.getStoresByIds({"12", "99"})).size(), 1u);
    // Ids are compared as exact text, so "012" and " 12" miss the row "12" although they name the
    // same number.
    EXPECT_TRUE(await(dao.getStoresByIds({"012", " 12"})).empty());
    const int before = statementCount();
    EXPECT_TRUE(await(dao.getStoresByIds({})).empty());
    EXPECT_EQ(statementCount(), before);
    EXPECT_EQ(await(dao.getAll()).size(), 3u);

    zt_core::StoreDTO wide = storeDeviceStore(15);
    wide.currencyCode = QString(10, 'C');
    await(dao.insertDto(wide));
    // Ten characters are the longest currency code accepted; the refused eleventh leaves the
    // stored row as it was.
    wide.currencyCode = QString(11, 'C');
    EXPECT_THROW(await(dao.insertDto(wide)), InvalidDataException);
    EXPECT_EQ(await(dao.getStore(15))->currencyCode, QString(10, 'C'));
}

TEST_F(StoreDeviceDaoTest, DevicesByExactIdAndUnassignedAfterADownload) {
    DeviceDao dao(db);
    zt_core::DeviceDTO d;
    d.deviceID = 42;
    d.deviceName = "Till";
    d.serialNumber = "SN1";
    d.isActive = 0;
    await(dao.insertDto(d));
    // Sets two columns by SQL so that the second insert of the same record shows the difference:
    // is_assign goes back to 0, barcode survives.
    sql("UPDATE device_entity SET is_assign = 1, barcode = 'B1'");
    await(dao.insertDto(d));
    const auto row = await(dao.getDevice("42"));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->isAssign, 0);
    EXPECT_EQ(row->isActive, 0);
    EXPECT_EQ(row->barcode, QString("B1"));  // not in the record: kept
    EXPECT_EQ(await(dao.getDevice("042")), std::nullopt);
    EXPECT_EQ(await(dao.getDevice(" 42")), std::nullopt);
    d.deviceIP = QString(31, '1');
    EXPECT_THROW(await(dao.insertDto(d)), InvalidDataException);
    EXPECT_EQ(count("device_entity"), 1);
}
