// The floor and table screen of the restaurant store (12) on the simulator:
// the first sync's layout in a real database file, tables set through the
// use cases, the real screen driven offscreen on wide, between and mobile
// windows; socket traffic goes to a recording sync service.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/billing/widgets/billing_tiles.h"
#include "rodi/app/ui/zeza_rovu/tables_page.h"
#include "rodi/app/ui/zeza_rovu/widgets/floor_filters.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_filters.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_grid.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_operations/mobile_table_operation_page.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_operations/table_operation_side_sheet.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "rodi/domain/zeza_rovu/bloc/table_operations/table_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/floor_table_cubits.h"
#include "socket_operations_fixture.h"
#include "use_cases_fixture.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/dedo_dodi_socket_sync_queue_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_sync/download/sync_table_data.h"
#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/numpad/numpad.h"

using namespace rodi;
using zt_core::TableStatus;

// Drives the real floor screen against a real database while everything that leaves the screen is
// recorded. SetUp swaps the page's three static openers for lambdas that fill `opened` and
// `pagesOpened`, and openPage gives the page a recording sync service, so a test reads taps and
// operations back from those lists and from `service->calls`. The store helpers write rows through
// the DAOs before the page opens, and tableRow and tableNow read them back afterwards. Grid,
// filters and operations settle asynchronously, so most checks wait in spinUntil; a check straight
// after a click states that the change is immediate.
class TablesPageTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        signInRestaurantTerminal();
        // The opener is reached through a static accessor and so outlives the test. The lambda
        // captures `this`, which is why TearDown has to put the saved opener back before the
        // fixture is destroyed.
        TablesPage::billingOpener() = [this](QWidget*, std::shared_ptr<const BillingParam> param) {
            opened.push_back(std::move(param));
        };
        TablesPage::ongoingOrdersOpener() = [this](QWidget*) { pagesOpened << "ongoing"; };
        TablesPage::onlineOrdersOpener() = [this](QWidget*) { pagesOpened << "online"; };
    }
    // Order matters here: the openers stop pointing at this fixture first, then the socket holder
    // is closed while the base fixture is still up. The holder is freed only after the base
    // teardown, because the page was handed a plain pointer to it.
    void TearDown() override {
        TablesPage::billingOpener() = savedOpener;
        TablesPage::ongoingOrdersOpener() = savedOngoing;
        TablesPage::onlineOrdersOpener() = savedOnline;
        if (socket) socket->close();
        UseCaseTest::TearDown();
        socket.reset();
    }

    // Writes the order row directly, without going through billing. The table's status is a
    // separate write with setStatus where a test needs it. The default owner is user 2; pass
    // another `billingUser` to get an order that belongs to somebody else.
    static zt_core::OrderDTO storeOrder(const QString& id, qint64 table, double total,
                                        std::optional<QString> ref = std::nullopt, QString created = {},
                                        qint64 billingUser = 2, QString billingName = QStringLiteral("Anna")) {
        zt_core::OrderDTO o;
        o.orderID = id;
        o.tableID = table;
        o.orderType = QStringLiteral("DINE_IN");
        o.orderStatus = QStringLiteral("ORDER_RUNNING");
        o.orderRefID = std::move(ref);
        o.customerDetails = QStringLiteral("{}");
        o.billingUserId = billingUser;
        o.billingUserName = billingName;
        // An empty `created` falls back to a fixed time, so only tests about elapsed time need to
        // pass one.
        o.creationTimeLocal = created.isEmpty() ? QStringLiteral("2026-12-16 10:00:00") : created;
        o.totalAmount = total;
        zt_testing::await(use<zt_database::OrderDao>()->insertDto(o));
        return o;
    }
    static void setStatus(qint64 table, const char* status) {
        zt_testing::await(use<zt_database::TableDao>()->updateTableStatus(QString::fromLatin1(status), table));
    }
    // The raw database row, for checking what an operation stored; tableNow gives the model the
    // screen works with.
    static std::optional<zt_database::Tables> tableRow(qint64 id) {
        return zt_testing::await(use<zt_database::TableDao>()->getByTableId(id));
    }
    // Looks through floors 1 and 2 with the same use case the app has for a floor's tables. A
    // failed read makes std::get throw. An unknown id is recorded as a failure but does not stop
    // the test: the caller goes on with a default TablesData.
    static TablesData tableNow(qint64 id) {
        for (qint64 floor : {1, 2}) {
            const auto all = zt_testing::await(use<GetTablesUseCase>()->getTablesByFloorId(floor));
            for (const TablesData& t : std::get<zt_core::Result<std::vector<TablesData>>>(all).data) {
                if (t.tableId == id) return t;
            }
        }
        ADD_FAILURE() << "no table " << id;
        return {};
    }

    // The layout of store 12 and the floor's state of the story: T2
    // occupied, T3 running for 65 minutes, T4 billed at 1,250.50, T6 merged
    // into T5, T9 with two bills.
    void setUpFloor() {
        // The layout comes first, since the status updates and the merge below work on tables that
        // must already exist.
        download<zt_sync::SyncTableData>();
        setStatus(2, "OCCUPIED");
        setStatus(3, "ORDER_RUNNING");
        // Counted back from the current time, 65 * 60 = 3900 seconds, so the order is 65 minutes
        // old whenever the test runs.
        storeOrder("OR-3", 3, 120,  std::nullopt,
                   QDateTime::currentDateTime().addSecs(-65 * 60).toString("yyyy-MM-dd HH:mm:ss"));
        setStatus(4, "BILL_PRINTED");
        storeOrder("OR-4", 4, 1250.5, QStringLiteral("REF-4"));
        // Merged through the use case instead of by writing rows, so parent and child are linked
        // the way the app links them. T5 comes first in the list and becomes the parent.
        auto merged = zt_testing::await(use<MergeTablesUseCase>()->call({tableNow(5), tableNow(6)}));
        // A fatal assertion leaves only this helper, not the calling test. If the merge fails, T9
        // below stays without its bills.
        ASSERT_TRUE(std::holds_alternative<zt_core::Result<zt_core::MergeTableData>>(merged));
        setStatus(9, "ORDER_RUNNING");
        // One bill with a reference id and one without, so the bill picker has to show both forms
        // of its label.
        storeOrder("OR-9A", 9, 300, QStringLiteral("REF-9A"));
        storeOrder("OR-9B", 9, 200);
    }

    // Builds the service, then the socket holder over it, then the page that is given both. A
    // missing page is reported without stopping the test and null is returned, so each caller
    // asserts on the result before using it.
    TablesPage* openPage(int width) {
        QWidget* host = saleHostPage(width, 800);
        service = std::make_shared<rodi_testing::RecordingSyncService>();
        // Set before the socket holder is built, so the holder meets a connected service from the
        // start.
        service->connected = true;
        socket = std::make_unique<DedoDodiSocketOperationsBloc>(rodi_testing::fineDiningListener(*office), service);
        TablesPageServices services;
        services.syncService = service;
        // The page gets a plain pointer; the fixture keeps ownership and must outlive the page's
        // use of it.
        services.socketOperations = socket.get();
        zt_logging::runGuarded(TablesPage::navigate(host, services), "test");
        auto* page = shown<TablesPage>("tablesPage");
        EXPECT_NE(page, nullptr);
        if (page) {
            // The page can be found before its tables have loaded. Waiting for the first card lets
            // the callers look up cards straight away.
            EXPECT_TRUE(zt_testing::spinUntil([&] { return !page->grid()->cards().empty(); }));
        }
        return page;
    }
    // Looks the card up anew for each tap, because filters and operations change the grid's cards
    // and a kept pointer could go stale. The short settle only lets events run; waiting for the
    // result of the tap is left to the caller. A missing card ends this helper, not the test.
    void tap(TablesPage* page, qint64 id) {
        TableCard* card = page->grid()->card(id);
        ASSERT_NE(card, nullptr) << "no card " << id;
        QTest::mouseClick(card, Qt::LeftButton);
        settle(30);
    }
    void shoot(const QString& name) {
        settle(80);
        ASSERT_TRUE(scope->grab().save(screenshotPath(name)));
    }
    // The text of the visible labels whose object name contains "snack", used to explain a failed
    // wait.
    QStringList snacks() const {
        QStringList out;
        for (QLabel* label : scope->findChildren<QLabel*>()) {
            if (label->isVisible() && label->objectName().contains("snack", Qt::CaseInsensitive)) out << label->text();
        }
        return out;
    }
    // Matches the whole text exactly and only on visible labels under `scope`, so a message that
    // is hidden or sits in a widget outside `scope` does not count.
    bool sawText(const QString& text) const {
        for (QLabel* label : scope->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text() == text) return true;
        }
        return false;
    }
    // Null in two cases: nothing has opened yet, or the latest opening was not a dine-in one, such
    // as take-away. The pointer belongs to the entry in `opened` and stays valid while that entry
    // is there.
    const DedoDodiBillingParam* lastDineIn() const {
        return opened.empty() ? nullptr : dynamic_cast<const DedoDodiBillingParam*>(opened.back().get());
    }

    // These initialisers run when the fixture is constructed, before SetUp replaces the openers,
    // so they hold the real ones.
    TablesPage::BillingOpener savedOpener = TablesPage::billingOpener();
    std::function<void(QWidget*)> savedOngoing = TablesPage::ongoingOrdersOpener();
    std::function<void(QWidget*)> savedOnline = TablesPage::onlineOrdersOpener();
    // One entry for each billing opening, oldest first; back() is the latest.
    std::vector<std::shared_ptr<const BillingParam>> opened;
    QStringList pagesOpened;
    std::shared_ptr<rodi_testing::RecordingSyncService> service;
    std::unique_ptr<DedoDodiSocketOperationsBloc> socket;
};

