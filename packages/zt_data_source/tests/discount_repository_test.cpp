/*
 * Checks how the discount repository turns stored rows into engine objects, lists and details, how
 * it stores a downloaded set, and how coupons are reserved and released. Most tests insert rows
 * through the DAOs and read them through the repository, so mapping and filtering are exercised
 * from table to result. The download test goes the other way, from a reply to row counts, and the
 * coupon test inspects the requests the fixture's office recorded. Seeded discounts have a very
 * wide date window, so one is expired only where a test moves its end date.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>

#include "catalogue_repository_fixture.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_database/daos/catalogue_group_daos.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/entities/discount_entity_mapper.h"
#include "zt_testing/log_capture.h"

using namespace zt_data_source;
using zt_data_source::testing::CatalogueRepositoryTest;
using zt_testing::await;

namespace {

// Builds a discount through the entity mapper so that a test changes only the columns it is about.
// The account id is derived from the discount id: discount 1 gets account 71, which the mapping
// test checks.
zt_database::Discounts discountRow(qint64 id, const char* type, const char* level) {
    zt_core::DiscountDTO dto;
    dto.discountID = id;
    dto.accountID = 70 + id;
    dto.accountName = QStringLiteral("Promotions");
    dto.discountName = QStringLiteral("Discount %1").arg(id);
    dto.discountType = QString::fromLatin1(type);
    dto.discountValue = 10;
    dto.discountLevel = QString::fromLatin1(level);
    dto.startDateUTC = QStringLiteral("2000-01-01 00:00:00");
    dto.endDateUTC = QStringLiteral("2099-12-31 23:59:59");
    dto.timezone = QStringLiteral("Asia/Kolkata");
    dto.isActive = 1;
    zt_database::Discounts row = zt_database::DiscountEntityMapper::toEntity(dto);
    // Cleared after the mapping, so the columns are stored as null whatever the mapper put there.
    // A test that wants a promotion or a repeat type has to set it, and the others exercise the
    // defaults.
    row.minimumProductsRequired = std::nullopt;
    row.applyDiscToTargetProductList = std::nullopt;
    row.targetEntityType = std::nullopt;
    row.targetProductList = std::nullopt;
    row.repeatDiscountType = std::nullopt;
    return row;
}

// Returns a borrowed pointer that is valid only while the list lives, or null when the id is
// absent. Engine ids are text, so callers convert their numeric ids first.
const zt_core::BaseDiscount* discountById(const std::vector<zt_core::DiscountPtr>& list, const QString& id) {
    for (const auto& d : list)
        if (d->id == id) return d.get();
    return nullptr;
}

}  // namespace

class DiscountRepositoryTest : public CatalogueRepositoryTest {
protected:
    // Writes straight to the table, which lets a test store incomplete rows, such as a promotion
    // without a target entity type.
    void store(const zt_database::Discounts& row) { await(zt_database::DiscountDao(db).insert(row)); }
    std::shared_ptr<DiscountRepository> repository() { return inject<DiscountRepository>(); }
};

TEST_F(DiscountRepositoryTest, StoredTextsMapToTheEnginesValuesAndDefaults) {
    using VT = zt_core::DiscountValueType;
    // The stored texts differ in case as well as in word. "flat" is the one to watch: it maps to
    // rePrice, while "Absolute" maps to amount.
    const struct {
        qint64 id;
        const char* type;
        VT expected;
    } types[] = {{1, "Absolute", VT::amount}, {2, "FREE", VT::free}, {3, "flat", VT::rePrice},
                 {4, "percentage", VT::percentage}};
    for (const auto& t : types) store(discountRow(t.id, t.type, "PRODUCT"));
    zt_database::Discounts continuous = discountRow(5, "percentage", "PRODUCT");
    continuous.repeatDiscountType = QStringLiteral("continuous");  // only "CONTINUOUS" exactly is continuous
    continuous.minimumAmount = 250;
    store(continuous);
    zt_database::Discounts promotion = discountRow(6, "percentage", "ORDER");
    promotion.applyDiscToTargetProductList = 1;  // promotional even on the order level
    promotion.targetEntityType = QStringLiteral("Product_Group");
    // Covers the list parsing in one text: spaces are trimmed, the second 12 and the empty entry
    // are dropped, and "all" gives way to the real ids beside it, leaving 12 and 15. The next
    // discount holds nothing but "ALL", and there it stays.
    promotion.targetProductList = QStringLiteral(" 12, 15 ,12,,all");
    store(promotion);
    zt_database::Discounts onlyAll = discountRow(7, "percentage", "PRODUCT");
    onlyAll.applyDiscToTargetProductList = 1;
    onlyAll.targetEntityType = QStringLiteral("product");
    onlyAll.targetProductList = QStringLiteral("ALL");
    store(onlyAll);

    const auto available = await(repository()->getAvailableDiscounts());
    // Four value types plus the three special rows.
    ASSERT_EQ(available.size(), 7u);
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        ASSERT_NE(discountById(available, QString::number(t.id)), nullptr);
        EXPECT_EQ(discountById(available, QString::number(t.id))->value.type, t.expected);
    }
    // The cast also checks which class was chosen. Discounts 1 and 5 must be product discounts,
    // while 6 and 7 must be promotional because their target flag is set, whatever their level.
    const auto* product = dynamic_cast<const zt_core::ProductDiscount*>(discountById(available, "1"));
    ASSERT_NE(product, nullptr);
    EXPECT_EQ(product->minCartQty, 0) << "a product discount needs no quantity by default";
    EXPECT_FALSE(product->scope.minCartValue.has_value()) << "minimumAmount 0: no minimum";
    EXPECT_EQ(product->scope.baseIds, QStringList{"ALL"}) << "no product list: every product";
    EXPECT_EQ(product->accountId, "71");
    const auto* setRepeat = dynamic_cast<const zt_core::ProductDiscount*>(discountById(available, "5"));
    ASSERT_NE(setRepeat, nullptr);
    // The lower-case "continuous" stored above is not recognised and falls back to set.
    EXPECT_EQ(setRepeat->repeatType, zt_core::DiscountRepeatType::set);
    EXPECT_EQ(setRepeat->scope.minCartValue, 250.0);
    const auto* promo = dynamic_cast<const zt_core::PromotionalDiscount*>(discountById(available, "6"));
    ASSERT_NE(promo, nullptr);
    EXPECT_EQ(promo->targetIds, (QStringList{"12", "15"}));
    EXPECT_EQ(promo->targetEntity, zt_core::EntityType::productGroup);
    EXPECT_EQ(promo->minBaseQty, 1) << "a promotion needs one base unit by default";
    const auto* all = dynamic_cast<const zt_core::PromotionalDiscount*>(discountById(available, "7"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->targetIds, QStringList{"ALL"});
}

TEST_F(DiscountRepositoryTest, AnExpiredDiscountIsNotAvailableButStillListed) {
    store(discountRow(1, "percentage", "PRODUCT"));
    zt_database::Discounts expired = discountRow(2, "percentage", "ORDER");
    expired.endDateUTC = QStringLiteral("2001-01-01 00:00:00");
    store(expired);
    const auto available = await(repository()->getAvailableDiscounts());
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available.front()->id, "1");
    const auto listed = await(repository()->getDiscountList());
    ASSERT_EQ(listed.size(), 2u);
    // Discount 2 is expected last in the list, and it is the expired one, the only row here on the
    // order level.
    EXPECT_EQ(listed.back().level, zt_core::DiscountLevel::order);
    try {
        // The lookup by id applies the date window too: the row exists, yet an expired discount is
        // reported as not found, with its id in the message.
        await(repository()->getActiveDiscountAggregateById(2));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Discount not found by ID: 2 make sure it is synced or assigned to store");
    }
    EXPECT_TRUE(await(repository()->getDiscountDetailById(2)).has_value()) << "the detail ignores the dates";
    EXPECT_FALSE(await(repository()->getDiscountDetailById(9)).has_value());
    EXPECT_EQ(await(repository()->getAccountNameByDiscountId(2))->accountName, "Promotions");
}

TEST_F(DiscountRepositoryTest, APromotionWithoutTargetEntityTypeLeavesEveryOtherDiscountReadable) {
    zt_testing::LogCapture logs;
    store(discountRow(1, "percentage", "PRODUCT"));
    zt_database::Discounts broken = discountRow(2, "percentage", "PRODUCT");
    broken.applyDiscToTargetProductList = 1;  // promotional, but no target entity type stored
    store(broken);
    // Stored after the incomplete promotion, so a read that gave up at the first bad row would
    // lose this one.
    store(discountRow(3, "amount", "ORDER"));
    const auto available = await(repository()->getAvailableDiscounts());
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0]->id, "1");
    EXPECT_EQ(available[1]->id, "3");
    // The list skips the incomplete row, but asking for it by id throws instead of returning an
    // empty result.
    EXPECT_THROW(await(repository()->getActiveDiscountAggregateById(2)), std::runtime_error);
}

TEST_F(DiscountRepositoryTest, TheDownloadKeepsActiveMastersAndTheirActiveProductMapsOnly) {
    zt_core::DiscountResponse reply;
    zt_core::DiscountDTO active, inactive;
    active.discountID = 1;
    active.discountName = QStringLiteral("Active");
    active.discountType = QStringLiteral("percentage");
    active.discountLevel = QStringLiteral("PRODUCT");
    active.timezone = QStringLiteral("Asia/Kolkata");
    active.isActive = 1;
    inactive = active;
    inactive.discountID = 2;
    inactive.isActive = 0;
    reply.discountMaster = {active, inactive};
    // Each of the other two maps differs from the kept one in a single respect besides its own id:
    // one is inactive itself, the other is active but belongs to the inactive discount 2. Only map
    // 10 passes both conditions.
    zt_core::DiscountProductMap kept, dropped, ofInactive;
    kept.discountProductListID = 10;
    kept.discountID = 1;
    kept.discountProductList = QStringLiteral("5");
    kept.baseEntityType = QStringLiteral("PRODUCT");
    kept.isActive = 1;
    dropped = kept;
    dropped.discountProductListID = 11;
    dropped.isActive = 0;
    ofInactive = kept;
    ofInactive.discountProductListID = 12;
    ofInactive.discountID = 2;
    reply.discountProductMap = {kept, dropped, ofInactive};
    // Two masters arrive and one is active, so the result is 1, matching the single row counted
    // below.
    EXPECT_EQ(await(repository()->replaceDiscounts(reply)), 1);
    EXPECT_EQ(rowCount("discount_entity"), 1);
    EXPECT_EQ(rowCount("discount_product_map_entity"), 1);
}

// A validated coupon stays reserved for its bill: validating it again fails
// until it is released, and the release sends the same record.
TEST_F(DiscountRepositoryTest, AValidatedCouponIsReservedUntilReleased) {
    auto coupons = repository();
    zt_core::ValidateCouponRequest coupon;
    coupon.storeID = QStringLiteral("11");
    coupon.deviceID = QStringLiteral("7");
    coupon.couponCode = QStringLiteral("WELCOME10");
    coupon.userID = QStringLiteral("5");
    coupon.orderID = QStringLiteral("O-11-2");

    // This first validation makes the reservation that the steps below run into.
    const auto held = await(coupons->validateCoupon(3, coupon));
    EXPECT_TRUE(held.status);
    EXPECT_EQ(held.discountID, 1);
    const struct {
        const char* what;
        bool release;  // else validate
        int failure;   // 0: succeeds
    } steps[] = {
        {"validated again while reserved", false, 409},
        {"released", true, 0},
        {"released twice", true, 0},
        {"validated after the release", false, 0},
    };
    // The steps depend on each other and must run in this order. The code stays 0 when nothing is
    // thrown, so one comparison covers success and refusal alike. A second release of a free
    // coupon succeeds, so releasing can be repeated.
    for (const auto& step : steps) {
        int code = 0;
        try {
            const auto answer = await(step.release ? coupons->unblockCoupon(3, coupon) : coupons->validateCoupon(3, coupon));
            EXPECT_TRUE(answer.status) << step.what;
        } catch (const zt_core::ErrorResponse& e) {
            code = e.errorCode;
            EXPECT_EQ(e.message, "Coupon is already in use") << step.what;
        }
        EXPECT_EQ(code, step.failure) << step.what;
    }
    // Copied after the steps, so only the code differs from the valid request. It is refused with
    // 400, not with the 409 of a reserved coupon.
    zt_core::ValidateCouponRequest noCode = coupon;
    noCode.couponCode.clear();
    try {
        await(coupons->validateCoupon(3, noCode));
        ADD_FAILURE() << "a coupon without a code was accepted";
    } catch (const zt_core::ErrorResponse& e) {
        EXPECT_EQ(e.errorCode, 400);
    }
    const auto validations = office->requests("POST", QStringLiteral("v1/merchant/3/validateCoupon"));
    const auto releases = office->requests("POST", QStringLiteral("v1/merchant/3/unblockCoupon"));
    // One validation before the steps, two within them and the one without a code make four, so
    // the refused request without a code reaches the office as well.
    ASSERT_EQ(validations.size(), 4u);
    ASSERT_EQ(releases.size(), 2u);
    EXPECT_EQ(releases.front().body, validations.front().body);
}

// The detail names what a discount covers, read by its stored ids from the
// table of its entity type in their order; the ids stay for the engine.
TEST_F(DiscountRepositoryTest, TheDetailNamesItsProductListsFromTheTableOfTheirType) {
    zt_database::ProductDao products(db);
    // Product ids are text, while the category, sub-category and brand ids below are numbers. No
    // product 404 is stored, so the first case can show an id without a name.
    for (const char* id : {"4", "5", "6"}) {
        zt_database::Products row;
        row.productID = QString::fromLatin1(id);
        row.productName = QStringLiteral("Cookie %1").arg(id);
        row.productType = QStringLiteral("OTHER");
        row.isActive = true;
        row.inventoryBehaviourOnSales = QStringLiteral("DECREASE");
        row.defaultBatchVariantID = -1;
        await(products.insert(row));
    }
    zt_database::Categories drinks;
    drinks.categoryID = 7;
    drinks.categoryName = QStringLiteral("Drinks");
    drinks.description = QString();
    drinks.categoryType = QStringLiteral("PRODUCT");
    await(zt_database::CategoryDao(db).insert(drinks));
    zt_database::SubCategories juices;
    juices.subCategoryID = 8;
    juices.subCategoryName = QStringLiteral("Juices");
    juices.categoryID = 7;
    await(zt_database::SubCategoryDao(db).insert(juices));
    zt_database::Brands house;
    house.brandID = 9;
    house.brandName = QStringLiteral("House");
    house.description = QString();
    await(zt_database::BrandDao(db).insert(house));

    // A null target means a plain discount without target names. The third case lists 7, which is
    // a category here but no sub-category, so it must stay "7" and not become "Drinks".
    const struct {
        qint64 id;
        const char* type;
        const char* list;
        const char* target;
        QStringList names;
        QStringList targetNames;
    } rows[] = {
        // The stored order, not the key order; an id no longer stored shows as itself.
        {1, "PRODUCT", "6,4,404", "5", {"Cookie 6", "Cookie 4", "404"}, {"Cookie 5"}},
        {2, "CATEGORY", "7", nullptr, {"Drinks"}, {}},
        {3, "SUB_CATEGORY", "8,7", nullptr, {"Juices", "7"}, {}},
        {4, "brand", "9", nullptr, {"House"}, {}},
        // "ALL" stays "ALL", so the sheet still says every product.
        {5, "PRODUCT", "ALL", nullptr, {"ALL"}, {}},
        // A key that cannot be the table's is not asked for; quotes stay data.
        {6, "CATEGORY", "x'); DROP TABLE category_entity; --", nullptr,
         {"x'); DROP TABLE category_entity; --"}, {}},
        // Types the terminal keeps no names of keep their ids.
        {7, "MANUFACTURER", "7", nullptr, {"7"}, {}},
    };
    for (const auto& row : rows) {
        // The level is PRODUCT in every row, so only the entity type on the product map can decide
        // which table the names come from. The lower-case "brand" must find its table too.
        zt_database::Discounts d = discountRow(row.id, "percentage", "PRODUCT");
        if (row.target) {
            // Sets the target flag and list but no target entity type. The detail still resolves
            // target 5 to the product name "Cookie 5".
            d.applyDiscToTargetProductList = 1;
            d.targetProductList = QString::fromLatin1(row.target);
        }
        store(d);
        zt_database::DiscountProductMaps map;
        map.discountProductListID = row.id;
        map.discountID = row.id;
        map.discountProductList = QString::fromLatin1(row.list);
        map.discountProductNum = 1;
        map.isActive = 1;
        map.baseEntityType = QString::fromLatin1(row.type);
        await(zt_database::DiscountProductMapDao(db).insert(map));
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.list);
        const auto detail = await(repository()->getDiscountDetailById(row.id));
        ASSERT_TRUE(detail.has_value());
        EXPECT_EQ(detail->baseNames, row.names);
        EXPECT_EQ(detail->targetNames, row.targetNames);
        // Names and ids must stay the same length, since an id without a name is shown as itself
        // and not left out.
        EXPECT_EQ(detail->baseIds.size(), row.names.size());
    }
    EXPECT_EQ(await(repository()->getDiscountDetailById(1))->baseIds, (QStringList{"6", "4", "404"}));
    // The single category is still there, so the SQL text in the sixth case was treated as an id
    // and not run.
    EXPECT_EQ(rowCount(QStringLiteral("category_entity")), 1);
}

// A discount on more products than one SQLite statement may bind (a whole
// range of a large store) still reads as a detail, each id named or kept.
TEST_F(DiscountRepositoryTest, ADetailOnMoreIdsThanOneStatementBindsStillNamesThem) {
    zt_database::ProductDao products(db);
    for (const char* id : {"4", "5"}) {
        zt_database::Products row;
        row.productID = QString::fromLatin1(id);
        row.productName = QStringLiteral("Cookie %1").arg(id);
        row.productType = QStringLiteral("OTHER");
        row.isActive = true;
        row.inventoryBehaviourOnSales = QStringLiteral("DECREASE");
        row.defaultBatchVariantID = -1;
        await(products.insert(row));
    }
    zt_database::Categories drinks;
    drinks.categoryID = 7;
    drinks.categoryName = QStringLiteral("Drinks");
    drinks.description = QString();
    drinks.categoryType = QStringLiteral("PRODUCT");
    await(zt_database::CategoryDao(db).insert(drinks));
    // The most values this build of SQLite binds to one statement.
    const int limit = await(db->run([](SQLite::Database& d) {
        // A negative new value makes SQLite leave the limit as it is and return the current one,
        // so the test adapts to the library it runs with.
        return sqlite3_limit(d.getHandle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    }));
    ASSERT_GT(limit, 0);
    // Two above the limit, because the category list holds one id twice: after removing the
    // duplicate it still has limit + 1 ids, one more than a statement can bind.
    const qsizetype count = limit + 2;
    for (const char* type : {"PRODUCT", "CATEGORY"}) {
        SCOPED_TRACE(type);
        const bool product = QLatin1String(type) == QLatin1String("PRODUCT");
        QStringList ids;
        ids.reserve(count);
        // The known ids sit at both ends of the list. If the ids are looked up in parts, a product
        // name must be found for the first part and for the last.
        ids << (product ? QStringLiteral("5") : QStringLiteral("7"));
        // Fills the middle with ids that are not stored, which must come back as themselves. With
        // a limit of 999 the count is 1001 and the filler runs from 1000001 to 1000999, giving 999
        // ids plus the two ends.
        for (qsizetype i = 1; i + 1 < count; ++i) ids << QString::number(1000000 + i);
        ids << (product ? QStringLiteral("4") : QStringLiteral("7"));  // twice: once in the list
        // Separate ids, because the discounts of both passes end up in the same database.
        const qint64 id = product ? 41 : 42;
        store(discountRow(id, "percentage", "PRODUCT"));
        zt_database::DiscountProductMaps map;
        map.discountProductListID = id;
        map.discountID = id;
        map.discountProductList = ids.join(QLatin1Char(','));
        map.discountProductNum = 1;
        map.isActive = 1;
        map.baseEntityType = QString::fromLatin1(type);
        await(zt_database::DiscountProductMapDao(db).insert(map));

        std::optional<zt_core::DiscountDetail> detail;
        // A statement with too many values would surface as an exception. Catching it here reports
        // its text under the traced type and ends the test.
        try {
            detail = await(repository()->getDiscountDetailById(id));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
        ASSERT_TRUE(detail.has_value());
        // Products 5 and 4 are distinct, so all ids count; category 7 appears at both ends and
        // counts once.
        const qsizetype distinct = product ? count : count - 1;
        ASSERT_EQ(detail->baseIds.size(), distinct);
        ASSERT_EQ(detail->baseNames.size(), distinct);
        EXPECT_EQ(detail->baseNames.front(), product ? "Cookie 5" : "Drinks");
        EXPECT_EQ(detail->baseNames[1], "1000001");
        // The first occurrence of a repeated id keeps its place. The category list therefore ends
        // with the last filler id, 1000999 for a count of 1001, while the product list ends with
        // the stored product 4.
        EXPECT_EQ(detail->baseNames.back(), product ? "Cookie 4" : QString::number(1000000 + count - 2));
    }
}
