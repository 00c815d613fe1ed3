// The floor screen's leaf elements on the offscreen platform: table cards by
// status, selection and merge or split mark, the order-mode chips, the
// operation bars by terminal and the status filter sheet.

#include <gtest/gtest.h>

#include <QGridLayout>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_filters.h"
#include "rodi_ui_fixture.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;
using zt_core::TableStatus;
using zt_testing::spinUntil;

namespace {

// Builds a table named after its id, so id 4 gives "T4". Fields not set here keep their TablesData
// defaults, and each test fills in those it needs, such as the amount or the merge lists.
TablesData tableOf(qint64 id, TableStatus status, qint64 seats = 4) {
    TablesData t;
    t.tableId = id;
    t.name = QStringLiteral("T%1").arg(id);
    t.capacity = seats;
    t.status = status;
    return t;
}

// The colour the card painted at a point, from what it drew.
QColor pixelOf(QWidget& widget, QPoint at) {
    // The widget is rendered afresh on each call, so a change of state shows in the next sample.
    // The point is in the widget's own coordinates, not the host's.
    return widget.grab().toImage().pixelColor(at);
}

// Holds an answer that arrives later. The outer optional says whether the sheet has answered at
// all, the inner one which status it gave: outer empty means still waiting, outer filled with an
// empty inner means answered with no status.
struct SheetAnswer {
    // Shared, so the copy inside the coroutine and the copy the test polls see the same slot.
    std::shared_ptr<std::optional<std::optional<TableStatus>>> slot =
        std::make_shared<std::optional<std::optional<TableStatus>>>();
};

// Waits for the sheet and files its answer. The parameters are taken by value because the caller
// returns while this is suspended, and a reference to its locals would dangle. Storing an answer
// without a status still fills the outer optional, which ends the wait in the test.
QCoro::Task<void> keepSheetAnswer(QWidget* context, std::optional<TableStatus> current, SheetAnswer out) {
    auto answer = co_await TableStatusFilterBottomSheet::show(context, current);
    *out.slot = answer;
}

}  // namespace

class TableElementsTest : public RodiUiTest {};

