/*
 * Checks the data the promotion engine takes in and hands on: enum texts, the ALL selection, the
 * forms in which a discount is listed, recorded and stored, and the discounts made at the till
 * from loyalty points or typed values. The tests build discounts with the shared fixtures, convert
 * them and compare fields or dumped text, so key order and number format count as part of the
 * result. Where ids must match cart lines, a small cart is run through the engine. No state passes
 * between the tests, and the time used for ids is fixed.
 */
#include <gtest/gtest.h>

#include "promotion_fixtures.h"
#include "zt_core/models/discount/applied_discount.h"
#include "zt_core/promotion_engine/custom_discounts.h"
#include "zt_core/promotion_engine/discount_item.h"
#include "zt_core/promotion_engine/discount_json.h"

using namespace promo_test;
using VT = DiscountValueType;

// enumText puts the type name before the value, while enumValueName gives the value alone, in a
// spelling that may differ from the C++ name: automatic becomes auto. Reading back needs the exact
// spelling, so SubCategory with a capital S gives nullopt rather than a default.
TEST(PromotionModel, EnumerationTexts) {
    EXPECT_EQ(enumText(DiscountKind::product), "DiscountKind.product");
    EXPECT_EQ(enumText(DiscountValueType::rePrice), "DiscountValueType.rePrice");
    EXPECT_EQ(enumValueName(DiscountApplyMode::automatic), "auto");
    EXPECT_EQ(enumText(EntityType::serviceGroup), "EntityType.serviceGroup");
    EXPECT_EQ(enumText(DiscountType::buyXGetY), "DiscountType.buyXGetY");
    EXPECT_EQ(enumFromValueName<DiscountApplyMode>("auto"), DiscountApplyMode::automatic);
    EXPECT_EQ(enumFromValueName<EntityType>("subCategory"), EntityType::subCategory);
    EXPECT_EQ(enumFromValueName<EntityType>("SubCategory"), std::nullopt);
}

// A list means everything only when ALL, in whatever letter case, is its single entry. An empty
// list does not count as everything.
TEST(PromotionModel, AllSelection) {
    struct Case {
        QStringList ids;
        bool all;
    };
    const Case cases[] = {{{"ALL"}, true}, {{"all"}, true}, {{"All"}, true},
                          {{"ALL", "12"}, false}, {{}, false}, {{"12"}, false}};
    for (const auto& c : cases) EXPECT_EQ(isAllSelection(c.ids), c.all) << c.ids.join(",").toStdString();

    // ALL with 12 matches only the lines whose attribute is 12.
    const auto r = run(cart({{"a", 1, 100, QString("12")}, {"b", 1, 100, QString("ALL")}, {"c", 1, 100, QString("7")}}),
                       {productOff("1", VT::percentage, 10, EntityType::category, {"ALL", "12"})});
    // Beside another id, ALL is compared as an ordinary id: b gets its 10 % of 100 because its own
    // category text is ALL, and c under category 7 gets no entry.
    EXPECT_EQ(entries(r), (std::vector<Entry>{{"a", "1", 10}, {"b", "1", 10}}));
}

