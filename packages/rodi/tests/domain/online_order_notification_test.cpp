// What an order banner says and what a cashier's decision sends, from the
// realtime message as it comes.

#include <gtest/gtest.h>

#include "rodi/domain/home/online_order_notifications.h"
#include "zt_core/json/json.h"

namespace {

using zt_core::Json;

// A null summary leaves the key out of the payload, which differs from a summary with empty
// fields. The items are all "Dosa" with quantity 2, as only their number matters to most cases.
zt_core::RealtimeUpdateDto message(const char* summaryJson, int items) {
    Json list = Json::array();
    for (int i = 0; i < items; ++i) list.push_back({{"name", "Dosa"}, {"quantity", 2}});
    Json payload = {{"items", list}};
    if (summaryJson) payload["summary"] = Json::parse(summaryJson);
    return zt_core::RealtimeUpdateDto::fromJson({{"event", "SYNC"}, {"data", {{"payload", payload}}}});
}

TEST(OrderBannerContent, TheTextsFollowTheSummaryAndTheItems) {
    // At most two items become tags and the rest are counted: 3 items give "+1 Item", 5 give "+3
    // Items". The logo is looked up by exact spelling, so "Zomato" gets the default icon. A time
    // in another format is shown as received, and an empty or missing one as "N/A".
    const struct {
        const char* name;
        const char* summary;
        int items;
        const char* logo;
        const char* title;
        const char* amount;
        const char* time;
        int tags;
        const char* more;
    } cases[] = {
        {"an aggregator order", R"({"channel":"zomato","externalId":12,"total":250.5,"time":"2026-12-14 10:30:00"})", 2,
         "zomato", "New Order #12", "₹ 250.5", "14 Dec 2026 | 10:30 AM", 2, ""},
        {"three items", R"({"channel":"swiggy","externalId":3,"total":420,"time":""})", 3, "swiggy", "New Order #3",
         "₹ 420", "N/A", 2, "+1 Item"},
        {"five items", R"({"channel":"Zomato","total":99.99,"time":"14/12/2026"})", 5, "store_default_icon",
         "New Order #", "₹ 99.99", "14/12/2026", 2, "+3 Items"},
        {"no summary", nullptr, 1, "store_default_icon", "New Order #", "₹ 0", "N/A", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A message without a summary must still give a usable banner, with a title lacking its
        // number and an amount of 0.
        const rodi::OrderBannerContent content = rodi::orderBannerContentOf(message(c.summary, c.items));
        EXPECT_EQ(content.logo, c.logo);
        EXPECT_EQ(content.title, QString::fromUtf8(c.title));
        EXPECT_EQ(content.amount, QString::fromUtf8(c.amount));
        EXPECT_EQ(content.time, c.time);
        EXPECT_EQ(content.tags.size(), c.tags);
        EXPECT_EQ(content.moreItems, c.more);
    }
    // A tag joins the item name and its quantity.
    EXPECT_EQ(rodi::orderBannerContentOf(message(R"({"channel":"zomato"})", 1)).tags,
              QStringList{"Dosa (2x)"});
}

TEST(OrderBannerContent, TheChannelDecidesTheStatusAndTheRemarkOfARejection) {
    using rodi::OnlineOrderStatus;
    using rodi::OnlineOrderType;
    // A named channel makes it an aggregator order, an empty one a web store order.
    EXPECT_EQ(rodi::onlineOrderTypeOf(rodi::syncSummaryOf(message(R"({"channel":"swiggy"})", 0))),
              OnlineOrderType::urbanPiper);
    EXPECT_EQ(rodi::onlineOrderTypeOf(rodi::syncSummaryOf(message(R"({"channel":""})", 0))), OnlineOrderType::zt);
    // The type has to be settled first, because the same decision sends a different status for
    // each type.
    EXPECT_EQ(rodi::onlineOrderDecisionStatus(OnlineOrderType::zt, true), OnlineOrderStatus::ztAccepted);
    EXPECT_EQ(rodi::onlineOrderDecisionStatus(OnlineOrderType::zt, false), OnlineOrderStatus::ztCancelled);
    EXPECT_EQ(rodi::onlineOrderDecisionStatus(OnlineOrderType::urbanPiper, true), OnlineOrderStatus::urbanPiperAccepted);
    EXPECT_EQ(rodi::onlineOrderDecisionStatus(OnlineOrderType::urbanPiper, false),
              OnlineOrderStatus::urbanPiperRejected);
    // The remark type follows the order type as well, so the reasons offered for a rejection fit
    // its source.
    EXPECT_EQ(rodi::rejectionRemarkType(OnlineOrderType::zt), "ORDER_CANCEL");
    EXPECT_EQ(rodi::rejectionRemarkType(OnlineOrderType::urbanPiper), "URBANPIPER_CANCEL");
}

}  // namespace
