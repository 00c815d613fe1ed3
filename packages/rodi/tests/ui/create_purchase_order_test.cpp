// Raising and updating a purchase order through its real holder against the
// simulator on loopback: the body, the session check, a bundle and a line
// still being priced, one order after a lost answer and its retry, after a
// till killed mid-post; and the requisitions an order can start from.

#include <gtest/gtest.h>

#include "killed_till_run.h"
#include "purchase_order_support.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"
#include "rodi/domain/inventory/purchase_orders/create_purchase_order_form_rules.h"
#include "rodi/domain/inventory/purchase_orders/po_requisition_cubit.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"
#include "zt_data_source/repository/product_repository.h"

namespace rodi {
namespace {

using zt_core::Json;
using namespace rodi_testing::purchase_orders;


// The order posts give up waiting after `ms`: the simulator's commit-timeout
// (saved, answered late) then shows as a lost answer.
class PurchaseOrderReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit PurchaseOrderReceiveLimit(int ms) : ms_(ms) {}
    // Changes its own copy of the request and hands it on as the outcome. The leading slash in the
    // suffix matters: a path ending in "/updatePurchaseOrder" or "/oldPurchaseOrderDetail" does
    // not match, so updates and lookups keep their usual time limits.
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        if (request.path.endsWith(QLatin1String("/purchaseOrder"))) {
            request.timeouts.receive = std::chrono::milliseconds(ms_);
        }
        co_return std::move(request);
    }

private:
    int ms_;
};


// Product and variant share the id, so a line made for 601 finds both. The values are the same for
// each product; just the id and the name differ.
Json poProductRow(int id, const char* name) {
    return {{"productID", id},       {"variantID", id},    {"productName", name}, {"price", "10"},
            {"mrp", "12"},           {"costPrice", "10"},  {"inventory", "5"},    {"categoryID", 1},
            {"isActive", 1},         {"isSellableOnPOS", 1}, {"isInventoryManaged", 1}};
}

// Each test drives the real cubit and judges it from three sides: its state, the requests the
// simulator recorded, and what is left in the preference store.
class CreatePurchaseOrderTest : public UseCaseTest {
protected:
    // The catalogue gets the three products the test lines refer to. The kept order is removed
    // last, because a cubit takes up whatever it finds there when it is constructed.
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        std::vector<zt_core::ProductDTO> products;
        products.push_back(zt_core::ProductDTO::fromJson(poProductRow(601, "Rice")));
        products.push_back(zt_core::ProductDTO::fromJson(poProductRow(602, "Dal")));
        products.push_back(zt_core::ProductDTO::fromJson(poProductRow(603, "Tea")));
        zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(products));
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey));
    }
    // Gives a fresh set on each call, so a test can replace one service without touching
    // another's. The session record and the business date are fixed here; the remaining services
    // come from the locator.
    CreatePurchaseOrderServices services() {
        CreatePurchaseOrderServices s = CreatePurchaseOrderServices::fromLocator();
        s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return poDemoMeta(); };
        s.posDate = [] { return QStringLiteral("2026-12-30"); };
        return s;
    }
    // The call does not wait for its result, so the event loop is run until success or error is
    // reached. The wait accepts whichever end state it finds: a second send on the same cubit
    // relies on createPurchaseOrder having left the earlier state by the time it comes back.
    static void send(CreatePurchaseOrderCubit& cubit, const PoCart& cart, CreatePurchaseOrderMode mode) {
        cubit.createPurchaseOrder(cart.amount, std::move(mode), cart.lineAmounts, cart.lines);
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()) ||
                   std::holds_alternative<CreatePurchaseOrderError>(cubit.state());
        }));
    }
    // The star stands for one path segment. Updates go to another last segment and are counted
    // separately.
    std::vector<backoffice_sim::RecordedRequest> creates() const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder"));
    }
    std::vector<backoffice_sim::RecordedRequest> updates() const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/updatePurchaseOrder"));
    }
    std::vector<backoffice_sim::RecordedRequest> lookups() const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail"));
    }
    // Uses find, so asking does not add an empty entry to the simulator's documents. No entry
    // counts as zero orders.
    std::size_t saved() const {
        const auto it = office->state().documents.find(QStringLiteral("purchaseOrder"));
        return it == office->state().documents.end() ? 0 : it->second.size();
    }
    // Looks in the store and not in a cubit, so it tells what the next run would find.
    static bool pendingKept() {
        return use<zt_core::AppPreference>()->containKey(QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey));
    }
};

