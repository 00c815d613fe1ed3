// A failed card sale's "Cancel & Refund" on the store's cloud terminal, the
// till SIGKILLed while it follows the refund's own upload: no page and no
// holder lives on, only the file. At the next start the open refund is
// known: the recovery asks the terminal about that refund (approved while
// the till was down), the payment shows refunded, and Start New Order
// leaves nothing booked and nothing to send; the card is refunded once.
// The till runs as a process of its own on the signed-in terminal's files;
// the simulator, its terminal and its faults stay in this process.

#include <QDirIterator>

#include <gtest/gtest.h>

#include "../ui/killed_till_run.h"
#include "../ui/terminal_card_support.h"
#include "retail_road_fixture.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "zt_sync/download/sync_steps.h"

using namespace rodi;
using rodi_testing::KilledTillRun;

namespace {

const char* const kOpenRefundOffice = "ZT_OPEN_REFUND_OFFICE";
const char* const kOpenRefundSocket = "ZT_OPEN_REFUND_OFFICE_WS";
const char* const kOpenRefundFirst = "ZT_OPEN_REFUND_FIRST";
const QString kRefundUpload = QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction");

qint64 countInTill(const QString& query) {
    auto counting = zt_database::DbHelper::instance().db()->run(
        [query](SQLite::Database& db) { return static_cast<qint64>(db.execAndGet(query.toStdString()).getInt64()); });
    return zt_testing::await(std::move(counting));
}

}  // namespace

// The till process; skipped unless the road below started it.
class OpenRefundKilledTill : public RetailRoadTest {
protected:
    void SetUp() override {
        const QString files = KilledTillRun::childFolder();
        if (files.isEmpty() || !qEnvironmentVariableIsSet(kOpenRefundOffice)) {
            GTEST_SKIP() << "a till the open-refund road starts and kills";
        }
        till_ = true;
        startOnHandedOverFiles(files, qEnvironmentVariable(kOpenRefundOffice),
                               qEnvironmentVariableIntValue(kOpenRefundSocket));
    }
    void TearDown() override {
        if (till_) RetailRoadTest::TearDown();
    }
    QString shownText(const char* name) const {
        for (QLabel* label : scope->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) return label->text();
        }
        return QStringLiteral("<none>");
    }
    BillingPage* billingFromHome() {
        showProgramRoot(1280, 800);
        clock.advance(1000);
        if (!roadWaitRoute(QStringLiteral("/dashboard"), 60000)) return nullptr;
        QWidget* tile = roadWaitNamed("homeTileBilling", 30000);
        if (!tile) return nullptr;
        QTest::mouseClick(tile, Qt::LeftButton);
        BillingPage* page = nullptr;
        zt_testing::spinUntil([&] {
            page = roadShown<BillingPage>();
            return page && std::holds_alternative<BillingProductResult>(page->pageState().holders().products().state());
        }, 60000);
        return page;
    }
    bool till_ = false;
};

