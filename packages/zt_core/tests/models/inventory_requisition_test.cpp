#include <gtest/gtest.h>

#include <QDateTime>

#include "catalogue_samples.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/inventory/stock_item_dto.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/inventory/stock_requisition_item_dto.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transfer_rules.h"
#include "zt_core/utils/date_time_utils.h"

using namespace zt_core;
using catalogue_test::keysOf;

namespace {

Json requisitionEcho() {
    return Json{{"status", true},
                {"sourceName", "Main"},
                {"requisitionID", 77},
                {"requisitionDetail", Json::array({Json{{"quantity", 3}}})},
                {"requisitionSummary", Json{{"fulfillmentSourceType", "WAREHOUSE"}, {"totalItemNumber", 2}}},
                {"email", "a@b.c"},
                {"dataArray", Json{{"requisitionProducts", Json::array({Json{{"quantity", 2.0}}})}, {"totalCost", 0}}}};
}

std::vector<qint64> requisitionHubIds(const std::vector<InventoryHub>& hubs) {
    std::vector<qint64> ids;
    for (const InventoryHub& hub : hubs) ids.push_back(hub.id);
    return ids;
}

}  // namespace

TEST(InventoryRequisition, TheBodyFixesItsPlaceholdersWhateverTheCartHolds) {
    DateTimeUtils::setClock([] { return QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15, 250)); });
    NewStockItem line;
    line.productID = 11;
    StockRequisitionInputs in;
    in.email = "asha@shop.in";
    in.fulfillmentSourceID = 3;
    in.fulfillmentSourceType = "WAREHOUSE";
    in.posDate = "2024-05-01";
    in.requisitionProducts = {line, line};
    in.sourceID = 4;
    in.timezone = "Asia/Kolkata";
    in.totalCost = 120.5;
    in.user = 8;
    in.userName = "asha";
    const Json j = StockRequisition::request(in).toJson();
    DateTimeUtils::setClock({});
    EXPECT_EQ(j["destinationID"], 0);
    EXPECT_EQ(j["destinationType"], "WAREHOUSE");
    EXPECT_EQ(j["enableTracking"], 1);
    EXPECT_EQ(j["requisitionID"], -4);
    EXPECT_EQ(j["sourceType"], "STORE");
    EXPECT_EQ(j["totalItemNumber"], 2);
    EXPECT_EQ(j["requisitionProducts"].size(), 2u);
    EXPECT_EQ(j["requisitionTimeLocal"], "2024-05-01T09:30:15.250");
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"destinationID", "destinationType", "email", "enableTracking",
                                                   "fulfillmentSourceID", "fulfillmentSourceType", "posDate", "remarks",
                                                   "requisitionID", "requisitionProducts", "requisitionTimeLocal",
                                                   "sourceID", "sourceType", "timezone", "totalCost",
                                                   "totalItemNumber", "user", "userName"}));
}

TEST(InventoryRequisitionEcho, ItsPartsAreRequiredAndItsMoneyMustBeNumbers) {
    const StockRequisitionResponse reply = StockRequisitionResponse::fromJson(requisitionEcho());
    EXPECT_EQ(reply.requisitionID, 77);
    EXPECT_EQ(reply.requisitionSummary.fulfillmentSourceType, "WAREHOUSE");
    EXPECT_EQ(reply.requisitionSummary.totalItemNumber, 2);
    EXPECT_EQ(reply.dataArray.totalCost, 0);
    EXPECT_EQ(reply.dataArray.requisitionProducts[0].quantity, -1) << "a whole-number key given 2.0";
    EXPECT_EQ(reply.dataArray.requisitionProducts[0].productActualPrice, 0);
    EXPECT_EQ(StockRequisitionResponse::fromJson(reply.toJson()).toJson().dump(), reply.toJson().dump());
    EXPECT_EQ(keysOf(reply.toJson()), (std::vector<std::string>{"status", "sourceName", "requisitionID", "requisitionDetail",
                                                                "requisitionSummary", "email", "dataArray"}));

    const struct {
        const char* why;
        Json reply;
    } failing[] = {
        {"no detail list", catalogue_test::with(requisitionEcho(), "requisitionDetail", nullptr)},
        {"summary as a list", catalogue_test::with(requisitionEcho(), "requisitionSummary", Json::array())},
        {"no data array", catalogue_test::with(requisitionEcho(), "dataArray", nullptr)},
        {"no total cost", catalogue_test::with(requisitionEcho(), "dataArray", Json{{"requisitionProducts", Json::array()}})},
        {"total cost as text",
         catalogue_test::with(requisitionEcho(), "dataArray",
                              Json{{"requisitionProducts", Json::array()}, {"totalCost", "10"}})},
        {"products not a list",
         catalogue_test::with(requisitionEcho(), "dataArray", Json{{"requisitionProducts", "x"}, {"totalCost", 1}})},
        {"a price as text",
         catalogue_test::with(requisitionEcho(), "dataArray",
                              Json{{"requisitionProducts", Json::array({Json{{"productActualPrice", "10"}}})},
                                   {"totalCost", 1}})},
    };
    for (const auto& c : failing) EXPECT_THROW(StockRequisitionResponse::fromJson(c.reply), JsonReadError) << c.why;
}

