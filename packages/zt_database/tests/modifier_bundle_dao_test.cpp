#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/bundle_dao.h"
#include "zt_database/daos/gift_voucher_dao.h"
#include "zt_database/daos/modifier_daos.h"

using namespace zt_database;
using zt_core::BundleDTO;
using zt_core::ModifierDTO;
using zt_core::ModifierProductMapDto;
using zt_database::testing::PricingMastersTest;
using zt_testing::await;

namespace {

using ModifierDaoTest = PricingMastersTest;
using BundleDaoTest = PricingMastersTest;

BundleDTO bundleRecord(const std::string& json) { return PricingMastersTest::record<BundleDTO>(json); }

// "bundle/group:product" of every stored member, by id.
QStringList storedBundleMembers(PricingMastersTest& t) {
    QStringList out;
    for (const auto& r : t.rows("SELECT bundle_i_d, bundle_group_i_d, product_i_d FROM bundle_product_map_entity ORDER BY id"))
        out << QStringLiteral("%1/%2:%3")
                   .arg(r["bundle_i_d"].toLongLong())
                   .arg(r["bundle_group_i_d"].toLongLong())
                   .arg(r["product_i_d"].toLongLong());
    return out;
}

}  // namespace

TEST_F(ModifierDaoTest, AModifierIsStoredWithoutPriceAndWithFlagsAboveZeroTrue) {
    auto modifiers = dao<ModifierDao>();
    await(modifiers->replaceAllFromNetwork({
        record<ModifierDTO>(R"({"modifierID": 1, "productID": 50, "modifierName": "Cheese", "modifierDefaultPrice": 20,
                                "isVeg": 2, "isActive": 1, "enableDirectBilling": true})"),
        record<ModifierDTO>(R"({"modifierID": 2, "modifierProductID": 51, "modifierName": "Ham", "isVeg": 0, "isActive": -1})"),
    }));
    const auto stored = rows("SELECT * FROM modifier_entity ORDER BY modifier_i_d");
    ASSERT_EQ(stored.size(), 2u);
    const Modifiers cheese = Modifiers::read(stored[0]);
    EXPECT_EQ(cheese.modifierPrice, 0.0);
    EXPECT_FALSE(cheese.enableDirectBilling);
    EXPECT_TRUE(cheese.isVeg) << "2 is above 0";
    const Modifiers ham = Modifiers::read(stored[1]);
    EXPECT_EQ(ham.productID, 51) << "the product id falls back to modifierProductID";
    EXPECT_FALSE(ham.isVeg);
    EXPECT_FALSE(ham.isActive);
}

TEST_F(ModifierDaoTest, GroupsAndOffersTakeTheirDefaults) {
    sql("INSERT INTO modifier_group_entity (modifier_group_name) VALUES ('Sauces')");
    const auto group = ModifierGroups::read(rows("SELECT * FROM modifier_group_entity").front());
    EXPECT_EQ((std::vector<qint64>{group.modifierGroupID, group.minSelectable, group.maxSelectable, group.sortOrder}),
              (std::vector<qint64>{1, -1, 0, 0}));
    auto offers = dao<ModifierProductMapDao>();
    await(offers->insert(ModifierProductMap{7, 100, {}, {}, 1, {}, true, {}, {}, {}, false, -1}));
    // A second offer on the product (another variant) updates the first;
    // one without a price keeps the stored one.
    await(offers->insertDto(record<ModifierProductMapDto>(
        R"({"modifierID": 7, "productID": 100, "variantID": 3, "modifierPrice": 15, "batchVariantID": 9})")));
    await(offers->insertDto(record<ModifierProductMapDto>(R"({"modifierID": 7, "productID": 100, "variantID": 4})")));
    const auto stored = rows("SELECT * FROM modifier_product_map_entity");
    ASSERT_EQ(stored.size(), 1u);
    const auto offer = ModifierProductMap::read(stored.front());
    EXPECT_EQ(offer.variantID, 4);
    EXPECT_EQ(offer.modifierPrice, 15.0);
    EXPECT_EQ(offer.batchVariantID, -1) << "the record's -1 for a missing batch variant";
    // Rows without a product id never conflict.
    sql("INSERT INTO modifier_product_map_entity (modifier_i_d) VALUES (7), (7)");
    EXPECT_EQ(count("modifier_product_map_entity"), 3);
}

TEST_F(ModifierDaoTest, ARefusedListKeepsTheStoredModifiers) {
    auto links = dao<ModifierGroupMapDao>();
    await(links->replaceAllFromNetwork({record<zt_core::ModifierGroupMapDto>(R"({"modifierGroupID": 1, "modifierID": 7})")}));
    sql("CREATE TRIGGER refuse_link BEFORE INSERT ON modifier_group_map_entity WHEN NEW.modifier_i_d = 99 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(await(links->replaceAllFromNetwork(
        {record<zt_core::ModifierGroupMapDto>(R"({"modifierGroupID": 2, "modifierID": 8})"),
         record<zt_core::ModifierGroupMapDto>(R"({"modifierGroupID": 2, "modifierID": 99})")})));
    const auto stored = rows("SELECT modifier_i_d FROM modifier_group_map_entity");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front()["modifier_i_d"].toLongLong(), 7);
}

