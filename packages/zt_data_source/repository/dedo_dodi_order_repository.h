#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/amount_detail.h"

namespace zt_core {
class CartItem;
struct CreateKotCommand;
struct KotDTO;
struct OngoingOrderDTO;
struct OrderDTO;
struct OrderItemDTO;
struct SplitBillSaveRequest;
struct VoidKotDetailRequest;
struct VoidKotDetailResponse;
struct VoidKotItemDTO;
}  // namespace zt_core

namespace zt_data_source {

// A live stream of the repository: results reach the callbacks it was made
// with, on the caller's thread, until the object is destroyed.
using StreamSubscription = std::unique_ptr<QObject>;
template <typename T>
using StreamData = std::function<void(const T&)>;
// A failed round of a stream; the stream stays open. Without one the
// failure is logged.
using StreamError = std::function<void(std::exception_ptr)>;

// What a printed bill also brings up to date on the order; each value is
// written only when given.
struct BillDetails {
    std::optional<zt_core::AmountDetail> amountDetail;
    std::optional<qint64> billingUserID;
    std::optional<QString> billingUserName;
    std::optional<QString> chargesDetails;
    std::optional<QString> discountDetails;
    std::optional<qint64> paxSize;
};

// The local store of the running restaurant orders: a table's order, a
// take-away or quick-service order, its lines and its kitchen tickets, kept
// while the order is open. Only a ticket void reaches the back office; the
// rest is local. An order is finished once its status is "COMPLETED",
// "CLOSED" or "ORST_DELIVERED"; reads by table or order id do not filter
// unless they say so. Missing rows give nothing or an empty list, never an
// error. The multi-table writes are one transaction each.
class DedoDodiOrderRepository {
public:
    virtual ~DedoDodiOrderRepository() = default;

    // --- reads and streams ---------------------------------------------------

    // The orders still running ("DELIVERED" counts as finished here too), each
    // with its table (a stand-in when the table is not stored: "Takeaway" /
    // "PREPARING" for table -1, "Unknown" / "EMPTY" otherwise) and its lines,
    // in storage order. Left out: an order without lines whose table id is
    // below 1, and a fully delivered order with a reference id, unless it is
    // a take-away or delivery order with voided lines.
    virtual QCoro::Task<std::vector<zt_core::OngoingOrderDTO>> getOngoingOrders() = 0;
    // The list now and after every change of the order, line and table
    // tables. A refresh never runs twice at once; changes that arrive while
    // one runs cause exactly one more.
    virtual StreamSubscription observeOngoingOrders(StreamData<std::vector<zt_core::OngoingOrderDTO>> onData,
                                                    StreamError onError = {}) = 0;

    virtual QCoro::Task<std::vector<zt_core::OrderDTO>> getActiveOrdersByTableId(qint64 tableId) = 0;
    // Each table's running amount: the "totalAmount" of the orders that
    // getActiveOrdersByTableId lists, added up, for all tables in one read.
    virtual QCoro::Task<QHash<qint64, double>> getActiveOrderTotalsByTable() = 0;
    // The table's first order whatever its status.
    virtual QCoro::Task<std::optional<zt_core::OrderDTO>> getActiveOrderByTableId(qint64 tableId) = 0;
    virtual StreamSubscription watchActiveOrderByTableId(qint64 tableId,
                                                         StreamData<std::optional<zt_core::OrderDTO>> onData,
                                                         StreamError onError = {}) = 0;
    virtual QCoro::Task<std::optional<zt_core::OrderDTO>> getActiveOrderByOrderId(QString orderId) = 0;
    virtual StreamSubscription observeOrderByOrderId(QString orderId,
                                                     StreamData<std::optional<zt_core::OrderDTO>> onData,
                                                     StreamError onError = {}) = 0;
    // Cart lines rebuilt from the stored lines; a line whose JSON columns do
    // not read fails the call (or that round of the stream).
    virtual QCoro::Task<std::vector<zt_core::CartItem>> getItemsByOrderId(QString orderId) = 0;
    virtual StreamSubscription observeItemsByOrderId(QString orderId, StreamData<std::vector<zt_core::CartItem>> onData,
                                                     StreamError onError = {}) = 0;
    virtual QCoro::Task<std::vector<zt_core::OrderItemDTO>> getOrderItemDTOsByKot(qint64 kotNumber,
                                                                                   QString orderId) = 0;
    virtual QCoro::Task<std::vector<zt_core::KotDTO>> getKotsByOrderId(QString orderId) = 0;
    // The order's ticket `from`, its lines and voided lines renumbered `to`
    // in one transaction (two terminals that drew one number settle it so).
    virtual QCoro::Task<void> moveKotToNumber(QString orderId, qint64 from, qint64 to) = 0;
    // By ascending ticket number.
    virtual StreamSubscription observeKotsByOrderId(QString orderId, StreamData<std::vector<zt_core::KotDTO>> onData,
                                                    StreamError onError = {}) = 0;
    // Every ticket whose print status is "PENDING".
    virtual QCoro::Task<std::vector<zt_core::KotDTO>> getPendingPrintKots() = 0;
    // Fails (the accessor's error) for an order without tickets.
    virtual QCoro::Task<qint64> getLatestKotIdByOrderId(QString orderId) = 0;
    // "OPEN" for a table that is not stored.
    virtual QCoro::Task<QString> getTableStatus(qint64 tableId) = 0;
    virtual QCoro::Task<std::optional<QString>> getOrderRefId(QString orderId) = 0;