TEST_F(CreatePurchaseOrderTest, ANewOrderGoesOnceWithItsKeyAndAnUpdateNamesItsNumber) {
    CreatePurchaseOrderCubit cubit(services());
    send(cubit, poCartOf({poLine(601, "Rice", 2), poLine(602, "Dal", 3), poLine(603, "Tea", 1)}), poNewOrder());
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()));
    // This refers into the cubit's state, so it is read before the next send replaces that state.
    const auto& status = std::get<CreatePurchaseOrderSuccess>(cubit.state()).statusModel;
    EXPECT_EQ(status.purchaseOrderID, QStringLiteral("1"));
    EXPECT_EQ(status.vendorName, QStringLiteral("Fresh Farms"));
    EXPECT_EQ(status.shipmentMode, QStringLiteral("Road"));
    // Counts lines, not quantities: 2, 3 and 1 add up to 6 pieces but make 3 products.
    EXPECT_EQ(status.totalProducts, 3);
    EXPECT_EQ(status.message, QStringLiteral("Purchase order saved"));

    ASSERT_EQ(creates().size(), 1u);
    const Json body = Json::parse(creates()[0].body.toStdString());
    EXPECT_FALSE(body.contains("purchaseOrderID")) << "a new order has no number yet";
    // A date that was not chosen is sent as an empty text; the key itself stays in the body.
    EXPECT_EQ(body["invoiceDate"], "");
    EXPECT_EQ(body["expectedDeliveryDate"], "");
    EXPECT_EQ(body["totalItemNumber"], 3.0);
    for (const char* key : {"vendorID", "vendorAccountID"}) EXPECT_EQ(body[key], 5) << key;
    for (const char* key : {"vendorName", "vendorAccountName"}) EXPECT_EQ(body[key], "Fresh Farms") << key;
    // An order that was not begun from a requisition sends -1 and does not leave the field out.
    EXPECT_EQ(body["requisitionID"], -1);
    EXPECT_EQ(body["emails"], "a@b.com,c@d.com");
    EXPECT_EQ(body["destinationID"], 21);
    EXPECT_EQ(body["destinationType"], "WAREHOUSE");
    EXPECT_EQ(body["deviceID"], "7");
    EXPECT_EQ(body["sourceID"], 11);
    EXPECT_EQ(body["orderRemarks"], "Weekly");
    EXPECT_EQ(body["remarks"], "Weekly");
    EXPECT_EQ(body["orderCreationTimeLocal"], body["transactionTimeLocal"]) << "one reading of the clock";
    EXPECT_EQ(body["productsList"].size(), 3u);
    const QByteArray firstKey = creates()[0].header("Idempotency-Key");
    EXPECT_FALSE(firstKey.isEmpty());
    EXPECT_FALSE(pendingKept()) << "cleared once the answer is in";

    // The detail's edit: the same order under its number.
    CreatePurchaseOrderMode edit = poNewOrder();
    edit.isUpdate = true;
    edit.purchaseOrderId = QStringLiteral("1");
    // Midnight on 28 December is sent as the bare date "2026-12-28".
    edit.invoiceDate = QDateTime(QDate(2026, 12, 28), QTime(0, 0));
    send(cubit, poCartOf({poLine(601, "Rice", 5)}), edit);
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()));
    ASSERT_EQ(updates().size(), 1u);
    const Json updated = Json::parse(updates()[0].body.toStdString());
    EXPECT_EQ(updated["purchaseOrderID"], "1");
    EXPECT_EQ(updated["invoiceDate"], "2026-12-28");
    EXPECT_NE(updates()[0].header("Idempotency-Key"), firstKey) << "the next order gets a new key";
    EXPECT_EQ(saved(), 1u) << "the update replaced the order it names";
    // The order held three lines and holds one now, so the update replaces the lines and does not
    // add to them.
    EXPECT_EQ(office->state().documents[QStringLiteral("purchaseOrder")][0]["productsList"].size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

// What stops an order before anything is sent, and what the back office
// refuses: nothing held after either.
TEST_F(CreatePurchaseOrderTest, AnOrderThatCannotGoSaysWhyAndHoldsNothing) {
    // An engaged bundle, even an empty one, is what marks a line as a bundle here. The ordinary
    // Rice line beside it must not get the order through.
    zt_core::CartItem bundle = poLine(603, "Gift box", 1);
    bundle.bundle = zt_core::SelectedBundle{};
    // Two lines end up in the cart while amounts exist for the first alone, because the second is
    // added to the lines without going through poCartOf.
    PoCart unpriced = poCartOf({poLine(601, "Rice", 2)});
    unpriced.lines.push_back(poLine(602, "Dal", 1));  // its amounts not in yet
    CreatePurchaseOrderMode unknown = poNewOrder();
    unknown.isUpdate = true;
    unknown.purchaseOrderId = QStringLiteral("999");
    // The first three cases stop before the post, so they show no progress and count no requests.
    // The last one has to reach the back office to be refused, so it shows progress and counts
    // one.
    const struct {
        const char* name;
        PoCart cart;
        CreatePurchaseOrderMode mode;
        bool withoutSession;
        const char* message;
        bool loadingShown;
        std::size_t posts;
    } cases[] = {
        {"no session after two reads", poCartOf({poLine(601, "Rice", 1)}), poNewOrder(), true, "Session details not found",
         false, 0},
        {"a bundle line", poCartOf({poLine(601, "Rice", 1), bundle}), poNewOrder(), false,
         "Bundles can't be added to a purchase order.", false, 0},
        {"a line still being priced", unpriced, poNewOrder(), false, "Please wait...", false, 0},
        {"an update of an unknown order", poCartOf({poLine(601, "Rice", 1)}), unknown, false, "Purchase order not found",
         true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        office->clearRequests();
        CreatePurchaseOrderServices s = services();
        int reads = 0;
        if (c.withoutSession) {
            // Counts the reads and finds no session each time. The cubit must ask a second time
            // before it gives up, hence two reads below.
            s.sessionMeta = [&reads]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
                ++reads;
                co_return std::nullopt;
            };
        }
        CreatePurchaseOrderCubit cubit(s);
        bool loading = false;
        // Loading is a passing state that the end state no longer shows, so it is caught by
        // listening, and the listener is in place before the order is sent.
        QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] {
            if (std::holds_alternative<CreatePurchaseOrderLoading>(cubit.state())) loading = true;
        });
        send(cubit, c.cart, c.mode);
        ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderError>(cubit.state()));
        EXPECT_EQ(std::get<CreatePurchaseOrderError>(cubit.state()).message, QString::fromUtf8(c.message));
        EXPECT_EQ(loading, c.loadingShown) << "no progress left up";
        EXPECT_EQ(creates().size() + updates().size(), c.posts);
        if (c.withoutSession) EXPECT_EQ(reads, 2);
        // A refusal is a definite answer, from the till or from the back office. There is nothing
        // left to find out, so no order may stay held in memory or in the store.
        EXPECT_FALSE(cubit.held());
        EXPECT_FALSE(pendingKept());
    }
    EXPECT_EQ(saved(), 0u);
}

