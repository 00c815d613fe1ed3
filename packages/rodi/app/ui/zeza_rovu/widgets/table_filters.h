#pragma once

// The elements under and around the floor's table grid that hold no data of
// their own: the bars of table operations (wide and mobile) and the sheet
// that picks the table status to filter by. The owner handles the choice.

#include <functional>
#include <optional>
#include <vector>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/table_enums.h"
#include "zt_core/models/restaurant/dining_enums.h"

class QPushButton;

namespace rodi {

// The operations a bar offers, in order: every one, less emptying on a
// secondary terminal ("DEV_SLAVE_TERMINAL").
std::vector<TableOperations> offeredTableOperations(const QString& deviceType);
// "Merge Tables" on the wide bar, "Merge" on the mobile one.
QString tableOperationLabel(TableOperations operation, bool mobile);
// Its picture among the shared screen elements' pictures.
QString tableOperationIcon(TableOperations operation);
// The four statuses in the order every status list shows them, and the colour of each.
const std::vector<zt_core::TableStatus>& tableStatusOrder();
QColor tableStatusColor(zt_core::TableStatus status);

class TableOperationsBar : public QWidget {
    Q_OBJECT
public:
    using OnOperation = std::function<void(TableOperations)>;
    // The session's device type picks the operations; a mobile bar stacks
    // each icon over its short label.
    TableOperationsBar(bool mobile, OnOperation onOperation, QWidget* parent = nullptr);

    QPushButton* button(TableOperations operation) const;
    int buttonCount() const { return static_cast<int>(buttons_.size()); }

private:
    std::vector<std::pair<TableOperations, QPushButton*>> buttons_;
};

// The wide windows' bar below the grid.
class BottomOperationsBar : public TableOperationsBar {
    Q_OBJECT
public:
    explicit BottomOperationsBar(OnOperation onOperation, QWidget* parent = nullptr)
        : TableOperationsBar(false, std::move(onOperation), parent) {}
};

// The mobile windows' bar.
class MobileBottomOperationsBar : public TableOperationsBar {
    Q_OBJECT
public:
    explicit MobileBottomOperationsBar(OnOperation onOperation, QWidget* parent = nullptr)
        : TableOperationsBar(true, std::move(onOperation), parent) {}
};

class TableStatusFilterBottomSheet : public QWidget {
    Q_OBJECT
public:
    // The chosen status; none when "Apply Filter" is pressed with nothing
    // chosen, and none when the sheet is closed otherwise.
    static QCoro::Task<std::optional<zt_core::TableStatus>> show(QWidget* context,
                                                                 std::optional<zt_core::TableStatus> current);

    explicit TableStatusFilterBottomSheet(std::optional<zt_core::TableStatus> current, QWidget* parent = nullptr);

    std::optional<zt_core::TableStatus> chosen() const { return chosen_; }
    // A tap on a status tile: the chosen one is unchosen, another is chosen.
    void tapStatus(zt_core::TableStatus status);
    void clearAll();
    void apply();
    void dismiss();

private:
    void render();

    std::optional<zt_core::TableStatus> chosen_;
    std::vector<std::pair<zt_core::TableStatus, QPushButton*>> tiles_;
};

}  // namespace rodi