TEST_F(TableElementsTest, CardsTellStatusSelectionAndMarkAtAGlance) {
    TablesData billed = tableOf(4, TableStatus::billPrinted);
    billed.runningAmount = 1250.5;
    TablesData parent = tableOf(5, TableStatus::empty, 8);
    // The merged ids name the other table, while the names list holds this one too.
    parent.mergedTableIds = QStringLiteral("6");
    parent.mergedTableNames = QStringLiteral("T5,T6");
    TablesData child = tableOf(9001, TableStatus::empty, 2);
    child.name = QStringLiteral("T9-B");
    child.isSplitTable = true;
    // Copied after the merge fields are set, so this table carries both the merge data and the
    // split flag.
    TablesData both = parent;
    both.isSplitTable = true;

    // The marks: the merge mark wins when both would apply.
    EXPECT_EQ(TableCard::mergeSplitLabel(parent), "Merged");
    EXPECT_EQ(TableCard::mergeSplitLabel(child), "Split");
    EXPECT_EQ(TableCard::mergeSplitLabel(both), "Merged");
    EXPECT_EQ(TableCard::mergeSplitLabel(tableOf(1, TableStatus::empty)), "");
    EXPECT_EQ(TableCard::mergeSplitIcon(tableOf(1, TableStatus::empty)), "");
    EXPECT_EQ(TableCard::statusIcon(TableStatus::billPrinted), "ic_fd_receipt.svg");

    QWidget host;
    // The host is the parent of the cards and chips and deletes them when it goes out of scope.
    host.resize(1280, 800);
    auto* grid = new QGridLayout(&host);
    // The order matters: the checks below pick cards by index, with 2 the running order, 3 the
    // billed table and 4 the merged parent, whose id is 5.
    const std::vector<TablesData> tables{tableOf(1, TableStatus::empty),
                                         tableOf(2, TableStatus::occupied),
                                         tableOf(3, TableStatus::orderRunning),
                                         billed,
                                         parent,
                                         child};
    std::vector<TableCard*> cards;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        auto* card = new TableCard(tables[i], false, &host);
        // The fixed size keeps the sample points valid: at 140 high, y 60 falls in the body and y
        // 130 in the footer band.
        card->setFixedSize(150, 140);
        grid->addWidget(card, 0, static_cast<int>(i));
        cards.push_back(card);
    }
    auto* selected = new TableCard(tableOf(7, TableStatus::orderRunning), true, &host);
    selected->setFixedSize(150, 140);
    grid->addWidget(selected, 1, 0);
    const std::vector<RestaurantMode> modes{RestaurantMode::dineIn, RestaurantMode::orders,
                                            RestaurantMode::onlineOrders};
    int taps = 0;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        // The first mode alone starts selected, which is dine-in. Column 0 of this row already
        // holds the selected card, hence the shift by one.
        auto* chip = new OrderModeChip(
            modes[i], i == 0, [&taps] { ++taps; }, &host);
        grid->addWidget(chip, 1, static_cast<int>(i) + 1);
    }
    host.show();
    // Lets the layout place and size the widgets before pixels are read and clicks are sent.
    QCoreApplication::processEvents();

    // The expected text goes through the same formatter, so this checks that the amount is shown,
    // not how a price is written.
    EXPECT_EQ(cards[3]->headerText(), zt_core::NumberFormatter::price(1250.5, QStringLiteral("INR")));
    EXPECT_EQ(cards[0]->headerText(), "4") << "an empty table shows its seats";
    // The card paints its status's colours: billed teal, the footer band darker.
    const QPoint middle(75, 60);
    const QPoint footer(75, 130);
    EXPECT_EQ(pixelOf(*cards[3], middle), QColor(0xE6, 0xF7, 0xF5));
    EXPECT_EQ(pixelOf(*cards[3], footer), QColor(0xCC, 0xEF, 0xEB));
    EXPECT_EQ(pixelOf(*cards[2], middle), QColor(0xFE, 0xF4, 0xE8));
    // Selected: the accent fill over card and footer, a light blue border 1.4 wide.
    EXPECT_EQ(pixelOf(*selected, middle), QColor(0xF2, 0xF9, 0xFA));
    EXPECT_EQ(pixelOf(*selected, footer), QColor(0xF2, 0xF9, 0xFA));
    const TableCardColors chosen = TableCardColors::of(TableStatus::orderRunning, true);
    EXPECT_EQ(chosen.border, QColor(0xA7, 0xDD, 0xFF));
    EXPECT_DOUBLE_EQ(chosen.borderWidth, 1.4);
    EXPECT_DOUBLE_EQ(TableCardColors::of(TableStatus::orderRunning, false).borderWidth, 1.0);
    // Deselected again, the orange comes back, in place.
    selected->setSelected(false);
    EXPECT_EQ(pixelOf(*selected, middle), QColor(0xFE, 0xF4, 0xE8));
    // Selected again so that the screenshot at the end shows this state.
    selected->setSelected(true);

    // The selected chip is filled with the configured fine-dining orange.
    EXPECT_EQ(OrderModeChip::selectedColor(), QColor(0xF6, 0x8E, 0x1E));
    auto* dineIn = host.findChild<OrderModeChip*>(QStringLiteral("orderModeChip_dineIn"));
    ASSERT_NE(dineIn, nullptr);
    // Chips have no fixed size here, so the height is read from the laid-out widget.
    EXPECT_EQ(pixelOf(*dineIn, QPoint(4, dineIn->height() / 2)), QColor(0xF6, 0x8E, 0x1E));
    // The chips share one counter, so a total of 1 means a single callback ran once.
    QTest::mouseClick(host.findChild<OrderModeChip*>(QStringLiteral("orderModeChip_orders")), Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // A tap on a card hands its table to the owner.
    std::optional<qint64> tapped;
    // Starts empty, so a tap that never arrives differs from any id.
    QObject::connect(cards[4], &TableCard::tapped, [&tapped](const TablesData& t) { tapped = t.tableId; });
    QTest::mouseClick(cards[4], Qt::LeftButton);
    EXPECT_EQ(tapped, 5);
    EXPECT_EQ(restaurantModeLabel(RestaurantMode::takeAway), "Take Away") << "no chip, but a label";

    host.grab().save(screenshotPath(QStringLiteral("table_cards.png")));
}

