/*
 * Drives the preference viewer by key presses on a live page and holds what it shows against the
 * store, the clipboard, the snack messages and the file on disk. The fixture writes a file of
 * eleven keys before the base set-up runs, so store and page start from known content. Its helpers
 * then find widgets by object name or property below one shared navigator. Dialogs answer
 * asynchronously, so a test spins the event loop until a condition holds before it looks at the
 * result. Two tests also close the store and load the file again, to see what really reached the
 * disk.
 */
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "shared_preference_viewer/src/pref_entry.h"
#include "shared_preference_viewer/src/shared_prefs_viewer.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/tests/widgets_fixture.h"

using shared_preference_viewer::PrefEntry;
using shared_preference_viewer::SharedPrefsViewer;

namespace {

// A preference file as an older build and the settings download leave it:
// a text where a bool belongs, a token, a partner credential, the developer
// gate's hash, a counter, a real and a list.
const char* kViewerFile = R"({
 "api_base": "https://bo.example/api",
 "developer_access_code_hash": "pbkdf2-sha256$400000$00ff$abcdef",
 "enable_chucker": true,
 "enable_file_logging": "yes",
 "inspector_peek": false,
 "lastInvoiceNumber": 42,
 "last_error": "Token expired at 10:02",
 "recent_searches": ["rice", "dal"],
 "scale_factor": 1.5,
 "token": "eyJhbGciOiJIUzI1NiJ9.s3cr3t",
 "upiID": "shop@bank"
})";

// Tells whether a label's whole text fits in its box. A missing or hidden label counts as not
// whole, so a caller may pass the result of a failed lookup.
bool viewerLabelWhole(const QLabel* label) {
    if (!label || !label->isVisible()) return false;
    const QFontMetrics metrics = label->fontMetrics();
    if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= label->contentsRect().width();
    // Lays the text out at the label's real width in a box far taller than needed, so that only
    // the wrapping decides the height. That height may exceed the label's by one pixel and still
    // pass.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap, label->text());
    return needed.height() <= label->contentsRect().height() + 1;
}

}  // namespace

