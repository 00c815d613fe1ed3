#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "ui_fixture.h"
#include "zt_core/scanner/barcode_scan_controller.h"
#include "zt_core/shortcuts/key_event_hub.h"

using namespace zt_core;

namespace {
class UiScanner : public ui_testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = new QLineEdit(rootPage());
        field->setText("old");
        field->show();
        field->setFocus();
        controller = std::make_unique<BarcodeScanController>([this] { return now; });
        controller->listen([this](const QString& code) { scans << code; });
    }
    void TearDown() override {
        controller.reset();
        UiFixture::TearDown();
    }
    // Types the text, one key every gapMs, then Enter after the same gap.
    void type(const QString& text, qint64 gapMs) {
        for (QChar c : text) {
            QTest::keyClick(field, c.toLatin1());
            now += gapMs;
        }
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The route in front gone, a scan on the page is the page's again.
    void popAndScanOnThePage() {
        navigator->pop();
        // Waits on the pop itself; the limit only guards a loaded machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return navigator->topRoute() == navigator->routeOf(rootPage()); }, 60000));
        field->setFocus();
        now += 500;
        type("4006381333931", 5);
        EXPECT_EQ(scans, QStringList({"4006381333931"})) << "back in front, the page takes scans again";
        EXPECT_EQ(field->text(), "old");
    }

    qint64 now = 1000;
    QLineEdit* field = nullptr;
    std::unique_ptr<BarcodeScanController> controller;
    QStringList scans;
};
}  // namespace

TEST_F(UiScanner, AFastBurstEndingWithEnterIsAScanAndTheFieldKeepsItsText) {
    QSignalSpy detected(controller.get(), &BarcodeScanController::scannerDetectedChanged);
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    type("ABC123", 20);
    EXPECT_EQ(scans, QStringList({"ABC123"}));
    EXPECT_EQ(field->text(), "old");
    EXPECT_EQ(returns.count(), 0) << "the Enter is consumed";
    EXPECT_TRUE(controller->scannerDetected());
    EXPECT_EQ(detected.count(), 1);
}

// A fast typist's word is held back as a burst might be a scan; a tap on the
// next field before it is given back does not carry its end over there.
TEST_F(UiScanner, HeldKeysGoBackToTheFieldTheyWereTypedInto) {
    field->clear();
    auto* next = new QLineEdit(rootPage());
    next->show();
    for (QChar c : QStringLiteral("chapati")) {
        QTest::keyClick(field, c.toLatin1());
        now += 20;
    }
    next->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == next; }));
    // The burst ends without Enter: its kept keys are given back.
    now += 500;
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->text() == QStringLiteral("chapati"); }, 5000)) << field->text().toStdString();
    EXPECT_TRUE(next->text().isEmpty()) << next->text().toStdString();
    EXPECT_TRUE(scans.isEmpty());
}

TEST_F(UiScanner, TheSameKeysTypedSlowlyAreTyping) {
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    type("ABC123", 200);
    EXPECT_TRUE(scans.isEmpty());
    EXPECT_EQ(field->text(), "oldABC123");
    EXPECT_EQ(returns.count(), 1);
}

TEST_F(UiScanner, TooShortOrBrokenSequencesAreNoScan) {
    type("ABCDE", 10);  // five characters
    EXPECT_TRUE(scans.isEmpty());
    field->setText("old");
    // A pause of 80 ms starts a new sequence; the first part is lost to the scan.
    for (QChar c : QString("AB")) { QTest::keyClick(field, c.toLatin1()); now += 10; }
    now += 70;
    type("CDEFGH", 10);
    EXPECT_EQ(scans, QStringList({"CDEFGH"}));
    EXPECT_EQ(field->text(), "oldAB");

    // Enter more than 120 ms after the last character is no scan and passes on.
    scans.clear();
    field->setText("old");
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    for (QChar c : QString("QWERTY")) { QTest::keyClick(field, c.toLatin1()); now += 10; }
    now += 150;
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(scans.isEmpty());
    EXPECT_EQ(returns.count(), 1);
}

TEST_F(UiScanner, ThePlainReaderHandsOverTextAtEnter) {
    controller.reset();
    KeyEventScannerUtil::resetForTesting();
    QStringList seen;
    const int id = KeyEventHub::instance().addHandler([&](QKeyEvent& e) {
        KeyEventScannerUtil::onScanning(e, [&](const QString& code) { seen << code; });
        return false;
    });
    QTest::keyClicks(field, " 12ab ");
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(field, Qt::Key_Return);  // nothing collected: nothing handed over
    KeyEventHub::instance().removeHandler(id);
    EXPECT_EQ(seen, QStringList({"12ab"}));
    EXPECT_EQ(field->text(), "old 12ab ") << "never consumes";
}

