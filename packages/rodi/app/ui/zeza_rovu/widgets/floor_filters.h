#pragma once

// The floor and room choice of the floor screen: the bar above the grid on
// wide windows, and the picker sheet of mobile windows. Both show the
// screen's state holders and, on a choice, call them or the screen's
// callbacks; neither loads anything of its own.

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/dining_models.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace rodi {

class CategoryFilterChip;
class FloorsCubit;
class RoomsCubit;
class GetTablesCubit;
class FloorSelectionCubit;
class RoomSelectionCubit;
class TableStatusFilterCubit;

// The screen's floor, room and status holders, owned by the screen.
struct FloorFilterHolders {
    FloorsCubit* floors = nullptr;
    RoomsCubit* rooms = nullptr;
    GetTablesCubit* tables = nullptr;
    FloorSelectionCubit* floorSelection = nullptr;
    RoomSelectionCubit* roomSelection = nullptr;
    TableStatusFilterCubit* statusFilter = nullptr;
};

class FilterTopBar : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> onAllTables;
        std::function<void(qint64)> onFloor;
        std::function<void(qint64)> onRoom;
    };
    // Large windows keep one row; medium ones let the status chips wrap
    // under the floor and rooms when the row is too narrow.
    FilterTopBar(std::vector<FloorsData> floors, FloorFilterHolders holders, Callbacks callbacks, bool large,
                 QWidget* parent = nullptr);

    QComboBox* floorDropdown() const { return floorBox_; }
    // The room chips shown now (none without rooms).
    std::vector<CategoryFilterChip*> roomChips() const;
    QPushButton* allOrdersChip() const { return allOrders_; }
    QPushButton* statusChip(zt_core::TableStatus status) const;

    // The drop-down's choices: index 0 is "All Tables", then the floors.
    void chooseFloorAt(int index);
    void chooseRoom(qint64 roomId);

private:
    void renderFloor();
    void renderRooms();
    void renderStatus();

    std::vector<FloorsData> floors_;
    FloorFilterHolders holders_;
    Callbacks callbacks_;
    QComboBox* floorBox_ = nullptr;
    QWidget* roomStrip_ = nullptr;
    QWidget* roomScroll_ = nullptr;
    QHBoxLayout* roomRow_ = nullptr;
    QPushButton* allOrders_ = nullptr;
    std::vector<std::pair<zt_core::TableStatus, QPushButton*>> statusChips_;
    bool rendering_ = false;
};

class SelectFloorRoomBottomSheet : public QWidget {
    Q_OBJECT
public:
    // Opens over the context; completes when the sheet closes.
    static QCoro::Task<void> show(QWidget* context, FloorFilterHolders holders);

    explicit SelectFloorRoomBottomSheet(FloorFilterHolders holders, QWidget* parent = nullptr);

    // "All Tables": every table, live; the floor and room cleared.
    void chooseAllTables();
    void chooseRoom(qint64 floorId, qint64 roomId);
    void close();
    // The room tiles shown now, by floor, once each floor's rooms are read.
    QPushButton* roomTile(qint64 roomId) const;
    QPushButton* allTablesOption() const { return allTables_; }
    int sectionCount() const { return sections_; }

private:
    void render();
    static QCoro::Task<void> fillRooms(QPointer<SelectFloorRoomBottomSheet> sheet, qint64 floorId, QPointer<QWidget> slot,
                                       quint64 generation);

    FloorFilterHolders holders_;
    QVBoxLayout* list_ = nullptr;
    QPushButton* allTables_ = nullptr;
    int sections_ = 0;
    quint64 generation_ = 0;
    std::vector<std::pair<qint64, QPointer<QPushButton>>> roomTiles_;
};

}  // namespace rodi
