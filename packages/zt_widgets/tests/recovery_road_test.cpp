#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>

#include "tools/backoffice_sim/core/demo_data.h"
#include "widgets_fixture.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_core/models/sale/pine_labs_records.h"
#include "zt_core/models/sale/pine_labs_transaction_request.h"
#include "zt_core/models/sale/transaction.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/implementation/order_repository_impl.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/terminal_payment_repository.h"
#include "zt_data_source/tests/repository_fixture.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_network/data/network/api_service.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"
#include "zt_payment/presentation/blocs/recovery/pending_payment_recovery.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/cart/sample_sale.h"
#include "zt_testing/manual_timers.h"
#include "zt_widgets/payment_recovery/pending_payment_recovery_dialog.h"

using namespace zt_widgets;
using zt_payment::TxnResource;
using zt_testing::await;

namespace {

constexpr qint64 kStore = 11;
constexpr qint64 kDevice = 7;

class TerminalSession : public zt_payment::PaymentSessionIds {
public:
    std::optional<qint64> storeID() const override { return kStore; }
    std::optional<QString> deviceId() const override { return QString::number(kDevice); }
    std::optional<qint64> chainID() const override { return backoffice_sim::DemoData::kChainId; }
};

// A start after an interrupted network-card sale: the order queued as
// "Pending" in a real database file, the payment row beside it, and the
// sale itself finished on the back office's terminal. The payment holder's
// own check (the network device's adapter) and the recovery run over the
// simulator on loopback; every wait
// is on the manual element timers.
class RecoveryRoad : public zt_data_source::testing::RepositoryFixture {
protected:
    void SetUp() override {
        RepositoryFixture::SetUp();
        preferences->putBool(QStringLiteral("enable_payment_recovery"), true);
        preferences->putInt(QStringLiteral("lastOrderNumber"), 41);
        timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
        setUiTimersForTesting(timers);
        clock = std::make_shared<zt_testing::ManualTimers>(QDateTime::currentDateTime());
        engine = std::make_shared<zt_sync::SyncEngine>(lookUp<zt_database::SyncOutboxDao>(), clock->dateTimeClock(), clock);
        orders = std::make_shared<zt_data_source::OrderRepositoryImpl>(
            lookUp<zt_network::ApiService>(), lookUp<zt_database::HoldOrderDao>(), preferences, engine,
            []() -> QCoro::Task<bool> { co_return true; }, lookUp<zt_database::OrderDao>(),
            lookUp<zt_database::OrderItemDao>(), lookUp<zt_database::OrderTransactionDao>());
        await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
            {{"ID", 1}, {"storeID", kStore}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", "NETWORK_CLOUD"},
             {"aggregatorID", "MID-1"}, {"aggregatorID2", "POS-1"}, {"aggregatorID3", "token"},
             {"aggregatorID4", "IMEI-1"}, {"aggregatorID5", "SALE"}, {"aggregatorProvider", "X"}, {"isActive", true}})}));

        navigator = new zt_core::Navigator;
        navigator->resize(1280, 800);
        navigator->show();
        root = new QWidget;
        navigator->pushPage(root);
    }
    void TearDown() override {
        delete navigator;
        QApplication::processEvents();
        bloc.reset();
        orders.reset();
        engine.reset();
        setUiTimersForTesting(nullptr);
        RepositoryFixture::TearDown();
    }

    // The sale the terminal finished before the program stopped; its
    // reference is the pending row's.
    QString interruptedSale(const QString& orderId) {
        auto relay = lookUp<zt_data_source::NetworkDevicePaymentRepository>();
        zt_core::NetworkDeviceTransactionRequest sale;
        sale.storeID = kStore;
        sale.deviceID = kDevice;
        sale.orderID = orderId;
        sale.amount = QStringLiteral("25000");
        sale.transactionType = QStringLiteral("SALE");
        const QString reference = await(relay->initiateNetworkDeviceTransaction(backoffice_sim::DemoData::kChainId, sale)).sourceId;
        await(orders->createOrder(QString::number(kStore), zt_testing::sampleSale(orderId, 1, 1, QStringLiteral("Pending"))));
        await(lookUp<zt_database::PendingPaymentDao>()->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
            reference, QStringLiteral("card"), QStringLiteral("ExternalTerminalProviderType"), 250, orderId)));
        return reference;
    }

    // The start-up: the payment holder finds the row and checks it; the
    // recovery dialog follows its verdict.
    void start() {
        zt_payment::PendingPaymentRecoveryServices services = zt_payment::PendingPaymentRecoveryServices::fromLocator();
        services.payment.session = std::make_shared<TerminalSession>();
        services.payment.delay = uiTimersDelay();
        services.queue = engine;
        // The program's own factory: the network device's adapter, repository
        // and client against the back office's terminal.
        bloc = std::make_unique<zt_payment::PaymentBloc>(services.payment);
        const auto row = await(lookUp<zt_database::PendingPaymentDao>()->getAllPendingPayments()).back();
        recovery = new zt_payment::PendingPaymentRecovery(row, services);
        PendingPaymentRecoveryCallbacks callbacks;
        callbacks.onStartNewOrder = [this] { called.push_back("new order"); };
        callbacks.onFinished = [this] { called.push_back("finished"); };
        PendingPaymentRecoveryDialog::open(root, bloc.get(), recovery, callbacks);
        bloc->add(zt_payment::CheckPendingPaymentsEvent{});
        bloc->add(zt_payment::PollPendingPaymentStatusEvent{{}, row});
    }

    // Lets the loopback calls answer, stepping every due wait by its 3 s,
    // until the dialog shows the title.
    bool reaches(const QString& title) {
        QElapsedTimer spent;
        spent.start();
        while (text("recoveryTitle") != title && spent.elapsed() < 15000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 25);
            if (timers->pendingCount() > 0) timers->advance(3000);
        }
        return text("recoveryTitle") == title;
    }
    QString text(const char* name) {
        auto* label = navigator->findChild<QLabel*>(name);
        return label ? label->text() : QString("<none>");
    }
    void click(const char* name) {
        auto* button = navigator->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // "Refund Payment", then the confirmation's own button.
    void refundAndConfirm() {
        click("recoveryRefund");
        QApplication::processEvents();
        QPushButton* confirm = nullptr;
        for (auto* b : navigator->findChildren<QPushButton*>()) {
            if (b->property("ztRole").toString() == "confirmConfirm") confirm = b;
        }
        ASSERT_NE(confirm, nullptr);
        QTest::mouseClick(confirm, Qt::LeftButton);
    }
    std::size_t calls(const char* route) const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/") + route).size();
    }
    bool pendingRowLeft() { return !await(lookUp<zt_database::PendingPaymentDao>()->getAllPendingPayments()).empty(); }
    std::optional<zt_database::SyncOutboxRecord> task(const QString& id) {
        return await(lookUp<zt_database::SyncOutboxDao>()->getByIdempotencyKey(id));
    }
    void shoot(const char* file) {
        navigator->grab().save(QCoreApplication::applicationDirPath() + "/screenshots/" + file);
    }

    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers;
    std::shared_ptr<zt_testing::ManualTimers> clock;
    std::shared_ptr<zt_sync::SyncEngine> engine;
    std::shared_ptr<zt_data_source::OrderRepositoryImpl> orders;
    std::unique_ptr<zt_payment::PaymentBloc> bloc;
    zt_payment::PendingPaymentRecovery* recovery = nullptr;
    zt_core::Navigator* navigator = nullptr;
    QWidget* root = nullptr;
    std::vector<QString> called;
};

}  // namespace