// Opens the viewer over a fresh preference file for each test and collects the titles of the snack
// messages. The lookup helpers skip hidden widgets where cards and dialogs are concerned, so "not
// found" there means "not on screen".
class SharedPrefsViewerTest : public zt_widgets::testing::WidgetsFixture {
protected:
    // The file has to exist before the base set-up runs, or the store would start without these
    // keys. A failed open ends the set-up here, and the test body is then not run.
    void SetUp() override {
        QFile file(folder.file("prefs.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kViewerFile);
        file.close();
        WidgetsFixture::SetUp();
        // Takes the place of the real snack bar and keeps the title alone, which is where the
        // viewer's message arrives. The lambda holds this fixture, so the hook must not outlive
        // it.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool, bool,
                                              int) { snacks.push_back(title); };
        rootPage();
    }
    void TearDown() override {
        // Drops the hook first, so that nothing raised during the base tear-down reaches a fixture
        // that is going away.
        zt_core::snackBarAlertHook() = nullptr;
        WidgetsFixture::TearDown();
    }
    // Shows the viewer at the given width and waits until it is visible. It uses EXPECT because a
    // function that returns a value cannot use ASSERT, so after a failure the result may be null.
    // The lookup takes the first viewer it finds, so an earlier one must be gone before a second
    // call.
    SharedPrefsViewer* open(int width = 1280) {
        navigator->resize(width, 800);
        SharedPrefsViewer::navigate(rootPage());
        auto* viewer = navigator->findChild<SharedPrefsViewer*>();
        EXPECT_TRUE(zt_testing::spinUntil([viewer] { return viewer && viewer->isVisible(); }));
        QCoreApplication::processEvents();
        return viewer;
    }
    // Reads the viewer's filtered entries, not its widgets; use card() to check what is on screen.
    QStringList shownKeys(const SharedPrefsViewer* viewer) const {
        QStringList keys;
        for (const PrefEntry& entry : viewer->shownEntries()) keys.push_back(entry.key);
        return keys;
    }
    // The visible card of a key.
    QWidget* card(const QString& key) const {
        for (QWidget* c : navigator->findChildren<QWidget*>("prefsEntry")) {
            if (c->isVisible() && c->property("key").toString() == key) return c;
        }
        return nullptr;
    }
    // The name must be that of an existing label, as the result is used unchecked.
    QString counter(const char* name) const { return navigator->findChild<QLabel*>(name)->text(); }
    // A dialog's button, shown now.
    QWidget* dialogButton(bool confirm) const {
        for (QWidget* w : navigator->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            // The two answers are told apart in different ways: the confirming button by its role
            // property, the cancelling one by its object name. Null means that no such button is
            // on screen, which the tests use to wait for a dialog to close.
            if (confirm ? w->property("ztRole").toString() == "confirmConfirm" : w->objectName() == "confirmCancel") return w;
        }
        return nullptr;
    }
    // Empty when no question is on screen.
    QString dialogMessage() const {
        for (QLabel* l : navigator->findChildren<QLabel*>("confirmMessage")) {
            if (l->isVisible()) return l->text();
        }
        return {};
    }
    // Activates a widget from the keyboard, as someone without a mouse would. The tests mix Space,
    // the default, with Return, so that both keys are covered. The widget must not be null.
    static void press(QWidget* w, Qt::Key key = Qt::Key_Space) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w, key);
    }
    // Replaces the search text. The selection makes the first typed letter overwrite the old text;
    // an empty text would send no key at all, so Backspace removes the selection instead.
    void type(SharedPrefsViewer*, const QString& text) {
        auto* field = navigator->findChild<QLineEdit*>("prefsSearch");
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(field, text);
        }
        // New cards show at the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    // The option must be spelled exactly as in the chip's object name, for example "List<String>".
    void chip(const QString& option, Qt::Key key = Qt::Key_Return) {
        press(navigator->findChild<QWidget*>("prefsChip_" + option), key);
        QCoreApplication::processEvents();
    }
    // A failed save ends this helper only; the calling test goes on.
    void shoot(const QString& name) { ASSERT_TRUE(navigator->grab().save(screenshotPath(name))); }

    std::vector<QString> snacks;
};

