/*
 * Takes a cart through payment to a saved order, reaching the screen only through the host and the
 * sale only through the holders. navigateToPayment runs its guards, snapshots the cart into
 * handedOver_ and awaits the payment page, whose result handleAfterPayment turns into createOrder
 * or a page close. While that page is open, savePendingOrder may park the live cart first.
 * Coroutines here can outlive the object, so each holds a QPointer to itself and tests it after an
 * await before touching members. Lines and amounts of a paid order come from the snapshot, while
 * order type, channel and table context are read when the order is built.
 */
#include "rodi/domain/billing/page/payment_hand_over.h"

#include <QPointer>

#include "rodi/domain/billing/catalogue/billing_catalogue_cubits.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/cart/fine_dine_cart_rules.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

// The session keeps the user id as text, so it is parsed here: "12" gives 12, while a missing id
// or "ab12" fails the parse and gives -1. A missing name becomes an empty string.
zt_core::UserInfo handOverSessionUser() {
    const auto& session = zt_auth::SessionManager::instance();
    zt_core::UserInfo user;
    bool ok = false;
    const qint64 id = session.userId().value_or(QString()).toLongLong(&ok);
    user.userId = ok ? id : -1;
    user.userName = session.userName().value_or(QString());
    return user;
}

// An absent value stays absent instead of turning into a JSON null or 0, so a real 0 can still be
// told from no value. The double overload below does the same.
std::optional<zt_core::Json> handOverJsonOf(const std::optional<qint64>& value) {
    if (!value) return std::nullopt;
    return zt_core::Json(*value);
}

std::optional<zt_core::Json> handOverJsonOf(const std::optional<double>& value) {
    if (!value) return std::nullopt;
    return zt_core::Json(*value);
}

}  // namespace

// The holders are copied as plain pointers and the host is kept as a reference, so nothing but
// `param` is kept alive from here.
PaymentHandOver::PaymentHandOver(PaymentHandOverHolders holders, std::shared_ptr<const BillingParam> param,
                                 PaymentHandOverHost& host, QObject* parent)
    : QObject(parent), holders_(holders), param_(std::move(param)), host_(host) {}

bool PaymentHandOver::shown() const { return host_.stillShown(); }

// Trims each part and drops blank ones, so " 1, ,4" gives ["1", "4"] and a string of commas alone
// gives an empty list, the same answer as no string at all.
QStringList PaymentHandOver::paymentIdsOf(const std::optional<QString>& modes) {
    QStringList ids;
    if (!modes) return ids;
    for (const QString& part : modes->split(QLatin1Char(','))) {
        const QString id = part.trimmed();
        if (!id.isEmpty()) ids.push_back(id);
    }
    return ids;
}

zt_core::PaymentRequest PaymentHandOver::paymentRequest(const zt_core::AmountDetail& amounts, QStringList paymentIds) {
    zt_core::PaymentRequest request;
    request.paymentIds = std::move(paymentIds);
    request.amountDetail = amounts;
    request.transactionType = QStringLiteral("payment");
    request.validatePan = false;
    return request;
}

// Any missing step (no channel holder, channels not loaded, none selected) gives no modes, which
// paymentIdsOf turns into an empty list, so payment is not restricted by channel.
std::optional<QString> PaymentHandOver::resolvePaymentModes() const {
    if (!holders_.channels) return std::nullopt;
    const auto* loaded = std::get_if<BillingChannelLoaded>(&holders_.channels->state());
    if (!loaded || !loaded->selectedChannel) return std::nullopt;
    return loaded->selectedChannel->paymentModes;
}

// The order of the tests decides overlapping cases: a dine-in sale in a quick service store is
// "Dine In", but a home delivery there is "QSR". A null `param` skips both param tests and ends as
// "QSR" or "Takeaway".
QString PaymentHandOver::orderTypeFor(const BillingParam* param, bool quickService) {
    if (param && param->isDineIn()) return QStringLiteral("Dine In");
    if (quickService) return QStringLiteral("QSR");
    if (dynamic_cast<const HomeDeliveryBillingParam*>(param)) return QStringLiteral("Home Delivery");
    return QStringLiteral("Takeaway");
}

QString PaymentHandOver::resolveOrderTypeForOrderCreation() const {
    const bool qsr =
        zt_auth::SessionManager::instance().industry().industrySubType == zt_core::IndustrySubType::qsr;
    return orderTypeFor(param_.get(), qsr);
}

