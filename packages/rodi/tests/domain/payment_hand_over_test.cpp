// The payment hand-over without a screen: a recording host plays the guards
// and the payment page, the real cart, customer and order holders answer.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/billing/page/payment_hand_over.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/test_support.h"

namespace rodi::payment_hand_over_test {

namespace {

// Stands in for the screen: a test sets the public flags before the call and reads the recorded
// vectors and counters after it. Its coroutines never suspend, so no guard or page adds a wait of
// its own. Assigning a fresh RecordingHandOverHost to the fixture's object resets flags and
// records together, which the table tests below rely on.
class RecordingHandOverHost : public PaymentHandOverHost {
public:
    bool stillShown() const override { return shown; }
    QCoro::Task<bool> ensureBilling() override {
        ++billingChecks;
        co_return online;
    }
    QCoro::Task<bool> ensureDayAndShiftOpened() override { co_return dayOpen; }
    QCoro::Task<bool> ensureSlotDiscountsValid() override { co_return slotsValid; }
    void showError(const QString& message) override { errors.push_back(message); }
    QCoro::Task<QVariant> openPaymentPage(PaymentPageOpening opening) override {
        openings.push_back(opening);
        // The hook runs after the opening is recorded and before the answer is returned, so
        // whatever it changes is already in force when the awaiting hand-over goes on.
        if (whilePaying) whilePaying(opening);
        // Returns a copy, so the stored answer is still there if the page is opened again.
        QVariant copy = answer;
        co_return copy;
    }
    bool canClosePage() const override { return true; }
    void closePage() override { ++closes; }
    // Keeps just the message, whether an order came along and the first closure; the unnamed
    // parameters are dropped.
    void showOrderFailure(const QString& message, std::optional<zt_core::CreateOrder> order,
                          std::function<void()> retryAction, std::function<void()>,
                          std::optional<zt_core::HoldOrder>, std::function<void()>) override {
        failures.push_back(message);
        hadPayload.push_back(order.has_value());
        retry = std::move(retryAction);
    }

