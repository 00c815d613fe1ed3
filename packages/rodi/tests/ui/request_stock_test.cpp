// The stock request posted through its real holder against the simulator on
// loopback: the body, the session check, the result, one requisition after
// a lost answer and its retry, and after a till killed mid-post.

#include <gtest/gtest.h>

#include "killed_till_run.h"
#include "rodi/domain/inventory/forms/request_stock_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"
#include "zt_testing/cart/cart_lines.h"

namespace rodi {
namespace {

using zt_core::Json;

// The source hub for the requests built here. Its id 21 and type WAREHOUSE come back in the body
// as fulfillmentSourceID and fulfillmentSourceType, which the first test reads.
const zt_core::InventoryHub kWarehouse{21, QStringLiteral("North Warehouse"), QStringLiteral("WAREHOUSE")};

// The requisition posts give up waiting after `ms`: the simulator's
// commit-timeout (raised, answered late) then shows as a lost answer.
class RequisitionReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit RequisitionReceiveLimit(int ms) : ms_(ms) {}
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        // The path is matched by substring, so a call to another endpoint keeps its own timeouts
        // and only the requisition post can lose its answer to the short wait.
        if (request.path.contains(QLatin1String("stockRequisition"))) {
            request.timeouts.receive = std::chrono::milliseconds(ms_);
        }
        co_return std::move(request);
    }

private:
    int ms_;
};

// One fixed session. Store 11 turns up in the body as sourceID, user 2 and Anna as user and
// userName, and the timezone as given. The kill child sets the same store and device on the
// session manager, so the two must be changed together.
zt_core::SessionMeta demoMeta() {
    zt_core::SessionMeta meta;
    meta.store.storeId = 11;
    meta.store.storeName = QStringLiteral("Demo Retail");
    meta.store.timezone = QStringLiteral("Asia/Kolkata");
    meta.device.deviceId = QStringLiteral("7");
    meta.user = {2, QStringLiteral("Anna")};
    return meta;
}

// The three arguments requestStock takes, kept together so that the amounts always belong to the
// lines sent with them.
struct Cart {
    zt_core::AmountDetail amount;
    zt_core::LineAmounts lineAmounts;
    std::vector<zt_core::CartItem> lines;
};

// Prices a cart from pairs of line and unit price. The price comes from the pair and not from the
// line's own price field. Two lines of 2 and 3 at 10 give line totals of 20 and 30 and a cart
// total of 50. Each line amount is stored under lineItemKey of its line, the link by which an
// amount is matched to its line.
Cart cartOf(const std::vector<std::pair<zt_core::CartItem, double>>& picks) {
    Cart cart;
    double total = 0;
    for (const auto& [line, price] : picks) {
        zt_core::AmountDetail::Fields f;
        f.total = price * line.qty;
        f.subtotal = f.total;
        f.basePrice = f.total;
        cart.lineAmounts.insert(zt_core::lineItemKey(line), zt_core::AmountDetail(f));
        total += f.total;
        cart.lines.push_back(line);
    }
    zt_core::AmountDetail::Fields f;
    f.total = total;
    f.subtotal = total;
    cart.amount = zt_core::AmountDetail(f);
    return cart;
}

zt_core::CartItem line(qint64 productId, const char* name, double qty) {
    zt_core::CartItem l;
    l.productId = productId;
    l.name = QString::fromUtf8(name);
    l.qty = qty;
    // Fixed at 10, the same price the tests give cartOf, so the line and its amount agree.
    l.price = 10;
    return l;
}

class RequestStockTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        // A cubit takes up a kept request as soon as it is built, so one left by an earlier test
        // would be posted ahead of this test's cart and upset the post counts. The key has to go
        // before any cubit exists.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(RequestStockCubit::kPendingKey));
    }
    // The services come from the locator, with only the session and the business date replaced by
    // fixed values. A test that needs another session or use case changes the returned copy before
    // it builds the cubit.
    RequestStockServices services() {
        RequestStockServices s = RequestStockServices::fromLocator();
        s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return demoMeta(); };
        s.posDate = [] { return QStringLiteral("2026-12-30"); };
        return s;
    }
    // Starts the request and spins until the state is neither initial nor loading. On a cubit used
    // a second time the earlier result or error would also end the wait, so this relies on
    // requestStock having left that state by the time it returns. A wait that runs out is recorded
    // without stopping the test, so callers assert the state themselves.
    static void send(RequestStockCubit& cubit, const Cart& cart, RequestStockMode mode) {
        cubit.requestStock(cart.amount, cart.lineAmounts, cart.lines, std::move(mode));
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return !std::holds_alternative<RequestStockLoading>(cubit.state()) &&
                   !std::holds_alternative<RequestStockInitial>(cubit.state());
        }));
    }
    // The posts the simulator received, in order, including those whose answer never reached the
    // till. Compare with raised(), which counts the requisitions that came of them: a retry adds a
    // post but must not add a requisition.
    std::vector<backoffice_sim::RecordedRequest> posts() const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/stockRequisition"));
    }
    // Looks the kind up with find, so asking before anything was raised gives 0 and leaves the
    // simulator's state unchanged.
    std::size_t raised() const {
        const auto it = office->state().documents.find(QStringLiteral("requisition"));
        return it == office->state().documents.end() ? 0 : it->second.size();
    }
};

