// The sales orders list's date range, its request and its search over what
// was loaded.

#include <gtest/gtest.h>

#include "rodi/domain/sales_documents/sales_order/sales_orders_list.h"

using namespace rodi;
using zt_core::Json;

namespace {

zt_core::SalesOrderSummary solOrder(const char* id, Json extra = Json::object()) {
    Json row = {{"salesOrderID", id}, {"payableAmount", 10}};
    for (auto& [key, value] : extra.items()) row[key] = value;
    return zt_core::SalesOrderSummary::fromJson(row);
}

}  // namespace

TEST(SalesOrdersListRulesTest, TheRangeIsTheMonthSoFarAndTheRequestAsksForAllButTheStoreAndDays) {
    const struct {
        QDateTime now;
        const char* card;
        const char* from;
        const char* to;
    } rows[] = {
        {QDateTime(QDate(2026, 5, 14), QTime(15, 20)), "01-05-2026 to 14-05-2026", "2026-05-01", "2026-05-14"},
        // The first of the month just after midnight: one day.
        {QDateTime(QDate(2026, 6, 1), QTime(0, 5)), "01-06-2026 to 01-06-2026", "2026-06-01", "2026-06-01"},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59)), "01-02-2024 to 29-02-2024", "2024-02-01", "2024-02-29"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.card);
        const SalesOrdersRange range = SalesOrdersRange::monthToDate(row.now);
        EXPECT_EQ(range.start.time(), QTime(0, 0));
        EXPECT_EQ(range.end, row.now);
        EXPECT_EQ(range.cardText(), QString::fromLatin1(row.card));
        const Json body = salesOrdersRequest(range, 3, 11).toJson();
        EXPECT_EQ(body["fromDate"], row.from);
        EXPECT_EQ(body["toDate"], row.to);
    }

    const SalesOrdersRange may = SalesOrdersRange::monthToDate(QDateTime(QDate(2026, 5, 14), QTime(9, 0)));
    const Json body = salesOrdersRequest(may, 3, 11).toJson();
    EXPECT_EQ(body["chainID"], 3);
    EXPECT_EQ(body["storeID"], "11");
    for (const char* key : {"channelID", "status", "regionID", "counterID"}) EXPECT_EQ(body[key], "ALL") << key;
    for (const char* key : {"customerPhone", "phone", "custNumber", "invoiceStatus", "salesOrderID", "customerID"}) {
        ASSERT_TRUE(body.contains(key)) << key;
        EXPECT_TRUE(body[key].is_null()) << key;
    }
    EXPECT_EQ(body.size(), 14u);
    EXPECT_EQ(salesOrdersRequest(may, std::nullopt, std::nullopt).toJson()["storeID"], "0") << "a session without a store";
}

TEST(SalesOrdersListRulesTest, TheSearchLooksAtIdNameAndPhoneOfWhatWasLoaded) {
    const std::vector<zt_core::SalesOrderSummary> orders{
        solOrder("SO-120", {{"customerName", "Ravi Kumar"}, {"customerPhone", "9800000001"}}),
        solOrder("SO-0012", {{"customerName", "Meena"}}),
        solOrder("so-12"),
        solOrder("SO-7", {{"customerName", "Anand SO-12 Traders"}}),
        solOrder("SO-8", {{"customerPhone", "+91 98450 12345"}}),
    };
    const struct {
        const char* query;
        std::vector<int> found;
        const char* why;
    } rows[] = {
        {" SO-12 ", {0, 2, 3}, "trimmed, any case; SO-0012 does not contain so-12; a name may hold it"},
        {"ravi", {0}, "the name in any case"},
        {"98450", {4}, "a phone finds its order though its id and name do not match"},
        {"9800000001", {0}, ""},
        {"", {}, "an empty query finds nothing"},
        {"   ", {}, "blanks only: empty"},
        {"SO-999", {}, "outside the loaded list nothing is found"},
        {"MEENA", {1}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string("\"") + row.query + "\" " + row.why);
        EXPECT_EQ(searchSalesOrders(orders, QString::fromLatin1(row.query)), row.found);
    }
    EXPECT_TRUE(searchSalesOrders({}, QStringLiteral("so")).empty()) << "an empty answer offers nothing";
}
