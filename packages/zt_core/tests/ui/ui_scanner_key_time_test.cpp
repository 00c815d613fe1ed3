#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>

#include "ui_fixture.h"
#include "zt_core/scanner/barcode_scan_controller.h"

using namespace zt_core;

namespace {

// One key as the keyboard typed it: what it types, and how long after the
// key before it (on the window system's stamps). A stall holds the GUI
// thread between this key and the next after both were typed.
struct TypedKey {
    int key;
    QString text;
    qint64 afterMs;
    qint64 stallMs = 0;
    bool busyStall = false;  // the stall spins the thread, else it steps the clock
    // The keys after the stall reach the queue only once the timers that
    // fell due during it have run, as when the window system's keys are
    // read after them.
    bool timersFirst = false;
    bool autoRepeat = false;  // the window system flagged the press as a held key's repeat
};

std::vector<TypedKey> typedCode(const QString& code, qint64 gapMs, qint64 firstAfterMs = 0) {
    std::vector<TypedKey> keys;
    for (QChar c : code) {
        keys.push_back({c.isLetter() ? c.toUpper().unicode() : c.unicode(), QString(c), keys.empty() ? firstAfterMs : gapMs});
    }
    keys.push_back({Qt::Key_Return, QStringLiteral("\r"), gapMs});
    return keys;
}

std::vector<TypedKey> operator+(std::vector<TypedKey> a, const std::vector<TypedKey>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The keys of `code` typed gapMs apart, the thread held for stallMs after
// the key at stallAfter.
std::vector<TypedKey> stalledCode(const QString& code, qint64 gapMs, int stallAfter, qint64 stallMs, bool busy,
                                  bool timersFirst = false) {
    std::vector<TypedKey> keys = typedCode(code, gapMs);
    keys[stallAfter].stallMs = stallMs;
    keys[stallAfter].busyStall = busy;
    keys[stallAfter].timersFirst = timersFirst;
    return keys;
}

// The code's keys with a pause of pauseMs before the key at index `at`.
std::vector<TypedKey> pausedCode(const QString& code, qint64 gapMs, int at, qint64 pauseMs) {
    std::vector<TypedKey> keys = typedCode(code, gapMs);
    keys[at].afterMs = pauseMs;
    return keys;
}

// The code's keys with each doubled character's second press flagged as a
// repeat, as the window system flags a press whose key was released in the
// same millisecond.
std::vector<TypedKey> repeatFlaggedCode(const QString& code, qint64 gapMs) {
    std::vector<TypedKey> keys = typedCode(code, gapMs);
    for (std::size_t i = 1; i < std::size_t(code.size()); ++i) keys[i].autoRepeat = code[int(i)] == code[int(i) - 1];
    return keys;
}

// One key held down `afterMs` after the key before it: its first repeat
// after the repeat delay, then repeats faster than a scanner types; then
// Enter.
std::vector<TypedKey> heldKey(QChar c = u'a', qint64 afterMs = 0, qint64 delayMs = 500, qint64 everyMs = 33) {
    const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
    std::vector<TypedKey> keys{{key, QString(c), afterMs}};
    for (int i = 0; i < 5; ++i) keys.push_back({key, QString(c), i == 0 ? delayMs : everyMs});
    for (std::size_t i = 1; i < keys.size(); ++i) keys[i].autoRepeat = true;
    keys.push_back({Qt::Key_Return, QStringLiteral("\r"), 300});
    return keys;
}

// `keys` without their last (the Enter a held key ends with).
std::vector<TypedKey> withoutEnter(std::vector<TypedKey> keys) {
    keys.pop_back();
    return keys;
}

// Two letters typed, without the Enter a code ends with.
std::vector<TypedKey> twoKeys() {
    return {{Qt::Key_A, QStringLiteral("a"), 0}, {Qt::Key_B, QStringLiteral("b"), 10}};
}

struct KeyTimeCase {
    const char* name;
    std::vector<TypedKey> keys;
    QStringList scans;
    QString fieldText;
    int entersReachingTheField;
};

void PrintTo(const KeyTimeCase& c, std::ostream* os) { *os << c.name; }

class UiScannerKeyTime : public ui_testing::UiFixture, public ::testing::WithParamInterface<KeyTimeCase> {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        field = new QLineEdit(rootPage());
        field->setText("old");
        field->show();
        field->setFocus();
        handling.start();
        // When a key is handled: the real time, stepped on by the stalls
        // that only pretend to hold the thread.
        controller = std::make_unique<BarcodeScanController>([this] { return stepped + handling.elapsed(); });
        controller->listen([this](const QString& code) { scans << code; });
    }
    void TearDown() override {
        controller.reset();
        UiFixture::TearDown();
    }

    // Every key goes into the window's event queue at once, stamped with
    // the time it was typed, as keys a busy thread has not yet read wait
    // there; the stalls are queued between them.
    void typeIntoTheQueue(const std::vector<TypedKey>& keys) {
        bool delivered = false;
        post(keys, 0, delivered);
        ASSERT_TRUE(QTest::qWaitFor([&] { return delivered; }, 60000));
    }
    void post(const std::vector<TypedKey>& keys, std::size_t from, bool& delivered) {
        QWindow* window = field->window()->windowHandle();
        for (std::size_t i = from; i < keys.size(); ++i) {
            const TypedKey& k = keys[i];
            typedAt += k.afterMs;
            for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                auto* event = new QKeyEvent(type, k.key, Qt::NoModifier, k.text, k.autoRepeat);
                event->setTimestamp(static_cast<quint64>(typedAt));
                QCoreApplication::postEvent(window, event);
            }
            if (k.stallMs == 0) continue;
            QMetaObject::invokeMethod(
                qApp,
                [this, &keys, i, &delivered] {
                    const TypedKey& k = keys[i];
                    if (k.busyStall) {
                        QElapsedTimer busy;
                        busy.start();
                        while (busy.elapsed() < k.stallMs) {
                        }
                    } else {
                        stepped += k.stallMs;
                    }
                    if (k.timersFirst) {
                        QTimer::singleShot(0, qApp, [this, &keys, i, &delivered] { post(keys, i + 1, delivered); });
                    } else {
                        post(keys, i + 1, delivered);
                    }
                },
                Qt::QueuedConnection);
            return;
        }
        QMetaObject::invokeMethod(qApp, [&delivered] { delivered = true; }, Qt::QueuedConnection);
    }

