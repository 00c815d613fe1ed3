#include "zt_core/scanner/barcode_scan_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <vector>

#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/shortcuts/key_event_hub.h"
#include "zt_core/widgets/snack_bar.h"

namespace zt_core {

namespace {
std::vector<const BarcodeScanController*>& scannerOwnerStack() {
    static std::vector<const BarcodeScanController*> stack;
    return stack;
}

bool isEnter(const QKeyEvent& e) { return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter; }

// Scanners end a code with Enter or, set up for forms, with Tab.
bool isScanSuffix(const QKeyEvent& e) { return isEnter(e) || e.key() == Qt::Key_Tab; }

bool isPrintable(const QString& text) {
    if (text.isEmpty()) return false;
    for (char32_t c : text.toUcs4()) {
        if (c < 32 || c == 127) return false;
    }
    return true;
}

QString& plainScannerText() {
    static QString text;
    return text;
}
}  // namespace

BarcodeScanController::BarcodeScanController(MillisClock clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)) {
    auto& stack = scannerOwnerStack();
    std::erase(stack, this);
    stack.push_back(this);
    detectedTimer_.setSingleShot(true);
    detectedTimer_.setInterval(scannerDetectedMs);
    connect(&detectedTimer_, &QTimer::timeout, this, [this] { setScannerDetected(false); });
    abandonTimer_.setSingleShot(true);
    connect(&abandonTimer_, &QTimer::timeout, this, [this] {
        if (held_.empty()) return;
        const qint64 quiet = lastKey_ ? clock_() - lastKey_->handledAt : abandonGapMs + 1;
        if (quiet > abandonGapMs) {
            // Quiet on the handling clock may be a frame that held the
            // burst's next keys back: those still come stamped as part of
            // it, and are typing then, never the start of a code.
            const std::optional<KeyMoment> last = lastKey_;
            abandon();
            lastKey_ = last;
            typingUntilPause_ = true;
        } else {
            abandonTimer_.start(static_cast<int>(abandonGapMs + 1 - quiet));
        }
    });
}

BarcodeScanController::~BarcodeScanController() {
    if (hubHandler_) KeyEventHub::instance().removeHandler(hubHandler_);
    std::erase(scannerOwnerStack(), this);
    detectedTimer_.stop();
    abandonTimer_.stop();
    reset();
}

bool BarcodeScanController::isActive() const { return !scannerOwnerStack().empty() && scannerOwnerStack().back() == this; }

void BarcodeScanController::listen(std::function<void(const QString&)> onScan) {
    if (hubHandler_) KeyEventHub::instance().removeHandler(hubHandler_);
    hubHandler_ = KeyEventHub::instance().addHandler(
        [this, onScan = std::move(onScan)](QKeyEvent& e) { return handleKeyEvent(e, onScan); });
}

bool BarcodeScanController::handleKeyEvent(const QKeyEvent& event, const std::function<void(const QString&)>& onScan) {
    if (replaying_ || !isActive() || event.type() != QEvent::KeyPress) return false;
    const QString character = event.text();
    const bool suffix = isScanSuffix(event);
    // Shift and the other modifiers that scanners press between characters
    // carry no text and leave the sequence alone.
    if (character.isEmpty() && !suffix) return false;

    const KeyMoment now = keyMoment(event, clock_());
    const std::optional<qint64> gap = lastKey_ ? std::optional<qint64>(keyGapMs(*lastKey_, now)) : std::nullopt;
    if (gap && *gap > abandonGapMs) {
        abandon();
        typingUntilPause_ = false;
    }
    if (typingUntilPause_) {
        if (suffix || !isPrintable(character)) {
            typingUntilPause_ = false;
            lastKey_.reset();
        } else {
            lastKey_ = now;
        }
        return false;
    }
    if (suffix) return completeScan(onScan);
    // A held key repeats faster than any scanner; it is typing, never a scan.
    // The window system also flags a press as a repeat when the same key's
    // release came in the same millisecond, as a fast scanner's doubled digit
    // does ("8900..."): inside a burst at a scanner's pace the flag is not a
    // held key, whose first repeat comes after a pause that ends any burst.
    const bool heldKeyRepeat = event.isAutoRepeat() && (buffer_.isEmpty() || !gap || *gap > maxScanGapMs);
    if (!isPrintable(character) || heldKeyRepeat) {
        abandon();
        return false;
    }
    if (!buffer_.isEmpty() && (!gap || *gap <= maxScanGapMs)) {
        buffer_ += character;
        ++count_;
        looksLikeScanner_ = count_ >= scannerKeyCount;
        lastKey_ = now;
        // Under a covering route the keys are that route's: held, a quick
        // amount typed there would reach it only after the burst ended,
        // after a tap on its confirm button. Only a scan's closing Enter is
        // taken from it, with what the scan typed into its field.
        const bool hold = looksLikeScanner_ && !coveringPage();
        if (hold) {
            held_.push_back(HeldKey{event.key(), event.modifiers(), character, QApplication::focusWidget()});
            abandonTimer_.start(static_cast<int>(abandonGapMs + 1));
        }
        return hold;
    }
    const bool brokenScannerBurst = looksLikeScanner_;
    abandon();
    lastKey_ = now;
    if (brokenScannerBurst) {
        typingUntilPause_ = true;
        return false;
    }
    startNewSequence(character);
    return false;
}

