/*
 * Turns a paid cart or a sales document into a back office request and reports the outcome as
 * cubit states. A paid sale runs from createOrder through buildOrderPayload to createOrderTask,
 * which moves the counter, queues the sale, posts it and then books, renumbers, withdraws or keeps
 * it. Maps and sets keyed by order id carry state between these steps, so their entries must move
 * or go with the id. Documents share documentContext and then have a send method per kind. The
 * cubit may be destroyed at a co_await, so coroutines work on copied services and test a QPointer
 * before they touch members.
 */
#include "rodi/domain/orders/create_order_cubit.h"

#include "rodi/domain/orders/sales_order_posting.h"

#include <QCoreApplication>
#include <QPointer>

#include "rodi/domain/common/back_office_refusal.h"
#include "rodi/domain/models/barcode_models.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "rodi/domain/orders/session_order_source.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/coupons/given_up_vouchers.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "rodi/domain/orders/hold_order_restore_mapper.h"
#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/session/session_meta.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/order_creation/create_order_payload_builder.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/order_creation/invoice_generator.h"
#include "zt_core/order_creation/rodi_order_creation_helper.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/service_locator/inject_or_null.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

// A withdrawn sale's refusal, with what stays of its vouchers on the back
// office: the cashier hears both, as a given-up sale's dialog tells them.
QString withVouchersHeld(const QString& refusal, const QString& held) {
    if (held.isEmpty()) return refusal;
    // An empty refusal gives the held text alone, without a leading line break; with both texts
    // the refusal is the first line and the vouchers the second.
    return refusal.isEmpty() ? held : refusal + QLatin1Char('\n') + held;
}

const QString kCreateOrderTag = QStringLiteral("CreateOrderCubit");
const QLatin1String kCreditPayment("PAYMENT_CREDIT");
const QLatin1String kNoChargePayment("PAYMENT_NO_CHARGE");

// Compares the whole text, letter case included. createOrderTask reads true as "this id is taken"
// and tries once under a new id; any other wording falls through to its later branches, where the
// sale keeps its id.
bool isKnownOrderIdMessage(const QString& message) {
    return message == QLatin1String("Order ID already exists in store-level table") ||
           message == QLatin1String("Order ID already exists in chain-level table");
}

template <typename T>
const QString* failureOf(const zt_core::Resource<T>& answer) {
    // The pointer leads into the answer, so the answer must outlive it. Null tells the callers
    // that the answer holds a Result, which they then read with std::get and no further test.
    if (const auto* failed = std::get_if<zt_core::Error<T>>(&answer)) return &failed->message;
    return nullptr;
}

// A step after the booking failed: the sale is on the back office, so the
// cashier still gets the result; the step is logged for whoever looks.
void logStepAfterBooking(const QString& step, const QString& orderId, const QString& what) {
    // The form of arg() with two texts replaces both markers in one pass, so a percent sign inside
    // the order id cannot be taken for the second marker.
    zt_logging::LogEngine::instance().error(
        QStringLiteral("[CreateOrderCubit] Order %1 is booked; %2 failed").arg(orderId, step), kCreateOrderTag,
        zt_core::Json::object(), what);
}


// Answers true only when the order's detail arrives and onlineOrderBilled() accepts it. A failed
// lookup gives false, and createOrderTask then treats the refusal as an ordinary failure and keeps
// the sale. Both parameters are taken by value, so they live in the coroutine's frame across the
// await.
QCoro::Task<bool> onlineOrderListedBilled(std::shared_ptr<FetchOnlineOrderDetailUseCase> details, QString id) {
    zt_core::FetchOnlineOrderDetailRequest request;
    request.proformaInvoiceID = id;
    auto fetching = details->fetchOnlineOrderDetail(request);
    const zt_core::Resource<OnlineOrderUiModel> fresh = co_await std::move(fetching);
    const auto* found = std::get_if<zt_core::Result<OnlineOrderUiModel>>(&fresh);
    co_return found && onlineOrderBilled(found->data);
}

// Without a first name the result is empty, even if a last name is given. Blank parts are skipped
// and the rest trimmed: "Ann", no middle name and " Lee " give "Ann Lee".
QString joinedName(const zt_core::CustomerInfo& c) {
    if (c.firstName.trimmed().isEmpty()) return {};
    QStringList parts{c.firstName.trimmed()};
    for (const std::optional<QString>& part : {c.middleName, c.lastName}) {
        if (part && !part->trimmed().isEmpty()) parts << part->trimmed();
    }
    return parts.join(QLatin1Char(' '));
}

// The back office's answer to one sales document; a save this build cannot
// make answers its own error.
template <typename Request, typename Reply>
QCoro::Task<zt_core::Resource<Reply>> documentAnswer(
    std::function<QCoro::Task<zt_core::Resource<Reply>>(Request)> send, Request request, QString unavailable) {
    // Calling an empty std::function would throw. Answering an Error with code -1 instead lets
    // sendDocument handle a service that was not found like any other failed save.
    if (!send) co_return zt_core::Error<Reply>{unavailable, -1};
    auto sending = send(std::move(request));
    co_return co_await std::move(sending);
}

// Sends one sales document and hands the holder, still alive, either the
// failure's message or the reply; the request goes with both, so a retry
// resends what was sent.
template <typename Request, typename Reply, typename Failed, typename Done>
QCoro::Task<void> sendDocument(QPointer<CreateOrderCubit> self,
                               std::function<QCoro::Task<zt_core::Resource<Reply>>(Request)> send, Request request,
                               QString unavailable, Failed failed, Done done) {
    // The request is copied into this call, not moved, because the original is handed to failed()
    // or done() once the answer is there.
    auto sending = documentAnswer(std::move(send), request, std::move(unavailable));
    const zt_core::Resource<Reply> answer = co_await std::move(sending);
    // With the cubit gone neither callback runs. Both get a plain reference to it, which holds
    // because nothing is awaited between this test and the call.
    if (!self) co_return;
    if (const QString* message = failureOf(answer)) {
        failed(*self, *message, std::move(request));
        co_return;
    }
    done(*self, std::move(request), std::get<zt_core::Result<Reply>>(answer).data);
}

// The counter of the sale's kind moved past its number (a no-charge sale has its own).
void moveOrderCounter(const CreateOrderServices& services, const zt_core::CreateOrder& order) {
    // Each caller catches what this throws and decides what an unmoved counter means: a log line
    // in most places, but the end of the sale where the back office has just refused the id as
    // known.
    if (order.isNoCharge == 1) {
        services.ids->updateLastNCOrderId();
    } else {
        services.ids->updateLastOrderId();
    }
}

}  // namespace

QString paymentStatusText(PaymentStatus status) {
    switch (status) {
        case PaymentStatus::paid:
            return QStringLiteral("PAID");
        case PaymentStatus::unpaid:
            return QStringLiteral("UNPAID");
        case PaymentStatus::partiallyPaid:
            return QStringLiteral("PARTIALLY_PAID");
    }
    // Reached only by a value outside the enum. Without a default case, compilers can warn when an
    // enumerator is added and its text forgotten.
    return QStringLiteral("UNPAID");
}