TEST_F(RecoveryRoad, ConfirmingPostsTheOrderOnceAndMovesTheCounters) {
    interruptedSale(QStringLiteral("ORD-0042"));
    start();
    ASSERT_TRUE(reaches("Payment Verified")) << text("recoveryTitle").toStdString() << " / "
                                             << text("recoveryMessage").toStdString();
    // Two open answers, each followed by a 3 s wait stepped on the element timers, then the finished sale.
    EXPECT_EQ(calls("networkGetTransactionStatus"), 3u);
    shoot("recovery_road_verified.png");

    click("recoveryConfirm");
    ASSERT_TRUE(reaches("Order Finalized")) << text("recoveryMessage").toStdString();
    EXPECT_EQ(text("recoveryMessage"), "Order created successfully on the server!");
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 1u);
    ASSERT_EQ(office->state().orders.count(QStringLiteral("ORD-0042")), 1u);
    EXPECT_EQ(office->state().orders.at(QStringLiteral("ORD-0042")).body.value("paymentStatus", ""), "Paid");
    EXPECT_EQ(preferences->getInt(QStringLiteral("lastOrderNumber")), 42);
    EXPECT_EQ(preferences->getString(QStringLiteral("lastOrderID")), QString("ORD-0042"));
    EXPECT_FALSE(pendingRowLeft());
    ASSERT_TRUE(task(QStringLiteral("ORD-0042")).has_value());
    EXPECT_EQ(task(QStringLiteral("ORD-0042"))->isSynced, true);
    shoot("recovery_road_finalized.png");

    click("recoveryOk");
    QApplication::processEvents();
    EXPECT_EQ(called, (std::vector<QString>{"finished"}));  // the caller closes the dialog
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 1u);
}

