// The rules of the cart option pages that need no widget: the discount value
// fields, the discounts made on the spot and what Apply returns, the charges'
// initial and visible sets, the custom item, the loyalty arithmetic and the
// remark texts.

#include <gtest/gtest.h>

#include "rodi/domain/apply_charges/charges_rules.h"
#include "rodi/domain/apply_discount/discount_rules.h"
#include "rodi/domain/apply_loyalty/loyalty_cubits.h"
#include "rodi/domain/custom_item/custom_item.h"
#include "rodi/domain/remarks/global_remarks_cubit.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_core/utils/date_time_utils.h"

using namespace rodi;
using zt_core::AdjustmentType;

namespace {

// Builds a ProductDiscount rather than a plain base record, because a later check casts the result
// of withCouponCode back to that type. Fields not set here keep the defaults of the model.
zt_core::DiscountPtr optionDiscount(const char* id, const char* name, bool voucher = false, const char* code = nullptr) {
    auto d = std::make_shared<zt_core::ProductDiscount>();
    d->id = QString::fromLatin1(id);
    d->name = QString::fromLatin1(name);
    d->isVoucherEnabled = voucher;
    // The guard leaves couponCode at its default when no code is given, instead of storing a
    // string made from a null pointer.
    if (code) d->couponCode = QString::fromLatin1(code);
    return d;
}

// Reduces a list to its ids in list order, with duplicates kept, so one comparison checks
// membership, order and count together.
QStringList optionIdsOf(const std::vector<zt_core::DiscountPtr>& list) {
    QStringList ids;
    for (const auto& d : list) ids << d->id;
    return ids;
}

// Models the field just after typing: the caret is collapsed at the end of the text and nothing is
// selected.
zt_core::TextEditingValue typedEdit(const QString& text) {
    return zt_core::TextEditingValue::collapsed(text, static_cast<int>(text.size()));
}

// Runs one edit through the whole chain and returns the text that is left. Both values go in
// because a refused edit falls back to the earlier text, as when "100" becoming "1000" still ends
// as "100".
QString afterOptionEdit(const zt_core::InputFormatters& chain, const QString& before, const QString& after) {
    return zt_core::applyInputFormatters(chain, typedEdit(before), typedEdit(after)).text;
}

}  // namespace

// Sets the two chains side by side. The percentage chain lets through neither points, letters nor
// a value above 100, while the amount chain takes any number of points and drops other characters,
// so "-5" comes out as "5". An amount that passes here can still be no number, which is why
// validation has to follow.
TEST(DiscountValueFields, PercentageAndAmountInputRules) {
    const auto percent = percentageFieldFormatters();
    const auto amount = amountFieldFormatters();
    struct Case {
        // Points at one of the two chains declared above, so those locals have to outlive the
        // table.
        const zt_core::InputFormatters* chain;
        const char* before;
        const char* after;
        const char* expected;
    };
    const Case cases[] = {
        {&percent, "100", "1000", "100"},  // a fourth digit past 100 is refused
        {&percent, "15", "150", "15"},
        {&percent, "1", "1.", "1"},        // a point is dropped under Percentage
        {&percent, "5", "5a", "5"},
        {&percent, "", "-", ""},
        {&percent, "10", "", ""},
        {&percent, "9", "99", "99"},
        {&amount, "1.2", "1.2.3", "1.2.3"},  // passes the filter, fails validation
        {&amount, "12", "12a", "12"},
        {&amount, "", "-5", "5"},
    };
    for (const auto& c : cases) {
        // The edit is printed on failure because all rows share this one assertion.
        EXPECT_EQ(afterOptionEdit(*c.chain, QString::fromLatin1(c.before), QString::fromLatin1(c.after)),
                  QString::fromLatin1(c.expected))
            << c.before << " -> " << c.after;
    }
    bool decimals = true;
    // The formatter takes a callback and not a fixed flag, so flipping the variable below changes
    // the answer of the same object. The lambda captures by reference, so the variable must live
    // as long as the formatter.
    DecimalForAbsoluteFormatter absolute([&decimals] { return decimals; });
    EXPECT_EQ(absolute.formatEditUpdate(typedEdit("12"), typedEdit("12.5")).text, QStringLiteral("12.5"));
    // One point is allowed, and a second leaves the earlier "12.5" standing.
    EXPECT_EQ(absolute.formatEditUpdate(typedEdit("12.5"), typedEdit("12.5.")).text, QStringLiteral("12.5"));
    decimals = false;
    // With the callback now answering false even the first point is refused, so "12." goes back to
    // "12".
    EXPECT_EQ(absolute.formatEditUpdate(typedEdit("12"), typedEdit("12.")).text, QStringLiteral("12"));
    // Empty text must be accepted or the field could not be cleared. Text such as "NaN" is refused
    // although some number parsers would read it.
    EXPECT_TRUE(PercentageInputFormatter::accepts(QString()));
    EXPECT_FALSE(PercentageInputFormatter::accepts(QStringLiteral("NaN")));
}

