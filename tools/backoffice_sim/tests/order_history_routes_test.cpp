/*
 * Posts orders through the simulator's HTTP calls, then reads them back by invoice summary, order
 * suggestions and order detail, comparing the order ids in the answers. Both tests sign in first
 * and build their range queries with one request helper and read the rows with another. The first
 * checks filtering and paging over four posted orders; the second sets demo orders directly in the
 * office state and posts one real order among them. Rows are expected newest first, so the exact
 * id lists check the sorting as well as the filters.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "tools/backoffice_sim/tests/sim_client.h"

using namespace backoffice_sim;
using backoffice_sim::testing::SimFixture;
namespace sim = backoffice_sim::testing;

namespace {

// The base query has room for 50 rows from the first one. Cases that need a filter or another page
// copy this body and add or overwrite single keys.
Json historyRequest(const char* from, const char* to, const char* device) {
    return {{"fromDate", from}, {"toDate", to}, {"deviceID", device}, {"showOnlineOrders", true},
            {"limit", 50}, {"offset", 0}};
}

// Keeps the answer's row order, so a comparison with a literal list fails on a wrong order as well
// as on a wrong set. The answer must hold a "data" list whose rows have text ids.
QStringList idsOf(const sim::Answer& answer) {
    QStringList ids;
    // The parsed answer is held in a local because the loop refers to its "data" member and needs
    // the parent alive until the end.
    const Json json = answer.json();
    for (const Json& row : json["data"]) ids << QString::fromStdString(row["orderID"].get<std::string>());
    return ids;
}

}  // namespace

TEST_F(SimFixture, TheHistoryListsOneDevicesOrdersOfTheRangeNewestFirstFilteredAndPaged) {
    client->signIn();
    struct Posted {
        const char* id;
        const char* time;
        const char* device;
        const char* tender;
        const char* type;
        const char* user;
    } posted[] = {
        {"7-1", "2026-12-15 09:00:00", "7", "PAYMENT_CASH", "Take Away", "Admin"},
        {"7-2", "2026-12-16 09:00:00", "7", "PAYMENT_CARD", "Dine In", "Anna"},
        {"7-3", "2026-12-16 11:00:00", "7", "PAYMENT_CASH", "Takeaway", "Admin"},
        {"8-1", "2026-12-16 12:00:00", "8", "PAYMENT_CASH", "Takeaway", "Admin"},
    };
    for (const Posted& p : posted) {
        Json order = sim::orderBody(p.id, 11, 100.0, 100.0);
        order["orderCreationTimeLocal"] = p.time;
        order["deviceID"] = p.device;
        order["paymentList"][0]["paymentType"] = p.tender;
        order["orderType"] = p.type;
        order["userName"] = p.user;
        // One order alone has a customer, so the later phone search can match nothing but 7-2.
        if (std::string(p.id) == "7-2") {
            order["customers"] = Json::array({{{"customerID", "5"}, {"firstName", "Ravi"}, {"phone", "9800000005"}}});
        }
        // A failed post ends the test here, as the id lists below count on all four orders being
        // kept.
        ASSERT_EQ(client->call("POST", "v1/merchant/11/order", &order).status, 200) << p.id;
    }
    const QString path = QStringLiteral("v1/merchant/3/fetchInvoiceSummary");
    // Without a filter the two days give 7-3, 7-2, 7-1. Paging with offset 1 and limit 1 skips 7-3
    // and stops after 7-2. The order type case finds 7-1 although it was posted as "Take Away" and
    // the filter says "Takeaway".
    struct Case {
        const char* name;
        Json body;
        QStringList ids;
    } cases[] = {
        {"the device's day, newest first", historyRequest("2026-12-16", "2026-12-16", "7"), {"7-3", "7-2"}},
        {"a range of two days", historyRequest("2026-12-15", "2026-12-16", "7"), {"7-3", "7-2", "7-1"}},
        {"by tender", [] { Json b = historyRequest("2026-12-15", "2026-12-16", "7"); b["paymentType"] = "PAYMENT_CASH"; return b; }(),
         {"7-3", "7-1"}},
        {"by order type, however written", [] { Json b = historyRequest("2026-12-15", "2026-12-16", "7"); b["orderType"] = "Takeaway"; return b; }(),
         {"7-3", "7-1"}},
        {"by user", [] { Json b = historyRequest("2026-12-15", "2026-12-16", "7"); b["user"] = "Anna"; return b; }(), {"7-2"}},
        {"paged", [] { Json b = historyRequest("2026-12-15", "2026-12-16", "7"); b["limit"] = 1; b["offset"] = 1; return b; }(),
         {"7-2"}},
    };
    for (const Case& c : cases) {
        const sim::Answer answer = client->call("POST", path, &c.body);
        ASSERT_EQ(answer.status, 200) << c.name;
        EXPECT_EQ(idsOf(answer), c.ids) << c.name;
    }
    const Json day = historyRequest("2026-12-16", "2026-12-16", "7");
    // Index 1 is 7-2, since 7-3 is two hours newer. It is the row with the customer, whose id was
    // posted as the text "5" and is expected back as a number.
    const Json first = client->call("POST", path, &day).json()["data"][1];
    EXPECT_EQ(first["customersIDs"], 5);
    EXPECT_EQ(first["paymentStatus"], "SUCCESS");

    // The search: by id part, by phone.
    const Json byId{{"storeID", "11"}, {"orderString", "7-"}, {"searchParam", ""}, {"searchValue", ""}};
    EXPECT_EQ(idsOf(client->call("POST", "v1/merchant/3/orderSuggestions", &byId)), (QStringList{"7-3", "7-2", "7-1"}));
    // No posted id contains "OR", so the match has to come from the phone number.
    const Json byPhone{{"storeID", "11"}, {"orderString", "OR"}, {"searchParam", "phone"}, {"searchValue", "9800000005"}};
    EXPECT_EQ(idsOf(client->call("POST", "v1/merchant/3/orderSuggestions", &byPhone)), QStringList{"7-2"});

    // The detail carries the posted customer.
    const Json detail{{"orderID", "7-2"}, {"storeID", "11"}};
    const Json answer = client->call("POST", "v1/merchant/3/orderDetail", &detail).json();
    EXPECT_EQ(answer["customerInfo"][0]["phone"], "9800000005");
}

TEST_F(SimFixture, DemoOrdersAreComputedPerIndexAndMergeWithThePostedOnes) {
    client->signIn();
    // At two orders a second, 100,000 orders take 50,000 of the day's 86,400 seconds, so none
    // should spill into the day before.
    office->state().demoOrders.count = 100000;
    office->state().demoOrders.deviceId = QStringLiteral("7");
    office->state().demoOrders.date = QDate(2026, 12, 16);
    Json order = sim::orderBody("7-9", 11, 100.0, 100.0);
    order["deviceID"] = "7";
    // This is the last second of the day, which the newest demo orders share, so the merge has to
    // settle a tie.
    order["orderCreationTimeLocal"] = "2026-12-16 23:59:59";
    ASSERT_EQ(client->call("POST", "v1/merchant/11/order", &order).status, 200);
    const Json body = historyRequest("2026-12-16", "2026-12-16", "7");
    const sim::Answer first = client->call("POST", "v1/merchant/3/fetchInvoiceSummary", &body);
    const QStringList ids = idsOf(first);
    // The request's limit cuts the page to 50 rows, the posted order included.
    ASSERT_EQ(ids.size(), 50);
    EXPECT_EQ(ids.mid(0, 3), (QStringList{"7-9", "DEMO-000001", "DEMO-000002"})) << "a posted order first at the same second";
    // The raw bodies are compared, so even a change in the order of keys or rows between two equal
    // requests would fail.
    EXPECT_EQ(client->call("POST", "v1/merchant/3/fetchInvoiceSummary", &body).body, first.body) << "the same every time";
    const Json yesterday = historyRequest("2026-12-15", "2026-12-15", "7");
    EXPECT_TRUE(idsOf(client->call("POST", "v1/merchant/3/fetchInvoiceSummary", &yesterday)).isEmpty())
        << "100,000 demo orders, two a second, fit in the day";
}
