// The expense list over the expenses the back-office simulator keeps, on
// loopback, with the session and the staff's permissions in a real SQLite
// file: opened from a stand-in home, driven by keys and clicks.

#include <chrono>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "rodi/app/ui/expense_management/expense_list_elements.h"
#include "rodi/app/ui/expense_management/expense_list_page.h"
#include "rodi/domain/expense_management/expense_management_gate.h"
#include "rodi/domain/home/home_menu.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;
using zt_core::Json;

namespace {

// The star takes the place of the merchant's segment, so one pattern serves whoever is signed in.
// The same string counts the requests that arrived and aims the fault at them, so both speak of
// the same call.
const QString kListPath = QStringLiteral("v1/merchant/*/productExpenseOrderInfoApp");

// Read from the clock at each call, in the form the request carries in fromDate and toDate.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

// Each test first puts expenses into the simulator's state, then opens the page over a home and
// waits with spinUntil, because answers arrive through the event loop. What the page shows is read
// back by object name; what it asked is read from the simulator's record of requests. The usual
// check that something did or did not reload is to take listCalls() beforehand and compare it
// afterwards.
class ExpenseListTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        // Only the title of an alert is kept. The lambda holds this fixture, so TearDown has to
        // take it out again.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { said << title; };
    }
    void TearDown() override {
        // The widgets go first, while the hook still has a living fixture to report to; only then
        // is the hook emptied.
        closeRoot();
        zt_core::snackBarAlertHook() = nullptr;
        UseCaseTest::TearDown();
    }
    // An expense as the editor posts it and the back office keeps it (under
    // the id it gave it): one line per amount, all of that category.
    void keep(qint64 id, const char* accountId, const char* accountName, std::vector<double> amounts, const QString& day,
              const char* time = "10:15:00") {
        Json lines = Json::array();
        double total = 0;
        for (double amount : amounts) {
            // The sub-id is worked out before the line is added, so the lines count from 1:
            // amounts {100000, 25000} give sub-ids 1 and 2.
            lines.push_back({{"expenseOrderSubID", lines.size() + 1}, {"expenseName", "Line"}, {"accountID", accountId},
                             {"accountName", accountName}, {"expenseAmount", amount}});
            total += amount;
        }
        // An empty time leaves the day alone, without the separating blank. That is the case the
        // second tile's date is checked with.
        const QString when = *time ? day + QLatin1Char(' ') + QString::fromLatin1(time) : day;
        // Expenses are appended, and the tests expect the tiles in the order they were kept.
        office->state().documents[QStringLiteral("expense")].push_back(
            {{"ID", id}, {"sourceID", 11}, {"posDate", day.toStdString()}, {"expenseTimeLocal", when.toStdString()},
             {"amount", total}, {"expensesList", lines}});
    }
    // Two expenses of today and one from three days ago. Today's come to 100000 + 25000 + 0.5 =
    // 125000.50; the old one would make it three tiles and add 999, so a wrong date range shows at
    // once in names, count and total.
    void keepTodaysThree() {
        keep(120, "EXP-RENT", "Shop rent", {100000.0, 25000.0}, today());
        keep(312, "EXP-POWER", "Electricity", {0.5}, today(), "");
        keep(45, "EXP-RENT", "Shop rent", {999.0}, QDate::currentDate().addDays(-3).toString(QStringLiteral("yyyy-MM-dd")));
    }
    // The list opened from a stand-in home as the home's entry opens it once
    // its gate said yes; the editor is the test's: it records and answers.
    ExpenseListPage* open(int width = 1280, int height = 800) {
        showScope({}, homeStandIn(), width, height);
        nav = scope->findChild<zt_core::Navigator*>();
        // The coroutine is started and not awaited; the page is looked for below instead. The true
        // stands for a gate already passed, and the test of the barred employee leaves it out.
        zt_logging::runGuarded(ExpenseListPage::navigate(nav->topRoute()->content(), true), QStringLiteral("test"));
        ExpenseListPage* page = nullptr;
        // The result of the wait is not looked at: if the page never comes, the pointer is still
        // null and null is what the caller gets.
        zt_testing::spinUntil([&] { return (page = scope->findChild<ExpenseListPage*>()) != nullptr; });
        if (page) {
            // Set after the page exists and before any key is sent, so no test reaches the real
            // editor.
            page->setEditorOpener([this](QWidget*, std::vector<zt_core::ExpenseCategoryDto> categories,
                                         std::optional<qint64> id) -> QCoro::Task<bool> {
                edited.push_back({id, categories.size()});
                // A copy of the shared pointer, taken before the first suspension, keeps the flag
                // alive for as long as the editor sleeps on it.
                const auto hold = editorOpen;
                while (*hold) co_await QCoro::sleepFor(std::chrono::milliseconds(2));
                // Read when the editor closes, not when it opens, so a test may still settle the
                // answer while the editor is open.
                co_return editorSaves;
            });
        }
        return page;
    }
    // The area is a stack with one child on top, and the child's name tells the state:
    // expenseListScroll with rows, expenseListEmpty without, expenseListError after a failed load.
    bool showing(ExpenseListPage* page, const char* name) const {
        auto* area = page->findChild<QStackedWidget*>(QStringLiteral("expenseListArea"));
        return area && area->currentWidget() && area->currentWidget()->objectName() == QLatin1String(name);
    }
    static QStringList tileNames(ExpenseListPage* page) {
        QStringList names;
        // findChildren returns hidden tiles too, so only those on screen count as listed.
        for (auto* tile : page->findChildren<ExpenseOrderTile*>()) {
            if (tile->isVisible()) names << tile->findChild<QLabel*>(QStringLiteral("expenseTileName"))->text();
        }
        return names;
    }
    // A missing label reads as an empty string, so a comparison with real text fails with a
    // message instead of crashing on null.
    static QString text(QWidget* in, const char* name) {
        auto* label = in->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    // The chip's own text may be cut to fit; the whole label is kept in this property. The chip
    // must exist, as the pointer is not checked.
    static QString chipLabel(ExpenseListPage* page, const char* name) {
        return page->findChild<QPushButton*>(QString::fromLatin1(name))->property("fullLabel").toString();
    }
    // A running total since the simulator started recording for this test, not the calls of the
    // present page alone.
    std::size_t listCalls() const { return office->requests("POST", kListPath).size(); }
    // The newest request decides, so after a reload this is the body of that reload. With no
    // request yet it is an empty Json value.
    Json lastListBody() const {
        const auto calls = office->requests("POST", kListPath);
        return calls.empty() ? Json() : Json::parse(calls.back().body.toStdString());
    }
    // The category dialog over the list, once shown.
    CategoryFilterDialog* dialog() {
        CategoryFilterDialog* found = nullptr;
        // After a time-out the last look-up is returned as it was: null, or a dialog that is there
        // but not visible.
        zt_testing::spinUntil([&] {
            found = scope->findChild<CategoryFilterDialog*>();
            return found && found->isVisible();
        });
        return found;
    }
    // The field emptied as a user does it: all selected, then Backspace.
    static void erase(QLineEdit* field) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        // Lets whatever the keys have queued run before the caller looks at the list.
        QCoreApplication::processEvents();
    }
    static void press(QWidget* w, Qt::Key key) {
        QTest::keyClick(w, key);
        QCoreApplication::processEvents();
    }

    zt_core::Navigator* nav = nullptr;
    QStringList said;
    // One opening of the editor: no id when it was asked for a new expense, the tapped expense's
    // id otherwise, and how many categories were handed over.
    struct Edit {
        std::optional<qint64> id;
        std::size_t categories;
    };
    std::vector<Edit> edited;
    // False means the editor was closed without saving, true that it saved.
    bool editorSaves = false;
    // While set, the test's editor stays open.
    std::shared_ptr<bool> editorOpen = std::make_shared<bool>(false);
};

