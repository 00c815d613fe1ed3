// The expense editor and its item dialog over the expenses the back-office
// simulator keeps, on loopback, with the session in a real SQLite file:
// opened from a stand-in home, driven by keys and clicks, checked by what the
// simulator kept. The save holder is also driven alone against the simulator,
// and a till killed between its post and the answer is started again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "killed_till_run.h"
#include "rodi/app/ui/expense_management/add_expense_item_dialog.h"
#include "rodi/app/ui/expense_management/expense_editor_page.h"
#include "rodi/app/ui/expense_management/expense_list_page.h"
#include "rodi/domain/expense_management/save_expense_order_cubit.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/network/http_interceptor.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_data_source/implementation/expense_tax_repository_impl.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_network/data/network/api_service.h"

using namespace rodi;
using zt_core::Json;

namespace {

// The star stands in for the merchant segment, so a count does not depend on which merchant the
// session has. The fault strings in the tests spell these same patterns out by hand: a path
// changed here must be changed there too, or the fault and the counted requests no longer mean the
// same call.
const QString kCreatePath = QStringLiteral("v1/merchant/*/expenseOrderApp");
const QString kUpdatePath = QStringLiteral("v1/merchant/*/updateExpenseOrder");
const QString kDetailPath = QStringLiteral("v1/merchant/*/expenseOrderDetailApp");

// The expense posts give up waiting for their answer after `ms`: the
// simulator's commit-timeout (kept, answered late) then fails at once.
class ExpenseReceiveLimit : public zt_core::HttpInterceptor {
public:
    explicit ExpenseReceiveLimit(int ms) : ms_(ms) {}
    // Works per request on the copy it was handed: a matching path gets the short receive limit,
    // any other request goes on as it came. The other time-outs of the request stay as they were.
    QCoro::Task<zt_core::RequestOutcome> onRequest(zt_core::HttpRequest request) override {
        // The first letter is left out because the match is case-sensitive and the paths differ
        // there: "expenseOrderApp" has a small e, "updateExpenseOrder" a capital one. The detail
        // lookup matches as well, so it has to answer within the same limit.
        if (request.path.contains(QLatin1String("xpenseOrder"))) request.timeouts.receive = std::chrono::milliseconds(ms_);
        co_return std::move(request);
    }

private:
    // Milliseconds, applied to the receive time-out alone.
    int ms_;
};

zt_core::ExpenseCategoryDto categoryOf(const Json& kept) { return zt_core::ExpenseCategoryDto::fromJson(kept); }

}  // namespace

