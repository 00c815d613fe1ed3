#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QColor>
#include <QStringList>
#include <QWidget>

class QScrollArea;
class QScrollBar;
class QTableView;

namespace zt_widgets {

// A report as a spreadsheet: a header row, the serial column ("S.No") and the
// first data column frozen on the left, the other columns scrolling sideways
// under a header strip that follows them, and both parts scrolling up and
// down together. Rows are drawn on demand at one fixed height, so 50,000 rows
// cost a screenful; a cell builder's widget exists only while its row shows.
class ExcelTableView : public QWidget {
    Q_OBJECT
public:
    // The content of a cell of the given row (counted from 0).
    using CellBuilder = std::function<QWidget*(int row)>;
    struct TrailingColumn {
        CellBuilder builder;
        QString header;
        int width = 220;
    };
    // Data-column indexes count the caller's columns from 0 (the frozen one).
    struct Table {
        QStringList headers;
        std::vector<QStringList> rows;
        int columnWidth = 160;
        int rowHeight = 56;  // only with a trailing column or a cell builder
        std::set<int> boldColumns;
        std::map<int, QColor> columnColors;
        std::map<int, CellBuilder> cellBuilders;
        std::optional<TrailingColumn> trailing;
    };

    explicit ExcelTableView(Table table, QWidget* parent = nullptr);
    ~ExcelTableView() override;

    // New rows under the same headers and settings; scroll positions stay.
    void setRows(std::vector<QStringList> rows);

    static constexpr int kSerialWidth = 64;
    int frozenWidth() const;
    int scrollingWidth() const;
    // Every row's height: the given one with a trailing column or a cell
    // builder, else the natural height of a line of text and its insets.
    int rowExtent() const { return rowExtent_; }

    QTableView* frozenTable() const { return frozen_; }
    QTableView* bodyTable() const { return body_; }
    QScrollBar* headerHorizontal() const;
    QScrollBar* bodyHorizontal() const;
    QScrollBar* leftVertical() const;
    QScrollBar* bodyVertical() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Columns;
    void buildCellWidgets();

    Table table_;
    int rowExtent_ = 0;
    std::unique_ptr<Columns> frozenColumns_, bodyColumns_;
    QTableView* frozen_ = nullptr;
    QTableView* body_ = nullptr;
    QScrollArea* headerStrip_ = nullptr;
    bool horizontalSyncing_ = false;
    bool verticalSyncing_ = false;
    std::pair<int, int> builtRows_{0, -1};
};

}  // namespace zt_widgets