// Every key in the store's order with its type tag; a text in a bool key is
// listed as a text and read as absent by the program, which starts.
TEST_F(SharedPrefsViewerTest, ListsEveryKeyInTheStoresOrderWithItsTypeAndColour) {
    // The same store that the page reads, so the page can be compared with it directly.
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    EXPECT_FALSE(prefs->getBool("enable_file_logging")) << "the mistyped value reads as absent";
    SharedPrefsViewer* viewer = open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isLoading());
    EXPECT_EQ(shownKeys(viewer), prefs->keys());
    // The comparison above would also pass if both lists were empty or in the same wrong order; a
    // known first key rules that out.
    EXPECT_EQ(prefs->keys().first(), "api_base");
    EXPECT_EQ(counter("prefsTotal"), "11");
    EXPECT_EQ(counter("prefsShowing"), "11");
    // Covers ten of the eleven keys, with at least one row for each type; last_error is the one
    // left out.
    const struct {
        const char* key;
        const char* type;
        const char* colour;
        const char* value;
    } rows[] = {{"api_base", "String", "#2e7d32", "https://bo.example/api"},
                {"enable_file_logging", "String", "#2e7d32", "yes"},
                {"enable_chucker", "bool", "#2e7d32", "true"},
                {"inspector_peek", "bool", "#c62828", "false"},  // a false bool is red
                {"lastInvoiceNumber", "int", "#1565c0", "42"},
                {"scale_factor", "double", "#7b1fa2", "1.5"},
                {"recent_searches", "List<String>", "#ef6c00", "[rice, dal]"},
                {"token", "String", "#2e7d32", "***"},  // secret-named
                {"upiID", "String", "#2e7d32", "***"},  // a partner credential
                {"developer_access_code_hash", "String", "#2e7d32", "***"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        QWidget* c = card(row.key);
        ASSERT_NE(c, nullptr);
        auto* tag = c->findChild<QLabel*>("prefsEntryType");
        EXPECT_EQ(tag->text(), row.type);
        EXPECT_EQ(tag->property("colour").toString(), row.colour);
        // The accessible name carries the value as plain data, so this check does not depend on
        // how the card paints or shortens it.
        EXPECT_EQ(c->findChild<QWidget*>("prefsEntryValue")->accessibleName(), row.value);
        EXPECT_EQ(c->findChild<QLabel*>("prefsEntryKey")->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(card("developer_access_code_hash")->findChild<QWidget*>("prefsDelete"), nullptr)
        << "the gate's hash has no Delete";
    // Masked does not mean kept: the token shows as "***" too, yet it can be deleted.
    EXPECT_NE(card("token")->findChild<QWidget*>("prefsDelete"), nullptr);
}

// The search (any letter case, keys and unmasked values) and the type chips
// together; a masked value is never found by what it holds.
TEST_F(SharedPrefsViewerTest, SearchAndTypeFilterTogether) {
    SharedPrefsViewer* viewer = open();
    // The rows run one after another on the same page, so each also tests the change from the
    // filter before it. For example, "42" under "String" finds nothing, and the same search under
    // "int" then finds lastInvoiceNumber.
    const struct {
        const char* search;
        const char* type;
        QStringList keys;
    } rows[] = {
        {"token", "All", {"last_error", "token"}},        // a key, and a value in another case
        {"TOKEN", "All", {"last_error", "token"}},
        {"s3cr3t", "All", {}},                            // the token's value is masked
        {"shop@bank", "All", {}},
        {"", "bool", {"enable_chucker", "inspector_peek"}},
        {"chucker", "bool", {"enable_chucker"}},
        {"true", "bool", {"enable_chucker"}},             // by its value
        {"42", "String", {}},                             // a number is never a text
        {"42", "int", {"lastInvoiceNumber"}},
        {"logging", "String", {"enable_file_logging"}},   // the mistyped bool is a text
        {"rice", "List<String>", {"recent_searches"}},
        {"1.5", "double", {"scale_factor"}},
        {"", "All", {}},  // filled below: everything
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.search) + " / " + row.type);
        // Space for the bool chip and Return for the others, so that both keys are seen to choose
        // a chip.
        chip(row.type, QLatin1String(row.type) == QLatin1String("bool") ? Qt::Key_Space : Qt::Key_Return);
        type(viewer, row.search);
        EXPECT_EQ(viewer->searchText(), row.search);
        EXPECT_EQ(viewer->typeFilter(), row.type);
        // The last row cannot list its keys in the table, so an empty search under "All" is
        // compared with the store's own list.
        const QStringList expected = QString(row.search).isEmpty() && QLatin1String(row.type) == QLatin1String("All")
                                         ? zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->keys()
                                         : row.keys;
        EXPECT_EQ(shownKeys(viewer), expected);
        EXPECT_EQ(counter("prefsShowing"), QString::number(expected.size()));
        EXPECT_EQ(counter("prefsTotal"), "11");
        auto* empty = navigator->findChild<QLabel*>("prefsEmpty");
        EXPECT_EQ(empty->isVisible(), expected.isEmpty());
        if (expected.isEmpty()) EXPECT_EQ(empty->text(), "No results found");
        // Exactly the chosen chip may be marked as current; a mark left on the previous one fails
        // here.
        for (QWidget* current : navigator->findChildren<QWidget*>(QRegularExpression("^prefsChip_"))) {
            EXPECT_EQ(current->property("current").toBool(), current->accessibleName() == row.type);
        }
    }
}