// What was typed and then edited away is no part of the next code: a
// scanner never sends an editing key. Shift and AltGr characters are a
// scanner's too.
TEST_F(UiScanner, ThePlainReaderStartsAfreshAfterAnEditingKey) {
    controller.reset();
    struct Key {
        int key;
        Qt::KeyboardModifiers mods;
        QString text;
    };
    const auto key = [](int k, Qt::KeyboardModifiers mods, const QString& text) { return Key{k, mods, text}; };
    const auto press = [](const Key& k, const std::function<void(const QString&)>& collect) {
        KeyEventScannerUtil::onScanning(QKeyEvent(QEvent::KeyPress, k.key, k.mods, k.text), collect);
    };
    const struct {
        const char* name;
        std::vector<Key> before;
        QString expected;
    } cases[] = {
        {"Backspace as X types it", {key(Qt::Key_X, {}, "x"), key(Qt::Key_Backspace, {}, "\b")}, "5550002"},
        {"Ctrl+A as X types it", {key(Qt::Key_X, {}, "x"), key(Qt::Key_A, Qt::ControlModifier, "\x01")}, "5550002"},
        {"Ctrl+A with its letter", {key(Qt::Key_X, {}, "x"), key(Qt::Key_A, Qt::ControlModifier, "a")}, "5550002"},
        {"Delete", {key(Qt::Key_X, {}, "x"), key(Qt::Key_Delete, {}, "\x7f")}, "5550002"},
        {"Escape", {key(Qt::Key_X, {}, "x"), key(Qt::Key_Escape, {}, "\x1b")}, "5550002"},
        {"Shift before a capital", {key(Qt::Key_Shift, Qt::ShiftModifier, {}), key(Qt::Key_A, Qt::ShiftModifier, "A")}, "A5550002"},
        {"a character typed with AltGr", {key(Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@")}, "@5550002"},
        {"an arrow key", {key(Qt::Key_X, {}, "x"), key(Qt::Key_Left, {}, {})}, "x5550002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyEventScannerUtil::resetForTesting();
        QStringList seen;
        const std::function<void(const QString&)> collect = [&](const QString& code) { seen << code; };
        for (const Key& k : c.before) press(k, collect);
        for (const QChar ch : QStringLiteral("5550002")) press(key(Qt::Key_0 + ch.digitValue(), {}, QString(ch)), collect);
        press(key(Qt::Key_Return, {}, "\r"), collect);
        EXPECT_EQ(seen, QStringList({c.expected}));
    }
}

TEST_F(UiScanner, OnlyTheLastControllerActs) {
    QStringList second;
    auto later = std::make_unique<BarcodeScanController>([this] { return now; });
    later->listen([&](const QString& code) { second << code; });
    type("XYZ789", 10);
    EXPECT_TRUE(scans.isEmpty());
    EXPECT_EQ(second, QStringList({"XYZ789"}));
    later.reset();
    field->setText("");
    type("XYZ789", 10);
    EXPECT_EQ(scans, QStringList({"XYZ789"}));
}

TEST_F(UiScanner, AScanWhileAnotherRouteIsInFrontReachesOnlyThatRoute) {
    controller->setPage(rootPage());
    auto* front = new QWidget;
    auto* amount = new QLineEdit(front);
    amount->setText("250");
    navigator->pushPage(front);
    amount->setFocus();
    QSignalSpy returns(amount, &QLineEdit::returnPressed);
    for (QChar c : QString("4006381333931")) { QTest::keyClick(amount, c.toLatin1()); now += 5; }
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_TRUE(scans.isEmpty()) << "the covered page is not handed the code";
    EXPECT_EQ(amount->text(), "250") << "the code does not land in the front page's field";
    EXPECT_EQ(returns.count(), 0) << "nor does its Enter confirm anything there";
    auto* bar = navigator->window()->findChild<QLabel*>("snackBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), BarcodeScanController::notAvailableMessage);

    popAndScanOnThePage();
}

// An amount typed quickly on a route in front of the scanner's page is that
// route's as typed: no key is held back for a scan that is not the front's,
// so a tap on its confirm button right after reads the whole amount. A scan
// there is still refused and taken back.
TEST_F(UiScanner, KeysTypedFastOnARouteInFrontReachItAtOnce) {
    controller->setPage(rootPage());
    auto* front = new QWidget;
    auto* amount = new QLineEdit(front);
    navigator->pushPage(front);
    amount->setFocus();
    QSignalSpy returns(amount, &QLineEdit::returnPressed);
    struct Case {
        const char* keys;
        qint64 gapMs;
    };
    for (const Case& c : {Case{"1500", 0}, Case{"25000", 10}, Case{"1234567", 45}}) {
        amount->clear();
        now += 500;
        for (const char* k = c.keys; *k; ++k) {
            QTest::keyClick(amount, *k);
            now += c.gapMs;
            EXPECT_EQ(amount->text(), QString::fromLatin1(c.keys, static_cast<int>(k - c.keys + 1)))
                << c.keys << ": every key lands as it is typed";
        }
    }
    // A short amount's Enter is the front route's.
    now += 500;
    amount->setText("1500");
    for (QChar c : QString("75")) QTest::keyClick(amount, c.toLatin1());
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(amount->text(), "150075");
    EXPECT_EQ(returns.count(), 1);
    // A scan's burst there lands for a moment and is taken back at its Enter.
    now += 500;
    amount->setText("250");
    for (QChar c : QString("4006381333931")) { QTest::keyClick(amount, c.toLatin1()); now += 5; }
    QTest::keyClick(amount, Qt::Key_Return);
    EXPECT_EQ(amount->text(), "250");
    EXPECT_EQ(returns.count(), 1) << "the scan's Enter confirms nothing";
    EXPECT_TRUE(scans.isEmpty());

    popAndScanOnThePage();
}

namespace {
// Keys sent through the event queue with real gaps, as a person or a scanner
// would send them, read by a controller on the real clock.
struct ScannerStroke {
    Qt::Key key;
    int delayMs = 0;          // waited before the key
    bool autoRepeat = false;  // a held key's repeat
};

struct ScannerTypingCase {
    const char* name;
    std::vector<ScannerStroke> strokes;
    QString fieldText;
    int scanCount;
};

std::vector<ScannerStroke> scannerStrokes(const char* text, int delayMs) {
    std::vector<ScannerStroke> out;
    for (const char* c = text; *c; ++c) {
        const char ch = *c;
        out.push_back({static_cast<Qt::Key>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch), delayMs});
    }
    return out;
}

std::vector<ScannerStroke> operator+(std::vector<ScannerStroke> a, const std::vector<ScannerStroke>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<ScannerStroke> heldZeroThenOne() {
    std::vector<ScannerStroke> out{{Qt::Key_0, 0}};
    for (int i = 0; i < 8; ++i) out.push_back({Qt::Key_0, 33, true});
    out.push_back({Qt::Key_1, 33});
    return out;
}

class UiScannerTyping : public UiScanner, public ::testing::WithParamInterface<ScannerTypingCase> {
protected:
    void SetUp() override {
        UiScanner::SetUp();
        field->clear();
        controller = std::make_unique<BarcodeScanController>();
        controller->listen([this](const QString& code) { scans << code; });
    }
    void send(const ScannerStroke& s) {
        if (s.delayMs > 0) QTest::qWait(s.delayMs);
        const bool letter = s.key >= Qt::Key_A && s.key <= Qt::Key_Z;
        const QString text = s.key == Qt::Key_Return ? QStringLiteral("\r")
                             : s.key == Qt::Key_Tab  ? QStringLiteral("\t")
                             : letter                ? QString(QChar(s.key - Qt::Key_A + 'a'))
                                                     : QString(QChar(s.key));
        if (s.autoRepeat) {
            // QTest has no repeat flag; the press goes through the same queue.
            QKeyEvent press(QEvent::KeyPress, s.key, Qt::NoModifier, text, true);
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), s.key, Qt::NoModifier);
    }
};
}  // namespace

TEST_P(UiScannerTyping, EveryTypedCharacterStaysAndOnlyScansAreTaken) {
    const ScannerTypingCase& c = GetParam();
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    // Every handler sees each Enter once, also when it goes on to the parents
    // after the scanner gave keys back.
    int entersSeen = 0;
    const int counter = KeyEventHub::instance().addHandler([&](QKeyEvent& e) {
        if (e.type() == QEvent::KeyPress && e.key() == Qt::Key_Return) ++entersSeen;
        return false;
    });
    for (const ScannerStroke& s : c.strokes) send(s);
    KeyEventHub::instance().removeHandler(counter);
    const auto enters = std::count_if(c.strokes.begin(), c.strokes.end(), [](const ScannerStroke& s) { return s.key == Qt::Key_Return; });
    EXPECT_EQ(entersSeen, enters);
    // Kept keys of an unfinished burst come back once the keys stop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == c.fieldText; }, 60000)) << field->text().toStdString();
    EXPECT_EQ(scans.size(), c.scanCount);
    EXPECT_TRUE(field->hasFocus()) << "a Tab that ends a scan is consumed";
    if (c.scanCount == 0 && !c.strokes.empty() && c.strokes.back().key == Qt::Key_Return) {
        EXPECT_EQ(returns.count(), 1) << "typed Enter reaches the field";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UiScannerTyping,
    ::testing::Values(
        ScannerTypingCase{"WordTypedFastThenPauseThenLetter",
                          scannerStrokes("coffee", 30) + std::vector<ScannerStroke>{{Qt::Key_S, 400}}, "coffees", 0},
        ScannerTypingCase{"WordTypedFastAndLeft", scannerStrokes("coffee", 30), "coffee", 0},
        ScannerTypingCase{"HeldKeyThenAnother", heldZeroThenOne(), "0000000001", 0},
        ScannerTypingCase{"ShortBurstWithEnter",
                          scannerStrokes("12345", 0) + std::vector<ScannerStroke>{{Qt::Key_Return, 0}}, "12345", 0},
        ScannerTypingCase{"CodeWithEnter",
                          scannerStrokes("4006381333931", 0) + std::vector<ScannerStroke>{{Qt::Key_Return, 0}}, "", 1},
        ScannerTypingCase{"CodeWithTab",
                          scannerStrokes("4006381333931", 0) + std::vector<ScannerStroke>{{Qt::Key_Tab, 0}}, "", 1}),
    [](const ::testing::TestParamInfo<ScannerTypingCase>& info) { return std::string(info.param.name); });