// Saved, but the answer came after the till stopped waiting: the retry asks
// the day's list first, finds this device's order of this creation time and
// takes it; the back office holds one order under one key.
TEST_F(CreatePurchaseOrderTest, ARetryAfterACommitTimeOutFindsTheOrderAndSavesItOnce) {
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    // The receive limit of 300 ms is shorter than the 900 ms the simulator takes to answer, so the
    // till reports an error for an order that gets saved.
    api->client().addInterceptor(std::make_shared<PurchaseOrderReceiveLimit>(300));
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/purchaseOrder=commit-timeout:900")));
    CreatePurchaseOrderServices limited = services();
    // The repository is built on the very ApiService that received the interceptor, so the order
    // posts of this cubit are the ones cut short. It gets no DAOs, as this road talks to the back
    // office.
    limited.purchaseOrders = std::make_shared<PurchaseOrderUseCase>(
        std::make_shared<zt_data_source::InventoryRepositoryImpl>(api, zt_data_source::InventoryDaos{}));
    CreatePurchaseOrderCubit cubit(limited);
    const PoCart cart = poCartOf({poLine(601, "Rice", 2)});
    send(cubit, cart, poNewOrder());
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderError>(cubit.state()));
    EXPECT_TRUE(cubit.held());
    EXPECT_TRUE(pendingKept());
    // Copied while the order is held, since a successful retry clears it.
    const QString key = cubit.heldKey();
    // The till gave up before the simulator was done. The retry waits until the order is really
    // saved, or its lookup could come too early and find nothing.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return saved() == 1; }));
    office->clearFaults();

    send(cubit, cart, poNewOrder());
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()));
    EXPECT_EQ(std::get<CreatePurchaseOrderSuccess>(cubit.state()).statusModel.purchaseOrderID, QStringLiteral("1"));
    ASSERT_EQ(lookups().size(), 1u) << "the day's orders asked first";
    const Json asked = Json::parse(lookups()[0].body.toStdString());
    EXPECT_EQ(asked["deviceID"], "7");
    EXPECT_EQ(asked["fromDate"], asked["toDate"]);
    // The number of posts is left open; what counts is that each of them carries the one key.
    for (const auto& post : creates()) EXPECT_EQ(QString::fromUtf8(post.header("Idempotency-Key")), key);
    EXPECT_EQ(saved(), 1u) << "one order on the back office";
    EXPECT_FALSE(cubit.held());
    EXPECT_FALSE(pendingKept());

    // The next order gets a key of its own; the list shows both.
    send(cubit, poCartOf({poLine(602, "Dal", 1)}), poNewOrder());
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()));
    EXPECT_NE(QString::fromUtf8(creates().back().header("Idempotency-Key")), key);
    EXPECT_EQ(saved(), 2u);
    zt_core::PurchaseOrderDetailRequest today;
    today.deviceID = QStringLiteral("7");
    today.fromDate = today.toDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    const auto listed = zt_testing::await(use<PurchaseOrderUseCase>()->getPurchaseOrders(today));
    // Checked before std::get, which throws when the answer is an error and not a result.
    ASSERT_TRUE(zt_core::isResult(listed));
    QStringList ids;
    for (const auto& order : std::get<zt_core::Result<zt_core::PurchaseOrders>>(listed).data.orders) {
        ids << order.summary.purchaseOrderID;
    }
    EXPECT_TRUE(ids.contains(QStringLiteral("1")) && ids.contains(QStringLiteral("2"))) << ids.join(',').toStdString();
}

