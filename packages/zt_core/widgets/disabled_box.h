#pragma once

#include <functional>

#include <QWidget>

namespace zt_core {

// Greys out and blocks a control; a tap on it while blocked calls onDisabledTap
// (to tell the user why). Enabled, the child is shown as it is.
class DisabledBox : public QWidget {
    Q_OBJECT
public:
    DisabledBox(QWidget* child, bool disabled, double opacity = 0.6, std::function<void()> onDisabledTap = {},
                QWidget* parent = nullptr);
    void setDisabledState(bool disabled);
    bool isDisabledState() const { return disabled_; }
    QWidget* child() const { return child_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* child_;
    QWidget* shield_;
    bool disabled_ = false;
    double opacity_;
    std::function<void()> onDisabledTap_;
};

}  // namespace zt_core
