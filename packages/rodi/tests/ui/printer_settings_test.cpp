/*
 * Exercises the printer settings from the form's plain rules up to whole user journeys, with the
 * add and edit page, the settings list, a simulated back office, a real SQLite table and a printer
 * that records bytes on loopback. The fixture signs in, starts that printer and hands a platform
 * of fakes to the add page before each test. A journey then taps widgets by object name, waits on
 * the event loop until the screen, the request or the table shows the expected state, and compares
 * the sides. Tests create their starting printers at the back office first and locally second, so
 * both share one id. Faults, delays and SQL triggers are put in just before the action they should
 * hit and removed afterwards.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/settings/printer/add_printer_page.h"
#include "rodi/app/ui/settings/printer/printer_setting_page.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/settings/printer/printer_form_rules.h"
#include "rodi/domain/settings/printer/printer_settings_cubits.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tillprint/transport/bluetooth_printer.h"
#include "tillprint/transport/raw_print_queue.h"
#include "tools/backoffice_sim/core/faults.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "use_cases_fixture.h"
#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/utils/ipv4_address.h"
#include "zt_testing/printer/loopback_address_source.h"
#include "zt_widgets/buttons/buttons.h"

using namespace rodi;

namespace {

// The text of the shown label of that name once it reads `expected`, or the
// last one seen: a label made in a redraw shows with the next turn of the
// event loop, and the one it replaces may still be on screen until then.
QString shownLabelText(QWidget* in, const QString& name, const QString& expected) {
    // This placeholder comes back when no visible label of that name turned up during the wait.
    // Otherwise the last visible text is returned, even when it differs from what was expected, so
    // the caller's comparison prints what was really on screen instead of a bare timeout.
    QString seen = QStringLiteral("(none shown)");
    // The labels are looked up again on each turn of the wait, because a redraw may replace the
    // widget and a pointer kept from an earlier turn could then be stale.
    zt_testing::spinUntil([&] {
        for (QLabel* label : in->findChildren<QLabel*>(name)) {
            if (!label->isVisible()) continue;
            seen = label->text();
            if (seen == expected) return true;
        }
        return false;
    });
    return seen;
}


// The system's printer queue, played: the installed printers are the test's.
class PrinterSettingsQueue : public tillprint::RawPrintQueue {
public:
    // Empty unless a test fills it, so USB discovery finds nothing by default.
    std::vector<Printer> installed;
    QCoro::Task<std::vector<Printer>> printers() override {
        std::vector<Printer> listed = installed;
        co_return listed;
    }
    // No queue opens and raw bytes are dropped, so a USB printer can be found, chosen and saved in
    // these tests but nothing can be printed on it. Printing is checked over Wi-Fi against the
    // loopback printer.
    QCoro::Task<bool> open(QString) override { co_return false; }
    QCoro::Task<void> sendRaw(QString, QByteArray) override { co_return; }
};

// A Bluetooth radio whose state follows its device list: it counts as on exactly while at least
// one device is paired. Leaving the list empty is therefore how a test plays Bluetooth being
// switched off. Connecting and writing fail, so the fake serves discovery alone.
class PrinterSettingsBluetooth : public tillprint::BluetoothLink {
public:
    std::vector<PairedDevice> paired;
    QCoro::Task<bool> isOn() override { co_return !paired.empty(); }
    QCoro::Task<std::vector<PairedDevice>> pairedDevices() override {
        std::vector<PairedDevice> listed = paired;
        co_return listed;
    }
    QCoro::Task<bool> connect(QString) override { co_return false; }
    QCoro::Task<bool> connectionStatus() override { co_return false; }
    QCoro::Task<bool> writeBytes(QByteArray) override { co_return false; }
    QCoro::Task<bool> disconnect() override { co_return true; }
};

// One marker line, as the receipt of the test.
class PrinterSettingsMarker : public tillprint::PrintReceiptStrategy {
public:
    // Sends a single plain text line followed by a cut. The line is distinctive, so a test can
    // look for it in the decoded bytes and tell this receipt from the page's own test print, which
    // carries other words.
    QCoro::Task<void> print(tillprint::PosPrinter& printer) override {
        tillprint::PrintData data;
        data.sections.push_back(tillprint::PrintText{QStringLiteral("RECEIPT 7001"), tillprint::PrintStyles::plainFontA()});
        data.cutPaper = true;
        co_await printer.print(std::move(data));
    }
};

// Leaving the address out gives a device with no address at all, which is how a USB printer
// appears here. That is a different input from a blank address, and the form rules are tested with
// both.
zt_core::PrinterDevice printerDevice(const QString& name, std::optional<QString> address = std::nullopt) {
    zt_core::PrinterDevice device;
    device.name = name;
    device.address = std::move(address);
    return device;
}

}  // namespace

// The printer pages on the signed-in terminal 7, the back office simulated on
// loopback, the printers table in a real SQLite file, discovery over fakes
// and a loopback address source that finds the loopback printer.
class PrinterSettingsTest : public UseCaseTest {
protected:
    // The order matters. The session must exist before the download that runs under it, and the
    // loopback printer must be listening before its port is copied into the platform. The add page
    // gets the platform last, once its queue, Bluetooth link, port and address source are filled
    // in.
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        signIn(true);
        download<zt_sync::SyncPrinterConfiguration>();
        // Port 0 lets the system pick a free port, so test runs side by side do not collide. The
        // real number is known after start, which is why the platform's Wi-Fi port is read from
        // the printer further down and not written as a constant.
        printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        QString error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to search for a printer that is not listening. The socket's own error text is printed
        // with it.
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
        platform.rawQueue = queue;
        platform.bluetooth = bluetooth;
        platform.wifi.port = printer->port();
        platform.wifi.localAddresses = std::make_shared<zt_testing::LoopbackAddressSource>();
        AddPrinterPage::setDevicePlatform(platform);
    }
    void TearDown() override {
        // The platform is set through a static call and so outlives the test. Putting back an
        // empty one keeps the next test in the same process from seeing this test's fakes and
        // port. The printer is released last, after the base class has taken its part down; a test
        // may already have released it, and resetting an empty pointer does nothing.
        AddPrinterPage::setDevicePlatform({});
        UseCaseTest::TearDown();
        printer.reset();
    }

    // The settings page through its route, on a root with the app-wide printer list.
    PrinterSettingPage* openSettings(int width = 1280) {
        // Builds the scope with the two root state holders, goes to the printer route and returns
        // once the list has loaded. The width decides how the add page will later open: 1280 gives
        // a side sheet, 560 a full page. The use cases are fetched inside the factory, thus when
        // the holder is made and not when the route is set up.
        rodi::RodiRouter* router = rodi::rodiRouter();
        showScope({zt_app_shell::ztBlocFactory<zt_auth::OpenShiftCubit>([] { return new zt_auth::OpenShiftCubit(); }),
                   zt_app_shell::ztBlocFactory<GetPrinterCubit>([] {
                       return new GetPrinterCubit(use<PrinterUseCase>(), use<ReceiptSettingUseCase>());
                   })},
                  [router](zt_app_shell::AppScope& s) { return router->buildRootNavigator(s); }, width, 800);
        router->go(QStringLiteral("/settings/printer"));
        auto* page = qobject_cast<PrinterSettingPage*>(topPage());
        // The non-fatal check is needed because a fatal one cannot be used in a function that
        // returns a value. When the route shows another page the cast gives null, the wait is
        // skipped and the caller receives null.
        EXPECT_NE(page, nullptr);
        if (page) {
            // The cards are drawn from a loaded result, so reading names before this state could
            // see an empty screen. A load that ends in an error does not satisfy the wait and
            // shows up here as a failed expectation.
            EXPECT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<GetPrinterResult>(page->printers()->state()); }));
        }
        settle();
        return page;
    }
    AddPrinterPage* addPage() { return shown<AddPrinterPage>("addPrinterPage"); }
    // Names come in the order of the widget tree, and hidden labels are passed over because a card
    // being replaced may still exist for a moment. Tests that care about which cards exist and not
    // about their order sort both sides first.
    QStringList cardNames() {
        QStringList names;
        for (auto* label : scope->findChildren<QLabel*>(QStringLiteral("printerCardName"))) {
            if (label->isVisible()) names << label->text();
        }
        return names;
    }
    // Returns the widget that directly holds the name label, which is both the tappable card and
    // the place to look for its delete button. The first visible match wins, so tests give their
    // printers distinct names. No match gives null, which tap reports as a failure.
    QWidget* cardOf(const QString& name) {
        for (auto* label : scope->findChildren<QLabel*>(QStringLiteral("printerCardName"))) {
            if (label->isVisible() && label->text() == name) return label->parentWidget();
        }
        return nullptr;
    }
    // The fatal check leaves this helper but not the test that called it, so a test carries on
    // after tapping a missing widget. Callers that depend on the tap assert the widget or the
    // outcome themselves. Processing events afterwards lets what the click queued run before the
    // next line.
    void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QCoreApplication::processEvents();
    }
    // The two buttons are told apart by different marks: the confirming one by its role property,
    // the cancelling one by its object name. Null means that the dialog is not on screen yet, so
    // callers poll this function after the tap that opens it.
    QPushButton* dialogButton(bool confirm) {
        for (auto* b : scope->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            if (confirm ? b->property("ztRole") == QStringLiteral("confirmConfirm") : b->objectName() == "confirmCancel") return b;
        }
        return nullptr;
    }
    // The connection buttons share one object name, so the type property is what separates them.
    // The value is the one the form stores, such as Wifi or USB, and not a label text.
    QPushButton* connectionButton(AddPrinterPage* page, const QString& type) {
        for (auto* b : page->findChildren<QPushButton*>(QStringLiteral("printerConnectionButton"))) {
            if (b->isVisible() && b->property("connectionType") == type) return b;
        }
        return nullptr;
    }
    // Selects by the item's data, not its visible text. Setting the index from code does not emit
    // activated, which Qt keeps for a choice made by the user, so the signal is sent by hand to
    // make the page react as it would to a cashier.
    void chooseModel(AddPrinterPage* page, const QString& model) {
        auto* box = child<QComboBox>(page, QStringLiteral("printerModelBox"));
        ASSERT_NE(box, nullptr);
        const int at = box->findData(model);
        box->setCurrentIndex(at);
        emit box->activated(at);
    }
    // Clicks the visible radio button with that text inside one named group. It returns right
    // after the click and a short settle, because the click may redraw the form and the list of
    // buttons collected before it should not be walked any further.
    void choose(AddPrinterPage* page, const char* group, const QString& text) {
        for (auto* radio : page->findChildren<QRadioButton*>(QString::fromLatin1(group))) {
            if (radio->isVisible() && radio->text() == text) {
                radio->click();
                settle(20);
                return;
            }
        }
        // This records a failure without stopping the test, so later lines still run with the old
        // choice in place.
        ADD_FAILURE() << "no choice " << text.toStdString();
    }
    // Whether a connection to the loopback printer carried that line.
    bool printed(const QString& line) { return printedOn(*printer, line); }
    // Each connection is decoded on its own and the line must match whole, not as part of a longer
    // one. A connection that carried no bytes, such as a discovery probe, adds no lines. The
    // printer is a parameter so that a test with two listeners can show which of them was reached.
    static bool printedOn(const backoffice_sim::LoopbackPrinter& on, const QString& line) {
        for (const auto& c : on.connections()) {
            if (backoffice_sim::EscPosDecoder::decode(c.bytes).textLines().contains(line)) return true;
        }
        return false;
    }
    // The receipt "RECEIPT 7001" through the print helper, on the one stored
    // printer of the settings page's list.
    void printReceiptOnTheOnePrinter() {
        // The settings page must be on top when this is called, since its list is what the print
        // helper reads; the add page has to be gone first. The list must also yield exactly one
        // printer. Using the page's own holder instead of a fresh one checks that the list the
        // page shows is good enough to print from.
        GetPrinterCubit* printers = qobject_cast<PrinterSettingPage*>(topPage())->printers();
        PrintHelperOptions options;
        options.platform = platform;
        const auto fetched = zt_testing::await(PrintHelper(*printers, options).getPrinter());
        ASSERT_TRUE(fetched.success) << fetched.message.value_or(QString()).toStdString();
        ASSERT_EQ(fetched.printers.size(), 1u);
        PrinterSettingsMarker receipt;
        EXPECT_TRUE(zt_testing::await(fetched.printers[0]->print(receipt)));
    }
    // A column of the printer's row as the SQLite file holds it.
    static std::string storedColumn(qint64 printerId, const std::string& column) {
        // Reads the text as the file holds it, without the use case in between. That matters
        // because reading through the use case already turns addresses into their decimal form and
        // would hide what was really stored. A column name cannot be bound in SQL and is joined
        // into the statement from the tests' fixed names, while the id is bound. A missing row
        // gives a marker text instead of an error.
        return zt_testing::await(database()->run([printerId, column](SQLite::Database& db) {
            SQLite::Statement query(db, "SELECT " + column + " FROM printers WHERE printer_i_d = ?");
            query.bind(1, static_cast<int64_t>(printerId));
            return query.executeStep() ? query.getColumn(0).getString() : std::string("<no row>");
        }));
    }
    // Not loading is also the state before any discovery has begun, so this means something after
    // the tap that starts one. Loading begins within that tap. Where a page starts discovery while
    // opening, the wait can also ask for the loaded state.
    bool discoveryDone(AddPrinterPage* page) { return !page->deviceLoaderCubit().isLoading(); }
    // The add page opened by its button, with that name, model "Other" and
    // the loopback printer found by Wi-Fi discovery chosen; none if it fails.
    AddPrinterPage* newPrinterOnTheLoopback(const QString& name) {
        // Stops at the point where the page could be saved: name, model, connection and device are
        // chosen and nothing is sent yet. Tests use this gap to add a fault, a delay or a trigger
        // that should strike the save and not the discovery.
        tap(shown<QPushButton>("addPrinterButton"));
        AddPrinterPage* page = addPage();
        if (!page) return nullptr;
        QTest::keyClicks(child<QLineEdit>(page, QStringLiteral("printerNameInput")), name);
        chooseModel(page, QStringLiteral("Other"));
        tap(connectionButton(page, QStringLiteral("Wifi")));
        // The loader can finish before the page has redrawn, so both the end of loading and the
        // presence of the device box are awaited. Looking up the box right after loading could
        // give null.
        if (!zt_testing::spinUntil([&] { return discoveryDone(page) &&
                                                child<QComboBox>(page, QStringLiteral("printerDeviceBox")) != nullptr; }, 30000)) {
            return nullptr;
        }
        auto* devices = child<QComboBox>(page, QStringLiteral("printerDeviceBox"));
        // A missing device gives -1. Selecting that would clear the box and let the caller go on
        // without a device, so the helper returns null instead and the caller's assertion stops
        // the test.
        const int found = devices->findText(QStringLiteral("127.0.0.1"));
        if (found < 0) return nullptr;
        devices->setCurrentIndex(found);
        emit devices->activated(found);
        settle();
        return page;
    }
    // True as soon as the snack bar texts contain this one, however often it was said. It waits
    // because most messages come after an answer from the back office.
    bool saidOnce(const QString& text) { return zt_testing::spinUntil([&] { return snackBars().contains(text); }); }
    // The printers the back office holds for terminal 7, as JSON.
    zt_core::Json officePrinters() { return zt_core::Json(office->state().printersByDevice[QStringLiteral("7")]); }
    // Parses the newest request to that route, or gives a null value when there was none. Tests
    // that first clear the recorded requests use the null to wait until the request they caused
    // has gone out.
    zt_core::Json lastBody(const QString& route) {
        const auto calls = office->requests("POST", QStringLiteral("v1/merchant/*/") + route);
        return calls.empty() ? zt_core::Json() : zt_core::parseJsonText(calls.back().body.toStdString());
    }
    // A failed read holds another alternative of the result, and taking the wrong one throws. A
    // broken table therefore ends the test with an error and cannot pass for an empty list.
    std::vector<zt_core::PrinterData> localPrinters() {
        auto all = zt_testing::await(use<PrinterUseCase>()->getAllPrinter());
        return std::get<zt_core::Result<std::vector<zt_core::PrinterData>>>(all).data;
    }
    // A printer the back office and the local table both hold, as the page stores one.
    static zt_core::PrinterRequest printerRequestFor(const QString& name, const QString& type = QStringLiteral("Receipt"),
                                                     std::optional<qint64> id = std::nullopt) {
        // The form values run through printerRequestOf, so the stored text has the same shape as
        // one made from the page, including the device description. Name and address of the device
        // are both the loopback address.
        PrinterFormValues form{name, QStringLiteral("Other"), QStringLiteral("Wifi"), QStringLiteral("80"), type,
                               std::nullopt, printerDevice(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"))};
        // These are the values the requests of this session carry: user 2, terminal 7 and store
        // 11, with no time zone given. Without an id the request is a create, with one it is an
        // edit of that printer.
        return printerRequestOf(form, {QStringLiteral("2"), QStringLiteral("7"), 11, std::nullopt,
                                       QDateTime::currentDateTime()}, id);
    }
    qint64 storedPrinter(const QString& name, const QString& type = QStringLiteral("Receipt")) {
        // The create goes to the simulated back office first, because the local row needs the id
        // it answers with. The same request and that answer then make the row. Afterwards both
        // sides hold the printer, and the returned id addresses it on either of them.
        const auto request = printerRequestFor(name, type);
        auto answer = zt_testing::await(use<PrinterUseCase>()->callAddPrinterApi(request));
        const auto response = std::get<zt_core::Result<zt_core::PrinterResponse>>(answer).data;
        zt_testing::await(use<PrinterUseCase>()->insertPrinter(zt_core::PrinterData::afterCreate(request, response)));
        return response.printerID;
    }

    // May be empty during a test: releasing it is how a test makes the port stop answering.
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;
    // The platform shares this object and the Bluetooth one below, so a test can change the
    // installed or paired devices after SetUp and the next discovery sees the change.
    std::shared_ptr<PrinterSettingsQueue> queue = std::make_shared<PrinterSettingsQueue>();
    std::shared_ptr<PrinterSettingsBluetooth> bluetooth = std::make_shared<PrinterSettingsBluetooth>();
    // Kept as a member because the add page and the print helper must work with the same port and
    // fakes. A test that changes it has to hand it to the page again.
    tillprint::PrinterPlatform platform;
};

// ---- the rules of the form ----

TEST(PrinterFormRules, TypedAddressesPassOnlyAsFourPartsOfZeroTo255) {
    // Spaces around the address are trimmed and leading zeros are allowed, so the first case
    // passes although its parts are written with three digits. The limits sit at 255 and 256, and
    // the part count is tried with three, five and an empty middle part. This table asks only
    // whether an address passes; its normalised spelling is checked by the page tests.
    const std::vector<std::pair<const char*, bool>> cases{
        {"192.168.001.010", true}, {" 10.0.0.7 ", true}, {"0.0.0.0", true}, {"255.255.255.255", true},
        {"192.168.1", false},      {"192.168.1.256", false}, {"1..2.3", false}, {"1234.1.1.1", false},
        {"1.2.3.4.5", false},      {"+1.2.3.4", false},  // a sign is no digit
        {"a.b.c.d", false},        {"", false}};
    for (const auto& [text, valid] : cases) EXPECT_EQ(zt_core::normalizedIpv4Address(QString::fromLatin1(text)).has_value(), valid) << text;
}

TEST(PrinterFormRules, FoundDevicesRepeatByAddressElseByName) {
    const auto kept = distinctPrinterDevices({printerDevice("A", QStringLiteral("10.0.0.5")),
                                              printerDevice("B", QStringLiteral("10.0.0.5")),  // same address
                                              printerDevice("A", QStringLiteral("10.0.0.6")),  // same name, other address
                                              printerDevice("POS-80"), printerDevice("POS-80"),  // no address: the name
                                              printerDevice("POS-80", QStringLiteral(" "))});
    QStringList seen;
    // A device without an address is written with a dash, which also shows which of the equal ones
    // survived: the first, with no address, and not the last, whose blank would have been printed.
    for (const auto& d : kept) seen << d.name + QLatin1Char('@') + d.address.value_or(QStringLiteral("-"));
    EXPECT_EQ(seen, (QStringList{"A@10.0.0.5", "A@10.0.0.6", "POS-80@-"}));
}

TEST(PrinterFormRules, TheChosenDeviceIsMatchedAgainstAFreshList) {
    // Both entries have an address, so the cases below can show when the address decides and when
    // the rule falls back to the name.
    const std::vector<zt_core::PrinterDevice> listed{printerDevice("Kitchen", QStringLiteral("10.0.0.9")),
                                                     printerDevice("Counter", QStringLiteral("10.0.0.5"))};
    struct Case {
        const char* why;
        std::optional<zt_core::PrinterDevice> chosen;
        bool typed;
        std::vector<zt_core::PrinterDevice> list;
        std::optional<QString> expectedName;
    };
    const std::vector<Case> cases{
        {"by trimmed address", printerDevice("old", QStringLiteral(" 10.0.0.5 ")), false, listed, QStringLiteral("Counter")},
        {"by name when the address is null", printerDevice("Kitchen", QStringLiteral("null")), false, listed, QStringLiteral("Kitchen")},
        {"nothing matches: cleared", printerDevice("Bar", QStringLiteral("10.0.0.77")), false, listed, std::nullopt},
        {"an empty list keeps it", printerDevice("Bar", QStringLiteral("10.0.0.77")), false, {}, QStringLiteral("Bar")},
        {"a typed IP keeps it", printerDevice("10.0.0.77", QStringLiteral("10.0.0.77")), true, listed, QStringLiteral("10.0.0.77")},
    };
    for (const auto& c : cases) {
        const auto matched = rematchPrinterDevice(c.chosen, c.typed, c.list);
        EXPECT_EQ(matched ? std::optional<QString>(matched->name) : std::nullopt, c.expectedName) << c.why;
    }
}

TEST(PrinterFormRules, TheRequestCarriesTheDeviceAndTheAddressOnlyWhereItBelongs) {
    struct Case {
        const char* connection;
        std::optional<QString> address;
        QString macAddress;
    };
    // The moment is fixed so that the creation time can be compared as text: five past nine
    // becomes 09:05:01 with two digits in each part. Naming a time zone does not shift that
    // wall-clock time.
    const PrinterRequestSession who{QStringLiteral("2"), QStringLiteral("7"), 11, QStringLiteral("Asia/Kolkata"),
                                    QDateTime(QDate(2026, 12, 18), QTime(9, 5, 1))};
    // Three connections with three address rules: a network address, no address and a Bluetooth
    // address. Only the Bluetooth one is copied to the MAC field. The IP field stays empty in all
    // three, even for Wi-Fi, where the address travels inside the device description.
    for (const auto& c : std::vector<Case>{{"Wifi", QStringLiteral("192.168.0.239"), QString()},
                                           {"USB", std::nullopt, QString()},
                                           {"Bluetooth", QStringLiteral("00:11:22:33:44:55"), QStringLiteral("00:11:22:33:44:55")}}) {
        // The blanks around the name are there on purpose, since the request must carry it
        // trimmed.
        const PrinterFormValues form{QStringLiteral("  Kitchen 1 "), QStringLiteral("Other"), QString::fromLatin1(c.connection),
                                     QStringLiteral("80"), QStringLiteral("Kitchen"), 1,
                                     printerDevice(QStringLiteral("Dev"), c.address)};
        const auto request = printerRequestOf(form, who);
        EXPECT_EQ(request.printerName, "Kitchen 1");
        EXPECT_EQ(request.macAddress, c.macAddress) << c.connection;
        EXPECT_EQ(request.ipAddress, "") << c.connection;
        EXPECT_EQ(request.printerType, "Kitchen");
        EXPECT_EQ(request.printerConfigID, 1);
        EXPECT_EQ(request.creationTimeLocal, "2026-12-18 09:05:01");
        EXPECT_FALSE(request.printerID.has_value());
        // The device travels as JSON text inside the request and has to be parsed on its own. It
        // repeats the printer type as printType. The address check accepts both a null and an
        // absent key for a device without one.
        const auto device = zt_core::parseJsonText(request.printerDeviceMeta.toStdString());
        EXPECT_EQ(device.value("printType", ""), "Kitchen") << c.connection;
        EXPECT_EQ(device.value("address", zt_core::Json()).is_null(), !c.address.has_value());
    }
    EXPECT_EQ(printerRequestOf({}, who, 42).printerID, 42) << "an edit names its printer";
}

TEST(PrinterFormRules, TheSearchLooksAtNameConnectionAndType) {
    zt_core::PrinterData p;
    p.printerName = QStringLiteral("Front Counter");
    p.connectionType = QStringLiteral("Wifi");
    p.printerType = QStringLiteral("Kitchen");
    // A blank search matches every printer, so clearing the field brings the full list back.
    // Otherwise the text is trimmed, compared without regard to case and may be any part of a
    // field, as with kitch for Kitchen.
    for (const char* hit : {"", "  ", "front", " COUNTER ", "wifi", "kitch"}) EXPECT_TRUE(printerMatchesSearch(p, QString::fromLatin1(hit))) << hit;
    for (const char* miss : {"usb", "receipt", "back"}) EXPECT_FALSE(printerMatchesSearch(p, QString::fromLatin1(miss))) << miss;
    // Valid JSON that is no object counts the same as text that is no JSON: there is no device. An
    // object with a name alone is enough, which is what a USB printer stores.
    EXPECT_FALSE(storedPrinterDevice(QStringLiteral("[1,2]")).has_value());
    EXPECT_FALSE(storedPrinterDevice(QStringLiteral("not json")).has_value());
    EXPECT_EQ(storedPrinterDevice(QStringLiteral(R"({"name":"POS-80"})"))->name, "POS-80");
}

// ---- the app-wide list ----

TEST_F(PrinterSettingsTest, TheListReadsBothTablesAndGivesItsOwnOutcome) {
    GetPrinterCubit printers(use<PrinterUseCase>(), use<ReceiptSettingUseCase>());
    auto empty = zt_testing::await(printers.getPrinters());
    ASSERT_TRUE(std::holds_alternative<GetPrinterResult>(empty));
    EXPECT_TRUE(std::get<GetPrinterResult>(empty).printers.empty());
    EXPECT_TRUE(std::get<GetPrinterResult>(empty).receiptSettings.empty());

    // An inactive printer is listed: printing is what skips it.
    storedPrinter(QStringLiteral("Counter"));
    // Set directly in SQL to change the one flag and leave the rest of the row as it was stored.
    sql("UPDATE printers SET is_active = 0");
    auto listed = zt_testing::await(printers.getPrinters());
    ASSERT_EQ(std::get<GetPrinterResult>(listed).printers.size(), 1u);
    EXPECT_FALSE(std::get<GetPrinterResult>(listed).printers[0].isActive);

    // A reset while a load runs: Initial at once, then that load's outcome,
    // which its caller is given whatever came after.
    auto running = printers.getPrinters();
    // The call comes with no turn of the event loop in between, so the load is still under way.
    // The checks below show that a reset does not cancel it: the state is Initial at once and
    // moves on to the result when the load ends.
    printers.reset();
    EXPECT_TRUE(std::holds_alternative<GetPrinterInitial>(printers.state()));
    auto outcome = zt_testing::await(std::move(running));
    EXPECT_TRUE(std::holds_alternative<GetPrinterResult>(outcome));
    EXPECT_TRUE(std::holds_alternative<GetPrinterResult>(printers.state()));

    // The settings read fails alone: its message.
    sql("ALTER TABLE receipt_entity RENAME TO receipt_entity_gone");
    // Renaming the table makes its query fail with an error that names the table, and the data can
    // be put back by renaming again. The table name in the message is what tells the two failing
    // reads apart.
    auto settingsFailed = zt_testing::await(printers.getPrinters());
    ASSERT_TRUE(std::holds_alternative<GetPrinterError>(settingsFailed));
    const QString settingsMessage = std::get<GetPrinterError>(settingsFailed).message;
    EXPECT_TRUE(settingsMessage.contains("receipt_entity")) << settingsMessage.toStdString();

    // Both fail: one error, the printers' message, and the receipt read still ran.
    sql("ALTER TABLE printers RENAME TO printers_gone");
    // Counting the changes shows that two failed reads are reported together. If each read
    // published its own error there would be three changes: the loading and two errors.
    int changes = 0;
    QObject::connect(&printers, &zt_core::StateNotifier::stateChanged, [&] { ++changes; });
    auto bothFailed = zt_testing::await(printers.getPrinters());
    ASSERT_TRUE(std::holds_alternative<GetPrinterError>(bothFailed));
    EXPECT_TRUE(std::get<GetPrinterError>(bothFailed).message.contains("printers")) << std::get<GetPrinterError>(bothFailed).message.toStdString();
    EXPECT_FALSE(std::get<GetPrinterError>(bothFailed).message.contains("receipt_entity"));
    EXPECT_EQ(changes, 2) << "loading, then one error";
    sql("ALTER TABLE printers_gone RENAME TO printers");
    sql("ALTER TABLE receipt_entity_gone RENAME TO receipt_entity");
}

// ---- the changes at the back office ----

TEST_F(PrinterSettingsTest, TheBackOfficeRefusesWhatItCannotTake) {
    AddUpdatePrinterCubit changes;
    zt_core::PrinterRequest orphan;
    orphan.printerName = QStringLiteral("No device");
    zt_testing::await(changes.callAddPrinterApi(orphan));
    ASSERT_TRUE(std::holds_alternative<AddPrinterError>(changes.state())) << "a create without deviceID";
    // Starts as the same incomplete request but names a terminal and an id that the back office
    // does not hold. The refusal therefore comes from the unknown printer and not from a missing
    // terminal.
    zt_core::PrinterRequest unknown = orphan;
    unknown.printerID = 999;
    unknown.deviceID = QStringLiteral("7");
    zt_testing::await(changes.callUpdatePrinterApi(unknown));
    ASSERT_TRUE(std::holds_alternative<UpdatePrinterError>(changes.state()));
    EXPECT_EQ(std::get<UpdatePrinterError>(changes.state()).message, "Printer not found");
    office->clearFindings();  // the two bodies were incomplete on purpose

    // A fault's answer passes the client with a status that is not true.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/createPrinter"), 200,
                                                   R"({"status":"no","printerID":0,"message":"Printer limit reached"})"));
    // Without the id the same request is a create again, and now it names its terminal, so the
    // answer is decided by the fault alone.
    unknown.printerID.reset();
    zt_testing::await(changes.callAddPrinterApi(unknown));
    // An answer that arrived is a result, even if it is a refusal. Code that uses this holder has
    // to look at the status in the response before it treats the printer as created.
    ASSERT_TRUE(std::holds_alternative<AddPrinterResult>(changes.state()));
    EXPECT_FALSE(std::get<AddPrinterResult>(changes.state()).response.status);
    EXPECT_TRUE(localPrinters().empty()) << "the holder never writes locally by itself";
    office->clearFindings();
}

