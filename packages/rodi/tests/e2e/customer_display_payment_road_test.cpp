// A whole payment as the customer sees it beside a real sale: the till
// against the simulator on a real database file, the display the program's
// own window process. A catalogue customer's loyalty balance loads and the
// points are chosen, then given up with Escape; a customer form given up
// half-typed, then a new customer added while the display mirrors the form;
// the bill of 450.50 is paid 300 in cash and 150.50 by card on the network
// terminal, by keyboard; the success is held until the next sale.
// The states the window received, fed to a window in this process, give the
// texts the customer reads and the pictures
// "customer_display_road_<screen>_<width>.png".

#include "customer_display_road_window.h"
#include "retail_road_fixture.h"

#include <QCheckBox>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_customer_screens.h"
#include "rodi/app/secondary/customer_display/cfd_payment_screens.h"
#include "rodi/app/ui/apply_loyalty/loyalty_list_page.h"
#include "rodi/app/ui/customer/add/add_customer_page.h"
#include "rodi/app/ui/customer/add/customer_form_sections.h"
#include "rodi/app/ui/payment/external_payment_page.h"
#include "rodi/domain/customer_display/customer_display_host.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_widgets/payment/payable_amount_banner.h"
#include "zt_widgets/tests/widgets_fixture.h"

using rodi_road::CustomerDisplayRoadWindow;

namespace {

qint64 cents(double value) { return zt_core::toMinorUnits(value); }

// The screen a window in this process shows for a state the till sent.
template <typename Screen>
Screen* cfdRoadScreen(rodi::CfdApp& app, const rodi::CustomerDisplayStatePtr& state) {
    app.setState(state);
    zt_testing::spinUntil([&] { return app.fade() == nullptr; });
    return qobject_cast<Screen*>(app.currentScreen());
}

}  // namespace

