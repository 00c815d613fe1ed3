/*
 * Checks how modifiers, bundles and gift vouchers are written from network records, and how their
 * rows are joined into add-on groups and bundle configurations. Headers, groups, members and
 * offers sit in separate tables tied by ids, so the read tests fill those tables first, through
 * the DAOs or raw SQL, and compare a compact text form of the result. Catalogue rows are stored
 * through ProductDao because names and fallback prices come from them. Triggers that abort one
 * chosen insert show that a failed replacement leaves the previous set in place.
 */
#include <gtest/gtest.h>

#include "pricing_masters_fixture.h"
#include "zt_database/daos/bundle_dao.h"
#include "zt_database/daos/gift_voucher_dao.h"
#include "zt_database/daos/modifier_daos.h"
#include "zt_database/daos/product_dao.h"
#include "product_test_rows.h"
#include "zt_testing/json_keys.h"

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
    // Ordered by id, so the list follows the order of writing. A member without a group shows as
    // -1, for example "2/-1:300".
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
    // Cheese brings a price of 20 and direct billing, both of which must be dropped. Ham has no
    // productID and an isActive of -1, to reach the fallback and the other side of the flag rule.
    await(modifiers->replaceAllFromNetwork({
        record<ModifierDTO>(R"({"modifierID": 1, "productID": 50, "modifierName": "Cheese", "modifierDefaultPrice": 20,
                                "isVeg": 2, "isActive": 1, "enableDirectBilling": true})"),
        record<ModifierDTO>(R"({"modifierID": 2, "modifierProductID": 51, "modifierName": "Ham", "isVeg": 0, "isActive": -1})"),
    }));
    const auto stored = rows("SELECT * FROM modifier_entity ORDER BY modifier_i_d");
    ASSERT_EQ(stored.size(), 2u);
    // Modifiers::read turns the raw row into the entity, so these checks cover what was written
    // and how it is read.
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
    // Only the name is given, so the numbers checked below come from the table itself.
    sql("INSERT INTO modifier_group_entity (modifier_group_name) VALUES ('Sauces')");
    const auto group = ModifierGroups::read(rows("SELECT * FROM modifier_group_entity").front());
    EXPECT_EQ((std::vector<qint64>{group.modifierGroupID, group.minSelectable, group.maxSelectable, group.sortOrder}),
              (std::vector<qint64>{1, -1, 0, 0}));
    auto offers = dao<ModifierProductMapDao>();
    // Filled by position: a field added in the middle of ModifierProductMap would shift these
    // values. The offer is modifier 7 on product 100, without a price.
    await(offers->insert(ModifierProductMap{7, 100, {}, {}, 1, {}, true, {}, {}, {}, false, -1}));
    // A second offer on the product (another variant) updates the first;
    // one without a price keeps the stored one.
    await(offers->insertDto(record<ModifierProductMapDto>(
        R"({"modifierID": 7, "productID": 100, "variantID": 3, "modifierPrice": 15, "batchVariantID": 9})")));
    // This record has no price, so the 15 of the previous write stays while the variant moves from
    // 3 to 4.
    await(offers->insertDto(record<ModifierProductMapDto>(R"({"modifierID": 7, "productID": 100, "variantID": 4})")));
    const auto stored = rows("SELECT * FROM modifier_product_map_entity");
    ASSERT_EQ(stored.size(), 1u);
    const auto offer = ModifierProductMap::read(stored.front());
    EXPECT_EQ(offer.variantID, 4);
    EXPECT_EQ(offer.modifierPrice, 15.0);
    // The batch variant behaves differently from the price: a missing one is read as -1, a real
    // value, and so overwrites the stored 9.
    EXPECT_EQ(offer.batchVariantID, -1) << "the record's -1 for a missing batch variant";
    // Rows without a product id never conflict.
    sql("INSERT INTO modifier_product_map_entity (modifier_i_d) VALUES (7), (7)");
    // One offer plus two rows whose product id is NULL. SQLite treats NULLs in a unique index as
    // different from each other, so both stay.
    EXPECT_EQ(count("modifier_product_map_entity"), 3);
}