TEST_F(RequestStockTest, TheRequestCarriesItsFixedFieldsOneLinePerCartLineAndTheResultItsId) {
    RequestStockCubit cubit(services());
    // Two lines of 2 and 3 units at 10: totalItemNumber is 2 because it counts lines, not the 5
    // units, and totalCost is 20 + 30 = 50.
    const Cart cart = cartOf({{line(1, "Rice", 2), 10}, {line(2, "Dal", 3), 10}});
    send(cubit, cart, RequestStockMode{kWarehouse, QString(), std::nullopt});
    ASSERT_TRUE(std::holds_alternative<RequestStockResult>(cubit.state()));
    const auto& status = std::get<RequestStockResult>(cubit.state()).status;
    // The id comes from the answer: the body goes out with -4, and the first requisition raised on
    // the simulator is number 1.
    EXPECT_EQ(status.requisitionID, 1);
    EXPECT_EQ(status.fulfillmentSourceType, QStringLiteral("WAREHOUSE"));
    EXPECT_EQ(status.totalItemNumber, 2);

    ASSERT_EQ(posts().size(), 1u);
    const Json body = Json::parse(posts()[0].body.toStdString());
    EXPECT_EQ(body["requisitionID"], -4);
    EXPECT_EQ(body["destinationID"], 0);
    EXPECT_EQ(body["destinationType"], "WAREHOUSE");
    EXPECT_EQ(body["enableTracking"], 1);
    EXPECT_EQ(body["email"], "") << "an empty e-mail is sent empty";
    EXPECT_EQ(body["remarks"], "") << "no remark is sent empty";
    EXPECT_EQ(body["fulfillmentSourceID"], 21);
    EXPECT_EQ(body["fulfillmentSourceType"], "WAREHOUSE");
    EXPECT_EQ(body["sourceID"], 11);
    EXPECT_EQ(body["sourceType"], "STORE");
    EXPECT_EQ(body["timezone"], "Asia/Kolkata");
    EXPECT_EQ(body["user"], 2);
    EXPECT_EQ(body["userName"], "Anna");
    EXPECT_EQ(body["totalItemNumber"], 2);
    EXPECT_EQ(body["totalCost"], 50.0);
    EXPECT_EQ(body["requisitionProducts"].size(), 2u);
    EXPECT_FALSE(posts()[0].header("Idempotency-Key").isEmpty());
    // With the result in hand nothing may stay kept, otherwise the next cubit would take this
    // request up and post it again.
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QString::fromLatin1(RequestStockCubit::kPendingKey)));

    // The next request has a key of its own.
    send(cubit, cartOf({{line(1, "Rice", 1), 10}}), RequestStockMode{kWarehouse, QStringLiteral("a@b.com"),
                                                                     QStringLiteral("Weekly")});
    ASSERT_EQ(posts().size(), 2u);
    EXPECT_NE(posts()[1].header("Idempotency-Key"), posts()[0].header("Idempotency-Key"));
    const Json second = Json::parse(posts()[1].body.toStdString());
    EXPECT_EQ(second["email"], "a@b.com");
    EXPECT_EQ(second["remarks"], "Weekly");
    EXPECT_EQ(raised(), 2u);
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(RequestStockTest, WithoutTheSessionAfterTwoReadsNothingIsSent) {
    RequestStockServices s = services();
    int reads = 0;
    // Counts the reads through a reference, so the counter is declared before the cubit that holds
    // this function and outlives it.
    s.sessionMeta = [&reads]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        ++reads;
        co_return std::nullopt;
    };
    RequestStockCubit cubit(s);
    send(cubit, cartOf({{line(1, "Rice", 1), 10}}), RequestStockMode{kWarehouse, {}, {}});
    ASSERT_TRUE(std::holds_alternative<RequestStockError>(cubit.state()));
    EXPECT_EQ(std::get<RequestStockError>(cubit.state()).message, QStringLiteral("Session details not found"));
    // A missing session is read once more before the request fails, and the failure comes before
    // any post.
    EXPECT_EQ(reads, 2);
    EXPECT_TRUE(posts().empty());
}

