/*
 * Drives the dialog shown when a paid sale could not be saved as an order: the cashier retries it,
 * keeps it or cancels it. A cancel first asks the back office whether the sale was booked after
 * all, then asks the terminal about the card and UPI payments, and ends in a refund offer, a kept
 * sale or the removal of the sale's local records. The outside work is reached through a struct of
 * functions, which `fromLocator` binds to the registered services. `decided_` records that the
 * sale's fate is settled, so it is not kept a second time, and `closed_` stops coroutines that
 * resume after the dialog has gone.
 */
#include "rodi/domain/billing/page/order_creation_error_flow.h"

#include <cmath>
#include <coroutine>
#include <exception>
#include <stdexcept>

#include <QPointer>

#include "rodi/domain/usecases/coupons/given_up_vouchers.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/network/api_service.h"
#include "zt_payment/domain/factory/payment_factory.h"

namespace rodi {

namespace {

const QString kFailureFlowTag = QStringLiteral("OrderCreationErrorFlow");
// The refusal of a save that never left the till: nothing can be booked.
const QLatin1String kFailureFlowOfflineText("Online billing only: internet not available");

using zt_payment::ExternalTerminalOperation;
using zt_payment::ExternalTerminalPaymentMode;
using zt_payment::ExternalTerminalProviderKey;
using zt_payment::ExternalTerminalProviderType;

// A tender's type is its name ("upi") or, on the payment page's lines, its
// key ("PAYMENT_UPI"): both are the terminal's.
bool failureFlowIsUpi(const QString& paymentType) {
    return paymentType.compare(QLatin1String("upi"), Qt::CaseInsensitive) == 0 ||
           paymentType.compare(QLatin1String("PAYMENT_UPI"), Qt::CaseInsensitive) == 0;
}
bool failureFlowIsTerminalTender(const QString& paymentType) {
    return failureFlowIsUpi(paymentType) || paymentType.compare(QLatin1String("card"), Qt::CaseInsensitive) == 0 ||
           paymentType.compare(QLatin1String("PAYMENT_CARD"), Qt::CaseInsensitive) == 0;
}

// The key string of a payment type ("card" gives "PAYMENT_CARD"); the type
// itself when no tender has that name.
QString failureFlowTenderKey(const QString& paymentType) {
    // The index of a name is cast back to the enum, so the name table must list the names in the
    // order of the enum's values, starting at zero.
    const auto& names = zt_core::EnumNames<zt_core::PaymentKeys>::values;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (paymentType.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return zt_core::paymentKey(static_cast<zt_core::PaymentKeys>(i));
    }
    return paymentType;
}

QString failureFlowAmount(double amount) {
    // The shortest form of a double, with ".0" on a whole amount.
    QString text = QString::number(amount, 'g', 17);
    // The default format has six significant digits and is used only when it reads back as the
    // same number. 250 gives "250" and then "250.0"; 1234567.5 would give "1.23457e+06", which
    // reads back differently, so the 17-digit text "1234567.5" stands.
    const QString shortest = QString::number(amount);
    if (shortest.toDouble() == amount) text = shortest;
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QStringLiteral(".0");
    return text;
}

// The refund post of a whole booked sale, under the device's next refund id.
QCoro::Task<QString> failureFlowRefundBooked(zt_core::CreateOrder order, QString invoiceNumber) {
    using zt_core::CoreDependencyInjection;
    if (!CoreDependencyInjection::isRegistered<zt_data_source::OrderRepository>() ||
        !CoreDependencyInjection::isRegistered<zt_core::IDGenerator>()) {
        // The result is the message to show the cashier; only the empty string at the end means
        // that the refund was posted.
        co_return QStringLiteral("Refunds cannot be posted from this till.");
    }
    const auto ids = CoreDependencyInjection::inject<zt_core::IDGenerator>();
    zt_core::VoidOrderRequest request;
    try {
        // The id is generated here but not yet counted as used. Building the request may throw,
        // and then nothing has been posted and the id is still free.
        request = OrderCreationErrorFlow::wholeRefundOf(order, invoiceNumber, ids->generateRefundOrderId(),
                                                        zt_core::DateTimeUtils::getCurrentDate());
    } catch (const std::exception& e) {
        co_return QString::fromUtf8(e.what());
    }
    // `wholeRefundOf` fills in the user of the original sale. The signed-in user replaces it here,
    // because the refund is that user's act; without a signed-in name the order's user stands.
    const auto& session = zt_auth::SessionManager::instance();
    request.userName = session.userName().value_or(order.userName);
    request.voidUserName = request.userName;
    request.voidUserID = session.userId().value_or(QString());
    const QString storeId = QString::number(order.merchant.storeID);
    try {
        auto posting = CoreDependencyInjection::inject<zt_data_source::OrderRepository>()->refundOrder(storeId, request);
        co_await std::move(posting);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The refund of the booked order %1 was not posted").arg(order.orderID), kFailureFlowTag,
            zt_core::Json::object(), QString::fromUtf8(e.what()));
        co_return QString::fromUtf8(e.what());
    }
    // The refund id is spent only once it is booked; a failed post tries
    // again under the same one, which the back office answers once.
    ids->updateLastRefundOrderId();
    co_return QString();
}

}  // namespace

// The enum value is the index into the table, so the names must stay in the order of the enum. A
// state added to the enum needs its name at the same position, or the lookup returns a wrong name
// or reads past the end.
QString toString(DialogState state) {
    static const char* const names[] = {"initial",      "checkingPayment", "refundOption",
                                        "refunding",    "refundSuccess",   "refundFailed",
                                        "unverified",   "booked",          "bookingUnknown"};
    return QStringLiteral("DialogState.") + QLatin1String(names[static_cast<int>(state)]);
}

