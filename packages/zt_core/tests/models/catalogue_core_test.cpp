#include <gtest/gtest.h>

#include <QSet>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/modifier_group.h"
#include "zt_core/models/catalogue/modifier_info.h"
#include "zt_core/models/catalogue/modifier_product.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

using zt_testing::keysOf;

}  // namespace

TEST(CatalogueProduct, WritesItsTwentyThreeKeysInOrder) {
    Product p;
    p.id = 11;
    p.categoryId = 2;
    p.brandId = 9;
    p.name = "Masala Chai";
    p.price = 120;
    p.mrp = 150;
    p.taxIds = QStringList{"1", "4"};
    p.chargeIds = QStringList{"7"};
    p.measurement = {"Kilogram", 3};
    p.sellOnStore = 1;
    p.inventoryBehaviourOnSales = "INCREASE";
    p.allowVariablePricing = true;
    p.appliedRule = AppliedRule{"CUSTOM", "Custom mapped price applied"};
    p.hsnCode = "0902";

    const Json j = p.toJson();
    const std::vector<std::string> expected = {"id",
                                               "categoryId",
                                               "subCategoryId",
                                               "name",
                                               "price",
                                               "costPrice",
                                               "taxIds",
                                               "priceIncludesTaxes",
                                               "isProductGroupEnabled",
                                               "measurement",
                                               "productType",
                                               "image",
                                               "sku",
                                               "sellOnStore",
                                               "barcode",
                                               "enableLowStockAlert",
                                               "inventory",
                                               "hasModifier",
                                               "isDynamicPricing",
                                               "stockAttributeIds",
                                               "incomeHead",
                                               "manufacturerID",
                                               "hsnCode"};
    EXPECT_EQ(keysOf(j), expected);
    EXPECT_EQ(j["id"], 11);
    EXPECT_TRUE(j["price"].is_number_float());
    EXPECT_NE(j.dump().find(R"("price":120.0,)"), std::string::npos);
    EXPECT_TRUE(j["subCategoryId"].is_null());
    EXPECT_EQ(j["taxIds"], Json::array({"1", "4"}));
    EXPECT_EQ(j["measurement"], (Json{{"soldInValue", "Kilogram"}, {"soldIn", 3}}));
    EXPECT_EQ(j["hsnCode"], "0902");
    for (const char* left :
         {"brandId", "mrp", "chargeIds", "inventoryBehaviourOnSales", "allowVariablePricing", "appliedRule"}) {
        EXPECT_FALSE(j.contains(left)) << left;
    }
}

TEST(CatalogueProduct, NegativeProductOnlyForExactIncrease) {
    const struct {
        std::optional<QString> behaviour;
        bool negative;
    } cases[] = {
        {std::nullopt, false},         {QString("DECREASE"), false}, {QString("increase"), false},
        {QString("INCREASE "), false}, {QString("INCREASE"), true},
    };
    for (const auto& c : cases) {
        Product p;
        p.inventoryBehaviourOnSales = c.behaviour;
        EXPECT_EQ(p.isNegativeProduct(), c.negative) << c.behaviour.value_or("<absent>").toStdString();
    }
}

TEST(CatalogueMeasurementUnit, ReadsWritesAndRoundTrips) {
    const Json in = {{"displayText", "Kilogram"}, {"unitId", "4"}, {"conversionFactor", "1000"}, {"baseUnitId", 2}};
    const MeasurementUnit unit = MeasurementUnit::fromJson(in);
    EXPECT_EQ(unit.displayText, "Kilogram");
    EXPECT_EQ(unit.unitId, 4);
    EXPECT_EQ(unit.conversionFactor, 1000.0);
    EXPECT_EQ(unit.baseUnitId, 2);

    const Json out = unit.toJson();
    EXPECT_EQ(keysOf(out), (std::vector<std::string>{"displayText", "unitId", "conversionFactor", "baseUnitId"}));
    EXPECT_EQ(out.dump(), R"({"displayText":"Kilogram","unitId":4,"conversionFactor":1000.0,"baseUnitId":2})");

    const MeasurementUnit back = MeasurementUnit::fromJson(out);
    EXPECT_EQ(back, unit);
    EXPECT_EQ(back.displayText, unit.displayText);
    EXPECT_EQ(back.conversionFactor, unit.conversionFactor);
    EXPECT_EQ(back.baseUnitId, unit.baseUnitId);
    EXPECT_EQ(back.toJson(), out);
}

