#include <gtest/gtest.h>

#include "catalogue_samples.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/get_products_by_product_id_response.h"
#include "zt_core/models/catalogue/product_complete_detail.h"
#include "zt_core/models/catalogue/product_image_response.h"
#include "zt_core/models/catalogue/product_request.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/catalogue/products_list_item_dto.h"
#include "zt_core/models/catalogue/update_quantity.h"
#include "zt_core/models/catalogue/update_quantity_dto.h"

using namespace zt_core;
using namespace catalogue_test;

namespace {

Json timings() {
    return Json{{"queryExecutionTime", 0.5},
                {"arrayConversionTime", 0.25},
                {"chainLogIDTime", 0.0},
                {"storeLogIDTime", 2.0},
                {"totalTime", 3.75}};
}

Json page(Json products) {
    Json reply = {{"productList", std::move(products)}, {"storeLogID", 7}, {"chainLogID", 8}};
    const Json times = timings();
    for (const auto& item : times.items()) reply[item.key()] = item.value();
    return reply;
}

}  // namespace

TEST(CatalogueProductDto, KeepsNumbersAsTheTextsTheyCameAs) {
    const struct {
        Json price;
        const char* held;
    } cases[] = {
        {120.0, "120.0"}, {120, "120"}, {"120.50", "120.50"}, {12.25, "12.25"}, {"", ""}, {nullptr, ""},
    };
    for (const auto& c : cases) {
        const ProductDTO dto = ProductDTO::fromJson(Json{{"price", c.price}, {"MRP", c.price}, {"inventory", c.price}});
        EXPECT_EQ(dto.price, c.held) << c.price.dump();
        EXPECT_EQ(dto.mrp, c.held);
        EXPECT_EQ(dto.inventory, c.held);
        const Json out = dto.toJson();
        EXPECT_TRUE(out["price"].is_string());
        EXPECT_EQ(out["MRP"], c.held);
    }
}

TEST(CatalogueProductDto, MissingValuesTakeTheirDefaults) {
    const ProductDTO dto = ProductDTO::fromJson(Json{{"variantID", "55"}, {"isActive", 1.0}});
    EXPECT_EQ(dto.variantID, 55);
    EXPECT_EQ(dto.isActive, -1);  // a real is not an integer
    EXPECT_EQ(dto.brandID, -1);
    EXPECT_EQ(dto.productName, "");
    const Json out = dto.toJson();
    EXPECT_EQ(out["brandID"], -1);
    EXPECT_EQ(out["variantID"], 55);
    EXPECT_EQ(out["productName"], "");
    EXPECT_EQ(out.size(), 68u);
}

TEST(CatalogueProductDto, RoundTripKeepsEveryKeyInOrder) {
    EXPECT_EQ(kProductDtoKeys.size(), 68u);
    EXPECT_EQ(ProductDTO::fromJson(kProductDtoKeys).toJson().dump(), kProductDtoKeys.dump());
}

TEST(CatalogueProductResponse, ReadsAPageAndWritesItBack) {
    const Json reply = page(Json::array({kProductDtoKeys, with(kProductDtoKeys, "variantID", 2)}));
    const ProductResponse response = ProductResponse::fromJson(reply);
    ASSERT_EQ(response.productList.size(), 2u);
    EXPECT_EQ(response.productList[1].variantID, 2);
    EXPECT_EQ(response.storeLogID, 7);
    EXPECT_EQ(response.totalTime, 3.75);
    EXPECT_EQ(response.toJson().dump(), reply.dump());
}

TEST(CatalogueProductResponse, TimingsMustBeNumbers) {
    const Json base = page(Json::array());
    const struct {
        Json totalTime;
        bool fails;
        double read;
    } cases[] = {
        {1, false, 1.0}, {1.5, false, 1.5}, {"1", true, 0}, {"1.5", true, 0}, {nullptr, true, 0}, {true, true, 0},
    };
    for (const auto& c : cases) {
        const Json reply = with(base, "totalTime", c.totalTime);
        if (c.fails) {
            EXPECT_THROW(ProductResponse::fromJson(reply), JsonReadError) << c.totalTime.dump();
        } else {
            const ProductResponse response = ProductResponse::fromJson(reply);
            EXPECT_EQ(response.totalTime, c.read);
            EXPECT_TRUE(response.toJson()["totalTime"].is_number_float());
        }
    }
    for (const char* key : {"queryExecutionTime", "arrayConversionTime", "chainLogIDTime", "storeLogIDTime",
                            "totalTime", "productList"}) {
        EXPECT_THROW(ProductResponse::fromJson(without(base, key)), JsonReadError) << key;
    }
}

TEST(CatalogueProductResponse, ProductListMustBeAListOfObjects) {
    for (const Json& list :
         {Json(nullptr), Json::object(), Json("[]"), Json::array({kProductDtoKeys, nullptr}), Json::array({1})}) {
        EXPECT_THROW(ProductResponse::fromJson(page(list)), JsonReadError) << list.dump();
    }
    EXPECT_TRUE(ProductResponse::fromJson(page(Json::array())).productList.empty());
}