TEST_F(RecoveryRoad, ANetworkCardRefundVoidsPollsAndEndsRefunded) {
    const QString reference = interruptedSale(QStringLiteral("ORD-0043"));
    start();
    ASSERT_TRUE(reaches("Payment Verified"));
    const std::size_t statusBefore = calls("networkGetTransactionStatus");

    refundAndConfirm();

    ASSERT_TRUE(reaches("Refund Successful")) << text("recoveryMessage").toStdString();
    EXPECT_EQ(text("recoveryMessage"), "Refund processed successfully. The payment amount has been voided/refunded.");
    EXPECT_EQ(calls("networkVoidGenericTransaction"), 1u);
    // One 3 s wait, then the terminal reports the void.
    EXPECT_EQ(calls("networkGetTransactionStatus") - statusBefore, 1u);
    EXPECT_EQ(office->state().terminalPayments.at("network:" + reference).status, QString("voided"));
    EXPECT_FALSE(pendingRowLeft());
    shoot("recovery_road_refunded.png");

    // Starting afresh clears the refunded order, and its queued task is never sent as paid.
    click("recoveryStartNew");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !called.empty(); }, 15000));
    EXPECT_EQ(called, (std::vector<QString>{"new order"}));
    ASSERT_TRUE(task(QStringLiteral("ORD-0043")).has_value());
    EXPECT_EQ(task(QStringLiteral("ORD-0043"))->isSynced, true);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 0u);
    EXPECT_EQ(office->state().orders.count(QStringLiteral("ORD-0043")), 0u);
}

// The confirmation's post is refused, so the sale waits queued as paid; the
// cashier refunds it instead and presses Escape while the void is verified.
// The refund withdrew the queued sale before the void went out: neither the
// running outbox nor the next start (a new outbox over the same file)
// books it, and the pending row stays for the terminal to be asked again.
TEST_F(RecoveryRoad, EscapeDuringARefundAndTheNextStartBookNothing) {
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    const QString reference = interruptedSale(QStringLiteral("ORD-0044"));
    start();
    ASSERT_TRUE(reaches("Payment Verified"));
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/order"), 500,
                                                   R"({"message":"Service paused"})"));
    click("recoveryConfirm");
    ASSERT_TRUE(reaches("Order Finalization Failed")) << text("recoveryMessage").toStdString();
    ASSERT_TRUE(task(QStringLiteral("ORD-0044")).has_value());
    EXPECT_FALSE(task(QStringLiteral("ORD-0044"))->isSynced) << "queued as paid";
    const std::size_t posts = office->requests("POST", QStringLiteral("v1/merchant/*/order")).size();
    office->clearFaults();

    refundAndConfirm();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return calls("networkVoidGenericTransaction") == 1; }, 15000));
    EXPECT_TRUE(task(QStringLiteral("ORD-0044"))->isSynced) << "withdrawn before the void";
    auto* dialog = navigator->findChild<PendingPaymentRecoveryDialog*>();
    ASSERT_NE(dialog, nullptr);
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator->findChild<PendingPaymentRecoveryDialog*>() == nullptr; },
                                      5000))
        << "Escape closes the dialog while the void is verified";
    for (int i = 0; i < 5; ++i) {
        if (timers->pendingCount() > 0) timers->advance(3000);
        QCoreApplication::processEvents();
    }
    await(engine->flush());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), posts);
    EXPECT_EQ(office->state().orders.count(QStringLiteral("ORD-0044")), 0u);
    EXPECT_EQ(office->state().terminalPayments.at("network:" + reference).status, QString("voided"));

    zt_sync::SyncEngine nextStart(lookUp<zt_database::SyncOutboxDao>(), clock->dateTimeClock(), clock);
    zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
    await(nextStart.flush());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), posts);
    EXPECT_EQ(office->state().orders.count(QStringLiteral("ORD-0044")), 0u);
    EXPECT_TRUE(pendingRowLeft()) << "the terminal is asked again at the next recovery";
}

