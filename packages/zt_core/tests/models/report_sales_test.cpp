/*
 * These tests pin the JSON bodies of the sales report requests and the way the replies are read,
 * written and turned into report rows. A reply goes through fromJson into a response holding DTO
 * rows, and for the entity report fromDto then makes items with a key order of their own. The
 * models differ in strictness: some turn an unreadable value into 0 or an empty list, others throw
 * JsonReadError. The tables of cases record which rule applies where, so a change to a shared
 * reader may show up in several tests.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/report/employee_sales_report.h"
#include "zt_core/models/report/entity_wise_sales_report.h"
#include "zt_core/models/report/product_sales_report.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

using zt_testing::keysOf;

}  // namespace

// The requests mark a missing filter in different ways: -1, "ALL", "All", an empty text or null.
// The exact text is compared, so changing a default changes what is sent.
TEST(SalesReportRequests, BodiesKeepTheirKeyOrderAndDefaults) {
    EXPECT_EQ(ProductSalesRequest{}.toJson().dump(),
              R"({"fromDate":"","toDate":"","storeID":"","category":-1,"manufacturerID":-1,"brand":-1,)"
              R"("regionID":"ALL","userID":"","showRawProductsOnly":false,"billingUsername":"All"})");

    SalesSummaryRequest summary;
    summary.fromDate = "2024-01-05 00:00:00.000";
    summary.toDate = "2024-01-05 23:59:59.999";
    // The store is a number in this request but a text in the employee request below, hence 12
    // here and "12" there.
    summary.storeID = 12;
    summary.userID = "asha";
    EXPECT_EQ(summary.toJson().dump(), R"({"fromDate":"2024-01-05 00:00:00.000","toDate":"2024-01-05 23:59:59.999",)"
                                       R"("storeID":12,"userID":"asha","deviceID":null})");
    summary.deviceID = "All";
    EXPECT_EQ(summary.toJson()["deviceID"], "All");

    EntitySalesRequest entity;
    entity.entityType = "PRODUCT";
    // An empty text is not the same as unset: channelID goes out as "" while the untouched fields
    // go out as null.
    entity.channelID = "";
    EXPECT_EQ(entity.toJson().dump(),
              R"({"fromDate":null,"toDate":null,"entityType":"PRODUCT","storeID":null,"regionID":null,)"
              R"("salesType":null,"departmentID":null,"counterID":null,"channelID":"","userID":null})");

    EmployeeSalesRequest employee{"2024-01-01", "2024-01-31", "12"};
    EXPECT_EQ(employee.toJson().dump(), R"({"fromDate":"2024-01-01","toDate":"2024-01-31","storeID":"12"})");
}

// A column has several accepted spellings, and being present is not enough to win. With "n/a"
// under bankTransfer and "12" under banktransfer the result is 12; if no spelling reads as a
// number the column is 0.
TEST(SalesSummaryReply, APaymentColumnTakesTheFirstSpellingThatReadsAsANumber) {
    const struct {
        const char* row;
        double bankTransfer;
    } cases[] = {
        {R"({"bankTransfer": "n/a", "banktransfer": "12"})", 12},  // the first key is there but does not read
        {R"({"bankTransfer": 3, "banktransfer": "12"})", 3},
        {R"({"bank_transfer": 4.5})", 4.5},
        {R"({"bankxfer": null, "bankXfer": "7"})", 7},
        {R"({"bankTransfer": "n/a"})", 0},
    };
    for (const auto& c : cases) {
        const SalesSummaryDto dto = SalesSummaryDto::fromJson(Json::parse(c.row));
        EXPECT_EQ(dto.bankTransfer, c.bankTransfer) << c.row;
        const Json written = dto.toJson();
        EXPECT_EQ(written["bankTransfer"], c.bankTransfer) << c.row;
        // Whatever spelling was read, only the one name is written, so a rewritten row no longer
        // shows which key it came from.
        EXPECT_FALSE(written.contains("banktransfer")) << c.row;
    }
    const SalesSummaryDto other = SalesSummaryDto::fromJson(
        Json::parse(R"({"bankussd": "2", "vodevevazaza": 9, "paywithpaga": "1.25", "duro": 5})"));
    EXPECT_EQ(other.bankUssd, 2);
    // Two spellings of this column are readable here, and paywithpaga (1.25) wins over duro (5).
    EXPECT_EQ(other.payWithDuro, 1.25);
}

TEST(SalesSummaryReply, TheThirtyEightRealsRoundTrip) {
    // A default row supplies the full key set, so the test need not list the columns by hand.
    Json row = SalesSummaryDto{}.toJson();
    ASSERT_EQ(row.size(), 38u);
    double value = 0.5;
    // Each column gets a different value (1.75, 3.0, 4.25 and so on up to 48.0), so two swapped
    // columns would be noticed. Steps of 1.25 are exact in binary, which keeps the printed text
    // stable.
    for (auto it = row.begin(); it != row.end(); ++it) it.value() = (value += 1.25);
    const Json reply{{"data", Json::array({row})}};
    EXPECT_EQ(SalesSummaryResponse::fromJson(reply).toJson().dump(), reply.dump());
    EXPECT_EQ(keysOf(row).back(), "payWithDuro");

    // A null list reads as no rows, while an object, a text or a list with a non-object throws.
    EXPECT_TRUE(SalesSummaryResponse::fromJson(Json::parse(R"({"data": null})")).data.empty());
    for (const char* bad : {R"({"data": {}})", R"({"data": [1]})", R"({"data": "x"})"}) {
        EXPECT_THROW(SalesSummaryResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

TEST(EntityWiseSalesReply, RowsReadLenientlyAndWriteAnAbsentBatchAsNull) {
    const EntityWiseSalesDto dto = EntityWiseSalesDto::fromJson(Json::parse(
        R"({"variantID": 12.9, "batchVariantID": null, "MRP": "45.50", "productName": 7, "brandID": "x",
            "categoryID": " 4 ", "incomeHead": "2.5"})"));
    // The fraction is cut off, not rounded: 12.9 gives 12.
    EXPECT_EQ(dto.variantID, 12);
    // This id is optional, so null stays absent, where the other ids checked here fall back to 0.
    EXPECT_FALSE(dto.batchVariantID);
    EXPECT_EQ(dto.MRP, 45.5);
    EXPECT_EQ(dto.productName, QString("7"));
    EXPECT_EQ(dto.brandID, 0) << "what does not read gives 0";
    // Spaces around the digits do not stop a text from being read.
    EXPECT_EQ(dto.categoryID, 4);
    EXPECT_EQ(dto.incomeHead, 0) << "a text must be an integer";
    EXPECT_EQ(dto.productID, 0) << "absent gives 0";
    const Json written = dto.toJson();
    ASSERT_TRUE(written.contains("batchVariantID"));
    EXPECT_TRUE(written["batchVariantID"].is_null());
    EXPECT_EQ(written.size(), 52u);
    EXPECT_EQ(EntityWiseSalesDto::fromJson(Json::parse(R"({"batchVariantID": 8.2})")).batchVariantID, 8);
}

// The rows are looked for in data, then in data.data. If neither is a list the result is empty and
// nothing throws, so a malformed reply looks the same as one without sales.
TEST(EntityWiseSalesReply, RowsSitUnderDataOrOneLevelDeeper) {
    const struct {
        const char* reply;
        std::size_t rows;
    } cases[] = {
        {R"({"data": [{"variantID": 1}, {"variantID": 2}]})", 2},
        {R"({"data": {"data": [{"variantID": 1}]}})", 1},
        {R"({"data": {}})", 0},
        {R"({"data": 5})", 0},
        {R"({"data": {"data": "x"}})", 0},
        {R"({})", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EntityWiseSalesResponse::fromJson(Json::parse(c.reply)).data.size(), c.rows) << c.reply;
    }
    // Once a list is found its elements are checked: one non-object fails the whole read, and the
    // good row before it is not returned.
    EXPECT_THROW(EntityWiseSalesResponse::fromJson(Json::parse(R"({"data": [{"variantID": 1}, 2]})")),
                 JsonReadError);
    const Json reply = Json::parse(R"({"data": [{"variantID": 3}]})");
    const Json written = EntityWiseSalesResponse::fromJson(reply).toJson();
    // A row sent with one key is written with all of its keys, so the second write is compared
    // with the first and not with the reply.
    EXPECT_EQ(EntityWiseSalesResponse::fromJson(written).toJson().dump(), written.dump());
}

TEST(EntityWiseSalesReport, TheReportRowWritesTheProductBeforeTheBatch) {
    const EntityWiseSalesDto dto = EntityWiseSalesDto::fromJson(
        Json::parse(R"({"variantID": 5, "batchVariantID": 6, "batchVariantName": "B1", "productID": 7,
                        "productName": "Tea", "soldIn": "kg", "ATV": 2.5})"));
    const EntityWiseSalesItem item = EntityWiseSalesItem::fromDto(dto);
    const std::vector<std::string> keys = keysOf(item.toJson());
    // Taking seven keys covers the stretch where the order matters, from the product and batch
    // pairs to the columns after them. The row must have at least seven keys for this range to be
    // valid.
    const std::vector<std::string> head(keys.begin(), keys.begin() + 7);
    EXPECT_EQ(head, (std::vector<std::string>{"variantID", "productID", "productName", "batchVariantID",
                                               "batchVariantName", "soldIn", "categoryID"}));
    EXPECT_EQ(item.toJson()["ATV"], 2.5);
    EXPECT_EQ(item.batchVariantID, 6);
    // The outer braces build the report and the inner ones its list of items.
    const EntityWiseSales report{{item}};
    EXPECT_EQ(report.toJson()["data"][0].dump(), item.toJson().dump());
    // An absent batch must survive the step from DTO to item as null and not turn into 0, which
    // would look like an id.
    EXPECT_TRUE(EntityWiseSalesItem::fromDto(EntityWiseSalesDto{}).toJson()["batchVariantID"].is_null());
}

TEST(ProductAndEmployeeReplies, ListsAndStrictTexts) {
    const Json reply = Json::parse(R"({"totalOrderCount": 4, "avgProductQty": 1.5, "avgOrderValue": 20,
        "totalRegularQty": 6, "data": [{"productID": 1, "productName": "Tea", "inventryLevel": "3"}]})");
    const ProductSummaryResponse products = ProductSummaryResponse::fromJson(reply);
    ASSERT_EQ(products.data.size(), 1u);
    // The key is spelled this way in the reply, so correcting the spelling on the reading side
    // would lose the value.
    EXPECT_EQ(products.data[0].inventryLevel, 3.0);
    const Json written = products.toJson();
    EXPECT_EQ(ProductSummaryResponse::fromJson(written).toJson().dump(), written.dump());
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"totalOrderCount", "avgProductQty", "avgOrderValue",
                                                          "totalRegularQty", "data"}));
    EXPECT_THROW(ProductSummaryResponse::fromJson(Json::parse(R"({"data": {}})")), JsonReadError);

    const EmployeeSalesResponse employees = EmployeeSalesResponse::fromJson(Json::parse(
        R"({"status": true, "message": "ok", "storeCondition": "SINGLE",
            "data": [{"storeID": 2, "billingUsername": "asha", "orderCount": "3", "ATV": "12.5"}]})"));
    EXPECT_EQ(employees.storeCondition, QString("SINGLE"));
    ASSERT_EQ(employees.data.size(), 1u);
    EXPECT_EQ(employees.data[0].orderCount, 3);
    EXPECT_EQ(employees.data[0].ATV, 12.5);
    // Null leaves the condition unset, which hasMultipleStores treats like a single store.
    EXPECT_FALSE(EmployeeSalesResponse::fromJson(Json::parse(R"({"storeCondition": null})")).storeCondition);
    // Texts are strict here: a number for storeCondition throws, while the entity rows above turn
    // a productName of 7 into "7".
    for (const char* bad : {R"({"storeCondition": 1})", R"({"message": {}})", R"({"data": 3})",
                            R"({"data": [1]})"}) {
        EXPECT_THROW(EmployeeSalesResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

// Only an absent condition or the exact text "SINGLE" means one store. The comparison respects
// case and does not treat an empty text as absent, so "single" and "" both count as multiple.
TEST(ReportSalesModels, EmployeeSalesHasMultipleStoresUnlessTheConditionIsSingleOrAbsent) {
    const std::vector<std::pair<std::optional<QString>, bool>> cases{
        {std::nullopt, false}, {QString("SINGLE"), false}, {QString("MULTIPLE"), true}, {QString(""), true},
        {QString("single"), true}};
    for (const auto& [condition, multiple] : cases) {
        EmployeeSales sales;
        sales.storeCondition = condition;
        EXPECT_EQ(sales.hasMultipleStores(), multiple) << condition.value_or("absent").toStdString();
    }
}