TEST(InventoryRequisitionLookup, AnAbsentListIsNoListAndItsRowsHaveTheirOwnKeys) {
    const RequisitionResponse reply =
        RequisitionResponse::fromJson(Json{{"requisitionSummary", Json::array({Json{{"storeID", "4"}}})}});
    EXPECT_FALSE(reply.requisitionDetail);
    EXPECT_EQ((*reply.requisitionSummary)[0].storeID, 4);
    EXPECT_EQ((*reply.requisitionSummary)[0].toJson().size(), 10u);
    EXPECT_EQ(reply.toJson()["requisitionDetail"], nullptr);
    EXPECT_THROW(RequisitionResponse::fromJson(Json{{"requisitionDetail", Json::array({3})}}), JsonReadError);
    const StockRequisitionItemDto entry = StockRequisitionItemDto::fromJson(Json{{"label", "RQ 44"}, {"value", 44}});
    EXPECT_EQ(entry.value, "44");
    EXPECT_EQ(keysOf(entry.toJson()).size(), 9u);
}

TEST(InventoryTransferRules, TheFirstRuleNarrowsTheOfferedHubs) {
    const std::vector<InventoryHub> hubs = {{21, "North", "WAREHOUSE"}, {22, "South", "WAREHOUSE"},
                                            {4, "Main", "STORE"},       {7, "Mall", "STORE"},
                                            {9, "Airport", "STORE"}};
    const struct {
        const char* stores;
        const char* warehouses;
        std::vector<qint64> offered;
    } cases[] = {
        {"4,7", "", {4, 7}},
        {"", "22", {22, 4, 7, 9}},  // no stores named: every store
        {"4,7,", "", {4, 7}},       // a trailing comma changes nothing
        {"", "", {4, 7, 9}},
        {"7, 4", "21,x", {21, 4, 7}},  // the hubs keep their own order
    };
    for (const auto& c : cases) {
        StockTransferRules rules{{{c.stores, c.warehouses}, {"9", "21"}}};
        EXPECT_EQ(requisitionHubIds(rules.narrow(hubs)), c.offered) << c.stores << " / " << c.warehouses;
    }
    EXPECT_EQ(requisitionHubIds(StockTransferRules{}.narrow(hubs)), (std::vector<qint64>{21, 22, 4, 7, 9}));
}

TEST(InventoryTransferRules, TheAnswerCarriesOnlyTheTwoIdTexts) {
    EXPECT_EQ(StockTransferRuleRequest::forStore(4).toJson().dump(), R"({"sourceID":"4"})");
    EXPECT_EQ(StockTransferRuleRequest::forStore(std::nullopt).toJson().dump(), R"({"sourceID":""})");
    const auto reply = StockTransferRuleResponse::fromJson(
        Json{{"status", "1"},
             {"data", Json::array({Json{{"sourceID", 4}, {"destinationStoreIDs", "4,7"}, {"destinationWarehouseIDs", ""}}})}});
    EXPECT_TRUE(reply.status);
    EXPECT_EQ(StockTransferRules::fromResponse(reply).items, (std::vector<StockTransferRuleItem>{{"4,7", ""}}));
    EXPECT_EQ(reply.data[0].toJson().size(), 7u);
    EXPECT_TRUE(StockTransferRuleResponse::fromJson(Json::object()).data.empty());
    EXPECT_THROW(StockTransferRuleResponse::fromJson(Json{{"data", Json{{"a", 1}}}}), JsonReadError);
}

