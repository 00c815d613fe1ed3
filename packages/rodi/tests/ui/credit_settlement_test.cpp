// A customer's credit settled: the on-credit page and the amount dialog
// offscreen, driven by keys and clicks, the real payment page paying cash,
// the settlement kept in the real outbox of a SQLite file and posted to the
// simulator on loopback, and a till killed between the payment and the post.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "cash_payment_fixture.h"
#include "killed_till_run.h"
#include "rodi/app/ui/orders/credit_settlement/credit_settlement_launcher.h"
#include "rodi/app/ui/orders/credit_settlement/on_credit_page.h"
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/domain/orders/credit_settlement/credit_settlement_posting.h"
#include "till_checkout_fixture.h"
#include "use_cases_fixture.h"
#include "zt_app_shell/src/sync_report/sync_report_page.h"
#include "zt_app_shell/src/sync_report/sync_task_card.h"
#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/numpad/numpad.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi::credit_settlement_test {

using zt_testing::await;
using zt_testing::spinUntil;

const char* const kPhone = "9876543210";

// A sale the back office holds as sold on credit to the phone's customer.
zt_core::Json creditSale(const char* id, double amount, const char* created, const char* phone = kPhone) {
    return {{"orderID", id},
            {"grossBill", amount},
            {"orderCreationTimeLocal", created},
            {"Status", "ORST_DELIVERED"},
            {"paymentList", zt_core::Json::array({{{"paymentType", "PAYMENT_CREDIT"}, {"amount", amount}}})},
            {"customers", zt_core::Json::array({{{"customerID", 21}, {"firstName", "Ravi"}, {"customerPhone", phone}}})}};
}

// The settlement posts give up waiting for their answer after `ms`: the
// simulator's commit-timeout (booked, answered late) then shows at once.
class SettlementReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit SettlementReceiveLimit(int ms) : ms_(ms) {}
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        if (request.path.contains(QLatin1String("creditSettlement"))) request.timeouts.receive = std::chrono::milliseconds(ms_);
        co_return std::move(request);
    }

private:
    int ms_;
};

// A settlement of the phone's customer's orders, as the on-credit page hands
// it on.
CreditSettlementContext ravisSettlement(QStringList orderIds, double due) {
    CreditSettlementContext context;
    context.orderIds = std::move(orderIds);
    context.dueAmount = due;
    context.customerId = 21;
    context.customerPhone = QString::fromLatin1(kPhone);
    return context;
}

zt_payment::ZTPaymentSuccess cardPayment(double amount) {
    zt_payment::ZTPaymentSuccess paid = rodi_testing::cashPaymentOf(amount, 0);
    paid.payments[0].paymentType = QStringLiteral("PAYMENT_CARD");
    paid.payments[0].paymentName = QStringLiteral("Card");
    paid.payments[0].cardHolderName = QStringLiteral("RAVI CARDHOLDER");
    paid.payments[0].lastFourDigits = QStringLiteral("4242");
    return paid;
}

class CreditSettlementTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        rodi_testing::storeCashAndCardTenders();
        office->state().orders[QStringLiteral("OR7-1")] = {creditSale("OR7-1", 100, "2026-12-16 10:00:00"), {}};
        office->state().orders[QStringLiteral("OR7-2")] = {creditSale("OR7-2", 250.5, "2026-12-16 11:30:00"), {}};
    }
    // The page pushed on the signed-in root.
    OnCreditPage& open(int width = 1280, OnCreditPageOptions options = {}) {
        showSignInRoot(width, 800);
        rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = new OnCreditPage(std::move(options));
        navigator().pushPage(page, QStringLiteral("/on-credit"));
        settle(100);
        return *page;
    }
    void search(OnCreditPage& page, const QString& text) {
        QLineEdit* field = page.searchField()->lineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    bool listed(OnCreditPage& page, size_t count) {
        return spinUntil([&] {
            return std::holds_alternative<UnpaidOrdersListResult>(page.cubit()->state()) && page.cards().size() == count;
        }, 20000);
    }
    // The dialog's keypad cleared, the amount typed, Enter, then Cash on the
    // real payment page.
    bool payInDialog(const QString& amount) {
        auto* dialog = shown<SettleAmountDialog>("settleAmountDialog");
        if (!dialog) return false;
        if (!amount.isEmpty()) {
            dialog->numpad()->input(QStringLiteral("C"));
            for (QChar c : amount) QTest::keyClick(dialog->numpad(), c.toLatin1());
        }
        QTest::keyClick(dialog->numpad(), Qt::Key_Return);
        auto* payment = shown<PaymentPage>("paymentPage", 10000);
        return payment && rodi_testing::payCashOn(payment, scope);
    }
    std::vector<zt_core::Json> settlementPosts() const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement"))) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    std::vector<zt_database::SyncOutboxRecord> settlementTasks() {
        std::vector<zt_database::SyncOutboxRecord> out;
        const auto rows = await(use<zt_database::SyncOutboxDao>()->getPendingTasks());
        for (const auto& row : rows) {
            if (row.taskType == QLatin1String("credit_settlement")) out.push_back(row);
        }
        return out;
    }
    static QString cardDue(UnpaidOrderListWidget* card) {
        auto* due = card->findChild<QWidget*>(QStringLiteral("unpaidOrderDue"));
        const auto labels = due ? due->findChildren<QLabel*>() : QList<QLabel*>();
        return labels.isEmpty() ? QString() : labels.front()->text();
    }
    // A settlement of `paid` whose first post the back office was not
    // taking (503): it waits in the outbox, nothing booked.
    CreditSettlementOutcome settlementLeftWaiting(double paid, CreditSettlementContext context) {
        office->addFault(QStringLiteral("POST v1/merchant/*/creditSettlement=status:503"));
        CreditSettlementPosting posting;
        CreditSettlementOutcome waiting = await(posting.settle(rodi_testing::cashPaymentOf(paid, 0), std::move(context)));
        office->clearFaults();
        EXPECT_EQ(waiting.kind, CreditSettlementOutcome::Kind::waiting);
        return waiting;
    }
    // The launcher started over `host` for the context; its answer once it ends.
    static std::shared_ptr<std::optional<bool>> startSettlement(QWidget* host, CreditSettlementContext context) {
        auto result = std::make_shared<std::optional<bool>>();
        zt_logging::runGuarded([](QWidget* from, CreditSettlementContext c,
                                  std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            *out = co_await CreditSettlementLauncher::start(from, c);
        }(host, std::move(context), result), QStringLiteral("test"));
        return result;
    }
    // The "Settlement Refused" sheet once it shows; null when none does.
    QWidget* shownRefusal() {
        QWidget* refusal = nullptr;
        spinUntil([&] {
            for (auto* title : scope->findChildren<QLabel*>(QStringLiteral("confirmTitle"))) {
                if (title->isVisible() && title->text() == QLatin1String("Settlement Refused")) refusal = title->parentWidget();
            }
            return refusal != nullptr;
        }, 30000);
        return refusal;
    }
    void closeSuccessScreen() {
        QWidget* success = shown<QWidget>("orderSuccessRoute", 10000);
        ASSERT_NE(success, nullptr);
        zt_core::AppNavigator::pop(success);
    }
};