// An edit the back office took for a printer no longer in the local table
// stored nothing here: it is a failure, never "updated successfully".
TEST_F(PrinterSettingsTest, AnEditThatChangesNoLocalRowFails) {
    const qint64 bar = storedPrinter(QStringLiteral("Bar"));
    // Removes the local row alone. The back office still holds the printer and accepts the edit,
    // so the failure can only come from the local half.
    sql("DELETE FROM printers");
    const auto request = printerRequestFor(QStringLiteral("Bar 2"), QStringLiteral("Receipt"), bar);
    AddUpdatePrinterCubit changes;
    // In SQL an update that matches no row is not an error. The holder has to notice by itself
    // that nothing changed, and the state checked below shows that it reports this as a failure
    // with its own message.
    zt_testing::await(changes.updatePrinterInDb(request));
    ASSERT_TRUE(std::holds_alternative<UpdatePrinterInDbError>(changes.state()));
    EXPECT_EQ(std::get<UpdatePrinterInDbError>(changes.state()).message,
              "The printer is not stored on this terminal: it was removed meanwhile.");
    zt_testing::await(changes.updatePrinter(request));
    EXPECT_TRUE(std::holds_alternative<UpdatePrinterInDbError>(changes.state())) << "the whole edit too";
    EXPECT_TRUE(localPrinters().empty());
    office->clearFindings();
}

