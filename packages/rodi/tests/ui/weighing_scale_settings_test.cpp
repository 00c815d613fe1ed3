/*
 * Drives the scale settings page through clicks and keys and checks its cards, its snack bars and
 * the rows in the saved-scales table. A test sets what the two loopback adapters will find, opens
 * the page, and then discovers, saves, renames or removes scales as a user would. The page's
 * cubit, the session and the test share one repository, so a change made by any of them reaches
 * the saved cards through the table. Holding or failing an adapter's next answer lets a test act
 * in the middle of a discovery or a connect. Most steps finish through the event loop, so results
 * are waited for before they are checked.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "rodi/app/ui/settings/weighing_scale/weighing_scale_setting_page.h"
#include "rodi/domain/settings/weighing_scale/weighing_scale_settings_cubit.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_testing/scale/loopback_scale.h"

using rodi::WeighingScaleSettingPage;
using rodi::WeighingScaleSettingsCubit;
using zt_data_source::ScaleConnectionStatus;

namespace {

// A USB scale as a discovery returns it: a system name but no display name. Tests that need it as
// a saved scale add the display name themselves.
zt_core::WeighingScale usbFound() {
    zt_core::WeighingScale scale;
    scale.id = QStringLiteral("usb-1a86-7523-ttyUSB0");
    scale.systemName = QStringLiteral("USB Serial");
    scale.address = QStringLiteral("/dev/ttyUSB0");
    scale.transportType = zt_core::ScaleTransportType::usb;
    scale.vendorId = QStringLiteral("1a86");
    scale.productId = QStringLiteral("7523");
    return scale;
}

// For Bluetooth the address serves as the id too, and there are no vendor or product ids, which is
// why these cards are titled by name. Two scales in one test need different addresses.
zt_core::WeighingScale bluetoothFound(const char* address = "00:11:22:33:44:55", const char* name = "HC-05") {
    zt_core::WeighingScale scale;
    scale.id = QString::fromLatin1(address);
    scale.systemName = QString::fromLatin1(name);
    scale.address = QString::fromLatin1(address);
    scale.transportType = zt_core::ScaleTransportType::bluetooth;
    return scale;
}

}  // namespace

// The scale settings page on the signed-in terminal, the saved scales in a
// real SQLite file, one loopback scale for each transport (their discoveries
// are the test's).
class WeighingScaleSettingsTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        signIn(true);
        saved = use<zt_data_source::WeighingScaleRepository>();
        // Each transport has its own adapter, so discoveries, connects and failures can be counted
        // and set for one kind without touching the other.
        auto manager = std::make_shared<zt_data_source::WeighingScaleManager>(
            zt_testing::loopbackScaleFactory(usb, bluetooth), std::make_shared<zt_data_source::ScaleEventStreams>());
        session = std::make_shared<zt_data_source::WeighingScaleSessionRepositoryImpl>(manager, saved);
    }

    WeighingScaleSettingPage* openPage(int width = 1280) {
        QWidget* host = saleHostPage(width, 800);
        auto* cubit = new WeighingScaleSettingsCubit(std::make_shared<rodi::WeighingScaleUseCase>(saved),
                                                     std::make_shared<rodi::WeighingScaleSessionUseCase>(session));
        // Kept in the member because the card and discovery helpers below read it; openPage has to
        // run before any of them.
        page = new WeighingScaleSettingPage(cubit);
        zt_core::AdaptivePushOptions options;
        options.sidePageWidth = 500;
        zt_core::AppNavigator::openAdaptivePush(host, page, options);
        // Gives the push time to finish, so that a test does not look for cards on a page still
        // coming in.
        settle(80);
        return page;
    }
    // Reads the table and not the cubit's state, so a check on it shows what was really stored.
    std::vector<zt_core::WeighingScale> stored() { return zt_testing::await(saved->getSavedScales()); }
    // Collects titles in the order the page holds its cards, which is how the tests check sorting.
    // A card without a title label adds nothing, so the list can be shorter than the number of
    // cards.
    QStringList cardTitles(const char* cardName) {
        QStringList titles;
        for (QWidget* card : page->findChildren<QWidget*>(QString::fromLatin1(cardName))) {
            // findChildren returns hidden widgets too; counting those would add titles the user
            // does not see.
            if (!card->isVisible()) continue;
            if (auto* title = child<QLabel>(card, QStringLiteral("scaleCardTitle"))) titles << title->text();
        }
        return titles;
    }
    // Waits for the card, so it also serves as the wait for a list change, and gives null when the
    // card does not appear in time. Look a card up again after the list has changed, since a
    // redraw may replace the widget.
    QWidget* cardOf(const char* cardName, const QString& scaleId) {
        QWidget* found = nullptr;
        zt_testing::spinUntil([&] {
            for (QWidget* card : page->findChildren<QWidget*>(QString::fromLatin1(cardName))) {
                // The card name is needed beside the id, because a scale that is both saved and
                // found has a card in each list with the same id.
                if (card->isVisible() && card->property("scaleId").toString() == scaleId) found = card;
            }
            return found != nullptr;
        });
        return found;
    }
    // How often a message has been shown so far.
    int shownTimes(const QString& message) { return static_cast<int>(snackBars().count(message)); }
    // Discover by keyboard: a snack bar of the last outcome may lie over the button.
    void discover() {
        QPushButton* button = page->discoverButton();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        // Returns once neither kind is discovering, so it must not be used while an adapter is
        // held. A failed ASSERT leaves just this helper and the calling test goes on.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->cubit().state().isDiscovering(); }));
        settle(30);
    }
    // Answers the name dialog with `name`.
    void answerName(const QString& name) {
        auto* field = shown<QLineEdit>("singleField");
        ASSERT_NE(field, nullptr);
        // The dialog opens with a name already filled in; selecting it first makes the typed text
        // replace it and not extend it.
        field->selectAll();
        QTest::keyClicks(field, name);
        QWidget* update = shown<QWidget>("singleFieldUpdate");
        ASSERT_NE(update, nullptr);
        QTest::mouseClick(update, Qt::LeftButton);
    }

    std::shared_ptr<zt_testing::LoopbackScaleAdapter> usb = std::make_shared<zt_testing::LoopbackScaleAdapter>();
    std::shared_ptr<zt_testing::LoopbackScaleAdapter> bluetooth = std::make_shared<zt_testing::LoopbackScaleAdapter>();
    std::shared_ptr<zt_data_source::WeighingScaleRepository> saved;
    // Held by its implementation type, because the pairing test reaches through manager() to the
    // raw connection events.
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepositoryImpl> session;
    // Set by openPage and null until then.
    WeighingScaleSettingPage* page = nullptr;
};

TEST_F(WeighingScaleSettingsTest, ANewUserSeesBothEmptyCardsAndTheSavedListFollowsTheTable) {
    openPage();
    auto* savedEmpty = shown<QWidget>("noSavedScalesCard");
    ASSERT_NE(savedEmpty, nullptr);
    EXPECT_EQ(child<QLabel>(savedEmpty, "noSavedScalesCardTitle")->text(), "No weighing scales have been saved yet.");
    EXPECT_EQ(child<QLabel>(savedEmpty, "noSavedScalesCardLine")->text(), "Discover a Bluetooth or USB scale to add it.");
    auto* foundEmpty = shown<QWidget>("noDiscoveredScalesCard");
    ASSERT_NE(foundEmpty, nullptr);
    EXPECT_EQ(child<QLabel>(foundEmpty, "noDiscoveredScalesCardTitle")->text(), "No discovered scales yet");
    EXPECT_EQ(child<QLabel>(foundEmpty, "noDiscoveredScalesCardLine")->text(),
              "Use Discover to scan Bluetooth and USB devices.");
    // Both counters are added up, so a discovery of either kind would be noticed.
    EXPECT_EQ(usb->discoveries() + bluetooth->discoveries(), 0) << "opening discovers nothing";
    shoot("weighing_scale_settings_empty_1280.png");

    // A scale saved elsewhere shows up as the table changes.
    zt_core::WeighingScale named = usbFound();
    // The saved scale has a name of its own, yet the title checked below is built from its device
    // ids.
    named.displayName = QStringLiteral("Counter scale");
    zt_testing::await(saved->saveScale(named));
    ASSERT_NE(cardOf("savedScaleCard", named.id), nullptr);
    EXPECT_EQ(cardTitles("savedScaleCard"), QStringList{"Vendor ID: 1a86 Product ID: 7523"}) << "a USB scale shows its ids";
    EXPECT_EQ(child<QLabel>(cardOf("savedScaleCard", named.id), "scaleCardSubtitle")->text(), "USB • /dev/ttyUSB0");
    // With one scale saved, the card for an empty list has to be gone.
    EXPECT_EQ(shown<QWidget>("noSavedScalesCard", 200), nullptr);
}

TEST_F(WeighingScaleSettingsTest, DiscoveryRunsBothKindsTogetherAndAFailedKindKeepsItsList) {
    zt_core::WeighingScale known = usbFound();
    known.displayName = QStringLiteral("Counter scale");
    // The same USB scale is stored and also findable, so its found card can be checked for the
    // Saved mark.
    zt_testing::await(saved->saveScale(known));
    usb->discovered = {usbFound()};
    bluetooth->discovered = {bluetoothFound()};
    openPage();

    // Both run at once; a second press while they run starts nothing.
    usb->holdDiscoveries(true);
    bluetooth->holdDiscoveries(true);
    // Clicked directly: discover() waits for the end, which cannot come while both kinds are held.
    click(page, QStringLiteral("discoverScalesButton"));
    // Both have started while neither can finish, so one does not wait for the other.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return usb->discoveries() == 1 && bluetooth->discoveries() == 1; }));
    EXPECT_NE(shown<QProgressBar>("scaleDiscoveryProgress"), nullptr);
    EXPECT_TRUE(page->discoverButton()->isEnabled()) << "the button stays enabled";
    click(page, QStringLiteral("discoverScalesButton"));
    // Gives a wrongly started discovery time to show up in the counters before they are read
    // again.
    settle(30);
    EXPECT_EQ(usb->discoveries(), 1);
    EXPECT_EQ(bluetooth->discoveries(), 1);
    shoot("weighing_scale_settings_discovering.png");
    usb->holdDiscoveries(false);
    bluetooth->holdDiscoveries(false);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->cubit().state().isDiscovering(); }));
    settle(30);

    EXPECT_EQ(cardTitles("discoveredScaleCard"), (QStringList{"HC-05", "Vendor ID: 1a86 Product ID: 7523"}))
        << "Bluetooth first; a Bluetooth scale is titled by its name";
    QWidget* btCard = cardOf("discoveredScaleCard", bluetoothFound().id);
    ASSERT_NE(btCard, nullptr);
    EXPECT_EQ(child<QLabel>(btCard, "scaleCardSubtitle")->text(), "BLUETOOTH • 00:11:22:33:44:55");
    EXPECT_NE(child<QPushButton>(btCard, "saveScaleButton"), nullptr);
    // The discovery result carries no saved mark. It is matched to the stored scale by its id,
    // which is why both come from usbFound().
    QWidget* usbCard = cardOf("discoveredScaleCard", usbFound().id);
    ASSERT_NE(usbCard, nullptr);
    EXPECT_EQ(child<QLabel>(usbCard, "scaleSavedMark")->text(), "Saved");
    EXPECT_EQ(child<QPushButton>(usbCard, "saveScaleButton"), nullptr) << "a saved scale offers no Save";
    shoot("weighing_scale_settings_found_1280.png");

    // A failing kind keeps what it found last; the other is replaced.
    struct Case {
        const char* name;
        QString bluetoothFailure;
        QString usbFailure;
        std::vector<zt_core::WeighingScale> bluetoothFinds;
        std::vector<zt_core::WeighingScale> usbFinds;
        QStringList titles;
        QString message;
    };
    // The rounds build on each other. The lists start with HC-05 and the USB scale. USB fails:
    // HC-07 replaces HC-05 and the USB scale stays. Bluetooth fails: HC-07 stays and the empty USB
    // result removes the USB card. Both fail: HC-07 stays, and the USB scale set up here is not
    // shown because its discovery failed.
    const Case cases[] = {
        {"USB fails", "", "No serial ports", {bluetoothFound("00:11:22:33:44:77", "HC-07")}, {},
         {"HC-07", "Vendor ID: 1a86 Product ID: 7523"}, "No serial ports"},
        {"Bluetooth fails", "Bluetooth is off", "", {}, {}, {"HC-07"}, "Bluetooth is off"},
        {"both fail", "Bluetooth is off", "No serial ports", {}, {usbFound()}, {"HC-07"},
         "Bluetooth is off\nNo serial ports"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bluetooth->discovered = c.bluetoothFinds;
        usb->discovered = c.usbFinds;
        // An empty text stands for a kind that succeeds. A failure is set for the next discovery
        // alone, so each round sets its own.
        if (!c.bluetoothFailure.isEmpty()) bluetooth->failNextDiscovery(c.bluetoothFailure);
        if (!c.usbFailure.isEmpty()) usb->failNextDiscovery(c.usbFailure);
        // Taken before the discovery, so the wait below is for one new showing of this text.
        const int before = shownTimes(c.message);
        discover();
        ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTimes(c.message) == before + 1; })) << c.message.toStdString();
        // A message left in the state could be shown again at the next change.
        EXPECT_FALSE(page->cubit().state().message.has_value()) << "cleared once shown";
        EXPECT_EQ(cardTitles("discoveredScaleCard"), c.titles);
    }
    // Leaves time for a late second showing before the final count.
    settle(100);
    EXPECT_EQ(shownTimes("Bluetooth is off\nNo serial ports"), 1) << "each message shown once";
}

TEST_F(WeighingScaleSettingsTest, SavingAFoundScaleNeedsANameAndABluetoothOneAPairingTest) {
    usb->discovered = {usbFound()};
    bluetooth->discovered = {bluetoothFound()};
    openPage();
    discover();
    // The Bluetooth card is looked up by this id for each attempt, all of which start from the
    // same found scale.
    const QString btId = bluetoothFound().id;

    // A blank name: nothing, and no progress dialog.
    click(cardOf("discoveredScaleCard", btId), QStringLiteral("saveScaleButton"));
    auto* field = shown<QLineEdit>("singleField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "HC-05") << "prefilled with the system name";
    shoot("weighing_scale_save_dialog.png");
    field->selectAll();
    QTest::keyClicks(field, "   ");
    QTest::mouseClick(shown<QWidget>("singleFieldUpdate"), Qt::LeftButton);
    // Nothing is expected to happen, so there is nothing to wait for; the pause gives a wrongly
    // started save time to show.
    settle(60);
    EXPECT_EQ(shown<QWidget>("scalePairingDialog", 200), nullptr);
    EXPECT_EQ(bluetooth->connects(), 0);
    EXPECT_TRUE(stored().empty());

    // Cancelled while the connect runs (Escape): nothing saved, no message,
    // disconnected once the connect answered.
    bluetooth->holdConnects(true);
    click(cardOf("discoveredScaleCard", btId), QStringLiteral("saveScaleButton"));
    answerName(QStringLiteral("Deli scale"));
    auto* pairing = shown<QWidget>("scalePairingDialog");
    ASSERT_NE(pairing, nullptr);
    EXPECT_EQ(child<QLabel>(pairing, "scalePairingText")->text(), "Pairing device...");
    // Without this wait Escape could come before the connect has begun, and the test would cancel
    // something that is not running.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bluetooth->connectWaiting(); }));
    shoot("weighing_scale_pairing.png");
    // The key goes to the focused widget, as a real key press would, and to the dialog itself when
    // nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : pairing, Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("scalePairingDialog", 100) == nullptr; }))
        << "Escape closes the pairing dialog";
    // Taken after the dialog has closed but before the connect is let go, so any message the late
    // answer brings would show as a difference.
    const QStringList messagesBefore = snackBars();
    bluetooth->holdConnects(false);
    // The cancelled connect still gets its answer. The save must then end disconnected, or the
    // scale would stay occupied by a pairing nobody wants.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return session->currentState().status == ScaleConnectionStatus::disconnected &&
                                                   !bluetooth->connectWaiting(); }));
    settle(100);
    EXPECT_TRUE(stored().empty());
    EXPECT_EQ(snackBars(), messagesBefore) << "a cancelled save says nothing";

    // The Cancel button does the same.
    bluetooth->holdConnects(true);
    click(cardOf("discoveredScaleCard", btId), QStringLiteral("saveScaleButton"));
    answerName(QStringLiteral("Deli scale"));
    click(shown<QWidget>("scalePairingDialog"), QStringLiteral("scalePairingCancel"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("scalePairingDialog", 100) == nullptr; }));
    bluetooth->holdConnects(false);
    // Two connects so far: the one ended by Escape and this one. The blank name made none.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bluetooth->connects() == 2 && !bluetooth->connectWaiting(); }));
    settle(100);
    EXPECT_TRUE(stored().empty());

    // A connect that fails: the message, nothing saved.
    bluetooth->failNextConnect(QStringLiteral("Connection refused"));
    click(cardOf("discoveredScaleCard", btId), QStringLiteral("saveScaleButton"));
    answerName(QStringLiteral("Deli scale"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTimes("Pairing failed. Please try again.") == 1; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("scalePairingDialog", 100) == nullptr; }));
    EXPECT_TRUE(stored().empty());

    // The pairing test passes: connected, held, disconnected, then saved.
    const int connects = bluetooth->connects();
    std::vector<ScaleConnectionStatus> seen;
    // Listens to the manager's raw events because the connection is opened and closed again within
    // the save; afterwards the session shows just disconnected. Added this late, the list holds
    // the events of this attempt alone, which lets the check demand the exact order.
    QObject::connect(&session->manager()->events(), &zt_data_source::ScaleEventStreams::connectionEvent,
                     [&](const QVariantMap& e) { seen.push_back(zt_data_source::scaleConnectionStatusFromText(e.value("status").toString())); });
    click(cardOf("discoveredScaleCard", btId), QStringLiteral("saveScaleButton"));
    // Blanks around the name must be cut off before storing; the earlier name of blanks alone was
    // refused.
    answerName(QStringLiteral("  Deli scale  "));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTimes("Weighing scale saved") == 1; }));
    EXPECT_EQ(bluetooth->connects(), connects + 1);
    EXPECT_EQ(seen, (std::vector<ScaleConnectionStatus>{ScaleConnectionStatus::connected, ScaleConnectionStatus::disconnected}));
    EXPECT_EQ(session->currentState().status, ScaleConnectionStatus::disconnected);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front().displayName, "Deli scale") << "trimmed";
    EXPECT_FALSE(stored().front().isDefault) << "a found scale is not the default";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("scalePairingDialog", 100) == nullptr; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cardTitles("savedScaleCard") == QStringList{"Deli scale"}; }));
    // The found card takes its Saved mark from a fresh discovery, so one is run before looking for
    // it.
    discover();
    QWidget* nowSaved = cardOf("discoveredScaleCard", btId);
    ASSERT_NE(nowSaved, nullptr);
    ASSERT_NE(child<QLabel>(nowSaved, "scaleSavedMark"), nullptr) << "saved, after the next discovery";

    // A USB scale is saved without a connection.
    click(cardOf("discoveredScaleCard", usbFound().id), QStringLiteral("saveScaleButton"));
    // A found scale has no display name yet, so the dialog offers its system name.
    EXPECT_EQ(shown<QLineEdit>("singleField")->text(), "USB Serial");
    answerName(QStringLiteral("Counter scale"));
    // The count includes the Bluetooth scale saved before, so 2 means one new message.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTimes("Weighing scale saved") == 2; }));
    // The pairing test belongs to Bluetooth; a USB scale goes straight from its name to the table.
    EXPECT_EQ(usb->connects(), 0);
    EXPECT_EQ(stored().size(), 2u);
    // A USB save has a progress dialog of its own, which must also be closed at the end.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("scaleSavingDialog", 100) == nullptr; }));
}

TEST_F(WeighingScaleSettingsTest, RenameDefaultAndRemoveByKeyboardEachSaySoOnce) {
    zt_core::WeighingScale counter = usbFound();
    counter.displayName = QStringLiteral("Counter scale");
    counter.isDefault = true;
    zt_core::WeighingScale deli = bluetoothFound();
    deli.displayName = QStringLiteral("Deli scale");
    // Left without a display name, so its card has to fall back on the system name.
    zt_core::WeighingScale spare = bluetoothFound("00:11:22:33:44:99", "HC-09");
    zt_testing::await(saved->saveScale(counter));
    zt_testing::await(saved->saveScale(deli));
    zt_testing::await(saved->saveScale(spare));
    openPage();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cardTitles("savedScaleCard").size() == 3; }));
    // The spare was saved last yet stands second, so the list does not follow the saving order.
    EXPECT_EQ(cardTitles("savedScaleCard"), (QStringList{"Vendor ID: 1a86 Product ID: 7523", "HC-09", "Deli scale"}))
        << "the default first; a Bluetooth scale without a name shows its device name";
    shoot("weighing_scale_settings_saved_1280.png");

    // Rename the USB default by keyboard: Tab to its edit button, Enter.
    QWidget* counterCard = cardOf("savedScaleCard", counter.id);
    auto* edit = child<QPushButton>(counterCard, QStringLiteral("renameScaleButton"));
    ASSERT_NE(edit, nullptr);
    // Focus is given as Tab would give it, and Enter then has to work without the mouse.
    edit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(edit, Qt::Key_Return);
    auto* field = shown<QLineEdit>("singleField");
    ASSERT_NE(field, nullptr);
    // The dialog edits the stored name, although the card of a USB scale shows its device ids.
    EXPECT_EQ(field->text(), "Counter scale") << "prefilled with the effective name";
    answerName(QStringLiteral("Front counter"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTimes("Weighing scale updated") == 1; }));
    // Reads the stored row until it has the new name, since the message and the write need not be
    // seen at the same moment. A missing row counts as not yet changed.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        for (const auto& s : stored()) if (s.id == counter.id) return s.displayName == "Front counter";
        return false;
    }));
    // Lets the list redraw before the card is looked up again.
    settle(30);
    EXPECT_EQ(child<QLabel>(cardOf("savedScaleCard", counter.id), "scaleCardTitle")->text(), "Vendor ID: 1a86 Product ID: 7523")
        << "a renamed USB scale keeps its ids as title here";

    // Make the Deli scale the default: Tab from its edit button to the star, Enter.
    QWidget* deliCard = cardOf("savedScaleCard", deli.id);
    auto* deliEdit = child<QPushButton>(deliCard, QStringLiteral("renameScaleButton"));
    deliEdit->setFocus(Qt::TabFocusReason);
    // Pressed as a key and not set by code, because the order of the buttons is what is being
    // checked: the star must come right after the edit button.
    QTest::keyClick(deliEdit, Qt::Key_Tab);
    auto* star = child<QPushButton>(deliCard, QStringLiteral("defaultScaleButton"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return star->hasFocus(); })) << "Tab reaches the star";
    EXPECT_FALSE(star->property("isDefault").toBool());
    QTest::keyClick(star, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTimes("Default weighing scale updated") == 1; }));
    // Both cards are looked up on each pass, as the redraw may replace them. The new default must
    // carry the mark and the old one must have lost it, so a list with two defaults does not pass.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        QWidget* c = cardOf("savedScaleCard", deli.id);
        QWidget* o = cardOf("savedScaleCard", counter.id);
        return c && o && child<QPushButton>(c, "defaultScaleButton")->property("isDefault").toBool() &&
               !child<QPushButton>(o, "defaultScaleButton")->property("isDefault").toBool();
    })) << "the star leaves the previous default with the new list";
    EXPECT_EQ(cardTitles("savedScaleCard").front(), "Deli scale") << "the new default first";
    // The focus came back to the star after the redraw.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Each saved card has a star with this object name, so the scale id is checked as well to show
    // that the focus is on the right one.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "defaultScaleButton");
    EXPECT_EQ(QApplication::focusWidget()->property("scaleId").toString(), deli.id);

    // Remove the spare: no confirmation.
    QWidget* spareCard = cardOf("savedScaleCard", spare.id);
    auto* remove = child<QPushButton>(spareCard, QStringLiteral("removeScaleButton"));
    remove->setFocus(Qt::TabFocusReason);
    // The key press removes the scale directly; a confirmation would leave the waits below
    // unfulfilled.
    QTest::keyClick(remove, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shownTimes("Weighing scale removed") == 1; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cardTitles("savedScaleCard").size() == 2; }));
    // The row is gone from the table too, not just the card from the page.
    EXPECT_EQ(stored().size(), 2u);
    settle(100);
    // Checked again at the end, because a later change could have repeated an earlier message
    // after its own check had passed.
    for (const char* m : {"Weighing scale updated", "Default weighing scale updated", "Weighing scale removed"}) {
        EXPECT_EQ(shownTimes(QString::fromLatin1(m)), 1) << m;
    }
    shoot("weighing_scale_settings_after_changes_1280.png");
}

TEST_F(WeighingScaleSettingsTest, TheNarrowWindowShowsThePageWhole) {
    zt_core::WeighingScale counter = usbFound();
    counter.displayName = QStringLiteral("Counter scale");
    counter.isDefault = true;
    // One scale is saved and another can be found, so both lists have a card in the narrow window.
    zt_testing::await(saved->saveScale(counter));
    bluetooth->discovered = {bluetoothFound()};
    // Narrower than the usual 1280, while the side page still asks for a width of 500.
    openPage(800);
    discover();
    // cardOf accepts visible cards only, so this also shows that the found card is not hidden at
    // this width.
    ASSERT_NE(cardOf("discoveredScaleCard", bluetoothFound().id), nullptr);
    shoot("weighing_scale_settings_800.png");
}