TEST(SettleAmountDialogTexts, TheDueAmountAsTheKeypadsText) {
    struct Case {
        double due;
        const char* text;
    };
    for (const Case& c : {Case{1250, "1250"}, Case{1250.50, "1250.5"}, Case{12.001, "12"}, Case{0.05, "0.05"},
                          Case{0, ""}, Case{-3, ""}}) {
        EXPECT_EQ(SettleAmountDialog::amountInput(c.due), c.text) << c.due;
    }
    EXPECT_EQ(SettleAmountDialog::parsedAmount(QStringLiteral("")), 0);
    EXPECT_EQ(SettleAmountDialog::parsedAmount(QStringLiteral("12.")), 12);
    EXPECT_EQ(SettleAmountDialog::parsedAmount(QStringLiteral("x")), 0);
    EXPECT_EQ(toHundredths(100) + toHundredths(250.5), 35050);
}

TEST_F(CreditSettlementTest, TheAmountDialogKeepsWithinTheDueAmountAndEscapeClosesIt) {
    showSignInRoot(1280, 800);
    QWidget* host = saleHostPage();
    std::optional<QVariant> closed;
    auto* dialog = new SettleAmountDialog(1250, 21, QStringLiteral("Ravi"), QString::fromLatin1(kPhone));
    zt_logging::runGuarded([](QWidget* from, QWidget* d, std::optional<QVariant>* out) -> QCoro::Task<void> {
        *out = co_await zt_core::AppNavigator::adaptiveDialog(from, d);
    }(host, dialog, &closed), QStringLiteral("test"));
    ASSERT_TRUE(spinUntil([&] { return dialog->isVisible(); }));
    zt_widgets::Numpad* pad = dialog->numpad();
    EXPECT_EQ(dialog->amountField()->text(), "1250");
    EXPECT_TRUE(dialog->payButton()->isEnabled());
    EXPECT_TRUE(dialog->captionLabel()->text().startsWith(QStringLiteral("Amount ₹")));
    QTest::keyClick(pad, Qt::Key_5);
    EXPECT_EQ(dialog->amountField()->text(), "1250") << "a digit past the due amount is ignored";
    for (int i = 0; i < 4; ++i) QTest::keyClick(pad, Qt::Key_Backspace);
    EXPECT_EQ(dialog->amountField()->text(), "");
    EXPECT_FALSE(dialog->payButton()->isEnabled());
    EXPECT_TRUE(dialog->amountDisplay()->text().contains(QStringLiteral(">0<"))) << "a pale 0";
    shoot("settle_amount_empty.png");
    QTest::keyClick(pad, Qt::Key_Return);
    EXPECT_FALSE(shown<PaymentPage>("paymentPage", 300)) << "Enter outside the bounds does nothing";
    for (auto key : {Qt::Key_1, Qt::Key_2, Qt::Key_5, Qt::Key_0, Qt::Key_0}) QTest::keyClick(pad, key);
    EXPECT_EQ(dialog->amountField()->text(), "1250");
    dialog->onPay(0);
    EXPECT_EQ(dialog->amountError().value_or(QString()), "Amount should be greater than 0");
    EXPECT_EQ(dialog->captionLabel()->text(), "Amount should be greater than 0");
    dialog->onPay(1250.01);
    EXPECT_TRUE(dialog->amountError().has_value());
    QTest::keyClick(pad, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return closed.has_value(); }));
    EXPECT_FALSE(closed->isValid()) << "Escape closes with no result";
}