// ---- the settings page ----

TEST_F(PrinterSettingsTest, AFreshTillShowsThatAPrinterIsNeededAndOffersToAddOne) {
    // An empty table is a loaded result with no printers, so the helper's wait ends normally and
    // the page can show its invitation to add one.
    openSettings();
    EXPECT_NE(shown<QLabel>("noPrinterTitle"), nullptr);
    EXPECT_EQ(shown<QLabel>("noPrinterTitle")->text(), "No printer has been added yet.");
    EXPECT_EQ(shown<QLabel>("noPrinterNote")->text(), "A printer is required before you can continue.");
    EXPECT_NE(shown<QPushButton>("addPrinterButton"), nullptr);
    shoot("printer_settings_empty_1280.png");
}

TEST_F(PrinterSettingsTest, DeletesAskFirstAndKeepThePrinterUntilBothSidesLetItGo) {
    const qint64 counter = storedPrinter(QStringLiteral("Counter"));
    storedPrinter(QStringLiteral("Kitchen"), QStringLiteral("Kitchen"));
    openSettings();
    ASSERT_EQ(cardNames(), (QStringList{"Counter", "Kitchen"}));
    // Looks the button up anew each time, because the cards are rebuilt when the list redraws and
    // a button kept from an earlier case could be gone.
    auto deleteOf = [&](const QString& name) { return child<QPushButton>(cardOf(name), QStringLiteral("printerDeleteButton")); };

    // Cancel leaves it.
    tap(deleteOf("Counter"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(false) != nullptr; }));
    EXPECT_EQ(shown<QLabel>("confirmTitle")->text(), "Delete Printer");
    EXPECT_EQ(shown<QLabel>("confirmMessage")->text(), "Are you sure you want to delete this printer?");
    shoot("printer_settings_delete_confirm.png");
    tap(dialogButton(false));
    settle();
    EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/deletePrinter")).empty());

    struct Case {
        const char* why;
        std::optional<backoffice_sim::Fault> fault;
        bool localFails;
        QString alert;
    };
    // An empty alert text means that some alert must appear, without fixing its words. The local
    // failure stands last on purpose: there the back office accepts the delete and drops the
    // printer, so a case after it would meet a different starting state.
    const std::vector<Case> cases{
        {"the back office fails", backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/deletePrinter=status:503")),
         false, QString()},
        {"the back office answers a status that is not true",
         backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/deletePrinter"), 200,
                                       R"({"status":"no","message":"Printer is in use"})"),
         false, QStringLiteral("Printer is in use")},
        {"accepted, the local delete fails", std::nullopt, true, QString()},
    };
    for (const auto& c : cases) {
        // The last case sets no fault and needs the back office to accept, so what the case before
        // it left behind has to go first.
        office->clearFaults();
        if (c.fault) office->addFault(*c.fault);
        // The trigger makes each delete on the table fail with this text while reads still work.
        // The page can therefore go on listing its cards, and the alert can be recognised by its
        // words.
        if (c.localFails) sql("CREATE TRIGGER keep_printers BEFORE DELETE ON printers BEGIN SELECT RAISE(ABORT, 'disk is read-only'); END");
        const int alertsBefore = static_cast<int>(snackBars().size());
        tap(deleteOf("Counter"));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(true) != nullptr; })) << c.why;
        tap(dialogButton(true));
        // Counting alerts, and not looking for a text, covers the cases whose wording is left
        // open. The count was taken before the delete button was tapped, so alerts of earlier
        // cases do not end the wait.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().size() > alertsBefore; })) << c.why;
        if (!c.alert.isEmpty()) {
            EXPECT_TRUE(snackBars().contains(c.alert)) << c.why;
        }
        if (c.localFails) {
            EXPECT_TRUE(snackBars().join("|").contains("read-only")) << snackBars().join("|").toStdString();
        }
        settle();
        EXPECT_EQ(cardNames(), (QStringList{"Counter", "Kitchen"})) << c.why;
        EXPECT_NE(deleteOf("Counter"), nullptr) << c.why << ": the card is tappable again";
        // Left in place, the trigger would also stop the successful delete at the end of this
        // test.
        if (c.localFails) sql("DROP TRIGGER keep_printers");
    }
    EXPECT_EQ(localPrinters().size(), 2u);

    // Accepted and removed: the list reloads without it. (The failed local
    // delete above already removed it at the back office; it was made again.)
    office->clearFaults();
    office->state().printersByDevice[QStringLiteral("7")].push_back({{"printerID", counter}, {"printerName", "Counter"}});
    tap(deleteOf("Counter"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(true) != nullptr; }));
    tap(dialogButton(true));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cardNames() == QStringList{"Kitchen"}; }));
    // The whole body is compared, so an extra or a missing key fails as well. The printer id goes
    // out as a number, while the user and the store go out as text.
    EXPECT_EQ(lastBody("deletePrinter").dump(), zt_core::Json({{"printerID", counter}, {"userID", "2"}, {"storeID", "11"}}).dump());
    EXPECT_EQ(localPrinters().size(), 1u);

    // The search filters the cards.
    auto* search = child<QLineEdit>(scope, QStringLiteral("printerSearchInput"));
    ASSERT_NE(search, nullptr);
    search->setFocus();
    // The remaining card is a Kitchen printer of type Kitchen on Wifi, and none of these fields
    // contains count, so the list must become empty.
    QTest::keyClicks(search, "count");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return cardNames().isEmpty(); }));
    EXPECT_EQ(search->text(), "count") << "the field outlives the redraws of the cards";
    // One backspace for each of the five letters, which empties the search and brings the card
    // back.
    for (int i = 0; i < 5; ++i) QTest::keyClick(search, Qt::Key_Backspace);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return cardNames() == QStringList{"Kitchen"}; }));
    office->clearFindings();
}

