// The payment page as a cashier drives it, over the simulator's terminals and
// rails on loopback and a real database file: keys pressed while another page
// is in front, a void the terminal leaves waiting, pushed voucher and credit
// note pages, the request's own modes, a paid bank transfer's removal, and a
// card paid and voided end to end on the network device.

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QLineEdit>
#include <QRadioButton>

#include "rail_pages_fixture.h"
#include "rodi/app/ui/apply_loyalty/loyalty_list_page.h"
#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/external_payment_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/payment/payment_widget.h"

using namespace rodi;
using namespace rodi::testing;
using zt_testing::await;
using zt_testing::spinUntil;

namespace {

constexpr qint64 kGuardsNow = 1'765'879'200'001;

class PaymentGuardRoad : public RailPagesFixture {
protected:
    void SetUp() override {
        RailPagesFixture::SetUp();
        storeModes({{40, "PAYMENT_CASH", "Cash"}, {41, "PAYMENT_CARD", "Card"}, {56, "PAYMENT_VOUCHER", "Voucher"},
                    {57, "PAYMENT_CREDIT_NOTE", "Credit Note"}});
    }

    // The store's card on its terminal: "NETWORK_CLOUD" or "WORLDLINE_CLOUD".
    void cardTerminal(const char* aggregator) {
        await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
            {{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", aggregator},
             {"aggregatorID", "MID-1"}, {"aggregatorID2", "POS-1"}, {"aggregatorID3", "token"}, {"aggregatorID4", "IMEI-1"},
             {"aggregatorID5", "SALE"}, {"aggregatorProvider", "X"}, {"isActive", true}})}));
    }

    QCoro::Task<void> payOn(zt_core::PaymentRequest request, PaymentPageServices services) {
        result = co_await PaymentPage::navigate(root, request, {}, &customer, services);
        finished = true;
    }
    // Opens the page at the window's width and waits for its modes and terminals.
    PaymentPage* openAt(int width, zt_core::PaymentRequest request) {
        navigator->resize(width, 800);
        settle();
        paying.emplace(payOn(std::move(request), pageServices(kGuardsNow, blocServices())));
        PaymentPage* page = nullptr;
        const bool up = spinUntil([&] {
            page = find<PaymentPage>(QStringLiteral("paymentPage"));
            return page && page->paymentView() && page->paymentView()->isLoaded();
        }, 8000);
        EXPECT_TRUE(up) << "the payment page never loaded its modes";
        spinUntil([&] { return false; }, 100);  // the configurations' read
        settle();
        return up ? page : nullptr;
    }
    static zt_core::PaymentRequest saleOf(double total, QStringList ids = {}) {
        zt_core::PaymentRequest request;
        request.amountDetail = zt_core::AmountDetail::amount(total);
        request.paymentIds = std::move(ids);
        return request;
    }
    // The tiles the page offers, by title, as the cashier sees them.
    QStringList tileTitles() const {
        QStringList titles;
        auto* page = find<PaymentPage>(QStringLiteral("paymentPage"));
        if (!page) return titles;
        for (auto* label : page->findChildren<QLabel*>(QStringLiteral("tileTitle")))
            if (label->isVisible()) titles << label->text();
        titles.sort();
        return titles;
    }
    void tapTile(const QString& title) {
        settle();
        auto* page = find<PaymentPage>(QStringLiteral("paymentPage"));
        ASSERT_NE(page, nullptr);
        for (auto* label : page->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() != title || !label->isVisible()) continue;
            QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
            settle();
            return;
        }
        ADD_FAILURE() << "no tile " << title.toStdString();
    }
    // Keys pressed as on the keyboard, to whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::ShiftModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : navigator;
        QTest::keyClick(target, key, modifiers);
        settle();
    }
    // The embedded accept sheet's amount typed, then its Accept clicked.
    void acceptEmbedded(PaymentPage* page, const char* amount = nullptr) {
        settle();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->embeddedSheet() != nullptr; })) << "no accept sheet beside the modes";
        if (amount) {
            auto* field = qobject_cast<QLineEdit*>(page->embeddedSheet()->amountField());
            ASSERT_NE(field, nullptr);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, QString::fromLatin1(amount));
        }
        QTest::mouseClick(page->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        settle();
    }
    ExternalPaymentPage* terminalPage() const {
        auto* page = find<ExternalPaymentPage>(QStringLiteral("externalPaymentPage"));
        return page && page->isVisible() ? page : nullptr;
    }
    // From the terminal page's start to the card in the terminal's hands.
    ExternalPaymentPage* startOnTerminal() {
        ExternalPaymentPage* terminal = nullptr;
        EXPECT_TRUE(spinUntil([&] { return (terminal = terminalPage()) != nullptr; }, 5000)) << snacks.join('|').toStdString();
        if (!terminal) return nullptr;
        click("externalAccept");
        EXPECT_TRUE(spinUntil([&] { return terminal->isAuthorizationView(); }, 5000)) << snacks.join('|').toStdString();
        return terminal;
    }
    // The terminal's polls every 3 s until it answers; a poll answered
    // "pending" leaves `done` false, so each poll gets a window, not a guard.
    void pollTerminalUntil(zt_testing::ConditionRef done) {
        for (int poll = 0; poll < 6 && !done(); ++poll) {
            advance(3000);
            zt_testing::spinWithin(done, 1500);
        }
    }
    std::size_t posts(const char* path) const { return office->requests("POST", QString::fromLatin1(path)).size(); }
    QStringList tenderRows() const {
        QStringList rows;
        auto* page = find<PaymentPage>(QStringLiteral("paymentPage"));
        if (!page) return rows;
        for (QWidget* row : page->findChildren<QWidget*>(QStringLiteral("tenderRow"))) {
            if (!row->isVisible()) continue;
            QStringList texts;
            for (QLabel* label : row->findChildren<QLabel*>()) texts << label->text();
            rows << texts.join(' ');
        }
        return rows;
    }
    void removeTender(int index) {
        auto* page = find<PaymentPage>(QStringLiteral("paymentPage"));
        ASSERT_NE(page, nullptr);
        QList<QWidget*> buttons;
        for (QWidget* button : page->findChildren<QWidget*>(QStringLiteral("removeAmount")))
            if (button->isVisible()) buttons << button;
        ASSERT_LT(index, buttons.size());
        QTest::mouseClick(buttons[index], Qt::LeftButton);
        settle();
    }

    cart::SelectedCustomerCubit customer;
    std::optional<QCoro::Task<void>> paying;
    QVariant result;
    bool finished = false;
};

}  // namespace

