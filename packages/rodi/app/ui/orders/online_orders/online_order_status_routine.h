#pragma once

// The status actions of an online-order page (the list page's pane and the
// single order page run the same): the detail view's buttons by source and
// status, turning a button into the status sent, the remark picker of a
// rejection, the kitchen ticket of an aggregator order, and what the page
// shows while and after a change is sent.

#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/json/json.h"

class QWidget;

namespace rodi {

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
    };
    explicit OnlineOrderStatusRoutine(Host host, QObject* parent = nullptr);
    ~OnlineOrderStatusRoutine() override;

    UpdateOnlineOrderStatusCubitForOrderDetailPage* cubit() const { return cubit_; }

    // The view's button row: compact beside the amount, or sharing the width.
    QWidget* buildButtons(OnlineOrderDetailWidget& view, bool fullWidth);

    void accept(const OnlineOrderUiModel& order);
    QCoro::Task<void> reject(OnlineOrderUiModel order);
    void actByName(const OnlineOrderUiModel& order, const QString& name);
    void updateOrderStatus(const OnlineOrderUiModel& order, bool accepted, std::optional<OrderAction> action = {},
                           zt_core::Json itemTrackerList = zt_core::Json::array(), QString message = {});
    QCoro::Task<void> printKot(OnlineOrderUiModel order);

    // The flows other parts of the online orders build; until they are
    // there, each tells the cashier so.
    static std::function<void(QWidget* page, const OnlineOrderUiModel& order)>& processOrderHook();
    // The marketplace tracker; true when it closed on a shipping package code.
    static std::function<QCoro::Task<bool>(QWidget* page, OnlineOrderUiModel order)>& trackerHook();
    static std::function<void(QWidget* page, const OnlineOrderUiModel& order, bool reject)>& marketplaceDialogHook();

private:
    void onState();
    bool pageShown() const { return !page_.isNull(); }
    QCoro::Task<void> confirmDispatch(OnlineOrderUiModel order);
    QCoro::Task<void> track(QPointer<OnlineOrderDetailWidget> view, bool forInvoice);

    Host host_;
    QPointer<QWidget> page_;
    UpdateOnlineOrderStatusCubitForOrderDetailPage* cubit_ = nullptr;
    bool progressShown_ = false;
    // The aggregator's accepted order whose ticket prints once the
    // acknowledgement went through.
    std::optional<OnlineOrderUiModel> kotAfterSuccess_;
};

}  // namespace rodi
