#pragma once

// The floor screen's leaf elements: the tile of one table, whose colours, icon
// and small text tell its status at a glance, and a chip of the restaurant's
// order modes. Both draw only what they are given; a tap is the owner's.

#include <functional>

#include <QColor>
#include <QWidget>

#include "rodi/domain/enums/table_enums.h"
#include "rodi/domain/models/dining_models.h"

namespace rodi {

// The card's colours for a status, or for a selected card whatever its status.
struct TableCardColors {
    QColor card;
    QColor footer;
    QColor border;
    double borderWidth = 1.0;

    static TableCardColors of(zt_core::TableStatus status, bool selected);
};

class TableCard : public QWidget {
    Q_OBJECT
public:
    explicit TableCard(TablesData table, bool isSelected = false, QWidget* parent = nullptr);

    // Updates in place, so a live floor redraws without new widgets.
    void setTable(TablesData table);
    void setSelected(bool selected);
    const TablesData& table() const { return table_; }
    bool isSelected() const { return selected_; }

    // The status picture (a name among the shared screen elements' pictures).
    static QString statusIcon(zt_core::TableStatus status);
    // "Merged" on a merge parent, else "Split" on a split child, else empty;
    // the merge mark wins.
    static QString mergeSplitLabel(const TablesData& table);
    static QString mergeSplitIcon(const TablesData& table);
    // The text beside the status picture (seats, time running, the bill).
    QString headerText() const;

    QSize sizeHint() const override;

signals:
    void tapped(const rodi::TablesData& table);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool mobile() const;

    TablesData table_;
    bool selected_ = false;
};

class OrderModeChip : public QWidget {
    Q_OBJECT
public:
    OrderModeChip(RestaurantMode mode, bool isSelected, std::function<void()> onTap, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    RestaurantMode mode() const { return mode_; }
    // The selected chip's fill: the configuration's fine-dining orange.
    static QColor selectedColor();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool comingSoon() const;

    RestaurantMode mode_;
    bool selected_ = false;
    std::function<void()> onTap_;
};

}  // namespace rodi
