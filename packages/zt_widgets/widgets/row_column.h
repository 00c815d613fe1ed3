#pragma once

#include <cstddef>
#include <vector>

#include <QPointer>
#include <QWidget>

namespace zt_widgets {

// Rows stacked top to bottom at the column's full width, each as tall as it
// asks for at that width, and a footer under the last one. Unlike a
// QVBoxLayout it does not measure and place every row again when one
// changes: a row's height is measured once per change of the row (its own
// layout asked to run again, shown, hidden) or of the column's width, and
// only the changed row and those under it are placed again (the ones under
// it only move). Adding a row at the end of a long list costs one row.
// Hidden rows take no room. A row left out of setRows() is no longer placed;
// the caller hides or deletes it. The column grows at once when its rows
// do, so a scroll area around it has the new range before the next frame.
class RowColumn : public QWidget {
    Q_OBJECT
public:
    explicit RowColumn(QWidget* parent = nullptr);
    ~RowColumn() override;

    // The rows in order; each becomes a child and is shown unless it was
    // hidden on purpose. The rows before the first changed place are not
    // touched at all.
    void setRows(const std::vector<QWidget*>& rows);
    std::vector<QWidget*> rows() const;
    // The given rows changed what they hold (their widgets made or dropped):
    // each is settled and measured again now, and the rows from the first of
    // them placed, rather than over the posted layout requests of a later
    // turn of the event loop.
    void refreshRows(const std::vector<QWidget*>& rows);
    // Placed under the last row, measured at every pass (keep it small).
    void setFooter(QWidget* footer);

    // How many times a row was measured since the column was made; the
    // footer is not counted.
    int rowsMeasured() const { return rowsMeasured_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Row {
        QWidget* raw = nullptr;  // still known while the row is being destroyed
        QPointer<QWidget> widget;
        int height = -1;  // -1: to be measured
        int minWidth = 0;
        int top = 0;
    };
    void markChanged(std::size_t index);
    void placeFrom(std::size_t first);
    void measure(Row& row, bool counted);
    static void settleLayouts(QWidget* row);
    int rowIndex(const QObject* widget) const;

    std::vector<Row> rows_;
    Row footer_;
    int contentHeight_ = 0;
    int minWidth_ = 0;
    std::size_t changedFrom_ = 0;
    bool changed_ = false;
    bool passPosted_ = false;
    bool placing_ = false;
    int rowsMeasured_ = 0;
};

}  // namespace zt_widgets