// Collects the services from the locator. Those read with injectOrNull may be null, and the
// function members for the documents and the online order check are set only when their use case
// is found, so code must test them before use. syncCompleteOrder and tableFreed are not set here;
// leaveTableOf tests both before it calls them.
CreateOrderServices CreateOrderServices::fromLocator() {
    using zt_core::CoreDependencyInjection;
    CreateOrderServices s;
    s.releaseVouchers = [](zt_core::CreateOrder order) -> QCoro::Task<QString> {
        co_return co_await releaseGivenUpVouchers(std::move(order));
    };
    s.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        auto reading = zt_auth::SessionManager::instance().meta();
        co_return co_await std::move(reading);
    };
    s.ids = CoreDependencyInjection::inject<zt_core::IDGenerator>();
    s.preferences = CoreDependencyInjection::inject<zt_core::AppPreference>();
    // One session source serves both the payload builder and the creation helper, so the two read
    // the same session.
    auto session = std::make_shared<SessionOrderSource>();
    s.payloads = std::make_shared<zt_core::CreateOrderPayloadBuilder>(
        session, s.ids, std::make_shared<zt_core::InvoiceGenerator>(s.preferences),
        std::make_shared<zt_core::RodiOrderCreationHelper>(std::make_shared<UseCaseOrderCatalogue>(), session),
        QCoreApplication::applicationVersion());
    s.createOrder = CoreDependencyInjection::inject<CreateOrderUseCase>();
    s.outbox = zt_core::injectOrNull<zt_data_source::OutboxQueue>();
    s.customers = zt_core::injectOrNull<GetCustomerUseCase>();
    s.tableOrders = zt_core::injectOrNull<DedoDodiOrderUseCase>();
    s.resetTable = zt_core::injectOrNull<ResetTableUseCase>();
    s.inventory = zt_core::injectOrNull<InventoryUpdateUseCase>();
    s.holdOrders = zt_core::injectOrNull<HoldOrderUseCase>();
    s.nectorReverts = zt_core::injectOrNull<NectorRevertQueue>();
    if (auto details = zt_core::injectOrNull<FetchOnlineOrderDetailUseCase>()) {
        // The lambda holds its own copy of the pointer, so the use case lives as long as a copy of
        // the services does, including the copies that running coroutines keep.
        s.onlineOrderBilled = [details](QString id) { return onlineOrderListedBilled(details, std::move(id)); };
    }
    if (auto q = zt_core::injectOrNull<CreateSalesQuotationUseCase>()) {
        s.createSalesQuotation = [q](zt_core::CreateSalesQuotationRequest r) { return q->call(std::move(r)); };
    }
    if (auto q = zt_core::injectOrNull<UpdateSalesQuotationUseCase>()) {
        s.updateSalesQuotation = [q](zt_core::CreateSalesQuotationRequest r) { return q->call(std::move(r)); };
    }
    if (auto o = zt_core::injectOrNull<CreateSalesOrderUseCase>()) {
        s.createSalesOrder = [o](zt_core::CreateSalesOrderRequest r) { return o->call(std::move(r)); };
    }
    if (auto p = zt_core::injectOrNull<CreateProformaInvoiceUseCase>()) {
        s.createProforma = [p](zt_core::CreateProformaInvoiceRequest r) { return p->call(std::move(r)); };
    }
    return s;
}

// A finished payload, and whether its id came from the till's counter. updateOrderId is false when
// the dine-in request already carried an order id: the counter has no number to move past then.
struct CreateOrderCubit::Built {
    zt_core::CreateOrder order;
    bool updateOrderId = true;
};

CreateOrderCubit::CreateOrderCubit(CreateOrderServices services, QObject* parent)
    : Cubit(CreateOrderInitial{}, parent), services_(std::move(services)) {}

// Decided by the number and kind of the payments, not by their amounts. No payment is unpaid; a
// single cash payment is paid; a single credit payment is unpaid; cash 60 with credit 40 is
// partially paid. Any list of two or more with credit in it counts as partially paid.
PaymentStatus CreateOrderCubit::getPaymentStatus(const std::vector<zt_core::OrderPayment>& payments) {
    if (payments.empty()) return PaymentStatus::unpaid;
    bool anyCredit = false;
    for (const zt_core::OrderPayment& p : payments) anyCredit = anyCredit || p.paymentType == kCreditPayment;
    if (payments.size() == 1) return anyCredit ? PaymentStatus::unpaid : PaymentStatus::paid;
    return anyCredit ? PaymentStatus::partiallyPaid : PaymentStatus::paid;
}

// The amount due is that of the first credit payment; a second one is not added. Cash 60 with
// credit 40 gives 40, and a sale without credit gives 0.
double CreateOrderCubit::getAmountDue(const std::vector<zt_core::OrderPayment>& payments) {
    for (const zt_core::OrderPayment& p : payments) {
        if (p.paymentType == kCreditPayment) return p.amount;
    }
    return 0;
}

bool CreateOrderCubit::isTakeawayOrder(const std::optional<QString>& orderType) {
    if (!orderType) return false;
    // Trimming, upper case and underscores bring the spellings together: " Take Away " becomes
    // TAKE_AWAY and "home delivery" becomes HOME_DELIVERY. Only spaces are replaced, so
    // "Take-Away" does not match.
    const QString code = orderType->trimmed().toUpper().replace(QLatin1Char(' '), QLatin1Char('_'));
    return code == QLatin1String("TAKEAWAY") || code == QLatin1String("TAKE_AWAY") ||
           code == QLatin1String("HOME_DELIVERY") || code == QLatin1String("QSR");
}

// Makes one e-way bill for the whole order, from the first customer and that customer's first
// address. An order without customers still gets its bill, with the name, GST number and fallback
// address left at their defaults. The form's texts are used as they come, since nothing is trimmed
// here.
std::vector<zt_core::EWayBillRequestItem> CreateOrderCubit::buildEWayBills(
    const EWayBillFormDetails& form, const std::vector<zt_core::OrderCustomer>& customers,
    const std::vector<zt_core::NewOrderItem>& lines, const zt_core::SessionMeta& meta, qint64 userId) {
    zt_core::EWayBillValues v = eWayBillValuesOf(form, meta, userId);
    if (!customers.empty()) {
        const zt_core::OrderCustomer& customer = customers.front();
        if (!customer.customerAddress.empty()) {
            const zt_core::CustomerAddress& a = customer.customerAddress.front();
            // Set beside the shipping address from the form, not over it. The five parts go by
            // position: two address lines, city, pincode, state.
            v.customerAddressFallback = {a.addressLine1, a.addressLine2, a.city, a.pincode, a.state};
        }
        v.customerBusinessName = joinedName(customer.customer);
        const QString companyGst = customer.companyInfo ? customer.companyInfo->gstNumber.trimmed() : QString();
        // The company's GST number wins when it is more than blanks. Otherwise the customer's own
        // number is used, and an empty text when there is none.
        v.customerGSTN = !companyGst.isEmpty() ? companyGst : customer.customer.gstNumber.value_or(QString());
    }
    for (const zt_core::NewOrderItem& line : lines) v.itemList.push_back(line.toJson());
    return {zt_core::EWayBillRequestItem::make(v)};
}

// ---- the paid sale ----

void CreateOrderCubit::createOrder(CreateOrderInput input) {
    QPointer<CreateOrderCubit> self(this);
    // The lambda captures nothing and gets all it needs as parameters. A coroutine copies its
    // parameters into its own frame, while captures stay in the lambda object, which is gone once
    // this method returns; a captured value would dangle after the first suspension. The document
    // flows further down are built the same way.
    auto flow = [](QPointer<CreateOrderCubit> self, CreateOrderInput input) -> QCoro::Task<void> {
        // Read before input is moved into the build, after which its fields can no longer be
        // relied on.
        const std::optional<QString> held = input.heldOrderId;
        auto building = self->buildOrderPayload(std::move(input), std::nullopt);
        std::optional<Built> built = co_await std::move(building);
        // Nothing is reported here: with an empty result buildOrderPayload has already emitted its
        // error, or the cubit is gone.
        if (!built || !self) co_return;
        // The sale has an order id only after the build, so the link to its held order is made
        // here. queueBeforePost and keepForRetry look it up to take the order off hold, and the
        // booked result hands it to the screen.
        if (held && !held->isEmpty()) self->heldOrderIds_[built->order.orderID] = *held;
        // The payload goes to the developer console in the form the HTTP log
        // shows it: secret fields masked.
        zt_core::DevLog::write(QString::fromStdString(zt_core::maskJson(built->order.toJson()).dump()),
                               QStringLiteral("CreateOrder"));
        auto posting = self->createOrderTask(std::move(built->order), built->updateOrderId);
        co_await std::move(posting);
    };
    zt_logging::runGuarded(flow(self, std::move(input)), kCreateOrderTag);
}

