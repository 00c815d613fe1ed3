#pragma once

#include <vector>

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace zt_auth {
class OpenShiftCubit;
}

namespace rodi {

struct SubMenu;
class DayInfoCubit;
class DedoDodiSocketOperationsBloc;
class HomeOnlineOrders;
class HomeDataCubit;
class SalesOverviewAndReportsCubit;

// The dashboard of a signed-in staff member ("/dashboard"): the greeting,
// the business-date and shift-user chips, the tiles, the quick actions,
// today's figures and the guides. When shown it runs the store's day and
// shift checks: the day-open dialog is offered once, and not again until an
// open day was seen; a day left open from an earlier date is caught and
// closed, the shift first.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    HomeDataCubit& homeData() { return *tiles_; }
    SalesOverviewAndReportsCubit* figures() { return figures_; }
    HomeOnlineOrders* onlineOrders() { return onlineOrders_; }

    // Today's figures from the session's store and chain.
    void fetchSalesOverview();
    // The tile or quick action of a fixed English title key.
    void openTile(const QString& titleKey);
    // The drawer with the menu tree, the day and shift lines and Logout.
    void openDrawer();
    // The store chip's and pop-up's choice: 0 asks to log out, others do nothing.
    void handleOptionMenuSelection(int option);
    // The billing or transactions tile's sub-menu while it is open.
    QMenu* openSubmenu() const { return openSubmenu_.data(); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> openAfterCounterCheck(QString path);
    QCoro::Task<void> refreshSalesGenerationGate();
    std::vector<SubMenu> billingSubmenus() const;
    std::vector<SubMenu> transactionSubmenus() const;
    QCoro::Task<void> showTileSubmenu(QPoint at, bool billing, std::vector<SubMenu> entries);
    void startChecks();
    void onSession();
    void showTokenError(const QString& failure);
    QCoro::Task<void> clearDataAndLogout();
    void onDayInfo();
    void onShift();
    // The fine-dining socket's states the dashboard answers with a message.
    void onDiningSocket();
    void refreshChips();
    void refreshTiles();
    void refreshFigures();
    void relayout();
    int sizeClass() const;
    QCoro::Task<void> showDayOpenDialog();
    QCoro::Task<void> showShiftOpenCloseDialog();
    QCoro::Task<void> checkPreviousDayStillOpen(QString posDate);
    void checkBatchOpening();

    HomeDataCubit* tiles_ = nullptr;
    SalesOverviewAndReportsCubit* figures_ = nullptr;
    HomeOnlineOrders* onlineOrders_ = nullptr;
    QPointer<DayInfoCubit> days_;
    QPointer<zt_auth::OpenShiftCubit> shifts_;
    QPointer<DedoDodiSocketOperationsBloc> diningSocket_;
    QLabel* welcome_ = nullptr;
    QWidget* deviceLine_ = nullptr;
    QToolButton* logoutIcon_ = nullptr;
    QPointer<QMenu> openSubmenu_;
    QLabel* posDateChip_ = nullptr;
    QLabel* shiftUserChip_ = nullptr;
    QWidget* chips_ = nullptr;
    QGridLayout* tileGrid_ = nullptr;
    QGridLayout* figureGrid_ = nullptr;
    QLabel* figureNote_ = nullptr;
    QGridLayout* quickGrid_ = nullptr;
    QGridLayout* guideGrid_ = nullptr;
    int laidOutFor_ = -1;  // the window size class the grids were laid out for
    bool started_ = false;
    bool previousDayChecked_ = false;
    bool dayDialogShowing_ = false;
    bool shiftDialogShowing_ = false;
    bool dayOpenDeclined_ = false;
};

}  // namespace rodi