// The tests share one pattern: put the simulator in a state or give it a fault, drive a save
// holder or the page, then compare what the simulator kept and how many posts it saw. The helpers
// down to `failure` serve both kinds of test, those after it need a scope shown by `open` or
// `showScope`. Helpers that use ASSERT return void, and a failed ASSERT leaves just the helper, so
// callers check the outcome again, for example with `dialogGone()`.
class ExpenseEditorTest : public UseCaseTest {
protected:
    // The base set-up has to run first, since the session records, the preferences and `office`
    // used below come from it.
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        // An expense held under this key is offered by the next new editor. One left over from an
        // earlier test would fill the editor that a test expects to be empty.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(SaveExpenseOrderCubit::kPendingKey));
        // Alerts shown through this hook become entries in `said`, titles only; the message and
        // the type are dropped. The lambda holds `this`, which is why TearDown has to take it out
        // again.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { said << title; };
        // Copied in the simulator's order, and tests rely on that order: `categories[2]` is "Staff
        // tea". A later change to the simulator's categories does not reach this copy.
        for (const Json& c : office->state().expenseCategories) categories.push_back(categoryOf(c));
    }
    void TearDown() override {
        // The widgets go while the hook and the simulator are still there; the hook is then
        // emptied before the fixture it points to is destroyed.
        closeRoot();
        zt_core::snackBarAlertHook() = nullptr;
        UseCaseTest::TearDown();
    }
    // An expense as the back office keeps it under its id.
    void keep(qint64 id, const char* accountId, const char* accountName,
              std::vector<std::pair<const char*, double>> lines, const char* remark) {
        // Writes straight into the simulator's state without a request, so the post counts stay at
        // zero for a test that starts from a kept expense.
        Json list = Json::array();
        double total = 0;
        for (const auto& [name, amount] : lines) {
            list.push_back({{"expenseOrderSubID", list.size() + 1}, {"expenseName", name}, {"accountID", accountId},
                            {"accountName", accountName}, {"expenseAmount", amount}});
            total += amount;
        }
        // Today's date, so the expense counts as a current one whenever the test runs.
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // The same id goes in as "ID" and as "expenseOrderID"; the tests look an expense up by the
        // second.
        office->state().documents[QStringLiteral("expense")].push_back(
            {{"ID", id}, {"expenseOrderID", id}, {"sourceID", 11}, {"posDate", day.toStdString()},
             {"expenseTimeLocal", (day + QStringLiteral(" 10:00:00")).toStdString()}, {"amount", total},
             {"orderRemarks", remark}, {"expensesList", list}});
    }
    // A reference to the simulator's own list, not a copy: each call shows what is kept at that
    // moment. A voided expense stays in it with a "voided" flag, so the size does not drop on a
    // void.
    const std::vector<Json>& kept() { return office->state().documents[QStringLiteral("expense")]; }
    // Counts requests the simulator saw, including those whose answer it withheld. Tests about
    // lost answers compare this with an earlier count, so that the number of tries behind the
    // first save does not matter.
    std::size_t posts(const QString& path) const { return office->requests("POST", path).size(); }
    // Gives a null Json when nothing was posted to the path. Read fields from it only where a post
    // must have happened.
    Json lastBody(const QString& path) const {
        const auto calls = office->requests("POST", path);
        return calls.empty() ? Json() : Json::parse(calls.back().body.toStdString());
    }
    // Every expense call waits at most `ms` for its answer from here on.
    static void limitReceive(int ms) {
        // The interceptor is added to the client of the injected service, and that same object is
        // then registered as the singleton. Without the second step a locator that builds a
        // service on each inject would hand the editor one without the limit. Call it before the
        // page is opened.
        auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        api->client().addInterceptor(std::make_shared<ExpenseReceiveLimit>(ms));
        zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    }
    // One line named "Tea" per amount, in the order given, all under "Staff tea". An amount that
    // differs between two drafts is therefore the whole difference between them.
    ExpenseDraft teaDraft(std::vector<double> amounts) const {
        ExpenseDraft d;
        d.category = categories[2];
        for (double a : amounts) d.addItem(QStringLiteral("Tea"), a);
        return d;
    }
    // Waits for the submit to end and then reads the holder's state, which is where the outcome is
    // found. The remark is the same on each call, so two calls with equal drafts and ids describe
    // the same expense.
    bool savedWith(SaveExpenseOrderCubit& saver, bool update, const ExpenseDraft& d, qint64 id) {
        zt_testing::await(saver.submit(update, d, QStringLiteral("staff tea"), id));
        return std::holds_alternative<SaveExpenseOrderSuccess>(saver.state());
    }
    // Empty unless the holder is in its failure state, so a non-empty result shows both that the
    // save failed and that it gave a reason.
    QString failure(const SaveExpenseOrderCubit& saver) const {
        const auto* f = std::get_if<SaveExpenseOrderFailure>(&saver.state());
        return f ? f->message : QString();
    }

    // --- the page ---

    // The editor opened from a stand-in home, as the list opens it.
    ExpenseEditorPage* open(std::optional<qint64> id, int width = 1280, int height = 800) {
        // Each call shows a new scope, so pointers to an earlier page or navigator must not be
        // used after it. Passing no id opens a new expense, an id opens the kept one.
        showScope({}, homeStandIn(), width, height);
        nav = scope->findChild<zt_core::Navigator*>();
        // Reset before the editor starts, since `runEditor` writes both when the editor closes,
        // and a value from an earlier opening would look like a close of this one.
        result.reset();
        closed = false;
        // Started and not awaited: the coroutine lasts as long as the editor is open, and the test
        // has to act on the page meanwhile. The categories are copied into it, so the fixture
        // keeps its own.
        zt_logging::runGuarded(runEditor(nav->topRoute()->content(), categories, id), QStringLiteral("test"));
        ExpenseEditorPage* page = nullptr;
        // The page appears at a later turn of the event loop. An editor that closes at once, as
        // for an expense without lines, may be gone again by then, so such tests wait for `closed`
        // and leave the returned pointer alone.
        zt_testing::spinUntil([&] { return (page = scope->findChild<ExpenseEditorPage*>()) != nullptr && page->isVisible(); });
        return page;
    }
    // Turns the end of the navigation into two plain members a test can spin on. `result` alone
    // would not do: it is empty both while the editor is open and after it was left without
    // saving, so `closed` tells the two apart.
    QCoro::Task<void> runEditor(QWidget* from, std::vector<zt_core::ExpenseCategoryDto> offered, std::optional<qint64> id) {
        auto opening = ExpenseEditorPage::navigate(from, std::move(offered), id);
        result = co_await std::move(opening);
        closed = true;
    }
    // Several widgets can carry the same name, such as the labels of each line, and hidden ones
    // may still be in the tree. The first visible label counts, and an empty string means that
    // none is visible.
    static QString text(QWidget* in, const char* name) {
        for (auto* label : in->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) return label->text();
        }
        return QString();
    }
    // False for a widget that is missing as well as for one that is hidden. It looks at the first
    // widget of that name and no further.
    static bool shown(QWidget* in, const char* name) {
        auto* w = in->findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    }
    // The editor swaps its body in a stack, and the name of the current page tells which one is
    // up: "expenseEditorEmpty" without lines, "expenseEditorItems" with them.
    static QString body(ExpenseEditorPage* page) {
        return page->findChild<QStackedWidget*>(QStringLiteral("expenseEditorBody"))->currentWidget()->objectName();
    }
    // Waits for the dialog to be visible, not merely created, because the next step sends it keys.
    // If no dialog comes the result is null, hence the ASSERT at the callers.
    AddExpenseItemDialog* itemDialog() {
        AddExpenseItemDialog* found = nullptr;
        zt_testing::spinUntil([&] { return (found = scope->findChild<AddExpenseItemDialog*>()) && found->isVisible(); });
        return found;
    }
    // Waits until the dialog has left the widget tree; a hidden one would still be found.
    // Otherwise the next `itemDialog()` could pick up the old dialog instead of the new one.
    bool dialogGone() {
        return zt_testing::spinUntil([&] { return !scope->findChild<AddExpenseItemDialog*>(); });
    }
    // The confirmation or alert shown now: its title's text.
    QString alertTitle() {
        // Alerts and confirmations name their title label differently, and both names are accepted
        // here. If nothing shows in time the title is empty, so the comparison at the caller fails
        // with a readable message.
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
    // Collected over the whole scope, the page behind a dialog included. It serves to look for a
    // sentence whose label has no name worth relying on.
    QStringList visibleTexts() const {
        QStringList out;
        for (auto* label : scope->findChildren<QLabel*>()) {
            if (label->isVisible() && !label->text().isEmpty()) out << label->text();
        }
        return out;
    }
    // A caption can sit in three places: the button's own text, the caption of a PrimaryButton, or
    // a label inside the button. They are tried in that order for each visible button. Hidden
    // buttons are passed over, and the result is null when no caption matches.
    QPushButton* visibleButton(const QString& caption) const {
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
    // The events queued by the key are processed before returning, so a focus change or an error
    // label can be checked on the next line. Work that needs further turns of the loop still has
    // to be waited for.
    static void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(w, key, mods);
        QCoreApplication::processEvents();
    }
    // Sends the key to whatever has the focus, as a keyboard does. This is how a test notices that
    // a dialog did not take the focus from the page behind it.
    static void pressFocused(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at);
        press(at, key, mods);
    }
    // A line entered through the dialog by keyboard alone: Tab to each field,
    // Enter to confirm. With `pickDown` the category is chosen that many
    // entries down first.
    void enterLine(const QString& name, const QString& amount, int pickDown = 0) {
        // Fills whichever dialog is open, for a new line or an existing one, and ends with Enter.
        // It does not wait for the dialog to close, because an entry that fails a check keeps it
        // open.
        AddExpenseItemDialog* d = itemDialog();
        ASSERT_TRUE(d);
        // The dialog can be visible a moment before one of its fields has the focus, and the focus
        // checks below would then fail.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() && d->isAncestorOf(QApplication::focusWidget()); }));
        // The box is enabled just for the first line of an expense. With the category locked the
        // dialog starts in the name field, so there is nothing to tab past.
        if (d->categoryBox()->isEnabled()) {
            ASSERT_EQ(QApplication::focusWidget(), d->categoryBox()) << "the dialog opens in its first field";
            // The box starts with no entry chosen, at index -1, so 1 reaches index 0 and 3 reaches
            // index 2, "Staff tea".
            for (int i = 0; i < pickDown; ++i) press(d->categoryBox(), Qt::Key_Down);
            press(d->categoryBox(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), d->nameField());
        // When a line is edited the field already holds its name. With everything selected the
        // typed text replaces it instead of being added to it; the amount below is handled the
        // same way.
        d->nameField()->selectAll();
        QTest::keyClicks(d->nameField(), name);
        press(d->nameField(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), d->amountField());
        d->amountField()->selectAll();
        QTest::keyClicks(d->amountField(), amount);
        press(d->amountField(), Qt::Key_Return);
    }
    // Types at the cursor and clears nothing. Three blanks typed first and "Staff tea for the
    // week" after them leave both in the field, which is what later shows that the remark is
    // trimmed on its way out.
    void typeRemark(ExpenseEditorPage* page, const QString& remark) {
        auto* field = page->findChild<QPlainTextEdit*>(QStringLiteral("expenseEditorRemark"));
        field->setFocus();
        QTest::keyClicks(field, remark);
        QCoreApplication::processEvents();
    }
    // Returns as soon as the key is handled, while the save may still be out. Callers wait for the
    // alert title or for an entry in `said`.
    void saveByKeyboard(ExpenseEditorPage* page) {
        auto* save = page->findChild<QPushButton*>(QStringLiteral("expenseEditorSave"));
        save->setFocus();
        // Past the gap a scanner's burst has, so the Enter is a person's.
        settle(60);
        press(save, Qt::Key_Return);
    }
    // Tab to the button of that name in the dialog shown now, then Enter.
    void pressByKeyboard(const char* name) {
        // At most six Tabs, so a button that cannot be reached ends in a failure rather than an
        // endless loop. A button matches by its object name or by its "ztRole" property.
        for (int i = 0; i < 6; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (at && (at->objectName() == QLatin1String(name) || at->property("ztRole").toString() == QLatin1String(name))) break;
            pressFocused(Qt::Key_Tab);
        }
        // Read again because the loop also ends when its tries are used up. If the wrong widget
        // has the focus, the message names it.
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at && (at->objectName() == QLatin1String(name) || at->property("ztRole").toString() == QLatin1String(name)))
            << (at ? at->objectName().toStdString() : std::string("no focus"));
        // The same gap as in `saveByKeyboard`: an Enter right behind the Tabs could be taken for
        // the end of a scan.
        settle(60);
        press(at, Qt::Key_Return);
    }

    // Offered to the editor by `open`, in the simulator's order. A test that changes a limit has
    // to do so before it opens the page.
    std::vector<zt_core::ExpenseCategoryDto> categories;
    // Belongs to the current scope and is looked up again whenever a new one is shown.
    zt_core::Navigator* nav = nullptr;
    // Titles in the order they were shown. A test that opens the editor more than once clears it
    // in between, or the wait for "not empty" would be met by an old entry.
    QStringList said;
    // True after a save or a void, empty after leaving without one; meaningful once `closed` is
    // true.
    std::optional<bool> result;
    bool closed = false;
};

// ---- the save holder alone ----

