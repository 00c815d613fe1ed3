#pragma once

// How both online-order pages follow the saving of an order turned into a
// bill: the progress overlay while saving, the success page, the receipt
// (at once without customers, with the customer once loaded), and the
// failure's snackbar, or, for a sale kept in the outbox, the billing screen's
// failure dialog: Retry sends the same sale; Cancel withdraws it with its
// local rows (the order is billable again); Escape, Close or Keep leaves it
// to the outbox (the order is billed); a Retry refused because another till
// billed the order withdraws it. Nothing is shown once the page is gone.

#include <memory>
#include <optional>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/order/stored/hold_order.h"

class QWidget;

namespace rodi {

class CreateOrderCubit;
class GetCustomerCubit;
class GetPrinterCubit;
struct CreateOrderResult;

class OnlineOrderSaleReactions : public QObject {
    Q_OBJECT
public:
    // `withPrintCallback` gives the success page a print-receipt action (the
    // single order page's); the list page gives none.
    OnlineOrderSaleReactions(QWidget* page, CreateOrderCubit* createOrder, GetCustomerCubit* customer,
                             bool withPrintCallback);
    ~OnlineOrderSaleReactions() override;

    // The printers the receipt goes to; the located ones when none is set.
    void setPrinters(std::shared_ptr<GetPrinterCubit> printers) { printers_ = std::move(printers); }

signals:
    // The failure dialog of the sale of an online order went without a
    // retry: `kept` when the sale stays for the outbox (or was found booked),
    // else it was withdrawn.
    void failureSettled(const QString& proformaInvoiceId, bool kept);

private:
    void onOrderState();
    void onCustomerState();
    QCoro::Task<void> printReceipt(CreateOrderResult result, std::optional<zt_core::CustomerDetail> customer);
    bool pageShown() const;
    // Outlives the page: it holds nothing of it.
    static QCoro::Task<void> withdrawRefusedSale(QString orderId, std::optional<zt_core::HoldOrder> heldOrder);

    // The kept sale the failure dialog's Retry sent again, until its answer.
    struct RetriedSale {
        QString orderId;
        std::optional<zt_core::HoldOrder> heldOrder;
    };
    std::optional<RetriedSale> retried_;

    QPointer<QWidget> page_;
    CreateOrderCubit* createOrder_;
    GetCustomerCubit* customer_;
    bool withPrintCallback_;
    bool progressShown_ = false;
    std::shared_ptr<GetPrinterCubit> printers_;
};

}  // namespace rodi
