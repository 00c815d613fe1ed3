#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QPointer>
#include <QWidget>

namespace zt_core {

// Where a blocked box takes the tap that its disabled-tap handler gets.
enum class HitTestBehavior {
    deferToChild,  // only on the child itself; elsewhere in the box the tap goes to what is behind
    opaque,        // anywhere in the box, and nothing behind it gets the tap
    translucent,   // anywhere in the box, and what is behind gets the tap as well
};

// Greys out and blocks a control; a tap on it while blocked calls onDisabledTap
// (to tell the user why). Blocked, the child and everything in it take neither
// clicks nor keys nor the focus; enabled again, they get back the focus rules
// they had. Enabled, the child is shown as it is.
class DisabledBox : public QWidget {
    Q_OBJECT
public:
    DisabledBox(QWidget* child, bool disabled, double opacity = 0.6, std::function<void()> onDisabledTap = {},
                HitTestBehavior hitTest = HitTestBehavior::deferToChild, QWidget* parent = nullptr);
    DisabledBox(QWidget* child, bool disabled, double opacity, std::function<void()> onDisabledTap, QWidget* parent)
        : DisabledBox(child, disabled, opacity, std::move(onDisabledTap), HitTestBehavior::deferToChild, parent) {}

    void setDisabledState(bool disabled);
    bool isDisabledState() const { return disabled_; }
    HitTestBehavior hitTestBehavior() const { return hitTest_; }
    QWidget* child() const { return child_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeShield();
    void blockKeys();
    void blockKeysOf(QWidget* root);
    void restoreKeys();
    bool handleShieldMouse(QEvent* event);

    QWidget* child_;
    QWidget* shield_ = nullptr;  // made when first blocked
    bool disabled_ = false;
    bool pressed_ = false;
    double opacity_;
    std::function<void()> onDisabledTap_;
    HitTestBehavior hitTest_;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> savedFocus_;
};

}  // namespace zt_core