// The side sheet's rules on their own: nothing picked, the split pad and its
// seats above 0, a transfer's source removed.
TEST_F(TablesPageTest, TheSideSheetNeedsItsPicksAndWhatEachOperationAsks) {
    // No page is opened in this test. The sheet is driven through a selection and callbacks made
    // here, so each rule shows without grid or database.
    showRoot();
    TableSelectionCubit selection;
    QStringList calls;
    TableOperationCallbacks callbacks;
    callbacks.onSplit = [&](QString name, qint64 seats) { calls << QStringLiteral("split %1 %2").arg(name).arg(seats); };
    callbacks.onTransfer = [&](TablesData a, TablesData b, QString c) {
        calls << QStringLiteral("transfer %1 %2 %3").arg(a.tableId).arg(b.tableId).arg(c);
    };
    TablesData four;
    four.tableId = 12;
    four.name = QStringLiteral("T12");
    four.capacity = 4;
    TablesData other = four;
    other.tableId = 11;
    other.name = QStringLiteral("T11");

    for (TableOperations op : {TableOperations::merge, TableOperations::split, TableOperations::transfer,
                               TableOperations::empty}) {
        // A sheet on the stack is gone at the end of each round, so the next one starts alone on
        // the shared, still empty selection.
        TableOperationSideSheet sheet(op, &selection, callbacks);
        EXPECT_NE(sheet.findChild<QWidget*>("noTablesSelected"), nullptr);
        EXPECT_EQ(sheet.findChild<QLabel*>("noTablesSelectedText")->text(), "No tables selected");
        EXPECT_FALSE(sheet.confirmButton()->isEnabled());
    }

    // Split: 4 of 4 seats refused, 3 taken; 0 no longer enables the confirm.
    auto* host = new QWidget(scope);
    host->resize(400, 700);
    auto* sheet = new TableOperationSideSheet(TableOperations::split, &selection, callbacks, host);
    sheet->resize(400, 700);
    // The host sits under `scope` and is shown because sawText below finds only visible labels
    // there.
    host->show();
    selection.select(four);
    auto* pad = sheet->findChild<zt_widgets::Numpad*>("splitNumpad");
    ASSERT_NE(pad, nullptr);
    sheet->inputs().tableName()->setText(QStringLiteral("T12-B"));
    // The new table must take fewer seats than the selected one has. With a capacity of 4, the
    // entry 4 is not below 4, so the box stays empty and the message appears.
    pad->input("4");
    EXPECT_EQ(sheet->inputs().splitNumbers()->text(), "");
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return sawText("Capacity should be less than selected table capacity (4).");
    })) << snacks().join('|').toStdString();
    pad->input("0");
    // The 0 is accepted as an entry, which value_or(-1) tells apart from an empty box. It is the
    // confirm button that refuses it.
    EXPECT_EQ(sheet->inputs().seatsValue().value_or(-1), 0);
    EXPECT_FALSE(sheet->confirmButton()->isEnabled()) << "a new table of no seats";
    // "C" empties the box first, so the next key is read as 3 alone.
    pad->input("C");
    pad->input("3");
    EXPECT_TRUE(sheet->confirmButton()->isEnabled());
    // The name is still filled in here, so this shows that missing seats alone turn the confirm
    // off again.
    pad->input("C");
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    pad->input("3");
    sheet->confirmButton()->click();
    // takeFirst also removes the entry, so the transfer check below reads its own call.
    EXPECT_EQ(calls.takeFirst(), "split T12-B 3");
    // The split sheet goes before the selection is cleared, so the shared selection no longer has
    // it to update.
    delete sheet;
    selection.clear();

    // Transfer: the target box, then the comment; blanks keep it off; removing
    // the source makes the target the selected table.
    sheet = new TableOperationSideSheet(TableOperations::transfer, &selection, callbacks, host);
    selection.select(four);
    // With only the source picked, the target's place is held by a prompt.
    EXPECT_NE(sheet->findChild<QLabel*>("emptyTransferTarget"), nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>("emptyTransferTarget")->text(), "Select a table to transfer to");
    selection.select(other);
    settle(10);
    // Both tables are picked by now, so the comment is the only thing missing: three spaces count
    // as no comment.
    sheet->inputs().transferComment()->setText(QStringLiteral("   "));
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    sheet->inputs().transferComment()->setText(QStringLiteral("window"));
    EXPECT_TRUE(sheet->confirmButton()->isEnabled());
    sheet->confirmButton()->click();
    // The order of picking decides the roles: T12 was selected first and is the source, T11 second
    // and is the target.
    EXPECT_EQ(calls.takeFirst(), "transfer 12 11 window");
    sheet->findChild<QWidget*>("selectedTile_12")->findChild<QPushButton*>("selectedTileRemove")->click();
    settle(10);
    // Fatal on purpose, because front() on an empty list in the next line would be undefined.
    ASSERT_EQ(selection.state().selectedItems->size(), 1);
    EXPECT_EQ(selection.state().selectedItems->front().tableId, 11);
    auto* tile = sheet->findChild<QWidget*>("selectedTile_11");
    ASSERT_NE(tile, nullptr);
    // The tile holds several labels, so one with the right text is enough.
    bool labelled = false;
    for (QLabel* l : tile->findChildren<QLabel*>()) labelled |= l->text() == "Selected table";
    EXPECT_TRUE(labelled);
    // Deletes the sheet with its parent while `selection` and the things the callbacks capture
    // still exist. Left under `scope`, it would outlast these locals.
    delete host;
}

