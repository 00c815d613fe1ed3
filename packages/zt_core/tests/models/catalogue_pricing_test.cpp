#include <gtest/gtest.h>

#include "catalogue_samples.h"
#include "zt_core/json/map_parse.h"
#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"

using namespace zt_core;
using namespace catalogue_test;

TEST(CatalogueHsnCode, ThePresenceOfAKeyDecidesWhichSpellingIsRead) {
    const struct {
        Json in;
        qint64 id;
        qint64 hsnCode;
    } cases[] = {
        {Json{{"ID", nullptr}, {"id", 7}}, -1, -1}, {Json{{"id", 7}}, 7, -1},
        {Json{{"ID", 3}, {"id", 7}}, 3, -1},        {Json{{"hsn_code", "1006"}}, -1, 1006},
        {Json{{"hsnCode", 1006}}, -1, 1006},        {Json{{"HSNCode", "x"}, {"hsnCode", 1006}}, -1, -1},
        {Json{{"HSNCode", 1006.0}}, -1, -1},
    };
    for (const auto& c : cases) {
        const HsnCodeListDTO code = HsnCodeListDTO::fromJson(c.in);
        EXPECT_EQ(code.id, c.id) << c.in.dump();
        EXPECT_EQ(code.hsnCode, c.hsnCode) << c.in.dump();
    }
    const HsnCodeListDTO code =
        HsnCodeListDTO::fromJson(Json{{"chapter", 10}, {"tax_rate", 5}, {"cess_rate", "0.5"}, {"description", "Rice"}});
    EXPECT_EQ(code.chapter, 10);
    EXPECT_EQ(code.taxRate, "5");
    EXPECT_EQ(code.cessRate, "0.5");
    EXPECT_EQ(code.description, "Rice");
}

TEST(CatalogueHsnSlab, ReadsEitherSpelling) {
    const HsnCodeTaxSlabMappingDTO snake = HsnCodeTaxSlabMappingDTO::fromJson(Json{{"id", 1},
                                                                                   {"hsn_code", 6109},
                                                                                   {"from_amount", 100},
                                                                                   {"to_amount", "1000"},
                                                                                   {"tax_rate", 12},
                                                                                   {"cess_rate", 0}});
    EXPECT_EQ(snake.id, 1);
    EXPECT_EQ(snake.hsnCode, 6109);
    EXPECT_EQ(snake.fromAmount, 100);
    EXPECT_EQ(snake.toAmount, 1000);
    EXPECT_EQ(snake.taxRate, 12);
    EXPECT_EQ(snake.cessRate, "0");

    const HsnCodeTaxSlabMappingDTO none = HsnCodeTaxSlabMappingDTO::fromJson(Json::object());
    EXPECT_EQ(none.fromAmount, -1);
    EXPECT_EQ(none.toAmount, -1);
    EXPECT_EQ(none.taxRate, -1);
    EXPECT_EQ(none.cessRate, "");

    const HsnCodeTaxSlabMappingDTO camel =
        HsnCodeTaxSlabMappingDTO::fromJson(Json{{"fromAmount", nullptr}, {"from_amount", 100}, {"taxRate", "18"}});
    EXPECT_EQ(camel.fromAmount, -1);
    EXPECT_EQ(camel.taxRate, 18);
}

TEST(CataloguePriceList, RoundTripWithAndWithoutDetails) {
    const Json full = {{"ID", 4},
                       {"listName", "Wholesale"},
                       {"listDescription", "B2B"},
                       {"itemCount", 2},
                       {"priceRule", "MARK_UP"},
                       {"marginType", "PERCENTAGE"},
                       {"marginValue", 7.5},
                       {"detailList", Json::array({kCustomPriceKeys, kCustomPriceKeys})}};
    const PriceListSummaryResponse list = PriceListSummaryResponse::fromJson(full);
    ASSERT_TRUE(list.detailList.has_value());
    EXPECT_EQ(list.detailList->size(), 2u);
    EXPECT_EQ(list.toJson().dump(), full.dump());
    EXPECT_EQ(CustomPriceDetailResponse::fromJson(kCustomPriceKeys).toJson().dump(), kCustomPriceKeys.dump());

    for (const Json& absent : {without(full, "detailList"), with(full, "detailList", nullptr)}) {
        const PriceListSummaryResponse bare = PriceListSummaryResponse::fromJson(absent);
        EXPECT_FALSE(bare.detailList.has_value());
        const Json out = bare.toJson();
        EXPECT_TRUE(out.contains("detailList"));
        EXPECT_TRUE(out["detailList"].is_null());
        EXPECT_EQ(keysOf(out), keysOf(full));
    }
    for (const Json& bad : {Json::object(), Json("x"), Json::array({1})}) {
        EXPECT_THROW(PriceListSummaryResponse::fromJson(with(full, "detailList", bad)), JsonReadError) << bad.dump();
    }
    // A margin sent as text still reads; a whole margin is written as a real.
    const PriceListSummaryResponse text = PriceListSummaryResponse::fromJson(Json{{"marginValue", "10"}});
    EXPECT_EQ(text.marginValue, 10.0);
    EXPECT_EQ(text.toJson()["marginValue"].dump(), "10.0");
}

TEST(CatalogueChannel, KeepsBothSpellingsOfTheChargesSwitch) {
    EXPECT_EQ(kChannelKeys.size(), 48u);
    EXPECT_EQ(ChannelResponse::fromJson(kChannelKeys).toJson().dump(), kChannelKeys.dump());

    const ChannelResponse channel = ChannelResponse::fromJson(Json{{"applyChargesforChannelOrders", 1}});
    EXPECT_EQ(channel.applyChargesforChannelOrders, 1);
    EXPECT_EQ(channel.applyChargesForChannelOrders, -1);
    const Json out = channel.toJson();
    EXPECT_EQ(out["applyChargesforChannelOrders"], 1);
    EXPECT_EQ(out["applyChargesForChannelOrders"], -1);
    EXPECT_EQ(out.size(), 48u);
}