// The story of the issue: two credit sales, both ticked, 50 of 350.50 paid in
// cash, "Amount Settled" with the first order's 50 due, the list again with
// 50 and 250.50 due.
TEST_F(CreditSettlementTest, TheCashierSettlesPartOfTwoCreditSalesOnTheRealPaymentPage) {
    OnCreditPage& page = open(1280);
    EXPECT_EQ(page.settleLabel(), "Settle Amount");
    EXPECT_FALSE(page.settleButton()->isEnabled());
    EXPECT_FALSE(page.filterSwitch()->isVisible()) << "the sales gate is closed";
    search(page, QString::fromLatin1(kPhone));
    ASSERT_TRUE(listed(page, 2));
    auto cards = page.cards();
    EXPECT_EQ(cards[0]->idButton()->text(), "OR7-1");
    EXPECT_EQ(cards[0]->findChild<QLabel*>("unpaidOrderDate")->text(), "16 December 26");
    EXPECT_EQ(cards[0]->findChild<QWidget*>("unpaidOrderStatus")->findChild<QLabel*>()->text().toLower(), "unpaid");
    cards[0]->setFocus();
    QTest::keyClick(cards[0], Qt::Key_Space);
    QTest::keyClick(page.cards()[1], Qt::Key_Space);
    EXPECT_EQ(page.settleLabel(), "Settle ₹350.50");
    EXPECT_TRUE(page.settleButton()->isEnabled());
    shoot("on_credit_ticked_1280.png");
    scope->resize(800, 800);
    shoot("on_credit_ticked_800.png");
    scope->resize(1280, 800);

    QTest::mouseClick(page.settleButton(), Qt::LeftButton);
    auto* dialog = shown<SettleAmountDialog>("settleAmountDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->amountField()->text(), "350.5");
    EXPECT_FALSE(page.settleButton()->isEnabled()) << "one run at a time";
    shoot("settle_amount_dialog.png");
    ASSERT_TRUE(payInDialog(QStringLiteral("50")));
    QWidget* success = shown<QWidget>("orderSuccessRoute", 20000);
    ASSERT_NE(success, nullptr);
    settle(100);
    QStringList texts;
    for (auto* l : success->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Amount Settled"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Amount Due: ₹50.00"))) << texts.join('|').toStdString();
    shoot("credit_settled_success.png");

    const auto posts = settlementPosts();
    ASSERT_EQ(posts.size(), 1u);
    const auto& body = posts[0];
    EXPECT_EQ(body["orderIDArray"], zt_core::Json::array({"OR7-1", "OR7-2"}));
    EXPECT_FALSE(body.contains("salesOrderIDArray"));
    EXPECT_EQ(body["pendingSettlementID"], 0);
    EXPECT_EQ(body["totalAmountPaid"], 50);
    EXPECT_EQ(body["timezone"], "");
    EXPECT_EQ(body["orderRemarks"], "");
    EXPECT_EQ(body["batchID"], "");
    EXPECT_EQ(body["isNoCharge"], false);
    EXPECT_EQ(body["customerID"], 21);
    EXPECT_EQ(body["paymentList"].size(), 1u);
    EXPECT_EQ(body["paymentList"][0]["paymentType"], "PAYMENT_CASH");
    const auto requests = office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement"));
    EXPECT_FALSE(requests[0].header("Idempotency-Key").isEmpty());
    EXPECT_TRUE(settlementTasks().empty()) << "acknowledged: the task is sent";

    const size_t fetches = office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size();
    zt_core::AppNavigator::pop(success);
    ASSERT_TRUE(spinUntil([&] {
        return office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size() == fetches + 1;
    }, 20000)) << "the list is fetched again";
    ASSERT_TRUE(listed(page, 2));
    cards = page.cards();
    EXPECT_TRUE(cardDue(cards[0]).contains(QStringLiteral("50.00"))) << cardDue(cards[0]).toStdString();
    EXPECT_TRUE(cardDue(cards[1]).contains(QStringLiteral("250.50"))) << cardDue(cards[1]).toStdString();
    EXPECT_EQ(page.settleLabel(), "Settle Amount");
    EXPECT_FALSE(page.settleButton()->isEnabled());
    shoot("on_credit_after_settlement.png");
}

TEST_F(CreditSettlementTest, SearchChecksTheFilterAndAnEmptyResult) {
    bool gate = false;
    OnCreditPageOptions options;
    options.salesOrdersAllowed = [&gate] { return gate; };
    OnCreditPage& page = open(800, options);
    search(page, QString::fromLatin1(kPhone));
    ASSERT_TRUE(listed(page, 2));
    QTest::keyClick(page.cards()[0], Qt::Key_Space);
    struct Bad {
        const char* text;
        const char* message;
    };
    for (const Bad& b : {Bad{"12345", "Enter a valid phone number"}, Bad{"   ", "Phone number is required"}}) {
        search(page, QString::fromLatin1(b.text));
        EXPECT_TRUE(spinUntil([&] { return snackBars().contains(QString::fromUtf8(b.message)); }, 5000)) << b.text;
        EXPECT_EQ(page.cards().size(), 2u) << "the list stays";
        EXPECT_EQ(page.settleLabel(), "Settle ₹100.00") << "and the selection";
    }
    // The gate closed: every fetch is for orders.
    page.setFilter(OrderFilter::salesOrder);
    EXPECT_EQ(page.filter(), OrderFilter::order);
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/fetchUnpaidSalesOrders")).empty());

    // Open: switching with an empty field fetches nothing; the next search
    // fetches sales orders.
    office->state().documents[QStringLiteral("salesOrder")].push_back(
        {{"salesOrderID", "SO-1"}, {"grossBill", 80}, {"salesOrderCreationTimeLocal", "2026-12-15 09:00:00"},
         {"paymentList", zt_core::Json::array({{{"paymentType", "PAYMENT_CREDIT"}, {"amount", 80}}})},
         {"customers", zt_core::Json::array({{{"customerID", 21}, {"customerPhone", kPhone}}})}});
    gate = true;
    page.searchField()->lineEdit()->clear();
    const size_t fetches = office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size();
    page.setFilter(OrderFilter::salesOrder);
    settle(100);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size(), fetches);
    EXPECT_FALSE(page.shownIsSalesOrder());
    search(page, QString::fromLatin1(kPhone));
    ASSERT_TRUE(listed(page, 1));
    EXPECT_TRUE(page.shownIsSalesOrder());
    EXPECT_EQ(page.cards()[0]->idButton()->text(), "SO-1");
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/salesOrder/fetchUnpaidSalesOrders")).size(), 1u);

    // A phone with nothing due: an empty list, nothing to settle.
    search(page, QStringLiteral("9000000001"));
    ASSERT_TRUE(listed(page, 0));
    EXPECT_FALSE(page.settleButton()->isEnabled());
    EXPECT_EQ(page.settleLabel(), "Settle Amount");
}