// With the terminal page in front, the payment page's keys do nothing: the
// cash shortcut and the accept shortcut would otherwise close the sale as
// cash while the card runs on. The terminal's approval then pays the sale.
TEST_F(PaymentGuardRoad, KeysForTheHiddenPageDoNothingAndTheTerminalsCardPaysTheSale) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), false);
    cardTerminal("NETWORK_CLOUD");
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 1});
    auto* page = openAt(1280, saleOf(250));
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->paymentConfigs().empty());
    page->setFocus();
    settle();
    press(Qt::Key_4);  // "split_payment" reaches the page while it is in front
    EXPECT_EQ(page->payType()->value(), zt_widgets::PayType::split);
    press(Qt::Key_4);
    EXPECT_EQ(page->payType()->value(), zt_widgets::PayType::full);

    tapTile(QStringLiteral("Card"));
    acceptEmbedded(page);
    ExternalPaymentPage* terminal = startOnTerminal();
    ASSERT_NE(terminal, nullptr);
    terminal->setFocus();
    settle();
    ASSERT_FALSE(zt_core::isTextFieldFocused());
    press(Qt::Key_1);  // "pay_cash"
    press(Qt::Key_A);  // "accept_payment"
    press(Qt::Key_4);  // "split_payment"
    EXPECT_TRUE(page->tenders().empty());
    EXPECT_FALSE(finished) << "the sale closed while the terminal held the card";
    EXPECT_EQ(page->currentPayment()->key, QString("PAYMENT_CARD"));
    EXPECT_EQ(page->payType()->value(), zt_widgets::PayType::full);
    shoot("payment_guard_terminal_in_front.png");

    pollTerminalUntil([&] { return finished; });
    ASSERT_TRUE(finished) << snacks.join('|').toStdString();
    ASSERT_TRUE(result.canConvert<zt_payment::ZTPaymentSuccess>());
    const auto paid = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(paid.payments.size(), 1u);
    EXPECT_EQ(paid.payments.front().paymentType, QString("PAYMENT_CARD"));
    EXPECT_DOUBLE_EQ(paid.payments.front().amount, 250);
    EXPECT_EQ(posts("v1/merchant/3/networkGenericSalesTransaction"), 1u);
    EXPECT_GE(posts("v1/merchant/3/networkGetTransactionStatus"), 2u);
}

