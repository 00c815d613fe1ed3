#include <gtest/gtest.h>

#include "zt_core/models/order/stored/order_detail_mapper.h"
#include "zt_core/models/order/stored/order_lines.h"
#include "zt_core/models/order/stored/sale_order_detail_mapper.h"

using namespace zt_core;

namespace {

// A batch of 0 stands for no batch, which is why the merge key leaves it out.
OrderDetailItem pipelineLine(qint64 product, double qty, qint64 batch = 0) {
    OrderDetailItem line;
    line.productID = product;
    line.productName = QStringLiteral("Item");
    line.quantityOrdered = qty;
    line.batchID = batch;
    return line;
}

// The product is fixed at 50, since the bundle tests depend only on ids and quantities. An empty
// sub or bundles value leaves that field unset, which is different from 0.
OrderDetailItem pipelineBundleLine(qint64 bundle, std::optional<qint64> sub, double qty, double voided,
                                   std::optional<qint64> bundles) {
    OrderDetailItem line = pipelineLine(50, qty);
    line.bundleId = bundle;
    line.bundleSubId = sub;
    line.bundleName = QStringLiteral("Combo");
    line.voidQuantity = voided;
    line.bundleQuantity = bundles;
    return line;
}

}  // namespace

// Lines merge only when their keys are equal. The key joins product, batch if there is one, and
// the modifiers, so the batch 77 line stays apart while the two plain ones add up to 1 + 2 = 3.
TEST(OrderDetailPipeline, MergeAndModifierKeys) {
    OrderDetailItem withBatch = pipelineLine(1203, 1, 77);
    OrderDetailItem plain = pipelineLine(1203, 1);
    OrderDetailItem plainAgain = pipelineLine(1203, 2);
    EXPECT_EQ(OrderLines::mergeKey(withBatch), "1203_77_no_modifiers");
    EXPECT_EQ(OrderLines::mergeKey(plain), "1203_no_modifiers");
    const auto merged = OrderLines::mergeSameProducts({withBatch, plain, plainAgain});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].batchID, 77);
    EXPECT_EQ(merged[1].quantityOrdered, 3);

    ModifierOrderItemDto cheese = ModifierOrderItemDto::fromJson(Json::object());
    cheese.modifierID = 5;
    cheese.productID = 1203;
    cheese.variantID = 0;
    cheese.modifierPrice = 10;
    cheese.modifierValue = 10;
    cheese.modifierQuantity = 1;
    // This sets a remark that is present but empty, so the key below ends in a bare underscore.
    cheese.modifierRemarks = QString();
    ModifierOrderItemDto onion = cheese;
    onion.modifierID = 6;
    const QString one = OrderLines::buildModifierKey(std::vector{cheese});
    // The parts are modifier 5, product 1203, variant 0, price, value, quantity 1 and the remark.
    // Price and value are always given a decimal here, 10 becoming 10.0.
    EXPECT_EQ(one, "5_1203_0_10.0_10.0_1_");
    // The order in which modifiers were picked must not matter, or equal lines would fail to
    // merge.
    EXPECT_EQ(OrderLines::buildModifierKey(std::vector{cheese, onion}),
              OrderLines::buildModifierKey(std::vector{onion, cheese}));
    // An absent remark is "null", an empty one nothing: the two are different
    // modifiers, and two lines both without a remark still merge.
    ModifierOrderItemDto unremarked = ModifierOrderItemDto::fromJson(
        Json{{"modifierID", 5}, {"productID", 1203}, {"variantID", 0}, {"modifierPrice", 10}, {"modifierValue", 10},
             {"modifierQuantity", 1}});
    EXPECT_EQ(OrderLines::buildModifierKey(std::vector{unremarked}), "5_1203_0_10.0_10.0_1_null");
    OrderDetailItem first = pipelineLine(1203, 1);
    first.modifierArrayList = std::vector{unremarked};
    OrderDetailItem second = first;
    // Sends the modifier through JSON and back. If the absent remark returned as empty text, the
    // key would end in "_1_" instead of "_1_null" and two lines would remain.
    second.modifierArrayList = std::vector{ModifierOrderItemDto::fromJson(unremarked.toJson())};
    EXPECT_EQ(OrderLines::mergeSameProducts({first, second}).size(), 1u);
    EXPECT_TRUE(unremarked.toJson()["modifierRemarks"].is_null());
}