// The first post is kept by the back office but its answer is lost: the next
// Save asks for that id, finds it and is done without posting again.
TEST_F(ExpenseEditorTest, ALostAnswerThenSaveAgainFindsTheExpenseAndPostsNoMore) {
    // With "commit-drop" the simulator books the expense and then drops the answer. The till
    // cannot tell this from a post that was lost on the way.
    office->addFault(QStringLiteral("POST v1/merchant/*/expenseOrderApp=commit-drop"));
    SaveExpenseOrderCubit saver;
    const ExpenseDraft d = teaDraft({120});
    EXPECT_FALSE(savedWith(saver, false, d, 1718000000001));
    EXPECT_FALSE(failure(saver).isEmpty());
    ASSERT_TRUE(saver.heldNewExpense()) << "kept until an answer comes";
    office->clearFaults();
    // Taken after the first save has ended, so the check below is about what the second save
    // sends, whatever the first one needed.
    const std::size_t sent = posts(kCreatePath);
    EXPECT_TRUE(savedWith(saver, false, d, 1718000000001));
    EXPECT_EQ(posts(kCreatePath), sent) << "found: not sent again";
    // The lookup carries the id of the held expense. This shows that success came from asking the
    // back office and not from assuming that the post had arrived.
    EXPECT_EQ(lastBody(kDetailPath).value("expenseOrderID", 0LL), 1718000000001LL);
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0]["expenseOrderID"], 1718000000001LL);
    EXPECT_FALSE(saver.heldNewExpense());
}

// The first post is booked but its answer is lost, and the expense is then
// changed before Save is pressed again: the lookup finds the first body, and
// the change goes to the back office as an update of that id, not dropped
// behind a success. Its answer lost too, the next Save updates again.
TEST_F(ExpenseEditorTest, AnExpenseChangedAfterALostAnswerIsUpdatedNotDropped) {
    // The first body, with the single line of 120, is booked here although the save reports a
    // failure.
    office->addFault(QStringLiteral("POST v1/merchant/*/expenseOrderApp=commit-drop"));
    SaveExpenseOrderCubit saver;
    EXPECT_FALSE(savedWith(saver, false, teaDraft({120}), 1718000000011));
    office->clearFaults();
    ASSERT_EQ(kept().size(), 1u);
    // Same id, but 120 and 30 instead of 120. Still called as a create: the holder itself has to
    // notice that the booked body differs and turn the save into an update.
    EXPECT_TRUE(savedWith(saver, false, teaDraft({120, 30}), 1718000000011));
    ASSERT_EQ(kept().size(), 1u);
    // 120 + 30. An amount of 120 here would mean that the second save took the found expense for
    // its own and lost the added line.
    EXPECT_DOUBLE_EQ(kept()[0].value("amount", 0.0), 150) << "the change is booked";
    EXPECT_EQ(kept()[0]["expensesList"].size(), 2u);
    EXPECT_EQ(lastBody(kUpdatePath).value("expenseOrderID", 0LL), 1718000000011LL);
    EXPECT_FALSE(saver.heldNewExpense());

    // Another expense: its create's answer lost, then the update of its
    // change lost too; Save once more still updates, never creates again.
    office->addFault(QStringLiteral("POST v1/merchant/*/expenseOrderApp=commit-drop"));
    EXPECT_FALSE(savedWith(saver, false, teaDraft({120}), 1718000000012));
    office->clearFaults();
    // The create is answered normally again, and now the answer to the update is lost. The back
    // office then holds 120 + 30 + 5 = 155, while the holder still waits for a confirmation.
    office->addFault(QStringLiteral("POST v1/merchant/*/updateExpenseOrder=commit-drop"));
    EXPECT_FALSE(savedWith(saver, false, teaDraft({120, 30, 5}), 1718000000012));
    office->clearFaults();
    ASSERT_TRUE(saver.heldUpdate(1718000000012)) << "the change is kept as an update";
    const std::size_t created = posts(kCreatePath);
    // The last line is 6 and no longer 5, so this draft also differs from the held update. The
    // amount must end at 156; 155 would mean that the held body was sent instead of the new one.
    EXPECT_TRUE(savedWith(saver, false, teaDraft({120, 30, 6}), 1718000000012));
    EXPECT_EQ(posts(kCreatePath), created) << "booked already: the retry is an update";
    ASSERT_EQ(kept().size(), 2u);
    EXPECT_DOUBLE_EQ(kept()[1].value("amount", 0.0), 156);
    EXPECT_FALSE(saver.heldNewExpense());
    EXPECT_FALSE(saver.heldUpdate(1718000000012));
}

// The first post never reached the back office: the next Save asks, does not
// find it and sends the kept body again, under the same id.
TEST_F(ExpenseEditorTest, APostThatNeverArrivedGoesAgainWithTheSameBody) {
    // "drop" loses the request before anything is booked, unlike "commit-drop". The holder sees a
    // failed save in both cases and has to ask to find out which it was.
    office->addFault(QStringLiteral("POST v1/merchant/*/expenseOrderApp=drop"));
    SaveExpenseOrderCubit saver;
    // 333.33 + 333.33 + 333.34 is 1000, three amounts whose sum could show a rounding error in the
    // total.
    const ExpenseDraft d = teaDraft({333.33, 333.33, 333.34});
    EXPECT_FALSE(savedWith(saver, false, d, 1718000000002));
    EXPECT_TRUE(kept().empty());
    office->clearFaults();
    zt_testing::spinFor(1100);  // the body built again carries a later time
    EXPECT_TRUE(savedWith(saver, false, d, 1718000000002));
    const auto sent = office->requests("POST", kCreatePath);
    // The first and the last request are compared, since there may be further tries between them.
    // An equal body means that id, lines and time are all those of the first Save.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back().body, sent.front().body) << "the kept body, not one built again";
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_DOUBLE_EQ(kept()[0]["amount"].get<double>(), 1000);
}

// "status" false inside a success is a failure with its message; nothing is
// kept, and Save works again.
TEST_F(ExpenseEditorTest, ARefusalInsideASuccessIsAFailureAndSaveWorksAgain) {
    office->state().expenseSaveRefusal = QStringLiteral("Expense limit locked for today");
    SaveExpenseOrderCubit saver;
    EXPECT_FALSE(savedWith(saver, false, teaDraft({10}), 1718000000003));
    EXPECT_EQ(failure(saver), QStringLiteral("Expense limit locked for today"));
    // A refusal is an answer, so there is no doubt left to settle. If the expense were held all
    // the same, the next new editor would offer one that the back office turned down.
    EXPECT_FALSE(saver.heldNewExpense()) << "refused: nothing was booked";
    EXPECT_TRUE(kept().empty());
    office->state().expenseSaveRefusal.reset();
    // The id was not used up by the refusal and can be sent again.
    EXPECT_TRUE(savedWith(saver, false, teaDraft({10}), 1718000000003));
    EXPECT_EQ(kept().size(), 1u);
}

// Both submits are started before the event loop gets a turn, so the second meets the first while
// it is still out. The request count is the check that matters: it must be the guard in the holder
// that stops the second, not the back office.
TEST_F(ExpenseEditorTest, TwoSavesInOneTurnSendOneRequest) {
    SaveExpenseOrderCubit saver;
    auto first = saver.submit(false, teaDraft({10}), QStringLiteral("tea"), 1718000000004);
    auto second = saver.submit(false, teaDraft({10}), QStringLiteral("tea"), 1718000000004);
    // Both tasks have to end. The second sends nothing, but it must not hang waiting for an answer
    // either.
    zt_testing::await(std::move(first));
    zt_testing::await(std::move(second));
    EXPECT_TRUE(std::holds_alternative<SaveExpenseOrderSuccess>(saver.state()));
    EXPECT_EQ(posts(kCreatePath), 1u);
    EXPECT_EQ(kept().size(), 1u);
}

