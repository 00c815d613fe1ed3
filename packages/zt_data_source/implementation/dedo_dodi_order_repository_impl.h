#pragma once

#include <functional>
#include <memory>
#include <set>
#include <tuple>

#include "zt_data_source/repository/dedo_dodi_order_repository.h"

namespace zt_core {
class AppPreference;
class ServiceLocator;
}  // namespace zt_core
namespace zt_database {
class KotDao;
class OrderDao;
class OrderItemDao;
class SyncOutboxDao;
class TableDao;
class VoidKotItemDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// The ticket voids the back office accepted whose local write has not
// succeeded yet, by (order, KOT number, sub-id, product, quantity). A retry
// of such a void is written locally without being reported a second time,
// also after a restart: each is kept in the database beside the write that
// failed, as a done outbox task of type "kot_void" (never sent, never
// counted as unsent). A void of another quantity of the same line is a void
// of its own and is reported. Every lookup builds a new repository, so one of
// these is shared through the locator. Without an outbox accessor (tests)
// they are kept in memory.
class AcceptedKotVoids {
public:
    using OutboxSource = std::function<std::shared_ptr<zt_database::SyncOutboxDao>()>;
    explicit AcceptedKotVoids(OutboxSource outbox = {}) : outbox_(std::move(outbox)) {}

    QCoro::Task<bool> contains(zt_core::VoidKotItemDTO item);
    QCoro::Task<void> add(zt_core::VoidKotItemDTO item);
    QCoro::Task<void> remove(zt_core::VoidKotItemDTO item);

    // The outbox key of a remembered void.
    static QString keyOf(const zt_core::VoidKotItemDTO& item);

private:
    OutboxSource outbox_;
    std::set<QString> keys_;
};

// What the repository works through. Each operation copies it before its
// first await, so an operation in flight keeps its client and accessors
// alive when the repository that started it is gone.
struct DedoDodiOrderParts {
    std::shared_ptr<zt_network::ApiService> api;
    std::shared_ptr<zt_core::AppPreference> preferences;
    std::shared_ptr<zt_database::TableDao> table;
    std::shared_ptr<zt_database::OrderDao> order;
    std::shared_ptr<zt_database::OrderItemDao> orderItem;
    std::shared_ptr<zt_database::KotDao> kot;
    std::shared_ptr<zt_database::VoidKotItemDao> voidItem;
    std::shared_ptr<AcceptedKotVoids> acceptedVoids;
};

// The reads, streams and ticket, void and bill writes are in
// dedo_dodi_order_repository_impl.cpp; split, close and reset in
// dedo_dodi_order_repository_split.cpp. Transaction work holds only
// statements: the one server call (the void report) is made before it.
class DedoDodiOrderRepositoryImpl : public DedoDodiOrderRepository {
public:
    // Without its AcceptedKotVoids the repository keeps one of its own.
    explicit DedoDodiOrderRepositoryImpl(DedoDodiOrderParts parts);

    QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> getOngoingOrders() override;
    StreamSubscription observeOngoingOrders(StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                                            StreamError onError = {}) override;
    QCoro::Task<std::vector<zt_core::OrderDTO>> getActiveOrdersByTableId(qint64 tableId) override;
    QCoro::Task<QHash<qint64, double>> getActiveOrderTotalsByTable() override;
    QCoro::Task<std::optional<zt_core::OrderDTO>> getActiveOrderByTableId(qint64 tableId) override;
    StreamSubscription watchActiveOrderByTableId(qint64 tableId, StreamData<std::optional<zt_core::OrderDTO>> onData,
                                                 StreamError onError = {}) override;
    QCoro::Task<std::optional<zt_core::OrderDTO>> getActiveOrderByOrderId(QString orderId) override;
    StreamSubscription observeOrderByOrderId(QString orderId, StreamData<std::optional<zt_core::OrderDTO>> onData,
                                             StreamError onError = {}) override;
    QCoro::Task<std::vector<zt_core::CartItem>> getItemsByOrderId(QString orderId) override;
    StreamSubscription observeItemsByOrderId(QString orderId, StreamData<std::vector<zt_core::CartItem>> onData,
                                             StreamError onError = {}) override;
    QCoro::Task<std::vector<zt_core::OrderItemDTO>> getOrderItemDTOsByKot(qint64 kotNumber, QString orderId) override;
    QCoro::Task<std::vector<zt_core::KotDTO>> getKotsByOrderId(QString orderId) override;
    QCoro::Task<void> moveKotToNumber(QString orderId, qint64 from, qint64 to) override;
    StreamSubscription observeKotsByOrderId(QString orderId, StreamData<std::vector<zt_core::KotDTO>> onData,
                                            StreamError onError = {}) override;
    QCoro::Task<std::vector<zt_core::KotDTO>> getPendingPrintKots() override;
    QCoro::Task<qint64> getLatestKotIdByOrderId(QString orderId) override;
    QCoro::Task<QString> getTableStatus(qint64 tableId) override;
    QCoro::Task<std::optional<QString>> getOrderRefId(QString orderId) override;

