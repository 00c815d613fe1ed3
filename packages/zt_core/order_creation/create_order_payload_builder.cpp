/*
 * Assembles the order payload of a sale from the request, the session's metadata and the numbered
 * cart lines. build() first checks the session and the tenders, then awaits the lines, copies the
 * sale's details, and draws the order id before the invoice number, which may depend on that id.
 * Its result must come back through orderSaved() once the sale is stored, because build() itself
 * does not ask for the order counter to advance.
 */
#include "zt_core/order_creation/create_order_payload_builder.h"

#include "zt_core/utils/pos_date_utils.h"

#include "zt_core/models/sale/payment_status.h"
#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

namespace {

const QLatin1String kCredit("PAYMENT_CREDIT");
const QLatin1String kNoCharge("PAYMENT_NO_CHARGE");

}  // namespace

CreateOrderPayloadBuilder::CreateOrderPayloadBuilder(std::shared_ptr<const OrderSessionSource> session,
                                                     std::shared_ptr<IDGenerator> ids,
                                                     std::shared_ptr<InvoiceGenerator> invoices,
                                                     std::shared_ptr<RodiOrderCreationHelper> lines,
                                                     QString appVersion)
    : session_(std::move(session)),
      ids_(std::move(ids)),
      invoices_(std::move(invoices)),
      lines_(std::move(lines)),
      appVersion_(std::move(appVersion)) {}

// Cash together with credit gives partially paid, and credit alone unpaid. Two credit tenders also
// count as partially paid, since the number of tenders decides and not their amounts.
QString CreateOrderPayloadBuilder::paymentStatusFor(const std::vector<OrderPayment>& tenders) {
    if (tenders.empty()) return enumKey(PaymentStatus::unpaid);
    bool anyCredit = false;
    for (const OrderPayment& p : tenders) anyCredit = anyCredit || p.paymentType == kCredit;
    if (!anyCredit) return enumKey(PaymentStatus::paid);
    return enumKey(tenders.size() == 1 ? PaymentStatus::unpaid : PaymentStatus::partiallyPaid);
}

// With tenders of 60 in cash and 40 on credit this returns 40.
double CreateOrderPayloadBuilder::amountDueFor(const std::vector<OrderPayment>& tenders) {
    for (const OrderPayment& p : tenders) {
        if (p.paymentType == kCredit) return p.amount;
    }
    return 0;
}

