/*
 * Checks the input rules behind the quantity and amount fields, then drives the prompts and popups
 * built on them as a user would. The formatter and inset tests are pure functions over tables. The
 * dialog tests share the fixture's navigator, root page and hand-driven timers. Such a test opens
 * a prompt, which hands back a pending result, finds its widgets by object name, types or clicks,
 * and only then awaits the result. The stepper and the custom popup hand back no such result, so
 * their effect is read from a callback or from the window itself.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "widgets_fixture.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/shortcut_repository.h"
#include "zt_widgets/dialogs/input_formatters.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

using namespace zt_widgets;

namespace {
class Dialogs : public zt_widgets::testing::WidgetsFixture {
protected:
    // The core's primary button keeps its object name; the dialogs tell theirs by role.
    QPushButton* dialogsPrimary(const QString& role) {
        // Several buttons may carry the name "primaryButton", so the name alone could pick the
        // wrong one and the ztRole property decides. The result is null when no button has the
        // role, for example before the dialog is open.
        for (auto* b : navigator->findChildren<QPushButton*>("primaryButton")) {
            if (b->property("ztRole").toString() == role) return b;
        }
        return nullptr;
    }
    std::shared_ptr<zt_core::AppPreference> dialogsPrefs() {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
};
}  // namespace

TEST(QtyFormatter, DecimalAndWholeRules) {
    struct Row {
        const char* text;
        bool decimal;
        bool accepted;
    };
    // With decimals the limits are ten digits before the point and three after it, and a point may
    // lead or trail. Whole mode takes up to ten digits and refuses text made only of zeros, so
    // "0000" fails while "05" passes. Empty text passes in both modes, or the user could not clear
    // the field to type a new number.
    const Row rows[] = {
        {"12.125", true, true},       {"12.1255", true, false},  // a fourth decimal
        {".5", true, true},           {"5.", true, true},
        {"1.2.3", true, false},       {"-5", true, false},  // a second point, a sign
        {"1234567890", true, true},   {"12345678901", true, false},
        {"", true, true},             {"", false, true},  // clearing is allowed
        {"0", false, false},          {"0000", false, false},
        {"05", false, true},          {"1.5", false, false},
        {"1234567890", false, true},  {"12345678901", false, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(QtyInputFormatter::accepts(r.text, r.decimal), r.accepted) << r.text << " decimal " << r.decimal;
    }
    const QtyInputFormatter whole(false);
    // The second argument is the caret offset. "5a" is not accepted in whole mode, so the update
    // returns the earlier value "5" instead of a stripped form of the new text.
    const auto kept = whole.formatEditUpdate(zt_core::TextEditingValue::collapsed("5", 1),
                                             zt_core::TextEditingValue::collapsed("5a", 2));
    EXPECT_EQ(kept.text, "5") << "a refused keystroke keeps the old value";
}

TEST(DecimalFormatter, SixAndTwo) {
    // Six digits before the point and two after it are the limits: 123456.78 sits exactly on both,
    // 1234567 has a seventh whole digit and 1.234 a third decimal.
    EXPECT_TRUE(DecimalTextInputFormatter::accepts("123456.78"));
    EXPECT_FALSE(DecimalTextInputFormatter::accepts("1234567"));
    EXPECT_FALSE(DecimalTextInputFormatter::accepts("1.234"));
    EXPECT_TRUE(DecimalTextInputFormatter::accepts(""));
}

TEST_F(Dialogs, QtyPromptTypingAndResults) {
    // The last argument chooses decimal mode. It also shapes the opening text: 1.0 shows as "1.0"
    // here, while the whole mode below cuts 3.7 down to "3" and does not round it to 4.
    auto result = showQtyDialog(rootPage(), 1.0, true);
    auto* field = find<QLineEdit>("qtyField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "1.0");
    field->selectAll();
    // Keys arrive one at a time and each passes the formatter on its own. The text grows to
    // 12.125, then the final 5 is dropped and what was there stays. Setting the whole string at
    // once would not exercise this.
    QTest::keyClicks(field, "12.1255");
    EXPECT_EQ(field->text(), "12.125") << "the fourth decimal is refused";
    QTest::keyClicks(field, ".");
    EXPECT_EQ(field->text(), "12.125");
    QTest::mouseClick(find<QPushButton>("qtyUpdate"), Qt::LeftButton);
    // The result is moved into the wait, so it can be awaited once, and the click must come first
    // because it is what completes it.
    const auto value = zt_testing::await(std::move(result));
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(*value, 12.125);

    auto whole = showQtyDialog(rootPage(), 3.7, false);
    // The second prompt has its own field, so it is looked up again; the earlier pointer belongs
    // to the prompt that was closed.
    field = find<QLineEdit>("qtyField");
    EXPECT_EQ(field->text(), "3");
    field->selectAll();
    // Backspace removes the selected "3". The following 0 would make the text "0", which whole
    // mode refuses, so the field stays empty and Update completes with no value.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "0");
    EXPECT_EQ(field->text(), "") << "0 alone is refused";
    QTest::mouseClick(find<QPushButton>("qtyUpdate"), Qt::LeftButton);
    EXPECT_FALSE(zt_testing::await(std::move(whole))) << "Update on an empty field gives no value";
}

TEST_F(Dialogs, ConfirmRunsTheActionAfterClosingByButtonAndShortcut) {
    // The manager is built before the dialog and lives to the end of the test, so the default
    // shortcuts are in place when Ctrl+Return is sent.
    zt_core::AppShortcutManager manager(zt_core::defaultAppShortcuts(), zt_core::ShortcutRepository(dialogsPrefs()));
    bool closedBeforeAction = false;
    int confirmed = 0;
    auto shown = ConfirmDialog::show(rootPage(), "Clear cart?", "All lines go.", [&] {
        ++confirmed;
        // Evaluated inside the action, so it records the state at that moment. The dialog counts
        // as closed if it is gone, hidden, or off the route stack, where only the root page is
        // then left.
        closedBeforeAction = !find<QWidget>("confirmDialog") || !find<QWidget>("confirmDialog")->isVisible() ||
                             navigator->routes().size() == 1;
    });
    auto* confirm = dialogsPrimary("confirmConfirm");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(find<QPushButton>("confirmCancel")->accessibleName(), "Cancel");
    EXPECT_EQ(confirm->accessibleName(), "Confirm");
    // The key goes to the root page and not to a button, so it is the shortcut that confirms and
    // not a focused control.
    QTest::keyClick(rootPage(), Qt::Key_Return, Qt::ControlModifier);
    zt_testing::await(std::move(shown));
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(closedBeforeAction);

    // The counter carries over from the first dialog. It must still be 1 after Cancel, which
    // completes the wait without running the action.
    auto again = ConfirmDialog::show(rootPage(), "Void?", "", [&] { ++confirmed; }, {"Keep", "Void"});
    QTest::mouseClick(find<QPushButton>("confirmCancel"), Qt::LeftButton);
    zt_testing::await(std::move(again));
    EXPECT_EQ(confirmed, 1) << "cancel never confirms";
}

TEST_F(Dialogs, SuccessNoteClosesAfterTwoSecondsOnly) {
    auto shown = LiteSuccessDialog::show(rootPage(), "Saved");
    ASSERT_TRUE(find<QWidget>("liteSuccessDialog"));
    QTest::mouseClick(navigator, Qt::LeftButton, {}, QPoint(5, 5));  // a tap outside does not close it
    // Time moves only by hand here. At 1999 ms the root page and the note are both on the route
    // stack; one more millisecond reaches 2000 and the note leaves.
    timers->advance(1999);
    EXPECT_EQ(navigator->routes().size(), 2u);
    timers->advance(1);
    zt_testing::await(std::move(shown));
    EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST_F(Dialogs, RemarksAndPanPrompts) {
    // The text is trimmed in both directions: the initial "  no onion  " opens as "no onion", and
    // "  extra spicy " is returned as "extra spicy".
    auto remarks = showItemInstructionDialog(rootPage(), "Cancel", "  no onion  ", "Save", "Instructions");
    auto* field = find<QPlainTextEdit>("itemInstructionField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->toPlainText(), "no onion");
    field->setPlainText("  extra spicy ");
    QTest::mouseClick(find<QPushButton>("itemInstructionSave"), Qt::LeftButton);
    EXPECT_EQ(zt_testing::await(std::move(remarks)), std::optional<QString>("extra spicy"));

    auto pan = EnterPanDialog::navigate(rootPage(), "PAN is needed above 2 lakh");
    auto* panField = find<QLineEdit>("panField");
    QTest::keyClicks(panField, "abcde1234");
    // Submitting nine characters shows the error and leaves the prompt open with its text, so one
    // more key completes the number. Letters are raised to capitals as they are typed, which turns
    // "abcde1234" and "f" into ABCDE1234F.
    QTest::mouseClick(dialogsPrimary("panSubmit"), Qt::LeftButton);
    EXPECT_TRUE(find<QLabel>("panError")->isVisible()) << "nine characters do not make a PAN";
    QTest::keyClicks(panField, "f");
    EXPECT_EQ(panField->text(), "ABCDE1234F");
    QTest::mouseClick(dialogsPrimary("panSubmit"), Qt::LeftButton);
    EXPECT_EQ(zt_testing::await(std::move(pan)), std::optional<QString>("ABCDE1234F"));
}

TEST_F(Dialogs, QuantityStepperLongPressOpensThePrompt) {
    double changed = -1;
    int plus = 0;
    auto* stepper = new QuantityButton(2, QuantityButton::Form::shared,
                                       {[] {}, [&] { ++plus; }, [&](double q) { changed = q; }}, true, false, rootPage());
    stepper->show();
    EXPECT_EQ(stepper->quantityLabel()->text(), "2");
    QTest::mouseClick(stepper->findChild<QPushButton*>("quantityPlus"), Qt::LeftButton);
    EXPECT_EQ(plus, 1);
    // Press without release: the long press fires once the button has been held for 500 ms of
    // timer time, and that opens the quantity prompt.
    QTest::mousePress(stepper->quantityLabel(), Qt::LeftButton);
    timers->advance(500);
    auto* field = find<QLineEdit>("qtyField");
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClicks(field, "4.5");
    QTest::mouseClick(find<QPushButton>("qtyUpdate"), Qt::LeftButton);
    // The stepper itself waits for the prompt, so the test has no result to await. Processing
    // events lets the typed quantity reach the third callback.
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(changed, 4.5);
}

TEST(CustomPopup, ItStandsUnderTheAnchorElseAtThePosition) {
    // Insets are the distances from the left, top, right and bottom of the screen. The anchor at
    // (100, 40) sized 60 by 30 gives left 100, top 40 + 30 = 70, right 1280 - (100 + 60) and
    // bottom 800 - 70. Without an anchor the point (300, 200) takes the place of that corner.
    const struct {
        const char* name;
        std::optional<QRect> anchor;
        PopupInsets insets;
    } rows[] = {
        {"under the anchor", QRect(100, 40, 60, 30), {100, 70, 1280 - 160, 800 - 70}},
        {"no anchor: the position", std::nullopt, {300, 200, 1280 - 300, 800 - 200}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(customPopupInsets(QSize(1280, 800), QPoint(300, 200), row.anchor), row.insets) << row.name;
    }
}

TEST_F(Dialogs, TheCustomPopupOpensAtOnceUnderItsAnchor) {
    auto* anchor = new QPushButton("Options", rootPage());
    anchor->move(100, 40);
    anchor->show();
    QApplication::processEvents();
    auto* content = new QLabel("Sync now");
    QWidget* popup = showCustomPopup(rootPage(), content, QPoint(300, 200), anchor);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->isAncestorOf(content));
    // The popup's position is in global coordinates, so the anchor's bottom left corner is mapped
    // to the navigator first and from there to the screen.
    const QPoint expected = navigator->mapToGlobal(anchor->mapTo(navigator, QPoint(0, anchor->height())));
    EXPECT_EQ(popup->pos(), expected);
    popup->close();

    // An anchor no longer on screen falls back to the position.
    anchor->hide();
    // The anchor is still passed but is hidden, so its visibility, and not just a null pointer,
    // decides whether the given position is used.
    QWidget* fallback = showCustomPopup(rootPage(), new QLabel("Logout"), QPoint(300, 200), anchor);
    EXPECT_EQ(fallback->pos(), navigator->mapToGlobal(QPoint(300, 200)));
    fallback->close();
}
