/*
 * Checks how a sales summary is computed from stored orders and when a kept server summary is
 * served in its place. Tests write orders, items and payments through the accessors, correct a few
 * columns by SQL, and then ask the repository for a span of days. getSalesSummary fetches from the
 * simulator and keeps the reply together with its request; getSalesSummaryFromLocal returns that
 * reply for an equal request and otherwise sums the database. The kept text lives in the
 * preferences under kCacheKey, so tests can also write it directly.
 */
#include <gtest/gtest.h>

#include "simulator_database_fixture.h"
#include "zt_core/models/order/answers/order_transaction_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/implementation/sales_summary_repository_impl.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/entities/sql_types.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

class SalesSummaryRepositoryTest : public sim_testing::SimulatorDatabaseTest {
protected:
    // The base class goes first, because the repositories are registered in the locator it
    // prepares. The lookup comes last, once its row is registered.
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        await(RepositoryModule(locator()).provide());
        summaries = inject<SalesSummaryRepository>();
    }

    void sql(const QString& text, std::vector<zt_database::SqlValue> values = {}) {
        // The lambda copies the text and the values, so the job holds nothing that belongs to the
        // caller. Waiting for it makes the change visible to the next statement of the test.
        await(db->run([text, values](SQLite::Database& d) { zt_database::execute(d, text, values); }));
    }

    // An order of `day` with its total, tax and discount, `qty` items and one
    // payment line per (type, status, amount).
    void addOrder(const QString& id, const QString& day, const QString& status, double total, double tax,
                  double discount, double qty, std::vector<std::tuple<QString, QString, double>> payments) {
        zt_core::OrderDTO order;
        order.orderID = id;
        order.orderType = "TAKE_AWAY";
        order.orderStatus = status;
        order.billingUserId = 7;
        order.billingUserName = "asha";
        order.totalAmount = total;
        order.taxAmount = tax;
        order.discountAmount = discount;
        await(inject<zt_database::OrderDao>()->insertDto(order));
        // The time is written by SQL after the insert, so the order has exactly the text the test
        // gave. Nothing checks that text, which lets tests store "2026-12" or an empty one.
        sql("UPDATE order_entity SET creation_date_local = ? WHERE order_i_d = ?",
            {zt_database::SqlValue(day), zt_database::SqlValue(id)});
        zt_core::OrderItemDTO item;
        item.orderID = id;
        item.kotNumber = 1;
        item.productID = 5;
        item.productName = "Tea";
        item.qty = qty;
        item.unit = "PCS";
        item.itemStatus = "ACTIVE";
        await(inject<zt_database::OrderItemDao>()->insertDto(item));
        // The amounts need not add up to the order's total, so a test can tell the money of the
        // order apart from the money of its payments.
        for (const auto& [type, paymentStatus, amount] : payments) {
            zt_core::OrderTransactionDTO line;
            line.orderID = id;
            line.paymentType = type;
            line.amount = amount;
            line.accountName = "Till";
            // The insert returns the local id of the new line, and the update uses it to set the
            // status of that line alone. An order with several payments could not be told apart by
            // its order id.
            const qint64 row = await(inject<zt_database::OrderTransactionDao>()->insertDto(line));
            sql("UPDATE order_transaction_entity SET payment_status = ? WHERE local_id = ?",
                {zt_database::SqlValue(paymentStatus), zt_database::SqlValue(row)});
        }
    }

    // A request for the store and user shared by these tests. Both ends are plain text and may be
    // bare days or days with a time. Two calls with the same days give equal requests, which the
    // tests of the kept summary rely on.
    static zt_core::SalesSummaryRequest day(const char* from, const char* to) {
        zt_core::SalesSummaryRequest request;
        request.fromDate = from;
        request.toDate = to;
        request.storeID = kStore;
        request.userID = "asha";
        return request;
    }

    std::shared_ptr<SalesSummaryRepository> summaries;
};

}  // namespace

TEST_F(SalesSummaryRepositoryTest, NoOrdersGiveOneItemOfZeros) {
    const auto summary = await(summaries->getSalesSummaryFromLocal(day("2026-12-16", "2026-12-16")));
    ASSERT_EQ(summary.data.size(), 1u);
    // Even without orders there is one item, so a reader may take the first element of the list
    // without checking its size.
    EXPECT_EQ(summary.data[0], zt_core::SalesSummaryItem{});
}

