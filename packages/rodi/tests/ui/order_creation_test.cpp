// Saving sales through CreateOrderCubit against the simulator on loopback,
// with the outbox, the counters and the local tables in real files.

#include <csignal>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "killed_till_run.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/orders/invoice/order_invoice_page.h"
#include "rodi/app/ui/send_invoice/send_invoice_bottom_sheet.h"
#include "zt_widgets/textfields/form_elements.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "rodi/domain/orders/order_follow_up_cubits.h"
#include "zt_auth/tavoro/tavoro_sign_in.h"
#include "zt_core/config/app_config.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_data_source/implementation/order_repository_impl.h"
#include "rodi/domain/orders/order_detail_cubit.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_network/config/network_module.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"
#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "tools/backoffice_sim/core/faults.h"
#include "order_sale_support.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_network/data/network/api_service.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/order_creation/create_order_payload_builder.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/order_creation/invoice_generator.h"
#include "zt_core/order_creation/rodi_order_creation_helper.h"
#include "zt_core/preference/app_preference.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_testing/cart/sample_sale.h"

namespace {

using zt_testing::await;

// Every request gives up waiting for its answer after `ms`: the simulator's
// commit-timeout then shows within the test.
class OrderPostReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit OrderPostReceiveLimit(int ms) : ms_(ms) {}
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        // Changes the receive timeout alone and leaves the request's other timeouts as they came.
        // The lost-answer test uses 300 ms against an answer held back for 1500 ms, so the client
        // gives up while the back office has already booked.
        request.timeouts.receive = std::chrono::milliseconds(ms_);
        co_return std::move(request);
    }

private:
    int ms_;
};
using rodi_test::orderSessionMeta;
using rodi_test::tender;
using zt_testing::spinUntil;

// The cash-plus-card result of the payment page for a bill of 105.
zt_payment::ZTPaymentSuccess cashAndCard() {
    zt_payment::ZTPaymentSuccess paid;
    paid.payments = {tender("PAYMENT_CASH", 50), tender("PAYMENT_CARD", 55)};
    paid.billingUser = zt_core::UserInfo{2, QStringLiteral("Anna")};
    return paid;
}

// Builds a bill that adds up by construction: billOf(100, 5) has subtotal and base price 100, tax
// 5, and total and gross 105. The gross equals the total, so no rounding difference enters the
// amounts the tests compare.
zt_core::AmountDetail billOf(double subtotal, double tax) {
    zt_core::AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.basePrice = subtotal;
    f.totalTax = tax;
    f.total = subtotal + tax;
    f.grossBillDecimal = f.total;
    return zt_core::AmountDetail(std::move(f));
}

// Two pieces at 50 make the 100 that billOf(100, 5) takes as subtotal. Product 101 is the key
// under which SetUp puts the tea into the catalogue, so changing one of these values means
// changing the others too.
zt_core::CartItem teaLine() {
    zt_core::CartItem c;
    c.productId = 101;
    c.name = QStringLiteral("Masala Tea");
    c.qty = 2;
    c.price = 50;
    c.taxIds = {QStringLiteral("1")};
    return c;
}

// The tea sale held as new.
rodi::HoldOrderInput teaToHold() {
    rodi::HoldOrderInput in;
    in.cartItems = {teaLine()};
    in.amountDetail = billOf(100, 5);
    return in;
}

// The line must be in cartItems before eachCartAmount is filled, because the map key is computed
// from that stored line. With one line its amount equals the whole bill. The tenders are not
// compared with the 105 here, so a caller has to pass tenders that suit its case.
rodi::CreateOrderInput saleOf(std::vector<zt_core::OrderPayment> payments) {
    rodi::CreateOrderInput in;
    in.cartItems = {teaLine()};
    in.amountDetail = billOf(100, 5);
    in.eachCartAmount = {{zt_core::lineItemKey(in.cartItems.front()), billOf(100, 5)}};
    in.paymentList = std::move(payments);
    return in;
}