// Raised, but the answer came after the till stopped waiting: the retry
// sends the same body under the same key and gets the first answer.
TEST_F(RequestStockTest, ARetryAfterACommitTimeOutRaisesOneRequisitionUnderOneKey) {
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    // The limit goes on the same api object the repository below is built with, otherwise the post
    // would keep its usual wait. The 300 ms must stay shorter than the delay given to the fault,
    // so that the till gives up before the late answer comes.
    api->client().addInterceptor(std::make_shared<RequisitionReceiveLimit>(300));
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/stockRequisition=commit-timeout:900")));
    RequestStockServices limited = services();
    limited.requestStocks = std::make_shared<RequestStocksUseCase>(
        std::make_shared<zt_data_source::InventoryRepositoryImpl>(api, zt_data_source::InventoryDaos{}));
    RequestStockCubit cubit(limited);
    send(cubit, cartOf({{line(1, "Rice", 2), 10}}), RequestStockMode{kWarehouse, {}, {}});
    ASSERT_TRUE(std::holds_alternative<RequestStockError>(cubit.state()));
    // A timeout does not tell whether the requisition was raised, so the body and key stay held,
    // in the cubit and in the preferences, for the retry.
    EXPECT_TRUE(cubit.held());
    EXPECT_TRUE(use<zt_core::AppPreference>()->containKey(QString::fromLatin1(RequestStockCubit::kPendingKey)));
    // The till's error can come before this test has seen the requisition stored. Waiting for it
    // before the fault is cleared makes sure the retry meets a requisition already raised.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return raised() == 1; }));
    office->clearFaults();

    // The same cart sent again: the held body goes, built once.
    send(cubit, cartOf({{line(1, "Rice", 2), 10}}), RequestStockMode{kWarehouse, {}, {}});
    ASSERT_TRUE(std::holds_alternative<RequestStockResult>(cubit.state()));
    EXPECT_EQ(std::get<RequestStockResult>(cubit.state()).status.requisitionID, 1);
    const auto all = posts();
    // At least two and not exactly two: what matters is that any number of posts share one body
    // and one key, which the loop checks against the first.
    ASSERT_GE(all.size(), 2u);
    for (const auto& post : all) {
        EXPECT_EQ(post.body, all[0].body) << "the body built once";
        EXPECT_EQ(post.header("Idempotency-Key"), all[0].header("Idempotency-Key"));
    }
    EXPECT_EQ(raised(), 1u) << "one requisition on the back office";
    EXPECT_FALSE(cubit.held());
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QString::fromLatin1(RequestStockCubit::kPendingKey)));
    backoffice_sim::testing::expectNoFindings(*office);
}

// A request held from an earlier run while another cart is sent: the held
// one goes first under its own key and body, then this cart under a new key;
// neither is lost and each is raised once. The result is this cart's.
TEST_F(RequestStockTest, AHeldRequestAndADifferentCartAreEachRaisedOnce) {
    const Cart earlier = cartOf({{line(1, "Rice", 2), 10}});
    // Built with another day than the one services() gives, so a body made anew at sending would
    // not be built from the same values as the kept one.
    const zt_core::Json heldBody =
        RequestStockCubit::buildStockRequest(earlier.lines, earlier.amount, earlier.lineAmounts, demoMeta(),
                                             RequestStockMode{kWarehouse, {}, {}}, QStringLiteral("2026-12-29"))
            .toJson();
    // The kept form is a JSON object with the key and the body, stored as text. It must be in the
    // preferences before the cubit is built, because the cubit is expected to hold it straight
    // after construction.
    const zt_core::Json kept = {{"idempotencyKey", "7-held-key"}, {"body", heldBody}};
    use<zt_core::AppPreference>()->putString(QString::fromLatin1(RequestStockCubit::kPendingKey),
                                             QString::fromStdString(kept.dump()));
    RequestStockCubit cubit(services());
    ASSERT_TRUE(cubit.held());

    send(cubit, cartOf({{line(2, "Dal", 5), 10}}), RequestStockMode{kWarehouse, {}, {}});
    ASSERT_TRUE(std::holds_alternative<RequestStockResult>(cubit.state()));
    // The held request is raised first and takes id 1, so this cart's requisition is number 2. A
    // result of 1 would mean the held request's answer was shown for this cart.
    EXPECT_EQ(std::get<RequestStockResult>(cubit.state()).status.requisitionID, 2) << "this cart's requisition";
    const auto all = posts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(QString::fromUtf8(all[0].header("Idempotency-Key")), QStringLiteral("7-held-key"));
    EXPECT_EQ(Json::parse(all[0].body.toStdString()), heldBody) << "the held body as kept";
    // A different cart is a different request: under the held key it could be taken for a repeat
    // of the first and never be raised.
    EXPECT_NE(all[1].header("Idempotency-Key"), all[0].header("Idempotency-Key"));
    EXPECT_EQ(Json::parse(all[1].body.toStdString())["requisitionProducts"][0]["quantity"], 5.0);
    EXPECT_EQ(raised(), 2u);
    EXPECT_FALSE(cubit.held());
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QString::fromLatin1(RequestStockCubit::kPendingKey)));
    backoffice_sim::testing::expectNoFindings(*office);
}