TEST_F(RetailRoadFaultTest, TheCustomerFollowsTheirLoyaltyTheirFormAndASplitPaymentByKeyboardToTheHeldSuccess) {
    CustomerDisplayRoadWindow window;
    // Switched on as the hub's switch does it: the store's name and currency come with it.
    zt_testing::await(rodi::setCustomerDisplayEnabled(true, window.display));
    ASSERT_TRUE(window.shows("welcome"));
    // The card goes to the store's network terminal on the simulator.
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs(
        {zt_core::PaymentConfigDTO::fromJson({{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"},
                                              {"paymentAggregator", "NETWORK_CLOUD"}, {"aggregatorID", "MID-1"},
                                              {"aggregatorID2", "POS-1"}, {"aggregatorID3", "token"},
                                              {"aggregatorID4", "IMEI-1"}, {"aggregatorID5", "SALE"},
                                              {"aggregatorProvider", "X"}, {"isActive", true}})}));
    // What the customer reads, drawn from the states the window received.
    std::vector<std::pair<QString, rodi::CustomerDisplayStatePtr>> seen;
    rodi::CfdApp reader;
    reader.resize(1280, 800);
    reader.show();
    // Keys as on the keyboard, to whatever has the focus: the till's
    // shortcuts are Ctrl+Shift and a key.
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::ShiftModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(scope);
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    };
    // Tab until a control the test names has the focus; false when it never does.
    const auto tabUntil = [&](const std::function<bool(QWidget*)>& wanted) {
        for (int i = 0; i < 40; ++i) {
            if (QWidget* focused = QApplication::focusWidget(); focused && wanted(focused)) return true;
            press(Qt::Key_Tab, Qt::NoModifier);
        }
        return QApplication::focusWidget() && wanted(QApplication::focusWidget());
    };
    const auto tabTo = [&](const QString& objectName) {
        return tabUntil([&](QWidget* focused) { return focused->objectName() == objectName; });
    };

    // 1. The lunch box (400 and 12 % tax) and the untaxed bag (2.50) scanned: 450.50.
    rodi::BillingPage* page = openTill();
    auto& holders = page->pageState().holders();
    QLineEdit* search = page->scaffold()->searchField()->lineEdit();
    // A person types 200 ms a key (faster reads as a scanner's code).
    const auto typeKeys = [&](QWidget* field, const QString& text) {
        for (QChar c : text) {
            QTest::keyClick(field, c.toLatin1());
            scanNow += 200;
        }
    };
    roadWedge(search, QStringLiteral("779006"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return holders.cart().getCartItems().size() == 1; })) << roadTrace();
    roadWedge(search, QStringLiteral("779007"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cents(holders.calculateCart().state().amountDetail.total()) == 45050; }))
        << holders.calculateCart().state().amountDetail.total() << "\n" << roadTrace();
    EXPECT_EQ(cents(holders.calculateCart().state().amountDetail.totalTax()), 4800) << "12 % of the box";
    ASSERT_TRUE(window.shows("cart"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return cents(window.display.cartTotal()) == 45050; }));

    // 2. A catalogue customer's loyalty: the balance loading (the back office
    // slow to answer), then the points, then what the cashier types to redeem.
    ASSERT_TRUE(office->addFault(QStringLiteral("* v1/**=delay:1500")));
    const zt_core::CustomerPhoneAndName member{QStringLiteral("9800000001"), QStringLiteral("Anna Demo")};
    zt_logging::runGuarded(rodi::LoyaltyListPage::navigate(page, member, true));
    rodi::LoyaltyListPage* loyalty = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (loyalty = roadShownNamed<rodi::LoyaltyListPage>(QStringLiteral("loyaltyListPage"))) != nullptr; }))
        << roadTrace();
    ASSERT_TRUE(window.shows("loyalty"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.loyalty() && window.display.loyalty()->loading; }));
    seen.emplace_back(QStringLiteral("loyalty_loading"), window.display.state());
    auto* loadingScreen = cfdRoadScreen<rodi::CfdLoyaltyScreen>(reader, window.display.state());
    ASSERT_NE(loadingScreen, nullptr);
    EXPECT_TRUE(loadingScreen->loading());
    EXPECT_EQ(loadingScreen->points(), "") << "nothing but the loading block";
    office->clearFaults();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loyalty->findChild<QPushButton*>(QStringLiteral("loyaltyQuick_2")) != nullptr; }, 15000))
        << roadTrace();
    // The page may tell the display it has stopped loading before the balance's
    // answer is in: the points are awaited, not read at the first such state.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return window.display.loyalty() && !window.display.loyalty()->loading &&
               window.display.loyalty()->availablePoints > 0;
    }));
    EXPECT_EQ(window.display.loyalty()->availablePoints, 1000);
    loyalty->pointsField()->setFocus();
    typeKeys(loyalty->pointsField(), QStringLiteral("300"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.loyalty()->pointsToRedeem == 300; }));
    ASSERT_TRUE(window.shows("loyalty"));
    seen.emplace_back(QStringLiteral("loyalty"), window.display.state());
    auto* balance = cfdRoadScreen<rodi::CfdLoyaltyScreen>(reader, window.display.state());
    ASSERT_NE(balance, nullptr);
    EXPECT_FALSE(balance->loading());
    EXPECT_EQ(balance->points(), "1000");
    EXPECT_EQ(balance->redeeming(), "300 pts  =  ₹150.00") << "1 point is worth 0.50";
    EXPECT_EQ(balance->header()->label(), "TOTAL");
    EXPECT_EQ(balance->header()->amount(), "₹ 450.50");
    // Not redeemed after all: the cashier backs out with Escape and the cart comes back.
    QPointer<rodi::LoyaltyListPage> leaving = loyalty;
    press(Qt::Key_Escape, Qt::NoModifier);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !leaving || !leaving->isVisible(); })) << "Escape closes the page";
    ASSERT_TRUE(window.shows("cart"));
    EXPECT_EQ(cents(holders.calculateCart().state().amountDetail.total()), 45050) << "nothing redeemed";

    // 3. A new customer: the form mirrored as the cashier types, the consent
    // ticked, then made on the back office with "createSingleCustomerApp".
    // A first try given up with Escape: the display leaves the half-typed form.
    page->setFocus();
    press(Qt::Key_C);  // "add_customer"
    QPointer<rodi::AddCustomerPage> givenUp;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (givenUp = roadShownNamed<rodi::AddCustomerPage>(QStringLiteral("addCustomerPage"))) != nullptr; }))
        << roadTrace();
    ASSERT_TRUE(window.shows("customerForm"));
    auto* firstName = givenUp->customerForm()->findChild<QLineEdit*>(QStringLiteral("fullName"));
    ASSERT_NE(firstName, nullptr);
    firstName->setFocus();
    typeKeys(firstName, QStringLiteral("Mee"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.customerForm() && window.display.customerForm()->name == "Mee"; }));
    press(Qt::Key_Escape, Qt::NoModifier);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !givenUp || !givenUp->isVisible(); })) << "Escape closes the page";
    ASSERT_TRUE(window.shows("cart"));
    EXPECT_FALSE(window.display.customerForm()) << "the half-typed name is gone from the display";
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/createSingleCustomerApp")).empty());
    settle(200);

    page->setFocus();
    press(Qt::Key_C);  // "add_customer"
    rodi::AddCustomerPage* adding = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (adding = roadShownNamed<rodi::AddCustomerPage>(QStringLiteral("addCustomerPage"))) != nullptr; }))
        << roadTrace();
    ASSERT_TRUE(window.shows("customerForm")) << "the empty form as soon as the page is up";
    QWidget* form = adding->customerForm();
    auto* name = form->findChild<QLineEdit*>(QStringLiteral("fullName"));
    auto* phone = form->findChild<QLineEdit*>(QStringLiteral("customerPhone"));
    ASSERT_TRUE(name && phone);
    name->setFocus();
    typeKeys(name, QStringLiteral("Meera"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.customerForm() && window.display.customerForm()->name == "Meera"; }));
    typeKeys(name, QStringLiteral(" Iyer"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.customerForm()->name == "Meera Iyer"; }));
    EXPECT_TRUE(window.display.customerForm()->phone.isEmpty()) << "field by field";
    phone->setFocus();
    typeKeys(phone, QStringLiteral("9876500044"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.customerForm()->phone == "9876500044"; }));
    EXPECT_FALSE(window.display.customerForm()->consentChecked);
    auto* consent = form->findChild<QCheckBox*>(QStringLiteral("consentCheckBox"));
    ASSERT_NE(consent, nullptr);
    QTest::mouseClick(consent, Qt::LeftButton, {}, QPoint(8, consent->height() / 2));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.customerForm()->consentChecked; }));
    ASSERT_TRUE(window.shows("customerForm"));
    seen.emplace_back(QStringLiteral("customer_form"), window.display.state());
    auto* mirror = cfdRoadScreen<rodi::CfdCustomerFormScreen>(reader, window.display.state());
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->nameField()->shown(), "Meera Iyer");
    EXPECT_TRUE(mirror->nameField()->dotShown());
    EXPECT_EQ(mirror->phoneField()->shown(), QStringLiteral("+%1  9876500044").arg(window.display.customerForm()->phoneCode))
        << "the country's code before the number";
    EXPECT_TRUE(mirror->consent()->checked());
    EXPECT_EQ(mirror->consent()->text(), rodi::cfdConsentText(true, window.display.brand().storeName));
    QTest::mouseClick(adding->findChild<QPushButton*>(QStringLiteral("saveCustomerButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !office->requests("POST", QStringLiteral("v1/merchant/*/createSingleCustomerApp")).empty(); }, 15000))
        << roadTrace();
    const auto created = office->requests("POST", QStringLiteral("v1/merchant/*/createSingleCustomerApp"));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(zt_core::Json::parse(created[0].body.toStdString())["phone"], "9876500044");
    ASSERT_TRUE(window.shows("cart")) << "the page gone, the display leaves the form";

    // 4. The payment, by keyboard only: split, cash 300, card 150.50.
    page->setFocus();
    press(Qt::Key_P);  // "open_payment"
    rodi::PaymentPage* payment = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        payment = roadShown<rodi::PaymentPage>();
        return payment && payment->paymentView() && payment->paymentView()->isLoaded();
    })) << roadTrace();
    ASSERT_TRUE(window.shows("payment"));
    EXPECT_EQ(cents(window.display.amountDue()), 45050);
    seen.emplace_back(QStringLiteral("payment"), window.display.state());
    auto* modes = cfdRoadScreen<rodi::CfdPaymentScreen>(reader, window.display.state());
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->header()->amount(), "₹ 450.50");
    QStringList offered;
    for (auto* tile : modes->findChildren<rodi::CfdPaymentTile*>()) offered << tile->name();
    EXPECT_TRUE(offered.contains("Cash") && offered.contains("Card")) << offered.join('|').toStdString();
    settle(100);
    payment->setFocus();
    press(Qt::Key_4);  // "split_payment"
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->payType()->value() == zt_widgets::PayType::split; }));

    // Cash by its key: a key's choice is not told to the display, which
    // keeps the modes until the tender is taken.
    press(Qt::Key_1);  // "pay_cash"
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() != nullptr; })) << roadTrace();
    EXPECT_EQ(window.display.screen(), rodi::CfdScreen::payment);
    auto* amount = payment->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
    ASSERT_NE(amount, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == amount; })) << "the amount takes the keys";
    QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
    typeKeys(amount, QStringLiteral("300"));
    QTest::keyClick(amount, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->tenders().size() == 1; })) << roadTrace();
    EXPECT_EQ(payment->remainingMinor(), 15050);
    ASSERT_TRUE(window.shows("paymentConfirm"));
    EXPECT_EQ(window.display.collected().size(), 1u);
    EXPECT_EQ(cents(window.display.amountDue()), 15050) << "what is still to pay";

    // The terminal's status checks wait on these timers while the card is taken.
    auto terminalTimers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    zt_widgets::setUiTimersForTesting(terminalTimers);
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 1});
    // The card's tile reached by Tab (the tiles are one stop) and the arrows,
    // taken with Space as a tap: the customer sees what is being paid with.
    const auto onCardTile = [] {
        QWidget* focused = QApplication::focusWidget();
        auto* title = focused && focused->objectName() == QLatin1String("paymentTypeTile")
                          ? focused->findChild<QLabel*>(QStringLiteral("tileTitle"))
                          : nullptr;
        return title && title->text() == QLatin1String("Card");
    };
    ASSERT_TRUE(tabTo(QStringLiteral("paymentTypeTile"))) << "the tiles are reached by Tab";
    for (int i = 0; i < 8 && !onCardTile(); ++i) press(Qt::Key_Right, Qt::NoModifier);
    ASSERT_TRUE(onCardTile()) << "the arrows reach the card's tile";
    press(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return payment->embeddedSheet() && payment->currentPayment() && payment->currentPayment()->key == QLatin1String("PAYMENT_CARD"); }))
        << roadTrace();
    ASSERT_TRUE(window.shows("paymentSelected"));
    ASSERT_TRUE(window.display.selected());
    EXPECT_EQ(window.display.selected()->rawKey, "PAYMENT_CARD");
    EXPECT_EQ(window.display.selected()->displayName, "Card");
    seen.emplace_back(QStringLiteral("payment_selected"), window.display.state());
    auto* paying = cfdRoadScreen<rodi::CfdPaymentSelectedScreen>(reader, window.display.state());
    ASSERT_NE(paying, nullptr);
    EXPECT_EQ(paying->card()->name(), "Card");
    EXPECT_EQ(paying->amount(), "₹ 150.50") << "what is still to pay";
    amount = payment->embeddedSheet()->findChild<QLineEdit*>(QStringLiteral("payableAmountField"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == amount; }));
    QTest::keyClick(amount, Qt::Key_A, Qt::ControlModifier);
    typeKeys(amount, QStringLiteral("150.50"));
    QTest::keyClick(amount, Qt::Key_Return);
    rodi::ExternalPaymentPage* terminal = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return (terminal = roadShownNamed<rodi::ExternalPaymentPage>(QStringLiteral("externalPaymentPage"))) != nullptr;
    })) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->findChild<QAbstractButton*>(QStringLiteral("externalAccept")) != nullptr; }));
    settle(100);
    ASSERT_TRUE(tabTo(QStringLiteral("externalAccept"))) << "the terminal's start is reached by Tab";
    press(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return terminal->isAuthorizationView(); })) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (terminalTimers->pendingCount() > 0) terminalTimers->advance(3000);
        return payment->tenders().size() == 2;
    }, 20000)) << roadTrace();
    zt_widgets::setUiTimersForTesting(nullptr);
    EXPECT_FALSE(office->requests("POST", QStringLiteral("v1/merchant/*/networkGenericSalesTransaction")).empty())
        << "the card went to the network terminal";
    EXPECT_EQ(payment->remainingMinor(), 0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return window.display.collected().size() == 2; }));
    ASSERT_TRUE(window.shows("paymentConfirm"));
    EXPECT_EQ(cents(window.display.collected()[0].amount), 30000);
    EXPECT_EQ(cents(window.display.collected()[1].amount), 15050);
    seen.emplace_back(QStringLiteral("payment_confirm"), window.display.state());
    auto* collected = cfdRoadScreen<rodi::CfdPaymentConfirmScreen>(reader, window.display.state());
    ASSERT_NE(collected, nullptr);
    ASSERT_EQ(collected->rows().size(), 2);
    EXPECT_EQ(collected->rows()[0]->amount(), "₹ 300.00");
    EXPECT_EQ(collected->rows()[1]->amount(), "₹ 150.50");
    EXPECT_EQ(collected->total(), "₹ 450.50");
    EXPECT_EQ(collected->findChild<QLabel*>(QStringLiteral("cfdConfirmAwaiting"))->text(), "Awaiting confirmation…");

    // 5. Confirmed by keyboard: the sale saved, "Paid ₹ 450.50" on the display.
    settle(200);
    ASSERT_TRUE(tabTo(QStringLiteral("confirmPaymentButton"))) << roadTrace();
    press(Qt::Key_Space, Qt::NoModifier);
    ASSERT_TRUE(roadWaitSaved(holders.createOrder())) << roadSaveFailure(holders.createOrder());
    ASSERT_TRUE(window.shows("success"));
    EXPECT_TRUE(window.display.isSuccessLatched());
    ASSERT_TRUE(window.display.paidAmount());
    EXPECT_EQ(cents(*window.display.paidAmount()), 45050);
    seen.emplace_back(QStringLiteral("success"), window.display.state());
    auto* success = cfdRoadScreen<rodi::CfdSuccessScreen>(reader, window.display.state());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->texts(), QStringList({"Payment Successful", "Paid ₹ 450.50", "Thank you for your visit"}));

    // Held while the till clears the sale behind it and the cart speaks again.
    auto* done = roadWaitFor<rodi::OrderSuccessPage>(20000);
    ASSERT_NE(done, nullptr) << roadTrace();
    window.display.pushCart({{QStringLiteral("Late line"), 1, 10, 10, {}, {}}}, 10);
    settle(300);
    EXPECT_EQ(window.display.screen(), rodi::CfdScreen::success);
    EXPECT_EQ(window.lastReceived(), "success") << "the window still holds the success";
    // The next sale ("new_sale") sends the display back to its welcome.
    done->setFocus();
    press(Qt::Key_N);
    ASSERT_TRUE(window.shows("welcome")) << roadTrace();
    EXPECT_FALSE(window.display.isSuccessLatched());

    // The customer's name and phone reach the display only: none of the
    // window's lines carries them.
    for (const QString& line : window.everything) {
        EXPECT_FALSE(line.contains("Meera") || line.contains("9876500044") || line.contains("Anna")) << line.toStdString();
    }

    // The pictures: each screen as the customer saw it, at two widths; the
    // success at a 300 px shortest side too.
    for (const QSize size : {QSize(1280, 800), QSize(800, 500), QSize(480, 300)}) {
        rodi::CfdApp picture;
        picture.resize(size);
        picture.show();
        for (const auto& [screen, state] : seen) {
            if (size.height() == 300 && screen != QLatin1String("success")) continue;
            picture.setState(state);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return picture.fade() == nullptr; }));
            zt_testing::spinFor(60);
            EXPECT_TRUE(picture.grab().save(
                screenshotPath(QStringLiteral("customer_display_road_%1_%2.png").arg(screen).arg(size.width()))));
        }
    }
}
