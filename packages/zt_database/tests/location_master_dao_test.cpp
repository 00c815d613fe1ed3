/*
 * Exercises the state, warehouse, vendor and custom attribute DAOs against real tables and pins
 * how network records turn into rows and entities. Each test takes its DAO from the fixture,
 * writes through insertFromNetwork, insertDto or insert, and reads back through the DAO or with
 * raw SQL. Raw updates plant values in columns that a download does not fill, so a second write
 * shows whether they survive. A recurring question is whether a stored value came from the record,
 * such as -1 for a missing number, or from a column default.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/location_master_daos.h"
#include "zt_database/entities/custom_attribute_mapper.h"

using namespace zt_database;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

using LocationMasterDaoTest = PricingMastersTest;

// Only the id and the name vary. The tag "cold" is part of the record on purpose: the warehouse
// test expects it not to reach the stored row.
zt_core::WarehouseDTO warehouseRecord(qint64 id, const QString& name) {
    zt_core::Json json = zt_core::Json::parse(R"({"warehouseAddLine1": "Plot 4", "warehouseAddCity": "Pune",
        "warehouseAddState": "MH", "warehouseAddCountry": "India", "warehouseAddPincode": 411001,
        "warehousePhone": "9", "warehouseEmail": "w@example.invalid", "timezone": "Asia/Kolkata",
        "tags": "cold", "users": []})");
    json["warehouseID"] = id;
    json["warehouseName"] = name.toStdString();
    return zt_core::WarehouseDTO::fromJson(json);
}

// overrides is the inside of a JSON object without its braces, for example "maxLength": null.
zt_core::CustomAttributeDto attributeRecord(qint64 attributeId, const std::string& overrides = {}) {
    zt_core::Json json = zt_core::Json::parse(R"({"ID": 900, "name": "Colour", "unit": "", "linkedTo": "STOCK_ATTR_1",
        "creationTimeLocal": "2026-01-01 10:00:00", "isMandatory": 1, "maxLength": 12, "minLength": 2,
        "showBarcodeScanOption": true, "allowedAlphabets": "", "allowPreviousSelection": false})");
    json["attributeID"] = attributeId;
    // Merged last, so an override replaces the base value of the same key. With no overrides this
    // parses an empty object and changes nothing.
    json.update(zt_core::Json::parse("{" + overrides + "}"));
    return zt_core::CustomAttributeDto::fromJson(json);
}

}  // namespace

TEST_F(LocationMasterDaoTest, StatesByTheirExactCountry) {
    auto states = dao<StateDao>();
    // The id arrives once as the text "12" and once as the number 13; both must end up as integer
    // ids.
    await(states->insertFromNetwork({
        zt_core::StateDTO::fromJson(zt_core::Json::parse(R"({"id": "12", "stateName": "Goa", "country": "India", "shortCode": "GA", "isActive": 1})")),
        zt_core::StateDTO::fromJson(zt_core::Json::parse(R"({"id": 13, "stateName": "Bali", "country": "Indonesia", "shortCode": "BA"})")),
    }));
    const auto india = await(states->getByCountry(QStringLiteral("India")));
    ASSERT_EQ(india.size(), 1u);
    EXPECT_EQ(india.front().id, 12);
    // The lookup compares the country exactly: a different case or one trailing space finds
    // nothing.
    EXPECT_TRUE(await(states->getByCountry(QStringLiteral("india"))).empty());
    EXPECT_TRUE(await(states->getByCountry(QStringLiteral("India "))).empty());
    EXPECT_EQ(await(states->getAll()).size(), 2u);
    EXPECT_EQ(rows("SELECT is_active AS a FROM state_entity WHERE id = 13").front().value("a").toLongLong(), -1)
        << "the record's -1, not the column default";
    // Writing id 12 again replaces its row: the count stays 2 and Goa moves from "India" to "IN".
    await(states->insertDto(zt_core::StateDTO::fromJson(zt_core::Json::parse(R"({"id": 12, "stateName": "Goa", "country": "IN", "shortCode": "GA"})"))));
    EXPECT_EQ(await(states->getAll()).size(), 2u);
    EXPECT_EQ(await(states->getByCountry(QStringLiteral("IN"))).size(), 1u);
}

TEST_F(LocationMasterDaoTest, WarehousesByIdsKeepTheirUntakenColumns) {
    auto warehouses = dao<WarehouseDao>();
    const int before = statementCount();
    EXPECT_TRUE(await(warehouses->getWarehouseByIds({})).empty());
    EXPECT_EQ(statementCount(), before) << "no statement for no ids";
    EXPECT_TRUE(await(warehouses->getAll()).empty());

    await(warehouses->insertFromNetwork({warehouseRecord(3, "Central"), warehouseRecord(5, "North")}));
    // Plants two values that the next download of warehouse 5 must leave alone while it changes
    // the name.
    sql("UPDATE warehouses_entity SET tags = 'fragile', remarks = 'gate 2' WHERE warehouse_i_d = 5");
    // The result can be shorter than the id list: 3 given twice yields one row, and the unknown 99
    // yields none without an error.
    EXPECT_EQ(await(warehouses->getWarehouseByIds({3, 3, 99})).size(), 1u);
    await(warehouses->insertFromNetwork({warehouseRecord(5, "North yard")}));
    const auto five = await(warehouses->getWarehouseByIds({5}));
    ASSERT_EQ(five.size(), 1u);
    EXPECT_EQ(five.front().warehouseName, "North yard");
    EXPECT_EQ(five.front().tags, QString("fragile")) << "the download does not take tags";
    EXPECT_EQ(five.front().remarks, QString("gate 2"));
    EXPECT_EQ(five.front().warehouseAddPincode, 411001);
    // Warehouse 3 was only ever inserted, so this shows that tags are skipped on the first write
    // too, not just on an update.
    EXPECT_FALSE(await(warehouses->getWarehouseByIds({3})).front().tags.has_value());
    EXPECT_EQ(await(warehouses->getWarehouseByIds({3})).front().startDate, "") << "the record's empty text, not the default";
}

TEST_F(LocationMasterDaoTest, VendorsAreActiveAboveZeroAndKeepWhatTheyDoNotTake) {
    auto vendors = dao<VendorDao>();
    // active is pasted in unquoted, so "2" becomes a number and "null" a JSON null. The first
    // arg() fills both places marked %1.
    const auto vendor = [](qint64 id, const char* active) {
        return zt_core::VendorDTO::fromJson(zt_core::Json::parse(
            QStringLiteral(R"({"vendorID": %1, "vendorName": "Supplier %1", "vendorCompany": "Co", "isActive": %2})")
                .arg(id)
                .arg(QString::fromLatin1(active))
                .toStdString()));
    };
    await(vendors->insertFromNetwork({vendor(1, "2"), vendor(2, "-1"), vendor(3, "0"), vendor(4, "null")}));
    std::vector<bool> active;
    for (const Vendors& v : await(vendors->getAll())) active.push_back(v.isActive);
    // Compared by position, so the test also counts on getAll() returning vendors 1 to 4 in that
    // order.
    EXPECT_EQ(active, (std::vector<bool>{true, false, false, false}));
    const auto first = await(vendors->getAll()).front();
    EXPECT_EQ(first.pincode, -1) << "the record's -1, not NULL";
    EXPECT_EQ(first.vendorMargin, -1);
    EXPECT_FALSE(first.tin.has_value());
    EXPECT_FALSE(first.startDateUTC.has_value());

    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'767'225'600, Qt::UTC);
    // Both columns had no value after the download. The date column holds whole seconds, hence
    // toUnixSeconds.
    sql("UPDATE vendor_entity SET tin = 'TIN-1', start_date_u_t_c = ? WHERE vendor_i_d = 1", {toUnixSeconds(start)});
    await(vendors->insertDto(vendor(1, "1")));
    const auto again = await(vendors->getAll()).front();
    EXPECT_EQ(again.tin, QString("TIN-1"));
    ASSERT_TRUE(again.startDateUTC.has_value());
    EXPECT_EQ(again.startDateUTC->toSecsSinceEpoch(), start.toSecsSinceEpoch());
    // The same instant has two units: 1767225600 in the column, 1767225600000 in the JSON.
    EXPECT_EQ(again.toJson()["startDateUTC"], start.toMSecsSinceEpoch()) << "milliseconds in the JSON form";
    Vendors noCompany = again;
    noCompany.vendorCompany.reset();
    // An unset company does not clear the stored one, so insert() cannot be used to erase this
    // column.
    await(vendors->insert(noCompany));
    EXPECT_EQ(await(vendors->getAll()).front().vendorCompany, QString("Co"));
}

TEST_F(LocationMasterDaoTest, CustomAttributesAreReplacedByTheirBackOfficeId) {
    auto attributes = dao<CustomAttributeDao>();
    // Both records carry the same ID, 900, and differ in attributeID. Two stored rows show that
    // attributeID is the key.
    await(attributes->insertFromNetwork({attributeRecord(7), attributeRecord(8, R"("linkedTo": "STOCK_ATTR_2")")}));
    const auto stored = await(attributes->getAll());
    ASSERT_EQ(stored.size(), 2u);
    const CustomAttributes first = stored.front();
    EXPECT_EQ(first.allowedAlphabets, QString("")) << "the record's empty text, not ALL";
    EXPECT_EQ(first.allowPreviousSelection, false);
    EXPECT_EQ(first.allowedNumbers, QString("")) << "what the record read for a missing key, not the default";

    // Unlike a vendor or warehouse, an attribute is replaced as a whole: the null maxLength
    // becomes -1 and the earlier 12 is not kept.
    await(attributes->insertDto(attributeRecord(7, R"("name": null, "maxLength": null, "linkedTo": "STOCK_ATTR_1")")));
    const auto again = await(attributes->getByLinkedTo({QStringLiteral("STOCK_ATTR_1")}));
    ASSERT_EQ(again.size(), 1u) << "one row per attribute id";
    // The first download used local ids 1 and 2. A higher one means a new row was inserted, so
    // local ids do not stay the same across writes.
    EXPECT_GT(again.front().id, 2);
    EXPECT_EQ(again.front().name, QString("")) << "the new record's value, not the old one";
    EXPECT_EQ(again.front().maxLength, -1);
    EXPECT_EQ(again.front().printOnBill, false);

    EXPECT_TRUE(await(attributes->getByLinkedTo({QStringLiteral("stock_attr_1"), QStringLiteral(" STOCK_ATTR_2")})).empty());
    EXPECT_TRUE(await(attributes->getByLinkedTo({})).empty());
    // A repeated name in the list does not repeat the row.
    EXPECT_EQ(await(attributes->getByLinkedTo({QStringLiteral("STOCK_ATTR_2"), QStringLiteral("STOCK_ATTR_2")})).size(), 1u);

    // The conversion back mixes both sources of the last write: minLength 2 from the base record,
    // maxLength -1 from the null override.
    const zt_core::CustomAttributeDto dto = CustomAttributeEntityMapper::toDto(again.front());
    EXPECT_EQ(dto.id, again.front().id) << "the local id, not the back office's ID";
    EXPECT_EQ(dto.attributeID, 7);
    EXPECT_EQ(dto.minLength, 2);
    EXPECT_EQ(dto.maxLength, -1);
    EXPECT_EQ(dto.showBarcodeScanOption, true);
    EXPECT_TRUE(dto.isMandatory);
    EXPECT_FALSE(dto.attributeValue.has_value());
}