// Posts a payload that is already built, such as the order a CreateOrderError carries. If its id
// is still in keptOrderIds_ and queuedOrderIds_ from the first attempt, createOrderTask neither
// queues it nor moves the counter a second time.
void CreateOrderCubit::createOrderNow(zt_core::CreateOrder order, bool updateOrderId) {
    zt_logging::runGuarded(createOrderTask(std::move(order), updateOrderId), kCreateOrderTag);
}

// Reads the session, looks up the customer, checks the payments and lets the payload builder make
// the order. An empty result means that an error state was emitted or that the cubit is gone, so
// callers just stop. savePendingOrder passes "Pending" as the status to use; createOrder passes
// none.
QCoro::Task<std::optional<CreateOrderCubit::Built>> CreateOrderCubit::buildOrderPayload(
    CreateOrderInput input, std::optional<QString> overridePaymentStatus) {
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    auto reading = services.sessionMeta();
    std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    // A first read that finds no session is repeated once before the sale is refused.
    if (!meta) {
        auto again = services.sessionMeta();
        meta = co_await std::move(again);
    }
    if (!self) co_return std::nullopt;
    if (!meta) {
        emitState(CreateOrderError{QStringLiteral("Session details not found"), std::nullopt});
        co_return std::nullopt;
    }

    // The customer comes first: a failed lookup ends the save before any
    // number is drawn.
    std::optional<zt_core::CustomerDetail> customer;
    if (input.customerId && services.customers) {
        // The phone is used only when it is given and the sale either has isDedoDodi set or
        // carries a takeaway order id; otherwise the customer id decides. The phone lookup can
        // succeed without a match, and the sale then goes on without a customer, whereas a failed
        // lookup of either kind ends the save.
        const bool byPhone = input.customerPhone && !input.customerPhone->isEmpty() &&
                             (input.isDedoDodi || (input.takeawayOrderId && !input.takeawayOrderId->isEmpty()));
        if (byPhone) {
            auto looking = services.customers->online(*input.customerPhone);
            const auto found = co_await std::move(looking);
            if (!self) co_return std::nullopt;
            if (const QString* failed = failureOf(found)) {
                emitState(CreateOrderError{*failed, std::nullopt});
                co_return std::nullopt;
            }
            customer = std::get<zt_core::Result<std::optional<zt_core::CustomerDetail>>>(found).data;
        } else {
            auto looking = services.customers->call(*input.customerId);
            const auto found = co_await std::move(looking);
            if (!self) co_return std::nullopt;
            if (const QString* failed = failureOf(found)) {
                emitState(CreateOrderError{*failed, std::nullopt});
                co_return std::nullopt;
            }
            customer = std::get<zt_core::Result<zt_core::CustomerDetail>>(found).data;
        }
    }
    // Tested before the builder runs, so that a sale refused for its missing payments draws no
    // number either.
    if (input.paymentList.empty()) {
        emitState(CreateOrderError{QStringLiteral("Payment list not provided"), std::nullopt});
        co_return std::nullopt;
    }

    zt_core::OrderPayloadRequest request;
    request.cartItems = std::move(input.cartItems);
    request.cartAmountDetail = input.amountDetail;
    request.billingUser = input.billingUser;
    request.bundleChildAmounts = std::move(input.bundleChildAmountsByParentCartId);
    request.lineAmounts = std::move(input.eachCartAmount);
    request.changeAmount = input.changeBack;
    request.channelId = input.channelId;
    request.chargeSummary = input.chargesDetails;
    request.discountSummary = input.discountDetails;
    request.customer = customer;
    request.isFineDining = input.isDedoDodi;
    request.isQuickBill = input.isQuickBill;
    request.loyaltyId = input.loyaltyId;
    request.loyaltyPoints = input.loyaltyPoints;
    request.orderType = input.orderType;
    request.tenders = input.paymentList;
    request.orderRemark = input.remarks;
    request.takeawayOrderId = input.takeawayOrderId;
    request.paymentStatusOverride = overridePaymentStatus;
    request.dineIn = input.dedoDodiRequestData;
    // A copy of the map, so the function does not reach into the cubit, which may be gone by the
    // time the builder calls it. It gives a sale saved as pending its own invoice number again:
    // with "A12" noted for order 7, asking for 7 gives "A12" and asking for 8 gives none.
    const auto kept = pendingInvoiceNumbers_;
    request.keptInvoiceNumber = [kept](const QString& orderId) -> std::optional<QString> {
        const auto it = kept.find(orderId);
        if (it == kept.end()) return std::nullopt;
        return it->second;
    };

    zt_core::CreateOrderPayloadBuilder::Result result;
    // The builder reports a failure by throwing. Caught here, it becomes an error state like the
    // other refusals, and the callers only have the empty result to deal with.
    try {
        auto building = services.payloads->build(std::move(request));
        result = co_await std::move(building);
    } catch (const std::exception& e) {
        if (self) emitState(CreateOrderError{QString::fromUtf8(e.what()), std::nullopt});
        co_return std::nullopt;
    }
    if (!self) co_return std::nullopt;
    zt_core::CreateOrder order = std::move(result.payload);
    // The e-way bill is made from the built lines and customer, so it is
    // filled in once the payload stands.
    if (eWayBillFormDetails_) {
        const std::vector<zt_core::OrderCustomer> customers = order.customers.value_or(std::vector<zt_core::OrderCustomer>{});
        // The session's own user number comes first; the user id in the session details is used
        // when there is none.
        order.ewayBills = buildEWayBills(*eWayBillFormDetails_, customers, order.productsList, *meta,
                                         sessionUserIdNumber().value_or(meta->user.userId));
    } else {
        order.ewayBills.reset();
    }
    // dedoDodiRequestData was copied into the request and not moved, so it can still be read at
    // this point. A non-empty order id in it turns updateOrderId off.
    const bool tableId = input.dedoDodiRequestData && input.dedoDodiRequestData->orderID &&
                         !input.dedoDodiRequestData->orderID->isEmpty();
    co_return Built{std::move(order), !tableId};
}