// Keeps what the sales tests share: the preferences with the counters, a catalogue of one product,
// a session that can be taken away, and the list of states a watched cubit went through. The usual
// order is services(), a cubit, watch(), the action, spinUntil on settled(), then last() and
// postedOrders() for the checks.
class OrderCreationTest : public UseCaseTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: use() below asks the locator for the preferences.
        UseCaseTest::SetUp();
        prefs = use<zt_core::AppPreference>();
        prefs->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        // The counters hold the last number used, not the next one. With 40 and 90 stored, the
        // next sale draws order number 41 and invoice number 91, the values the tests look for.
        prefs->putInt(QStringLiteral("lastOrderNumber"), 40);
        prefs->putInt(QStringLiteral("lastInvoiceNumber"), 90);
        // Leaves a coupon code pending from before the sale, so that a saved sale can be seen to
        // remove the key.
        prefs->putDynamic(QStringLiteral("pending_coupon_codes"), {QStringLiteral("SAVE10")});
        catalogue = std::make_shared<zt_core::InMemoryOrderCatalogue>();
        zt_core::ProductCompleteDetail tea;
        tea.productId = QStringLiteral("101");
        tea.categoryId = 3;
        tea.categoryName = QStringLiteral("Beverages");
        tea.soldIn = QStringLiteral("1");
        tea.soldInValue = QStringLiteral("Piece");
        tea.productType = QStringLiteral("PRODUCT");
        tea.inventoryBehaviourOnSales = QStringLiteral("DEDUCT");
        catalogue->products[101] = tea;
    }

    // The locator's services, the session and catalogue of this test.
    rodi::CreateOrderServices services() {
        // Copies the shared pointer, not the session. The lambda reads through it when it is
        // called, so a test that resets *sessionMeta after services() was built still takes the
        // session away from the cubit. It also keeps the lambda independent of the fixture object.
        auto meta = sessionMeta;
        return rodi_test::saleServices(prefs, catalogue, [meta]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
            co_return *meta;
        });
    }

    // Every state the holder emits, in order.
    void watch(rodi::CreateOrderCubit& cubit) {
        // The cubit is also the context object, so the connection ends with it and a later signal
        // cannot reach the captured reference. The list belongs to the fixture and outlives the
        // cubit; tests that use several cubits, or start a second action, clear it in between.
        QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, &cubit,
                         [this, &cubit] { states.push_back(cubit.state()); });
    }
    // Gives null both when nothing was emitted and when the latest state is of another type. The
    // pointer leads into the states vector, so another emitted state or states.clear() can leave
    // it dangling; copy what is needed before going on.
    template <typename S>
    const S* last() const {
        return states.empty() ? nullptr : std::get_if<S>(&states.back());
    }
    // An error counts as settled just as a result does, and an empty list does not. A test
    // therefore waits on this first and then checks the type with last(). States left over from an
    // earlier sale would make it true at once.
    bool settled() const {
        return !states.empty() && !std::holds_alternative<rodi::CreateOrderLoading>(states.back());
    }
    // Counts what was posted, not what was booked: a post refused by a fault is in the list as
    // well, in order of arrival. Where a sale may be posted more than once, the back office's
    // orders map tells how many sales exist.
    std::vector<zt_core::Json> postedOrders() const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/*/order"))) {
            bodies.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    // A missing key reads as 0, the same as a stored zero, so these checks are meaningful for
    // counters that the test has set to something else beforehand.
    qint64 pref(const char* key) const { return prefs->getInt(QString::fromLatin1(key), 0).value_or(0); }
    // The order id serves as the idempotency key of the sale's outbox task. Looking up by that id
    // therefore tells whether this very sale is queued, and isSynced tells whether it is still to
    // be sent.
    std::optional<zt_database::SyncOutboxRecord> outboxTask(const QString& id) {
        return await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(id));
    }

    std::shared_ptr<zt_core::AppPreference> prefs;
    std::shared_ptr<zt_core::InMemoryOrderCatalogue> catalogue;
    // The optional sits behind a shared pointer so that resetting it is seen by services already
    // handed out. Replacing the pointer itself would not reach them, since they hold their own
    // copy of it.
    std::shared_ptr<std::optional<zt_core::SessionMeta>> sessionMeta =
        std::make_shared<std::optional<zt_core::SessionMeta>>(orderSessionMeta());
    std::vector<rodi::CreateOrderState> states;
};

TEST_F(OrderCreationTest, ACashAndCardSaleIsPostedOnceNumberedAndLeavesItsSteps) {
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    const zt_payment::ZTPaymentSuccess paid = cashAndCard();
    rodi::CreateOrderInput in = saleOf(paid.payments);
    in.billingUser = paid.billingUser;
    cubit.createOrder(in);
    // createOrder returns before the sale is saved; the work goes on in the event loop that
    // spinUntil keeps running. Checks placed ahead of this wait would see Loading at best.
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));

    ASSERT_TRUE(std::holds_alternative<rodi::CreateOrderLoading>(states.front()));
    const auto* result = last<rodi::CreateOrderResult>();
    ASSERT_NE(result, nullptr) << (last<rodi::CreateOrderError>() ? last<rodi::CreateOrderError>()->message.toStdString() : "");
    const std::vector<zt_core::Json> posted = postedOrders();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(office->state().orders.size(), 1u);
    const zt_core::Json& body = posted.front();
    EXPECT_EQ(body["paymentStatus"], "PAID");
    EXPECT_EQ(body["amountDue"], 0.0);
    EXPECT_EQ(body["isNoCharge"], 0);
    EXPECT_EQ(body["orderID"], result->order.orderID.toStdString());
    // The invoice number travels as text: 90 was the last one used, so this sale carries "91", and
    // the counter checked below stands at 91 as a number.
    EXPECT_EQ(body["invoiceNumber"], "91");
    // No e-way bill form was set on this cubit, so the key is left out of the body altogether
    // rather than sent as an empty list.
    EXPECT_FALSE(body.contains("ewayBills"));
    EXPECT_EQ(result->payments.size(), 2u);
    EXPECT_FALSE(result->orderSummary.orderID.value_or(QString()).isEmpty());
    EXPECT_EQ(pref("lastOrderNumber"), 41);
    EXPECT_EQ(pref("lastInvoiceNumber"), 91);
    EXPECT_EQ(prefs->getString(QStringLiteral("lastOrderID")).value_or(QString()), result->order.orderID);
    EXPECT_FALSE(prefs->containKey(QStringLiteral("pending_coupon_codes")));
}

TEST_F(OrderCreationTest, ThePaymentStatusOfTheTenders) {
    struct Case {
        const char* name;
        std::vector<zt_core::OrderPayment> payments;
        const char* status;
        double due;
    };
    // The amount due is the credit part of the tenders. Cash 5 and credit 100 cover the bill of
    // 105 but leave 100 owed, hence PARTIALLY_PAID; credit alone leaves the full 105, hence
    // UNPAID.
    const std::vector<Case> cases{
        {"cash alone", {tender("PAYMENT_CASH", 105)}, "PAID", 0},
        {"credit alone", {tender("PAYMENT_CREDIT", 105)}, "UNPAID", 105},
        {"cash and credit", {tender("PAYMENT_CASH", 5), tender("PAYMENT_CREDIT", 100)}, "PARTIALLY_PAID", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both logs start empty for each row. An old result in states would make settled() true
        // before the new sale has run, and an old post would be the one that postedOrders().at(0)
        // reads.
        states.clear();
        office->clearRequests();
        rodi::CreateOrderCubit cubit(services());
        watch(cubit);
        cubit.createOrder(saleOf(c.payments));
        ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
        ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
        const zt_core::Json body = postedOrders().at(0);
        EXPECT_EQ(body["paymentStatus"], c.status);
        EXPECT_EQ(body["amountDue"], c.due);
    }
}

TEST_F(OrderCreationTest, ANoChargeSaleHasInvoiceZeroAndMovesOnlyItsCounter) {
    // No-charge sales count in a series of their own. It goes from 4 to 5 here while the order and
    // invoice counters stay at 40 and 90, so a free sale leaves no gap in the numbered invoices.
    prefs->putInt(QStringLiteral("lastNCOrderID"), 4);
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    cubit.createOrder(saleOf({tender("PAYMENT_NO_CHARGE", 105)}));
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    const zt_core::Json body = postedOrders().at(0);
    EXPECT_EQ(body["invoiceNumber"], "0");
    EXPECT_EQ(body["isNoCharge"], 1);
    // The prefix shows that the id was drawn from the no-charge series; the ordinary order
    // counter, still 40 below, confirms it.
    EXPECT_TRUE(QString::fromStdString(body["orderID"].get<std::string>()).startsWith(QLatin1String("NC")));
    EXPECT_EQ(pref("lastNCOrderID"), 5);
    EXPECT_EQ(pref("lastOrderNumber"), 40);
    EXPECT_EQ(pref("lastInvoiceNumber"), 90);
}

TEST_F(OrderCreationTest, AnEmptyPaymentListOrNoSessionStopsBeforeLoading) {
    struct Case {
        const char* name;
        bool session;
        std::vector<zt_core::OrderPayment> payments;
        const char* message;
    };
    // The row without a session comes last because the reset is not undone inside the loop. The
    // first row keeps its session so that the empty payment list is the one reason for its
    // refusal.
    for (const Case& c : {Case{"no payments", true, {}, "Payment list not provided"},
                          Case{"no session", false, {tender("PAYMENT_CASH", 105)}, "Session details not found"}}) {
        SCOPED_TRACE(c.name);
        states.clear();
        if (!c.session) sessionMeta->reset();
        rodi::CreateOrderCubit cubit(services());
        watch(cubit);
        cubit.createOrder(saleOf(c.payments));
        // Waits for a first state of whatever kind instead of settled(). With exactly one state
        // recorded, and that one an error, no Loading can have come before it.
        ASSERT_TRUE(spinUntil([&] { return !states.empty(); }, 5000));
        ASSERT_EQ(states.size(), 1u);
        ASSERT_NE(last<rodi::CreateOrderError>(), nullptr);
        EXPECT_EQ(last<rodi::CreateOrderError>()->message, c.message);
        // An error carries the order when there is a built sale to retry. These refusals come
        // before one exists, so there is nothing to hand to createOrderNow.
        EXPECT_FALSE(last<rodi::CreateOrderError>()->order.has_value());
    }
    EXPECT_EQ(pref("lastInvoiceNumber"), 90);
    EXPECT_TRUE(postedOrders().empty());
}

// Offline, the paid sale is queued before its error shows; the retry online
// posts the same id and invoice number, the counter moves once, and the
// queued task is done.
TEST_F(OrderCreationTest, AnOfflineSaleIsQueuedAndItsRetryBooksItOnce) {
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    setOnline(false);
    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    const auto* failed = last<rodi::CreateOrderError>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message, "Online billing only: internet not available");
    ASSERT_TRUE(failed->order.has_value());
    // Copied out of the state on purpose: failed points into states, which is cleared before the
    // retry, while the order is needed through to the last check.
    const zt_core::CreateOrder order = *failed->order;
    const auto queued = outboxTask(order.orderID);
    ASSERT_TRUE(queued.has_value()) << "the paid sale is kept before the failure shows";
    EXPECT_EQ(pref("lastOrderNumber"), 41) << "the queued sale owns its id";
    // Its order, lines and tenders are on the till with the task: its detail
    // (what history, detail and reprint read) shows it waiting.
    const auto row = await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(order.orderID));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->invoiceNumber, std::optional<QString>(order.invoiceNumber));
    EXPECT_EQ(await(use<zt_database::OrderItemDao>()->getItemsByOrderId(order.orderID)).size(), 1u);
    {
        // Reads the sale back the way a page would, through the detail holder. The three parts
        // checked above and here (order row, one line, one tender of 105) must be there together,
        // or the waiting sale could not be shown or printed.
        rodi::OrderDetailCubit detail;
        zt_core::OrderDetailRequest request;
        request.orderID = order.orderID;
        request.storeID = QStringLiteral("11");
        await(detail.fetchOrderDetail(request));
        ASSERT_TRUE(std::holds_alternative<rodi::OrderDetailResult>(detail.state()));
        const zt_core::OrderDetail shown = std::get<rodi::OrderDetailResult>(detail.state()).detail;
        EXPECT_EQ(shown.summary.IRDSyncStatus, "LOCAL_UNSYNCED");
        ASSERT_EQ(shown.payments.size(), 1u);
        EXPECT_EQ(shown.payments.front().amount, 105);
        detail.close();
    }

    setOnline(true);
    states.clear();
    // createOrderNow takes the order as already built, with its id and invoice number, and draws
    // no new ones. Sending the input through createOrder again would not show that the retry keeps
    // the first attempt's numbers.
    cubit.createOrderNow(order);
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    // The result can show before the outbox task is marked, so the mark is waited for separately.
    ASSERT_TRUE(spinUntil([&] { return outboxTask(order.orderID) && outboxTask(order.orderID)->isSynced; }, 10000));
    // The loop accepts more than one post on purpose. What must hold is that they carry the same
    // id and invoice number, so the back office ends with one order whichever post it booked.
    for (const zt_core::Json& body : postedOrders()) {
        EXPECT_EQ(body["orderID"], order.orderID.toStdString());
        EXPECT_EQ(body["invoiceNumber"], order.invoiceNumber.toStdString());
    }
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(pref("lastOrderNumber"), 41) << "one sale, one number";
}

// The post is booked and its answer comes too late: the look-up finds the
// booking, the cashier sees the sale saved, the back office holds one order.
TEST_F(OrderCreationTest, ALostAnswerIsFoundBookedAndShownSaved) {
    // The limit must be shorter than the fault's delay: at 300 ms the client has given up, and the
    // answer to the booked post would come at 1500 ms. A limit above 1500 would let the ordinary
    // answer through and leave the look-up untested.
    use<zt_network::ApiService>()->client().addInterceptor(std::make_shared<OrderPostReceiveLimit>(300));
    office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout:1500"));
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    // The timeout by itself says nothing about whether the sale was booked, so the result expected
    // here has to come from asking the back office. An error would invite the cashier to bill a
    // second time.
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(pref("lastOrderNumber"), 41);
}

// A sale's number is spent when its post leaves: a till stopped while the
// post is out (the soak's kill under a booked, unanswered post) starts again
// past it, so its next sale does not draw the number the back office holds.
// Unanswered or answered late, either way one sale moves the counter once.
TEST_F(OrderCreationTest, ASalesNumberIsSpentWhenItsPostLeaves) {
    struct Case {
        const char* name;
        const char* fault;
    };
    for (const Case& c : {Case{"booked, answered late", "POST v1/merchant/*/order=commit-timeout:1500"},
                          Case{"unseen, the connection closed", "POST v1/merchant/*/order=stall:1500"}}) {
        SCOPED_TRACE(c.name);
        // Each row starts from 40 again. The row before has moved the counter to 41, and without
        // the reset the second sale would leave it at 42.
        prefs->putInt(QStringLiteral("lastOrderNumber"), 40);
        office->clearFaults();
        ASSERT_TRUE(office->addFault(QString::fromLatin1(c.fault)));
        // The request log is not cleared between rows, so the sale's post is recognised by growth
        // over this count and not by the log being non-empty.
        const std::size_t before = office->requests("POST", QStringLiteral("v1/merchant/*/order")).size();
        rodi::CreateOrderCubit cubit(services());
        watch(cubit);
        states.clear();
        cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
        ASSERT_TRUE(spinUntil([&] { return office->requests("POST", QStringLiteral("v1/merchant/*/order")).size() > before; }, 20000));
        // Reads the cubit directly at the moment the post has arrived and the fault holds its
        // answer back. That 41 is already stored in this window is the point of the test; checked
        // after settling, a counter moved by the answer would look the same.
        EXPECT_TRUE(std::holds_alternative<rodi::CreateOrderLoading>(cubit.state())) << "the post is out, unanswered";
        EXPECT_EQ(pref("lastOrderNumber"), 41) << "spent before the answer";
        // Waiting for the end keeps the cubit alive until its request is over, and the check after
        // it shows that the late or missing answer does not move the counter a second time, to 42.
        ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
        office->clearFaults();
        EXPECT_EQ(pref("lastOrderNumber"), 41) << "one sale, one number";
    }
}

