#include <gtest/gtest.h>

#include "network_fixture.h"
#include "zt_core/models/catalogue/channel_response.h"
#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/price_list_summary_response.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/sales_order/sales_order_config_response.h"
#include "zt_core/models/sales_order/sales_order_response.h"
#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_network/data/model/nothing.h"
#include "zt_network/data/network/api_provider.h"
#include "zt_network/data/network/dto_parser.h"

using namespace zt_network;
using namespace zt_network::testing;
using zt_core::ChannelResponse;
using zt_core::MerchantLoggedInfo;

namespace {

template <typename T>
std::optional<T> parsed(const Json& body) {
    return zt_core::TableParser<T>(DTOParser::table()).parse(body);
}

}  // namespace

class ResponseParserTest : public NetworkFixture {
protected:
    std::shared_ptr<ApiService> api() {
        module_ = std::make_unique<NetworkModule>(settings());
        return module_->buildApiService();
    }
    Json merchantQuery() const {
        return Json{{"client_id", office->state().data.clientId().toStdString()},
                    {"client_secret", office->state().data.clientSecret().toStdString()}};
    }
    std::unique_ptr<NetworkModule> module_;
};

TEST_F(ResponseParserTest, AnArrayAnswerReadAsMerchantSessionsGivesOneElementPerEntry) {
    auto client = api();
    auto answer = call<std::vector<MerchantLoggedInfo>>(client->client().post("v1/merchant", merchantQuery()), *client);
    ASSERT_TRUE(answer.succeeded) << answer.errorResponse->message.toStdString();
    ASSERT_EQ(answer.data->size(), 2u);
    EXPECT_EQ((*answer.data)[0], (MerchantLoggedInfo{11, backoffice_sim::DemoData::kChainId}));
    EXPECT_EQ((*answer.data)[1], (MerchantLoggedInfo{12, backoffice_sim::DemoData::kChainId}));
    // Wrong credentials: the simulator answers an empty array.
    auto none = call<std::vector<MerchantLoggedInfo>>(client->client().post("v1/merchant", Json{{"client_id", "unknown"}, {"client_secret", "wrong"}}), *client);
    ASSERT_TRUE(none.succeeded);
    EXPECT_TRUE(none.data->empty());
}

TEST_F(ResponseParserTest, ListsUnderDataReadEmptyWhenDataIsMissing) {
    const Json noData = Json{{"status", 200}};
    const Json array = Json{{"custom_key_list", Json::array({{{"ID", 1}}})}};
    EXPECT_TRUE(parsed<std::vector<ChannelResponse>>(noData)->empty());
    EXPECT_TRUE(parsed<std::vector<zt_core::PriceListSummaryResponse>>(noData)->empty());
    EXPECT_TRUE(parsed<std::vector<zt_core::HsnCodeListDTO>>(noData)->empty());
    // An array answer sits under "custom_key_list", so "data" is missing.
    EXPECT_TRUE(parsed<std::vector<ChannelResponse>>(array)->empty());
    EXPECT_EQ(parsed<std::vector<ChannelResponse>>(Json{{"data", Json::array({Json::object(), Json::object()})}})->size(),
              2u);
    // The merchant session list needs its array.
    EXPECT_THROW(parsed<std::vector<MerchantLoggedInfo>>(noData), zt_core::JsonReadError);
    EXPECT_THROW(parsed<std::vector<ChannelResponse>>(Json{{"data", Json::array({1})}}), zt_core::JsonReadError);
}

TEST_F(ResponseParserTest, NothingIsMadeOfAnyBodyAndANullableTypeReadsAsItself) {
    EXPECT_TRUE(parsed<Nothing>(Json::object()).has_value());
    EXPECT_TRUE(parsed<Nothing>(Json{{"anything", Json::array()}}).has_value());
    const Json stats = Json{{"productCount", 7}};
    auto nullable = parsed<std::optional<zt_core::ProductStats>>(stats);
    ASSERT_TRUE(nullable && *nullable);
    auto plain = parsed<zt_core::ProductStats>(stats);
    ASSERT_TRUE(plain);
}

TEST_F(ResponseParserTest, AnUnlistedTypeIs444WithTwoErrorEntriesNamingIt) {
    zt_testing::LogCapture capture;
    auto client = api();
    auto answer = call<QString>(client->client().post("v1/merchant", merchantQuery()), *client);
    ASSERT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.errorResponse->errorCode, 444);
    EXPECT_EQ(answer.errorResponse->message, "Data is not parsed make sure you have implemented in Response parser");
    std::vector<QString> naming;
    for (const auto& event : capture.logs().atLevel(zt_logging::LogLevel::error)) {
        const QString context = QString::fromStdString(event.context.dump());
        if (event.message.contains("String") || context.contains("\"String\"")) naming.push_back(event.tag);
    }
    ASSERT_EQ(naming.size(), 2u);
    EXPECT_EQ(naming[0], "DTOParser");
    EXPECT_EQ(naming[1], "API_PARSING");
    EXPECT_EQ(capture.logs().withTag("DTOParser").front().message, "Data returned null String");
}

TEST_F(ResponseParserTest, SalesDocumentAndOnlineOrderRepliesAreListed) {
    const Json configs = Json::parse(R"({"status":true,"data":{"rows":[{"configID":4,"isActive":true}],"total":1}})");
    auto rows = parsed<zt_core::SalesOrderConfigResponse>(configs);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rows().size(), 1u);
    EXPECT_EQ(rows->rows()[0].configID, 4);
    // A reply that breaks a strict rule is a read error (the call's 555), not "not listed" (444).
    EXPECT_THROW(parsed<zt_core::SalesOrderConfigResponse>(Json{{"status", true}}), zt_core::JsonReadError);
    EXPECT_THROW(parsed<zt_core::SalesOrderResponse>(Json::object()), zt_core::JsonReadError);

    auto detail = parsed<zt_core::FetchOnlineOrdersDetailResponseDto>(
        Json::parse(R"({"invoice":[{"PISummary":[{"proformaInvoiceID":"PI-9"}]}]})"));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->firstInvoice().PISummary.front().proformaInvoiceID, "PI-9");
    auto list = parsed<zt_core::OnlineOrdersResponseDTO>(Json{{"status", "1"}});
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->status);
    EXPECT_FALSE(list->data.has_value());
}