// An update replaces the kept expense, one without lines voids it, and an id
// the back office never kept is refused.
TEST_F(ExpenseEditorTest, UpdatesReplaceVoidAndRefuseAnUnknownExpense) {
    // The expense is put in directly, so the zero creates checked below cover the whole test.
    keep(500, "EXP-TEA", "Staff tea", {{"Tea", 40}}, "first");
    SaveExpenseOrderCubit saver;
    EXPECT_TRUE(savedWith(saver, true, teaDraft({40, 60}), 500));
    EXPECT_EQ(lastBody(kUpdatePath).value("expenseOrderID", 0), 500);
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0]["expensesList"].size(), 2u);
    EXPECT_EQ(posts(kCreatePath), 0u);

    // A category but no lines: as an update this is a void, so the success carries its own flag
    // and the back office's message.
    ExpenseDraft none;
    none.category = categories[2];
    zt_testing::await(saver.submit(true, none, QStringLiteral("void"), 500));
    const auto* done = std::get_if<SaveExpenseOrderSuccess>(&saver.state());
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->voided);
    EXPECT_EQ(done->message, QStringLiteral("Expense voided"));
    EXPECT_TRUE(lastBody(kUpdatePath)["expensesList"].empty());
    // The expense is still in the list, marked as voided. A void does not delete it.
    EXPECT_TRUE(kept()[0].value("voided", false));

    // 777 is not among the kept ones. The refusal ends the save with the back office's message and
    // is not turned into a create.
    EXPECT_FALSE(savedWith(saver, true, teaDraft({1}), 777));
    EXPECT_EQ(failure(saver), QStringLiteral("Expense order not found"));
}

// Replaces one service and leaves the others as the locator gives them, so a post that got past
// the missing session would reach the simulator and be counted.
TEST_F(ExpenseEditorTest, WithoutTheSessionNothingIsSent) {
    auto services = SaveExpenseOrderServices::fromLocator();
    // Declared before the holder because the lambda counts through a reference to it.
    int reads = 0;
    services.sessionMeta = [&reads]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        ++reads;
        co_return std::nullopt;
    };
    SaveExpenseOrderCubit saver(services);
    EXPECT_FALSE(savedWith(saver, false, teaDraft({10}), 1718000000005));
    EXPECT_EQ(failure(saver), QStringLiteral("Session details not found"));
    EXPECT_EQ(reads, 2) << "read once more before giving up";
    EXPECT_EQ(posts(kCreatePath), 0u);
    // The save stops before there is a request, so there is nothing to hold and no editor will
    // offer it later.
    EXPECT_FALSE(saver.heldNewExpense());
}

// ---- the page ----

// A new expense as a new user makes it, by keyboard alone: a side sheet with
// a centred item dialog from 600 wide (1280 and 800), a page with the dialog
// as a bottom sheet below that.
TEST_F(ExpenseEditorTest, ANewExpenseByKeyboardInTheSideSheetAndAsAPage) {
    for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{800, 600}, std::pair{480, 800}}) {
        const bool wide = width >= 600;
        const std::string size = std::to_string(width);
        SCOPED_TRACE(width);
        said.clear();
        // The simulator lives on across the three sizes, so counts are taken relative to this one.
        // Each pass books one expense with one post, which is why the same number also serves for
        // the posts further down.
        const std::size_t before = kept().size();
        // A new expense takes its id from the clock in milliseconds. This is the lower bound for
        // the id checked at the end of the pass.
        const qint64 from = QDateTime::currentMSecsSinceEpoch();
        ExpenseEditorPage* page = open(std::nullopt, width, height);
        ASSERT_TRUE(page);
        EXPECT_EQ(nav->topRoute()->kind(), wide ? zt_core::RouteKind::sideSheet : zt_core::RouteKind::page);
        if (wide) EXPECT_EQ(page->width(), ExpenseEditorPage::kSideSheetWidth);
        EXPECT_EQ(text(page, "expenseEditorTitle"), QStringLiteral("New Expense"));
        EXPECT_EQ(body(page), QStringLiteral("expenseEditorEmpty"));
        EXPECT_EQ(text(page, "expenseEditorEmptyHeading"), QStringLiteral("No items yet"));
        EXPECT_EQ(text(page, "expenseEditorEmptyHint"), QStringLiteral("Start by adding the first line item for this expense."));
        EXPECT_FALSE(shown(page, "expenseEditorEmptySave")) << "a new expense's empty body has no Save";
        shoot(("expense_editor_new_" + size + ".png").c_str());
        expectLabelsWhole(page, "the empty editor");

        auto* addItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
        addItem->setFocus();
        press(addItem, Qt::Key_Return);
        AddExpenseItemDialog* d = itemDialog();
        ASSERT_TRUE(d);
        EXPECT_EQ(nav->topRoute()->kind(), wide ? zt_core::RouteKind::dialog : zt_core::RouteKind::bottomSheet);
        EXPECT_EQ(text(d, "expenseItemTitle"), QStringLiteral("Add Expense Item"));
        EXPECT_TRUE(d->categoryBox()->isEnabled());
        EXPECT_EQ(d->categoryBox()->currentIndex(), -1) << "no category chosen yet";
        ASSERT_TRUE(zt_testing::spinUntil([&] { return d->categoryBox()->hasFocus(); }));
        // Enter with nothing filled: every check says why, under its field.
        press(d->categoryBox(), Qt::Key_Tab);
        // Enter in the name field confirms the whole dialog, so all three checks have to report at
        // once and not just the first that fails.
        press(d->nameField(), Qt::Key_Return);
        EXPECT_EQ(text(d, "expenseItemCategoryError"), QStringLiteral("A category is required to continue."));
        EXPECT_EQ(text(d, "expenseItemNameError"), QStringLiteral("Required"));
        EXPECT_EQ(text(d, "expenseItemAmountError"), QStringLiteral("Enter a valid amount"));
        shoot(("expense_item_errors_" + size + ".png").c_str());
        expectLabelsWhole(d, "the item dialog's errors");
        // Whole on the screen, not only inside itself: the panel it sits in
        // must not cut its fields and buttons off.
        for (QWidget* part : {static_cast<QWidget*>(d->nameField()), d->findChild<QWidget*>(QStringLiteral("expenseItemConfirm"))}) {
            // Starts with the part's rectangle in window coordinates and cuts it with the
            // rectangle of each ancestor in turn. What is left is what can be seen: a button 40
            // high in a panel that shows 30 of it ends at 30, and the size no longer matches.
            QRect shown(part->mapTo(part->window(), QPoint(0, 0)), part->size());
            for (QWidget* up = part->parentWidget(); up; up = up->parentWidget()) {
                shown &= QRect(up->mapTo(up->window(), QPoint(0, 0)), up->size());
            }
            EXPECT_EQ(shown.size(), part->size()) << size << ": " << part->objectName().toStdString() << " is cut off";
        }
        // The Enter above was pressed in the name field. `enterLine` expects the focus in the
        // category box while that box is enabled.
        d->categoryBox()->setFocus();
        // The amount 0 is refused, so this call leaves the dialog open with the category and the
        // name filled in. The steps below then need to change the amount alone.
        enterLine(QStringLiteral("  Tea  "), QStringLiteral("0"), 3);  // Staff tea, limit 500
        EXPECT_EQ(text(d, "expenseItemAmountError"), QStringLiteral("Enter a valid amount")) << "0 is no amount";
        EXPECT_EQ(text(d, "expenseItemLimit"), QStringLiteral("Max allowed: INR 500.00"));
        d->amountField()->setFocus();
        d->amountField()->selectAll();
        // Key by key: 1, the point and 2 are taken, the second point is refused, 3 is taken, and
        // the minus and the x are refused. That leaves 1.23.
        QTest::keyClicks(d->amountField(), QStringLiteral("1.2.3-x"));
        EXPECT_EQ(d->amountField()->text(), QStringLiteral("1.23")) << "digits and one point only";
        d->amountField()->selectAll();
        QTest::keyClicks(d->amountField(), QStringLiteral("150"));
        press(d->amountField(), Qt::Key_Return);
        ASSERT_TRUE(dialogGone());

        EXPECT_EQ(body(page), QStringLiteral("expenseEditorItems"));
        EXPECT_EQ(text(page, "expenseEditorCategoryName"), QStringLiteral("Staff tea"));
        EXPECT_EQ(text(page, "expenseEditorLimit"), QStringLiteral("Max allowed per order: INR 500.00"));
        EXPECT_FALSE(shown(page, "expenseEditorOrderNumber"));
        EXPECT_EQ(text(page, "expenseEditorLineName"), QStringLiteral("Tea")) << "trimmed";

        // The next line keeps the category: shown, locked.
        auto* newItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorNewItem"));
        newItem->setFocus();
        press(newItem, Qt::Key_Return);
        d = itemDialog();
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->categoryBox()->isEnabled());
        EXPECT_EQ(d->categoryBox()->currentText(), QStringLiteral("Staff tea"));
        enterLine(QStringLiteral("Milk"), QStringLiteral("0.5"));
        ASSERT_TRUE(dialogGone());
        // 150 + 0.5, shown with two decimals.
        EXPECT_EQ(text(page, "expenseEditorTotal"), QStringLiteral("INR 150.50"));

        // A remark of blanks is no remark.
        typeRemark(page, QStringLiteral("   "));
        saveByKeyboard(page);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !said.isEmpty(); }));
        EXPECT_EQ(said.last(), QStringLiteral("A remark is required before you can continue."));
        // `before` expenses were posted by the earlier passes, so an equal count means that this
        // Save stopped at the remark check.
        EXPECT_EQ(posts(kCreatePath), before) << "nothing sent";
        typeRemark(page, QStringLiteral("Staff tea for the week"));
        shoot(("expense_editor_lines_" + size + ".png").c_str());
        expectLabelsWhole(page, "the editor with lines");
        saveByKeyboard(page);
        EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
        EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Your expense has been submitted successfully.")));
        shoot(("expense_saved_" + size + ".png").c_str());
        pressByKeyboard("alertPositiveButton");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
        EXPECT_EQ(result, std::optional<bool>(true));
        ASSERT_EQ(kept().size(), before + 1);
        const Json& saved = kept().back();
        // The id lies between the start of this pass and now, so it was made for this expense and
        // not carried over from the pass before.
        EXPECT_GE(saved["expenseOrderID"].get<qint64>(), from);
        EXPECT_LE(saved["expenseOrderID"].get<qint64>(), QDateTime::currentMSecsSinceEpoch());
        EXPECT_EQ(saved["orderRemarks"], "Staff tea for the week") << "trimmed";
        EXPECT_EQ(saved["expensesList"][1]["expenseName"], "Milk");
        // The payment has to cover the sum of the lines, 150 + 0.5.
        EXPECT_DOUBLE_EQ(saved["expensePaymentsList"][0]["amount"].get<double>(), 150.5);
        // The next pass shows its own scope in another size and starts without this one.
        closeRoot();
    }
}