// The optional separates a replacement text from "nothing to replace". Fractions are cut and not
// rounded: "12.75" gives "12", where rounding would give 13. A value cut down to zero, such as
// "0.5", clears the field, yet a plain "0" stays. Above the limit the text becomes "100", and text
// that is no number, such as "1.2.3", gets no replacement.
TEST(DiscountValueFields, SwitchingToPercentageAndTheCap) {
    struct Case {
        const char* text;
        std::optional<QString> normalized;
    };
    const Case switching[] = {{"12.75", QStringLiteral("12")}, {"12.7", QStringLiteral("12")},
                              {"0.5", QString()},               {"0", QStringLiteral("0")},
                              {"250", QStringLiteral("100")},   {"1.2.3", std::nullopt},
                              {"", std::nullopt}};
    for (const auto& c : switching) {
        EXPECT_EQ(DiscountValueText::normalizedForPercentage(QString::fromLatin1(c.text)), c.normalized) << c.text;
    }
    // The keypad puts text in without any input rule: "500" is capped.
    EXPECT_EQ(DiscountValueText::percentageCap(QStringLiteral("500")), QStringLiteral("100"));
    // The limit itself needs no change, so the answer is nullopt and not "100" again. A caller can
    // therefore write to the field just when there is a value.
    EXPECT_EQ(DiscountValueText::percentageCap(QStringLiteral("100")), std::nullopt);
    EXPECT_EQ(DiscountValueText::percentageCap(QStringLiteral("  ")), std::nullopt);
    // The cap cuts the fraction in the same way as the switch to percentage does.
    EXPECT_EQ(DiscountValueText::percentageCap(QStringLiteral("55.5")), QStringLiteral("55"));
    EXPECT_EQ(DiscountValueText::percentageCap(QStringLiteral("0.")), QStringLiteral(""));
}