namespace {

const QString kCloudUpload = QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction");
const QString kCloudStatus = QStringLiteral("terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus");

struct CloudRefundCase {
    const char* name;
    const char* refundOutcome;  // how the terminal ends the refund's own upload
    const char* title;
    const char* said;           // in the dialog's message
    bool paymentKept;           // the pending row stays for the cashier's choice
};

void PrintTo(const CloudRefundCase& c, std::ostream* os) { *os << c.name; }

const CloudRefundCase kCloudRefundCases[] = {
    {"approved", "approved", "Refund Successful", "voided/refunded", false},
    {"declined", "declined", "Refund Failed", "TXN DECLINED", true},
};

}  // namespace

// A start after an interrupted card sale on the store's cloud terminal: the
// terminal takes the refund as a new upload answered "started" under a
// reference of its own, and only that reference's status says how it ended.
class CloudRecoveryRoad : public RecoveryRoad {
protected:
    void SetUp() override {
        RecoveryRoad::SetUp();
        preferences->putString(QStringLiteral("user_name"), QStringLiteral("cashier"));
        const backoffice_sim::DemoData demo;
        await(lookUp<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs({zt_core::PaymentConfigDTO::fromJson(
            {{"ID", 1}, {"storeID", kStore}, {"paymentMode", "PAYMENT_CARD"}, {"paymentAggregator", "PINELABS-CLOUD"},
             {"aggregatorID", demo.pineLabsMerchantId().toStdString()},
             {"aggregatorID2", demo.pineLabsStorePosCode().toStdString()},
             {"aggregatorID3", demo.pineLabsSecurityToken().toStdString()},
             {"aggregatorID4", demo.pineLabsImei().toStdString()}, {"isActive", true}})}));
    }
    // The card sale the cloud terminal approved before the program stopped.
    QString interruptedCloudSale(const QString& orderId) {
        const backoffice_sim::DemoData demo;
        const auto request = zt_core::PineLabsTransactionRequest::pineLabsVoidPaymentRequest(
            QStringLiteral("1"), demo.pineLabsImei(), demo.pineLabsMerchantId(), demo.pineLabsStorePosCode(),
            demo.pineLabsSecurityToken(), 25000, orderId, QStringLiteral("cashier"));
        const QString reference = QString::number(
            await(lookUp<zt_data_source::PineLabsRepository>()->uploadTransaction(request)).plutusTransactionReferenceID);
        await(orders->createOrder(QString::number(kStore), zt_testing::sampleSale(orderId, 1, 1, QStringLiteral("Pending"))));
        await(lookUp<zt_database::PendingPaymentDao>()->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
            reference, QStringLiteral("card"), QStringLiteral("ExternalTerminalProviderType"), 250, orderId)));
        return reference;
    }
};

class CloudRecoveryRefund : public CloudRecoveryRoad, public ::testing::WithParamInterface<CloudRefundCase> {};