// Booked, its answer lost; at the retry the day's list cannot be read
// either (the back office still down, or refusing the lookup): whether it was
// booked is unknown, so nothing is posted again and the order stays held.
TEST_F(CreatePurchaseOrderTest, ARetryWhoseLookupFailsPostsNothingAndKeepsTheOrder) {
    const struct {
        const char* name;
        const char* lookupFault;
    } cases[] = {
        {"the lookup dropped", "POST v1/merchant/*/oldPurchaseOrderDetail=drop"},
        {"the lookup answered 503", "POST v1/merchant/*/oldPurchaseOrderDetail=status:503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run against one simulator and one preference store, so what a case left
        // behind is cleared before the next cubit is constructed.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey));
        office->clearRequests();
        CreatePurchaseOrderCubit cubit(services());
        const PoCart cart = poCartOf({poLine(601, "Rice", 2)});
        // Here the order is saved and the connection then dropped, so the till cannot tell whether
        // it was booked.
        ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/purchaseOrder=commit-drop")));
        send(cubit, cart, poNewOrder());
        ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderError>(cubit.state()));
        ASSERT_TRUE(cubit.held());
        const QString key = cubit.heldKey();
        // Taken as it stands and not assumed to be one, because the test is about posts made after
        // this point.
        const std::size_t posted = creates().size();
        office->clearFaults();
        // The post itself works again by now and just the lookup fails. If the cubit ignored the
        // failed lookup and posted, the count below would show it.
        ASSERT_TRUE(office->addFault(QString::fromUtf8(c.lookupFault)));

        send(cubit, cart, poNewOrder());
        EXPECT_TRUE(std::holds_alternative<CreatePurchaseOrderError>(cubit.state()));
        EXPECT_EQ(lookups().size(), 1u);
        EXPECT_EQ(creates().size(), posted) << "no second post while its booking is unknown";
        EXPECT_TRUE(cubit.held());
        EXPECT_EQ(cubit.heldKey(), key);
        EXPECT_TRUE(pendingKept());

        // The back office back: the lookup finds it, nothing posted again.
        office->clearFaults();
        // The third try uses the same cubit and the same held order. With the lookup working it
        // ends in success without another post.
        send(cubit, cart, poNewOrder());
        ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()));
        EXPECT_EQ(creates().size(), posted);
        EXPECT_FALSE(cubit.held());
        EXPECT_FALSE(pendingKept());
    }
    EXPECT_EQ(saved(), 2u) << "one order a case";
}