// Copy puts the shown form on the clipboard; a secret goes as "***".
TEST_F(SharedPrefsViewerTest, CopyValueTakesTheShownFormAndSaysSo) {
    open();
    press(card("scale_factor")->findChild<QWidget*>("prefsCopy"), Qt::Key_Return);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5");
    EXPECT_EQ(snacks.back(), "\"scale_factor\" copied to clipboard");
    press(card("token")->findChild<QWidget*>("prefsCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "***");
    EXPECT_EQ(snacks.back(), "\"token\" copied to clipboard");
}

// Delete asks with the key in quotes; Cancel keeps the key, Delete removes
// it from the file; the search and the chip stay through it and a refresh.
TEST_F(SharedPrefsViewerTest, DeleteAsksFirstAndTheFilterStaysThroughReloads) {
    SharedPrefsViewer* viewer = open();
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // Both bool keys contain an "e", so this filter hides neither of them. It is there to be found
    // unchanged after the delete and the refresh.
    chip("bool");
    type(viewer, "e");
    ASSERT_EQ(shownKeys(viewer), (QStringList{"enable_chucker", "inspector_peek"}));
    press(card("inspector_peek")->findChild<QWidget*>("prefsDelete"), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(false) != nullptr; }));
    EXPECT_EQ(dialogMessage(), "Are you sure you want to delete \"inspector_peek\"?");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return QApplication::focusWidget() == dialogButton(false); }))
        << "the focus starts on the harmless answer";
    // Sent to whatever has the focus, not to a named button: a Return pressed without thought must
    // cancel.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(false) == nullptr; }));
    EXPECT_TRUE(prefs->containKey("inspector_peek"));
    EXPECT_TRUE(snacks.empty());
    EXPECT_TRUE(viewer->isVisible());
    ASSERT_NE(card("inspector_peek"), nullptr);
    // The card is looked up again and not kept from before, since the list's widgets may be
    // rebuilt.
    press(card("inspector_peek")->findChild<QWidget*>("prefsDelete"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(true) != nullptr; }));
    press(dialogButton(true));
    // The message serves as the sign that the delete is done, so the removal and the reload must
    // both be complete when it is raised.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !snacks.empty(); }));
    EXPECT_EQ(snacks.back(), "\"inspector_peek\" deleted");
    EXPECT_FALSE(prefs->containKey("inspector_peek"));
    EXPECT_EQ(shownKeys(viewer), QStringList{"enable_chucker"});
    EXPECT_EQ(counter("prefsTotal"), "10");
    EXPECT_EQ(viewer->typeFilter(), "bool");
    EXPECT_EQ(viewer->searchText(), "e");

    // Written past the page, which learns of it only through Refresh. The new key is a bool and
    // contains an "e", so it passes the filter that is still set.
    prefs->putBool("enable_payment_recovery", false);
    press(navigator->findChild<QWidget*>("prefsRefresh"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownKeys(viewer), (QStringList{"enable_chucker", "enable_payment_recovery"}));
    EXPECT_EQ(navigator->findChild<QLineEdit*>("prefsSearch")->text(), "e");

    // What the next start reads.
    zt_core::SharedPrefImpl::close();
    // Loads the file anew, so the checks below see what was saved and not what was in memory. The
    // store object taken earlier goes on answering, because it reads the process-wide state.
    zt_core::SharedPrefImpl::initSync(folder.file("prefs.json"));
    EXPECT_FALSE(prefs->containKey("inspector_peek"));
    EXPECT_TRUE(prefs->containKey("enable_payment_recovery"));
}

