#include <gtest/gtest.h>

#include "catalogue_samples.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/vendor_invoice_response.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"
#include "zt_core/models/customer/state_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"

using namespace zt_core;
using catalogue_test::keysOf;

namespace {

std::string purchaseOrderFailure(const std::function<void()>& read) {
    try {
        read();
    } catch (const JsonReadError& e) {
        return e.what();
    }
    return "no failure";
}

CreatePurchaseOrderRequest purchaseOrderBody(int lines) {
    CreatePurchaseOrderRequest r;
    r.currency = "INR";
    r.destinationID = 21;
    r.destinationType = "WAREHOUSE";
    r.shipmentMode = "Road";
    r.orderRemarks = "urgent";
    r.remarks = "urgent";
    for (int i = 0; i < lines; ++i) r.productsList.push_back(Json{{"productID", 100 + i}});
    r.vendorID = 31;
    r.vendorAccountID = 31;
    r.vendorName = "Acme";
    r.vendorAccountName = "Acme";
    return r;
}

}  // namespace

TEST(InventoryPurchaseOrderList, AnEmptyAnswerAndAnOrderWithoutHeader) {
    EXPECT_TRUE(PurchaseOrders::fromResponse(PurchaseOrderDetailResponse::fromJson(Json::object())).orders.empty());
    const auto list = PurchaseOrders::fromResponse(PurchaseOrderDetailResponse::fromJson(Json{
        {"purchaseOrder",
         Json::array({Json{{"purchaseOrderSummary", Json::array()},
                           {"purchaseOrderDetail",
                            Json::array({Json{{"ID", 3}, {"batchVariantID", 40}, {"batchVariantName", "B-1"},
                                              {"variantID", 9}, {"quantityOrdered", "2.5"}}})},
                           {"purchaseOrderPayment", Json::array({Json{{"ID", 7}, {"paymentType", "CASH"}, {"amount", 50}}})}}})}}));
    ASSERT_EQ(list.orders.size(), 1u);
    const PurchaseOrder& order = list.orders[0];
    EXPECT_EQ(order.summary, PurchaseOrderSummary{}) << "no header: every number 0, every text empty";
    EXPECT_EQ(order.summary.id, 0);
    EXPECT_EQ(order.summary.vendorID, 0);
    ASSERT_EQ(order.items.size(), 1u);
    EXPECT_EQ(order.items[0].variantID, 40) << "the line's variant is its batch variant";
    EXPECT_EQ(order.items[0].variantName, "B-1");
    EXPECT_EQ(order.items[0].quantityOrdered, 2.5);
    EXPECT_EQ(order.payments, (std::vector<PurchaseOrderPayment>{{7, "CASH", 50}}));
}

TEST(InventoryPurchaseOrderSummary, ReadsSeventyKeysAndWritesAllButTheVendorName) {
    const PurchaseOrderSummaryDto dto = PurchaseOrderSummaryDto::fromJson(
        Json{{"ID", 5}, {"vendorName", "Acme"}, {"vendorID", 5.0}, {"Status", "OPEN"}, {"ordeFulfillmentDeviceID", "8"},
             {"netBill", "99.5"}, {"sourceName", "North"}});
    EXPECT_EQ(dto.vendorName, "Acme");
    EXPECT_EQ(dto.vendorID, -1) << "a decimal where a whole number is read";
    const Json written = dto.toJson();
    EXPECT_EQ(written.size(), 69u);
    EXPECT_FALSE(written.contains("vendorName"));
    EXPECT_EQ(keysOf(written).front(), "ID");
    EXPECT_EQ(keysOf(written).back(), "sourceName");
    EXPECT_EQ(written["Status"], "OPEN");
    const PurchaseOrderSummary summary = PurchaseOrderSummary::fromDto(dto);
    EXPECT_EQ(summary.id, 5);
    EXPECT_EQ(summary.vendorName, "Acme");
    EXPECT_EQ(summary.status, "OPEN");
    EXPECT_EQ(summary.ordeFulfillmentDeviceID, 8);
    EXPECT_EQ(summary.netBill, 99.5);
    EXPECT_EQ(summary.sourceName, "North");
    EXPECT_EQ(PurchaseOrderItemDto::fromJson(Json::object()).toJson().size(), 92u);
    EXPECT_EQ(keysOf(PurchaseOrderItemDto::fromJson(Json::object()).toJson()).back(), "mrp");
}

