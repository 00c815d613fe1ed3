#include <gtest/gtest.h>

#include "catalogue_samples.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/modifier.h"
#include "zt_core/models/catalogue/modifier_group_map_response.h"
#include "zt_core/models/catalogue/modifier_group_response.h"
#include "zt_core/models/catalogue/modifier_order_item_dto.h"
#include "zt_core/models/catalogue/modifier_product_map_response.h"
#include "zt_core/models/catalogue/modifier_response.h"

using namespace zt_core;
using namespace catalogue_test;

TEST(CatalogueModifierDto, ProductIdFallsBackOnlyWhenTheKeyIsMissing) {
    const struct {
        Json in;
        qint64 productID;
    } cases[] = {
        {Json{{"productID", 12}, {"modifierProductID", 34}}, 12},
        {Json{{"modifierProductID", 34}}, 34},
        {Json{{"productID", nullptr}, {"modifierProductID", 34}}, -1},
        {Json{{"productID", "x"}, {"modifierProductID", 34}}, -1},
        {Json{{"modifierProductID", "34"}}, 34},
        {Json::object(), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModifierDTO::fromJson(c.in).productID, c.productID) << c.in.dump();
    }
    const ModifierDTO dto = ModifierDTO::fromJson(
        Json{{"modifierID", 5}, {"isVeg", 1}, {"productPrice", "25"}, {"enableDirectBilling", "1"}, {"soldIn", 2}});
    EXPECT_EQ(dto.modifierID, 5);
    EXPECT_EQ(dto.isVeg, 1);
    EXPECT_EQ(dto.productPrice, 25.0);
    EXPECT_TRUE(dto.enableDirectBilling);
    EXPECT_EQ(dto.soldIn, 2);
}

TEST(CatalogueModifierProductMap, PriceIsOptional) {
    const struct {
        Json price;
        std::optional<double> read;
    } cases[] = {
        {"", std::nullopt}, {nullptr, std::nullopt}, {0, 0.0},     {"0", 0.0}, {"12.5", 12.5}, {"abc", std::nullopt},
        {7, 7.0},           {true, std::nullopt},    {" 3 ", 3.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModifierProductMapDto::fromJson(Json{{"modifierPrice", c.price}}).modifierPrice, c.read)
            << c.price.dump();
    }
    EXPECT_EQ(ModifierProductMapDto::fromJson(Json::object()).modifierPrice, std::nullopt);
    EXPECT_EQ(ModifierProductMapDto::fromJson(Json::object()).batchVariantID, -1);
}

TEST(CatalogueModifierDownloads, DataIsRequired) {
    const Json modifier = {{"modifierID", 1}, {"productID", 9}};
    const ModifierResponse response = ModifierResponse::fromJson(
        Json{{"status", true}, {"enableDirectBillingOfModifiers", 1}, {"data", Json::array({modifier, modifier})}});
    EXPECT_EQ(response.data.size(), 2u);
    EXPECT_EQ(response.enableDirectBillingOfModifiers, 1);
    EXPECT_EQ(ModifierResponse::fromJson(Json{{"data", Json::array()}}).enableDirectBillingOfModifiers, 0);

    const auto message = [](auto read) -> std::string {
        try {
            read();
        } catch (const JsonReadError& e) {
            return e.what();
        }
        return "did not fail";
    };
    EXPECT_EQ(message([] {
                  ModifierResponse::fromJson(Json{{"status", true}});
              }),
              "Expected List<ModifierDTO> Data is null from key : data");
    EXPECT_EQ(message([] {
                  ModifierGroupResponse::fromJson(Json{{"data", nullptr}});
              }),
              "Expected List<ModifierGroupDTO> Data is null from key : data");
    EXPECT_EQ(message([] { ModifierGroupMapResponse::fromJson(Json::object()); }),
              "Expected List<ModifierGroupMapDto> Data is null from key : data");
    EXPECT_EQ(message([] { ModifierProductMapResponse::fromJson(Json::object()); }),
              "Expected List<ModifierProductMapDto> Data is null from key : data");
    // One object where a list is declared is the wrong shape.
    EXPECT_THROW(ModifierResponse::fromJson(Json{{"data", modifier}}), JsonReadError);
    EXPECT_THROW(ModifierGroupResponse::fromJson(Json{{"data", Json::array({1})}}), JsonReadError);

    const ModifierGroupResponse groups = ModifierGroupResponse::fromJson(
        Json{{"data", Json::array({Json{{"modifierGroupID", 3}, {"minSelectable", "1"}, {"maxSelectable", 2}}})}});
    ASSERT_EQ(groups.data.size(), 1u);
    EXPECT_EQ(groups.data[0].minSelectable, 1);
    EXPECT_EQ(groups.data[0].isActive, -1);
}

TEST(CatalogueModifierOrderItem, WritesThePriceTwiceInItsOwnOrder) {
    const Json in = {{"modifierID", 1},           {"productID", 2},         {"variantID", 3},
                     {"modifierPrice", 15.5},     {"modifierValue", 31.0},  {"modifierQuantity", 2},
                     {"modifierName", "Cheese"},  {"productName", "Pizza"}, {"variantName", "Large"},
                     {"modifierRemarks", "extra"}};
    const Json out = ModifierOrderItemDto::fromJson(in).toJson();
    const std::vector<std::string> expected = {
        "modifierID",    "productID",        "productName",  "variantID",   "modifierPrice",  "modifierActualPrice",
        "modifierValue", "modifierQuantity", "modifierName", "variantName", "modifierRemarks"};
    EXPECT_EQ(keysOf(out), expected);
    EXPECT_EQ(out["modifierActualPrice"], out["modifierPrice"]);
    EXPECT_EQ(out["modifierActualPrice"].dump(), "15.5");
    // Reading the written form back gives the same record.
    EXPECT_EQ(ModifierOrderItemDto::fromJson(out).toJson().dump(), out.dump());
}

TEST(CatalogueSalesOrderModifier, RoundTrip) {
    EXPECT_EQ(Modifier::fromJson(kModifierKeys).toJson().dump(), kModifierKeys.dump());
}