TEST_F(ExpenseListTest, TodaysExpensesOfEveryCategoryWithTheirCountAndTotal) {
    keepTodaysThree();
    // The whole check runs once per window size, so nothing may be cut off or missing in the small
    // one either.
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{800, 600}}) {
        ExpenseListPage* page = open(width, height);
        ASSERT_TRUE(page);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
        const Json body = lastListBody();
        // Both ends of the range are today: a fresh page asks for a single day.
        EXPECT_EQ(body.value("fromDate", ""), today().toStdString());
        EXPECT_EQ(body.value("toDate", ""), today().toStdString());
        EXPECT_EQ(body.value("source", ""), "STORE_11");
        // The vendor goes out as a number and the category as a string, both -1 for no
        // restriction. The fallbacks 0 and "" differ from the expected values, so a key left out
        // fails as well.
        EXPECT_EQ(body.value("vendorID", 0), -1);
        EXPECT_EQ(body.value("categoryID", ""), "-1");
        EXPECT_EQ(chipLabel(page, "expenseDateChip"), QStringLiteral("Today"));
        EXPECT_EQ(chipLabel(page, "expenseCategoryChip"), QStringLiteral("All Categories"));
        EXPECT_EQ(tileNames(page), (QStringList{QStringLiteral("Shop rent"), QStringLiteral("Electricity")}));
        // The bar counts expenses, not their lines: 120 has two lines and 312 has one, which makes
        // 2 items here and not 3.
        EXPECT_EQ(text(page, "expenseTotalCount"), QStringLiteral("Total (2 items):"));
        // Digits are grouped the Indian way, the last three and then pairs: 125000.50 becomes
        // 1,25,000.50.
        EXPECT_EQ(text(page, "expenseTotalAmount"), QStringLiteral("INR 1,25,000.50"));

        const auto tiles = page->findChildren<ExpenseOrderTile*>();
        ASSERT_EQ(tiles.size(), 2);
        EXPECT_EQ(text(tiles[0], "expenseTileWhen"), today() + QStringLiteral(" 10:15:00"));
        EXPECT_EQ(text(tiles[0], "expenseTileAmount"), QStringLiteral("INR 1,25,000.00"));
        EXPECT_EQ(text(tiles[0], "expenseTileItems"), QStringLiteral("2 Items"));
        EXPECT_EQ(text(tiles[1], "expenseTileWhen"), today()) << "no trailing blank without a time";
        EXPECT_EQ(text(tiles[1], "expenseTileItems"), QStringLiteral("1 Items"));
        shoot(width == 1280 ? "expense_list_1280.png" : "expense_list_800.png", 200);
        expectLabelsWhole(page, "the list at " + std::to_string(width));
        // Closes this round's page, so the next size opens a new one that asks the back office
        // again.
        closeRoot();
    }
}