    // With these defaults all guards pass and the page can open, so a test has to switch off just
    // the one guard it is about.
    bool shown = true;
    bool online = true;
    bool dayOpen = true;
    bool slotsValid = true;
    int billingChecks = 0;
    int closes = 0;
    // Left unset, this is an invalid QVariant, which means the payment page came back without a
    // result.
    QVariant answer;
    std::function<void(const PaymentPageOpening&)> whilePaying;
    std::vector<PaymentPageOpening> openings;
    std::vector<QString> errors;
    std::vector<QString> failures;
    std::vector<bool> hadPayload;
    std::function<void()> retry;
};

// The price is fixed at 50, so the amounts paid in the tests match the cart: two lines of quantity
// 1 make 2 x 50 = 100, and one line makes 50.
zt_core::CartItem handOverLine(qint64 productId, double qty) {
    zt_core::CartItem c;
    c.productId = productId;
    c.name = QStringLiteral("Item %1").arg(productId);
    c.qty = qty;
    c.price = 50;
    return c;
}

// Builds the result of a cash payment with a single tender. The user name and the remark are
// distinct values that the test of the order input looks for again after the hand-over.
zt_payment::ZTPaymentSuccess cashOf(double amount) {
    zt_payment::ZTPaymentSuccess success;
    zt_core::OrderPayment cash;
    cash.paymentType = QStringLiteral("CASH");
    cash.paymentName = QStringLiteral("Cash");
    cash.amount = amount;
    success.payments = {cash};
    success.billingUser = zt_core::UserInfo{7, QStringLiteral("Anna")};
    success.remark = QStringLiteral("quick");
    return success;
}

// A cubit whose saves stop at the missing session: any state tells that a
// save was asked for.
CreateOrderServices sessionlessServices() {
    CreateOrderServices s;
    // The lambda captures nothing, so its coroutine cannot be left pointing at captures of a
    // closure that is already gone.
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return std::nullopt; };
    return s;
}

// The preferences open before the holders are made: the cart reads them.
struct HandOverPrefs {
    // The storage file has to be set before the SharedPrefImpl is created, and the instance has to
    // be registered before code that looks up AppPreference runs. The test keeps the same shared
    // object, so a value it writes through prefs is the one that code reads.
    HandOverPrefs() {
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        prefs->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    }
    // The destructor body runs before the members are destroyed, so the preferences are closed
    // while the temporary folder still exists.
    ~HandOverPrefs() { zt_core::SharedPrefImpl::close(); }
    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};

// Puts real cart, price, customer, order and channel holders behind one recording host. GoogleTest
// creates a new fixture for each test, so the holders start fresh, while the session singleton
// lives on and is filled again in SetUp.
class PaymentHandOverTest : public ::testing::Test {
protected:
    // Runs after the fixture's members are constructed, so the holders already exist when the user
    // is set. The values overwrite what an earlier test left in the process-wide session.
    void SetUp() override {
        auto& session = zt_auth::SessionManager::instance();
        session.setUserId(QStringLiteral("42"));
        session.setUserName(QStringLiteral("cashier42"));
        // A default industry does not count as a QSR store: the hand-over without a billing
        // parameter further down expects "Takeaway", where a QSR store would give "QSR".
        session.setIndustry(zt_core::Industry{});
    }
    // Hands out plain pointers to the fixture's members without giving up ownership, so a
    // PaymentHandOver built from them must not outlive the test. The table pax holder is left out
    // here; the dine-in test adds its own.
    PaymentHandOverHolders holders() {
        PaymentHandOverHolders h;
        h.cart = &cart;
        h.calculateCart = &priced;
        h.selectedCustomer = &customer;
        h.createOrder = &orders;
        h.channels = &channels;
        return h;
    }
    // Adds lines with the product ids 100, 101 and so on, then waits, because the cart works
    // through its events asynchronously. The wait compares the size of the whole cart, so the cart
    // must be empty beforehand. A failed ASSERT here leaves just this helper, not the calling
    // test.
    void fillCart(int lines) {
        for (int i = 0; i < lines; ++i) cart.add(cart::AddItemEvent(cart::lineOf(handOverLine(100 + i, 1)), 1));
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return cart.itemState() && static_cast<int>(cart.itemState()->allCartItems().size()) == lines;
        }));
    }

    // Members are destroyed in reverse order, so standing first also means that the holders are
    // gone before the preferences close.
    HandOverPrefs opened;
    std::shared_ptr<zt_core::SharedPrefImpl>& prefs = opened.prefs;
    cart::CartBloc cart;
    cart::CalculateCartCubit priced;
    cart::SelectedCustomerCubit customer;
    CreateOrderCubit orders{sessionlessServices()};
    // Nothing is loaded until a test calls fetchChannels, and no channel is chosen until
    // selectChannel. Tests that skip both run without a channel and thus without its payment
    // modes.
    BillingChannelCubit channels{[]() -> QCoro::Task<std::vector<zt_database::Channel>> {
        zt_database::Channel shop;
        shop.channelID = 9;
        shop.paymentModes = QStringLiteral("1,4");
        co_return std::vector<zt_database::Channel>{shop};
    }};
    RecordingHandOverHost host;
};

}  // namespace

// The mode list is split at commas, each part is trimmed and blank parts are dropped, so " 2 , ,3"
// gives "2" and "3". A missing or empty text gives an empty list.
TEST(PaymentHandOverRules, AChannelsPaymentModesRestrictThePaymentPage) {
    struct Case {
        std::optional<QString> modes;
        QStringList ids;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("1,4"), {QStringLiteral("1"), QStringLiteral("4")}},
        {std::nullopt, {}},
        {QString(), {}},
        {QStringLiteral(" 2 , ,3"), {QStringLiteral("2"), QStringLiteral("3")}},
    };
    for (const Case& c : cases) EXPECT_EQ(PaymentHandOver::paymentIdsOf(c.modes), c.ids) << c.modes.value_or("none").toStdString();
    const zt_core::PaymentRequest request = PaymentHandOver::paymentRequest(zt_core::AmountDetail::zero(), {"1"});
    EXPECT_EQ(request.transactionType, QStringLiteral("payment"));
    EXPECT_FALSE(request.validatePan);
}