QCoro::Task<CreateOrderPayloadBuilder::Result> CreateOrderPayloadBuilder::build(OrderPayloadRequest request) {
    // The metadata is read from the local tables on first use; one more try
    // covers a read that raced the sign-in writing them.
    std::optional<OrderSessionMeta> meta = session_->meta();
    if (!meta) meta = session_->meta();
    if (!meta) throw OrderPayloadError("Session details not found");
    // Checked before any work is done, and relied on below, where the first tender is read without
    // another test.
    if (request.tenders.empty()) throw OrderPayloadError("Payment list not provided");

    RodiOrderCreationHelper::Result lines = co_await lines_->buildOrderItem(
        std::move(request.cartItems), request.lineAmounts, request.billingUser, request.bundleChildAmounts);

    // The first tender alone decides this, and the choice carries through to the order counter and
    // the invoice number.
    const bool isNoCharge = request.tenders.front().paymentType == kNoCharge;
    CreateOrder order;
    // These three numbers are taken from the first cart line and stand for the whole order; an
    // empty cart leaves them at their defaults.
    if (!lines.numberedCart.empty()) {
        const CartItem& first = lines.numberedCart.front();
        order.piNumber = first.piNumber;
        order.salesOrderID = first.salesOrderId;
        order.fulfillmentID = first.fulfillmentId;
    }
    order.merchant = MerchantLoggedInfo{meta->storeId, meta->chainId};
    order.deviceID = meta->deviceId;
    order.paymentList = request.tenders;
    order.productsList = std::move(lines.orderItems);
    order.orderCreationTimeLocal = DateTimeUtils::getCurrentDate();
    order.amountDetail = request.cartAmountDetail;
    order.posDate = PosDateUtils::currentPosDate(session_->posDate());
    const QString batch = session_->batchId().trimmed();
    // A batch id that is empty or only spaces is left out of the payload.
    if (!batch.isEmpty()) order.batchID = batch;
    order.taxList = request.cartAmountDetail.taxes();
    order.isNoCharge = isNoCharge ? 1 : 0;
    order.isQuickBill = request.isQuickBill;
    order.currency = meta->currencyCode;
    order.timezone = meta->storeTimezone;
    order.userName = meta->user.userName;
    order.billingUsername = request.billingUser ? request.billingUser->userName : meta->user.userName;
    if (request.customer) {
        order.customers = std::vector<OrderCustomer>{OrderCustomer::fromDetail(*request.customer, request.loyaltyPoints)};
    }
    // Copied rather than read from the clock again, so both times of the order are identical.
    order.billSettledTimeLocal = order.orderCreationTimeLocal;
    order.paymentStatus = request.paymentStatusOverride ? *request.paymentStatusOverride
                                                        : paymentStatusFor(request.tenders);
    order.appVersion = appVersion_;
    order.orderRemarks = request.orderRemark;
    order.amountDue = amountDueFor(request.tenders);
    order.changeAmount = request.changeAmount;
    order.additionalCharges = request.cartAmountDetail.orderCharges();
    order.loyaltyID = request.loyaltyId;
    order.takeawayOrderId = request.takeawayOrderId;
    std::optional<QString> dineInOrderId;
    if (const std::optional<DedoDodiRequestData>& d = request.dineIn) {
        order.tableID = d->tableID;
        order.tableName = d->tableName;
        order.serverID = d->serverID;
        order.serverName = d->serverName;
        order.serverUserName = d->serverUserName;
        order.paxSize = d->paxSize;
        order.kotDetails = d->kotDetails;
        order.lastKotValue = d->lastKotValue;
        // The dine-in order's temporary id replaces the takeaway id set above from the request;
        // without one, the request's value stays.
        if (d->tempOrderID) order.takeawayOrderId = d->tempOrderID;
        dineInOrderId = d->orderID;
    }
    order.orderType = request.orderType ? *request.orderType
                                        : (request.isFineDining ? QStringLiteral("Dine In") : QStringLiteral("Takeaway"));
    order.channelId = request.channelId;
    order.discountDetails = request.discountSummary;
    order.chargesDetails = request.chargeSummary;
    order.ewayBills = request.ewayBills;
    // An id given on the request comes before the dine-in one. Only when both are absent is a new
    // one generated.
    const std::optional<QString> givenId = request.existingOrderId ? request.existingOrderId : dineInOrderId;
    // The false leaves the counter where it is, so a build whose sale is not saved gets the same
    // count next time.
    order.orderID = givenId ? *givenId : ids_->generateOrderID(false, isNoCharge);
    std::optional<QString> kept;
    // The lookup needs the final order id, hence its place after it. A no-charge sale skips the
    // lookup and draws a number from its own series.
    if (request.keptInvoiceNumber && !isNoCharge) kept = request.keptInvoiceNumber(order.orderID);
    if (kept) {
        order.invoiceNumber = *kept;
    } else {
        order.invoiceNumber = co_await invoices_->generateInvoiceNumber(isNoCharge);
    }
    // The last value records whether the id was newly generated, which is what orderSaved() goes
    // by.
    co_return Result{std::move(order), std::move(lines.numberedCart), !givenId.has_value()};
}

void CreateOrderPayloadBuilder::orderSaved(const Result& saved) {
    // The no-charge flag is read back from the payload so that the counter moved is the one the id
    // was made from.
    if (saved.usedNewOrderNumber) ids_->advanceOrderNumber(saved.payload.isNoCharge == 1);
}

}  // namespace zt_core