TEST_F(SalesSummaryRepositoryTest, OnlyCancelledOrdersGiveMoneyZeroAndTheirCount) {
    // The two spellings of the status must be treated alike. The orders have items and successful
    // payments, so every zero below comes from the cancellation and not from missing data.
    addOrder("C1", "2026-12-16 10:00:00", "cancelled", 100, 18, 0, 2, {{"PAYMENT_CASH", "SUCCESS", 100}});
    addOrder("C2", "2026-12-16 11:00:00", "CANCELLED", 50, 9, 0, 1, {{"PAYMENT_CASH", "SUCCESS", 50}});
    // The item has to be copied: at(0) refers into a temporary summary that is gone at the end of
    // this statement, and a reference would dangle.
    const auto item = await(summaries->getSalesSummaryFromLocal(day("2026-12-16", "2026-12-16"))).data.at(0);
    EXPECT_EQ(item.sales, 0.0);
    EXPECT_EQ(item.totalItemQuantity, 0.0);
    EXPECT_EQ(item.cash, 0.0);
    EXPECT_EQ(item.totalOrderCount, 2.0);
    EXPECT_EQ(item.totalSalesTransactions, 2.0);
    EXPECT_EQ(item.regularOrderCount, 2.0);
    // Two orders are counted but their money is 0, so the average is 0 as well.
    EXPECT_EQ(item.avgTransactionValue, 0.0);
}

TEST_F(SalesSummaryRepositoryTest, TakingsPerTenderFromTheCountedOrders) {
    // The payment lines add up to 306 while the order's total is 200. Sales therefore have to come
    // from the orders, and only the tenders from the payments.
    addOrder("A1", "2026-12-15 09:00:00", "PAID", 200, 20, 5, 3,
             {{"PAYMENT_CASH", "success", 120},  // lower case counts
              {"PAYMENT_ZT_WALLET", "SUCCESS", 30}, {"PAYMENT_WALLET", "SUCCESS", 10},
              {"PAYMENT_NECTOR", "SUCCESS", 40},  // counts towards no tender
              {"PAYMENT_CARD", "PENDING", 99}, {"NOT_A_KEY", "SUCCESS", 7}});
    addOrder("A2", "2026-12-16 18:30:00", "PAID", 100, 10, 0, 1, {{"PAYMENT_GPAY", "SUCCESS", 100}});
    // One second past midnight after the last asked day, with large figures that would show in
    // every sum if the order slipped in.
    addOrder("OUT", "2026-12-17 00:00:01", "PAID", 999, 0, 0, 9, {{"PAYMENT_CASH", "SUCCESS", 999}});
    addOrder("SHORT", "2026-12", "PAID", 999, 0, 0, 9, {});  // no date of ten characters
    const auto item = await(summaries->getSalesSummaryFromLocal(day("2026-12-15 00:00:00", "2026-12-16 23:59:59"))).data.at(0);
    // 200 + 100 from the two orders inside the span. The tax is 20 + 10 = 30, the net 300 - 30 =
    // 270, the quantity 3 + 1 = 4 and the average 300 / 2 = 150.
    EXPECT_EQ(item.sales, 300.0);
    EXPECT_EQ(item.grossSales, 300.0);
    EXPECT_EQ(item.totalTax, 30.0);
    EXPECT_EQ(item.netSales, 270.0);
    EXPECT_EQ(item.totalDiscount, 5.0);
    EXPECT_EQ(item.totalItemQuantity, 4.0);
    EXPECT_EQ(item.totalOrderCount, 2.0);
    EXPECT_EQ(item.avgTransactionValue, 150.0);
    EXPECT_EQ(item.cash, 120.0);
    EXPECT_EQ(item.wallet, 40.0);  // the wallet and the own wallet together
    // The only card payment is PENDING, so its 99 does not count.
    EXPECT_EQ(item.card, 0.0);
    EXPECT_EQ(item.googlePay, 100.0);
    EXPECT_EQ(item.loyalty, 0.0);
    EXPECT_EQ(item.eStore, 0.0);
    EXPECT_EQ(item.dynamicQr, 0.0);
}