    // --- tickets, voids and bills ------------------------------------------

    // A table's ticket: the first ticket of a table that is not running
    // opens it ("ORDER_RUNNING", started now) with the command's order row;
    // the command's order, when it is stored and the table runs, takes the
    // command's billing user and pax, then its adjustments and amounts. A
    // ticket of an order the table does not hold yet (another terminal
    // seated the free table at the same time) is stored as its own order,
    // its row from the command, and leaves the table's other order alone.
    // The ticket and its lines are stored (a line of quantity 0 or less
    // removes its stored line). One transaction.
    // Each of the three ticket saves answers the ticket number it stored: a
    // number the order holds already (another terminal's ticket, stored
    // since the number was read) becomes the order's highest + 1, the
    // ticket's lines with it. A ticket received from another terminal is
    // therefore checked for before it is saved through these.
    virtual QCoro::Task<qint64> printKot(zt_core::CreateKotCommand command) = 0;
    // The order row when it is new, the ticket and its lines. One transaction.
    virtual QCoro::Task<qint64> printTakeaway(zt_core::CreateKotCommand command) = 0;
    // A new order with its lines, then the ticket; an existing order gets
    // the ticket only. One transaction.
    virtual QCoro::Task<qint64> printQsrOrder(zt_core::CreateKotCommand command) = 0;
    virtual QCoro::Task<int> updateKotPrintStatus(qint64 kotNumber, QString orderId, QString status) = 0;
    // The line's status, then the ticket's: delivered when every line of the
    // ticket is "DELIVERED", prepared when every line is "PREPARED" or
    // "DELIVERED", preparing otherwise. A ticket without lines keeps its
    // status; a change that matched no line is told on the developer console.
    virtual QCoro::Task<void> updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId,
                                                         QString status) = 0;
    virtual QCoro::Task<int> updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId, QString orderId,
                                                       qint64 productId, double price) = 0;
    // Reported to the back office first (unless `syncToNetwork` is false,
    // as for a void another terminal made), then written in one
    // transaction: the void rows, the lowered or deleted lines and, with
    // `amountDetail`, the amounts of every order named. A failed report
    // stores nothing. A void the back office accepted whose local write then
    // failed is not reported again when it is retried.
    virtual QCoro::Task<void> voidKotItems(std::vector<zt_core::VoidKotItemDTO> items,
                                           std::optional<zt_core::AmountDetail> amountDetail = std::nullopt,
                                           bool syncToNetwork = true) = 0;
    // The call's answer; a rejected or failed call throws its ErrorResponse.
    virtual QCoro::Task<zt_core::VoidKotDetailResponse> voidKotDetail(qint64 storeId,
                                                                      zt_core::VoidKotDetailRequest request) = 0;
    virtual QCoro::Task<int> updateAmounts(QString orderId, double discountAmount, double subTotal, double taxAmount,
                                           double totalAmount) = 0;
    // A missing text clears its column.
    virtual QCoro::Task<int> updateAdjustmentDetails(std::optional<QString> chargesDetails,
                                                     std::optional<QString> discountDetails, QString orderId) = 0;
    virtual QCoro::Task<int> updateBillingPaxDetails(qint64 billingUserId, QString billingUserName, QString orderId,
                                                     std::optional<qint64> paxSize) = 0;
    virtual QCoro::Task<int> updateCustomerDetails(QString customerDetails, QString orderId) = 0;
    virtual QCoro::Task<int> updateOrderRefId(QString orderId, std::optional<QString> orderRefId) = 0;
    // Without a reference id the stored one stays.
    virtual QCoro::Task<int> updatePaymentStatus(QString orderId, std::optional<QString> orderRefId,
                                                 QString status) = 0;
    // The table and all its orders "BILL_PRINTED" with the bill amount as the
    // running amount; with amounts or adjustments given, the table's first
    // order takes them (and the billing user and pax given). One transaction.
    virtual QCoro::Task<void> printBill(qint64 tableId, double billAmount, BillDetails details = {}) = 0;
    // The order "BILL_PRINTED" with what is given.
    virtual QCoro::Task<void> printTakeawayBill(QString orderId, BillDetails details = {}) = 0;
    // The table and all its orders back to "ORDER_RUNNING". One transaction.
    virtual QCoro::Task<void> reOpenBill(qint64 tableId) = 0;

    // --- split, close and reset ----------------------------------------------

    // The chosen quantities moved into new orders on the same table, all
    // "BILL_PRINTED". One transaction: any failure ("Source order not
    // found", "KOT <number> not found for source order", "Split item not
    // found in source order", "Split quantity exceeds source quantity")
    // leaves everything as it was. Nothing without targets.
    virtual QCoro::Task<void> splitBill(zt_core::SplitBillSaveRequest request) = 0;
    // The order's lines, row and tickets deleted; the table opened again
    // when no order is left on it. One transaction.
    virtual QCoro::Task<void> closeOrder(QString orderId, qint64 tableId) = 0;
    virtual QCoro::Task<void> closeTakeawayOrder(QString orderId) = 0;
    // Every order of the table deleted and the table opened again, its merge
    // undone, or, for a split child, the child removed.
    virtual QCoro::Task<void> resetTable(qint64 tableId) = 0;
    // Every order of the table deleted; the table row stays as it is.
    virtual QCoro::Task<void> resetOrders(qint64 tableId) = 0;
};

}  // namespace zt_data_source