TEST_F(ExpenseListTest, SearchFiltersOnTheTillAndTellsNoMatchFromNothingRecorded) {
    ExpenseListPage* page = open();
    ASSERT_TRUE(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListEmpty"); }));
    EXPECT_EQ(text(page, "expenseListEmptyHeading"), QStringLiteral("No expenses recorded"));
    EXPECT_EQ(text(page, "expenseListEmptyHint"), QStringLiteral("Tap \"New\" above to add your first expense."));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("expenseTotalBar"))->isVisible());
    // The open page has already had its empty answer; the expenses kept next are seen by a page
    // opened afterwards.
    closeRoot();

    keepTodaysThree();
    page = open();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
    // Taken once the list is loaded, so each later request would be one the search had caused.
    const std::size_t calls = listCalls();
    auto* search = page->findChild<QLineEdit*>();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return search->hasFocus(); })) << "the page opens in its search";
    // Capitals find "Shop rent", so case does not matter. Count and total follow the filter: 312
    // drops out and its 0.50 with it.
    QTest::keyClicks(search, QStringLiteral("RENT"));
    QCoreApplication::processEvents();
    EXPECT_EQ(tileNames(page), QStringList{QStringLiteral("Shop rent")});
    EXPECT_EQ(text(page, "expenseTotalCount"), QStringLiteral("Total (1 items):"));
    EXPECT_EQ(text(page, "expenseTotalAmount"), QStringLiteral("INR 1,25,000.00"));

    erase(search);
    // Neither name holds these digits and 120 does not either; only the id 312 does.
    QTest::keyClicks(search, QStringLiteral("31"));
    QCoreApplication::processEvents();
    EXPECT_EQ(tileNames(page), QStringList{QStringLiteral("Electricity")}) << "an id's digits: 312";
    erase(search);
    // Expenses are loaded but none fits, which must read differently from a day with nothing
    // recorded.
    QTest::keyClicks(search, QStringLiteral("water"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(showing(page, "expenseListEmpty"));
    EXPECT_EQ(text(page, "expenseListEmptyHeading"), QStringLiteral("No matches"));
    EXPECT_EQ(text(page, "expenseListEmptyHint"), QStringLiteral("Try adjusting the date range, category, or search query."));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("expenseTotalBar"))->isVisible());
    shoot("expense_list_no_matches.png");
    erase(search);
    QTest::keyClicks(search, QStringLiteral("   "));
    QCoreApplication::processEvents();
    EXPECT_EQ(tileNames(page).size(), 2) << "blanks are nothing typed";
    EXPECT_EQ(listCalls(), calls) << "the search asks the back office nothing";
}