TEST(InventoryStockLevelRow, TheProductGroupFlagUnderEitherKey) {
    const struct {
        Json row;
        bool flag;
    } cases[] = {
        {Json{{"enableProductGroup", 1}}, true},
        {Json{{"enableProductGroup", "1"}}, true},
        {Json{{"enableProductGroup", true}}, true},
        {Json{{"enableProductGroup", "TRUE"}}, true},
        {Json{{"enableProductGroup", 0}}, false},
        {Json{{"enableProductGroup", 0.0}}, false},
        {Json{{"enableProductGroup", "0"}}, false},
        {Json{{"enableProductGroup", "yes"}}, false},
        {Json{{"enableProductGroup", " 1"}}, false},  // not trimmed
        {Json::object(), false},
        {Json{{"enableProductGroup", nullptr}, {"isEnableProductGroup", true}}, true},
        {Json{{"isEnableProductGroup", 2}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(StockItemDto::fromJson(c.row).isEnableProductGroup, c.flag) << c.row.dump();
    const Json written = StockItemDto::fromJson(Json{{"enableProductGroup", "1"}, {"inventory", "2.5"}}).toJson();
    EXPECT_EQ(written.size(), 16u);
    EXPECT_EQ(keysOf(written).back(), "isEnableProductGroup");
    EXPECT_EQ(written["isEnableProductGroup"], true);
    EXPECT_FALSE(written.contains("enableProductGroup"));
    EXPECT_EQ(written["inventory"], 2.5);
}

TEST(InventoryStockCheck, TheStoreGoesAsANumberOrAll) {
    StockInventoryInvoiceRequest request;
    request.productsList = Json::array({Json{{"productID", 11}}});
    EXPECT_EQ(request.toJson().dump(), R"({"productsList":[{"productID":11}],"storeID":"ALL"})");
    request.storeID = 12;
    EXPECT_EQ(request.toJson().dump(), R"({"productsList":[{"productID":11}],"storeID":12})");
}

TEST(InventoryStockCheck, StockReadsLenientlyAndAnEmptyAnswerIsNotAvailable) {
    const struct {
        Json inventory;
        double read;
    } cases[] = {{Json("5.5"), 5.5}, {Json("five"), 0}, {Json(true), 0}, {Json(3), 3}, {Json(2.25), 2.25}, {Json(nullptr), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(StockInventory::fromJson(Json{{"inventory", c.inventory}}).inventory, c.read) << c.inventory.dump();
    }
    const InventoryStatus none = InventoryStatus::fromResponse(StockInventoryInvoiceResponse::fromJson(Json::object()));
    EXPECT_FALSE(none.status);
    EXPECT_TRUE(none.data.empty());
    EXPECT_EQ(none.message, "");
    const auto reply = StockInventoryInvoiceResponse::fromJson(
        Json{{"status", true}, {"message", "ok"}, {"data", Json::array({Json{{"productName", "Tea"}, {"orderQuantity", "2"}}})}});
    EXPECT_TRUE(InventoryStatus::fromResponse(reply).status);
    EXPECT_EQ(reply.toJson().dump(),
              R"({"data":[{"inventory":0.0,"orderQuantity":2.0,"productName":"Tea","totalQuantity":0.0}],"message":"ok","status":true})");
    EXPECT_THROW(StockInventoryInvoiceResponse::fromJson(Json{{"data", "x"}}), JsonReadError);
}

TEST(InventoryValidationRemarks, EveryProductGoesWholeWithItsChosenRemark) {
    StockProductDTO first = StockProductDTO::fromJson(Json{{"productID", 5}, {"remarks", "lost"}});
    first.remarks = "Damaged";
    StockProductDTO second = StockProductDTO::fromJson(Json{{"productID", 6}});
    second.remarks = "Expired";
    const Json j = StockRemarkValidationRequest{90, {first, second}}.toJson();
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"transactionID", "validationProducts"}));
    EXPECT_EQ(j["transactionID"], 90);
    ASSERT_EQ(j["validationProducts"].size(), 2u);
    for (const Json& product : j["validationProducts"]) EXPECT_EQ(product.size(), 59u);
    EXPECT_EQ(j["validationProducts"][0]["remarks"], "Damaged");
    EXPECT_EQ(j["validationProducts"][1]["remarks"], "Expired");
    (void)StockRemarkValidationResponse::fromJson(Json{{"status", false}});
}
