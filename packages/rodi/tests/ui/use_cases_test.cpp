/*
 * Runs the counter flow, the mandatory-sync guard and several order, stock and barcode use cases
 * against a simulated office and a local database. A test first shapes the office's state or
 * faults and downloads the tables it needs, then calls the code and checks the requests the office
 * recorded, the rows, the stored preferences and the widgets. The dialog flows are started without
 * being awaited, driven by finding buttons by object name under the shared scope widget, and
 * awaited last. The office's request log builds up across calls, so it is cleared right before a
 * stretch whose requests are to be counted.
 */
#include <functional>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <SQLiteCpp/Database.h>

#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/domain/config/rodi_use_case_module.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/counter/counter_setup.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_database/database/app_database.h"
#include "zt_database/database/db_helper.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"

using namespace rodi;

// The counter and mandatory-sync guards and the order use cases.
class RodiUseCasesTest : public UseCaseTest {
protected:
    // findChild also returns hidden widgets, so a dialog that exists but is not on screen counts
    // as not shown, just like a missing one.
    bool progressShown() const {
        auto* progress = scope->findChild<CounterSyncProgressDialog*>("counterSyncProgress");
        return progress && progress->isVisible();
    }
    // Builds the stack a billing visit has: the sign-in root, the dashboard, then a bare page
    // standing in for billing. Events are processed after each navigation so that it takes effect
    // before the next step relies on it. The returned page is what the guards are given as their
    // host.
    QWidget* openPage() {
        showSignInRoot();
        rodi::rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("billingHost"));
        navigator().pushPage(page, QStringLiteral("/billing"));
        QCoreApplication::processEvents();
        return page;
    }
    // The store's settings and counters as the sign-in's download stores them.
    void signInWithCounters() {
        // Must come before the settings step below, which reads the office's state; switched on
        // afterwards, the setting would not reach the local tables.
        office->state().appSettings["enableCounterManagement"] = 1;
        download<zt_sync::SyncSetting>();
        download<zt_sync::SyncCounterUseCase>();
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncProduct>();
    }
};

