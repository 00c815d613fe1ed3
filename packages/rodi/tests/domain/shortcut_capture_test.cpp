/*
 * Feeds hand-built key presses to handleShortcutKey and checks the ShortcutCaptureState it leaves
 * behind. One state object runs through the whole test, so each block starts from what the block
 * before left there, and moving a block changes what the later expectations mean. The return value
 * tells whether the press was handled, not whether it was accepted: refused keys still return true
 * and put their reason in the state's error.
 */
#include <gtest/gtest.h>

#include <Qt>

#include "rodi/domain/settings/shortcuts/shortcut_capture.h"

using namespace rodi;

namespace {

// Ctrl is set on every press built here, so the case without Ctrl has to start from a default
// ShortcutKeyPress instead.
ShortcutKeyPress ctrlWith(int key, bool shift = false, bool alt = false) {
    ShortcutKeyPress press;
    press.key = key;
    press.ctrl = true;
    press.shift = shift;
    press.alt = alt;
    return press;
}

}  // namespace

TEST(ShortcutCapture, OnlyCtrlWithAKeyThatIsNeitherReservedNorTakenCanBeSaved) {
    // Ctrl + Shift + D is taken (another shortcut's default).
    const auto taken = [](int key, bool shift, bool alt) { return key == Qt::Key_D && shift && !alt; };
    ShortcutCaptureState state;
    // Ctrl alone, then Ctrl + Shift: handled, nothing captured.
    for (int modifier : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta}) {
        EXPECT_TRUE(handleShortcutKey(state, ctrlWith(modifier, true), taken));
    }
    EXPECT_FALSE(state.key.has_value());
    EXPECT_FALSE(state.error.has_value());
    EXPECT_FALSE(state.canSave());

    struct Reserved {
        int key;
        const char* error;
    };
    for (const Reserved& r : {Reserved{Qt::Key_Return, "Enter is reserved — pick a different key."},
                              Reserved{Qt::Key_Enter, "Enter is reserved — pick a different key."},
                              Reserved{Qt::Key_Tab, "Tab is reserved — pick a different key."},
                              Reserved{Qt::Key_Backtab, "Tab is reserved — pick a different key."},
                              Reserved{Qt::Key_Escape, "Esc is reserved — pick a different key."}}) {
        EXPECT_TRUE(handleShortcutKey(state, ctrlWith(r.key), taken)) << "handled: the dialog stays open";
        EXPECT_EQ(state.error.value_or(QString()), QString::fromUtf8(r.error));
        EXPECT_FALSE(state.key.has_value());
    }

    ASSERT_TRUE(handleShortcutKey(state, ctrlWith(Qt::Key_K, true, true), taken));
    EXPECT_EQ(state.key, Qt::Key_K);
    EXPECT_TRUE(state.shift && state.alt);
    EXPECT_TRUE(state.canSave());

    // A letter without Ctrl (the Windows key held instead): the capture before stays, Save is off.
    ShortcutKeyPress bare;
    bare.key = Qt::Key_J;
    EXPECT_TRUE(handleShortcutKey(state, bare, taken));
    EXPECT_EQ(state.error.value_or(QString()), "Hold Ctrl along with the key.");
    EXPECT_EQ(state.key, Qt::Key_K);
    // A captured key is not enough for canSave: Key_K is still held here, but the error blocks
    // saving.
    EXPECT_FALSE(state.canSave());

    EXPECT_TRUE(handleShortcutKey(state, ctrlWith(Qt::Key_D, true), taken));
    EXPECT_EQ(state.error.value_or(QString()), "This combination is already used by another shortcut.");
    EXPECT_EQ(state.key, Qt::Key_D) << "the combination stays on display";
    EXPECT_FALSE(state.canSave());
    // The same key without Shift falls outside the taken rule, which wants shift && !alt, so the
    // error of the refused press is cleared and saving is possible again.
    EXPECT_TRUE(handleShortcutKey(state, ctrlWith(Qt::Key_D), taken));
    EXPECT_TRUE(state.canSave());

    // Releases and repeats are not handled and change nothing.
    ShortcutKeyPress release = ctrlWith(Qt::Key_X);
    release.keyDown = false;
    ShortcutKeyPress repeat = ctrlWith(Qt::Key_Y);
    repeat.autoRepeat = true;
    EXPECT_FALSE(handleShortcutKey(state, release, taken));
    EXPECT_FALSE(handleShortcutKey(state, repeat, taken));
    // Neither Key_X nor Key_Y got through, so the last accepted key is still the captured one.
    EXPECT_EQ(state.key, Qt::Key_D);
}