    QElapsedTimer handling;
    qint64 stepped = 0;
    qint64 typedAt = 5'000'000;
    QLineEdit* field = nullptr;
    std::unique_ptr<BarcodeScanController> controller;
    QStringList scans;
};

}  // namespace

// The gap rule reads when each key was typed, not when it was handled: a
// frame that keeps the thread busy between two keys of a scan leaves it
// whole, and a burst that really paused is typing and stays in its field.
TEST_P(UiScannerKeyTime, TheGapsAreThoseTheKeysWereTypedWith) {
    const KeyTimeCase& c = GetParam();
    QSignalSpy returns(field, &QLineEdit::returnPressed);
    typeIntoTheQueue(c.keys);
    // Keys held back from an unfinished burst come back once it is over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == c.fieldText; }, 60000)) << field->text().toStdString();
    EXPECT_EQ(scans, c.scans);
    EXPECT_EQ(returns.count(), c.entersReachingTheField);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, UiScannerKeyTime,
    ::testing::Values(
        KeyTimeCase{"BusyThirtyMsFrameMidBurst", stalledCode("0012612345678", 8, 6, 30, true), {"0012612345678"}, "old", 0},
        KeyTimeCase{"SixtyMsStallMidBurst", stalledCode("0012612345678", 8, 6, 60, false), {"0012612345678"}, "old", 0},
        KeyTimeCase{"StallLongerThanAPause", stalledCode("0012612345678", 8, 4, 200, false), {"0012612345678"}, "old", 0},
        // The held keys go back when the thread is free again; the rest of
        // the burst follows them into the field: nothing scanned, nothing split.
        KeyTimeCase{"BusyFrameLongerThanAPauseThenTimers", stalledCode("0012612345678", 8, 6, 200, true, true), {},
                    "old0012612345678", 1},
        KeyTimeCase{"StallBeforeTheEnter", stalledCode("4006381333931", 8, 12, 150, false), {"4006381333931"}, "old", 0},
        KeyTimeCase{"ScannerLikeBurstThatPausesStaysWholeInTheField", pausedCode("0012612345678", 8, 7, 80), {},
                    "old0012612345678", 1},
        KeyTimeCase{"PausedAfterFourKeysStaysWhole", pausedCode("0012612345678", 8, 4, 60), {}, "old0012612345678", 1},
        KeyTimeCase{"TwoTypedKeysThenAScan", twoKeys() + typedCode("4006381333931", 8, 80), {"4006381333931"}, "oldab", 0},
        KeyTimeCase{"TypedByHand", typedCode("coffee", 200), {}, "oldcoffee", 1},
        KeyTimeCase{"DoubledDigitsFlaggedAsRepeatsStayInTheCode", repeatFlaggedCode("8900000000549", 8),
                    {"8900000000549"}, "old", 0},
        KeyTimeCase{"AHeldKeyIsTyping", heldKey(), {}, "oldaaaaaa", 1},
        KeyTimeCase{"ACodeEndingInADoubledDigit", repeatFlaggedCode("4006381333911", 3), {"4006381333911"}, "old", 0},
        // A digit held in the field right after a scan, and a key held right
        // after two quick ones, with a short repeat delay and a fast rate:
        // typing, whatever the window system's repeat flag says.
        KeyTimeCase{"ADigitHeldRightAfterAScan", typedCode("4006381333931", 8) + heldKey(u'5', 20, 250, 20),
                    {"4006381333931"}, "old555555", 1},
        KeyTimeCase{"AKeyHeldRightAfterTwoQuickOnes", withoutEnter(twoKeys() + heldKey(u'b', 10, 100, 20)) +
                                                          typedCode("4006381333931", 8, 300),
                    {"4006381333931"}, "oldabbbbbbb", 0},
        KeyTimeCase{"AfterALongPauseTheNextBurstIsAScanAgain",
                    pausedCode("0012612345678", 8, 7, 80) + typedCode("4006381333931", 8, 500), {"4006381333931"},
                    "old0012612345678", 1}),
    [](const ::testing::TestParamInfo<KeyTimeCase>& info) { return std::string(info.param.name); });