// One long shift on a single page, where each step leaves the floor changed for the next. Merge
// uses T7 and T8, split T12, transfer T3 and T11, empty T4; T1 and T9 are left alone until the
// billing steps. Moving a step or reusing a table can break those after it.
TEST_F(TablesPageTest, AFloorWorksFromTheWideScreen) {
    setUpFloor();
    TablesPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    // The filter bar may come after the first cards, so it gets its own wait.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->filterBar() != nullptr; }));

    // 8 columns on a large window, a merge parent two tiles and a gap wide.
    const TableGridMetrics large = wideTableGridMetrics(1280);
    // The number of columns follows the window width: 1280 gives 8, 1000 gives 6 and 700 gives 5.
    EXPECT_EQ(wideTableGridColumns(1280), 8);
    EXPECT_EQ(wideTableGridColumns(1000), 6);
    EXPECT_EQ(wideTableGridColumns(700), 5);
    ASSERT_NE(page->grid()->card(1), nullptr);
    // Tile widths are fractional while widgets have whole pixels, hence the rounding, done once
    // over the full sum for the merged card.
    EXPECT_EQ(page->grid()->card(1)->width(), qRound(large.tileWidth));
    EXPECT_EQ(page->grid()->card(5)->width(), qRound(2 * large.tileWidth + large.gap));
    // T5 carries the names of its merged tables, which ties the double width to the merge made in
    // setUpFloor.
    EXPECT_EQ(page->grid()->card(5)->table().mergedTableNames.isEmpty(), false);
    // The indicators with the captain app on.
    ASSERT_NE(page->syncBadge(), nullptr);
    EXPECT_NE(page->socketChip(), nullptr);
    EXPECT_NE(page->refreshButton(), nullptr);
    shoot("tables_large.png");
    // "PENDING" while a table's events are queued.
    EXPECT_EQ(page->syncBadge()->label()->text().toUpper(), "SYNCED");
    // The task is written straight to the queue table, without telling the page. The badge has to
    // notice the change in the database by itself, and again when the same key is deleted.
    zt_testing::await(use<zt_database::DedoDodiSocketSyncQueueDao>()->upsertTask(
        1000, "reserve_2_1", "RESERVE_TABLE", 10, zt_core::Json{{"eventName", "RESERVE_TABLE"}}, "2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->syncBadge()->label()->text().toUpper() == "PENDING"; }));
    zt_testing::await(use<zt_database::DedoDodiSocketSyncQueueDao>()->deleteByIdempotencyKey("reserve_2_1"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->syncBadge()->label()->text().toUpper() == "SYNCED"; }));

    // A floor and a room; a floor clears the room; "All Tables" lists all.
    const int all = static_cast<int>(page->grid()->cards().size());
    // Position 0 is "All Tables", so 1 is the first floor and 2 the second. `all` was counted from
    // the open grid, which keeps the later checks free of a fixed number of tables.
    page->filterBar()->chooseFloorAt(1);
    // The room chips load after the floor is chosen, so they must be there before a room is
    // picked.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->filterBar()->roomChips().size() == 2; }));
    page->filterBar()->chooseRoom(1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->grid()->cards().size() == 4; }));
    EXPECT_EQ(page->roomSelection().state().selected.value_or(-1), 1);
    page->filterBar()->chooseFloorAt(2);
    // Read without waiting: the room is dropped in the same step as the floor change, so a room of
    // the old floor does not filter the new one.
    EXPECT_FALSE(page->roomSelection().state().selected.has_value());
    // Both halves are needed. T9 alone could be seen in a grid of all floors; T1 being gone shows
    // that the filter has taken effect.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->grid()->card(9) && !page->grid()->card(1); }));
    page->filterBar()->chooseFloorAt(0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return static_cast<int>(page->grid()->cards().size()) == all; }));
    EXPECT_FALSE(page->floorSelection().state().selected.has_value());
    EXPECT_TRUE(page->filterBar()->roomChips().empty());

    // A status filter narrows the grid; "All Orders" gives all.
    page->filterBar()->statusChip(TableStatus::billPrinted)->click();
    // T4 is the only table set to BILL_PRINTED, so exactly one card remains.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->grid()->cards().size() == 1; }));
    EXPECT_EQ(page->grid()->cards().front()->table().tableId, 4);
    page->filterBar()->allOrdersChip()->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return static_cast<int>(page->grid()->cards().size()) == all; }));

    // Merge: with an operation a tap validates instead of opening billing.
    zt_testing::await(page->chooseOperation(TableOperations::merge));
    ASSERT_NE(page->sideSheet(), nullptr);
    tap(page, 7);
    tap(page, 8);
    EXPECT_TRUE(opened.empty());
    // A tap is validated before it selects, so the selection is waited for and not read straight
    // after the second tap.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->tableSelection().state().selectedItems->size() == 2; }));
    EXPECT_TRUE(page->grid()->card(7)->isSelected());
    tap(page, 3);  // running: refused
    EXPECT_TRUE(zt_testing::spinUntil([&] { return sawText("Only empty tables can be merged"); }));
    page->sideSheet()->confirmButton()->click();
    // The sheet and the chosen operation are gone as soon as the click returns, while the merge
    // itself is still on its way; that is why the next check waits.
    EXPECT_EQ(page->sideSheet(), nullptr);
    EXPECT_FALSE(page->selectedOperation().has_value());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return service->calls.contains("syncMergeTable 7 8"); }))
        << service->calls.join('|').toStdString();
    // Read after the sync call was seen, so the merge has to be stored by the time it is
    // announced. T7 was tapped first and is the parent.
    EXPECT_EQ(tableRow(8)->mergeParentTableID, 7);

    // Split on the pad: a 4-seat table takes 3.
    zt_testing::await(page->chooseOperation(TableOperations::split));
    tap(page, 12);
    // The pad is there only once the tapped table has been accepted as the selection.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->sideSheet()->findChild<zt_widgets::Numpad*>("splitNumpad"); }));
    page->sideSheet()->inputs().tableName()->setText(QStringLiteral("T12-B"));
    page->sideSheet()->findChild<zt_widgets::Numpad*>("splitNumpad")->input("3");
    EXPECT_TRUE(page->sideSheet()->confirmButton()->isEnabled());
    shoot("tables_split_sheet.png");
    page->sideSheet()->confirmButton()->click();
    // The 4 seats of T12 are shared out: 3 go to the new table and 4 - 3 = 1 stays, which is the
    // last number in the call and the seat count checked below.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return service->calls.contains("syncSplitTable 12 1"); }))
        << service->calls.join('|').toStdString();
    EXPECT_EQ(tableRow(12)->seatCountMax, 1);

    // Transfer with a comment: T3's order moves to T11.
    zt_testing::await(page->chooseOperation(TableOperations::transfer));
    tap(page, 11);
    // T11 is empty and cannot be a source. After T3 has been picked, the same tap on T11 is
    // accepted, because the second pick is the target.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return sawText("Select an order running table to transfer from"); }));
    tap(page, 3);
    tap(page, 11);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->tableSelection().state().selectedItems->size() == 2; }));
    page->sideSheet()->inputs().transferComment()->setText(QStringLiteral("by the window"));
    page->sideSheet()->confirmButton()->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return service->calls.contains("syncTransferTable 3 11"); }))
        << service->calls.join('|').toStdString();
    // T11 had no order before, so the one found now is the order that came from T3.
    EXPECT_EQ(zt_testing::await(use<zt_database::OrderDao>()->getActiveOrdersByTable(11)).size(), 1u);

    // Empty a billed table (the key is not restricted here): no void, still the empty event.
    zt_testing::await(page->chooseOperation(TableOperations::empty));
    ASSERT_NE(page->sideSheet(), nullptr);
    tap(page, 4);
    page->sideSheet()->inputs().reason()->setText(QStringLiteral("guests left"));
    page->sideSheet()->confirmButton()->click();
    EXPECT_EQ(page->sideSheet(), nullptr) << "the reset runs as the dialog shows";
    // The confirmation is a separate dialog, so its button is searched for in the whole scope by
    // role and visibility. The reset waits for this click.
    QPushButton* confirm = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (QPushButton* b : scope->findChildren<QPushButton*>()) {
            if (b->isVisible() && b->property("ztRole").toString() == "confirmConfirm") confirm = b;
        }
        return confirm != nullptr;
    }));
    confirm->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return service->calls.contains("syncEmptyTable 4"); }))
        << service->calls.join('|').toStdString();
    // T4 had a bill, yet emptying it must not send a single void call.
    for (const QString& call : service->calls) EXPECT_FALSE(call.startsWith("syncVoidKot")) << call.toStdString();
    EXPECT_EQ(tableRow(4)->currentTableStatus, "OPEN");

    // After the operations a tap opens billing: T1 has no bill.
    const qint64 fetchesBefore = service->calls.filter("sendFetchTable").size();
    // Earlier taps may have sent fetches of their own, so the check compares with the count taken
    // just before: this one tap adds exactly one.
    tap(page, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lastDineIn() != nullptr; }));
    EXPECT_EQ(lastDineIn()->tableId, 1);
    EXPECT_EQ(lastDineIn()->tableName, "T1");
    EXPECT_EQ(lastDineIn()->tableStatus, TableStatus::empty);
    EXPECT_FALSE(lastDineIn()->orderId.has_value());
    EXPECT_EQ(service->calls.filter("sendFetchTable").size(), fetchesBefore + 1);

    // T9's two bills: "Select Bill", the reference id or else the order id.
    tap(page, 9);
    QWidget* dialog = shown<QWidget>("orderSelectionDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("orderSelectionTitle")->text(), "Select Bill");
    EXPECT_EQ(dialog->findChild<QLabel*>("orderSelectionSubtitle")->text(), "2 open bills on this table");
    // The order of the two bills is not taken for granted. The ids are only checked for presence,
    // and the tile to click is found from the position of "OR-9B".
    QStringList badges, ids;
    for (QLabel* l : dialog->findChildren<QLabel*>("billNumberBadge")) badges << l->text();
    for (QLabel* l : dialog->findChildren<QLabel*>("orderSelectionId")) ids << l->text();
    EXPECT_EQ(badges, (QStringList{"#1", "#2"}));
    EXPECT_TRUE(ids.contains("REF-9A") && ids.contains("OR-9B")) << ids.join(',').toStdString();
    shoot("select_bill.png");
    const int pick = ids.indexOf("OR-9B");
    // Tiles are numbered from 0 and badges from 1: a bill at position 1 is orderSelectionTile_1
    // and shows "#2".
    dialog->findChild<QPushButton*>(QStringLiteral("orderSelectionTile_%1").arg(pick))->click();
    // lastDineIn is already set from the tap on T1, so the wait has to ask for table 9 and not
    // just for a value.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lastDineIn() && lastDineIn()->tableId == 9; }));
    EXPECT_EQ(lastDineIn()->orderId.value_or("-"), "OR-9B");
    EXPECT_EQ(lastDineIn()->tableStatus, TableStatus::orderRunning);

    // "New Order": take-away and home delivery.
    page->addOrderButton()->click();
    QPushButton* takeaway = shown<QPushButton>("addOrderTakeaway");
    ASSERT_NE(takeaway, nullptr);
    takeaway->click();
    // back() is valid here, since the dine-in openings above have already filled `opened`.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dynamic_cast<const TakeawayBillingParam*>(opened.back().get()); }));
    EXPECT_EQ(page->addOrderMenu(), nullptr);
    page->addOrderButton()->click();
    shown<QPushButton>("addOrderHomeDelivery")->click();
    EXPECT_NE(dynamic_cast<const HomeDeliveryBillingParam*>(opened.back().get()), nullptr);
    settle(300);  // the menu has closed

    // The order-mode chips open their pages; dine-in stays selected.
    page->tapOrderMode(RestaurantMode::orders);
    page->tapOrderMode(RestaurantMode::onlineOrders);
    // Checks the order as well as the names, so each chip opened its own page once.
    EXPECT_EQ(pagesOpened, (QStringList{"ongoing", "online"}));
    EXPECT_EQ(page->restaurantMode(), RestaurantMode::dineIn);

    // Between medium and large: 6 columns.
    scope->resize(1000, 800);
    // The page that is already open is resized, so this checks that a live grid lays itself out
    // again, not only a newly opened one.
    settle(100);
    const TableGridMetrics between = wideTableGridMetrics(1000);
    ASSERT_NE(page->grid()->card(1), nullptr);
    EXPECT_EQ(page->grid()->card(1)->width(), qRound(between.tileWidth));
    shoot("tables_medium.png");
}

