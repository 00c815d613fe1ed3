#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/hold_order.h"

namespace zt_core {
struct CreateOrder;
struct CreditHistoryRequest;
struct CreditHistoryResponse;
struct FetchOnlineOrderDetailRequest;
struct FetchOnlineOrdersDetailResponseDto;
struct FetchOnlineOrdersRequest;
struct HoldOrder;
struct LastOrderResponse;
struct OrderDetail;
struct OrderDetailRequest;
struct OrderRefundResponse;
struct OrderResponse;
struct OrderSearchList;
struct OrderSearchRequest;
struct OrderSummary;
struct OrderSummaryRequest;
struct OnlineOrdersResponseDTO;
struct OnlineOrderStatusRequest;
struct UpdateOnlineOrderStatusResponse;
struct ViewInvoiceRequest;
struct ViewProformaInvoiceRequest;
struct ViewInvoiceResponse;
struct VoidOrderRequest;
}  // namespace zt_core

namespace zt_data_source {

// A finished sale and everything about it after: posting it, keeping one
// whose terminal payment is still pending, held carts, print counts,
// refunds, details, history and invoices, and the device's last order
// numbers. Remote operations throw the call's ErrorResponse; nothing is
// stored then.
class OrderRepository {
public:
    virtual ~OrderRepository() = default;

    // A paid order is posted at once (refused offline with "Online billing
    // only: internet not available"); an order whose payment is pending is
    // queued in the outbox and kept in the running-order tables, and answered
    // locally as "OFFLINE_SAVED".
    virtual QCoro::Task<zt_core::OrderResponse> createOrder(QString storeId, zt_core::CreateOrder order) = 0;
    // A paid sale the back office did not take: held in the outbox first
    // (nothing sends it while the cashier decides), then its order, lines
    // and tenders and its unsynced task written in one transaction, so the
    // history lists it as waiting and its receipt prints again. A sale billed
    // from a held order consumes that held order in the same transaction
    // (the outbox will book it, so it must not be billable again); the held
    // order taken off hold is returned, for a give-up to put it back.
    virtual QCoro::Task<std::optional<zt_core::HoldOrder>> keepFailedOrder(
        QString storeId, zt_core::CreateOrder order, std::optional<QString> heldOrderId = std::nullopt) = 0;
    // A paid sale whose post is about to leave: held in the outbox first,
    // then its unsynced task written (and the held order it was billed from
    // consumed) in one transaction, with no local rows; a till stopped while
    // the post is out sends the task at its next start, under the order id
    // the back office answers a second post with. The held order taken off
    // hold is returned.
    virtual QCoro::Task<std::optional<zt_core::HoldOrder>> queuePaidOrder(
        QString storeId, zt_core::CreateOrder order, std::optional<QString> heldOrderId = std::nullopt) = 0;
    // A queued sale the back office refused for good: its task goes and the
    // held order it consumed is billable again, in one transaction; its hold ends.
    virtual QCoro::Task<void> withdrawQueuedOrder(QString orderId, std::optional<zt_core::HoldOrder> heldOrder) = 0;

    virtual QCoro::Task<qint64> holdOrder(zt_core::HoldOrder order) = 0;
    // Newest first.
    virtual QCoro::Task<std::vector<zt_core::HoldOrder>> getHoldOrders() = 0;
    virtual QCoro::Task<int> holdOrderCount() = 0;
    virtual QCoro::Task<int> deleteHoldOrder(QString orderId) = 0;

    virtual QCoro::Task<zt_core::OrderDetail> fetchOrderDetail(qint64 chainId, zt_core::OrderDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::OrderSummary> fetchOrderSummary(qint64 chainId,
                                                                 zt_core::OrderSummaryRequest request) = 0;
    virtual QCoro::Task<zt_core::OrderSearchList> searchOrders(qint64 chainId, zt_core::OrderSearchRequest request) = 0;
    virtual QCoro::Task<zt_core::ViewInvoiceResponse> getOrderInvoice(zt_core::ViewInvoiceRequest request) = 0;
    // The proforma invoice's view; the chain travels in the request.
    virtual QCoro::Task<zt_core::ViewInvoiceResponse> getProformaOrderInvoice(
        zt_core::ViewProformaInvoiceRequest request) = 0;

    // Online orders (web store and aggregators) of the chain.
    virtual QCoro::Task<zt_core::OnlineOrdersResponseDTO> fetchOnlineOrders(qint64 chainId,
                                                                            zt_core::FetchOnlineOrdersRequest request) = 0;
    virtual QCoro::Task<zt_core::FetchOnlineOrdersDetailResponseDto> fetchOnlineOrderDetail(
        qint64 chainId, zt_core::FetchOnlineOrderDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::UpdateOnlineOrderStatusResponse> updateOnlineOrderStatus(
        qint64 chainId, zt_core::OnlineOrderStatusRequest request) = 0;

    // A customer's unpaid orders and unpaid sales orders.
    virtual QCoro::Task<zt_core::CreditHistoryResponse> getUnpaidOrderHistory(qint64 chainId,
                                                                              zt_core::CreditHistoryRequest request) = 0;
    virtual QCoro::Task<zt_core::CreditHistoryResponse> getUnpaidSalesOrders(qint64 chainId,
                                                                             zt_core::CreditHistoryRequest request) = 0;
    virtual QCoro::Task<zt_core::OrderRefundResponse> refundOrder(QString storeId,
                                                                  zt_core::VoidOrderRequest request) = 0;

    virtual QCoro::Task<int> updateNumReceiptPrints(QString orderId, qint64 count) = 0;
    // 1 when no row holds a count.
    virtual QCoro::Task<qint64> getNumReceiptPrints(QString orderId) = 0;
    // Never fails: the outcome is logged.
    virtual QCoro::Task<void> updatePrintCountOnServer(QString storeId, QString orderId, qint64 count) = 0;

    virtual QCoro::Task<zt_core::LastOrderResponse> fetchLastOrder(QString storeId) = 0;
    // The device's order, invoice, queue, refund and transaction counters and
    // number prefixes into the preferences; 0 for what does not read.
    virtual void saveLastOrder(const zt_core::LastOrderResponse& lastOrder) = 0;
};

}  // namespace zt_data_source