TEST_F(OrderCreationTest, AKnownIdIsRetriedOnceWithANewIdPerScreen) {
    // The fault answers each order post alike, so the retry under a new id is refused too. That
    // makes the number of attempts visible: two posts and then an error, not a third try.
    office->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/merchant/*/order"), 400,
        R"({"status": 400, "message": "Order ID already exists in store-level table"})"));
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    // Both conditions are needed. The post count can reach two while the second answer is still on
    // its way, and a settled state alone does not show that the retry took place.
    ASSERT_TRUE(spinUntil([&] { return settled() && postedOrders().size() == 2; }, 20000));
    ASSERT_TRUE(spinUntil([&] { return last<rodi::CreateOrderError>() != nullptr; }, 20000));
    const std::vector<zt_core::Json> posted = postedOrders();
    EXPECT_NE(posted[0]["orderID"], posted[1]["orderID"]);
    EXPECT_EQ(posted[0]["invoiceNumber"], posted[1]["invoiceNumber"]) << "the retry keeps the first attempt's number";
    EXPECT_EQ(last<rodi::CreateOrderError>()->message, "Order ID already exists in store-level table");
    // The error carries no order, and the second id has no outbox task: the refusal is final, so
    // nothing may send this sale later behind the cashier's back.
    EXPECT_FALSE(last<rodi::CreateOrderError>()->order.has_value());
    EXPECT_EQ(cubit.orderIdRetryCount(), 1);
    EXPECT_FALSE(outboxTask(QString::fromStdString(posted[1]["orderID"].get<std::string>())).has_value());

    // A later sale of the same screen has no retry left.
    states.clear();
    // Uses the same cubit, whose retry count already stands at 1. The first sale made two posts
    // and this one adds a single post, which gives the three expected below.
    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    ASSERT_TRUE(spinUntil([&] { return last<rodi::CreateOrderError>() != nullptr; }, 20000));
    EXPECT_EQ(postedOrders().size(), 3u);
    office->clearFaults();
}

// A sale refused under a known id twice is withdrawn, final: a voucher it
// redeemed (checked, so held for it on the back office) is released, so the
// customer can spend it again; a sale without a voucher releases nothing. A
// release the back office refuses is told to the cashier with the refusal.
TEST_F(OrderCreationTest, AWithdrawnSaleReleasesTheVoucherItRedeemed) {
    const struct {
        // The three rows cover a voucher that is released, a sale with nothing to release, and a
        // release the back office refuses. voucher is null for the cash sale and decides both the
        // tender's type and whether a hold is set up.
        const char* what;
        const char* voucher;  // none: paid in cash
        bool releaseRefused;  // the release answered 503
    } rows[] = {{"paid by voucher", "GV-WD-1", false},
                {"paid in cash", nullptr, false},
                {"paid by voucher, its release refused", "GV-178", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        office->clearFaults();
        office->clearRequests();
        office->addFault(backoffice_sim::Fault::answer(
            "POST", QStringLiteral("v1/merchant/*/order"), 400,
            R"({"status": 400, "message": "Order ID already exists in store-level table"})"));
        if (row.releaseRefused) {
            office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/unblockVoucher=status:503")));
        }
        zt_core::OrderPayment paid = tender(row.voucher ? "PAYMENT_VOUCHER" : "PAYMENT_CASH", 105);
        if (row.voucher) {
            paid.transactionID = QString::fromLatin1(row.voucher);
            // Puts the voucher among the blocked ones by hand, the state it is in once it was
            // checked for a sale. Without this the later check for its absence would pass even if
            // no release was sent.
            office->state().blockedVouchers.insert(paid.transactionID);
        }
        rodi::CreateOrderCubit cubit(services());
        watch(cubit);
        states.clear();
        cubit.createOrder(saleOf({paid}));
        ASSERT_TRUE(spinUntil([&] { return settled() && postedOrders().size() == 2; }, 20000));
        ASSERT_TRUE(spinUntil([&] { return last<rodi::CreateOrderError>() != nullptr; }, 20000));
        EXPECT_FALSE(last<rodi::CreateOrderError>()->order.has_value()) << "withdrawn, final";
        // Reads the log afresh at each call, so the same lambda serves before and after the waits
        // below.
        const auto releases = [&] { return office->requests("POST", QStringLiteral("v1/merchant/*/unblockVoucher")); };
        const QString told = last<rodi::CreateOrderError>()->message;
        if (row.releaseRefused) {
            // No wait is needed in this branch: the message under test reports how the release
            // ended, so its request has been answered by the time the error shows.
            ASSERT_EQ(releases().size(), 1u);
            EXPECT_EQ(office->state().blockedVouchers.count(paid.transactionID), 1u);
            EXPECT_TRUE(told.contains(QStringLiteral("Order ID already exists"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("The voucher GV-178 of the cancelled sale could not be released. It "
                                                     "stays blocked until it is released on the back office.")))
                << told.toStdString();
            // The refused release leaves the voucher blocked in the simulator, and clearFaults
            // does not touch that, so the row takes it out itself.
            office->state().blockedVouchers.erase(paid.transactionID);
        } else if (row.voucher) {
            ASSERT_TRUE(spinUntil([&] { return office->state().blockedVouchers.count(paid.transactionID) == 0; }, 10000))
                << "the withdrawn sale's voucher stays held";
            ASSERT_EQ(releases().size(), 1u);
            EXPECT_FALSE(told.contains(QStringLiteral("could not be released"))) << told.toStdString();
        } else {
            // An absence cannot be waited for, so a release gets 200 ms of running event loop in
            // which to appear before the log is checked to be empty.
            settle(200);
            EXPECT_TRUE(releases().empty());
        }
    }
    office->clearFaults();
}

// A known id whose lookup fails may be this very sale: no new id is drawn,
// the sale stays queued under its own id and says so, and once the back
// office answers it is booked once under that id.
TEST_F(OrderCreationTest, AKnownIdWhoseLookupFailsStaysQueuedUnderItsId) {
    office->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/merchant/*/order"), 400,
        R"({"status": 400, "message": "Order ID already exists in store-level table"})"));
    // Two faults work together: the post says the id is known, and the look-up that could tell
    // whose order that is fails with 503. The cubit is left without an answer, unlike the tests
    // above, where a new id is drawn.
    office->addFault(QStringLiteral("POST v1/merchant/*/orderDetail=status:503"));
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    const auto* failed = last<rodi::CreateOrderError>();
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(failed->order.has_value()) << failed->message.toStdString();
    EXPECT_TRUE(failed->message.contains(QStringLiteral("kept under its own id"))) << failed->message.toStdString();
    const zt_core::CreateOrder order = *failed->order;
    // One post and a retry count of 0 show that no new id was tried. If the known order were this
    // very sale, a second id would book it twice.
    EXPECT_EQ(postedOrders().size(), 1u) << "no second id";
    EXPECT_EQ(cubit.orderIdRetryCount(), 0);
    ASSERT_TRUE(outboxTask(order.orderID).has_value());
    EXPECT_FALSE(outboxTask(order.orderID)->isSynced);

    office->clearFaults();
    states.clear();
    cubit.createOrderNow(order);
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    // The sale may by now be both posted by the retry and waiting in the outbox. Flushing makes
    // the outbox act on whatever it still holds, and one order under the original id shows that
    // the two paths do not add up to two sales.
    await(use<zt_data_source::OutboxQueue>()->flush());
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(office->state().orders.count(order.orderID), 1u);
    ASSERT_TRUE(outboxTask(order.orderID).has_value());
    EXPECT_TRUE(outboxTask(order.orderID)->isSynced);
}

TEST_F(OrderCreationTest, ATableOrderKeepsItsIdAndMovesNoCounter) {
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    rodi::CreateOrderInput in = saleOf({tender("PAYMENT_CASH", 105)});
    // A table's order got its id when it was opened, so the sale must be posted under that id and
    // the order counter has to stay at 40. Drawing a new id would part the payment from the order
    // the table holds.
    zt_core::DedoDodiRequestData table;
    table.orderID = QStringLiteral("OR7-TABLE-9");
    table.tableID = 4;
    table.tableName = QStringLiteral("T4");
    in.dedoDodiRequestData = table;
    in.isDedoDodi = true;
    cubit.createOrder(in);
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    const zt_core::Json body = postedOrders().at(0);
    EXPECT_EQ(body["orderID"], "OR7-TABLE-9");
    EXPECT_EQ(body["orderType"], "Dine In");
    EXPECT_EQ(pref("lastOrderNumber"), 40);
}

// A step after the booking that fails is logged; the sale still shows saved.
TEST_F(OrderCreationTest, AFailingCounterStepAfterTheBookingStillShowsTheSale) {
    // The largest 64-bit value cannot be raised by one, so the counter step has no valid next
    // value. It fails after the booking, which is where the test wants a failure.
    prefs->putInt(QStringLiteral("lastOrderNumber"), std::numeric_limits<qint64>::max());
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    // A ready-made order goes straight to createOrderNow, so no id has to be drawn from the full
    // counter beforehand. Store 11 and chain 3 are set to fit the session the fixture works under.
    zt_core::CreateOrder sale = zt_testing::sampleSale(QStringLiteral("OR7-MAX-1"), 1, 1);
    sale.merchant.storeID = 11;
    sale.merchant.chainID = 3;
    cubit.createOrderNow(sale);
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    EXPECT_EQ(pref("lastOrderNumber"), std::numeric_limits<qint64>::max()) << "the counter step failed";
    EXPECT_EQ(office->state().orders.size(), 1u);
}

TEST_F(OrderCreationTest, TheEWayBillFallsBackToTheCustomerAddressAndIsGoneAfterTheSale) {
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    rodi::EWayBillFormDetails form;
    form.supplyType = QStringLiteral("O");
    form.documentType = QStringLiteral("INV");
    form.transportDocumentDate = QDate(2026, 12, 16);
    // The form gives the first address line and no city or pincode. That splits the result below:
    // the address stays "Dock 4" from the form, while the city and pincode come from the
    // customer's stored address.
    form.shippingAddress1 = QStringLiteral("Dock 4");
    cubit.setEWayBillFormDetails(form);
    zt_core::CustomerDetail customer;
    customer.info.firstName = QStringLiteral("Ravi");
    customer.info.lastName = QStringLiteral("Kumar");
    zt_core::CustomerAddress home;
    home.addressLine1 = QStringLiteral("12 Park St");
    home.city = QStringLiteral("Mysuru");
    home.pincode = QStringLiteral("570001");
    home.state = QStringLiteral("Karnataka");
    customer.addresses = {home};

    // The payload builder takes the customer as the saving flow read it.
    const std::vector<zt_core::OrderCustomer> customers{zt_core::OrderCustomer::fromDetail(customer, std::nullopt)};
    const auto bills = rodi::CreateOrderCubit::buildEWayBills(form, customers, {}, orderSessionMeta(), 2);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0].customerAddress1, "Dock 4");
    EXPECT_EQ(bills[0].customerCity, "Mysuru");
    EXPECT_EQ(bills[0].customerPincode, "570001");
    // The remaining checks show values that are reworked on the way: first and last name joined as
    // the business name, the supply type "O" put in lower case, and the date written day first as
    // 16-12-2026. The seller's name comes from the session.
    EXPECT_EQ(bills[0].customerBusinessName, "Ravi Kumar");
    EXPECT_EQ(bills[0].supplyType, "o");
    EXPECT_EQ(bills[0].transportDocumentDate, "16-12-2026");
    EXPECT_EQ(bills[0].sellerName, "Demo Retail");

    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    const zt_core::Json first = postedOrders().at(0);
    ASSERT_TRUE(first.contains("ewayBills"));
    EXPECT_EQ(first["ewayBills"].size(), 1u);
    // The form belongs to one sale. If it stayed on the cubit, the next customer's sale would go
    // out with this customer's transport details; the second post, at index 1, shows that it does
    // not.
    EXPECT_FALSE(cubit.eWayBillFormDetails().has_value());

    states.clear();
    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    EXPECT_FALSE(postedOrders().at(1).contains("ewayBills"));
}

