#pragma once

#include <QLayout>
#include <QList>

namespace zt_widgets {

// Items in lines that wrap when the width runs out, `gap` apart along a line
// and between lines. As tall as its lines need at its present width.
class FlowLayout : public QLayout {
public:
    explicit FlowLayout(QWidget* parent, int gap);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    // Each line against the right edge instead of the left (tags beside a title).
    void setEndAligned(bool endAligned) { endAligned_ = endAligned; }

private:
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int gap_;
    bool endAligned_ = false;
};

}  // namespace zt_widgets
