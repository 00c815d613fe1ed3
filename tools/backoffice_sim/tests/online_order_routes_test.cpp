/*
 * Drives the simulator's routes for online orders: lists, details, status changes, the sale that
 * bills an order, arriving orders, marketplace shipments and returns, and the web store's figures.
 * Each test signs in, posts JSON as a till would and reads the result back through another route,
 * so a change has to show in the stored state and not only in its own answer. Orders come from two
 * sources, the aggregator and the web store, each with its own type text and status route. State
 * builds up within a test, so the order of its calls and table rows matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QDate>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "tools/backoffice_sim/tests/sim_client.h"

using namespace backoffice_sim;
using backoffice_sim::testing::SimFixture;
namespace sim = backoffice_sim::testing;

namespace {

// Counted back from the current day, since the demo orders are dated relative to today: 0 gives
// today, 7 the day a week ago.
QString onlineDay(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList onlineIdsOf(const sim::Answer& answer) {
    QStringList ids;
    // The parsed answer needs a name: looping over answer.json()["data"] directly would leave the
    // loop with a reference into a temporary that is already gone. The ids keep the order of the
    // answer, so comparing them checks the order of the rows too.
    const Json json = answer.json();
    for (const Json& row : json["data"]) ids << QString::fromStdString(row["proformaInvoiceID"].get<std::string>());
    return ids;
}

// Adds two calls to the shared fixture: one for the list and one for a single order's detail. Both
// go through the client, so they see just what a till would see.
class OnlineOrderRoutesTest : public SimFixture {
protected:
    BackOfficeOptions options() override {
        BackOfficeOptions o;
        // Makes the four generated orders GEN-1 to GEN-4 beside the fixed OPI ones. The even ones
        // are listed for the aggregator and the odd ones for the web store; a higher number such
        // as GEN-9 does not exist.
        o.onlineOrders = 4;
        return o;
    }
    // The body is taken by value because the device is written into it; the caller's own object,
    // which may be const, stays as it was.
    sim::Answer list(Json body) {
        body["deviceID"] = "ALL";
        return client->call("POST", "v1/merchant/3/fetchOnlineOrdersApp", &body); }
    // Gives the whole invoice array, not one order: a known id has one entry and an unknown id
    // none. Take [0] only for an order that exists.
    Json detail(const char* id) {
        Json body = {{"proformaInvoiceID", id}};
        return client->call("POST", "v1/merchant/3/onlineSinglePIDetail", &body).json()["invoice"];
    }
};

}  // namespace

TEST_F(OnlineOrderRoutesTest, TheListIsNarrowedByTypeStatusAndWindow) {
    client->signIn();
    const QString week = onlineDay(7);
    const QString today = onlineDay(0);
    struct Case {
        const char* name;
        Json body;
        QStringList ids;
    } cases[] = {
        {"aggregator, all", {{"PIType", "ONLINE_ORDER"}, {"deviceID", "ALL"}, {"fromDate", week}, {"toDate", today}},
         {"OPI-1", "OPI-3", "GEN-2", "GEN-4"}},
        {"web store, all",
         {{"PIType", "ZT_ONLINE_ORDER"}, {"deviceID", "ALL"}, {"fromDate", week}, {"toDate", today}},
         {"OPI-2", "OPI-4", "OPI-5", "GEN-1", "GEN-3"}},
        {"aggregator acknowledged takes its accepted",
         {{"PIType", "ONLINE_ORDER"}, {"fromDate", week}, {"toDate", today}, {"status", "acknowledged"}},
         {"OPI-3"}},
        {"web store accepted",
         {{"PIType", "ZT_ONLINE_ORDER"}, {"fromDate", week}, {"toDate", today}, {"status", "accepted"}},
         {"OPI-4", "OPI-5"}},
        {"only today", {{"PIType", "ZT_ONLINE_ORDER"}, {"fromDate", today}, {"toDate", today}, {"status", "placed"}},
         {"OPI-2"}},
        {"a wider window finds the delivered one",
         {{"PIType", "ZT_ONLINE_ORDER"}, {"fromDate", onlineDay(30)}, {"toDate", onlineDay(5)}},
         {"OPI-6"}},
    };
    // The cases without a status do expect the generated ids. The window from 30 to 5 days back
    // expects OPI-6 alone, so the generated orders are younger than that.
    for (const Case& c : cases) {
        QStringList ids = onlineIdsOf(list(c.body));
        // Generated orders have drawn statuses: a case with a status leaves them out.
        if (c.body.contains("status")) {
            ids.erase(std::remove_if(ids.begin(), ids.end(), [](const QString& id) { return id.startsWith("GEN-"); }),
                      ids.end());
        }
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    // A status change is listed back under its new status.
    Json change = {{"storeID", "11"},       {"proformaInvoiceID", "OPI-2"}, {"productCount", 1},
                   {"orderStatus", "Accepted"}, {"amount", 150.0},          {"message", ""}};
    // Posted as "Accepted" but asked for below as "accepted": the filter must find the order
    // whatever the case of the posted text.
    ASSERT_EQ(client->call("POST", "v1/merchant/3/updateOnlineOrderStatusZT", &change).status, 200);
    // The window of one day keeps out the accepted demo orders OPI-4 and OPI-5, which the week's
    // list above contains.
    EXPECT_EQ(onlineIdsOf(list({{"PIType", "ZT_ONLINE_ORDER"}, {"fromDate", today}, {"toDate", today},
                                {"status", "accepted"}})),
              QStringList{"OPI-2"});
}

// A status posted in the texts a till sends is answered in the back office's
// upper-case form, in the list, the summary and the tracker alike, so that a
// changed order counts with the demo orders of its status; what was posted is
// kept as it came.
TEST_F(OnlineOrderRoutesTest, APostedStatusIsAnsweredInTheBackOfficesOwnForm) {
    client->signIn();
    // Each source has its own route for a status change. The "v1/" in front is added at the call
    // and again when the recorder is asked, so both use the same path.
    const char* web = "merchant/3/updateOnlineOrderStatusZT";
    const char* aggregator = "urbanpiper/3/onlineOrderStatusUpdate";
    // The rows share one office and run from top to bottom: OPI-1 must be acknowledged before its
    // food can be ready. daysAgo is the day on which the order is listed and serves as both ends
    // of the window.
    const struct {
        const char* route;
        const char* id;
        const char* piType;
        int daysAgo;
        const char* posted;
        const char* answered;
    } cases[] = {
        {web, "OPI-2", "ZT_ONLINE_ORDER", 0, "Accepted", "ACCEPTED"},
        {aggregator, "OPI-1", "ONLINE_ORDER", 0, "Acknowledged", "ACKNOWLEDGED"},
        {aggregator, "OPI-1", "ONLINE_ORDER", 0, "Food Ready", "FOOD READY"},
        {aggregator, "OPI-3", "ONLINE_ORDER", 1, "Cancelled", "CANCELLED"},
        {web, "OPI-5", "ZT_ONLINE_ORDER", 3, "Rejected", "REJECTED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.posted);
        Json body = {{"storeID", "11"}, {"proformaInvoiceID", c.id}, {"productCount", 1}, {"orderStatus", c.posted},
                     {"amount", 100.0}};
        ASSERT_EQ(client->call("POST", QStringLiteral("v1/%1").arg(QLatin1String(c.route)), &body)
                      .json()["response"]["status"],
                  "SUCCESS");
        const Json rows = list({{"PIType", c.piType}, {"fromDate", onlineDay(c.daysAgo)}, {"toDate", onlineDay(c.daysAgo)}})
                              .json()["data"];
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&](const Json& r) { return r["proformaInvoiceID"] == c.id; });
        // Guards the dereference below: an order missing from the list ends the test here.
        ASSERT_NE(row, rows.end());
        EXPECT_EQ((*row)["status"], c.answered);
        const Json invoice = detail(c.id)[0];
        EXPECT_EQ(invoice["PISummary"][0]["status"], c.answered);
        // The tracker grows at its end, so the last entry is the change just posted.
        EXPECT_EQ(invoice["orderDeliveryTracker"].back()["orderStatus"], c.answered);
        const auto posted = office->requests("POST", QStringLiteral("v1/%1").arg(QLatin1String(c.route)));
        ASSERT_FALSE(posted.empty());
        // The last recorded request belongs to this row; earlier ones on the same route may be for
        // another order. Its text is still "Food Ready" where the answers say "FOOD READY".
        EXPECT_EQ(Json::parse(posted.back().body.toStdString())["orderStatus"], c.posted);
    }
    // The web store's accepted orders: the changed one and the demo ones, one status text.
    QStringList statuses;
    // OPI-5 was accepted at the start but has been rejected by the last row, which leaves two:
    // OPI-2, changed in the loop, and OPI-4, untouched.
    const Json accepted = list({{"PIType", "ZT_ONLINE_ORDER"}, {"fromDate", onlineDay(7)}, {"toDate", onlineDay(0)},
                                {"status", "accepted"}})
                              .json();
    for (const Json& row : accepted["data"]) {
        if (!QString::fromStdString(row["proformaInvoiceID"].get<std::string>()).startsWith("GEN-"))
            statuses << QString::fromStdString(row["status"].get<std::string>());
    }
    EXPECT_EQ(statuses, QStringList({"ACCEPTED", "ACCEPTED"})) << "OPI-2 and OPI-4";
}

TEST_F(OnlineOrderRoutesTest, ARowCarriesItsTimeAndIdsAndEachOrderHasItsDocuments) {
    client->signIn();
    const Json rows = list({{"PIType", "ONLINE_ORDER"}, {"fromDate", onlineDay(0)}, {"toDate", onlineDay(0)},
                            {"status", "placed"}})
                          .json()["data"];
    ASSERT_FALSE(rows.empty());
    // A copy that can be changed: the time depends on the day of the run, so it is checked alone
    // and then removed, and the rest can be compared with a fixed text.
    Json first = rows[0];
    EXPECT_EQ(first["PICreationTimeLocal"], (onlineDay(0) + " 10:30:00").toStdString());
    first.erase("PICreationTimeLocal");
    // Comparing the dumped text also pins the order of the keys and the number forms, 420.0 as a
    // decimal and 3 as an integer.
    EXPECT_EQ(first.dump(),
              R"({"proformaInvoiceID":"OPI-1","grossBill":420.0,"status":"PLACED","deliveryPlatform":"swiggy",)"
              R"("totalItems":3,"externalOrderID":"SWG-5501","aggregatorOrderID":"AGG-77"})");

    // The ids cover both sources, the delivered order and a generated one, so no kind of order may
    // lack one of its documents.
    for (const char* id : {"OPI-1", "OPI-2", "OPI-3", "OPI-4", "OPI-5", "OPI-6", "GEN-3"}) {
        const Json invoice = detail(id);
        // Checked before the [0] below, which needs an entry to be there.
        ASSERT_EQ(invoice.size(), 1u) << id;
        EXPECT_FALSE(invoice[0]["PIDetail"].empty()) << id;
        EXPECT_FALSE(invoice[0]["customerInfo"].empty()) << id;
        EXPECT_FALSE(invoice[0]["orderDeliveryTracker"].empty()) << id;
        EXPECT_TRUE(invoice[0]["PISummary"][0].contains("PIRemarks")) << id;
    }
    const Json marketplace = detail("OPI-5")[0];
    EXPECT_EQ(marketplace["PISummary"][0]["integrationChannel"], "UNICOMMERCE");
    EXPECT_EQ(marketplace["PIDetail"][0]["quantityOrdered"], 4);
    EXPECT_EQ(marketplace["PIDetail"][0]["quantityAccepted"], 2);
    EXPECT_EQ(marketplace["PIDetail"][0]["additionalChargeNames"], "Shipping,Gift wrap");
    // Two charge names stand against a single value here, so a reader cannot count on the two
    // lists having the same length.
    EXPECT_EQ(marketplace["PIDetail"][0]["additionalChargeValues"], "10");
    EXPECT_EQ(detail("OPI-3")[0]["PISummary"][0]["aggregatorOrderID"], "AGG-78");
    EXPECT_EQ(detail("OPI-2")[0]["PIDetail"][0]["quantityRejected"], 0) << "nothing accepted is nothing rejected";
    EXPECT_TRUE(detail("GEN-9").empty()) << "only the generated orders exist";
    EXPECT_TRUE(detail("nobody").empty());
}

TEST_F(OnlineOrderRoutesTest, AStatusTakesOnlyTheChangesItAllowsAndAnOnlineOrderIsSoldOnce) {
    client->signIn();
    // Returns the response object of the answer, since a refused change is told there by its
    // status and message.
    const auto change = [&](const char* route, const char* id, const char* status) {
        Json body = {{"storeID", "11"}, {"proformaInvoiceID", id}, {"productCount", 1}, {"orderStatus", status},
                     {"amount", 100.0}};
        return client->call("POST", QStringLiteral("v1/%1").arg(QLatin1String(route)), &body).json()["response"];
    };
    const char* web = "merchant/3/updateOnlineOrderStatusZT";
    const char* aggregator = "urbanpiper/3/onlineOrderStatusUpdate";
    // The rows build on each other. OPI-2 is refused "Dispatched" while placed, then accepted,
    // then refused a second "Accepted". OPI-1 is refused "Food Ready", acknowledged, and then
    // allowed the same change. Another order of the rows would change the expected results.
    struct Case {
        const char* route;
        const char* id;
        const char* status;
        bool allowed;
    } cases[] = {
        {web, "OPI-2", "Dispatched", false},    // placed: not invoiced yet
        {web, "OPI-2", "Accepted", true},
        {web, "OPI-2", "Accepted", false},      // already accepted
        {aggregator, "OPI-1", "Food Ready", false},
        {aggregator, "OPI-1", "Acknowledged", true},
        {aggregator, "OPI-1", "Food Ready", true},
        {web, "OPI-6", "Cancelled", false},     // delivered is final
        {web, "OPI-4", "Delivered", false},
        {web, "UNKNOWN-9", "Delivered", true},  // an order nobody listed takes any change
    };
    for (const Case& c : cases) {
        const Json answer = change(c.route, c.id, c.status);
        if (c.allowed) {
            EXPECT_EQ(answer["status"], "SUCCESS") << c.id << " " << c.status;
        } else {
            EXPECT_EQ(answer.dump(), R"({"message":"Status change not allowed","status":"error"})") << c.id << " " << c.status;
        }
    }
    // The status after the three OPI-1 rows: the refused change left no trace and the two allowed
    // ones were applied in turn.
    EXPECT_EQ(detail("OPI-1")[0]["PISummary"][0]["status"], "FOOD READY");

    // A partial acceptance sets the lines' quantities.
    Json partial = {{"storeID", "11"}, {"proformaInvoiceID", "OPI-3"}, {"productCount", 2}, {"orderStatus", "Cancelled"},
                    {"amount", 260.0},
                    {"itemTrackerList", Json::array({{{"PISubID", 2}, {"quantityAccepted", 0.0}, {"quantityRejected", 1.0}}})}};
    client->call("POST", "v1/urbanpiper/3/onlineOrderStatusUpdate", &partial);
    EXPECT_EQ(detail("OPI-3")[0]["PIDetail"][1]["quantityRejected"], 1);

    // The sale of OPI-4 lists it invoiced; a second sale under another id is refused.
    const auto saleOf = [](const char* orderId, const char* onlineOrder, double total) {
        // PINumber is what ties a sale to its online order; without it this would be a plain
        // order.
        Json body = sim::orderBody(orderId, 11, total, total);
        body["PINumber"] = onlineOrder;
        return body;
    };
    Json sale = saleOf("S-1", "OPI-4", 300.0);
    EXPECT_EQ(client->call("POST", "v1/merchant/11/order", &sale).status, 200);
    EXPECT_EQ(detail("OPI-4")[0]["PISummary"][0]["status"], "INVOICED");
    // A new order id is needed here. A second post of S-1 would count as a repost and could get
    // the first answer again, which would not show that OPI-4 is already billed.
    Json again = saleOf("S-2", "OPI-4", 300.0);
    const sim::Answer refused = client->call("POST", "v1/merchant/11/order", &again);
    EXPECT_EQ(refused.status, 400);
    EXPECT_TRUE(refused.body.contains("Online order already billed")) << refused.body.toStdString();
    // The aggregator's order is dispatched by its sale.
    Json aggregatorSale = saleOf("S-3", "OPI-3", 260.0);
    client->call("POST", "v1/merchant/11/order", &aggregatorSale);
    // A sale leaves the two sources in different statuses: INVOICED for OPI-4 of the web store
    // above, DISPATCHED for this one of the aggregator.
    EXPECT_EQ(detail("OPI-3")[0]["PISummary"][0]["status"], "DISPATCHED");

    // The online orders' cancel and rejection reasons, a count's variance reasons, a stock out's reason.
    QStringList types;
    const Json remarks = client->call("GET", "v1/merchant/3/getRemarksApp").json();
    for (const Json& remark : remarks["data"]) {
        types << QString::fromStdString(remark["remarkType"].get<std::string>());
    }
    // The list is compared in order and with its repeats, so the two ORDER_CANCEL and two
    // STOCK_VARIANCE entries are two remarks each.
    EXPECT_EQ(types, QStringList({"ORDER", "ORDER_CANCEL", "ORDER_CANCEL", "URBANPIPER_CANCEL", "STOCK_VARIANCE",
                                  "STOCK_VARIANCE", "STOCK_OUT"}));
}

// An aggregator order that arrives: listed placed beside the demo ones, its
// detail of catalogue lines, a rider assigned once its food is ready, and
// dispatched by its one sale. It arrives by the simulator's own route too.
TEST_F(OnlineOrderRoutesTest, AnArrivingAggregatorOrderIsListedDetailedAssignedWhenReadyAndSoldOnce) {
    client->signIn();
    // Store 11 is also the store of the status changes and the sale below.
    const QString id = office->arriveOnlineOrder(11);
    EXPECT_EQ(id, "OPI-A1");
    const QStringList placed = onlineIdsOf(list(
        {{"PIType", "ONLINE_ORDER"}, {"status", "placed"}, {"fromDate", onlineDay(0)}, {"toDate", onlineDay(0)}}));
    EXPECT_TRUE(placed.contains(id)) << placed.join(' ').toStdString();
    EXPECT_FALSE(onlineIdsOf(list({{"PIType", "ZT_ONLINE_ORDER"}, {"fromDate", onlineDay(0)}, {"toDate", onlineDay(0)}}))
                     .contains(id))
        << "not the web store's";
    const Json invoice = detail("OPI-A1");
    ASSERT_EQ(invoice.size(), 1u);
    // A reference into invoice, which lives to the end of the test. It shows the order as it
    // arrived, whatever later changes do.
    const Json& lines = invoice[0]["PIDetail"];
    ASSERT_EQ(lines.size(), 2u);
    const Json first = office->state().data.product(4);
    EXPECT_EQ(lines[0]["productID"], first["productID"]);
    EXPECT_EQ(lines[0]["quantityOrdered"], 2);
    EXPECT_EQ(lines[1]["quantityOrdered"], 1);
    // The catalogue holds the price as text, so it has to be converted before it can be
    // multiplied.
    const double price = QString::fromStdString(first["price"].get<std::string>()).toDouble();
    EXPECT_DOUBLE_EQ(lines[0]["productValue"].get<double>(), 2 * price);
    const double total = invoice[0]["PISummary"][0]["grossBill"].get<double>();
    // The gross bill is the sum of the two lines; with a price p for the first one that is 2 * p
    // plus the value of the second. The same total is used for the status changes and the sale.
    EXPECT_DOUBLE_EQ(total, lines[0]["productValue"].get<double>() + lines[1]["productValue"].get<double>());
    EXPECT_EQ(invoice[0]["PISummary"][0]["integrationChannel"], "URBANPIPER");

    const auto change = [&](const char* status) {
        Json body = {{"storeID", "11"}, {"proformaInvoiceID", "OPI-A1"}, {"productCount", 2}, {"orderStatus", status},
                     {"amount", total}};
        return client->call("POST", "v1/urbanpiper/3/onlineOrderStatusUpdate", &body).json()["response"]["status"];
    };
    // A refused change must not move the order on: the acknowledgement that follows still has to
    // be allowed.
    EXPECT_EQ(change("Food Ready"), "error") << "not acknowledged yet";
    EXPECT_EQ(change("Acknowledged"), "SUCCESS");
    // Read between the two changes to show that acknowledging alone assigns nobody.
    EXPECT_EQ(detail("OPI-A1")[0]["PISummary"][0]["deliveryUser"], "");
    EXPECT_EQ(change("Food Ready"), "SUCCESS");
    const Json assigned = detail("OPI-A1")[0]["PISummary"][0];
    // The posted "Food Ready" is not what the detail shows afterwards: for this arrived order the
    // rider is assigned in the same step. The demo order OPI-1 stays at FOOD READY after the same
    // change.
    EXPECT_EQ(assigned["status"], "ASSIGNED");
    EXPECT_EQ(assigned["deliveryUser"], "Raju");

    Json sale = sim::orderBody("S-A1", 11, total, total);
    sale["PINumber"] = "OPI-A1";
    EXPECT_EQ(client->call("POST", "v1/merchant/11/order", &sale).status, 200);
    EXPECT_EQ(detail("OPI-A1")[0]["PISummary"][0]["status"], "DISPATCHED");
    // Sold under a new id, so that the 400 comes from the order being billed and not from a
    // repeated sale.
    Json again = sim::orderBody("S-A2", 11, total, total);
    again["PINumber"] = "OPI-A1";
    EXPECT_EQ(client->call("POST", "v1/merchant/11/order", &again).status, 400) << "billed once";

    // The simulator's own route lies outside v1 and needs no body. It goes on with the count begun
    // by arriveOnlineOrder(), hence A2.
    const sim::Answer arrived = client->call("POST", "__sim/onlineOrderArrives");
    EXPECT_EQ(arrived.json()["proformaInvoiceID"], "OPI-A2");
    EXPECT_EQ(detail("OPI-A2")[0]["PIDetail"].size(), 2u);
}

// A marketplace order that arrives: listed placed among the web store's,
// its detail of catalogue lines from the marketplace, accepted in part by
// its item trackers, tracked with a package code, and invoiced by its one
// sale. It arrives by the simulator's own route too.
TEST_F(OnlineOrderRoutesTest, AnArrivingMarketplaceOrderIsAcceptedInPartTrackedAndSoldOnce) {
    client->signIn();
    const QString id = office->arriveMarketplaceOrder(11);
    EXPECT_EQ(id, "OPI-M1");
    // Kept const and used as it is, since list() works on its own copy.
    const Json webStore = {{"PIType", "ZT_ONLINE_ORDER"}, {"status", "placed"}, {"fromDate", onlineDay(0)},
                           {"toDate", onlineDay(0)}};
    EXPECT_TRUE(onlineIdsOf(list(webStore)).contains(id));
    EXPECT_FALSE(onlineIdsOf(list({{"PIType", "ONLINE_ORDER"}, {"fromDate", onlineDay(0)}, {"toDate", onlineDay(0)}}))
                     .contains(id))
        << "not the aggregator's";
    const Json invoice = detail("OPI-M1");
    ASSERT_EQ(invoice.size(), 1u);
    EXPECT_EQ(invoice[0]["PISummary"][0]["integrationChannel"], "UNICOMMERCE");
    const Json& lines = invoice[0]["PIDetail"];
    ASSERT_EQ(lines.size(), 2u);
    // The first line is taken from the catalogue entry that product(6) gives, so the test holds
    // when the demo catalogue changes.
    EXPECT_EQ(lines[0]["productID"], office->state().data.product(6)["productID"]);
    EXPECT_EQ(lines[0]["quantityOrdered"], 2);
    EXPECT_EQ(lines[1]["quantityOrdered"], 1);
    EXPECT_EQ(invoice[0]["PIPayment"][0]["partyName"], "Marketplace");

    // One of the two accepted: the detail keeps the accepted and refused quantities.
    Json accept = {{"storeID", "11"}, {"proformaInvoiceID", id}, {"productCount", 2}, {"orderStatus", "Accepted"},
                   {"amount", invoice[0]["PISummary"][0]["grossBill"]},
                   {"itemTrackerList",
                    {{{"PISubID", 1}, {"productID", lines[0]["productID"]}, {"sku", "-1"}, {"quantityOrdered", 2.0},
                      {"quantityAccepted", 1.0}, {"quantityRejected", 1.0}, {"rejectReason", "Item out of stock"}},
                     {{"PISubID", 2}, {"productID", lines[1]["productID"]}, {"sku", "-1"}, {"quantityOrdered", 1.0},
                      {"quantityAccepted", 1.0}, {"quantityRejected", 0.0}}}}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/updateOnlineOrderStatusZT", &accept).json()["response"]["status"],
              "SUCCESS");
    // The detail is fetched again because invoice and lines still hold the state before the
    // acceptance.
    const Json accepted = detail("OPI-M1")[0];
    EXPECT_EQ(accepted["PISummary"][0]["status"], "ACCEPTED");
    // Of the 2 ordered on the first line, 1 is accepted and 1 refused; the one item of the second
    // line is accepted whole.
    EXPECT_EQ(accepted["PIDetail"][0]["quantityAccepted"], 1);
    EXPECT_EQ(accepted["PIDetail"][0]["quantityRejected"], 1);
    EXPECT_EQ(accepted["PIDetail"][1]["quantityAccepted"], 1);

    Json track = {{"PINumber", id}, {"storeID", 11}};
    const Json record = client->call("POST", "v1/merchant/3/getOrderTrackerDetails", &track).json()["data"];
    // Ends the test when no record came back, as the next line reads the first one.
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0]["shippingPackageCode"], "SP-M1");

    // The amounts are set to 100.0 and not taken from the order's gross bill: the sale finds its
    // order by PINumber.
    Json sale = sim::orderBody("S-M1", 11, 100.0, 100.0);
    sale["PINumber"] = id;
    EXPECT_EQ(client->call("POST", "v1/merchant/11/order", &sale).status, 200);
    EXPECT_EQ(detail("OPI-M1")[0]["PISummary"][0]["status"], "INVOICED") << "the web store's status of a sale";
    Json again = sim::orderBody("S-M2", 11, 100.0, 100.0);
    again["PINumber"] = id;
    EXPECT_EQ(client->call("POST", "v1/merchant/11/order", &again).status, 400) << "billed once";

    EXPECT_EQ(client->call("POST", "__sim/marketplaceOrderArrives").json()["proformaInvoiceID"], "OPI-M2");
    // Two marketplace orders have arrived by now, yet the aggregator's first one is still A1.
    EXPECT_EQ(office->arriveOnlineOrder(11), "OPI-A1") << "each source numbers its own";
}

// The marketplace's shipments and returns: narrowed by the day window and
// the return type; a manifest marks its packages dispatched; an EasyEcom
// close needs its items.
TEST_F(OnlineOrderRoutesTest, MarketplaceShipmentsAndReturnsFollowTheirWindowTypeAndManifest) {
    client->signIn();
    const QString today = onlineDay(0);
    // Gives each shipment as "number/status", so that one string comparison checks both, for
    // instance "UPI-109/INVOICE".
    auto shipments = [&](const QString& from, const QString& to) {
        Json body = {{"storeID", 11}, {"fromDate", from}, {"toDate", to}};
        QStringList rows;
        const Json answer = client->call("POST", "v1/merchant/3/fetchUnicommerceAllShipment", &body).json();
        for (const Json& row : answer["data"]) {
            rows << QString::fromStdString(row["PINumber"].get<std::string>() + "/" + row["status"].get<std::string>());
        }
        return rows;
    };
    EXPECT_EQ(shipments(today, today).size(), 10);
    // Both ends of the window are the same day, and the shipment of that day is still found: the
    // ends belong to the window.
    EXPECT_EQ(shipments(onlineDay(2), onlineDay(2)), QStringList{"UPI-109/INVOICE"});
    Json manifest = {{"storeID", 11}, {"channel", "CH_B"}, {"shippingProviderCode", "CR_2"}, {"shippingPackageCodes", {"PKG-106"}}};
    EXPECT_EQ(client->call("POST", "v1/merchant/3/selectedShipmentToManifest", &manifest).status, 200);
    const QStringList after = shipments(today, today);
    // The list is read again after the manifest, because the change shows only there. UPI-110 is
    // expected complete as well, although the manifest names just PKG-106.
    EXPECT_TRUE(after.contains("UPI-106/COMPLETE") && after.contains("UPI-110/COMPLETE")) << after.join(' ').toStdString();

    const struct {
        const char* route;
        const char* type;
        int rows;
    } lists[] = {{"getReturnTrackerList", "All", 4},
                 {"getReturnTrackerList", "RTO", 2},
                 {"fetchAllEasyEcomCancellationOrder", "CUSTOMER_RETURN", 2}};
    for (const auto& l : lists) {
        SCOPED_TRACE(std::string(l.route) + " " + l.type);
        Json body = {{"storeID", 11}, {"fromDate", today}, {"toDate", today}, {"returnType", l.type}};
        // These routes put their rows under "message", where the order lists use "data".
        const Json rows = client->call("POST", QStringLiteral("v1/merchant/3/") + QLatin1String(l.route), &body).json()["message"];
        // "All" gives 4 rows and "RTO" 2 on the same route and day, so it is the type that narrows
        // the list.
        EXPECT_EQ(static_cast<int>(rows.size()), l.rows);
    }
    Json detail = {{"orderID", "UC-SO-204"}};
    const Json lines = client->call("POST", "v1/merchant/3/getReturnTrackerDetail", &detail).json()["message"];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["returnID"], "");

    // Names the order and its type but leaves out the items, which is what makes the close
    // incomplete.
    Json bare = {{"storeID", 11}, {"proformaInvoiceID", "UPI-201"}, {"returnType", "CUSTOMER_RETURN"}, {"inventoryStatus", "GOOD"}};
    const auto refused = client->call("POST", "v1/merchant/3/markReturn", &bare);
    EXPECT_EQ(refused.json()["status"], false);
    // A refused close must store nothing, so a later valid one would not find half a document.
    EXPECT_TRUE(office->state().documents["marketplaceReturnClose"].empty());
    // The bad request was sent on purpose; its findings must not count against the test.
    office->clearFindings();
}

// The web store of the demo retail store: its settings, and its figures for
// the days of the asked range; a store without one answers no item, and a
// range that is not one is refused.
TEST_F(OnlineOrderRoutesTest, TheWebStoreAnswersItsSettingsAndTheFiguresOfTheRange) {
    client->signIn();
    Json store = {{"storeID", "11"}};
    const Json settings = client->call("POST", "v1/merchant/3/getOnlineStoreSettingsApp", &store).json();
    // Exactly one item is needed before the lines below read its fields.
    ASSERT_EQ(settings["data"].size(), 1u);
    EXPECT_EQ(settings["data"][0]["ID"], 701);
    EXPECT_EQ(settings["data"][0]["isActive"], 1);
    EXPECT_EQ(settings["data"][0]["url"], "retail-demo.sellory.example");

    struct Case {
        const char* name;
        Json body;
        int status;
        int orders;  // -1: no item
    } cases[] = {
        {"no range is today", {{"storeID", "11"}, {"fromDate", nullptr}, {"toDate", nullptr}}, 200, 4},
        {"five days", {{"storeID", "11"}, {"fromDate", "2024-06-01"}, {"toDate", "2024-06-05"}}, 200, 20},
        {"one day", {{"storeID", "11"}, {"fromDate", "2024-06-01"}, {"toDate", "2024-06-01"}}, 200, 4},
        {"an end before the start", {{"storeID", "11"}, {"fromDate", "2024-06-05"}, {"toDate", "2024-06-01"}}, 400, -1},
        {"another date form", {{"storeID", "11"}, {"fromDate", "01-06-2024"}, {"toDate", "05-06-2024"}}, 400, -1},
        {"no web store", {{"storeID", "12"}, {"fromDate", nullptr}, {"toDate", nullptr}}, 200, -1},
    };
    for (Case& c : cases) {
        const sim::Answer answer = client->call("POST", "v1/merchant/3/estoreStatsApp", &c.body);
        EXPECT_EQ(answer.status, c.status) << c.name;
        // A refused range has no figures to read, so only its status is checked.
        if (c.status != 200) continue;
        const Json data = answer.json()["data"];
        // A store without a web store is no error: it answers 200 with an empty list, unlike a bad
        // range, which answers 400.
        if (c.orders < 0) {
            EXPECT_TRUE(data.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(data.size(), 1u) << c.name;
        // Each day adds 4 orders and both ends of the range count: 1 to 5 June are 5 days and give
        // 20. A request without a range gets the figures of a single day.
        EXPECT_EQ(data[0]["totalOrder"], c.orders) << c.name;
        // The expected orders divide by 4 without a remainder, giving the number of days. For 20
        // orders that is 5 days, so 5 * 3 = 15 invoices and 5 * 1850 = 9250 as their amount.
        EXPECT_EQ(data[0]["totalInvoice"], c.orders / 4 * 3) << c.name;
        EXPECT_EQ(data[0]["totalInvoiceAmount"], c.orders / 4 * 1850) << c.name;
    }
    // Kept for the end, since the cases above need the web store of store 11. The route reads the
    // live state, so the same request that gave one item at the start now gives none.
    office->state().webStores.erase(11);
    EXPECT_TRUE(client->call("POST", "v1/merchant/3/getOnlineStoreSettingsApp", &store).json()["data"].empty());
}