// A removed card whose void the terminal answers "pending": the status dialog
// dismissed, cash is taken and recorded (the card stays, marked waiting, and
// the due is right); asked again later, the confirmed void removes the card.
TEST_F(PaymentGuardRoad, AVoidLeftWaitingNeverSwallowsTheNextTenderAndRemovesItsOwnCardWhenConfirmed) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), false);
    cardTerminal("WORLDLINE_CLOUD");
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    auto* page = openAt(1280, saleOf(500));
    ASSERT_NE(page, nullptr);
    page->setFocus();
    press(Qt::Key_4);  // split
    tapTile(QStringLiteral("Card"));
    acceptEmbedded(page, "200");
    ASSERT_NE(startOnTerminal(), nullptr);
    pollTerminalUntil([&] { return page->tenders().size() == 1; });
    ASSERT_EQ(page->tenders().size(), 1u) << snacks.join('|').toStdString();
    EXPECT_EQ(page->remainingMinor(), 30000);

    removeTender(0);
    ASSERT_TRUE(spinUntil([&] { return find<QWidget>(QStringLiteral("paymentStatusDialog")) != nullptr; }, 5000))
        << snacks.join('|').toStdString();
    EXPECT_EQ(posts("v1/merchant/3/worldlineVoidTransaction"), 1u);
    shoot("payment_guard_void_pending.png");
    QTest::keyClick(find<QWidget>(QStringLiteral("paymentStatusDialog")), Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return page->acceptsInput(); }, 3000)) << "the dismissed dialog still in front";
    settle();

    tapTile(QStringLiteral("Cash"));
    acceptEmbedded(page, "300");
    ASSERT_TRUE(spinUntil([&] { return page->tenders().size() == 2; }, 5000)) << snacks.join('|').toStdString();
    EXPECT_TRUE(page->voidWaits(page->tenders().front()));
    EXPECT_EQ(page->tenders().back()->payment.key, QString("PAYMENT_CASH"));
    EXPECT_EQ(page->remainingMinor(), 0);
    const QStringList rows = tenderRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("(void waiting)"))) << rows.join('|').toStdString();
    shoot("payment_guard_void_waiting_and_cash.png");
    // The sale does not close on money whose void may still go through.
    click("confirmPaymentButton");
    EXPECT_FALSE(finished);

    const std::size_t checksBefore = posts("v1/merchant/3/worldlineStatusCheckTransaction");
    removeTender(0);
    ASSERT_TRUE(spinUntil([&] { return page->tenders().size() == 1; }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(page->tenders().front()->payment.key, QString("PAYMENT_CASH"));
    EXPECT_EQ(page->remainingMinor(), 20000);
    EXPECT_EQ(posts("v1/merchant/3/worldlineStatusCheckTransaction"), checksBefore + 1);
    EXPECT_EQ(posts("v1/merchant/3/worldlineVoidTransaction"), 1u) << "the waiting void is asked about, not sent again";
}

// On a narrow window the voucher and credit-note pages are pushed: each closes
// with its result, and the same voucher or credit note is never taken twice.
TEST_F(PaymentGuardRoad, APushedVoucherPaysOnceAndTheSameCreditNoteIsRefusedASecondTime) {
    preferences->putInt(QStringLiteral("enableVoucherValidationAtStore"), 1);
    zt_core::SelectedCustomer anna;
    anna.id = 1;
    anna.firstName = QStringLiteral("Anna Demo");
    anna.phone = QStringLiteral("9800000001");
    customer.emitState(anna);
    auto* page = openAt(700, saleOf(800));
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->isLargeLayout());
    page->setFocus();
    press(Qt::Key_4);  // split
    tapTile(QStringLiteral("Voucher"));
    auto* voucher = find<QWidget>(QStringLiteral("voucherPaymentPage"));
    ASSERT_TRUE(spinUntil([&] { return (voucher = find<QWidget>(QStringLiteral("voucherPaymentPage"))) != nullptr; }, 3000));
    auto* code = voucher->findChild<QLineEdit*>();
    ASSERT_NE(code, nullptr);
    QTest::keyClicks(code, QStringLiteral("GV-500"));
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return page->tenders().size() == 1; }, 5000)) << snacks.join('|').toStdString();
    ASSERT_TRUE(spinUntil([&] { return find<QWidget>(QStringLiteral("voucherPaymentPage")) == nullptr; }, 3000))
        << "the pushed voucher page stays after its tender";
    EXPECT_DOUBLE_EQ(page->tenders().front()->acceptModel.amount(), 500);
    EXPECT_EQ(page->remainingMinor(), 30000);
    shoot("payment_guard_voucher_once.png");

    // The customer's first credit note taken, then chosen again on a second
    // opening of its page: refused with a message, the tenders as they were.
    qint64 dueAfterNote = 0;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tapTile(QStringLiteral("Credit Note"));
        QWidget* notes = nullptr;
        QRadioButton* first = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            notes = find<QWidget>(QStringLiteral("creditNotePage"));
            if (!notes) return false;
            for (auto* radio : notes->findChildren<QRadioButton*>())
                if (radio->objectName().startsWith(QStringLiteral("creditNoteRow_")) && radio->isVisible()) first = radio;
            return first != nullptr;
        }, 5000)) << snacks.join('|').toStdString();
        QTest::mouseClick(first, Qt::LeftButton);
        settle();
        auto* action = notes->findChild<QWidget*>(QStringLiteral("creditNoteAction"));
        ASSERT_NE(action, nullptr);
        QTest::mouseClick(action, Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return find<QWidget>(QStringLiteral("creditNotePage")) == nullptr; }, 3000))
            << "the pushed credit-note page stays after its result";
        settle();
        ASSERT_EQ(page->tenders().size(), 2u);
        if (round == 0) {
            dueAfterNote = page->remainingMinor();
            EXPECT_LT(dueAfterNote, 30000);
            continue;
        }
        EXPECT_EQ(page->remainingMinor(), dueAfterNote);
        const QString id = *page->tenders().back()->acceptModel.creditNoteId();
        EXPECT_TRUE(snacked(QStringLiteral("Credit note %1 is already among the payments").arg(id)))
            << snacks.join('|').toStdString();
    }
}