// A replacement deletes and inserts as one unit; a failure part of the way through must bring the
// old links back.
TEST_F(ModifierDaoTest, ARefusedListKeepsTheStoredModifiers) {
    auto links = dao<ModifierGroupMapDao>();
    await(links->replaceAllFromNetwork({record<zt_core::ModifierGroupMapDto>(R"({"modifierGroupID": 1, "modifierID": 7})")}));
    // Refuses modifier 99 alone. It is second in the list below, so the old link is gone and link
    // 8 is written by the time the insert fails.
    sql("CREATE TRIGGER refuse_link BEFORE INSERT ON modifier_group_map_entity WHEN NEW.modifier_i_d = 99 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(await(links->replaceAllFromNetwork(
        {record<zt_core::ModifierGroupMapDto>(R"({"modifierGroupID": 2, "modifierID": 8})"),
         record<zt_core::ModifierGroupMapDto>(R"({"modifierGroupID": 2, "modifierID": 99})")})));
    const auto stored = rows("SELECT modifier_i_d FROM modifier_group_map_entity");
    // Just link 7 remains: the deletion and the insert of 8 were both undone.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front()["modifier_i_d"].toLongLong(), 7);
}

TEST_F(BundleDaoTest, TheDownloadWritesHeadersGroupsAndMembers) {
    auto bundles = dao<BundleDao>();
    // The four bundles cover the shapes a record can have: members inside groups, a plain member
    // list, an empty list, and an empty list together with an empty group list.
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
    // Bundle 2 has no groups, so its members are stored under group -1. Bundles 3 and 4 add no
    // members.
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"1/5:100", "1/6:200", "2/-1:300", "2/-1:301"}));
    // Both rows belong to bundle 1; the empty group list of bundle 4 adds none.
    EXPECT_EQ(count("bundle_groups_entity"), 2);
    const auto headers = rows("SELECT * FROM bundles_entity ORDER BY bundle_i_d");
    ASSERT_EQ(headers.size(), 4u);
    const Bundles meal = Bundles::read(headers[0]);
    EXPECT_TRUE(meal.enableDynamicPricing);
    // Bundle 1 has no productList at its top level; having groups is enough to set this flag.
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
    // The numbers are the bundle id, 2, and the id of the product it is sold as, 20. The same pair
    // is used for the groups below.
    await(bundles->insertBundleProductMap(members, 2, 20));
    await(bundles->insertBundleProductMap(members, 2, 20));
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"2/-1:300", "2/-1:300"}));
    const std::vector<zt_core::BundleGroupDTO> groups{zt_core::BundleGroupDTO::fromJson(
        zt_core::Json::parse(R"({"bundleGroupID": 5, "bundleGroupName": "A", "quantity": 1, "productList": []})"))};
    // Groups do have a key, unlike members. Bundle 2 with group 5 is written twice and remains one
    // row, whose bundle product changes from 20 to 21.
    await(bundles->insertBundleGroup(groups, 2, 20));
    await(bundles->insertBundleGroup(groups, 2, 21));
    EXPECT_EQ(rows("SELECT bundle_product_i_d FROM bundle_groups_entity").front()["bundle_product_i_d"].toLongLong(), 21)
        << "one row per bundle and group id, the later write's";
    // The replacement clears all three tables before writing: the doubled member becomes one, and
    // the group goes because the new record has none.
    await(bundles->replaceFromNetwork({bundleRecord(R"({"bundleID": 2, "bundleProductID": 20, "bundleName": "Pair",
        "totalBundleQuantity": 1, "productList": [{"productID": 300}]})")}));
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"2/-1:300"}));
    EXPECT_EQ(count("bundle_groups_entity"), 0);
    sql("CREATE TRIGGER refuse_member BEFORE INSERT ON bundle_product_map_entity WHEN NEW.product_i_d = 999 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Bundle 3 fails on its only member, after the old set was cleared. The checks that follow
    // find the old member and a single header, so the header of bundle 3 was undone as well.
    EXPECT_ANY_THROW(await(bundles->replaceFromNetwork({bundleRecord(R"({"bundleID": 3, "bundleProductID": 30,
        "bundleName": "Bad", "totalBundleQuantity": 1, "productList": [{"productID": 999}]})")})));
    EXPECT_EQ(storedBundleMembers(*this), QStringList({"2/-1:300"}));
    EXPECT_EQ(count("bundles_entity"), 1);
    // One header and one member are deleted but 1 is returned, so the result is not the sum over
    // the tables. A second call finds nothing and returns 0.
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
    // In spite of its name, getById takes the product id: 500 finds voucher 1, and 1 finds
    // nothing.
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
    // Voucher 3 is accepted although voucher 1 already has product 500, so the table allows the
    // duplicate. The lookup then throws instead of picking one of them.
    await(vouchers->insert(GiftVouchers{3, 500, 0, 0, 0, {}, {}, {}, {}, 0, 0, 0, "PRODUCT", "ALL", {}, {}, false, {}, true}));
    EXPECT_THROW(await(vouchers->getById(500)), DatabaseError) << "two vouchers sold as one product";
}

namespace {

// Catalogue rows for the configuration reads: "id:name:price" each.
void storeBundleProducts(PricingMastersTest& t, const QStringList& products) {
    auto catalogue = t.dao<ProductDao>();
    for (const QString& spec : products) {
        // "100:Burger:120" gives id 100, name Burger and price 120. All three parts must be
        // present, and a name must not contain a colon.
        const QStringList parts = spec.split(QLatin1Char(':'));
        Products row = zt_database::testing::productTestRow(parts[0], parts[1]);
        row.price = parts[2];
        zt_testing::await(catalogue->insert(row));
    }
}

// "group:product,product|group:..." of a configuration.
QString bundleConfigShape(const zt_core::Bundle& b) {
    // Before the colon stand the group's id, name and quantity, as in "5 Mains 1:100".
    QStringList groups;
    for (const auto& g : b.groups) {
        QStringList members;
        for (const auto& m : g.products) members << QString::number(m.product.id);
        // A group without members still prints and ends at its colon, as in "6 Sides 2:".
        groups << QStringLiteral("%1 %2 %3:%4").arg(g.groupId).arg(g.groupName).arg(g.qty).arg(members.join(','));
    }
    return groups.join('|');
}

}  // namespace

// Reads one bundle product in three states: without a header, with members but no group rows, and
// with group rows. The order matters, since each step builds on the rows of the one before.
TEST_F(BundleDaoTest, TheConfigurationOfABundleProduct) {
    storeBundleProducts(*this, {"100:Burger:120", "200:Cola:40", "300:Fries:60"});
    auto bundles = dao<BundleDao>();
    EXPECT_FALSE(await(bundles->getBundleConfigByProduct(10)).has_value()) << "no header, no configuration";

    // No groups: one implicit group of every member, whatever group it names;
    // a member whose product is not stored is left out.
    await(bundles->insert(Bundles{1, 10, "Meal", 3, 250, true, 200, 300, {}, true, {}, {}, {}, {}, {}, true, false, true, false}));
    // The members name three different groups, 5, -1 and 7, none of which has a row yet. Product
    // 999 is not in the catalogue.
    for (const auto& [product, group] : std::vector<std::pair<qint64, qint64>>{{100, 5}, {200, -1}, {300, 7}, {999, -1}}) {
        sql("INSERT INTO bundle_product_map_entity (bundle_i_d, product_i_d, bundle_product_i_d, bundle_group_i_d, price,"
            " minimum_quantity, maximum_quantity) VALUES (1, ?, 10, ?, 0.0, 1, 2)",
            {product, group});
    }
    const auto flat = await(bundles->getBundleConfigByProduct(10));
    ASSERT_TRUE(flat.has_value());
    // The implicit group has id -1 and the name "Bundle", and its quantity 3 is the header's.
    // Product 999 is gone.
    EXPECT_EQ(bundleConfigShape(*flat), "-1 Bundle 3:100,200,300");
    // groups holds one entry here and still hasGroup() is false, so an empty list is not the sign
    // of a bundle without groups.
    EXPECT_FALSE(flat->hasGroup());
    EXPECT_EQ(flat->bundle.bundleName, "Meal");
    EXPECT_TRUE(flat->bundle.isDynamicPrice);
    EXPECT_TRUE(flat->bundle.isDynamicTax);
    EXPECT_EQ(flat->bundle.maximumPrice, 300.0);
    const auto& burger = flat->groups[0].products[0];
    EXPECT_EQ(burger.config.price, 0.0) << "0.0: the product's own price applies";
    EXPECT_EQ(burger.product.name, "Burger");
    // The member keeps its own group id 5 although it is listed under the implicit group.
    // Comparing the dumped text pins the order of the keys and that quantities are written as 1.0
    // and 2.0.
    EXPECT_EQ(burger.config.toJson().dump(),
              R"({"bundleId":1,"productId":100,"setAsDefault":false,"bundleGroupId":5,"minQty":1.0,"maxQty":2.0,"price":0.0})");
    EXPECT_EQ(zt_testing::keysOf(flat->groups[0].toJson()),
              (std::vector<std::string>{"groupId", "groupName", "productId", "bundleId", "products", "qty"}));

    // Groups 5 and 6: the member of group 7 is in neither; a group whose
    // members are all missing stays, empty.
    sql("INSERT INTO bundle_groups_entity (bundle_i_d, bundle_product_i_d, bundle_group_i_d, bundle_group_name, quantity, price)"
        " VALUES (1, 10, 5, 'Mains', 1, 0), (1, 10, 6, 'Sides', 2, 0), (1, 11, 8, 'Other product', 1, 0)");
    // Moves the member without a product into group 6, which makes that the group with nothing
    // left to show.
    sql("UPDATE bundle_product_map_entity SET bundle_group_i_d = 6 WHERE product_i_d = 999");
    const auto grouped = await(bundles->getBundleConfigByProduct(10));
    ASSERT_TRUE(grouped.has_value());
    // Once group rows exist, a member is listed only under a group that matches: Cola with -1 and
    // Fries with 7 both drop out. Group 8 shares bundle id 1 but belongs to product 11, so it is
    // not read.
    EXPECT_EQ(bundleConfigShape(*grouped), "5 Mains 1:100|6 Sides 2:");
    EXPECT_TRUE(grouped->hasGroup());

    // A second header, bundle 2, for the same product 10. The read refuses to choose between them.
    await(bundles->insert(Bundles{2, 10, "Second", 1, 0, false, 0, 0, {}, true, {}, {}, {}, {}, {}, false, false, false, false}));
    EXPECT_THROW(await(bundles->getBundleConfigByProduct(10)), DatabaseError) << "two headers for one bundle product";
}

TEST_F(ModifierDaoTest, TheAddOnsOfAProduct) {
    // These are the products behind the modifiers. Their prices apply where an offer has none.
    storeBundleProducts(*this, {"50:Cheese:20", "51:Ham:30", "52:Olives:10", "53:Onion:5"});
    auto offers = dao<ModifierProductMapDao>();
    EXPECT_TRUE(await(offers->getAddonsOnProduct(100)).empty()) << "no offers";

    auto modifiers = dao<ModifierDao>();
    // Modifier 4 points to product 99, which is not in the catalogue, so its offer must not appear
    // in the result.
    await(modifiers->replaceAllFromNetwork({
        record<ModifierDTO>(R"({"modifierID": 1, "productID": 50, "modifierName": "Cheese", "isVeg": 1, "modifierType": "TOPPING"})"),
        record<ModifierDTO>(R"({"modifierID": 2, "productID": 51, "modifierName": "Ham"})"),
        record<ModifierDTO>(R"({"modifierID": 3, "productID": 52, "modifierName": "Olives"})"),
        record<ModifierDTO>(R"({"modifierID": 4, "productID": 99, "modifierName": "No product row"})"),
        record<ModifierDTO>(R"({"modifierID": 6, "productID": 53, "modifierName": "Onion"})"),
    }));
    // Set to NULL by SQL to check two readings further down: the type becomes text, while the
    // description stays null.
    sql("UPDATE modifier_entity SET modifier_type = NULL, description = NULL WHERE modifier_i_d = 2");
    sql("INSERT INTO modifier_group_entity (modifier_group_i_d, modifier_group_name, min_selectable, max_selectable)"
        " VALUES (10, 'Toppings', 1, 2), (11, 'Meats', 0, 1), (12, NULL, 1, 1)");
    // Cheese in two groups; Ham in one; Olives linked to a group without a
    // row; Onion in the unnamed group; modifier 5 has no row at all.
    sql("INSERT INTO modifier_group_map_entity (modifier_group_i_d, modifier_i_d) VALUES (10, 1), (11, 1), (11, 2), (13, 3), (12, 6)");
    // One offer for each case: a price of 0, no price, a price of its own, no product row, no
    // modifier row, and inactive. The last is on product 101 and must not show up among the
    // add-ons of 100.
    for (const std::string& offer : {std::string(R"({"modifierID": 1, "productID": 100, "modifierPrice": 0})"),
                                     std::string(R"({"modifierID": 2, "productID": 100, "batchVariantID": 7})"),
                                     std::string(R"({"modifierID": 3, "productID": 100, "modifierPrice": 12.5})"),
                                     std::string(R"({"modifierID": 4, "productID": 100})"),
                                     std::string(R"({"modifierID": 5, "productID": 100})"),
                                     std::string(R"({"modifierID": 6, "productID": 100, "isActive": 0})"),
                                     std::string(R"({"modifierID": 2, "productID": 101})")}) {
        await(offers->insertDto(record<ModifierProductMapDto>(offer)));
    }

    const auto groups = await(offers->getAddonsOnProduct(100));
    QStringList shape;
    for (const auto& g : groups) {
        QStringList addons;
        // The price is taken from the add-on's product, which is where the offer's price or the
        // fallback ends up.
        for (const auto& a : g.modifierProducts) addons << QStringLiteral("%1=%2").arg(a.modifier.name).arg(a.product.price);
        shape << QStringLiteral("%1 %2 %3/%4: %5")
                     .arg(g.group.groupId)
                     .arg(g.group.groupName)
                     .arg(g.group.minSelectable)
                     .arg(g.group.maxSelectable)
                     .arg(addons.join(','));
    }
    // This sorts the groups as text, where "-1" comes before "10". Add-ons inside a group are not
    // sorted, so "Cheese=0,Ham=30" still depends on the order of the read.
    shape.sort();  // the query asks for no order
    // Ham has no offer price and takes 30 from its product, while Olives uses its offer's 12.5.
    // The group of Olives has no row, so it falls to -1 with limits 0/0. Onion's group has a row
    // without a name, so it keeps id 12 and limits 1/1 and borrows only the name.
    EXPECT_EQ(shape, QStringList({"-1 Non Groups 0/0: Olives=12.5", "10 Toppings 1/2: Cheese=0", "11 Meats 0/1: Cheese=0,Ham=30",
                                  "12 Non Groups 1/1: Onion=5"}))
        << "an offer price of 0 gives 0, none gives the product's own; inactive offers count";
    for (const auto& g : groups) {
        for (const auto& a : g.modifierProducts) {
            if (a.modifier.id == 2) {
                EXPECT_EQ(a.batchVariantId, 7);
                EXPECT_EQ(a.modifier.type, "") << "a NULL type reads empty";
                EXPECT_TRUE(a.modifier.description.isNull());
            }
            // Cheese is in two groups, so these checks run twice, once for each copy.
            if (a.modifier.id == 1) {
                EXPECT_TRUE(a.modifier.isVeg);
                EXPECT_EQ(a.modifier.type, "TOPPING");
                EXPECT_EQ(a.batchVariantId, -1);
                // The product of an add-on is the modifier's own, 50, not product 100 on which it
                // is offered.
                EXPECT_EQ(a.product.id, 50);
            }
        }
    }
}

// A voucher is stored by two separate calls, one for the voucher table and one for the catalogue.
// The two writers read the same fields by different rules, which is what this test compares.
TEST_F(BundleDaoTest, AGiftVoucherIsAlsoItsProductRow) {
    using zt_core::GiftVoucherDTO;
    auto vouchers = dao<GiftVoucherDao>();
    auto catalogue = dao<ProductDao>();
    // The fixed part ends with a comma, so extra must hold at least one key for the text to parse.
    const auto voucherRecord = [](const std::string& extra) {
        return record<GiftVoucherDTO>(R"({"giftVoucherID": 1, "giftVoucherProductID": 500, "productID": 500,
            "productName": "Gift 500", "productType": "VOUCHER", "description": "Five hundred", "incomeHead": 3,
            "soldIn": 1, "priceIncludesTaxes": 1, "isInventoryManaged": 2, )" + extra + "}");
    };
    // The product row keeps the columns it does not write: the HSN code stored before.
    Products before = zt_database::testing::productTestRow("500", "Old");
    // Stored before the voucher is written, so that the later write meets an existing row 500 with
    // a value it does not supply.
    before.hsnOrSACCode = QStringLiteral("9985");
    await(catalogue->insert(before));

    // Both writers get the same record, so a difference between the rows comes from the writers
    // and not from the input.
    for (const GiftVoucherDTO& v : {voucherRecord(R"("isActive": 2, "productPrice": 99.5)")}) {
        await(vouchers->insertDto(v));
        await(catalogue->insertGiftVoucherDto(v));
    }
    const auto product = await(catalogue->getProductsById(QStringLiteral("500")));
    ASSERT_TRUE(product.has_value());
    // Taken from productPrice and kept as text, like the other product prices here.
    EXPECT_EQ(product->price, QString("99.5"));
    // The isActive of 2 reads as false on the product, where only 1 counts, and as true on the
    // voucher.
    EXPECT_FALSE(product->isActive) << "the product row takes only 1";
    EXPECT_TRUE(await(vouchers->getById(500))->isActive) << "the voucher row takes any value above 0";
    EXPECT_EQ(product->productName, QString("Gift 500"));
    EXPECT_EQ(product->productType, "VOUCHER");
    EXPECT_EQ(product->shortDescription, QString("Five hundred"));
    // The single incomeHead of the record, the number 3, fills both product columns as text.
    EXPECT_EQ(product->incomeHead, QString("3"));
    EXPECT_EQ(product->incomeHeadID, QString("3"));
    EXPECT_TRUE(product->priceIncludesTaxes);
    EXPECT_FALSE(product->isInventoryManaged) << "2 is no 1";
    EXPECT_TRUE(product->isSellableOnPOS);
    EXPECT_EQ(product->hsnOrSACCode, QString("9985")) << "left unwritten, so kept";
    // The voucher was written over the row named "Old", not added beside it.
    EXPECT_EQ(count("product_entity"), 1);

    // A missing price is not treated like the HSN code: it overwrites 99.5 with "0.0". With
    // isActive at 1, the product now becomes active.
    await(catalogue->insertGiftVoucherDto(voucherRecord(R"("isActive": 1)")));
    const auto again = *await(catalogue->getProductsById(QStringLiteral("500")));
    EXPECT_EQ(again.price, QString("0.0")) << "a missing price";
    EXPECT_TRUE(again.isActive);
}