// A repeat under the kept key, as a back office that honours it answers:
// the same number, nothing saved twice. The order is kept as an earlier run
// wrote it, marked answered; it is still looked up first, and the day's list
// here does not show it yet (the back office's "No data found"), so it goes
// again under its key.
TEST_F(CreatePurchaseOrderTest, AHeldOrderResentUnderItsKeyGetsTheSameNumber) {
    // A first cubit books a real order. Its recorded request is then written back to the store,
    // which gives a kept order whose key and body the simulator already knows.
    CreatePurchaseOrderCubit first(services());
    send(first, poCartOf({poLine(601, "Rice", 2)}), poNewOrder());
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(first.state()));
    const auto post = creates().front();
    // The names here are those the cubit reads back: the key, the body as sent, whether it was an
    // update, and whether its answer is still open.
    const Json stored = {{"idempotencyKey", post.header("Idempotency-Key").toStdString()},
                         {"body", Json::parse(post.body.toStdString())},
                         {"update", false},
                         {"unanswered", false}};
    use<zt_core::AppPreference>()->putString(QString::fromLatin1(CreatePurchaseOrderCubit::kPendingKey),
                                             QString::fromStdString(stored.dump()));
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail"), 200,
                                                   QByteArray(R"({"status":false,"message":"No data found"})")));
    // Constructed after the store was filled, because the kept order is taken up at construction.
    CreatePurchaseOrderCubit again(services());
    ASSERT_TRUE(again.held());
    zt_testing::await(again.resendHeldOrder());
    EXPECT_EQ(lookups().size(), 1u) << "a kept order is looked up first";
    office->clearFaults();
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(again.state()));
    EXPECT_EQ(std::get<CreatePurchaseOrderSuccess>(again.state()).statusModel.purchaseOrderID, QStringLiteral("1"));
    EXPECT_EQ(creates().size(), 2u);
    // Compared byte for byte, so the kept body must go out in the same form after its trip through
    // the store, the order of its fields included.
    EXPECT_EQ(creates()[1].body, creates()[0].body) << "the body built once";
    EXPECT_EQ(saved(), 1u);
}