// The pending save keeps the sale on the terminal; the paid save of the same
// sale has its id and its invoice number, so no number is skipped.
TEST_F(OrderCreationTest, APendingSaveSendsNothingAndThePaidSaveKeepsItsNumbers) {
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    // Account name and type both say Pending, which marks the tender as not yet paid. The later
    // paid save uses the same method and amount without these marks.
    zt_core::OrderPayment pending = tender("PAYMENT_CARD", 105);
    pending.accountName = QStringLiteral("Pending");
    pending.accountType = QStringLiteral("Pending");
    rodi::CreateOrderInput sale = saleOf({pending});
    // A manual discount stays on the local record: a recovered payment restores the cart with it.
    sale.discountDetails = QStringLiteral(R"([{"id":"-7","name":"Manager 10"}])");
    sale.chargesDetails = QStringLiteral("[]");
    // Gives the order id straight back instead of emitting a state, since the payment page is
    // still in front. An empty optional would mean that nothing was stored and there is no id for
    // the paid save to take up.
    const std::optional<QString> id = await(cubit.savePendingOrder(sale));
    ASSERT_TRUE(id.has_value());
    const auto stored = await(std::make_shared<zt_database::OrderDao>(database())->getActiveOrderByOrderId(*id));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->discountDetails, sale.discountDetails);
    EXPECT_TRUE(states.empty()) << "a pending save shows nothing";
    EXPECT_TRUE(postedOrders().empty());
    // The two counters part ways here: the invoice number is spent at the pending save and goes to
    // 91, while the order counter stays at 40.
    EXPECT_EQ(pref("lastInvoiceNumber"), 91);
    EXPECT_EQ(pref("lastOrderNumber"), 40);
    const auto task = outboxTask(*id);
    ASSERT_TRUE(task.has_value());
    // The task exists but is marked as synced, so it is kept as a record without waiting to be
    // sent. An unsynced one could be posted by the outbox before the customer has paid.
    EXPECT_TRUE(task->isSynced);

    cubit.createOrder(saleOf({tender("PAYMENT_CARD", 105)}));
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::CreateOrderResult>(), nullptr);
    const zt_core::Json body = postedOrders().at(0);
    // The paid save runs on the same cubit and finds the pending sale's id and number again. The
    // invoice counter stays at 91; a fresh draw would make it 92 and leave 91 without a posted
    // sale.
    EXPECT_EQ(body["orderID"], id->toStdString());
    EXPECT_EQ(body["invoiceNumber"], "91");
    EXPECT_EQ(pref("lastInvoiceNumber"), 91);
}

TEST_F(OrderCreationTest, AHeldSaleKeepsARestoredIdAndANewOneMovesTheCounterOnceStored) {
    prefs->putInt(QStringLiteral("lastTempOrderNumber"), 6);
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    rodi::HoldOrderInput fresh;
    fresh.cartItems = {teaLine()};
    fresh.amountDetail = billOf(100, 5);
    fresh.flag = true;
    await(cubit.holdOrder(fresh));
    const auto* created = last<rodi::HoldOrderCreated>();
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(created->flag);
    EXPECT_EQ(created->order.orderType, "ORDER");
    EXPECT_EQ(pref("lastTempOrderNumber"), 7);
    // A copy, because created points into states and the next hold adds to that vector.
    const QString firstId = created->order.orderID;

    rodi::HoldOrderInput again = fresh;
    // Giving the earlier id makes this a second save of the same held sale: the row is replaced,
    // the counter stays at 7 and the table still counts one row, while the type changes to the one
    // asked for.
    again.holdOrderId = firstId;
    again.transactionTypeCode = QStringLiteral("SALES_QUOTATION");
    await(cubit.holdOrder(again));
    ASSERT_NE(last<rodi::HoldOrderCreated>(), nullptr);
    EXPECT_EQ(last<rodi::HoldOrderCreated>()->order.orderID, firstId);
    EXPECT_EQ(last<rodi::HoldOrderCreated>()->order.orderType, "SALES_QUOTATION");
    EXPECT_EQ(pref("lastTempOrderNumber"), 7);
    EXPECT_EQ(count("SELECT COUNT(*) FROM hold_order_entity"), 1);
    EXPECT_EQ(states.size(), 2u) << "a hold shows its outcome only";
}

// "Hold" tapped twice in a row: the second hold comes while the first is
// being stored. The sale is kept once (a second copy could be billed again
// later), the temporary counter moves once, one outcome is shown; the next
// hold, after the store, is kept again.
TEST_F(OrderCreationTest, ASecondHoldWhileTheFirstIsStoredKeepsTheSaleOnce) {
    prefs->putInt(QStringLiteral("lastTempOrderNumber"), 6);
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    const rodi::HoldOrderInput fresh = teaToHold();
    // Both holds are started before either is awaited. Started tasks run at once up to their first
    // wait, so the second call arrives while the first is storing. Awaiting the first before
    // starting the second would make them two separate holds, which are both kept.
    auto first = cubit.holdOrder(fresh);
    auto second = cubit.holdOrder(fresh);
    await(std::move(first));
    await(std::move(second));
    EXPECT_EQ(count("SELECT COUNT(*) FROM hold_order_entity"), 1);
    EXPECT_EQ(pref("lastTempOrderNumber"), 7);
    const auto outcomes = std::count_if(states.begin(), states.end(), [](const rodi::CreateOrderState& state) {
        return std::holds_alternative<rodi::HoldOrderCreated>(state);
    });
    EXPECT_EQ(outcomes, 1);

    // Shows that the protection covers just the time of storing: the same input held again
    // afterwards gives a second row and moves the counter from 7 to 8.
    await(cubit.holdOrder(fresh));
    EXPECT_EQ(count("SELECT COUNT(*) FROM hold_order_entity"), 2) << "a later hold is kept";
    EXPECT_EQ(pref("lastTempOrderNumber"), 8);
}

