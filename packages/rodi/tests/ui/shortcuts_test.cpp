/*
 * Checks the program's keyboard shortcuts from their default list to the id a key press reports.
 * Managers are built over the preference store, so an override written there beforehand takes part
 * in the matching. A scope on a throwaway page hands the id of a fired shortcut to a callback, and
 * the tests compare the collected ids with the expected ones. The last two tests send no keys: one
 * checks that the application-wide manager is a single object, the other the group and description
 * of a shortcut.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "rodi/app/config/rodi_shortcuts.h"
#include "rodi_ui_fixture.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/shortcut_repository.h"

using namespace rodi;

namespace {

// One key press and the complete list of ids it must fire; an empty list means the press must fire
// nothing. `what` only labels a failure.
struct ShortcutsTestPress {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QStringList fired;
};

}  // namespace

class ShortcutsTest : public RodiUiTest {
protected:
    // The same preference store the managers are built over, so a test that wants an override
    // writes it here first and builds its manager afterwards.
    std::shared_ptr<zt_core::AppPreference> prefs() {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    // Presses each key on a plain button of a page answering the manager's
    // shortcuts; what fired, press by press.
    void expectPresses(zt_core::AppShortcutManager& manager, const std::vector<ShortcutsTestPress>& presses) {
        QWidget page;
        auto* button = new QPushButton("plain", &page);
        page.show();
        button->setFocus();
        QStringList fired;
        new zt_core::AppShortcutsScope(&manager, [&](const QString& id) { fired << id; }, &page);
        for (const ShortcutsTestPress& press : presses) {
            SCOPED_TRACE(press.what);
            // Each press is judged alone: without this, an id fired by an earlier press would
            // still be in the list and fail the next comparison.
            fired.clear();
            QTest::keyClick(button, static_cast<Qt::Key>(press.key), press.modifiers);
            // The whole list is compared, so a shortcut that fires twice for one press fails too.
            // As an expectation it lets the remaining presses run.
            EXPECT_EQ(fired, press.fired);
        }
    }
};

TEST_F(ShortcutsTest, TheDefaultsAreTheSeventeenActionsAndTheirKeys) {
    const auto& defaults = rodiShortcutDefaults();
    ASSERT_EQ(defaults.size(), 17);
    QStringList ids;
    for (const auto& shortcut : defaults) {
        ids << shortcut.id;
        EXPECT_FALSE(shortcut.alt) << shortcut.id.toStdString();
        // For "confirm_dialog" the right side is false, so that one must not ask for Shift; the
        // other sixteen must.
        EXPECT_EQ(shortcut.shift, shortcut.id != "confirm_dialog") << shortcut.id.toStdString();
    }
    // List equality includes the order, so moving a default fails here just as adding or renaming
    // one does.
    EXPECT_EQ(ids, (QStringList{"add_customer", "add_discount", "add_charges", "open_payment", "focus_search",
                                "hold_sale", "clear_cart", "new_sale", "print_bill", "pay_cash", "pay_card", "pay_upi",
                                "split_payment", "accept_payment", "send_kot", "confirm_dialog", "open_developer_page"}));

    const auto manager = makeRodiShortcutManager(prefs());
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // Modifiers must match exactly: taking Ctrl from Ctrl+Shift+1 or adding Alt to it fires
    // nothing. With Shift held a layout may report "!" instead of "1", so both key codes have to
    // reach "pay_cash".
    expectPresses(*manager, {
                                {"Ctrl+Shift+1", Qt::Key_1, ctrlShift, {"pay_cash"}},
                                {"Ctrl+Shift+! (1 as a layout types it)", Qt::Key_Exclam, ctrlShift, {"pay_cash"}},
                                {"Shift+1", Qt::Key_1, Qt::ShiftModifier, {}},
                                {"Ctrl+Shift+Alt+1", Qt::Key_1, ctrlShift | Qt::AltModifier, {}},
                                {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier, {"confirm_dialog"}},
                                {"Enter", Qt::Key_Return, Qt::NoModifier, {}},
                                {"Ctrl+Shift+Enter", Qt::Key_Return, ctrlShift, {}},
                                {"Ctrl+Shift+H", Qt::Key_H, ctrlShift, {"hold_sale"}},
                                {"Ctrl+Shift+4", Qt::Key_4, ctrlShift, {"split_payment"}},
                                {"Ctrl+Shift+A", Qt::Key_A, ctrlShift, {"accept_payment"}},
                                {"Ctrl+Shift+K", Qt::Key_K, ctrlShift, {"send_kot"}},
                            });
}

TEST_F(ShortcutsTest, OnlyCtrlShiftOnesFireWhileATextFieldHasTheFocus) {
    const auto manager = makeRodiShortcutManager(prefs());
    QWidget page;
    auto* search = new QLineEdit(&page);
    page.show();
    // A widget has the application's focus only in the active window, so the page is activated
    // before the field takes the focus.
    QApplication::setActiveWindow(&page);
    search->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), search);
    QStringList fired;
    new zt_core::AppShortcutsScope(manager.get(), [&](const QString& id) { fired << id; }, &page);
    QTest::keyClick(search, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(search, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(search, "tea");
    // Ctrl+Shift types nothing, so it reaches the page from the search field;
    // Ctrl+Enter and plain keys stay with the field.
    EXPECT_EQ(fired, QStringList({"open_payment"}));
    // Exactly "tea" also shows that neither shortcut press left a character in the field.
    EXPECT_EQ(search->text(), QStringLiteral("tea"));
}

TEST_F(ShortcutsTest, AStoredOverrideRebindsHoldSaleAndAnUnreadableOneIsIgnored) {
    // The override is stored under the shortcut's id. Key 104 is the code of 'h', so the key stays
    // and only the modifiers change; Ctrl is not named and keeps its default, which gives
    // Ctrl+Alt+H.
    prefs()->putString(zt_core::ShortcutRepository::prefKey,
                       R"({"hold_sale": {"keyId": 104, "shift": false, "alt": true}})");
    {
        const auto manager = makeRodiShortcutManager(prefs());
        EXPECT_EQ(zt_core::AppShortcutManager::current(), manager.get());
        EXPECT_EQ(manager->byId("hold_sale")->label, "Hold Sale");
        // The override replaces the default combination instead of adding a second one, so the old
        // keys must fire nothing.
        expectPresses(*manager, {
                                    {"Ctrl+Shift+H", Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier, {}},
                                    {"Ctrl+Alt+H", Qt::Key_H, Qt::ControlModifier | Qt::AltModifier, {"hold_sale"}},
                                });
    }
    // Three ways to be unreadable: broken JSON, a key of the wrong type, and a list where an
    // object belongs. Each write replaces the stored value before, and hold_sale must come back
    // with its defaults.
    for (const char* unreadable : {"{not json", R"({"hold_sale": {"keyId": "h"}})", "[]"}) {
        SCOPED_TRACE(unreadable);
        prefs()->putString(zt_core::ShortcutRepository::prefKey, unreadable);
        const auto manager = makeRodiShortcutManager(prefs());
        const auto hold = manager->byId("hold_sale");
        EXPECT_TRUE(hold->shift);
        EXPECT_FALSE(hold->alt);
        // The key is held as the lower-case letter's code, 104, whereas Qt::Key_H is 72; comparing
        // with the Qt constant would fail.
        EXPECT_EQ(hold->key, static_cast<quint64>('h'));
    }
}

TEST_F(ShortcutsTest, TheApplicationKeepsOneManager) {
    zt_core::AppShortcutManager& first = rodiShortcutManager();
    // Addresses are compared, since two equal managers would not be enough.
    EXPECT_EQ(&rodiShortcutManager(), &first);
    EXPECT_EQ(first.shortcuts().size(), 17);
}

TEST(ShortcutGroups, TheSettingsPageGroupsAndDescribesEachShortcut) {
    EXPECT_EQ(shortcutGroupText(ShortcutGroup::cart), "ShortcutGroup.cart");
    EXPECT_EQ(shortcutGroupText(ShortcutGroup::customer), "ShortcutGroup.customer");
    EXPECT_EQ(shortcutGroupText(ShortcutGroup::payment), "ShortcutGroup.payment");
    EXPECT_EQ(shortcutGroupText(ShortcutGroup::navigation), "ShortcutGroup.navigation");
    struct Row {
        const char* id;
        ShortcutGroup group;
        const char* description;
    };
    const Row rows[] = {
        {"add_customer", ShortcutGroup::customer, "Open the add-customer form."},
        {"hold_sale", ShortcutGroup::cart, "Park the current sale and clear the cart."},
        {"pay_cash", ShortcutGroup::payment, "Select Cash on the payment screen."},
        {"send_kot", ShortcutGroup::cart, "Send the table's new items to the kitchen and print the KOT."},
        {"focus_search", ShortcutGroup::navigation, "Focus the product search field."},
        {"open_developer_page", ShortcutGroup::navigation, "Open the developer settings page."},
        // An id the catalogue does not hold goes under navigation.
        {"open_drawer", ShortcutGroup::navigation, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const ShortcutCatalogueEntry entry = shortcutCatalogueEntry(row.id);
        EXPECT_EQ(entry.group, row.group);
        EXPECT_EQ(entry.description, row.description);
    }
    // An id without a catalogue entry gets an empty description, as "open_drawer" shows above, so
    // this fails when a default is added without its entry.
    for (const auto& shortcut : rodiShortcutDefaults()) {
        EXPECT_FALSE(shortcutCatalogueEntry(shortcut.id).description.isEmpty()) << shortcut.id.toStdString();
    }
}