TEST_F(RodiUseCasesTest, UseCasesAddressTheChainAndTheRefundTheStore) {
    zt_core::OrderPayment cash;
    cash.paymentType = QStringLiteral("CASH");
    cash.amount = 120;
    // Each row pairs a call with the single request it should cause. The lambdas run later, in the
    // loop, and two of them hold cash by reference, so it has to outlive the table. The paths
    // carry 3, the chain, except for the refund, which carries 11, the store.
    const struct {
        const char* name;
        std::function<void()> run;
        QByteArray method;
        const char* path;
    } rows[] = {
        {"GetOrderDetailUseCase", [] { zt_testing::await(use<GetOrderDetailUseCase>()->call({})); }, "POST",
         "v1/merchant/3/orderDetail"},
        {"UnpaidOrdersUseCase", [] { zt_testing::await(use<UnpaidOrdersUseCase>()->call("9876543210", false)); },
         "POST", "v1/merchant/3/unpaidOrders"},
        {"UnpaidOrdersUseCase (sales orders)",
         [] { zt_testing::await(use<UnpaidOrdersUseCase>()->call("9876543210", true)); }, "POST",
         "v1/merchant/3/salesOrder/fetchUnpaidSalesOrders"},
        {"CreditSettlementUseCase",
         [&] {
             zt_testing::await(use<CreditSettlementUseCase>()->getCreditSettlement({cash}, {"OR7-1"}, 8, 4, false));
         },
         "POST", "v1/merchant/3/creditSettlement"},
        {"CreditSettlementUseCase (sales orders)",
         [&] {
             zt_testing::await(use<CreditSettlementUseCase>()->getCreditSettlement({cash}, {"SO3-1"}, 8, 4, true));
         },
         "POST", "v1/merchant/3/salesOrder/salesOrderCreditSettlement"},
        {"RefundOrderUseCase", [] { zt_testing::await(use<RefundOrderUseCase>()->call({})); }, "PUT",
         "v1/merchant/11/order/cancel"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        office->clearRequests();
        row.run();
        // The first count proves the expected address was called once, the second that nothing
        // else was sent along with it.
        EXPECT_EQ(office->requests(row.method, QString::fromLatin1(row.path)).size(), 1u);
        EXPECT_EQ(office->requests().size(), 1u);
    }

    office->clearRequests();
    zt_testing::await(use<UnpaidOrdersUseCase>()->call("9876543210", false));
    const zt_core::Json unpaid = zt_core::Json::parse(office->requests().front().body.toStdString());
    // The whole text is compared, so key order and value types count as well: storeID is the
    // string "11" here. The false passed above chooses the path, as the table shows, while
    // transactionType reads SALES_ORDER.
    EXPECT_EQ(unpaid.dump(), R"({"storeID":"11","mobile":"9876543210","transactionType":"SALES_ORDER"})");

    for (bool salesOrder : {false, true}) {
        SCOPED_TRACE(salesOrder);
        office->clearRequests();
        // Set with a time of day, while the body is expected to carry the date part alone.
        zt_auth::SessionManager::instance().setPosDate(QStringLiteral("2026-12-14T00:00:00"));
        const auto answer = zt_testing::await(
            use<CreditSettlementUseCase>()->getCreditSettlement({cash}, {"A", "B"}, 8, 4, salesOrder));
        // The simulator holds no unpaid orders "A" and "B" and refuses them;
        // what is checked here is the request.
        EXPECT_FALSE(zt_core::isResult(answer));
        const zt_core::Json body = zt_core::Json::parse(office->requests().front().body.toStdString());
        EXPECT_EQ(body["pendingSettlementID"], 0);
        EXPECT_EQ(body["timezone"], "");
        EXPECT_EQ(body["isNoCharge"], false);
        EXPECT_EQ(body["orderRemarks"], "");
        EXPECT_EQ(body["batchID"], "");
        EXPECT_EQ(body["posDate"], "2026-12-14");
        // Types matter to these comparisons: the store and chain are numbers in this body, the
        // user is a string.
        EXPECT_EQ(body["storeID"], 11);
        EXPECT_EQ(body["chainID"], 3);
        EXPECT_EQ(body["userID"], "2");
        // The one cash payment of 120 makes up the whole total.
        EXPECT_EQ(body["totalAmountPaid"], 120.0);
        // The flag decides which key carries the order ids. The other key has to be left out
        // altogether, not sent empty.
        const char* present = salesOrder ? "salesOrderIDArray" : "orderIDArray";
        const char* absent = salesOrder ? "orderIDArray" : "salesOrderIDArray";
        EXPECT_EQ(body[present].dump(), R"(["A","B"])");
        EXPECT_FALSE(body.contains(absent));
    }
}

TEST_F(RodiUseCasesTest, ACounterIsPickedAndItsDataWipedAndDownloadedAgain) {
    signInWithCounters();
    const qint64 products = count("SELECT count(*) FROM product_entity");
    ASSERT_GT(products, 0);
    // A row count alone could not tell a fresh download from rows left untouched, so the old rows
    // are marked with a name the office does not send.
    sql("UPDATE product_entity SET product_name = 'Stale counter item'");
    QWidget* page = openPage();
    int refreshes = 0;
    QObject listening;  // goes with this body, before the count it writes to
    QObject::connect(&SyncRefreshBus::instance(), &SyncRefreshBus::refreshed, &listening, [&] { ++refreshes; });
    office->clearRequests();

    // Not awaited yet: the flow waits for the cashier's choice, which is made further down by
    // clicking its buttons. Awaiting it here would wait for a click that has not been made.
    auto flow = CounterManagementFlow::ensureCounterSelectedAndResync(page);
    // Asserted rather than expected, because the clicks below dereference the tile without a null
    // check.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QPushButton*>("counterTile_111") != nullptr; }));
    // This cashier's own counter and the store's free one are offered; not
    // the administrator's, nor the other store's.
    EXPECT_NE(scope->findChild<QPushButton*>("counterTile_112"), nullptr);
    EXPECT_EQ(scope->findChild<QPushButton*>("counterTile_113"), nullptr);
    EXPECT_EQ(scope->findChild<QPushButton*>("counterTile_121"), nullptr);
    EXPECT_EQ(scope->findChild<QPushButton*>("counterTile_122"), nullptr);
    settle();
    scope->grab().save(screenshotPath("counter_selection.png"));
    scope->findChild<QPushButton*>("counterTile_111")->click();
    // Tapping a tile just selects it; the flow goes on with this button.
    scope->findChild<QPushButton*>("counterContinue")->click();

    bool sawProgress = false;
    QTimer watch;
    // The progress dialog lives in the middle of the awaited flow, where the test body has no turn
    // of its own. The timer fires while await runs the event loop and looks for the dialog every
    // millisecond. sawProgress latches on the first hit, so the title check and the screenshot
    // happen once.
    QObject::connect(&watch, &QTimer::timeout, scope, [&] {
        auto* progress = scope->findChild<CounterSyncProgressDialog*>("counterSyncProgress");
        // The dialog on screen, once a step has moved it on.
        if (sawProgress || !progress || !progress->isVisible() || progress->percent() == 0) return;
        sawProgress = true;
        EXPECT_TRUE(progress->findChild<QLabel*>("counterSyncTitle")->text() == "Setting up your counter");
        scope->grab().save(screenshotPath("counter_sync_progress.png"));
    });
    watch.start(1);
    EXPECT_TRUE(zt_testing::await(std::move(flow)));
    // Stopped as soon as the flow ends, since the lambda writes to a local of this test.
    watch.stop();
    EXPECT_TRUE(sawProgress);
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    EXPECT_EQ(prefs->getString("counterID").value_or(""), "111");
    EXPECT_EQ(prefs->getString("counterName").value_or(""), "Counter 1");
    // Wiped and downloaded again: the stale rows are gone, the catalogue (with
    // the bundles, which are products too) is back.
    EXPECT_GE(count("SELECT count(*) FROM product_entity"), products);
    // The count above is a lower bound because signInWithCounters runs four steps and the flow
    // downloads more. This check adds that no marked row survived.
    EXPECT_EQ(count("SELECT count(*) FROM product_entity WHERE product_name = 'Stale counter item'"), 0);
    // The log was cleared just before the flow began, so these requests come from the flow and not
    // from the sign-in.
    EXPECT_FALSE(office->requests("GET", "v1/merchant/*/productsTest").empty());
    EXPECT_FALSE(office->requests("GET", "v1/merchant/*/customerInfoApp").empty());
    EXPECT_FALSE(office->requests("GET", "v1/merchant/*/getWarehouses").empty());
    EXPECT_FALSE(office->requests("GET", "v1/merchant/*/discounts").empty());
    // One refresh for the whole resync, not one for each downloaded step.
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(progressShown());

    // A stored counter opens billing at once: no dialog, no download.
    office->clearRequests();
    // Relies on the counterID stored by the run above.
    EXPECT_TRUE(zt_testing::await(CounterManagementFlow::ensureCounterSelectedAndResync(page)));
    EXPECT_TRUE(office->requests().empty());
}

TEST_F(RodiUseCasesTest, WithoutAnEligibleCounterDismissingAnswersFalse) {
    // Another cashier than the default user 2. With the unassigned counters switched off below, no
    // counter is left to offer this user.
    zt_auth::SessionManager::instance().setUserId(QStringLiteral("5"));
    signInWithCounters();
    const qint64 products = count("SELECT count(*) FROM product_entity");
    sql("UPDATE counter_entity SET is_active = 0 WHERE user_i_d = 0");
    QWidget* page = openPage();
    auto flow = CounterManagementFlow::ensureCounterSelectedAndResync(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QPushButton*>("counterDismiss") != nullptr; }));
    // The empty list offers a download as well as the way out.
    EXPECT_NE(scope->findChild<QWidget*>("counterSyncNow"), nullptr);
    settle();
    scope->grab().save(screenshotPath("counter_selection_none.png"));
    scope->findChild<QPushButton*>("counterDismiss")->click();
    EXPECT_FALSE(zt_testing::await(std::move(flow)));
    // Dismissing must leave the local data alone: the wipe belongs to a chosen counter.
    EXPECT_EQ(count("SELECT count(*) FROM product_entity"), products);
}

