#pragma once

// The one road from a filled cart to a saved sale, shared by every screen
// that opens a sale's payment (the billing page and the cart pages): the
// payment page is opened for the cart, a deferred tender first parks the
// sale as a pending order, and the paid result is saved through the sale's
// CreateOrderCubit. The order is made from the cart as it was handed to the
// payment page, so a cart emptied meanwhile still gets its order; a sale that
// cannot be sent after the money was taken (offline) is offered for a retry.
// The screen side lives behind PaymentHandOverHost; the results of the save
// are the sale screen's listener's to show.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_core/cart_calculation/apply_charge.h"
#include "zt_core/models/discount/base_discount.h"
#include "zt_core/models/order/requests/dedo_dodi_request_data.h"
#include "zt_core/models/restaurant/item_summary.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

namespace rodi {

namespace cart {
class CartBloc;
class CalculateCartCubit;
class SelectedCustomerCubit;
class SelectedTablePaxInfoCubit;
}  // namespace cart
class BillingChannelCubit;
class CreateOrderCubit;
class TableOrderCubit;

// The payment page's call before a deferred (terminal) tender completes:
// the started payment and its mode; answers the parked order's id, or none.
using SavePendingOrder =
    std::function<QCoro::Task<std::optional<QString>>(zt_payment::PaymentCheckStatus, zt_core::Payment)>;

// The state holders of the sale being paid. The four first are required;
// the others are left out where the screen has none (no channel: every
// payment mode and no channel id; no running order: no restaurant context).
struct PaymentHandOverHolders {
    cart::CartBloc* cart = nullptr;
    cart::CalculateCartCubit* calculateCart = nullptr;
    cart::SelectedCustomerCubit* selectedCustomer = nullptr;
    CreateOrderCubit* createOrder = nullptr;
    BillingChannelCubit* channels = nullptr;
    TableOrderCubit* tableOrder = nullptr;
    cart::SelectedTablePaxInfoCubit* tablePax = nullptr;
};

// What the payment page is opened with.
struct PaymentPageOpening {
    zt_core::PaymentRequest request;
    std::vector<zt_core::ItemSummary> itemSummary;
    std::optional<QString> orderId;
    SavePendingOrder onSavePendingOrder;  // empty: the page parks nothing
};

// The screen side of the hand-over. Every awaitable call may find the screen
// gone when it returns: the hand-over checks stillShown() after it.
class PaymentHandOverHost {
public:
    virtual ~PaymentHandOverHost() = default;

    virtual bool stillShown() const = 0;
    // False, after the "Internet Not Available" alert, when online billing
    // is on and there is no connection.
    virtual QCoro::Task<bool> ensureBilling() = 0;
    // The day and shift dialogs; false when selling may not go on.
    virtual QCoro::Task<bool> ensureDayAndShiftOpened() = 0;
    // Expired time-slot discounts removed and told; false holds payment back.
    virtual QCoro::Task<bool> ensureSlotDiscountsValid() = 0;
    virtual void showError(const QString& message) = 0;
    // Completes with what the payment page closed with: a ZTPaymentSuccess,
    // another value, or nothing.
    virtual QCoro::Task<QVariant> openPaymentPage(PaymentPageOpening opening) = 0;
    // A page opened with a prefilled cart closes when its payment was given
    // up; the others stay.
    virtual bool canClosePage() const { return false; }
    virtual void closePage() {}
    // A paid sale that could not be sent (no connection): the failure dialog
    // of a failed save, with the money's order payload when there is one and
    // "Retry" running `retry`; `sold` runs once the sale is kept for the
    // outbox or found booked. `heldOrder`: the held order the kept sale took
    // off hold, put back on hold when the sale is given up, after which
    // `heldOrderBack` runs (the page counts its held orders again).
    virtual void showOrderFailure(const QString& message, std::optional<zt_core::CreateOrder> order,
                                  std::function<void()> retry, std::function<void()> sold,
                                  std::optional<zt_core::HoldOrder> heldOrder,
                                  std::function<void()> heldOrderBack) = 0;
};

// The cart as it was handed to the payment page: what the order is made of.
struct HandedOverSale {
    std::vector<zt_core::CartItem> lines;  // all lines, sent and new
    cart::CalculateCartState priced;
    std::optional<zt_core::SelectedCustomer> customer;
    std::optional<qint64> loyaltyId;
    std::optional<double> loyaltyPoints;
    std::vector<zt_core::DiscountPtr> discounts;
    std::vector<zt_core::ApplyCharge> charges;
    // The held order ("TO…") the cart was billed from; taken when the
    // payment page opens, before a pending save renames the cart's order.
    std::optional<QString> heldOrderId;
};

class PaymentHandOver : public QObject {
    Q_OBJECT
public:
    // `param` none: a plain retail sale. The holders and the host outlive
    // the hand-over.
    PaymentHandOver(PaymentHandOverHolders holders, std::shared_ptr<const BillingParam> param,
                    PaymentHandOverHost& host, QObject* parent = nullptr);