TEST(CatalogueMeasurementUnit, EmptyObjectTakesDefaults) {
    const MeasurementUnit unit = MeasurementUnit::fromJson(Json::object());
    EXPECT_EQ(unit.displayText, "");
    EXPECT_EQ(unit.unitId, -1);
    EXPECT_EQ(unit.conversionFactor, 0.0);
    EXPECT_EQ(unit.baseUnitId, -1);
    EXPECT_EQ(unit.shortText(), "");
    // Ids that are not integers read as unset, as every integer field does.
    EXPECT_EQ(MeasurementUnit::fromJson(Json{{"unitId", 4.0}}).unitId, -1);
}

TEST(CatalogueMeasurementUnit, ShortText) {
    const struct {
        const char* name;
        const char* shortText;
    } cases[] = {
        {"Kilogram", "Kg"}, {"Gram", "Gm"},           {"Litre", "L"}, {"Meter", "m"},
        {"Piece", "P"},     {"kilogram", "kilogram"}, {"Box", "Box"}, {"Piece ", "Piece "},
    };
    for (const auto& c : cases) {
        MeasurementUnit unit;
        unit.displayText = c.name;
        EXPECT_EQ(unit.shortText(), c.shortText) << c.name;
    }
}

TEST(CatalogueMeasurementUnit, EqualityAndHashFollowTheId) {
    const MeasurementUnit a{"Kilogram", 4, 1000, 2};
    const MeasurementUnit b{"Kg", 4, 1, 9};
    const MeasurementUnit c{"Kilogram", 5, 1000, 2};
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ(std::hash<MeasurementUnit>{}(a), std::hash<MeasurementUnit>{}(b));
    const QSet<MeasurementUnit> set{a, b, c};
    EXPECT_EQ(set.size(), 2);
}

TEST(CatalogueModifierInfo, Reading) {
    const struct {
        Json in;
        qint64 id;
        bool isVeg;
    } cases[] = {
        {Json{{"id", 7}, {"isVeg", true}}, 7, true},
        {Json{{"id", 7.8}, {"isVeg", 1}}, 7, false},
        {Json{{"id", -7.8}, {"isVeg", "true"}}, -7, false},
        {Json{{"id", nullptr}, {"isVeg", false}}, 0, false},
        {Json::object(), 0, false},
    };
    for (const auto& c : cases) {
        const ModifierInfo info = ModifierInfo::fromJson(c.in);
        EXPECT_EQ(info.id, c.id) << c.in.dump();
        EXPECT_EQ(info.isVeg, c.isVeg) << c.in.dump();
    }
    EXPECT_THROW(ModifierInfo::fromJson(Json{{"id", "7"}}), JsonReadError);
    EXPECT_THROW(ModifierInfo::fromJson(Json{{"id", true}}), JsonReadError);
}

TEST(CatalogueModifierInfo, RoundTripKeepsKeysInOrder) {
    const Json in = {{"id", 3}, {"name", "Extra cheese"}, {"description", "30 g"}, {"isVeg", true}, {"type", "ADD_ON"}};
    const Json out = ModifierInfo::fromJson(in).toJson();
    EXPECT_EQ(out.dump(), in.dump());
}

TEST(CatalogueModifierGroup, ReadingAndRoundTrip) {
    const Json in = {{"groupId", 4}, {"groupName", "Toppings"}, {"minSelectable", 0}, {"maxSelectable", 3}};
    const ModifierGroup group = ModifierGroup::fromJson(in);
    EXPECT_EQ(group.toJson().dump(), in.dump());

    const ModifierGroup cut = ModifierGroup::fromJson(Json{{"groupId", 4.9}, {"maxSelectable", 2.0}});
    EXPECT_EQ(cut.groupId, 4);
    EXPECT_EQ(cut.minSelectable, 0);
    EXPECT_EQ(cut.maxSelectable, 2);
    EXPECT_EQ(cut.groupName, "");

    for (const char* key : {"groupId", "minSelectable", "maxSelectable"}) {
        EXPECT_THROW(ModifierGroup::fromJson(Json{{key, "1"}}), JsonReadError) << key;
    }
}

TEST(CatalogueModifierProduct, DefaultsToEveryBatchVariant) {
    ModifierProduct offer;
    offer.modifier.id = 3;
    offer.product.id = 90;
    EXPECT_EQ(offer.batchVariantId, -1);
    EXPECT_EQ(offer.product.measurement, (ProductMeasurement{"Piece", 1}));
    EXPECT_EQ(offer.product.measurement.toJson().dump(), R"({"soldInValue":"Piece","soldIn":1})");
}