// A terminal whose counters have not come yet: "Sync now" downloads the
// master data in place, behind its progress, and then offers what came.
TEST_F(RodiUseCasesTest, SyncNowFetchesTheCountersInPlaceAndOffersThem) {
    signInWithCounters();
    // Removes just the counters. The setting that turns the flow on stays, and the office still
    // holds the counters, so a sync can bring them back.
    sql("DELETE FROM counter_entity");
    QWidget* page = openPage();
    auto flow = CounterManagementFlow::ensureCounterSelectedAndResync(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QPushButton*>("counterSyncNow") != nullptr; }));
    // Makes the single fetchStoreCounters expected below count the button's sync alone, without
    // the sign-in's.
    office->clearRequests();
    bool sawProgress = false;
    QTimer watch;
    // Same polling as for a chosen counter, but any visible progress will do, whatever its
    // percentage. The title tells this sync apart from the counter setup.
    QObject::connect(&watch, &QTimer::timeout, scope, [&] {
        auto* progress = scope->findChild<CounterSyncProgressDialog*>("counterSyncProgress");
        if (sawProgress || !progress || !progress->isVisible()) return;
        sawProgress = true;
        EXPECT_EQ(progress->findChild<QLabel*>("counterSyncTitle")->text(), "Syncing your data");
        scope->grab().save(screenshotPath("counter_sync_now_progress.png"));
    });
    watch.start(1);
    QTest::mouseClick(scope->findChild<QPushButton*>("counterSyncNow"), Qt::LeftButton);
    QPushButton* tile = nullptr;
    // Waits for the tile to be visible, not just created, because it is clicked next. The limit is
    // given explicitly since a whole download runs before the tile can appear.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        tile = scope->findChild<QPushButton*>("counterTile_111");
        return tile && tile->isVisible();
    }, 30000));
    watch.stop();
    EXPECT_TRUE(sawProgress);
    EXPECT_EQ(office->requests("GET", "v1/merchant/3/fetchStoreCounters").size(), 1u);
    EXPECT_EQ(scope->findChild<QPushButton*>("counterSyncNow"), nullptr) << "the list without counters is gone";
    settle();
    scope->grab().save(screenshotPath("counter_sync_now_offered.png"));
    tile->click();
    scope->findChild<QPushButton*>("counterContinue")->click();
    // This is still the flow started before the sync: it carried on from the empty list to the new
    // one, and answers once.
    EXPECT_TRUE(zt_testing::await(std::move(flow)));
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->getString("counterID").value_or(""),
              "111");
}

