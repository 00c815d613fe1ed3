#pragma once

#include <functional>
#include <memory>
#include <set>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/print_helper/print_helper.h"
#include "zt_core/models/order/answers/realtime_update_dto.h"
#include "zt_core/utils/timer.h"

class QWidget;

namespace rodi {

class NotificationCubit;
class UpdateOnlineOrderStatusCubit;
struct OnlineOrderUiModel;

// What the home screen's online-order reactions use besides the located use
// cases; every value has the product's default.
struct HomeOnlineOrdersOptions {
    std::shared_ptr<zt_core::TimerFactory> timers;  // the 15-second refresh; Qt's
    PrintHelperOptions print;
    // Prints an accepted order's kitchen ticket; the print helper's when none.
    std::function<QCoro::Task<GenericPrintResponse>(zt_core::KotPrintData)> kotPrinter;
};
// The options every home screen takes; tests set their own.
HomeOnlineOrdersOptions& homeOnlineOrdersOptions();

// The home screen's new online orders: listening while the store's aggregator
// integration is on, a banner per order, the cashier's accept or reject sent
// to the back office, and the kitchen ticket of an order whose acceptance
// succeeded. A rejection asks for a cancellation remark first and sends
// nothing without one.
class HomeOnlineOrders : public QObject {
    Q_OBJECT
public:
    explicit HomeOnlineOrders(QWidget* page, HomeOnlineOrdersOptions options = homeOnlineOrdersOptions());
    ~HomeOnlineOrders() override;

    // Listens when "isUrbanpiperIntegrationEnabled" > 0 and the use cases are
    // registered; once.
    void start();

    NotificationCubit* notifications() const { return notifications_; }
    UpdateOnlineOrderStatusCubit* statusUpdates() const { return statusUpdates_; }

    void accept(const zt_core::RealtimeUpdateDto& update);
    QCoro::Task<void> reject(zt_core::RealtimeUpdateDto update);
    // Sends the decision; without a proforma invoice id nothing is sent.
    void updateOrderStatus(const zt_core::RealtimeUpdateDto& update, bool accepted, const QString& message = {});

private:
    void onNotification();
    void onStatusUpdate();
    void loadAndPrintKot(const QString& proformaInvoiceId);
    QCoro::Task<void> printKot(OnlineOrderUiModel order);

    QPointer<QWidget> page_;
    HomeOnlineOrdersOptions options_;
    NotificationCubit* notifications_ = nullptr;
    UpdateOnlineOrderStatusCubit* statusUpdates_ = nullptr;
    std::set<QString> acceptancesSent_;  // orders whose acceptance awaits its answer
    bool started_ = false;
    bool progressShown_ = false;
};

}  // namespace rodi
