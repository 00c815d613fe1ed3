// The manager records the shop's petty expense at the till, walked from the
// real sign-in: the home's "Expense Management", a new expense of two lines
// typed by keyboard, found in the list and edited, then emptied, which voids
// it. Each save is read back from what the simulator keeps. Pictures
// "retail_road_mgr6x<step>.png".

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QStackedWidget>

#include "retail_road_fixture.h"
#include "rodi/app/ui/expense_management/add_expense_item_dialog.h"
#include "rodi/app/ui/expense_management/expense_editor_page.h"
#include "rodi/app/ui/expense_management/expense_list_elements.h"
#include "rodi/app/ui/expense_management/expense_list_page.h"

using namespace rodi;

// Walks the till's expense pages through real focus, key and mouse events, then compares what they
// show with what the simulator keeps. The helpers either wait for a widget and hand it back, or
// drive one dialog and assert on the way. An assertion inside a void helper ends only that helper,
// so the test wraps those calls in ASSERT_NO_FATAL_FAILURE. Order matters: a line's dialog must
// have closed before the next press, and a save's alert must be accepted before the editor goes
// and the stored expense is read.
class ManagerRoadExpenseTest : public RetailRoadTest {
protected:
    // A reference into the simulator's own state, not a copy: calling it again after a save sees
    // the new content.
    const std::vector<zt_core::Json>& kept() { return office->state().documents[QStringLiteral("expense")]; }
    // The object name of the page the editor's stack shows now. The test tells
    // "expenseEditorItems", an expense with lines, from "expenseEditorEmpty", one without.
    static QString body(ExpenseEditorPage* page) {
        return page->findChild<QStackedWidget*>(QStringLiteral("expenseEditorBody"))->currentWidget()->objectName();
    }
    AddExpenseItemDialog* itemDialog() { return roadWaitFor<AddExpenseItemDialog>(); }
    // False when the dialog is still shown at the end of the wait, so callers assert it before
    // they touch the editor behind.
    bool itemDialogGone() {
        return zt_testing::spinUntil([&] { return roadShown<AddExpenseItemDialog>() == nullptr; });
    }
    // The key goes straight to the widget, then pending events run, so that work queued by the key
    // has a chance to happen before the caller's next check.
    static void press(QWidget* w, Qt::Key key) {
        QTest::keyClick(w, key);
        QCoreApplication::processEvents();
    }
    // The title of the alert or confirmation shown now.
    QString alertTitle() {
        // Stays empty when no titled box appears in time, so the caller's comparison with the
        // expected title fails instead of hanging. Alerts and confirmations name their title label
        // differently; either is accepted.
        QString title;
        zt_testing::spinUntil([&] {
            for (auto* label : scope->findChildren<QLabel*>()) {
                const QString n = label->objectName();
                if (label->isVisible() && (n == u"alertTitle" || n == u"confirmTitle")) title = label->text();
            }
            return !title.isEmpty();
        });
        return title;
    }
    // Looks once, without waiting: call it after alertTitle() has seen the dialog. A caption can
    // be the button's own text, a PrimaryButton's caption or a label laid inside the button, so
    // all three are tried and the first visible match wins.
    QPushButton* shownButton(const QString& caption) const {
        for (auto* b : scope->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            if (b->text() == caption) return b;
            if (auto* p = qobject_cast<zt_core::PrimaryButton*>(b); p && p->caption() == caption) return b;
            for (auto* label : b->findChildren<QLabel*>()) {
                if (label->text() == caption) return b;
            }
        }
        return nullptr;
    }
    // A line through the item dialog by the keyboard alone; with `pickDown`
    // the category that many entries down is chosen first.
    void enterLine(const QString& name, const QString& amount, int pickDown = 0) {
        AddExpenseItemDialog* d = itemDialog();
        ASSERT_NE(d, nullptr) << roadTrace();
        // The dialog can be shown before it has the focus. Waiting here keeps the focus checks
        // below from failing only because they ran too early.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget()); }));
        // With the category box disabled, typing is expected to start at the name field and
        // `pickDown` is ignored. Enabled, the box needs one Tab to leave it, even when nothing is
        // picked.
        if (d->categoryBox()->isEnabled()) {
            for (int i = 0; i < pickDown; ++i) press(d->categoryBox(), Qt::Key_Down);
            press(d->categoryBox(), Qt::Key_Tab);
        }
        // Checks the Tab order as well as the fields: category, name, amount. A field inserted
        // between them fails here and not later with a wrong total.
        ASSERT_EQ(QApplication::focusWidget(), d->nameField());
        // Selecting first makes the typing replace what an edited line already holds: "Tea"
        // becomes "Green tea", not "TeaGreen tea". The amount is treated alike, so 150 becomes
        // 160.
        d->nameField()->selectAll();
        QTest::keyClicks(d->nameField(), name);
        press(d->nameField(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d->amountField());
        d->amountField()->selectAll();
        QTest::keyClicks(d->amountField(), amount);
        // Return in the amount field is what submits the dialog; no button is pressed. Callers
        // follow with itemDialogGone().
        press(d->amountField(), Qt::Key_Return);
    }
    void saveByKeyboard(ExpenseEditorPage* page) {
        auto* save = page->findChild<QPushButton*>(QStringLiteral("expenseEditorSave"));
        ASSERT_NE(save, nullptr);
        save->setFocus();
        scanNow += 500;  // a person's Enter, not a scanner's burst
        settle(60);
        press(save, Qt::Key_Return);
    }
    // The alert's positive button by the keyboard.
    void acceptAlert() {
        QWidget* button = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return (button = roadShownNamed<QWidget>(QStringLiteral("alertPositiveButton"))) != nullptr;
        })) << roadTrace();
        button->setFocus();
        settle(60);
        press(button, Qt::Key_Return);
    }
    // The list's row once it shows that amount (the list reloads after a save).
    ExpenseOrderTile* listedTile(ExpenseListPage* list, const QString& amount) {
        ExpenseOrderTile* tile = nullptr;
        zt_testing::spinUntil([&] {
            // Each pass starts from null, so the result comes from the tiles present in that pass,
            // not from one a reload has replaced.
            tile = nullptr;
            for (auto* t : list->findChildren<ExpenseOrderTile*>()) {
                if (!t->isVisible()) continue;
                for (auto* label : t->findChildren<QLabel*>()) {
                    if (label->text() == amount) tile = t;
                }
            }
            return tile != nullptr;
        }, 15000);
        return tile;
    }
};

