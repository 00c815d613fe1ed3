/*
 * Puts the settings hub on screen on a signed-in till and checks what it shows, stores and opens;
 * one test turns to the backup badge and the sync report instead. Stored values are put in place
 * before the page is opened, then clicks and keys are sent, and the outcome is read back as
 * "key=value" rows, switch states, subtitles or the next page or dialog. The preference store, the
 * session and the customer display service are shared with the page, so a value set by a test
 * reaches it through them. Effects that come later on the event loop are waited for with
 * spinUntil().
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/manual_sync/backup_status_badge.h"
#include "rodi/app/ui/settings/hardware/hardware_setting_page.h"
#include "rodi/domain/customer_display/customer_display_host.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "use_cases_fixture.h"
#include "zt_app_shell/src/sync_report/sync_report_page.h"
#include "zt_app_shell/src/sync_report/sync_task_list_model.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_widgets/textfields/search_field.h"

using namespace rodi;

// The settings hub on a till signed in against the simulator on loopback,
// over a real preference file, driven by clicks and keys.
class HardwareSettingsTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        setRodiHooks();
        signIn(true);
    }
    void TearDown() override {
        // The display service is one object shared by the whole process, so a display switched on
        // by a test would still be on in the next one. It is switched off before the base fixture
        // is taken down.
        CustomerDisplayService::instance().setEnabled(false);
        stopCustomerDisplayBrandWatcher();
        UseCaseTest::TearDown();
    }
    // Makes a host page of the given width and a fixed height of 800, then navigates to the hub
    // from it. The answer can be null when no hub comes up, so callers check it before use.
    HardwareSettingPage* openHub(int width) {
        QWidget* host = saleHostPage(width, 800);
        zt_logging::runGuarded(HardwareSettingPage::navigate(host), QStringLiteral("HardwareSettingsTest"));
        return shown<HardwareSettingPage>("hardwareSettingPage");
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() { return use<zt_core::AppPreference>(); }
    // Hindi stored as the store's one language and chosen.
    static void chooseHindi() {
        zt_core::LanguagePrefs languages(prefs());
        zt_core::LanguageOption hindi;
        hindi.code = "hi";
        hindi.english = "Hindi";
        hindi.nativeName = QString::fromUtf8("हिन्दी");
        // The list is stored before the code is selected, so that the selected code names a
        // language the list already holds.
        languages.saveList({hindi});
        languages.setSelectedCode("hi");
    }
    // Replaces the search text by keystrokes: select all, Backspace, then the new characters.
    // After "disable", typing "true" therefore searches "true" and not "disabletrue".
    static void type(HardwareSettingPage* page, const QString& text) {
        QLineEdit* field = page->searchField()->lineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Cuts a row at its first '=', so "enableKDS=2" gives "enableKDS"; a row without '=' is kept
    // whole. The order of the rows is kept, so comparing the result with a list checks the order
    // as well.
    static QStringList keysOf(const QStringList& rows) {
        QStringList out;
        for (const QString& row : rows) out << row.section(QLatin1Char('='), 0, 0);
        return out;
    }
};

TEST_F(HardwareSettingsTest, AFreshTillShowsEveryFlagNotSetButManualCardPaymentAndBothSwitchesOff) {
    // Signing in has already run by now, so the keys the page reads are removed one by one to get
    // a till on which none of them is stored.
    for (const QString& key : hardwareSettingReadKeys()) prefs()->removeKey(key);
    HardwareSettingPage* page = openHub(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->entryTitles(), (QStringList{"Printer", "Weighing Scale", "Keyboard Shortcuts", "Language",
                                                "Receipt Configuration", "Manage & Send Logs to Server",
                                                "HSN Taxation Mapping", "Sales Configuration"}))
        << "no payment device outside the network flavour";
    const QStringList rows = page->shownRows();
    EXPECT_EQ(rows.size(), 47);
    for (const QString& row : rows) {
        // section('=', 1) takes all that follows the first '=', so a value holding a '=' of its
        // own would still be compared whole.
        EXPECT_EQ(row.section('=', 1), row.startsWith("enableManualCardPayment=") ? "Disabled" : "Not set") << row.toStdString();
    }
    EXPECT_FALSE(page->displaySwitch()->isChecked());
    ASSERT_NE(page->scanModeSwitch(), nullptr);
    EXPECT_TRUE(page->scanModeSwitch()->isVisibleTo(page));
    EXPECT_FALSE(page->scanModeSwitch()->isChecked());
    EXPECT_EQ(page->entry("Language")->subtitle(), "Not selected");
    shoot("settings_hub_1280.png");
}

TEST_F(HardwareSettingsTest, TheStoresFlagsAsDownloadedReadAndFilterByTyping) {
    // The download comes first, so that the values put by hand after it are the ones that stand
    // when the page opens.
    download<zt_sync::SyncSetting>();
    // The values differ in kind on purpose: "2" and "INV" are shown as they are, "TRUE" becomes
    // "Enabled" whatever its letter case, and the last two are a real bool and an integer.
    prefs()->putString("enableKDS", "2");
    prefs()->putString("enableKotPrint", "TRUE");
    prefs()->putString("customOrderPrefix", "INV");
    prefs()->putBool("enableStockAlert", true);
    prefs()->putInt("enableProformaInvoice", 1);
    HardwareSettingPage* page = openHub(1280);
    ASSERT_NE(page, nullptr);
    const QStringList rows = page->shownRows();
    EXPECT_TRUE(rows.contains("enableKDS=2"));
    EXPECT_TRUE(rows.contains("enableKotPrint=Enabled"));
    EXPECT_TRUE(rows.contains("customOrderPrefix=INV"));
    // Any of the three words passes: the point is that the row is there and worded, whatever the
    // store's own settings say.
    EXPECT_TRUE(rows.contains("customerDisplayEnabled=Not set") || rows.contains("customerDisplayEnabled=Disabled") ||
                rows.contains("customerDisplayEnabled=Enabled"));
    EXPECT_FALSE(keysOf(rows).contains("enableOnlineOrder"));

    type(page, "disable");
    EXPECT_EQ(keysOf(page->shownRows()),
              (QStringList{"disableAutomaticPrint", "disableItemGroupCreationInInvoicing", "disablePartialOrderCancellation",
                           "disablePartialProductRefund", "disableRoundingOfFinalAmount"}));
    shoot("settings_hub_disable_1280.png");
    type(page, "true");
    // The query is held against the stored value, not the word shown: both rows read "Enabled",
    // yet "true" finds them, one stored as the string "TRUE" and one as a bool.
    EXPECT_EQ(keysOf(page->shownRows()), (QStringList{"enableKotPrint", "enableStockAlert"}))
        << "the bool true, not the integer 1";
    type(page, "otp");
    EXPECT_TRUE(keysOf(page->shownRows()).contains("sendOTPOnCreditNoteRedemption"));
    // Escape empties the search; collapsing with an empty query hides the list.
    QTest::keyClick(page->searchField()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(page->searchField()->lineEdit()->text(), "");
    EXPECT_TRUE(page->isVisible()) << "Escape on a filled search closes nothing";
    QTest::mouseClick(page->appSettingsHeader(), Qt::LeftButton);
    EXPECT_TRUE(page->shownRows().isEmpty());
    type(page, "zz-nothing");
    EXPECT_TRUE(page->showsNoResults()) << "also while collapsed";
    // The list is still collapsed from the click above, yet a query with matches brings its rows
    // out.
    type(page, "prefix");
    EXPECT_EQ(keysOf(page->shownRows()), (QStringList{"customOrderPrefix", "customRefundOrderPrefix"}));
}

TEST_F(HardwareSettingsTest, TheSwitchesStoreTheirValueAndTheListFollows) {
    // Without stored values both switches start off, so the first key press on each can only turn
    // it on.
    prefs()->removeKey("customerDisplayEnabled");
    prefs()->removeKey("enableScanModeUI");
    HardwareSettingPage* page = openHub(1280);
    ASSERT_NE(page, nullptr);
    // Space on the focused display switch turns the display on.
    page->displaySwitch()->setFocus();
    QTest::keyClick(page->displaySwitch(), Qt::Key_Space);
    // The row is waited for, as the new value reaches the list through the event loop. Once it is
    // there, the switch, the stored setting and the running service must all agree.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->shownRows().contains("customerDisplayEnabled=Enabled"); }));
    EXPECT_TRUE(page->displaySwitch()->isChecked());
    EXPECT_TRUE(isCustomerDisplayDevEnabled());
    EXPECT_TRUE(CustomerDisplayService::instance().isEnabled());
    QTest::mouseClick(page->displaySwitch(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->shownRows().contains("customerDisplayEnabled=Disabled"); }));
    EXPECT_FALSE(CustomerDisplayService::instance().isEnabled());

    page->scanModeSwitch()->setFocus();
    QTest::keyClick(page->scanModeSwitch(), Qt::Key_Space);
    EXPECT_EQ(prefs()->getDynamic("enableScanModeUI"), zt_core::PrefValue(true)) << "stored as a bool";
    EXPECT_TRUE(page->shownRows().contains("enableScanModeUI=Enabled"));
    // A value of another kind shows the switch off.
    prefs()->putInt("enableScanModeUI", 1);
    // The integer was written straight to the store and not through the switch, so the page is
    // made to read its values again.
    page->readValues();
    EXPECT_FALSE(page->scanModeSwitch()->isChecked());

    // Below the large width no scan-mode switch and no row.
    HardwareSettingPage* narrow = openHub(800);
    ASSERT_NE(narrow, nullptr);
    EXPECT_FALSE(narrow->scanModeSwitch()->isVisibleTo(narrow));
    // The row goes with the switch even though the key still holds the integer 1 put above.
    EXPECT_FALSE(keysOf(narrow->shownRows()).contains("enableScanModeUI"));
    shoot("settings_hub_800.png");
}

TEST_F(HardwareSettingsTest, ARestaurantHasNoScanModeAndTheLanguageLineFollowsTheChoice) {
    // The industry is set before the page is opened. The width of 1280 is one at which a till of
    // the other kind shows the switch, so its absence here comes from the industry and not from
    // the width.
    zt_auth::SessionManager::instance().setIndustry(zt_core::Industry{zt_core::IndustryType::food, zt_core::IndustrySubType::dedododi});
    chooseHindi();
    HardwareSettingPage* page = openHub(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->scanModeSwitch()->isVisibleTo(page));
    EXPECT_FALSE(keysOf(page->shownRows()).contains("enableScanModeUI"));
    // The subtitle is the language's own name followed by the English one in brackets.
    EXPECT_EQ(page->entry("Language")->subtitle(), QString::fromUtf8("हिन्दी (Hindi)"));
    // Each entry opens its page: the weighing scales' own.
    QTest::mouseClick(page->entry("Weighing Scale"), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("weighingScaleSettingPage") != nullptr; }));
}

TEST_F(HardwareSettingsTest, TheLogsEntryOpensTheLocalLogsPage) {
    HardwareSettingPage* page = openHub(1280);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->entry("Manage & Send Logs to Server"), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("localLogsPage") != nullptr; }));
}

// The backup badge's own tap (no tap given) opens the sync report; opened so,
// with no code in front of it, its "Delete" asks the developer code first.
TEST_F(HardwareSettingsTest, TheBackupBadgesOwnTapOpensTheSyncReportWhoseDeleteAsksTheDeveloperCode) {
    const auto outbox = use<zt_database::SyncOutboxDao>();
    zt_testing::await(outbox->upsertTask("order", QStringLiteral("badge-1"), zt_core::Json{{"orderID", 1}}, 100));
    QWidget* host = saleHostPage(1280, 800);
    // The host is the badge's parent and so deletes it; no delete is needed here.
    auto* badge = new BackupStatusBadge({}, host);
    badge->show();
    // Both conditions are needed before the click: the count must have taken in the one task, and
    // the drawing, which is what gets clicked, must exist.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return badge->total() == 1 && badge->drawing(); }));
    QTest::mouseClick(badge->drawing(), Qt::LeftButton);
    auto* report = shown<zt_app_shell::SyncReportPage>("syncReportPage");
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->model()->rowCount() == 1; }));
    report->deleteTask(QStringLiteral("badge-1"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("developerPasswordDialog") != nullptr; }));
    EXPECT_EQ(shown<QWidget>("confirmDialog", 200), nullptr) << "the code comes first";
    // The task is still in the outbox, so asking for the code comes before anything is removed.
    EXPECT_TRUE(zt_testing::await(outbox->getByIdempotencyKey(QStringLiteral("badge-1"))).has_value());
}

TEST_F(HardwareSettingsTest, TheRouteOpensTheHub) {
    showSignInRoot(1280, 800);
    rodiRouter()->go(QStringLiteral("/settings/hardware"));
    EXPECT_NE(shown<HardwareSettingPage>("hardwareSettingPage"), nullptr);
}

// Under the program's own theme (its sheet gives every push button a height of
// its own), each entry is as tall as its title and subtitle need: none of
// their lines is cut, at the window's width and at a narrow one where the
// subtitles wrap.
TEST_F(HardwareSettingsTest, UnderTheProgramsThemeEveryEntryShowsItsTitleAndSubtitleWhole) {
    chooseHindi();
    for (const int width : {1280, 420}) {
        SCOPED_TRACE(width);
        QWidget* host = saleHostPage(width, 800);
        // openHub() is not used here because the theme has to be applied between making the host
        // and opening the page.
        applyProgramTheme();
        zt_logging::runGuarded(HardwareSettingPage::navigate(host), QStringLiteral("HardwareSettingsTest"));
        HardwareSettingPage* page = shown<HardwareSettingPage>("hardwareSettingPage");
        ASSERT_NE(page, nullptr);
        // Pending layout work is run first, since the labels are measured by their final sizes.
        QCoreApplication::processEvents();
        for (const QString& title : page->entryTitles()) {
            ASSERT_NE(page->entry(title), nullptr) << title.toStdString();
            expectLabelsWhole(page->entry(title), title.toStdString());
        }
        if (width == 1280) shoot("settings_hub_themed_1280.png");
    }
}