// A refusal raised nothing: the corrected cart goes under the same key.
TEST_F(RequestStockTest, ARefusalKeepsNothingHeld) {
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/stockRequisition=status:422")));
    RequestStockCubit cubit(services());
    send(cubit, cartOf({{line(1, "Rice", 2), 10}}), RequestStockMode{kWarehouse, {}, {}});
    ASSERT_TRUE(std::holds_alternative<RequestStockError>(cubit.state()));
    EXPECT_FALSE(cubit.held());
    // Read after the refusal and before the next send, since this is the key the corrected cart is
    // expected to use.
    const QString key = cubit.requestKey();
    office->clearFaults();
    send(cubit, cartOf({{line(1, "Rice", 3), 10}}), RequestStockMode{kWarehouse, {}, {}});
    ASSERT_TRUE(std::holds_alternative<RequestStockResult>(cubit.state()));
    const auto all = posts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(QString::fromUtf8(all[1].header("Idempotency-Key")), key);
    // Quantity 3 and not 2 shows that the body was built from the new cart although the key stayed
    // the same.
    EXPECT_EQ(Json::parse(all[1].body.toStdString())["requisitionProducts"][0]["quantity"], 3.0);
    EXPECT_EQ(raised(), 1u);
}

// Answers inside a 200 that raise nothing or confirm nothing: never a result.
// A refusal shows the back office's message and holds nothing; an answer
// without a requisition id may have raised it, so the body stays held.
TEST_F(RequestStockTest, AnAnswerWithoutARequisitionIsNoResult) {
    // One answer and what must follow from it. A null message means the text is not checked, only
    // that the state is an error and whether the request is held.
    struct Case {
        const char* body;
        bool held;
        const char* message;
    };
    // Only an explicit status of false counts as a refusal and releases the request. A status of
    // true with the id missing, with an id of 0, or with the rest of the answer missing leaves it
    // open whether something was raised, so the request stays held.
    const Case cases[] = {
        {R"({"status":false,"message":"The warehouse takes no requests today"})", false,
         "The warehouse takes no requests today"},
        {R"({"status":true,"message":"ok","requisitionDetail":[],"requisitionSummary":{},"dataArray":{"requisitionProducts":[],"totalCost":0}})", true,
         "The stock request was not confirmed, please try again"},
        {R"({"status":true,"requisitionID":0,"requisitionDetail":[],"requisitionSummary":{},"dataArray":{"requisitionProducts":[],"totalCost":0}})", true,
         "The stock request was not confirmed, please try again"},
        {R"({"status":true})", true, nullptr},  // unreadable: it may have been raised
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A case that ends held leaves its request in the preferences. Without this the next
        // case's cubit would start with that request and no longer test its own.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(RequestStockCubit::kPendingKey));
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/stockRequisition"), 200,
                                                       QByteArray(c.body)));
        RequestStockCubit cubit(services());
        send(cubit, cartOf({{line(1, "Rice", 2), 10}}), RequestStockMode{kWarehouse, {}, {}});
        ASSERT_TRUE(std::holds_alternative<RequestStockError>(cubit.state()));
        if (c.message) EXPECT_EQ(std::get<RequestStockError>(cubit.state()).message, QString::fromUtf8(c.message));
        EXPECT_EQ(cubit.held(), c.held);
        EXPECT_EQ(use<zt_core::AppPreference>()->containKey(QString::fromLatin1(RequestStockCubit::kPendingKey)),
                  c.held);
        // Cleared in each round, so that the next case is answered by its own body alone.
        office->clearFaults();
    }
}

