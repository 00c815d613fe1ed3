#pragma once

#include <functional>
#include <memory>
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
namespace zt_core {
class Timer;
}

namespace rodi {

struct SubMenu;
class DayInfoCubit;
class OpenDayCubit;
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
    ~HomePage() override;

    HomeDataCubit& homeData() { return *tiles_; }
    SalesOverviewAndReportsCubit* figures() { return figures_; }
    HomeOnlineOrders* onlineOrders() { return onlineOrders_; }

    // Today's figures from the session's store and chain.
    void fetchSalesOverview();
    // The tile of a fixed English title key.
    void openTile(const QString& titleKey);
    // The quick action of a fixed English title key.
    void openQuickAction(const QString& titleKey);
    // The drawer with the menu tree, the day and shift lines and Logout.
    void openDrawer();
    // The store chip's and pop-up's choice: 0 asks to log out, others do nothing.
    void handleOptionMenuSelection(int option);
    // The billing or transactions tile's sub-menu while it is open.
    QMenu* openSubmenu() const { return openSubmenu_.data(); }
    // Whether the home is what the user sees: its route on top, no page,
    // dialog or sheet over it.
    bool isInFront() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The counter check of a sale (after the day's forced sync when
    // `dayFirst`), one at a time: false when one runs already or the
    // counter was not chosen.
    QCoro::Task<bool> counterCheckedOnce(bool dayFirst);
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
    // The app bar's parts that follow the width and the session meta.
    void refreshHeader();
    // The session meta (`reload`: asked again), then the header.
    QCoro::Task<void> loadMeta(bool reload);
    // Another page or dialog closed over the home: what it changed shows.
    void onRoutesChanged();
    void refreshAfterComingBack();
    // The day and shift opened, reverted or closed anywhere in the program.
    void onDayChanged();
    void onShiftChanged();
    void afterASecond(std::function<void()> step);
    void openMoreOptions(QPoint at);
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
    QToolButton* moreOptions_ = nullptr;
    QWidget* chainInfo_ = nullptr;
    QLabel* chainName_ = nullptr;
    QLabel* chainId_ = nullptr;
    QPointer<OpenDayCubit> openDay_;
    std::vector<std::unique_ptr<zt_core::Timer>> followUps_;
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
    bool inFront_ = false;
    bool counterCheckRunning_ = false;  // a sale's counter check (tap or menu) is on its way
    bool quietDayRefresh_ = false;  // a come-back refresh offers no dialog
    bool previousDayPending_ = false;
};

}  // namespace rodi