zt_core::DedoDodiRequestData PaymentHandOver::buildDedoDodiRequestData() const {
    // One builder for every screen that saves a restaurant sale.
    std::optional<zt_core::TablePaxInfo> pax;
    if (holders_.tablePax && holders_.tablePax->state()) pax = holders_.tablePax->state();
    // A named local, so that the reference below has an empty order to refer to until the function
    // returns when the screen has no running order.
    const TableOrderState none;
    const TableOrderState& order = holders_.tableOrder ? holders_.tableOrder->current() : none;
    if (param_) {
        if (auto data = cart::dedoDodiRequestDataFor(*param_, order, pax, handOverSessionUser())) return *data;
    }
    // Reached with no param, or with one the cart rules give no data for: the sale is then
    // described as a plain takeaway. The dereference relies on the rules always answering for a
    // takeaway param.
    return *cart::dedoDodiRequestDataFor(TakeawayBillingParam{}, order, pax, handOverSessionUser());
}

// Read afresh on each call, so both the paid and the parked order get the param, running order and
// channel as they stand when the order is built.
PaymentHandOver::OrderContext PaymentHandOver::orderContext() const {
    OrderContext context;
    if (dynamic_cast<const TakeawayBillingParam*>(param_.get()) && holders_.tableOrder)
        context.takeawayOrderId = holders_.tableOrder->current().orderId;
    // Other kinds of sale, and a sale without a param, carry no restaurant data at all; the
    // takeaway fallback inside the builder is not used for them.
    if (param_ && (param_->isDineIn() || param_->isTakeaway())) context.dedoDodi = buildDedoDodiRequestData();
    context.orderType = resolveOrderTypeForOrderCreation();
    if (holders_.channels) {
        if (const auto* loaded = std::get_if<BillingChannelLoaded>(&holders_.channels->state())) {
            if (loaded->selectedChannel) context.channelId = loaded->selectedChannel->channelID;
        }
    }
    return context;
}

std::optional<HandedOverSale> PaymentHandOver::currentSale() const {
    const cart::CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (!state) return std::nullopt;
    HandedOverSale sale;
    // Lines are copied by value out of their shared pointers, so clearing the cart while the
    // payment page is open leaves the snapshot's list intact.
    for (const cart::CartItemPtr& line : state->allCartItems()) sale.lines.push_back(*line);
    if (holders_.calculateCart) sale.priced = holders_.calculateCart->state();
    sale.customer = holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
    // The customer picked on the screen wins; the one stored with the cart only fills the gap.
    if (!sale.customer) sale.customer = state->customer;
    sale.loyaltyId = state->loyaltyId;
    sale.loyaltyPoints = state->loyaltyPoints;
    sale.discounts = state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
    sale.charges = state->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{});
    const std::optional<QString>& cartOrder = holders_.cart->orderId;
    // Only an id starting with "TO", in that exact case, marks a held order. Any other cart order
    // id, such as one left by a pending save, is not passed on as held.
    if (cartOrder && cartOrder->startsWith(QLatin1String("TO"))) sale.heldOrderId = cartOrder;
    return sale;
}

// One line stands for the whole order total until the real tender is known. With payment request
// id "P3" and reference "R7", referenceId is "P3" and the other two ids are "R7"; with an empty
// request id all three are "R7".
zt_core::OrderPayment PaymentHandOver::pendingPaymentLine(const zt_payment::PaymentCheckStatus& started,
                                                          const zt_core::Payment& mode, double orderTotal) {
    zt_core::OrderPayment line;
    line.accountName = QStringLiteral("Pending");
    line.accountType = QStringLiteral("Pending");
    line.amount = orderTotal;
    line.accountId = mode.id;
    line.referenceId = started.paymentRequestId.isEmpty() ? started.referenceId : started.paymentRequestId;
    line.uniqueReferenceID = started.referenceId;
    line.transactionID = started.referenceId;
    line.paymentType = mode.key;
    line.paymentName = mode.name;
    line.manualEntry = false;
    line.pinVerified = false;
    line.signatureRequired = false;
    return line;
}