// A table comes first and stays "Dine In" even in a QSR store. Otherwise QSR overrides home
// delivery and a missing parameter; outside QSR the parameter decides, and no parameter means
// "Takeaway".
TEST(PaymentHandOverRules, TheOrderTypeFollowsTheParameterAndTheStore) {
    const DedoDodiBillingParam table(zt_core::TableStatus::occupied, QStringLiteral("T1"), 3);
    const TakeawayBillingParam takeaway;
    const HomeDeliveryBillingParam delivery;
    struct Case {
        const BillingParam* param;
        bool qsr;
        const char* type;
    };
    const std::vector<Case> cases = {
        {nullptr, false, "Takeaway"},   {nullptr, true, "QSR"},          {&table, true, "Dine In"},
        {&delivery, false, "Home Delivery"}, {&delivery, true, "QSR"}, {&takeaway, false, "Takeaway"},
    };
    for (const Case& c : cases) EXPECT_EQ(PaymentHandOver::orderTypeFor(c.param, c.qsr), QString::fromLatin1(c.type));
}

TEST(PaymentHandOverRules, APendingLineCarriesTheStartedPayment) {
    zt_payment::PaymentCheckStatus started;
    started.referenceId = QStringLiteral("REF-1");
    started.paymentRequestId = QStringLiteral("PR-9");
    const zt_core::Payment card{5, QStringLiteral("Card"), QStringLiteral("CARD")};
    // The account keeps the card's id 5 although its name and type read "Pending". PR-9 goes to
    // referenceId, while REF-1 fills both the unique reference and the transaction id.
    const zt_core::OrderPayment line = PaymentHandOver::pendingPaymentLine(started, card, 150);
    EXPECT_EQ(line.accountName, QStringLiteral("Pending"));
    EXPECT_EQ(line.accountType, QStringLiteral("Pending"));
    EXPECT_EQ(line.amount, 150);
    EXPECT_EQ(line.accountId, 5);
    EXPECT_EQ(line.referenceId, QStringLiteral("PR-9"));
    EXPECT_EQ(line.uniqueReferenceID, QStringLiteral("REF-1"));
    EXPECT_EQ(line.transactionID, QStringLiteral("REF-1"));
    EXPECT_EQ(line.paymentType, QStringLiteral("CARD"));
    EXPECT_EQ(line.paymentName, QStringLiteral("Card"));
    // Without a payment request id, referenceId falls back to the check's own REF-1, so the line
    // still carries an id to look the payment up by.
    started.paymentRequestId.clear();
    EXPECT_EQ(PaymentHandOver::pendingPaymentLine(started, card, 150).referenceId, QStringLiteral("REF-1"));
}

TEST_F(PaymentHandOverTest, ADineInTableWithoutPaxSendsOneGuestAndTheSignedInUser) {
    auto param = std::make_shared<DedoDodiBillingParam>(zt_core::TableStatus::occupied, QStringLiteral("T4"), 4);
    cart::SelectedTablePaxInfoCubit pax;
    PaymentHandOverHolders h = holders();
    h.tablePax = &pax;
    PaymentHandOver handOver(h, param, host);
    // No pax info has been emitted yet, so the guest count falls back to 1 and the server to the
    // user set in SetUp.
    zt_core::DedoDodiRequestData data = handOver.buildDedoDodiRequestData();
    EXPECT_EQ(data.paxSize, 1);
    EXPECT_EQ(data.serverID, QStringLiteral("42"));
    EXPECT_EQ(data.serverName, QStringLiteral("cashier42"));
    EXPECT_EQ(data.tableID, 4);
    EXPECT_EQ(data.tableName, QStringLiteral("T4"));

    zt_core::TablePaxInfo info;
    // The pax size is held as text and has to arrive as the number 3.
    info.selectedPaxSize = QStringLiteral("3");
    info.tableServer = std::make_shared<const zt_core::UserInfo>(zt_core::UserInfo{12, QStringLiteral("ravi")});
    // Emitted after the hand-over was built and used once: the same object must read the holder's
    // current state on each build instead of keeping the first answer.
    pax.emitState(info);
    data = handOver.buildDedoDodiRequestData();
    EXPECT_EQ(data.paxSize, 3);
    EXPECT_EQ(data.serverID, QStringLiteral("12"));
    EXPECT_EQ(data.serverUserName, QStringLiteral("ravi"));
}