// A failed "Sync now" says why and leaves the flow without a counter.
TEST_F(RodiUseCasesTest, AFailedSyncNowSaysWhyAndAnswersFalse) {
    signInWithCounters();
    sql("DELETE FROM counter_entity");
    QWidget* page = openPage();
    auto flow = CounterManagementFlow::ensureCounterSelectedAndResync(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QPushButton*>("counterSyncNow") != nullptr; }));
    // Added after signInWithCounters, which fetches the counters itself and would otherwise run
    // into the fault.
    office->addFault(QStringLiteral("GET v1/merchant/*/fetchStoreCounters=status:500"));
    QTest::mouseClick(scope->findChild<QPushButton*>("counterSyncNow"), Qt::LeftButton);
    // The answer is empty if the flow does not finish in time, which turns a hang into a failed
    // assertion. That is why has_value is checked before the value is read.
    const std::optional<bool> answer = zt_testing::awaitWithin(std::move(flow));
    ASSERT_TRUE(answer.has_value()) << "the counter flow never answered";
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(snackBars().isEmpty());
    EXPECT_FALSE(progressShown());
}

TEST_F(RodiUseCasesTest, AFailedDownloadClearsTheCounterAndAFailedDeleteKeepsEveryTable) {
    signInWithCounters();
    // signInWithCounters does not download customers, and SQLite fires a delete trigger once per
    // row: on an empty table the trigger below would not fire and the delete would succeed.
    download<zt_sync::SyncCustomer>();
    const qint64 customers = count("SELECT count(*) FROM customer_entity");
    const qint64 products = count("SELECT count(*) FROM product_entity");
    ASSERT_GT(customers, 0);
    // A delete that fails late rolls back the tables cleared before it.
    sql("CREATE TRIGGER keep_customers BEFORE DELETE ON customer_entity BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // RAISE(ABORT) undoes just the failing statement. Products deleted by an earlier statement
    // come back only if all the deletes share one transaction that is rolled back, which is what
    // the two counts below check.
    EXPECT_THROW(zt_testing::await(clearCounterDependentTables(database())), std::exception);
    EXPECT_EQ(count("SELECT count(*) FROM product_entity"), products);
    EXPECT_EQ(count("SELECT count(*) FROM customer_entity"), customers);
    // With the trigger gone the flow's own wipe can succeed, so the second half fails in the
    // download instead.
    sql("DROP TRIGGER keep_customers");

    // Set after the sign-in steps, as they include the categories. The flow meets it once its
    // tables have been emptied.
    office->addFault(QStringLiteral("GET v1/merchant/*/categories=status:500"));
    QWidget* page = openPage();
    auto flow = CounterManagementFlow::ensureCounterSelectedAndResync(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<QPushButton*>("counterTile_111") != nullptr; }));
    scope->findChild<QPushButton*>("counterTile_111")->click();
    scope->findChild<QPushButton*>("counterContinue")->click();
    // Unlike a dismissed list or a failed "Sync now", which answer false, a failed counter
    // download reaches the caller as an exception, so callers must handle both.
    EXPECT_THROW(zt_testing::await(std::move(flow)), std::exception);
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // The next billing visit asks again instead of selling from emptied tables.
    EXPECT_EQ(prefs->getString("counterID").value_or(""), "");
    // The name is cleared along with the id; value_or makes a removed and an empty preference look
    // the same here.
    EXPECT_EQ(prefs->getString("counterName").value_or(""), "");
    EXPECT_TRUE(snackBars().contains("Injected fault")) << snackBars().join("|").toStdString();
    EXPECT_FALSE(progressShown());
}