// The page offers the modes its request names, and a refund only those of
// the sale it pays back.
TEST_F(PaymentGuardRoad, TheRequestsPaymentIdsDecideTheModesOffered) {
    storeModes({{55, "PAYMENT_UPI", "UPI"}});
    const struct {
        const char* name;
        zt_core::PaymentRequest request;
        QStringList tiles;
    } cases[] = {
        {"a sale naming only cash", saleOf(120, {QStringLiteral("PAYMENT_CASH")}), {QStringLiteral("Cash")}},
        {"a refund of cash and card",
         [] {
             auto refund = saleOf(120, {QStringLiteral("PAYMENT_CASH"), QStringLiteral("PAYMENT_CARD")});
             refund.transactionType = QStringLiteral("voidPayment");
             refund.paymentSplits = std::vector<zt_core::PaymentSplit>{{QStringLiteral("PAYMENT_CASH"), {}, {}, 60},
                                                                        {QStringLiteral("PAYMENT_CARD"), {}, {}, 60}};
             return refund;
         }(),
         {QStringLiteral("Card"), QStringLiteral("Cash")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = openAt(1280, c.request);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(spinUntil([&] { return tileTitles() == c.tiles; }, 3000)) << tileTitles().join('|').toStdString();
        zt_core::AppNavigator::pop(page);
        ASSERT_TRUE(spinUntil([&] { return finished; }, 3000));
        finished = false;
        settle();
    }
}

// A paid bank transfer is returned through a refund: removing it starts no
// new transfer and keeps the tender.
TEST_F(PaymentGuardRoad, RemovingAPaidBankTransferSendsNoNewTransfer) {
    office->state().tavoroPendingChecks = 0;
    storeModes({{59, "PAYMENT_BANK_XFER", "Bank Transfer"}});
    auto* page = openAt(1280, saleOf(800, {QStringLiteral("PAYMENT_BANK_XFER"), QStringLiteral("PAYMENT_CASH")}));
    ASSERT_NE(page, nullptr);
    page->setFocus();
    press(Qt::Key_4);  // split
    tapTile(QStringLiteral("Bank Transfer"));
    acceptEmbedded(page, "300");
    ASSERT_TRUE(spinUntil([&] { return find<QWidget>(QStringLiteral("pendingPaymentStatusPage")) != nullptr; }, 5000))
        << snacks.join('|').toStdString();
    EXPECT_FALSE(page->acceptsInput()) << "the rail page owns the taps while it follows the transfer";
    click("pendingCheckPayment");
    ASSERT_TRUE(spinUntil([&] { return page->tenders().size() == 1; }, 5000)) << snacks.join('|').toStdString();
    ASSERT_TRUE(spinUntil([&] { return page->acceptsInput(); }, 3000));
    const std::size_t transfers = requestsTo("secured/initiateBankTransferPayment");
    EXPECT_EQ(transfers, 1u);

    removeTender(0);
    EXPECT_EQ(requestsTo("secured/initiateBankTransferPayment"), transfers);
    EXPECT_EQ(page->tenders().size(), 1u);
    EXPECT_TRUE(snacked(QStringLiteral("A paid Bank Transfer payment cannot be removed; it is returned through a refund.")))
        << snacks.join('|').toStdString();
}

// The card paid on the network device and then paid back by a refund's void
// on the same device, each through the page's tiles and the terminal's own
// requests in the simulator's recorder.
TEST_F(PaymentGuardRoad, ACardIsPaidAndVoidedEndToEndOnTheNetworkDevice) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), false);
    cardTerminal("NETWORK_CLOUD");
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    auto* page = openAt(1280, saleOf(180));
    ASSERT_NE(page, nullptr);
    tapTile(QStringLiteral("Card"));
    acceptEmbedded(page);
    ASSERT_NE(startOnTerminal(), nullptr);
    pollTerminalUntil([&] { return finished; });
    ASSERT_TRUE(finished) << snacks.join('|').toStdString();
    const auto sale = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(sale.payments.size(), 1u);
    const zt_core::OrderPayment card = sale.payments.front();
    EXPECT_EQ(card.paymentType, QString("PAYMENT_CARD"));
    const auto started = office->requests("POST", QStringLiteral("v1/merchant/3/networkGenericSalesTransaction"));
    ASSERT_EQ(started.size(), 1u);
    const QString reference = card.referenceId.isEmpty() ? card.transactionID : card.referenceId;
    ASSERT_FALSE(reference.isEmpty());

    finished = false;
    auto refund = saleOf(180, {QStringLiteral("PAYMENT_CARD")});
    refund.transactionType = QStringLiteral("voidPayment");
    refund.paymentSplits = std::vector<zt_core::PaymentSplit>{{QStringLiteral("PAYMENT_CARD"), reference, card.transactionID, 180}};
    page = openAt(1280, refund);
    ASSERT_NE(page, nullptr);
    tapTile(QStringLiteral("Card"));
    acceptEmbedded(page);
    ASSERT_TRUE(spinUntil([&] { return finished; }, 8000)) << snacks.join('|').toStdString();
    const auto voids = office->requests("POST", QStringLiteral("v1/merchant/3/networkVoidGenericTransaction"));
    ASSERT_EQ(voids.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(voids.front().body.toStdString())["orderID"], reference.toStdString());
    const auto paidBack = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(paidBack.payments.size(), 1u);
    EXPECT_EQ(paidBack.payments.front().paymentType, QString("PAYMENT_CARD"));
    EXPECT_DOUBLE_EQ(paidBack.payments.front().amount, 180);
}

