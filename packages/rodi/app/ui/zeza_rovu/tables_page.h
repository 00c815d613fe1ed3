#pragma once

// The sale entry of a fine-dining store: every table as a card, narrowed by
// floor, room and status; a tap opens the table's bill. It carries the
// order-mode chips, the menu that starts take-away and home-delivery orders,
// the fine-dining socket's indicators and the table operations (a side sheet
// on wide windows, a page of its own on mobile ones). Its state holders live
// with the visit of the screen; the socket operations holder is app-wide.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/app/ui/zeza_rovu/widgets/floor_filters.h"
#include "rodi/app/ui/zeza_rovu/widgets/table_operations/table_operation_side_sheet.h"
#include "rodi/domain/enums/table_enums.h"
#include "zt_core/models/order/stored/order_dto.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace zt_auth {
class LogoutCubit;
}

namespace zt_widgets {
class ConnectionStatusChip;
class StatusChip;
}

namespace rodi {

class BillingParam;
class DedoDodiOrderUseCase;
class DedoDodiSocketOperationsBloc;
class DedoDodiSocketSyncService;
class DedoDodiTableSyncCubit;
class EmptyTablesUseCase;
class GetFloorsUseCase;
class GetRoomsUseCase;
class GetTablesUseCase;
class MergeTablesUseCase;
class ObserveDedoDodiTableSyncStatusUseCase;
class OrderModeChip;
class SplitTablesUseCase;
class TableFlowGrid;
class TableOperationsBar;
class TableOperationsBloc;
class TransferTablesUseCase;

// What the screen's state holders are made with; anything not given is the
// service locator's. The socket operations holder, when not given, is the
// one registered at start-up (none: no socket traffic from this screen).
struct TablesPageServices {
    std::shared_ptr<GetTablesUseCase> tables;
    std::shared_ptr<GetFloorsUseCase> floors;
    std::shared_ptr<GetRoomsUseCase> rooms;
    std::shared_ptr<ObserveDedoDodiTableSyncStatusUseCase> tableSync;
    std::shared_ptr<MergeTablesUseCase> merge;
    std::shared_ptr<SplitTablesUseCase> split;
    std::shared_ptr<TransferTablesUseCase> transfer;
    std::shared_ptr<EmptyTablesUseCase> empty;
    std::shared_ptr<DedoDodiSocketSyncService> syncService;
    std::shared_ptr<DedoDodiOrderUseCase> orders;
    DedoDodiSocketOperationsBloc* socketOperations = nullptr;
};

class TablesPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the screen under "/tables" over the context; completes when it
    // is popped.
    static QCoro::Task<QVariant> navigate(QWidget* context, TablesPageServices services = {});

    // How the screen opens billing; by default the billing screen over the
    // screen. Replaced in tests to see the parameter handed on.
    using BillingOpener = std::function<void(QWidget* context, std::shared_ptr<const BillingParam> param)>;
    static BillingOpener& billingOpener();
    // The drawer button's action: the app's navigation drawer (`openPageDrawer`);
    // replaceable in tests.
    static std::function<void(QWidget* page)>& drawerHook();
    // The running orders and online orders pages.
    static std::function<void(QWidget* context)>& ongoingOrdersOpener();
    static std::function<void(QWidget* context)>& onlineOrdersOpener();

    explicit TablesPage(TablesPageServices services = {}, QWidget* parent = nullptr);
    ~TablesPage() override;

    // ---- the state holders of this visit ----
    GetTablesCubit& tablesCubit() const { return *tables_; }
    FloorsCubit& floorsCubit() const { return *floors_; }
    RoomsCubit& roomsCubit() const { return *rooms_; }
    FloorSelectionCubit& floorSelection() const { return *floorSelection_; }
    RoomSelectionCubit& roomSelection() const { return *roomSelection_; }
    TableStatusFilterCubit& statusFilter() const { return *statusFilter_; }
    TableSelectionCubit& tableSelection() const { return *selection_; }
    TableOperationsBloc& tableOperations() const { return *operations_; }
    // The drawer's logout entry works with the screen's own.
    zt_auth::LogoutCubit& logoutCubit() const { return *logout_; }
    DedoDodiTableSyncCubit& tableSync() const { return *tableSync_; }