// "Clear All" says the access codes stay, Cancel keeps everything, and
// confirmed it leaves only the gates' hashes, in the file too.
TEST_F(SharedPrefsViewerTest, ClearAllKeepsTheAccessCodeHashes) {
    SharedPrefsViewer* viewer = open();
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // A second gate's hash, which brings the store to twelve keys and shows that the rule is not
    // tied to the developer gate's key alone.
    prefs->putString("support_access_code_hash", "pbkdf2-sha256$400000$01$02");
    // Matches nothing, so the page is empty when "Clear All" is pressed: the command must act on
    // the whole store, not on the entries shown.
    type(viewer, "zzz");
    press(navigator->findChild<QWidget*>("prefsClearAll"), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(false) != nullptr; }));
    EXPECT_TRUE(dialogMessage().startsWith("This will permanently delete all stored preferences."));
    EXPECT_TRUE(dialogMessage().contains("_access_code_hash")) << dialogMessage().toStdString();
    // Escape must count as Cancel, just as pressing the button does.
    QTest::keyClick(dialogButton(false), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(false) == nullptr; }));
    EXPECT_EQ(prefs->keys().size(), 12);

    press(navigator->findChild<QWidget*>("prefsClearAll"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(true) != nullptr; }));
    press(dialogButton(true), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return prefs->keys().size() == 2; }));
    EXPECT_EQ(prefs->keys(), (QStringList{"developer_access_code_hash", "support_access_code_hash"}));
    EXPECT_EQ(counter("prefsTotal"), "2");
    // Two keys remain, but the search "zzz" is still set and hides them, so the text is the one
    // for a search without hits and not the one for an empty store.
    EXPECT_EQ(navigator->findChild<QLabel*>("prefsEmpty")->text(), "No results found");
    type(viewer, "");
    EXPECT_EQ(shownKeys(viewer), prefs->keys());

    zt_core::SharedPrefImpl::close();
    zt_core::SharedPrefImpl::initSync(folder.file("prefs.json"));
    EXPECT_EQ(prefs->keys(), (QStringList{"developer_access_code_hash", "support_access_code_hash"}));
}

namespace {
// The real store, looking at the file on disk after every write: what a
// start after a kill at that moment would read.
class FileWatchingStore : public zt_core::AppPreference {
public:
    // The path must be that of the file the process-wide store was opened on. The wrapped store is
    // not given it; it is used only for looking.
    explicit FileWatchingStore(QString path) : path_(std::move(path)) {}
    bool getBool(const QString& k, bool d) const override { return real_.getBool(k, d); }
    std::optional<qint64> getInt(const QString& k, std::optional<qint64> d) const override { return real_.getInt(k, d); }
    std::optional<double> getDouble(const QString& k, std::optional<double> d) const override { return real_.getDouble(k, d); }
    std::optional<QString> getString(const QString& k, std::optional<QString> d) const override { return real_.getString(k, d); }
    std::optional<zt_core::PrefValue> getDynamic(const QString& k) const override { return real_.getDynamic(k); }
    // The comma runs the write first and the look second. The same pattern stands in every writing
    // method here; one without it would leave its writes out of the record.
    void putBool(const QString& k, bool v) override { real_.putBool(k, v), look(); }
    void putInt(const QString& k, qint64 v) override { real_.putInt(k, v), look(); }
    void putDouble(const QString& k, double v) override { real_.putDouble(k, v), look(); }
    void putString(const QString& k, const QString& v) override { real_.putString(k, v), look(); }
    void putDynamic(const QString& k, const QStringList& v) override { real_.putDynamic(k, v), look(); }
    bool containKey(const QString& k) const override { return real_.containKey(k); }
    QStringList keys() const override { return real_.keys(); }
    void removeKey(const QString& k) override { real_.removeKey(k), look(); }
    void clear() override { real_.clear(), look(); }
    void clearExcept(const QStringList& kept) override { real_.clearExcept(kept), look(); }
    void putMany(const std::vector<std::pair<QString, zt_core::PrefValue>>& e) override { real_.putMany(e), look(); }