TEST_F(OrderCreationTest, AProformaWithoutPaymentsSendsNoPaymentListAndAnEmptyExpiry) {
    rodi::CreateOrderCubit cubit(services());
    watch(cubit);
    rodi::RequestNewProforma form;
    form.proformaId = QStringLiteral("PI-3-1");
    form.invoiceDate = QDate(2026, 12, 16);
    form.amountDetail = billOf(100, 5);
    cubit.createProforma(form, std::nullopt);
    ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
    ASSERT_NE(last<rodi::ProformaInvoiceCreated>(), nullptr)
        << (last<rodi::CreateProformaOrderError>() ? last<rodi::CreateProformaOrderError>()->message.toStdString() : "");
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/*/PI"));
    ASSERT_EQ(sent.size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(sent.front().body.toStdString());
    // The two empty values are sent differently: without payments the key is left out, while a
    // missing expiry date still goes as an empty string. The invoice date is written year first
    // here, unlike the e-way bill's dates.
    EXPECT_FALSE(body.contains("PIPayment"));
    EXPECT_EQ(body["expirationDate"], "");
    EXPECT_EQ(body["posDate"], "2026-12-16");
}

// What the success page shows of a proforma comes from the reply: the back
// office's own id and total when it gives them, the total the invoice was made
// with when the reply has no summary; a refusal inside a 200 or a reply that
// names no invoice at all is a failure, never a success with a total.
TEST_F(OrderCreationTest, AProformasReplyGivesItsIdAndTotalOrIsAFailure) {
    // shownId sorts the rows: set, the reply must give a success with that id and shownTotal;
    // null, it must give an error containing message. 105 is the total the form was made with and
    // 99.5 the one from the reply's own summary, so the two sources cannot be mistaken for each
    // other.
    const struct {
        const char* what;
        const char* body;  // the reply with status 200; none: the simulator's own
        const char* shownId;  // none: a failure
        double shownTotal;
        const char* message;
    } cases[] = {
        {"the simulator's reply, without a summary: its own number", nullptr, "PI-1", 105, nullptr},
        {"the back office's own id, no summary",
         R"({"status": true, "PICreationReport": {"status": "SUCCESS", "proformaInvoiceID": "PI-OFFICE-9"}})",
         "PI-OFFICE-9", 105, nullptr},
        {"a summary of its own",
         R"({"status": true, "PICreationReport": {"status": "SUCCESS", "proformaInvoiceID": "PI-3-1",
             "PISummary": {"proformaInvoiceID": "PI-3-1", "grossBill": 99.5}}})",
         "PI-3-1", 99.5, nullptr},
        {"a refusal inside a 200", R"({"status": false, "message": "Proforma invoices are switched off"})", nullptr,
         0, "Proforma invoices are switched off"},
        {"a report naming no invoice", R"({"status": true, "PICreationReport": {"status": "SUCCESS"}})", nullptr, 0,
         "The back office did not confirm the proforma invoice"},
        {"a report of blanks", R"({"status": true, "PICreationReport": {"proformaInvoiceID": " ", "PISummary": null}})",
         nullptr, 0, "The back office did not confirm the proforma invoice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        office->clearFaults();
        // Without a body no fault is added and the simulator gives its ordinary reply. The faults
        // carry status 200 because these cases are about the content of a reply that arrived, not
        // about a failed request.
        if (c.body) office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/PI"), 200, c.body));
        states.clear();
        rodi::CreateOrderCubit cubit(services());
        watch(cubit);
        rodi::RequestNewProforma form;
        form.proformaId = QStringLiteral("PI-3-1");
        form.invoiceDate = QDate(2026, 12, 16);
        form.amountDetail = billOf(100, 5);
        cubit.createProforma(form, std::nullopt);
        ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
        if (c.shownId) {
            const auto* created = last<rodi::ProformaInvoiceCreated>();
            ASSERT_NE(created, nullptr) << (last<rodi::CreateProformaOrderError>()
                                                ? last<rodi::CreateProformaOrderError>()->message.toStdString()
                                                : "");
            EXPECT_EQ(created->report.PISummary.proformaInvoiceID, c.shownId);
            EXPECT_DOUBLE_EQ(created->report.PISummary.grossBill, c.shownTotal);
        } else {
            const auto* failed = last<rodi::CreateProformaOrderError>();
            ASSERT_NE(failed, nullptr) << "shown as made";
            EXPECT_TRUE(failed->message.contains(QString::fromLatin1(c.message))) << failed->message.toStdString();
            EXPECT_EQ(failed->request.proformaInvoiceID, "PI-3-1") << "a retry resends what was sent";
        }
    }
}


// ---- the pages after a sale ----

class OrderPagesTest : public OrderCreationTest {
protected:
    // A summary of 105 with the tenders 50 and 55 that cover it in full. The display test relies
    // on that for a paid amount of 105 and nothing due.
    static zt_core::OrderStatusModel saleModel() {
        zt_core::OrderSummaryDTO summary;
        summary.orderID = QStringLiteral("OR7-20261216-41");
        summary.grossBill = 105;
        summary.orderCreationTimeLocal = QStringLiteral("2026-12-16 10:15:00");
        return zt_core::OrderStatusModel::fromSummary(summary, {tender("PAYMENT_CASH", 50), tender("PAYMENT_CARD", 55)});
    }
    std::vector<zt_core::Json> sent(const char* path) const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", QString::fromLatin1(path))) {
            bodies.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
};

TEST_F(OrderPagesTest, TheSuccessPageLeadsToTheTargetOfItsModel) {
    using zt_core::IndustrySubType;
    using rodi::SuccessTarget;
    const zt_core::StatusScreenModel sale = saleModel();
    const zt_core::StatusScreenModel proforma = zt_core::PIStatusModel{};
    struct Case {
        const char* name;
        // Points to one of the models declared around the table. They are locals of the test and
        // must stay alive for as long as the rows are used.
        const zt_core::StatusScreenModel* model;
        bool online;
        IndustrySubType subType;
        bool captain;
        SuccessTarget target;
    };
    const zt_core::StatusScreenModel refund = zt_core::RefundOrderSuccessParam{};
    const zt_core::StatusScreenModel balance = zt_core::CustomerBalanceStatusModel{};
    const zt_core::StatusScreenModel settled = zt_core::CreditSettlementSuccessModel{};
    // The sale appears under several settings to show which one wins: with the fine-dining type it
    // leads to the tables, but marked as an online order it leads to the online orders, although
    // the type is the same.
    for (const Case& c : {Case{"credit settlement", &settled, false, IndustrySubType::undefined, false,
                               SuccessTarget::orderHistory},
                          Case{"retail sale", &sale, false, IndustrySubType::undefined, false, SuccessTarget::billing},
                          Case{"fine-dining sale", &sale, false, IndustrySubType::dedododi, false, SuccessTarget::tables},
                          Case{"online order", &sale, true, IndustrySubType::dedododi, false, SuccessTarget::onlineOrders},
                          Case{"quick service, captain", &sale, false, IndustrySubType::qsr, true,
                               SuccessTarget::quickServiceBilling},
                          Case{"proforma", &proforma, false, IndustrySubType::undefined, false, SuccessTarget::billing},
                          Case{"refund", &refund, false, IndustrySubType::undefined, false, SuccessTarget::orderHistory},
                          Case{"balance", &balance, false, IndustrySubType::undefined, false, SuccessTarget::customers}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rodi::successTargetOf(*c.model, c.online, c.subType, c.captain), c.target);
    }

    std::vector<SuccessTarget> opened;
    // The hook is reached by reference and outlives this test, while the function put into it
    // captures the local vector opened. The old value is therefore kept and put back at the end.
    // It also stands in for opening the target, so the page's choice is recorded instead.
    auto& hook = rodi::OrderSuccessPage::openTargetHook();
    const auto kept = hook;
    hook = [&opened](QWidget*, SuccessTarget target) { opened.push_back(target); };
    QWidget* page = saleHostPage();
    // The task is handed to runGuarded and not awaited, so the test goes on while the page is open
    // and can press its buttons. shown() then looks for the page.
    zt_logging::runGuarded(rodi::OrderSuccessPage::navigate(page, proforma));
    auto* proformaPage = shown<rodi::OrderSuccessPage>("orderSuccessRoute");
    ASSERT_NE(proformaPage, nullptr);
    proformaPage->onShortcut(QStringLiteral("new_sale"));
    EXPECT_TRUE(opened.empty()) << "the new-sale shortcut does nothing on a proforma's page";
    auto* done = proformaPage->findChild<QPushButton*>(QStringLiteral("orderSuccessMainButton"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->accessibleName(), "Done");
    QTest::mouseClick(done, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], SuccessTarget::billing);
    // The page is taken off, and pending events are run, before the next one is opened. Both have
    // the same object name, and a leftover would be mistaken for the sale's page.
    zt_core::AppNavigator::pop(proformaPage);
    QCoreApplication::processEvents();

    zt_logging::runGuarded(rodi::OrderSuccessPage::navigate(page, sale));
    auto* salePage = shown<rodi::OrderSuccessPage>("orderSuccessRoute");
    ASSERT_NE(salePage, nullptr);
    settle(100);
    scope->grab().save(screenshotPath("order_success.png"));
    // The same shortcut that did nothing on the proforma page works on a sale's page, so opened
    // grows from one entry to two.
    salePage->onShortcut(QStringLiteral("new_sale"));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], SuccessTarget::billing);
    hook = kept;
}

TEST_F(OrderPagesTest, AFinishedSaleLatchesTheCustomerDisplayOnItsSuccessScreen) {
    // The display service is a single shared instance, so whatever is set here lasts beyond the
    // test. The welcome screen and the disabled state are put back at the end.
    auto& display = rodi::CustomerDisplayService::instance();
    display.setEnabled(true);
    display.enterWelcome();
    QWidget* page = saleHostPage();
    zt_logging::runGuarded(rodi::OrderSuccessPage::navigate(page, zt_core::StatusScreenModel{zt_core::RefundOrderSuccessParam{}}));
    ASSERT_NE(shown<rodi::OrderSuccessPage>("orderSuccessRoute"), nullptr);
    EXPECT_FALSE(display.isSuccessLatched()) << "only a finished sale is shown to the customer";
    zt_core::AppNavigator::pop(shown<rodi::OrderSuccessPage>("orderSuccessRoute"));
    QCoreApplication::processEvents();

    zt_logging::runGuarded(rodi::OrderSuccessPage::navigate(page, zt_core::StatusScreenModel{saleModel()}));
    ASSERT_NE(shown<rodi::OrderSuccessPage>("orderSuccessRoute"), nullptr);
    EXPECT_TRUE(display.isSuccessLatched());
    EXPECT_EQ(display.screen(), rodi::CustomerDisplayService::Screen::success);
    // The tenders 50 and 55 make 105, all of it money received, so paid and total are the same
    // here. The credit rows below tell them apart.
    EXPECT_EQ(display.paidAmount(), 105);
    display.exitPayment();  // a payment page closing behind it changes nothing
    EXPECT_EQ(display.screen(), rodi::CustomerDisplayService::Screen::success);
    EXPECT_FALSE(display.creditDue()) << "a sale paid in full owes nothing";

    // A sale put on the customer's credit, whole or in part: the display is
    // told what was paid and what is left due.
    struct Credit {
        const char* name;
        std::vector<zt_core::OrderPayment> tenders;
        double paid, due;
    };
    // Paid and due add up to the bill in both rows: 0 and 105, then 40.5 and 64.5. The half units
    // are exactly representable as doubles, which lets the checks compare with EXPECT_EQ.
    const Credit credits[] = {{"whole", {tender("PAYMENT_CREDIT", 105)}, 0, 105},
                              {"part", {tender("PAYMENT_CASH", 40.5), tender("PAYMENT_CREDIT", 64.5)}, 40.5, 64.5}};
    for (const Credit& c : credits) {
        SCOPED_TRACE(c.name);
        // Leaves the success screen of the sale before, so that the screen found below must have
        // been set by this row's page and not carried over.
        display.enterWelcome();
        zt_core::OrderStatusModel credit = saleModel();
        // Keeps the summary with its total of 105 and replaces the tenders alone, so the
        // difference in what the display shows comes from how the sale was paid.
        credit = zt_core::OrderStatusModel::fromSummary(credit.orderSummary, c.tenders);
        zt_core::AppNavigator::pop(shown<rodi::OrderSuccessPage>("orderSuccessRoute"));
        QCoreApplication::processEvents();
        zt_logging::runGuarded(rodi::OrderSuccessPage::navigate(page, zt_core::StatusScreenModel{credit}));
        ASSERT_NE(shown<rodi::OrderSuccessPage>("orderSuccessRoute"), nullptr);
        EXPECT_EQ(display.screen(), rodi::CustomerDisplayService::Screen::success);
        EXPECT_EQ(display.paidAmount(), c.paid);
        EXPECT_EQ(display.creditDue(), c.due);
    }
    display.enterWelcome();
    display.setEnabled(false);
}

TEST_F(OrderPagesTest, TheInvoiceGoesByWhatsappAndTheSheetKeepsARefusal) {
    QWidget* page = saleHostPage();
    zt_logging::runGuarded(rodi::SendInvoiceBottomSheet::navigate(page, rodi::InvoiceType::order, QStringLiteral("OR7-1")));
    auto* sheet = shown<rodi::SendInvoiceBottomSheet>("sendInvoiceSheet");
    ASSERT_NE(sheet, nullptr);
    auto* email = sheet->findChild<QWidget*>(QStringLiteral("sendInvoiceEmail"))->findChild<QLineEdit*>();
    auto* phone = sheet->findChild<QWidget*>(QStringLiteral("sendInvoicePhone"))->findChild<QLineEdit*>();
    ASSERT_TRUE(email && phone);

    QTest::keyClicks(email, QStringLiteral("anna@demo.in"));
    // Typing decides how the invoice goes out: the mode is 0 after input in the e-mail field and 1
    // after input in the phone field. The clearing works one way, since a phone number empties the
    // e-mail but an e-mail leaves the phone as it is.
    EXPECT_EQ(sheet->mode(), 0);
    QTest::keyClicks(phone, QStringLiteral("9"));
    EXPECT_EQ(email->text(), "") << "a phone clears the e-mail";
    EXPECT_EQ(sheet->mode(), 1);
    QTest::keyClicks(email, QStringLiteral("a"));
    EXPECT_EQ(sheet->mode(), 0);
    EXPECT_EQ(phone->text(), "9") << "the phone stays";
    email->clear();

    // WhatsApp with an empty phone: the form refuses and nothing is sent.
    phone->clear();
    // Mode 2 is WhatsApp, as the sendOnWA flag further down shows. It is chosen after the phone
    // has been cleared, so the empty number is what the form refuses.
    sheet->setMode(2);
    EXPECT_FALSE(sheet->send());
    EXPECT_TRUE(sent("v1/merchant/*/sendOrderMessage").empty());

    // A refusal of the back office keeps the sheet open with its message.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/sendOrderMessage"), 200,
                                                   R"({"status": false, "message": "Unknown number"})"));
    QTest::keyClicks(phone, QStringLiteral("9811122233"));
    // Typing the number has put the mode back to 1, as seen above, so WhatsApp has to be chosen
    // again after it and before sending.
    sheet->setMode(2);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendInvoiceSend")), Qt::LeftButton);
    // The reply's status false reaches the sheet as its message.
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("Unknown number")); }, 5000));
    EXPECT_TRUE(sheet->isVisible());
    office->clearFaults();

    // The number and the mode are not entered again: the refused sheet must still hold both for
    // this second try to succeed.
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendInvoiceSend")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("The invoice was sent successfully.")); }, 5000));
    const std::vector<zt_core::Json> bodies = sent("v1/merchant/*/sendOrderMessage");
    // The refused post and the accepted one, in that order; the attempt with an empty phone added
    // none. Index 1 is therefore the body of the message that was sent.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1]["orderID"], "OR7-1");
    EXPECT_EQ(bodies[1]["phone"], "9811122233");
    EXPECT_EQ(bodies[1]["sendOnWA"], true);
    EXPECT_EQ(bodies[1]["sendOnSMS"], false);
    EXPECT_EQ(bodies[1]["appShare"], 0);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/sendOrderMessage")).size(), 2u);
}