    // ---- what is shown ----
    TableFlowGrid* grid() const { return grid_; }
    TableOperationsBar* operationsBar() const { return bar_; }
    TableOperationSideSheet* sideSheet() const { return sideSheet_; }
    FilterTopBar* filterBar() const { return filterBar_; }
    QPushButton* floorBanner() const { return floorBanner_; }
    QPushButton* statusFilterButton() const { return filterButton_; }
    QPushButton* addOrderButton() const { return addOrder_; }
    QPushButton* refreshButton() const { return refresh_; }
    QPushButton* drawerButton() const { return drawer_; }
    zt_widgets::StatusChip* syncBadge() const { return syncBadge_; }
    zt_widgets::ConnectionStatusChip* socketChip() const { return socketChip_; }
    std::vector<OrderModeChip*> orderModeChips() const { return modeChips_; }
    QWidget* addOrderMenu() const { return menuEntry_; }
    std::optional<TableOperations> selectedOperation() const { return selectedOperation_; }
    RestaurantMode restaurantMode() const { return restaurantMode_; }
    // The banner's label: "All Tables", or the floor and the room.
    QString floorBannerLabel() const;

    // ---- what a user does ----
    // A tap on a table: billing with no operation, else a pick.
    void tapTable(const TablesData& table);
    // An operation of the bar (the empty permission first).
    QCoro::Task<void> chooseOperation(TableOperations operation);
    void resetOperation();
    void tapOrderMode(RestaurantMode mode);
    void toggleAddOrderMenu();
    void hideAddOrderMenu();
    void chooseTakeaway();
    void chooseHomeDelivery();
    QCoro::Task<void> openStatusFilter();
    QCoro::Task<void> openFloorRoomPicker();
    // The table's bill: a new order, its one open bill, or the one picked.
    QCoro::Task<void> openBillingForTable(TablesData table);
    // The picked open bill; none when the dialog closed without a choice.
    static QCoro::Task<std::optional<zt_core::OrderDTO>> showOrderSelectionDialog(QWidget* context,
                                                                                  std::vector<zt_core::OrderDTO> orders);

    // The hand-offs of the side sheet and the mobile page.
    TableOperationCallbacks operationCallbacks();

    // The screen takes whatever the window gives: its wide form must not
    // hold a narrow window open at the wide form's width.
    QSize minimumSizeHint() const override { return QSize(320, 480); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class WindowClass { mobile, tablet, large };
    WindowClass windowClass() const;
    void rebuild();
    QWidget* buildAppBar(QWidget* parent);
    QWidget* buildModeChips(QWidget* parent);
    QPushButton* buildAddOrderButton(QWidget* parent);
    void buildIndicators(QHBoxLayout* row, QWidget* parent);
    void renderFloorArea();
    void renderTables();
    void renderTableArea();
    void renderSyncBadge();
    void onOperationsState();
    void openSideSheet(TableOperations operation);
    void performEmpty(std::vector<TablesData> tables);
    void openBilling(std::shared_ptr<const BillingParam> param);
    bool captainAppOn() const;

    TablesPageServices services_;
    DedoDodiSocketOperationsBloc* socket_ = nullptr;
    zt_auth::LogoutCubit* logout_ = nullptr;
    GetTablesCubit* tables_ = nullptr;
    FloorsCubit* floors_ = nullptr;
    RoomsCubit* rooms_ = nullptr;
    FloorSelectionCubit* floorSelection_ = nullptr;
    RoomSelectionCubit* roomSelection_ = nullptr;
    TableStatusFilterCubit* statusFilter_ = nullptr;
    TableSelectionCubit* selection_ = nullptr;
    DedoDodiTableSyncCubit* tableSync_ = nullptr;
    TableOperationsBloc* operations_ = nullptr;

    std::optional<TableOperations> selectedOperation_;
    RestaurantMode restaurantMode_ = RestaurantMode::dineIn;
    std::optional<WindowClass> builtFor_;

    QWidget* content_ = nullptr;
    QVBoxLayout* floorArea_ = nullptr;
    QWidget* floorAreaWidget_ = nullptr;
    TableFlowGrid* grid_ = nullptr;
    QLabel* gridMessage_ = nullptr;
    QWidget* sidePanel_ = nullptr;
    QHBoxLayout* sideSlot_ = nullptr;
    TableOperationSideSheet* sideSheet_ = nullptr;
    TableOperationsBar* bar_ = nullptr;
    FilterTopBar* filterBar_ = nullptr;
    QPushButton* floorBanner_ = nullptr;
    QPushButton* filterButton_ = nullptr;
    QPushButton* addOrder_ = nullptr;
    QPushButton* refresh_ = nullptr;
    QPushButton* drawer_ = nullptr;
    QLabel* plusIcon_ = nullptr;
    zt_widgets::StatusChip* syncBadge_ = nullptr;
    QHBoxLayout* syncBadgeSlot_ = nullptr;
    zt_widgets::ConnectionStatusChip* socketChip_ = nullptr;
    std::vector<OrderModeChip*> modeChips_;
    QPointer<QWidget> menuEntry_;
    QVariantAnimation* menuAnimation_ = nullptr;
    double menuProgress_ = 0;  // 0 closed, 1 open
};

}  // namespace rodi