OrderCreationErrorServices OrderCreationErrorServices::fromLocator() {
    using zt_core::CoreDependencyInjection;
    // The functions look up their repositories and DAOs when they are called, not when the struct
    // is filled, so a service registered later is still found.
    OrderCreationErrorServices s;
    s.paymentConfigs = []() -> QCoro::Task<std::vector<zt_core::PaymentConfigurations>> {
        const auto repository = CoreDependencyInjection::inject<zt_data_source::PaymentAndAccountRepository>();
        co_return co_await repository->getAllPaymentConfigsFromDb();
    };
    s.strategy = [](zt_payment::PaymentType type, zt_payment::PaymentProviderType descriptor) {
        return zt_payment::PaymentFactory::create(type, descriptor);
    };
    // Removes the local traces of a given-up sale in one transaction, keyed by the order id, which
    // is also the idempotency key of its outbox task. The answer is false when the transaction
    // threw; `cleanupDatabase` then gives back neither the held order nor the vouchers.
    s.cleanup = [](QString orderId, std::optional<zt_core::HoldOrder> heldOrder) -> QCoro::Task<bool> {
        const auto orders = CoreDependencyInjection::inject<zt_database::OrderDao>();
        const auto items = CoreDependencyInjection::inject<zt_database::OrderItemDao>();
        const auto payments = CoreDependencyInjection::inject<zt_database::OrderTransactionDao>();
        const auto pending = CoreDependencyInjection::inject<zt_database::PendingPaymentDao>();
        const auto outbox = CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        // Everything is captured by copy, because the function is moved into the transaction and
        // runs across several suspensions.
        std::function<QCoro::Task<int>()> work = [=]() -> QCoro::Task<int> {
            co_await orders->deleteById(orderId);
            co_await items->deleteByOrderId(orderId);
            co_await payments->deleteByOrderId(orderId);
            co_await pending->deletePendingPaymentByOrderId(orderId);
            // The sale and its task go together: a withdrawn sale can never
            // be sent, a kept one never loses its task.
            co_await outbox->deleteByIdempotencyKey(orderId);
            // Given up, the sale is billable again from its held order.
            if (heldOrder) {
                // The held order is put back as part of the same transaction's work, so a failing
                // insert also makes the whole clean-up report false.
                zt_database::HoldOrderDao held(orders->sharedDatabase());
                co_await held.insertDto(*heldOrder);
            }
            co_return 0;
        };
        try {
            co_await orders->attachedDatabase().transaction<int>(std::move(work));
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The given-up order %1 could not be removed").arg(orderId), kFailureFlowTag,
                zt_core::Json::object(), QString::fromUtf8(e.what()));
            co_return false;
        }
        // Reached only once the records are gone. The failure path has already returned, leaving
        // the hold on the task in place.
        if (CoreDependencyInjection::isRegistered<zt_data_source::OutboxQueue>())
            CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->release(orderId);
        co_return true;
    };
    s.releaseVouchers = [](zt_core::CreateOrder order) { return releaseGivenUpVouchers(std::move(order)); };
    s.lookUpBooked = [](zt_core::CreateOrder order) -> QCoro::Task<zt_data_source::BookedOrder> {
        // Without a network service the answer is a default `BookedOrder`, the same value
        // `settleBooking` falls back to when the look-up throws.
        if (!CoreDependencyInjection::isRegistered<zt_network::ApiService>()) co_return zt_data_source::BookedOrder{};
        co_return co_await zt_data_source::lookUpBookedOrder(CoreDependencyInjection::inject<zt_network::ApiService>(),
                                                             order.toJson());
    };
    // Ends the hold on the sale's outbox task without changing the task itself.
    s.keep = [](QString orderId) {
        if (CoreDependencyInjection::isRegistered<zt_data_source::OutboxQueue>())
            CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->release(orderId);
    };
    // Writes the booked sale to the outbox so that it is not sent again. A failed write is only
    // logged, and the hold is released in both cases.
    s.markBooked = [](zt_core::CreateOrder order) -> QCoro::Task<void> {
        if (!CoreDependencyInjection::isRegistered<zt_data_source::OutboxQueue>()) co_return;
        const auto outbox = CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
        zt_core::Json payload = order.toJson();
        // The store id is added as a string beside the order's own JSON, as `closeRefund` does for
        // the same outbox.
        payload["storeId"] = QString::number(order.merchant.storeID);
        try {
            co_await outbox->enqueue(order.orderID, true, std::move(payload));
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The booked order %1 could not be marked sent").arg(order.orderID), kFailureFlowTag,
                zt_core::Json::object(), QString::fromUtf8(e.what()));
        }
        outbox->release(order.orderID);
    };
    // Writes down a refund the terminal is still working on. The refund's reference is stored as a
    // pending payment of the order, and the sale's task is made unsendable in the same
    // transaction, so neither change stands without the other. The caller treats the sale as tied
    // to an open refund only when this answers true.
    s.openRefund = [](QString orderId, QString refundReference, QString paymentType,
                      double amount) -> QCoro::Task<bool> {
        const auto orders = CoreDependencyInjection::inject<zt_database::OrderDao>();
        const auto pending = CoreDependencyInjection::inject<zt_database::PendingPaymentDao>();
        const auto outbox = CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        // Both spellings are reduced to one stored type: "PAYMENT_UPI" is written as "upi", and
        // whatever is not UPI as "card".
        const QString type = failureFlowIsUpi(paymentType) ? QStringLiteral("upi") : QStringLiteral("card");
        std::function<QCoro::Task<int>()> work = [=]() -> QCoro::Task<int> {
            co_await pending->insertPendingPayment(zt_database::PendingPaymentEntityCompanion::insert(
                refundReference, type, zt_payment::kOpenRefundProvider, amount, orderId));
            // Unsendable as the recovery leaves a sale whose money goes back:
            // a pending sale marked sent, which its confirmation makes paid.
            const std::optional<zt_database::SyncOutboxRecord> task = co_await outbox->getByIdempotencyKey(orderId);
            // A missing or already synced task is left alone. Otherwise the payload is replaced
            // first and the task marked synced last, so that the mark is what remains.
            if (task && !task->isSynced) {
                zt_core::Json payload = zt_core::parseJsonText(task->payloadJson.toStdString());
                payload["paymentStatus"] = "Pending";
                co_await outbox->forceReenqueueTask(orderId, payload);
                co_await outbox->markSynced(orderId);
            }
            co_return 0;
        };
        try {
            co_await orders->attachedDatabase().transaction<int>(std::move(work));
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The open refund of order %1 could not be written down").arg(orderId), kFailureFlowTag,
                zt_core::Json::object(), QString::fromUtf8(e.what()));
            co_return false;
        }
        co_return true;
    };
    // Undoes `openRefund` after the terminal refused the refund. The order's pending payment rows
    // go, and the task is queued again with the sale's own JSON in place of the "Pending" payload,
    // so the paid sale can be sent.
    s.closeRefund = [](zt_core::CreateOrder order) -> QCoro::Task<void> {
        const auto orders = CoreDependencyInjection::inject<zt_database::OrderDao>();
        const auto pending = CoreDependencyInjection::inject<zt_database::PendingPaymentDao>();
        const auto outbox = CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
        const QString orderId = order.orderID;
        zt_core::Json payload = order.toJson();
        payload["storeId"] = QString::number(order.merchant.storeID);
        std::function<QCoro::Task<int>()> work = [=]() -> QCoro::Task<int> {
            co_await pending->deletePendingPaymentByOrderId(orderId);
            co_await outbox->forceReenqueueTask(orderId, payload);
            co_return 0;
        };
        try {
            co_await orders->attachedDatabase().transaction<int>(std::move(work));
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(
                QStringLiteral("The refused refund of order %1 left its sale unsent").arg(orderId), kFailureFlowTag,
                zt_core::Json::object(), QString::fromUtf8(e.what()));
        }
    };
    s.refundBooked = failureFlowRefundBooked;
    s.timers = zt_core::qtTimerFactory();
    // The session is read at each call, so the ids are those of the moment a terminal is asked.
    s.storeId = [] { return zt_auth::SessionManager::instance().storeID(); };
    s.chainId = [] { return zt_auth::SessionManager::instance().chainID(); };
    s.deviceId = [] { return zt_auth::SessionManager::instance().deviceId(); };
    return s;
}