TEST_F(ExpenseListTest, TheCategoryDialogByKeyboardReloadsOnSaveAndNotOnEscape) {
    keepTodaysThree();
    ExpenseListPage* page = open(800, 600);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
    auto* chip = page->findChild<QPushButton*>(QStringLiteral("expenseCategoryChip"));
    chip->setFocus();
    press(chip, Qt::Key_Return);
    CategoryFilterDialog* filter = dialog();
    ASSERT_TRUE(filter);
    EXPECT_EQ(text(filter, "categoryFilterTitle"), QStringLiteral("Filter by Category"));
    EXPECT_EQ(filter->width(), 400);
    QComboBox* box = filter->categoryBox();
    QStringList entries;
    // Each entry is written as its text and the id behind it, so the order, the wording and the
    // value to be sent are compared in one go.
    for (int i = 0; i < box->count(); ++i) entries << box->itemText(i) + QLatin1Char('=') + box->itemData(i).toString();
    EXPECT_EQ(entries, (QStringList{"All=-1", "Shop rent=1", "Electricity=2", "Staff tea=3"}));
    EXPECT_EQ(box->currentData().toString(), QStringLiteral("-1"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return box->hasFocus(); })) << "the dialog opens in its field";
    shoot("expense_category_dialog_800.png");
    // From "All" at index 0, two steps down reach index 2, Electricity, whose id is 2. Return then
    // saves the dialog.
    press(box, Qt::Key_Down);
    press(box, Qt::Key_Down);
    press(box, Qt::Key_Return);
    // The request is waited for before the list, since the list of the former category may still
    // be on show until then.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return lastListBody().value("categoryID", "") == "2"; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
    EXPECT_EQ(tileNames(page), QStringList{QStringLiteral("Electricity")});
    EXPECT_EQ(chipLabel(page, "expenseCategoryChip"), QStringLiteral("Electricity"));

    // Escape: nothing asked; the same category saved again: asked again.
    std::size_t calls = listCalls();
    chip->setFocus();
    press(chip, Qt::Key_Return);
    filter = dialog();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->categoryBox()->currentData().toString(), QStringLiteral("2"));
    press(filter->categoryBox(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !scope->findChild<CategoryFilterDialog*>(); }));
    // A reload could still start after the dialog has gone, so the loop runs a little longer
    // before the count is compared.
    zt_testing::spinFor(100);
    EXPECT_EQ(listCalls(), calls);
    chip->setFocus();
    press(chip, Qt::Key_Return);
    filter = dialog();
    ASSERT_TRUE(filter);
    press(filter->categoryBox(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listCalls() == calls + 1; }));
    EXPECT_EQ(lastListBody().value("categoryID", ""), "2");

    // A category no longer offered opens on "All"; Save then asks for all.
    office->state().expenseCategories.erase(1);
    // The removal is known only to the back office until the page's categories are loaded again;
    // awaiting that makes the dialog below open over the two that are left.
    zt_testing::await(page->categories()->load(true));
    calls = listCalls();
    chip->setFocus();
    press(chip, Qt::Key_Return);
    filter = dialog();
    ASSERT_TRUE(filter);
    // The page is still filtered by 2, which no entry carries any more.
    EXPECT_EQ(filter->categoryBox()->currentData().toString(), QStringLiteral("-1"));
    press(filter->categoryBox(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listCalls() == calls + 1; }));
    EXPECT_EQ(lastListBody().value("categoryID", ""), "-1");
}