// The store's points taken as a tender: the loyalty list beside the modes,
// the code the customer was sent, part of the sale paid in points and the
// rest in cash; the points used go back with the payment for the order.
TEST_F(PaymentGuardRoad, ALoyaltyRedemptionPaysPartOfTheSaleAndCarriesItsPoints) {
    office->state().loyaltyMode = QStringLiteral("PAYMENT");
    storeModes({{58, "PAYMENT_LOYALTY", "Loyalty"}});
    zt_core::SelectedCustomer anna;
    anna.id = 1;
    anna.firstName = QStringLiteral("Anna Demo");
    anna.phone = QStringLiteral("9800000001");
    customer.emitState(anna);
    auto* page = openAt(1280, saleOf(400));
    ASSERT_NE(page, nullptr);
    tapTile(QStringLiteral("Loyalty"));
    LoyaltyListPage* loyalty = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        loyalty = find<LoyaltyListPage>(QStringLiteral("loyaltyListPage"));
        return loyalty && loyalty->findChild<QWidget*>(QStringLiteral("loyaltyQuick_0"));
    }, 5000)) << snacks.join('|').toStdString();
    QTest::keyClicks(loyalty->pointsField(), QStringLiteral("300"));
    auto* redeem = loyalty->findChild<QWidget*>(QStringLiteral("loyaltyRedeemNow"));
    ASSERT_NE(redeem, nullptr);
    QTest::mouseClick(redeem, Qt::LeftButton);
    QWidget* otp = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (otp = find<QWidget>(QStringLiteral("otpDialog"))) != nullptr; }, 5000))
        << snacks.join('|').toStdString();
    for (int i = 0; i < 6; ++i) {
        auto* box = otp->findChild<QLineEdit*>(QStringLiteral("otpBox_%1").arg(i));
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("482913").mid(i, 1));
    }
    ASSERT_TRUE(spinUntil([&] { return page->tenders().size() == 1; }, 5000)) << snacks.join('|').toStdString();
    EXPECT_EQ(page->tenders().front()->payment.key, QString("PAYMENT_LOYALTY"));
    EXPECT_DOUBLE_EQ(page->tenders().front()->acceptModel.amount(), 150);
    EXPECT_EQ(page->remainingMinor(), 25000);
    shoot("payment_loyalty_tender.png");

    tapTile(QStringLiteral("Cash"));
    acceptEmbedded(page);
    ASSERT_TRUE(spinUntil([&] { return page->tenders().size() == 2; }, 5000)) << snacks.join('|').toStdString();
    click("confirmPaymentButton");
    ASSERT_TRUE(spinUntil([&] { return finished; }, 5000)) << snacks.join('|').toStdString();
    const auto paid = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(paid.payments.size(), 2u);
    EXPECT_EQ(paid.loyaltyId, std::optional<qint64>(7));
    EXPECT_EQ(paid.loyaltyPoints, std::optional<double>(300));
}