void BarcodeScanController::reset() {
    buffer_.clear();
    count_ = 0;
    looksLikeScanner_ = false;
    typingUntilPause_ = false;
    lastKey_.reset();
    snapshot_.reset();
    held_.clear();
    abandonTimer_.stop();
}

void BarcodeScanController::abandon() {
    std::vector<HeldKey> keys;
    keys.swap(held_);
    reset();
    if (keys.empty()) return;
    replaying_ = true;
    for (const HeldKey& k : keys) {
        QPointer<QWidget> target = k.typedInto ? k.typedInto.data() : QApplication::focusWidget();
        if (!target) continue;
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QApplication::sendEvent(target, &press);
    }
    replaying_ = false;
}

void BarcodeScanController::startNewSequence(const QString& character) {
    buffer_ = character;
    count_ = 1;
    looksLikeScanner_ = false;
    snapshot_ = snapshotFocusedField();
}

bool BarcodeScanController::completeScan(const std::function<void(const QString&)>& onScan) {
    const QString code = QString(buffer_).remove(QLatin1Char('\r')).trimmed();
    if (!looksLikeScanner_ || code.size() < minCodeLength) {
        abandon();
        return false;
    }
    if (snapshot_) restore(*snapshot_);
    if (QWidget* front = coveringPage()) {
        showSnackBar(front, QString::fromLatin1(notAvailableMessage));
    } else if (onScan) {
        onScan(code);
    }
    setScannerDetected(true);
    detectedTimer_.start();
    reset();
    return true;
}

QWidget* BarcodeScanController::coveringPage() const {
    if (!page_) return nullptr;
    Navigator* navigator = Navigator::of(page_);
    if (!navigator) return nullptr;
    Route* mine = navigator->routeOf(page_);
    Route* top = navigator->topRoute();
    if (!mine || !top || top == mine) return nullptr;
    return top->content() ? top->content() : navigator;
}

std::optional<BarcodeScanController::EditableTextSnapshot> BarcodeScanController::snapshotFocusedField() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto* line = qobject_cast<QLineEdit*>(w);
        if (!line) line = qobject_cast<QLineEdit*>(w->property(typesIntoProperty).value<QObject*>());
        if (line) {
            EditableTextSnapshot s{line, line->text(), line->cursorPosition()};
            if (line->hasSelectedText()) {
                s.selectionStart = line->selectionStart();
                s.selectionLength = line->selectedText().size();
            }
            return s;
        }
        if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            return EditableTextSnapshot{plain, plain->toPlainText(), plain->textCursor().position()};
        }
        if (auto* text = qobject_cast<QTextEdit*>(w)) {
            return EditableTextSnapshot{text, text->toPlainText(), text->textCursor().position()};
        }
        if (w->isWindow()) break;
    }
    return std::nullopt;
}

void BarcodeScanController::restore(const EditableTextSnapshot& s) {
    if (!s.field) return;
    if (auto* line = qobject_cast<QLineEdit*>(s.field.data())) {
        line->setText(s.text);
        if (s.selectionStart >= 0) {
            line->setSelection(s.selectionStart, s.selectionLength);
        } else {
            line->setCursorPosition(s.cursor);
        }
        return;
    }
    auto restoreDoc = [&](auto* edit) {
        edit->setPlainText(s.text);
        QTextCursor c = edit->textCursor();
        c.setPosition(std::min<int>(s.cursor, s.text.size()));
        edit->setTextCursor(c);
    };
    if (auto* plain = qobject_cast<QPlainTextEdit*>(s.field.data())) restoreDoc(plain);
    if (auto* text = qobject_cast<QTextEdit*>(s.field.data())) restoreDoc(text);
}

void BarcodeScanController::setScannerDetected(bool on) {
    if (scannerDetected_ == on) return;
    scannerDetected_ = on;
    emit scannerDetectedChanged(on);
}

void KeyEventScannerUtil::onScanning(const QKeyEvent& event, const std::function<void(const QString&)>& onScan) {
    if (event.type() != QEvent::KeyPress) return;
    QString& text = plainScannerText();
    if (isEnter(event)) {
        const QString code = QString(text).remove(QLatin1Char('\r')).trimmed();
        text.clear();
        if (!code.isEmpty() && onScan) onScan(code);
        return;
    }
    // An editing key (Backspace, Delete, Ctrl+A and the other shortcuts; on X
    // each carries its control character) is never part of a scanner's
    // burst: what was collected before it was typing, and the next code
    // starts afresh. A key with no text (Shift before a capital) is neither,
    // nor a character typed with AltGr (Ctrl+Alt where a layout has it).
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool shortcut = (mods & Qt::MetaModifier) || ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier));
    if (shortcut || (!event.text().isEmpty() && !isPrintable(event.text()))) {
        text.clear();
        return;
    }
    text += event.text();
}

void KeyEventScannerUtil::forget() { plainScannerText().clear(); }

void KeyEventScannerUtil::resetForTesting() { forget(); }

}  // namespace zt_core

#include "moc_barcode_scan_controller.cpp"