// The steps build on one another and on a single expense, whose total goes from 190 to 200 before
// its lines are deleted. ASSERT guards what a later step relies on, EXPECT the rest.
TEST_F(ManagerRoadExpenseTest, AnExpenseIsRecordedEditedAndVoidedFromTheHome) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());

    // 1. From the home's quick actions, the list of today's expenses: none yet.
    roadClick("homeQuickExpenseManagement");
    auto* list = roadWaitFor<ExpenseListPage>();
    ASSERT_NE(list, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* empty = list->findChild<QWidget*>(QStringLiteral("expenseListEmpty"));
        return empty && empty->isVisible();
    }, 15000)) << roadTrace();
    roadShot("mgr6xa_expenses_none");

    // 2. A new expense: two lines of "Staff tea" typed by keyboard, a remark, saved.
    auto* newButton = list->findChild<QPushButton*>(QStringLiteral("expenseListNew"));
    ASSERT_NE(newButton, nullptr);
    newButton->setFocus();
    press(newButton, Qt::Key_Return);
    auto* editor = roadWaitFor<ExpenseEditorPage>();
    ASSERT_NE(editor, nullptr) << roadTrace();
    auto* addItem = editor->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
    // The button is in the editor from the start but is pressed only once it is visible.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return addItem->isVisible(); })) << roadTrace();
    addItem->setFocus();
    press(addItem, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(enterLine(QStringLiteral("Tea"), QStringLiteral("150"), 3));  // the third: Staff tea
    ASSERT_TRUE(itemDialogGone());
    auto* newItem = editor->findChild<QPushButton*>(QStringLiteral("expenseEditorNewItem"));
    ASSERT_NE(newItem, nullptr);
    newItem->setFocus();
    press(newItem, Qt::Key_Return);
    // No category is picked for the second line; the check below shows that the expense still goes
    // under "Staff tea".
    ASSERT_NO_FATAL_FAILURE(enterLine(QStringLiteral("Milk"), QStringLiteral("40")));
    ASSERT_TRUE(itemDialogGone());
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("expenseEditorCategoryName"))->text(), "Staff tea");
    // 150 for the tea and 40 for the milk.
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("expenseEditorTotal"))->text(), "INR 190.00");
    auto* remark = editor->findChild<QPlainTextEdit*>(QStringLiteral("expenseEditorRemark"));
    remark->setFocus();
    QTest::keyClicks(remark, QStringLiteral("Weekly tea"));
    expectLabelsWhole(editor, "the new expense");
    roadShot("mgr6xb_expense_new");
    ASSERT_NO_FATAL_FAILURE(saveByKeyboard(editor));
    EXPECT_EQ(alertTitle(), "Success");
    ASSERT_NO_FATAL_FAILURE(acceptAlert());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ExpenseEditorPage>() == nullptr; })) << roadTrace();
    // Read only after the editor has closed. The count is asserted because the lines below index
    // the first record.
    ASSERT_EQ(kept().size(), 1u) << roadTrace();
    // Kept to compare with the order number shown when the expense is reopened.
    const qint64 id = kept()[0]["expenseOrderID"].get<qint64>();
    EXPECT_EQ(kept()[0]["orderRemarks"], "Weekly tea");
    EXPECT_EQ(kept()[0]["expensesList"].size(), 2u);
    // The payment stored with the expense must equal the sum of its lines.
    EXPECT_DOUBLE_EQ(kept()[0]["expensePaymentsList"][0]["amount"].get<double>(), 190.0);

    // 3. Listed; opened from its row by Enter and its first line edited.
    ExpenseOrderTile* tile = listedTile(list, QStringLiteral("INR 190.00"));
    ASSERT_NE(tile, nullptr) << roadTrace();
    roadShot("mgr6xc_expenses_listed");
    tile->setFocus();
    press(tile, Qt::Key_Return);
    editor = nullptr;
    // Waits for the lines as well as the page: the editor counts as open only when its body shows
    // the stored items.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        editor = roadShown<ExpenseEditorPage>();
        return editor && body(editor) == u"expenseEditorItems";
    }, 15000)) << roadTrace();
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("expenseEditorTitle"))->text(), "Edit Expense");
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("expenseEditorOrderNumber"))->text(), QStringLiteral("#%1").arg(id));
    QWidget* firstLine = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        firstLine = roadShownNamed<QWidget>(QStringLiteral("expenseEditorLine"));
        return firstLine != nullptr;
    })) << roadTrace();
    // The first row found need not be the top one. Positions are mapped to the editor, so rows
    // with different parents compare correctly, and the smallest y wins.
    for (auto* line : editor->findChildren<QWidget*>(QStringLiteral("expenseEditorLine"))) {
        if (line->isVisible() && line->mapTo(editor, QPoint(0, 0)).y() < firstLine->mapTo(editor, QPoint(0, 0)).y()) {
            firstLine = line;
        }
    }
    firstLine->setFocus();
    press(firstLine, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(enterLine(QStringLiteral("Green tea"), QStringLiteral("160")));
    ASSERT_TRUE(itemDialogGone());
    // 160 in place of 150, plus the untouched 40.
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("expenseEditorTotal"))->text(), "INR 200.00");
    roadShot("mgr6xd_expense_edited");
    ASSERT_NO_FATAL_FAILURE(saveByKeyboard(editor));
    EXPECT_EQ(alertTitle(), "Success");
    ASSERT_NO_FATAL_FAILURE(acceptAlert());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ExpenseEditorPage>() == nullptr; })) << roadTrace();
    ASSERT_EQ(kept().size(), 1u) << "an edit updates the one expense";
    // The edited line keeps its place at the head of the stored list.
    EXPECT_EQ(kept()[0]["expensesList"][0]["expenseName"], "Green tea");
    // The requests are counted from the start of the test: the one creation is step 2's, and the
    // edit went to the update address instead.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/expenseOrderApp")).size(), 1u);
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/updateExpenseOrder")).size(), 1u);

    // 4. Opened again, both lines deleted: the empty expense's Save voids it.
    tile = listedTile(list, QStringLiteral("INR 200.00"));
    ASSERT_NE(tile, nullptr) << roadTrace();
    tile->setFocus();
    press(tile, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        editor = roadShown<ExpenseEditorPage>();
        return editor && body(editor) == u"expenseEditorItems";
    }, 15000)) << roadTrace();
    // `left` is the number of lines before each deletion: 2, then 1. The loop ends at 0, before
    // the unsigned counter could wrap.
    for (std::size_t left = 2; left > 0; --left) {
        QList<QWidget*> rows;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            rows = editor->findChildren<QWidget*>(QStringLiteral("expenseEditorLine"));
            // findChildren also returns hidden rows; counting them could keep the total from
            // matching `left`.
            rows.removeIf([](QWidget* w) { return !w->isVisible(); });
            return static_cast<std::size_t>(rows.size()) == left;
        })) << roadTrace();
        QTest::mouseClick(rows[0]->findChild<QPushButton*>(QStringLiteral("expenseEditorLineDelete")), Qt::LeftButton);
        // Waits for the confirmation to be up, which the single look of shownButton() below needs.
        ASSERT_EQ(alertTitle(), "Delete item?");
        QPushButton* confirm = shownButton(QStringLiteral("Delete"));
        ASSERT_NE(confirm, nullptr);
        QTest::mouseClick(confirm, Qt::LeftButton);
        // Checked on the draft, not the widgets: 1 item after the first pass, 0 after the second.
        // The next pass waits for the rows to catch up.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return editor->draft().items.size() == left - 1; })) << roadTrace();
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body(editor) == u"expenseEditorEmpty"; })) << roadTrace();
    // The empty body has a Save button of its own name, so saveByKeyboard(), which looks for the
    // other, does not serve here.
    auto* emptySave = editor->findChild<QPushButton*>(QStringLiteral("expenseEditorEmptySave"));
    ASSERT_TRUE(emptySave && emptySave->isVisible());
    emptySave->setFocus();
    settle(60);
    press(emptySave, Qt::Key_Return);
    EXPECT_EQ(alertTitle(), "Expense voided");
    roadShot("mgr6xe_expense_voided");
    ASSERT_NO_FATAL_FAILURE(acceptAlert());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<ExpenseEditorPage>() == nullptr; })) << roadTrace();
    // The record must still be there after voiding, now carrying the flag. A missing flag reads as
    // false and fails the check below.
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_TRUE(kept()[0].value("voided", false)) << "voided, never deleted";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/expenseOrderApp")).size(), 1u) << "booked once";
    roadShot("mgr6xf_expenses_after_void");
}