TEST_F(OrderPagesTest, AProformasSheetAsksForAnEmailOnly) {
    QWidget* page = saleHostPage();
    zt_logging::runGuarded(rodi::SendInvoiceBottomSheet::navigate(page, rodi::InvoiceType::pi, QStringLiteral("PI-3-1")));
    auto* sheet = shown<rodi::SendInvoiceBottomSheet>("sendInvoiceSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QWidget*>(QStringLiteral("sendInvoicePhone")), nullptr);
    // Pressed with the field still empty, so the form's own error has to appear. Further down, the
    // first body of the log has the address, which shows that this press sent nothing.
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendInvoiceSend")), Qt::LeftButton);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("sendInvoiceEmailError"))->text(), "Email is required");
    auto* email = sheet->findChild<QWidget*>(QStringLiteral("sendInvoiceEmail"))->findChild<QLineEdit*>();
    QTest::keyClicks(email, QStringLiteral("anna@demo.in"));
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendInvoiceSend")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !sent("v1/merchant/*/sendPI").empty(); }, 5000));
    EXPECT_EQ(sent("v1/merchant/*/sendPI")[0]["email"], "anna@demo.in");
}

TEST_F(OrderPagesTest, ViewPdfShowsTheDocumentTheBackOfficeRendered) {
    QWidget* page = saleHostPage();
    zt_logging::runGuarded(rodi::OrderInvoicePage::navigate(page, QStringLiteral("OR7-1"), rodi::InvoiceType::order));
    QTextBrowser* view = shown<QTextBrowser>("invoiceDocumentView", 10000);
    ASSERT_NE(view, nullptr);
    // The view can exist before its document has arrived. The loaded property tells when the text
    // is there, and reading earlier could find an empty page.
    ASSERT_TRUE(spinUntil([&] { return view->property("loaded").toBool(); }, 10000));
    EXPECT_TRUE(view->toPlainText().contains(QLatin1String("OR7-1")));
    settle(50);
    scope->grab().save(screenshotPath("order_invoice.png"));
    const std::vector<zt_core::Json> asked = sent("v1/merchant/viewOrder");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["chainID"], 3) << "the chain id goes in the body";

    // A failure is shown in the page body.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/viewPI"), 500,
                                                   R"({"status": 500, "message": "Document service down"})"));
    zt_logging::runGuarded(rodi::OrderInvoicePage::navigate(page, QStringLiteral("PI-3-1"), rodi::InvoiceType::pi));
    QLabel* message = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // The first page was not closed, so several labels of this name may exist. The visible one
        // whose text starts with "Error: " is the new page's failure, and its text goes on with
        // the back office's own message.
        for (QLabel* l : scope->findChildren<QLabel*>(QStringLiteral("orderInvoiceMessage"))) {
            if (l->isVisible() && l->text().startsWith(QLatin1String("Error: "))) message = l;
        }
        return message != nullptr;
    }, 10000));
    EXPECT_EQ(message->text(), "Error: Document service down");
    office->clearFaults();
}

TEST_F(OrderPagesTest, StockDocumentsCarryTheChainInThePath) {
    rodi::ViewInvoiceCubit requisition(rodi::ViewInvoiceServices::fromLocator());
    requisition.load(rodi::InvoiceType::stockRequisition, QStringLiteral("12"));
    ASSERT_TRUE(spinUntil([&] { return !std::holds_alternative<rodi::ViewInvoiceLoading>(requisition.state()); }, 5000));
    EXPECT_TRUE(std::holds_alternative<rodi::ViewInvoiceResult>(requisition.state()));
    // The exact path is used instead of a wildcard, because the chain's place in it is what the
    // test is about; the order document above carries the chain in its body. The user id goes as
    // text, "2", not as a number.
    const auto r = sent("v1/merchant/3/stockRequisitionFile");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["userID"], "2");
    rodi::ViewInvoiceCubit transaction(rodi::ViewInvoiceServices::fromLocator());
    transaction.load(rodi::InvoiceType::stockTransaction, QStringLiteral("31"));
    ASSERT_TRUE(spinUntil([&] { return !std::holds_alternative<rodi::ViewInvoiceLoading>(transaction.state()); }, 5000));
    const auto t = sent("v1/merchant/3/stockTransactionFile");
    ASSERT_EQ(t.size(), 1u);
    // Compares the whole body, so an extra key would fail as well. The requisition's body has a
    // user id, the transaction's has just its own id.
    EXPECT_EQ(t[0], (zt_core::Json{{"transactionID", "31"}}));
}

TEST_F(OrderPagesTest, AnOrderLockedDialogIsAuthorisedByAnAdmin) {
    downloadStaff();
    // Role names have to be on the till beside the staff, since the dialog decides by role who may
    // authorise.
    std::vector<zt_core::RoleDTO> roles(2);
    roles[0].roleID = 1;
    roles[0].roleName = QStringLiteral("Admin");
    roles[1].roleID = 2;
    roles[1].roleName = QStringLiteral("Cashier");
    await(use<zt_data_source::UserRepository>()->insertRoles(roles));
    QWidget* page = saleHostPage();
    // Two levels of optional keep three outcomes apart: the outer one empty while the dialog is
    // open, the outer one set with an empty inner one after a cancel, and both set once somebody
    // has authorised.
    std::optional<std::optional<zt_core::UserInfo>> answer;
    // The lambda captures nothing; the page and the address of answer go in as parameters and so
    // live in the coroutine's frame. Captures would be gone with the temporary lambda while the
    // dialog is still being waited for.
    zt_logging::runGuarded([](QWidget* p, std::optional<std::optional<zt_core::UserInfo>>* out) -> QCoro::Task<void> {
        auto asking = rodi::PermissionAuthDialog::showForRoles(p, QStringLiteral("This order belongs to Ravi."));
        *out = co_await std::move(asking);
    }(page, &answer));
    auto* dialog = shown<rodi::PermissionAuthDialog>("permissionAuthDialog");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->employeeField()->lineEdit(), QStringLiteral(" adm"));
    EXPECT_FALSE(dialog->selected().has_value()) << "a part of a name selects nobody";
    // Typed after the first part, this makes " admIN " in the field. Blanks at the ends and the
    // case of the letters do not count, but the name has to be complete.
    QTest::keyClicks(dialog->employeeField()->lineEdit(), QStringLiteral("IN "));
    ASSERT_TRUE(dialog->selected().has_value()) << "a whole name in another case, with blanks";
    EXPECT_EQ(dialog->selected()->userName, "Admin");
    // The password is entered with a blank on each side and is still accepted, so the dialog
    // allows for stray blanks here as it does in the name.
    QTest::keyClicks(dialog->passwordField()->lineEdit(), QStringLiteral(" 1234 "));
    settle(50);
    scope->grab().save(screenshotPath("order_locked_authorise.png"));
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("permissionAuthConfirm")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->userName, "Admin");
}


// The sale whose post failed is in the outbox file when its error shows,
// held while the cashier decides; the screen and its holder go (the program
// stops), and the outbox of the next start books it once. (zt_sync's kill test shows a queued task surviving a
// SIGKILL of the process.)
TEST_F(OrderCreationTest, ASaleWhosePostFailedIsBookedOnceByTheNextStartsOutbox) {
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:503"));
    // Kept outside the block, since the cubit and the state that holds the order are finished with
    // before the id is looked up again.
    QString orderId;
    {
        rodi::CreateOrderCubit cubit(services());
        watch(cubit);
        cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
        ASSERT_TRUE(spinUntil([&] { return settled(); }, 20000));
        ASSERT_NE(last<rodi::CreateOrderError>(), nullptr);
        ASSERT_TRUE(last<rodi::CreateOrderError>()->order.has_value());
        orderId = last<rodi::CreateOrderError>()->order->orderID;
        const auto task = outboxTask(orderId);
        ASSERT_TRUE(task.has_value());
        EXPECT_FALSE(task->isSynced);
    }
    // Held by the run that kept it: its running engine does not send it.
    await(use<zt_data_source::OutboxQueue>()->flush());
    ASSERT_TRUE(outboxTask(orderId).has_value());
    // A flush on the running engine passes the held task by: no attempt is counted and nothing is
    // booked, although the task is still there unsent.
    EXPECT_EQ(outboxTask(orderId)->retryCount, 0);
    EXPECT_TRUE(office->state().orders.empty());
    office->clearFaults();

    // The next start: a new engine over the same file, an hour later.
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    // The outbox table and the engine get the same shifted clock. If one of them kept the real
    // time, they could disagree on which tasks are due. later is copied into each lambda, so the
    // clock stands still during the test.
    zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }),
                                  [later] { return later; });
    // The handlers must be registered before the flush, since they are what the new engine sends
    // an order task with.
    zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
    await(nextStart.flush());
    ASSERT_TRUE(outboxTask(orderId).has_value());
    EXPECT_TRUE(outboxTask(orderId)->isSynced);
    // A second flush finds the task already synced. The count of one order after it shows that
    // sending is not repeated.
    await(nextStart.flush());
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(office->state().orders.count(orderId), 1u);
}

TEST_F(OrderCreationTest, AnEWayBillForAnExistingOrderIsSentUnderTheChain) {
    // The session is read through the shared pointer at each generate call. That lets the test
    // remove it after the first bill and see the same cubit refuse the second.
    rodi::GenerateEWayBillCubit cubit(use<rodi::GenerateEWayBillUseCase>(), [meta = sessionMeta]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return *meta; });
    rodi::EWayBillFormDetails form;
    form.customer.firstName = QStringLiteral("Ravi Kumar");
    form.supplyType = QStringLiteral("O");
    form.transportDocumentDate = QDate(2026, 12, 16);
    zt_core::OrderDetail detail;
    detail.summary.orderID = QStringLiteral("OR7-20261216-41");
    cubit.generate(form, detail);
    ASSERT_TRUE(spinUntil([&] { return !std::holds_alternative<rodi::GenerateEWayBillLoading>(cubit.state()); }, 10000));
    EXPECT_TRUE(std::holds_alternative<rodi::GenerateEWayBillSuccess>(cubit.state()));
    const auto sent = office->requests("POST", QStringLiteral("v1/merchant/3/generateEwayBillByOrderID"));
    // The chain is in the path, while order id and user id are in the body beside the bill. This
    // cubit works on an order that is already booked, so no order is posted.
    ASSERT_EQ(sent.size(), 1u);
    const zt_core::Json body = zt_core::Json::parse(sent[0].body.toStdString());
    EXPECT_EQ(body["orderID"], "OR7-20261216-41");
    EXPECT_EQ(body["userID"], "2");
    EXPECT_EQ(body["ewayBill"]["transportDocumentDate"], "16-12-2026");

    sessionMeta->reset();
    cubit.generate(form, detail);
    ASSERT_TRUE(spinUntil([&] { return !std::holds_alternative<rodi::GenerateEWayBillLoading>(cubit.state()); }, 10000));
    ASSERT_TRUE(std::holds_alternative<rodi::GenerateEWayBillError>(cubit.state()));
    EXPECT_EQ(std::get<rodi::GenerateEWayBillError>(cubit.state()).message, "Session details not found");
}

