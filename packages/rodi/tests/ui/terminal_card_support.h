#pragma once

// A card paid on the back-office simulator's network card terminal from
// whatever screen opened the payment page: the store's terminal set up in
// the file, the payment page's services with the terminal's session, and
// the taps from the card tile to the terminal's authorisation view.

#include <memory>

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "rodi/app/ui/payment/accept_payment.h"
#include "rodi/app/ui/payment/external_payment_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/app/ui/payment/payment_view.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_payment/tests/payment_test_doubles.h"
#include "zt_testing/test_support.h"
#include "zt_widgets/tests/widgets_fixture.h"

namespace rodi_test {

// The retail store's card tender on its network terminal (account 41).
inline void storeTerminalCard() {
    auto payments = zt_core::CoreDependencyInjection::inject<zt_data_source::PaymentAndAccountRepository>();
    zt_testing::await(payments->insertAccountsFromNetwork({zt_core::AccountsInformationDTO::fromJson(
        {{"accountID", 41}, {"accountName", "Card Account"}, {"accountType", "PAYMENT_CARD"}})}));
    zt_testing::await(payments->insertPaymentsFromNetwork({zt_core::PaymentsDTO::fromJson(
        {{"accountID", 41}, {"key", "PAYMENT_CARD"}, {"printName", "Card"}, {"paymentsUIDisplayText", "Card"},
         {"isSystemIntegrated", 0}})}));
    zt_testing::await(payments->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
        {{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", "NETWORK_CLOUD"},
         {"aggregatorID", "MID-1"}, {"aggregatorID2", "POS-1"}, {"aggregatorID3", "token"}, {"aggregatorID4", "IMEI-1"},
         {"aggregatorID5", "SALE"}, {"aggregatorProvider", "X"}, {"isActive", true}})}));
}

// The terminal's status checks wait on these timers while the test lives.
struct SteppedTerminalTimers {
    SteppedTerminalTimers() { zt_widgets::setUiTimersForTesting(timers); }
    ~SteppedTerminalTimers() { zt_widgets::setUiTimersForTesting(nullptr); }
    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
};

// The program's payment services with the terminal's ids of store 11, device 7.
inline rodi::PaymentPageServices terminalPaymentServices() {
    rodi::PaymentPageServices s = rodi::PaymentPageServices::fromLocator();
    s.payment.session = std::make_shared<zt_payment::testing::StaticSession>();
    s.payment.delay = std::make_shared<zt_payment::testing::RecordedDelay>();
    return s;
}

// From the open payment page under `root` to the terminal waiting for the
// card: the card tile, its accept, the terminal page's start. None (with the
// failure recorded) when a step does not come.
inline rodi::ExternalPaymentPage* startTerminalCard(QWidget* root) {
    rodi::PaymentPage* payment = nullptr;
    if (!zt_testing::spinUntil([&] {
            payment = root->findChild<rodi::PaymentPage*>();
            return payment && payment->paymentView() && payment->paymentView()->isLoaded() &&
                   !payment->paymentConfigs().empty();
        }, 8000)) {
        ADD_FAILURE() << "no payment page with its terminal";
        return nullptr;
    }
    zt_testing::spinUntil([] { return false; }, 100);
    payment->handlePaymentTap(zt_core::Payment{41, QStringLiteral("Card"), QStringLiteral("PAYMENT_CARD"),
                                               QStringLiteral("Card"), false});
    zt_testing::spinUntil([] { return false; }, 100);
    if (!payment->embeddedSheet()) {
        ADD_FAILURE() << "no card sheet";
        return nullptr;
    }
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    rodi::ExternalPaymentPage* terminal = nullptr;
    if (!zt_testing::spinUntil([&] {
            terminal = root->findChild<rodi::ExternalPaymentPage*>(QStringLiteral("externalPaymentPage"));
            return terminal && terminal->isVisible();
        }, 5000)) {
        ADD_FAILURE() << "no terminal page";
        return nullptr;
    }
    QTest::mouseClick(terminal->findChild<QPushButton*>(QStringLiteral("externalAccept")), Qt::LeftButton);
    if (!zt_testing::spinUntil([&] { return terminal->isAuthorizationView(); }, 5000)) {
        ADD_FAILURE() << "the terminal never started";
        return nullptr;
    }
    return terminal;
}

}  // namespace rodi_test
