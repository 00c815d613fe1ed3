/*
 * Opens the payment device page over a stored set of configurations, edits and saves it by keys
 * and clicks, and checks three sides of each save: what the page shows, what the simulated back
 * office was sent, and which rows stay active in the database. Rows have to be stored before the
 * page opens, because the page fills its form from them while loading. The simulator's faults and
 * request log are reset between steps so that each expectation speaks of one save. The last test
 * needs no page and checks the request body and the mode labels directly.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/settings/payment_device/network_device_payment_config_page.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/payment/payment_type_tile.h"

using namespace rodi;

namespace {

// One pattern serves both the faults and the request log, so a planted answer and the counted
// requests concern the same endpoint.
const QString kMapping = QStringLiteral("v1/merchant/*/mapNetworkDevicePaymentConfiguration");

}  // namespace

// The payment device mapping of a network-flavour till against the simulator
// on loopback, over a real SQLite file, driven by keys and clicks.
class PaymentDeviceSettingsTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        setRodiHooks();
        signIn(true);
    }
    // Returns null when the page does not show, which is why callers assert on the pointer.
    // Otherwise it waits for the loaded state first, since before that the fields and tiles need
    // not reflect the stored rows.
    NetworkDevicePaymentConfigPage* openPage(int width = 1280) {
        QWidget* host = saleHostPage(width, 800);
        zt_logging::runGuarded(NetworkDevicePaymentConfigPage::withBlocProvider(host), QStringLiteral("PaymentDeviceTest"));
        auto* page = shown<NetworkDevicePaymentConfigPage>("networkDevicePaymentConfigPage");
        if (page) {
            zt_testing::spinUntil(
                [&] { return std::holds_alternative<NetworkDevicePaymentConfigLoaded>(page->cubit().state()); });
        }
        return page;
    }
    // Reads the database through the repository, not the page, so it tells what a save or a
    // download really left behind. Inactive rows are dropped here.
    static std::vector<zt_core::PaymentConfigurations> activeConfigs() {
        std::vector<zt_core::PaymentConfigurations> out;
        for (auto& c : zt_testing::await(use<zt_data_source::PaymentAndAccountRepository>()->getAllPaymentConfigsFromDb())) {
            if (c.isActive) out.push_back(c);
        }
        return out;
    }
    // Writes each active row as mode=MID/TID, for example "PAYMENT_UPI=M-200/T-9", so a whole set
    // compares as one list. An absent id becomes an empty string, and the order is that of the
    // repository's answer.
    static QStringList activeModes() {
        QStringList out;
        for (const auto& c : activeConfigs()) out << c.paymentMode + "=" + c.aggregatorID.value_or("") + "/" + c.aggregatorID2.value_or("");
        return out;
    }
    // Matches on the mode key and not on the title, which is a shortened label. The result is null
    // for a mode without a tile, such as PAYMENT_CASH.
    static zt_widgets::PaymentTypeTile* tileOf(NetworkDevicePaymentConfigPage* page, const char* mode) {
        for (auto* tile : page->modeTiles()) {
            if (tile->property("modeKey").toString() == QLatin1String(mode)) return tile;
        }
        return nullptr;
    }
    // Types through key events, as a cashier would, instead of calling setText, which does not
    // emit textEdited. Selecting everything and pressing Backspace first keeps the new text from
    // being added to the old.
    static void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Takes the rows as JSON in the shape the DTO reads, and returns once the repository has
    // finished the insert, so a page opened next finds them.
    void storeConfigs(const zt_core::Json& list) {
        std::vector<zt_core::PaymentConfigDTO> rows;
        for (const auto& j : list) rows.push_back(zt_core::PaymentConfigDTO::fromJson(j));
        zt_testing::await(use<zt_data_source::PaymentAndAccountRepository>()->insertPaymentConfigs(rows));
    }
};