TEST_F(CreditSettlementTest, TheLauncherPostsNothingUnlessPaidAndShowsWhatTheBackOfficeAnswered) {
    QWidget* host = saleHostPage();
    const auto start = [&](CreditSettlementContext c, CreditSettlementSuccessDisplay display) {
        auto result = std::make_shared<std::optional<bool>>();
        zt_logging::runGuarded([](QWidget* from, CreditSettlementContext c, CreditSettlementSuccessDisplay d,
                                  std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<void> {
            *out = co_await CreditSettlementLauncher::start(from, c, d);
        }(host, std::move(c), display, result), QStringLiteral("test"));
        return result;
    };
    CreditSettlementContext context;
    context.orderIds = {QStringLiteral("OR7-1")};
    context.dueAmount = 100;
    context.customerId = 21;
    context.customerPhone = QString::fromLatin1(kPhone);
    for (CreditSettlementContext empty : {CreditSettlementContext{}, context}) {
        if (!empty.orderIds.isEmpty()) empty.dueAmount = 0;
        auto result = start(empty, CreditSettlementSuccessDisplay::successScreen);
        ASSERT_TRUE(result->has_value()) << "answered at once";
        EXPECT_FALSE(**result);
        EXPECT_EQ(host->window()->findChild<SettleAmountDialog*>(), nullptr);
    }
    // Closed by its cross: nothing posted.
    auto dismissed = start(context, CreditSettlementSuccessDisplay::successScreen);
    auto* dialog = shown<SettleAmountDialog>("settleAmountDialog");
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>("settleAmountClose"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return dismissed->has_value(); }));
    EXPECT_FALSE(**dismissed);
    EXPECT_TRUE(settlementPosts().empty());
    EXPECT_TRUE(settlementTasks().empty());

    // The back office answers without updates: "Amount Settled" with 0 due.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/3/creditSettlement"), 200,
                                                   R"({"status": true, "orderSummaryUpdateArray": []})"));
    auto settled = start(context, CreditSettlementSuccessDisplay::successScreen);
    ASSERT_TRUE(payInDialog(QString()));
    QWidget* success = shown<QWidget>("orderSuccessRoute", 20000);
    ASSERT_NE(success, nullptr);
    QStringList texts;
    for (auto* l : success->findChildren<QLabel*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Amount Due: ₹0.00"))) << texts.join('|').toStdString();
    EXPECT_FALSE(settled->has_value()) << "start waits for the success screen";
    zt_core::AppNavigator::pop(success);
    ASSERT_TRUE(spinUntil([&] { return settled->has_value(); }));
    EXPECT_TRUE(**settled);

    // The small form: "Success" for two seconds, then true.
    office->clearFaults();
    auto lite = start(context, CreditSettlementSuccessDisplay::liteDialog);
    ASSERT_TRUE(payInDialog(QStringLiteral("10")));
    ASSERT_TRUE(spinUntil([&] {
        for (auto* l : scope->findChildren<QLabel*>()) {
            if (l->isVisible() && l->text() == QLatin1String("Success")) return true;
        }
        return false;
    }, 20000));
    EXPECT_FALSE(lite->has_value());
    ASSERT_TRUE(spinUntil([&] { return lite->has_value(); }, 10000));
    EXPECT_TRUE(**lite);
    EXPECT_EQ(settlementPosts().size(), 2u);
}

// The back office books the settlement but its answer is lost past the
// receive limit, and it does not honour "Idempotency-Key": the payment waits
// in the outbox (said, and shown on the page, whose orders cannot be ticked
// again), and the outbox reads the orders' dues before sending it again,
// finds them fallen by the amount paid and takes that as the answer: booked
// once. A post that never reached the back office is sent.
TEST_F(CreditSettlementTest, ALostAnswerWaitsInTheOutboxAndIsBookedOnce) {
    office->state().creditSettlementIgnoresIdempotencyKey = true;
    OnCreditPage& page = open(1280);
    // One client for every call from here on, the settlement's among them.
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<SettlementReceiveLimit>(300));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    search(page, QString::fromLatin1(kPhone));
    ASSERT_TRUE(listed(page, 2));
    QTest::keyClick(page.cards()[0], Qt::Key_Space);
    office->addFault(QStringLiteral("POST v1/merchant/*/creditSettlement=commit-timeout:900"));
    QTest::mouseClick(page.settleButton(), Qt::LeftButton);
    ASSERT_TRUE(payInDialog(QStringLiteral("40")));
    ASSERT_TRUE(spinUntil([&] {
        return snackBars().contains(QStringLiteral("The payment was taken; the settlement is waiting to be sent."));
    }, 30000)) << snackBars().join('|').toStdString();
    EXPECT_EQ(office->state().creditSettlements.size(), 1u) << "booked, the answer lost";
    auto tasks = settlementTasks();
    ASSERT_EQ(tasks.size(), 0u) << "not due before its back-off";
    const auto firstPosts = office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement"));
    ASSERT_EQ(firstPosts.size(), 1u);
    const auto all =
        await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(QString::fromUtf8(firstPosts[0].header("Idempotency-Key"))));
    ASSERT_TRUE(all.has_value());
    EXPECT_FALSE(all->isSynced);
    EXPECT_TRUE(all->lastError.has_value());
    EXPECT_EQ(await(use<zt_database::SyncOutboxDao>()->getPendingCount()), 1) << "the master logout counts it";
    ASSERT_TRUE(spinUntil([&] { return page.waitingOrderIds().count(QStringLiteral("OR7-1")) == 1; }, 10000));
    ASSERT_TRUE(spinUntil([&] { return page.cards().size() == 2 && page.cards()[0]->isWaiting(); }, 10000));
    QTest::keyClick(page.cards()[0], Qt::Key_Space);
    EXPECT_EQ(page.settleLabel(), "Settle Amount") << "a waiting order is not ticked again";
    EXPECT_FALSE(page.settleButton()->isEnabled());
    shoot("on_credit_waiting.png");

    // The outbox an hour later: the dues are read first, found fallen by the
    // 40 paid, and nothing is posted again.
    office->clearFaults();
    const auto engine = outboxAnHourLater();
    zt_sync::SyncEngine& nextStart = *engine;
    nextStart.registerHandler(std::make_shared<CreditSettlementSyncHandler>());
    const size_t reads = office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size();
    await(nextStart.flush());
    const auto sent = await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(all->idempotencyKey));
    ASSERT_TRUE(sent.has_value());
    EXPECT_TRUE(sent->isSynced);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size(), reads + 1) << "asked first";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement")).size(), 1u) << "not sent again";
    EXPECT_EQ(office->state().creditSettlements.size(), 1u);
    EXPECT_DOUBLE_EQ(office->state().creditSettled[QStringLiteral("OR7-1")], 40);
    ASSERT_TRUE(spinUntil([&] { return page.waitingOrderIds().empty(); }, 10000));

    // The post dropped before the back office saw it: the dues owe what they
    // owed, so the outbox sends it, once.
    office->addFault(QStringLiteral("POST v1/merchant/*/creditSettlement=status:503"));
    const CreditSettlementContext unseen = ravisSettlement({QStringLiteral("OR7-2")}, 250.5);
    CreditSettlementPosting first;
    const CreditSettlementOutcome waiting = await(first.settle(rodi_testing::cashPaymentOf(20, 0), unseen));
    EXPECT_EQ(waiting.kind, CreditSettlementOutcome::Kind::waiting);
    office->clearFaults();
    await(nextStart.flush());
    EXPECT_TRUE(await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(waiting.key))->isSynced);
    EXPECT_EQ(office->state().creditSettlements.size(), 2u);
    EXPECT_DOUBLE_EQ(office->state().creditSettled[QStringLiteral("OR7-2")], 20);
    await(nextStart.flush());
    EXPECT_EQ(office->state().creditSettlements.size(), 2u) << "booked once";

    // Refused (more than is due): no resend can change that, so the task is
    // stopped with the reason, kept with its payment, never dropped.
    zt_testing::LogCapture capture;
    CreditSettlementContext over;
    over.orderIds = {QStringLiteral("OR7-1")};
    over.dueAmount = 500;
    over.customerId = 21;
    CreditSettlementPosting posting;
    const CreditSettlementOutcome refused = await(posting.settle(cardPayment(500), over));
    EXPECT_EQ(refused.kind, CreditSettlementOutcome::Kind::refused);
    EXPECT_EQ(refused.message, "Amount exceeds the amount due");
    const auto kept = await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(refused.key));
    ASSERT_TRUE(kept.has_value());
    EXPECT_FALSE(kept->isSynced);
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*kept));
    EXPECT_EQ(kept->lastError.value_or(QString()), "Amount exceeds the amount due");
    EXPECT_TRUE(kept->payloadJson.contains(QStringLiteral("\"payment\"")));
    const size_t posted = office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement")).size();
    await(nextStart.flush());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement")).size(), posted)
        << "a stopped task is not sent again";
    EXPECT_EQ(office->state().creditSettlements.size(), 2u);
    // The card's four digits as a number of their own: the simulator's port
    // (42429, say) may hold them too.
    const QRegularExpression lastFour(QStringLiteral("(?<![0-9])4242(?![0-9])"));
    for (const auto& event : capture.logs().events) {
        EXPECT_FALSE(event.message.contains(QStringLiteral("CARDHOLDER"))) << event.message.toStdString();
        EXPECT_FALSE(event.message.contains(lastFour)) << event.message.toStdString();
    }
}