TEST_F(SalesSummaryRepositoryTest, AKeptServerSummaryIsServedOnlyForItsOwnRequest) {
    // The local order is worth 80 and the kept summary 500 with an eStore of 120.5, so the figures
    // tell which source answered.
    addOrder("A1", "2026-12-16 09:00:00", "PAID", 80, 8, 0, 1, {{"PAYMENT_CASH", "SUCCESS", 80}});
    zt_core::SalesSummaryItem server;
    server.sales = 500;
    server.eStore = 120.5;
    // keepSummary belongs to the implementation and not to the interface, hence the cast. It
    // stands in for a server call here.
    auto impl = std::dynamic_pointer_cast<SalesSummaryRepositoryImpl>(summaries);
    ASSERT_TRUE(impl);
    impl->keepSummary(zt_core::SalesSummary{{server}}, day("2026-12-16", "2026-12-16"));

    const auto kept = await(summaries->getSalesSummaryFromLocal(day("2026-12-16", "2026-12-16")));
    ASSERT_EQ(kept.data.size(), 1u);
    EXPECT_EQ(kept.data[0].eStore, 120.5);
    EXPECT_EQ(kept.data[0].sales, 500.0);

    struct Case {
        zt_core::SalesSummaryRequest request;
        const char* why;
    };
    std::vector<Case> others{{day("2026-12-15", "2026-12-15"), "another day"}};
    // From here on the day is the kept one and a single other field differs in each case, so each
    // of those fields must take part in the comparison.
    others.push_back({day("2026-12-16", "2026-12-16"), "another store"});
    others.back().request.storeID = 12;
    others.push_back({day("2026-12-16", "2026-12-16"), "another user"});
    others.back().request.userID = "ravi";
    others.push_back({day("2026-12-16", "2026-12-16"), "another device"});
    others.back().request.deviceID = "All";
    for (const Case& c : others) {
        const auto local = await(summaries->getSalesSummaryFromLocal(c.request));
        ASSERT_EQ(local.data.size(), 1u) << c.why;
        // Locally computed summaries have no eStore takings in these cases, so a 0 here means that
        // the kept 120.5 was not used.
        EXPECT_EQ(local.data[0].eStore, 0.0) << c.why;
        EXPECT_NE(local.data[0].sales, 500.0) << c.why;
    }
}

TEST_F(SalesSummaryRepositoryTest, AKeptTextThatDoesNotReadLeadsToTheLocalSummary) {
    addOrder("A1", "2026-12-16 09:00:00", "PAID", 80, 8, 0, 1, {{"PAYMENT_CASH", "SUCCESS", 80}});
    const zt_core::SalesSummaryRequest request = day("2026-12-16", "2026-12-16");
    // The request is written into the texts exactly as it serialises. A text that carries it can
    // then be refused only for its data, not for belonging to another request.
    const std::string asked = request.toJson().dump();
    const std::vector<std::string> texts{
        "",
        "not json",
        "[1, 2]",
        R"({"request": )" + asked + "}",
        R"({"request": )" + asked + R"(, "data": {"sales": 1}})",
        R"({"request": )" + asked + R"(, "data": [{"sales": "500"}]})",
        R"({"data": [{"sales": 500}]})",  // the older form, kept without its request
    };
    // The cases run from an empty text over a wrong outer type, missing data and data that is no
    // list to a number given as text. Each must be passed over without an exception, and the
    // answer must be the 80 of the stored order.
    for (const std::string& text : texts) {
        preferences->putString(SalesSummaryRepositoryImpl::kCacheKey, QString::fromStdString(text));
        const auto summary = await(summaries->getSalesSummaryFromLocal(request));
        ASSERT_EQ(summary.data.size(), 1u) << text;
        EXPECT_EQ(summary.data[0].sales, 80.0) << text;
    }
    // A kept item without some keys gives 0 for them.
    preferences->putString(SalesSummaryRepositoryImpl::kCacheKey,
                           QString::fromStdString(R"({"request": )" + asked + R"(, "data": [{"cash": 5, "card": null}]})"));
    // The kept text is served this time: the cash is its 5 and not the 80 of the stored order, and
    // the missing sales read as 0. A missing key is accepted where a wrong type is not.
    const auto partial = await(summaries->getSalesSummaryFromLocal(request));
    ASSERT_EQ(partial.data.size(), 1u);
    EXPECT_EQ(partial.data[0].cash, 5.0);
    EXPECT_EQ(partial.data[0].sales, 0.0);
}