TEST_F(ExpenseListTest, TheEditorsAnswerDecidesTheReloadAndASecondTapOpensNothing) {
    keepTodaysThree();
    ExpenseListPage* page = open();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
    const std::size_t calls = listCalls();
    auto* newButton = page->findChild<QPushButton*>(QStringLiteral("expenseListNew"));
    newButton->setFocus();
    *editorOpen = true;
    press(newButton, Qt::Key_Return);
    // The first editor must be open before the second tap, or the tap would not test what it is
    // meant to.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !edited.empty(); }));
    QTest::mouseClick(newButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(edited.size(), 1u) << "a second tap while the editor is open opens nothing more";
    *editorOpen = false;
    // Time for the sleeping editor to wake, see the flag cleared and answer false.
    zt_testing::spinFor(50);
    EXPECT_FALSE(edited[0].id.has_value());
    EXPECT_EQ(edited[0].categories, 3u);
    EXPECT_EQ(listCalls(), calls) << "closed without saving: no reload";

    // The flag is down by now, so the next editor answers true at once without waiting.
    editorSaves = true;
    // The second tile is Electricity, id 312, which the editor has to be given.
    auto* tile = page->findChildren<ExpenseOrderTile*>().at(1);
    tile->setFocus();
    press(tile, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return edited.size() == 2; }));
    EXPECT_EQ(edited[1].id, std::optional<qint64>(312));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listCalls() == calls + 1; })) << "a save reloads";
}

// Closed by its back arrow while the orders and the categories are still on
// the way: the answers reach no page, nothing is left over the home.
TEST_F(ExpenseListTest, ThePageClosedWhileItsCallsRunLeavesNothingBehind) {
    keepTodaysThree();
    // Every v1 call, whatever its method, is answered 300 ms late, which leaves time to close the
    // page in between.
    backoffice_sim::Fault slow{"*", QStringLiteral("v1/**"), backoffice_sim::FaultKind::delay, 300};
    office->addFault(slow);
    ExpenseListPage* page = open();
    ASSERT_TRUE(page);
    // Closing waits until the orders have really been asked for; otherwise no call would be under
    // way.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return listCalls() == 1; }));
    // Turns null when the page is destroyed, so the wait below sees the deletion itself and not
    // just a hidden page.
    QPointer<ExpenseListPage> alive(page);
    auto* back = page->findChild<QWidget*>(QStringLiteral("appBarBack"));
    ASSERT_TRUE(back);
    QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(back->width() / 2, back->height() / 2));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !alive; }));
    // A load asked after the page's own: its answer comes after theirs.
    GetExpenseOrdersCubit probe;
    zt_testing::await(probe.load());
    // The probe got a proper result, so the back office did answer and the quiet that follows is
    // not due to a dead connection.
    EXPECT_TRUE(std::holds_alternative<GetExpenseOrdersResult>(probe.state()));
    QCoreApplication::processEvents();
    EXPECT_EQ(nav->routes().size(), 1u) << "only the home";
    EXPECT_FALSE(scope->findChild<CategoryFilterDialog*>());
    EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
}

