#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/unpaid_orders_response.h"
#include "zt_core/models/order/answers/credit_settlement_response.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
#include "zt_core/models/order/requests/credit_settlement_request.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/requests/order_search_request.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/models/order/requests/view_invoice_request.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/models/order/stored/order_detail_mapper.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/network/resource.h"
#include "zt_core/order_payload/create_order.h"

namespace zt_data_source {
class CreditSaleRepository;
class OrderRepository;
}  // namespace zt_data_source
namespace zt_database {
class SyncOutboxDao;
}

namespace rodi {

// The order and invoice calls of the back office, addressed with the
// session's chain id (the refund and the order post with its store id).
// Each holds its repository and nothing else; every call answers a Resource.

class GetOrderDetailUseCase {
public:
    explicit GetOrderDetailUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::OrderDetail>> call(zt_core::OrderDetailRequest request);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

class GetOrderSummaryUseCase {
public:
    explicit GetOrderSummaryUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::OrderSummary>> call(zt_core::OrderSummaryRequest request);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

class SearchOrdersUseCase {
public:
    explicit SearchOrdersUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::OrderSearchList>> call(zt_core::OrderSearchRequest request);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

class ViewOrderInvoiceUseCase {
public:
    explicit ViewOrderInvoiceUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::ViewInvoiceResponse>> call(zt_core::ViewInvoiceRequest request);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

class ViewProformaOrderInvoiceUseCase {
public:
    explicit ViewProformaOrderInvoiceUseCase(std::shared_ptr<zt_data_source::OrderRepository> r)
        : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::ViewInvoiceResponse>> call(zt_core::ViewProformaInvoiceRequest request);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// Refunds are booked per store: the path id is the session's store id.
class RefundOrderUseCase {
public:
    explicit RefundOrderUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::OrderRefundResponse>> call(zt_core::VoidOrderRequest request);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// A refund paid back waits in the outbox until the back office has it: the
// request is written as one "refund_order" task keyed by its refund order
// id ({"storeId", "request"}), which the outbox sends until it is booked.
// The outbox of the locator when none is given.
class EnqueueOfflineVoidOrderUseCase {
public:
    explicit EnqueueOfflineVoidOrderUseCase(std::shared_ptr<zt_database::SyncOutboxDao> outbox = nullptr)
        : outbox_(std::move(outbox)) {}
    QCoro::Task<void> call(zt_core::VoidOrderRequest request, qint64 storeId);

    static constexpr int kPriority = 110;  // after the orders it refunds

private:
    std::shared_ptr<zt_database::SyncOutboxDao> outbox_;
};

// A customer's unpaid sales (or sales orders), by phone number.
class UnpaidOrdersUseCase {
public:
    explicit UnpaidOrdersUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<UnpaidOrdersResponse>> call(QString mobile, bool isSalesOrder);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// Settles a customer's credit orders with the tenders just taken.
class CreditSettlementUseCase {
public:
    explicit CreditSettlementUseCase(std::shared_ptr<zt_data_source::CreditSaleRepository> r)
        : credit_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::CreditSettlementResponse>> getCreditSettlement(
        std::vector<zt_core::OrderPayment> payments, QStringList orderIds, qint64 customerAccountId,
        qint64 customerId, bool isSalesOrder);

    // The request as posted, from the session and the arguments; the amount
    // paid is the sum of the tenders.
    static zt_core::CreditSettlementRequest buildRequest(const std::vector<zt_core::OrderPayment>& payments,
                                                         const QStringList& orderIds, qint64 customerAccountId,
                                                         qint64 customerId);

private:
    std::shared_ptr<zt_data_source::CreditSaleRepository> credit_;
};

// Posts (or, for a pending payment, queues) a sale under the session's store.
class CreateOrderUseCase {
public:
    explicit CreateOrderUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::OrderResponse>> call(zt_core::CreateOrder order);
    // Keeps a paid sale that was not taken (held task and local rows), and
    // takes the held order it was billed from off hold in the same write;
    // returns that held order. A failure reaches the caller.
    QCoro::Task<std::optional<zt_core::HoldOrder>> keep(zt_core::CreateOrder order,
                                                        std::optional<QString> heldOrderId = std::nullopt);
    // Queues a paid sale before its post leaves (a held task, no local rows),
    // taking its held order off hold in the same write; returns that held
    // order. A failure reaches the caller.
    QCoro::Task<std::optional<zt_core::HoldOrder>> queue(zt_core::CreateOrder order,
                                                         std::optional<QString> heldOrderId = std::nullopt);
    // Withdraws a queued sale refused for good: its task goes, its held order comes back.
    QCoro::Task<void> withdraw(QString orderId, std::optional<zt_core::HoldOrder> heldOrder);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

// The receipt's print count: a reprint shows a count above 1.
class ReceiptPrintCountUseCase {
public:
    explicit ReceiptPrintCountUseCase(std::shared_ptr<zt_data_source::OrderRepository> r) : orders_(std::move(r)) {}
    // Stores count + 1 locally and, with "updatePrintCount" on and a store in
    // the session, starts the server's update without waiting for it.
    QCoro::Task<int> markPrinted(QString orderId, qint64 printedCount);
    // The larger of the count given and the stored one.
    QCoro::Task<qint64> getCurrentCount(qint64 knownCount, QString orderId);

private:
    std::shared_ptr<zt_data_source::OrderRepository> orders_;
};

}  // namespace rodi
