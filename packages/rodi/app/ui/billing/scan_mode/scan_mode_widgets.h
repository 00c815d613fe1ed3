#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/timer.h"

class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class QToolButton;
class QVariantAnimation;
class QVBoxLayout;
class QHBoxLayout;

namespace rodi {

// The cart as a table: one row per shown line, a last row that invites the
// next item, or the empty state. It keeps nothing of the cart: each
// callback gets the row's position among the shown lines.
class ScanModeCartTable : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::vector<std::shared_ptr<zt_core::CartItem>> lines;
        std::vector<ScanModeCartLineDisplay> lineDisplays;
        QString currency = QStringLiteral("INR");
        std::function<void(int)> onIncrement;
        std::function<void(int)> onDecrement;
        std::function<void(int)> onDelete;
        std::function<void(int)> onPriceEdit;
        std::function<void(int)> onRowTap;
        std::function<void()> onEmptyTap;
    };
    explicit ScanModeCartTable(QWidget* parent = nullptr);
    void setInputs(Inputs inputs);

private:
    QWidget* row(int position);
    Inputs inputs_;
    QVBoxLayout* body_ = nullptr;
};

// "Scanner Connected" / "Scanner Not Detected", flashing for 350 ms after
// each change of the scan count. Its colours move to each new state over
// 220 ms, so a burst of scans reads as one pulse rather than a flicker.
class ScannerStatusPill : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColourMs = 220;

    explicit ScannerStatusPill(std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory(),
                               QWidget* parent = nullptr);
    void setDetected(bool detected);
    void setScanCount(int count);
    bool isFlashing() const { return flash_; }
    QString text() const;
    // The ground colour drawn now (between two states while it moves) and the
    // one the current state ends on.
    QColor groundShown() const { return groundShown_; }
    QColor groundTarget() const;

private:
    void redraw();
    void paintColours(const QColor& ground, const QColor& fg);
    std::unique_ptr<zt_core::Timer> flashTimer_;
    QLabel* label_ = nullptr;
    QVariantAnimation* colourMove_ = nullptr;
    QColor groundShown_, fgShown_, groundFrom_, fgFrom_;
    bool detected_ = false;
    bool flash_ = false;
    int lastCount_ = 0;
};

// The quick chips' search in the cart: a search button that opens into an
// inline field reporting every change of its text, with a close button
// that clears it and reports "" so the table shows every line again. The
// two forms cross-fade.
class ScanModeCartSearch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 180;

    explicit ScanModeCartSearch(std::function<void(const QString&)> onFilterChanged, QWidget* parent = nullptr);
    ~ScanModeCartSearch() override;

    bool isOpen() const { return open_; }
    // Whether the two forms are still fading into each other.
    bool isFading() const;
    QToolButton* openButton() const { return openButton_; }
    QToolButton* closeButton() const { return closeButton_; }
    QLineEdit* field() const { return field_; }

    // Opens the field; the focus goes into it once it is drawn.
    void openSearch();
    void closeSearch();

private:
    void fadeTo(QWidget* shown, QWidget* hidden);

    std::function<void(const QString&)> onFilterChanged_;
    QWidget* closedForm_ = nullptr;
    QWidget* openForm_ = nullptr;
    QToolButton* openButton_ = nullptr;
    QToolButton* closeButton_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPropertyAnimation* fadeIn_ = nullptr;
    QPropertyAnimation* fadeOut_ = nullptr;
    bool open_ = false;
};

// The totals, the price breakdown arrow, "More", "Proforma Invoice",
// "Hold", "Clear" and the settle button.
class ScanModeFooter : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        ScanModeFooterFigures figures;
        QString currency = QStringLiteral("INR");
        bool showProforma = false;
        std::optional<QString> openPaymentShortcut;  // "Shift+P"; none shows no key chip
        std::function<void()> onMore, onHold, onProforma, onClear, onSettle, onExpand;
    };
    explicit ScanModeFooter(QWidget* parent = nullptr);
    void setInputs(Inputs inputs);

private:
    Inputs inputs_;
    QHBoxLayout* row_ = nullptr;
};

}  // namespace rodi