    // Opens the payment page for the current cart, after the day and shift,
    // the mandatory customer and the slot discounts; its result goes to
    // handleAfterPayment. Nothing when a guard refuses or the screen went.
    QCoro::Task<void> navigateToPayment();
    // Opens the payment page as given, without the guards (a recovered
    // cart); the result goes to handleAfterPayment.
    QCoro::Task<void> openPaymentFor(PaymentPageOpening opening);
    // The payment page's result: a success is saved, no result does
    // nothing, anything else closes a prefilled cart's page.
    QCoro::Task<void> handleAfterPayment(QVariant result);
    // Saves the paid sale of `success` from `sale` (by default the sale last
    // handed over). Offline: the failure dialog, whose "Retry" comes back here.
    QCoro::Task<void> createOrder(zt_payment::ZTPaymentSuccess success, std::optional<HandedOverSale> sale = {});
    // What createOrder hands CreateOrderCubit for a paid `sale`: the sale's
    // lines and amounts, the success's tenders, user, remark and change, the
    // customer selected now (else the sale's), the loyalty of the success
    // (else the cart's) and the restaurant context.
    CreateOrderInput orderInputFor(const zt_payment::ZTPaymentSuccess& success, const HandedOverSale& sale) const;
    // The pending-order callback: parks the live cart as a pending order with
    // one "Pending" payment line; the id becomes the cart's order id. None
    // offline, gone, or with an empty cart.
    QCoro::Task<std::optional<QString>> savePendingOrder(zt_payment::PaymentCheckStatus started,
                                                         zt_core::Payment mode);

    // The selected channel's comma-separated payment mode ids; none with no
    // channel loaded or selected.
    std::optional<QString> resolvePaymentModes() const;
    // "1,4" gives ["1", "4"]; none gives none (every mode of the store).
    static QStringList paymentIdsOf(const std::optional<QString>& modes);
    // The request of a sale's payment for the priced cart.
    static zt_core::PaymentRequest paymentRequest(const zt_core::AmountDetail& amounts, QStringList paymentIds = {});
    // "Dine In", "QSR", "Home Delivery" or "Takeaway", first match.
    QString resolveOrderTypeForOrderCreation() const;
    static QString orderTypeFor(const BillingParam* param, bool quickService);
    // The restaurant context of the order from the running order and the
    // chosen pax information.
    zt_core::DedoDodiRequestData buildDedoDodiRequestData() const;
    // The started payment's "Pending" line for the parked order.
    static zt_core::OrderPayment pendingPaymentLine(const zt_payment::PaymentCheckStatus& started,
                                                    const zt_core::Payment& mode, double orderTotal);
    // The current cart and its priced view; none while the cart is empty.
    std::optional<HandedOverSale> currentSale() const;
    const std::optional<HandedOverSale>& handedOver() const { return handedOver_; }
    const BillingParam* param() const { return param_.get(); }
    // Whether the saved order also carries the cart's discounts and charges
    // as written for a held order (the scan-mode sale keeps them); off by
    // default.
    void setWritesAdjustmentDetails(bool on) { writesAdjustmentDetails_ = on; }

signals:
    // The payment page came back with a success (before the save starts).
    void paymentSucceeded();

private:
    struct OrderContext {
        std::optional<QString> takeawayOrderId;
        std::optional<zt_core::DedoDodiRequestData> dedoDodi;
        QString orderType;
        std::optional<qint64> channelId;
    };
    OrderContext orderContext() const;
    bool shown() const;

    PaymentHandOverHolders holders_;
    std::shared_ptr<const BillingParam> param_;
    PaymentHandOverHost& host_;
    std::optional<HandedOverSale> handedOver_;
    bool writesAdjustmentDetails_ = false;
};

}  // namespace rodi
