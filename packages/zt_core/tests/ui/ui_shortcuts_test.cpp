/*
 * Sends key events to Qt widgets and checks what a shortcut manager, its scopes and the
 * application-wide key hub make of them. A manager combines the default shortcuts with the changes
 * kept in the fixture's preferences; a scope on it turns a matching key into an action id, which
 * the tests collect in lists. Rebinding goes through the manager and is read back as the raw
 * stored text. The hub tests register handlers themselves and remove them by id before they end,
 * because the hub is one shared instance and the handlers capture local variables.
 */
#include <QSignalSpy>
#include <QLineEdit>
#include <QPushButton>

#include <QApplication>
#include <QKeyEvent>

#include "ui_fixture.h"
#include "zt_core/shortcuts/key_event_hub.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/app_shortcuts_scope.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"

using namespace zt_core;

namespace {
class UiShortcuts : public ui_testing::UiFixture {
protected:
    // The stored changes are read when the manager is made, so a test that wants to see other
    // stored text writes the preference first and calls this afterwards.
    std::unique_ptr<AppShortcutManager> makeManager() {
        return std::make_unique<AppShortcutManager>(defaultAppShortcuts(), ShortcutRepository(prefs()));
    }
    // The marker tells a removed key from a stored but empty set of changes, which is what the
    // reset checks depend on.
    QString stored() { return prefs()->getString(ShortcutRepository::prefKey).value_or("<absent>"); }
};
}  // namespace

TEST_F(UiShortcuts, FiresFromAPlainWidgetAndCtrlShiftOnesFromALineEdit) {
    auto manager = makeManager();
    QWidget* page = rootPage();
    auto* button = new QPushButton("plain", page);
    auto* field = new QLineEdit(page);
    button->show();
    field->show();
    QStringList fired;
    // The scope is handed to the page as its parent and the pointer is dropped, so the page ends
    // its life.
    new AppShortcutsScope(manager.get(), [&](const QString& id) { fired << id; }, page);

    button->setFocus();
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(button, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(button, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier);  // Shift+1 as a layout types it
    QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);  // Alt must match
    QTest::keyClick(button, Qt::Key_C, Qt::ShiftModifier);  // no Ctrl
    // Five presses give three ids: C gives add_customer, then 1 and the exclamation mark both give
    // pay_cash. The press with Alt and the one without Ctrl give nothing, since every modifier has
    // to match.
    EXPECT_EQ(fired, QStringList({"add_customer", "pay_cash", "pay_cash"}));

    fired.clear();
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fired, QStringList({"add_customer"})) << "Ctrl+Shift types nothing, so it fires from a field";
    QTest::keyClicks(field, "cab");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);  // the field's select-all
    // The same letter as add_customer but without Shift, so it has to stay the field's copy; the
    // list still holds the one id from before.
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fired, QStringList({"add_customer"}));
    EXPECT_EQ(field->text(), "cab") << "plain keys type";
    EXPECT_EQ(field->selectedText(), "cab") << "Ctrl alone stays with the field";
}

TEST_F(UiShortcuts, OnlyTheLastScopeAnswersUntilItGoes) {
    auto manager = makeManager();
    QWidget* page = rootPage();
    page->setFocus();
    QStringList below, above;
    new AppShortcutsScope(manager.get(), [&](const QString& id) { below << id; }, page);
    // Made without a parent so that the test can delete it by hand, as a closing dialog would.
    auto* dialogScope = new AppShortcutsScope(manager.get(), [&](const QString& id) { above << id; }, nullptr);
    QTest::keyClick(page, Qt::Key_Return, Qt::ControlModifier);
    delete dialogScope;
    QTest::keyClick(page, Qt::Key_Return, Qt::ControlModifier);
    // Each list holds exactly one id: the first press went to the newer scope alone, the second to
    // the older one once the newer was gone. A key answered by both would show up here as a second
    // entry.
    EXPECT_EQ(above, QStringList({"confirm_dialog"}));
    EXPECT_EQ(below, QStringList({"confirm_dialog"}));
}

