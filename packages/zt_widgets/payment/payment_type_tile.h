#pragma once

#include <functional>
#include <optional>

#include <QFrame>

namespace zt_widgets {

// One tender of the payment grid: icon, title, shortcut label and the amount
// still open on it. Faded when disabled; a tap on a disabled tile says why
// (its message, else "This payment mode is currently inactive.").
class PaymentTypeTile : public QFrame {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onTap;
        QString iconPath;  // a full asset path of this package
        QString title;     // a tender name from the back office: plain text
        std::optional<double> amountLabel;
        std::optional<QString> shortcutLabel;
        bool isSelected = false;
        bool isEnabled = true;
        std::optional<QString> disabledMessage;
    };
    explicit PaymentTypeTile(Options options, QWidget* parent = nullptr);

    static QString disabledText(const std::optional<QString>& message);
    const QString& title() const { return options_.title; }
    // The tap of the mouse, Enter or Space.
    void activate();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Options options_;
};

}  // namespace zt_widgets
