#pragma once

#include <QCheckBox>

namespace zt_widgets {

// The on/off switch of a settings row: a track with its knob, blue when on.
// A click anywhere on it or Space toggles it (it is a check box underneath).
class ToggleSwitch : public QCheckBox {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {46, 26}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zt_widgets