// Left while the back office is still answering, the delete still reaches
// the local table: a printer the back office no longer holds never prints.
TEST_F(PrinterSettingsTest, APrinterDeletedAtTheBackOfficeIsGoneHereWhateverThePageDid) {
    storedPrinter(QStringLiteral("Counter"));
    openSettings();
    ASSERT_EQ(cardNames(), QStringList{"Counter"});
    // The delay holds the answer back long enough for the test to leave the page while the request
    // is open. With an immediate answer the local delete could finish first and the test would
    // prove nothing.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/deletePrinter=delay:1500")));
    tap(child<QPushButton>(cardOf("Counter"), QStringLiteral("printerDeleteButton")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(true) != nullptr; }));
    tap(dialogButton(true));
    // The progress mark shows that the delete is under way before the back arrow is tapped. Going
    // back is allowed here, unlike on the add page, which stays until its save has ended.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QWidget>("printerDeleteProgress") != nullptr; }));
    tap(shown<QWidget>("appBarBack"));
    // The page is really destroyed, not just hidden. The local delete awaited next must therefore
    // be carried by something that outlives the page.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<PrinterSettingPage*>() == nullptr; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localPrinters().empty(); }, 10000)) << "deleted after the answer";
    EXPECT_TRUE(officePrinters().empty());
    // The page and its list are gone, so a fresh holder reads the table. The print helper is asked
    // as well, because a leftover row would matter most there.
    GetPrinterCubit printers(use<PrinterUseCase>(), use<ReceiptSettingUseCase>());
    PrintHelperOptions options;
    options.platform = platform;
    const auto fetched = zt_testing::await(PrintHelper(printers, options).getPrinter());
    EXPECT_TRUE(fetched.printers.empty()) << "nothing is left to print on";
    office->clearFaults();

    // Deleted at the back office (by another terminal, or by a delete whose
    // local half was lost) and still here: a delete answered "Printer not
    // found" lets it go, without an alert.
    storedPrinter(QStringLiteral("Bar"));
    // Empties the back office's list behind the terminal's back, while the local row stays and is
    // still shown as a card.
    office->state().printersByDevice[QStringLiteral("7")].clear();
    openSettings();
    ASSERT_EQ(cardNames(), QStringList{"Bar"});
    // Alerts from the first half may still be counted, so silence is checked by comparing the
    // count before and after, not by expecting none.
    const int alertsBefore = static_cast<int>(snackBars().size());
    tap(child<QPushButton>(cardOf("Bar"), QStringLiteral("printerDeleteButton")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialogButton(true) != nullptr; }));
    tap(dialogButton(true));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cardNames().isEmpty() && shown<QLabel>("noPrinterTitle") != nullptr; }));
    EXPECT_TRUE(localPrinters().empty());
    EXPECT_EQ(static_cast<int>(snackBars().size()), alertsBefore) << snackBars().join("|").toStdString();

    // The download makes the table the back office's list: one it lacks goes.
    storedPrinter(QStringLiteral("Terrace"));
    const qint64 kept = storedPrinter(QStringLiteral("Kitchen"), QStringLiteral("Kitchen"));
    auto& held = office->state().printersByDevice[QStringLiteral("7")];
    // Only the back office's copy of Terrace is removed. Kitchen stays on both sides, so the
    // download has one printer to drop and one to keep.
    std::erase_if(held, [](const zt_core::Json& p) { return p.value("printerName", "") == "Terrace"; });
    download<zt_sync::SyncPrinter>();
    const auto left = localPrinters();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].printerID, kept);
    // The comparison also fails for an empty text, since Qt treats a null and an empty string as
    // equal. The device description is what printing needs, so a download must not blank it.
    EXPECT_NE(left[0].printerDeviceMeta, QString()) << "the kept printer keeps its device";
    office->clearFindings();
}

