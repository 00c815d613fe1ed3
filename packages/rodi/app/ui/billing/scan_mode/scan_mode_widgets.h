#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "rodi/domain/billing/scan_mode/scan_mode_rules.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/timer.h"

class QLabel;
class QPushButton;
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
// each change of the scan count.
class ScannerStatusPill : public QWidget {
    Q_OBJECT
public:
    explicit ScannerStatusPill(std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory(),
                               QWidget* parent = nullptr);
    void setDetected(bool detected);
    void setScanCount(int count);
    bool isFlashing() const { return flash_; }
    QString text() const;

private:
    void redraw();
    std::unique_ptr<zt_core::Timer> flashTimer_;
    QLabel* label_ = nullptr;
    bool detected_ = false;
    bool flash_ = false;
    int lastCount_ = 0;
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