// In the sibling product's flavour a role dialog proves the password with the
// sibling product's token grant; an answer without a token keeps it open.
TEST_F(OrderPagesTest, ASiblingProductRoleCheckWithoutATokenStaysOpen) {
    downloadStaff();
    std::vector<zt_core::RoleDTO> roles(1);
    roles[0].roleID = 1;
    roles[0].roleName = QStringLiteral("Admin");
    await(use<zt_data_source::UserRepository>()->insertRoles(roles));
    // Puts the token grant's services into the locator before the dialog is used; the role check
    // below goes through them once the app name has been changed.
    await(zt_auth::TavoroAuthUseCaseModule(zt_core::CoreDependencyInjection::locator()).provide());
    const auto config = use<zt_core::AppConfig>();
    const QString appName = config->appInfo.appName;
    // The configuration object is shared, so the name read just before is put back at the end. It
    // selects which way the password is checked.
    config->appInfo.appName = QStringLiteral("tavoro");
    // The status is 200, so the request itself succeeds; what is missing is a token. The reply's
    // message is then what the cashier reads.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("tavoro/token"), 200,
                                                   R"({"responseCode": 0, "message": "Password expired"})"));
    QWidget* page = saleHostPage();
    std::optional<std::optional<zt_core::UserInfo>> answer;
    zt_logging::runGuarded([](QWidget* p, std::optional<std::optional<zt_core::UserInfo>>* out) -> QCoro::Task<void> {
        auto asking = rodi::PermissionAuthDialog::showForRoles(p, QString());
        *out = co_await std::move(asking);
    }(page, &answer));
    auto* dialog = shown<rodi::PermissionAuthDialog>("permissionAuthDialog");
    ASSERT_NE(dialog, nullptr);
    QTest::keyClicks(dialog->employeeField()->lineEdit(), QStringLiteral("Admin"));
    QTest::keyClicks(dialog->passwordField()->lineEdit(), QStringLiteral("secret-9"));
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("permissionAuthConfirm")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QStringLiteral("Password expired")); }, 10000));
    EXPECT_FALSE(answer.has_value()) << "the dialog stays open";
    const auto grants = office->requests("POST", QStringLiteral("tavoro/token"));
    ASSERT_EQ(grants.size(), 1u);
    // The grant is sent as form fields and not as JSON, so the body is searched as text instead of
    // being parsed.
    EXPECT_TRUE(grants[0].body.contains("grant_type=password"));
    EXPECT_TRUE(grants[0].body.contains("username=Admin"));
    office->clearFaults();
    // Cancelling ends the waiting coroutine, which still holds the address of the local answer and
    // has to write it while the test is running. The empty inner value then stands for a cancel.
    QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("permissionAuthCancel")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return answer.has_value(); }, 5000));
    EXPECT_FALSE(answer->has_value());
    config->appInfo.appName = appName;
}


// ---- a killed program ----

const char* const kOrderKillFolder = "ZT_ORDER_KILL_FOLDER";
// The address is read as a value, while the sale and cancel variables below count by being set at
// all; their content is not looked at.
const char* const kOrderKillUrl = "ZT_ORDER_KILL_URL";
const char* const kOrderKillSale = "ZT_ORDER_KILL_SALE";
const char* const kOrderKillCancel = "ZT_ORDER_KILL_CANCEL";

// The order services of a till process over its own files: the demo store's
// session, one product, the real repository over the child's outbox.
rodi::CreateOrderServices killedTillSaleServices(rodi_testing::KilledTillChild& till,
                                                 const std::shared_ptr<zt_database::OrderDao>& orderDao) {
    const auto& db = till.db;
    const auto& prefs = till.prefs;
    const auto& api = till.api;
    const auto& engine = till.engine;
    // The child runs without the fixture's set-up, so the session ids that the fixture would
    // provide are set here, matching the 3 and 11 in the order session further down.
    zt_auth::SessionManager::instance().setChainID(3);
    zt_auth::SessionManager::instance().setStoreID(11);
    // The repository, the outbox and the order tables share the child's one database and engine.
    // The sale and its task are then in the files that the next start opens. The connection check
    // answers yes, so a failure comes from the back office's reply.
    auto repository = std::make_shared<zt_data_source::OrderRepositoryImpl>(
        api, std::make_shared<zt_database::HoldOrderDao>(db), prefs, engine,
        []() -> QCoro::Task<bool> { co_return true; }, orderDao, std::make_shared<zt_database::OrderItemDao>(db),
        std::make_shared<zt_database::OrderTransactionDao>(db));
    rodi::CreateOrderServices s;
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return orderSessionMeta(); };
    s.preferences = prefs;
    s.ids = std::make_shared<zt_core::IDGenerator>(prefs, [] { return QStringLiteral("3"); });
    auto session = std::make_shared<zt_core::InMemoryOrderSession>();
    zt_core::OrderSessionMeta m;
    m.chainId = 3;
    m.storeId = 11;
    m.deviceId = QStringLiteral("7");
    m.currencyCode = QStringLiteral("INR");
    m.user = zt_core::UserInfo{2, QStringLiteral("Anna")};
    // Assigned after m has been filled; the session takes the values as they are at this point.
    session->sessionMeta = m;
    auto catalogue = std::make_shared<zt_core::InMemoryOrderCatalogue>();
    zt_core::ProductCompleteDetail tea;
    tea.productId = QStringLiteral("101");
    tea.soldIn = QStringLiteral("1");
    catalogue->products[101] = tea;
    s.payloads = std::make_shared<zt_core::CreateOrderPayloadBuilder>(
        session, s.ids, std::make_shared<zt_core::InvoiceGenerator>(prefs),
        std::make_shared<zt_core::RodiOrderCreationHelper>(catalogue, session), QStringLiteral("3.1.0"));
    s.createOrder = std::make_shared<rodi::CreateOrderUseCase>(repository);
    // The engine given to the repository is also the cubit's outbox, so a sale queued by one is
    // seen by the other.
    s.outbox = engine;
    return s;
}

// The program as a process of its own over the given folder: with the sale
// flag it saves a cash sale that the back office refuses, writes the order id
// beside the database once the error shows, and waits to be killed; without
// it, it is the next start: its outbox sends what is due, an hour later.
TEST(OrderKillChild, SavesARefusedSaleOrSendsTheOutbox) {
    const QString folder = qEnvironmentVariable(kOrderKillFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    // The flag decides the role of the process: set, it sells and waits to be killed; not set, it
    // is the next start, which just sends what is waiting and ends. The parent reads the outcome
    // of the second from its exit code.
    const bool sale = qEnvironmentVariableIsSet(kOrderKillSale);
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kOrderKillUrl), !sale);
    const auto& db = till.db;
    const auto& prefs = till.prefs;
    const auto& api = till.api;
    const auto& dao = till.dao;
    const auto& engine = till.engine;
    const auto orderDao = std::make_shared<zt_database::OrderDao>(db);
    // Both roles need the handlers, registered before the engine has something to send.
    zt_data_source::registerOrderSyncHandlers(*engine, api, orderDao, prefs);
    if (!sale) {
        ASSERT_TRUE(till.sendsAllThatWaits());
        return;
    }
    rodi::CreateOrderCubit cubit(killedTillSaleServices(till, orderDao));
    cubit.createOrder(saleOf({tender("PAYMENT_CASH", 105)}));
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::CreateOrderError>(cubit.state()); }, 30000));
    const auto& failed = std::get<rodi::CreateOrderError>(cubit.state());
    ASSERT_TRUE(failed.order.has_value());
    // The real failure dialog over this process's outbox and file; with the
    // cancel flag the cashier taps Cancel before the kill.
    zt_core::CoreDependencyInjection::registerSingleton<zt_database::OrderDao>(orderDao);
    zt_core::CoreDependencyInjection::registerSingleton<zt_database::OrderItemDao>(
        std::make_shared<zt_database::OrderItemDao>(db));
    zt_core::CoreDependencyInjection::registerSingleton<zt_database::OrderTransactionDao>(
        std::make_shared<zt_database::OrderTransactionDao>(db));
    zt_core::CoreDependencyInjection::registerSingleton<zt_database::PendingPaymentDao>(
        std::make_shared<zt_database::PendingPaymentDao>(db));
    zt_core::CoreDependencyInjection::registerSingleton<zt_database::SyncOutboxDao>(dao);
    zt_core::CoreDependencyInjection::registerSingleton<zt_data_source::OutboxQueue>(engine);
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    rodi::OrderCreationErrorDialog dialog(failed.message, failed.order, [] {},
                                          rodi::OrderCreationErrorServices::fromLocator());
    dialog.show();
    if (qEnvironmentVariableIsSet(kOrderKillCancel)) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return dialog.flow().isClosed(); }, 30000))
            << rodi::toString(dialog.flow().state()).toStdString();
        // A cancelled sale must have left the outbox before the marker is written. If the task
        // were still there, the next start would book a sale the cashier had called off.
        ASSERT_FALSE(await(dao->getByIdempotencyKey(failed.order->orderID)).has_value());
    }
    // Written last, after the dialog is up and a cancel has gone through. The parent kills as soon
    // as it sees this file, so an earlier marker could cut the process off in a state the test
    // does not mean.
    QFile marker(folder + QStringLiteral("/sale.txt"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write(failed.order->orderID.toUtf8());
    marker.close();
    // The condition is never true, so this keeps the event loop and the dialog running for up to
    // two minutes while the parent does its part.
    spinUntil([] { return false; }, 120000);  // killed here
}

// The program is killed while the failure dialog of a refused paid sale
// shows; the next start's outbox books the sale exactly once, or not at all
// when the cashier cancelled it before the kill.
TEST(OrderKillTest, ARefusedPaidSaleSurvivesAKillAndIsBookedOnceAtTheNextStart) {
  // The two rounds differ in one step of the child and expect opposite ends: one order booked from
  // the outbox, or none after a cancel.
  for (const bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled before the kill" : "the dialog showing");
    backoffice_sim::BackOfficeOptions options;
    options.products = 10;
    backoffice_sim::BackOffice office(options);
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    office.addFault(QStringLiteral("POST v1/merchant/*/order=status:503"));
    zt_testing::TempFolder folder;
    {
        // Writes the child's preferences in advance and closes them before the process starts, so
        // that it opens a finished file. The token must be known to the simulator as well, or the
        // child's requests would not be accepted.
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("preferences.json")));
        zt_core::SharedPrefImpl preferences;
        const QString token = QStringLiteral("tok-killed-sale");
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences.putString(QStringLiteral("token"), token);
        preferences.putInt(QStringLiteral("chain_id"), 3);
        preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
        zt_core::SharedPrefImpl::close();
    }
    QProcessEnvironment environment = zt_testing::childTestEnvironment();
    environment.insert(QString::fromLatin1(kOrderKillFolder), folder.path());
    environment.insert(QString::fromLatin1(kOrderKillUrl), office.baseUrl().toString());
    const QStringList arguments{QStringLiteral("--gtest_filter=OrderKillChild.*")};

    QProcess first;
    // The sale flag goes into a copy. The second process gets the plain environment and so takes
    // the other role over the same folder.
    QProcessEnvironment selling = environment;
    selling.insert(QString::fromLatin1(kOrderKillSale), QStringLiteral("1"));
    if (cancelled) selling.insert(QString::fromLatin1(kOrderKillCancel), QStringLiteral("1"));
    first.setProcessEnvironment(selling);
    first.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(first.waitForStarted(zt_testing::kPatientGuardMs));
    const QString markerPath = folder.path() + QStringLiteral("/sale.txt");
    // Also ends when the child stops early, so a failure there is reported at once with the
    // child's output instead of after 90 seconds.
    ASSERT_TRUE(spinUntil([&] { return QFile::exists(markerPath) || first.state() == QProcess::NotRunning; }, 90000));
    ASSERT_TRUE(QFile::exists(markerPath)) << first.readAllStandardOutput().toStdString();
    spinUntil([] { return false; }, 100);  // the marker's bytes are written
    QFile marker(markerPath);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    const QString orderId = QString::fromUtf8(marker.readAll());
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(zt_testing::kPatientGuardMs));
    // A crash exit confirms that the process ended by the signal and did not run its ordinary
    // clean-up, which could have saved something a real kill would lose.
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(office.state().orders.empty());

    // The refusing fault goes before the second start, so the next run's outbox can deliver.
    office.clearFaults();
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QCoreApplication::applicationFilePath(), arguments);
    ASSERT_TRUE(second.waitForStarted(zt_testing::kPatientGuardMs));
    ASSERT_TRUE(spinUntil([&] { return second.state() == QProcess::NotRunning; }, 90000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardOutput().toStdString();
    // Total and lookup by id are both checked: one order in all, and under the id from the marker.
    // A sale booked again under a new id would fail the second check.
    EXPECT_EQ(office.state().orders.size(), cancelled ? 0u : 1u);
    EXPECT_EQ(office.state().orders.count(orderId), cancelled ? 0u : 1u) << orderId.toStdString();
    backoffice_sim::testing::expectNoFindings(office);
  }
}