// A pending save that yields no order must leave the id the cart already had, here OLD-1, because
// the cart may belong to an order that exists.
TEST_F(PaymentHandOverTest, APendingSaveOfAnEmptyCartAnswersNoIdAndKeepsTheCartsOrderId) {
    cart.orderId = QStringLiteral("OLD-1");
    PaymentHandOver handOver(holders(), nullptr, host);
    zt_payment::PaymentCheckStatus started;
    started.referenceId = QStringLiteral("R1");
    const auto saved = zt_testing::await(handOver.savePendingOrder(started, zt_core::Payment{5, "Card", "CARD"}));
    EXPECT_FALSE(saved.has_value());
    EXPECT_EQ(cart.orderId, QStringLiteral("OLD-1"));
    // Offline answers none before the cart is looked at.
    host.online = false;
    // The cart has a line now, so an empty cart no longer explains the missing id.
    fillCart(1);
    EXPECT_FALSE(zt_testing::await(handOver.savePendingOrder(started, zt_core::Payment{5, "Card", "CARD"})).has_value());
}

TEST_F(PaymentHandOverTest, ThePaymentPageOpensForTheCartAndASuccessIsSavedFromTheCartAsHandedOver) {
    fillCart(2);
    cart.orderId = QStringLiteral("PO-7");
    // The channels must be loaded before one is selected: std::get in the next line throws if the
    // state is not BillingChannelLoaded.
    zt_testing::await(channels.fetchChannels(std::nullopt));
    channels.selectChannel(std::get<BillingChannelLoaded>(channels.state()).channels.front());
    host.answer = QVariant::fromValue(cashOf(100));
    // The cart is emptied while the payment page is open.
    host.whilePaying = [&](const PaymentPageOpening&) { cart.add(cart::ClearCartEvent{}); };
    // The null billing parameter means neither a table nor a delivery, which gives the "Takeaway"
    // type and the absent dine-in data checked at the end.
    PaymentHandOver handOver(holders(), nullptr, host);
    // The spy has to be connected before the hand-over runs, or it would miss the signal.
    QSignalSpy paid(&handOver, &PaymentHandOver::paymentSucceeded);
    // The save may still be running when this returns, so its outcome is waited for separately
    // below.
    zt_testing::await(handOver.navigateToPayment());

    // An ASSERT, because front() on an empty vector would be undefined behaviour.
    ASSERT_EQ(host.openings.size(), 1u);
    const PaymentPageOpening& opening = host.openings.front();
    // These are the modes "1,4" of the selected channel 9, split by paymentIdsOf.
    EXPECT_EQ(opening.request.paymentIds, (QStringList{"1", "4"}));
    EXPECT_EQ(opening.orderId, QStringLiteral("PO-7"));
    EXPECT_EQ(opening.itemSummary.size(), 2u);
    EXPECT_TRUE(static_cast<bool>(opening.onSavePendingOrder));
    EXPECT_EQ(paid.count(), 1);
    // The save was asked for (the cubit stops at its missing session) with the
    // two lines handed over, though the cart is empty now.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<CreateOrderError>(orders.state()); }));
    ASSERT_TRUE(handOver.handedOver().has_value());
    // Builds the input again from the snapshot taken at the hand-over. Two items prove that the
    // snapshot and not the live cart is used, since the cart was cleared while the page was open.
    const CreateOrderInput input = handOver.orderInputFor(cashOf(100), *handOver.handedOver());
    EXPECT_EQ(input.cartItems.size(), 2u);
    EXPECT_EQ(input.orderType, QStringLiteral("Takeaway"));
    EXPECT_EQ(input.channelId, 9);
    EXPECT_EQ(input.billingUser->userName, QStringLiteral("Anna"));
    EXPECT_EQ(input.remarks, QStringLiteral("quick"));
    EXPECT_FALSE(input.dedoDodiRequestData.has_value());
}

