/*
 * Drives the language dialog and the shortcut settings with real key and mouse events, and checks
 * what each leaves in three places: the widgets, the stored preferences and the running app. The
 * fixture signs in before each test, and its helpers open a dialog and hand back the widget found
 * by object name, or null, so the callers assert on it first. The language tests fill the list by
 * sync steps or by writing it to the preferences. The shortcut tests share one manager with the
 * settings page, and play a restart by building a second manager over the same preferences.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/config/page_openers.h"
#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi/app/ui/settings/language/language_selection_dialog.h"
#include "rodi/app/ui/settings/shortcuts/record_shortcut_dialog.h"
#include "rodi/app/ui/settings/shortcuts/shortcut_settings_page.h"
#include "use_cases_fixture.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/logical_key.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/store_sync_steps.h"

using namespace rodi;

namespace {

// Preference key of the rebound shortcuts: one JSON object keyed by shortcut id, each entry with
// keyId, shift and alt. The tests remove it, look for it and write it by hand, so it has to stay
// equal to the key the shortcut manager reads.
const QString kOverrides = QStringLiteral("zt_app_shortcut_overrides_v1");

// Resolved from the locator at each call and never kept, so a test reads the store that is
// registered at that moment.
std::shared_ptr<zt_core::AppPreference> prefs() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

// The native names are UTF-8 literals in scripts such as Devanagari and Tamil, hence fromUtf8 and
// not a Latin-1 conversion.
zt_core::LanguageOption option(const char* code, const char* english, const char* native) {
    zt_core::LanguageOption o;
    o.code = QString::fromUtf8(code);
    o.english = QString::fromUtf8(english);
    o.nativeName = QString::fromUtf8(native);
    return o;
}

}  // namespace

// The language dialog and the shortcut settings on a signed-in till whose
// store data came from the simulator on loopback, driven by keys and clicks.
class TerminalSettingsTest : public UseCaseTest {
protected:
    // The base set-up comes first, as the hooks and the sign-in build on it. The tests below
    // therefore start signed in, and their pages open over the dashboard.
    void SetUp() override {
        UseCaseTest::SetUp();
        setRodiHooks();
        signIn(true);
    }
    // The manager is reached through a free function and is not a member of the fixture, so a key
    // rebound in one test could still be bound in the next. It is reset before the base class
    // takes its own set-up down.
    void TearDown() override {
        rodiShortcutManager().resetAll();
        UseCaseTest::TearDown();
    }
    // A new object for each call, so a read after a write comes from the preferences and not from
    // something an earlier object remembered.
    zt_core::LanguagePrefs languagePrefs() { return zt_core::LanguagePrefs(prefs()); }
    // Opening is started under the guard and not awaited here: the dialog stays up until the test
    // acts on it, so the helper goes on to look for it by object name. Null means that it did not
    // appear.
    LanguageSelectionDialog* openLanguages(QWidget* host) {
        zt_logging::runGuarded(openLanguageSelection(host), QStringLiteral("TerminalSettingsTest"));
        return shown<LanguageSelectionDialog>("languageSelectionDialog");
    }
    // Puts the tiles into one comparable list, in the order shown, with "*" after the code of a
    // marked one. English marked and Hindi unmarked gives {"en*", "hi"}, so a single comparison
    // checks order, content and marking.
    static QStringList tileCodes(LanguageSelectionDialog* dialog) {
        QStringList out;
        for (LanguageTile* tile : dialog->tiles()) out << tile->code() + (tile->isMarked() ? "*" : "");
        return out;
    }
    // Each call puts a new host page of the given width, 800 high, under the settings, so a test
    // that opens them twice has to pop the first page itself.
    ShortcutSettingsPage* openShortcuts(int width) {
        QWidget* host = saleHostPage(width, 800);
        zt_logging::runGuarded(openShortcutSettings(host), QStringLiteral("TerminalSettingsTest"));
        return shown<ShortcutSettingsPage>("shortcutSettingsPage");
    }
    // Clicks the row near its left end, at half its height: a row 60 high is clicked at (30, 30).
    // An unknown id gives null, just as a dialog that does not appear does.
    RecordShortcutDialog* record(ShortcutSettingsPage* page, const QString& id) {
        ShortcutRow* row = page->row(id);
        if (!row) return nullptr;
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(30, row->height() / 2));
        return shown<RecordShortcutDialog>("recordShortcutDialog");
    }
    // Sends the key straight to the capture box, whether or not it has the focus. Tests that are
    // about focus send to QApplication::focusWidget() instead. Ctrl is held unless the caller says
    // otherwise, so a bare key needs Qt::NoModifier.
    static void press(RecordShortcutDialog* dialog, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        QTest::keyClick(dialog->captureBox(), key, mods);
    }
};

// ---- the language ----

// Under the program's own theme, whose sheet gives every push button a height
// of its own, each tile is as tall as its names and note need: Hindi's three
// lines are not cut through.
TEST_F(TerminalSettingsTest, UnderTheProgramsThemeEachLanguageTileShowsItsLinesWhole) {
    download<zt_sync::SyncChain>();
    download<zt_sync::SyncLanguages>();
    QWidget* host = saleHostPage(1280, 800);
    // Applied before the dialog is opened, so the tiles are built and measured under the sheet
    // whose button height this test is about.
    applyProgramTheme();
    LanguageSelectionDialog* dialog = openLanguages(host);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(tileCodes(dialog), (QStringList{"en", "hi"}));
    // Lets pending layout and style events run, since the label heights are measured next.
    QCoreApplication::processEvents();
    for (LanguageTile* tile : dialog->tiles()) expectLabelsWhole(tile, tile->code().toStdString());
    EXPECT_EQ(visibleLabelTexts(dialog->tiles()[1], "languageFallbackNote"), QStringList{"Shown in English until translated"});
    shoot("settings_language_themed_1280.png");
}

// Follows one choice from the downloaded list to a later reading: the tiles, the keys, the closing
// of dialog and page, the stored codes, the live locale, and the dialog opened again. The steps
// build on each other, so their order matters.
TEST_F(TerminalSettingsTest, AnIndianStoreOffersEnglishAndHindiAndHindiIsChosenByKeysAndHeldAfterARestart) {
    download<zt_sync::SyncChain>();  // the chain's country narrows the list
    download<zt_sync::SyncLanguages>();
    QWidget* host = saleHostPage(1280, 800);
    LanguageSelectionDialog* dialog = openLanguages(host);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(tileCodes(dialog), (QStringList{"en", "hi"})) << "the store's list in its order, nothing chosen yet";
    LanguageTile* hindi = dialog->tiles()[1];
    EXPECT_EQ(visibleLabelTexts(hindi, "languageNativeName"), QStringList{QString::fromUtf8("हिन्दी")});
    EXPECT_EQ(visibleLabelTexts(hindi, "languageEnglishName"), QStringList{"Hindi"});
    EXPECT_EQ(visibleLabelTexts(hindi, "languageFallbackNote"), QStringList{"Shown in English until translated"});
    EXPECT_TRUE(visibleLabelTexts(dialog->tiles()[0], "languageFallbackNote").isEmpty()) << "English has its texts";
    EXPECT_TRUE(visibleLabelTexts(dialog->tiles()[0], "languageEnglishName").isEmpty()) << "the same name is shown once";
    shoot("settings_language_1280.png");

    // Arrows and Enter: the first tile has the focus, Down moves to Hindi.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->tiles()[0]->hasFocus(); }));
    // Sent to whichever widget has the focus, not to a named tile, so the arrow and Enter work
    // here only if the dialog itself moves the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(dialog->tiles()[1]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The dialog closes, then the page it was opened from.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topPage() && topPage()->objectName() != "saleHost"; }));
    EXPECT_EQ(navigator().topRoute()->name(), "/dashboard");
    // Two keys hold the language: the code picked in the dialog and the locale in use. A choice
    // has to write both, or the marked tile and the running language would differ after a restart.
    EXPECT_EQ(prefs()->getString("pref_selected_language_code"), "hi");
    EXPECT_EQ(prefs()->getString("language"), "hi");
    EXPECT_EQ(scope->localeCubit().state().locale, "hi");
    // Hindi has no texts yet: English throughout, laid out left to right.
    const auto texts = zt_l10n::AppLocalizations::of(topPage());
    // The locale's name is Hindi's while the text is English, so the fallback replaces the missing
    // texts and leaves the chosen locale as it is.
    EXPECT_EQ(texts->localeName(), "hi");
    EXPECT_EQ(texts->cancel(), "Cancel");
    EXPECT_EQ(scope->layoutDirection(), Qt::LeftToRight);

    // A restart reads both back, agreeing.
    EXPECT_EQ(zt_core::LocaleUtil::instance().languageCode(), "hi");
    EXPECT_EQ(languagePrefs().getSelectedCode(), "hi");
    // Opened from the dashboard this time, as the host page closed with the choice. The star has
    // to come from the stored code, since this is a new dialog.
    dialog = openLanguages(topPage());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(tileCodes(dialog), (QStringList{"en", "hi*"}));
    shoot("settings_language_hindi_chosen.png");
}

// Each case stores a list and perhaps a chosen code, then reads the tiles. In the second case "in"
// is taken as "id", which is not offered, "EN" fails a comparison that minds case, and Tamil alone
// is left. In the last case marking goes by code and not by position, so both "hi" tiles get the
// star.
TEST_F(TerminalSettingsTest, TheListKeepsTheCataloguesCodesAndMarksExactlyTheStoredOne) {
    const struct {
        const char* name;
        std::vector<zt_core::LanguageOption> list;
        const char* selected;  // stored as chosen, none when null
        QStringList tiles;     // codes shown, "*" when marked
    } cases[] = {
        {"only unsupported codes", {option("fr", "French", "Français"), option("de", "German", "Deutsch")}, nullptr, {}},
        {"'in' is 'id', and 'EN' has the wrong case",
         {option("in", "Indonesian", "Bahasa"), option("EN", "English", "English"), option("ta", "Tamil", "தமிழ்")},
         nullptr, {"ta"}},
        {"a chosen code not listed marks nothing", {option("en", "English", "English"), option("bn", "Bengali", "বাংলা")},
         "te", {"en", "bn"}},
        {"two options of one code are both marked",
         {option("en", "English", "English"), option("hi", "Hindi", "हिन्दी"), option("hi", "Hindi (IN)", "हिंदी")}, "hi",
         {"en", "hi*", "hi*"}},
    };
    // One host serves all the cases: Close leaves the page beneath open, whereas choosing a
    // language would close it and end the loop's footing.
    QWidget* host = saleHostPage(800, 800);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        languagePrefs().saveList(c.list);
        // The code chosen in an earlier case would otherwise still be stored, and a case with a
        // null selection means that no code is stored at all.
        prefs()->removeKey("pref_selected_language_code");
        if (c.selected) languagePrefs().setSelectedCode(QString::fromUtf8(c.selected));
        LanguageSelectionDialog* dialog = openLanguages(host);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(tileCodes(dialog), c.tiles);
        EXPECT_EQ(dialog->emptyText(), c.tiles.isEmpty() ? "No languages available" : "");
        if (c.tiles.isEmpty()) shoot("settings_language_empty_800.png");
        // Close changes nothing.
        const auto before = prefs()->getString("language");
        // Looked up inside the loop because each case opens a dialog of its own. The value read
        // just before is an optional, so a key that is unset before and after also counts as
        // unchanged.
        auto* close = dialog->findChild<QPushButton*>("languageDialogClose");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->toolTip(), "Close");
        QTest::mouseClick(close, Qt::LeftButton);
        // The lookup gets a short limit, so each turn of the outer wait asks quickly whether the
        // dialog is gone instead of sitting through a full search for it.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<LanguageSelectionDialog>("languageSelectionDialog", 50); }));
        EXPECT_EQ(prefs()->getString("language"), before);
        EXPECT_EQ(topPage(), host) << "the page beneath stays";
    }
    // A stored "in" reads back as "id".
    languagePrefs().setSelectedCode("in");
    EXPECT_EQ(languagePrefs().getSelectedCode(), "id");
}

TEST_F(TerminalSettingsTest, ChoosingTheChosenLanguageStillStoresEmitsAndClosesThePageBeneath) {
    languagePrefs().saveList({option("en", "English", "English"), option("hi", "Hindi", "हिन्दी")});
    languagePrefs().setSelectedCode("en");
    QWidget* host = saleHostPage(1280, 800);
    LanguageSelectionDialog* dialog = openLanguages(host);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(tileCodes(dialog), (QStringList{"en*", "hi"}));
    // "en" is already the chosen code, so finding "en" afterwards would prove nothing. With the
    // locale's key removed, its return shows that the choice wrote it again.
    prefs()->removeKey("language");
    int emitted = 0;
    // Counts the emissions from here on. The count is compared before the second choice further
    // down, which would add to it.
    QObject::connect(&scope->localeCubit(), &zt_core::LocaleCubit::stateChanged, [&] { ++emitted; });
    QTest::mouseClick(dialog->tiles()[0], Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topPage() != host; }));
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(prefs()->getString("language"), "en");
    EXPECT_EQ(prefs()->getString("pref_selected_language_code"), "en");
    // From the home screen nothing more closes.
    ASSERT_EQ(navigator().topRoute()->name(), "/dashboard");
    dialog = openLanguages(topPage());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->tiles()[1], Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<LanguageSelectionDialog>("languageSelectionDialog", 50); }));
    // A page closed by mistake might go a moment after the dialog, so the route is read after a
    // short pause and not at once.
    settle(50);
    EXPECT_EQ(navigator().topRoute()->name(), "/dashboard");
    EXPECT_EQ(prefs()->getString("language"), "hi");
}

// ---- the shortcuts ----

TEST_F(TerminalSettingsTest, TheShortcutsReadInFourGroupsAtBothWidths) {
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        ShortcutSettingsPage* page = openShortcuts(width);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->groupHeaders(), (QStringList{"CART", "CUSTOMER", "PAYMENT & RECEIPT", "NAVIGATION"}));
        ASSERT_NE(page->row("add_customer"), nullptr);
        EXPECT_EQ(page->row("add_customer")->iconName(), "customers");
        EXPECT_EQ(page->row("add_customer")->chip()->text(), "Ctrl + Shift + C");
        EXPECT_EQ(page->row("new_sale")->iconName(), "add_circle");
        EXPECT_EQ(page->row("print_bill")->iconName(), "print");
        EXPECT_EQ(page->row("confirm_dialog")->chip()->text(), "Ctrl + Enter");
        // An id outside the catalogue is not an error: it falls into the navigation group and has
        // an empty icon name.
        EXPECT_EQ(ShortcutSettingsPage::groupOf("no_such_id"), ShortcutGroup::navigation);
        EXPECT_EQ(shortcutCatalogueEntry("no_such_id").icon, "") << "drawn as the keyboard";
        shoot(width == 1280 ? "settings_shortcuts_1280.png" : "settings_shortcuts_800.png");
        // The page has to go before the next width, or the lookup by object name could find the
        // page of the round before.
        navigator().pop();
        settle(50);
    }
}

// One dialog goes through a long run of presses, and each check depends on what the press before
// left behind. A new step in the middle changes the captured combination and the state of Save for
// those after it. The dialog is opened a second time for Cancel alone.
TEST_F(TerminalSettingsTest, TheRecordingDialogTakesCtrlWithAKeyAndRefusesWhatItMust) {
    ShortcutSettingsPage* page = openShortcuts(1280);
    ASSERT_NE(page, nullptr);
    RecordShortcutDialog* dialog = record(page, "add_customer");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(visibleLabelTexts(dialog, "recordShortcutTitle"), QStringList{"Set shortcut for \"Add Customer\""});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->captureBox()->hasFocus(); }));
    auto* save = dialog->findChild<QPushButton*>("recordShortcutSave");
    EXPECT_EQ(dialog->shownCombination(), "Press a key combination…");
    EXPECT_FALSE(save->isEnabled());

    // Modifiers alone change nothing.
    press(dialog, Qt::Key_Control);
    press(dialog, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog->shownCombination(), "Press a key combination…");
    EXPECT_EQ(dialog->errorText(), "");

    // Tab and Esc are refused with Ctrl and without. Enter is listed with Ctrl only, because Enter
    // alone is the key that saves and is tried separately below.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* error;
    } reserved[] = {
        {Qt::Key_Return, Qt::ControlModifier, "Enter is reserved — pick a different key."},
        {Qt::Key_Tab, Qt::ControlModifier, "Tab is reserved — pick a different key."},
        {Qt::Key_Escape, Qt::ControlModifier, "Esc is reserved — pick a different key."},
        {Qt::Key_Escape, Qt::NoModifier, "Esc is reserved — pick a different key."},
        {Qt::Key_Tab, Qt::NoModifier, "Tab is reserved — pick a different key."},
    };
    for (const auto& r : reserved) {
        SCOPED_TRACE(r.error);
        press(dialog, r.key, r.mods);
        EXPECT_EQ(dialog->errorText(), QString::fromUtf8(r.error));
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
        EXPECT_TRUE(dialog->captureBox()->hasFocus()) << "Tab moves no focus";
        EXPECT_FALSE(save->isEnabled());
    }

    EXPECT_EQ(dialog->typingNote(), "") << "nothing captured yet";
    // The first press that is accepted, straight after a refused one: it has to clear the error as
    // well as show the keys and enable Save.
    press(dialog, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(dialog->shownCombination(), "Ctrl + Alt + K");
    EXPECT_EQ(dialog->errorText(), "");
    EXPECT_TRUE(save->isEnabled());
    // Without Shift it is taken, and the dialog says where it will not act.
    const QString typingNote = QStringLiteral(
        "Without Shift, this shortcut does not act while typing in a text field, such as the product search.");
    EXPECT_EQ(dialog->typingNote(), typingNote);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return labelsTallEnough(dialog); }));
    shoot("settings_shortcuts_record_typing_note.png");
    expectLabelsWhole(dialog, "the dialog with its note");
    // A letter without Ctrl: the earlier capture stays, Save waits.
    press(dialog, Qt::Key_J, Qt::NoModifier);
    EXPECT_EQ(dialog->errorText(), "Hold Ctrl along with the key.");
    EXPECT_EQ(dialog->shownCombination(), "Ctrl + Alt + K");
    EXPECT_FALSE(save->isEnabled());
    press(dialog, Qt::Key_K, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog->shownCombination(), "Ctrl + Alt + Shift + K");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(dialog->typingNote(), "") << "with Shift it acts from a text field too";
    // Another shortcut's combination (Apply Discount's).
    press(dialog, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    // A combination in use elsewhere is displayed together with its error, unlike a letter without
    // Ctrl, which leaves the earlier capture on display. In both cases Save is off.
    EXPECT_EQ(dialog->errorText(), "This combination is already used by another shortcut.");
    EXPECT_EQ(dialog->shownCombination(), "Ctrl + Shift + D");
    EXPECT_FALSE(save->isEnabled());
    shoot("settings_shortcuts_record_conflict.png");
    // Enter alone cannot save a refused combination either.
    press(dialog, Qt::Key_Return, Qt::NoModifier);
    EXPECT_TRUE(dialog->isVisible());

    // Its own combination is no conflict; saving it stores nothing.
    prefs()->removeKey(kOverrides);
    // The conflict check has to leave out the shortcut being edited, or its own Ctrl + Shift + C
    // would be refused. The key of the overrides was removed just before, so its absence after
    // Save shows that a binding equal to the default is not stored.
    press(dialog, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog->errorText(), "");
    ASSERT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<RecordShortcutDialog>("recordShortcutDialog", 50); }));
    EXPECT_FALSE(prefs()->containKey(kOverrides));
    EXPECT_EQ(page->row("add_customer")->chip()->text(), "Ctrl + Shift + C");

    // Cancel keeps the shortcut as it was.
    dialog = record(page, "add_customer");
    ASSERT_NE(dialog, nullptr);
    press(dialog, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(dialog->typingNote(), typingNote);
    QTest::mouseClick(dialog->findChild<QPushButton*>("recordShortcutCancel"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<RecordShortcutDialog>("recordShortcutDialog", 50); }));
    // Keys are held as the code of the lower-case letter, with the modifiers kept apart, so Ctrl +
    // Shift + C has the key 'c' and not 'C'.
    EXPECT_EQ(rodiShortcutManager().byId("add_customer")->key, static_cast<quint64>('c'));
}

// Takes one binding through its whole life: a refused key, a free one, its effect in a live scope,
// the reading after a restart, the reset of one row, and the reset of all with Cancel and then
// Reset.
TEST_F(TerminalSettingsTest, HoldSaleIsReboundByKeysAloneWorksAtOnceAndAfterARestart) {
    ShortcutSettingsPage* page = openShortcuts(800);
    ASSERT_NE(page, nullptr);
    // By keys: the row takes the focus, Enter opens the dialog, a combination, Enter saves.
    // Ctrl + Shift + K is Send KOT's: refused; Ctrl + Shift + J is free.
    ShortcutRow* row = page->row("hold_sale");
    ASSERT_NE(row, nullptr);
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Return);
    RecordShortcutDialog* dialog = shown<RecordShortcutDialog>("recordShortcutDialog");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->captureBox()->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog->errorText(), "This combination is already used by another shortcut.");
    // Save has to be barred on the keyboard's path too, not only by the disabled button, as Enter
    // reaches the dialog through the capture box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible()) << "Enter saves no refused combination";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(dialog->shownCombination(), "Ctrl + Shift + J");
    EXPECT_EQ(dialog->errorText(), "");
    shoot("settings_shortcuts_record_800.png");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->captureBox()->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<RecordShortcutDialog>("recordShortcutDialog", 50); }, 3000))
        << dialog->errorText().toStdString() << " / " << dialog->canSave();
    // The row is asked for by id at each turn and tested for null, so the wait does not lean on
    // the row pointer taken before the dialog opened.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->row("hold_sale") &&
                                                   page->row("hold_sale")->chip()->text() == "Ctrl + Shift + J"; }));
    EXPECT_TRUE(prefs()->containKey(kOverrides));

    // At once: a page's shortcut scope fires Hold Sale on Ctrl + Shift + J and no longer on H.
    QWidget sale;
    QStringList fired;
    // The scope reports the id of the shortcut through the callback. H is pressed as well as J
    // because the old key has to be free at once, not merely joined by the new one.
    auto* scopeOfSale = new zt_core::AppShortcutsScope(&rodiShortcutManager(), [&](const QString& id) { fired << id; }, &sale);
    sale.show();
    QTest::keyClick(&sale, Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(&sale, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fired, QStringList{"hold_sale"});
    // Taken down here so that it no longer listens while the bindings are reset and changed below.
    delete scopeOfSale;
    // After a restart: a new manager over the stored overrides.
    const auto restarted = makeRodiShortcutManager(prefs());
    EXPECT_EQ(restarted->byId("hold_sale")->key, static_cast<quint64>('j'));
    EXPECT_TRUE(restarted->byId("hold_sale")->shift);

    // Reset one at once, then all after the question.
    QTest::mouseClick(page->row("hold_sale")->findChild<QPushButton*>("shortcutResetButton"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->row("hold_sale")->chip()->text() == "Ctrl + Shift + H"; }));
    // Changed through the manager and not through the page, so the chip's new text shows that an
    // open page follows the manager. The last two arguments are shift and alt: 'q', true, false
    // reads "Ctrl + Shift + Q".
    ASSERT_TRUE(rodiShortcutManager().update("pay_cash", 'q', true, false));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->row("pay_cash")->chip()->text() == "Ctrl + Shift + Q"; }));
    QTest::mouseClick(page->findChild<QPushButton*>("shortcutResetAll"), Qt::LeftButton);
    auto* title = shown<QLabel>("alertTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Reset all shortcuts?");
    EXPECT_EQ(shown<QLabel>("alertMessage")->text(), "All shortcuts will be restored to their default key combinations.");
    EXPECT_EQ(shown<QPushButton>("alertNegativeButton")->text(), "Cancel");
    EXPECT_EQ(shown<QPushButton>("alertPositiveButton")->text(), "Reset");
    shoot("settings_shortcuts_reset_all.png");
    // Cancel is tried first, while Pay with Cash still has its changed key. After Reset there
    // would be nothing left for Cancel to preserve.
    QTest::mouseClick(shown<QPushButton>("alertNegativeButton"), Qt::LeftButton);
    settle(50);
    EXPECT_EQ(rodiShortcutManager().byId("pay_cash")->key, static_cast<quint64>('q')) << "Cancel resets nothing";
    QTest::mouseClick(page->findChild<QPushButton*>("shortcutResetAll"), Qt::LeftButton);
    QTest::mouseClick(shown<QPushButton>("alertPositiveButton"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->row("pay_cash")->chip()->text() == "Ctrl + Shift + 1"; }));
}

// The scope fires the first of two shortcuts on one key: a reset may not
// give a default back once another shortcut holds it, and a collision stored
// before that was checked is undone when the overrides are read.
TEST_F(TerminalSettingsTest, AResetNeverGivesTwoShortcutsOneKey) {
    ShortcutSettingsPage* page = openShortcuts(1280);
    ASSERT_NE(page, nullptr);
    // Rebinds by the keyboard as a user would. An ASSERT that fails in here returns from the
    // lambda and not from the test, so the checks after each call matter as well.
    auto rebind = [&](const QString& id, Qt::Key key) {
        RecordShortcutDialog* dialog = record(page, id);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->captureBox()->hasFocus(); }));
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(dialog->errorText(), "") << id.toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<RecordShortcutDialog>("recordShortcutDialog", 50); }, 3000));
    };
    // Hold Sale has to leave H first. In the other order Ctrl + Shift + H would still be taken,
    // and Open Payment's rebinding would be refused.
    rebind("hold_sale", Qt::Key_J);
    rebind("open_payment", Qt::Key_H);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->row("open_payment")->chip()->text() == "Ctrl + Shift + H"; }));
    // The text of each row's chip, built anew at each call, so removeDuplicates below works on a
    // temporary list. It returns the number of entries it removed, and 0 means that no two rows
    // show the same combination.
    auto chips = [&] {
        QStringList all;
        for (ShortcutRow* row : page->rows()) all << row->chip()->text();
        return all;
    };
    // Hold Sale's default is H, which Open Payment now holds, so the reset has to be refused with
    // a message and leave J in place.
    QTest::mouseClick(page->row("hold_sale")->findChild<QPushButton*>("shortcutResetButton"), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("This combination is already used by another shortcut."); }));
    settle(50);
    EXPECT_EQ(page->row("hold_sale")->chip()->text(), "Ctrl + Shift + J") << "refused: nothing changes";
    EXPECT_EQ(chips().count("Ctrl + Shift + H"), 1);
    EXPECT_EQ(chips().removeDuplicates(), 0) << chips().join(", ").toStdString();
    // Once Open Payment lets it go, the reset goes through.
    QTest::mouseClick(page->row("open_payment")->findChild<QPushButton*>("shortcutResetButton"), Qt::LeftButton);
    // This has to come second: the reset just above gives Open Payment back P, which frees H for
    // Hold Sale.
    QTest::mouseClick(page->row("hold_sale")->findChild<QPushButton*>("shortcutResetButton"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->row("hold_sale")->chip()->text() == "Ctrl + Shift + H"; }));
    EXPECT_EQ(page->row("open_payment")->chip()->text(), "Ctrl + Shift + P");

    // Stored by a till before this check: Open Payment on Hold Sale's default
    // (and Pay with Card on Pay with Cash's). Read at start, the overrides
    // that collide are undone, and the repair is stored.
    prefs()->putString(kOverrides, QStringLiteral(R"({"open_payment":{"keyId":104,"shift":true,"alt":false},)"
                                                  R"("pay_card":{"keyId":49,"shift":true,"alt":false},)"
                                                  R"("pay_upi":{"keyId":107,"shift":false,"alt":true}})"));
    const auto restarted = makeRodiShortcutManager(prefs());
    EXPECT_EQ(restarted->byId("open_payment")->key, static_cast<quint64>('p'));
    EXPECT_EQ(restarted->byId("hold_sale")->key, static_cast<quint64>('h'));
    EXPECT_EQ(restarted->byId("pay_card")->key, static_cast<quint64>('2'));
    // Ctrl + Alt + K and Ctrl + Shift + K are different combinations, so sharing the letter with
    // another shortcut is no collision.
    EXPECT_EQ(restarted->byId("pay_upi")->key, static_cast<quint64>('k')) << "an override that collides with none stays";
    EXPECT_TRUE(restarted->byId("pay_upi")->alt);
    // Compared as exact text, so the order keyId, shift, alt is part of what is expected. Reading
    // the overrides is enough to write the repaired ones back, with no update call in between.
    EXPECT_EQ(prefs()->getString(kOverrides).value_or(QString()), R"({"pay_upi":{"keyId":107,"shift":false,"alt":true}})");
    QWidget sale;
    QStringList fired;
    // The scope belongs to the widget and uses the restarted manager. The manager is declared
    // before the widget, so it outlives both when the test ends.
    new zt_core::AppShortcutsScope(restarted.get(), [&](const QString& id) { fired << id; }, &sale);
    sale.show();
    QTest::keyClick(&sale, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    // One entry, and the right one: with the stored collision still in place, the key could have
    // gone to Open Payment.
    EXPECT_EQ(fired, QStringList{"hold_sale"});
}

TEST_F(TerminalSettingsTest, TheHomesShortcutsEntryOpensThePageAndTheRouteToo) {
    // Reaches the page by its path through the router, not by the opener the other tests use. The
    // same object name has to turn up, so both ways lead to the same kind of page.
    showSignInRoot(1280, 800);
    rodiRouter()->go(QStringLiteral("/settings/shortcuts"));
    EXPECT_NE(shown<ShortcutSettingsPage>("shortcutSettingsPage"), nullptr);
}