// Covers the narrow layout, where a banner with a picker stands in for the filter bar and an
// operation gets a page of its own with its own grid.
TEST_F(TablesPageTest, AMobileFloorPicksByBannerAndOperatesOnItsOwnPage) {
    setUpFloor();
    TablesPage* page = openPage(599);
    ASSERT_NE(page, nullptr);
    // The message prints the widths and the floor state's index, to tell a wrong layout from
    // floors that have not loaded.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->floorBanner() != nullptr; }))
        << page->width() << " " << page->window()->width() << " " << page->floorsCubit().state().index();
    EXPECT_EQ(page->floorBannerLabel(), "All Tables");
    EXPECT_EQ(page->filterBar(), nullptr);

    // The picker: "Ground Floor", room "Main Hall".
    zt_logging::runGuarded(page->openFloorRoomPicker(), "test");
    // The picker was started without being awaited, so the test can work on the sheet while it is
    // open.
    auto* sheet = shown<SelectFloorRoomBottomSheet>("selectFloorRoomSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->roomTile(1) != nullptr; }));
    EXPECT_EQ(sheet->sectionCount(), 2);
    sheet->roomTile(1)->click();
    // The same 4 tables that room 1 gives on the wide screen.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->grid()->cards().size() == 4; }));
    page->roomsCubit().getRoomsByFloorId(1);
    // The label needs the name of the floor and of the room. The rooms are asked for just above,
    // so it may take a moment to be complete.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->floorBannerLabel() == "Ground Floor, Main Hall"; }))
        << page->floorBannerLabel().toStdString();
    EXPECT_TRUE(page->floorBanner()->text().startsWith("Ground Floor, Main Hall"));
    shoot("tables_mobile.png");

    // Mobile taps always open billing.
    tap(page, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lastDineIn() && lastDineIn()->tableId == 1; }));

    // Back to every table through the picker.
    zt_logging::runGuarded(page->openFloorRoomPicker(), "test");
    sheet = shown<SelectFloorRoomBottomSheet>("selectFloorRoomSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->allTablesOption(), nullptr);
    sheet->allTablesOption()->click();
    // The room showed 4 cards, so more than 4 means its filter is gone.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->grid()->cards().size() > 4; }));
    EXPECT_EQ(page->floorBannerLabel(), "All Tables");

    // The mobile transfer page: its own grid, the selection cleared on open.
    page->tableSelection().select(tableNow(2));
    // Not awaited, unlike on the wide screen, because the test goes on to work in the page this
    // opens. T2 was selected just before to show that an old pick is not carried into the
    // transfer.
    zt_logging::runGuarded(page->chooseOperation(TableOperations::transfer), "test");
    auto* mobile = shown<MobileTableOperationPage>("mobileTableOperationPage");
    ASSERT_NE(mobile, nullptr);
    EXPECT_TRUE(page->tableSelection().isEmpty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return mobile->grid() && mobile->grid()->card(3); }));
    // Three tiles to a row after 72 pixels for margins and gaps. With a page 599 wide, (599 - 72)
    // / 3 = 175.67, so a tile is 176 pixels and the merged T5 is 2 * 175.67 + 8 = 359.33, rounded
    // to 359.
    const double side = (mobile->width() - 72) / 3.0;
    EXPECT_EQ(mobile->grid()->card(3)->width(), qRound(side));
    EXPECT_EQ(mobile->grid()->card(5)->width(), qRound(2 * side + 8));
    // Clicked directly, because tap() looks in the floor page's grid and this card belongs to the
    // operation page's own grid.
    QTest::mouseClick(mobile->grid()->card(3), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->tableSelection().state().selectedItems->size() == 1; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return mobile->confirmButton() != nullptr; }));
    // One pick brings up the action row but not the confirm; the comment box comes with the second
    // table.
    EXPECT_FALSE(mobile->confirmButton()->isEnabled());
    EXPECT_EQ(mobile->findChild<QLineEdit*>("transferCommentInput"), nullptr) << "no comment with one table";
    QTest::mouseClick(mobile->grid()->card(10), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->tableSelection().state().selectedItems->size() == 2; }));
    mobile->inputs().transferComment()->setText(QStringLiteral("quieter"));
    // The button is fetched again on each try and checked for null, since the action row can
    // change with the selection.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return mobile->confirmButton() && mobile->confirmButton()->isEnabled(); }));
    shoot("tables_mobile_transfer.png");
    mobile->confirmButton()->click();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return service->calls.contains("syncTransferTable 3 10"); }))
        << service->calls.join('|').toStdString();
    // A finished transfer leaves no tables selected for the next operation.
    EXPECT_TRUE(page->tableSelection().isEmpty());
}