// Takes the order as a copy that stays fixed for the life of the flow. Without an order there is
// nothing to look up, keep or remove, and an empty `retry` makes the retry button only close the
// dialog.
OrderCreationErrorFlow::OrderCreationErrorFlow(QString errorMessage, std::optional<zt_core::CreateOrder> order,
                                               std::function<void()> retry, OrderCreationErrorServices services,
                                               QObject* parent)
    : QObject(parent),
      errorMessage_(std::move(errorMessage)),
      order_(std::move(order)),
      retry_(std::move(retry)),
      services_(std::move(services)) {}

// Destroying the flow before a decision counts as keeping the sale. The callbacks may therefore
// run from here, so what they capture must outlive the flow.
OrderCreationErrorFlow::~OrderCreationErrorFlow() { keepSale(); }

void OrderCreationErrorFlow::keepSale() {
    // The flag is set before the callbacks run, so a callback that closes the dialog or comes back
    // here finds the sale already settled. That lets closing, going back and destruction all call
    // this freely.
    if (decided_ || !order_) return;
    decided_ = true;
    // With a refund open, `sold` is not called, because the money may still go back to the
    // customer.
    if (refundKept_) {
        // The refund may yet be approved: the sale stays unsent for the
        // recovery, which asks the terminal, and the cart goes, or a second
        // charge of it would be taken while the first one is not settled.
        if (services_.keep) services_.keep(order_->orderID);
        if (clearCart) clearCart();
        return;
    }
    if (services_.keep) services_.keep(order_->orderID);
    if (sold) sold();
    // The outbox books the kept sale by itself: a cart still holding it
    // would be charged and booked a second time.
    if (clearCart) clearCart();
}

// `closed_` is set first, so a check that resumes later stops instead of changing the state of a
// dialog that is gone.
void OrderCreationErrorFlow::goBack() {
    closed_ = true;
    keepSale();
    if (closeDialog) closeDialog();
}

// The second `keepSale` inside `tapClose` finds the sale already decided and does nothing.
void OrderCreationErrorFlow::tapKeep() {
    keepSale();
    tapClose();
}

// The state is changed only through here, so the view is told of each change. Progress texts that
// change within one state emit `changed` by themselves.
void OrderCreationErrorFlow::setState(DialogState next) {
    state_ = next;
    emit changed();
}

// A collected 250 in currency "INR" reads "Amount: INR 250.0". With no collected payment the
// amount is shown as "0.0".
QString OrderCreationErrorFlow::amountLine() const {
    const QString currency = order_ ? order_->currency : QString();
    return QStringLiteral("Amount: ") + currency + QLatin1Char(' ') + failureFlowAmount(collected_ ? collected_->amount : 0);
}

// There is no default case, so a state added without a title falls through to the empty string at
// the end.
QString OrderCreationErrorFlow::title() const {
    switch (state_) {
        case DialogState::initial: return QStringLiteral("We couldn't create this order.");
        case DialogState::checkingPayment: return QStringLiteral("Verifying Payment Status");
        case DialogState::refundOption: return QStringLiteral("Payment Successfully Collected");
        case DialogState::refunding: return QStringLiteral("Processing Refund");
        case DialogState::refundSuccess: return QStringLiteral("Refund Successful");
        case DialogState::refundFailed: return QStringLiteral("Refund Failed");
        case DialogState::unverified: return QStringLiteral("Payment Could Not Be Verified");
        case DialogState::booked: return QStringLiteral("This Sale Is Booked");
        case DialogState::bookingUnknown: return QStringLiteral("Booking Could Not Be Checked");
    }
    return {};
}

