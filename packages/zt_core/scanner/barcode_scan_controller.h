#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "zt_core/scanner/key_moment.h"
#include "zt_core/utils/clock.h"

class QKeyEvent;
class QWidget;

namespace zt_core {

// Tells a barcode scanner from a person typing by the gaps between keys, takes
// the scanned code away from the focused text field and hands it to the page.
// A page makes one, forwards every key event to handleKeyEvent (usually
// through KeyEventHub) and destroys it when it goes; the controller made last
// is the only one that acts.
class BarcodeScanController : public QObject {
    Q_OBJECT
public:
    static constexpr int minCodeLength = 6;
    static constexpr qint64 maxScanGapMs = 45;
    static constexpr qint64 abandonGapMs = 120;
    static constexpr int scannerKeyCount = 4;
    static constexpr int scannerDetectedMs = 60000;

    explicit BarcodeScanController(MillisClock clock = steadyClock(), QObject* parent = nullptr);
    ~BarcodeScanController() override;

    // True when the key is consumed and must not reach the focused widget.
    bool handleKeyEvent(const QKeyEvent& event, const std::function<void(const QString&)>& onScan);

    bool isActive() const;
    bool scannerDetected() const { return scannerDetected_; }
    bool looksLikeScanner() const { return looksLikeScanner_; }

    // Forwards every key of the process to handleKeyEvent until destroyed.
    void listen(std::function<void(const QString&)> onScan);

    // The page the scans are for. While another route (a pushed page or a
    // dialog) covers it, a scan is not handed over: the page in front shows
    // notAvailableMessage instead, so nothing lands in a cart nobody sees.
    // Meanwhile no key is held back from the page in front.
    void setPage(QWidget* page) { page_ = page; }
    static constexpr const char* notAvailableMessage = "Scan not available here";
    // A widget that types into a text field it does not hold (an on-screen
    // keypad over an amount field) names that field (a QObject*) in this
    // property, so what a scan typed through it is taken back from the field.
    static constexpr const char* typesIntoProperty = "scanTypesInto";

signals:
    void scannerDetectedChanged(bool detected);

private:
    // What the focused field held when a sequence started, so a scan can take
    // back the characters that slipped into it.
    struct EditableTextSnapshot {
        QPointer<QWidget> field;
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };

    // A key this controller kept from the focused widget, as it was pressed,
    // and that widget: the key goes back to it, not to a field tapped since.
    struct HeldKey {
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QPointer<QWidget> typedInto;
    };

    void reset();
    // Ends a burst that turned out not to be a scan: the keys it kept go to
    // the widget each was typed into (the focused one when that is gone) as
    // if typed now, so fast typing loses nothing and stays where it was typed.
    void abandon();
    void startNewSequence(const QString& character);
    bool completeScan(const std::function<void(const QString&)>& onScan);
    static std::optional<EditableTextSnapshot> snapshotFocusedField();
    static void restore(const EditableTextSnapshot& snapshot);
    void setScannerDetected(bool on);
    // The route in front when it is not the page's own, else null.
    QWidget* coveringPage() const;

    MillisClock clock_;
    QString buffer_;
    int count_ = 0;
    std::optional<KeyMoment> lastKey_;
    bool looksLikeScanner_ = false;
    // A burst that typed like a scanner and then paused longer than a
    // scanner does cannot be told from fast typing: the rest of it, up to a
    // pause that ends a burst, is typing and lands in the field it was typed
    // into, rather than its tail being taken for a code of its own.
    bool typingUntilPause_ = false;
    std::optional<EditableTextSnapshot> snapshot_;
    std::vector<HeldKey> held_;
    bool replaying_ = false;
    // Gives the kept keys back when a burst stops without Enter or Tab.
    QTimer abandonTimer_;
    bool scannerDetected_ = false;
    QTimer detectedTimer_;
    int hubHandler_ = 0;
    QPointer<QWidget> page_;
};

// The inventory page's plain reader: collects characters until Enter and
// hands over the text; no timing, never consumes a key.
struct KeyEventScannerUtil {
    static void onScanning(const QKeyEvent& event, const std::function<void(const QString&)>& onScan);
    // Drops the characters collected so far: once a page took them as typed
    // text (a search whose row was chosen), or when a page starts, the next
    // code is the scanner's alone.
    static void forget();
    static void resetForTesting();
};

}  // namespace zt_core