    // Per write, whether the file on disk then held the developer gate's hash.
    std::vector<bool> hashOnDisk;

private:
    // Searches the raw bytes for the key's name, so the file need not be parsed. A file that
    // cannot be opened counts as not holding the hash.
    void look() {
        QFile file(path_);
        hashOnDisk.push_back(file.open(QIODevice::ReadOnly) && file.readAll().contains("developer_access_code_hash"));
    }
    QString path_;
    zt_core::SharedPrefImpl real_;
};
}  // namespace

// "Clear All" never leaves a file without the gates' hashes on disk: a kill
// between a clear and a rewrite would start the developer gate on its
// built-in code.
TEST_F(SharedPrefsViewerTest, ClearAllNeverLeavesTheFileWithoutTheHashes) {
    auto store = std::make_shared<FileWatchingStore>(folder.file("prefs.json"));
    // Built directly, because navigate() offers no way to pass a store.
    auto* viewer = new SharedPrefsViewer(store);
    zt_core::AppNavigator::openPush(rootPage(), viewer);
    ASSERT_TRUE(zt_testing::spinUntil([viewer] { return viewer->isVisible(); }));
    press(navigator->findChild<QWidget*>("prefsClearAll"), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(true) != nullptr; }));
    press(dialogButton(true), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return store->keys().size() == 1; }));
    EXPECT_EQ(store->keys(), QStringList{"developer_access_code_hash"});
    // Without a recorded write the loop below would check nothing and pass.
    ASSERT_FALSE(store->hashOnDisk.empty());
    // Looks at every write and not just the last. A clear followed by putting the hash back would
    // record false, then true: the final keys would be right, but the first entry fails.
    for (size_t i = 0; i < store->hashOnDisk.size(); ++i) EXPECT_TRUE(store->hashOnDisk[i]) << "after write " << i;
    EXPECT_EQ(counter("prefsTotal"), "1");
}

// A key that reads as markup is asked about as the text it is.
TEST_F(SharedPrefsViewerTest, TheDeleteQuestionShowsTheKeyAsPlainText) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    const QString key = QStringLiteral("<b>bold</b>");
    prefs->putString(key, QStringLiteral("<i>x</i>"));
    open();
    QWidget* c = card(key);
    ASSERT_NE(c, nullptr);
    // The value's markup must come through as typed as well.
    EXPECT_EQ(c->findChild<QWidget*>("prefsEntryValue")->accessibleName(), "<i>x</i>");
    press(c->findChild<QWidget*>("prefsDelete"), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(false) != nullptr; }));
    QLabel* message = nullptr;
    for (QLabel* l : navigator->findChildren<QLabel*>("confirmMessage")) {
        if (l->isVisible()) message = l;
    }
    ASSERT_NE(message, nullptr);
    // Makes sure the key is a real trial: a QLabel left on its automatic format uses this same
    // test to decide whether to draw markup, so the plain format checked next truly matters.
    ASSERT_TRUE(Qt::mightBeRichText(message->text())) << "the question would be drawn as markup";
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    QTest::keyClick(dialogButton(false), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(false) == nullptr; }));
    EXPECT_TRUE(prefs->containKey(key));
}

// The store is emptied directly before the page opens. Unlike the page's "Clear All", this takes
// the access-code hash too, so no entry is left and the text differs from that of a search without
// hits.
TEST_F(SharedPrefsViewerTest, AnEmptyStoreSaysNoPreferencesStored) {
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->clear();
    SharedPrefsViewer* viewer = open();
    EXPECT_TRUE(viewer->allEntries().empty());
    auto* empty = navigator->findChild<QLabel*>("prefsEmpty");
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "No preferences stored");
    EXPECT_EQ(counter("prefsShowing"), "0");
}