// Everything the customer owed settled at once, the answer lost: the dues
// read before the resend list nothing for that phone any more (nothing is
// unpaid, so the back office names no customer), which is the booking found,
// not a reason to ask again for ever with the orders kept waiting.
TEST_F(CreditSettlementTest, AWholeDueSettledWithItsAnswerLostIsFoundBooked) {
    office->state().creditSettlementIgnoresIdempotencyKey = true;
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<SettlementReceiveLimit>(300));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    office->addFault(QStringLiteral("POST v1/merchant/*/creditSettlement=commit-timeout:900"));
    const CreditSettlementContext whole = ravisSettlement({QStringLiteral("OR7-1"), QStringLiteral("OR7-2")}, 350.5);
    CreditSettlementPosting posting;
    const CreditSettlementOutcome waiting = await(posting.settle(rodi_testing::cashPaymentOf(350.5, 0), whole));
    ASSERT_EQ(waiting.kind, CreditSettlementOutcome::Kind::waiting);
    ASSERT_EQ(office->state().creditSettlements.size(), 1u) << "booked, the answer lost";
    office->clearFaults();

    const auto engine = outboxAnHourLater();
    zt_sync::SyncEngine& nextStart = *engine;
    nextStart.registerHandler(std::make_shared<CreditSettlementSyncHandler>());
    await(nextStart.flush());
    const auto task = await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(waiting.key));
    ASSERT_TRUE(task.has_value());
    EXPECT_TRUE(task->isSynced) << task->lastError.value_or(QString()).toStdString();
    EXPECT_EQ(office->state().creditSettlements.size(), 1u) << "booked once";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement")).size(), 1u);
}

// Two terminals: this one's post is refused unseen (the back office not
// taking calls), and the other then settles all of OR7-1. The dues have
// fallen by more than this one paid, but not by its settlement: the outbox
// posts it, the back office refuses it, and the money is offered back,
// never taken as booked with nothing booked.
TEST_F(CreditSettlementTest, AnotherTerminalsSettlementIsNotTakenForThisOnesUnbookedPost) {
    office->state().creditSettlementIgnoresIdempotencyKey = true;
    const CreditSettlementOutcome waiting = settlementLeftWaiting(40, ravisSettlement({QStringLiteral("OR7-1")}, 100));
    if (HasFailure()) return;
    ASSERT_TRUE(office->state().creditSettlements.empty());
    // The other terminal's settlement of the whole 100, as the back office booked it.
    office->state().creditSettled[QStringLiteral("OR7-1")] += 100;

    const auto engine = outboxAnHourLater();
    engine->registerHandler(std::make_shared<CreditSettlementSyncHandler>());
    await(engine->flush());
    const auto task = await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(waiting.key));
    ASSERT_TRUE(task.has_value());
    EXPECT_FALSE(task->isSynced) << "nothing of it is booked";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement")).size(), 2u) << "posted again";
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*task));
    EXPECT_EQ(task->lastError.value_or(QString()), "Amount exceeds the amount due");
    EXPECT_TRUE(office->state().creditSettlements.empty());
}

// Two terminals: the other one settles part of OR7-1 after this page listed
// it. The dues are read again when Settle is pressed: the new due is shown
// and no payment is asked for.
TEST_F(CreditSettlementTest, ADueSettledOnAnotherTerminalStopsTheSettlementBeforeAnyMoney) {
    OnCreditPage& page = open(1280);
    search(page, QString::fromLatin1(kPhone));
    ASSERT_TRUE(listed(page, 2));
    QTest::keyClick(page.cards()[0], Qt::Key_Space);
    EXPECT_EQ(page.settleLabel(), "Settle ₹100.00");
    // The other terminal's settlement of 30, as the back office booked it
    // (that terminal's outbox is not this one's).
    office->state().creditSettled[QStringLiteral("OR7-1")] += 30;

    const size_t reads = office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size();
    QTest::mouseClick(page.settleButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        return snackBars().join('|').contains(QStringLiteral("The amount due has changed: OR7-1 now owes"));
    }, 20000)) << snackBars().join('|').toStdString();
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/3/unpaidOrders")).size(), reads + 1);
    EXPECT_EQ(scope->findChild<SettleAmountDialog*>(), nullptr) << "no payment asked for";
    EXPECT_FALSE(shown<PaymentPage>("paymentPage", 300));
    ASSERT_TRUE(listed(page, 2));
    EXPECT_TRUE(cardDue(page.cards()[0]).contains(QStringLiteral("70.00"))) << cardDue(page.cards()[0]).toStdString();
    EXPECT_EQ(page.settleLabel(), "Settle Amount") << "the changed list starts unticked";
    EXPECT_TRUE(office->state().creditSettlements.empty()) << "nothing settled here";
    shoot("on_credit_due_changed.png");

    // Unchanged since the list: the payment follows.
    QTest::keyClick(page.cards()[0], Qt::Key_Space);
    QTest::mouseClick(page.settleButton(), Qt::LeftButton);
    auto* dialog = shown<SettleAmountDialog>("settleAmountDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->amountField()->text(), "70");
    QTest::keyClick(dialog->numpad(), Qt::Key_Escape);
}