// Lines 1, 2, 3; deleting 2 asks with its name and renumbers; the next is 3;
// the only line left warns that saving voids the expense.
TEST_F(ExpenseEditorTest, DeletingALineAsksAndRenumbers) {
    ExpenseEditorPage* page = open(std::nullopt);
    ASSERT_TRUE(page);
    auto* addItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
    addItem->setFocus();
    press(addItem, Qt::Key_Return);
    // One entry down from "nothing chosen" is the first category. Which one it is does not matter
    // here.
    enterLine(QStringLiteral("Rent"), QStringLiteral("100"), 1);
    ASSERT_TRUE(dialogGone());
    auto* newItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorNewItem"));
    for (const char* name : {"Tea", "Broom"}) {
        newItem->setFocus();
        press(newItem, Qt::Key_Return);
        enterLine(QString::fromLatin1(name), QStringLiteral("10"));
        ASSERT_TRUE(dialogGone());
    }
    // Reads the numbers from the draft, which is what gets saved, and not from the labels.
    const auto numbers = [&] {
        std::vector<int> n;
        for (const auto& item : page->draft().items) n.push_back(item.number);
        return n;
    };
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
    // Rows are counted from 0 among the visible ones, so 1 is the second line. The rows are looked
    // up on each call because they are rebuilt when the lines change, and an older button may
    // belong to a row that is gone.
    const auto deleteOf = [&](int row) {
        auto rows = page->findChildren<QWidget*>(QStringLiteral("expenseEditorLine"));
        rows.removeIf([](QWidget* w) { return !w->isVisible(); });
        return rows.at(row)->findChild<QPushButton*>(QStringLiteral("expenseEditorLineDelete"));
    };
    QPushButton* remove = deleteOf(1);
    remove->setFocus();
    press(remove, Qt::Key_Return);
    EXPECT_EQ(alertTitle(), QStringLiteral("Delete item?"));
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Remove \"Tea\" from this expense?")));
    shoot("expense_delete_confirmation_1280.png");
    pressFocused(Qt::Key_Escape);  // cancelled: nothing removed
    // Nothing is meant to happen, so there is no condition to wait for. The pause gives a wrong
    // removal the time to show.
    zt_testing::spinFor(100);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));
    remove = deleteOf(1);
    remove->setFocus();
    press(remove, Qt::Key_Return);
    ASSERT_EQ(alertTitle(), QStringLiteral("Delete item?"));
    pressByKeyboard("confirmConfirm");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->draft().items.size() == 2; }));
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(page->draft().items[1].name, QStringLiteral("Broom"));
    newItem->setFocus();
    press(newItem, Qt::Key_Return);
    enterLine(QStringLiteral("Soap"), QStringLiteral("5"));
    ASSERT_TRUE(dialogGone());
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 3}));

    // Editing a line shows its amount as written back (150 as "150.0").
    auto rows = page->findChildren<QWidget*>(QStringLiteral("expenseEditorLine"));
    rows.removeIf([](QWidget* w) { return !w->isVisible(); });
    ASSERT_EQ(rows.size(), 3);
    // The row itself takes the focus and opens on Enter, so a line can be edited without a mouse.
    rows[0]->setFocus();
    press(rows[0], Qt::Key_Return);
    AddExpenseItemDialog* d = itemDialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(text(d, "expenseItemTitle"), QStringLiteral("Edit Expense Item"));
    EXPECT_EQ(d->amountField()->text(), QStringLiteral("100.0"));
    // Escape closes the dialog without confirming, and the amount in the draft stays 100.
    press(d->amountField(), Qt::Key_Escape);
    ASSERT_TRUE(dialogGone());
    EXPECT_DOUBLE_EQ(page->draft().items[0].amount, 100);

    // Down to one line: the warning of a void.
    for (int i = 0; i < 2; ++i) {
        // The first row is deleted each time: three lines become two, then one, matching 2 - i for
        // i = 0 and 1.
        remove = deleteOf(0);
        remove->setFocus();
        press(remove, Qt::Key_Return);
        ASSERT_EQ(alertTitle(), QStringLiteral("Delete item?"));
        QTest::mouseClick(visibleButton(QStringLiteral("Delete")), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->draft().items.size() == std::size_t(2 - i); }));
    }
    // The last line is deleted outside the loop because its confirmation carries a different
    // message, which the next check looks for.
    remove = deleteOf(0);
    remove->setFocus();
    press(remove, Qt::Key_Return);
    ASSERT_EQ(alertTitle(), QStringLiteral("Delete item?"));
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("This is the only item. Saving will void this expense.")));
    QTest::mouseClick(visibleButton(QStringLiteral("Delete")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body(page) == u"expenseEditorEmpty"; }));
    EXPECT_FALSE(shown(page, "expenseEditorEmptySave")) << "a new expense without lines cannot be saved";
    // Nothing to lose: the back arrow closes at once.
    press(page, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
    // Empty and not false: the editor was left without a result, so its caller has nothing to
    // reload for.
    EXPECT_FALSE(result.has_value());
}