// Posts one sale and settles its outcome. Before the post come the counter and the outbox task, in
// that order. The answer is then matched in turn: booked, order id already known, online order
// already billed, and last any other failure. The two special refusals must be tested before the
// last case, because that one keeps the sale to be sent again.
QCoro::Task<void> CreateOrderCubit::createOrderTask(zt_core::CreateOrder order, bool updateOrderId) {
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    emitState(CreateOrderLoading{});
    // The number is spent when its post leaves: a till stopped before the
    // answer (killed, crashed) must not draw it again at its next start for
    // another sale, which the back office would refuse as known while it
    // holds this one under it. The preferences are written through, so the
    // move outlives the stop.
    const bool movedBefore = queuedOrderIds_.count(order.orderID) > 0;
    // An id in queuedOrderIds_ is one the counter has already moved past. A second attempt under
    // the same id finds it there and leaves the counter alone; otherwise every retry would skip a
    // number.
    if (updateOrderId && !movedBefore) {
        try {
            moveOrderCounter(services, order);
            // Noted only after the move has worked. If the move throws, the id stays out of the
            // set, and the step that follows the answer (afterBooked, keepForRetry or the known-id
            // branch) tries the move again.
            queuedOrderIds_.insert(order.orderID);
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("[CreateOrderCubit] The counter past order %1 did not move before its post").arg(order.orderID),
                kCreateOrderTag, zt_core::Json::object(), QString::fromUtf8(e.what()));
        }
    }
    // Queued before the post leaves: a till stopped with the post out
    // (killed, crashed, switched off) sends the sale at its next start, so a
    // paid sale is never neither booked nor kept. A retry of a kept sale has
    // its task already.
    if (keptOrderIds_.count(order.orderID) == 0) {
        auto queueing = queueBeforePost(order);
        // False means that the sale has no task behind it. queueBeforePost has shown the error if
        // the cubit is still there, so the post simply does not leave.
        if (!co_await std::move(queueing)) co_return;
    }
    auto posting = services.createOrder->call(order);
    const zt_core::Resource<zt_core::OrderResponse> answer = co_await std::move(posting);
    if (!self) co_return;

    if (const auto* booked = std::get_if<zt_core::Result<zt_core::OrderResponse>>(&answer)) {
        const zt_core::OrderResponse reply = booked->data;
        // afterBooked reads queuedOrderIds_ and keptOrderIds_ to see what was done before the
        // post, so the entries of this id are erased only after it has run. Erased earlier, the
        // counter would be moved twice.
        auto keeping = afterBooked(order, updateOrderId);
        co_await std::move(keeping);
        if (!self) co_return;
        queuedOrderIds_.erase(order.orderID);
        pendingInvoiceNumbers_.erase(order.orderID);
        std::optional<QString> heldOrderId;
        // Copied out before the entry is erased, since the result tells the screen which held
        // order the sale came from.
        if (const auto held = heldOrderIds_.find(order.orderID); held != heldOrderIds_.end()) heldOrderId = held->second;
        heldOrderIds_.erase(order.orderID);
        consumedHolds_.erase(order.orderID);
        // A reply without a report or a summary still counts as booked; default records take their
        // place.
        emitState(CreateOrderResult{reply.orderCreationReport.value_or(zt_core::OrderCreationReportDTO{}),
                                    reply.invoiceNumber, reply.orderSummary.value_or(zt_core::OrderSummaryDTO{}),
                                    order.paymentList, order, std::move(heldOrderId)});
        co_return;
    }

    const QString message = std::get<zt_core::Error<zt_core::OrderResponse>>(answer).message;
    const int code = std::get<zt_core::Error<zt_core::OrderResponse>>(answer).code;
    const bool isNoCharge = order.isNoCharge == 1;
    if (isKnownOrderIdMessage(message)) {
        // Started and not awaited: the handling of the refused id does not wait for the reversals
        // to be cleared.
        if (services.nectorReverts) {
            zt_logging::runGuarded(services.nectorReverts->clearForOrder(order.orderID), kCreateOrderTag);
        }
        // Past the refused number, unless its post moved the counter already.
        const bool moved = queuedOrderIds_.erase(order.orderID) > 0;
        // The failure is noted in the handler and dealt with after it, because C++ does not allow
        // co_await inside a catch block. With the counter unmoved a new id could be the refused
        // one again, so there is no retry: the sale is withdrawn and the reason shown.
        std::optional<QString> unmoved;
        try {
            if (!moved) moveOrderCounter(services, order);
        } catch (const std::exception& e) {
            unmoved = QString::fromUtf8(e.what());
        }
        if (unmoved) {
            auto withdrawing = withdrawQueued(order);
            const QString held = co_await std::move(withdrawing);
            if (!self) co_return;
            emitState(CreateOrderError{withVouchersHeld(*unmoved, held), std::nullopt});
            co_return;
        }
        // One new id at most: with the count at 0 the sale goes out again under another number,
        // and with the count at 1 a refusal goes on to the withdrawal and the error below.
        if (orderIdRetryCount_ < 1) {
            // The sale moves to a new id: a task kept under the refused one
            // is done, or the outbox would post the refused id for ever.
            if (keptOrderIds_.count(order.orderID) > 0 && services.outbox) {
                try {
                    zt_core::Json payload = order.toJson();
                    payload["storeId"] = QString::number(order.merchant.storeID);
                    // The true marks the task as done; keepForRetry passes false for a sale that
                    // is still to be sent.
                    auto marking = services.outbox->enqueue(order.orderID, true, std::move(payload));
                    co_await std::move(marking);
                } catch (const std::exception& e) {
                    zt_logging::LogEngine::instance().error(
                        QStringLiteral("[CreateOrderCubit] The task of refused id %1 stays").arg(order.orderID),
                        kCreateOrderTag, zt_core::Json::object(), QString::fromUtf8(e.what()));
                }
                services.outbox->release(order.orderID);
                if (!self) co_return;
                keptOrderIds_.erase(order.orderID);
            }
            zt_core::CreateOrder retry = order;
            // Only the order id changes. Lines, payments and invoice number go out again as they
            // were, and a no-charge sale asks for a number of its own kind.
            retry.orderID = services.ids->generateOrderID(false, isNoCharge);
            // The held order follows the sale to its new id.
            if (const auto held = heldOrderIds_.find(order.orderID); held != heldOrderIds_.end()) {
                heldOrderIds_[retry.orderID] = held->second;
                heldOrderIds_.erase(order.orderID);
            }
            // This entry has to follow as well. queueBeforePost looks under the new id to see
            // whether the held order was already consumed; without the entry it would try to take
            // the same order off hold a second time.
            if (const auto taken = consumedHolds_.find(order.orderID); taken != consumedHolds_.end()) {
                consumedHolds_.emplace(retry.orderID, taken->second);
                consumedHolds_.erase(order.orderID);
            }
            // The retry runs as a task of its own and this one ends without a state, so what the
            // screen sees next comes from the retry. updateOrderId is true because the new id was
            // drawn from the counter, whatever the first attempt was told.
            zt_logging::runGuarded(createOrderTask(std::move(retry), true), kCreateOrderTag);
            ++orderIdRetryCount_;
            co_return;
        }
        auto withdrawing = withdrawQueued(order);
        const QString held = co_await std::move(withdrawing);
        if (!self) co_return;
        // This error carries no order, unlike the one at the end of the method, so the screen is
        // given nothing to send again. The sale was withdrawn before the state is emitted, and the
        // message can therefore include the vouchers still held.
        emitState(CreateOrderError{withVouchersHeld(message, held), std::nullopt});
        co_return;
    }

    // A second sale of one online order (another terminal billed it first):
    // final, never kept for a retry or the outbox, which would book it twice.
    // Its wording is the back office's to change: a refusal of the sale of an
    // order that the back office now lists as billed is that refusal too.
    if (const QString online = order.piNumber.value_or(QString()).trimmed(); !online.isEmpty()) {
        // The known wording is enough by itself. With another wording the order's state is asked
        // for, but only for a code that refusedByBackOffice() accepts, so the remaining failures
        // cost no extra request. If that question fails, billed stays false and the sale is kept
        // below.
        bool billed = message.trimmed() == QLatin1String(kOnlineOrderAlreadyBilled);
        if (!billed && refusedByBackOffice(code) && services.onlineOrderBilled) {
            auto asking = services.onlineOrderBilled(online);
            billed = co_await std::move(asking);
            if (!self) co_return;
        }
        if (billed) {
            auto withdrawing = withdrawQueued(order);
            const QString held = co_await std::move(withdrawing);
            if (!self) co_return;
            emitState(CreateOrderError{withVouchersHeld(onlineOrderBilledRefusal(message), held), std::nullopt});
            co_return;
        }
    }

    // Paid and not taken: kept in the outbox before the cashier sees the
    // failure, so the sale survives a stop and is sent once, by whichever of
    // the retry and the outbox comes first (the order id is the key of both).
    auto keeping = keepForRetry(order, updateOrderId);
    co_await std::move(keeping);
    if (!self) co_return;
    std::optional<zt_core::HoldOrder> held;
    // Read after keepForRetry, which may have filled consumedHolds_ only now. The error hands the
    // held order to the screen together with the sale.
    if (const auto taken = consumedHolds_.find(order.orderID); taken != consumedHolds_.end()) held = taken->second;
    emitState(CreateOrderError{message, order, std::move(held)});
}