TEST(InventoryPurchaseOrderDetail, TheThreeListsAreRequired) {
    const Json empty = Json{{"status", "1"},
                            {"purchaseOrderSummary", Json::array()},
                            {"purchaseOrderDetail", Json::array()},
                            {"vendorInfo", Json::array()}};
    const PurchaseOrderResponse reply = PurchaseOrderResponse::fromJson(empty);
    EXPECT_TRUE(reply.status);
    EXPECT_TRUE(reply.purchaseOrderSummary.empty() && reply.purchaseOrderDetail.empty() && reply.vendorInfo.empty());
    EXPECT_EQ(reply.toJson().dump(), R"({"status":true,"purchaseOrderSummary":[],"purchaseOrderDetail":[],"vendorInfo":[]})");
    for (const char* key : {"vendorInfo", "purchaseOrderSummary", "purchaseOrderDetail"}) {
        Json without = empty;
        without.erase(key);
        EXPECT_THROW(PurchaseOrderResponse::fromJson(without), JsonReadError) << key;
    }
}

TEST(InventoryPurchaseOrderVendor, PhonesAreWholeNumbersAndAnOldTextFormReadsSoundly) {
    const PurchaseOrderVendorInfoDto vendor =
        PurchaseOrderVendorInfoDto::fromJson(Json{{"phone", 9876543210}, {"phoneCode", 91}, {"pincode", "560001"}});
    EXPECT_EQ(vendor.phone, 9876543210);
    // The dialling code is a whole number, -1 when absent.
    EXPECT_EQ(vendor.phoneCode, 91);
    EXPECT_EQ(PurchaseOrderVendorInfoDto::fromJson(Json::object()).phoneCode, -1);
    EXPECT_EQ(vendor.toJson()["phoneCode"].dump(), "91");
    EXPECT_EQ(vendor.toJson()["phone"].dump(), "9876543210");
    struct Case {
        Json sent;
        qint64 read;
    };
    const Case texts[] = {
        {"09876543210", 9876543210},  // digits in a text: the number, its leading zero lost
        {" 98765 ", 98765},
        {"98-765", -1},  // never a number it is not
        {"98 765", -1},
        {"+91", 91},
        {"98765x", -1},
        {"99999999999999999999", -1},  // past the 64-bit range
        {9876.5, -1},
        {nullptr, -1},
    };
    for (const Case& c : texts) {
        EXPECT_EQ(PurchaseOrderVendorInfoDto::fromJson(Json{{"phone", c.sent}}).phone, c.read) << c.sent.dump();
    }
    EXPECT_EQ(vendor.pincode, 560001);
    EXPECT_EQ(vendor.toJson().size(), 34u);
}

TEST(InventoryPurchaseOrderRequests, TheReadBackBodies) {
    EXPECT_EQ((PurchaseOrderDetailRequest{"D-9", "2024-05-01", "2024-05-31"}).toJson().dump(),
              R"({"deviceID":"D-9","fromDate":"2024-05-01","toDate":"2024-05-31"})");
    EXPECT_EQ((PurchaseOrderRequest{"PO-12", 8, "STOCK_IN"}).toJson().dump(),
              R"({"purchaseOrderID":"PO-12","userID":8,"operationType":"STOCK_IN"})");
    EXPECT_EQ(VendorBillDetailRequest{"VB-3"}.toJson().dump(), R"({"vendorBillID":"VB-3"})");
}