// Checks before anything is sent: over the limit by a paisa, and the limit
// met exactly.
TEST_F(ExpenseEditorTest, TheLimitIsCheckedOnTheTotalAtSave) {
    // The limit is set on both sides: the simulator's category, and the copy made in SetUp, which
    // is the one the editor is given.
    office->state().expenseCategories[2]["maxAmountAllowed"] = 1000.0;
    categories[2].maxAmountAllowed = 1000;
    ExpenseEditorPage* page = open(std::nullopt);
    ASSERT_TRUE(page);
    auto* addItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
    addItem->setFocus();
    press(addItem, Qt::Key_Return);
    // 600 and 400.01 each stay below 1,000, so the item dialog accepts both. The sum, 1,000.01, is
    // over, and only a check on the total can catch it.
    enterLine(QStringLiteral("Tea"), QStringLiteral("600"), 3);
    ASSERT_TRUE(dialogGone());
    auto* newItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorNewItem"));
    newItem->setFocus();
    press(newItem, Qt::Key_Return);
    enterLine(QStringLiteral("Snacks"), QStringLiteral("400.01"));
    ASSERT_TRUE(dialogGone());
    typeRemark(page, QStringLiteral("week"));
    saveByKeyboard(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !said.isEmpty(); }));
    EXPECT_EQ(said.last(), QStringLiteral("This expense is over the maximum allowed amount. Enter an amount up to 1,000.00."));
    // The save was stopped in the editor; the back office was not asked.
    EXPECT_EQ(posts(kCreatePath), 0u);
    auto rows = page->findChildren<QWidget*>(QStringLiteral("expenseEditorLine"));
    rows.removeIf([](QWidget* w) { return !w->isVisible(); });
    ASSERT_EQ(rows.size(), 2);
    rows[1]->setFocus();
    press(rows[1], Qt::Key_Return);
    // Replaces 400.01 by 400, which makes the total exactly 1,000. The limit itself is still
    // allowed.
    enterLine(QStringLiteral("Snacks"), QStringLiteral("400"));
    ASSERT_TRUE(dialogGone());
    saveByKeyboard(page);
    EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
    EXPECT_EQ(posts(kCreatePath), 1u);
}

// A listed expense: its lines, remark and number; unchanged it still asks
// before it is left; emptied and saved it is voided.
TEST_F(ExpenseEditorTest, AnExistingExpenseIsEditedAndVoided) {
    keep(1718000000000, "EXP-TEA", "Staff tea", {{"Tea", 150}, {"Milk", 40}}, "Weekly tea");
    // 800 first: it only leaves the expense; 1280 then edits and voids it.
    for (const int width : {800, 1280}) {
        ExpenseEditorPage* page = open(1718000000000, width, 720);
        ASSERT_TRUE(page);
        // The page shows before the expense has been read from the back office, so the wait is for
        // the body with the lines.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return body(page) == u"expenseEditorItems"; }));
        EXPECT_EQ(text(page, "expenseEditorTitle"), QStringLiteral("Edit Expense"));
        EXPECT_EQ(text(page, "expenseEditorOrderNumber"), QStringLiteral("#1718000000000"));
        EXPECT_EQ(text(page, "expenseEditorCategoryName"), QStringLiteral("Staff tea"));
        EXPECT_EQ(page->findChild<QPlainTextEdit*>(QStringLiteral("expenseEditorRemark"))->toPlainText(),
                  QStringLiteral("Weekly tea"));
        EXPECT_EQ(text(page, "expenseEditorTotal"), QStringLiteral("INR 190.00"));
        shoot(width == 1280 ? "expense_editor_existing_1280.png" : "expense_editor_existing_800.png");
        expectLabelsWhole(page, "the existing expense");
        // Nothing has been changed, and the question still comes. An expense with lines is not
        // left without it.
        press(page, Qt::Key_Escape);
        EXPECT_EQ(alertTitle(), QStringLiteral("Discard changes?"));
        EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Resume editing or discard these changes?")));
        shoot(width == 1280 ? "expense_discard_1280.png" : "expense_discard_800.png");
        QTest::mouseClick(visibleButton(QStringLiteral("Resume editing")), Qt::LeftButton);
        // Gives a close that should not happen the time to happen before `closed` is checked.
        zt_testing::spinFor(100);
        EXPECT_FALSE(closed) << "resumed";
        if (width == 800) {
            // This pass leaves by discarding, so the next one finds the expense as it was kept:
            // 150 and 40, with the first remark.
            press(page, Qt::Key_Escape);
            ASSERT_EQ(alertTitle(), QStringLiteral("Discard changes?"));
            QTest::mouseClick(visibleButton(QStringLiteral("Discard")), Qt::LeftButton);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
            EXPECT_FALSE(result.has_value());
            closeRoot();
            continue;
        }
        // The first line edited: it keeps its number, the update goes to its id.
        auto rows = page->findChildren<QWidget*>(QStringLiteral("expenseEditorLine"));
        rows.removeIf([](QWidget* w) { return !w->isVisible(); });
        ASSERT_EQ(rows.size(), 2) << "resumed: the lines still shown";
        rows[0]->setFocus();
        press(rows[0], Qt::Key_Return);
        AddExpenseItemDialog* d = itemDialog();
        ASSERT_TRUE(d);
        // The category is locked for the first line too, since it belongs to the expense as a
        // whole.
        EXPECT_FALSE(d->categoryBox()->isEnabled());
        EXPECT_EQ(d->amountField()->text(), QStringLiteral("150.0"));
        enterLine(QStringLiteral("Green tea"), QStringLiteral("160"));
        ASSERT_TRUE(dialogGone());
        saveByKeyboard(page);
        EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
        pressByKeyboard("alertPositiveButton");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
        EXPECT_EQ(result, std::optional<bool>(true));
        EXPECT_EQ(posts(kCreatePath), 0u);
        EXPECT_EQ(lastBody(kUpdatePath).value("expenseOrderID", 0LL), 1718000000000LL);
        EXPECT_EQ(kept()[0]["expensesList"][0]["expenseName"], "Green tea");
        // Still 1: the edited line took the place of the old one and was not added behind the
        // others.
        EXPECT_EQ(kept()[0]["expensesList"][0]["expenseOrderSubID"], 1);

        // Opened again and emptied: the empty body keeps its Save, which voids.
        page = open(1718000000000, width, 720);
        ASSERT_TRUE(page);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return body(page) == u"expenseEditorItems"; }));
        for (int left = 2; left > 0; --left) {
            // The rebuilt rows show at the next turn of the event loop.
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                // Looked up inside the condition, because the list from before a deletion still
                // names the old rows. The visible ones have to come to `left` before the first of
                // them is clicked.
                rows = page->findChildren<QWidget*>(QStringLiteral("expenseEditorLine"));
                rows.removeIf([](QWidget* w) { return !w->isVisible(); });
                return rows.size() == left;
            }));
            auto* remove = rows[0]->findChild<QPushButton*>(QStringLiteral("expenseEditorLineDelete"));
            QTest::mouseClick(remove, Qt::LeftButton);
            ASSERT_EQ(alertTitle(), QStringLiteral("Delete item?"));
            QTest::mouseClick(visibleButton(QStringLiteral("Delete")), Qt::LeftButton);
            // Two lines become one, then none. The draft changes first, the rows and the body
            // follow.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return page->draft().items.size() == std::size_t(left - 1); }));
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return body(page) == u"expenseEditorEmpty"; }));
        auto* emptySave = page->findChild<QPushButton*>(QStringLiteral("expenseEditorEmptySave"));
        // Unlike a new expense, one the back office already holds can be saved without lines,
        // since that save is what voids it.
        ASSERT_TRUE(emptySave->isVisible());
        emptySave->setFocus();
        press(emptySave, Qt::Key_Return);
        EXPECT_EQ(alertTitle(), QStringLiteral("Expense voided"));
        EXPECT_TRUE(visibleTexts().contains(QStringLiteral("Expense voided"))) << "the server's message";
        shoot("expense_voided_1280.png");
        pressByKeyboard("alertPositiveButton");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
        EXPECT_EQ(result, std::optional<bool>(true));
        EXPECT_TRUE(lastBody(kUpdatePath)["expensesList"].empty());
        // The flag is set on the same entry, so the expense that was edited before is the one
        // voided.
        EXPECT_TRUE(kept()[0].value("voided", false));
        closeRoot();
    }
}