// Writes the sale as an outbox task and answers whether its post may leave. True also covers sales
// that are not queued at all: those with a pending payment status, and a till without an outbox.
// After false the caller must not post.
QCoro::Task<bool> CreateOrderCubit::queueBeforePost(zt_core::CreateOrder order) {
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    // A sale waiting for its terminal's payment is kept by its own save. An
    // online order's sale is queued too: while its post is out the order is
    // billed on this till, which its page reads from the unsent task.
    if (!services.createOrder || !services.outbox || order.paymentStatus.toUpper() == QLatin1String("PENDING")) {
        co_return true;
    }
    const QString id = order.orderID;
    // Its held order, unless an earlier attempt under another id consumed it.
    std::optional<QString> heldId;
    if (const auto held = heldOrderIds_.find(id); held != heldOrderIds_.end() && consumedHolds_.count(id) == 0) {
        heldId = held->second;
    }
    try {
        auto queueing = services.createOrder->queue(order, heldId);
        std::optional<zt_core::HoldOrder> consumed = co_await std::move(queueing);
        if (!self) co_return true;  // the post still leaves: the task is there
        // From here on the id is known to have a task. A retry skips the queueing, and afterBooked
        // and withdrawQueued see that there is one to finish or to take back.
        keptOrderIds_.insert(id);
        // queue() answers with the held order it took off hold, if there was one. It is kept so
        // that withdrawQueued can hand it back when the sale is refused for good.
        if (consumed) consumedHolds_.emplace(id, std::move(*consumed));
        co_return true;
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("[CreateOrderCubit] Order %1 could not be queued before its post").arg(id), kCreateOrderTag,
            zt_core::Json::object(), QString::fromUtf8(e.what()));
    }
    if (!self) co_return false;
    // Not posted: a post the till could not keep would be lost by a stop
    // under it. The error's order lets the cashier try again or refund.
    emitState(CreateOrderError{QStringLiteral("The payment was taken, but the sale could not be saved."), order});
    co_return false;
}

// Takes back the task of a sale that was refused for good. withdraw() gets the held order that the
// sale had consumed, and after it the vouchers are released. The answer is the text about vouchers
// that stay held; it is empty when there is none, when the sale had no task, or when the
// withdrawal failed.
QCoro::Task<QString> CreateOrderCubit::withdrawQueued(zt_core::CreateOrder order) {
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    const QString id = order.orderID;
    if (keptOrderIds_.count(id) == 0 || !services.createOrder) co_return QString();
    std::optional<zt_core::HoldOrder> held;
    if (const auto taken = consumedHolds_.find(id); taken != consumedHolds_.end()) held = taken->second;
    try {
        auto withdrawing = services.createOrder->withdraw(id, std::move(held));
        co_await std::move(withdrawing);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("[CreateOrderCubit] The task of refused order %1 stays").arg(id), kCreateOrderTag,
            zt_core::Json::object(), QString::fromUtf8(e.what()));
        // The task still exists, so the id stays in keptOrderIds_ and the vouchers are not
        // released: they are given back only for a sale whose task is gone.
        co_return QString();
    }
    QString vouchersHeld;
    if (services.releaseVouchers) {
        auto releasing = services.releaseVouchers(order);
        vouchersHeld = co_await std::move(releasing);
    }
    // The text is returned even when the cubit is gone; only the members are left alone then.
    if (!self) co_return vouchersHeld;
    keptOrderIds_.erase(id);
    consumedHolds_.erase(id);
    co_return vouchersHeld;
}

// Keeps a sale whose post failed so that it can be sent again. It also runs for an id that
// queueBeforePost has queued already, and then writes it once more under the same id. No state is
// emitted here, and a failure to keep is only logged; createOrderTask shows the error of the post
// afterwards in both cases.
QCoro::Task<void> CreateOrderCubit::keepForRetry(zt_core::CreateOrder order, bool updateOrderId) {
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    if (!services.outbox) {
        zt_logging::LogEngine::instance().warning(
            QStringLiteral("[CreateOrderCubit] No outbox: order %1 lives only in the error state").arg(order.orderID),
            kCreateOrderTag);
        co_return;
    }
    // Needed only by the branch that writes to the outbox directly; createOrder->keep() takes the
    // order itself.
    zt_core::Json payload = order.toJson();
    payload["storeId"] = QString::number(order.merchant.storeID);
    // Read before the first await, while the cubit is sure to be there. It tells whether the
    // counter has already moved past this id.
    const bool alreadyQueued = queuedOrderIds_.count(order.orderID) > 0;
    try {
        // Held before it is written: the outbox must not book the sale while
        // the cashier may still give it up; the failure dialog decides. Its
        // local rows come in the same transaction, so the history lists it.
        if (services.createOrder) {
            // A sale billed from a held order takes it off hold in the same
            // write: kept, the outbox books it, so it must not be billed again.
            std::optional<QString> heldId;
            if (const auto held = heldOrderIds_.find(order.orderID); self && held != heldOrderIds_.end())
                heldId = held->second;
            auto keeping = services.createOrder->keep(order, heldId);
            std::optional<zt_core::HoldOrder> consumed = co_await std::move(keeping);
            // emplace() leaves an existing entry as it is, so a held order noted by
            // queueBeforePost is not replaced by the answer to this second write.
            if (self && consumed) consumedHolds_.emplace(order.orderID, std::move(*consumed));
        } else {
            auto holding = services.outbox->hold(order.orderID);
            co_await std::move(holding);
            auto queued = services.outbox->enqueue(order.orderID, false, std::move(payload));
            co_await std::move(queued);
        }
        if (self) keptOrderIds_.insert(order.orderID);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("[CreateOrderCubit] Order %1 could not be queued").arg(order.orderID), kCreateOrderTag,
            zt_core::Json::object(), QString::fromUtf8(e.what()));
        // A sale that could not be stored does not own its id, so the counter step below is
        // skipped too.
        co_return;
    }
    // The queued order owns its id from now on: the next sale must not draw
    // it, also when the screen closed meanwhile.
    if (!updateOrderId || alreadyQueued) co_return;
    try {
        // Works on the copied services and so needs no living cubit; only the note in
        // queuedOrderIds_ does.
        moveOrderCounter(services, order);
        if (self) queuedOrderIds_.insert(order.orderID);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("[CreateOrderCubit] The counter past queued order %1 did not move").arg(order.orderID),
            kCreateOrderTag, zt_core::Json::object(), QString::fromUtf8(e.what()));
    }
}