// A download answered after a printer was stored here was written at the back
// office before that printer: its list lacking the printer says nothing of it,
// and one deleted here meanwhile is not brought back by it.
TEST_F(PrinterSettingsTest, ALateDownloadNeitherDropsAPrinterStoredMeanwhileNorBringsBackOneDeleted) {
    const qint64 counter = storedPrinter(QStringLiteral("Counter"));
    office->clearRequests();
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("GET v1/merchant/*/getPrinters=delay:1500")));
    bool done = false;
    // The lambda is a coroutine that refers to its captures after it has been suspended. It has a
    // name and lives as long as the test so that those captures stay valid; a temporary lambda
    // would be gone by then.
    auto run = [&]() -> QCoro::Task<void> {
        auto step = zt_core::CoreDependencyInjection::locator().get<zt_sync::SyncPrinter>()->call();
        co_await std::move(step);
        done = true;
    };
    auto pending = run();
    // Waits until the request has reached the back office. What follows then surely happens during
    // the download and not before it began.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !office->requests("GET", QStringLiteral("v1/merchant/*/getPrinters")).empty(); }));
    const qint64 bar = storedPrinter(QStringLiteral("Bar"));
    zt_testing::await(use<PrinterUseCase>()->deletePrinterFromDb(counter));
    // Counter is removed on both sides and Bar has been added on both sides, so the two agree.
    // What is left to go wrong is the delayed answer, which must neither add the one nor remove
    // the other.
    std::erase_if(office->state().printersByDevice[QStringLiteral("7")],
                  [&](const zt_core::Json& p) { return p.value("printerID", qint64{0}) == counter; });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return done; }, 10000));
    const auto left = localPrinters();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].printerID, bar);
    office->clearFaults();
    office->clearFindings();
}

// ---- the add page ----

TEST_F(PrinterSettingsTest, AManagerAddsANetworkPrinterFoundByDiscoveryTestsItAndEditsIt) {
    openSettings(1280);
    tap(shown<QPushButton>("addPrinterButton"));
    AddPrinterPage* page = addPage();
    ASSERT_NE(page, nullptr);
    EXPECT_LT(page->width(), 700) << "a side sheet at 1280";

    // Nothing chosen: the checks in their order.
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    EXPECT_EQ(shownLabelText(page, QStringLiteral("printerNameError"), "Name is required"), "Name is required");
    QTest::keyClicks(child<QLineEdit>(page, QStringLiteral("printerNameInput")), "K");
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    EXPECT_EQ(shownLabelText(page, QStringLiteral("printerNameError"), "Name must be at least 2 characters long"), "Name must be at least 2 characters long");
    // The letters are added to the K typed before, which makes the name Kitchen that the card
    // shows later.
    QTest::keyClicks(child<QLineEdit>(page, QStringLiteral("printerNameInput")), "itchen");
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    EXPECT_TRUE(saidOnce("Please select printer model"));
    chooseModel(page, QStringLiteral("Other"));
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    EXPECT_TRUE(saidOnce("Please select connection type"));
    // A test print asks for a device alone and does so in other words than Save. No name, model or
    // connection is demanded for it.
    tap(child<QPushButton>(page, QStringLiteral("testPrintButton")));
    EXPECT_TRUE(saidOnce("Select a printer device"));

    // Wi-Fi discovery finds the loopback printer; the buttons are locked meanwhile.
    tap(connectionButton(page, QStringLiteral("Wifi")));
    // Loading must be visible right after the tap, without waiting. The other tests rely on this
    // when they take not loading to mean that the discovery has finished.
    EXPECT_TRUE(page->deviceLoaderCubit().isLoading());
    EXPECT_FALSE(connectionButton(page, QStringLiteral("USB"))->isEnabled());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return discoveryDone(page); }, 30000));
    // The discovery has found a printer, yet Save still refuses: a found device is offered and not
    // chosen by itself.
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    EXPECT_TRUE(saidOnce("A printer is required to continue."));
    auto* devices = child<QComboBox>(page, QStringLiteral("printerDeviceBox"));
    ASSERT_NE(devices, nullptr);
    const int found = devices->findText(QStringLiteral("127.0.0.1"));
    ASSERT_GE(found, 0) << "the loopback printer is found";
    devices->setCurrentIndex(found);
    emit devices->activated(found);
    settle();
    ASSERT_TRUE(page->selectedDevice().has_value());
    EXPECT_EQ(page->selectedDevice()->address, "127.0.0.1");

    // The test print reaches it.
    tap(child<QPushButton>(page, QStringLiteral("testPrintButton")));
    // (Discovery's probe was a connection too, without bytes.)
    EXPECT_TRUE(zt_testing::spinUntil([&] { return printed("This is test print"); }, 10000));

    // A kitchen printer with its configuration, saved.
    choose(page, "printerSizeChoice", QStringLiteral("80mm"));
    choose(page, "printerTypeChoice", QStringLiteral("Kitchen"));
    // The configuration box belongs to printer types that serve the kitchen, so the type is chosen
    // first and the box is looked up afterwards.
    auto* rules = child<QComboBox>(page, QStringLiteral("printerConfigurationBox"));
    ASSERT_NE(rules, nullptr);
    rules->setCurrentIndex(rules->findText(QStringLiteral("Kitchen")));
    emit rules->activated(rules->currentIndex());
    settle();
    shoot("add_printer_side_sheet_1280.png");
    // This pointer turns null when the page is destroyed. Taking it before the tap lets the wait
    // below tell a closed sheet from one that is still alive behind the list.
    QPointer<AddPrinterPage> first(page);
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    ASSERT_TRUE(saidOnce("The printer was added successfully."));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !first && cardNames() == QStringList{"Kitchen"}; }));
    const auto created = lastBody("createPrinter");
    // The default is a question mark so that a missing key fails the check. The key must be
    // present with an empty value.
    EXPECT_EQ(created.value("macAddress", "?"), "");
    EXPECT_EQ(created.value("ipAddress", "?"), "");
    EXPECT_EQ(created.value("printerType", ""), "Kitchen");
    EXPECT_EQ(created.value("printerConfigID", 0), 1);
    EXPECT_EQ(created.value("deviceID", ""), "7");
    // The description is JSON text within the JSON body, so it is parsed a second time.
    const auto meta = zt_core::parseJsonText(created.value("printerDeviceMeta", "").c_str());
    EXPECT_EQ(meta.value("address", ""), "127.0.0.1");
    EXPECT_EQ(meta.value("printType", ""), "Kitchen");
    auto stored = localPrinters();
    ASSERT_EQ(stored.size(), 1u);
    // The local row must carry the id that the back office gave out. Later edits, deletes and
    // downloads find the printer by it.
    EXPECT_EQ(stored[0].printerID, officePrinters()[0].value("printerID", -1)) << "stored under the back office's id";
    EXPECT_EQ(stored[0].printerConfigID, 1);
    EXPECT_EQ(stored[0].printSize, "80");

    // Edited: the stored device is found again, the rule is kept while the
    // type goes back to "Receipt".
    tap(cardOf(QStringLiteral("Kitchen")));
    // Tapping the card and not its delete button opens the same page class again, now filled from
    // the stored printer.
    page = addPage();
    ASSERT_NE(page, nullptr);
    // The page starts the discovery for the stored connection by itself, with no tap on a
    // connection button. The stored address is then matched against what was found, which selects
    // the device again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return discoveryDone(page); }, 30000));
    settle();
    ASSERT_TRUE(page->selectedDevice().has_value());
    ASSERT_NE(child<QComboBox>(page, QStringLiteral("printerDeviceBox")), nullptr)
        << page->deviceLoaderCubit().state().index() << " " << page->isVisible() << " " << page->findChildren<QComboBox*>().size();
    EXPECT_EQ(child<QComboBox>(page, QStringLiteral("printerDeviceBox"))->currentText(), "127.0.0.1");
    choose(page, "printerTypeChoice", QStringLiteral("Receipt"));
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    ASSERT_TRUE(saidOnce("The printer was updated successfully."));
    const auto updated = lastBody("updatePrinter");
    EXPECT_EQ(updated.value("printerID", 0), stored[0].printerID);
    EXPECT_EQ(updated.value("printerConfigID", 0), 1) << "switching to Receipt still sends the rule";
    // The success message and the local row are checked separately, since the message alone would
    // not show that the table holds the new type.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localPrinters()[0].printerType == "Receipt"; }));

    // The next receipt prints on it.
    printReceiptOnTheOnePrinter();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return printed("RECEIPT 7001"); }));
}