    QCoro::Task<qint64> printKot(zt_core::CreateKotCommand command) override;
    QCoro::Task<qint64> printTakeaway(zt_core::CreateKotCommand command) override;
    QCoro::Task<qint64> printQsrOrder(zt_core::CreateKotCommand command) override;
    QCoro::Task<int> updateKotPrintStatus(qint64 kotNumber, QString orderId, QString status) override;
    QCoro::Task<void> updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId,
                                                 QString status) override;
    QCoro::Task<int> updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId, qint64 productId,
                                               double price) override;
    QCoro::Task<void> voidKotItems(std::vector<zt_core::VoidKotItemDTO> items,
                                   std::optional<zt_core::AmountDetail> amountDetail = std::nullopt,
                                   bool syncToNetwork = true) override;
    QCoro::Task<zt_core::VoidKotDetailResponse> voidKotDetail(qint64 storeId,
                                                              zt_core::VoidKotDetailRequest request) override;
    QCoro::Task<int> updateAmounts(QString orderId, double discountAmount, double subTotal, double taxAmount,
                                   double totalAmount) override;
    QCoro::Task<int> updateAdjustmentDetails(std::optional<QString> chargesDetails,
                                             std::optional<QString> discountDetails, QString orderId) override;
    QCoro::Task<int> updateBillingPaxDetails(qint64 billingUserId, QString billingUserName, QString orderId,
                                             std::optional<qint64> paxSize) override;
    QCoro::Task<int> updateCustomerDetails(QString customerDetails, QString orderId) override;
    QCoro::Task<int> updateOrderRefId(QString orderId, std::optional<QString> orderRefId) override;
    QCoro::Task<int> updatePaymentStatus(QString orderId, std::optional<QString> orderRefId, QString status) override;
    QCoro::Task<void> printBill(qint64 tableId, double billAmount, BillDetails details = {}) override;
    QCoro::Task<void> printTakeawayBill(QString orderId, BillDetails details = {}) override;
    QCoro::Task<void> reOpenBill(qint64 tableId) override;

    QCoro::Task<void> splitBill(zt_core::SplitBillSaveRequest request) override;
    QCoro::Task<void> closeOrder(QString orderId, qint64 tableId) override;
    QCoro::Task<void> closeTakeawayOrder(QString orderId) override;
    QCoro::Task<void> resetTable(qint64 tableId) override;
    QCoro::Task<void> resetOrders(qint64 tableId) override;

    // The report of a list of voids under the signed-in user's name
    // ("user_name"), one item per void in list order.
    static zt_core::VoidKotDetailRequest buildVoidKotDetailRequest(const zt_core::AppPreference& preferences,
                                                                   const std::vector<zt_core::VoidKotItemDTO>& items);

private:
    using Parts = DedoDodiOrderParts;

    // Shared by every operation of the class.

    // Runs `work` as one transaction of the local database; fails with the
    // state error when no database is open. `work` holds statements only.
    static QCoro::Task<void> inTransaction(Parts p, std::function<QCoro::Task<void>()> work);
    // The order's lines, its row and its tickets, in that order (statements
    // for a transaction's work).
    static QCoro::Task<void> deleteOrderRows(Parts p, QString orderId);
    // The table "OPEN" with its running bill amount and start time cleared.
    static QCoro::Task<int> openTableRow(Parts p, qint64 tableId);

    // dedo_dodi_order_repository_impl.cpp
    // The three ticket saves put the number they stored into `storedNumber`.
    static QCoro::Task<void> printKotWork(Parts p, std::shared_ptr<const zt_core::CreateKotCommand> command,
                                          std::shared_ptr<qint64> storedNumber);
    // A take-away or quick-service ticket: the order row when it is new,
    // its lines (for a quick-service order only with a new order), the ticket.
    static QCoro::Task<qint64> storeTicket(Parts p, zt_core::CreateKotCommand command, bool linesOnlyWithNewOrder);
    static QCoro::Task<void> storeTicketWork(Parts p, std::shared_ptr<const zt_core::CreateKotCommand> command,
                                             bool linesOnlyWithNewOrder, std::shared_ptr<qint64> storedNumber);
    // The command as it can be stored: a ticket number the order holds
    // already becomes the order's highest + 1, on the ticket and on its lines.
    static QCoro::Task<std::shared_ptr<const zt_core::CreateKotCommand>> withFreeKotNumber(
        Parts p, std::shared_ptr<const zt_core::CreateKotCommand> command);
    static QCoro::Task<void> storeItemRows(Parts p, std::shared_ptr<const zt_core::CreateKotCommand> command);
    static QCoro::Task<void> writeVoidsWork(Parts p, std::shared_ptr<const std::vector<zt_core::VoidKotItemDTO>> items,
                                            std::optional<zt_core::AmountDetail> amountDetail);
    static QCoro::Task<void> printBillWork(Parts p, qint64 tableId, double billAmount,
                                           std::shared_ptr<const BillDetails> details);
    static QCoro::Task<void> reOpenBillWork(Parts p, qint64 tableId);

    Parts parts_;
};

// The repository's row of the registration list: a new repository at each
// lookup over the client, the preferences and the five accessors, and the
// one AcceptedKotVoids of the locator (registered here when none is).
void registerDedoDodiOrderRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