// Tab from the search field reaches every chip, the bar's buttons and each
// card's buttons, and comes back round.
TEST_F(SharedPrefsViewerTest, TabReachesEveryChipAndButton) {
    SharedPrefsViewer* viewer = open();
    type(viewer, "enable");  // two cards
    ASSERT_EQ(viewer->shownEntries().size(), 2u);
    auto* field = navigator->findChild<QLineEdit*>("prefsSearch");
    field->setFocus(Qt::TabFocusReason);
    QStringList reached;
    // The limit ends the test if the focus never returns to the search field; otherwise the loop
    // stops once Tab has gone full circle.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == field) break;
        reached.push_back(focused->objectName());
    }
    for (const QString& option : shared_preference_viewer::kTypeOptions) EXPECT_TRUE(reached.contains("prefsChip_" + option));
    for (const char* name : {"prefsBack", "prefsRefresh", "prefsClearAll"}) EXPECT_TRUE(reached.contains(name)) << name;
    // Neither of the two keys is an access-code key, so both cards have a Delete. The exact count
    // also fails if a button is reached twice in one round.
    EXPECT_EQ(reached.count("prefsCopy"), 2);
    EXPECT_EQ(reached.count("prefsDelete"), 2);
}

// With a filter, at both widths: the title, counters and chips whole.
TEST_F(SharedPrefsViewerTest, ScreenshotsWithAFilterAtBothWidths) {
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        SharedPrefsViewer* viewer = open(width);
        chip("String");
        type(viewer, "e");
        QCoreApplication::processEvents();
        for (const char* name : {"prefsTitle", "prefsTotalTitle", "prefsShowingTitle", "prefsTotal", "prefsShowing"}) {
            EXPECT_TRUE(viewerLabelWhole(navigator->findChild<QLabel*>(name))) << name;
        }
        for (const QString& option : shared_preference_viewer::kTypeOptions) {
            // A chip is a label that does not wrap here, so it is whole when it is at least as
            // wide as its size hint.
            auto* c = navigator->findChild<QLabel*>("prefsChip_" + option);
            EXPECT_TRUE(c->isVisible() && c->width() >= c->sizeHint().width()) << option.toStdString();
        }
        for (QWidget* c : navigator->findChildren<QWidget*>("prefsEntry")) {
            if (c->isVisible()) EXPECT_TRUE(viewerLabelWhole(c->findChild<QLabel*>("prefsEntryKey")));
        }
        shoot(QStringLiteral("prefs_viewer_filtered_%1.png").arg(width));
        // Waits until the viewer is destroyed, not merely hidden; otherwise open() could find this
        // old one again at the next width.
        zt_core::AppNavigator::pop(viewer);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator->findChild<SharedPrefsViewer*>() == nullptr; }));
    }
}

// The value text: two lines at most, the rest cut.
TEST(PrefEntryText, ShownValuesAndMasks) {
    // The key "a" is neither secret nor kept, so the first four rows test the formatting alone. In
    // the last two the key decides and the value "x" must not show.
    const struct {
        PrefEntry entry;
        const char* shown;
    } rows[] = {{{"a", zt_core::PrefValue(true)}, "true"},
                {{"a", zt_core::PrefValue(qint64(-3))}, "-3"},
                {{"a", zt_core::PrefValue(2.0)}, "2.0"},  // a whole real keeps its point
                {{"a", zt_core::PrefValue(QStringList{})}, "[]"},
                {{"password", zt_core::PrefValue(QStringLiteral("x"))}, "***"},
                {{"support_access_code_hash", zt_core::PrefValue(QStringLiteral("x"))}, "***"}};
    for (const auto& row : rows) EXPECT_EQ(shared_preference_viewer::shownValue(row.entry), row.shown) << row.shown;
    EXPECT_TRUE(shared_preference_viewer::isKeptKey("developer_access_code_hash"));
    // The name must end in the hash part to be kept; the shorter name alone is not enough.
    EXPECT_FALSE(shared_preference_viewer::isKeptKey("developer_access_code"));
}