TEST_F(OpenRefundKilledTill, FollowsTheRefundOrAsksAboutItAtTheNextStart) {
    BillingPage* billing = billingFromHome();
    ASSERT_NE(billing, nullptr) << roadTrace();
    if (qEnvironmentVariableIsSet(kOpenRefundFirst)) {
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool(
            QStringLiteral("enable_payment_recovery"), true);
        // A product sold by the piece at a price: one tap.
        qint64 id = 0;
        for (const zt_core::Product& p : *billing->pageState().holders().products().products()) {
            if (id == 0 && p.price > 0 && !p.hasModifier.value_or(false) && !p.isProductGroupEnabled.value_or(false) &&
                p.productType.value_or(QString()) != QLatin1String("BUNDLE")) {
                id = p.id;
            }
        }
        ProductTile* tile = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            for (ProductTile* t : billing->findChildren<ProductTile*>(QStringLiteral("productTile_%1").arg(id))) {
                if (t->isVisible()) tile = t;
            }
            return tile != nullptr;
        })) << id;
        QTest::mouseClick(tile, Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return billing->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
        billing->proceed();
        ASSERT_NE(rodi_test::startTerminalCard(scope), nullptr) << roadTrace();
        OrderCreationErrorDialog* dialog = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return (dialog = scope->findChild<OrderCreationErrorDialog*>()) != nullptr; }, 30000))
            << roadTrace();
        const QString orderId = dialog->flow().order()->orderID;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->flow().state() == DialogState::refundOption; }, 30000))
            << toString(dialog->flow().state()).toStdString();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel & Refund")), Qt::LeftButton);
        // The terminal took the refund; its checks have begun.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return countInTill(QStringLiteral("SELECT COUNT(*) FROM pending_payment_entity WHERE payment_provider = "
                                            "'OpenRefund'")) == 1;
        }, 30000)) << roadTrace();
        ASSERT_EQ(dialog->flow().state(), DialogState::refunding);
        roadShot(QStringLiteral("open_refund_kill_a_following"));
        ASSERT_TRUE(KilledTillRun::writeMarker(orderId));
        zt_testing::spinFor(600000);
        ADD_FAILURE() << "never killed";
        return;
    }
    // The next start: the recovery asks about the refund, which the terminal approved.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return shownText("recoveryTitle") == QLatin1String("Last Payment is Already Refunded."); }, 60000))
        << shownText("recoveryTitle").toStdString() << " / " << shownText("recoveryMessage").toStdString();
    roadShot(QStringLiteral("open_refund_kill_b_found"));
    roadClick("recoveryStartNew");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !billing->checkout().isRecoveryDialogOpen(); }, 15000)) << roadTrace();
    EXPECT_EQ(countInTill(QStringLiteral("SELECT COUNT(*) FROM pending_payment_entity")), 0);
    EXPECT_EQ(countInTill(QStringLiteral("SELECT COUNT(*) FROM order_entity")), 0);
    EXPECT_EQ(countInTill(QStringLiteral("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0")), 0);
}

class OpenRefundKillRoadTest : public RetailRoadTest {};

TEST_F(OpenRefundKillRoadTest, ARefundFollowedWhenTheTillIsKilledIsKnownAtTheNextStartAndNotRepeated) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    ASSERT_NE(openBillingThroughCounter(), nullptr) << roadTrace();
    // The store's cloud card terminal as the download stores it.
    zt_testing::await(zt_core::CoreDependencyInjection::locator().get<zt_sync::SyncPaymentConfig>()->call());
    closeRoot();
    QCoreApplication::processEvents();
    KilledTillRun till(QStringLiteral("OpenRefundKilledTill.*"),
                       {{QString::fromLatin1(kOpenRefundOffice), office->baseUrl().toString()},
                        {QString::fromLatin1(kOpenRefundSocket), QString::number(office->wsPort())}});
    // The closed terminal's files, as they are, are what the till starts from.
    QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QStringLiteral("-shm"))) continue;
        const QString target = till.file(QDir(folder.path()).relativeFilePath(path));
        QDir().mkpath(QFileInfo(target).path());
        ASSERT_TRUE(QFile::copy(path, target)) << path.toStdString();
    }
    // The sale's card approved, its post refused, its refund left open.
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    office->state().terminalScripts.push_back({QStringLiteral("never"), 0});
    office->addFault(QStringLiteral("POST v1/merchant/*/order=status:500"));
    ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kOpenRefundFirst), QStringLiteral("1")}}))
        << till.firstOutput();
    const QString orderId = till.markerText();
    ASSERT_TRUE(till.kill()) << till.firstOutput();
    office->clearFaults();
    ASSERT_EQ(office->requests("POST", kRefundUpload).size(), 2u) << "the sale's card and its refund";
    // While the till is down the terminal approves the refund.
    const QString refund = QStringLiteral("pinelabs:%1").arg(office->state().lastPineLabsReference);
    ASSERT_EQ(office->state().terminalPayments.count(refund), 1u);
    office->state().terminalPayments.at(refund).outcome = QStringLiteral("approved");

    ASSERT_EQ(till.runToEnd(), 0) << till.secondOutput();
    EXPECT_TRUE(office->state().orders.empty()) << "the refunded sale booked at the next start";
    EXPECT_EQ(office->requests("POST", kRefundUpload).size(), 2u) << "the card refunded a second time";
    EXPECT_EQ(office->state().terminalPayments.at(refund).status, QStringLiteral("success"));
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 1u)
        << "only the first post of " << orderId.toStdString() << ", refused";
}