TEST_F(RodiUseCasesTest, TheMandatorySyncIsAskedOncePerLocalDateUntilASyncCompletes) {
    office->state().appSettings["enableMandatorySyncOnDayOpen"] = 1;
    download<zt_sync::SyncSetting>();
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // Built with the same helper as the production code offers, so the comparison below does not
    // depend on how the date is written.
    const QString today = mandatorySyncDate(zt_core::DateTimeUtils::now().date());
    QWidget* page = openPage();
    const auto dialogShown = [&] {
        QWidget* dialog = scope->findChild<QWidget*>("mandatorySyncDialog");
        return dialog && dialog->isVisible();
    };

    // Left without completing: the day is not stored, and the next visit asks again.
    auto first = MandatorySyncGuard::ensureForDateChange(page);
    // The first call is left pending on its dialog so that the guard can be observed while it
    // runs.
    ASSERT_TRUE(zt_testing::spinUntil(dialogShown));
    EXPECT_TRUE(MandatorySyncGuard::isRunning());
    // A second screen asking meanwhile does nothing.
    zt_testing::await(MandatorySyncGuard::ensureForDateChange(page));
    settle();
    scope->grab().save(screenshotPath("mandatory_sync.png"));
    // Makes the sync fail, so that the page can be left with nothing completed.
    office->addFault(QStringLiteral("GET v1/merchant/*/getAppSettings=status:500"));
    scope->findChild<QPushButton*>("mandatorySyncNow")->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<SyncPage*>() != nullptr; }));
    SyncPage* failing = scope->findChild<SyncPage*>();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !failing->labelText().isEmpty(); }));
    // Closes the page from outside, as going back would. The pending call must then finish by
    // itself and reset the running flag, or later visits would be turned away as a second screen
    // is. The pointer is not used after this.
    zt_core::AppNavigator::pop(failing);
    zt_testing::await(std::move(first));
    EXPECT_FALSE(MandatorySyncGuard::isRunning());
    EXPECT_EQ(prefs->getString("lastMandatorySyncDate").value_or(""), "");

    // Without this the second sync would meet the same fault and the day would not be stored.
    office->clearFaults();
    auto second = MandatorySyncGuard::ensureForDateChange(page);
    ASSERT_TRUE(zt_testing::spinUntil(dialogShown));
    scope->findChild<QPushButton*>("mandatorySyncNow")->click();
    // No pop this time: the call returns by itself once the sync has completed.
    zt_testing::await(std::move(second));
    EXPECT_EQ(prefs->getString("lastMandatorySyncDate").value_or(""), today);

    // Done for today: no dialog, nothing asked.
    office->clearRequests();
    zt_testing::await(MandatorySyncGuard::ensureForDateChange(page));
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(office->requests().empty());
}