// Clears up after a sale the back office has taken: its task, the pending coupons, the stock, the
// table, the counter and the loyalty reversals. Failures are caught step by step, because the sale
// is booked and one failed step must not stop the next or keep the result from the cashier. The
// steps also go on when the cubit is gone, which is why members are touched only after a test of
// self.
QCoro::Task<void> CreateOrderCubit::afterBooked(zt_core::CreateOrder order, bool updateOrderId) {
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    const QString id = order.orderID;
    // A sale queued after a failed post moved its counter then.
    const bool queued = queuedOrderIds_.count(id) > 0;
    // Both facts are read before the first await, while the members can still be reached; the
    // steps below then rely on these copies.
    const bool kept = keptOrderIds_.count(id) > 0;
    // The sale's queued task is done first, before the steps whose awaits
    // let the page go (a settled table closes its screen): the outbox never
    // posts it again.
    if (kept && services.outbox) {
        try {
            zt_core::Json payload = order.toJson();
            payload["storeId"] = QString::number(order.merchant.storeID);
            auto marking = services.outbox->enqueue(id, true, std::move(payload));
            co_await std::move(marking);
            // Reached only when the marking has worked. Released before it, an unsent task would
            // be free to go out while the sale is already booked.
            services.outbox->release(id);
            if (self) keptOrderIds_.erase(id);
        } catch (const std::exception& e) {
            // Sent again at most, under its id, which the back office answers
            // with this booking.
            logStepAfterBooking(QStringLiteral("marking its queued task done"), id, QString::fromUtf8(e.what()));
        }
    }
    try {
        CouponRecoveryHelper::clearPendingCoupons();
    } catch (const std::exception& e) {
        logStepAfterBooking(QStringLiteral("forgetting the pending coupons"), id, QString::fromUtf8(e.what()));
    }
    if (services.inventory) {
        InventoryUpdateParam param;
        for (const zt_core::NewOrderItem& line : order.productsList) {
            // One entry per line, not per product: a product on two lines with quantities 2 and 3
            // gives two entries, not one of 5.
            param.items.push_back(zt_core::InventoryUpdate::forLine(line.productID, line.batchVariantID, line.quantity));
        }
        param.type = InventoryUpdateType::billing;
        // Not awaited, so neither the table step nor the result waits for the stock.
        zt_logging::runGuarded(services.inventory->updateInventory(std::move(param)), kCreateOrderTag);
    }

    {
        auto leaving = leaveTableOf(services, order);
        co_await std::move(leaving);
    }
    // Moved even when the screen closed meanwhile: the next sale must never
    // draw the id of a booked one.
    if (updateOrderId && !queued) {
        // createOrderTask normally moves the counter before the post. This point is reached only
        // if that move failed, and it is the second try.
        try {
            moveOrderCounter(services, order);
        } catch (const std::exception& e) {
            logStepAfterBooking(QStringLiteral("moving the order counter"), id, QString::fromUtf8(e.what()));
        }
    }
    // The form belongs to the sale just booked. Left in place, it would make buildOrderPayload put
    // an e-way bill on the next sale too.
    if (self) eWayBillFormDetails_.reset();
    try {
        if (!id.isEmpty() && services.preferences) services.preferences->putString(QStringLiteral("lastOrderID"), id);
    } catch (const std::exception& e) {
        logStepAfterBooking(QStringLiteral("keeping the last order id"), id, QString::fromUtf8(e.what()));
    }
    if (services.nectorReverts) {
        try {
            // Awaited, unlike in the known-id branch of createOrderTask, so the reversals are
            // dealt with before the result is shown.
            auto clearing = services.nectorReverts->clearForOrder(id);
            co_await std::move(clearing);
        } catch (const std::exception& e) {
            logStepAfterBooking(QStringLiteral("dropping the loyalty reversals"), id, QString::fromUtf8(e.what()));
        }
    }
}

// Frees the table or closes the ticket of a booked sale. It works on its parameters alone, so it
// can run after the cubit is gone, and a failure is logged and goes no further. A dine-in sale
// without a temporary order id resets its table directly; with one, the number of active orders on
// the table decides.
QCoro::Task<void> CreateOrderCubit::leaveTableOf(CreateOrderServices services, zt_core::CreateOrder order) {
    const QString id = order.orderID;
    const QString tempId = order.takeawayOrderId.value_or(QString());
    try {
        if (order.orderType == QLatin1String("Dine In") && services.tableOrders && services.resetTable) {
            const qint64 tableId = order.tableID.value_or(-1);
            if (!tempId.isEmpty()) {
                auto reading = services.tableOrders->getActiveOrdersByTableId(tableId);
                const std::vector<zt_core::OrderDTO> active = co_await std::move(reading);
                // With no or one active order this sale was the last on the table, and the whole
                // table is reset. With two or more a reset would take the others along, so only
                // the order with this temporary id is closed.
                if (active.size() < 2) {
                    auto reset = services.resetTable->call(tableId);
                    co_await std::move(reset);
                } else if (zt_core::SettingHelper::isCaptainAppEnabled() || zt_core::SettingHelper::isKDSEnabled()) {
                    // The parent order is read before the closing and passed on after it. A failed
                    // lookup, or an order that is not found, leaves the parent empty and the
                    // closing goes on.
                    auto finding = services.tableOrders->getActiveOrderByOrderId(tempId);
                    const auto found = co_await std::move(finding);
                    std::optional<QString> parent;
                    if (const auto* r = std::get_if<zt_core::Result<std::optional<zt_core::OrderDTO>>>(&found)) {
                        if (r->data) parent = r->data->parentOrderID;
                    }
                    auto closing = services.tableOrders->closeOrder(tempId, tableId);
                    co_await std::move(closing);
                    if (services.syncCompleteOrder) {
                        auto telling = services.syncCompleteOrder(tempId, parent);
                        co_await std::move(telling);
                    }
                } else {
                    auto closing = services.tableOrders->closeOrder(tempId, tableId);
                    co_await std::move(closing);
                }
            } else {
                auto reset = services.resetTable->call(tableId);
                co_await std::move(reset);
            }
            if (services.tableFreed) {
                // The active orders are read again after the reset or closing, because the earlier
                // list no longer holds. tableFreed is called only when none is left.
                auto reading = services.tableOrders->getActiveOrdersByTableId(tableId);
                const std::vector<zt_core::OrderDTO> left = co_await std::move(reading);
                if (left.empty()) services.tableFreed(tableId);
            }
        } else if (isTakeawayOrder(order.orderType) && !tempId.isEmpty() && services.tableOrders) {
            // With the captain app or the KDS enabled the ticket gets the booked order's id and is
            // not closed here; without them it is closed at once.
            if (zt_core::SettingHelper::isCaptainAppEnabled() || zt_core::SettingHelper::isKDSEnabled()) {
                auto marking = services.tableOrders->updatePaymentStatus(tempId, id);
                co_await std::move(marking);
            } else {
                auto closing = services.tableOrders->closeTakeawayOrder(tempId);
                co_await std::move(closing);
            }
        }
    } catch (const std::exception& e) {
        logStepAfterBooking(QStringLiteral("the table or ticket step"), id, QString::fromUtf8(e.what()));
    }
}

void CreateOrderCubit::createOrderReadyToPrintWithCustomer(CreateOrderResult result, zt_core::CustomerDetail customer) {
    emitState(CreateOrderReadyToPrintWithCustomer{std::move(result), std::move(customer)});
}

// ---- pending and held sales ----

QCoro::Task<std::optional<QString>> CreateOrderCubit::savePendingOrder(CreateOrderInput input) {
    // Saves the sale with the status "Pending" and returns its order id. An empty answer means
    // that the build or the save failed; a failed build has emitted an error state, a failed save
    // emits none, so the caller has to look at the answer. Billing user, change, quick-bill mark
    // and remark are cleared before the build.
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    input.billingUser.reset();
    input.changeBack = 0;
    // The discount and charge details stay: they are kept on the local record
    // only, and a recovered payment restores the cart with them.
    input.isQuickBill = false;
    input.remarks.reset();
    auto building = buildOrderPayload(std::move(input), QStringLiteral("Pending"));
    std::optional<Built> built = co_await std::move(building);
    if (!built) co_return std::nullopt;
    // Id and invoice number are copied here because the order is moved into the call that follows.
    const QString orderId = built->order.orderID;
    const QString invoice = built->order.invoiceNumber;
    auto saving = services.createOrder->call(std::move(built->order));
    const zt_core::Resource<zt_core::OrderResponse> answer = co_await std::move(saving);
    if (failureOf(answer)) co_return std::nullopt;
    // An empty number and "0" both count as no invoice number. A real one is noted under the order
    // id, so that a later build of the same order takes it over; createOrderTask erases it once
    // the sale is booked.
    if (self && !invoice.isEmpty() && invoice != QLatin1String("0")) pendingInvoiceNumbers_[orderId] = invoice;
    co_return orderId;
}

