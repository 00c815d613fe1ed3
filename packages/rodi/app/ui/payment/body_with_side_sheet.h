#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class QVariantAnimation;

namespace rodi {

// Slides its child open to its width and closed to zero width over 300 ms;
// a change of mind half-way reverses from where the slide is.
class ShrinkableSize : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMs = 300;

    ShrinkableSize(QWidget* child, int width, bool open, QWidget* parent = nullptr);
    void setOpen(bool open);
    bool isOpen() const { return open_; }
    // 0 closed, 1 open.
    double progress() const;
    QVariantAnimation* animation() const { return animation_; }

private:
    void applyProgress(double value);

    QWidget* child_;
    int width_;
    bool open_;
    QVariantAnimation* animation_;
};

// The payment page's large layout: the body takes the free width, the side
// sheet beside it opens and closes with the page's flag.
class BodyWithSideSheet : public QWidget {
    Q_OBJECT
public:
    BodyWithSideSheet(QWidget* body, int sideSheetWidth, QWidget* sideSheet, bool open, QWidget* parent = nullptr);
    void setOpen(bool open) { sheet_->setOpen(open); }
    ShrinkableSize* sheet() const { return sheet_; }

private:
    ShrinkableSize* sheet_;
};

}  // namespace rodi