// A settlement the back office refuses for good (more than is due by now):
// the refusal is shown with its reason, not "waiting", and the cashier is
// offered giving the money back, which removes the stopped task.
TEST_F(CreditSettlementTest, ARefusedSettlementStopsAndOffersTheMoneyBack) {
    QWidget* host = saleHostPage();
    CreditSettlementContext context;
    context.orderIds = {QStringLiteral("OR7-1")};
    context.dueAmount = 500;  // a due the back office no longer has
    context.customerId = 21;
    context.customerPhone = QString::fromLatin1(kPhone);
    auto result = startSettlement(host, context);
    ASSERT_TRUE(payInDialog(QStringLiteral("150")));
    QWidget* refusal = shownRefusal();
    ASSERT_NE(refusal, nullptr);
    auto* message = refusal->findChild<QLabel*>(QStringLiteral("confirmMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(QStringLiteral("Amount exceeds the amount due"))) << message->text().toStdString();
    EXPECT_TRUE(message->text().contains(QStringLiteral("150.00"))) << message->text().toStdString();
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_FALSE(snackBars().join('|').contains(QStringLiteral("waiting"))) << snackBars().join('|').toStdString();
    auto tasks = await(use<zt_database::SyncOutboxDao>()->getPendingCount());
    EXPECT_EQ(tasks, 1) << "stopped, still counted";
    shoot("credit_settlement_refused.png");

    bool offered = false;
    for (auto* b : refusal->findChildren<zt_core::PrimaryButton*>()) {
        offered = offered || b->caption().contains(QStringLiteral("Money Given Back"));
    }
    EXPECT_TRUE(offered);
    // Later: the stopped task stays, and the on-credit page shows it with
    // its reason and the same offer.
    QTest::mouseClick(refusal->findChild<QWidget*>(QStringLiteral("confirmCancel")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return result->has_value(); }, 10000));
    EXPECT_FALSE(**result);
    EXPECT_EQ(await(use<zt_database::SyncOutboxDao>()->getPendingCount()), 1);

    OnCreditPage& page = open(1280);
    QWidget* banner = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        banner = page.findChild<QWidget*>(QStringLiteral("onCreditRefused"));
        return banner && banner->isVisible();
    }, 10000));
    auto* text = banner->findChild<QLabel*>(QStringLiteral("onCreditRefusedText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QStringLiteral("Amount exceeds the amount due"))) << text->text().toStdString();
    EXPECT_TRUE(text->text().contains(QStringLiteral("OR7-1"))) << text->text().toStdString();
    EXPECT_EQ(text->textFormat(), Qt::PlainText);
    shoot("on_credit_refused.png");
    QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("onCreditRefusedGivenBack")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return await(use<zt_database::SyncOutboxDao>()->getPendingCount()) == 0; }, 10000))
        << "the money given back, the stopped task is removed";
    ASSERT_TRUE(spinUntil([&] {
        auto* left = page.findChild<QWidget*>(QStringLiteral("onCreditRefused"));
        return !left || !left->isVisible();
    }, 10000));
    EXPECT_TRUE(office->state().creditSettlements.empty());
}

// A back office that says its refusals inside a 200 ("status" false): the
// refusal is as final as a 400 on every road. The first post shows
// "Settlement Refused" with the reason and offers the money back; a task
// waiting in the outbox is stopped with the reason and never sent again. A
// refusal whose words say it passes ("try again") keeps the task waiting.
TEST_F(CreditSettlementTest, ASettlementRefusedInsideASuccessStopsAsARefusalDoes) {
    office->state().refusesInsideASuccess = true;
    // The first post, on the real pages: more than is due by now.
    QWidget* host = saleHostPage();
    auto result = startSettlement(host, ravisSettlement({QStringLiteral("OR7-1")}, 500));
    ASSERT_TRUE(payInDialog(QStringLiteral("150")));
    QWidget* refusal = shownRefusal();
    ASSERT_NE(refusal, nullptr) << snackBars().join('|').toStdString() << ", posts: " << settlementPosts().size();
    auto* message = refusal->findChild<QLabel*>(QStringLiteral("confirmMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(QStringLiteral("Amount exceeds the amount due"))) << message->text().toStdString();
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_FALSE(snackBars().join('|').contains(QStringLiteral("waiting"))) << snackBars().join('|').toStdString();
    ASSERT_EQ(settlementPosts().size(), 1u);
    QTest::mouseClick(refusal->findChild<QWidget*>(QStringLiteral("confirmCancel")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return result->has_value(); }, 10000));
    const auto stopped = await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(QString::fromUtf8(
        office->requests("POST", QStringLiteral("v1/merchant/3/creditSettlement")).front().header("Idempotency-Key"))));
    ASSERT_TRUE(stopped.has_value());
    EXPECT_FALSE(stopped->isSynced);
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*stopped));
    EXPECT_EQ(stopped->lastError.value_or(QString()), "Amount exceeds the amount due");

    // A settlement waiting in the outbox (its first post unanswered), whose
    // resend is refused inside a 200 once another terminal settled all of
    // OR7-2: stopped with the reason, not posted again on the next send.
    const CreditSettlementOutcome waiting = settlementLeftWaiting(40, ravisSettlement({QStringLiteral("OR7-2")}, 250.5));
    if (HasFailure()) return;
    office->state().creditSettled[QStringLiteral("OR7-2")] += 250.5;
    const auto engine = outboxAnHourLater();
    engine->registerHandler(std::make_shared<CreditSettlementSyncHandler>());
    await(engine->flush());
    auto task = await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(waiting.key));
    ASSERT_TRUE(task.has_value());
    EXPECT_FALSE(task->isSynced);
    EXPECT_TRUE(zt_database::SyncOutboxDao::isStopped(*task)) << task->lastError.value_or(QString()).toStdString();
    EXPECT_EQ(task->lastError.value_or(QString()), "Amount exceeds the amount due");
    const size_t posted = settlementPosts().size();
    await(engine->flush());
    EXPECT_EQ(settlementPosts().size(), posted) << "a stopped task is not sent again";
    EXPECT_TRUE(office->state().creditSettlements.empty()) << "nothing booked";

    // Refused inside a 200 for a while only: it stays waiting for the next send.
    office->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/merchant/3/creditSettlement"), 200,
        R"({"status": false, "message": "Settlement service is busy, please try again"})"));
    CreditSettlementPosting posting;
    const CreditSettlementOutcome busy =
        await(posting.settle(rodi_testing::cashPaymentOf(30, 0), ravisSettlement({QStringLiteral("OR7-1")}, 100)));
    EXPECT_EQ(busy.kind, CreditSettlementOutcome::Kind::waiting) << busy.message.toStdString();
    await(engine->flush());
    task = await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(busy.key));
    ASSERT_TRUE(task.has_value());
    EXPECT_FALSE(zt_database::SyncOutboxDao::isStopped(*task)) << "a retry may pass";
    office->clearFaults();
    // Past that send's back-off: the outbox of a start two hours on.
    const auto later = outboxLater(7200);
    later->registerHandler(std::make_shared<CreditSettlementSyncHandler>());
    await(later->flush());
    EXPECT_TRUE(await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(busy.key))->isSynced);
    EXPECT_EQ(office->state().creditSettlements.size(), 1u) << "booked once";
}