QCoro::Task<void> CreateOrderCubit::holdOrder(HoldOrderInput input) {
    // Stores the cart as a held order. A given hold id is used again, and an empty or absent one
    // gets a new temporary id. Only one hold is stored at a time: a call that comes while another
    // is being stored is dropped with a log line and emits no state.
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    if (!services.holdOrders || !services.ids) {
        emitState(CreateOrderError{QStringLiteral("Held orders are not available"), std::nullopt});
        co_return;
    }
    if (holding_) {
        zt_core::DevLog::write(QStringLiteral("A hold is being stored: the second one is not kept"), QStringLiteral("HoldOrder"));
        co_return;
    }
    holding_ = true;
    // Ended on every way out, a throw too: a stuck flag would refuse every later hold.
    struct HoldEnd {
        // The guard lives in the coroutine's frame, which may be destroyed after the cubit, so it
        // needs a QPointer and not a plain one.
        QPointer<CreateOrderCubit> cubit;
        ~HoldEnd() {
            if (cubit) cubit->holding_ = false;
        }
    } holdEnd{self};
    const bool isNew = !input.holdOrderId || input.holdOrderId->isEmpty();
    const QString id = isNew ? services.ids->generateTempOrderID() : *input.holdOrderId;
    // A hold without a transaction type code is stored as "ORDER". Charges, customer, discounts
    // and loyalty values go into the meta, from which the cart can be restored.
    zt_core::HoldOrder held = zt_core::HoldOrder::order(
        input.amountDetail, id, input.cartItems, services.now(),
        input.transactionTypeCode ? *input.transactionTypeCode : QStringLiteral("ORDER"), HoldOrderRestoreMapper::buildMeta(input.chargeAppliedManually, input.charges, input.customer,
                                          input.discountAppliedManually, input.discounts, input.loyaltyId,
                                          input.loyaltyPoints));
    auto storing = services.holdOrders->call(held);
    const zt_core::Resource<qint64> answer = co_await std::move(storing);
    if (!self) co_return;
    // Stored (or refused): what the outcome's listeners ask next is a new hold.
    holding_ = false;
    if (const QString* failed = failureOf(answer)) {
        zt_core::DevLog::write(*failed, QStringLiteral("HoldOrder"));
        emitState(CreateOrderError{*failed, std::nullopt});
        co_return;
    }
    // The temporary counter moves only when a new hold has been stored: a refused one leaves its
    // number for the next try, and a hold stored again under its old id has drawn none. holding_
    // keeps a second hold from drawing the same number in between.
    if (isNew) services.ids->updateLastTempOrderId();
    emitState(HoldOrderCreated{std::move(held), input.flag});
}

// ---- sales documents ----

QCoro::Task<std::optional<std::vector<zt_core::OrderCustomer>>> CreateOrderCubit::getCustomers(
    std::optional<qint64> customerId) {
    // Wraps the one customer in the list that the documents take. The answer is empty without a
    // customer id, without the customer use case and after a failed lookup; only the last of these
    // emits an error.
    QPointer<CreateOrderCubit> self(this);
    if (!customerId || !services_.customers) co_return std::nullopt;
    auto looking = services_.customers->call(*customerId);
    const zt_core::Resource<zt_core::CustomerDetail> found = co_await std::move(looking);
    if (const QString* failed = failureOf(found)) {
        if (self) emitState(CreateOrderError{*failed, std::nullopt});
        co_return std::nullopt;
    }
    zt_core::OrderCustomer customer =
        zt_core::OrderCustomer::fromDetail(std::get<zt_core::Result<zt_core::CustomerDetail>>(found).data, std::nullopt);
    co_return std::vector<zt_core::OrderCustomer>{std::move(customer)};
}

QCoro::Task<std::optional<CreateOrderCubit::DocumentContext>> CreateOrderCubit::documentContext(
    std::optional<qint64> customerId, bool readTwice) {
    // Reads what the document flows need before they can fill a request: the session details and
    // the customers. An empty answer means that the error was shown or that the cubit is gone.
    // readTwice repeats a session read that found nothing; createProforma asks for that,
    // quotations and sales orders do not.
    QPointer<CreateOrderCubit> self(this);
    const CreateOrderServices services = services_;
    auto reading = services.sessionMeta();
    std::optional<zt_core::SessionMeta> meta = co_await std::move(reading);
    if (!meta && readTwice) {
        auto again = services.sessionMeta();
        meta = co_await std::move(again);
    }
    if (!self) co_return std::nullopt;
    if (!meta) {
        emitState(CreateOrderError{QStringLiteral("Session details not found"), std::nullopt});
        co_return std::nullopt;
    }
    // A failed lookup has shown its error; the document goes on without customers.
    auto looking = getCustomers(customerId);
    std::optional<std::vector<zt_core::OrderCustomer>> customers = co_await std::move(looking);
    if (!self) co_return std::nullopt;
    co_return DocumentContext{std::move(*meta), std::move(customers)};
}

void CreateOrderCubit::createSalesQuotation(SalesTransactionDraft draft, std::optional<qint64> channelId,
                                            std::optional<qint64> customerId) {
    // The empty id marks a new quotation: updateSalesQuotation then leaves givenQuotationID unset
    // and chooses the service that creates.
    updateSalesQuotation(std::move(draft), channelId, customerId, QString());
}

void CreateOrderCubit::updateSalesQuotation(SalesTransactionDraft draft, std::optional<qint64> channelId,
                                            std::optional<qint64> customerId, QString quotationId) {
    auto flow = [](QPointer<CreateOrderCubit> self, SalesTransactionDraft draft, std::optional<qint64> channelId,
                   std::optional<qint64> customerId, QString quotationId) -> QCoro::Task<void> {
        auto reading = self->documentContext(customerId, false);
        const std::optional<DocumentContext> context = co_await std::move(reading);
        if (!context || !self) co_return;
        const zt_core::SessionMeta* meta = &context->meta;
        const std::optional<std::vector<zt_core::OrderCustomer>>& customers = context->customers;
        const zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
        zt_core::CreateSalesQuotationRequest request;
        request.merchant = meta->merchant();
        request.deviceID = meta->device.deviceId;
        // Without a batch in the session the field stays unset, so no empty id is sent.
        if (!session.batchId().isEmpty()) request.batchID = session.batchId();
        request.channelID = channelId;
        request.productsList = std::move(draft.orderItems);
        request.amountDetail = draft.amountDetail;
        request.posDate = self->services_.now().date().toString(QStringLiteral("yyyy-MM-dd"));
        request.timezone = meta->store.timezone;
        request.billingUsername = session.userName();
        request.customers = customers;
        request.notes = draft.remark;
        request.createdAt = self->services_.now();
        request.expiryDate = draft.expectedDate;
        if (!quotationId.isEmpty()) request.givenQuotationID = quotationId;
        self->sendSalesQuotation(std::move(request), !quotationId.isEmpty());
    };
    zt_logging::runGuarded(flow(QPointer<CreateOrderCubit>(this), std::move(draft), channelId, customerId,
                                std::move(quotationId)),
                           kCreateOrderTag);
}

// Sends a filled request, and can be called again with the one an error state carries, since that
// is the request as it was sent. update chooses both the service and the states, so a retry after
// SalesQuotationUpdateError must pass true and one after SalesQuotationError false.
void CreateOrderCubit::sendSalesQuotation(zt_core::CreateSalesQuotationRequest request, bool update) {
    emitState(CreateOrderLoading{});
    using Request = zt_core::CreateSalesQuotationRequest;
    zt_logging::runGuarded(
        sendDocument(
            QPointer<CreateOrderCubit>(this), update ? services_.updateSalesQuotation : services_.createSalesQuotation,
            std::move(request), QStringLiteral("Sales quotations are not available"),
            [update](CreateOrderCubit& cubit, const QString& message, Request sent) {
                if (update) {
                    cubit.emitState(SalesQuotationUpdateError{message, std::move(sent)});
                } else {
                    cubit.emitState(SalesQuotationError{message, std::move(sent)});
                }
            },
            [update](CreateOrderCubit& cubit, Request, const zt_core::GenericApiResponse& reply) {
                if (update) {
                    cubit.emitState(SalesQuotationUpdated{});
                } else {
                    cubit.emitState(SalesQuotationCreated{reply});
                }
            }),
        kCreateOrderTag);
}

