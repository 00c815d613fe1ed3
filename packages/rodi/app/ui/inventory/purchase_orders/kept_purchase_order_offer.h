#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/inventory/purchase_orders/create_purchase_order_cubit.h"

class QLabel;
class QPushButton;

namespace rodi {

// The purchase orders page's word on an order kept without an answer (the
// till stopped, or the answer was lost): each time the page comes to the
// front, the kept orders are looked up in the day's list one by one, oldest
// first. One found there is cleared (the list fetched again shows it); one not
// found, or not told, is shown here plainly with "Send Again" (the same body
// under the same key, looked up first once more) and "Discard". Nothing is
// sent unless the buyer asks, and a new order raised meanwhile goes on its own.
class KeptPurchaseOrderOffer : public QWidget {
    Q_OBJECT
public:
    using ServicesSource = std::function<CreatePurchaseOrderServices()>;
    explicit KeptPurchaseOrderOffer(ServicesSource services, QWidget* parent = nullptr);
    ~KeptPurchaseOrderOffer() override;

    // Looks the kept orders up; nothing while a look-up or a send runs or an
    // order is offered.
    void check();
    bool checking() const { return running_; }
    bool offering() const { return holder_ && holder_->held() && !running_ && isVisibleTo(parentWidget()); }
    CreatePurchaseOrderCubit* holder() const { return holder_.get(); }

signals:
    // An order was found booked, or sent: the list is to be fetched again.
    void listChanged(const QString& purchaseOrderId);

private:
    static QCoro::Task<void> lookUp(QPointer<KeptPurchaseOrderOffer> self);
    static QCoro::Task<void> sendAgain(QPointer<KeptPurchaseOrderOffer> self);
    void discard();
    void showOffer(const QString& error);
    void setButtonsEnabled(bool enabled);

    ServicesSource services_;
    std::unique_ptr<CreatePurchaseOrderCubit> holder_;
    QLabel* title_ = nullptr;
    QLabel* detail_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* send_ = nullptr;
    QPushButton* discard_ = nullptr;
    bool running_ = false;
};

}  // namespace rodi