TEST_F(BundleDaoTest, TheDownloadWritesHeadersGroupsAndMembers) {
    auto bundles = dao<BundleDao>();
    await(bundles->replaceFromNetwork({
        bundleRecord(R"({"bundleID": 1, "bundleProductID": 10, "bundleName": "Meal", "totalBundleQuantity": 3,
            "enableDynamicPricing": 2, "bundleRemarks": "not stored",
            "bundleGroups": [
              {"bundleGroupID": 5, "bundleGroupName": "Mains", "quantity": 1, "productList": [{"productID": 100, "bundleGroupID": 5}]},
              {"bundleGroupID": 6, "bundleGroupName": "Drinks", "quantity": 2, "productList": [{"productID": 200, "bundleGroupID": 6, "setAsDefault": 1}]}]})"),
        bundleRecord(R"({"bundleID": 2, "bundleProductID": 20, "bundleName": "Pair", "totalBundleQuantity": 2,
            "productList": [{"productID": 300}, {"productID": 301, "price": 0}]})"),
        bundleRecord(R"({"bundleID": 3, "bundleProductID": 30, "bundleName": "Empty", "productList": []})"),
        bundleRecord(R"({"bundleID": 4, "bundleProductID": 40, "bundleName": "Grouped", "productList": [], "bundleGroups": []})"),
    }));
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"1/5:100", "1/6:200", "2/-1:300", "2/-1:301"}));
    EXPECT_EQ(count("bundle_groups_entity"), 2);
    const auto headers = rows("SELECT * FROM bundles_entity ORDER BY bundle_i_d");
    ASSERT_EQ(headers.size(), 4u);
    const Bundles meal = Bundles::read(headers[0]);
    EXPECT_TRUE(meal.enableDynamicPricing);
    EXPECT_TRUE(meal.isProductListAvailable);
    EXPECT_FALSE(meal.bundleRemarks.has_value());
    EXPECT_FALSE(Bundles::read(headers[2]).isProductListAvailable) << "an empty list and no groups";
    EXPECT_TRUE(Bundles::read(headers[3]).isProductListAvailable) << "an empty group list still counts";
    const auto drinkMember = rows("SELECT set_as_default FROM bundle_product_map_entity WHERE product_i_d = 200").front();
    EXPECT_EQ(drinkMember["set_as_default"].toLongLong(), 1);
}

// Members have no key of their own: written twice they are stored twice,
// which is why the download empties the tables first, in its transaction.
TEST_F(BundleDaoTest, MembersAddRowsAndTheReplacementKeepsTheOldSetOnFailure) {
    auto bundles = dao<BundleDao>();
    const std::vector<zt_core::BundleProductDTO> members{
        zt_core::BundleProductDTO::fromJson(zt_core::Json::parse(R"({"productID": 300})"))};
    await(bundles->insertBundleProductMap(members, 2, 20));
    await(bundles->insertBundleProductMap(members, 2, 20));
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"2/-1:300", "2/-1:300"}));
    const std::vector<zt_core::BundleGroupDTO> groups{zt_core::BundleGroupDTO::fromJson(
        zt_core::Json::parse(R"({"bundleGroupID": 5, "bundleGroupName": "A", "quantity": 1, "productList": []})"))};
    await(bundles->insertBundleGroup(groups, 2, 20));
    await(bundles->insertBundleGroup(groups, 2, 21));
    EXPECT_EQ(rows("SELECT bundle_product_i_d FROM bundle_groups_entity").front()["bundle_product_i_d"].toLongLong(), 21)
        << "one row per bundle and group id, the later write's";
    await(bundles->replaceFromNetwork({bundleRecord(R"({"bundleID": 2, "bundleProductID": 20, "bundleName": "Pair",
        "totalBundleQuantity": 1, "productList": [{"productID": 300}]})")}));
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"2/-1:300"}));
    EXPECT_EQ(count("bundle_groups_entity"), 0);
    sql("CREATE TRIGGER refuse_member BEFORE INSERT ON bundle_product_map_entity WHEN NEW.product_i_d = 999 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(await(bundles->replaceFromNetwork({bundleRecord(R"({"bundleID": 3, "bundleProductID": 30,
        "bundleName": "Bad", "totalBundleQuantity": 1, "productList": [{"productID": 999}]})")})));
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"2/-1:300"}));
    EXPECT_EQ(count("bundles_entity"), 1);
    EXPECT_EQ(await(bundles->clearTable()), 1);
    EXPECT_EQ(count("bundle_product_map_entity"), 0);
    EXPECT_EQ(await(bundles->clearTable()), 0);
}

TEST_F(BundleDaoTest, AGiftVoucherIsFoundByItsProductId) {
    auto vouchers = dao<GiftVoucherDao>();
    using zt_core::GiftVoucherDTO;
    await(vouchers->insertFromNetwork({
        record<GiftVoucherDTO>(R"({"giftVoucherID": 1, "giftVoucherProductID": 500, "productID": 500, "amount": 250,
                                   "isActive": 2, "generateDiscountCoupon": 1, "valueType": "FIXED"})"),
        record<GiftVoucherDTO>(R"({"giftVoucherID": 2, "giftVoucherProductID": 501})"),
    }));
    const auto found = await(vouchers->getById(500));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->giftVoucherID, 1);
    EXPECT_TRUE(found->isActive) << "2 is above 0";
    EXPECT_TRUE(found->generateDiscountCoupon);
    EXPECT_FALSE(await(vouchers->getById(1)).has_value()) << "a voucher id is no product id";
    const auto bare = *await(vouchers->getById(501));
    EXPECT_FALSE(bare.isActive) << "a missing flag is -1";
    EXPECT_FALSE(bare.generateDiscountCoupon);
    EXPECT_EQ(bare.description, QString()) << "a missing text is stored empty";
    await(vouchers->insert(GiftVouchers{3, 500, 0, 0, 0, {}, {}, {}, {}, 0, 0, 0, "PRODUCT", "ALL", {}, {}, false, {}, true}));
    EXPECT_THROW(await(vouchers->getById(500)), DatabaseError) << "two vouchers sold as one product";
}
