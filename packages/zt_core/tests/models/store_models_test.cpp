/*
 * Covers the store-side models: pricing rules derived from a channel, the log lines of a pricing
 * session, copying a store with a session text, and reading a stock movement row. The pricing
 * rules are made by ChannelPricingConfig::fromChannel and then carried in the session context,
 * whose log is captured through a replaced DevLog sink. That sink is shared by the whole process,
 * so the test puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/store/pricing_session_context.h"
#include "zt_core/models/store/stock_movement_item.h"
#include "zt_core/models/store/store_detail.h"
#include "zt_core/utils/dev_log.h"

using namespace zt_core;

TEST(StoreModels, ChannelRulesFromTheStoredSwitches) {
    // The five stored switches feed four rules, because the charge rule is taken from two fields.
    // The expected flags stand in the order unmapped products, taxes, discount, charges.
    struct Case {
        qint64 unmapped, taxes, discount, charges, chargesLowerF;
        ChannelPricingConfig expected;
    };
    // A switch counts as on when it is not zero, so 2, -1 and 5 all give true.
    const std::vector<Case> cases = {
        {1, 1, 1, 1, 1, {true, true, true, true}},
        {0, 0, 0, 0, 0, {false, false, false, false}},
        // One charge switch alone does not apply charges, in either spelling.
        {2, -1, 0, 1, 0, {true, true, false, false}},
        {0, 0, 5, 0, 1, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        ChannelResponse channel;
        channel.allowSellingUnmappedProducts = c.unmapped;
        channel.applyTaxesForChannelOrders = c.taxes;
        channel.applyDiscountForChannelOrders = c.discount;
        // The next two fields differ only in the case of one letter, "For" and "for". Both must be
        // on before charges apply: 1 with 0 gives false, and so does 0 with 1.
        channel.applyChargesForChannelOrders = c.charges;
        channel.applyChargesforChannelOrders = c.chargesLowerF;
        EXPECT_EQ(ChannelPricingConfig::fromChannel(channel), c.expected) << c.charges << "/" << c.chargesLowerF;
    }
}

TEST(StoreModels, PricingContextLogsSixLinesUnderItsName) {
    QStringList lines;
    // The lambda refers to the local list, so the sink must not outlive this test.
    const DevLog::Sink previous = DevLog::setSink([&](const QString& name, const QString& message) {
        EXPECT_EQ(name, "PRICE_CONTEXT");
        lines << message;
    });
    PricingSessionContext withRules;
    withRules.channelId = 4;
    withRules.priceListId = QStringLiteral("12");
    withRules.config = ChannelPricingConfig{true, false, true, false};
    withRules.printLog();
    PricingSessionContext bare;
    bare.printLog();
    // Restored before the checks; left in place, a later log call would write to a list that no
    // longer exists.
    DevLog::setSink(previous);

    EXPECT_EQ(withRules.source, "POS");
    // The first six lines come from the filled context and the last six from the bare one, where
    // unset values print as null instead of false or 0. The source has its default "POS" and is
    // not logged.
    EXPECT_EQ(lines, QStringList({"Channel ID: 4", "PRICE ID: 12", "ALLOW SELLING UNMAPPED: true", "APPLY TAX: false",
                                  "APPLY DISCOUNT: true", "APPLY CHARGE: false", "Channel ID: null", "PRICE ID: null",
                                  "ALLOW SELLING UNMAPPED: null", "APPLY TAX: null", "APPLY DISCOUNT: null",
                                  "APPLY CHARGE: null"}));
}

TEST(StoreModels, StoreCopyKeepsEverythingButTheSessionText) {
    StoreDetail store;
    store.storeId = 31;
    store.storeName = QStringLiteral("MG Road");
    store.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    store.upiId = QStringLiteral("shop@upi");
    const StoreDetail copy = store.copyWith(QStringLiteral("meta"));
    EXPECT_EQ(copy.sessionText, "meta");
    // Clearing the one replaced field must give back a store equal to the first, which shows that
    // copyWith changed nothing else that the comparison sees.
    StoreDetail back = copy;
    back.sessionText.reset();
    EXPECT_EQ(back, store);
    EXPECT_EQ(StoreDetail::notFoundMessage(31), "Store not found with store id : 31");
}

TEST(StoreModels, StockMovementNumbersReadFromTextOrFallToZero) {
    // Numbers given as text are parsed, so "12.5" becomes 12.5. Text that is not a number, or a
    // value of another type such as an array, gives 0 without an error.
    const StockMovementItem row = StockMovementItem::fromJson(Json{{"variantId", "17"},
                                                                   {"productId", 9},
                                                                   {"productName", "Rice"},
                                                                   {"stockIn", "12.5"},
                                                                   {"stockOut", 3},
                                                                   {"itr", "n/a"},
                                                                   {"dsi", Json::array()}});
    EXPECT_EQ(row.variantId, 17);
    EXPECT_EQ(row.productId, 9);
    EXPECT_EQ(row.productName, "Rice");
    EXPECT_EQ(row.stockIn, 12.5);
    EXPECT_EQ(row.stockOut, 3.0);
    EXPECT_EQ(row.itr, 0.0);
    EXPECT_EQ(row.dsi, 0.0);
    EXPECT_EQ(StockMovementItem::fromJson(Json::object()), StockMovementItem{});
}
