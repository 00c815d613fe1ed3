/*
 * Drives the pages that wait for a payment to be confirmed, from opening to a paid, cancelled or
 * expired end. Some tests open a page directly over a scripted strategy, which lets them count
 * calls and choose answers; the others go through the payment page to the simulated back office
 * and count requests there. Two clocks are in play: polling and countdowns move with advance(),
 * while answers arrive in real time and are awaited with spinUntil. A test therefore steps the
 * timers, waits for the answer, settles, and then checks. Where currentName is used, it must name
 * the page under test before topIs or the paid callback relies on it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "rail_pages_fixture.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/cloud_payment_page.h"
#include "rodi/app/ui/payment/pay_with_duro_page.h"
#include "tools/backoffice_sim/core/faults.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/ui/payment/tavoro_pending_payment_status/pending_payment_status_page.h"
#include "rodi/app/ui/payment/tavoro_ussd_payments/select_bank_page.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_widgets/payment/payable_amount_banner.h"

using namespace rodi;
using namespace rodi::testing;
using zt_testing::await;

namespace {

// The fixed present for the tests: expiries are built as offsets from it and the pages are given
// it as their clock.
constexpr qint64 kNow = 1'765'900'000'000;

class RailPagesTest : public RailPagesFixture {
protected:
    // Notes the amount and, at that very moment, whether the page called currentName is still on
    // top. Setting currentName later would make shownAtSuccess describe another page.
    PaidTenderCallback paidInto() {
        return [this](const zt_core::OrderPayment& paid, const zt_core::Payment&, const zt_core::AcceptPaymentModel&) {
            paidAmounts.push_back(paid.amount);
            shownAtSuccess = topIs(currentName);
        };
    }
    bool topIs(const QString& name) const {
        auto* top = navigator ? navigator->topRoute() : nullptr;
        // Compares the object name of the top route's content, and answers false when there is no
        // navigator, route or content.
        return top && top->content() && top->content()->objectName() == name;
    }
    // A created request that expires the given milliseconds after kNow. "95000" gives the expiry
    // 1765900095000; text that is no number converts to 0 and would expire at kNow itself.
    static zt_payment::PaymentCheckStatus railStatus(const char* expiryAhead, double amount = 500) {
        zt_payment::PaymentCheckStatus s;
        s.message = QStringLiteral("Payment request created");
        s.referenceId = QStringLiteral("EXT-1");
        s.requestId = QStringLiteral("REQ-1");
        s.paymentRequestId = QStringLiteral("PR-1");
        s.amount = amount;
        s.expiry = QString::number(kNow + QString::fromLatin1(expiryAhead).toLongLong());
        s.paymentText = QStringLiteral("0123456789");
        // With the default amount, fee and tax leave 500 - 7.50 - 0.56 = 491.94, the sum the bank
        // page must show as received.
        s.fee = 7.5;
        s.tax = 0.56;
        return s;
    }
    PendingPaymentStatusPage::Args bankArgs(const char* key, const char* expiryAhead) {
        PendingPaymentStatusPage::Args args;
        args.payment = mode(key, 51, "Bank Transfer");
        args.paymentCheckStatus = railStatus(expiryAhead);
        args.onSuccess = paidInto();
        // A constant clock: the countdown can be seen to move only through the timer steps.
        args.nowMillis = [] { return kNow; };
        return args;
    }
    // Keeps the task for as long as the fixture lives, because a page's task is still suspended
    // when this returns. After the settle the opened page can be looked up.
    void follow(QCoro::Task<void> task) {
        following.push_back(std::move(task));
        settle();
    }

    // The payment page as an opener awaits it.
    QCoro::Task<void> pay(zt_core::PaymentRequest request, PaymentPageServices services) {
        // Request and services are taken by value, so they live in the coroutine's frame; the
        // caller's locals are gone long before the page closes. The outcome goes into members for
        // the same reason.
        result = co_await PaymentPage::navigate(root, request, {}, &customer, services);
        finished = true;
    }
    // Opens the page for the given total and returns once its view has loaded. Loading depends on
    // answers in real time, so it is waited for rather than stepped.
    PaymentPage* openPaymentPage(double total) {
        PaymentPageServices services = pageServices(kNow, blocServices());
        zt_core::PaymentRequest request;
        request.amountDetail = zt_core::AmountDetail::amount(total);
        follow(pay(request, services));
        auto* page = find<PaymentPage>(QStringLiteral("paymentPage"));
        EXPECT_TRUE(zt_testing::spinUntil([&] { return page->paymentView() && page->paymentView()->isLoaded(); }, 5000));
        settle();
        return page;
    }

    std::vector<double> paidAmounts;
    bool shownAtSuccess = false;
    QString currentName;
    std::vector<QCoro::Task<void>> following;
    // Handed to the payment page by address. As a member it outlives the page, which TearDown
    // destroys before the fixture's members go.
    cart::SelectedCustomerCubit customer;
    QVariant result;
    // Turns true only after navigate has returned, so waiting for it means waiting for the payment
    // page to close.
    bool finished = false;
};

}  // namespace

TEST_F(RailPagesTest, TheCloudPageChecksEveryTenSecondsAndReportsAPendingRequestOnlyWhenAsked) {
    // The call count follows the whole story of the first page: 1 for the first poll, 2 for the
    // tap, 3 for the second poll, 4 for the cancel.
    auto cloud = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    cloud->answers = {failure("The payment request is still pending")};
    currentName = QStringLiteral("cloudPaymentPage");
    follow(CloudPaymentPage::navigate(root, mode("PAYMENT_SEND_TO_POS", 54, "Send to POS"), railStatus("60000"),
                                      paidInto(), scriptedServices(cloud)));
    EXPECT_EQ(text("cloudReference"), QString("Reference ID: EXT-1"));
    shoot("cloud_payment.png");
    // Stops one millisecond short of the interval, so the next single step proves that the first
    // check comes at 10000 ms and not sooner.
    advance(9999);
    EXPECT_EQ(cloud->calls, 0);
    advance(1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cloud->calls == 1; }, 2000));
    settle();
    EXPECT_FALSE(snacked(QStringLiteral("The payment request is still pending")));  // a poll stays silent
    click("cloudCheckStatus");
    // Waiting for a count of exactly one shows that the message came from the tap, as the poll
    // before it left none.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.count(QStringLiteral("The payment request is still pending")) == 1; }, 2000));
    advance(10000);
    // Reaching three also proves that the tap made exactly one call.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cloud->calls == 3; }, 2000));
    settle();
    EXPECT_EQ(snacks.count(QStringLiteral("The payment request is still pending")), 1);

    // The system back asks first; "No, Wait" leaves the request running.
    QTest::keyClick(find<QWidget>(QStringLiteral("cloudPaymentPage")), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return find<QWidget>(QStringLiteral("cancelPaymentDialog")) != nullptr; }));
    click("cancelPaymentNo");
    // An unchanged count shows that declining the question sent no cancel to the strategy.
    EXPECT_EQ(cloud->calls, 3);
    EXPECT_TRUE(topIs(currentName));
    // The back arrow cancels at once; a pending answer meanwhile keeps the page.
    cloud->answers = {outcome(zt_core::TransactionCancelled{QStringLiteral("EXT-1"), QStringLiteral("Payment cancelled"), true})};
    click("cloudBack");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !topIs(currentName); }, 2000));
    EXPECT_EQ(cloud->calls, 4);
    EXPECT_TRUE(snacked(QStringLiteral("Payment cancelled")));

    // Paid: the tender is handed over while the page still shows, then it goes.
    cloud->answers = {outcome(zt_core::Transaction::cloudPayment(QStringLiteral("4242"), QStringLiteral("EXT-2"), QStringLiteral("TN-2")))};
    follow(CloudPaymentPage::navigate(root, mode("PAYMENT_SEND_TO_POS", 54, "Send to POS"), railStatus("60000"),
                                      paidInto(), scriptedServices(cloud)));
    click("cloudCheckStatus");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !paidAmounts.empty(); }, 2000));
    // Recorded inside the callback; by now the page may already be closing, so asking topIs here
    // would come too late.
    EXPECT_TRUE(shownAtSuccess);
    settle();
    EXPECT_FALSE(topIs(currentName));
}

TEST_F(RailPagesTest, TheBankPageCountsDownShowsWhereToPayAndClosesAtExpiry) {
    // The clock column follows from the milliseconds ahead: 95000 is 95 s, or 1 min 35 s; 86405000
    // is 86405 s, one day of 86400 s and 5 s more. Without a bank name the page is expected to
    // show "Duro".
    const struct {
        const char* key;
        const char* ahead;
        std::optional<QString> bank;
        const char* accountLabel;
        const char* bankShown;
        const char* clock;
    } cases[] = {
        {"PAYMENT_BANK_XFER", "95000", std::nullopt, "Account Number", "Duro", "00:01:35"},
        {"PAYMENT_VODEVEVAZAZA", "86405000", QStringLiteral("Zenith Bank Plc"), "USSD Code", "Zenith Bank Plc",
         "1 days 00:00:05"},
    };
    // One strategy serves both cases. The transfer has to come first, because its poll counts
    // start from zero; the USSD case ends by cancelling and counts nothing.
    auto rail = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    rail->answers = {failure("Payment not received yet")};
    currentName = QStringLiteral("pendingPaymentStatusPage");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto args = bankArgs(c.key, c.ahead);
        args.bankName = c.bank;
        // The USSD case shows a dial code where the transfer shows an account number, in the same
        // field.
        if (c.bank) args.paymentCheckStatus.paymentText = QStringLiteral("*966*000*1#");
        follow(PendingPaymentStatusPage::navigate(root, args, scriptedServices(rail)));
        EXPECT_EQ(text("pendingExpiry"), QString(c.clock));
        EXPECT_EQ(text("pendingAccountLabel"), QString(c.accountLabel));
        EXPECT_EQ(text("pendingBank"), QString(c.bankShown));
        EXPECT_EQ(text("pendingAccountName"), QString("Demo Store"));
        auto* page = find<PendingPaymentStatusPage>(QStringLiteral("pendingPaymentStatusPage"));
        EXPECT_FALSE(page->isBreakdownShown());
        click("pendingBreakdownLink");
        EXPECT_TRUE(find<QWidget>(QStringLiteral("pendingBreakdown"))->isVisible());
        EXPECT_EQ(find<QPushButton>(QStringLiteral("pendingBreakdownLink"))->text(), QString("Hide Price Breakdown"));
        EXPECT_EQ(text("pendingCustomerPays"), QString("₹500.00"));
        EXPECT_EQ(text("pendingFee"), QString("₹7.50"));
        EXPECT_EQ(text("pendingTaxes"), QString("₹0.56"));
        EXPECT_EQ(text("pendingYouReceive"), QString("₹491.94"));
        shoot(c.bank ? "bank_ussd_pending.png" : "bank_transfer_pending.png");
        // A second tap on the same link must fold the breakdown again.
        click("pendingBreakdownLink");
        EXPECT_FALSE(find<QWidget>(QStringLiteral("pendingBreakdown"))->isVisible());
        if (c.bank) {
            // Leaving asks first, and the page goes once the request is cancelled.
            rail->answers = {outcome(zt_core::TransactionCancelled{QStringLiteral("EXT-1"), QStringLiteral("Payment cancelled"), true})};
            QTest::keyClick(page, Qt::Key_Escape);
            settle();
            click("cancelPaymentYes");
            ASSERT_TRUE(zt_testing::spinUntil([&] { return !topIs(currentName); }, 2000));
            continue;
        }
        // Steps one second at a time, so that countdown and polling interleave as they would at a
        // till. The page's clock stands still at kNow, so the 95 steps alone bring the display to
        // zero.
        for (int second = 1; second <= 95; ++second) {
            advance(1000);
            if (second % 10 != 0) continue;
            // One check every 10 s; its answer lands before the next.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return rail->calls == second / 10; }, 2000)) << second;
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                return !std::holds_alternative<zt_payment::PaymentLoading>(page->bloc()->state());
            }, 2000));
            settle();
        }
        // Zero is still shown for one step: after 95 s the page is open at 00:00:00, and the 96th
        // second closes it.
        EXPECT_TRUE(topIs(currentName));
        EXPECT_EQ(text("pendingExpiry"), QString("00:00:00"));
        advance(1000);
        EXPECT_FALSE(topIs(currentName));
        EXPECT_TRUE(snacked(QStringLiteral("Payment has expired")));
        // The polls ran every 10 s meanwhile, one at a time, and stayed silent.
        EXPECT_EQ(rail->calls, 9);
        EXPECT_FALSE(snacked(QStringLiteral("Payment not received yet")));
    }
}

// A bank transfer taken on the payment page over the simulator's rail: the
// pending page opens with the account to pay into, Check Payment reports the
// unpaid request once, the next check finds it paid and the tender closes
// the payment page.
TEST_F(RailPagesTest, ABankTransferOnTheRailIsFollowedToAPaidTender) {
    // One check is answered as pending and the one after it as paid, so the tap below gets the
    // first answer and the poll the second.
    office->state().tavoroPendingChecks = 1;
    auto* payment = openPaymentPage(500);
    // In the large layout the accept sheet sits inside the page, which is why embeddedSheet() is
    // used below.
    ASSERT_TRUE(payment->isLargeLayout());
    payment->handlePaymentTap(mode("PAYMENT_BANK_XFER", 51, "Bank Transfer"));
    settle();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; }));
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    currentName = QStringLiteral("pendingPaymentStatusPage");
    // Opening the page takes a round trip to the simulator. On failure the snack bars are printed,
    // as they tend to carry the reason.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topIs(currentName); }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(text("pendingAccountLabel"), QString("Account Number"));
    EXPECT_FALSE(text("pendingAccount").isEmpty());
    click("pendingCheckPayment");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.size() >= 1; }, 5000));
    // Lets the tapped check finish before the timers move, so the two checks do not overlap. The
    // page is looked up anew on each pass, and one without a bloc counts as idle.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return !find<PendingPaymentStatusPage>(currentName)->bloc() ||
               !std::holds_alternative<zt_payment::PaymentLoading>(find<PendingPaymentStatusPage>(currentName)->bloc()->state());
    }, 3000));
    settle();
    advance(10000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return finished; }, 5000)) << snacks.join('|').toStdString();
    // A result of another type would convert to an empty success, which the size check that
    // follows catches.
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 1u);
    EXPECT_DOUBLE_EQ(success.payments.front().amount, 500);
    // The tapped check and one poll, nothing more.
    EXPECT_EQ(requestsTo("secured/checkDynamicBankTransferPayment"), 2u);
}

// Duro inside the payment page's panel, on the simulator's rail: the id as
// typed, the check view with its countdown, pending once, then paid.
TEST_F(RailPagesTest, ADuroRequestIsStartedFromThePanelAndFollowedToAPaidTender) {
    office->state().tavoroPendingChecks = 1;
    auto* payment = openPaymentPage(250);
    payment->payType()->setValue(zt_widgets::PayType::split);
    payment->handlePaymentTap(mode("PAYMENT_DURO", 53, "Pay with Duro"));
    settle();
    auto* duro = find<PayWithDuroPage>(QStringLiteral("payWithDuroPage"));
    ASSERT_NE(duro, nullptr);
    EXPECT_EQ(text("duroBalance"), QString("₹250.00"));
    // Proceeding with an empty account ID must stop at the message: no request reaches the back
    // office.
    click("duroProceed");
    EXPECT_TRUE(snacked(QStringLiteral("A customer account ID is needed to continue. Enter the account ID.")));
    EXPECT_EQ(requestsTo("secured/initiatePayWithDuroPayment"), 0u);
    // The blanks around the ID are deliberate; the request body further down must carry them
    // unchanged.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("duroAccountId")), QStringLiteral(" ada@duro "));
    shoot("duro_entry.png");
    click("duroProceed");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return duro->isWaiting(); }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(lastBodyTo("secured/initiatePayWithDuroPayment").value("accountIdentifier", ""), std::string(" ada@duro "));
    EXPECT_TRUE(text("duroExpiry").startsWith("This will expire in "));
    shoot("duro_waiting.png");
    // The panel keeps its request when the pay type changes.
    payment->payType()->setValue(zt_widgets::PayType::full);
    settle();
    // The same pointer proves that the panel was kept, not rebuilt. A new panel would have lost
    // the request it waits for.
    EXPECT_EQ(find<PayWithDuroPage>(QStringLiteral("payWithDuroPage")), duro);
    advance(10000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return requestsTo("secured/checkPaymentRequestStatus") == 1; }, 3000));
    // The request being counted does not mean that its answer has been handled. Leaving the
    // loading state does, and only then does the check for silence mean anything.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return !std::holds_alternative<zt_payment::PaymentLoading>(payment->bloc()->state()); }, 3000));
    settle();
    EXPECT_FALSE(payment->showPaymentFeedback());  // the pending answer of a poll stays silent
    // The second poll, for which the simulator no longer has a pending answer left.
    advance(10000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return finished; }, 5000)) << snacks.join('|').toStdString();
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 1u);
    EXPECT_DOUBLE_EQ(success.payments.front().amount, 250);
}

// Runs the panel without a payment page around it. The test reports outcomes to the cubit by hand,
// so it decides exactly when the panel hears of an error or an expiry.
TEST_F(RailPagesTest, TheDuroPanelChecksTheAmountFirstAndStopsCheckingOnceExpired) {
    auto rail = std::make_shared<zt_payment::testing::ScriptedStrategy>();
    // Bloc and cubit are children of root and outlive both panels, which the test deletes itself.
    auto* bloc = new zt_payment::PaymentBloc(scriptedServices(rail), root);
    auto* cubit = new payment::PayWithDuroCubit(root);
    int dismissed = 0;
    // Both panels get the same bloc and cubit. The first is deleted before the second is made, or
    // it would react to the second one's states too.
    auto make = [&](double amount) {
        PayWithDuroPage::Args args;
        args.amount = amount;
        args.payment = mode("PAYMENT_DURO", 53, "Pay with Duro");
        args.bloc = bloc;
        args.duro = cubit;
        args.nowMillis = [] { return kNow; };
        args.onDismiss = [&dismissed](bool yes) { dismissed += yes ? 1 : 0; };
        auto* page = new PayWithDuroPage(args, root);
        page->show();
        return page;
    };
    // One hundredth below the minimum of 23. The account ID is empty as well, so the missing ID
    // message shows that the amount is checked first.
    auto* small = make(22.99);
    small->proceed();
    EXPECT_TRUE(snacked(QStringLiteral("Minimum Amount should be 23")));
    EXPECT_FALSE(snacked(QStringLiteral("A customer account ID is needed to continue. Enter the account ID.")));
    delete small;

    // Exactly 23 is used from here on. The request is put straight into the cubit, so proceed()
    // and its checks are not involved.
    auto* page = make(23);
    // 120000 ms ahead of the panel's clock makes 120 seconds remaining.
    cubit->payWithDuroInitiated(railStatus("120000", 23));
    EXPECT_TRUE(page->isWaiting());
    EXPECT_EQ(page->remainingSeconds(), 120);
    advance(10000);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rail->calls == 1; }, 2000));
    cubit->payWithDuroError();  // the answer: not there yet
    // Leaving the waiting panel asks first; "No, Wait" keeps the request.
    std::optional<QCoro::Task<bool>> leaving;
    leaving.emplace(page->confirmLeave());
    settle();
    click("cancelPaymentNo");
    EXPECT_EQ(rail->calls, 1);
    leaving.emplace(page->confirmLeave());
    settle();
    // The cancel itself is made to fail, to show that agreeing to leave is not enough to close the
    // panel.
    rail->answers = {failure("The request could not be cancelled")};
    click("cancelPaymentYes");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return rail->calls == 2; }, 2000));  // the cancel
    EXPECT_TRUE(page->isWaiting());  // the panel goes only once the request is cancelled
    cubit->payWithDuroError();
    cubit->payWithDuroExpired();
    // The counter rises only for a callback with true, so one means a single dismissal with that
    // value.
    EXPECT_EQ(dismissed, 1);  // the panel goes, not the payment page
    for (int i = 0; i < 3; ++i) advance(10000);
    // A condition that is never true just runs the event loop for 200 ms of real time. A late call
    // would show up in that time; without the wait, the count could be read too early.
    zt_testing::spinUntil([] { return false; }, 200);  // a check would have gone out by now
    EXPECT_EQ(rail->calls, 2);  // no check after the expiry
    delete page;
}

TEST_F(RailPagesTest, TheBankListIsAskedOnceShownWholeAndSearchedIgnoringCase) {
    QStringList chosen;
    // The callback fills a local list, so the page has to be used up within this test.
    SelectBankPage::navigate(root, [&chosen](const QString& id, const QString& name) { chosen << id + ":" + name; });
    auto* page = find<SelectBankPage>(QStringLiteral("selectBankPage"));
    ASSERT_NE(page, nullptr);
    // Typed before the list came: the list still shows whole.
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("selectBankSearch")), QStringLiteral("zen"));
    EXPECT_TRUE(page->shownBanks().empty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->shownBanks().size() == 3; }, 5000));
    // Counted after the early typing, which must not have caused a second request.
    EXPECT_EQ(requestsTo("getBankUSSDPaymentBanks"), 1u);
    // Compared as text, so the order of the keys and the explicit nulls matter as much as the
    // values.
    EXPECT_EQ(lastBodyTo("getBankUSSDPaymentBanks").dump(),
              std::string(R"({"businessName":"tavoro","latitude":null,"longitude":null,"accuracy":null,"appBuildVersion":null})"));
    shoot("select_bank.png");
    // "bank plc" finds two of the three banks whatever their case, and an empty search brings the
    // whole list back after a narrower one. "Demo" must stay last: it leaves the single row that
    // is tapped below.
    const struct {
        const char* typed;
        std::size_t shown;
    } searches[] = {{"ZEN", 1}, {"bank plc", 2}, {"", 3}, {"nobank", 0}, {"Demo", 1}};
    for (const auto& s : searches) {
        page->search(QString::fromLatin1(s.typed));
        EXPECT_EQ(page->shownBanks().size(), s.shown) << s.typed;
    }
    // The old rows have to be gone before counting, or the search for "bankRow" could find them as
    // well.
    settle();
    auto rows = page->findChildren<QPushButton*>(QStringLiteral("bankRow"));
    ASSERT_EQ(rows.size(), 1);
    QTest::mouseClick(rows.front(), Qt::LeftButton);
    settle();
    EXPECT_EQ(chosen, QStringList({"B1:Demo Bank"}));
    // Choosing a bank closes the list: after the settle no page of that name is left.
    EXPECT_EQ(find<SelectBankPage>(QStringLiteral("selectBankPage")), nullptr);
}

// The payment page's other openers: the USSD tender chooses its bank, starts
// on the simulator's rail and opens the pending page with that bank; a
// send-to-POS tender starts in the cloud and opens the cloud page, whose
// paid answer becomes the page's tender.
TEST_F(RailPagesTest, TheUssdAndSendToPosTendersOpenTheirPagesFromThePaymentPage) {
    auto* payment = openPaymentPage(400);
    // The tests that tap a USSD or Duro tender switch to a split payment first; the amount stays
    // the full balance, as no tender has been taken yet.
    payment->payType()->setValue(zt_widgets::PayType::split);
    payment->handlePaymentTap(mode("PAYMENT_VODEVEVAZAZA", 52, "USSD"));
    settle();
    auto* banks = find<SelectBankPage>(QStringLiteral("selectBankPage"));
    ASSERT_NE(banks, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banks->shownBanks().size() == 3; }, 5000));
    settle();
    // Lower case against "Zenith Bank Plc", leaving one row, so the tap is sure to choose the bank
    // whose ID is B3.
    banks->search(QStringLiteral("zenith"));
    settle();
    auto rows = banks->findChildren<QPushButton*>(QStringLiteral("bankRow"));
    ASSERT_EQ(rows.size(), 1);
    QTest::mouseClick(rows.front(), Qt::LeftButton);
    currentName = QStringLiteral("pendingPaymentStatusPage");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topIs(currentName); }, 5000)) << snacks.join('|').toStdString();
    // The ID of the tapped row must travel into the start request, not just its name onto the next
    // page.
    EXPECT_EQ(lastBodyTo("secured/initiateBankUSSDPayment").value("bankPublicId", ""), std::string("B3"));
    EXPECT_EQ(text("pendingAccountLabel"), QString("USSD Code"));
    EXPECT_TRUE(text("pendingAccount").startsWith("*737*000*"));
    EXPECT_EQ(text("pendingBank"), QString("Zenith Bank Plc"));
    // Left by the system back: asked, cancelled on the rail, then closed.
    QTest::keyClick(find<QWidget>(currentName), Qt::Key_Escape);
    settle();
    click("cancelPaymentYes");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !topIs(currentName); }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(requestsTo("secured/cancelPaymentRequest"), 1u);
    // The cancelled request left no tender, so the full 400 is still open for the second half of
    // the test.
    EXPECT_TRUE(payment->tenders().empty());

    // With no pending answers to give, the first check already finds the payment made, and one tap
    // on the check button is enough.
    office->state().terminalPendingPolls = 0;
    payment->handlePaymentTap(mode("PAYMENT_SEND_TO_POS", 54, "Send to POS"));
    settle();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; }));
    // The tender is accepted in the embedded sheet first; the cloud page opens only after the
    // terminal request has started.
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    currentName = QStringLiteral("cloudPaymentPage");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topIs(currentName); }, 5000)) << snacks.join('|').toStdString();
    click("cloudCheckStatus");
    // One tender for the whole total closes the payment page with it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return finished; }, 5000)) << snacks.join('|').toStdString();
    const auto success = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(success.payments.size(), 1u);
    EXPECT_DOUBLE_EQ(success.payments.front().amount, 400);
}

// Each start of Duro is a request to the customer's account: a double tap on
// Proceed, and a tap again while the first request is on its way (the back
// office slow to answer), send the customer one request.
TEST_F(RailPagesTest, ADoubleTapOnDurosProceedSendsTheCustomerOneRequest) {
    // Only the first request is held back, for 800 ms of real time, which keeps it on its way
    // while the later taps land. A second request would be answered without delay and show in the
    // count.
    office->addFault(backoffice_sim::Fault::parse(QStringLiteral("POST tavoro/tavoro-merchant-api/secured/initiatePayWithDuroPayment=delay:800"))
                         ->forNext(1));
    auto* payment = openPaymentPage(250);
    payment->payType()->setValue(zt_widgets::PayType::split);
    payment->handlePaymentTap(mode("PAYMENT_DURO", 53, "Pay with Duro"));
    settle();
    // A guarded pointer turns null if the panel is destroyed, and the wait below tests it before
    // use.
    QPointer<PayWithDuroPage> duro = find<PayWithDuroPage>(QStringLiteral("payWithDuroPage"));
    ASSERT_NE(duro, nullptr);
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("duroAccountId")), QStringLiteral("ada@duro"));
    auto* proceed = find<QPushButton>(QStringLiteral("duroProceed"));
    ASSERT_NE(proceed, nullptr);
    QTest::mouseClick(proceed, Qt::LeftButton);
    // No settle between the two taps, so the second meets the button before events posted by the
    // first have been handled.
    QTest::mouseClick(proceed, Qt::LeftButton);
    settle();
    // The settle may have replaced the button, so it is looked up again. It is tapped a third time
    // only if still visible and enabled; hiding or disabling it is an equally good way to keep to
    // one request.
    proceed = find<QPushButton>(QStringLiteral("duroProceed"));
    if (proceed && proceed->isVisible() && proceed->isEnabled()) QTest::mouseClick(proceed, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return duro && duro->isWaiting(); }, 5000)) << snacks.join('|').toStdString();
    settle();
    EXPECT_EQ(requestsTo("secured/initiatePayWithDuroPayment"), 1u) << "the customer was asked more than once";
}

// A Duro start the back office refused asked nothing of the customer: the
// cashier's next Proceed sends the request, once.
TEST_F(RailPagesTest, ARefusedDuroStartCanBeProceededAgain) {
    // The fault is spent on the first request, so the second Proceed reaches a working back
    // office.
    office->addFault(backoffice_sim::Fault::parse(QStringLiteral("POST tavoro/tavoro-merchant-api/secured/initiatePayWithDuroPayment=status:503"))
                         ->forNext(1));
    auto* payment = openPaymentPage(250);
    payment->payType()->setValue(zt_widgets::PayType::split);
    payment->handlePaymentTap(mode("PAYMENT_DURO", 53, "Pay with Duro"));
    settle();
    QPointer<PayWithDuroPage> duro = find<PayWithDuroPage>(QStringLiteral("payWithDuroPage"));
    ASSERT_NE(duro, nullptr);
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("duroAccountId")), QStringLiteral("ada@duro"));
    click("duroProceed");
    // Both conditions are needed: before the request is counted the bloc may be idle because
    // nothing has started, and after it the refusal may still be on its way.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return requestsTo("secured/initiatePayWithDuroPayment") == 1 &&
               !std::holds_alternative<zt_payment::PaymentLoading>(payment->bloc()->state());
    }, 5000));
    settle();
    // The panel may be drawn again with the failure; the one shown now.
    if (!duro) duro = find<PayWithDuroPage>(QStringLiteral("payWithDuroPage"));
    ASSERT_TRUE(duro && !duro->isWaiting()) << snacks.join('|').toStdString();
    // A redrawn panel may have an empty field. Typing into one that kept its text would send
    // "ada@duroada@duro".
    if (find<QLineEdit>(QStringLiteral("duroAccountId"))->text().isEmpty()) {
        QTest::keyClicks(find<QLineEdit>(QStringLiteral("duroAccountId")), QStringLiteral("ada@duro"));
    }
    click("duroProceed");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return duro && duro->isWaiting(); }, 5000)) << snacks.join('|').toStdString();
    // The refused start and the accepted one; a repeat made by the program itself would bring a
    // third.
    EXPECT_EQ(requestsTo("secured/initiatePayWithDuroPayment"), 2u);
}

// A double tap on a bank of the USSD list: one request on the rail, one
// page following it.
TEST_F(RailPagesTest, ADoubleTapOnABankStartsOneUssdRequest) {
    auto* payment = openPaymentPage(400);
    payment->payType()->setValue(zt_widgets::PayType::split);
    payment->handlePaymentTap(mode("PAYMENT_VODEVEVAZAZA", 52, "USSD"));
    settle();
    auto* banks = find<SelectBankPage>(QStringLiteral("selectBankPage"));
    ASSERT_NE(banks, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return banks->shownBanks().size() == 3; }, 5000));
    settle();
    // The first tap may close the list and destroy the row, so the pointer is guarded and the
    // second tap is made only if the row is still there and visible.
    QPointer<QPushButton> row = banks->findChildren<QPushButton*>(QStringLiteral("bankRow")).front();
    QTest::mouseClick(row, Qt::LeftButton);
    if (row && row->isVisible()) QTest::mouseClick(row, Qt::LeftButton);
    currentName = QStringLiteral("pendingPaymentStatusPage");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topIs(currentName); }, 5000)) << snacks.join('|').toStdString();
    settle();
    // Counted once the pending page is on top and events have settled, so a second start made by
    // the other tap has had its chance to appear.
    EXPECT_EQ(requestsTo("secured/initiateBankUSSDPayment"), 1u) << "the bank was asked twice";
    int following = 0;
    // Looks through the whole tree, since a second page could lie beneath the top one. Only
    // visible pages count, so a hidden one does not fail the test.
    for (QWidget* page : navigator->findChildren<QWidget*>(currentName)) following += page->isVisible() ? 1 : 0;
    EXPECT_EQ(following, 1);
}
