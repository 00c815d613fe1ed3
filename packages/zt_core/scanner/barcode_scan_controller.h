#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QTimer>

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

    void reset();
    void startNewSequence(const QString& character);
    bool completeScan(const std::function<void(const QString&)>& onScan);
    static std::optional<EditableTextSnapshot> snapshotFocusedField();
    static void restore(const EditableTextSnapshot& snapshot);
    void setScannerDetected(bool on);

    MillisClock clock_;
    QString buffer_;
    int count_ = 0;
    std::optional<qint64> lastKeyAt_;
    bool looksLikeScanner_ = false;
    std::optional<EditableTextSnapshot> snapshot_;
    bool scannerDetected_ = false;
    QTimer detectedTimer_;
    int hubHandler_ = 0;
};

// The inventory page's plain reader: collects characters until Enter and
// hands over the text; no timing, never consumes a key.
struct KeyEventScannerUtil {
    static void onScanning(const QKeyEvent& event, const std::function<void(const QString&)>& onScan);
    static void resetForTesting();
};

}  // namespace zt_core