TEST_P(CloudRecoveryRefund, TheRefundsOwnUploadIsFollowedToItsEnd) {
    const CloudRefundCase& c = GetParam();
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    office->state().terminalScripts.push_back({QString::fromLatin1(c.refundOutcome), 1});
    const QString sale = interruptedCloudSale(QStringLiteral("ORD-0045"));
    start();
    ASSERT_TRUE(reaches("Payment Verified")) << text("recoveryTitle").toStdString() << " / "
                                             << text("recoveryMessage").toStdString();
    const std::size_t checksBefore = office->requests("POST", kCloudStatus).size();

    refundAndConfirm();

    ASSERT_TRUE(reaches(QString::fromLatin1(c.title))) << text("recoveryTitle").toStdString() << " / "
                                                       << text("recoveryMessage").toStdString();
    EXPECT_TRUE(text("recoveryMessage").contains(QString::fromLatin1(c.said))) << text("recoveryMessage").toStdString();
    // The title on one line and the terminal's words wrapped whole.
    auto* title = navigator->findChild<QLabel*>("recoveryTitle");
    auto* message = navigator->findChild<QLabel*>("recoveryMessage");
    ASSERT_TRUE(title && message);
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width());
    EXPECT_GE(message->height(), message->heightForWidth(message->width()));
    EXPECT_EQ(message->textFormat(), Qt::PlainText) << "the terminal's words are outside text";
    shoot(QStringLiteral("recovery_cloud_refund_%1.png").arg(QString::fromLatin1(c.name)).toLatin1().constData());
    // One refund upload; its own reference asked after it (open once, then
    // ended), never the sale's.
    ASSERT_EQ(office->requests("POST", kCloudUpload).size(), 2u);
    const auto checks = office->requests("POST", kCloudStatus);
    ASSERT_EQ(checks.size() - checksBefore, 2u);
    const QString refund = QString::number(office->state().lastPineLabsReference);
    ASSERT_NE(refund, sale);
    for (std::size_t i = checksBefore; i < checks.size(); ++i) {
        const zt_core::Json asked = zt_core::Json::parse(checks[i].body.toStdString());
        EXPECT_EQ(QString::fromStdString(zt_core::Json(asked["PlutusTransactionReferenceID"]).dump()).remove(u'"'), refund);
    }
    EXPECT_EQ(pendingRowLeft(), c.paymentKept);

    // Nothing booked, even by the running outbox: a settled refund gave the
    // money back, a refused one waits on the cashier's choice (its row stays
    // for the next start too).
    await(engine->flush());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 0u);
    EXPECT_EQ(office->state().orders.count(QStringLiteral("ORD-0045")), 0u);
    EXPECT_EQ(navigator->findChild<QPushButton*>("recoveryRetryRefund") != nullptr, c.paymentKept);
    EXPECT_EQ(navigator->findChild<QPushButton*>("recoveryCancelWithoutRefund") != nullptr, c.paymentKept);
    EXPECT_EQ(navigator->findChild<QPushButton*>("recoveryStartNew") != nullptr, !c.paymentKept);
}

INSTANTIATE_TEST_SUITE_P(Terminal, CloudRecoveryRefund, ::testing::ValuesIn(kCloudRefundCases),
                         [](const ::testing::TestParamInfo<CloudRefundCase>& info) {
                             return std::string(info.param.name);
                         });

// The network device's void went through, but the checks after it do not
// reach the terminal (a 503, then a connection closed unanswered): the void
// is asked again, never read as refused, so the withdrawn order is not put
// back for the outbox to book a sale whose money went back.
TEST_F(RecoveryRoad, RefundChecksThatDoNotReachTheTerminalAreAskedAgain) {
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    const QString reference = interruptedSale(QStringLiteral("ORD-0046"));
    start();
    ASSERT_TRUE(reaches("Payment Verified"));
    const QString status = QStringLiteral("v1/merchant/*/networkGetTransactionStatus");
    office->addFault(backoffice_sim::Fault::answer("POST", status, 503, R"({"message":"Service Unavailable"})").forNext(1));
    office->addFault(backoffice_sim::Fault::parse(QStringLiteral("POST ") + status + QStringLiteral("=drop"))->forNext(1));
    const std::size_t checksBefore = calls("networkGetTransactionStatus");

    refundAndConfirm();

    ASSERT_TRUE(reaches("Refund Successful")) << text("recoveryTitle").toStdString() << " / "
                                              << text("recoveryMessage").toStdString();
    EXPECT_EQ(calls("networkGetTransactionStatus") - checksBefore, 3u) << "two lost checks, then the void read";
    EXPECT_EQ(calls("networkVoidGenericTransaction"), 1u);
    EXPECT_EQ(office->state().terminalPayments.at("network:" + reference).status, QString("voided"));
    EXPECT_FALSE(pendingRowLeft());
    await(engine->flush());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 0u);
    EXPECT_EQ(office->state().orders.count(QStringLiteral("ORD-0046")), 0u);
}

