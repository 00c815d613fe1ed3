#pragma once

// The status actions of an online-order page (the list page's pane and the
// single order page run the same): the detail view's buttons by source and
// status, turning a button into the status sent, the remark picker of a
// rejection, the kitchen ticket of an aggregator order, and what the page
// shows while and after a change is sent.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/models/restaurant/global_remark.h"
#include "zt_core/json/json.h"

class QWidget;

namespace rodi {

namespace cart {
class CalculateCartCubit;
class SelectedCustomerCubit;
}  // namespace cart
class CreateOrderCubit;
class GlobalRemarksCubit;
class OnlineOrderBillRun;
class OnlineOrderDetailWidget;
class UpdateOnlineOrderStatusCubitForOrderDetailPage;

class OnlineOrderStatusRoutine : public QObject {
    Q_OBJECT
public:
    struct Host {
        QWidget* page = nullptr;
        std::function<OnlineOrderType()> source;
        // After a successful change: the order's detail again, and (the list
        // page) the list with the page's arguments.
        std::function<void(const QString& proformaInvoiceId)> reloadDetail;
        std::function<void()> refreshList;
        // What turning an order into a bill and the reason dialogs use: the
        // page's own holders.
        cart::CalculateCartCubit* calculateCart = nullptr;
        cart::SelectedCustomerCubit* selectedCustomer = nullptr;
        CreateOrderCubit* createOrder = nullptr;
        GlobalRemarksCubit* remarks = nullptr;
    };
    explicit OnlineOrderStatusRoutine(Host host, QObject* parent = nullptr);
    ~OnlineOrderStatusRoutine() override;

    UpdateOnlineOrderStatusCubitForOrderDetailPage* cubit() const { return cubit_; }

    // The view's button row: compact beside the amount, or sharing the width.
    QWidget* buildButtons(OnlineOrderDetailWidget& view, bool fullWidth);

    // One bill at a time: while it runs the buttons are disabled.
    OnlineOrderBillRun* billRun() const { return billRun_; }

    void accept(const OnlineOrderUiModel& order);
    // The order into a bill; refused while one is under way.
    void processOrder(const OnlineOrderUiModel& order);
    QCoro::Task<void> reject(OnlineOrderUiModel order);
    void actByName(const OnlineOrderUiModel& order, const QString& name);
    void updateOrderStatus(const OnlineOrderUiModel& order, bool accepted, std::optional<OrderAction> action = {},
                           zt_core::Json itemTrackerList = zt_core::Json::array(), QString message = {});
    QCoro::Task<void> printKot(OnlineOrderUiModel order);

    // The marketplace tracker; true when it closed on a shipping package
    // code: the tracker dialog; tests put their own in its place.
    static std::function<QCoro::Task<bool>(QWidget* page, OnlineOrderUiModel order)>& trackerHook();

private:
    void onState();
    bool pageShown() const { return !page_.isNull(); }
    QCoro::Task<void> confirmDispatch(OnlineOrderUiModel order);
    QCoro::Task<void> track(QPointer<OnlineOrderDetailWidget> view, bool forInvoice);
    QCoro::Task<void> acceptInPart(OnlineOrderUiModel order);
    QCoro::Task<void> rejectLineByLine(OnlineOrderUiModel order);
    // The store's "ORDER_CANCEL" reasons; none when they cannot be read.
    QCoro::Task<std::vector<zt_core::GlobalRemark>> cancelReasons();
    void applyBusy();

    Host host_;
    QPointer<QWidget> page_;
    UpdateOnlineOrderStatusCubitForOrderDetailPage* cubit_ = nullptr;
    bool progressShown_ = false;
    // The aggregator's accepted order whose ticket prints once the
    // acknowledgement went through.
    std::optional<OnlineOrderUiModel> kotAfterSuccess_;
    OnlineOrderBillRun* billRun_ = nullptr;
    // The buttons drawn, with whether their rule enables them.
    std::vector<std::pair<QPointer<QWidget>, bool>> buttons_;
};

}  // namespace rodi