// Takes resolveDiscountApply through its outcomes. Nothing picked and nothing typed closes with an
// empty list, a picked selection is returned as it is, and a typed value on its own becomes one
// new discount. A typed value without the authorisation flag gives ApplyNotAuthorised instead of a
// list.
TEST(DiscountListRules, ApplyReturnsTheSelectionOrAnEmptyListOrOneQuickDiscount) {
    const auto flat = optionDiscount("1", "Flat 10");
    const auto coupon = optionDiscount("4", "WELCOME50", true, "WELCOME50");
    // The time is an argument and is not read from a clock, so the id derived from it can be
    // checked exactly.
    const qint64 now = 1760000000123;

    auto outcome = resolveDiscountApply({}, {}, QString(), AdjustmentType::absolute, true, now);
    // The alternative is asserted first because std::get throws when the variant holds another
    // type.
    ASSERT_TRUE(std::holds_alternative<ApplyCloseWith>(outcome));
    EXPECT_TRUE(std::get<ApplyCloseWith>(outcome).discounts.empty());

    // The typed "15" is ignored once something is picked: the result holds the selected discount
    // and then the coupon, and no third entry.
    outcome = resolveDiscountApply({flat}, {coupon}, QStringLiteral("15"), AdjustmentType::absolute, true, now);
    EXPECT_EQ(optionIdsOf(std::get<ApplyCloseWith>(outcome).discounts), (QStringList{"1", "4"}));

    outcome = resolveDiscountApply({}, {}, QStringLiteral("100"), AdjustmentType::percentage, true, now);
    const auto quick = std::get<ApplyCloseWith>(outcome).discounts;
    // Stops the test here if the list is empty, since the checks below index its first element.
    ASSERT_EQ(quick.size(), 1U);
    // The id is the given time with a minus sign, which sets a discount made on the spot apart
    // from the positive ids of the others in this test. The guard rule below must recognise the
    // same record.
    EXPECT_EQ(quick[0]->id, QStringLiteral("-1760000000123"));
    EXPECT_EQ(quick[0]->name, QStringLiteral("Discount"));
    EXPECT_EQ(quick[0]->kind, zt_core::DiscountKind::order);
    EXPECT_EQ(quick[0]->value.type, zt_core::DiscountValueType::percentage);
    EXPECT_EQ(quick[0]->value.value, 100);
    EXPECT_EQ(quick[0]->scope.baseIds, QStringList{QStringLiteral("ALL")});
    EXPECT_TRUE(DiscountGuardRules::isRuntimeCustomDiscount(*quick[0]));

    // Here the fifth argument is false, and with nothing picked the typed value is all there is to
    // apply, so the answer is a refusal.
    outcome = resolveDiscountApply({}, {}, QStringLiteral("20"), AdjustmentType::absolute, false, now);
    EXPECT_TRUE(std::holds_alternative<ApplyNotAuthorised>(outcome));
}

// Covers the helpers that divide applied discounts among the sections of the page. Splitting keeps
// duplicates and order, whereas uniqueCustomDiscounts leaves out the stored discount 12 and the
// coupon and keeps the first of two records with the same id.
TEST(DiscountListRules, SplittingTheAppliedDiscountsAndTheirSections) {
    const auto flat = optionDiscount("12", "Flat 10");
    const auto custom = optionDiscount("-42", "Discount");
    const auto sameCustom = optionDiscount("-42", "Discount again");
    const auto named = optionDiscount("", "By name");
    const auto coupon = optionDiscount("4", "WELCOME50", true, "WELCOME50");
    // The coupon stands between the others, so the result also shows that taking it out keeps the
    // order of the rest.
    const std::vector<zt_core::DiscountPtr> applied{flat, custom, coupon, sameCustom, named};

    const auto split = AppliedDiscountSplit::of(applied);
    // Both records with id -42 stay in the selection; removing duplicates is left to
    // uniqueCustomDiscounts.
    EXPECT_EQ(optionIdsOf(split.selected), (QStringList{"12", "-42", "-42", ""}));
    EXPECT_EQ(optionIdsOf(split.coupons), QStringList{"4"});
    const auto customs = uniqueCustomDiscounts(applied);
    ASSERT_EQ(customs.size(), 2U);
    // The first record with id -42 wins, so the name is "Discount" and not "Discount again".
    EXPECT_EQ(customs[0]->name, QStringLiteral("Discount"));
    EXPECT_EQ(customs[1]->name, QStringLiteral("By name"));

    const auto festive = optionDiscount("7", "Festive Offer");
    // What is already selected is taken out of the offered list by id, and the coupon stays in it.
    const auto others = otherDiscounts({flat, festive, coupon}, {flat});
    EXPECT_EQ(optionIdsOf(others), (QStringList{"7", "4"}));
    // The query is trimmed and compared without regard to case, so " FLAT " finds "Flat 10".
    EXPECT_EQ(optionIdsOf(filterDiscountsByName({flat, festive}, QStringLiteral(" FLAT "))), QStringList{"12"});
    EXPECT_TRUE(filterDiscountsByName({flat, festive}, QStringLiteral("zzz")).empty());

    // Returns a new record instead of writing to the given one. Discounts are passed by shared
    // pointer, so a change in place would show up wherever that pointer is held.
    const auto copied = withCouponCode(*coupon, QStringLiteral("welcome50"));
    EXPECT_EQ(copied->couponCode, QStringLiteral("welcome50"));
    EXPECT_EQ(coupon->couponCode, QStringLiteral("WELCOME50"));  // the shared record is not changed
    // The copy has to keep its dynamic type. Copying through the base class would slice off the
    // product part, and this cast would then give null.
    EXPECT_TRUE(dynamic_cast<const zt_core::ProductDiscount*>(copied.get()));

    // No type is set at first, so the default one is read as a percentage. A whole value is still
    // shown with one decimal.
    zt_core::DiscountItem tile;
    tile.value = 10;
    EXPECT_EQ(discountTileValue(tile), QStringLiteral("10.0%"));
    tile.discountType = zt_core::DiscountType::absolute;
    tile.value = 12.5;
    EXPECT_EQ(discountTileValue(tile), QStringLiteral("12.5 Off"));
}

