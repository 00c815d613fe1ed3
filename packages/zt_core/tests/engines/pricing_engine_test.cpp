/*
 * Checks how a product's own price becomes its selling price under a price list and a channel's
 * rule for unmapped products. Each question goes through the engine to a provider that holds the
 * lists and the custom prices and counts its reads. The tests ask for one product, for a run of
 * products and for a whole product list, and expect the three to agree. Fixture and engine share
 * one provider, so records added inside a test count for the questions after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "zt_core/pricing_engine/in_memory_pricing_data_provider.h"
#include "zt_core/pricing_engine/pricing_engine.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

Product product(qint64 id, double price) {
    Product p;
    p.id = id;
    p.name = QStringLiteral("P%1").arg(id);
    p.price = price;
    return p;
}

// Rule and margin type are passed as raw text, so a test can give them in any case, empty or
// unknown and leave the reading to the engine.
PriceListSummaryResponse priceList(qint64 id, const char* rule, const char* marginType, double margin) {
    PriceListSummaryResponse list;
    list.id = id;
    list.priceRule = QString::fromLatin1(rule);
    list.marginType = QString::fromLatin1(marginType);
    list.marginValue = margin;
    return list;
}

CustomPriceDetailResponse customPrice(qint64 listId, qint64 productId, double price) {
    CustomPriceDetailResponse detail;
    detail.priceListID = listId;
    detail.productID = productId;
    detail.price = price;
    return detail;
}

class PricingEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 1 CUSTOM, 2 mark-down absolute, 3 mark-up percentage in lower case,
        // 4 mark-down percentage, 5 mark-up absolute, 6 an unknown rule, 7 no rule at all.
        provider->putPriceList(priceList(1, "CUSTOM", "", 0));
        provider->putPriceList(priceList(2, "MARK_DOWN", "ABSOLUTE", 150));
        provider->putPriceList(priceList(3, "mark_up", "percentage", 10));
        provider->putPriceList(priceList(4, "Mark_Down", "PERCENTAGE", 25));
        provider->putPriceList(priceList(5, "MARK_UP", "", 10));
        provider->putPriceList(priceList(6, "SURGE", "ABSOLUTE", 5));
        provider->putPriceList(priceList(7, "", "", 0));
        // Product 100 gets a custom price of 80 in all seven lists, because even a mark-up applies
        // just to products the list has a record for. Product 200 gets none and serves as the
        // unmapped one.
        for (qint64 list = 1; list <= 7; ++list) provider->putCustomPrice(customPrice(list, 100, 80));
    }

    // Leaving out the config asks without any channel rule, which is not the same as forbidding
    // unmapped products: such a product then stays sellable.
    PricingResult price(const Product& p, std::optional<QString> listId,
                        std::optional<ChannelPricingConfig> config = std::nullopt) {
        return zt_testing::await(engine.getPrice(PricingContext{p, std::move(listId), config}));
    }

    // Has to stand before the engine, whose initialiser uses it. Keeping the pointer lets tests
    // add records and read the counters.
    std::shared_ptr<InMemoryPricingDataProvider> provider = std::make_shared<InMemoryPricingDataProvider>();
    PricingEngine engine{provider};
};

const ChannelPricingConfig kForbidsUnmapped{.allowSellingUnmappedProducts = false};
const ChannelPricingConfig kAllowsUnmapped{.allowSellingUnmappedProducts = true};

}  // namespace

TEST_F(PricingEngineTest, KeepsTheOwnPriceWithoutAList) {
    // An absent list id and an empty one must behave alike: the own price stays, no rule is noted
    // and the provider is not asked for a list.
    for (const std::optional<QString>& listId : {std::optional<QString>(), std::optional<QString>(QString())}) {
        const PricingResult r = price(product(100, 100), listId, kForbidsUnmapped);
        EXPECT_EQ(r, (PricingResult{100, {}, true}));
    }
    EXPECT_EQ(provider->summaryReads(), 0);
    ASSERT_EQ(engine.strategies().size(), 2u);
    // A dynamic_cast to the wrong type gives null, so these two checks fix the order of the
    // strategies as well as their types.
    EXPECT_NE(dynamic_cast<const DefaultPriceStrategy*>(engine.strategies()[0]), nullptr);
    EXPECT_NE(dynamic_cast<const ChannelPriceStrategy*>(engine.strategies()[1]), nullptr);
}

TEST_F(PricingEngineTest, AppliesTheListRuleToAMappedProduct) {
    struct Case {
        const char* listId;
        double price;
        PricingResult expected;
    };
    // Margins work on the own price, not on the custom 80. List 2 takes 150 off: 100 would become
    // -50 and stops at 0, while 200 becomes 50. List 3 adds 10% to 200 for 220, and list 4 takes
    // 25% off 80 for 60.
    const std::vector<Case> cases = {
        {"1", 100, {80, {{"CUSTOM", "Custom mapped price applied"}}, true}},
        // A mark-down beyond the price stops at zero.
        {"2", 100, {0, {{"MARK_DOWN", "Mark down applied: -150.0"}}, true}},
        {"2", 200, {50, {{"MARK_DOWN", "Mark down applied: -150.0"}}, true}},
        // Rule and margin type are read in any case; the margin keeps its ".0".
        {"3", 200, {220, {{"MARK_UP", "Mark up applied: 10.0%"}}, true}},
        {"4", 80, {60, {{"MARK_DOWN", "Mark down applied: 25.0%"}}, true}},
        // No margin type reads as absolute; the custom price is not used by mark-ups.
        {"5", 19.99, {29.99, {{"MARK_UP", "Mark up applied: +10.0"}}, true}},
        {"6", 100, {100, {}, true}},
        // No rule reads as CUSTOM.
        {"7", 100, {80, {{"CUSTOM", "Custom mapped price applied"}}, true}},
        // Unknown and unreadable list ids fall back to the own price.
        {"99", 100, {100, {}, true}},
        {"abc", 100, {100, {}, true}},
    };
    for (const Case& c : cases) {
        const PricingResult r = price(product(100, c.price), QString::fromLatin1(c.listId), kForbidsUnmapped);
        // The price is compared with a small tolerance, since a sum such as 19.99 + 10 need not
        // equal the literal 29.99 bit for bit. That is why the fields are checked one by one and
        // not as a whole result.
        EXPECT_DOUBLE_EQ(r.price, c.expected.price) << c.listId;
        EXPECT_EQ(r.appliedRules, c.expected.appliedRules) << c.listId;
        EXPECT_EQ(r.isSellable, c.expected.isSellable) << c.listId;
    }
}

TEST_F(PricingEngineTest, UnmappedProductsFollowTheChannelRule) {
    // An unsellable result still carries the own price of 45. The engine only marks the product
    // here; dropping it is left to applyPricing.
    const Product unmapped = product(200, 45);
    // Dropped only from a CUSTOM list whose channel forbids unmapped products.
    EXPECT_EQ(price(unmapped, QStringLiteral("1"), kForbidsUnmapped), (PricingResult{45, {}, false}));
    EXPECT_EQ(price(unmapped, QStringLiteral("7"), kForbidsUnmapped), (PricingResult{45, {}, false}));
    EXPECT_EQ(price(unmapped, QStringLiteral("1"), kAllowsUnmapped), (PricingResult{45, {}, true}));
    EXPECT_EQ(price(unmapped, QStringLiteral("1")), (PricingResult{45, {}, true}));
    // A mark-up list gives nothing to a product it does not list.
    EXPECT_EQ(price(unmapped, QStringLiteral("3"), kForbidsUnmapped), (PricingResult{45, {}, true}));
    EXPECT_EQ(price(unmapped, QStringLiteral("99"), kForbidsUnmapped), (PricingResult{45, {}, true}));
}

TEST(PricingEngineCustomRecord, ACustomRecordWithoutAPriceKeepsTheOwnPrice) {
    // The records come as the back office writes them, so a missing price stays missing.
    struct Case {
        const char* name;
        Json record;
        const char* listId;
        double expected;
    };
    const Json base = {{"priceListID", 1}, {"productID", 400}};
    // Takes the record by value, so each case changes its own copy and base stays without a price.
    const auto with = [](Json record, const char* key, Json value) {
        record[key] = std::move(value);
        return record;
    };
    // Absent, null and empty text mean no price, and the own 70 is kept, but 0 is a real price and
    // is used. The mark-up case gives 70 + 10 = 80.
    const std::vector<Case> cases = {
        {"absent", base, "1", 70},
        {"null", with(base, "price", nullptr), "1", 70},
        {"empty text", with(base, "price", ""), "1", 70},
        {"zero", with(base, "price", 0), "1", 0},
        {"text", with(base, "price", "55.5"), "1", 55.5},
        {"number", with(base, "price", 60), "1", 60},
        // A mark-up starts from the own price whatever the record holds.
        {"absent under mark-up", with(base, "priceListID", 5), "5", 80},
    };
    for (const Case& c : cases) {
        // A fresh provider for each case, because a second record for the same list and product is
        // not used and the first case would decide all the later ones.
        const auto own = std::make_shared<InMemoryPricingDataProvider>();
        own->putPriceList(priceList(1, "CUSTOM", "", 0));
        own->putPriceList(priceList(5, "MARK_UP", "", 10));
        own->putCustomPrice(CustomPriceDetailResponse::fromJson(c.record));
        PricingEngine engine{own};
        const PricingResult r = zt_testing::await(
            engine.getPrice(PricingContext{product(400, 70), QString::fromLatin1(c.listId), kForbidsUnmapped}));
        EXPECT_DOUBLE_EQ(r.price, c.expected) << c.name;
        // The record alone makes the product mapped: even without a price, the rule is noted and
        // the product stays sellable under a channel that forbids unmapped ones.
        ASSERT_EQ(r.appliedRules.size(), 1u) << c.name;
        EXPECT_EQ(r.appliedRules[0].rule, std::string(c.listId) == "5" ? "MARK_UP" : "CUSTOM") << c.name;
        EXPECT_TRUE(r.isSellable) << c.name;
        const std::vector<PricingResult> run = zt_testing::await(engine.getPrices(
            {product(400, 70)}, QString::fromLatin1(c.listId), std::optional<ChannelPricingConfig>(kForbidsUnmapped)));
        EXPECT_EQ(run.at(0), r) << c.name;
    }
    // Written back, an absent price is null, not 0.
    EXPECT_TRUE(CustomPriceDetailResponse::fromJson(base).toJson().at("price").is_null());
}

TEST_F(PricingEngineTest, ARunOfProductsReadsTheListOnceAndAgreesWithSingleQuestions) {
    std::vector<Product> products;
    // Ids 95 to 105 cost ten times their id. Most have no record in list 1, so the run mixes
    // mapped and unmapped products.
    for (qint64 id = 95; id <= 105; ++id) products.push_back(product(id, 10.0 * id));
    provider->putCustomPrice(customPrice(1, 101, 5));
    provider->putCustomPrice(customPrice(1, 101, 7));  // a second record of a product is not used

    for (const char* listId : {"1", "2", "3", "99"}) {
        // Taken again for each list just before the run, since the single questions further down
        // read from the provider too.
        const int summaries = provider->summaryReads();
        const int customReads = provider->customPriceReads();
        const std::vector<PricingResult> run = zt_testing::await(
            engine.getPrices(products, QString::fromLatin1(listId), std::optional<ChannelPricingConfig>(kForbidsUnmapped)));
        EXPECT_EQ(provider->summaryReads() - summaries, 1) << listId;
        // List 99 does not exist, so the run stops after the summary and does not ask for custom
        // prices.
        EXPECT_EQ(provider->customPriceReads() - customReads, std::string(listId) == "99" ? 0 : 1) << listId;

        ASSERT_EQ(run.size(), products.size());
        for (std::size_t i = 0; i < products.size(); ++i) {
            EXPECT_EQ(run[i], price(products[i], QString::fromLatin1(listId), kForbidsUnmapped))
                << listId << " product " << products[i].id;
        }
    }
    const std::vector<PricingResult> custom =
        zt_testing::await(engine.getPrices(products, QStringLiteral("1"), std::nullopt));
    // Index 6 is product 101, whose first record says 5 and whose second says 7.
    EXPECT_EQ(custom[6].price, 5);
}

TEST_F(PricingEngineTest, PricedProductListDropsUnsellableAndKeepsOrder) {
    Product kept = product(300, 9);
    // An earlier rule on the product, used below to see whether a list that applies no rule wipes
    // it out.
    kept.appliedRule = AppliedRule{"MARK_UP", "earlier"};
    const std::vector<Product> products = {product(100, 100), product(200, 45), kept};
    provider->putCustomPrice(customPrice(1, 300, 12));

    PricingSessionContext session;
    session.channelId = 2;
    session.priceListId = QStringLiteral("1");
    session.config = kForbidsUnmapped;
    const std::vector<Product> priced = zt_testing::await(engine.applyPricing(products, session));
    // Product 200 has no record in the CUSTOM list and the channel forbids that, so it is dropped
    // and 300 moves up to second place.
    ASSERT_EQ(priced.size(), 2u);
    EXPECT_EQ(priced[0].id, 100);
    EXPECT_EQ(priced[0].price, 80);
    EXPECT_EQ(priced[0].appliedRule, (AppliedRule{"CUSTOM", "Custom mapped price applied"}));
    EXPECT_EQ(priced[0].sellOnStore, 1);
    EXPECT_EQ(priced[1].id, 300);
    EXPECT_EQ(priced[1].price, 12);

    // A list that sets no rule keeps the rule a product had.
    session.priceListId = QStringLiteral("6");
    const std::vector<Product> unruled = zt_testing::await(engine.applyPricing(products, session));
    ASSERT_EQ(unruled.size(), 3u);
    EXPECT_EQ(unruled[2].appliedRule, kept.appliedRule);
    EXPECT_EQ(unruled[2].sellOnStore, 1);

    // Without a session the list comes back as it went in. sellOnStore still being 0 shows that
    // the 1 seen above is set by the pricing and not by the product.
    const std::vector<Product> untouched = zt_testing::await(engine.applyPricing(products, std::nullopt));
    ASSERT_EQ(untouched.size(), 3u);
    EXPECT_EQ(untouched[1].price, 45);
    EXPECT_EQ(untouched[1].sellOnStore, 0);
}

namespace {

class FailingProvider : public PricingDataProvider {
public:
    QCoro::Task<std::optional<PriceListSummaryResponse>> getPriceListSummary(QString) override {
        throw std::runtime_error("database is locked");
        // Not reached, but the co_return makes this function a coroutine. The exception is then
        // kept in the task and thrown when it is awaited, as with a real failed read, and not at
        // the call.
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<CustomPriceDetailResponse>> getCustomPriceDetail(QString, qint64) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::vector<CustomPriceDetailResponse>> getCustomPriceDetails(QString) override { co_return {}; }
};

}  // namespace

TEST(PricingEngineFailure, AFailingReadReachesTheQuestionButLeavesAListAsItWas) {
    PricingEngine engine(std::make_shared<FailingProvider>());
    // A single question passes the provider's error on to its caller, who has to handle it.
    EXPECT_THROW(zt_testing::await(engine.getPrice(PricingContext{product(1, 10), QStringLiteral("1"), std::nullopt})),
                 std::runtime_error);
    PricingSessionContext session;
    session.priceListId = QStringLiteral("1");
    session.config = kForbidsUnmapped;
    const std::vector<Product> products = {product(1, 10), product(2, 20)};
    // The same failure is absorbed here. Both products return with their own price and sellOnStore
    // at 0, and none is dropped although the channel forbids unmapped products, so a failed read
    // does not empty the list.
    const std::vector<Product> out = zt_testing::await(engine.applyPricing(products, session));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].price, 10);
    EXPECT_EQ(out[1].sellOnStore, 0);
}
