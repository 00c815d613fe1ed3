#pragma once

#include <functional>

#include <QLabel>
#include <QMouseEvent>

namespace zt_widgets {

// A plain-text label that runs its action on a left-button tap; an absent
// action, or a disabled label, does nothing.
class TapLabel : public QLabel {
public:
    TapLabel(const QString& text, std::function<void()> onTap, QWidget* parent = nullptr)
        : QLabel(parent), onTap_(std::move(onTap)) {
        setTextFormat(Qt::PlainText);
        setText(text);
        setAlignment(Qt::AlignCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};

}  // namespace zt_widgets