// Checks validation first and then what build makes of a form. The form is changed and built
// twice, so fields not set again, such as the name, carry over to the second discount.
TEST(ItemDiscountRules, ValidationHeaderAndTheSavedDiscount) {
    EXPECT_EQ(ItemDiscountRules::validateName(QStringLiteral("  ")), QStringLiteral("Enter discount name"));
    EXPECT_EQ(ItemDiscountRules::validateName(QStringLiteral("Staff")), std::nullopt);
    struct Case {
        const char* text;
        AdjustmentType type;
        std::optional<QString> message;
    };
    // Each failing row is stopped by a different check: missing text, unreadable number, sign, and
    // limit. The limit of 100 is itself allowed and binds percentages alone, so 5000 passes as an
    // absolute value.
    const Case values[] = {{"", AdjustmentType::absolute, QStringLiteral("Enter discount value")},
                           {"1.2.3", AdjustmentType::absolute, QStringLiteral("Invalid number")},
                           {"-1", AdjustmentType::absolute, QStringLiteral("Value cannot be negative")},
                           {"101", AdjustmentType::percentage, QStringLiteral("Percentage cannot be more than 100")},
                           {"100", AdjustmentType::percentage, std::nullopt},
                           {"5000", AdjustmentType::absolute, std::nullopt}};
    for (const auto& c : values) {
        EXPECT_EQ(ItemDiscountRules::validateValue(QString::fromLatin1(c.text), c.type), c.message) << c.text;
    }
    // The header compares the selected count with the total: 3 of 3 is worded as all, 2 of 3 as a
    // number.
    EXPECT_EQ(ItemDiscountRules::appliedOnHeader(3, 3), QStringLiteral("All Products Selected"));
    EXPECT_EQ(ItemDiscountRules::appliedOnHeader(2, 3), QStringLiteral("2 Products Selected"));

    ItemDiscountForm form;
    form.name = QStringLiteral("  Staff  ");
    form.valueText = QStringLiteral("15");
    form.type = AdjustmentType::percentage;
    form.scope = zt_core::AdjustmentScope::order;
    form.applyOnMRP = true;
    form.productIds = {};  // unchecked everything: an order discount ignores it
    // The scope decides the kind of the result. An order discount is based on "ALL" whatever
    // productIds holds, the name is trimmed, and the id is the given time negated.
    const auto order = ItemDiscountRules::build(form, 1700000000000);
    EXPECT_EQ(order->kind, zt_core::DiscountKind::order);
    EXPECT_EQ(order->scope.baseIds, QStringList{QStringLiteral("ALL")});
    EXPECT_EQ(order->name, QStringLiteral("Staff"));
    EXPECT_EQ(order->id, QStringLiteral("-1700000000000"));
    EXPECT_TRUE(order->value.applyOnMRP);

    form.scope = zt_core::AdjustmentScope::product;
    // The repeated 5 is carried through as it stands, so build does not remove duplicate product
    // ids.
    form.productIds = {5, 5, 9};
    form.type = AdjustmentType::absolute;
    form.valueText = QStringLiteral(" 12.5 ");
    const auto perProduct = ItemDiscountRules::build(form, 1700000000001);
    // The cast pointer borrows from perProduct and is valid while that shared pointer lives.
    const auto* p = dynamic_cast<const zt_core::ProductDiscount*>(perProduct.get());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->scope.baseIds, (QStringList{"5", "5", "9"}));
    EXPECT_EQ(p->value.type, zt_core::DiscountValueType::amount);
    // The blanks around " 12.5 " are dropped before parsing, and 12.5 is exact in binary, so a
    // plain comparison is enough.
    EXPECT_EQ(p->value.value, 12.5);
    EXPECT_EQ(p->repeatType, zt_core::DiscountRepeatType::continuous);
}