// A loaded expense whose account matches no category gets a placeholder
// named after it, without a limit, which the item dialog lets pass; an
// expense without lines, or a refused read, closes the editor.
TEST_F(ExpenseEditorTest, APlaceholderCategoryAndTheExpensesThatCannotBeOpened) {
    keep(31, "ACC-77", "Courier", {{"Parcel", 80}}, "sent");
    ExpenseEditorPage* page = open(31);
    ASSERT_TRUE(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body(page) == u"expenseEditorItems"; }));
    EXPECT_EQ(text(page, "expenseEditorCategoryName"), QStringLiteral("Courier"));
    // The placeholder knows no limit, so the line for it is hidden instead of showing a zero.
    EXPECT_FALSE(shown(page, "expenseEditorLimit"));
    auto* newItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorNewItem"));
    newItem->setFocus();
    press(newItem, Qt::Key_Return);
    AddExpenseItemDialog* d = itemDialog();
    ASSERT_TRUE(d);
    // The box lists the offered categories, and the placeholder is not one of them. Nothing can be
    // selected, yet the line below has to be accepted.
    EXPECT_EQ(d->categoryBox()->currentIndex(), -1) << "not among the offered ones";
    EXPECT_FALSE(d->categoryBox()->isEnabled());
    enterLine(QStringLiteral("Tape"), QStringLiteral("5"));
    ASSERT_TRUE(dialogGone()) << "the placeholder passes the category check";
    EXPECT_EQ(page->draft().items.size(), 2u);
    closeRoot();

    said.clear();
    page = open(999);  // never kept: no lines
    // Waits for the close and does not look at the page, which may have gone before `open`
    // returned.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
    EXPECT_EQ(said, QStringList{QStringLiteral("This expense has no items")});
    EXPECT_FALSE(result.has_value());
    closeRoot();

    said.clear();
    // The expense 31 is still kept and opened a moment ago, so it is the refusal alone that closes
    // the editor this time.
    office->state().expenseDetailRefusal = QStringLiteral("Expense is locked");
    page = open(31);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
    EXPECT_EQ(said, QStringList{QStringLiteral("Expense is locked")});
}

// A commit time-out, then Save again: the expense stays as typed, the second
// Save finds the first one booked; one expense, one id. While a save is out
// the page cannot be left and a second Save sends nothing.
TEST_F(ExpenseEditorTest, ACommitTimeOutThenSaveAgainBooksOneExpense) {
    // The client gives up after 300 ms, while the fault below holds the answer back for 900 ms.
    // The expense is booked by then, but the page sees a failed save.
    limitReceive(300);
    ExpenseEditorPage* page = open(std::nullopt);
    ASSERT_TRUE(page);
    auto* addItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
    addItem->setFocus();
    press(addItem, Qt::Key_Return);
    enterLine(QStringLiteral("Bulb"), QStringLiteral("75"), 2);
    ASSERT_TRUE(dialogGone());
    typeRemark(page, QStringLiteral("store room"));
    office->addFault(QStringLiteral("POST v1/merchant/*/expenseOrderApp=commit-timeout:900"));
    auto* save = page->findChild<QPushButton*>(QStringLiteral("expenseEditorSave"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTest::mouseClick(save, Qt::LeftButton);  // the second tap while the first is out
    press(page, Qt::Key_Escape);              // and leaving: refused while it posts
    EXPECT_FALSE(closed);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !said.isEmpty(); }, 10000));
    // One post for two clicks: the second click came while the first save was out.
    EXPECT_EQ(posts(kCreatePath), 1u);
    EXPECT_EQ(page->draft().items.size(), 1u) << "the typed expense is kept";
    // The id belongs to this editor and is the same at the second Save. The lookup on the back
    // office depends on that.
    const std::optional<qint64> id = page->newExpenseId();
    ASSERT_TRUE(id);
    // Without the fault the lookup answers within the 300 ms, which apply to it as well.
    office->clearFaults();
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
    pressByKeyboard("alertPositiveButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(posts(kCreatePath), 1u) << "found on the back office: not sent again";
    ASSERT_EQ(kept().size(), 1u);
    EXPECT_EQ(kept()[0]["expenseOrderID"], *id);

    // A new editor makes a new id.
    page = open(std::nullopt);
    addItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
    addItem->setFocus();
    press(addItem, Qt::Key_Return);
    enterLine(QStringLiteral("Bulb"), QStringLiteral("75"), 2);
    ASSERT_TRUE(dialogGone());
    typeRemark(page, QStringLiteral("store room"));
    saveByKeyboard(page);
    EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
    ASSERT_EQ(kept().size(), 2u);
    // The lines and the remark are the same as before, so the new id is what keeps this expense
    // from being taken for the first one.
    EXPECT_NE(kept()[1]["expenseOrderID"], *id);
}

// A refusal keeps the editor as typed; Save then works again.
TEST_F(ExpenseEditorTest, ARefusalIsShownAndTheExpenseStaysAsTyped) {
    ExpenseEditorPage* page = open(std::nullopt);
    auto* addItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
    addItem->setFocus();
    press(addItem, Qt::Key_Return);
    enterLine(QStringLiteral("Tea"), QStringLiteral("20"), 3);
    ASSERT_TRUE(dialogGone());
    typeRemark(page, QStringLiteral("tea"));
    // Set once the expense has been typed, so the refusal can meet nothing but the Save.
    office->state().expenseSaveRefusal = QStringLiteral("Expenses are closed for the day");
    saveByKeyboard(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !said.isEmpty(); }));
    EXPECT_EQ(said.last(), QStringLiteral("Expenses are closed for the day"));
    EXPECT_FALSE(closed);
    EXPECT_EQ(page->draft().items.size(), 1u);
    office->state().expenseSaveRefusal.reset();
    // The same page with the same draft. Nothing has to be typed again after a refusal.
    saveByKeyboard(page);
    EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
    EXPECT_EQ(kept().size(), 1u);
}

// The list opens the real editor and reloads after it saved.
TEST_F(ExpenseEditorTest, TheListReloadsAfterTheEditorSaved) {
    // Goes through the list page instead of `open`, so the categories the editor offers are not
    // handed in by the test, and `result` and `closed` play no part here.
    showScope({}, homeStandIn(), 1280, 800);
    nav = scope->findChild<zt_core::Navigator*>();
    zt_logging::runGuarded(ExpenseListPage::navigate(nav->topRoute()->content(), true), QStringLiteral("test"));
    ExpenseListPage* list = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (list = scope->findChild<ExpenseListPage*>()) && list->isVisible(); }));
    const QString listPath = QStringLiteral("v1/merchant/*/productExpenseOrderInfoApp");
    // The first load has to be counted before the editor opens, or the second request could not be
    // put down to the save.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return posts(listPath) == 1; }));
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("expenseListNew")), Qt::LeftButton);
    ExpenseEditorPage* page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (page = scope->findChild<ExpenseEditorPage*>()) && page->isVisible(); }));
    auto* addItem = page->findChild<QPushButton*>(QStringLiteral("expenseEditorAddItem"));
    addItem->setFocus();
    press(addItem, Qt::Key_Return);
    enterLine(QStringLiteral("Tea"), QStringLiteral("20"), 3);
    ASSERT_TRUE(dialogGone());
    typeRemark(page, QStringLiteral("tea"));
    saveByKeyboard(page);
    EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
    // The success dialog opens on its OK: Enter alone closes it.
    ASSERT_TRUE(zt_testing::spinUntil([] {
        QWidget* at = QApplication::focusWidget();
        return at && at->objectName() == u"alertPositiveButton";
    })) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("no focus"));
    settle(60);
    pressFocused(Qt::Key_Return);
    // Exactly two: one load on opening the list and one after the editor reported a save.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return posts(listPath) == 2; })) << "a save reloads the list";
    shoot("expense_list_after_save_1280.png");
}