QCoro::Task<void> PaymentHandOver::navigateToPayment() {
    QPointer<PaymentHandOver> self(this);
    // The total handed over is what is charged: a cart that is being priced,
    // or could not be, would be charged the amounts of an earlier cart.
    if (holders_.calculateCart) {
        if (const std::optional<QString> stale = holders_.calculateCart->staleReason()) {
            host_.showError(*stale);
            co_return;
        }
    }
    // Each guard may show dialogs and suspend for long, so after every one both this object and
    // the screen are checked again before going on.
    if (!co_await host_.ensureDayAndShiftOpened()) co_return;
    if (!self || !shown()) co_return;
    if (zt_core::SettingHelper::isMandateCustomerInfoInOrder() &&
        !(holders_.selectedCustomer && holders_.selectedCustomer->state())) {
        host_.showError(QStringLiteral("Customer details are required for this order. Add a customer to proceed."));
        co_return;
    }
    if (!co_await host_.ensureSlotDiscountsValid()) co_return;
    if (!self || !shown()) co_return;

    PaymentPageOpening opening;
    // Fetched only after the last guard, because the awaits above may have changed the cart; a
    // pointer taken earlier could refer to an old state.
    const cart::CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (state) opening.itemSummary = state->itemSummary();
    const zt_core::AmountDetail amounts =
        holders_.calculateCart ? holders_.calculateCart->state().amountDetail : zt_core::AmountDetail::zero();
    opening.request = paymentRequest(amounts, paymentIdsOf(resolvePaymentModes()));
    opening.orderId = holders_.cart ? holders_.cart->orderId : std::nullopt;
    // The page may call this late, so it captures the guarded pointer and answers with no id once
    // the hand-over is gone.
    opening.onSavePendingOrder = [self](zt_payment::PaymentCheckStatus started,
                                        zt_core::Payment mode) -> QCoro::Task<std::optional<QString>> {
        if (!self) co_return std::nullopt;
        co_return co_await self->savePendingOrder(std::move(started), std::move(mode));
    };
    // Must come before the page opens: from then on the cart can be emptied or get a new order id.
    // It replaces the snapshot of any earlier attempt, and createOrder falls back on it.
    handedOver_ = currentSale();
    const QVariant result = co_await host_.openPaymentPage(std::move(opening));
    // Unlike after the guards, shown() is not asked here: a payment may have gone through, and its
    // sale has to be saved even if the screen has left.
    if (!self) co_return;
    co_await handleAfterPayment(result);
}

// The caller supplies the opening, including whether a pending save is offered. The snapshot is
// still taken from the live cart, so a recovered cart must be filled before this is called.
QCoro::Task<void> PaymentHandOver::openPaymentFor(PaymentPageOpening opening) {
    QPointer<PaymentHandOver> self(this);
    handedOver_ = currentSale();
    const QVariant result = co_await host_.openPaymentPage(std::move(opening));
    if (!self) co_return;
    co_await handleAfterPayment(result);
}

QCoro::Task<void> PaymentHandOver::handleAfterPayment(QVariant result) {
    // An invalid variant means that the page closed without a value; nothing is saved and the
    // screen stays as it was.
    if (!result.isValid()) co_return;
    // The stored type must be exactly ZTPaymentSuccess; any other valid value falls through to the
    // page close below.
    if (result.metaType() == QMetaType::fromType<zt_payment::ZTPaymentSuccess>()) {
        emit paymentSucceeded();
        co_await createOrder(result.value<zt_payment::ZTPaymentSuccess>());
        co_return;
    }
    if (dynamic_cast<const InitialCartBillingParam*>(param_.get()) && host_.canClosePage()) host_.closePage();
}

QCoro::Task<void> PaymentHandOver::createOrder(zt_payment::ZTPaymentSuccess success, std::optional<HandedOverSale> sale) {
    QPointer<PaymentHandOver> self(this);
    // An explicit sale wins, then the snapshot from the last opening, and the live cart only when
    // no snapshot was ever taken.
    if (!sale) sale = handedOver_ ? handedOver_ : currentSale();
    if (!sale || sale->lines.empty()) {
        zt_logging::LogEngine::instance().warning(QStringLiteral("A paid sale without cart lines: nothing to save"),
                                                  QStringLiteral("PaymentHandOver"));
        co_return;
    }
    // Offline too: the money is taken, so the sale is built and kept (its
    // rows and a held outbox task, refused by the offline repository) before
    // the failure dialog opens with it; the dialog's Cancel can then check
    // and refund a terminal tender, and a stop loses nothing.
    const bool online = co_await host_.ensureBilling();
    if (!self) co_return;
    (void)online;
    // The input is built after the await, so the customer and restaurant context are those of this
    // moment, while the lines and prices stay the sale's.
    if (holders_.createOrder) holders_.createOrder->createOrder(orderInputFor(success, *sale));
}