void CreateOrderCubit::createSalesOrder(SalesTransactionDraft draft, std::optional<qint64> channelId,
                                        std::optional<qint64> customerId, std::vector<zt_core::OrderPayment> payments,
                                        std::optional<QString> quotationId) {
    auto flow = [](QPointer<CreateOrderCubit> self, SalesTransactionDraft draft, std::optional<qint64> channelId,
                   std::optional<qint64> customerId, std::vector<zt_core::OrderPayment> payments,
                   std::optional<QString> quotationId) -> QCoro::Task<void> {
        auto reading = self->documentContext(customerId, false);
        const std::optional<DocumentContext> context = co_await std::move(reading);
        if (!context || !self) co_return;
        const zt_core::SessionMeta* meta = &context->meta;
        const std::optional<std::vector<zt_core::OrderCustomer>>& customers = context->customers;
        const zt_auth::SessionManager& session = zt_auth::SessionManager::instance();
        zt_core::CreateSalesOrderRequest request;
        request.merchant = meta->merchant();
        request.deviceID = meta->device.deviceId;
        if (!session.batchId().isEmpty()) request.batchID = session.batchId();
        // A sales order sends 0 for a missing channel or customer id, while a quotation leaves its
        // channel empty.
        request.channelID = channelId.value_or(0);
        request.productsList = std::move(draft.orderItems);
        request.amountDetail = draft.amountDetail;
        request.posDate = self->services_.now().date().toString(QStringLiteral("yyyy-MM-dd"));
        request.timezone = meta->store.timezone;
        request.billingUsername = session.userName();
        request.customers = customers;
        request.customerID = customerId.value_or(0);
        request.salesOrderRemarks = draft.remark;
        request.createdAt = self->services_.now();
        // Must stay ahead of the next line, which moves the payments away: an emptied list would
        // be reported as UNPAID. Cash 60 with credit 40 gives PARTIALLY_PAID.
        request.paymentStatus = paymentStatusText(getPaymentStatus(payments));
        request.paymentList = std::move(payments);
        // The expected day is sent as a time: its midnight in the till's local time zone.
        if (draft.expectedDate) request.fulfillmentDate = QDateTime(*draft.expectedDate, QTime(0, 0));
        request.salesQuotationID = quotationId;
        request.deliveryPlanDetails = std::move(draft.deliveryPlan);
        self->sendSalesOrder(std::move(request));
    };
    zt_logging::runGuarded(flow(QPointer<CreateOrderCubit>(this), std::move(draft), channelId, customerId,
                                std::move(payments), std::move(quotationId)),
                           kCreateOrderTag);
}

void CreateOrderCubit::sendSalesOrder(zt_core::CreateSalesOrderRequest request) {
    emitState(CreateOrderLoading{});
    // Its payment is taken: kept in the outbox under its own number before
    // the post leaves, so a stop, a lost answer or a cashier who leaves the
    // failure never loses it, and a retry is answered as the first post.
    auto flow = [](QPointer<CreateOrderCubit> self, SalesOrderPosting::Send send,
                   zt_core::CreateSalesOrderRequest request) -> QCoro::Task<void> {
        SalesOrderPosting posting(SalesOrderPostingServices::fromLocator());
        // The request is not moved into the post, because both outcomes hand it on to their state.
        auto sending = posting.post(std::move(send), request);
        const SalesOrderPost sent = co_await std::move(sending);
        if (!self) co_return;
        if (const auto* failed = std::get_if<zt_core::Error<zt_core::GenericApiResponse>>(&sent.answer)) {
            // The note comes before the failure's message and depends on whether the order was
            // kept, so the cashier learns which of the two happened.
            const QString note = QString::fromLatin1(sent.kept ? kSalesOrderKeptNote : kSalesOrderNotStoredNote);
            self->emitState(SalesOrderError{note + failed->message, std::move(request)});
            co_return;
        }
        self->emitState(
            SalesOrderCreated{std::move(request), std::get<zt_core::Result<zt_core::GenericApiResponse>>(sent.answer).data});
    };
    zt_logging::runGuarded(flow(QPointer<CreateOrderCubit>(this), services_.createSalesOrder, std::move(request)),
                           kCreateOrderTag);
}

void CreateOrderCubit::createProforma(RequestNewProforma form, std::optional<qint64> customerId,
                                      std::vector<zt_core::OrderPayment> payments) {
    auto flow = [](QPointer<CreateOrderCubit> self, RequestNewProforma form, std::optional<qint64> customerId,
                   std::vector<zt_core::OrderPayment> payments) -> QCoro::Task<void> {
        auto reading = self->documentContext(customerId, true);
        const std::optional<DocumentContext> context = co_await std::move(reading);
        if (!context || !self) co_return;
        const zt_core::SessionMeta* meta = &context->meta;
        const std::optional<std::vector<zt_core::OrderCustomer>>& customers = context->customers;
        zt_core::CreateProformaInvoiceRequest request;
        request.proformaInvoiceID = form.proformaId;
        request.merchant = meta->merchant();
        request.deviceID = meta->device.deviceId;
        request.productsList = std::move(form.orderItems);
        // The creation time is the till's clock at this moment, while posDate below is the invoice
        // date chosen in the form; the two may fall on different days.
        request.creationTimeLocal = self->services_.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        request.amountDetail = form.amountDetail;
        request.posDate = form.invoiceDate.toString(QStringLiteral("yyyy-MM-dd"));
        request.taxList = form.amountDetail.taxes();
        request.currency = meta->chain.currencyCode;
        request.timezone = meta->store.timezone;
        // The session's user name comes first, and the one in the session details is used when it
        // has none.
        request.userName = zt_auth::SessionManager::instance().userName().value_or(meta->user.userName);
        request.numReceiptPrints = 1;
        request.status = QStringLiteral("PIST_PENDING");
        // An invoice without an expiry date sends an empty text here.
        request.expirationDate = form.expiryDate ? form.expiryDate->toString(QStringLiteral("yyyy-MM-dd")) : QString();
        request.customers = customers;
        request.remarks = form.note;
        request.additionalCharges = form.amountDetail.orderCharges();
        request.payments = std::move(payments);
        self->sendProforma(std::move(request));
    };
    zt_logging::runGuarded(flow(QPointer<CreateOrderCubit>(this), std::move(form), customerId, std::move(payments)),
                           kCreateOrderTag);
}

void CreateOrderCubit::sendProforma(zt_core::CreateProformaInvoiceRequest request) {
    emitState(CreateOrderLoading{});
    using Request = zt_core::CreateProformaInvoiceRequest;
    zt_logging::runGuarded(
        sendDocument(
            QPointer<CreateOrderCubit>(this), services_.createProforma, std::move(request),
            QStringLiteral("Proforma invoices are not available"),
            [](CreateOrderCubit& cubit, const QString& message, Request sent) {
                cubit.emitState(CreateProformaOrderError{message, std::move(sent)});
            },
            [](CreateOrderCubit& cubit, Request sent, const zt_core::PICreationResponse& reply) {
                // A copy, because a missing summary may be filled in below before the report goes
                // to the screen.
                zt_core::PICreationReport report = reply.PICreationReport;
                // A reply that names no invoice at all did not confirm one:
                // shown as made, it would be printed and handed out unbooked.
                if (report.proformaInvoiceID.trimmed().isEmpty() &&
                    report.PISummary.proformaInvoiceID.trimmed().isEmpty()) {
                    cubit.emitState(CreateProformaOrderError{
                        QStringLiteral("The back office did not confirm the proforma invoice"), std::move(sent)});
                    // The request has been moved into the error state, so the code below, which
                    // reads its total, must not run after it.
                    return;
                }
                // A reply without the invoice's summary would show "Total : 0.00":
                // the total is then the one the invoice was made with.
                if (report.PISummary.proformaInvoiceID.isEmpty() && report.PISummary.grossBill == 0) {
                    // Applies only when the summary has neither an id nor a total. A report for P7
                    // with such a summary gets P7 and the sent total, say 250; a summary that
                    // names its invoice and has a total of 0 stays at 0.
                    report.PISummary.proformaInvoiceID = report.proformaInvoiceID;
                    report.PISummary.grossBill = sent.amountDetail.total();
                }
                cubit.emitState(ProformaInvoiceCreated{std::move(sent), std::move(report)});
            }),
        kCreateOrderTag);
}

}  // namespace rodi

#include "moc_create_order_cubit.cpp"