// A test print that fails says why, as a receipt would: the printer's own
// reason, never silence that lets the cashier think it printed.
TEST_F(PrinterSettingsTest, AFailedTestPrintNamesItsReason) {
    openSettings(1280);
    AddPrinterPage* page = newPrinterOnTheLoopback(QStringLiteral("Front"));
    ASSERT_NE(page, nullptr);
    // Three separate failures: no paper at all, a connection closed after two bytes, and a printer
    // that answers one status request and then falls silent. In the last case the line may be on
    // paper although nothing confirms it, which is why its message asks to check the paper before
    // printing again.
    backoffice_sim::LoopbackPrinter::Behaviour noPaper, drops, silent;
    noPaper.paperOut = true;
    drops.dropAfterBytes = 2;
    silent.statusAnswers = 1;
    const struct {
        const char* name;
        backoffice_sim::LoopbackPrinter::Behaviour mode;
        QString told;
    } cases[] = {
        {"out of paper", noPaper, QStringLiteral("Printer out of paper")},
        {"drops the connection", drops,
         QStringLiteral("The printer closed the connection before the document was printed")},
        {"silent after the line", silent,
         QStringLiteral("The printer did not confirm the receipt: check the paper before printing again")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printer->setBehaviour(c.mode);
        tap(child<QPushButton>(page, QStringLiteral("testPrintButton")));
        // The three messages differ, so one left over from an earlier case cannot satisfy the
        // next.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(c.told); }, 15000))
            << snackBars().join(" | ").toStdString();
    }
    // Nothing listens any more: the connection itself fails.
    printer.reset();
    // The page still has the device that discovery chose earlier, so the test print is attempted
    // and fails at the connection instead of asking for a device.
    tap(child<QPushButton>(page, QStringLiteral("testPrintButton")));
    EXPECT_TRUE(zt_testing::spinUntil(
        [&] { return snackBars().contains(QStringLiteral("Could not connect to the printer")); }, 15000))
        << snackBars().join(" | ").toStdString();
}

TEST_F(PrinterSettingsTest, ATypedAddressStandsInForDiscoveryOnANarrowWindow) {
    // Below the house's side-sheet width (600) the page is a full page.
    openSettings(560);
    tap(shown<QPushButton>("addPrinterButton"));
    AddPrinterPage* page = addPage();
    ASSERT_NE(page, nullptr);
    EXPECT_GE(page->width(), 540) << "a full page on a narrow window";
    // No printer listens on the loopback of a fault: discovery there finds
    // nothing, and for Wi-Fi nothing says so.
    printer.reset();
    tap(connectionButton(page, QStringLiteral("Wifi")));
    // The IP box comes with the page's redraw after the discovery's answer.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return discoveryDone(page) && child<QLineEdit>(page, QStringLiteral("printerIpInput")) != nullptr;
    }, 30000));
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("errorText")), nullptr);
    auto* ip = child<QLineEdit>(page, QStringLiteral("printerIpInput"));
    for (const char* bad : {"192.168.1", "192.168.1.256", "1..2.3", "1234.1.1.1"}) {
        // Fetched again on each round, because showing or clearing the error may redraw the form
        // and replace the field.
        ip = child<QLineEdit>(page, QStringLiteral("printerIpInput"));
        ip->clear();
        QTest::keyClicks(ip, bad);
        tap(child<QPushButton>(page, QStringLiteral("addPrinterByIpButton")));
        EXPECT_EQ(shownLabelText(page, QStringLiteral("printerIpError"), "Enter a valid IPv4 address"), "Enter a valid IPv4 address") << bad;
        EXPECT_FALSE(page->selectedDevice().has_value()) << bad;
    }
    ip = child<QLineEdit>(page, QStringLiteral("printerIpInput"));
    ip->clear();
    QTest::keyClicks(ip, " 192.168.001.010 ");
    QTest::keyClick(ip, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isManualIp(); }));
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("printerIpError")), nullptr);
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("printerNameError")), nullptr) << "Enter there adds the IP, it does not save";
    EXPECT_EQ(child<QLineEdit>(page, QStringLiteral("printerNameInput"))->text(), "192.168.1.10") << "the empty name takes the IP";
    EXPECT_EQ(shownLabelText(page, QStringLiteral("printerIpInUse"), "Using printer at 192.168.1.10"), "Using printer at 192.168.1.10");
    shoot("add_printer_full_page_560.png");

    // Escape closes the page without a result: the list is not reloaded.
    int loads = 0;
    auto* settings = scope->findChild<PrinterSettingPage*>();
    ASSERT_NE(settings, nullptr);
    // A reload changes the state at least once, by going to loading. A count of zero therefore
    // shows that none was started, which a list that merely looks the same would not.
    QObject::connect(settings->printers(), &zt_core::StateNotifier::stateChanged, [&] { ++loads; });
    QTest::keyClick(child<QLineEdit>(page, QStringLiteral("printerNameInput")), Qt::Key_Escape);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<AddPrinterPage*>() == nullptr; }));
    settle();
    EXPECT_EQ(loads, 0);
}

// A sheet closed while the back office is still answering would leave the
// printer there and not here, and the next save would create it twice.
TEST_F(PrinterSettingsTest, ASaveThatIsStillAnsweredKeepsItsSheetAndStoresThePrinterOnce) {
    openSettings(1280);
    AddPrinterPage* page = newPrinterOnTheLoopback(QStringLiteral("Bar"));
    ASSERT_NE(page, nullptr);

    // Added after the discovery and before the save, so the delay holds back the create alone and
    // leaves time to try closing the sheet.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/createPrinter=delay:1500")));
    QPointer<AddPrinterPage> adding(page);
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    // From here on the create is on its way. The keys and taps that follow would prove nothing if
    // they came before it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return child<QWidget>(page, QStringLiteral("printerSaveProgress")) != nullptr; }));
    // Escape, the back arrow and a second Enter: the sheet stays, one create goes out.
    QTest::keyClick(child<QLineEdit>(page, QStringLiteral("printerNameInput")), Qt::Key_Escape);
    auto* back = child<QWidget>(page, QStringLiteral("appBarBack"));
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isEnabled());
    tap(back);
    // Return in the name field normally saves. During a running save it must not send a second
    // create, which the request count below confirms.
    QTest::keyClick(child<QLineEdit>(page, QStringLiteral("printerNameInput")), Qt::Key_Return);
    settle();
    ASSERT_TRUE(adding) << "the sheet cannot close while it saves";
    EXPECT_TRUE(page->isVisible());
    ASSERT_TRUE(saidOnce("The printer was added successfully."));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !adding && cardNames() == QStringList{"Bar"}; }));
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/createPrinter")).size(), 1u);
    EXPECT_EQ(officePrinters().size(), 1u);
    // The back office and the table already share the printer's id, so the download must recognise
    // the row and not insert a second one.
    download<zt_sync::SyncPrinter>();
    ASSERT_EQ(localPrinters().size(), 1u) << "the download brings the same printer, not a second";
    printReceiptOnTheOnePrinter();
    int receipts = 0;
    // Counts the receipt line over all connections, not just whether it occurred. A doubled
    // printer or a repeated print would give two.
    for (const auto& c : printer->connections()) {
        receipts += static_cast<int>(backoffice_sim::EscPosDecoder::decode(c.bytes).textLines().count("RECEIPT 7001"));
    }
    EXPECT_EQ(receipts, 1);
    office->clearFaults();

    // The local insert fails after the back office took the printer: "Retry"
    // repeats only the insert, never the create.
    page = newPrinterOnTheLoopback(QStringLiteral("Terrace"));
    ASSERT_NE(page, nullptr);
    // Created after the page is filled in. The back office accepts the create, then the insert
    // fails with this text, so the printer exists there and not yet here.
    sql("CREATE TRIGGER refuse_printers BEFORE INSERT ON printers BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return child<QPushButton>(page, QStringLiteral("retryPrinterWriteButton")) != nullptr; }));
    EXPECT_TRUE(snackBars().join("|").contains("disk is full")) << snackBars().join("|").toStdString();
    auto* retry = qobject_cast<zt_widgets::ZtTextButton*>(child<QPushButton>(page, QStringLiteral("retryPrinterWriteButton")));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->content()->label()->text(), "Retry");
    // The insert can succeed from now on, so the retry tests the repeated write and not the same
    // failure.
    sql("DROP TRIGGER refuse_printers");
    adding = page;
    tap(child<QPushButton>(page, QStringLiteral("retryPrinterWriteButton")));
    // The Retry's local write may end inside the tap this test sent: the sheet's
    // deferred delete then waits for the test's own level, which the program's
    // main loop reaches after every event and this wait's nested loop never does.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !adding && cardNames() == (QStringList{"Bar", "Terrace"});
    }));
    // Two creates for two printers, Bar and Terrace. A third would mean that the retry had sent
    // the create again, and the back office would hold a double.
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/createPrinter")).size(), 2u);
    EXPECT_EQ(officePrinters().size(), 2u);

    // Taken away by the app itself mid-save (a sign-out), the sheet's save
    // still stores what the back office took.
    page = newPrinterOnTheLoopback(QStringLiteral("Patio"));
    ASSERT_NE(page, nullptr);
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/createPrinter=delay:1500")));
    adding = page;
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return child<QWidget>(page, QStringLiteral("printerSaveProgress")) != nullptr; }));
    // Pops the page directly, past the sheet's own refusal to close. The sheet dies while the
    // answer is outstanding, so storing the printer cannot depend on the page still being there.
    zt_core::AppNavigator::pop(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !adding; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return localPrinters().size() == 3u; }, 10000));
    EXPECT_EQ(officePrinters().size(), 3u);
    office->clearFaults();
    office->clearFindings();
}