TEST_F(UiShortcuts, ARebindingSurvivesARestartOfTheStore) {
    {
        auto manager = makeManager();
        // The arguments after the id are key, shift and alt, in that order. 107 in the stored text
        // is the character code of the small letter k.
        manager->update("pay_cash", 'k', false, true);
        EXPECT_EQ(stored(), R"({"pay_cash":{"keyId":107,"shift":false,"alt":true}})");
    }
    // Closing the store and opening it from the same file makes the next manager read what was
    // written to disk and not what was in memory. The block above has already ended the first
    // manager, which worked on the old store.
    SharedPrefImpl::close();
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    auto manager = makeManager();
    const auto cash = manager->byId("pay_cash");
    ASSERT_TRUE(cash);
    EXPECT_EQ(cash->key, 107u);
    EXPECT_TRUE(cash->alt);
    EXPECT_FALSE(cash->shift);
    EXPECT_EQ(PlatformShortcutLabel::format(*cash), "Ctrl + Alt + K");

    manager->update("pay_cash", '1', true, false);  // back to the default
    // A binding equal to its default is not kept, and with no change left the whole preference
    // goes instead of staying as an empty object.
    EXPECT_EQ(stored(), "<absent>");
    manager->update("pay_card", 'q', true, false);
    manager->resetOne("pay_card");
    EXPECT_EQ(stored(), "<absent>");
    manager->resetAll();
    EXPECT_EQ(stored(), "<absent>");
}

// A second manager (a test's, a settings preview) going away must not leave
// the application's own without the developer-page key and the confirm texts.
TEST_F(UiShortcuts, WhenTheNewestManagerGoesTheOneBeforeItIsCurrentAgain) {
    auto application = makeManager();
    EXPECT_EQ(AppShortcutManager::current(), application.get());
    {
        auto second = makeManager();
        EXPECT_EQ(AppShortcutManager::current(), second.get());
    }
    EXPECT_EQ(AppShortcutManager::current(), application.get());
    application.reset();
    EXPECT_EQ(AppShortcutManager::current(), nullptr);
}

TEST_F(UiShortcuts, AConflictingRebindingIsRefused) {
    // Has to come before makeManager: the fallback is given only while no manager is current.
    EXPECT_EQ(PlatformShortcutLabel::format(developerPageShortcut()), "Ctrl + Shift + 0") << "no manager: fallback";
    auto manager = makeManager();
    manager->update("open_developer_page", LogicalKey::escape, false, true);
    EXPECT_EQ(PlatformShortcutLabel::format(developerPageShortcut()), "Ctrl + Alt + Esc");
    // The last argument is the action being edited, whose own binding does not count. Ctrl+Shift+C
    // belongs to add_customer, so it is free for that action and taken for pay_cash; with Alt
    // added it is free for pay_cash as well.
    EXPECT_FALSE(manager->hasConflict('c', true, false, "add_customer"));
    EXPECT_TRUE(manager->hasConflict('c', true, false, "pay_cash"));
    EXPECT_FALSE(manager->hasConflict('c', true, true, "pay_cash"));

    // Taking another action's combination is refused and changes nothing.
    const auto before = manager->byId("pay_cash");
    // Made after the developer page was rebound, so it counts only what follows: nothing for the
    // refused update, and one in all after the accepted one.
    QSignalSpy changed(manager.get(), &AppShortcutManager::changed);
    EXPECT_FALSE(manager->update("pay_cash", 'c', true, false));
    EXPECT_EQ(manager->byId("pay_cash")->key, before->key);
    EXPECT_EQ(manager->byId("pay_cash")->shift, before->shift);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(manager->update("no_such_action", 'q', false, false));
    EXPECT_TRUE(manager->update("pay_cash", 'c', true, true));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(UiShortcuts, BadStoredTextLeavesAllDefaults) {
    // One kind of damage per text. In the last one the pay_cash entry is complete by itself, but
    // its neighbour has no key id, and that is enough to drop both.
    const char* cases[] = {
        "[1,2]",
        R"({"pay_cash": 5})",
        R"({"pay_cash": {"keyId": "k"}})",
        "not json",
        R"({"pay_cash": {"keyId": 107, "alt": true}, "add_customer": {"shift": true}})",
    };
    for (const char* text : cases) {
        prefs()->putString(ShortcutRepository::prefKey, text);
        auto manager = makeManager();
        EXPECT_EQ(manager->byId("pay_cash")->key, static_cast<quint64>('1')) << text;
        // Loading must not write: a manager that saved its defaults on start would wipe the stored
        // text.
        EXPECT_EQ(stored(), QString(text)) << "the bad text stays until the next change";
    }
    // Null flags read as false; an unknown key id keeps the default.
    prefs()->putString(ShortcutRepository::prefKey,
                       R"({"pay_cash":{"keyId":107,"shift":null},"pay_card":{"keyId":99999999999}})");
    // Unlike the texts above, this one is used in part: pay_cash takes its new key while pay_card
    // stays on 2. The default of pay_cash has Shift, so a false here comes from the null and not
    // from the default.
    auto manager = makeManager();
    EXPECT_EQ(manager->byId("pay_cash")->key, 107u);
    EXPECT_FALSE(manager->byId("pay_cash")->shift);
    EXPECT_EQ(manager->byId("pay_card")->key, static_cast<quint64>('2'));
}

TEST_F(UiShortcuts, AKeyAfterItsLastReceiverWasDeletedIsStillHandedOut) {
    QWidget* page = rootPage();
    int seen = 0;
    const int id = KeyEventHub::instance().addHandler([&](QKeyEvent&) {
        ++seen;
        return false;
    });
    auto* child = new QPushButton("gone", page);
    child->show();
    // Both events are made at the same place, so the second one may stand
    // where the first one stood.
    const auto press = [](QWidget* target) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(target, &key);
    };
    press(child);
    delete child;
    press(page);
    KeyEventHub::instance().removeHandler(id);
    // One call for each press. A hub that knew a key again by the address of its event could take
    // the second press for the first and skip it.
    EXPECT_EQ(seen, 2);
}