// ---- a till killed between the post and its answer ----

const char* const kRequestKillUrl = "ZT_REQUEST_KILL_URL";
// Set for the first run only. Its presence makes the child post a new request and wait to be
// killed; its absence makes it resend the kept one.
const char* const kRequestKillFirst = "ZT_REQUEST_KILL_FIRST";

// Plays the till in a process of its own and is started twice by the kill test below. In an
// ordinary run there is no child folder and it skips.
TEST(RequestStockKillChild, SendsOrResendsTheKeptRequest) {
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kRequestKillUrl), false);
    auto& session = zt_auth::SessionManager::instance();
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(QStringLiteral("7"));
    RequestStockServices services;
    services.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return demoMeta(); };
    services.requestStocks = std::make_shared<RequestStocksUseCase>(
        std::make_shared<zt_data_source::InventoryRepositoryImpl>(till.api, zt_data_source::InventoryDaos{}));
    services.preferences = till.prefs;
    services.posDate = [] { return QString(); };
    RequestStockCubit cubit(services);
    if (!qEnvironmentVariableIsSet(kRequestKillFirst)) {
        // The second run sends no cart: the request can only come from the preferences the killed
        // run left behind.
        ASSERT_TRUE(cubit.held()) << "the kept request is taken up";
        zt_testing::await(cubit.resendHeldRequest());
        ASSERT_TRUE(std::holds_alternative<RequestStockResult>(cubit.state()));
        zt_core::SharedPrefImpl::close();
        return;
    }
    const Cart cart = cartOf({{line(1, "Kept", 5), 10}});
    cubit.requestStock(cart.amount, cart.lineAmounts, cart.lines, RequestStockMode{kWarehouse, {}, {}});
    // The marker is written once the request is under way, and it carries the key, so the parent
    // can compare the key of both posts with the one chosen before the kill.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<RequestStockLoading>(cubit.state()); }));
    rodi_testing::KilledTillRun::writeMarker(cubit.requestKey());
    // Spinning keeps the event loop running, so the post really leaves while the child waits for
    // its end. The limit lets a child that is never killed finish by itself.
    zt_testing::spinUntil([] { return false; }, 120000);  // killed here
}

TEST(RequestStockKillTest, ARequestKilledBeforeItsAnswerIsRaisedOnceAtTheNextStart) {
    backoffice_sim::BackOfficeOptions options;
    options.products = 10;
    backoffice_sim::BackOffice office(options);
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    office.addFault(QStringLiteral("POST v1/merchant/*/stockRequisition=commit-timeout"));
    rodi_testing::KilledTillRun till(QStringLiteral("RequestStockKillChild.*"),
                                     {{QString::fromLatin1(kRequestKillUrl), office.baseUrl().toString()}});
    {
        // The parent fills the till's preferences file and closes it before the child starts, so
        // that the child opens a finished file. The token is registered with the simulator as well
        // as stored, and chain 3 and device 7 are the values the child sets on its session.
        zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
        zt_core::SharedPrefImpl preferences;
        const QString token = QStringLiteral("tok-killed-request");
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences.putString(QStringLiteral("token"), token);
        preferences.putInt(QStringLiteral("chain_id"), 3);
        preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
        zt_core::SharedPrefImpl::close();
    }
    ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kRequestKillFirst), QStringLiteral("1")}}))
        << till.firstOutput();
    const QString key = till.markerText();
    ASSERT_FALSE(key.isEmpty());
    // The marker only says that the child was sending. Killing it before the requisition is stored
    // could leave nothing raised, and the test would then miss the case it is for: raised, but not
    // answered.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return office.state().documents[QStringLiteral("requisition")].size() == 1; }, 10000));
    ASSERT_TRUE(till.kill());

    // Cleared between the two runs, so that the resend gets its answer.
    office.clearFaults();
    // Started without the first-run variable, so the child takes the resend path. Exit code 0
    // means that its own assertions on the held request and the result passed.
    EXPECT_EQ(till.runToEnd(), 0) << till.secondOutput();
    const auto posts = office.requests("POST", QStringLiteral("v1/merchant/*/stockRequisition"));
    rodi_testing::expectOnePostUnderItsKey(posts, /*afterLostAnswer=*/true, key);
    for (const auto& post : posts) EXPECT_EQ(post.body, posts[0].body) << "the same body";
    EXPECT_EQ(office.state().documents[QStringLiteral("requisition")].size(), 1u) << "raised once";
    backoffice_sim::testing::expectNoFindings(office);
}

}  // namespace
}  // namespace rodi