// An order an earlier run kept (out once, no answer, not on the back office)
// is the buyer's to send or give up: a new order, the same cart or another,
// goes alone under a key of its own and the kept one stays kept. Without an
// order service nothing is sent and what is held stays held, in memory and in
// the store alike.
TEST_F(CreatePurchaseOrderTest, AnEarlierRunsOrderIsNeverSentWithANewOneNorDroppedWithoutAService) {
    const PoCart cart = poCartOf({poLine(601, "Rice", 2)});
    // An earlier run's body of this very cart, kept under its key.
    {
        // The inner block ends the earlier cubit, as the end of a run would. What carries over to
        // the cubits below is the stored order alone.
        CreatePurchaseOrderServices s = services();
        // A 503 leaves the outcome open for the till, so the order is kept, yet the simulator does
        // not save it. That is why the count of saved orders further down covers just the two new
        // ones.
        ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/purchaseOrder=status:503")));
        CreatePurchaseOrderCubit earlier(s);
        send(earlier, cart, poNewOrder());
        office->clearFaults();
    }
    ASSERT_TRUE(pendingKept()) << "no answer: kept";
    const QString keptKey = QString::fromUtf8(creates().front().header("Idempotency-Key"));
    office->clearRequests();

    const struct {
        const char* name;
        PoCart cart;
    } orders[] = {{"the same cart", cart}, {"another cart", poCartOf({poLine(602, "Dal", 1)})}};
    // Each turn constructs a cubit that picks up the same kept order. The same cart must not be
    // taken for a retry of it, and neither must another cart.
    for (const auto& o : orders) {
        SCOPED_TRACE(o.name);
        office->clearRequests();
        CreatePurchaseOrderCubit cubit(services());
        ASSERT_TRUE(cubit.held()) << "the kept order is taken up";
        send(cubit, o.cart, poNewOrder());
        ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()));
        ASSERT_EQ(creates().size(), 1u) << "the new order alone";
        EXPECT_NE(QString::fromUtf8(creates()[0].header("Idempotency-Key")), keptKey);
        EXPECT_TRUE(lookups().empty()) << "a new order has nothing to look up";
        // The new order's own entry is gone after its answer, while the earlier one stays, so
        // exactly one is left.
        EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*use<zt_core::AppPreference>()), 1);
        EXPECT_EQ(CreatePurchaseOrderCubit(services()).heldKey(), keptKey) << "still kept under its key";
    }
    EXPECT_EQ(saved(), 2u);

    // No order service: refused, nothing sent, the kept order neither lost
    // in memory nor left only in the store.
    office->clearRequests();
    CreatePurchaseOrderServices none = services();
    none.purchaseOrders = nullptr;
    CreatePurchaseOrderCubit cubit(none);
    ASSERT_TRUE(cubit.held());
    // Both roads are tried without a service, a new order and then a resend. Each must end in an
    // error without clearing the kept order.
    send(cubit, poCartOf({poLine(603, "Tea", 1)}), poNewOrder());
    ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderError>(cubit.state()));
    EXPECT_EQ(std::get<CreatePurchaseOrderError>(cubit.state()).message, QStringLiteral("Purchase orders are not available"));
    zt_testing::await(cubit.resendHeldOrder());
    EXPECT_TRUE(std::holds_alternative<CreatePurchaseOrderError>(cubit.state()));
    EXPECT_EQ(cubit.heldKey(), keptKey);
    EXPECT_EQ(CreatePurchaseOrderCubit::keptCount(*use<zt_core::AppPreference>()), 1) << "the store says the same";
    EXPECT_TRUE(creates().empty());

    // Given up by the buyer: gone from both.
    cubit.discardHeldOrder();
    // Giving up must clear memory and store together. An entry left in the store would come back
    // with the next cubit.
    EXPECT_FALSE(cubit.held());
    EXPECT_FALSE(pendingKept());
    backoffice_sim::testing::expectNoFindings(*office);
}