// Tab goes from "New" through the chips and the search to the rows, and on
// from one row to the next; the list rebuilt by a search keeps that order.
TEST_F(ExpenseListTest, TabFollowsNewTheChipsTheSearchAndTheRows) {
    keepTodaysThree();
    ExpenseListPage* page = open(800, 600);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
    // Starts at "New" and notes who has the focus before each Tab, five stops in all. Focus lost
    // on the way ends the walk early, and the shorter list then fails the comparison.
    const auto walk = [&] {
        auto* newButton = page->findChild<QPushButton*>(QStringLiteral("expenseListNew"));
        newButton->setFocus();
        QCoreApplication::processEvents();
        QStringList seen;
        for (int i = 0; i < 5; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (!at) break;
            QString name = at->objectName();
            // The row's id is added to its object name, so the first row reads expenseOrderTile120
            // and can be told from the others.
            if (auto* tile = qobject_cast<ExpenseOrderTile*>(at)) name += QString::number(tile->property("expenseOrderID").toLongLong());
            if (qobject_cast<QLineEdit*>(at)) name = QStringLiteral("search");
            seen << name;
            press(at, Qt::Key_Tab);
        }
        return seen;
    };
    EXPECT_EQ(walk(), (QStringList{"expenseListNew", "expenseDateChip", "expenseCategoryChip", "search",
                                   "expenseOrderTile120"}));
    auto* search = page->findChild<QLineEdit*>();
    // The digit is in both ids, 120 and 312, so both rows stay. Typing and erasing it makes the
    // list go through the filter twice.
    QTest::keyClicks(search, QStringLiteral("1"));
    QCoreApplication::processEvents();
    erase(search);
    const QStringList again = walk();
    EXPECT_EQ(again, (QStringList{"expenseListNew", "expenseDateChip", "expenseCategoryChip", "search",
                                  "expenseOrderTile120"}));
    QWidget* first = nullptr;
    for (auto* tile : page->findChildren<ExpenseOrderTile*>()) {
        // Tiles of an earlier build may still be children of the page; the visible one is the row
        // a user could be on.
        if (tile->isVisible() && tile->property("expenseOrderID").toLongLong() == 120) first = tile;
    }
    ASSERT_TRUE(first);
    first->setFocus();
    press(first, Qt::Key_Tab);
    auto* next = qobject_cast<ExpenseOrderTile*>(QApplication::focusWidget());
    ASSERT_TRUE(next) << "from a row Tab goes to the next row";
    EXPECT_EQ(next->property("expenseOrderID").toLongLong(), 312);
}

// Enter held down on a chip opens its dialog once: the key's repeats reach
// the dialog, which neither saves by them nor lets them reopen it.
TEST_F(ExpenseListTest, EnterHeldOnAChipOpensItsDialogOnceAndChoosesNothing) {
    keepTodaysThree();
    ExpenseListPage* page = open(800, 600);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
    const std::size_t calls = listCalls();
    const auto repeatEnter = [] {
        for (int i = 0; i < 6; ++i) {
            // Looked up anew for each repeat, as a held key goes to whoever has the focus at that
            // moment, first the chip and later the dialog.
            QWidget* at = QApplication::focusWidget();
            if (!at) return;
            // Built by hand because the last argument marks it as an auto-repeat; QTest::keyClick
            // sends a fresh press.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(at, &down);
            QCoreApplication::processEvents();
        }
    };
    auto* chip = page->findChild<QPushButton*>(QStringLiteral("expenseCategoryChip"));
    chip->setFocus();
    press(chip, Qt::Key_Return);
    CategoryFilterDialog* filter = dialog();
    ASSERT_TRUE(filter);
    // The repeats must land in the dialog's field; sent earlier they could still reach the chip.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return filter->categoryBox()->hasFocus(); }));
    // If a repeat did save and close the dialog, this turns null, where the plain pointer would
    // dangle.
    QPointer<CategoryFilterDialog> shown(filter);
    repeatEnter();
    ASSERT_TRUE(shown && shown->isVisible()) << "the repeats of the Enter that opened it do not save it";
    EXPECT_EQ(scope->findChildren<CategoryFilterDialog*>().size(), 1);
    EXPECT_EQ(listCalls(), calls);
    press(filter->categoryBox(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown; }));
    zt_testing::spinUntil([&] { return !scope->findChild<CategoryFilterDialog*>(); });
    EXPECT_EQ(listCalls(), calls);
}