// The state alone does not settle the text. `refunding` and `refundSuccess` each serve two
// refunds, told apart by `refundingBooked_` and `bookedRefunded_`: one posted to the back office
// for a booked invoice, and one run on the terminal. An invoice number that is not known is shown
// as "-".
QString OrderCreationErrorFlow::body() const {
    switch (state_) {
        case DialogState::initial: return errorMessage_;
        case DialogState::checkingPayment:
            return statusMessage_.isEmpty() ? QStringLiteral("Checking last payment status on terminal...") : statusMessage_;
        case DialogState::refundOption:
            return QStringLiteral("A terminal payment was successfully completed, but the order could not be created. "
                                  "Do you want to refund this payment?\n\n") +
                   amountLine() + QStringLiteral("\nRef: ") + (collected_ ? collected_->referenceId : QString());
        case DialogState::refunding:
            if (refundingBooked_) {
                return QStringLiteral("Posting the refund of invoice %1...")
                    .arg(bookedInvoice_.isEmpty() ? QStringLiteral("-") : bookedInvoice_);
            }
            return QStringLiteral("Initiating terminal void/refund for ref: ") +
                   (collected_ ? collected_->referenceId : QString()) + QStringLiteral(". Please verify terminal...");
        case DialogState::refundSuccess:
            if (bookedRefunded_) {
                return QStringLiteral("The refund of invoice %1 is booked. Give the customer the amount back.")
                    .arg(bookedInvoice_.isEmpty() ? QStringLiteral("-") : bookedInvoice_);
            }
            return QStringLiteral("The terminal payment has been voided/refunded successfully.");
        case DialogState::refundFailed:
            return refundError_.isEmpty() ? QStringLiteral("Unable to void/refund the terminal transaction. You can try "
                                                           "again or cancel without a refund.")
                                          : refundError_;
        case DialogState::unverified:
            return QStringLiteral("The payment could not be verified on the terminal. The order is kept so that the "
                                  "payment can be recovered when billing opens again. Please check its status on the "
                                  "terminal.");
        case DialogState::booked:
            // `refundError_` is filled here when a refund of the booked sale was refused and the
            // dialog came back to this state, so the reason is appended to the normal text.
            return QStringLiteral("The back office booked this sale (invoice %1) although its answer was lost, so it "
                                  "was not cancelled. Refund it to give the money back, or close to keep the sale.")
                       .arg(bookedInvoice_.isEmpty() ? QStringLiteral("-") : bookedInvoice_) +
                   (refundError_.isEmpty() ? QString()
                                           : QStringLiteral("\n\nThe refund could not be posted: ") + refundError_);
        case DialogState::bookingUnknown:
            return QStringLiteral("The back office could not be asked whether it booked this sale, so it was not "
                                  "cancelled. Check again once the connection is back, or keep the sale: it is then "
                                  "sent by itself.");
    }
    return {};
}

// In these two states a call to a terminal or the back office may be outstanding. `goBack` does
// not test this itself, so the view has to ask before it offers the way back.
bool OrderCreationErrorFlow::canGoBack() const {
    return state_ != DialogState::checkingPayment && state_ != DialogState::refunding;
}

// The sale is marked decided before the dialog closes. Otherwise closing or destroying the flow
// would run `keepSale`, which releases the task and empties the cart while the same sale is being
// posted again.
void OrderCreationErrorFlow::tapRetry() {
    closed_ = true;
    // The retry posts the held task's sale itself and settles the task.
    decided_ = true;
    if (closeDialog) closeDialog();
    if (retry_) retry_();
}

void OrderCreationErrorFlow::tapClose() {
    closed_ = true;
    // Closing what was not given up (an unverified payment) keeps the sale.
    keepSale();
    if (closeDialog) closeDialog();
}

// Suspends the calling coroutine for the given time, or returns at once when no timer factory was
// given. The timer belongs to the coroutine's frame, not to the flow, and nothing after the wait
// touches the flow. It may be destroyed during the pause, so callers must check their `QPointer`
// afterwards.
QCoro::Task<void> OrderCreationErrorFlow::pause(int ms) {
    if (!services_.timers) co_return;
    std::unique_ptr<zt_core::Timer> timer = services_.timers->create();
    struct Awaiter {
        zt_core::Timer* timer;
        int ms;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) {
            timer->start(std::chrono::milliseconds(ms), [handle] { handle.resume(); });
        }
        void await_resume() const noexcept {}
    };
    co_await Awaiter{timer.get(), ms};
}

// Picks the payments a terminal can be asked about: card or UPI, with a reference to ask by. Cash
// and a card payment with a blank reference are left out. An empty list lets a cancel go straight
// to removing the sale.
std::vector<zt_core::OrderPayment> OrderCreationErrorFlow::candidatesOf(const std::optional<zt_core::CreateOrder>& order) {
    std::vector<zt_core::OrderPayment> out;
    if (!order) return out;
    for (const zt_core::OrderPayment& payment : order->paymentList) {
        if (failureFlowIsTerminalTender(payment.paymentType) && !payment.referenceId.trimmed().isEmpty())
            out.push_back(payment);
    }
    return out;
}

