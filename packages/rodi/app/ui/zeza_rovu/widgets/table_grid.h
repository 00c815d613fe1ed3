#pragma once

// The wrapping flow of table cards shared by the floor screen and the mobile
// operation page. A new list updates the cards in place by table id, so a
// live change of one table repaints one card rather than the grid.

#include <functional>
#include <map>
#include <vector>

#include <QWidget>

#include "rodi/domain/models/dining_models.h"

namespace rodi {

class TableCard;

struct TableGridMetrics {
    double tileWidth = 100;
    double tileHeight = 100;
    double gap = 8;
    int inset = 0;
    // A merge parent spans two tiles and the gap between them.
    bool mergeParentDouble = true;
};

// The wide windows' tiles: n columns (5 medium, 8 large, 6 between),
// w = (window width − 60 − (n − 1) × s) ÷ n, s = 20 scaled by the width factor.
TableGridMetrics wideTableGridMetrics(int windowWidth);
int wideTableGridColumns(int windowWidth);
// The mobile floor: 3 columns, 8 apart, tiles 0.9 as high as wide, a merge
// parent in one cell.
TableGridMetrics mobileTableGridMetrics(int width);
// The mobile operation page: squares of (screen width − 72) / 3, a merge
// parent twice that plus 8.
TableGridMetrics operationPageGridMetrics(int screenWidth);

class TableFlowGrid : public QWidget {
    Q_OBJECT
public:
    explicit TableFlowGrid(QWidget* parent = nullptr);

    void setMetrics(const TableGridMetrics& metrics);
    // The cards follow the list: kept and updated by id, added, removed.
    void setTables(const std::vector<TablesData>& tables, const std::function<bool(const TablesData&)>& isSelected);
    // Only the selection marks.
    void refreshSelection(const std::function<bool(const TablesData&)>& isSelected);

    TableCard* card(qint64 tableId) const;
    std::vector<TableCard*> cards() const { return order_; }

signals:
    void tapped(const rodi::TablesData& table);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    TableGridMetrics metrics_;
    std::map<qint64, TableCard*> cards_;
    std::vector<TableCard*> order_;
};

}  // namespace rodi
