/*
 * Carries out the order, refund, credit and receipt calls over shared repositories. Most methods
 * move their request into a closure that resourceOf runs against the repository, with the
 * session's ids read inside it. Keeping, queueing and withdrawing a sale await the repository
 * directly, so a failure arrives as an exception and not as a Resource. An offline refund goes to
 * the outbox instead. The print count is written locally, with a server update started beside it.
 */
#include "rodi/domain/usecases/orders/order_use_cases.h"

#include <stdexcept>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/requests/credit_history_request.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/utils/pos_date_utils.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/sales_document_repository.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

using zt_data_source::CreditSaleRepository;
using zt_data_source::OrderRepository;

QCoro::Task<zt_core::Resource<zt_core::OrderDetail>> GetOrderDetailUseCase::call(zt_core::OrderDetailRequest request) {
    return resourceOf<zt_core::OrderDetail>(orders_, [request = std::move(request)](OrderRepository& r) {
        return r.fetchOrderDetail(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::OrderSummary>> GetOrderSummaryUseCase::call(
    zt_core::OrderSummaryRequest request) {
    return resourceOf<zt_core::OrderSummary>(orders_, [request = std::move(request)](OrderRepository& r) {
        return r.fetchOrderSummary(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::OrderSearchList>> SearchOrdersUseCase::call(zt_core::OrderSearchRequest request) {
    return resourceOf<zt_core::OrderSearchList>(orders_, [request = std::move(request)](OrderRepository& r) {
        return r.searchOrders(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::ViewInvoiceResponse>> ViewOrderInvoiceUseCase::call(
    zt_core::ViewInvoiceRequest request) {
    // No session id is added here: the repository gets the request alone, as it does for the
    // proforma invoice below.
    return resourceOf<zt_core::ViewInvoiceResponse>(
        orders_, [request = std::move(request)](OrderRepository& r) { return r.getOrderInvoice(request); });
}

QCoro::Task<zt_core::Resource<zt_core::ViewInvoiceResponse>> ViewProformaOrderInvoiceUseCase::call(
    zt_core::ViewProformaInvoiceRequest request) {
    return resourceOf<zt_core::ViewInvoiceResponse>(
        orders_, [request = std::move(request)](OrderRepository& r) { return r.getProformaOrderInvoice(request); });
}

QCoro::Task<zt_core::Resource<zt_core::OrderRefundResponse>> RefundOrderUseCase::call(
    zt_core::VoidOrderRequest request) {
    return resourceOf<zt_core::OrderRefundResponse>(orders_, [request = std::move(request)](OrderRepository& r) {
        // The store id travels as text, so store 42 is sent as "42".
        return r.refundOrder(QString::number(sessionStoreId()), request);
    });
}

QCoro::Task<void> EnqueueOfflineVoidOrderUseCase::call(zt_core::VoidOrderRequest request, qint64 storeId) {
    // This copy lives in the coroutine frame and keeps the DAO alive until the write ends, even if
    // the use case is destroyed meanwhile.
    std::shared_ptr<zt_database::SyncOutboxDao> outbox = outbox_;
    // The DAO found here is not stored in the member, so a use case built without one asks the
    // locator on each call.
    if (!outbox) outbox = zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>();
    const zt_core::Json payload{{"storeId", QString::number(storeId).toStdString()}, {"request", request.toJson()}};
    // The refund order id is the task's key, and kPriority places the refund after the sales it
    // pays back.
    auto writing = outbox->upsertTask(QStringLiteral("refund_order"), request.refundOrderID, payload, kPriority, false);
    co_await std::move(writing);
}

QCoro::Task<zt_core::Resource<UnpaidOrdersResponse>> UnpaidOrdersUseCase::call(QString mobile, bool isSalesOrder) {
    // Owns the phone number and the flag, since both parameters end when this function returns its
    // task.
    auto unpaid = [mobile = std::move(mobile), isSalesOrder](OrderRepository& r) {
        zt_core::CreditHistoryRequest request;
        request.storeID = QString::number(sessionStoreId());
        request.mobile = mobile;
        const qint64 chain = sessionChainId();
        // Both routes take the same request and must give the same task type for the conditional
        // to compile.
        return isSalesOrder ? r.getUnpaidSalesOrders(chain, request) : r.getUnpaidOrderHistory(chain, request);
    };
    // Unlike the plain calls, the reply is not the caller's type: heldCall yields the raw credit
    // history and the second function turns it into UnpaidOrdersResponse.
    return zt_core::blockResource<UnpaidOrdersResponse>(
        heldCall(orders_, std::move(unpaid)),
        [](const zt_core::CreditHistoryResponse& reply) -> std::optional<UnpaidOrdersResponse> {
            return UnpaidOrdersResponse::from(reply);
        });
}

zt_core::CreditSettlementRequest CreditSettlementUseCase::buildRequest(
    const std::vector<zt_core::OrderPayment>& payments, const QStringList& orderIds, qint64 customerAccountId,
    qint64 customerId) {
    auto& session = zt_auth::SessionManager::instance();
    zt_core::CreditSettlementRequest request;
    request.pendingSettlementID = 0;
    double paid = 0;
    // Tenders of 100 and 50.5 give 150.5; an empty list gives 0.
    for (const zt_core::OrderPayment& p : payments) paid += p.amount;
    request.totalAmountPaid = paid;
    request.orderIds = orderIds;
    request.paymentList = payments;
    // A session value that is absent becomes an empty string, so a missing user or device does not
    // stop the request.
    request.userName = session.userName().value_or(QString());
    request.userID = session.userId().value_or(QString());
    request.deviceID = session.deviceId().value_or(QString());
    request.storeID = sessionStoreId();
    request.chainID = sessionChainId();
    request.timezone = QString();
    request.isNoCharge = false;
    request.billSettledTimeLocal = zt_core::DateTimeUtils::getCurrentDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    request.customerAccountID = customerAccountId;
    request.orderRemarks = QString();
    request.posDate = zt_core::PosDateUtils::currentPosDate(session.posDate());
    request.customerID = customerId;
    request.batchID = QString();
    return request;
}

QCoro::Task<zt_core::Resource<zt_core::CreditSettlementResponse>> CreditSettlementUseCase::getCreditSettlement(
    std::vector<zt_core::OrderPayment> payments, QStringList orderIds, qint64 customerAccountId, qint64 customerId,
    bool isSalesOrder) {
    auto settle = [payments = std::move(payments), orderIds = std::move(orderIds), customerAccountId, customerId,
                   isSalesOrder](CreditSaleRepository& r) {
        // Built inside the closure, so the user, ids, POS date and settling time are those of the
        // moment the call is made.
        zt_core::CreditSettlementRequest request = buildRequest(payments, orderIds, customerAccountId, customerId);
        const qint64 chain = sessionChainId();
        // Only the chosen branch is evaluated, so the request is moved once.
        return isSalesOrder ? r.getSalesOrderCreditSettlement(chain, std::move(request))
                            : r.getCreditSettlement(chain, std::move(request));
    };
    return resourceOf<zt_core::CreditSettlementResponse>(credit_, std::move(settle));
}

QCoro::Task<zt_core::Resource<zt_core::OrderResponse>> CreateOrderUseCase::call(zt_core::CreateOrder order) {
    return resourceOf<zt_core::OrderResponse>(orders_, [order = std::move(order)](OrderRepository& r) {
        // The post takes its store from the session, whereas keep and queue below take it from the
        // order itself.
        return r.createOrder(QString::number(sessionStoreId()), order);
    });
}

QCoro::Task<std::optional<zt_core::HoldOrder>> CreateOrderUseCase::keep(zt_core::CreateOrder order,
                                                                         std::optional<QString> heldOrderId) {
    // Must be read before the call: argument evaluation has no fixed order, so the order could
    // already be moved from when its store id is read.
    const QString storeId = QString::number(order.merchant.storeID);
    co_return co_await orders_->keepFailedOrder(storeId, std::move(order), std::move(heldOrderId));
}

QCoro::Task<std::optional<zt_core::HoldOrder>> CreateOrderUseCase::queue(zt_core::CreateOrder order,
                                                                          std::optional<QString> heldOrderId) {
    // Taken out before the move, as in keep.
    const QString storeId = QString::number(order.merchant.storeID);
    co_return co_await orders_->queuePaidOrder(storeId, std::move(order), std::move(heldOrderId));
}

// The use case remembers nothing between the calls: the caller hands back the held order that
// queue returned, so that it can be restored.
QCoro::Task<void> CreateOrderUseCase::withdraw(QString orderId, std::optional<zt_core::HoldOrder> heldOrder) {
    co_await orders_->withdrawQueuedOrder(std::move(orderId), std::move(heldOrder));
}

namespace {

// Runs unawaited, so it takes everything by value: its frame must own the repository and the
// strings after markPrintedWith has finished. A standard exception ends here as a log line.
QCoro::Task<void> updateServerPrintCount(std::shared_ptr<OrderRepository> orders, QString storeId, QString orderId,
                                         qint64 count) {
    try {
        co_await orders->updatePrintCountOnServer(storeId, orderId, count);
    } catch (const std::exception& e) {
        // The repository logs the failed call; the local count stands.
        zt_core::DevLog::write(QStringLiteral("[ReceiptPrintCountUseCase] server update failed: ") +
                               QString::fromUtf8(e.what()));
    }
}

// A free function that holds the repository itself, so it does not depend on the use case object
// living through the awaits.
QCoro::Task<int> markPrintedWith(std::shared_ptr<OrderRepository> orders, QString orderId, qint64 printedCount) {
    const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // An absent setting or 0 means off, and 1 or more means on.
    const bool updateServer = prefs->getInt(QStringLiteral("updatePrintCount"), 0).value_or(0) > 0;
    // Counts from the caller's number without reading the stored one. With 1 known and 2 stored,
    // getCurrentCount gives 2 and this writes 3; passing the 1 directly would write 2 again.
    const qint64 newCount = printedCount + 1;
    zt_core::DevLog::write(QStringLiteral("[ReceiptPrintCountUseCase] markPrinted: orderId=%1, printedCount=%2, "
                                          "newCount=%3, isUpdatePrintCountEnabled=%4")
                               .arg(orderId)
                               .arg(printedCount)
                               .arg(newCount)
                               .arg(updateServer ? QStringLiteral("true") : QStringLiteral("false")));
    if (updateServer) {
        const std::optional<qint64> store = zt_auth::SessionManager::instance().storeID();
        zt_core::DevLog::write(QStringLiteral("[ReceiptPrintCountUseCase] markPrinted: updating server. storeId=") +
                               (store ? QString::number(*store) : QStringLiteral("null")));
        // Without a store in the session the server is skipped, but the local count below is still
        // written.
        if (store) {
            // The repository pointer and order id are copied, not moved, because the local write
            // below still needs them.
            zt_logging::runGuarded(updateServerPrintCount(orders, QString::number(*store), orderId, newCount),
                                   QStringLiteral("ReceiptPrintCountUseCase"));
        }
    }
    // This write is awaited and its result returned, so an exception from it reaches the caller,
    // unlike one from the server update.
    co_return co_await orders->updateNumReceiptPrints(orderId, newCount);
}

QCoro::Task<qint64> currentCountWith(std::shared_ptr<OrderRepository> orders, qint64 knownCount, QString orderId) {
    const qint64 stored = co_await orders->getNumReceiptPrints(orderId);
    // Neither source can lower the count: 3 known and 1 stored give 3, 0 known and 2 stored give
    // 2.
    co_return std::max(knownCount, stored);
}

}  // namespace

QCoro::Task<int> ReceiptPrintCountUseCase::markPrinted(QString orderId, qint64 printedCount) {
    // Passes a copy of the pointer and awaits nothing here, so the use case may be destroyed while
    // the task is still running.
    return markPrintedWith(orders_, std::move(orderId), printedCount);
}

QCoro::Task<qint64> ReceiptPrintCountUseCase::getCurrentCount(qint64 knownCount, QString orderId) {
    return currentCountWith(orders_, knownCount, std::move(orderId));
}

}  // namespace rodi