// The requisition picker's holder over the simulator's list and details.
TEST_F(CreatePurchaseOrderTest, TheRequisitionHolderListsLoadsOneAndReportsFailures) {
    PoRequisitionCubit cubit;
    zt_testing::await(cubit.getPoRequisitions());
    ASSERT_TRUE(std::holds_alternative<PoRequisitionResult>(cubit.state()));
    QStringList values;
    for (const auto& entry : cubit.requisitions()) values << entry.value;
    // Looks at the first three entries, so further requisitions in the simulator do not disturb
    // the test.
    EXPECT_EQ(values.mid(0, 3), (QStringList{"71", "72", "73"}));
    EXPECT_FALSE(cubit.requisitions().front().label.isEmpty());

    // Number 72 has a store, 73 has a detail but no store, and 999 does not exist. The first two
    // both load; just the first can become an order.
    const struct {
        const char* value;
        const char* error;  // none: a detail
        bool hasStore;
    } picks[] = {{"72", nullptr, true}, {"73", nullptr, false}, {"999", "Requisition not found", false}};
    for (const auto& pick : picks) {
        SCOPED_TRACE(pick.value);
        office->clearRequests();
        zt_testing::await(cubit.getStockRequisitionDetail(
            requisitionDetailRequest(QString::fromLatin1(pick.value), QStringLiteral("2"))));
        const auto asked = office->requests("POST", QStringLiteral("v1/merchant/*/getRequisitionInfo"));
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(Json::parse(asked[0].body.toStdString())["userID"], 2) << "the user as an integer";
        if (pick.error) {
            ASSERT_TRUE(std::holds_alternative<PoRequisitionError>(cubit.state()));
            EXPECT_EQ(std::get<PoRequisitionError>(cubit.state()).message, QString::fromUtf8(pick.error));
            // After an error there is no detail to turn into an order, so the rest is passed over.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<PoRequisitionDetailResult>(cubit.state()));
        const auto mode = toCreatePurchaseOrderMode(std::get<PoRequisitionDetailResult>(cubit.state()).requisition);
        // A requisition without a store gives no mode at all. The form therefore cannot open with
        // an empty destination.
        EXPECT_EQ(mode.has_value(), pick.hasStore);
        if (mode) {
            EXPECT_EQ(mode->destination.id, 12);
            EXPECT_EQ(mode->emails, QStringLiteral("kitchen@demo-restaurant.com"));
            EXPECT_EQ(mode->notes, QStringLiteral("Weekend restock"));
            ASSERT_TRUE(mode->cartItems.has_value());
            EXPECT_EQ(mode->cartItems->size(), 1u);
        }
    }

    // Both answers report success. An empty list means there are no requisitions, while an answer
    // without the list is treated as an error and must not pass for "none".
    const struct {
        const char* answer;
        bool empty;
    } lists[] = {{R"({"status":true,"data":[]})", true}, {R"({"status":true})", false}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.answer);
        office->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/*/getStockRequisitionsAPP"),
                                                       200, QByteArray(list.answer)));
        // A new holder for each answer, so the entries loaded further up cannot hide a list that
        // was not filled.
        PoRequisitionCubit fresh;
        zt_testing::await(fresh.getPoRequisitions());
        if (list.empty) {
            EXPECT_TRUE(std::holds_alternative<PoRequisitionEmpty>(fresh.state()));
        } else {
            EXPECT_TRUE(std::holds_alternative<PoRequisitionError>(fresh.state())) << "no list: an error";
        }
        EXPECT_TRUE(fresh.requisitions().empty());
        // Without this the first prepared answer could still be in force when the second case
        // asks.
        office->clearFaults();
    }
}

// ---- a till killed between the post and its answer ----

const char* const kOrderKillUrl = "ZT_PURCHASE_ORDER_KILL_URL";
// Its presence alone tells the child which run it is: set for the run that sends and is killed,
// unset for the run that resends.
const char* const kOrderKillFirst = "ZT_PURCHASE_ORDER_KILL_FIRST";

// Runs as a process of its own, started by the test below. In an ordinary run of the whole suite
// there is no folder, and it skips itself.
TEST(PurchaseOrderKillChild, SendsOrResendsTheKeptOrder) {
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kOrderKillUrl), false);
    auto& session = zt_auth::SessionManager::instance();
    // Chain 3 and device 7 match the preferences the parent writes. Both runs use the same
    // identity, so the second can recognise the first one's order in the day's list.
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(QStringLiteral("7"));
    CreatePurchaseOrderServices services;
    services.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return poDemoMeta(); };
    services.purchaseOrders = std::make_shared<PurchaseOrderUseCase>(
        std::make_shared<zt_data_source::InventoryRepositoryImpl>(till.api, zt_data_source::InventoryDaos{}));
    services.preferences = till.prefs;
    // This run has no catalogue: the order goes without lines, which is not
    // what this tests.
    services.orderLines = [](std::vector<zt_core::CartItem>, zt_core::LineAmounts,
                             zt_core::BundleChildAmounts) -> QCoro::Task<std::vector<zt_core::NewOrderItem>> {
        co_return std::vector<zt_core::NewOrderItem>{};
    };
    CreatePurchaseOrderCubit cubit(services);
    // The second run does not build an order. It must find the kept one at construction, resend it
    // and end in success, or the parent sees a failing exit code.
    if (!qEnvironmentVariableIsSet(kOrderKillFirst)) {
        ASSERT_TRUE(cubit.held()) << "the kept order is taken up";
        zt_testing::await(cubit.resendHeldOrder());
        ASSERT_TRUE(std::holds_alternative<CreatePurchaseOrderSuccess>(cubit.state()));
        zt_core::SharedPrefImpl::close();
        return;
    }
    const PoCart cart = poCartOf({poLine(601, "Kept", 5)});
    cubit.createPurchaseOrder(cart.amount, poNewOrder(), cart.lineAmounts, cart.lines);
    // The order is held while its answer is still awaited. The marker is written after that, so
    // the parent cannot kill the child before there is something to find at the next start.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cubit.held(); }));
    rodi_testing::KilledTillRun::writeMarker(cubit.heldKey());
    // Keeps the event loop turning so that the post really goes out. The condition does not come
    // true, and two minutes are far more than the parent needs.
    zt_testing::spinUntil([] { return false; }, 120000);  // killed here
}

TEST(PurchaseOrderKillTest, AnOrderKilledBeforeItsAnswerIsSavedOnceAtTheNextStart) {
    backoffice_sim::BackOfficeOptions options;
    options.products = 10;
    backoffice_sim::BackOffice office(options);
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    // The simulator saves the order but holds its answer back, which opens the gap the kill has to
    // fall into.
    office.addFault(QStringLiteral("POST v1/merchant/*/purchaseOrder=commit-timeout"));
    rodi_testing::KilledTillRun till(QStringLiteral("PurchaseOrderKillChild.*"),
                                     {{QString::fromLatin1(kOrderKillUrl), office.baseUrl().toString()}});
    {
        // Prepares the till's preferences as a signed-in device would have them. The same token is
        // entered in the simulator with an hour to run, so both child runs are accepted.
        zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
        zt_core::SharedPrefImpl preferences;
        const QString token = QStringLiteral("tok-killed-purchase-order");
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences.putString(QStringLiteral("token"), token);
        preferences.putInt(QStringLiteral("chain_id"), 3);
        preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
        // Closed before the child starts, as the child opens the same file.
        zt_core::SharedPrefImpl::close();
    }
    // The variable is passed to this start alone. The later run goes without it and so takes the
    // resend branch.
    ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kOrderKillFirst), QStringLiteral("1")}}))
        << till.firstOutput();
    const QString key = till.markerText();
    ASSERT_FALSE(key.isEmpty());
    // The marker shows the order is kept on the till; this shows it is booked at the back office.
    // The kill waits for both, or it could fall before the post.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return office.state().documents[QStringLiteral("purchaseOrder")].size() == 1; }, 10000));
    ASSERT_TRUE(till.kill());

    office.clearFaults();
    // An exit code of 0 means the assertions in the child held as well. On a failure its output is
    // shown.
    EXPECT_EQ(till.runToEnd(), 0) << till.secondOutput();
    // The kept order may be booked: the next start asks the day's list, finds
    // it and sends nothing, without leaning on the back office honouring the key.
    EXPECT_EQ(office.requests("POST", QStringLiteral("v1/merchant/*/oldPurchaseOrderDetail")).size(), 1u)
        << "the day's list asked first";
    const auto posts = office.requests("POST", QStringLiteral("v1/merchant/*/purchaseOrder"));
    // The key read from the marker must be the one on the recorded post, which ties the booked
    // order to the one the killed run kept.
    rodi_testing::expectOnePostUnderItsKey(posts, /*afterLostAnswer=*/false, key);
    for (const auto& post : posts) EXPECT_EQ(post.body, posts[0].body) << "the same body";
    EXPECT_EQ(office.state().documents[QStringLiteral("purchaseOrder")].size(), 1u) << "saved once";
    backoffice_sim::testing::expectNoFindings(office);
}

}  // namespace
}  // namespace rodi