// Describes the terminal behind a payment configuration, limited to the status and void operations
// this flow uses. An aggregator other than the three handled here gives nothing, which the caller
// records as an unknown payment.
std::optional<ExternalTerminalProviderType> OrderCreationErrorFlow::descriptorFor(
    const zt_core::PaymentConfigurations& config, const QString& paymentType) const {
    const ExternalTerminalPaymentMode mode =
        failureFlowIsUpi(paymentType) ? ExternalTerminalPaymentMode::upi : ExternalTerminalPaymentMode::card;
    const std::set<ExternalTerminalOperation> ops = {ExternalTerminalOperation::status,
                                                     ExternalTerminalOperation::voidPayment};
    ExternalTerminalProviderType::Options options;
    const QString aggregator = config.paymentAggregator;
    if (aggregator == QLatin1String("PINELABS-CLOUD")) {
        // The numbered fields do not follow the order of the options: the token comes from the
        // third, the IMEI from the fourth, the POS code from the second and the merchant from the
        // unnumbered one. A missing field becomes an empty string.
        options.securityToken = config.aggregatorID3.value_or(QString());
        options.imei = config.aggregatorID4.value_or(QString());
        options.merchantStorePosCode = config.aggregatorID2.value_or(QString());
        options.merchantID = config.aggregatorID.value_or(QString());
        return ExternalTerminalProviderType(mode, ExternalTerminalProviderKey::pineLabs, ops, options);
    }
    const bool network = aggregator == QLatin1String("NETWORK_CLOUD");
    const bool worldline = aggregator == QLatin1String("WORLDLINE_CLOUD");
    if (!network && !worldline) return std::nullopt;
    // Minus one stands for a store or chain id the session does not have; a missing device id is
    // treated the same way below.
    options.storeId = (services_.storeId ? services_.storeId() : std::nullopt).value_or(-1);
    options.chainId = (services_.chainId ? services_.chainId() : std::nullopt).value_or(-1);
    const std::optional<QString> device = services_.deviceId ? services_.deviceId() : std::nullopt;
    // A device id of "12" gives 12, no device id gives -1, and "T12" throws, which
    // `handleCancelTap` turns into an unverified payment.
    if (device) {
        bool ok = false;
        const qint64 id = device->toLongLong(&ok);
        // A device id that is not a number ends the checks.
        if (!ok) throw std::runtime_error("device id is not a number");
        options.deviceId = id;
    } else {
        options.deviceId = -1;
    }
    options.orderID = order_ ? order_->orderID : QString();
    // The two providers read the transaction type from different fields: one from its fifth
    // aggregator id, the other from the payment mode itself.
    options.transactionType = network ? config.aggregatorID5.value_or(QString()) : config.paymentMode;
    return ExternalTerminalProviderType(mode, network ? ExternalTerminalProviderKey::networkDevice
                                                      : ExternalTerminalProviderKey::worldline,
                                        ops, options);
}

// Answers whether the cancel may go on. True means that there is nothing to ask about or that the
// back office does not have the sale. False ends the cancel: the state has been set for the
// cashier, or the flow was closed or destroyed meanwhile.
QCoro::Task<bool> OrderCreationErrorFlow::settleBooking() {
    QPointer<OrderCreationErrorFlow> self(this);
    // The offline refusal is recognised by its exact text, so the constant must stay equal to the
    // message the failed save carries. If they differ, the look-up is made although the sale never
    // left the till.
    if (!order_ || !services_.lookUpBooked || errorMessage_ == kFailureFlowOfflineText) co_return true;
    statusMessage_ = QStringLiteral("Checking whether the back office booked this sale...");
    setState(DialogState::checkingPayment);
    zt_data_source::BookedOrder booked;
    try {
        auto looking = services_.lookUpBooked(*order_);
        booked = co_await std::move(looking);
    } catch (const std::exception&) {
        booked = zt_data_source::BookedOrder{};
    }
    if (!self || closed_) co_return false;
    statusMessage_.clear();
    using Match = zt_data_source::BookedOrder::Match;
    if (booked.match == Match::sameSale) {
        bookedInvoice_ = booked.invoiceNumber;
        // Set before the await below, so that leaving the dialog during the write does not run
        // `keepSale` and release the task before it is marked.
        decided_ = true;
        if (services_.markBooked) {
            auto marking = services_.markBooked(*order_);
            co_await std::move(marking);
            // Only destruction stops the flow here. If the dialog was merely closed during the
            // write, the cart must still be emptied, because the sale is booked.
            if (!self) co_return false;
        }
        // A booked sale is sold: the cart and its table must not charge it again.
        if (sold) sold();
        if (clearCart) clearCart();
        setState(DialogState::booked);
        co_return false;
    }
    // An unanswered look-up must not count as not booked, or a booked sale would be cancelled.
    // `decided_` stays false, so leaving the dialog from here keeps the sale.
    if (booked.match == Match::unknown) {
        setState(DialogState::bookingUnknown);
        co_return false;
    }
    co_return true;
}