// The cloud terminal took the refund as its own upload, but none of its
// checks reached the terminal, so the dialog says the check timed out. Retry
// Refund, with the cloud back, asks that same refund again: one refund upload
// for the one sale, never a second that would give the money back twice.
TEST_F(CloudRecoveryRoad, RetryRefundAfterChecksThatTimedOutAsksTheSameRefund) {
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    const QString sale = interruptedCloudSale(QStringLiteral("ORD-0047"));
    start();
    ASSERT_TRUE(reaches("Payment Verified"));
    ASSERT_TRUE(office->addFault(QStringLiteral("POST ") + kCloudStatus + QStringLiteral("=status:503")));

    refundAndConfirm();

    ASSERT_TRUE(reaches("Refund Failed")) << text("recoveryTitle").toStdString();
    EXPECT_TRUE(text("recoveryMessage").contains("timed out")) << text("recoveryMessage").toStdString();
    ASSERT_EQ(office->requests("POST", kCloudUpload).size(), 2u);
    const QString refund = QString::number(office->state().lastPineLabsReference);
    ASSERT_NE(refund, sale);
    office->clearFaults();
    const std::size_t checksBefore = office->requests("POST", kCloudStatus).size();

    click("recoveryRetryRefund");

    ASSERT_TRUE(reaches("Refund Successful")) << text("recoveryTitle").toStdString() << " / "
                                              << text("recoveryMessage").toStdString();
    EXPECT_EQ(office->requests("POST", kCloudUpload).size(), 2u) << "one refund of the one sale";
    const auto checks = office->requests("POST", kCloudStatus);
    ASSERT_GT(checks.size(), checksBefore);
    for (std::size_t i = checksBefore; i < checks.size(); ++i) {
        const zt_core::Json asked = zt_core::Json::parse(checks[i].body.toStdString());
        EXPECT_EQ(QString::fromStdString(zt_core::Json(asked["PlutusTransactionReferenceID"]).dump()).remove(u'"'), refund);
    }
    EXPECT_FALSE(pendingRowLeft());
    await(engine->flush());
    EXPECT_EQ(office->state().orders.count(QStringLiteral("ORD-0047")), 0u);
}

// The network device's void is sent, but no answer comes back: either the
// terminal voided the sale and the answer was lost on the way, or the void
// never reached it. The sale's own status tells which: a voided sale ends
// refunded (never "Refund Failed", whose Confirm would book a sale whose
// money went back); a sale still paid ends refused with its pending row,
// and Retry Refund voids it. Nothing is booked either way.
struct UnansweredVoidCase {
    const char* name;
    const char* fault;
    const char* title;
    const char* terminalStatus;
};

const UnansweredVoidCase kUnansweredVoidCases[] = {
    {"VoidedItsAnswerLost", "commit-drop", "Refund Successful", "voided"},
    {"TheVoidNeverReachedTheTerminal", "drop", "Refund Failed", "success"},
};

class UnansweredVoid : public RecoveryRoad, public ::testing::WithParamInterface<UnansweredVoidCase> {};

TEST_P(UnansweredVoid, IsReadFromTheSalesStatus) {
    const UnansweredVoidCase& c = GetParam();
    zt_data_source::registerOrderSyncHandlers(*engine, zt_data_source::OrderSyncSources::fromLocator());
    const QString reference = interruptedSale(QStringLiteral("ORD-0048"));
    start();
    ASSERT_TRUE(reaches("Payment Verified"));
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/networkVoidGenericTransaction=") + c.fault));

    refundAndConfirm();

    ASSERT_TRUE(reaches(c.title)) << text("recoveryTitle").toStdString() << " / "
                                  << text("recoveryMessage").toStdString();
    EXPECT_EQ(office->state().terminalPayments.at("network:" + reference).status, QString(c.terminalStatus));
    if (QLatin1String(c.title) == QLatin1String("Refund Failed")) {
        EXPECT_TRUE(pendingRowLeft()) << "the money is still taken: the row stays to be refunded or confirmed";
        office->clearFaults();
        click("recoveryRetryRefund");
        ASSERT_TRUE(reaches("Refund Successful")) << text("recoveryMessage").toStdString();
        EXPECT_EQ(office->state().terminalPayments.at("network:" + reference).status, QString("voided"));
    }
    EXPECT_FALSE(pendingRowLeft());
    await(engine->flush());
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 0u);
    EXPECT_EQ(office->state().orders.count(QStringLiteral("ORD-0048")), 0u);
}

INSTANTIATE_TEST_SUITE_P(Terminal, UnansweredVoid, ::testing::ValuesIn(kUnansweredVoidCases),
                         [](const ::testing::TestParamInfo<UnansweredVoidCase>& info) {
                             return std::string(info.param.name);
                         });
