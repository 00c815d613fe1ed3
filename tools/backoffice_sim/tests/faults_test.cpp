/*
 * Checks the simulator's faults, which are rules that make chosen requests fail, wait or lose
 * their answer. The text form of a rule and its path patterns are checked alone first, then rules
 * are set on a running office while a client calls it. Those tests sign in, add a fault, send a
 * request and compare what the client read with what the office stored and recorded. A fault
 * without a count stays in force, so most of them clear it before sending again. The client reads
 * status 0 when no answer came, while a recorded status tells whether the route ran.
 */
#include <gtest/gtest.h>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::Answer;
using testing::SimFixture;

// A refused row ends at its has_value() check, so its kind and value are only fillers. Where a
// text is accepted without a number the value is -1, as in commit-timeout, against 1500 for
// commit-timeout:1500. The refused rows mark the limits: commit-drop takes no number, delay needs
// one, stall must be above 0, status 42 is no valid code, and both a method and a kind have to be
// there.
TEST(FaultParse, TextForms) {
    const struct {
        const char* text;
        bool ok;
        FaultKind kind;
        int value;
    } cases[] = {
        {"POST v1/merchant/*/order=commit-timeout", true, FaultKind::commitTimeout, -1},
        {"POST v1/merchant/*/order=commit-timeout:1500", true, FaultKind::commitTimeout, 1500},
        {"GET v1/merchant/*/employees=delay:500", true, FaultKind::delay, 500},
        {"* v1/**=status:503", true, FaultKind::status, 503},
        {"get /v1/merchant/11/productCount=drop", true, FaultKind::drop, -1},
        {"POST v1/merchant/*/order=commit-drop", true, FaultKind::commitDrop, -1},
        {"POST v1/merchant/*/order=commit-drop:5", false, FaultKind::delay, 0},
        {"GET **=401-once", true, FaultKind::unauthorizedOnce, -1},
        {"POST v1/merchant/*/postAdvancePayment=stall", true, FaultKind::stall, -1},
        {"POST v1/x=stall:2000", true, FaultKind::stall, 2000},
        {"POST v1/x=stall:0", false, FaultKind::delay, 0},
        {"GET v1/x=status:42", false, FaultKind::delay, 0},
        {"GET v1/x=delay", false, FaultKind::delay, 0},
        {"GET v1/x=explode", false, FaultKind::delay, 0},
        {"v1/x=drop", false, FaultKind::delay, 0},
        {"GET v1/x", false, FaultKind::delay, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto fault = Fault::parse(QString::fromLatin1(c.text));
        // An ASSERT, because the lines below read through the optional, which is undefined when it
        // is empty. It ends the whole test, not just this row.
        ASSERT_EQ(fault.has_value(), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(fault->kind, c.kind);
        EXPECT_EQ(fault->value, c.value);
    }
    const auto lower = Fault::parse(QStringLiteral("get /v1/merchant/11/productCount=drop"));
    // The method is matched in upper case and the leading slash of the rule is gone, so a rule
    // typed as "get /v1/..." still meets a request recorded as GET v1/...
    EXPECT_TRUE(lower->matches("GET", QStringLiteral("v1/merchant/11/productCount")));
    EXPECT_FALSE(lower->matches("POST", QStringLiteral("v1/merchant/11/productCount")));

    // Narrowed to one document: only a body holding its text matches.
    Fault one = *Fault::parse(QStringLiteral("PUT v1/merchant/*/order/cancel=commit-drop"));
    // The closing quote belongs to the text, so that an id such as REF-60 is not taken for REF-6.
    one.bodyHas = R"("refundOrderID":"REF-6")";
    EXPECT_TRUE(one.matches("PUT", QStringLiteral("v1/merchant/11/order/cancel"), R"({"refundOrderID":"REF-6"})"));
    EXPECT_FALSE(one.matches("PUT", QStringLiteral("v1/merchant/11/order/cancel"), R"({"refundOrderID":"REF-5"})"));
    // A narrowed rule needs a body to look into: with none given it does not match, though method
    // and path fit.
    EXPECT_FALSE(one.matches("PUT", QStringLiteral("v1/merchant/11/order/cancel")));
}

// One star takes exactly one segment that is not empty, so "merchant//order" fails, and so does a
// path with a segment more than the pattern. Two stars take the rest of the path, over several
// segments. The captures come back from left to right, one for each star: 12, then S.
TEST(PathPattern, Segments) {
    EXPECT_TRUE(pathMatches(QStringLiteral("v1/merchant/*/order"), QStringLiteral("v1/merchant/12/order")));
    EXPECT_FALSE(pathMatches(QStringLiteral("v1/merchant/*/order"), QStringLiteral("v1/merchant//order")));
    EXPECT_FALSE(pathMatches(QStringLiteral("v1/merchant/*/order"), QStringLiteral("v1/merchant/12/order/x")));
    EXPECT_FALSE(pathMatches(QStringLiteral("v1/merchant"), QStringLiteral("v1/merchant/12")));
    EXPECT_TRUE(pathMatches(QStringLiteral("v1/**"), QStringLiteral("v1/merchant/12/order")));
    EXPECT_TRUE(pathMatches(QStringLiteral("**"), QStringLiteral("oauth/token")));
    EXPECT_EQ(pathCaptures(QStringLiteral("v1/merchant/*/devices/*"), QStringLiteral("v1/merchant/12/devices/S")),
              QStringList({QStringLiteral("12"), QStringLiteral("S")}));
}

// Two calls with the same id build equal bodies, which is what the repost tests rely on. Store 12
// is also the one in the path of post().
Json order(const char* id) { return testing::orderBody(id, 12, 100.0, 105.0); }

class OrderFaults : public SimFixture {
protected:
    BackOfficeOptions options() override {
        BackOfficeOptions o;
        // The bare commit-timeout rule brings no time of its own. With a limit under 300 ms here
        // the answer could arrive before the client gives up, and the check for status 0 would
        // fail.
        o.receiveLimitMs = 1500;  // answers after the test client's 300 ms limit
        return o;
    }
    // The default of 10 seconds lies far above the times used by the faults, so a post ends by
    // what the office does unless a test passes a shorter limit.
    Answer post(const Json& body, int timeoutMs = 10000, const HeaderList& headers = {}) {
        return client->call("POST", QStringLiteral("v1/merchant/12/order"), &body, headers, timeoutMs);
    }
};

TEST_F(OrderFaults, CommitTimeoutKeepsTheOrderAndARepostGetsTheSameAnswer) {
    client->signIn();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout")));
    const Json body = order("ORD-1");
    const Answer timedOut = post(body, 300);
    EXPECT_EQ(timedOut.status, 0);
    // This error tells the client's own limit of 300 ms from a connection closed by the office.
    EXPECT_EQ(timedOut.error, QNetworkReply::OperationCanceledError);
    // The order is already there while its answer is still held back: booking comes before the
    // wait.
    ASSERT_EQ(office->state().orders.size(), 1u);

    // Without this the rule would hold back the answer to the repost as well.
    office->clearFaults();
    const Answer again = post(body);
    ASSERT_EQ(again.status, 200);
    const Json answer = again.json();
    EXPECT_EQ(answer["invoiceNumber"], "S12-000001");
    EXPECT_EQ(answer["orderCreationReport"]["orderId"], "ORD-1");
    // Compared byte for byte with the stored answer, so a repost is answered from the first
    // booking and uses up no invoice number.
    EXPECT_EQ(again.body, office->state().orders.at(QStringLiteral("ORD-1")).answer);
    EXPECT_EQ(office->state().orders.size(), 1u);
    // Both attempts are recorded although they made one order.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 2u);

    // The next order gets the next number.
    EXPECT_EQ(post(order("ORD-2")).json()["invoiceNumber"], "S12-000002");
}

TEST_F(OrderFaults, IdempotencyKeyWinsOverTheBodyId) {
    client->signIn();
    const HeaderList key{{"Idempotency-Key", "K-1"}};
    const Answer first = post(order("A"), 10000, key);
    // The body says B, but the key K-1 was already used for A, so A's answer comes back and B is
    // not booked.
    const Answer second = post(order("B"), 10000, key);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body, second.body);
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(post(Json{{"storeID", 12}}).status, 400);  // no id at all
    EXPECT_FALSE(office->findings().empty());  // the order missed its keys, on purpose
    // Cleared once asserted, so that no finding made on purpose is left for a later
    // expectNoFindings().
    office->clearFindings();
}

TEST_F(OrderFaults, DropAndStatusNeverReachTheRoute) {
    client->signIn();
    office->addFault(QStringLiteral("POST v1/merchant/12/order=drop"));
    const Answer dropped = post(order("D"));
    EXPECT_EQ(dropped.status, 0);
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    EXPECT_TRUE(office->state().orders.empty());
    // Qt re-sends a request once when a kept-alive connection closes under
    // it, so the drop may be recorded twice; no attempt got an answer.
    const auto attempts = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_FALSE(attempts.empty());
    for (const RecordedRequest& r : attempts) EXPECT_EQ(r.status, 0);

    office->clearFaults();
    office->addFault(QStringLiteral("* v1/**=status:503"));
    EXPECT_EQ(post(order("D")).status, 503);
    EXPECT_TRUE(office->state().orders.empty());
    office->clearFaults();
    EXPECT_EQ(post(order("D")).status, 200);
}

// Booked, then the connection closes with no answer: the client reads
// nothing, the order is booked once (a re-send under the same id books
// nothing new), and a post after the fault gets the first booking's answer.
TEST_F(OrderFaults, CommitDropBooksTheOrderAndLosesItsAnswer) {
    client->signIn();
    office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-drop"));
    const Json body = order("CD-1");
    const Answer lost = post(body);
    EXPECT_EQ(lost.status, 0);
    EXPECT_NE(lost.error, QNetworkReply::NoError);
    ASSERT_EQ(office->state().orders.size(), 1u);
    const auto attempts = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_FALSE(attempts.empty());
    // The recorder keeps the status the route produced, not what reached the client: 200 here
    // against the client's 0. After a plain drop or a stall it is 0, since no route ran.
    for (const RecordedRequest& r : attempts) EXPECT_EQ(r.status, 200) << "the route ran";

    office->clearFaults();
    const Answer again = post(body);
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body, office->state().orders.at(QStringLiteral("CD-1")).answer);
    EXPECT_EQ(office->state().orders.size(), 1u);
}

