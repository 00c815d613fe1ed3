#include <gtest/gtest.h>

#include <QDateTime>

#include "catalogue_samples.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/batch_variant_response.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_product_dto.h"
#include "zt_core/models/inventory/stock_level_sheet_records.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/utils/date_time_utils.h"

using namespace zt_core;
using catalogue_test::keysOf;

namespace {

NewStockItem inventoryStockLine(qint64 productId, double subId) {
    NewStockItem line;
    line.productID = productId;
    line.quantity = 2;
    line.productActualPrice = 10;
    line.orderSubID = subId;
    line.itemSales = 20;
    line.productName = "Tea";
    line.status = "APPROVED";
    line.costPrice = 5;
    return line;
}

// Sets a fixed clock for the life of the object.
struct InventoryStockClock {
    InventoryStockClock() {
        DateTimeUtils::setClock([] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15)); });
    }
    ~InventoryStockClock() { DateTimeUtils::setClock({}); }
};

}  // namespace

TEST(InventoryBatchVariant, ReadsTheIdsAsNumbersOnlyAndTheTextsNeverNull) {
    const BatchVariant v = BatchVariant::fromJson(Json{{"id", 5.9}, {"productId", nullptr}});
    EXPECT_EQ(v.id, 5);
    EXPECT_EQ(v.productId, 0);
    EXPECT_EQ(v.name, "");
    EXPECT_EQ(v.mrp, 0);
    EXPECT_EQ(v.serialNumber, QString());
    EXPECT_EQ(v.attribute20, QString());
    EXPECT_EQ(BatchVariant::fromJson(Json::object()).id, 0) << "absent: a variant made on the till";
    for (const Json& wrong : {Json("5"), Json(true), Json::array()}) {
        EXPECT_THROW(BatchVariant::fromJson(Json{{"id", wrong}}), JsonReadError) << wrong.dump();
        EXPECT_THROW(BatchVariant::fromJson(Json{{"productId", wrong}}), JsonReadError) << wrong.dump();
    }
}

TEST(InventoryBatchVariant, AStockInVariantWritesThirtyThreeKeysTwentySixOfThemNull) {
    const Json j = BatchVariant::stockIn(7, "B-1").toJson();
    ASSERT_EQ(j.size(), 33u);
    EXPECT_TRUE(j.dump().starts_with(
        R"({"id":7,"productId":0,"name":"B-1","inventory":0.0,"mrp":0.0,"sellingPrice":0.0,"costPrice":0.0,"serialNumber":null,)"))
        << j.dump();
    int nulls = 0;
    for (const auto& item : j.items()) nulls += item.value().is_null();
    EXPECT_EQ(nulls, 26);
    EXPECT_EQ(keysOf(j).back(), "attribute20");
    EXPECT_EQ(BatchVariant::fromJson(j).toJson().dump(),
              BatchVariant::fromJson(BatchVariant::fromJson(j).toJson()).toJson().dump());
}

