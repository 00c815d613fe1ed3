#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/order/requests/dedo_dodi_request_data.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/order_creation/invoice_generator.h"
#include "zt_core/order_creation/rodi_order_creation_helper.h"
#include "zt_core/order_payload/create_order.h"

namespace zt_core {

// What the order-saving flow hands over to turn a priced cart into a payload.
struct OrderPayloadRequest {
    std::vector<CartItem> cartItems;
    AmountDetail cartAmountDetail;
    std::optional<UserInfo> billingUser;
    BundleChildAmounts bundleChildAmounts;
    LineAmounts lineAmounts;
    double changeAmount = 0;
    std::optional<qint64> channelId;
    std::optional<QString> chargeSummary;
    std::optional<QString> discountSummary;
    // The customer read for the sale; none for a sale without one.
    std::optional<CustomerDetail> customer;
    bool isFineDining = false;
    bool isQuickBill = false;
    std::optional<Json> loyaltyId;
    std::optional<Json> loyaltyPoints;
    std::optional<QString> orderType;
    std::vector<OrderPayment> tenders;
    std::optional<QString> orderRemark;
    std::optional<QString> takeawayOrderId;
    std::optional<QString> existingOrderId;
    std::optional<QString> paymentStatusOverride;  // "Pending" before a terminal payment
    std::optional<std::vector<EWayBillRequestItem>> ewayBills;
    // The table, server, guests and tickets of a dine-in sale; none otherwise.
    std::optional<DedoDodiRequestData> dineIn;
    // The invoice number already drawn for an order id (a pending save of
    // the same sale): that sale keeps it, so no number is skipped.
    std::function<std::optional<QString>(const QString& orderId)> keptInvoiceNumber;
};

// A payload that cannot be made: its message is what the saving flow shows.
class OrderPayloadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the CreateOrder of a paid (or pending) sale from the priced cart, the
// session, the tenders and the numbering services.
class CreateOrderPayloadBuilder {
public:
    struct Result {
        CreateOrder payload;
        std::vector<CartItem> numberedCart;  // the cart with its line numbers
        // The order id came from the generator, so its counter must move on
        // once the sale is saved (orderSaved).
        bool usedNewOrderNumber = false;
    };

    CreateOrderPayloadBuilder(std::shared_ptr<const OrderSessionSource> session, std::shared_ptr<IDGenerator> ids,
                              std::shared_ptr<InvoiceGenerator> invoices,
                              std::shared_ptr<RodiOrderCreationHelper> lines, QString appVersion);

    // Fails with OrderPayloadError ("Session details not found", "Payment
    // list not provided") or OrderCreationError (a line that cannot be built).
    // The order and invoice numbers are taken last, so a failed build uses up
    // none.
    QCoro::Task<Result> build(OrderPayloadRequest request);
    // The saving flow calls this after the back office (or the local tables)
    // took the order: a freshly numbered sale advances "lastOrderNumber" (or
    // "lastNCOrderID"). A failed save leaves the counter, so the retry reuses
    // the number; an existing or dine-in order id moves nothing.
    void orderSaved(const Result& saved);

    // No tender "UNPAID"; one tender "UNPAID" when it is credit, else "PAID";
    // several "PARTIALLY_PAID" when any is credit, else "PAID".
    static QString paymentStatusFor(const std::vector<OrderPayment>& tenders);
    // The amount of the first credit tender, else 0.
    static double amountDueFor(const std::vector<OrderPayment>& tenders);

private:
    std::shared_ptr<const OrderSessionSource> session_;
    std::shared_ptr<IDGenerator> ids_;
    std::shared_ptr<InvoiceGenerator> invoices_;
    std::shared_ptr<RodiOrderCreationHelper> lines_;
    QString appVersion_;
};

}  // namespace zt_core
