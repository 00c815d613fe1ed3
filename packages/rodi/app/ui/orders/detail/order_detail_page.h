#pragma once

// One order's detail: the body (OrderDetailWidget) in the history's right
// pane and on a page of its own, with the Refund and Invoice Actions buttons.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/e_way_bill_form_details.h"
#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/order/stored/order_detail.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_core {
struct SelectedCustomer;
}

namespace rodi {

class GenerateEWayBillCubit;
class GetEnableKotGettingCubit;
class GetPrinterCubit;
class OrderDetailCubit;
class UnicommerceReturnCubit;

// The state holders of the order screens, owned by the page that made them.
struct OrderScreenHolders {
    OrderDetailCubit* detail = nullptr;
    GetEnableKotGettingCubit* kot = nullptr;
    GenerateEWayBillCubit* eWayBill = nullptr;
    GetPrinterCubit* printers = nullptr;
    UnicommerceReturnCubit* unicommerce = nullptr;
    // New holders under `owner`, the KOT setting checked once.
    static OrderScreenHolders create(QObject* owner);
};

// The body: time, id, invoice number, gross bill, remarks, payment and status
// chips, references, customer, the active lines, the amounts, the payments
// and the refunded lines; Refund and Invoice Actions under it.
class OrderDetailWidget : public QWidget {
    Q_OBJECT
public:
    OrderDetailWidget(QString orderId, zt_core::OrderDetail detail, OrderScreenHolders holders, QWidget* parent = nullptr);

    QPushButton* refundButton() const { return refund_; }
    QPushButton* invoiceActionsButton() const { return actions_; }
    const zt_core::OrderDetail& detail() const { return detail_; }

    // Refund: the cross-store rule, the refund permission, the refund page.
    QCoro::Task<void> refund();
    // The sheet of Print Invoice, Print KOT (while KOT printing is on), Send
    // Invoice and View Invoice.
    void openInvoiceActions();
    // The receipt again on the receipt printers (a reprint: no drawer).
    QCoro::Task<void> tryPrint();
    QCoro::Task<void> tryKotPrint();
    // The e-way bill form with the order's customer, then the generation of
    // the details it answers (none: nothing).
    QCoro::Task<void> openGenerateEWayBillForm();
    // The form's customer: none without a name, a phone and an id above 0.
    static std::optional<zt_core::SelectedCustomer> selectedCustomerFromOrder(const zt_core::OrderDetail& detail);
    // The e-way bill form of the checkout; answers the details or none.
    using EWayBillForm = std::function<QCoro::Task<std::optional<EWayBillFormDetails>>(
        QWidget* context, std::optional<zt_core::SelectedCustomer> customer)>;
    static EWayBillForm& eWayBillFormHook();
    QWidget* eWayBillChip() const { return eWayChip_; }
    // The marketplace's answers while the body is shown.
    void handleUnicommerceReturnState();
    void handleCancellationOrderLoaded(const std::vector<zt_core::UnicommerceCancellationOrderItem>& items);
    QCoro::Task<void> navigateToVoidWithAutoSelect(std::vector<zt_core::UnicommerceCancellationOrderItem> items);
    QCoro::Task<void> showInventoryStatusDialog(std::vector<zt_core::UnicommerceCancellationOrderItem> items);

private:
    void build();
    void handleGenerateEWayBillState();
    QCoro::Task<void> checkRefundWaiting();

    QString orderId_;
    zt_core::OrderDetail detail_;
    OrderScreenHolders holders_;
    QPushButton* refund_ = nullptr;
    QPushButton* actions_ = nullptr;
    QWidget* eWayChip_ = nullptr;
    QLabel* waiting_ = nullptr;
    bool refundWaiting_ = false;
};

// The detail page of an order, over holders of its own.
class OrderDetailPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the page; the store id defaults to the signed-in store's.
    static QCoro::Task<QVariant> navigate(QWidget* context, QString orderId, QString storeId = QString());
    static OrderDetailPage* withBlocProvider(QString orderId, QString storeId = QString());

    OrderDetailPage(QString orderId, QString storeId, QWidget* parent = nullptr);
    const OrderScreenHolders& holders() const { return holders_; }
    // Another order: fetched at once.
    void setOrderId(QString orderId);
    const QString& orderId() const { return orderId_; }

private:
    void fetchOrderDetailData();
    void render();

    QString orderId_;
    QString storeId_;
    OrderScreenHolders holders_;
    QVBoxLayout* slot_ = nullptr;
    QPointer<QWidget> shown_;
};

// The view of a detail holder's state: the body for a result, the standard
// views otherwise (the error with "Error: " unless bareError).
QWidget* orderDetailStateView(const OrderScreenHolders& holders, bool bareError, QWidget* parent);

}  // namespace rodi