TEST(InventoryBatchVariant, GetByKeyGivesTheAmountsAsTextAndNothingForTheIds) {
    BatchVariant v = BatchVariant::stockIn(7, "B-1");
    v.mrp = 100;
    v.sellingPrice = 12.5;
    v.attribute3 = "Red";
    const struct {
        const char* key;
        std::optional<QString> value;
    } cases[] = {
        {"mrp", QString("100.0")},
        {"sellingPrice", QString("12.5")},
        {"attribute3", QString("Red")},
        {"barcode", std::nullopt},  // held as null
        {"name", std::nullopt},
        {"id", std::nullopt},
        {"productId", std::nullopt},
        {"MRP", std::nullopt},  // keys are case-sensitive
        {"attribute21", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(v.getByKey(c.key), c.value) << c.key;
}

TEST(InventoryBatchVariant, AStoredTextThatIsNoObjectIsNoVariant) {
    EXPECT_FALSE(BatchVariant::fromStoredText(std::nullopt));
    EXPECT_FALSE(BatchVariant::fromStoredText(QString()));
    EXPECT_FALSE(BatchVariant::fromStoredText(QString("[1]")));
    EXPECT_FALSE(BatchVariant::fromStoredText(QString("{not json")));
    EXPECT_EQ(BatchVariant::fromStoredText(QString(R"({"id":3,"name":"B"})"))->name, "B");
}

TEST(InventoryBatchVariantDownload, StockAndPricesAreTextsAndPeriodsWholeNumbers) {
    const BatchVariantDTO row = BatchVariantDTO::fromJson(
        Json{{"MRP", 45}, {"inventory", nullptr}, {"returnPeriod", "30"}, {"exchangePeriod", 30.0}, {"costPerUnit", "2.5"}});
    EXPECT_EQ(row.MRP, "45");
    EXPECT_EQ(row.inventory, "");
    EXPECT_EQ(row.returnPeriod, 30);
    EXPECT_EQ(row.exchangePeriod, -1);
    EXPECT_EQ(row.costPerUnit, 2.5);
    const Json written = row.toJson();
    EXPECT_EQ(written.size(), 43u);
    EXPECT_FALSE(written.contains("attribute3"));
    EXPECT_EQ(keysOf(written)[13], "MRP");
    EXPECT_EQ(keysOf(written).back(), "costPerUnit");
    EXPECT_EQ(BatchVariantDTO::fromJson(written).toJson().dump(), written.dump());
}

TEST(InventoryBatchVariantDownload, TheAnswerNeedsItsDataList) {
    EXPECT_THROW(BatchVariantResponse::fromJson(Json{{"status", true}}), JsonReadError);
    EXPECT_THROW(BatchVariantResponse::fromJson(Json{{"data", Json::object()}}), JsonReadError);
    EXPECT_THROW(BatchVariantResponse::fromJson(Json{{"data", Json::array({1})}}), JsonReadError);
    const BatchVariantResponse empty = BatchVariantResponse::fromJson(Json{{"status", true}, {"data", Json::array()}});
    EXPECT_TRUE(empty.status);
    EXPECT_TRUE(empty.data.empty());
    EXPECT_EQ(empty.toJson().dump(), R"({"status":true,"data":[]})");
}

TEST(InventoryStockTransaction, APlainStockInWritesAllFiftySixKeysInOrder) {
    InventoryStockClock clock;
    StockTransactionInputs in;
    in.destinationID = 4;
    in.destinationType = "STORE";
    in.deviceID = "D-9";
    in.idempotencyKey = "91714535815000";
    in.grossBill = 40;
    in.netBill = 38.5;
    in.rounding = 40;
    in.totalCost = 40;
    in.discountValue = 1.5;
    in.taxes = 3;
    in.remarks = "shelf";
    in.posDate = "2024-05-01";
    in.sourceID = 4;
    in.sourceName = "Main";
    in.sourceType = "STORE";
    in.timezone = "Asia/Kolkata";
    in.transactionProducts = {inventoryStockLine(11, 1)};
    in.user = 8;
    in.userName = "asha";
    const Json j = StockTransaction::stockInRequest(in).toJson();
    EXPECT_EQ(
        j.dump(),
        R"({"adjustment":null,"amountDue":null,"amountLeft":null,"amountPaid":null,"currency":null,)"
        R"("destinationID":4,"destinationType":"STORE","deviceID":"D-9","discountValue":1.5,"discrepancyProducts":[],)"
        R"("draftMode":null,"emails":null,"expectedDeliveryDate":null,"freightCharge":null,"fulfillmentStatus":null,)"
        R"("grossBill":40.0,"idempotencyKey":"91714535815000","invoiceDate":null,"invoiceNumber":"","netBill":38.5,)"
        R"("numReceiptPrints":null,"orderCreationTimeLocal":"2024-05-01 09:30:15","orderRemarks":"shelf",)"
        R"("parentID":null,"paymentList":null,"paymentStatus":null,"posDate":"2024-05-01","productsList":null,)"
        R"("purchaseOrderID":null,"purchaseOrderSubID":null,"remarks":"shelf","requisitionID":null,"rounding":40.0,)"
        R"("shipment":null,"shipmentMode":null,"sourceID":4,"sourceName":"Main","sourceType":"STORE",)"
        R"("status":"APPROVED","taxes":3.0,"timezone":"Asia/Kolkata","totalCost":40.0,"totalItemNumber":1,)"
        R"("transactionID":-2,"transactionIDForChild":null,"transactionIDForParent":null,"transactionProducts":[)"
        R"({"productID":11,"variantID":11,"quantity":2.0,"quantityOrdered":2.0,"newQuantity":2.0,)"
        R"("productActualPrice":10.0,"orderSubID":1.0,"itemSales":20.0,"productValue":0.0,"productName":"Tea",)"
        R"("batchVariantID":null,"batchVariantName":null,"priceIncludesTaxes":false,"discountValues":0.0,)"
        R"("taxableValue":0.0,"unitID":1,"status":"APPROVED","costPrice":5.0,"purchaseOrderSubID":null}],)"
        R"("transactionTimeLocal":"2024-05-01 09:30:15","transactionType":"STOCK_IN","user":8,"userName":"asha",)"
        R"("vendorAccountID":null,"vendorAccountName":null,"vendorBillID":null,"vendorID":null,"vendorName":""})");
    ASSERT_EQ(j.size(), 56u);
    std::vector<std::string> sorted = keysOf(j);
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, keysOf(j)) << "the keys go in alphabetical order";
}

TEST(InventoryStockTransaction, TheReceivedDocumentIsNamedOnlyOnItsOwnKey) {
    InventoryStockClock clock;
    StockTransactionInputs in;
    in.transactionProducts = {inventoryStockLine(11, 1), inventoryStockLine(12, 2), inventoryStockLine(13, 3)};
    in.transactionIDForParent = 812;
    in.transactionType = StockTransactionType::stockTransfer;
    in.vendorID = 31;
    in.invoiceNumber = "INV-7";
    in.invoiceDate = "2024-05-01T00:00:00.000";
    const Json j = StockTransaction::stockInRequest(in).toJson();
    EXPECT_EQ(j["transactionIDForParent"], 812);
    EXPECT_TRUE(j["purchaseOrderID"].is_null());
    EXPECT_TRUE(j["requisitionID"].is_null());
    EXPECT_EQ(j["totalItemNumber"], 3);
    EXPECT_EQ(j["transactionProducts"][0]["orderSubID"].dump() + j["transactionProducts"][1]["orderSubID"].dump() +
                  j["transactionProducts"][2]["orderSubID"].dump(),
              "1.02.03.0");
    EXPECT_EQ(j["transactionType"], "STOCK_TRANSFER");
    EXPECT_EQ(j["vendorID"], 31);
    EXPECT_EQ(j["invoiceNumber"], "INV-7");
    EXPECT_EQ(j["invoiceDate"], "2024-05-01T00:00:00.000");
    EXPECT_EQ(enumKey(StockTransactionType::stockWastage), "STOCK_WASTAGE");
    EXPECT_EQ(enumKey(StockTransactionType::stockValidation), "STOCK_VALIDATION");
}

// A retry after a lost answer, also after a restart, must be the body the
// back office may already have booked: same times, same key, same order.
TEST(InventoryStockTransaction, ABodySentBeforeIsWrittenAgainWordForWord) {
    InventoryStockClock clock;
    StockTransactionInputs in;
    in.idempotencyKey = "7-1735536000000";
    in.transactionProducts = {inventoryStockLine(11, 1)};
    const Json first = StockTransaction::stockInRequest(in).toJson();
    const Json again = StockTransaction::sentBefore(Json::parse(first.dump())).toJson();
    EXPECT_EQ(again.dump(), first.dump());
}

TEST(InventoryStockTransactionResponse, CountedProductsComeAsAListOrTheValuesOfAnObject) {
    const Json product = Json{{"productID", 5}, {"quantity", 2.5}, {"newQuantity", 7}};
    const struct {
        Json products;
        std::size_t count;
    } cases[] = {
        {Json{{"a", product}, {"b", product}}, 2},
        {Json::array({product}), 1},
        {Json("two"), 0},
        {Json(nullptr), 0},
        {Json(3), 0},
    };
    for (const auto& c : cases) {
        const auto reply = StockTransactionResponse::fromJson(Json{{"transactionID", 90}, {"validationProducts", c.products}});
        EXPECT_EQ(reply.validationProducts.size(), c.count) << c.products.dump();
        EXPECT_EQ(reply.transactionID, 90);
    }
    const auto reply = StockTransactionResponse::fromJson(Json{{"validationProducts", Json::array({product})}});
    EXPECT_EQ(reply.transactionID, -1);
    EXPECT_FALSE(reply.ledgerResponseStock);
    EXPECT_EQ(reply.validationProducts[0].quantity, 2.5) << "a weighed product's count is not cut";
    EXPECT_THROW(StockTransactionResponse::fromJson(Json{{"validationProducts", Json::array({1})}}), JsonReadError);
    EXPECT_THROW(StockTransactionResponse::fromJson(Json{{"validationProducts", Json{{"a", "x"}}}}), JsonReadError);
    EXPECT_THROW(StockTransactionResponse::fromJson(Json{{"ledgerResponseStock", "x"}}), JsonReadError);
    const auto booked = StockTransactionResponse::fromJson(
        Json{{"ledgerResponseStock", Json{{"ledgerSummaryArray", Json{{"totalItemCount", 3}, {"totalItemQuantity", 9}}}}}});
    ASSERT_TRUE(booked.ledgerResponseStock && booked.ledgerResponseStock->ledgerSummaryArray);
    EXPECT_EQ(booked.ledgerResponseStock->ledgerSummaryArray->totalItemCount, 3);
}

TEST(InventoryStockProduct, FiftyNineKeysWithTheDiscountsAsTheyCame) {
    const StockProductDTO p = StockProductDTO::fromJson(
        Json{{"productID", "5"}, {"discounts", Json::array({Json{{"x", 1}}, 2})}, {"oldQuantity", "4.25"}});
    EXPECT_EQ(p.productID, 5);
    EXPECT_EQ(p.oldQuantity, 4.25);
    EXPECT_EQ(p.discounts.dump(), R"([{"x":1},2])");
    EXPECT_EQ(StockProductDTO::fromJson(Json{{"discounts", nullptr}}).discounts, Json::array());
    EXPECT_THROW(StockProductDTO::fromJson(Json{{"discounts", "none"}}), JsonReadError);
    const Json written = p.toJson();
    ASSERT_EQ(written.size(), 59u);
    EXPECT_EQ(keysOf(written).front(), "MRPPerUnit");
    EXPECT_EQ(keysOf(written)[40], "remarks");
    EXPECT_EQ(keysOf(written).back(), "totalPrice");
    EXPECT_EQ(StockProductDTO::fromJson(written).toJson().dump(), written.dump());
}

TEST(InventoryStockUpdate, IdsAsTextsWithTheNoBatchSpellingOfEachSource) {
    EXPECT_EQ(InventoryUpdate::forLine(11, std::nullopt, 2.5), (InventoryUpdate{"11", "null", 2.5}));
    EXPECT_EQ(InventoryUpdate::forLine(11, 40, 1), (InventoryUpdate{"11", "40", 1}));
    const StockProductDTO counted = StockProductDTO::fromJson(Json{{"productID", 5}, {"newQuantity", 7.5}});
    EXPECT_EQ(InventoryUpdate::fromDiscrepancy(counted), (InventoryUpdate{"5", "-1", 7.5}));
}

TEST(InventoryStockTransferDetail, AnAbsentListIsNoListAndTheLinesKeepTheirFractions) {
    const auto none = AddStockTransferResponse::fromJson(Json{{"transactionSummary", Json::array()}});
    ASSERT_TRUE(none.transactionSummary);
    EXPECT_TRUE(none.transactionSummary->empty());
    EXPECT_FALSE(none.transactionDetail);
    EXPECT_EQ(none.toJson().dump(), R"({"transactionSummary":[],"transactionDetail":null})");
    EXPECT_THROW(AddStockTransferResponse::fromJson(Json{{"transactionDetail", Json::object()}}), JsonReadError);
    EXPECT_THROW(AddStockTransferResponse::fromJson(Json{{"transactionDetail", Json::array({"x"})}}), JsonReadError);
    const auto reply = AddStockTransferResponse::fromJson(
        Json{{"transactionSummary", Json::array({Json{{"transactionID", 812}, {"freightCharge", "12.5"}}})},
             {"transactionDetail", Json::array({Json{{"quantity", 2.5}, {"inventory", 2.5}}})}});
    EXPECT_EQ((*reply.transactionSummary)[0].transactionID, 812);
    EXPECT_EQ((*reply.transactionSummary)[0].freightCharge, 12.5);
    EXPECT_EQ((*reply.transactionDetail)[0].quantity, 2.5);
    EXPECT_EQ((*reply.transactionDetail)[0].inventory, -1);
    EXPECT_EQ((*reply.transactionSummary)[0].toJson().size(), 19u);
    EXPECT_EQ((*reply.transactionDetail)[0].toJson().size(), 30u);
    EXPECT_EQ(AddStockTransferResponse::fromJson(reply.toJson()).toJson().dump(), reply.toJson().dump());
}

TEST(InventoryStockDocuments, LookupBodiesAndTheDocumentAddress) {
    EXPECT_EQ(StockTransactionRequest::typed(" 812 ", 8).toJson().dump(), R"({"transactionID":"812","userID":8})");
    EXPECT_EQ(StockRequisitionRequest::typed(" RQ-4 ", 8).toJson().dump(), R"({"requisitionID":"RQ-4","userID":8})");
    EXPECT_EQ(StockTransactionPdfRequest{"812"}.toJson().dump(), R"({"transactionID":"812"})");
    EXPECT_EQ((StockRequisitionPdfRequest{"44", "8"}).toJson().dump(), R"({"requisitionID":"44","userID":"8"})");
    EXPECT_EQ(StockTransactionPdfResponse::fromJson(Json{{"status", true}}).url, "");
    EXPECT_EQ(StockTransactionPdfResponse::fromJson(Json{{"url", "https://files.example/doc.pdf"}}).url,
              "https://files.example/doc.pdf");
}

TEST(StockLevelSheetRecords, RowsComeOnlyFromObjectsOfADataListWithTheirFallbacks) {
    struct Case {
        const char* answer;
        std::size_t rows;
        const char* why;
    };
    const Case lists[] = {
        {R"({"status": true})", 0, "no data"},
        {R"({"data": null})", 0, "null data"},
        {R"({"data": {"batchVariantID": 1}})", 0, "data that is not a list"},
        {R"({"data": [1, "x", null, {"batchVariantID": 1}]})", 1, "only the objects"},
    };
    for (const Case& c : lists) {
        EXPECT_EQ(ProductGroupResponse::fromJson(Json::parse(c.answer)).rows.size(), c.rows) << c.why;
        EXPECT_EQ(StoreInventoryResponse::fromJson(Json::parse(c.answer)).rows.size(), c.rows) << c.why;
    }

    struct Row {
        const char* row;
        qint64 id;
        const char* name;
        qint64 inventory;
        std::optional<QString> sku;
        const char* why;
    };
    const Row rows[] = {
        {R"({"batchVariantID": 7, "batchVariantName": " Red ", "inventory": 3, "sku": " R1 "})", 7, "Red", 3, QString("R1"),
         "trimmed texts"},
        {R"({"batchVariantID": "8", "batchVariantName": " ", "variantName": " Blue", "currentInventory": 2.9})", 8, "Blue",
         2, std::nullopt, "the variant name, the older stock key cut toward zero, no SKU"},
        {R"({"batchVariantID": 9, "inventory": null, "currentInventory": "4", "sku": ""})", 9, "Variant #9", 4,
         std::nullopt, "a made-up name; a null stock falls back"},
        {R"({"inventory": -2.7})", 0, "Variant #0", -2, std::nullopt, "nothing but a negative stock"},
        {R"({"batchVariantID": 10, "inventory": "7.5"})", 10, "Variant #10", 0, std::nullopt,
         "a text with a fraction is no whole number"},
    };
    for (const Row& r : rows) {
        const BatchVariantRow row = BatchVariantRow::fromJson(Json::parse(r.row));
        EXPECT_EQ(row.batchVariantID, r.id) << r.why;
        EXPECT_EQ(row.batchVariantName, QString(r.name)) << r.why;
        EXPECT_EQ(row.inventory, r.inventory) << r.why;
        EXPECT_EQ(row.sku, r.sku) << r.why;
    }
    const auto stores = StoreInventoryResponse::fromJson(Json::parse(
        R"({"total": "12", "data": [{"storeName": "A", "inventory": 5}, {"currentInventory": 7}]})"));
    EXPECT_EQ(stores.total, 12);
    ASSERT_EQ(stores.rows.size(), 2u);
    EXPECT_EQ(stores.rows[0], (StoreInventoryRow{QString("A"), 5}));
    EXPECT_EQ(stores.rows[1], (StoreInventoryRow{QString(), 7}));
}