TEST(InventoryPurchaseOrderCreate, FortyKeysOnCreateAndTheNumberLastOnUpdate) {
    CreatePurchaseOrderRequest body = purchaseOrderBody(3);
    const Json created = body.toJson();
    EXPECT_EQ(created.size(), 40u);
    EXPECT_FALSE(created.contains("purchaseOrderID"));
    EXPECT_EQ(created["totalItemNumber"].dump(), "3.0");
    EXPECT_EQ(created["numReceiptPrints"], "");
    EXPECT_EQ(created["vendorBillID"], "");
    EXPECT_EQ(created["requisitionID"], -1);
    EXPECT_EQ(created["sourceType"], "STORE");
    EXPECT_EQ(created["status"], "ORST_DELIVERED");
    EXPECT_EQ(created["transactionType"], "STOCK_IN");
    EXPECT_EQ(created["discrepancyProducts"], Json::array());
    EXPECT_EQ(created["shipment"], created["shipmentMode"]);
    EXPECT_EQ(created["remarks"], created["orderRemarks"]);
    EXPECT_EQ(created["productsList"].dump(), created["transactionProducts"].dump());
    body.purchaseOrderID = "PO-12";
    const Json updated = body.toJson();
    EXPECT_EQ(updated.size(), 41u);
    EXPECT_EQ(keysOf(updated).back(), "purchaseOrderID");
    EXPECT_EQ(keysOf(updated)[11], "totalItemNumber");
}

TEST(InventoryPurchaseOrderCreate, TheRepliesReadTolerantlyButTheRequisitionListNeedsData) {
    const CreatePurchaseOrderResponse reply = CreatePurchaseOrderResponse::fromJson(Json{{"status", true}, {"purchaseOrderID", 12}});
    EXPECT_TRUE(reply.status);
    EXPECT_EQ(reply.message, "");
    EXPECT_EQ(reply.purchaseOrderID, "12");
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.toJson().dump(), R"({"status":true,"message":"","error":"","purchaseOrderID":"12"})");
    // An inner error beside a true status is read, so the reason can be shown.
    EXPECT_EQ(CreatePurchaseOrderResponse::fromJson(Json{{"status", true}, {"error", "Vendor is inactive"}}).error,
              "Vendor is inactive");
    EXPECT_THROW(PoStockRequisitionResponse::fromJson(Json{{"status", true}}), JsonReadError);
    const auto list = PoStockRequisitionResponse::fromJson(Json{{"data", Json::array({Json{{"value", "44"}}})}});
    EXPECT_EQ(list.data[0].value, "44");
    EXPECT_EQ(keysOf(list.toJson()), (std::vector<std::string>{"status", "data"}));
}

TEST(InventoryVendors, AmountsAreWholeNumbersAndTheDownloadNeedsData) {
    const struct {
        Json amount;
        qint64 read;
    } cases[] = {{Json(1250.5), -1}, {Json("1250"), 1250}, {Json(1250.0), -1}, {Json("1250.0"), -1}, {Json(1250), 1250}};
    for (const auto& c : cases) {
        EXPECT_EQ(VendorDTO::fromJson(Json{{"purchasedAmount", c.amount}}).purchasedAmount, c.read) << c.amount.dump();
    }
    const VendorDTO row = VendorDTO::fromJson(Json{{"phone", "0987"}});
    EXPECT_EQ(row.phoneCode, "");
    EXPECT_EQ(row.phone, "0987");
    EXPECT_EQ(row.toJson().size(), 25u);
    EXPECT_EQ(purchaseOrderFailure([] { VendorResponse::fromJson(Json::object()); }).find("Data is null from key : data") !=
                  std::string::npos,
              true);
    EXPECT_EQ(VendorResponse::fromJson(Json{{"data", Json::array({Json{{"vendorID", 3}}})}}).data[0].vendorID, 3);
    EXPECT_THROW(VendorInvoiceResponse::fromJson(Json::object()), JsonReadError);
    (void)VendorInvoiceResponse::fromJson(Json{{"data", Json::array({Json{{"ID", 1}}})}});
    EXPECT_EQ(VendorInvoiceDTO::fromJson(Json{{"ID", 1}}).toJson().size(), 15u);
}

