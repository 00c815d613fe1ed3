/*
 * These tests follow report replies from JSON to the rows a report uses, in two steps: fromJson
 * builds a DTO or response, then fromResponse or fromDto builds plain items. The steps divide the
 * work differently. Stock movement DTOs keep the raw JSON values and convert them only when items
 * are made, whereas stock level and summary replies are already converted or checked while being
 * read. Missing and unreadable figures mostly end as 0, so the cases matter for telling a true
 * zero from a fallback.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zt_core/models/catalogue/manufacturer_response.h"
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/models/report/stock_level_report.h"
#include "zt_core/models/report/stock_movement_report.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

TEST(StockReports, StockLevelBodyReplyAndRows) {
    StockLevelRequest request{"12", "STORE"};
    EXPECT_EQ(request.toJson().dump(), R"({"sourceID":"12","sourceType":"STORE"})");

    // Braces around one key and value pair make a JSON object, so this reply has a count but no
    // list. A missing list and a null one both give no rows.
    EXPECT_TRUE(StockLevel::fromResponse(StockLevelResponse::fromJson(Json{{"count", 0}})).items.empty());
    EXPECT_TRUE(StockLevelResponse::fromJson(Json{{"variantList", nullptr}}).variantList.empty());
    // Any other kind is refused here, unlike in the stock movement reply below, where it gives an
    // empty list.
    EXPECT_THROW(StockLevelResponse::fromJson(Json::parse(R"({"variantList":{}})")), JsonReadError);
    EXPECT_THROW(StockLevelResponse::fromJson(Json::parse(R"({"variantList":[1]})")), JsonReadError);

    // Adjacent string literals join into one, so the body is a single JSON text. The second row
    // has only an id, to show what the missing keys become.
    const StockLevelResponse reply = StockLevelResponse::fromJson(Json::parse(
        R"({"count":"2","variantList":[{"productID":5,"inventory":"2.5","inventoryCost":10,"barcode":"B1","sku":"S1",)"
        R"("productName":"Tea","unitName":"Kg","categoryName":"Drinks","brandName":"Leaf","enableProductGroup":1},)"
        R"({"productID":6}]})"));
    EXPECT_EQ(reply.count, 2);
    const Json written = reply.toJson();
    EXPECT_EQ(zt_testing::keysOf(written), (std::vector<std::string>{"count", "variantList"}));
    EXPECT_EQ(written["variantList"].size(), 2u);
    const StockLevel level = StockLevel::fromResponse(reply);
    ASSERT_EQ(level.items.size(), 2u);
    // The whole row is compared at once, and the values follow the order of the struct's members.
    // Inserting a member in the middle would shift them. The number 1 for enableProductGroup reads
    // as true.
    EXPECT_EQ(level.items[0], (StockLevelItem{5, 2.5, 10, "B1", "S1", "Tea", "Kg", "Drinks", "Leaf", true}));
    EXPECT_EQ(level.items[1].productId, 6);
    EXPECT_FALSE(level.items[1].isEnableProductGroup);
}

TEST(StockReports, StockMovementBodyReplyAndRows) {
    // The store id is used twice: as "STORE_12" for the source and as the text "12" for the source
    // id. Without a store both become "ALL".
    EXPECT_EQ(StockMovementRequest::forStore("2025-03-01", "2025-03-02", 12).toJson().dump(),
              R"({"fromDate":"2025-03-01","toDate":"2025-03-02","source":"STORE_12","sourceID":"12"})");
    EXPECT_EQ(StockMovementRequest::forStore("2025-03-01", "2025-03-01", std::nullopt).toJson().dump(),
              R"({"fromDate":"2025-03-01","toDate":"2025-03-01","source":"ALL","sourceID":"ALL"})");

    // An object or a text in place of the list is taken as no rows, so a caller cannot tell a
    // malformed reply from an empty report.
    for (const char* empty : {R"({})", R"({"variantList":null})", R"({"variantList":{"a":{}}})",
                              R"({"variantList":"x"})"}) {
        EXPECT_TRUE(StockMovementResponse::fromJson(Json::parse(empty)).variantList.empty()) << empty;
    }
    // The values are mixed on purpose, with numbers, numeric texts, null, a word, a boolean and a
    // list. The body has no spaces and keeps the writer's key order, because its text is compared
    // as it stands.
    const char* body = R"({"variantList":[{"variantID":101.9,"productID":"7","stockOrder":3,"productName":"Tea",)"
                       R"("barcode":"B","brandName":"Leaf","sku":"S","unitName":"Kg","variantName":"Green",)"
                       R"("avgCost":null,"stockIn":"12.5","stockTransfer":-2,"stockValidation":1,"stockOut":4.25,)"
                       R"("stockOpening":"abc","stockNet":true,"stockClosing":6,"stockClosingCost":"60.5",)"
                       R"("itr":0.5,"dsi":"30","avgStockLevel":[1]}]})";
    const StockMovementResponse reply = StockMovementResponse::fromJson(Json::parse(body));
    EXPECT_EQ(reply.toJson().dump(), body);  // values as sent
    // A default DTO still writes its 21 keys, with null for a value that was never set.
    EXPECT_EQ(zt_testing::keysOf(StockMovementItemDto{}.toJson()).size(), 21u);
    EXPECT_EQ(StockMovementItemDto{}.toJson()["variantID"].dump(), "null");

    // Only here do the raw values become numbers, so reply still holds what was sent after the
    // conversion.
    const StockMovement movement = StockMovement::fromResponse(reply);
    ASSERT_EQ(movement.items.size(), 1u);
    const StockMovementItem& row = movement.items[0];
    // The fraction is dropped, so 101.9 gives 101.
    EXPECT_EQ(row.variantId, 101);
    EXPECT_EQ(row.productId, 7);
    EXPECT_EQ(row.variantName, "Green");
    EXPECT_EQ(row.avgCost, 0.0);
    EXPECT_EQ(row.stockIn, 12.5);
    EXPECT_EQ(row.stockTransfer, -2.0);
    EXPECT_EQ(row.stockOut, 4.25);
    EXPECT_EQ(row.stockOpening, 0.0);
    // A boolean is not taken as a number: true gives 0, not 1. The word in stockOpening and the
    // list in avgStockLevel fall back in the same way.
    EXPECT_EQ(row.stockNet, 0.0);
    EXPECT_EQ(row.stockClosingCost, 60.5);
    EXPECT_EQ(row.dsi, 30.0);
    EXPECT_EQ(row.avgStockLevel, 0.0);

    struct IdCase {
        Json value;
        qint64 id;
    };
    // Cutting goes toward zero, so -3.7 gives -3, where rounding down would give -4. A text must
    // be a whole number: "12" reads as 12, but "12.5" gives 0 and not 12.
    for (const IdCase& c : std::vector<IdCase>{{-3.7, -3}, {"12", 12}, {"12.5", 0}, {nullptr, 0}, {true, 0},
                                               {Json::array(), 0}}) {
        StockMovementItemDto dto;
        // The raw field takes a JSON value of any kind, so the conversion can be tested without
        // parsing a reply.
        dto.variantID = c.value;
        EXPECT_EQ(dto.toItem().variantId, c.id) << c.value.dump();
    }
}

// The DTO settles which spelling counts, and the item then renames some columns: onlinewallet ends
// in wallet, ztestore in eStore and taxes in totalTax.
TEST(SalesReportRows, SummaryTenderSpellingsAndUnreadableValues) {
    const SalesSummaryItem spelled = SalesSummaryItem::fromDto(SalesSummaryDto::fromJson(
        Json::parse(R"({"banktransfer":100,"Sales":"250.5","cash":"abc","nocharge":3,"onlinewallet":4,)"
                    R"("creditPayment":5,"Loyalty":6,"ztestore":7,"averageTransactionValue":8.5,"taxes":9})")));
    EXPECT_EQ(spelled.bankTransfer, 100.0);
    EXPECT_EQ(spelled.sales, 250.5);
    EXPECT_EQ(spelled.cash, 0.0);
    EXPECT_EQ(spelled.noCharge, 3.0);
    EXPECT_EQ(spelled.wallet, 4.0);
    EXPECT_EQ(spelled.creditSales, 5.0);
    EXPECT_EQ(spelled.loyalty, 6.0);
    EXPECT_EQ(spelled.eStore, 7.0);
    EXPECT_EQ(spelled.avgTransactionValue, 8.5);
    EXPECT_EQ(spelled.totalTax, 9.0);

    // Each row fills one of the three columns and expects 0 in the other two, so a spelling
    // assigned to the wrong column fails as well.
    struct Case {
        const char* row;
        double bankTransfer;
        double bankUssd;
        double payWithDuro;
    };
    // An unreadable or null spelling is passed over: "x" under bankTransfer lets bank_transfer
    // supply 2, and a null duro lets duroPayment supply 9.
    const Case cases[] = {
        {R"({"bankTransfer":1,"banktransfer":2})", 1, 0, 0},
        {R"({"bankTransfer":"x","bank_transfer":2})", 2, 0, 0},
        {R"({"bankxfer":"3.5","bankXfer":4})", 3.5, 0, 0},
        {R"({"vodevevazaza":5,"bank_ussd":6})", 0, 5, 0},
        {R"({"pagapayment":7,"pay_with_duro":8})", 0, 0, 7},
        {R"({"duro":null,"duroPayment":9})", 0, 0, 9},
    };
    for (const Case& c : cases) {
        const SalesSummaryItem item = SalesSummaryItem::fromDto(SalesSummaryDto::fromJson(Json::parse(c.row)));
        EXPECT_EQ(item.bankTransfer, c.bankTransfer) << c.row;
        EXPECT_EQ(item.bankUssd, c.bankUssd) << c.row;
        EXPECT_EQ(item.payWithDuro, c.payWithDuro) << c.row;
    }
    // Comparing with a default item covers every column that its equality looks at, so a column
    // whose fallback differed from the item's default would fail here.
    EXPECT_EQ(SalesSummaryItem::fromDto(SalesSummaryDto::fromJson(Json::object())), SalesSummaryItem{});
}

TEST(SalesReportRows, EmployeeProductAndManufacturerRowsDropTheirIds) {
    const EmployeeSalesItem employee = EmployeeSalesItem::fromDto(EmployeeSalesDto::fromJson(Json::parse(
        R"({"storeID":4,"storeName":"Main","billingUsername":"asha","orderCount":"3","ProductCount":5.5,"ATV":"12.25","UPT":2})")));
    EXPECT_EQ(employee.storeName, "Main");
    EXPECT_EQ(employee.billingUsername, "asha");
    EXPECT_EQ(employee.orderCount, 3);
    // JSON keys are case-sensitive and this one starts with a capital, so the case must be kept in
    // the reader.
    EXPECT_EQ(employee.ProductCount, 5.5);
    EXPECT_EQ(employee.ATV, 12.25);
    EXPECT_EQ(employee.UPT, 2.0);
    // A column that was not sent gives 0, and a missing text such as the product's barcode below
    // gives an empty one.
    EXPECT_EQ(employee.voidSales, 0.0);

    const ProductSummaryItem product = ProductSummaryItem::fromDto(ProductSummaryDto::fromJson(Json::parse(
        R"({"productID":9,"productName":"Tea","category":"Drinks","inventryLevel":"4","avgProfitPerVariant":1.5})")));
    EXPECT_EQ(product.productName, "Tea");
    EXPECT_EQ(product.category, "Drinks");
    EXPECT_EQ(product.inventryLevel, 4.0);
    EXPECT_EQ(product.avgProfitPerVariant, 1.5);
    EXPECT_EQ(product.barcode, "");

    const ManufacturerItem maker =
        ManufacturerItem::fromDto(ManufacturerDto::fromJson(Json::parse(R"({"manufacturerID":"8","manufacturerName":"Acme","isActive":0})")));
    // The item uses shorter names than the reply: manufacturerID, sent as the text "8", becomes
    // the number id.
    EXPECT_EQ(maker.id, 8);
    EXPECT_EQ(maker.name, "Acme");
}