// The categories not to be had: the chip asks again as it opens its dialog,
// which then offers only "All"; the orders stay listed.
TEST_F(ExpenseListTest, WithoutItsCategoriesTheDialogOffersOnlyAll) {
    keepTodaysThree();
    const QString categoriesPath = QStringLiteral("v1/merchant/*/fetchExpenseCategory");
    office->addFault(backoffice_sim::Fault::answer("GET", categoriesPath, 503, R"({"status": false, "message": "down"})"));
    ExpenseListPage* page = open(800, 600);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListScroll"); }));
    // The page's own failed request has to be over before it is counted, or it would pass for the
    // one the chip makes.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return std::holds_alternative<GetExpenseCategoriesError>(page->categories()->state()); }));
    const std::size_t asked = office->requests("GET", categoriesPath).size();
    const std::size_t calls = listCalls();
    auto* chip = page->findChild<QPushButton*>(QStringLiteral("expenseCategoryChip"));
    chip->setFocus();
    press(chip, Qt::Key_Return);
    CategoryFilterDialog* filter = dialog();
    ASSERT_TRUE(filter);
    // Greater, not one more: how often the categories are asked for again is left open.
    EXPECT_GT(office->requests("GET", categoriesPath).size(), asked) << "an empty cache is asked again";
    QComboBox* box = filter->categoryBox();
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("All"));
    EXPECT_EQ(box->itemData(0).toString(), QStringLiteral("-1"));
    press(box, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !scope->findChild<CategoryFilterDialog*>(); }));
    EXPECT_EQ(listCalls(), calls);
    EXPECT_EQ(tileNames(page).size(), 2);
}

TEST_F(ExpenseListTest, AFailedLoadShowsItsMessageAndTheFiltersStay) {
    keepTodaysThree();
    // The message carries markup on purpose, to show that the label prints the tags as characters
    // and does not render them.
    office->addFault(backoffice_sim::Fault::answer("POST", kListPath, 503,
                                                   R"({"status": false, "message": "Expense service <b>down</b>"})"));
    ExpenseListPage* page = open();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return showing(page, "expenseListError"); }));
    EXPECT_TRUE(text(page, "expenseListError").contains(QStringLiteral("Expense service <b>down</b>")))
        << text(page, "expenseListError").toStdString();
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("expenseListError"))->textFormat(), Qt::PlainText);
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("expenseTotalBar"))->isVisible());
    EXPECT_EQ(chipLabel(page, "expenseDateChip"), QStringLiteral("Today"));
    office->clearFaults();
    // Loads through the page's own orders object, so its success has to replace the error in the
    // same page.
    zt_testing::await(page->orders()->load());
    EXPECT_TRUE(showing(page, "expenseListScroll"));
}

TEST_F(ExpenseListTest, TheGateFollowsTheSettingTheDeviceAndTheEmployeesOwnGrant) {
    auto prefs = use<zt_core::AppPreference>();
    auto& session = zt_auth::SessionManager::instance();
    struct Case {
        int setting;  // -1: never sent
        const char* device;
        bool visible;
    };
    // The setting must be 1 and the device must not be exactly DEV_SLAVE_TERMINAL. Small letters
    // or a leading blank make it another name, so those two rows stay visible.
    const Case cases[] = {
        {-1, "POS", false}, {0, "POS", false}, {1, "POS", true}, {1, "DEV_SLAVE_TERMINAL", false},
        {1, "dev_slave_terminal", true}, {1, " DEV_SLAVE_TERMINAL", true},
    };
    for (const Case& c : cases) {
        // A setting never sent is a missing key, which is a different case from a stored 0.
        if (c.setting < 0) prefs->removeKey(QStringLiteral("enableExpenseManagement"));
        else prefs->putInt(QStringLiteral("enableExpenseManagement"), c.setting);
        session.setDeviceType(QString::fromLatin1(c.device));
        EXPECT_EQ(ExpenseManagementGate::isVisible(), c.visible) << c.setting << " " << c.device;
        EXPECT_EQ(HomeMenuInputs::fromSession().expenseManagement, c.visible) << "the home's menu asks the gate";
    }
    session.setDeviceType(QStringLiteral("POS"));

    // Anna (2) and Admin (1): the staff download grants Admin 1 to 4, Anna 1.
    const auto allowed = [] { return zt_testing::await(ExpenseManagementGate::hasEmployeePermission()); };
    EXPECT_TRUE(allowed()) << "no row of the key: it restricts nobody";
    // From here the key has a row, with permission id 3, which Admin was given and Anna was not.
    // The grant acts as a bar: who holds it is refused.
    storeGrantedPermission(3, ExpenseManagementGate::kPermissionKey);
    EXPECT_TRUE(allowed()) << "Anna was not given it";
    session.setUserId(QStringLiteral("1"));
    EXPECT_FALSE(allowed()) << "Admin was";
    session.setUserId(QStringLiteral("2"));
    // Opens the row to everyone; Anna, who has no grant of her own, still passes.
    sql("UPDATE permission_entity SET is_active = 1 WHERE permission_i_d = 3");
    EXPECT_TRUE(allowed()) << "a row open to everyone restricts only whom it was given to";
    session.employeeLogout();
    EXPECT_TRUE(allowed()) << "nobody signed in";
    // Someone must be signed in again, since without a user the answer is yes and the failing
    // look-up would prove nothing.
    session.setUserId(QStringLiteral("2"));
    const auto failing = [](qint64, QString) -> QCoro::Task<zt_core::Resource<bool>> {
        co_return zt_core::Error<bool>{QStringLiteral("database is locked")};
    };
    EXPECT_FALSE(zt_testing::await(ExpenseManagementGate::hasEmployeePermission(failing)))
        << "a failed look-up does not open the door";
}