// Preference, permission and staff are all stored before the page opens, so the screen starts
// under these rules. The test then covers three refusals or omissions: no captain app indicators,
// no operation sheet without the permission, and no billing for another user's order.
TEST_F(TablesPageTest, WithoutTheCaptainAppOrAnAuthoriserTheScreenStaysQuiet) {
    download<zt_sync::SyncTableData>();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableCaptainApp"), 0);
    // Emptying is restricted to a permission nobody here holds.
    zt_core::PermissionDTO permission;
    permission.permissionID = 999;
    permission.permissionName = QStringLiteral("ENABLE_EMPTY_TABLE");
    permission.displayName = QStringLiteral("Empty table");
    permission.permissionForOrg = QStringLiteral("store");
    permission.isActive = 0;
    zt_testing::await(use<zt_data_source::UserRepository>()->insertPermissions({permission}));
    downloadStaff();
    TablesPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->refreshButton(), nullptr);
    EXPECT_EQ(page->socketChip(), nullptr);
    EXPECT_EQ(page->syncBadge(), nullptr);
    tap(page, 1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lastDineIn() != nullptr; }));
    // Billing still opens with the captain app off; only the fetch over the socket is left out.
    EXPECT_TRUE(service->calls.filter("sendFetchTable").isEmpty());

    // The awaited call comes to an end even when refused, and it leaves neither a sheet nor a
    // chosen operation behind.
    zt_testing::await(page->chooseOperation(TableOperations::empty));
    EXPECT_EQ(page->sideSheet(), nullptr);
    EXPECT_FALSE(page->selectedOperation().has_value());

    // Another user's order on T2 behind the user restriction: refused, nothing opens.
    use<zt_core::AppPreference>()->putInt(QStringLiteral("tableOrderUserRestriction"), 1);
    // The order belongs to user 4, unlike the default 2, which is what brings the restriction into
    // play.
    storeOrder("OR-2", 2, 80, std::nullopt, {}, 4, QStringLiteral("Ravi"));
    // T1's billing is already in `opened`, so the check compares counts and does not expect an
    // empty list.
    const std::size_t before = opened.size();
    tap(page, 2);
    // With nobody to ask the gate says so; with an Admin or Manager it asks.
    PermissionAuthDialog* asked = nullptr;
    // The result of the wait is not used. If neither a dialog nor the message comes within 3000
    // ms, `asked` is still null and the check in the else branch fails.
    zt_testing::spinUntil([&] {
        asked = scope->findChild<PermissionAuthDialog*>();
        return asked || sawText("No Admin or Manager is available to authorise this action.");
    }, 3000);
    if (asked) {
        EXPECT_TRUE(sawText("This order belongs to Ravi. An Admin or Manager must authorise to continue."));
        asked->findChild<QPushButton*>("permissionAuthCancel")->click();
    } else {
        EXPECT_TRUE(sawText("No Admin or Manager is available to authorise this action."));
    }
    // Gives a late opening time to arrive, since the count would match too easily if it were read
    // at once.
    settle(100);
    EXPECT_EQ(opened.size(), before) << "a refused gate opens nothing";
}