TEST_F(PaymentDeviceSettingsTest, AManagerMapsTheStoresDeviceByMidTidAndModesAndTheDownloadAgrees) {
    // The stored terminal and a cash mode the page offers no tile for.
    storeConfigs(zt_core::Json::array(
        {{{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"aggregatorID", "MID-OLD"}, {"aggregatorID2", "TID-OLD"}, {"isActive", true}},
         {{"ID", 2}, {"storeID", 11}, {"paymentMode", "PAYMENT_CASH"}, {"aggregatorID", "MID-OTHER"}, {"aggregatorID2", "TID-OTHER"}, {"isActive", true}}}));
    NetworkDevicePaymentConfigPage* page = openPage(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->midField()->text(), "MID-OLD") << "the first configuration read";
    EXPECT_EQ(page->tidField()->text(), "TID-OLD");
    // Cash is selected although it has no tile. The selection comes from the stored rows, so a
    // mode the page cannot show is still carried into the next save.
    EXPECT_EQ(page->selectedModes(), (QStringList{"PAYMENT_CARD", "PAYMENT_CASH"}));
    QStringList labels;
    for (auto* tile : page->modeTiles()) labels << tile->title();
    EXPECT_EQ(labels, (QStringList{"AANI PAY", "NPCI", "UPI", "ALIPAY", "CARD", "WECHAT"}));
    EXPECT_EQ(NetworkDevicePaymentConfigPage::modeIcon("PAYMENT_WECHAT"), "assets/svg/wechatpay.svg");
    EXPECT_EQ(NetworkDevicePaymentConfigPage::modeIcon("PAYMENT_NPCI"), "assets/svg/npci.svg");
    EXPECT_EQ(NetworkDevicePaymentConfigPage::modeIcon("AANI_PAY"), "assets/svg/alipay.svg");
    shoot("settings_payment_device_1280.png");

    // Space on a focused tile chooses UPI; a click takes the card away.
    retype(page->midField(), QStringLiteral("  M-200 "));
    // The blanks typed around the MID above must be gone from the request: "  M-200 " is expected
    // there as "M-200".
    retype(page->tidField(), QStringLiteral("T-9"));
    tileOf(page, "PAYMENT_UPI")->setFocus();
    QTest::keyClick(tileOf(page, "PAYMENT_UPI"), Qt::Key_Space);
    QTest::mouseClick(tileOf(page, "PAYMENT_CARD"), Qt::LeftButton);
    // The card is gone, UPI is added at the end, and cash, which no tile could change, stays in
    // front.
    EXPECT_EQ(page->selectedModes(), (QStringList{"PAYMENT_CASH", "PAYMENT_UPI"}));

    // The delayed answer holds the page in its saving state long enough to observe the button text
    // and to try a second click.
    office->addFault(backoffice_sim::Fault::parse("POST " + kMapping + "=delay:400").value());
    office->clearRequests();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->saveButton()->text() == "Saving..."; }));
    EXPECT_FALSE(page->saveButton()->isEnabled());
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);  // a second tap sends nothing more
    shoot("settings_payment_device_saving.png", 0);
    // The page is looked up by name on every poll instead of through the page pointer, because the
    // object may be gone once the page has closed.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<NetworkDevicePaymentConfigPage>("networkDevicePaymentConfigPage", 50); }));
    EXPECT_TRUE(snackBars().contains("Mapped successfully"));
    const auto sent = office->requests("POST", kMapping);
    ASSERT_EQ(sent.size(), 1u);
    // The text is compared, so key order and value types count as well: the session's device id is
    // the string "7" but must be sent as the number 7.
    EXPECT_EQ(zt_core::Json::parse(sent[0].body.toStdString()).dump(),
              R"({"storeID":11,"deviceID":7,"MID":"M-200","TID":"T-9","paymentModes":["PAYMENT_CASH","PAYMENT_UPI"]})");
    // One transaction: the old rows inactive, the store's answer in their place.
    EXPECT_EQ(activeModes(), (QStringList{"PAYMENT_CASH=M-200/T-9", "PAYMENT_UPI=M-200/T-9"}));
    // The next download of the device's configurations says the same.
    office->clearFaults();
    // The step fetches from the simulator, so equal rows afterwards show that the back office kept
    // the same mapping as the local save.
    download<zt_sync::SyncPaymentConfig>();
    EXPECT_EQ(activeModes(), (QStringList{"PAYMENT_CASH=M-200/T-9", "PAYMENT_UPI=M-200/T-9"}));
}