// The money is taken: offline, the sale still goes to the saving holder,
// which builds and keeps it, so its failure carries the order (never a
// retry closure holding the sale in memory only).
TEST_F(PaymentHandOverTest, OfflineAfterThePaymentStillHandsTheSaleToTheSave) {
    fillCart(1);
    host.answer = QVariant::fromValue(cashOf(50));
    // The host is offline for the whole run, so a save at the end also shows that a missing
    // connection did not keep the payment page from opening.
    host.online = false;
    PaymentHandOver handOver(holders(), nullptr, host);
    zt_testing::await(handOver.navigateToPayment());
    EXPECT_TRUE(host.failures.empty());
    // Any state beyond initial and loading will do: the point is that the holder got the sale and
    // finished with it, not how the save ended.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !std::holds_alternative<CreateOrderInitial>(orders.state()) &&
                                                   !std::holds_alternative<CreateOrderLoading>(orders.state()); }));
}

// Each case breaks one guard and expects no page. The mandatory customer is the one case in which
// the hand-over itself shows a message; for the others the error list has to stay empty.
TEST_F(PaymentHandOverTest, GuardsStopTheHandOverBeforeThePaymentPage) {
    fillCart(1);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::optional<QString> error;
    };
    const std::vector<Case> cases = {
        {"day closed", [&] { host.dayOpen = false; }, std::nullopt},
        {"customer mandatory", [&] { prefs->putInt(QStringLiteral("mandateCustomerInfoInOrder"), 1); },
         QStringLiteral("Customer details are required for this order. Add a customer to proceed.")},
        {"slot discounts", [&] { host.slotsValid = false; }, std::nullopt},
        {"page gone", [&] { host.shown = false; }, std::nullopt},
    };
    for (const Case& c : cases) {
        // Assignment keeps the host's address, so the lambdas in the table still change the right
        // object.
        host = RecordingHandOverHost{};
        // Without this the mandatory customer flag of the second case would still be set and would
        // stop the later cases for the wrong reason.
        prefs->clear();
        c.arrange();
        PaymentHandOver handOver(holders(), nullptr, host);
        zt_testing::await(handOver.navigateToPayment());
        EXPECT_TRUE(host.openings.empty()) << c.name;
        if (c.error) {
            ASSERT_EQ(host.errors.size(), 1u) << c.name;
            EXPECT_EQ(host.errors.front(), *c.error);
        } else {
            EXPECT_TRUE(host.errors.empty()) << c.name;
        }
    }
    // With a customer the mandatory rule lets the page open.
    host = RecordingHandOverHost{};
    prefs->putInt(QStringLiteral("mandateCustomerInfoInOrder"), 1);
    zt_core::SelectedCustomer someone;
    someone.id = 3;
    // The loop ran without a customer, so this selection is the one difference from the refused
    // case: the same flag is set, yet the page opens.
    customer.emitState(someone);
    PaymentHandOver handOver(holders(), nullptr, host);
    zt_testing::await(handOver.navigateToPayment());
    EXPECT_EQ(host.openings.size(), 1u);
}

// The page closes when two things meet: the cart came prefilled through InitialCartBillingParam,
// and the payment page returned something that is not a success. An empty result keeps a prefilled
// page open, and without the parameter nothing closes.
TEST_F(PaymentHandOverTest, AGivenUpPaymentClosesOnlyAPrefilledCartsPage) {
    auto prefilled = std::make_shared<InitialCartBillingParam>();
    struct Case {
        std::shared_ptr<const BillingParam> param;
        QVariant result;
        int closes;
    };
    const std::vector<Case> cases = {
        {prefilled, QVariant(QStringLiteral("other")), 1},
        {prefilled, QVariant(), 0},
        {nullptr, QVariant(QStringLiteral("other")), 0},
    };
    for (const Case& c : cases) {
        host = RecordingHandOverHost{};
        PaymentHandOver handOver(holders(), c.param, host);
        // Feeds the result in directly, so neither the guards nor the payment page take part.
        zt_testing::await(handOver.handleAfterPayment(c.result));
        EXPECT_EQ(host.closes, c.closes);
    }
}

}  // namespace rodi::payment_hand_over_test