// The mobile page on its own over the floor's holders: the split's seats above 0 and removing
// its table, merge's two confirms, empty's action row only after a pick.
TEST_F(TablesPageTest, TheMobilePageAsksWhatEachOperationNeeds) {
    download<zt_sync::SyncTableData>();
    showRoot(420, 800);
    GetTablesCubit tables;
    TableSelectionCubit selection;
    // No confirm is pressed in this test, only its state is read, so the operations holder is
    // built without its first four dependencies.
    TableOperationsBloc operations(nullptr, nullptr, nullptr, nullptr,
                                   std::make_shared<rodi_testing::RecordingSyncService>());
    tables.startListeningTableChanges();
    // The tables must be loaded before a page is made, so that its grid has cards to show.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<GetTablesSuccess>(tables.state()); }));
    QStringList calls;
    TableOperationCallbacks callbacks;
    callbacks.onMerge = [&] { calls << "merge"; };
    callbacks.onSplit = [&](QString name, qint64 seats) { calls << QStringLiteral("split %1 %2").arg(name).arg(seats); };
    const TablesData two = tableNow(2);  // 4 seats
    const TablesData three = tableNow(3);

    // Split: the grid until a pick; 0 seats keeps the confirm off; removing the table brings the grid back.
    selection.select(three);
    auto* page = new MobileTableOperationPage(TableOperations::split, &tables, &selection, &operations, callbacks, scope);
    page->resize(420, 800);
    page->show();
    // T3 was selected before the page was made. For the same reason, the picks in each part below
    // come after the page has opened.
    EXPECT_TRUE(selection.isEmpty()) << "opening clears a selection left from before";
    EXPECT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->confirmButton(), nullptr) << "no action row before a pick";
    selection.select(two);
    settle(10);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->confirmButton() != nullptr; }));
    page->inputs().tableName()->setText(QStringLiteral("T2-B"));
    auto* pad = page->findChild<zt_widgets::Numpad*>("splitNumpad");
    ASSERT_NE(pad, nullptr);
    pad->input("0");
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    pad->input("C");
    pad->input("4");
    EXPECT_EQ(page->inputs().splitNumbers()->text(), "") << "4 of 4 seats refused";
    // No "C" is needed first: the refused 4 left the box empty, so this is read as 3.
    pad->input("3");
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    page->findChild<QWidget*>("selectedTile_2")->findChild<QPushButton*>("selectedTileRemove")->click();
    settle(10);
    // Removing the only table takes the page back to its first state, with the grid and without an
    // action row.
    EXPECT_NE(page->grid(), nullptr);
    EXPECT_EQ(page->confirmButton(), nullptr);
    delete page;

    // Merge: "Next" and "Merge Table" both off with one table, both confirm with two.
    page = new MobileTableOperationPage(TableOperations::merge, &tables, &selection, &operations, callbacks, scope);
    page->show();
    selection.select(tableNow(7));
    settle(10);
    // Unlike the start of the split, one pick is enough to show both buttons, but a merge needs
    // two tables to enable them.
    EXPECT_FALSE(page->nextButton()->isEnabled());
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    selection.select(tableNow(8));
    settle(10);
    EXPECT_TRUE(page->nextButton()->isEnabled());
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    // Each page is deleted before the next is made, because they share one selection and would
    // both follow it.
    delete page;

    // Empty: no action row before a pick; a blank reason keeps it off.
    page = new MobileTableOperationPage(TableOperations::empty, &tables, &selection, &operations, callbacks, scope);
    page->show();
    EXPECT_EQ(page->confirmButton(), nullptr);
    // Selected directly, so the checks a tap goes through do not apply; T2's status plays no part
    // here.
    selection.select(two);
    settle(10);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->confirmButton() != nullptr; }));
    page->inputs().reason()->setText(QStringLiteral("  "));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    page->inputs().reason()->setText(QStringLiteral("left"));
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    delete page;
    // The page goes first, because it uses `tables` and `selection`, which live on this test's
    // stack; then the live list is closed.
    tables.close();
    settle(300);  // the live list's last read comes back before the database goes
}

// The floor screen's own opener: billing gets the socket holder the screen
// follows, so a table's changes go where the floor's do.
TEST_F(TablesPageTest, TheFloorsOpenerHandsItsSocketHolderToBilling) {
    // Undoes the recorder that SetUp installed, so a tap opens a real billing page. It has to
    // happen before the tap; TearDown later restores the same opener.
    TablesPage::billingOpener() = savedOpener;
    setUpFloor();
    TablesPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    tap(page, 1);
    BillingPage* billing = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // The billing page arrives some time after the tap. Until then another page is on top and
        // the cast gives null, so the wait goes on.
        billing = qobject_cast<BillingPage*>(topPage());
        return billing != nullptr;
    }));
    // Compares addresses: billing must use the very holder this fixture owns, not a second one
    // over the same service.
    EXPECT_EQ(billing->pageState().restaurant().socketOperations(), socket.get());
    const auto* table = billing->pageState().paramAs<DedoDodiBillingParam>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->tableId, 1);
}