// Builds the refund request from the order and the given values alone, without session or
// services. The user names are those of the sale until `failureFlowRefundBooked` replaces them.
zt_core::VoidOrderRequest OrderCreationErrorFlow::wholeRefundOf(const zt_core::CreateOrder& order,
                                                                const QString& invoiceNumber, const QString& refundId,
                                                                const QString& now) {
    zt_core::VoidOrderRequest request;
    request.status = zt_core::OrderRefundItem::statusFor(0);
    request.appVersion = order.appVersion;
    request.deviceID = order.deviceID;
    request.orderID = order.orderID;
    // The number found by the look-up wins; the order's own is used only when the back office gave
    // none.
    request.invoiceNumber = invoiceNumber.isEmpty() ? order.invoiceNumber : invoiceNumber;
    request.isNoCharge = order.isNoCharge;
    request.posDate = order.posDate;
    // This single field names the first tender only. A sale paid 300 by card and 200 in cash says
    // card here, while `refundPayments` below carries both.
    request.paymentType = order.paymentList.empty() ? QString() : order.paymentList.front().paymentType;
    request.refundOrderID = refundId;
    request.refundSettledTime = now;
    request.voidTimeLocal = now;
    request.refundStoreID = order.merchant.storeID;
    request.userName = order.userName;
    request.voidUserName = order.userName;
    if (!order.timezone.isEmpty()) request.timezone = order.timezone;
    request.voidRemarks = QStringLiteral("Booked after a failed save; refunded at the till");
    // Nothing is left of the order: its amounts go to zero and the whole
    // total goes back, by the tenders it was paid with.
    request.voidAmount = order.amountDetail.total();
    request.refundPayments = order.paymentList;
    for (const zt_core::NewOrderItem& line : order.productsList) {
        // The ordered line is copied as it was sold, and `forRefund` then turns it into a refund
        // of the full quantity: a line of 3 is ordered as 3 and refunded as 3.
        zt_core::OrderRefundItem sold;
        sold.productID = line.productID;
        // Minus one marks a line without a batch variant.
        sold.batchVariantID = line.batchVariantID.value_or(-1);
        sold.orderSubID = static_cast<qint64>(line.orderSubID);
        sold.productName = line.productName;
        sold.productActualPrice = line.productActualPrice;
        sold.productBasePrice = line.productBasePrice;
        sold.quantityOrdered = line.quantity;
        sold.itemSales = line.itemSales;
        sold.productValue = line.productValue;
        sold.discountValues = line.discountValues;
        sold.taxableValue = line.taxableValue;
        sold.taxes = line.taxes;
        if (line.bundle) {
            sold.bundleID = line.bundle->bundleID;
            sold.bundleName = line.bundle->bundleName;
            sold.bundleSubID = static_cast<qint64>(line.bundle->bundleSubID);
            // Rounded rather than truncated, since the applied quantity need not be a whole number
            // in floating point: 1.9999999 becomes 2, where a plain cast would give 1.
            sold.bundleQuantity = std::llround(line.bundle->bundleAppliedQuantity);
        }
        request.refundsList.push_back(zt_core::OrderRefundItem::forRefund(sold, line.quantity, now));
    }
    return request;
}