// The network gone under a post: the order is recorded as sent, never
// booked and never answered; the connection closes when the given time is up.
TEST_F(OrderFaults, StallNeverRunsTheRouteNorAnswers) {
    client->signIn();
    // The 300 ms are far below the client's 10 seconds, so it is the closing connection that ends
    // the call.
    office->addFault(QStringLiteral("POST v1/merchant/12/order=stall:300"));
    const Answer stalled = post(order("S"));
    EXPECT_EQ(stalled.status, 0);
    EXPECT_NE(stalled.error, QNetworkReply::NoError);
    EXPECT_TRUE(office->state().orders.empty());
    const auto attempts = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_FALSE(attempts.empty());
    for (const RecordedRequest& r : attempts) EXPECT_EQ(r.status, 0) << "the route never ran";

    office->clearFaults();
    EXPECT_EQ(post(order("S")).status, 200);
    EXPECT_EQ(office->state().orders.size(), 1u);
}

TEST_F(OrderFaults, UnauthorizedOnceAnswers401ExactlyOnce) {
    client->signIn();
    office->addFault(QStringLiteral("GET v1/merchant/*/productCount=401-once"));
    const QString path = QStringLiteral("v1/merchant/11/productCount");
    // No clearFaults() is needed between the calls: the rule is used up by the first match, giving
    // 401, 200, 200.
    EXPECT_EQ(client->call("GET", path).status, 401);
    EXPECT_EQ(client->call("GET", path).status, 200);
    EXPECT_EQ(client->call("GET", path).status, 200);
}

