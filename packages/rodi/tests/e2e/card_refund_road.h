#pragma once

// A till on the store's cloud card terminal as the simulator runs it on
// loopback, with its status checks on hand-stepped timers: a card sale
// whose post fails brought to the failure dialog's "Cancel & Refund".

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include "../ui/terminal_card_support.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "retail_road_fixture.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_testing/manual_timers.h"
#include "zt_sync/download/sync_steps.h"

namespace rodi_test {

inline const QString kCloudUpload = QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction");
inline const QString kCloudStatus = QStringLiteral("terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus");

}  // namespace rodi_test

using rodi_test::kCloudStatus;
using rodi_test::kCloudUpload;

// A till on the store's cloud card terminal, brought to a failed card sale's
// "Cancel & Refund".
class CardRefundRoad : public RetailRoadFaultTest {
protected:
    void SetUp() override {
        RetailRoadFaultTest::SetUp();
        // The store's cloud card terminal as the download stores it.
        zt_testing::await(locate<zt_sync::SyncPaymentConfig>()->call());
        zt_widgets::setUiTimersForTesting(timers);
    }
    void TearDown() override {
        if (flowTimers) {
            rodi::OrderCreationErrorDialog::servicesHook() = [] { return rodi::OrderCreationErrorServices::fromLocator(); };
        }
        zt_widgets::setUiTimersForTesting(nullptr);
        RetailRoadFaultTest::TearDown();
    }
    // The failure dialog's own pauses moved by hand through `flowTimers`.
    void stepFlowTimersByHand() {
        flowTimers = std::make_shared<zt_testing::ManualTimers>();
        rodi::OrderCreationErrorDialog::servicesHook() = [t = flowTimers] {
            rodi::OrderCreationErrorServices services = rodi::OrderCreationErrorServices::fromLocator();
            services.timers = t;
            return services;
        };
    }
    rodi::OrderCreationErrorDialog* dialog() const { return scope->findChild<rodi::OrderCreationErrorDialog*>(); }
    // A card sale whose post fails, its card approved and the refund's own
    // upload scripted to end as `refundOutcome`, brought to "Cancel & Refund".
    void reachRefundOption(const char* refundOutcome, rodi::BillingPage*& page, QString& orderId) {
        office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
        office->state().terminalScripts.push_back({QString::fromLatin1(refundOutcome), 0});
        office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
        page = openTill();
        const qint64 id = page->pageState().holders().products().products()->front().id;
        QTest::mouseClick(page->findChild<rodi::ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil(
            [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
        page->proceed();
        ASSERT_NE(rodi_test::startTerminalCard(scope), nullptr) << roadTrace();
        orderId = page->pageState().holders().cart().orderId.value_or(QString());
        ASSERT_FALSE(orderId.isEmpty());
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            if (timers->pendingCount() > 0) timers->advance(3000);
            return dialog() != nullptr && dialog()->isVisible();
        }, 20000)) << roadTrace();
        EXPECT_TRUE(office->state().orders.empty());
        ASSERT_EQ(office->requests("POST", kCloudUpload).size(), 1u) << "the sale's card only";

        QTest::mouseClick(dialog()->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            if (flowTimers && flowTimers->armedCount() > 0) flowTimers->advance(std::chrono::milliseconds(3000));
            return dialog() && dialog()->flow().state() == rodi::DialogState::refundOption;
        }, 20000)) << (dialog() ? toString(dialog()->flow().state()).toStdString() : std::string("no dialog"));
    }
    int rowsOf(const QString& orderId) {
        return roadCount(
            QStringLiteral("SELECT COUNT(*) FROM order_entity WHERE order_i_d = '%1'").arg(orderId).toStdString());
    }
    int tasksOf(const QString& orderId) {
        return roadCount(QStringLiteral("SELECT COUNT(*) FROM sync_outbox_entity WHERE idempotency_key = '%1'")
                             .arg(orderId)
                             .toStdString());
    }
    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
    // The failure dialog's own pauses, when a test moves them by hand.
    std::shared_ptr<zt_testing::ManualTimers> flowTimers;
};

// A till whose open refunds the payment recovery asks about when billing
// opens again.
class OpenRefundRoad : public CardRefundRoad {
protected:
    void SetUp() override {
        CardRefundRoad::SetUp();
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool(
            QStringLiteral("enable_payment_recovery"), true);
        stepFlowTimersByHand();
    }
    QString shownText(const char* name) const {
        for (QLabel* label : scope->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) return label->text();
        }
        return QStringLiteral("<none>");
    }
    bool shownButton(const char* name) const {
        for (QPushButton* button : scope->findChildren<QPushButton*>(QString::fromLatin1(name))) {
            if (button->isVisible()) return true;
        }
        return false;
    }
    qint64 openRefundRows(const QString& orderId) {
        return roadCount(QStringLiteral("SELECT COUNT(*) FROM pending_payment_entity WHERE payment_provider = "
                                        "'OpenRefund' AND order_id = '%1'")
                             .arg(orderId)
                             .toStdString());
    }
};