// An expense kept without an answer is offered by the next editor of a new
// expense, as it was; Save settles it once.
TEST_F(ExpenseEditorTest, TheNextEditorOffersAnExpenseLeftWithoutAnAnswer) {
    office->addFault(QStringLiteral("POST v1/merchant/*/expenseOrderApp=commit-drop"));
    {
        // The holder is destroyed at the end of this block. What the editor offers below can
        // therefore come from the stored preferences alone, not from an object still in memory.
        SaveExpenseOrderCubit saver;
        EXPECT_FALSE(savedWith(saver, false, teaDraft({45}), 1718000000009));
    }
    office->clearFaults();
    const std::size_t sent = posts(kCreatePath);
    ExpenseEditorPage* page = open(std::nullopt);
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(page, "expenseEditorHeldNotice"));
    EXPECT_EQ(body(page), QStringLiteral("expenseEditorItems"));
    EXPECT_EQ(text(page, "expenseEditorCategoryName"), QStringLiteral("Staff tea"));
    // The id of the held expense and not a new one. With a new id the lookup would find nothing
    // and the expense would be booked twice.
    EXPECT_EQ(page->newExpenseId(), std::optional<qint64>(1718000000009));
    shoot("expense_editor_held_1280.png");
    expectLabelsWhole(page, "the offered expense");
    // No remark is typed here, though a save needs one: it came back with the held expense.
    saveByKeyboard(page);
    EXPECT_EQ(alertTitle(), QStringLiteral("Success"));
    pressByKeyboard("alertPositiveButton");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed; }));
    EXPECT_EQ(kept().size(), 1u);
    EXPECT_EQ(posts(kCreatePath), sent) << "found on the back office: not sent again";
    page = open(std::nullopt);
    EXPECT_FALSE(shown(page, "expenseEditorHeldNotice")) << "settled: offered no more";
}

// ---- a till killed between the post and its answer ----

namespace {

// Environment variables by which the kill test speaks to the child process. The URL is given for
// both starts, the second variable just for the first, and its absence tells the child to settle
// what was kept.
const char* const kExpenseKillUrl = "ZT_EXPENSE_KILL_URL";
const char* const kExpenseKillFirst = "ZT_EXPENSE_KILL_FIRST";

// Starts from the locator's services and replaces those the child needs its own version of: save
// and detail run over the till's own connection, the preferences are those in the till's folder.
// The use cases are captured as shared pointers, so they live as long as the services.
SaveExpenseOrderServices killedTillServices(const rodi_testing::KilledTillChild& till) {
    auto repository = std::make_shared<zt_data_source::ExpenseRepositoryImpl>(till.api);
    auto save = std::make_shared<SaveExpenseOrderUseCase>(repository);
    auto detail = std::make_shared<GetExpenseOrderDetailUseCase>(repository);
    SaveExpenseOrderServices s = SaveExpenseOrderServices::fromLocator();
    s.save = [save](bool update, zt_core::ExpenseSaveRequest request) { return save->call(update, std::move(request)); };
    s.detail = [detail](qint64 id) { return detail->call(id); };
    // Answers with a fixed session, so the child needs no stored session records. The time zone is
    // all that is filled in.
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        zt_core::SessionMeta meta;
        meta.store.timezone = QStringLiteral("Asia/Kolkata");
        co_return meta;
    };
    // This file outlives the process. It is how the expense gets from the killed run to the next
    // one.
    s.preferences = till.prefs;
    return s;
}

}  // namespace

// The child half of the test below, in a process of its own because it has to be killed. The first
// start posts and waits to be killed, the second finds the held expense and settles it. In an
// ordinary run there is no folder for it, and it is skipped.
TEST(ExpenseKillChild, PostsOrSettlesTheKeptExpense) {
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kExpenseKillUrl), false);
    auto& session = zt_auth::SessionManager::instance();
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(QStringLiteral("7"));
    SaveExpenseOrderCubit saver(killedTillServices(till));
    // The second start. Nothing is typed or built here: the kept request is the sole source of
    // what is saved.
    if (!qEnvironmentVariableIsSet(kExpenseKillFirst)) {
        const auto held = saver.heldNewExpense();
        ASSERT_TRUE(held) << "the kept expense is offered again";
        // Saves the held request as it stands. Going through `submit` would build a new body, and
        // the parent compares the bodies.
        zt_testing::await(saver.save(false, held->request));
        ASSERT_TRUE(std::holds_alternative<SaveExpenseOrderSuccess>(saver.state()));
        EXPECT_FALSE(saver.heldNewExpense());
        zt_core::SharedPrefImpl::close();
        return;
    }
    ExpenseDraft draft;
    draft.category = zt_core::ExpenseCategoryDto::fromJson({{"categoryID", 3}, {"accountID", "EXP-TEA"},
                                                            {"categoryName", "Staff tea"}, {"isActive", 1}});
    draft.addItem(QStringLiteral("Tea"), 45);
    // Started and not awaited, since the parent kills the process before an answer comes.
    auto saving = saver.submit(false, draft, QStringLiteral("kept"), 1718000000077);
    // The marker may be written only once the expense is held. A kill before that would leave the
    // next start with nothing to settle.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return saver.heldNewExpense().has_value(); }));
    rodi_testing::KilledTillRun::writeMarker(QString::number(saver.heldNewExpense()->request.expenseOrderID));
    // The condition is never true; the wait keeps the event loop turning so that the post can go
    // out. Two minutes is the limit should the kill not come.
    zt_testing::spinUntil([] { return false; }, 120000);  // killed here
}

// Killed after the back office kept the expense but before its answer, and
// killed before the post reached it: each next start books it once.
TEST(ExpenseKillTest, AnExpenseKilledBeforeItsAnswerIsBookedOnceAtTheNextStart) {
    // Each fault gets a simulator and a till folder of its own, so the counts start from zero both
    // times. In the first case the next start finds the expense booked, in the second it has to
    // send it.
    for (const char* fault : {"commit-timeout:60000", "stall"}) {
        SCOPED_TRACE(fault);
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        backoffice_sim::BackOffice office(options);
        QString error;
        ASSERT_TRUE(office.start(&error)) << error.toStdString();
        office.addFault(QStringLiteral("POST v1/merchant/*/expenseOrderApp=") + QString::fromLatin1(fault));
        rodi_testing::KilledTillRun till(QStringLiteral("ExpenseKillChild.*"),
                                         {{QString::fromLatin1(kExpenseKillUrl), office.baseUrl().toString()}});
        {
            // The preferences the child will read are written here, before it starts. They are
            // closed at the end of the block so that the child does not open a file this process
            // still holds.
            zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
            zt_core::SharedPrefImpl preferences;
            const QString token = QStringLiteral("tok-killed-expense");
            // The simulator has to know the token the till will present, for longer than both
            // starts take.
            office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
            preferences.putString(QStringLiteral("token"), token);
            preferences.putInt(QStringLiteral("chain_id"), 3);
            preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
            zt_core::SharedPrefImpl::close();
        }
        ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kExpenseKillFirst), QStringLiteral("1")}}))
            << till.firstOutput();
        EXPECT_EQ(till.markerText(), QStringLiteral("1718000000077"));
        // The marker says that the expense is held, not that the post has arrived. Killing earlier
        // could stop the post on its way, and the case meant by the fault would not be tested.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return office.requests("POST", kCreatePath).size() == 1; }, 10000));
        ASSERT_TRUE(till.kill());
        // The second start has to get an answer. With the fault still in place its own post could
        // hang like the first.
        office.clearFaults();
        // Runs the child without the "first" variable, so it takes the settling branch. An exit
        // code of 0 means that its own checks passed as well.
        EXPECT_EQ(till.runToEnd(), 0) << till.secondOutput();
        const auto expenses = office.state().documents[QStringLiteral("expense")];
        ASSERT_EQ(expenses.size(), 1u) << "booked once";
        EXPECT_EQ(expenses[0]["expenseOrderID"], 1718000000077LL);
        const auto sent = office.requests("POST", kCreatePath);
        // Holds for one post, when the lookup found the expense, and for several, when it had to
        // be sent again.
        for (const auto& post : sent) EXPECT_EQ(post.body, sent[0].body) << "the same body";
        backoffice_sim::testing::expectNoFindings(office);
    }
}
