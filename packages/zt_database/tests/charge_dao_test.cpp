/*
 * Checks the charge accessor against the fixture's database: which rows its reads let through,
 * what it derives or refuses on writing, and what a failed replacement leaves behind. The charges
 * come from one valid JSON template in which a test replaces only the keys it is about. Every
 * expected difference can therefore be traced to those keys.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/charge_dao.h"

using namespace zt_database;
using zt_core::ChargeDTO;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

using ChargeDaoTest = PricingMastersTest;

// A downloaded charge: the keys given replace those of a valid one.
ChargeDTO chargeRecord(qint64 id, const std::string& overrides = {}) {
    zt_core::Json json = zt_core::Json::parse(R"({"accountID": 3, "accountName": "Charges", "appliedOnLevel": "PRODUCT",
        "name": "Packing", "nameOnBill": "PKG", "chargeType": "PERCENTAGE", "value": 2.5, "taxIDs": "1,2",
        "orderTypes": "DINE_IN", "status": "ACTIVE", "isActive": 1, "isAssignedToStore": 1})");
    json["additionalChargeID"] = id;
    // The overrides are bare "key": value pairs without braces, which are added here; an empty
    // string gives {} and changes nothing. They are merged after the id, so they would win over it
    // as well.
    json.update(zt_core::Json::parse("{" + overrides + "}"));
    return ChargeDTO::fromJson(json);
}

std::vector<qint64> chargeIdsOf(const std::vector<Charges>& rows) {
    std::vector<qint64> ids;
    for (const Charges& c : rows) ids.push_back(c.additionalChargeID);
    // Sorted so that the expectations do not depend on the order in which the rows are read.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST_F(ChargeDaoTest, ReadsTakeActiveChargesAndTheExactProductLevel) {
    auto charges = dao<ChargeDao>();
    EXPECT_TRUE(await(charges->getAll()).empty());
    EXPECT_TRUE(await(charges->getByLevel()).empty());
    // Each charge after the first differs from the template in one field. Only isActive 1 counts
    // as active, so 0, 2 and null drop out of both reads. Charges 2 and 3 are active and drop out
    // of the level read alone.
    await(charges->replaceAllFromNetwork({
        chargeRecord(1),
        chargeRecord(2, R"("appliedOnLevel": "ORDER")"),
        chargeRecord(3, R"("appliedOnLevel": "product")"),
        chargeRecord(4, R"("isActive": 0)"),
        chargeRecord(5, R"("isActive": 2)"),
        chargeRecord(6, R"("isActive": null)"),
    }));
    EXPECT_EQ(chargeIdsOf(await(charges->getAll())), (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(chargeIdsOf(await(charges->getByLevel())), (std::vector<qint64>{1})) << "the level compares exactly";
    EXPECT_EQ(await(charges->getByChargeId(5)).isActive, 2) << "by id whatever its activity";
    // A lookup by id returns a plain row and has no way to say "none", so an unknown id throws,
    // whereas the list reads come back empty.
    EXPECT_THROW(await(charges->getByChargeId(99)), DatabaseError);
}

TEST_F(ChargeDaoTest, ServiceChargeFlagFollowsTheStoreAssignment) {
    auto charges = dao<ChargeDao>();
    // The template has no isServiceCharge, so the write derives it from isAssignedToStore. The
    // value is copied as it is: 3 stays 3 and is not reduced to 1. Writing charge 2 again with 0
    // has to derive it anew.
    await(charges->insertFromNetwork({chargeRecord(1, R"("isAssignedToStore": 3)"), chargeRecord(2)}));
    await(charges->insertDto(chargeRecord(2, R"("name": "Delivery", "isAssignedToStore": 0)")));
    for (const qint64 id : {1, 2}) {
        const Charges c = await(charges->getByChargeId(id));
        EXPECT_EQ(c.isServiceCharge, c.isAssignedToStore);
    }
    EXPECT_EQ(await(charges->getByChargeId(2)).name, QString("Delivery")) << "the later record wins";
    EXPECT_EQ(count("charge_entity"), 2);
}

TEST_F(ChargeDaoTest, NameOnBillHoldsAtMostThirtyCharacters) {
    auto charges = dao<ChargeDao>();
    // Tests both sides of the bound: 30 characters are stored, 31 are refused and leave no row.
    const std::string thirty(30, 'C');
    await(charges->insertDto(chargeRecord(1, "\"nameOnBill\": \"" + thirty + "\"")));
    EXPECT_THROW(await(charges->insertDto(chargeRecord(2, "\"nameOnBill\": \"" + thirty + "C\""))), InvalidDataException);
    EXPECT_EQ(chargeIdsOf(await(charges->getAll())), (std::vector<qint64>{1}));
}

// The download replaces the list in one transaction: a charge refused by
// its bounds keeps the stored charges instead of leaving none.
TEST_F(ChargeDaoTest, ARefusedChargeKeepsTheStoredOnes) {
    auto charges = dao<ChargeDao>();
    await(charges->replaceAllFromNetwork({chargeRecord(1), chargeRecord(2)}));
    // Charge 3 is valid and comes before the refused one. Its absence afterwards shows that
    // nothing of the new list is kept, and 1 and 2 show that the removal of the old list is undone
    // too.
    EXPECT_THROW(await(charges->replaceAllFromNetwork({chargeRecord(3), chargeRecord(4, R"("name": "")")})),
                 InvalidDataException);
    EXPECT_EQ(chargeIdsOf(await(charges->getAll())), (std::vector<qint64>{1, 2}));
}
