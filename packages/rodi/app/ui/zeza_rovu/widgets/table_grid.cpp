/*
 * Works out tile sizes for three layouts and places table cards in rows that wrap. setTables()
 * matches a new list to the cards by table id, making, updating or removing cards, and lays them
 * out again only when a place or a size may have changed. relayout() walks order_ with the current
 * metrics_, and a resize or setMetrics() triggers it too. cards_ finds a card by id, while order_
 * keeps the order on screen.
 */
#include "rodi/app/ui/zeza_rovu/widgets/table_grid.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "rodi/app/ui/zeza_rovu/widgets/table_card.h"
#include "zt_core/navigation/context_ext.h"

namespace rodi {

int wideTableGridColumns(int windowWidth) {
    if (zt_core::ContextExt::isMediumWidth(windowWidth)) return 5;
    if (zt_core::ContextExt::isLargeWidth(windowWidth)) return 8;
    return 6;
}

TableGridMetrics wideTableGridMetrics(int windowWidth) {
    const int n = wideTableGridColumns(windowWidth);
    const double s = zt_core::ContextExt::px(20);
    const double w = (windowWidth - 60 - (n - 1) * s) / n;
    return TableGridMetrics{w, w, s, 16, true};
}

TableGridMetrics mobileTableGridMetrics(int width) {
    const double w = (width - 2 * 8 - 2 * 8) / 3.0;
    return TableGridMetrics{w, w * 0.9, 8, 8, false};
}

// A width of 372 gives squares of 100. Insets and gaps use 40 of the 72, so 32 stay free in a row
// of three.
TableGridMetrics operationPageGridMetrics(int screenWidth) {
    const double side = (screenWidth - 72) / 3.0;
    return TableGridMetrics{side, side, 8, 12, true};
}

TableFlowGrid::TableFlowGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tableFlowGrid"));
}

void TableFlowGrid::setMetrics(const TableGridMetrics& metrics) {
    metrics_ = metrics;
    relayout();
}

void TableFlowGrid::setTables(const std::vector<TablesData>& tables,
                              const std::function<bool(const TablesData&)>& isSelected) {
    std::set<qint64> seen;
    std::vector<TableCard*> order;
    order.reserve(tables.size());
    bool shapeChanged = tables.size() != order_.size();
    for (const TablesData& table : tables) {
        // An id that comes twice keeps its first entry, so one card is never placed in two cells.
        if (!seen.insert(table.tableId).second) continue;
        const bool selected = isSelected && isSelected(table);
        auto it = cards_.find(table.tableId);
        TableCard* card = nullptr;
        if (it == cards_.end()) {
            card = new TableCard(table, selected, this);
            card->show();
            connect(card, &TableCard::tapped, this, &TableFlowGrid::tapped);
            cards_.emplace(table.tableId, card);
            shapeChanged = true;
        } else {
            card = it->second;
            // A card changes size only when it becomes or stops being a merge parent.
            if (card->table().mergedTableIds.trimmed().isEmpty() != table.mergedTableIds.trimmed().isEmpty())
                shapeChanged = true;
            // Must follow the size check above, which needs the card's old table.
            if (!(card->table() == table)) card->setTable(table);
            if (card->isSelected() != selected) card->setSelected(selected);
        }
        // Compares with the card that held this place before. Going from 1, 2, 3 to 1, 3, 2 finds
        // card 3 where card 2 was, so the grid is laid out again though the counts match.
        if (!shapeChanged && order_.size() > order.size() && order_[order.size()] != card) shapeChanged = true;
        order.push_back(card);
    }
    for (auto it = cards_.begin(); it != cards_.end();) {
        if (!seen.count(it->first)) {
            // Hidden at once but deleted later, as the update may have been set off by a signal of
            // this very card.
            it->second->hide();
            it->second->deleteLater();
            it = cards_.erase(it);
            shapeChanged = true;
        } else {
            ++it;
        }
    }
    order_ = std::move(order);
    if (shapeChanged) relayout();
}

void TableFlowGrid::refreshSelection(const std::function<bool(const TablesData&)>& isSelected) {
    for (TableCard* card : order_) {
        const bool selected = isSelected && isSelected(card->table());
        if (card->isSelected() != selected) card->setSelected(selected);
    }
}

TableCard* TableFlowGrid::card(qint64 tableId) const {
    const auto it = cards_.find(tableId);
    return it == cards_.end() ? nullptr : it->second;
}

void TableFlowGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void TableFlowGrid::relayout() {
    const double inset = metrics_.inset;
    // A grid narrower than one tile still gets a full column.
    const double right = std::max<double>(width() - inset, metrics_.tileWidth + inset);
    double x = inset;
    double y = inset;
    for (TableCard* card : order_) {
        const bool parent = metrics_.mergeParentDouble && !card->table().mergedTableIds.trimmed().isEmpty();
        const double w = parent ? 2 * metrics_.tileWidth + metrics_.gap : metrics_.tileWidth;
        // The first card of a row stays there even if too wide, which avoids an empty row. The 0.5
        // absorbs rounding: at a mobile width of 360 the third tile ends exactly on the limit of
        // 352.
        if (x > inset && x + w > right + 0.5) {
            x = inset;
            y += metrics_.tileHeight + metrics_.gap;
        }
        card->setGeometry(QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                static_cast<int>(std::lround(w)), static_cast<int>(std::lround(metrics_.tileHeight))));
        x += w + metrics_.gap;
    }
    const int height = order_.empty() ? 0 : static_cast<int>(std::ceil(y + metrics_.tileHeight + inset));
    // Lets a surrounding scroll area see the full height of the rows.
    setMinimumHeight(height);
}

}  // namespace rodi

#include "moc_table_grid.cpp"