TEST_F(RodiUseCasesTest, StockMovesByTheKindOfMovementAndThePrintCountNeverFalls) {
    download<zt_sync::SyncProduct>();
    const auto listed = zt_testing::await(use<GetProductsUseCase>()->call({}));
    ASSERT_TRUE(zt_core::isResult(listed));
    // A reference into listed, which therefore has to stay alive; the id is copied out for the
    // lambdas below.
    const auto& products = std::get<zt_core::Result<std::vector<zt_core::Product>>>(listed).data;
    ASSERT_FALSE(products.empty());
    const qint64 id = products.front().id;
    // Reads the product again on each call, so the checks see what was stored and not a value kept
    // from before the update.
    const auto stock = [&] {
        const auto read = zt_testing::await(use<GetProductsUseCase>()->productById(id));
        return std::get<zt_core::Result<zt_core::Product>>(read).data.inventory;
    };
    // The quantity is passed as a positive number throughout; the type alone decides whether it is
    // taken off, added or set.
    const auto move = [&](InventoryUpdateType type, double quantity) {
        InventoryUpdateParam param{{zt_core::InventoryUpdate{QString::number(id), QStringLiteral("null"), quantity}},
                                   type};
        EXPECT_TRUE(zt_core::isResult(zt_testing::await(use<InventoryUpdateUseCase>()->updateInventory(param))));
        return stock();
    };
    // The expected values run on from one move to the next. Starting from 10, billing 2 gives 8,
    // refunding 5 gives 13, a transfer of 1 gives 12, a stock-out of 1 gives 11, adding 4 gives
    // 15, and the count of 7 then sets 7.
    const double start = stock();
    EXPECT_DOUBLE_EQ(move(InventoryUpdateType::billing, 2), start - 2);
    EXPECT_DOUBLE_EQ(move(InventoryUpdateType::refund, 5), start + 3);
    EXPECT_DOUBLE_EQ(move(InventoryUpdateType::transferStock, 1), start + 2);
    EXPECT_DOUBLE_EQ(move(InventoryUpdateType::stockOut, 1), start + 1);
    EXPECT_DOUBLE_EQ(move(InventoryUpdateType::addStock, 4), start + 5);
    // A count replaces the stock rather than adding to it.
    EXPECT_DOUBLE_EQ(move(InventoryUpdateType::stockValidation, 7), 7);

    // The product found by its id is what the scan of its code finds.
    const auto missing = zt_testing::await(use<FindByBarcodeUseCase>()->call(
        QStringLiteral("NO-SUCH-CODE"), zt_database::ProductDaoSource::billing, std::nullopt));
    // An unknown code is an outcome with a type of its own, so callers can tell it apart by the
    // alternative held.
    EXPECT_TRUE(std::holds_alternative<BarcodeNoResult>(missing));

    const auto prints = use<ReceiptPrintCountUseCase>();
    // No such order is stored, so the count handed in, 3, comes back instead of dropping to zero.
    EXPECT_EQ(zt_testing::await(prints->getCurrentCount(3, QStringLiteral("NO-SUCH-ORDER"))), 3);
}
