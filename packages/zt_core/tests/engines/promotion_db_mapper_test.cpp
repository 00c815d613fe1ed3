/*
 * Feeds hand-built stored rows to the static functions of DiscountDbMapper and checks the
 * discounts, id lists and detail that come back. Tests that need a row start from the same plain
 * 10 percent product row and override just the fields they are about, so whatever stays unset
 * shows the mapper's defaults. One test also drives the process-wide log engine, which it resets
 * before and after use so that its capturing sink does not reach other tests.
 */
#include <gtest/gtest.h>

#include "zt_core/promotion_engine/discount_db_mapper.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

// Leaves the target flag, the product maps and the slot rows unset, so a bare row maps to a
// ProductDiscount. Tests change the kind through discountLevel or applyDiscToTargetProductList.
DiscountAggregate stored(qint64 id) {
    DiscountAggregate a;
    a.discountID = id;
    a.discountName = QStringLiteral("Stored %1").arg(id);
    a.accountID = 90;
    a.accountName = "Sales";
    a.discountType = "PERCENTAGE";
    a.discountValue = 10;
    a.discountLevel = "PRODUCT";
    return a;
}

}  // namespace

TEST(PromotionDbMapper, KindsAndFields) {
    auto product = stored(1);
    product.isAutoApplied = 1;
    product.repeatDiscountType = "CONTINUOUS";
    product.minimumProductsRequired = 2;
    product.minimumAmount = 0;  // not greater than 0: no minimum
    // The entries ending in 1 are merged in order: "5, 6,5" gives 5 and 6, then 7 is appended. The
    // entry ending in 0 is left out, so 99 must not appear. The entity type comes from the first
    // entry, which is why 7 ends up under category.
    product.productMaps = {{"CATEGORY", "5, 6,5", 1}, {"BRAND", "7", 1}, {"CATEGORY", "99", 0}};
    // The second row ends in 0 and is left out, so one window remains.
    product.slotRows = {{1, "22:00", "02:00", 1}, {2, "09:00", "10:00", 0}};

    auto order = stored(2);
    // Mixed case on purpose: level and type must be recognised whatever their letter case.
    order.discountLevel = "Order";
    order.discountType = "Absolute";
    order.allowMergingWithOtherDiscounts = 1;
    order.maximumOff = 40;
    order.minimumAmount = 500;
    order.removeOtherDiscounts = 1;
    // A flag of 2 must still read as true, so comparing with exactly 1 would break this.
    order.isVoucherEnabled = 2;

    auto promo = stored(3);
    promo.applyDiscToTargetProductList = 1;
    promo.discountLevel = "ORDER";  // the target flag decides first
    promo.discountType = "FREE";
    promo.targetEntityType = "Sub-Category";
    promo.targetProductList = "all";
    promo.targetProductNum = 1;
    promo.maxRepeatCount = 3;
    promo.applyOnProductMRP = 1;

    auto repriced = stored(4);
    repriced.discountType = "set_price";  // any other text is a new price

    const auto list = DiscountDbMapper::map({product, order, promo, repriced});
    ASSERT_EQ(list.size(), 4u);

    // The casts are to references, so a wrong kind throws std::bad_cast and fails the test.
    // Indexing by position also checks that the output keeps the input order.
    const auto& p = dynamic_cast<const ProductDiscount&>(*list[0]);
    EXPECT_EQ(p.id, "1");
    EXPECT_EQ(p.accountId, "90");
    EXPECT_EQ(p.applyMode, DiscountApplyMode::automatic);
    EXPECT_EQ(p.repeatType, DiscountRepeatType::continuous);
    EXPECT_EQ(p.minCartQty, 2);
    EXPECT_EQ(p.scope.baseEntity, EntityType::category);
    EXPECT_EQ(p.scope.baseIds, (QStringList{"5", "6", "7"}));
    EXPECT_EQ(p.scope.minCartValue, std::nullopt);
    // Must stop the test when empty, because the next line dereferences the optional.
    ASSERT_TRUE(p.slotInfo.has_value());
    EXPECT_EQ(*p.slotInfo, (std::vector<DiscountSlotInfo>{{1, "22:00", "02:00"}}));
    EXPECT_EQ(p.value.type, DiscountValueType::percentage);

    const auto& o = dynamic_cast<const OrderDiscount&>(*list[1]);
    EXPECT_TRUE(o.allowMerge);
    EXPECT_EQ(o.value.type, DiscountValueType::amount);
    EXPECT_EQ(o.value.maxDiscount, 40);
    EXPECT_EQ(o.scope.minCartValue, 500);
    EXPECT_TRUE(o.removeOtherDiscount);
    EXPECT_TRUE(o.isVoucherEnabled);
    EXPECT_EQ(o.applyMode, DiscountApplyMode::manual);
    EXPECT_EQ(o.scope.baseIds, QStringList{"ALL"});  // no product mapping: everything
    EXPECT_FALSE(o.slotInfo.has_value());

    const auto& g = dynamic_cast<const PromotionalDiscount&>(*list[2]);
    EXPECT_EQ(g.targetEntity, EntityType::subCategory);
    EXPECT_EQ(g.targetIds, QStringList{"all"});
    EXPECT_EQ(g.minBaseQty, 1);  // absent: one base unit
    EXPECT_EQ(g.targetQty, 1);
    EXPECT_EQ(g.scope.maxRepeat, 3);
    EXPECT_TRUE(g.value.applyOnMRP);
    EXPECT_EQ(g.value.type, DiscountValueType::free);

    const auto& r = dynamic_cast<const ProductDiscount&>(*list[3]);
    EXPECT_EQ(r.value.type, DiscountValueType::rePrice);
    // With nothing stored, the repeat type falls back to set and the minimum quantity to 0, unlike
    // the promotion's base quantity, which falls back to 1.
    EXPECT_EQ(r.repeatType, DiscountRepeatType::set);
    EXPECT_EQ(r.minCartQty, 0);
}

