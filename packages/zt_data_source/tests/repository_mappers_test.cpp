/*
 * Checks the mappers that turn parsed server replies and database rows into domain values. Each
 * test builds its input from JSON text or by setting the fields of a row, calls the static mapper
 * and compares the result field by field or as a whole. No simulator, database or locator takes
 * part, so the tests share no state and can run in any order. The cases dwell on what is absent,
 * empty or of the wrong kind, because there each mapper has its own rule: a default, an empty
 * text, -1 or an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "zt_data_source/extensions/inventory_mappers.h"
#include "zt_data_source/extensions/report_mappers.h"
#include "zt_data_source/extensions/settings_device_mappers.h"

using namespace zt_data_source;
using zt_core::Json;

namespace {

// Takes the path a real reply takes, from text through Json to T::fromJson, so a test covers the
// key names of the reply as well as the mapper. Text that is not valid JSON throws and fails the
// test.
template <typename T>
T mapperRecord(const char* json) {
    return T::fromJson(Json::parse(json));
}

// Counts the fields of a list macro at compile time. Each entry expands to +1 whatever its
// arguments, so a list of three entries written after a leading 0 reads 0 +1 +1 +1 and gives 3.
// The two forms differ only in the number of arguments their lists pass.
#define ZT_COUNT_FIELD3(Kind, name, key) +1
#define ZT_COUNT_FIELD2(Type, name) +1

}  // namespace

TEST(PurchaseOrderMappers, TheFirstSummaryIsTheHeaderAndNoneGivesTheEmptyOne) {
    // The first order has two summaries, one line and one payment, and the second has an empty
    // summary list and no other keys. Together they cover both header cases in one reply.
    const auto response = mapperRecord<zt_core::PurchaseOrderDetailResponse>(R"({"purchaseOrder": [
        {"purchaseOrderSummary": [{"purchaseOrderID": "PO-1", "grossBill": 118.5, "vendorName": "Acme"},
                                  {"purchaseOrderID": "PO-2", "grossBill": 5}],
         "purchaseOrderDetail": [{"ID": 3, "productID": 9, "batchVariantID": 4, "productName": "Rice",
                                  "subCategoryID": "12", "mrp": 50.0, "barcode": "not carried"}],
         "purchaseOrderPayment": [{"ID": 8, "paymentType": "CASH", "amount": 100.0, "remarks": "x"}]},
        {"purchaseOrderSummary": []}]})");
    const zt_core::PurchaseOrders orders = PurchaseOrderDetailResponseMapper::toDomain(response);
    ASSERT_EQ(orders.orders.size(), 2u);
    const zt_core::PurchaseOrder& first = orders.orders[0];
    EXPECT_EQ(first.summary.purchaseOrderID, QString("PO-1"));  // the second summary is ignored
    EXPECT_EQ(first.summary.grossBill, 118.5);
    EXPECT_EQ(first.summary.vendorName, QString("Acme"));
    ASSERT_EQ(first.items.size(), 1u);
    // The variant comes from batchVariantID, which is 4 here, and not from the line's ID 3 or its
    // productID 9.
    EXPECT_EQ(first.items[0].variantID, 4);
    EXPECT_EQ(first.items[0].subCategoryID, QString("12"));
    EXPECT_EQ(first.items[0].mrp, 50.0);
    ASSERT_EQ(first.payments.size(), 1u);
    // The extra parentheses are needed because the preprocessor would split the braced value at
    // its commas into several macro arguments. The payment's remarks have no place among the three
    // values compared.
    EXPECT_EQ(first.payments[0], (zt_core::PurchaseOrderPayment{8, "CASH", 100.0}));
    // No summary: the header is all zero and empty, and no lines or payments.
    const zt_core::PurchaseOrder& second = orders.orders[1];
    EXPECT_EQ(second.summary, zt_core::PurchaseOrderSummary{});
    EXPECT_TRUE(second.summary.purchaseOrderID.isEmpty());
    EXPECT_EQ(second.summary.grossBill, 0.0);
    EXPECT_TRUE(second.items.empty());
    EXPECT_TRUE(second.payments.empty());
    // The mapper for a single record must agree with the one for the whole reply, so a change to
    // either that is not made in both shows up here.
    EXPECT_EQ(PurchaseOrderDetailDtoMapper::toDomain(response.purchaseOrder[0]), first);
    EXPECT_TRUE(PurchaseOrderDetailResponseMapper::toDomain({}).orders.empty());
}

TEST(PurchaseOrderMappers, TransferRulesKeepTheirTwoTextsInOrder) {
    // The store and warehouse lists stay plain text: the mapper neither splits them nor drops the
    // empty entry in "12,,15". Whoever reads the ids has to deal with such gaps.
    const auto rules = StockTransferRuleMapper::toDomain(mapperRecord<zt_core::StockTransferRuleResponse>(
        R"({"status": true, "data": [{"sourceID": 1, "destinationStoreIDs": "12,,15", "destinationWarehouseIDs": ""},
                                     {"destinationStoreIDs": "7", "destinationWarehouseIDs": "3"}]})"));
    ASSERT_EQ(rules.items.size(), 2u);
    EXPECT_EQ(rules.items[0].destinationStoreIDs, QString("12,,15"));
    EXPECT_EQ(rules.items[1].destinationWarehouseIDs, QString("3"));
    EXPECT_TRUE(StockTransferRuleMapper::toDomain(
                    mapperRecord<zt_core::StockTransferRuleResponse>(R"({"status": true, "data": []})"))
                    .items.empty());
}

TEST(ReportMappers, RowsAreCopiedInReplyOrder) {
    const auto summary = SalesSummaryMapper::toDomain(mapperRecord<zt_core::SalesSummaryResponse>(
        R"({"data": [{"Sales": 500.0, "cash": 200.0, "ztestore": 120.5}]})"));
    ASSERT_EQ(summary.data.size(), 1u);
    // The reply's key is ztestore while the field is eStore, and Sales starts with a capital where
    // cash does not, so these three checks pin the spelling of the keys.
    EXPECT_EQ(summary.data[0].eStore, 120.5);
    EXPECT_EQ(summary.data[0].cash, 200.0);
    EXPECT_EQ(summary.data[0].sales, 500.0);
    EXPECT_EQ(summary.data[0].card, 0.0);  // a tender missing in the reply
    EXPECT_EQ(summary.data[0].upi, 0.0);

    const auto employees = EmployeeSalesMapper::toDomain(mapperRecord<zt_core::EmployeeSalesResponse>(
        R"({"storeCondition": "SINGLE", "data": [{"storeID": 4, "billingUsername": "asha", "orderCount": 3},
                                                 {"billingUsername": "ravi"}]})"));
    EXPECT_EQ(employees.storeCondition, QString("SINGLE"));
    ASSERT_EQ(employees.data.size(), 2u);
    EXPECT_EQ(employees.data[0].billingUsername, QString("asha"));
    EXPECT_EQ(employees.data[0].orderCount, 3);
    // The second row has a name only. It must still give an item of its own, in second place, and
    // not be skipped for its missing keys.
    EXPECT_EQ(employees.data[1].billingUsername, QString("ravi"));

    const auto makers = ManufacturerMapper::toDomain(mapperRecord<zt_core::ManufacturerResponse>(
        R"({"status": true, "data": [{"manufacturerID": 2, "manufacturerName": "Tata", "isActive": 0}]})"));
    ASSERT_EQ(makers.data.size(), 1u);
    // The domain value shortens manufacturerID and manufacturerName to id and name. The row is
    // kept although its isActive is 0, so the mapper does not filter out inactive makers.
    EXPECT_EQ(makers.data[0].id, 2);
    EXPECT_EQ(makers.data[0].name, QString("Tata"));

    const auto products = ProductSummaryMapper::toDomain(mapperRecord<zt_core::ProductSummaryResponse>(
        R"({"totalOrderCount": 9, "data": [{"productName": "Tea", "netSales": 10.5}]})"));
    ASSERT_EQ(products.data.size(), 1u);
    EXPECT_EQ(products.data[0].productName, QString("Tea"));

    const auto levels = StockLevelMapper::toDomain(mapperRecord<zt_core::StockLevelResponse>(
        R"({"count": 1, "variantList": [{"productID": 5, "inventory": 2.5, "productName": "Salt"}]})"));
    ASSERT_EQ(levels.items.size(), 1u);
    EXPECT_EQ(levels.items[0].productId, 5);
    EXPECT_EQ(levels.items[0].inventory, 2.5);
}

// An empty list is a valid answer for reports and must not throw, unlike the web store replies
// tested further down.
TEST(ReportMappers, AnEmptyRowListGivesAnEmptyResult) {
    EXPECT_TRUE(SalesSummaryMapper::toDomain(mapperRecord<zt_core::SalesSummaryResponse>(R"({"data": []})")).data.empty());
    EXPECT_TRUE(EmployeeSalesMapper::toDomain(mapperRecord<zt_core::EmployeeSalesResponse>(R"({"data": []})")).data.empty());
    EXPECT_TRUE(EntitySalesMapper::toDomain(mapperRecord<zt_core::EntityWiseSalesResponse>(R"({"data": []})")).data.empty());
    EXPECT_TRUE(ProductSummaryMapper::toDomain(mapperRecord<zt_core::ProductSummaryResponse>(R"({"data": []})")).data.empty());
    EXPECT_TRUE(ManufacturerMapper::toDomain(mapperRecord<zt_core::ManufacturerResponse>(R"({"data": []})")).data.empty());
    EXPECT_TRUE(StockLevelMapper::toDomain(mapperRecord<zt_core::StockLevelResponse>(R"({"variantList": []})")).items.empty());
    EXPECT_TRUE(StockMovementMapper::toStockMovement(
                    mapperRecord<zt_core::StockMovementResponse>(R"({"variantList": []})")).items.empty());
}

TEST(ReportMappers, StockMovementNumbersAsTextsAreRead) {
    // One row of the reply with the two numbers it must give. The last text is printed on failure,
    // since the loop would otherwise not tell which row was wrong.
    struct Case {
        const char* row;
        qint64 variantId;
        double stockIn;
        const char* why;
    };
    const Case cases[] = {
        {R"({"variantID": 7.9, "stockIn": "12.50"})", 7, 12.5, "a real id is cut toward zero; a real text is read"},
        {R"({"variantID": "15", "stockIn": "n/a"})", 15, 0.0, "an integer text is read; an unreadable text is 0"},
        {R"({"stockIn": 3})", 0, 3.0, "an absent id is 0; a number is taken as it is"},
        {R"({"variantID": "x", "stockIn": null})", 0, 0.0, "neither reads"},
    };
    for (const Case& c : cases) {
        // Json::array makes the list explicit, so the row ends up as the single element of
        // variantList and exactly one item is expected back.
        const Json reply = {{"variantList", Json::array({Json::parse(c.row)})}};
        const auto movement = StockMovementMapper::toStockMovement(zt_core::StockMovementResponse::fromJson(reply));
        ASSERT_EQ(movement.items.size(), 1u) << c.why;
        EXPECT_EQ(movement.items[0].variantId, c.variantId) << c.why;
        EXPECT_EQ(movement.items[0].stockIn, c.stockIn) << c.why;
    }
}

TEST(SettingsDeviceMappers, AReceiptRowGivesSixtySevenSettingsAndThirtyEightPrinterOptions) {
    // The two counts guard the field lists themselves. A field added to either list changes its
    // count and fails here, as a reminder to look at the mappers and at the numbers in this test.
    EXPECT_EQ(0 ZT_RECEIPT_SETTING_DATA_FIELDS(ZT_COUNT_FIELD3), 67);
    EXPECT_EQ(0 ZT_RECEIPT_SETTING_FIELDS(ZT_COUNT_FIELD2), 38);
    zt_database::ReceiptSettings row;
    row.id = 3;
    row.header = QString("Welcome");
    row.hideInvoiceNoOnBill = true;
    row.showCustomerShippingAddress = true;  // a setting printing does not read
    row.kotLabal = "KOT";
    row.refundInvoiceLabel = "Refund";
    row.refundIDLabel = "RID";
    row.imageLocationOriginal = "https://cdn.example/logo.png";
    // First step of two: the database row becomes the full setting data, and that data is then
    // narrowed to the options used for printing.
    const zt_core::ReceiptSettingData data = ReceiptSettingsMapper::toData(row);
    EXPECT_EQ(data.id, 3);
    EXPECT_EQ(data.header, QString("Welcome"));
    // The footer was never set in the row and stays absent here; it does not turn into an empty
    // text.
    EXPECT_EQ(data.footer, std::nullopt);
    EXPECT_TRUE(data.hideInvoiceNoOnBill);
    EXPECT_TRUE(data.showCustomerShippingAddress);
    EXPECT_EQ(data.refundIDLabel, QString("RID"));
    // The JSON has a key for each of the 67 fields, the absent footer included, so the size does
    // not depend on which settings are filled.
    EXPECT_EQ(data.toJson().size(), 67u);
    EXPECT_EQ(data.toJson().dump().find("logo.png"), std::string::npos);  // the logo address stays behind

    const zt_core::ReceiptSetting options = ReceiptSettingDataMapper::toSetting(data);
    EXPECT_EQ(options.header, QString("Welcome"));
    EXPECT_TRUE(options.hideInvoiceNoOnBill);
    EXPECT_EQ(options.kotLabal, QString("KOT"));
    EXPECT_EQ(options.refundInvoiceLabel, QString("Refund"));
    // Only four fields differ from the defaults. Comparing the whole value proves that the other
    // settings of the row, such as refundIDLabel "RID", leave no trace in the printer options.
    zt_core::ReceiptSetting expected;
    expected.header = QString("Welcome");
    expected.hideInvoiceNoOnBill = true;
    expected.kotLabal = "KOT";
    expected.refundInvoiceLabel = "Refund";
    EXPECT_EQ(options, expected);
}

TEST(SettingsDeviceMappers, AbsentTextsOfPrinterRoutingAndTerminalRows) {
    zt_database::Printer printer;
    printer.printerID = 11;
    printer.printerName = "Counter";
    printer.printerType = "RECEIPT";
    printer.printSize = "80mm";
    printer.isAutomaticPrint = true;
    printer.numberOfPrint = 2;
    printer.address = QString("USB001");
    printer.printerConfigID = 4;
    printer.isActive = true;
    const zt_core::PrinterData data = PrinterMapper::toDomain(printer);
    EXPECT_EQ(data.printerID, 11);
    EXPECT_EQ(data.address, QString("USB001"));
    // The row's absent texts become empty ones, so code that reads the domain value needs no check
    // for absence.
    EXPECT_EQ(data.printerDeviceMeta, QString(""));
    EXPECT_EQ(data.printerModel, QString(""));
    EXPECT_EQ(data.printerConfigID, 4);
    EXPECT_TRUE(data.isActive);

    zt_database::PrinterConfiguration rule;
    rule.id = 2;
    rule.entityType = QString("category");
    rule.remarks = QString("not carried");
    // The routing rule follows the same way: entityType was set and is copied, while the name and
    // the excluded ids were not and come out empty.
    const auto routing = PrinterConfigurationMapper::toDataModel(rule);
    EXPECT_EQ(routing.id, 2);
    EXPECT_EQ(routing.entityType, QString("category"));
    EXPECT_EQ(routing.configurationName, QString(""));
    EXPECT_EQ(routing.excludedIDs, QString(""));

    zt_database::MappedPaymentTerminal terminal;
    terminal.deviceId = 77;
    terminal.deviceName = QString("Front desk");
    terminal.isActive = 1;
    const auto bare = MappedPaymentTerminalMapper::toData(terminal);
    EXPECT_EQ(bare.deviceID, 77);
    // A missing number becomes -1 and not 0, which keeps "not set" apart from an id of 0. Code
    // that uses these two fields has to expect the -1.
    EXPECT_EQ(bare.storeID, -1);
    EXPECT_EQ(bare.paymentProvider, -1);
    EXPECT_EQ(bare.MID, QString(""));
    EXPECT_EQ(bare.TID, QString(""));
    EXPECT_EQ(bare.deviceSerialNumber, std::nullopt);  // may stay absent
    // The same row is filled further and mapped again, which shows that the -1 and the empty texts
    // above came from absence alone.
    terminal.storeId = 4;
    terminal.paymentProvider = 2;
    terminal.mid = QString("M1");
    terminal.deviceSerialNumber = QString("SN-9");
    const auto full = MappedPaymentTerminalMapper::toData(terminal);
    EXPECT_EQ(full.storeID, 4);
    EXPECT_EQ(full.paymentProvider, 2);
    EXPECT_EQ(full.MID, QString("M1"));
    EXPECT_EQ(full.deviceSerialNumber, QString("SN-9"));
}

TEST(SettingsDeviceMappers, WebStoreRepliesUseTheFirstItemAndNoneFails) {
    const auto setting = EStoreSettingMapper::toDomain(mapperRecord<zt_core::EStoreSettingResponse>(
        R"({"status": true, "data": [{"ID": 5, "isActive": 1, "url": "https://shop.example/a"},
                                     {"ID": 6, "isActive": 0, "url": "https://shop.example/b"}]})"));
    // Two items are sent with different ids, flags and addresses, so taking the last one or mixing
    // the two would be noticed.
    EXPECT_EQ(setting.id, 5);
    EXPECT_TRUE(setting.isActive);
    EXPECT_EQ(setting.url, QString("https://shop.example/a"));
    const auto stats = EStoreStatsMapper::toDomain(mapperRecord<zt_core::EStoreStatsResponse>(
        R"({"status": true, "data": [{"totalOrder": 12, "totalInvoice": 10, "totalInvoiceAmount": 4500}]})"));
    EXPECT_EQ(stats.totalOrder, 12);
    EXPECT_EQ(stats.totalInvoiceAmount, 4500);
    // With no item there is nothing to fall back on: the mapper throws std::out_of_range and does
    // not return a setting of zeros. A caller has to be ready for that exception.
    EXPECT_THROW(EStoreSettingMapper::toDomain(mapperRecord<zt_core::EStoreSettingResponse>(R"({"data": []})")),
                 std::out_of_range);
    EXPECT_THROW(EStoreStatsMapper::toDomain(mapperRecord<zt_core::EStoreStatsResponse>(R"({"data": []})")),
                 std::out_of_range);
}