// A line with nothing ordered is kept if something was voided or the void flag is set, so voids
// stay visible. A negative quantity is dropped on its own but kept inside a bundle.
TEST(OrderDetailPipeline, TheLineFilter) {
    struct Case {
        const char* what;
        OrderDetailItem line;
        bool kept;
    };
    OrderDetailItem voidedOnly = pipelineLine(1, 0);
    voidedOnly.voidQuantity = 1;
    OrderDetailItem flagged = pipelineLine(1, 0);
    flagged.isVoid = true;
    const Case cases[] = {
        {"sold", pipelineLine(1, 1), true},
        {"nothing", pipelineLine(1, 0), false},
        {"voided", voidedOnly, true},
        {"void flag", flagged, true},
        {"negative alone", pipelineLine(1, -1), false},
        {"negative in a bundle", pipelineBundleLine(3, 1, -1, 0, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(OrderDetailMapper::keepsLine(c.line), c.kept) << c.what;
}

// The count is bundles × ordered ÷ (ordered + voided), rounded. With 4 bundles, 5 ordered and 3
// voided it is 4 × 5 ÷ 8 = 2.5, which must give 3; rounding halves to even would give 2. With no
// bundle count or nothing ordered the result is 0.
TEST(OrderDetailPipeline, RemainingBundles) {
    struct Case {
        const char* what;
        double qty;
        double voided;
        std::optional<qint64> bundles;
        qint64 standing;
    };
    const Case cases[] = {
        {"sold 2x, 4 units, 2 voided", 2, 2, 2, 1},
        {"1.5 rounds up", 3, 1, 2, 2},
        {"2.5 rounds away from zero", 5, 3, 4, 3},
        {"no bundle count", 2, 0, std::nullopt, 0},
        {"nothing ordered", 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrderDetailMapper::deriveRemainingBundleQuantity(pipelineBundleLine(3, 1, c.qty, c.voided, c.bundles)),
                  c.standing)
            << c.what;
    }
}

// The same bundle can be sold twice in one order, so the group is the pair of bundle id and sub
// id: bundle 3 gives two groups. Lines outside bundles share one group with neither id.
TEST(OrderDetailPipeline, GroupsByBundleInstanceWithTheirStandingCount) {
    const std::vector<OrderDetailItem> lines = {
        pipelineLine(7, 1),
        pipelineBundleLine(3, 1, 2, 2, 2),  // first Combo: 1 of 2 left
        pipelineBundleLine(3, 2, 2, 0, 1),  // second Combo: whole
        pipelineLine(7, 2),
        pipelineLine(8, 0),  // dropped
        pipelineBundleLine(4, 1, 0, 2, 2),  // wholly voided: its own count
    };
    const auto groups = OrderDetailMapper::groupLines(lines);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_FALSE(groups[0].bundleId);
    EXPECT_FALSE(groups[0].bundleSubId);
    // Product 8 had nothing ordered or voided, so the filter removes it before grouping.
    ASSERT_EQ(groups[0].items.size(), 1u);  // product 7 twice, merged
    EXPECT_EQ(groups[0].items[0].quantityOrdered, 3);
    EXPECT_EQ(groups[1].bundleId, 3);
    EXPECT_EQ(groups[1].bundleSubId, 1);
    // Two bundles with 2 units standing and 2 voided leave 2 × 2 ÷ 4 = 1.
    EXPECT_EQ(groups[1].bundleQuantity, 1);
    EXPECT_EQ(groups[1].bundleName, "Combo");
    EXPECT_EQ(groups[2].bundleSubId, 2);
    EXPECT_EQ(groups[2].bundleQuantity, 1);
    EXPECT_EQ(groups[3].bundleId, 4);
    // The formula would give 0 for a bundle that is voided entirely, so the group falls back to
    // the line's own count of 2.
    EXPECT_EQ(groups[3].bundleQuantity, 2);
}

TEST(OrderDetailPipeline, AnAnswerWithoutSummaryOrCustomerHasTheirDefaults) {
    const OrderDetail d = OrderDetailMapper::toDomain(OrderDetailResponse{});
    EXPECT_EQ(d.summary.numReceiptPrints, 1);
    EXPECT_EQ(d.summary.orderID, "");
    // A customer is filled in even when the answer has none, equal to a default OrderCustomerInfo.
    ASSERT_TRUE(d.customer);
    EXPECT_EQ(*d.customer, OrderCustomerInfo{});
    EXPECT_TRUE(d.items.empty());

    OrderDetailResponse blanks;
    blanks.customerInfo = OrderCustomerInfoDto{};
    // An address made only of spaces counts as blank and must not produce an entry.
    blanks.customerInfo->addressLine1 = "   ";
    EXPECT_TRUE(OrderDetailMapper::toDomain(blanks).customer->addresses.empty());
}

// The two lines differ in price, unit and bundle fields to show each conversion, yet share product
// and batch so that they merge at the end.
TEST(SaleOrderDetailMapper, SalesOrderLinesBecomeOrderLines) {
    const Json body{{"data",
                     {{"summary", {{"salesOrderID", "SO-1"}, {"customerName", "Ravi"}, {"grossBill", 118}}},
                      {"detail",
                       Json::array({Json{{"productID", 9},
                                         {"productName", "Rice"},
                                         {"orderSubID", 7},
                                         {"quantityOrdered", 2},
                                         {"productBasePrice", 100},
                                         {"productActualPrice", 118},
                                         {"displayUnitID", "12"},
                                         {"bundleID", 0},
                                         {"bundleSubID", 5}},
                                    Json{{"productID", 9},
                                         {"quantityOrdered", 1},
                                         {"productBasePrice", 100},
                                         {"productActualPrice", 100},
                                         {"displayUnitID", "box"}}})},
                      {"payments", Json::array({Json{{"paymentType", "CASH"}, {"amount", 118}}})}}}};
    const SalesOrderDetailResponse response = SalesOrderDetailResponse::fromJson(body);
    const OrderDetailItem first = SalesOrderItemMapper::toDomain(response.items[0]);
    // The flag follows from the prices: 118 against a base of 100 reads as inclusive, while equal
    // prices in the second line give 0.
    EXPECT_EQ(first.isPriceInclusive, 1);
    EXPECT_EQ(first.orderSubID, "7");
    EXPECT_EQ(first.orderID, "");
    EXPECT_EQ(first.displayUnitID, 12);
    // A bundle id of 0 means no bundle, and the sub id 5 is discarded along with it. Keeping it
    // would tie a loose line to a bundle instance.
    EXPECT_FALSE(first.bundleId);
    EXPECT_FALSE(first.bundleSubId);
    EXPECT_EQ(first.categoryId, -1);
    const OrderDetailItem second = SalesOrderItemMapper::toDomain(response.items[1]);
    EXPECT_EQ(second.isPriceInclusive, 0);
    // "box" is not a number, so the unit becomes 0 rather than an error.
    EXPECT_EQ(second.displayUnitID, 0);

    const OrderDetail d = SaleOrderDetailMapper::toDomain(response);
    ASSERT_EQ(d.items.size(), 1u);
    ASSERT_EQ(d.items[0].items.size(), 1u);  // one product, one batch: merged
    // 2 + 1 = 3. The differing prices and units do not keep the lines apart, as neither is part of
    // the merge key.
    EXPECT_EQ(d.items[0].items[0].quantityOrdered, 3);
    EXPECT_EQ(d.summary.orderID, "SO-1");
    EXPECT_EQ(d.customer->customerId, "-1");  // the summary's value for a missing id
    EXPECT_EQ(d.customer->customerName, "Ravi");
    ASSERT_EQ(d.payments.size(), 1u);
    // The payment did not say, and the default is the text "false", not a boolean.
    EXPECT_EQ(d.payments[0].manualEntry, "false");

    const OrderDetail bare = SaleOrderDetailMapper::toDomain(SalesOrderDetailResponse::fromJson(Json::object()));
    // With no summary at all the id is empty, unlike the "-1" above, where a summary was present
    // but lacked the id.
    EXPECT_EQ(bare.customer->customerId, "");
    EXPECT_EQ(bare.summary.numReceiptPrints, 1);
}