TEST_F(OrderFaults, DelayAnswersLater) {
    client->signIn();
    office->addFault(QStringLiteral("GET v1/merchant/*/employees=delay:800"));
    // The client waits 200 ms for an answer held back for 800. The next call meets the same rule,
    // still in force, and gets its 200 because its limit is long enough.
    EXPECT_EQ(client->call("GET", QStringLiteral("v1/merchant/11/employees"), nullptr, {}, 200).status, 0);
    EXPECT_EQ(client->call("GET", QStringLiteral("v1/merchant/11/employees"), nullptr, {}, zt_testing::kPatientGuardMs).status,
              200);
}

TEST_F(OrderFaults, RecorderKeepsHeadersAndBodies) {
    client->signIn();
    post(order("R"), 10000, {{"deviceID", "1201"}});
    const auto posts = office->requests("POST", QStringLiteral("v1/merchant/*/order"));
    ASSERT_EQ(posts.size(), 1u);
    // Sent as deviceID and asked for as deviceid: the lookup of a header ignores case.
    EXPECT_EQ(posts[0].header("deviceid"), "1201");
    EXPECT_TRUE(posts[0].header("Authorization").startsWith("Bearer "));
    // Parsing and dumping again evens out spacing, so the contents are compared and not the layout
    // of the text.
    EXPECT_EQ(Json::parse(posts[0].body.toStdString()).dump(), order("R").dump());
    EXPECT_EQ(posts[0].status, 200);
    // Signing in sends no GET, so the log has none.
    EXPECT_EQ(office->requests("GET").size(), 0u);
}

}  // namespace
}  // namespace backoffice_sim

namespace backoffice_sim {
namespace {

using testing::SimFixture;

// A fault with a count takes that many matching requests, then the route
// answers again: a status, or a given body answered as a success.
TEST_F(SimFixture, ACountedFaultTakesThatManyRequestsOnly) {
    client->signIn();
    const Json day = {{"fromDate", "2026-12-16"}, {"toDate", "2026-12-16"}, {"storeID", 11}, {"userID", "Admin"},
                      {"deviceID", nullptr}};
    const QString dsr = QStringLiteral("v1/merchant/3/getDSR");
    // Two requests use up the count: 503, 503, then 200 from the route. The spent rule is not
    // cleared, and it must not stand in the way of the next one added for the same path.
    office->addFault(Fault::answer("POST", QStringLiteral("v1/merchant/*/getDSR"), 503, {}).forNext(2));
    EXPECT_EQ(client->call("POST", dsr, &day).status, 503);
    EXPECT_EQ(client->call("POST", dsr, &day).status, 503);
    EXPECT_EQ(client->call("POST", dsr, &day).status, 200) << "spent after two";

    office->addFault(
        Fault::answer("POST", QStringLiteral("v1/merchant/*/getDSR"), 200, R"({"status":true,"data":[{"cash":7}]})")
            .forNext(1));
    // The 7 can only come from the body given to the fault, as the route itself answers an empty
    // list for this request.
    EXPECT_EQ(client->call("POST", dsr, &day).json()["data"][0]["cash"], 7);
    EXPECT_EQ(client->call("POST", dsr, &day).json()["data"], Json::array()) << "the route's own answer again";
}

}  // namespace
}  // namespace backoffice_sim