// ---- a till killed with its post out ----

const char* const kPostKillUrl = "ZT_POST_KILL_URL";
// Set for the selling run and absent for the next start. The two variables below go to both runs,
// since the next start also checks how it sees the order they name.
const char* const kPostKillFirst = "ZT_POST_KILL_FIRST";
// The sale bills this online order (its proforma invoice id).
const char* const kPostKillOnline = "ZT_POST_KILL_ONLINE";
// The sale is billed back from this held order.
const char* const kPostKillHeld = "ZT_POST_KILL_HELD";

// The till as a process of its own over its files: its first run saves a
// paid cash sale, says so once the post is out and waits to be killed; its
// next start sends what its outbox holds, an hour later.
TEST(SaleKilledUnderPostChild, SellsOrSendsTheOutbox) {
    // Needs both the folder and the address. In an ordinary run of the whole test program they are
    // not set, and the test skips itself.
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty() || !qEnvironmentVariableIsSet(kPostKillUrl)) GTEST_SKIP() << "run by the kill test only";
    const bool first = qEnvironmentVariableIsSet(kPostKillFirst);
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kPostKillUrl), !first);
    const auto orderDao = std::make_shared<zt_database::OrderDao>(till.db);
    const QString online = qEnvironmentVariable(kPostKillOnline);
    const QString heldId = qEnvironmentVariable(kPostKillHeld);
    zt_database::HoldOrderDao held(till.db);
    // Checked before the handlers are registered and anything is sent, because the claim is about
    // the time when the sale is still waiting.
    if (!first && !online.isEmpty()) {
        // What the online orders page reads at the start, before the outbox
        // sends: a sale of the order waits on this till, so it is not billed again.
        ASSERT_TRUE(await(till.dao->hasPendingSaleOfProformaInvoice(online))) << "the order reads billed here";
    }
    // Taken off hold with the queued sale: not billable a second time.
    if (!first && !heldId.isEmpty()) ASSERT_EQ(await(held.getHoldOrderCount()), 0) << "still held after its sale";
    zt_data_source::registerOrderSyncHandlers(*till.engine, till.api, orderDao, till.prefs);
    if (!first) {
        ASSERT_TRUE(till.sendsAllThatWaits());
        return;
    }
    rodi::CreateOrderCubit cubit(killedTillSaleServices(till, orderDao));
    rodi::CreateOrderInput sale = saleOf({tender("PAYMENT_CASH", 105)});
    // The link to the online order sits on the cart line. It goes into the sale's body, where the
    // parent looks for it as PINumber after the booking.
    if (!online.isEmpty()) sale.cartItems.front().piNumber = online;
    if (!heldId.isEmpty()) {
        // The held order has to be stored first, so that the sale has something to take off hold.
        // The count of 0 at the next start is then the effect of the sale and not of an empty
        // table.
        await(held.insertDto(zt_core::HoldOrder::order(zt_core::AmountDetail::amount(105), heldId, {},
                                                       QDateTime::currentDateTime(), QStringLiteral("ORDER"))));
        sale.heldOrderId = heldId;
    }
    cubit.createOrder(std::move(sale));
    // Loading shows that the sale is under way, not that the post has arrived. The parent
    // therefore also waits for the post in the simulator's log before it kills.
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::CreateOrderLoading>(cubit.state()); }, 30000));
    ASSERT_TRUE(rodi_testing::KilledTillRun::writeMarker(QStringLiteral("posting")));
    spinUntil([] { return false; }, 120000);  // killed here, the post unanswered
}

// The till is SIGKILLed while its paid sale's post is out, never seen by the
// back office or booked there with its answer not back; the next start on the
// same files books the sale exactly once, under the key its first post had.
// An online order's sale is queued the same way, and until the next start
// books it the till reads the order as billed here.
TEST(SaleKilledUnderPostTest, APaidSaleKilledUnderItsPostIsBookedOnceAtTheNextStart) {
    // Empty strings stand for no online order and no held order. They are still passed to the
    // child, which treats an empty value like a missing one.
    struct Case {
        const char* name;
        const char* fault;
        const char* onlineOrder;  // the proforma invoice the sale bills, or none
        const char* heldOrder;  // the held order it is billed back from, or none
    };
    // Each kind of sale comes in two forms, unseen and booked without an answer. The second is
    // where a repeat could double the sale. Its delay of 120000 ms leaves the answer outstanding
    // while the child is being killed.
    for (const Case& c : {Case{"unseen: the network gone under the post", "POST v1/merchant/*/order=stall", "", ""},
                          Case{"booked, its answer not back", "POST v1/merchant/*/order=commit-timeout:120000", "", ""},
                          Case{"an online order's sale, unseen", "POST v1/merchant/*/order=stall", "OPI-4", ""},
                          Case{"an online order's sale, booked unanswered",
                               "POST v1/merchant/*/order=commit-timeout:120000", "OPI-4", ""},
                          Case{"billed back from a held order, unseen", "POST v1/merchant/*/order=stall", "", "TO-61"},
                          Case{"billed back from a held order, booked unanswered",
                               "POST v1/merchant/*/order=commit-timeout:120000", "", "TO-61"}}) {
        SCOPED_TRACE(c.name);
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        backoffice_sim::BackOffice office(options);
        QString error;
        ASSERT_TRUE(office.start(&error)) << error.toStdString();
        rodi_testing::KilledTillRun till(QStringLiteral("SaleKilledUnderPostChild.*"),
                                         {{QString::fromLatin1(kPostKillUrl), office.baseUrl().toString()}});
        {
            zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            const QString token = QStringLiteral("tok-killed-under-post");
            office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
            preferences.putString(QStringLiteral("token"), token);
            preferences.putInt(QStringLiteral("chain_id"), 3);
            preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
            zt_core::SharedPrefImpl::close();
        }
        ASSERT_TRUE(office.addFault(QString::fromLatin1(c.fault)));
        const QString online = QString::fromLatin1(c.onlineOrder);
        const QString heldId = QString::fromLatin1(c.heldOrder);
        ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kPostKillFirst), QStringLiteral("1")},
                                                {QString::fromLatin1(kPostKillOnline), online},
                                                {QString::fromLatin1(kPostKillHeld), heldId}}))
            << till.firstOutput();
        const auto posts = [&] { return office.requests("POST", QStringLiteral("v1/merchant/*/order")); };
        ASSERT_TRUE(spinUntil([&] { return !posts().empty(); }, 30000)) << till.firstOutput();
        // The id is taken from the first post itself, since the child's marker says just that it
        // is posting. A body without an order id gives an empty string, which the next line
        // refuses.
        const QString orderId = QString::fromStdString(
            zt_core::Json::parse(posts().front().body.toStdString()).value("orderID", std::string()));
        ASSERT_FALSE(orderId.isEmpty());
        ASSERT_TRUE(till.kill());
        // Without this the next start's post would meet the same fault and stay unanswered as
        // well.
        office.clearFaults();

        // The exit code carries the child's own checks: that the online order reads as billed,
        // that the held order is gone, and that the outbox sent what was waiting.
        ASSERT_EQ(till.runToEnd({{QString::fromLatin1(kPostKillOnline), online},
                                 {QString::fromLatin1(kPostKillHeld), heldId}}),
                  0)
            << till.secondOutput();
        EXPECT_EQ(office.state().orders.size(), 1u);
        EXPECT_EQ(office.state().orders.count(orderId), 1u) << orderId.toStdString();
        // The lookup comes before at(), which throws when the id is missing; the check above has
        // reported that case already. The online order's number must have survived the kill
        // together with the queued sale.
        if (!online.isEmpty() && office.state().orders.count(orderId)) {
            EXPECT_EQ(office.state().orders.at(orderId).body.value("PINumber", ""), c.onlineOrder);
        }
        // Looks at the posts of both runs together. One order on the back office could also come
        // from posts it failed to link, so the keys are compared too, against the id of the first
        // post.
        rodi_testing::expectOnePostUnderItsKey(posts(), true, orderId);
        backoffice_sim::testing::expectNoFindings(office);
    }
}

}  // namespace