// A fallback handler (Enter pressing the focused button) registered before a
// scanner still comes after it, and never sees the key the scanner took.
TEST_F(UiShortcuts, AFallbackHandlerSeesOnlyWhatEveryOtherHandlerLeftAlone) {
    QWidget* page = rootPage();
    std::vector<QString> order;
    // Returns true for whatever it is given, so what it records is exactly what the other handlers
    // let through.
    const int fallback = KeyEventHub::instance().addFallbackHandler([&](QKeyEvent& key) {
        if (key.type() == QEvent::KeyPress) order.push_back(QStringLiteral("fallback ") + key.text());
        return true;
    });
    const int taker = KeyEventHub::instance().addHandler([&](QKeyEvent& key) {
        if (key.type() != QEvent::KeyPress) return false;
        order.push_back(QStringLiteral("taker ") + key.text());
        return key.text() == QStringLiteral("t");
    });
    for (const char* text : {"t", "x"}) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(text));
        QApplication::sendEvent(page, &key);
    }
    KeyEventHub::instance().removeHandler(taker);
    KeyEventHub::instance().removeHandler(fallback);
    // For t the taker returns true and the key ends there; for x it returns false and the fallback
    // gets its turn, although it was registered first.
    EXPECT_EQ(order, (std::vector<QString>{"taker t", "taker x", "fallback x"}));
}

TEST(UiShortcutLabel, LabelsOfCombinations) {
    // The arguments are alt, key and shift, an order unlike that of update. Ctrl is in each label
    // without being passed, and Alt is written before Shift.
    EXPECT_EQ(PlatformShortcutLabel::formatRaw(true, LogicalKey::del, true), "Ctrl + Alt + Shift + Del");
    EXPECT_EQ(PlatformShortcutLabel::formatRaw(false, LogicalKey::enter, false), "Ctrl + Enter");
    EXPECT_EQ(PlatformShortcutLabel::format(defaultAppShortcuts().first()), "Ctrl + Shift + C");
    EXPECT_EQ(LogicalKey::label(LogicalKey::escape), "Esc");
    EXPECT_EQ(LogicalKey::label(LogicalKey::space), "Space");
    // Adding or removing a default shortcut means changing this count too.
    EXPECT_EQ(defaultAppShortcuts().size(), 17);
}

// A key that makes a page rebuild deletes the control it was typed into
// before Qt delivers it: the hub keeps nothing of it, and the key ends there.
TEST_F(UiShortcuts, AHandlerThatDeletesTheFocusedControlEndsTheKey) {
    QWidget* root = rootPage();
    auto* field = new QLineEdit(root);
    field->show();
    field->setFocus();
    QApplication::processEvents();
    int seen = 0;
    const int id = KeyEventHub::instance().addHandler([&](QKeyEvent& key) {
        if (key.type() != QEvent::KeyPress || key.key() != Qt::Key_Return) return false;
        ++seen;
        // Deletes the receiver while its key is still being handed out. The handler then returns
        // false, so the hub goes on with a key whose target is gone and has to notice that by
        // itself.
        delete field;
        field = nullptr;
        return false;
    });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(field, &press);
    KeyEventHub::instance().removeHandler(id);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(field, nullptr);
    // The next key goes on as usual.
    auto* next = new QLineEdit(root);
    next->show();
    next->setFocus();
    QTest::keyClicks(next, "ok");
    EXPECT_EQ(next->text(), "ok");
}