TEST(InventoryVendors, SourceVendorsAndTheChosenVendor) {
    EXPECT_EQ(SourceVendorRequest::forHub({21, "North", "WAREHOUSE"}).toJson().dump(),
              R"({"sourceID":"21","sourceType":"WAREHOUSE"})");
    const auto reply = SourceVendorResponse::fromJson(Json{{"status", true}, {"data", Json::array()}});
    EXPECT_TRUE(reply.status);
    EXPECT_TRUE(reply.data.empty());
    EXPECT_THROW(SourceVendorResponse::fromJson(Json{{"status", true}}), JsonReadError);
    const Vendor picked = Vendor::fromJson(Json{{"vendorID", 31}, {"vendorName", "Acme"}, {"vendorAccountID", 7}});
    EXPECT_EQ(picked.vendorAccountID, QString("7"));
    Vendor local;
    local.vendorID = 31;
    local.vendorName = "Acme";
    EXPECT_EQ(local.toJson().dump(), R"({"vendorID":31,"vendorName":"Acme","vendorAccountID":null,"vendorAccountName":null})");
}

TEST(InventoryWarehouses, UsersMustBeAListOfWholeNumbers) {
    EXPECT_TRUE(WarehouseDTO::fromJson(Json{{"users", Json::array()}}).users.empty());
    EXPECT_EQ(WarehouseDTO::fromJson(Json{{"users", Json::array({4, 5})}}).users, (std::vector<qint64>{4, 5}));
    for (const Json& users : {Json(nullptr), Json::array({4, "5"}), Json::array({1.5}), Json("4,5")}) {
        EXPECT_THROW(WarehouseDTO::fromJson(Json{{"users", users}}), JsonReadError) << users.dump();
    }
    EXPECT_THROW(WarehouseDTO::fromJson(Json::object()), JsonReadError);
    EXPECT_THROW(WarehouseResponse::fromJson(Json::object()), JsonReadError);
    const Json row = WarehouseDTO::fromJson(Json{{"warehouseID", 21}, {"users", Json::array({4})}}).toJson();
    EXPECT_EQ(row.size(), 24u);
    EXPECT_EQ(row["users"].dump(), "[4]");
}

TEST(InventoryHubs, WarehousesFirstSoAPreselectedIdPrefersTheWarehouse) {
    const std::vector<InventoryHub> hubs =
        InventoryHub::hubList({{21, "North"}, {4, "Depot"}}, {{"4", "Main"}, {"x", "Broken"}});
    ASSERT_EQ(hubs.size(), 4u);
    EXPECT_EQ(hubs[0].type, "WAREHOUSE");
    EXPECT_EQ(hubs[1].type, "WAREHOUSE");
    EXPECT_EQ(hubs[2], (InventoryHub{4, "Main", "STORE"}));
    EXPECT_EQ(hubs[3].id, -1);
    EXPECT_EQ(InventoryHub::preselect(hubs, 4)->name, "Depot");
    EXPECT_FALSE(InventoryHub::preselect(hubs, 99));
}

TEST(InventoryMasterRows, APaymentConfigurationIsActiveOnlyForOneOrTrue) {
    const struct {
        Json value;
        bool active;
    } cases[] = {{Json("1"), true},   {Json(1), true},     {Json("true"), true}, {Json(true), true},
                 {Json(0), false},    {Json("0"), false},  {Json("false"), false}, {Json("yes"), false},
                 {Json(nullptr), false}};
    for (const auto& c : cases) {
        const PaymentConfigDTO row = PaymentConfigDTO::fromJson(Json{{"isActive", c.value}});
        EXPECT_EQ(row.isActive, c.active) << c.value.dump();
        EXPECT_EQ(row.toJson()["isActive"], Json(c.active)) << "written as a JSON flag";
    }
    const PaymentConfigDTO row = PaymentConfigDTO::fromJson(Json{{"aggregatorID", 12345}});
    EXPECT_EQ(row.storeID, -1);
    EXPECT_EQ(row.toJson()["storeID"], -1);
    EXPECT_EQ(row.toJson()["aggregatorID"], "12345");
    EXPECT_EQ(keysOf(row.toJson()).size(), 11u);
    EXPECT_EQ(StateDTO::fromJson(Json{{"id", "12"}}).id, 12);
    EXPECT_EQ(StateDTO::fromJson(Json{{"id", 12.0}}).id, -1);
    EXPECT_EQ(StateDTO::fromJson(Json{{"isActive", true}}).isActive, -1);
}