CreateOrderInput PaymentHandOver::orderInputFor(const zt_payment::ZTPaymentSuccess& success,
                                               const HandedOverSale& sale) const {
    const OrderContext context = orderContext();
    CreateOrderInput input;
    input.cartItems = sale.lines;
    input.amountDetail = sale.priced.amountDetail;
    input.billingUser = success.billingUser;
    input.bundleChildAmountsByParentCartId = sale.priced.bundleChildAmounts;
    // A customer chosen after the page opened is preferred over the snapshot's. Only an id above 0
    // is sent as customerId, so a customer with id 0 and a phone number is recorded by phone
    // alone.
    std::optional<zt_core::SelectedCustomer> customer =
        holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
    if (!customer) customer = sale.customer;
    if (customer && customer->id > 0) input.customerId = customer->id;
    input.eachCartAmount = sale.priced.lineAmountDetails;
    input.paymentList = success.payments;
    input.remarks = success.remark;
    if (customer && !customer->phone.isEmpty()) input.customerPhone = customer->phone;
    input.changeBack = success.changeBack;
    // Id and points fall back separately: a success with points but no id combines its own points
    // with the cart's id.
    input.loyaltyId = handOverJsonOf(success.loyaltyId ? success.loyaltyId : sale.loyaltyId);
    input.loyaltyPoints = handOverJsonOf(success.loyaltyPoints ? success.loyaltyPoints : sale.loyaltyPoints);
    input.isDedoDodi = param_ && param_->isDineIn();
    input.orderType = context.orderType;
    input.dedoDodiRequestData = context.dedoDodi;
    input.channelId = context.channelId;
    input.takeawayOrderId = context.takeawayOrderId;
    input.heldOrderId = sale.heldOrderId;
    // The adjustments come from the snapshot, so they match the amounts above even if the cart has
    // been cleared since.
    if (writesAdjustmentDetails_) {
        input.discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(sale.discounts);
        input.chargesDetails = HoldOrderRestoreMapper::serializeChargesDetails(sale.charges);
    }
    return input;
}

QCoro::Task<std::optional<QString>> PaymentHandOver::savePendingOrder(zt_payment::PaymentCheckStatus started,
                                                                      zt_core::Payment mode) {
    QPointer<PaymentHandOver> self(this);
    const bool online = co_await host_.ensureBilling();
    // No connection or a closed screen refuses the parking, in contrast to createOrder, which goes
    // on because its payment is already complete.
    if (!self || !online || !shown()) co_return std::nullopt;
    const OrderContext context = orderContext();
    const cart::CartItemState* state = holders_.cart ? holders_.cart->itemState() : nullptr;
    if (!state || !holders_.createOrder) co_return std::nullopt;
    const cart::CalculateCartState priced =
        holders_.calculateCart ? holders_.calculateCart->state() : cart::CalculateCartState{};
    CreateOrderInput input;
    // Reads the live cart and not handedOver_, so the parked order shows the cart as it is when
    // the tender starts.
    for (const cart::CartItemPtr& line : state->allCartItems()) input.cartItems.push_back(*line);
    input.amountDetail = priced.amountDetail;
    input.bundleChildAmountsByParentCartId = priced.bundleChildAmounts;
    input.eachCartAmount = priced.lineAmountDetails;
    input.channelId = context.channelId;
    const std::optional<zt_core::SelectedCustomer> customer =
        holders_.selectedCustomer ? holders_.selectedCustomer->state() : std::nullopt;
    if (customer && customer->id > 0) input.customerId = customer->id;
    if (customer && !customer->phone.isEmpty()) input.customerPhone = customer->phone;
    input.dedoDodiRequestData = context.dedoDodi;
    input.isDedoDodi = param_ && param_->isDineIn();
    input.loyaltyId = handOverJsonOf(state->loyaltyId);
    input.loyaltyPoints = handOverJsonOf(state->loyaltyPoints);
    input.orderType = context.orderType;
    // The one line carries the full total: a cart priced at 250 is parked with a single "Pending"
    // line of 250.
    input.paymentList = {pendingPaymentLine(started, mode, priced.amountDetail.total())};
    // What a recovered payment restores the cart with, manual discounts included.
    input.discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(
        state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}));
    input.chargesDetails =
        HoldOrderRestoreMapper::serializeChargesDetails(state->appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{}));
    input.takeawayOrderId = context.takeawayOrderId;
    const std::optional<QString> saved = co_await holders_.createOrder->savePendingOrder(std::move(input));
    // The order is already saved at this point, so its id is still returned to the page although
    // the cart can no longer be updated through this object.
    if (!self) co_return saved;
    // Ties the cart to its parked order. A failed save gives no id and leaves the cart's earlier
    // order id in place.
    if (saved && holders_.cart) holders_.cart->orderId = saved;
    co_return saved;
}

}  // namespace rodi

#include "moc_payment_hand_over.cpp"