TEST_F(SalesSummaryRepositoryTest, TheLocalRulesCaseByCase) {
    using Fields = std::vector<std::pair<const char*, double>>;
    // One order with its status and payments, and only the fields that matter to the rule. Fields
    // not listed in a case are not checked.
    struct Case {
        const char* status;
        std::vector<std::tuple<QString, QString, double>> payments;
        Fields expected;
        const char* why;
    };
    const Case cases[] = {
        {"Cancelled", {{"PAYMENT_CASH", "SUCCESS", 100}},
         {{"sales", 0}, {"cash", 0}, {"totalItemQuantity", 0}, {"totalOrderCount", 1}, {"avgTransactionValue", 0}},
         "a cancelled order is counted, never summed"},
        {"PAID", {{"PAYMENT_CASH", "success", 100}}, {{"sales", 100}, {"cash", 100}, {"avgTransactionValue", 100}},
         "the payment status in lower case counts"},
        {"PAID", {{"PAYMENT_CARD", "PENDING", 100}}, {{"sales", 100}, {"card", 0}}, "a pending payment is no taking"},
        {"PAID", {{"PAYMENT_ZT_WALLET", "SUCCESS", 60}, {"PAYMENT_WALLET", "SUCCESS", 40}}, {{"wallet", 100}},
         "the own wallet goes to the wallet"},
        {"PAID",
         {{"PAYMENT_NECTOR", "SUCCESS", 100}, {"PAYMENT_SEND_TO_POS", "SUCCESS", 100}, {"PAYMENT_UNKNOWN", "SUCCESS", 100},
          {"PAYMENT_POCKET", "SUCCESS", 100}, {"NOT_A_TENDER", "SUCCESS", 100}},
         {{"cash", 0}, {"wallet", 0}, {"loyalty", 0}, {"eStore", 0}, {"dynamicQr", 0}},
         "these kinds count towards no tender"},
        {"PAID", {{"PAYMENT_BANK_XFER", "SUCCESS", 10}, {"PAYMENT_GPAY", "SUCCESS", 20}, {"PAYMENT_BHARATQR", "SUCCESS", 30}},
         {{"bankTransfer", 10}, {"googlePay", 20}, {"bharatQr", 30}}, "each tender its own total"},
    };
    for (const Case& c : cases) {
        // The tables are emptied before each case, so the id T1 can be used again and no payment
        // of an earlier case is summed. No summary is kept in this test, so every answer is
        // computed.
        sql("DELETE FROM order_transaction_entity");
        sql("DELETE FROM order_item_entity");
        sql("DELETE FROM order_entity");
        addOrder("T1", "2026-12-16 10:00:00", c.status, 100, 18, 0, 2, c.payments);
        const auto summary = await(summaries->getSalesSummaryFromLocal(day("2026-12-16", "2026-12-16")));
        ASSERT_EQ(summary.data.size(), 1u) << c.why;
        // The summary is turned into JSON so that the table can name its fields by key. at()
        // throws for an unknown key, so a misspelt name fails instead of passing as 0.
        const Json got = SalesSummaryRepositoryImpl::summaryToJson(summary, day("2026-12-16", "2026-12-16"))["data"][0];
        for (const auto& [key, value] : c.expected) EXPECT_EQ(got.at(key).get<double>(), value) << c.why << ": " << key;
    }
}

TEST_F(SalesSummaryRepositoryTest, TheServerSummaryPassesThroughAndIsKeptOnlyForItsRequest) {
    // The handler gives the same fixed reply to every request for this route: sales of 500, made
    // up of 379.5 cash and 120.5 from ztestore.
    preferRoute("POST", "v1/merchant/*/getDSR",
                [](const backoffice_sim::SimRequest&, const QStringList&, backoffice_sim::SimState&) {
                    return backoffice_sim::jsonReply(
                        {{"status", true}, {"data", Json::array({{{"Sales", 500}, {"ztestore", 120.5}, {"cash", 379.5}}})}});
                });
    // The stored order lies on the day before the asked one, so the two days have different right
    // answers, 500 and 80.
    addOrder("A1", "2026-12-15 09:00:00", "PAID", 80, 8, 0, 1, {{"PAYMENT_CASH", "SUCCESS", 80}});
    const zt_core::SalesSummaryRequest today = day("2026-12-16", "2026-12-16");
    const auto server = await(summaries->getSalesSummary(kChain, today));
    ASSERT_EQ(server.data.size(), 1u);
    EXPECT_EQ(server.data[0].sales, 500.0);
    EXPECT_EQ(server.data[0].eStore, 120.5);
    EXPECT_EQ(server.data[0].cash, 379.5);
    // The fetch above also kept its reply. The local call with an equal request returns the whole
    // of it, though the database has no order on that day.
    EXPECT_EQ(await(summaries->getSalesSummaryFromLocal(today)), server);
    // Another day is computed from the local orders, not served the kept one.
    const auto yesterday = await(summaries->getSalesSummaryFromLocal(day("2026-12-15", "2026-12-15")));
    EXPECT_EQ(yesterday.data.at(0).sales, 80.0);
    EXPECT_EQ(yesterday.data.at(0).eStore, 0.0);

    // A failed call throws its error and keeps what was kept.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/getDSR=status:503")));
    // The failing request is for the other day, so that the next two checks can show both effects:
    // the kept summary is not replaced, and the failed day is still computed from its order.
    EXPECT_THROW(await(summaries->getSalesSummary(kChain, day("2026-12-15", "2026-12-15"))), zt_core::ErrorResponse);
    EXPECT_EQ(await(summaries->getSalesSummaryFromLocal(today)), server);
    EXPECT_EQ(await(summaries->getSalesSummaryFromLocal(day("2026-12-15", "2026-12-15"))).data.at(0).sales, 80.0);
}