// A refund of a sale paid part by card on the store's cloud terminal and part
// in cash: the card part goes back as one upload the terminal runs under a
// reference of its own, followed on the terminal's page; the cash part is
// paid at the counter and reaches no terminal.
TEST_F(PaymentGuardRoad, ASplitRefundSendsOnlyItsCardPartToTheCloudTerminal) {
    preferences->putBool(QStringLiteral("enable_payment_recovery"), false);
    preferences->putString(QStringLiteral("user_name"), QStringLiteral("asha"));
    const auto& demo = office->state().data;
    await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
        {{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", "PINELABS-CLOUD"},
         {"aggregatorID", demo.pineLabsMerchantId().toStdString()},
         {"aggregatorID2", demo.pineLabsStorePosCode().toStdString()},
         {"aggregatorID3", demo.pineLabsSecurityToken().toStdString()}, {"aggregatorID4", demo.pineLabsImei().toStdString()},
         {"aggregatorID5", ""}, {"aggregatorProvider", "PINELABS"}, {"isActive", true}})}));
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    // As the refund page builds it: the first payment's reference on the request.
    auto refund = saleOf(180, {QStringLiteral("PAYMENT_CARD"), QStringLiteral("PAYMENT_CASH")});
    refund.transactionType = QStringLiteral("voidPayment");
    refund.referenceID = QStringLiteral("880011");
    refund.paymentSplits = std::vector<zt_core::PaymentSplit>{{QStringLiteral("PAYMENT_CARD"), QStringLiteral("880011"), {}, 100},
                                                               {QStringLiteral("PAYMENT_CASH"), {}, {}, 80}};
    const QString upload = QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction");
    auto* page = openAt(1280, refund);
    ASSERT_NE(page, nullptr);
    tapTile(QStringLiteral("Card"));
    acceptEmbedded(page, "100");
    ASSERT_TRUE(spinUntil([&] { return terminalPage() != nullptr; }, 5000)) << snacks.join('|').toStdString();
    pollTerminalUntil([&] { return page->tenders().size() == 1; });
    ASSERT_EQ(page->tenders().size(), 1u) << snacks.join('|').toStdString();
    ASSERT_TRUE(spinUntil([&] { return terminalPage() == nullptr; }, 3000));
    EXPECT_EQ(office->requests("POST", upload).size(), 1u);

    tapTile(QStringLiteral("Cash"));
    acceptEmbedded(page, "80");
    ASSERT_TRUE(spinUntil([&] { return page->tenders().size() == 2 || terminalPage() != nullptr; }, 5000))
        << snacks.join('|').toStdString();
    EXPECT_EQ(terminalPage(), nullptr) << "the cash part opened a terminal page";
    EXPECT_EQ(office->requests("POST", upload).size(), 1u) << "one terminal refund, of the card part";
    ASSERT_EQ(page->tenders().size(), 2u);
    click("confirmPaymentButton");
    ASSERT_TRUE(spinUntil([&] { return finished; }, 5000)) << snacks.join('|').toStdString();
    const auto paidBack = result.value<zt_payment::ZTPaymentSuccess>();
    ASSERT_EQ(paidBack.payments.size(), 2u);
    EXPECT_EQ(paidBack.payments[0].paymentType, QString("PAYMENT_CARD"));
    EXPECT_DOUBLE_EQ(paidBack.payments[0].amount, 100);
    EXPECT_EQ(paidBack.payments[1].paymentType, QString("PAYMENT_CASH"));
    EXPECT_DOUBLE_EQ(paidBack.payments[1].amount, 80);
}