namespace {
// Level and type are free text, as a loaded row holds them, and the tax ids come as one
// comma-separated string that toApplyCharges has to split.
zt_core::ChargeData chargeRow(qint64 id, const char* level, const char* type = "FLAT", double value = 10) {
    zt_core::ChargeData c;
    c.additionalChargeID = id;
    c.name = QStringLiteral("Charge %1").arg(id);
    c.appliedOnLevel = QString::fromLatin1(level);
    c.chargeType = QString::fromLatin1(type);
    c.value = value;
    c.taxIDs = QStringLiteral("1,2");
    return c;
}
// The id of an applied charge is text, unlike the numeric id of a loaded row, so the rules have to
// parse it and cope with one that is no number.
zt_core::ApplyCharge appliedCharge(const char* id, zt_core::AdjustmentScope scope) {
    zt_core::ApplyCharge c;
    c.id = QString::fromLatin1(id);
    c.scope = scope;
    return c;
}
}  // namespace

// Follows charges from the first selection through the visible list to what is handed back, each
// step using the result of the one before.
TEST(ChargesRules, InitialIdsVisibleChargesAndTheApplyButton) {
    zt_core::CartItem line;
    line.chargeIds = {QStringLiteral("3"), QStringLiteral("x")};
    const std::vector<zt_core::ApplyCharge> appliedNow{appliedCharge("1", zt_core::AdjustmentScope::order),
                                                       appliedCharge("4", zt_core::AdjustmentScope::product),
                                                       appliedCharge("bad", zt_core::AdjustmentScope::order)};
    // With the flag false the ids come from order-level charges and from the lines: 1 from the
    // first source and 3 from the line. The product-level 4 is left out, and "x" and "bad" are
    // dropped because they are no numbers.
    const auto automatic = ChargesRules::initialSelectionIds(appliedNow, {line}, false);
    EXPECT_EQ(automatic, (std::set<qint64>{1, 3}));
    // With the flag true the applied charges alone count, whatever their scope, so 4 comes in and
    // the line's 3 goes.
    const auto manual = ChargesRules::initialSelectionIds(appliedNow, {line}, true);
    EXPECT_EQ(manual, (std::set<qint64>{1, 4}));

    // Order-level rows are shown in any letter case, a product-level row just when it is already
    // selected, and other levels not at all. So 3 stays, 5 and 6 go, and the repeated 2 becomes
    // one entry.
    const std::vector<zt_core::ChargeData> loaded{chargeRow(3, "PRODUCT"), chargeRow(1, "order"), chargeRow(2, "ORDER"),
                                                  chargeRow(5, "PRODUCT"), chargeRow(6, "ITEM"),
                                                  chargeRow(2, "ORDER", "PERCENTAGE", 5)};
    const auto visible = ChargesRules::visibleCharges(loaded, automatic);
    ASSERT_EQ(visible.size(), 3U);
    EXPECT_EQ(visible[0].additionalChargeID, 1);
    EXPECT_EQ(visible[1].additionalChargeID, 2);
    EXPECT_EQ(visible[1].chargeType, QStringLiteral("PERCENTAGE"));  // the last of the same id
    EXPECT_EQ(visible[2].additionalChargeID, 3);

    // An untouched first selection must not count as a change.
    auto selection = ChargesRules::firstSelection(visible, automatic);
    EXPECT_FALSE(ChargesRules::selectionChanged(selection, automatic));
    std::reverse(selection.begin(), selection.end());
    EXPECT_FALSE(ChargesRules::selectionChanged(selection, automatic));  // order does not matter
    selection.pop_back();
    EXPECT_TRUE(ChargesRules::selectionChanged(selection, automatic));
    // An initial id that nothing visible carries can never be selected.
    EXPECT_TRUE(ChargesRules::selectionChanged(ChargesRules::firstSelection(visible, {1, 3, 99}), {1, 3, 99}));

    // Takes the percentage charge on the order and the flat one on products, so both scopes and
    // the split of "1,2" into two tax ids are covered.
    const auto charges = ChargesRules::toApplyCharges({visible[1], visible[2]});
    ASSERT_EQ(charges.size(), 2U);
    EXPECT_EQ(charges[0].id, QStringLiteral("2"));
    EXPECT_EQ(charges[0].type, AdjustmentType::percentage);
    EXPECT_EQ(charges[0].scope, zt_core::AdjustmentScope::order);
    EXPECT_EQ(charges[1].scope, zt_core::AdjustmentScope::product);
    // A product-level charge is handed on without naming the products it belongs to.
    EXPECT_TRUE(charges[1].baseIds.isEmpty());
    EXPECT_EQ(charges[1].taxIds, (QStringList{"1", "2"}));
    EXPECT_EQ(ChargesRules::valueText(visible[1], QString()), QStringLiteral("5.0%"));
}

