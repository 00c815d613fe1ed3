/*
 * Pins how stored orders, order lines, detail lines and held orders are read from JSON, and how
 * detail lines and held orders are written back. The reading tests hand a parsed literal to a
 * record's fromJson and compare fields, so numbers sent as text, alternative keys, empty strings
 * and nulls have a stated outcome. Tolerant fields fall back to a default or to no value, while
 * strict ones must throw JsonReadError. Held orders start instead from a record built in code,
 * which is written out, altered and read again. The tests share helpers but no state, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/order/answers/order_item_detail_dto.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

Json body(const char* text) {
    return Json::parse(text);
}

using zt_testing::keysOf;

}  // namespace

// ---- OrderDTO ------------------------------------------------------------

TEST(StoredOrder, ReadsARunningTableOrder) {
    const OrderDTO o = OrderDTO::fromJson(body(R"({
        "orderID": "7-12-1001", "orderRefID": "INV-9", "parentOrderID": "", "tableID": "14", "tableName": "T4",
        "orderType": "DINE_IN", "orderStatus": "ORDER_RUNNING", "customerDetails": "{\"id\":5}",
        "billingUserID": 3, "billingUserName": "Asha", "paxSize": 4, "subTotal": "200.5", "taxAmount": 10,
        "discountAmount": 0, "totalAmount": 210.5, "paymentStatus": "Pending", "createdBy": "Ravi",
        "creationTimeLocal": "2026-12-15 09:00:00", "channelId": 2, "invoiceNumber": "INV-9",
        "numReceiptPrints": 2})"));
    EXPECT_EQ(o.orderID, "7-12-1001");
    EXPECT_EQ(o.orderRefID, "INV-9");
    EXPECT_FALSE(o.parentOrderID);  // an empty parent is no parent
    // The id is sent as the text "14" and still reads as a number, as does the subtotal "200.5"
    // below.
    EXPECT_EQ(o.tableID, 14);
    EXPECT_EQ(o.tableName, "T4");
    // Kept as the text that was sent, with only the string escapes resolved; the inner JSON is not
    // turned into an object.
    EXPECT_EQ(o.customerDetails, R"({"id":5})");
    EXPECT_EQ(o.billingUserId, 3);
    EXPECT_EQ(o.billingUserName, "Asha");
    EXPECT_EQ(o.paxSize, 4);
    // 200.5 and 210.5 have exact binary forms, so plain equality works here without a tolerance.
    EXPECT_EQ(o.subTotal, 200.5);
    EXPECT_EQ(o.totalAmount, 210.5);
    EXPECT_EQ(o.channelId, 2);
    EXPECT_EQ(o.numReceiptPrints, 2);
}

TEST(StoredOrder, KeyFallbacks) {
    struct Case {
        const char* name;
        const char* json;
        // No value means neither spelling gave a reference. An optional holding an empty string
        // would not compare equal to it.
        std::optional<QString> orderRefID;
        qint64 billingUserId;
        QString billingUserName;
        QString creationTimeLocal;
    };
    // Two different rules are at work. Texts are chosen by being non-empty: a billingUserName of
    // "" is passed over and "Meena" is taken before "R" is reached. The user id is chosen by the
    // key being present: billingUserId "x" is taken, cannot be read and gives -1, and the 7 under
    // userId is not consulted.
    const std::vector<Case> cases = {
        {"reference in the other spelling", R"({"orderRefID": "", "orderRefId": "R-9"})", "R-9", -1, "", ""},
        {"null reference falls through", R"({"orderRefID": null, "orderRefId": 77})", "77", -1, "", ""},
        {"no reference at all", R"({})", std::nullopt, -1, "", ""},
        {"an empty second spelling is none", R"({"orderRefId": ""})", std::nullopt, -1, "", ""},
        {"user from the socket frame keys", R"({"username": "Ravi", "userId": 7})", std::nullopt, 7, "Ravi", ""},
        {"the first present id wins, even unreadable", R"({"billingUserId": "x", "userId": 7})", std::nullopt, -1, "",
         ""},
        {"the first non-empty name wins", R"({"billingUserName": "", "billingUsername": "Meena", "username": "R"})",
         std::nullopt, -1, "Meena", ""},
        {"an empty creation time takes the date key",
         R"({"creationTimeLocal": "", "creationDateLocal": "2026-12-15 08:00:00"})", std::nullopt, -1, "",
         "2026-12-15 08:00:00"},
        {"the creation time wins over the date key",
         R"({"creationTimeLocal": "2026-12-15 09:00:00", "creationDateLocal": "2026-12-15 08:00:00"})", std::nullopt,
         -1, "", "2026-12-15 09:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderDTO o = OrderDTO::fromJson(body(c.json));
        EXPECT_EQ(o.orderRefID, c.orderRefID);
        EXPECT_EQ(o.billingUserId, c.billingUserId);
        EXPECT_EQ(o.billingUserName, c.billingUserName);
        EXPECT_EQ(o.creationTimeLocal, c.creationTimeLocal);
    }
}

// Missing ids read as -1 and missing amounts as 0, but the receipt count starts at 1, and paxSize
// has no value at all, so "not given" stays apart from a count of zero.
TEST(StoredOrder, AnEmptyObjectTakesTheDefaults) {
    const OrderDTO o = OrderDTO::fromJson(Json::object());
    EXPECT_EQ(o.orderID, "");
    EXPECT_EQ(o.tableID, -1);
    EXPECT_EQ(o.numReceiptPrints, 1);
    EXPECT_EQ(o.channelId, -1);
    EXPECT_FALSE(o.paxSize);
    EXPECT_EQ(o.subTotal, 0.0);
    EXPECT_EQ(o.billingUserId, -1);
    // A record built in code starts the same way where it matters.
    const OrderDTO built;
    EXPECT_EQ(built.numReceiptPrints, 1);
    EXPECT_EQ(built.billingUserId, -1);
    EXPECT_EQ(built.tableID, -1);
}

// ---- OrderItemDTO --------------------------------------------------------

TEST(StoredOrderLine, QuantityIsWhatIsLeftAfterVoids) {
    const OrderItemDTO line = OrderItemDTO::fromJson(body(R"({
        "orderID": "7-12-1001", "kotNumber": 3, "kotSubID": "2", "productID": 44, "productName": "Masala tea",
        "qty": 3, "voidQty": 1, "price": "25", "actualPrice": 30, "mrp": 40, "soldIn": 1, "taxIDs": "[1,2]",
        "priceIncludesTaxes": "1", "allowVariablePricing": true, "bundles": "[{\"productId\":1}]",
        "itemStatus": "NEW", "creationTimeLocal": "2026-12-15 09:00:00", "creationTimeUTC": "2026-12-15 03:30:00",
        "bundleID": 70, "bundleSubID": 1, "bundleName": "Combo"})"));
    // The stored qty is the count before voids: 3 sent less 1 voided leaves 2. voidQty keeps its
    // own value, so subtracting it again from line.qty would count the void twice.
    EXPECT_EQ(line.qty, 2.0);
    EXPECT_EQ(line.voidQty, 1.0);
    EXPECT_EQ(line.kotNumber, 3);
    EXPECT_EQ(line.kotSubId, 2);
    EXPECT_EQ(line.price, 25.0);
    EXPECT_EQ(line.actualPrice, 30.0);
    EXPECT_TRUE(line.priceIncludesTaxes);
    EXPECT_TRUE(line.allowVariablePricing);
    // The key and the field differ in name here: "bundles" fills bundleItems, and the two
    // creationTime keys fill the creationDate fields below.
    EXPECT_EQ(line.bundleItems, R"([{"productId":1}])");
    EXPECT_EQ(line.creationDateLocal, "2026-12-15 09:00:00");
    EXPECT_EQ(line.creationDateUTC, "2026-12-15 03:30:00");
    EXPECT_EQ(line.bundleId, 70);
    EXPECT_EQ(line.bundleSubId, 1);
    EXPECT_EQ(line.bundleName, "Combo");
    // Never read from JSON.
    EXPECT_FALSE(line.modifiersDto || line.bundlePrice || line.bundleQuantity || line.displayBundleItemsOnInvoice ||
                 line.bundleKotSubIds);

    // With neither qty nor voidQty sent the difference is 0, not a negative default. The number
    // fields fall to -1, while the bundle ties stay without a value.
    const OrderItemDTO bare = OrderItemDTO::fromJson(Json::object());
    EXPECT_EQ(bare.qty, 0.0);
    EXPECT_EQ(bare.kotNumber, -1);
    EXPECT_EQ(bare.productID, -1);
    EXPECT_FALSE(bare.bundleId || bare.bundleSubId || bare.bundleName);
}

// The bundle keys are stricter than their neighbours: kotSubID accepts the text "2" above, but
// bundleID "70" must throw. Relaxing the shared number reading for these keys would break this
// test.
TEST(StoredOrderLine, ABundleTieOfTheWrongKindFailsTheRead) {
    for (const char* json : {R"({"bundleID": "70"})", R"({"bundleID": 70.5})", R"({"bundleSubID": true})",
                             R"({"bundleName": 5})", R"({"bundleName": ["Combo"]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(OrderItemDTO::fromJson(body(json)), JsonReadError);
    }
    // An explicit null counts as absent for these keys, not as a wrong kind.
    EXPECT_NO_THROW(OrderItemDTO::fromJson(body(R"({"bundleID": null, "bundleSubID": null, "bundleName": null})")));
}

// ---- OrderItemDetailDto --------------------------------------------------

TEST(OrderDetailLine, BundleIdsArePositiveIntegersOnly) {
    struct Case {
        // A raw JSON fragment, not a plain string: "12" with its own quotes is sent as text, and
        // without them as a number.
        const char* value;
        std::optional<qint64> expected;
    };
    // Unlike the stored order line, the detail line does not throw on an unusable id. Text and
    // number forms of 12 both give 12, while zero, negatives, words and null all end as no value.
    for (const Case& c : std::vector<Case>{{R"("0")", std::nullopt},
                                           {"-5", std::nullopt},
                                           {R"("twelve")", std::nullopt},
                                           {R"("12")", 12},
                                           {"12", 12},
                                           {"null", std::nullopt}}) {
        SCOPED_TRACE(c.value);
        // One fragment is spliced into both keys, so bundleID and bundleSubID are held to the same
        // rule.
        const Json j = Json::parse(std::string(R"({"bundleID": )") + c.value + R"(, "bundleSubID": )" + c.value + "}");
        const OrderItemDetailDto d = OrderItemDetailDto::fromJson(j);
        EXPECT_EQ(d.bundleID, c.expected);
        EXPECT_EQ(d.bundleSubID, c.expected);
    }
}

TEST(OrderDetailLine, BundleDetailsAreKeptAsTextAndDecodedTolerantly) {
    const OrderItemDetailDto asObject = OrderItemDetailDto::fromJson(body(R"({"productID": 801,
        "bundleDetails": {"bundleProductID": 70, "bundlePrice": 299, "bundleQuantity": 2,
                          "bundleAppliedQuantity": 1}})"));
    ASSERT_TRUE(asObject.bundleDetails);
    // Parsed again instead of compared as text, so the check does not depend on how the kept text
    // is spaced.
    EXPECT_EQ(Json::parse(asObject.bundleDetails->toStdString())["bundleProductID"], 70);
    // A lone object counts as a list of one. The assertion also guards the dereference of
    // bundleDetail() on the next check.
    ASSERT_EQ(asObject.parsedBundleDetails().size(), 1u);
    EXPECT_EQ(asObject.bundleDetail()->bundleQuantity, 2);

    struct Case {
        const char* json;
        size_t count;
    };
    // Text that cannot be decoded gives an empty list, not an exception. In the mixed list the 5
    // is skipped, but the empty object still counts as an entry, which makes 2.
    for (const Case& c : std::vector<Case>{{R"({"bundleDetails": []})", 0},
                                           {R"({"bundleDetails": ""})", 0},
                                           {R"({"bundleDetails": "   "})", 0},
                                           {R"({"bundleDetails": "{not json"})", 0},
                                           {R"({"bundleDetails": "[{\"bundleProductID\": 1}, 5, {}]"})", 2},
                                           {R"({"bundleDetails": 42})", 0},
                                           {R"({})", 0}}) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(OrderItemDetailDto::fromJson(body(c.json)).parsedBundleDetails().size(), c.count);
    }
    // A scalar yields no entries, yet its text form is still kept; only null or a missing key
    // leaves bundleDetails without a value.
    EXPECT_EQ(OrderItemDetailDto::fromJson(body(R"({"bundleDetails": 42})")).bundleDetails, "42");
    EXPECT_FALSE(OrderItemDetailDto::fromJson(body(R"({"bundleDetails": null})")).bundleDetails);
}

TEST(OrderDetailLine, EffectiveBundleQuantities) {
    struct Case {
        const char* name;
        const char* json;
        qint64 applied;
        std::optional<qint64> quantity;
    };
    // The lookup takes the entry for this productID, else the first entry, and then falls back to
    // the line's own figure when the entry's is not positive. In the first case the entry says 0
    // and the line says 2, so applied is 2; both quantities are 0, so there is none. A missing
    // applied quantity ends as 0, a missing bundle quantity as no value.
    const std::vector<Case> cases = {
        {"the line's own applied quantity when the detail says 0",
         R"({"productID": 5, "bundleAppliedQuantity": 2, "bundleQuantity": 0,
             "bundleDetails": "[{\"bundleProductID\": 5, \"bundleAppliedQuantity\": 0, \"bundleQuantity\": 0}]"})",
         2, std::nullopt},
        {"both zero", R"({"productID": 5, "bundleAppliedQuantity": 0, "bundleQuantity": 0})", 0, std::nullopt},
        {"the entry of this product wins over the first",
         R"({"productID": 5, "bundleAppliedQuantity": 9, "bundleQuantity": 9, "bundleDetails":
             "[{\"bundleProductID\": 4, \"bundleAppliedQuantity\": 1, \"bundleQuantity\": 1}, {\"bundleProductID\": 5, \"bundleAppliedQuantity\": 3, \"bundleQuantity\": 2}]"})",
         3, 2},
        {"else the first entry",
         R"({"productID": 5, "bundleDetails": [{"bundleProductID": 4, "bundleAppliedQuantity": 4,
             "bundleQuantity": 6}]})",
         4, 6},
        {"missing keys read -1 and fall through to 0 and none", R"({})", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrderItemDetailDto d = OrderItemDetailDto::fromJson(body(c.json));
        EXPECT_EQ(d.effectiveBundleAppliedQuantity(), c.applied);
        EXPECT_EQ(d.effectiveBundleQuantity(), c.quantity);
    }
}

TEST(OrderDetailLine, ReadsCapitalisedKeysAndWritesItsOwnForm) {
    const OrderItemDetailDto d = OrderItemDetailDto::fromJson(body(R"({
        "productID": 44, "productName": "Masala tea", "orderID": "7-12-1001", "orderSubID": 2, "MRP": "40",
        "HSNOrSACCode": "0902", "batchVariantID": 9001, "quantityOrdered": 2.5, "displayQuantityOrdered": 2500,
        "categoryID": 3, "taxIDs": "1,2", "isVoid": "1",
        "modifierArrayList": [{"modifierID": 11, "productID": 601, "modifierPrice": 20, "modifierName": "Cheese"}]})"));
    EXPECT_EQ(d.orderSubID, "2");
    EXPECT_EQ(d.mrp, 40.0);
    EXPECT_EQ(d.hsnOrSacCode, "0902");
    EXPECT_EQ(d.batchVariantId, 9001);
    EXPECT_EQ(d.displayQuantityOrdered, 2500.0);
    EXPECT_EQ(d.isVoid, 1);
    EXPECT_EQ(d.categoryID, 3);
    ASSERT_TRUE(d.modifierArrayList && d.modifierArrayList->size() == 1);
    EXPECT_EQ(d.modifierArrayList->front().modifierName, "Cheese");

    const Json out = d.toJson();
    const std::vector<std::string> keys = keysOf(out);
    // The size is asserted first because the checks below index into the list. The positions pin
    // the order in which the keys are written, not just their presence.
    ASSERT_EQ(keys.size(), 49u);
    EXPECT_EQ(keys[14], "MRP");
    EXPECT_EQ(keys[15], "itemSales");
    EXPECT_EQ(keys[41], "HSNOrSACCode");
    EXPECT_EQ(keys[44], "batchVariantId");
    EXPECT_EQ(keys[47], "modifierArrayList");
    EXPECT_EQ(keys[48], "bundleDetails");
    // Read under batchVariantID but written under batchVariantId, so the output is not a copy of
    // the input's spelling.
    EXPECT_EQ(out["batchVariantId"], 9001);
    EXPECT_FALSE(out.contains("batchVariantID"));
    // displayQuantityOrdered and categoryID were read with values above, so their absence shows
    // that they are left out on writing and not merely empty.
    for (const char* absent : {"displayQuantityOrdered", "displayUnitID", "displayUnitName", "incomeHead", "categoryID",
                               "subCategoryID", "brandID", "manufacturerID"}) {
        EXPECT_FALSE(out.contains(absent)) << absent;
    }
    // The input gave only modifierPrice 20; the written modifier carries that amount as its actual
    // price too.
    EXPECT_EQ(out["modifierArrayList"][0]["modifierActualPrice"], 20.0);
    EXPECT_TRUE(out["bundleID"].is_null());
    EXPECT_TRUE(out["bundleDetails"].is_null());
    // A list that was never sent is written as null, not as an empty array.
    EXPECT_TRUE(OrderItemDetailDto::fromJson(Json::object()).toJson()["modifierArrayList"].is_null());
}

// Modifiers do not share the tolerance of bundleDetails: an object, a non-object element or a text
// in place of the list fails the whole line.
TEST(OrderDetailLine, AModifierListOfTheWrongKindFails) {
    for (const char* json : {R"({"modifierArrayList": {"modifierID": 1}})", R"({"modifierArrayList": [1]})",
                             R"({"modifierArrayList": "none"})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(OrderItemDetailDto::fromJson(body(json)), JsonReadError);
    }
}

// ---- HoldOrder -----------------------------------------------------------

namespace {

CartItem heldLine(qint64 productId, double qty, double price) {
    CartItem c;
    c.productId = productId;
    c.name = QStringLiteral("Item %1").arg(productId);
    c.qty = qty;
    c.price = price;
    c.taxIds = {"1"};
    c.amountDetail = AmountDetail({.total = qty * price, .subtotal = qty * price});
    // As a stored line holds it, so the round trip compares like with like.
    return CartItem::fromJson(c.toJson());
}

// The figures agree with each other: the lines come to 2 × 25 + 1 × 200 = 250, 5 percent of that
// is 12.5, and the total is 262.5. Change a line and the amounts need changing with it.
HoldOrder sampleHeld() {
    const AmountDetail amount({.total = 262.5,
                               .subtotal = 250,
                               .totalTax = 12.5,
                               .taxes = {CalculatedTax{1, 2, "GST", 12.5, 5, "GST 5%", "GST", 250.0, false}}});
    return HoldOrder::order(amount, "TMP-7-12-0003", {heldLine(44, 2, 25), heldLine(45, 1, 200)},
                            QDateTime(QDate(2026, 12, 15), QTime(10, 2, 3, 45)), "ORDER",
                            Json{{"version", 1}, {"loyaltyId", 9}});
}

}  // namespace

TEST(HeldOrder, RoundTrip) {
    const HoldOrder held = sampleHeld();
    const Json out = held.toJson();
    EXPECT_EQ(keysOf(out), (std::vector<std::string>{"orderID", "orderTime", "orderType", "productsList",
                                                     "amountDetail", "isNoInvoiceSale", "restoreMeta"}));
    // A local time is written without a zone suffix, and its 45 milliseconds are padded to three
    // digits.
    EXPECT_EQ(out["orderTime"], "2026-12-15T10:02:03.045");

    // Goes through the text form and a fresh parse, so orderJson() is covered as well as toJson().
    const HoldOrder back = HoldOrder::fromJson(Json::parse(held.orderJson().toStdString()));
    EXPECT_EQ(back.orderID, "TMP-7-12-0003");
    EXPECT_EQ(back.orderTime, held.orderTime);
    EXPECT_EQ(back.orderType, "ORDER");
    ASSERT_EQ(back.productsList.size(), 2u);
    EXPECT_EQ(back.productsList[1].productId, 45);
    EXPECT_EQ(back.productsList[0].qty, 2.0);
    EXPECT_EQ(back.amountDetail.total(), 262.5);
    EXPECT_EQ(back.amountDetail.totalTax(), 12.5);
    EXPECT_FALSE(back.isNoInvoiceSale);
    EXPECT_EQ(back.restoreMeta, held.restoreMeta);
    // Writing the re-read record again also covers the fields that are not compared one by one
    // above.
    EXPECT_EQ(back.toJson(), out);
}

TEST(HeldOrder, ReadingDefaultsAndZones) {
    // The same document serves both halves of the test, so the bad restoreMeta set here is still
    // in place for the second read.
    Json j = sampleHeld().toJson();
    j.erase("orderType");
    j.erase("isNoInvoiceSale");
    j["restoreMeta"] = "not an object";
    HoldOrder back = HoldOrder::fromJson(j);
    EXPECT_EQ(back.orderType, "ORDER");
    EXPECT_FALSE(back.isNoInvoiceSale);
    EXPECT_FALSE(back.restoreMeta);

    j["orderType"] = nullptr;
    j["isNoInvoiceSale"] = true;
    j["orderTime"] = "2026-12-15T04:32:03.000Z";
    back = HoldOrder::fromJson(j);
    EXPECT_EQ(back.orderType, "ORDER");
    EXPECT_TRUE(back.isNoInvoiceSale);
    // QDateTime equality compares instants, so the check after it is what shows that the UTC form,
    // with its Z, survives writing.
    EXPECT_EQ(back.orderTime, QDateTime(QDate(2026, 12, 15), QTime(4, 32, 3), Qt::UTC));
    EXPECT_EQ(back.toJson()["orderTime"], "2026-12-15T04:32:03.000Z");
}

TEST(HeldOrder, AMalformedDocumentFailsTheRead) {
    struct Case {
        const char* name;
        const char* key;
        Json value;
    };
    const std::vector<Case> cases = {
        {"no order id", "orderID", nullptr},
        {"a numeric order id", "orderID", 12},
        {"no time", "orderTime", nullptr},
        {"a time that is not a date", "orderTime", "yesterday"},
        {"lines that are not a list", "productsList", Json::object()},
        {"a line that is not an object", "productsList", Json::array({1})},
        {"no amounts", "amountDetail", nullptr},
        {"amounts that are a list", "amountDetail", Json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sample for each case keeps the replaced key the only fault, so the exception can
        // be put down to that key.
        Json j = sampleHeld().toJson();
        j[c.key] = c.value;
        EXPECT_THROW(HoldOrder::fromJson(j), JsonReadError);
    }
}