TEST(PromotionDbMapper, PromotionWithoutTargetEntityIsSkippedAndLogged) {
    auto& engine = zt_logging::LogEngine::instance();
    engine.resetForTesting();
    auto sink = std::make_shared<zt_testing::CollectingStrategy>();
    // The sink has to be in place before map() runs, or the warning would not be captured.
    zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), {sink}));

    auto broken = stored(2);
    broken.applyDiscToTargetProductList = 1;  // a promotion, but no target entity type stored
    const auto list = DiscountDbMapper::map({stored(1), broken, stored(3)});
    // One unusable row costs only itself: 1, 2, 3 in, 1 and 3 out, in order.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "1");
    EXPECT_EQ(list[1]->id, "3");
    ASSERT_FALSE(sink->events.empty());
    const auto& last = sink->events.back();
    EXPECT_EQ(last.level, zt_logging::LogLevel::warning);
    EXPECT_EQ(last.tag, "DiscountDbMapper");
    // The message has to name the skipped row's id, 2.
    EXPECT_TRUE(last.message.contains("2")) << last.message.toStdString();
    engine.resetForTesting();
}

TEST(PromotionDbMapper, EntityTypesAndIdLists) {
    const std::pair<const char*, EntityType> types[] = {
        {"CATEGORY", EntityType::category},         {"Brand", EntityType::brand},
        {"SUB_CATEGORY", EntityType::subCategory},   {"income head", EntityType::incomeHead},
        {"MANUFACTURER", EntityType::manufacturer}, {"PRODUCT_GROUPS", EntityType::productGroup},
        {"product-group", EntityType::productGroup}, {"SERVICE", EntityType::service},
        {"Service Groups", EntityType::serviceGroup}, {"PRODUCT", EntityType::product},
        {"variant", EntityType::product},            {"", EntityType::product}};
    // Letter case, plural forms and the separator (space, hyphen or underscore) make no
    // difference. An empty text falls back to product.
    for (const auto& [text, type] : types) EXPECT_EQ(DiscountDbMapper::mapEntityType(text), type) << text;

    // Ids are trimmed, and blanks and repeats dropped, so " 1, 2 ,,1 " leaves 1 and 2. "ALL" in
    // any case survives only as the sole id; beside another id it is removed, so "all, 4" leaves
    // 4.
    const std::pair<std::optional<QString>, QStringList> lists[] = {
        {std::nullopt, {}},
        {QString(""), {}},
        {QString(" 1, 2 ,,1 "), {"1", "2"}},
        {QString("ALL"), {"ALL"}},
        {QString("all, 4"), {"4"}},
        {QString("ALL,all"), {}},  // two ids, both "ALL": both dropped
    };
    for (const auto& [text, ids] : lists) {
        EXPECT_EQ(DiscountDbMapper::parseEntityList(text), ids) << text.value_or("(none)").toStdString();
    }
}

TEST(PromotionDbMapper, Detail) {
    EXPECT_EQ(DiscountDbMapper::mapDetail(std::nullopt), std::nullopt);
    auto a = stored(5);
    a.minimumAmount = 250;
    a.maximumOff = 30;
    a.isAutoApplied = 1;
    a.startDateLocal = "2026-12-01 00:00:00";
    a.applyDiscToTargetProductList = 1;
    a.targetEntityType = "BRAND";
    a.targetProductList = "8,9,8";
    a.isSlotted = 0;
    // Both rows carry a 2; merged without repeats they give 1, 2, 3.
    a.productMaps = {{"CATEGORY", "1,2", 1}, {"CATEGORY", "2,3", 1}};
    a.slotRows = {{3, "10:00", "11:00", 1}};
    const auto d = DiscountDbMapper::mapDetail(a);
    ASSERT_TRUE(d.has_value());
    // The detail keeps type and entity as stored text, where map() turns them into enum values.
    EXPECT_EQ(d->discountType, "PERCENTAGE");
    EXPECT_EQ(d->minCartValue, 250);
    EXPECT_EQ(d->maximumOff, 30);
    EXPECT_TRUE(d->isAutoApplied);
    EXPECT_EQ(d->baseEntityType, "CATEGORY");
    EXPECT_EQ(d->baseIds, (QStringList{"1", "2", "3"}));
    EXPECT_TRUE(d->applyToTargetProducts);
    EXPECT_EQ(d->targetIds, (QStringList{"8", "9"}));
    EXPECT_TRUE(d->isSlotted);  // slot rows count even when the flag says 0
    EXPECT_EQ(d->slotList.size(), 1u);

    const auto plain = DiscountDbMapper::mapDetail(stored(6));
    // Without product maps the base type is PRODUCT, and a missing minimum stays absent instead of
    // becoming 0.
    EXPECT_EQ(plain->baseEntityType, "PRODUCT");
    EXPECT_EQ(plain->minCartValue, std::nullopt);
    EXPECT_FALSE(plain->isSlotted);
}