// ---- the documents' gate ----

#include "rodi/domain/billing/page/billing_checkout.h"

namespace rodi::payment_hand_over_test {

namespace {

// Wraps an already merged configuration and passes null for the other two constructor arguments,
// so the gate has just this JSON to decide on.
zt_core::ResolvedOperationConfig gateConfig(zt_core::Json merged) {
    return zt_core::ResolvedOperationConfig(std::move(merged), nullptr, nullptr);
}

}  // namespace

// Permission and block flags are judged before the item limit: six lines over a limit of 1 still
// report notAllowed when the block flag is set. The limit itself is inclusive, so 5 of 5 pass and
// 6 do not, and 0 switches it off. Permission must be given outright, so an empty configuration
// blocks. Orders and quotations have separate limits and flags, and a flag written as the number 1
// counts as true.
TEST(SalesDocumentGate, TheConfigurationBlocksInItsOrder) {
    using Block = std::optional<SalesGenerationBlock>;
    struct Case {
        const char* name;
        zt_core::Json config;
        OrderTransactionType kind;
        int newLines;
        Block block;
    };
    const zt_core::Json allowed = {{"allowed", true}};
    const std::vector<Case> cases = {
        {"six over five", {{"PERMISSION", allowed}, {"VALIDATION_POLICY", {{"maxItemPerOrder", 5}}}},
         OrderTransactionType::salesOrder, 6, SalesGenerationBlock::maxItems},
        {"five of five", {{"PERMISSION", allowed}, {"VALIDATION_POLICY", {{"maxItemPerOrder", 5}}}},
         OrderTransactionType::salesOrder, 5, std::nullopt},
        {"zero is no limit", {{"PERMISSION", allowed}, {"VALIDATION_POLICY", {{"maxItemPerOrder", 0}}}},
         OrderTransactionType::salesOrder, 60, std::nullopt},
        {"block flag first",
         {{"PERMISSION", allowed}, {"VALIDATION_POLICY", {{"maxItemPerOrder", 1}, {"blockSalesOrderCreation", true}}}},
         OrderTransactionType::salesOrder, 6, SalesGenerationBlock::notAllowed},
        {"not permitted", {{"PERMISSION", {{"allowed", false}}}}, OrderTransactionType::salesOrder, 1,
         SalesGenerationBlock::notAllowed},
        {"nothing configured", zt_core::Json::object(), OrderTransactionType::salesOrder, 1,
         SalesGenerationBlock::notAllowed},
        {"quotation limit", {{"PERMISSION", allowed}, {"VALIDATION_POLICY", {{"maxItemPerQuotation", 2}}}},
         OrderTransactionType::salesQuotation, 3, SalesGenerationBlock::maxItems},
        {"order limit not the quotation's", {{"PERMISSION", allowed}, {"VALIDATION_POLICY", {{"maxItemPerOrder", 2}}}},
         OrderTransactionType::salesQuotation, 3, std::nullopt},
        {"quotation block", {{"PERMISSION", allowed}, {"VALIDATION_POLICY", {{"blockQuotationCreation", 1}}}},
         OrderTransactionType::salesQuotation, 1, SalesGenerationBlock::notAllowed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BillingCheckout::configBlock(gateConfig(c.config), c.kind, c.newLines), c.block) << c.name;
    }
    EXPECT_EQ(BillingCheckout::blockMessage(SalesGenerationBlock::maxItems),
              QStringLiteral("This order exceeds the maximum number of items allowed by the sales configuration."));
}

}  // namespace rodi::payment_hand_over_test