TEST(CatalogueProductRequest, OffsetCountsWholePagesBefore) {
    const struct {
        qint64 page, limit, offset;
    } cases[] = {
        {1, 5000, 0}, {2, 5000, 5000}, {3, 5000, 10000}, {1, 50, 0}, {4, 50, 150},
    };
    for (const auto& c : cases) {
        ProductRequest request;
        request.page = c.page;
        request.limit = c.limit;
        const Json params = request.toParams();
        EXPECT_EQ(params.dump(), Json({{"limit", c.limit}, {"offset", c.offset}}).dump()) << c.page;
    }
}

TEST(CatalogueProductStatsAndImages, RoundTrips) {
    EXPECT_EQ(ProductStats::fromJson(kProductStatsKeys).toJson().dump(), kProductStatsKeys.dump());

    const Json images = {{"count", 2},
                         {"data", Json::array({{{"productID", 4}, {"imageLocation", "a/4.png"}},
                                               {{"productID", 5}, {"imageLocation", "a/5.png"}}})}};
    const ProductImageResponse response = ProductImageResponse::fromJson(images);
    ASSERT_EQ(response.data.size(), 2u);
    EXPECT_EQ(response.data[1].imageLocation, "a/5.png");
    EXPECT_EQ(response.toJson().dump(), images.dump());
    EXPECT_THROW(ProductImageResponse::fromJson(Json{{"count", 0}}), JsonReadError);
    EXPECT_THROW(ProductImageResponse::fromJson(Json{{"count", 0}, {"data", Json::object()}}), JsonReadError);
}

TEST(CatalogueOrderReplyLines, ProductsListItemKeepsTaxesAndDiscountsAsTheyCame) {
    const ProductsListItemDTO line = ProductsListItemDTO::fromJson(kProductsListItemKeys);
    ASSERT_TRUE(line.taxes.has_value());
    EXPECT_EQ(*line.taxes, kProductsListItemKeys["taxes"]);
    EXPECT_EQ(line.status, kProductsListItemKeys["Status"].get<std::string>().c_str());
    EXPECT_EQ(line.toJson().dump(), kProductsListItemKeys.dump());

    const ProductsListItemDTO bare = ProductsListItemDTO::fromJson(Json::object());
    EXPECT_FALSE(bare.taxes.has_value());
    EXPECT_TRUE(bare.toJson()["discounts"].is_null());

    for (const Json& bad : {Json("1,2"), Json::object(), Json(3)}) {
        EXPECT_THROW(ProductsListItemDTO::fromJson(Json{{"taxes", bad}}), JsonReadError) << bad.dump();
        EXPECT_THROW(ProductsListItemDTO::fromJson(Json{{"discounts", bad}}), JsonReadError) << bad.dump();
    }
}

TEST(CatalogueOrderReplyLines, StockChanges) {
    EXPECT_EQ(UpdateQuantityDTO::fromJson(kUpdateQuantityDtoKeys).toJson().dump(), kUpdateQuantityDtoKeys.dump());

    const UpdateQuantity change = UpdateQuantity::fromJson(
        Json{{"variantID", "9"}, {"setManufacuringDateAsStockInDate", 1}, {"costPrice", "12.5"}, {"shelfLife", 30}});
    EXPECT_EQ(change.variantID, 9);
    EXPECT_EQ(change.setManufacuringDateAsStockInDate, 1);
    EXPECT_EQ(change.costPrice, 12.5);
    EXPECT_EQ(change.shelfLife, "30");
    EXPECT_EQ(change.productID, -1);
}

TEST(CatalogueProductsById, RefusesAProductListThatIsNotAListOfObjects) {
    const Json ok = {{"query", "SELECT"}, {"productList", Json::array({kProductDtoKeys})}};
    const GetProductsByProductIdResponse response = GetProductsByProductIdResponse::fromJson(ok);
    EXPECT_EQ(response.query, "SELECT");
    EXPECT_EQ(response.productList.size(), 1u);
    EXPECT_THROW(GetProductsByProductIdResponse::fromJson(without(ok, "productList")), JsonReadError);
    EXPECT_THROW(GetProductsByProductIdResponse::fromJson(with(ok, "productList", Json::array({"x"}))), JsonReadError);
}

TEST(CatalogueProductCompleteDetail, WritesEveryFieldInOrder) {
    ProductCompleteDetail detail;
    detail.productId = "12";
    detail.costPrice = 40;
    detail.enableProductGroup = true;
    const Json out = detail.toJson();
    const std::vector<std::string> expected = {"productId",
                                               "categoryId",
                                               "categoryName",
                                               "subCategoryId",
                                               "subCategoryName",
                                               "brandID",
                                               "brandName",
                                               "incomeHeadID",
                                               "incomeHeadName",
                                               "soldIn",
                                               "soldInValue",
                                               "costPrice",
                                               "barcode",
                                               "sku",
                                               "hsnOrSACCode",
                                               "productType",
                                               "additionalChargeIDs",
                                               "mrp",
                                               "enableLowStockAlertProduct",
                                               "stockAttributeIDs",
                                               "enableProductGroup",
                                               "manufacturerID",
                                               "manufacturerName",
                                               "inventoryBehaviourOnSales"};
    EXPECT_EQ(keysOf(out), expected);
    EXPECT_EQ(out["productId"], "12");
    EXPECT_EQ(out["costPrice"].dump(), "40.0");
    EXPECT_TRUE(out["enableLowStockAlertProduct"].is_null());
    EXPECT_EQ(out["enableProductGroup"], true);
}