// A settlement the back office refused for good booked nothing, and the
// cashier is told to give its money back. "Retry now" on the sync report
// (the fault mended in the back office, or not) must ask the back office
// again under its key: the orders' dues say nothing of a refused payment,
// and read as "found booked" they would mark it sent, its money neither
// booked nor offered back any more. Refused again, it stops again with its
// reason and the offer stays; once the due is there, it is booked once.
TEST_F(CreditSettlementTest, ARefusedSettlementRetriedByHandIsAskedOfTheBackOfficeNotTakenAsBookedFromTheDues) {
    CreditSettlementPosting posting;
    // 150 paid against a due of 500 the back office no longer has (100).
    const CreditSettlementOutcome refused =
        await(posting.settle(rodi_testing::cashPaymentOf(150, 0), ravisSettlement({QStringLiteral("OR7-1")}, 500)));
    ASSERT_EQ(refused.kind, CreditSettlementOutcome::Kind::refused) << refused.message.toStdString();
    const auto dao = use<zt_database::SyncOutboxDao>();
    const auto taskNow = [&] { return await(dao->getByIdempotencyKey(refused.key)); };
    ASSERT_TRUE(taskNow() && zt_database::SyncOutboxDao::isStopped(*taskNow()));
    ASSERT_EQ(settlementPosts().size(), 1u);

    // The program's outbox, which the sync report sends with.
    const auto engine = std::make_shared<zt_sync::SyncEngine>(dao);
    engine->registerHandler(std::make_shared<CreditSettlementSyncHandler>());
    zt_core::CoreDependencyInjection::registerSingleton<zt_data_source::OutboxQueue>(engine);
    showSignInRoot(1280, 800);
    rodiRouter()->go(QStringLiteral("/dashboard"));
    QCoreApplication::processEvents();
    auto* report = new zt_app_shell::SyncReportPage(zt_app_shell::SyncReportPage::DeleteGate::none);
    navigator().pushPage(report, QStringLiteral("/sync-report"));
    const auto retryByKeyboard = [&] {
        zt_app_shell::SyncTaskCard* card = nullptr;
        const bool found = spinUntil([&] {
            const int row = report->model()->hasDelivered() ? report->model()->rowOf(refused.key) : -1;
            if (row < 0) return false;
            report->list()->setFocus(Qt::TabFocusReason);
            report->list()->setCurrentIndex(report->model()->index(row));
            QCoreApplication::processEvents();
            for (auto* live : report->findChildren<zt_app_shell::SyncTaskCard*>()) {
                if (live->isVisible() && live->idempotencyKey() == refused.key) card = live;
            }
            return card != nullptr;
        }, 10000);
        if (!found || !card->retryButton()->isEnabled()) return false;
        card->retryButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->retryButton(), Qt::Key_Space);
        return true;
    };

    // Still refused: asked again, stopped again with the reason, unbooked.
    ASSERT_TRUE(retryByKeyboard());
    ASSERT_TRUE(spinUntil([&] { return settlementPosts().size() == 2u && !engine->isFlushing(); }, 15000))
        << "sent to the back office, not found booked by the dues: synced " << taskNow()->isSynced;
    ASSERT_TRUE(spinUntil([&] { return zt_database::SyncOutboxDao::isStopped(*taskNow()); }, 10000));
    EXPECT_FALSE(taskNow()->isSynced);
    EXPECT_EQ(taskNow()->lastError.value_or(QString()), QStringLiteral("Amount exceeds the amount due"));
    EXPECT_EQ(settlementPosts()[1].dump(), settlementPosts()[0].dump()) << "the same settlement";
    EXPECT_TRUE(office->state().creditSettlements.empty());

    // A second retry reads no dues either: still refused, still unbooked.
    ASSERT_TRUE(retryByKeyboard());
    ASSERT_TRUE(spinUntil([&] { return settlementPosts().size() == 3u && !engine->isFlushing(); }, 15000))
        << "synced " << taskNow()->isSynced;
    ASSERT_TRUE(spinUntil([&] { return zt_database::SyncOutboxDao::isStopped(*taskNow()); }, 10000));
    // And the on-credit page still offers its money back.
    {
        auto* onCredit = new OnCreditPage(OnCreditPageOptions{});
        navigator().pushPage(onCredit, QStringLiteral("/on-credit"));
        QWidget* banner = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            banner = onCredit->findChild<QWidget*>(QStringLiteral("onCreditRefused"));
            return banner && banner->isVisible() && banner->findChild<QPushButton*>(QStringLiteral("onCreditRefusedGivenBack"));
        }, 10000)) << "the refused settlement's money is still to go back";
        zt_core::AppNavigator::pop(onCredit);
        settle(100);
    }

    // Mended in the back office (the order owes 500 after all): booked once.
    office->state().orders[QStringLiteral("OR7-1")] = {creditSale("OR7-1", 500, "2026-12-16 10:00:00"), {}};
    ASSERT_TRUE(retryByKeyboard());
    ASSERT_TRUE(spinUntil([&] { return taskNow()->isSynced; }, 15000)) << taskNow()->lastError.value_or(QString()).toStdString();
    ASSERT_TRUE(spinUntil([&] { return !engine->isFlushing(); }));
    EXPECT_EQ(office->state().creditSettlements.size(), 1u) << "booked once";
    EXPECT_EQ(settlementPosts().size(), 4u);
    zt_core::AppNavigator::pop(report);
    settle(100);
}