TEST(PromotionModel, DiscountItemFromDiscount) {
    struct Case {
        DiscountPtr discount;
        DiscountItem item;
    };
    // The fixture names a discount D followed by the id it is built with. The cases build with an
    // empty id and set the real one here, so the expected name stays plain D.
    auto withIds = [](std::shared_ptr<BaseDiscount> d, const char* id, const char* account) {
        d->id = id;
        d->accountId = account;
        d->accountName = "Sales";
        return DiscountPtr(d);
    };
    // Ids held as text become numbers, and text that is no number, such as C-17, x or an empty
    // account, becomes -1. The item has no type for free, so a free discount turns into a
    // percentage with its value still 0, not 100. A buy-and-get discount takes its type and value
    // from what it grants, here a re-price to 9, and gets the promotional level.
    const Case cases[] = {
        {withIds(productOff("", VT::percentage, 10), "12", "4"),
         {12, "D", DiscountType::percentage, 10, DiscountLevel::product, 4, "Sales"}},
        {withIds(productOff("", VT::free, 0), "C-17", "x"),
         {-1, "D", DiscountType::percentage, 0, DiscountLevel::product, -1, "Sales"}},
        {withIds(orderOff("", VT::amount, 50), "3", ""),
         {3, "D", DiscountType::absolute, 50, DiscountLevel::order, -1, "Sales"}},
        {withIds(buyGet("", 2, 1, VT::rePrice, 9, EntityType::product, {"ALL"}, EntityType::product, {"ALL"}), "8", "2"),
         {8, "D", DiscountType::reprice, 9, DiscountLevel::promotional, 2, "Sales"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DiscountItem::fromBaseDiscount(*c.discount), c.item) << c.discount->id.toStdString();
}

// Both readers ignore letter case and accept several words for one meaning. Unknown or empty text
// does not fail but falls back, to percentage for a type and to product for a level.
TEST(PromotionModel, StoredTypeAndLevelTexts) {
    const std::pair<const char*, DiscountType> types[] = {
        {"percentage", DiscountType::percentage}, {"PERCENT", DiscountType::percentage},
        {"Absolute", DiscountType::absolute},     {"amount", DiscountType::absolute},
        {"VALUE", DiscountType::absolute},        {"reprice", DiscountType::reprice},
        {"SET_PRICE", DiscountType::reprice},     {"BUY_X_GET_Y", DiscountType::percentage},
        {"", DiscountType::percentage}};
    for (const auto& [text, type] : types) EXPECT_EQ(discountTypeFromString(text), type) << text;
    // The text promotional falls back to product too, although DiscountLevel has a promotional
    // value, so that level cannot be read from text.
    const std::pair<const char*, DiscountLevel> levels[] = {{"product", DiscountLevel::product},
                                                            {"Order", DiscountLevel::order},
                                                            {"BILL", DiscountLevel::order},
                                                            {"promotional", DiscountLevel::product}};
    for (const auto& [text, level] : levels) EXPECT_EQ(discountLevelFromString(text), level) << text;
}

TEST(PromotionModel, AppliedDiscount) {
    // An id that is no number is written as discountID -999 here, unlike the -1 of DiscountItem,
    // while the account id stays text. The amount is rounded to two decimals: 12.345 becomes
    // 12.35.
    auto d = productOff("C-17", VT::free, 0);
    d->accountId = "5";
    d->accountName = "Promo";
    d->couponCode = "SAVE";
    const AppliedDiscount a = AppliedDiscount::fromDiscount(*d, 12.345);
    EXPECT_EQ(a.discountPrice, 12.35);
    EXPECT_EQ(a.discountType, "FREE");
    // Comparing the whole dump fixes the key order, the 0.0 form of a zero value and the explicit
    // nulls for loyalty points that were not set.
    EXPECT_EQ(a.toJson().dump(),
              R"({"discountID":-999,"discountName":"DC-17","accountID":"5","accountName":"Promo","discountPrice":12.35,)"
              R"("discountType":"FREE","discountValue":0.0,"loyaltyPointsUsed":null,"loyaltyPointsBalance":null,)"
              R"("couponCode":"SAVE"})");
    // A negative id in text is still a number, so -42 is kept and does not turn into -999.
    auto loyalty = orderOff("-42", VT::percentage, 10);
    loyalty->loyaltyPointsUsed = 100;
    loyalty->loyaltyPointsBalance = 20;
    const Json j = AppliedDiscount::fromDiscount(*loyalty, 5).toJson();
    EXPECT_EQ(j["discountID"], -42);
    EXPECT_EQ(j["discountType"], "PERCENTAGE");
    EXPECT_EQ(j["loyaltyPointsUsed"], 100.0);
    EXPECT_TRUE(j["couponCode"].is_null());
}

TEST(PromotionModel, HeldOrderFormRoundTrip) {
    auto p = productOff("1", VT::rePrice, 99);
    p->repeatType = DiscountRepeatType::set;
    p->minCartQty = 3;
    p->allowMultipleCoupons = true;
    p->couponCode = "C1";
    p->scope.maxRepeat = 2;
    p->value.applyOnMRP = true;
    p->slotInfo = std::vector<DiscountSlotInfo>{{1, "09:00", "10:00"}};
    auto g = buyGet("2", 2, 1, VT::free, 0, EntityType::brand, {"B1", "B2"}, EntityType::category, {"ALL"});
    g->applyMode = DiscountApplyMode::automatic;
    g->priority = 3;
    auto o = orderOff("3", VT::amount, 50, true);
    o->value.maxDiscount = 40;
    o->scope.minCartValue = 500;
    o->removeOtherDiscount = true;
    o->loyaltyPointsUsed = 12.5;

    // One list holds all three kinds of discount, so reading it back must choose the right class
    // for each element as well as restore its fields.
    const QString text = DiscountJson::serializeList({p, g, o});
    const Json first = Json::parse(text.toStdString())[0];
    // The keys are collected in the order in which they are written, so moving a key fails the
    // test just as a missing one does.
    std::vector<std::string> keys;
    for (auto it = first.begin(); it != first.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "name", "kind", "applyMode", "priority", "removeOtherDiscount",
                                              "accountId", "accountName", "isVoucherEnabled", "couponCode",
                                              "loyaltyPointsUsed", "loyaltyPointsBalance", "value", "scope",
                                              "product"}));
    // A discount without a cap writes maxDiscount as null instead of leaving the key out.
    EXPECT_EQ(first["value"].dump(), R"({"type":"rePrice","value":99.0,"maxDiscount":null,"applyOnMRP":true})");

    const auto back = DiscountJson::parseList(text);
    // The size is asserted first because the lines below index into the list. The casts are to
    // references, so an element restored as the wrong class throws and fails the test.
    ASSERT_EQ(back.size(), 3u);
    const auto& p2 = dynamic_cast<const ProductDiscount&>(*back[0]);
    EXPECT_EQ(p2.repeatType, DiscountRepeatType::set);
    EXPECT_EQ(p2.minCartQty, 3);
    EXPECT_TRUE(p2.allowMultipleCoupons);
    EXPECT_EQ(p2.couponCode, "C1");
    EXPECT_EQ(p2.scope.maxRepeat, 2);
    EXPECT_TRUE(p2.value.applyOnMRP);
    EXPECT_FALSE(p2.slotInfo.has_value());  // windows are not stored with a held sale
    const auto& g2 = dynamic_cast<const PromotionalDiscount&>(*back[1]);
    EXPECT_EQ(g2.applyMode, DiscountApplyMode::automatic);
    EXPECT_EQ(g2.priority, 3);
    EXPECT_EQ(g2.scope.baseIds, (QStringList{"B1", "B2"}));
    EXPECT_EQ(g2.targetEntity, EntityType::category);
    EXPECT_EQ(g2.minBaseQty, 2);
    EXPECT_EQ(g2.targetQty, 1);
    const auto& o2 = dynamic_cast<const OrderDiscount&>(*back[2]);
    EXPECT_TRUE(o2.allowMerge);
    EXPECT_TRUE(o2.removeOtherDiscount);
    EXPECT_EQ(o2.value.maxDiscount, 40);
    EXPECT_EQ(o2.scope.minCartValue, 500);
    EXPECT_EQ(o2.loyaltyPointsUsed, 12.5);
    // Points used were set and the balance was not; the balance must come back unset, not as 0.
    EXPECT_EQ(o2.loyaltyPointsBalance, std::nullopt);
}