// Posts the refund of a sale the back office already holds; no terminal is involved. The state
// turns to `refunding` before the first suspension, so a second tap meanwhile fails the guard and
// posts nothing.
QCoro::Task<void> OrderCreationErrorFlow::performBookedRefund() {
    QPointer<OrderCreationErrorFlow> self(this);
    if (state_ != DialogState::booked || !order_ || !services_.refundBooked) co_return;
    refundingBooked_ = true;
    refundError_.clear();
    setState(DialogState::refunding);
    QString failure;
    try {
        auto posting = services_.refundBooked(*order_, bookedInvoice_);
        failure = co_await std::move(posting);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    refundingBooked_ = false;
    // Back to `booked`, not `refundFailed`: the sale is still booked, the text shows the reason,
    // and the guard above lets the cashier try again.
    if (!failure.isEmpty()) {
        refundError_ = failure;
        setState(DialogState::booked);
        co_return;
    }
    bookedRefunded_ = true;
    setState(DialogState::refundSuccess);
}

// Carries out a cancel in order: the booking, then the terminal payments, then the outcome. The
// sale's records are removed only when no payment was found collected and none was left unknown.
// The steps depend on this order, since a booked sale must be refunded through its invoice and not
// erased from the till.
QCoro::Task<void> OrderCreationErrorFlow::handleCancelTap() {
    QPointer<OrderCreationErrorFlow> self(this);
    const bool mayGiveUp = co_await settleBooking();
    if (!self || !mayGiveUp) co_return;
    const std::vector<zt_core::OrderPayment> candidates = candidatesOf(order_);
    // No terminal holds money for this sale, so there is nothing to verify before it is removed.
    if (candidates.empty()) {
        co_await performCancelWithoutRefund();
        co_return;
    }
    setState(DialogState::checkingPayment);
    // Whether some payment's status stayed unknown: its records must stay.
    bool unknown = false;
    try {
        std::vector<zt_core::PaymentConfigurations> configs;
        if (services_.paymentConfigs) {
            auto reading = services_.paymentConfigs();
            configs = co_await std::move(reading);
        }
        if (!self) co_return;
        for (const zt_core::OrderPayment& payment : candidates) {
            if (collected_) break;
            // Configurations are keyed like "PAYMENT_CARD" while a tender may just say "card", so
            // the type is turned into its key before the comparison.
            const QString key = failureFlowTenderKey(payment.paymentType);
            const zt_core::PaymentConfigurations* config = nullptr;
            for (const auto& c : configs) {
                if (c.paymentMode.compare(key, Qt::CaseInsensitive) == 0) {
                    config = &c;
                    break;
                }
            }
            if (!config) continue;
            // This may throw on a device id that is not a number. The outer catch then ends the
            // checks for the remaining payments as well.
            const auto descriptor = descriptorFor(*config, payment.paymentType);
            if (!descriptor) {
                unknown = true;  // a terminal this till cannot ask
                continue;
            }
            const zt_payment::PaymentType type =
                failureFlowIsUpi(payment.paymentType) ? zt_payment::PaymentType::upi : zt_payment::PaymentType::card;
            const std::shared_ptr<zt_payment::PaymentStrategy> strategy =
                services_.strategy ? services_.strategy(type, *descriptor) : nullptr;
            if (!strategy) continue;
            bool answered = false;
            // An approved transaction ends the loop at once. Another result counts as an answer
            // but is asked again after a pause, so a payment approved in between is still found.
            // With two failed calls and one declined result the payment counts as answered; with
            // failed calls alone it stays unknown.
            for (int attempt = 1; attempt <= kStatusAttempts; ++attempt) {
                // The "/3" is plain text and does not follow `kStatusAttempts`, so the two must be
                // changed together.
                statusMessage_ = QStringLiteral("Checking status of ") + payment.paymentType +
                                 QStringLiteral(" payment (Attempt ") + QString::number(attempt) +
                                 QStringLiteral("/3)...");
                emit changed();
                try {
                    const zt_payment::TxnResource answer = co_await strategy->checkStatus(payment.referenceId, payment.amount);
                    if (!self) co_return;
                    if (const auto* result = std::get_if<zt_core::Result<zt_core::Txn>>(&answer)) {
                        answered = true;
                        if (std::holds_alternative<zt_core::Transaction>(result->data)) {
                            // These three belong together: the refund is sent for this payment
                            // through this strategy, and the descriptor's provider decides how its
                            // answers are read.
                            collected_ = payment;
                            strategy_ = strategy;
                            descriptor_ = descriptor;
                            break;
                        }
                    }
                } catch (const std::exception&) {
                }
                if (!self) co_return;
                co_await pause(kStatusPauseMs);
                if (!self) co_return;
            }
            if (!answered) unknown = true;
        }
    } catch (const std::exception&) {
        // A failure outside the single attempts, such as reading the configurations, leaves the
        // payments unverified unless a collected one was already found.
        unknown = unknown || !collected_;
    }
    if (!self || closed_) co_return;
    if (collected_) {
        setState(DialogState::refundOption);
        co_return;
    }
    // Nothing is removed here, and the sale stays undecided, so closing the dialog keeps it.
    if (unknown) {
        setState(DialogState::unverified);
        co_return;
    }
    co_await performCancelWithoutRefund();
}

// Reads one status answer after a void. True means voided, false means refused with the reason in
// `failure`, and an empty result means not settled yet, so `performRefund` asks again.
std::optional<bool> OrderCreationErrorFlow::judgeVoidCheck(const zt_payment::TxnResource& answer, QString& failure) const {
    // A check that failed as a call (a 503, the network gone) says nothing of
    // the void, which may have gone through: asked again, never read as
    // refused, or a Retry Refund would void the card a second time.
    if (std::holds_alternative<zt_core::Error<zt_core::Txn>>(answer)) return std::nullopt;
    const auto* result = std::get_if<zt_core::Result<zt_core::Txn>>(&answer);
    if (!result) return std::nullopt;
    const bool network = descriptor_ && descriptor_->providerKey == ExternalTerminalProviderKey::networkDevice;
    if (const auto* error = std::get_if<zt_core::TransactionError>(&result->data)) {
        failure = error->message;
        return false;
    }
    if (const auto* cancelled = std::get_if<zt_core::TransactionCancelled>(&result->data)) {
        // For this provider a cancelled result proves a void only if its message says so. "Voided"
        // goes on to the success flag below, while "Timed out" is a refusal even with that flag
        // set.
        const QString lower = cancelled->message.toLower();
        if (network && !lower.contains(QLatin1String("voided")) && !lower.contains(QLatin1String("cancelled on terminal"))) {
            failure = cancelled->message;
            return false;
        }
        if (cancelled->success) return true;
        failure = cancelled->message;
        return false;
    }
    if (const auto* sale = std::get_if<zt_core::Transaction>(&result->data)) {
        if (network) return std::nullopt;  // still the approved sale
        // For the other providers a transaction with status 1 confirms the void. A missing status
        // is read as 0 and asked again.
        if (sale->status.value_or(0) == 1) return true;
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<bool> OrderCreationErrorFlow::judgeRefundCheck(const zt_payment::TxnResource& answer,
                                                             QString& failure) const {
    // The recovery at the next start judges the same refund by the same rule.
    return zt_payment::judgeOwnRefundCheck(
        answer, descriptor_ ? std::optional(descriptor_->providerKey) : std::nullopt, failure);
}

// Gives the collected payment back through the terminal in three steps: start the void or pick up
// a refund already open, poll until its end is known, then remove the sale. It needs the payment
// and strategy stored by `handleCancelTap` and does nothing without them. An uncertain end counts
// as failed, so the sale's records are not removed on a guess.
QCoro::Task<void> OrderCreationErrorFlow::performRefund() {
    QPointer<OrderCreationErrorFlow> self(this);
    if (!collected_ || !strategy_) co_return;
    // Local copies, because the awaited calls use them and the flow with its members may be
    // destroyed meanwhile.
    const zt_core::OrderPayment payment = *collected_;
    const std::shared_ptr<zt_payment::PaymentStrategy> strategy = strategy_;
    setState(DialogState::refunding);
    bool verify = false;
    bool success = false;
    QString failure;
    // A refund the terminal already took and whose end is not known is asked
    // after again, never uploaded a second time: two refunds of one sale.
    std::optional<QString> refundReference = openRefund_;
    if (refundReference) {
        verify = true;
    } else {
        try {
            const zt_payment::TxnResource answer =
                co_await strategy->voidPayment(payment.referenceId, QStringLiteral("recovery_flow"), payment.amount);
            if (!self || closed_) co_return;
            if (const auto* result = std::get_if<zt_core::Result<zt_core::Txn>>(&answer)) {
                // An accepted void is not yet a completed one, so it is confirmed by the status
                // checks below.
                if (std::holds_alternative<zt_core::Transaction>(result->data)) {
                    verify = true;
                } else if (const auto* started = std::get_if<zt_core::TransactionInitiated>(&result->data);
                           started && !started->referenceId.trimmed().isEmpty()) {
                    // The terminal took the refund and runs it as a transaction
                    // of its own: a new reference is followed to its end, as the
                    // payment page follows a sale; the sale's own reference is
                    // verified as an accepted void.
                    verify = true;
                    if (started->referenceId != payment.referenceId) {
                        openRefund_ = refundReference = started->referenceId;
                        // The reference is already in `openRefund_` at this point, so a retry in
                        // this dialog follows the same refund even if writing it down fails.
                        if (services_.openRefund && order_) {
                            auto writing = services_.openRefund(order_->orderID, *refundReference,
                                                                payment.paymentType, payment.amount);
                            const bool written = co_await std::move(writing);
                            if (!self) co_return;
                            // True only for a refund that was written down. From then on
                            // `keepSale` leaves the sale unsent and a cancel without refund no
                            // longer removes its records.
                            refundKept_ = written;
                        }
                    }
                } else if (const auto* cancelled = std::get_if<zt_core::TransactionCancelled>(&result->data)) {
                    // A cancelled result is the final answer to the void request itself, so its
                    // flag decides without any status checks.
                    success = cancelled->success;
                    if (!success) failure = cancelled->message;
                } else if (const auto* error = std::get_if<zt_core::TransactionError>(&result->data)) {
                    failure = error->message;
                } else {
                    // A refund reported as started but with a blank reference also ends here,
                    // since there is nothing to ask after.
                    failure = QStringLiteral("Refund transaction not completed.");
                }
            } else if (const auto* error = std::get_if<zt_core::Error<zt_core::Txn>>(&answer)) {
                failure = error->message;
            }
        } catch (const std::exception& e) {
            if (!self) co_return;
            failure = QString::fromUtf8(e.what());
        }
    }
    if (verify) {
        bool decided = false;
        for (int check = 0; check < kVoidChecks && !decided; ++check) {
            // The wait comes before each check, the first included, to give the terminal time to
            // finish.
            co_await pause(kVoidPauseMs);
            if (!self || closed_) co_return;
            try {
                const zt_payment::TxnResource answer =
                    co_await strategy->checkStatus(refundReference.value_or(payment.referenceId), payment.amount);
                if (!self || closed_) co_return;
                QString message;
                // A refund with its own reference is judged as a transaction of its own; otherwise
                // the sale's reference is asked and judged as a void. An empty judgement or a
                // failed call leaves `decided` false and leads to the next round.
                const std::optional<bool> judged =
                    refundReference ? judgeRefundCheck(answer, message) : judgeVoidCheck(answer, message);
                if (judged) {
                    decided = true;
                    success = *judged;
                    failure = message;
                    // Refused: a retry uploads a new refund, and the sale is
                    // the paid sale again, kept unless refunded.
                    if (refundReference && !success) {
                        openRefund_.reset();
                        // Only a refund that was written down has stored records to undo.
                        if (refundKept_ && services_.closeRefund && order_) {
                            auto closing = services_.closeRefund(*order_);
                            co_await std::move(closing);
                            if (!self) co_return;
                        }
                        refundKept_ = false;
                    }
                }
            } catch (const std::exception&) {
            }
        }
        // The end is still open, so `openRefund_` is left set where there is one, and the next try
        // goes straight to the checks instead of sending a new refund.
        if (!decided) {
            failure = QStringLiteral("Refund verification timed out. Please check status on terminal.");
            if (refundKept_) {
                failure += QStringLiteral("\n\nThe sale is not booked while the refund is open. Retry Refund asks "
                                          "the terminal again; leaving keeps the refund, and the till asks about "
                                          "it when billing opens again.");
            }
        }
    }
    // The sale and its records are untouched on this path, and the stored payment and strategy
    // stay ready for another try.
    if (!success) {
        refundError_ = failure;
        setState(DialogState::refundFailed);
        co_return;
    }
    // The clean-up marks the sale as decided, so closing the success dialog afterwards does not
    // keep and send a refunded sale.
    co_await cleanupDatabase();
    if (!self) co_return;
    if (!closed_ && clearCart) clearCart();
    setState(DialogState::refundSuccess);
}

// Gives the sale up with no money returned by this step. It ends a cancel that found nothing
// collected.
QCoro::Task<void> OrderCreationErrorFlow::performCancelWithoutRefund() {
    QPointer<OrderCreationErrorFlow> self(this);
    if (refundKept_) {
        // A refund the terminal may still approve is not given up with the
        // sale's records: they are all that ties the money to the order.
        tapClose();
        co_return;
    }
    // The clean-up settles the sale before the dialog closes, so the close does not keep it after
    // all.
    co_await cleanupDatabase();
    // If the dialog was closed during the clean-up, `closeDialog` must not be called a second
    // time.
    if (!self || closed_) co_return;
    closed_ = true;
    if (closeDialog) closeDialog();
}

// Removes the sale's records and only then tells the rest of the page. The outcome decides what
// follows: the held order is announced and the vouchers are released only after a successful
// removal.
QCoro::Task<void> OrderCreationErrorFlow::cleanupDatabase() {
    if (!order_ || !services_.cleanup) co_return;
    QPointer<OrderCreationErrorFlow> self(this);
    const bool removed = co_await services_.cleanup(order_->orderID, heldOrder);
    // A removal that failed leaves the task held for this run, never sent
    // as a sale the cashier gave up; it is due at the next start.
    if (!self) co_return;
    // Set after a failed removal too, because `keepSale` would otherwise release the held task and
    // let a given-up sale be sent.
    decided_ = true;
    // The held order was put back inside the removal's transaction, so it exists again only if
    // that succeeded.
    if (removed && heldOrder && heldOrderBack) heldOrderBack();
    // While the records remain, the sale may still be sent with its vouchers, so these are not
    // released after a failed removal.
    if (removed && services_.releaseVouchers) {
        const zt_core::CreateOrder given = *order_;
        const QString kept = co_await services_.releaseVouchers(given);
        // An empty text means there is nothing to report; otherwise it is handed to the page,
        // provided the flow still exists.
        if (self && !kept.isEmpty() && vouchersKept) vouchersKept(kept);
    }
}

}  // namespace rodi

#include "moc_order_creation_error_flow.cpp"