// Goes from the form's validity through the choice of unit to the finished product.
TEST(CustomItemRules, ValidityUnitsAndTheProduct) {
    EXPECT_FALSE(CustomItemFormRules::isValid(QStringLiteral("   "), QStringLiteral("10")));
    EXPECT_FALSE(CustomItemFormRules::isValid(QStringLiteral("Tee"), QStringLiteral("0.00")));
    EXPECT_FALSE(CustomItemFormRules::isValid(QStringLiteral("Tee"), QString()));
    // A trailing point, as left in the middle of typing, still reads as 12. A price of zero or
    // none makes the item invalid.
    EXPECT_TRUE(CustomItemFormRules::isValid(QStringLiteral("Tee"), QStringLiteral("12.")));
    EXPECT_EQ(CustomItemFormRules::readAmount(QStringLiteral("12.")), 12);

    const auto builtIn = CustomItemFormRules::offeredUnits({});
    ASSERT_EQ(builtIn.size(), 4U);
    // Piece is the default when it is offered. In the store's own list it is found in any letter
    // case, so unit 8 is chosen although Box comes first.
    EXPECT_EQ(CustomItemFormRules::defaultUnit(builtIn)->displayText, QStringLiteral("Piece"));
    const std::vector<zt_core::MeasurementUnit> store{{QStringLiteral("Box"), 7, 1, -1},
                                                      {QStringLiteral("PIECE"), 8, 1, -1}};
    EXPECT_EQ(CustomItemFormRules::defaultUnit(store)->unitId, 8);
    // With no units at all there is no default, so the optional has to be checked before it is
    // used.
    EXPECT_EQ(CustomItemFormRules::defaultUnit({}), std::nullopt);

    // No MRP text and no taxes are given: the product then gets an MRP of 0 and absent tax ids,
    // and the name is trimmed.
    auto item = CustomItemFormRules::build(QStringLiteral(" Tee "), QStringLiteral("250"), QString(), store[0], {},
                                           true);
    EXPECT_EQ(item.taxIds, std::nullopt);  // absent, not an empty list
    // The caller supplies the product id. Custom items use negative ones, the kind the cart's
    // getNextCustomProductId hands out.
    auto productOf = CustomItemProductMapper::toProduct(item, -1);
    EXPECT_EQ(productOf.id, -1);
    EXPECT_EQ(productOf.name, QStringLiteral("Tee"));
    EXPECT_EQ(productOf.costPrice, 250);
    EXPECT_EQ(productOf.mrp, 0);
    EXPECT_EQ(productOf.taxIds, std::nullopt);
    EXPECT_EQ(productOf.measurement.soldIn, 7);
    EXPECT_EQ(productOf.measurement.soldInValue, QStringLiteral("Box"));
    EXPECT_EQ(productOf.productType, QStringLiteral("PRODUCT"));
    EXPECT_EQ(productOf.priceIncludesTaxes, true);
    // Compares the exact text, so key order, the written nulls and the decimals of whole numbers
    // are all fixed by this check.
    EXPECT_EQ(item.toJson().dump(),
              R"({"name":"Tee","price":250.0,"quantity":1.0,"sku":null,"unit":"Box","soldIn":7,"soldInValue":"Box","taxIds":null,"priceIncludesTaxes":true})");

    // Without a unit the product falls back to Piece with unit id 1. The tax ids become text in
    // the given order and are not sorted.
    item = CustomItemFormRules::build(QStringLiteral("Tee"), QStringLiteral("250"), QStringLiteral("299.5"),
                                      std::nullopt, {3, 1}, false);
    productOf = CustomItemProductMapper::toProduct(item, -2);
    EXPECT_EQ(productOf.mrp, 299.5);  // the cashier's MRP reaches the product
    EXPECT_EQ(productOf.taxIds, (QStringList{"3", "1"}));
    EXPECT_EQ(productOf.measurement.soldInValue, QStringLiteral("Piece"));
    EXPECT_EQ(productOf.measurement.soldIn, 1);
}

