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
