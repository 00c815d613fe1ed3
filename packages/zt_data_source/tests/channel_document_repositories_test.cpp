#include <gtest/gtest.h>

#include <stdexcept>

#include "simulator_database_fixture.h"
#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/implementation/loyalty_repository_impl.h"
#include "zt_data_source/implementation/online_store_repository_impl.h"
#include "zt_data_source/implementation/sales_document_repository_impl.h"
#include "zt_data_source/implementation/urbanpiper_item_repository_impl.h"
#include "zt_database/database/db_helper.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

class ChannelDocumentTest : public sim_testing::SimulatorDatabaseTest {
protected:
    // A route answered before the simulator's own.
    void preferRoute(const char* method, const QString& pattern, backoffice_sim::RouteHandler handler) {
        backoffice_sim::RouteTable table;
        table.add(method, pattern, std::move(handler));
        backoffice_sim::registerAllRoutes(table);
        office->routes() = table;
    }

    std::vector<std::pair<QString, qint64>> sellOnStore() {
        auto read = db->run([](SQLite::Database& d) {
            return zt_database::selectRows(d, "SELECT product_i_d AS id, sell_on_store AS s FROM product_entity ORDER BY product_i_d");
        });
        std::vector<std::pair<QString, qint64>> out;
        for (const auto& row : await(std::move(read))) out.emplace_back(row.value("id").toString(), row.value("s").toLongLong());
        return out;
    }
};

}  // namespace

TEST_F(ChannelDocumentTest, InvoicingASalesOrderGivesItsMessageOrTheFallbacks) {
    const auto orders = inject<SalesOrderRepository>();
    zt_core::InvoiceSalesOrderRequest request;
    request.salesOrderID = "SO-404";
    try {
        await(orders->invoiceSalesOrder(kChain, request));
        FAIL() << "an unknown sales order must fail";
    } catch (const zt_core::ErrorResponse& error) {
        EXPECT_EQ(error.message, QString("Sales order not found"));
    }
    preferRoute("POST", "v1/merchant/*/salesOrder/invoiceSalesOrder",
                [](const backoffice_sim::SimRequest&, const QStringList&, backoffice_sim::SimState&) {
                    return backoffice_sim::jsonReply({{"status", true}});
                });
    EXPECT_EQ(await(orders->invoiceSalesOrder(kChain, request)), QString("Invoice Generated"));
    zt_core::BaseResponse<zt_core::GenericApiResponse> bare;  // failed, without an error record
    EXPECT_THROW(
        {
            try {
                SalesOrderRepositoryImpl::invoiceOutcome(bare);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Status False Error");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(ChannelDocumentTest, ANectorPreviewNeedsAnItemAFirstPromotionAndAPointsBalance) {
    struct Case {
        const char* data;
        bool available;
        std::size_t promotions;
        std::size_t offers;
        const char* why;
    };
    const Case cases[] = {
        {R"({"item": {"promotions": [{"title": "Coins", "delta_redeemable": 40}], "points_balance": 120}})", true, 1, 0, "all three"},
        {R"({"item": {"promotions": [{"title": "Coins", "delta_redeemable": 40}]}})", false, 0, 0, "no points balance"},
        {R"({"item": {"promotions": [], "points_balance": 5}})", false, 0, 0, "no promotion"},
        {R"({"promotions": [{"title": "Coins"}], "points_balance": 5})", false, 0, 0, "no item"},
        {R"({"item": {"promotions": [{"coin_value": 2, "delta_redeemable": 9}, {"title": "B"}],
                      "offers": [{"name": "Quiet", "description": ""}, {"description": "10 % off"}], "points_balance": 5}})",
         true, 1, 1, "an untitled first promotion still gives the numbers; empty offer texts drop"},
    };
    for (const Case& c : cases) {
        const auto answer = zt_core::NectorRedemptionResponse::fromJson({{"data", Json::parse(c.data)}});
        const auto preview = NectorRepositoryImpl::toPreview(answer);
        EXPECT_EQ(preview.isAvailable, c.available) << c.why;
        EXPECT_EQ(preview.promotions.size(), c.promotions) << c.why;
        EXPECT_EQ(preview.offers.size(), c.offers) << c.why;
        if (!c.available) {
            EXPECT_EQ(preview, zt_core::NectorLoyaltyPreview::unavailable()) << c.why;
        }
    }
    const auto untitled = NectorRepositoryImpl::toPreview(zt_core::NectorRedemptionResponse::fromJson(
        {{"data", Json::parse(cases[4].data)}}));
    EXPECT_EQ(untitled.redeemableDelta, 9.0);
    EXPECT_EQ(untitled.coinValue, 2.0);

    const auto nector = inject<NectorRepository>();
    zt_core::NectorRedemptionRequest list;
    list.action = "list";
    const auto preview = await(nector->fetchLoyaltyPreview(kChain, list));
    EXPECT_TRUE(preview.isAvailable);
    EXPECT_EQ(preview.pointsBalance, QString("120"));
    EXPECT_TRUE(await(nector->performRedemption(kChain, list)).hasItem);
    const auto member = await(nector->searchCustomer(kChain, "9811122233"));
    EXPECT_TRUE(member.found);
    EXPECT_EQ(member.walletCredit, 120.0);
    EXPECT_EQ(await(nector->searchCustomer(kChain, "")), zt_core::NectorBalances::notFound());
}

TEST_F(ChannelDocumentTest, AnEStoreReplyWithoutAnItemFails) {
    const auto estore = inject<EStoreRepository>();
    zt_core::EStoreSettingRequest request;
    request.storeID = "11";
    EXPECT_THROW(await(estore->getEStoreSetting(kChain, request)), std::out_of_range);
}