// Covers the loyalty steps in the order a redemption takes them: offered amounts, typed points,
// refusals, result and request.
TEST(LoyaltyRules, ChoicesRateRefusalsAndTheResult) {
    // The choices are a third, a half and all of the balance. A third and a half are rounded, but
    // the whole is cut: 7.5 gives 2.5 to 3, 3.75 to 4, and 7, since 8 would be more than the
    // customer has. Without a balance fixed amounts are offered.
    EXPECT_EQ(LoyaltyRules::quickChoices(1000), (std::vector<qint64>{333, 500, 1000}));
    EXPECT_EQ(LoyaltyRules::quickChoices(7.5), (std::vector<qint64>{3, 4, 7}));
    EXPECT_EQ(LoyaltyRules::quickChoices(0), (std::vector<qint64>{500, 1000, 2000}));
    // Unreadable text counts as 0 points, which refusal then turns away below.
    EXPECT_EQ(LoyaltyRules::pointsFromText(QStringLiteral("12a")), 0);
    EXPECT_EQ(LoyaltyRules::pointsFromText(QStringLiteral("250")), 250);

    LoyaltyPoints programme;
    programme.loyaltyId = 7;
    programme.redeemPoints = QStringLiteral("100");
    programme.redeemAmount = QStringLiteral("10");
    programme.loyaltyMode = QStringLiteral("DISCOUNT");
    programme.redeemType = QStringLiteral("FLAT");
    programme.loyaltyName = QStringLiteral("Points");
    // Just the start is compared, which leaves the formatting of the money out of the check.
    EXPECT_TRUE(LoyaltyRules::rateLabel(programme, QStringLiteral("INR")).startsWith(QStringLiteral("100 Points = ")));
    programme.redeemPoints = QStringLiteral("10");
    programme.redeemAmount = QStringLiteral("1");
    EXPECT_TRUE(LoyaltyRules::rateLabel(programme, QStringLiteral("INR")).startsWith(QStringLiteral("10 Point = ")));

    // The points are checked first and have to lie above 0 and within the balance. Then comes the
    // programme, and last whether its mode fits the page, which the final argument gives.
    EXPECT_EQ(LoyaltyRules::refusal(0, 1000, programme, true), LoyaltyRules::kTooManyPoints);
    EXPECT_EQ(LoyaltyRules::refusal(1001, 1000, programme, true), LoyaltyRules::kTooManyPoints);
    // A missing programme is refused with an empty message, while nullopt means allowed. Callers
    // have to test whether there is a value, not whether the text is empty.
    EXPECT_EQ(LoyaltyRules::refusal(10, 1000, std::nullopt, true), QString());
    EXPECT_EQ(LoyaltyRules::refusal(10, 1000, programme, false), LoyaltyRules::kDiscountOnlyOnBillingPage);
    EXPECT_EQ(LoyaltyRules::refusal(10, 1000, programme, true), std::nullopt);
    programme.loyaltyMode = QStringLiteral("PAYMENT");
    EXPECT_EQ(LoyaltyRules::refusal(10, 1000, programme, true), LoyaltyRules::kPaymentOnlyOnPaymentPage);
    EXPECT_EQ(LoyaltyRules::refusal(10, 1000, programme, false), std::nullopt);

    programme.redeemAmount = QStringLiteral("0.5");
    const auto meta = LoyaltyRules::result(programme, 300, 1000);
    EXPECT_EQ(meta.amount, 150);
    EXPECT_EQ(meta.pointsUsed, 300);
    // The balance is what is left after redeeming, 1000 - 300 = 700, and redeeming everything
    // leaves exactly 0.
    EXPECT_EQ(meta.pointsBalance, 700);
    EXPECT_EQ(meta.loyaltyId, 7);
    EXPECT_EQ(meta.type, QStringLiteral("PAYMENT"));
    EXPECT_EQ(LoyaltyRules::result(programme, 1000, 1000).pointsBalance, 0);
    const auto request = LoyaltyRules::otpRequest(QStringLiteral("9800000001"), 12, 300);
    EXPECT_EQ(request.redeemPoints, QStringLiteral("300"));
    EXPECT_EQ(request.storeID, 12);
}

