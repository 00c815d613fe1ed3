#pragma once

#include <functional>
#include <memory>

#include "zt_data_source/repository/order_repository.h"

namespace zt_core {
class AppPreference;
struct OrderDTO;
struct OrderItemDTO;
struct OrderTransactionDTO;
class ServiceLocator;
}  // namespace zt_core
namespace zt_database {
class HoldOrderDao;
class OrderDao;
class OrderItemDao;
class OrderTransactionDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class OutboxQueue;

class OrderRepositoryImpl : public OrderRepository {
public:
    // Whether billing may go online now (the connection watcher's flag).
    using OnlineCheck = std::function<QCoro::Task<bool>()>;

    OrderRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                        std::shared_ptr<zt_database::HoldOrderDao> holdOrderDao,
                        std::shared_ptr<zt_core::AppPreference> preferences, std::shared_ptr<OutboxQueue> outbox,
                        OnlineCheck isOnline, std::shared_ptr<zt_database::OrderDao> orderDao,
                        std::shared_ptr<zt_database::OrderItemDao> orderItemDao,
                        std::shared_ptr<zt_database::OrderTransactionDao> orderTransactionDao);

    QCoro::Task<zt_core::OrderResponse> createOrder(QString storeId, zt_core::CreateOrder order) override;
    QCoro::Task<std::optional<zt_core::HoldOrder>> keepFailedOrder(QString storeId, zt_core::CreateOrder order,
                                                                   std::optional<QString> heldOrderId) override;
    QCoro::Task<std::optional<zt_core::HoldOrder>> queuePaidOrder(QString storeId, zt_core::CreateOrder order,
                                                                  std::optional<QString> heldOrderId) override;
    QCoro::Task<void> withdrawQueuedOrder(QString orderId, std::optional<zt_core::HoldOrder> heldOrder) override;
    QCoro::Task<qint64> holdOrder(zt_core::HoldOrder order) override;
    QCoro::Task<std::vector<zt_core::HoldOrder>> getHoldOrders() override;
    QCoro::Task<int> holdOrderCount() override;
    QCoro::Task<int> deleteHoldOrder(QString orderId) override;
    QCoro::Task<zt_core::OrderDetail> fetchOrderDetail(qint64 chainId, zt_core::OrderDetailRequest request) override;
    QCoro::Task<zt_core::OrderSummary> fetchOrderSummary(qint64 chainId, zt_core::OrderSummaryRequest request) override;
    QCoro::Task<zt_core::OrderSearchList> searchOrders(qint64 chainId, zt_core::OrderSearchRequest request) override;
    QCoro::Task<zt_core::ViewInvoiceResponse> getOrderInvoice(zt_core::ViewInvoiceRequest request) override;
    QCoro::Task<zt_core::ViewInvoiceResponse> getProformaOrderInvoice(zt_core::ViewProformaInvoiceRequest request) override;
    QCoro::Task<zt_core::OnlineOrdersResponseDTO> fetchOnlineOrders(qint64 chainId,
                                                                    zt_core::FetchOnlineOrdersRequest request) override;
    QCoro::Task<zt_core::FetchOnlineOrdersDetailResponseDto> fetchOnlineOrderDetail(
        qint64 chainId, zt_core::FetchOnlineOrderDetailRequest request) override;
    QCoro::Task<zt_core::UpdateOnlineOrderStatusResponse> updateOnlineOrderStatus(
        qint64 chainId, zt_core::OnlineOrderStatusRequest request) override;
    QCoro::Task<zt_core::CreditHistoryResponse> getUnpaidOrderHistory(qint64 chainId,
                                                                      zt_core::CreditHistoryRequest request) override;
    QCoro::Task<zt_core::CreditHistoryResponse> getUnpaidSalesOrders(qint64 chainId,
                                                                     zt_core::CreditHistoryRequest request) override;
    QCoro::Task<zt_core::OrderRefundResponse> refundOrder(QString storeId, zt_core::VoidOrderRequest request) override;
    QCoro::Task<int> updateNumReceiptPrints(QString orderId, qint64 count) override;
    QCoro::Task<qint64> getNumReceiptPrints(QString orderId) override;
    QCoro::Task<void> updatePrintCountOnServer(QString storeId, QString orderId, qint64 count) override;
    QCoro::Task<zt_core::LastOrderResponse> fetchLastOrder(QString storeId) override;
    void saveLastOrder(const zt_core::LastOrderResponse& lastOrder) override;

    // The local copies of a pending order, as createOrder writes them.
    static zt_core::OrderDTO pendingOrderRow(const zt_core::CreateOrder& order, const QString& now);
    // One row per product line; the line's index is its KOT sub-id, so lines
    // of one product with other modifiers stay apart.
    static std::vector<zt_core::OrderItemDTO> pendingItemRows(const zt_core::CreateOrder& order, const QString& now);
    // Stored with the order's payment status ("PENDING"), so unsettled
    // payments never count as takings before the recovery settles them.
    static std::vector<zt_core::OrderTransactionDTO> pendingPaymentRows(const zt_core::CreateOrder& order,
                                                                        const QString& now);

private:
    QCoro::Task<zt_core::OrderResponse> postPaidOrder(qint64 storeId, zt_core::CreateOrder order);
    QCoro::Task<zt_core::OrderResponse> keepPendingOrder(QString storeId, zt_core::CreateOrder order);
    QCoro::Task<int> writePendingRows(std::shared_ptr<const zt_core::CreateOrder> order);
    // The held task of a paid sale, with its local rows or without, and the
    // held order it consumed.
    QCoro::Task<std::optional<zt_core::HoldOrder>> writePaidOrderTask(QString storeId, zt_core::CreateOrder order,
                                                                      std::optional<QString> heldOrderId, bool withRows);

    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::HoldOrderDao> holdOrderDao_;
    std::shared_ptr<zt_core::AppPreference> preferences_;
    std::shared_ptr<OutboxQueue> outbox_;
    OnlineCheck isOnline_;
    std::shared_ptr<zt_database::OrderDao> orderDao_;
    std::shared_ptr<zt_database::OrderItemDao> orderItemDao_;
    std::shared_ptr<zt_database::OrderTransactionDao> orderTransactionDao_;
};

// The repository's row of the registration list: built at each lookup from
// the client, the accessors, the preferences, the outbox and the network
// guard the locator holds (a guard of its own when none is registered).
void registerOrderRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
