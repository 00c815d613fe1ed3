#pragma once

#include <QWidget>

namespace rodi {

// A horizontal grey dashed rule: dashes `dashLength` long and 1 high, width /
// 10 of them (rounded down), spread evenly across the width, in a strip of
// `height`.
class DashedDivider : public QWidget {
    Q_OBJECT
public:
    explicit DashedDivider(QWidget* parent = nullptr, int dashLength = 6, int height = 1);
    static int dashCount(int width) { return width > 0 ? width / 10 : 0; }
    int dashLength() const { return dashLength_; }
    QSize sizeHint() const override { return {100, height()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int dashLength_;
};

}  // namespace rodi