// A remark's type decides whether it may be managed. Added and reworded texts are trimmed, and
// blank text gives nullopt instead of an empty remark.
TEST(RemarkRules, ManagingTrimmingAndRewording) {
    EXPECT_FALSE(RemarkRules::canManageRemarks(QStringLiteral("URBANPIPER_CANCEL")));
    EXPECT_TRUE(RemarkRules::canManageRemarks(QStringLiteral("ORDER_CANCEL")));
    // The clock is fixed because the new remark takes its id from the current milliseconds.
    zt_core::DateTimeUtils::setClock([] { return QDateTime::fromMSecsSinceEpoch(1700000000555); });
    const auto added = RemarkRules::added(QStringLiteral("  late  "), QStringLiteral("ORDER_CANCEL"));
    // The clock is put back before the first assertion. A failing ASSERT returns at once and would
    // otherwise leave the fixed time in place for later tests.
    zt_core::DateTimeUtils::setClock(nullptr);
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, (zt_core::GlobalRemark{1700000000555, QStringLiteral("late"), QStringLiteral("ORDER_CANCEL")}));
    EXPECT_EQ(RemarkRules::added(QStringLiteral("   "), QStringLiteral("ORDER")), std::nullopt);
    const zt_core::GlobalRemark listed{3, QStringLiteral("Damaged"), QStringLiteral("STOCK_OUT")};
    // Rewording keeps the id and the type and replaces the text alone.
    EXPECT_EQ(RemarkRules::reworded(listed, QStringLiteral(" Broken ")),
              (zt_core::GlobalRemark{3, QStringLiteral("Broken"), QStringLiteral("STOCK_OUT")}));
    EXPECT_EQ(RemarkRules::reworded(listed, QString()), std::nullopt);
}