TEST_F(ExpenseListTest, ABarredEmployeeIsToldSoAndGetsNoPage) {
    storeGrantedPermission(3, ExpenseManagementGate::kPermissionKey);
    zt_auth::SessionManager::instance().setUserId(QStringLiteral("1"));
    showScope({}, homeStandIn());
    nav = scope->findChild<zt_core::Navigator*>();
    // Without the second argument the employee's permission is looked up. It can be awaited here
    // because a refusal ends it with no page open.
    zt_testing::await(ExpenseListPage::navigate(nav->topRoute()->content()));
    EXPECT_EQ(said, QStringList{QStringLiteral("You don't have permission")});
    EXPECT_FALSE(scope->findChild<ExpenseListPage*>());
    EXPECT_EQ(listCalls(), 0u);
}

TEST_F(ExpenseListTest, ALongCategoryNameIsCutOnItsChipAndTheRangePickerCancelsByEscape) {
    // Index 2 is the third category, id 3. It is renamed before the page opens, so the page's
    // first load already brings the long name.
    office->state().expenseCategories[2]["categoryName"] = "Staff tea, biscuits and the monthly cleaning supplies";
    ExpenseListPage* page = open(800, 600);
    // The chip takes its label from the loaded categories, so they have to be there before
    // category 3 is chosen.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->categories()->categories().size() == 3; }));
    zt_testing::await(page->orders()->load(QStringLiteral("3")));
    auto* chip = page->findChild<QPushButton*>(QStringLiteral("expenseCategoryChip"));
    EXPECT_EQ(chip->property("fullLabel").toString(),
              QStringLiteral("Staff tea, biscuits and the monthly cleaning supplies"));
    // The property keeps the whole name while the visible text ends in an ellipsis, and, measured
    // in the chip's own font, is at most 140 pixels wide.
    EXPECT_TRUE(chip->text().endsWith(QChar(0x2026))) << chip->text().toStdString();
    EXPECT_LE(QFontMetrics(chip->font()).horizontalAdvance(chip->text()), 140);

    // Taken after the load of category 3, so that request is not counted against the picker.
    const std::size_t calls = listCalls();
    auto* dateChip = page->findChild<QPushButton*>(QStringLiteral("expenseDateChip"));
    dateChip->setFocus();
    press(dateChip, Qt::Key_Return);
    QWidget* picker = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        picker = scope->findChild<QWidget*>(QStringLiteral("dateRangePicker"));
        return picker && picker->isVisible();
    }));
    shoot("expense_range_picker_800.png");
    press(picker, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !scope->findChild<QWidget*>(QStringLiteral("dateRangePicker")); }));
    zt_testing::spinFor(100);
    EXPECT_EQ(listCalls(), calls) << "a cancelled range changes nothing";
    EXPECT_EQ(chipLabel(page, "expenseDateChip"), QStringLiteral("Today"));
}