// ---- a till killed between the payment and the post ----

const char* const kKillUrl = "ZT_CREDIT_KILL_URL";
const char* const kKillFirst = "ZT_CREDIT_KILL_FIRST";
const char* const kKillAfterPost = "ZT_CREDIT_KILL_AFTER_POST";

// The till as a process of its own over the harness's folder. The first run
// takes a cash payment of 60 against OR7-1 and OR7-2 and keeps it in the
// outbox; it is killed before the post (a post that never returns) or after
// a post whose answer was lost. The next start's outbox sends what waits.
TEST(CreditSettlementKillChild, SettlesOrSendsTheOutbox) {
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    const bool first = qEnvironmentVariableIsSet(kKillFirst);
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kKillUrl), !first);
    const auto& api = till.api;
    const auto& dao = till.dao;
    const auto& engine = till.engine;
    engine->registerHandler(std::make_shared<CreditSettlementSyncHandler>([api] { return api; }));
    if (!first) {
        ASSERT_TRUE(till.sendsAllThatWaits());
        return;
    }
    auto& session = zt_auth::SessionManager::instance();
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(QStringLiteral("7"));
    session.setUserId(QStringLiteral("2"));
    session.setUserName(QStringLiteral("Anna"));
    CreditSettlementPostingServices services = CreditSettlementPostingServices::fromLocator();
    services.outbox = dao;
    services.queue = engine;
    services.chainId = [] { return qint64(3); };
    const bool afterPost = qEnvironmentVariableIsSet(kKillAfterPost);
    services.post = [api, dao, afterPost](qint64 chain, zt_core::Json body, bool sales,
                                          QString key) -> QCoro::Task<zt_core::Resource<zt_core::CreditSettlementResponse>> {
        if (!afterPost) {
            // The payment is kept; the post never leaves.
            const auto kept = co_await dao->getByIdempotencyKey(key);
            rodi_testing::KilledTillRun::writeMarker(kept ? key : QStringLiteral("not kept"));
            spinUntil([] { return false; }, 120000);  // killed here
        }
        auto call = api->creditSettlementRaw(chain, body, sales, key);
        const auto answer = co_await std::move(call);
        if (answer.succeeded && answer.data) co_return zt_core::Result<zt_core::CreditSettlementResponse>{*answer.data};
        co_return zt_core::Error<zt_core::CreditSettlementResponse>{QStringLiteral("lost")};
    };
    CreditSettlementContext context;
    context.orderIds = {QStringLiteral("OR7-1"), QStringLiteral("OR7-2")};
    context.dueAmount = 350.5;
    context.customerId = 21;
    context.customerAccountId = 9021;
    CreditSettlementPosting posting(services);
    const CreditSettlementOutcome outcome = await(posting.settle(rodi_testing::cashPaymentOf(60, 0), context));
    ASSERT_EQ(outcome.kind, CreditSettlementOutcome::Kind::waiting) << outcome.message.toStdString();
    rodi_testing::KilledTillRun::writeMarker(outcome.key);
    spinUntil([] { return false; }, 120000);  // killed here
}

TEST(CreditSettlementKillTest, APaymentKeptBeforeThePostIsBookedOnceAfterASigkill) {
    for (const bool afterPost : {false, true}) {
        SCOPED_TRACE(afterPost ? "killed after a post whose answer was lost" : "killed before the post");
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        backoffice_sim::BackOffice office(options);
        QString error;
        ASSERT_TRUE(office.start(&error)) << error.toStdString();
        office.state().orders[QStringLiteral("OR7-1")] = {creditSale("OR7-1", 100, "2026-12-16 10:00:00"), {}};
        office.state().orders[QStringLiteral("OR7-2")] = {creditSale("OR7-2", 250.5, "2026-12-16 11:30:00"), {}};
        if (afterPost) office.addFault(QStringLiteral("POST v1/merchant/*/creditSettlement=commit-drop"));
        rodi_testing::KilledTillRun till(QStringLiteral("CreditSettlementKillChild.*"),
                                         {{QString::fromLatin1(kKillUrl), office.baseUrl().toString()}});
        {
            zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            const QString token = QStringLiteral("tok-killed-settlement");
            office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
            preferences.putString(QStringLiteral("token"), token);
            preferences.putInt(QStringLiteral("chain_id"), 3);
            preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
            zt_core::SharedPrefImpl::close();
        }
        rodi_testing::KilledTillRun::Variables first{{QString::fromLatin1(kKillFirst), QStringLiteral("1")}};
        if (afterPost) first[QString::fromLatin1(kKillAfterPost)] = QStringLiteral("1");
        ASSERT_TRUE(till.startAndWaitForMarker(first)) << till.firstOutput();
        const QString key = till.markerText();
        ASSERT_NE(key, "not kept");
        ASSERT_TRUE(till.kill());
        EXPECT_EQ(office.state().creditSettlements.size(), afterPost ? 1u : 0u);

        office.clearFaults();
        EXPECT_EQ(till.runToEnd(), 0) << till.secondOutput();
        const auto posts = office.requests("POST", QStringLiteral("v1/merchant/3/creditSettlement"));
        rodi_testing::expectOnePostUnderItsKey(posts, afterPost, key);
        ASSERT_EQ(office.state().creditSettlements.size(), 1u) << "booked once";
        const zt_core::Json& booked = office.state().creditSettlements[0];
        EXPECT_EQ(booked["totalAmountPaid"], 60);
        ASSERT_EQ(booked["paymentList"].size(), 1u) << "one payment taken";
        EXPECT_DOUBLE_EQ(office.state().creditSettled[QStringLiteral("OR7-1")], 60) << "the oldest first";
        EXPECT_EQ(office.state().creditSettled.count(QStringLiteral("OR7-2")), 0u);
        backoffice_sim::testing::expectNoFindings(office);
    }
}

}  // namespace rodi::credit_settlement_test