TEST(PromotionModel, HeldOrderFormReadsTolerantly) {
    const auto list = DiscountJson::parseList(QString::fromUtf8(R"([
        {"id": "1", "kind": "bogus", "applyMode": "AUTO", "removeOtherDiscount": "true",
         "value": {"type": "PERCENT", "value": "5"}, "scope": {"baseEntity": "nope"}},
        7,
        {"id": "2", "kind": "product", "value": []},
        {"id": "3", "kind": "product"}
    ])"));
    ASSERT_EQ(list.size(), 2u);  // 7 is not an object; a list under "value" cannot be read
    const auto& first = *list[0];
    // Each unreadable field falls back on its own and the discount is kept: kind bogus gives an
    // order discount, AUTO in capitals gives manual, PERCENT gives amount and the entity nope
    // gives product. The text "5" is accepted as a number, but the text "true" is not accepted as
    // a boolean.
    EXPECT_NE(dynamic_cast<const OrderDiscount*>(&first), nullptr);
    EXPECT_EQ(first.applyMode, DiscountApplyMode::manual);
    EXPECT_FALSE(first.removeOtherDiscount);
    EXPECT_EQ(first.value.type, VT::amount);
    EXPECT_EQ(first.value.value, 5);
    EXPECT_EQ(first.scope.baseEntity, EntityType::product);
    EXPECT_EQ(first.priority, 0);
    EXPECT_EQ(first.name, "");
    // The entry with id 3 is second in the result since the two before it were dropped. It has no
    // value or scope at all, and absent fields take their defaults.
    const auto& third = dynamic_cast<const ProductDiscount&>(*list[1]);
    EXPECT_EQ(third.repeatType, DiscountRepeatType::continuous);
    EXPECT_EQ(third.minCartQty, 0);

    // Text that is empty, blank, broken or an object instead of a list gives an empty list,
    // without an exception.
    EXPECT_TRUE(DiscountJson::parseList("").empty());
    EXPECT_TRUE(DiscountJson::parseList("   ").empty());
    EXPECT_TRUE(DiscountJson::parseList("{\"id\": 1}").empty());
    EXPECT_TRUE(DiscountJson::parseList("[not json").empty());
}