// The socket reads a part with a leading zero as octal: typed as
// "127.0.0.010", the printer is 127.0.0.10, never 127.0.0.8.
TEST_F(PrinterSettingsTest, ATypedAddressIsStoredAndPrintedOnAsItReadsInDecimal) {
    // Two printers listen on the same port at different loopback addresses, so the address alone
    // decides which one is reached. Read as octal, the last part 010 means 8; read as decimal it
    // means 10. The first one takes any free port and the second one must get that same port.
    backoffice_sim::LoopbackPrinter octal(QHostAddress(QStringLiteral("127.0.0.8")), 0);
    QString error;
    ASSERT_TRUE(octal.start(&error)) << error.toStdString();
    backoffice_sim::LoopbackPrinter ten(QHostAddress(QStringLiteral("127.0.0.10")), octal.port());
    ASSERT_TRUE(ten.start(&error)) << error.toStdString();
    platform.wifi.port = ten.port();
    // The page got its platform in SetUp, before this port was known, so it is handed over again
    // before the page is opened.
    AddPrinterPage::setDevicePlatform(platform);

    openSettings(1280);
    tap(shown<QPushButton>("addPrinterButton"));
    AddPrinterPage* page = addPage();
    ASSERT_NE(page, nullptr);
    // No name is typed, so that the address can fill it in later. The name then shows the
    // normalised spelling as well.
    chooseModel(page, QStringLiteral("Other"));
    tap(connectionButton(page, QStringLiteral("Wifi")));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return discoveryDone(page) && child<QLineEdit>(page, QStringLiteral("printerIpInput")) != nullptr;
    }, 30000));
    for (const char* bad : {"256.1.1.1", "1.2.3"}) {
        auto* ip = child<QLineEdit>(page, QStringLiteral("printerIpInput"));
        ip->clear();
        QTest::keyClicks(ip, bad);
        tap(child<QPushButton>(page, QStringLiteral("addPrinterByIpButton")));
        ASSERT_NE(child<QLabel>(page, QStringLiteral("printerIpError")), nullptr) << bad;
        EXPECT_EQ(shownLabelText(page, QStringLiteral("printerIpError"), "Enter a valid IPv4 address"), "Enter a valid IPv4 address") << bad;
        EXPECT_FALSE(page->selectedDevice().has_value()) << bad;
    }
    auto* ip = child<QLineEdit>(page, QStringLiteral("printerIpInput"));
    ip->clear();
    QTest::keyClicks(ip, "127.0.0.010");
    tap(child<QPushButton>(page, QStringLiteral("addPrinterByIpButton")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isManualIp(); }));
    EXPECT_EQ(child<QLabel>(page, QStringLiteral("printerIpError")), nullptr);
    EXPECT_EQ(shownLabelText(page, QStringLiteral("printerIpInUse"), "Using printer at 127.0.0.10"), "Using printer at 127.0.0.10");
    EXPECT_EQ(child<QLineEdit>(page, QStringLiteral("printerNameInput"))->text(), "127.0.0.10");

    tap(child<QPushButton>(page, QStringLiteral("testPrintButton")));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return printedOn(ten, "This is test print"); }, 10000));
    // Checked after the print has arrived at the other printer, so an empty record here is a real
    // answer and not just an early look.
    EXPECT_FALSE(printedOn(octal, "This is test print"));

    QPointer<AddPrinterPage> adding(page);
    tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
    ASSERT_TRUE(saidOnce("The printer was added successfully."));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !adding && cardNames() == QStringList{"127.0.0.10"}; }));
    const auto sent = zt_core::parseJsonText(lastBody("createPrinter").value("printerDeviceMeta", "").c_str());
    EXPECT_EQ(sent.value("address", ""), "127.0.0.10") << "the back office gets it normalised too";
    const auto stored = localPrinters();
    ASSERT_EQ(stored.size(), 1u);
    // Taken straight from the file. Reading through the use case would turn the address into
    // decimal anyway and could not show how it was saved.
    const auto row = zt_core::parseJsonText(storedColumn(stored[0].printerID, "printer_device_meta"));
    EXPECT_EQ(row.value("address", ""), "127.0.0.10") << "as the SQLite file holds it";
    EXPECT_EQ(row.value("name", ""), "127.0.0.10");

    // The next receipt prints there too.
    printReceiptOnTheOnePrinter();
    EXPECT_TRUE(zt_testing::spinUntil([&] { return printedOn(ten, "RECEIPT 7001"); }));
    EXPECT_FALSE(printedOn(octal, "RECEIPT 7001"));
}

// Typed on the page and saved, each address goes to the back office and the
// SQLite file as it reads in decimal. Nothing connects to these addresses:
// saving sends only the device's description.
TEST_F(PrinterSettingsTest, TypedAddressesWithLeadingZerosAreSavedAsTheyReadInDecimal) {
    const std::pair<const char*, const char*> cases[] = {
        {"192.168.001.010", "192.168.1.10"},
        {"010.000.000.001", "10.0.0.1"},
    };
    openSettings(1280);
    // Collects the printers added so far, since the second round adds its printer beside the first
    // and the list must then show both.
    QStringList saved;
    for (const auto& [typed, meant] : cases) {
        tap(shown<QPushButton>("addPrinterButton"));
        AddPrinterPage* page = addPage();
        ASSERT_NE(page, nullptr) << typed;
        chooseModel(page, QStringLiteral("Other"));
        tap(connectionButton(page, QStringLiteral("Wifi")));
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return discoveryDone(page) && child<QLineEdit>(page, QStringLiteral("printerIpInput")) != nullptr;
        }, 30000)) << typed;
        auto* ip = child<QLineEdit>(page, QStringLiteral("printerIpInput"));
        QTest::keyClicks(ip, typed);
        tap(child<QPushButton>(page, QStringLiteral("addPrinterByIpButton")));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->isManualIp(); })) << typed;
        EXPECT_EQ(shownLabelText(page, QStringLiteral("printerIpInUse"), QStringLiteral("Using printer at ") + meant), QStringLiteral("Using printer at ") + meant);

        QPointer<AddPrinterPage> adding(page);
        tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !adding; })) << typed;
        saved << QString::fromLatin1(meant);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            QStringList shown = cardNames();
            shown.sort();
            QStringList expected = saved;
            expected.sort();
            return shown == expected;
        })) << typed;
        const auto sent = zt_core::parseJsonText(lastBody("createPrinter").value("printerDeviceMeta", "").c_str());
        EXPECT_EQ(sent.value("address", ""), meant) << typed;
        // Guards the loop below: if no stored printer had the expected name, its checks would be
        // skipped and the test would pass without having looked at anything.
        bool found = false;
        for (const auto& p : localPrinters()) {
            if (p.printerName != QString::fromLatin1(meant)) continue;
            found = true;
            const auto row = zt_core::parseJsonText(storedColumn(p.printerID, "printer_device_meta"));
            EXPECT_EQ(row.value("address", ""), meant) << typed << ": as the SQLite file holds it";
        }
        EXPECT_TRUE(found) << typed;
    }
}

// Printers kept before addresses were stored normalised, by the page or by
// the download, are read as they are meant.
TEST_F(PrinterSettingsTest, AnAddressStoredWithLeadingZerosIsReadInDecimal) {
    // Written in plain SQL, past the use cases, so that the row keeps its leading zeros as an old
    // one would.
    sql(R"(INSERT INTO printers (printer_i_d, printer_name, printer_type, print_size, connection_type, ip_address,
           printer_device_meta, is_active) VALUES (41, 'Bar', 'Receipt', '80', 'Wifi', '192.168.001.010',
           '{"name":"Bar","address":"192.168.001.010","printType":"Receipt"}', 1))");
    // A printer that reaches the terminal through the download alone. Its description carries a
    // port after the address, so normalising must rewrite the four parts and leave 9101 as it is.
    zt_core::Json downloaded = {{"printerID", 42}, {"printerName", "Terrace"}, {"printerType", "Receipt"},
                                {"printSize", "58"}, {"connectionType", "Wifi"}, {"ipAddress", "010.000.000.001"},
                                {"macAddress", ""}, {"isActive", 1}, {"isAutomaticPrint", 0}, {"numberOfPrint", 0},
                                {"description", ""}, {"printerConfigID", -1},
                                {"printerDeviceMeta", R"({"name":"Terrace","address":"010.000.000.001:9101"})"}};
    // Read before any download rewrites it.
    for (const auto& p : localPrinters()) {
        if (p.printerID == 41) EXPECT_EQ(p.ipAddress, "192.168.1.10") << "as stored, read in decimal";
    }
    // The back office holds the old printer too, as that terminal typed it:
    // the download keeps only the printers it lists.
    office->state().printersByDevice[QStringLiteral("7")].push_back(
        {{"printerID", 41}, {"printerName", "Bar"}, {"printerType", "Receipt"}, {"printSize", "80"},
         {"connectionType", "Wifi"}, {"ipAddress", "192.168.001.010"}, {"macAddress", ""}, {"isActive", 1},
         {"isAutomaticPrint", 0}, {"numberOfPrint", 0}, {"description", ""}, {"printerConfigID", -1}});
    office->state().printersByDevice[QStringLiteral("7")].push_back(downloaded);
    download<zt_sync::SyncPrinter>();
    EXPECT_EQ(storedColumn(42, "ip_address"), "10.0.0.1") << "the download stores it normalised";
    EXPECT_EQ(zt_core::parseJsonText(storedColumn(42, "printer_device_meta")).value("address", ""), "10.0.0.1:9101")
        << "a port of its own is kept";

    // Keyed by id so that the checks do not depend on row order. The size is asserted first,
    // because indexing a map with a missing id would create an empty printer.
    std::map<qint64, zt_core::PrinterData> read;
    for (const auto& p : localPrinters()) read[p.printerID] = p;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[41].ipAddress, "192.168.1.10");
    const auto bar = zt_core::parseJsonText(read[41].printerDeviceMeta.toStdString());
    EXPECT_EQ(bar.value("address", ""), "192.168.1.10");
    EXPECT_EQ(bar.value("printType", ""), "Receipt") << "the rest of the device is kept";
    EXPECT_EQ(zt_core::parseJsonText(read[42].printerDeviceMeta.toStdString()).value("address", ""), "10.0.0.1:9101");
}