TEST_F(TableElementsTest, BarsOfferEveryOperationButEmptyingOnASecondaryTerminal) {
    // The slave type drops one operation, giving 3 instead of 4.
    const struct {
        const char* deviceType;
        int count;
    } cases[] = {{"DEV_MASTER_TERMINAL", 4}, {"DEV_SLAVE_TERMINAL", 3}, {"", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceType);
        // Set before the bars are built, so they are created under this case's terminal type.
        zt_auth::SessionManager::instance().setDeviceType(QString::fromLatin1(c.deviceType));
        // Both bars append to the same list, which starts empty for each case. Split clicked on
        // the wide bar and then merge on the mobile one must give exactly that order.
        std::vector<TableOperations> chosen;
        BottomOperationsBar wide([&chosen](TableOperations op) { chosen.push_back(op); });
        MobileBottomOperationsBar mobile([&chosen](TableOperations op) { chosen.push_back(op); });
        EXPECT_EQ(wide.buttonCount(), c.count);
        EXPECT_EQ(mobile.buttonCount(), c.count);
        // An operation that isn't offered has no button, so the lookup gives null.
        EXPECT_EQ(wide.button(TableOperations::empty) != nullptr, c.count == 4);
        EXPECT_EQ(wide.button(TableOperations::merge)->text(), "Merge Tables");
        EXPECT_EQ(mobile.button(TableOperations::transfer)->text(), "Transfer");
        wide.button(TableOperations::split)->click();
        mobile.button(TableOperations::merge)->click();
        EXPECT_EQ(chosen, (std::vector<TableOperations>{TableOperations::split, TableOperations::merge}));
    }
    // The terminal type is passed in here, so the result doesn't follow the session, which still
    // holds the last case. Comparing vectors checks the order as well as the members.
    EXPECT_EQ(
        offeredTableOperations(QStringLiteral("DEV_SLAVE_TERMINAL")),
        (std::vector<TableOperations>{TableOperations::merge, TableOperations::split, TableOperations::transfer}));
    // The session manager is a shared instance, and its device type would otherwise outlast this
    // test.
    zt_auth::SessionManager::instance().setDeviceType(QString());
}

TEST_F(TableElementsTest, TheStatusSheetAnswersTheChosenStatusOrNone) {
    showRoot();
    QWidget* context = topPage();
    ASSERT_NE(context, nullptr);
    // Starts a sheet and returns once it is visible, handing back the sheet and the slot its
    // answer will land in. A sheet that doesn't appear in time is reported with EXPECT, since a
    // fatal ASSERT can't be used in a lambda that returns a value.
    const auto open = [&](std::optional<TableStatus> current) {
        SheetAnswer answer;
        zt_logging::runGuarded(keepSheetAnswer(context, current, answer));
        TableStatusFilterBottomSheet* sheet = nullptr;
        EXPECT_TRUE(spinUntil([&] {
            sheet = scope->findChild<TableStatusFilterBottomSheet*>(QStringLiteral("tableStatusFilterSheet"));
            return sheet != nullptr && sheet->isVisible();
        }));
        return std::pair{sheet, answer};
    };
    const auto click = [](TableStatusFilterBottomSheet* sheet, const QString& name) {
        sheet->findChild<QPushButton*>(name)->click();
    };

    // Opened on the page's status; tapping it twice leaves nothing, and Apply answers none.
    auto opened = open(TableStatus::orderRunning);
    TableStatusFilterBottomSheet* sheet = opened.first;
    const SheetAnswer answer = opened.second;
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->chosen(), TableStatus::orderRunning);
    // The first tap replaces the running-order status with billed, the second takes billed off
    // again.
    click(sheet, QStringLiteral("tableStatusTile_billPrinted"));
    click(sheet, QStringLiteral("tableStatusTile_billPrinted"));
    EXPECT_FALSE(sheet->chosen().has_value());
    click(sheet, QStringLiteral("tableStatusApply"));
    // The answer comes through the coroutine, so the slot is polled. ASSERT stops the test before
    // value() could throw on an empty outer optional.
    ASSERT_TRUE(spinUntil([&] { return answer.slot->has_value(); }));
    EXPECT_FALSE(answer.slot->value().has_value());

    // A status chosen and applied comes back; "Clear All" keeps the sheet open.
    auto reopened = open(std::nullopt);
    TableStatusFilterBottomSheet* second = reopened.first;
    const SheetAnswer picked = reopened.second;
    click(second, QStringLiteral("tableStatusTile_occupied"));
    // After clearing, the next tap on the same tile selects it. Had the choice stayed, that tap
    // would have toggled it off and Apply would answer none.
    click(second, QStringLiteral("tableStatusClearAll"));
    EXPECT_FALSE(second->chosen().has_value());
    EXPECT_TRUE(second->isVisible());
    click(second, QStringLiteral("tableStatusTile_occupied"));
    // Taken before Apply, while the sheet is still open with its choice.
    scope->grab().save(screenshotPath(QStringLiteral("table_status_sheet.png")));
    click(second, QStringLiteral("tableStatusApply"));
    ASSERT_TRUE(spinUntil([&] { return picked.slot->has_value(); }));
    EXPECT_EQ(picked.slot->value(), TableStatus::occupied);

    // Closed by its button: no answer, whatever was chosen.
    auto third_ = open(TableStatus::empty);
    TableStatusFilterBottomSheet* third = third_.first;
    const SheetAnswer closed = third_.second;
    click(third, QStringLiteral("tableStatusFilterClose"));
    ASSERT_TRUE(spinUntil([&] { return closed.slot->has_value(); }));
    // The sheet was opened on the status called empty, which is a real status and not the lack of
    // one, so this also shows that closing doesn't hand the current status back.
    EXPECT_FALSE(closed.slot->value().has_value());
}