// Orders on both sides of the asked days' midnights, in the stored time's two
// forms, one without a day and one cancelled in lower case: the summary reads
// the asked days' rows from the database and must sum exactly those, as a sum
// over every stored order would.
TEST_F(SalesSummaryRepositoryTest, TheAskedDaysAreSummedUpToTheirMidnights) {
    // The totals are powers of two, so each sum names the orders in it: 22 can only be 2 + 4 + 16,
    // that is D2, D3 and D5. The quantities equal the totals, which checks the items in the same
    // way.
    addOrder("D1", "2026-12-15 23:59:59", "PAID", 1, 0, 0, 1, {});
    addOrder("D2", "2026-12-16 00:00:00", "PAID", 2, 0, 0, 2, {});
    addOrder("D3", "2026-12-16 23:59:59", "PAID", 4, 0, 0, 4, {{"PAYMENT_CASH", "SUCCESS", 4}});
    addOrder("D4", "2026-12-17 00:00:00", "PAID", 8, 0, 0, 8, {{"PAYMENT_CASH", "SUCCESS", 8}});
    addOrder("D5", "2026-12-16T12:00:00", "PAID", 16, 0, 0, 16, {});
    addOrder("D6", "2026-12", "PAID", 32, 0, 0, 32, {});
    addOrder("D7", "2026-12-16 09:00:00", "cancelled", 64, 0, 0, 64, {{"PAYMENT_CASH", "SUCCESS", 64}});
    addOrder("D8", "", "PAID", 128, 0, 0, 128, {});
    // addOrder stores an empty text, so the missing time is set afterwards. An order without a
    // time belongs to no day and its 128 must appear in no sum.
    sql("UPDATE order_entity SET creation_date_local = NULL WHERE order_i_d = 'D8'");
    struct Case {
        const char* from;
        const char* to;
        double sales, quantity, orders, cash;
        const char* why;
    };
    // In the first case D7 is cancelled: it raises the count from 3 to 4, but its 64 is missing
    // from the sales, the quantity and the cash. The second case adds D1, which gives 23 and 5
    // orders.
    const Case cases[] = {
        {"2026-12-16", "2026-12-16", 22, 22, 4, 4, "the day's first and last second, the T form, the cancelled counted only"},
        {"2026-12-15 00:00:00", "2026-12-16 23:59:59", 23, 23, 5, 4, "two days asked with their times"},
        {"2026-12-17", "2026-12-17", 8, 8, 1, 8, "the next day's midnight is the next day's"},
        {"2026-12-18", "2026-12-18", 0, 0, 0, 0, "a day with no order"},
        {"2026-12-17", "2026-12-15", 0, 0, 0, 0, "days asked the wrong way round hold nothing"},
        {"2026-12", "2026-12", 0, 0, 0, 0, "a time shorter than a day is on no day"},
    };
    for (const Case& c : cases) {
        const auto summary = await(summaries->getSalesSummaryFromLocal(day(c.from, c.to)));
        // A span that matches nothing, even a reversed or shortened one, still gives one item of
        // zeros and no error.
        ASSERT_EQ(summary.data.size(), 1u) << c.why;
        const Json got = SalesSummaryRepositoryImpl::summaryToJson(summary, day(c.from, c.to))["data"][0];
        EXPECT_EQ(got.at("sales").get<double>(), c.sales) << c.why;
        EXPECT_EQ(got.at("totalItemQuantity").get<double>(), c.quantity) << c.why;
        EXPECT_EQ(got.at("totalOrderCount").get<double>(), c.orders) << c.why;
        EXPECT_EQ(got.at("cash").get<double>(), c.cash) << c.why;
    }
}