TEST_F(PrinterSettingsTest, AnEditedPrinterKeepsOrLosesItsDeviceByWhatDiscoveryFinds) {
    // A printer with this id exists at the back office, so an update can be accepted. The other
    // fields are set on this object alone and handed straight to the page; the local row keeps the
    // values of the helper until a save changes it.
    zt_core::PrinterData stored;
    stored.printerID = storedPrinter(QStringLiteral("Handheld"), QStringLiteral("Kitchen"));
    stored.printerName = QStringLiteral("Handheld");
    stored.printerModel = QStringLiteral("Sunmi");
    stored.printerType = QStringLiteral("Kitchen");
    stored.printSize = QStringLiteral("58");
    stored.printerConfigID = 1;
    struct Case {
        const char* why;
        QString connection;
        std::vector<tillprint::BluetoothLink::PairedDevice> paired;
        QString meta;
        bool kept;
        QString emptyText;
    };
    // In the first case the discovery does answer with a device, just another one, and that clears
    // the stored choice. In the next two it finds nothing, which proves nothing about the stored
    // device, so it is kept. The last description is a JSON array and yields no device to begin
    // with.
    const std::vector<Case> cases{
        {"Bluetooth finds another device: cleared", QStringLiteral("Bluetooth"),
         {{QStringLiteral("Other"), QStringLiteral("AA:BB:CC:DD:EE:FF")}},
         QStringLiteral(R"({"name":"BT-58","address":"00:11:22:33:44:55"})"), false, QString()},
        {"Bluetooth off: nothing found, kept", QStringLiteral("Bluetooth"), {},
         QStringLiteral(R"({"name":"BT-58","address":"00:11:22:33:44:55"})"), true, QStringLiteral("No Bluetooth Printer Found")},
        {"USB finds nothing: kept", QStringLiteral("USB"), {}, QStringLiteral(R"({"name":"POS-80"})"), true,
         QStringLiteral("No USB Printer Found")},
        {"a description that is no device: none", QStringLiteral("USB"), {}, QStringLiteral("[\"POS-80\"]"), false,
         QStringLiteral("No USB Printer Found")},
    };
    openSettings();
    for (const auto& c : cases) {
        // Set before the page is made, because opening it starts the discovery. An empty list also
        // makes the fake report Bluetooth as off.
        bluetooth->paired = c.paired;
        stored.connectionType = c.connection;
        stored.printerDeviceMeta = c.meta;
        // With the record empty, a non-null last body must belong to this case, and an empty list
        // of updates shows that its save was refused.
        office->clearRequests();
        auto* page = AddPrinterPage::create(stored);
        zt_core::AppNavigator::openAdaptivePush(topPage(), page);
        // Not loading alone could also be true before the discovery has begun, so the loaded state
        // is asked for as well.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return discoveryDone(page) && std::holds_alternative<DeviceLoaderLoaded>(page->deviceLoaderCubit().state()); })) << c.why;
        settle();
        EXPECT_EQ(page->selectedDevice().has_value(), c.kept) << c.why;
        // Gathers the visible notices that begin with No and compares them joined together, so an
        // unexpected second notice fails too. The first case expects none, because a device was
        // found.
        const QStringList errors = [&] {
            QStringList texts;
            for (auto* l : page->findChildren<QLabel*>()) if (l->isVisible() && l->text().startsWith("No ")) texts << l->text();
            return texts;
        }();
        EXPECT_EQ(errors.join("|"), c.emptyText) << c.why;
        if (c.kept) {
            EXPECT_EQ(child<QComboBox>(page, QStringLiteral("printerDeviceBox"))->currentIndex(), -1) << "not in the list";
            const auto device = storedPrinterDevice(c.meta);
            // For the Bluetooth printer this reads Printer in use: BT-58 (00:11:22:33:44:55), and
            // for the USB one just Printer in use: POS-80, as it has no address to put in
            // brackets.
            QString expected = QStringLiteral("Printer in use: ") + device->name;
            if (device->address) expected += QStringLiteral(" (") + *device->address + ')';
            ASSERT_NE(child<QLabel>(page, QStringLiteral("printerKeptDevice")), nullptr) << c.why;
            EXPECT_EQ(shownLabelText(page, QStringLiteral("printerKeptDevice"), expected), expected) << "what a save keeps is shown";
        } else {
            EXPECT_EQ(child<QLabel>(page, QStringLiteral("printerKeptDevice")), nullptr) << c.why;
        }
        tap(child<QPushButton>(page, QStringLiteral("savePrinterButton")));
        if (c.kept) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return !lastBody("updatePrinter").is_null(); })) << c.why;
            EXPECT_TRUE(saidOnce("The printer was updated successfully.")) << c.why;
            const auto meta = zt_core::parseJsonText(lastBody("updatePrinter").value("printerDeviceMeta", "").c_str());
            EXPECT_EQ(meta.value("name", ""), storedPrinterDevice(c.meta)->name.toStdString()) << c.why << ": the stored device is saved";
            EXPECT_EQ(lastBody("updatePrinter").value("printerConfigID", 0), 1) << "the stored rule is sent again";
        } else {
            EXPECT_TRUE(saidOnce("A printer is required to continue.")) << c.why;
            EXPECT_TRUE(office->requests("POST", QStringLiteral("v1/merchant/*/updatePrinter")).empty()) << c.why;
            // A refused save leaves the page open, so the test has to close it. After a successful
            // save the page closes by itself, and both ways meet in the wait below.
            zt_core::AppNavigator::pop(page);
        }
        EXPECT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<AddPrinterPage*>() == nullptr; })) << c.why;
        snackBars();
    }
}

TEST_F(PrinterSettingsTest, AQzPrinterShowsItsAddressButHasNoDeviceToPrintOn) {
    zt_core::PrinterData stored;
    // This id is stored on neither side. The test opens the page on an object in memory and saves
    // nothing, so no row is needed.
    stored.printerID = 5;
    stored.printerName = QStringLiteral("Browser");
    stored.connectionType = QStringLiteral("QZ Printer");
    openSettings();
    auto* page = AddPrinterPage::create(stored);
    zt_core::AppNavigator::openAdaptivePush(topPage(), page);
    settle();
    EXPECT_NE(child<QLineEdit>(page, QStringLiteral("qzAddressInput")), nullptr);
    ASSERT_NE(child<QPushButton>(page, QStringLiteral("findQzPrintersButton")), nullptr);
    EXPECT_FALSE(child<QPushButton>(page, QStringLiteral("findQzPrintersButton"))->isEnabled());
    tap(child<QPushButton>(page, QStringLiteral("testPrintButton")));
    EXPECT_TRUE(saidOnce("Select a printer device"));
}

// By keyboard: Tab reaches the form's controls, Space toggles a choice,
// Enter saves.
TEST_F(PrinterSettingsTest, TheFormWorksByKeyboard) {
    // Filled before the page opens, so that the USB discovery has exactly one printer to offer.
    queue->installed = {{QStringLiteral("POS-80"), QStringLiteral("TM-T82")}};
    openSettings();
    tap(shown<QPushButton>("addPrinterButton"));
    AddPrinterPage* page = addPage();
    ASSERT_NE(page, nullptr);
    auto* name = child<QLineEdit>(page, QStringLiteral("printerNameInput"));
    name->setFocus();
    QTest::keyClicks(name, "Counter USB");
    chooseModel(page, QStringLiteral("Sunmi"));
    // Tab from the name to the USB button, Space presses it.
    QWidget* focused = name;
    // The number of Tab presses is limited, so a button that cannot be reached by keyboard ends in
    // the assertion below and not in an endless loop.
    for (int i = 0; i < 8 && !(focused && focused->property("connectionType") == "USB"); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focused = QApplication::focusWidget();
    }
    ASSERT_TRUE(focused && focused->property("connectionType") == "USB") << "Tab reaches the connection buttons";
    QTest::keyClick(focused, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<DeviceLoaderLoaded>(page->deviceLoaderCubit().state()); }));
    settle();
    // Even a single found printer is not chosen by itself; the user has to pick it.
    ASSERT_TRUE(page->selectedDevice() == std::nullopt);
    auto* box = child<QComboBox>(page, QStringLiteral("printerDeviceBox"));
    box->setFocus();
    // Down moves from no selection to the first entry. A key press counts as the user's choice, so
    // Qt emits activated itself and no signal has to be sent by hand as in chooseModel.
    QTest::keyClick(box, Qt::Key_Down);
    settle();
    ASSERT_TRUE(page->selectedDevice().has_value());
    EXPECT_EQ(page->selectedDevice()->name, "POS-80");
    // Space on the "Both" choice.
    for (auto* radio : page->findChildren<QRadioButton*>(QStringLiteral("printerTypeChoice"))) {
        // The choices share one object name, so the text picks out the right one. Space is sent to
        // it as the key that toggles a focused radio button.
        if (radio->text() == "Both") {
            radio->setFocus();
            QTest::keyClick(radio, Qt::Key_Space);
        }
    }
    settle();
    EXPECT_NE(child<QComboBox>(page, QStringLiteral("printerConfigurationBox")), nullptr) << "a kitchen rule can be chosen";
    // The field fetched at the start is still in use after several redraws, so this also relies on
    // the name input outliving them. Return in it saves the form.
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(saidOnce("The printer was added successfully."));
    const auto created = lastBody("createPrinter");
    EXPECT_EQ(created.value("macAddress", "?"), "") << "USB devices carry no address";
    EXPECT_EQ(created.value("connectionType", ""), "USB");
    EXPECT_EQ(created.value("printerType", ""), "Both");
    // The default is zero and not null, so a missing key would fail. A printer without a kitchen
    // rule must send the key with a null value, while the local table marks the same thing with
    // -1.
    EXPECT_TRUE(created.value("printerConfigID", zt_core::Json(0)).is_null());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cardNames() == QStringList{"Counter USB"}; }));
    EXPECT_EQ(localPrinters()[0].printerConfigID, -1) << "no rule is stored as -1";
}
