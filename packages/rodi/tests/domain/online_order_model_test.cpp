/*
 * Checks how an online order detail reply turns into an OnlineOrderUiModel, and how its lines then
 * turn into cart lines, bill amounts, discounts, charges and tracker entries. The mapping tests
 * build JSON with onlineLine and modifier, override just the keys under test, and send it through
 * mapped, which runs the same parse and mapDetail steps for each reply. The adapter tests fill an
 * OnlineOrderItemUi by hand instead, so a failure there points at the amount rules and not at the
 * parsing. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "rodi/domain/adapters/online_order_adapter.h"
#include "rodi/domain/adapters/online_order_parse.h"
#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "rodi/domain/orders/online_order_status_rules.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/models/discount/applied_discount.h"

using namespace rodi;

namespace {

// A line of a detail reply; `extra` overrides or adds keys.
zt_core::Json onlineLine(zt_core::Json extra = zt_core::Json::object()) {
    // The defaults agree with each other: 100 of sales plus 5 of tax gives the product value 105,
    // and 1 unit is ordered and accepted. A test that changes one quantity must keep accepted plus
    // rejected within ordered, or the reply is refused.
    zt_core::Json line = {
        {"ID", 1},           {"productID", 42},        {"productName", "Paneer Tikka"},
        {"batchVariantID", -1}, {"sizeID", 0},        {"styleID", 0},
        {"variantID", 0},    {"colourID", 0},          {"quantityOrdered", 1},
        {"quantityAccepted", 1}, {"quantityRejected", 0}, {"productValue", 105.0},
        {"itemSales", 100.0}, {"taxableValue", 100.0}, {"totalTaxValue", 5.0},
        {"taxIDs", "7"},     {"taxNames", "GST"},      {"taxPercentages", "5%"},
        {"taxValues", "5"},  {"discountTotalValue", 0.0}, {"soldIn", "1"},
        {"productBasePrice", 100.0}, {"productActualPrice", 100.0}, {"proformaInvoiceID", "PI-9"},
    };
    // A key already in the line is replaced, while a new one such as PIModifiers or PISubID is
    // added, so a test can reach fields that the defaults leave out.
    for (auto it = extra.begin(); it != extra.end(); ++it) line[it.key()] = it.value();
    return line;
}

// The price and value cover the whole quantity: 30 for 3 is 10 a unit. The actual price is sent as
// the text "10" and has to be read as a number too.
zt_core::Json modifier(int group, int id, zt_core::Json extra = zt_core::Json::object()) {
    zt_core::Json m = {{"modifierGroupID", group}, {"modifierID", id},          {"modifierName", "Cheese"},
                       {"modifierGroupName", "Add-ons"}, {"modifierRemarks", ""}, {"modifierPrice", 30.0},
                       {"modifierValue", 30.0}, {"modifierQuantity", 3.0},     {"modifierActualPrice", "10"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return m;
}

// A null summary or customer list leaves its key out of the invoice altogether, which is how the
// tests get a reply without a header. The summary is one object and is wrapped in an array here,
// while customers must already be an array. Exceptions from parsing or mapping pass through to the
// caller, and the refusal tests rely on that.
OnlineOrderUiModel mapped(zt_core::Json lines, zt_core::Json summary = nullptr, zt_core::Json customers = nullptr) {
    zt_core::Json invoice = {{"PIDetail", std::move(lines)}};
    if (!summary.is_null()) invoice["PISummary"] = zt_core::Json::array({summary});
    if (!customers.is_null()) invoice["customerInfo"] = std::move(customers);
    const zt_core::Json reply = {{"invoice", zt_core::Json::array({invoice})}};
    return FetchOnlineOrderDetailUseCase::mapDetail(zt_core::FetchOnlineOrdersDetailResponseDto::fromJson(reply));
}

}  // namespace

TEST(OnlineOrderModelTest, IdenticalLinesMergeWhateverTheModifierOrder) {
    // The second line lists the same two modifiers the other way round, so comparing the lists
    // position by position would keep the lines apart. The amounts differ in the discount only, 4
    // and 6, which shows that a differing discount does not stop a merge.
    const OnlineOrderUiModel m = mapped(zt_core::Json::array({
        onlineLine({{"PIModifiers", {modifier(1, 2), modifier(3, 4)}}, {"discountTotalValue", 4.0}}),
        onlineLine({{"ID", 2}, {"PIModifiers", {modifier(3, 4), modifier(1, 2)}}, {"discountTotalValue", 6.0}}),
    }));
    ASSERT_EQ(m.items.size(), 1u);
    // Counts lines after merging, not units: the one line left holds two units.
    EXPECT_EQ(m.itemCount, 1);
    EXPECT_DOUBLE_EQ(m.itemSales, 200.0) << "both lines count";
    EXPECT_DOUBLE_EQ(m.totalDiscount, 10.0);
    const OnlineOrderItemUi& line = m.items.front();
    EXPECT_EQ(line.id, 1) << "the first line's fields stay";
    EXPECT_EQ(line.quantityOrdered, 2);
    // Product values add up like the sales: 105 + 105 = 210.
    EXPECT_DOUBLE_EQ(line.productValue, 210.0);
    EXPECT_DOUBLE_EQ(line.discountTotalValue, 10.0);
    // Modifiers are per unit: two units with two add-ons each keep the two.
    EXPECT_DOUBLE_EQ(line.modifierTotal, 20.0) << "two modifiers of unit value 10";
    EXPECT_EQ(line.modifiers.size(), 2u);
}

TEST(OnlineOrderModelTest, LinesThatDifferInOneKeyStayApart) {
    // The second line differs from the first in a single key, set to 77, so each of the six must
    // be enough on its own to prevent a merge. If one were left out of the comparison, two
    // different products or variants would be billed as one.
    for (const char* key : {"productID", "batchVariantID", "sizeID", "styleID", "variantID", "colourID"}) {
        SCOPED_TRACE(key);
        const OnlineOrderUiModel m = mapped(zt_core::Json::array({onlineLine(), onlineLine({{key, 77}})}));
        EXPECT_EQ(m.itemCount, 2);
    }
    // Same modifier group, other modifier id: 2 against 3.
    const OnlineOrderUiModel m = mapped(zt_core::Json::array(
        {onlineLine({{"PIModifiers", {modifier(1, 2)}}}), onlineLine({{"PIModifiers", {modifier(1, 3)}}})}));
    EXPECT_EQ(m.itemCount, 2) << "another modifier";
    // The second modifier costs 10 for a quantity of 1, the first 30 for 3, so both come to 10 a
    // unit. Comparing unit prices alone would merge them and lose the difference in quantity.
    const OnlineOrderUiModel more = mapped(zt_core::Json::array(
        {onlineLine({{"PIModifiers", {modifier(1, 2)}}}),
         onlineLine({{"PIModifiers", {modifier(1, 2, {{"modifierQuantity", 1.0}, {"modifierValue", 10.0}})}}})}));
    EXPECT_EQ(more.itemCount, 2) << "the same modifier in another quantity";
}

// Two identical lines of 100 with tax 5, each ordered and accepted once,
// bill 200 with tax 10 at ratio 1: every quantity and amount of the merged
// line is the sum, and its tax and charge values are merged by id.
TEST(OnlineOrderModelTest, MergedLineBillsBothLines) {
    // The price is the rate as text, the value is the amount charged. Both lines get the same
    // charge, so after the merge the amounts add up, 2 + 2 = 4, but the rate must not.
    const zt_core::Json charges = {{"additionalChargeIDs", "3"},
                                   {"additionalChargeNames", "Packing"},
                                   {"additionalChargePrices", "₹2"},
                                   {"additionalChargeValues", "2"},
                                   {"totalChargeValue", 2.0}};
    const OnlineOrderUiModel m = mapped(zt_core::Json::array({onlineLine(charges), onlineLine(charges)}));
    ASSERT_EQ(m.items.size(), 1u);
    const OnlineOrderItemUi& line = m.items.front();
    EXPECT_EQ(line.quantityAccepted, 2);
    EXPECT_EQ(line.quantityRejected, 0);
    EXPECT_DOUBLE_EQ(line.itemSales, 200.0);
    EXPECT_DOUBLE_EQ(line.taxableValue, 200.0);
    EXPECT_DOUBLE_EQ(line.totalTaxValue, 10.0);
    EXPECT_DOUBLE_EQ(line.totalChargeValue, 4.0);
    EXPECT_EQ(line.taxIds, "7");
    // The lists are added id by id and written back as text, so "5" and "5" under id 7 become
    // "10.0" and not "5,5". Code that compares these texts must expect the decimal.
    EXPECT_EQ(line.taxValues, "10.0");
    EXPECT_EQ(line.additionalChargeValues, "4.0");
    EXPECT_EQ(line.additionalChargePrices, "₹2") << "the rate stays";

    // 2 accepted of 2 ordered. Adding up only one of the two quantities in the merge would give
    // another ratio here and scale the whole bill wrongly.
    EXPECT_DOUBLE_EQ(OnlineOrderAdapter::acceptedRatio(line), 1.0);
    const zt_core::AmountDetail bill = OnlineOrderAdapter::buildOrderAmountDetail(m.items);
    EXPECT_DOUBLE_EQ(bill.subtotal(), 200.0);
    EXPECT_DOUBLE_EQ(bill.totalTax(), 10.0);
    // The total follows the summed product values, 105 + 105. The charge of 4 is reported beside
    // it and is not added on top.
    EXPECT_DOUBLE_EQ(bill.total(), 210.0);
    EXPECT_DOUBLE_EQ(bill.totalCharge(), 4.0);
    ASSERT_EQ(bill.taxes().size(), 1u);
    EXPECT_DOUBLE_EQ(bill.taxes().front().taxValue, 10.0);
}

TEST(OnlineOrderModelTest, TaxesMergeById) {
    // Each row gives one line, an optional summary and the taxes expected from both together. A
    // nullptr summary becomes a JSON null, so that row's reply has no PISummary at all.
    const struct {
        const char* name;
        zt_core::Json line;
        zt_core::Json summary;
        std::vector<std::pair<qint64, double>> taxes;
    } rows[] = {
        {"a zero value is dropped",
         onlineLine({{"taxIDs", "1,2"}, {"taxNames", "CGST,SGST"}, {"taxPercentages", "2.5%,2.5%"}, {"taxValues", "10,0"}}),
         nullptr,
         {{1, 10.0}}},
        {"one id on the line and in the summary", onlineLine({{"taxIDs", "7"}, {"taxValues", "5"}}),
         {{"PITaxIDs", "7"}, {"PITaxNames", "GST"}, {"PITaxPercentages", "5%"}, {"PITaxValues", "2"}},
         {{7, 7.0}}},
        {"unequal lists are cut to the shortest",
         onlineLine({{"taxIDs", "1,2,3"}, {"taxNames", "A,B"}, {"taxPercentages", "1%,2%,3%"}, {"taxValues", "1,2,3"}}),
         nullptr,
         {{1, 1.0}, {2, 2.0}}},
        {"an id that is not a number is skipped, its position not reused",
         onlineLine({{"taxIDs", "x,2"}, {"taxNames", "A,B"}, {"taxPercentages", "1%,2%"}, {"taxValues", "1,2"}}),
         nullptr,
         {{2, 2.0}}},
    };
    // In the summary row, 5 from the line and 2 from the order share id 7 and become one tax of 7.
    // In the unequal row only two names arrive for three ids, so the third tax is left out and not
    // shown without a name.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const OnlineOrderUiModel m = mapped(zt_core::Json::array({row.line}), row.summary);
        // Comparing the vectors as a whole checks the order of the taxes and that no further ones
        // appear, not just the values.
        std::vector<std::pair<qint64, double>> got;
        for (const auto& t : m.taxList) got.emplace_back(t.taxID, t.taxValue);
        EXPECT_EQ(got, row.taxes);
    }
    // Looks at the fields the table leaves out: the bill name joins the tax name and its
    // percentage text with "@", the percentage is also kept as a number, and the account id is 0
    // because the reply names none.
    const OnlineOrderUiModel cgst = mapped(zt_core::Json::array({rows[0].line}));
    ASSERT_EQ(cgst.taxList.size(), 1u);
    EXPECT_EQ(cgst.taxList.front().nameOnBill, "CGST@2.5%");
    EXPECT_DOUBLE_EQ(cgst.taxList.front().taxPercentage, 2.5);
    EXPECT_EQ(cgst.taxList.front().accountID, 0);
}

TEST(OnlineOrderModelTest, ModifiersArePerUnitAndMustBeComplete) {
    // The received price and value of 30 are divided by the quantity 3, while the actual price of
    // "10" is taken as it is; dividing it too would give 3.33.
    const OnlineOrderUiModel m = mapped(zt_core::Json::array({onlineLine({{"PIModifiers", {modifier(1, 2)}}})}));
    const OnlineOrderItemModifier& mod = m.items.front().modifiers.front();
    EXPECT_DOUBLE_EQ(mod.unitPrice, 10.0);
    EXPECT_DOUBLE_EQ(mod.unitValue, 10.0);
    EXPECT_DOUBLE_EQ(mod.actualPrice, 10.0);
    const OnlineOrderUiModel zero =
        mapped(zt_core::Json::array({onlineLine({{"PIModifiers", {modifier(1, 2, {{"modifierQuantity", 0.0}})}}})}));
    EXPECT_DOUBLE_EQ(zero.items.front().modifiers.front().unitPrice, 30.0) << "quantity 0 divides by 1";

    // The remark is an empty text by default and that is accepted, but a modifier without the key
    // is not: the whole reply then fails with an exception instead of showing an order with an
    // incomplete add-on.
    zt_core::Json incomplete = modifier(1, 2);
    incomplete.erase("modifierRemarks");
    EXPECT_THROW(mapped(zt_core::Json::array({onlineLine({{"PIModifiers", {incomplete}}})})), std::exception);
}

TEST(OnlineOrderModelTest, HeaderCustomerAndCharge) {
    // The status and the channel carry stray blanks and small letters on purpose, since isAccepted
    // and isUnicommerceChannel have to see through both.
    const zt_core::Json summary = {{"proformaInvoiceID", "PI-9"},
                                   {"PIType", "HOME_DELIVERY"},
                                   {"status", " acknowledged "},
                                   {"integrationChannel", " easyecom"},
                                   {"grossBill", 210.0},
                                   {"additionalChargeIDs", "5"},
                                   {"additionalChargeNames", "Delivery"},
                                   {"additionalChargePrices", "₹40"},
                                   {"PITaxIDs", "7"},
                                   {"deliveryUser", "Raju"},
                                   {"deliveryUserPhone", "98"},
                                   {"PICreationTimeLocal", "2026-12-14 10:30:00"}};
    // The customer id and pincode are sent as numbers but end up as text in the model. There is no
    // middle name, which the joined name must not show as a gap.
    const zt_core::Json customers = zt_core::Json::array(
        {{{"customerID", 8}, {"firstName", "Asha"}, {"lastName", "Rao"}, {"customerPhone", "Unavailable (masked)"},
          {"phone", "9876543210"}, {"city", "Pune"}, {"pincode", 411001}}});
    const OnlineOrderUiModel m = mapped(zt_core::Json::array({onlineLine()}), summary, customers);
    EXPECT_EQ(m.orderType, "Home Delivery");
    EXPECT_TRUE(m.isAccepted());
    // The channel sent is "easyecom", so this test answers true for more than the one channel in
    // its name.
    EXPECT_TRUE(m.isUnicommerceChannel());
    EXPECT_EQ(m.createdAt.toString(Qt::ISODate), "2026-12-14T10:30:00");
    EXPECT_EQ(m.customer.customerId, "8");
    EXPECT_EQ(m.customer.customerName, "Asha Rao") << "no middle name, no double blank";
    EXPECT_EQ(m.customer.phone, "9876543210") << "the aggregator's mask falls back to \"phone\"";
    ASSERT_EQ(m.customer.addresses.size(), 1u);
    EXPECT_EQ(m.customer.addresses.front().pincode, "411001");
    ASSERT_TRUE(m.orderCharge.has_value());
    EXPECT_EQ(m.orderCharge->taxIds, "7");
    EXPECT_TRUE(m.rider.hasData());

    // Without a summary and a customer list the mapping still succeeds. The order type falls back
    // to "Dine In", the charge and aggregator id stay unset, and the customer is present with an
    // empty id, so callers test the id for emptiness.
    const OnlineOrderUiModel bare = mapped(zt_core::Json::array({onlineLine()}));
    EXPECT_EQ(bare.orderType, "Dine In");
    EXPECT_FALSE(bare.orderCharge.has_value());
    EXPECT_FALSE(bare.aggregatorOrderId.has_value());
    EXPECT_TRUE(bare.customer.customerId.isEmpty());
}

TEST(OnlineOrderModelTest, StatusTestsAndOrderTypes) {
    // Each row pairs a status text with the member function that must accept it. The mixed
    // spellings show that case does not matter, and that "READY" and "food ready" both mean the
    // food is ready. Only the matching test is called, so overlaps between the tests would not
    // show here.
    const struct {
        const char* status;
        bool (OnlineOrderUiModel::*test)() const;
    } rows[] = {
        {"placed", &OnlineOrderUiModel::isPlaced},       {"Acknowledged", &OnlineOrderUiModel::isAccepted},
        {"READY", &OnlineOrderUiModel::isFoodReady},      {"food ready", &OnlineOrderUiModel::isFoodReady},
        {"assigned", &OnlineOrderUiModel::isAssigned},   {"Dispatched", &OnlineOrderUiModel::isDispatched},
        {"invoiced", &OnlineOrderUiModel::isInvoiced},   {"delivered", &OnlineOrderUiModel::isDelivered},
        {"rejected", &OnlineOrderUiModel::isRejected},   {"canceled", &OnlineOrderUiModel::isCancelled},
    };
    for (const auto& row : rows) {
        OnlineOrderUiModel m;
        // Set directly on the model, without going through mapDetail.
        m.status = QString::fromUtf8(row.status);
        EXPECT_TRUE((m.*row.test)()) << row.status;
    }
    // The type is matched whatever its case, and the result is the display text. "dine" gives the
    // same text as a reply with no order type.
    EXPECT_EQ(FetchOnlineOrderDetailUseCase::mapOrderType("TakeAway"), "Takeaway");
    EXPECT_EQ(FetchOnlineOrderDetailUseCase::mapOrderType("online_order"), "Online Order");
    EXPECT_EQ(FetchOnlineOrderDetailUseCase::mapOrderType("dine"), "Dine In");
}

TEST(OnlineOrderModelTest, EmptyInvoiceListFails) {
    // Built by hand because mapped always puts one invoice into the reply.
    const auto reply = zt_core::FetchOnlineOrdersDetailResponseDto::fromJson({{"invoice", zt_core::Json::array()}});
    try {
        FetchOnlineOrderDetailUseCase::mapDetail(reply);
        // Without this line a mapping that quietly returned an empty order would pass the test.
        FAIL() << "no invoice";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invoice data is missing");
    }
}

TEST(OnlineOrderModelTest, LineToCartLine) {
    // The last argument of toCartItem picks the quantity: true takes the accepted one, but falls
    // back to the ordered one when nothing is accepted; false takes the ordered one in either
    // case. With 3 ordered, accepting 0 gives 3, and accepting 2 gives 2 or 3 depending on the
    // flag.
    OnlineOrderItemUi line;
    line.productId = 42;
    line.quantityOrdered = 3;
    line.quantityAccepted = 0;
    line.soldIn = "abc";
    line.taxIds = "7, 8,";
    line.batchVariantId = 5;
    line.allowVariablePricing = 1;
    line.proformaInvoiceId = "PI-9";
    const zt_core::CartItem item = OnlineOrderItemUiExt::toCartItem(line, {}, true);
    EXPECT_DOUBLE_EQ(item.qty, 3.0) << "nothing accepted bills the ordered quantity";
    // A text that is no number gives the fallback 1, and the received text is kept beside it, so
    // nothing of the reply is lost.
    EXPECT_EQ(item.soldIn, 1);
    EXPECT_EQ(item.soldInValue, "abc");
    // The empty part after the last comma is dropped but the blank before 8 stays, unlike in
    // splitCsv, which trims its parts.
    EXPECT_EQ(item.taxIds, (QStringList{"7", " 8"})) << "kept as received";
    ASSERT_TRUE(item.batchVariant.has_value());
    // The batch variant's inventory is set to the quantity of the cart line, here the 3 ordered.
    EXPECT_DOUBLE_EQ(item.batchVariant->inventory, 3.0);
    EXPECT_TRUE(item.allowVariablePricing);
    EXPECT_EQ(item.piNumber, "PI-9");

    line.quantityAccepted = 2;
    EXPECT_DOUBLE_EQ(OnlineOrderItemUiExt::toCartItem(line, {}, true).qty, 2.0);
    EXPECT_DOUBLE_EQ(OnlineOrderItemUiExt::toCartItem(line, {}, false).qty, 3.0);
    // -1 stands for no batch variant, so the cart line must carry none rather than one with the id
    // -1.
    line.batchVariantId = -1;
    EXPECT_FALSE(OnlineOrderItemUiExt::toCartItem(line, {}, true).batchVariant.has_value());
}

TEST(OnlineOrderParseTest, ChargeValues) {
    // The percent sign and the number are judged apart: "abc%" is still a percentage, with the
    // value 0. Blanks and a leading currency sign are skipped, a minus is kept, and text without a
    // number gives 0 instead of an error.
    const struct {
        const char* text;
        double value;
        bool percentage;
    } rows[] = {
        {"5%", 5, true},    {" 5 %", 5, true}, {"₹40", 40, false}, {"", 0, false},
        {"-2", -2, false},  {".5", 0.5, false}, {"abc%", 0, true},  {"$x", 0, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(parseChargeValue(QString::fromUtf8(row.text)), (ChargeParseResult{row.value, row.percentage}))
            << row.text;
    }
    // Blank parts vanish, so later parts move up: "b" is third in the text but second in the
    // result.
    EXPECT_EQ(splitCsv(" a, ,b ,"), (QStringList{"a", "b"}));
    EXPECT_TRUE(splitCsv("").isEmpty());
    EXPECT_DOUBLE_EQ(parseDoubleSafe("x"), 0.0);
}

TEST(OnlineOrderAdapterTest, PartlyAcceptedLineScales) {
    // 2 of 3 are accepted, so each amount is multiplied by 2/3: sales 300 to 200, product value
    // 315 to 210, charges 30 to 20, discount 60 to 40, tax 15 to 10.
    OnlineOrderItemUi line;
    line.quantityOrdered = 3;
    line.quantityAccepted = 2;
    line.taxIds = "7";
    line.taxNames = "GST";
    line.taxPercentages = "5%";
    line.taxValues = "15";
    line.itemSales = 300;
    line.productValue = 315;
    line.totalChargeValue = 30;
    line.discountTotalValue = 60;
    line.totalTaxValue = 15;
    line.taxableValue = 300;
    const zt_core::AmountDetail a = OnlineOrderAdapter::buildItemAmountDetail(line);
    EXPECT_DOUBLE_EQ(a.subtotal(), 200.0);
    EXPECT_DOUBLE_EQ(a.total(), 210.0);
    EXPECT_DOUBLE_EQ(a.totalCharge(), 20.0);
    EXPECT_DOUBLE_EQ(a.totalDiscount(), 40.0);
    EXPECT_DOUBLE_EQ(a.totalTax(), 10.0);
    ASSERT_EQ(a.taxes().size(), 1u);
    // The single tax is scaled along with the total; left at 15 it would no longer agree with the
    // total tax of 10.
    EXPECT_DOUBLE_EQ(a.taxes().front().taxValue, 10.0);

    // Only a real part acceptance scales. Nothing accepted gives 1, since a line still waiting for
    // a decision would otherwise bill 0, and nothing ordered gives 1 instead of a division by
    // zero.
    const struct {
        qint64 ordered, accepted;
        double ratio;
    } ratios[] = {{3, 2, 2.0 / 3.0}, {3, 0, 1.0}, {0, 2, 1.0}, {2, 2, 1.0}};
    for (const auto& r : ratios) {
        line.quantityOrdered = r.ordered;
        line.quantityAccepted = r.accepted;
        EXPECT_DOUBLE_EQ(OnlineOrderAdapter::acceptedRatio(line), r.ratio) << r.ordered << "/" << r.accepted;
    }
}

TEST(OnlineOrderAdapterTest, DiscountTotalsSplit) {
    // Amount discounts share the total by weight: 10, 20 and 20 add up to 50, so 100 splits into
    // 20, 40 and 40. Percentages are not used as weights: 10 over three gives 3.33 twice, and the
    // last takes what is left, 3.34, so the parts still add up to 10. With no discounts the result
    // is empty, even though the total is 5.
    const struct {
        const char* name;
        int n;
        QStringList types, values;
        double total;
        std::vector<double> amounts;
    } rows[] = {
        {"amounts by their values", 3, {"ABSOLUTE", "amount", "VALUE"}, {"10", "20", "20"}, 100, {20, 40, 40}},
        {"percentages evenly, the remainder last", 3, {"PERCENTAGE", "PERCENTAGE", "PERCENTAGE"},
         {"5%", "5%", "5%"}, 10, {3.33, 3.33, 3.34}},
        {"missing types count as amounts", 2, {}, {"30", "10"}, 40, {30, 10}},
        {"one discount takes the rounded total", 1, {}, {}, 10.005, {10.01}},
        {"no weights: evenly", 2, {}, {}, 5, {2.5, 2.5}},
        {"none", 0, {}, {}, 5, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The doubles are compared exactly, so each share has to come out rounded to two decimals;
        // a remainder left as 3.3400000000000003 would fail.
        EXPECT_EQ(OnlineOrderAdapter::splitDiscountTotal(row.n, row.types, row.values, row.total), row.amounts);
    }
}

TEST(OnlineOrderAdapterTest, DiscountBreakupAndProductDiscounts) {
    OnlineOrderItemUi line;
    line.productId = 42;
    line.quantityOrdered = 1;
    line.discountTotalValue = 10;
    // The line has a discount total but no discount ids. One entry with a general name carries the
    // 10, so the breakup still explains the total.
    const zt_core::AmountDetail plain = OnlineOrderAdapter::buildItemAmountDetail(line);
    ASSERT_EQ(plain.discounts().size(), 1u);
    EXPECT_EQ(plain.discounts().front().name, "Online Discount");
    EXPECT_DOUBLE_EQ(plain.discounts().front().value, 10.0);

    // Two ids without names or types: each name is made from the id, and the values 30 and 10
    // serve as weights for the total of 40.
    line.discountIds = "11,12";
    line.discountValues = "30,10";
    line.discountTotalValue = 40;
    const zt_core::AmountDetail byValue = OnlineOrderAdapter::buildItemAmountDetail(line);
    ASSERT_EQ(byValue.discounts().size(), 2u);
    EXPECT_EQ(byValue.discounts()[0].name, "Discount 11");
    EXPECT_DOUBLE_EQ(byValue.discounts()[0].value, 30.0) << "missing types split as amounts";
    EXPECT_EQ((*byValue.discounts()[0].meta)["discountType"], "ABSOLUTE");

    // Shares discount 11 with the first line but belongs to another product, and does not list 12.
    OnlineOrderItemUi other = line;
    other.productId = 43;
    other.discountIds = "11";
    // Discounts are merged by id across lines: 11 comes from products 42, 43 and 42 again, 12 only
    // from 42. That leaves two discounts, with product 42 listed once for 11.
    const ProductLevelAdjustments adjustments = OnlineOrderAdapter::buildProductLevelAdjustments({line, other, line});
    ASSERT_EQ(adjustments.discounts.size(), 2u);
    EXPECT_EQ(adjustments.discounts[0].id, "11");
    EXPECT_EQ(adjustments.discounts[0].scope.baseIds, (QStringList{"42", "43"})) << "each product once";
    // The same line without types was split as ABSOLUTE above. The two paths have different
    // defaults, and these checks hold both, so a shared helper would have to keep the difference.
    EXPECT_EQ(adjustments.discounts[0].value.type, zt_core::DiscountValueType::percentage)
        << "a missing type is a percentage here";
    EXPECT_EQ(adjustments.discounts[0].name, "Discount 11");
}

TEST(OnlineOrderAdapterTest, ChargesSkipBadIdsAndTakeAccounts) {
    // "x" is no id, so its name "Bad" and price "9" go with it. Id 4 must keep the second name and
    // price, which fails if bad ids are removed before the lists are matched up.
    OnlineOrderItemUi line;
    line.productId = 42;
    line.additionalChargeIds = "x,4";
    line.additionalChargeNames = "Bad,Packing";
    line.additionalChargePrices = "9,5%";
    line.taxIds = " 7 ";
    // The same line twice yields the charge twice, in contrast to discounts, which are merged by
    // id.
    const ProductLevelAdjustments a = OnlineOrderAdapter::buildProductLevelAdjustments({line, line});
    ASSERT_EQ(a.charges.size(), 2u) << "not merged across lines";
    EXPECT_EQ(a.charges[0].additionalChargeID, 4);
    EXPECT_EQ(a.charges[0].name, "Packing") << "the bad id's position is not reused";
    EXPECT_EQ(a.charges[0].chargeType, "PERCENTAGE");
    EXPECT_DOUBLE_EQ(a.charges[0].value, 5.0);
    EXPECT_EQ(a.charges[0].appliedOnLevel, "PRODUCT");
    EXPECT_EQ(a.charges[0].taxIDs, "7");
    // -1 means no account is known yet; the accounts come from the charge master in a later step.
    EXPECT_EQ(a.charges[0].accountID, -1);

    OnlineOrderUiModel order;
    // The fields are ids, names, prices and tax ids, in this order. "y" is dropped with "Tip" and
    // 10, leaving the one delivery charge, which keeps both tax ids as they belong to the order
    // charge as a whole.
    order.orderCharge = OnlineOrderCharge{"5,y", "Delivery,Tip", "₹40,10", "7,8"};
    const std::vector<zt_core::ApplyCharge> orderCharges = OnlineOrderAdapter::buildOrderCharges(order);
    ASSERT_EQ(orderCharges.size(), 1u);
    EXPECT_EQ(orderCharges[0].scope, zt_core::AdjustmentScope::order);
    EXPECT_DOUBLE_EQ(orderCharges[0].value, 40.0);
    EXPECT_EQ(orderCharges[0].taxIds, (QStringList{"7", "8"}));
    EXPECT_EQ(orderCharges[0].chargeData->taxIDs, "7,8");

    EXPECT_EQ(OnlineOrderAdapter::withChargeAccounts(a.charges, {}), a.charges) << "an empty master leaves them";
    zt_core::ChargeData master;
    master.additionalChargeID = 5;
    master.accountID = 99;
    master.accountName = "Delivery income";
    // The master is keyed by charge id. Charge 5 finds its entry and takes over the account id and
    // name, while an empty master, as above, returns the charges unchanged.
    const auto withAccounts = OnlineOrderAdapter::withOrderChargeAccounts(orderCharges, {{5, master}});
    EXPECT_EQ(withAccounts[0].chargeData->accountID, 99);
    EXPECT_EQ(withAccounts[0].chargeData->accountName, "Delivery income");
}

TEST(OnlineOrderEnumsTest, StatusTextsAndKeys) {
    // Different statuses can share a text: ztCancelled and urbanPiperRejected both read
    // "Cancelled", while unicommerceRejected reads "Rejected". The status can therefore not be
    // worked back from what is shown.
    const struct {
        OnlineOrderStatus status;
        const char* text;
    } rows[] = {
        {OnlineOrderStatus::ztAccepted, "Accepted"},         {OnlineOrderStatus::ztCancelled, "Cancelled"},
        {OnlineOrderStatus::ztDispatched, "Dispatched"},     {OnlineOrderStatus::ztDelivered, "Delivered"},
        {OnlineOrderStatus::urbanPiperAccepted, "Acknowledged"}, {OnlineOrderStatus::urbanPiperFoodReady, "Food Ready"},
        {OnlineOrderStatus::urbanPiperRejected, "Cancelled"}, {OnlineOrderStatus::unicommerceRejected, "Rejected"},
    };
    for (const auto& row : rows) EXPECT_EQ(statusText(row.status), row.text);
    EXPECT_EQ(zt_core::enumText(OnlineOrderType::zt), "OnlineOrderType.zt");
    EXPECT_EQ(zt_core::enumText(OrderAction::printKOT), "OrderAction.printKOT");
    // Key lookup trims and ignores case, but it knows the key names only. "ACKNOWLEDGED" is the
    // display text of an accepted order and has no key, so the result is empty.
    EXPECT_EQ(onlineOrderStatusKeyFromString(" pist_pending "), OnlineOrderStatusKey::pistPending);
    EXPECT_FALSE(onlineOrderStatusKeyFromString("ACKNOWLEDGED").has_value());
}

// Two received lines merged into one (sub ids 1 and 2, two units each): a
// partial acceptance of three and a rejection each report every received
// line under its own sub id, with its own share.
TEST(OnlineOrderModelTest, AMergedLineIsTrackedOneEntryPerReceivedLine) {
    const OnlineOrderUiModel m = mapped(zt_core::Json::array({
        onlineLine({{"PISubID", 1}, {"quantityOrdered", 2}, {"quantityAccepted", 0}}),
        onlineLine({{"ID", 2}, {"PISubID", 2}, {"quantityOrdered", 2}, {"quantityAccepted", 0}}),
    }));
    ASSERT_EQ(m.items.size(), 1u);
    ASSERT_EQ(m.items.front().quantityOrdered, 4);
    // One row per merged line, as a cashier sees it; the split back into received lines happens
    // when the tracker entries are made.
    std::vector<PartialAcceptRow> rows = partialAcceptRows(m.items);
    rows.front().accepted = 3;
    const zt_core::Json accepted = onlineItemTrackerEntries(partialAcceptUpdatedLines(rows, QStringLiteral("Late")));
    // The 3 accepted units fill the received lines in order: sub id 1 takes its full 2, sub id 2
    // gets the 1 left over and rejects 1. The size must hold before the entries are read by index.
    ASSERT_EQ(accepted.size(), 2u) << accepted.dump();
    EXPECT_EQ(accepted[0]["PISubID"], 1);
    EXPECT_EQ(accepted[0]["quantityAccepted"], 2.0);
    EXPECT_EQ(accepted[0]["quantityRejected"], 0.0);
    // The reason belongs only to an entry that rejects something; the fully accepted one must not
    // carry it.
    EXPECT_FALSE(accepted[0].contains("rejectReason"));
    EXPECT_EQ(accepted[1]["PISubID"], 2);
    EXPECT_EQ(accepted[1]["quantityOrdered"], 2.0);
    EXPECT_EQ(accepted[1]["quantityAccepted"], 1.0);
    EXPECT_EQ(accepted[1]["quantityRejected"], 1.0);
    EXPECT_EQ(accepted[1]["rejectReason"], "Late");

    // Works from the items, which the edited rows did not change, so both received lines are
    // rejected with their full 2 units.
    const zt_core::Json rejected = rejectItemTrackerEntries(m.items, {}, QStringLiteral("Closed"));
    ASSERT_EQ(rejected.size(), 2u) << rejected.dump();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(rejected[i]["PISubID"], i + 1);
        EXPECT_EQ(rejected[i]["quantityRejected"], 2.0);
    }
}

// Quantities that cannot be true are refused where the reply is read, with
// the reason, instead of being billed: below 0, more accepted and rejected
// than ordered, or merged lines whose sum does not fit.
TEST(OnlineOrderModelTest, QuantitiesThatCannotBeTrueRefuseTheReply) {
    // Each line fits a qint64 on its own, but two of them do not. The limit has to be checked
    // before adding, because signed overflow is undefined in C++.
    const qint64 huge = std::numeric_limits<qint64>::max() - 1;
    // The line with -1 rejected has 1 ordered and 1 accepted, so its sum of 0 stays within the
    // order and only the check for negative numbers can catch it. The reasons are parts of the
    // message, not its full text.
    const struct {
        const char* name;
        zt_core::Json lines;
        const char* reason;
    } cases[] = {
        {"ordered below 0", zt_core::Json::array({onlineLine({{"quantityOrdered", -2}, {"quantityAccepted", 0}})}),
         "below 0"},
        {"rejected below 0", zt_core::Json::array({onlineLine({{"quantityRejected", -1}})}), "below 0"},
        {"accepted above ordered", zt_core::Json::array({onlineLine({{"quantityOrdered", 2}, {"quantityAccepted", 5}})}),
         "accepts 5 and rejects 0 of 2 ordered"},
        {"accepted and rejected above ordered",
         zt_core::Json::array({onlineLine({{"quantityOrdered", 3}, {"quantityAccepted", 2}, {"quantityRejected", 2}})}),
         "accepts 2 and rejects 2 of 3 ordered"},
        {"merged sum too large",
         zt_core::Json::array({onlineLine({{"quantityOrdered", huge}, {"quantityAccepted", 0}}),
                               onlineLine({{"ID", 2}, {"quantityOrdered", huge}, {"quantityAccepted", 0}})}),
         "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            mapped(c.lines);
            // Records the failure and goes on, so the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // The limit itself is allowed: 2 accepted and 1 rejected use up exactly the 3 ordered.
    EXPECT_NO_THROW(mapped(zt_core::Json::array(
        {onlineLine({{"quantityOrdered", 3}, {"quantityAccepted", 2}, {"quantityRejected", 1}})})));
}