TEST(PromotionModel, DiscountsFromTheCashierAndLoyalty) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1765700000123);
    // The loyalty id 42 is negated to -42. PERCENTAGE gives a percentage, and FLAT further down
    // gives an amount.
    const auto loyalty = CustomDiscounts::loyaltyDiscount({42, "Points", "PERCENTAGE", 5, 100, 20});
    const auto& l = dynamic_cast<const OrderDiscount&>(*loyalty);
    EXPECT_EQ(l.id, "-42");
    EXPECT_TRUE(l.allowMerge);
    EXPECT_EQ(l.value.type, VT::percentage);
    EXPECT_EQ(l.scope.baseIds, QStringList{"ALL"});
    EXPECT_EQ(l.loyaltyPointsUsed, 100);
    EXPECT_EQ(CustomDiscounts::loyaltyDiscount({7, "Points", "FLAT", 50, {}, {}})->value.type, VT::amount);

    // The id of a typed discount is the time in milliseconds with a minus sign, which is why the
    // time is passed in.
    const auto typed = CustomDiscounts::typedDiscount("Staff", AdjustmentType::percentage, 140, true,
                                                      AdjustmentScope::product, {"P1"}, now);
    // The result holds either the discount or a message, so the alternative is checked before it
    // is taken out; std::get on the wrong one would throw.
    ASSERT_TRUE(std::holds_alternative<DiscountPtr>(typed));
    const auto& p = dynamic_cast<const ProductDiscount&>(*std::get<DiscountPtr>(typed));
    EXPECT_EQ(p.id, "-1765700000123");
    EXPECT_EQ(p.value.value, 100);  // limited to 0..100
    EXPECT_TRUE(p.value.applyOnMRP);
    EXPECT_EQ(p.repeatType, DiscountRepeatType::continuous);
    EXPECT_EQ(p.scope.baseIds, QStringList{"P1"});

    // Product scope with no product selected gives the message instead of a discount that covers
    // nothing.
    const auto refused =
        CustomDiscounts::typedDiscount("Staff", AdjustmentType::absolute, 5, false, AdjustmentScope::product, {}, now);
    ASSERT_TRUE(std::holds_alternative<QString>(refused));
    EXPECT_EQ(std::get<QString>(refused), "Please select at least one product to apply discount");

    // The flat 30 is shared by line value: of 300 in all, a has 100 and bears 10, b has 200 and
    // bears 20.
    const auto order = CustomDiscounts::orderLevelDiscount(VT::amount, 30, now);
    EXPECT_EQ(order->name, "Discount");
    EXPECT_FALSE(dynamic_cast<const OrderDiscount&>(*order).allowMerge);
    // The typed order discount covers every line.
    EXPECT_EQ(entries(run(cart({{"a", 1, 100}, {"b", 1, 200}}), {order})),
              (std::vector<Entry>{{"a", order->id, 10}, {"b", order->id, 20}}));
}