TEST_F(PaymentDeviceSettingsTest, AnIncompleteFormARefusalAFaultAndAnEmptyAnswerEachSayWhatHappened) {
    storeConfigs(zt_core::Json::array(
        {{{"ID", 1}, {"storeID", 11}, {"paymentMode", "PAYMENT_CARD"}, {"aggregatorID", "MID-1"}, {"aggregatorID2", "TID-1"}, {"isActive", true}}}));
    // A snapshot taken before any save; every failed or empty answer below is measured against it.
    const QStringList stored = activeModes();
    NetworkDevicePaymentConfigPage* page = openPage(800);
    ASSERT_NE(page, nullptr);

    // No mode: the warning, nothing sent.
    office->clearRequests();
    // The card is the one stored mode, so this click leaves the selection empty while both ids are
    // still filled.
    QTest::mouseClick(tileOf(page, "PAYMENT_CARD"), Qt::LeftButton);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Please fill all fields and select at least one mode"); }));
    // The second click selects the card again, so the next save is incomplete for a single reason,
    // the TID.
    QTest::mouseClick(tileOf(page, "PAYMENT_CARD"), Qt::LeftButton);
    // Three blanks count as an empty field, because the ids are trimmed.
    retype(page->tidField(), QStringLiteral("   "));
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    // The log was cleared before the first attempt, so this covers both incomplete saves, the one
    // without a mode and the one without a TID.
    EXPECT_TRUE(office->requests("POST", kMapping).empty());
    retype(page->tidField(), QStringLiteral("TID-1"));

    // Both answers have HTTP status 200, so the outcome hangs on the body's status flag. The row
    // that closes the page must stay last, because the loop goes on using the same page pointer.
    const struct {
        const char* name;
        int status;
        const char* body;
        const char* alert;
        bool closes;
    } answers[] = {
        {"refused", 200, R"({"status":false,"data":[]})", "Mapping failed", false},
        {"accepted without configurations", 200, R"({"status":true,"data":[]})", "Mapped successfully", true},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.name);
        // The previous row's answer has to go first, or two planted answers would compete for the
        // same request.
        office->clearFaults();
        office->addFault(backoffice_sim::Fault::answer("POST", kMapping, a.status, a.body));
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(a.alert); }, 5000))
            << snackBars().join(" | ").toStdString();
        // This holds for the accepted answer too: with no configurations in its data there is
        // nothing to put in place of the old rows, so they are kept.
        EXPECT_EQ(activeModes(), stored) << "the stored configurations stay";
        if (a.closes) {
            EXPECT_TRUE(zt_testing::spinUntil([&] { return !shown<NetworkDevicePaymentConfigPage>("networkDevicePaymentConfigPage", 50); }));
        } else {
            EXPECT_EQ(page->saveButton()->text(), "Save");
            EXPECT_EQ(page->midField()->text(), "MID-1") << "the form stays as filled";
            shoot("settings_payment_device_refused_800.png");
        }
    }

    // A server fault: its text; no chain: said before anything is sent.
    page = openPage(800);
    // The last answer closed the earlier page, so the pointer now refers to a newly opened one.
    ASSERT_NE(page, nullptr);
    office->clearFaults();
    office->addFault(backoffice_sim::Fault::parse("POST " + kMapping + "=status:503").value());
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->saveButton()->text() == "Save"; }));
    // This points into the cubit's current state, so the message has to be read before the next
    // save replaces that state.
    const auto* error = std::get_if<NetworkDevicePaymentConfigError>(&page->cubit().state());
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->message.isEmpty());
    EXPECT_TRUE(snackBars().contains(error->message));
    EXPECT_EQ(activeModes(), stored);
    office->clearRequests();
    // With the session reset there is no chain id to build the request path from. The planted 503
    // is still in place, so the different message also shows that the request was not reached.
    zt_auth::SessionManager::instance().reset();
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("Chain ID not found"); }));
    EXPECT_TRUE(office->requests("POST", kMapping).empty());
}

// The body's ids: a device id that is no whole number and a missing store are left out.
TEST(NetworkDeviceMapping, TheRequestLeavesOutWhatTheSessionLacks) {
    // An id that is absent or unusable drops its key altogether instead of sending null or zero.
    // "12a" is not a whole number, so deviceID is missing from the second row, and an empty mode
    // list leaves out paymentModes.
    const struct {
        std::optional<qint64> store;
        std::optional<QString> device;
        QStringList modes;
        const char* json;
    } cases[] = {
        {11, QStringLiteral("7"), {"PAYMENT_UPI"}, R"({"storeID":11,"deviceID":7,"MID":"M","TID":"T","paymentModes":["PAYMENT_UPI"]})"},
        {11, QStringLiteral("12a"), {"PAYMENT_UPI"}, R"({"storeID":11,"MID":"M","TID":"T","paymentModes":["PAYMENT_UPI"]})"},
        {std::nullopt, std::nullopt, {}, R"({"MID":"M","TID":"T"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The ids are passed with blanks around them, " M " and "T ", and must come out as "M" and
        // "T" in every row.
        EXPECT_EQ(networkDeviceMappingRequest(c.store, c.device, QStringLiteral(" M "), QStringLiteral("T "), c.modes).toJson().dump(),
                  c.json);
    }
    // The label drops a leading "PAYMENT_" and turns underscores into blanks, so a key without
    // that prefix keeps its first word.
    EXPECT_EQ(networkDeviceModeLabel("AANI_PAY"), "AANI PAY");
    EXPECT_EQ(networkDeviceModeLabel("PAYMENT_WECHAT"), "WECHAT");
}
