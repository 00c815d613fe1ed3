/*
 * Carries orders between the till, the local database and the back office. A new order either is
 * kept locally while its payment is pending or is posted online; a failed post or refund is first
 * checked with the back office before it is reported. Paid orders can also be written as outbox
 * tasks keyed by order id, and withdrawn again under the same key. Related local writes share one
 * transaction opened through the order DAO. Reads mostly await an API call and unwrap its reply,
 * and the last-order answer is turned into the counters and prefixes kept in the preferences.
 */
#include "zt_data_source/implementation/order_repository_impl.h"

#include <stdexcept>

#include "zt_core/json/json_parse.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/order/requests/credit_history_request.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/order_transaction_dto.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/requests/order_search_request.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/models/order/requests/update_print_count_request.h"
#include "zt_core/models/order/requests/view_invoice_request.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/models/order/stored/hold_order.h"
#include "zt_core/models/order/stored/order_detail_mapper.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/network/base_response.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/services/network_guard.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/utils/id_generator_helper.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/implementation/handlers/booked_order_lookup.h"
#include "zt_data_source/implementation/order_number_text.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_network/data/model/nothing.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

// Source name handed to the logger with the messages written by updatePrintCountOnServer and
// saveLastOrder.
const QString kRepositoryName = QStringLiteral("OrderRepositoryImpl");
// Thrown by postPaidOrder in place of the back office's own refusal, so that a caller matching the
// "already exists" wording does not take it for a plain duplicate id and save the sale again under
// a new one.
const char* const kKnownIdUncheckedText =
    "The back office already knows this order id and could not be asked whether it holds this sale. The sale is "
    "kept under its own id.";

// Store ids arrive as text but the API methods called with the result take an integer. "42" gives
// 42, and text that is no integer throws before the request is made. The callers are coroutines,
// so the exception reaches whoever awaits them.
qint64 pathId(const QString& text) {
    const std::optional<qint64> id = zt_core::parseIntegerText(text.toStdString());
    if (!id) throw std::invalid_argument("The store id is not a number: " + text.toStdString());
    return *id;
}

// A server id, or -1 when absent or not a number.
// A reply already in hand, as the awaitable getData reads.
template <typename T>
QCoro::Task<zt_core::BaseResponse<T>> readyReply(zt_core::BaseResponse<T> reply) {
    // getData takes a task, but postPaidOrder and refundOrder have already awaited their reply in
    // order to inspect it. Wrapping it again lets their failures be reported by the same route as
    // the calls that hand their task straight to getData.
    co_return reply;
}

// Unlike pathId this does not throw: pendingOrderRow uses it for the billing user, and an odd or
// absent server id must not stop a sale from being stored. "17" gives 17, while "abc" and no value
// both give -1.
qint64 idOrMinusOne(const std::optional<QString>& text) {
    if (!text) return -1;
    return zt_core::parseIntegerText(text->toStdString()).value_or(-1);
}

}  // namespace

OrderRepositoryImpl::OrderRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                         std::shared_ptr<zt_database::HoldOrderDao> holdOrderDao,
                                         std::shared_ptr<zt_core::AppPreference> preferences,
                                         std::shared_ptr<OutboxQueue> outbox, OnlineCheck isOnline,
                                         std::shared_ptr<zt_database::OrderDao> orderDao,
                                         std::shared_ptr<zt_database::OrderItemDao> orderItemDao,
                                         std::shared_ptr<zt_database::OrderTransactionDao> orderTransactionDao)
    : api_(std::move(api)),
      holdOrderDao_(std::move(holdOrderDao)),
      preferences_(std::move(preferences)),
      outbox_(std::move(outbox)),
      isOnline_(std::move(isOnline)),
      orderDao_(std::move(orderDao)),
      orderItemDao_(std::move(orderItemDao)),
      orderTransactionDao_(std::move(orderTransactionDao)) {}

// Chooses the path by payment status, compared in upper case, so "pending" and "PENDING" are the
// same. A pending order is kept locally and needs no connection. Any other status needs one:
// offline it throws before anything is posted or stored, and a caller that wants the sale kept has
// to use keepFailedOrder or queuePaidOrder.
QCoro::Task<zt_core::OrderResponse> OrderRepositoryImpl::createOrder(QString storeId, zt_core::CreateOrder order) {
    if (order.paymentStatus.toUpper() == QLatin1String("PENDING")) {
        auto kept = keepPendingOrder(std::move(storeId), std::move(order));
        zt_core::OrderResponse answer = co_await std::move(kept);
        co_return answer;
    }
    auto check = isOnline_();
    const bool online = co_await std::move(check);
    if (!online) throw std::runtime_error("Online billing only: internet not available");
    // The store id is parsed only on this path, so text that is no number throws here with nothing
    // posted. The pending path keeps the id as text in its payload.
    auto posted = postPaidOrder(pathId(storeId), std::move(order));
    zt_core::OrderResponse answer = co_await std::move(posted);
    co_return answer;
}

// Posts the order once and settles what a failed reply means. The same sale found at the back
// office counts as success. An id refused as known whose lookup gave no result throws its own
// message. Whatever is left goes through getData with the original reply, so the caller sees the
// failure as the back office gave it.
QCoro::Task<zt_core::OrderResponse> OrderRepositoryImpl::postPaidOrder(qint64 storeId, zt_core::CreateOrder order) {
    // createOrder sends the order id as the idempotency key: the order's
    // numbers stay in the cart, so a retry posts the same id and the back
    // office answers it with the first booking.
    const auto api = api_;
    // The call goes through a local copy of the API pointer, held in the coroutine's frame. The
    // order is passed without being moved because its JSON is needed again below if the reply is a
    // failure.
    auto call = api->createOrder(storeId, order);
    zt_core::BaseResponse<zt_core::OrderResponse> reply = co_await std::move(call);
    // A reply marked as succeeded but carrying no data is checked too, because it holds no booking
    // to hand to the cashier.
    if (!reply.succeeded || !reply.data) {
        // Before a refusal or a lost answer reaches the cashier as a failure,
        // the back office is asked for the order: one it booked (its answer
        // lost, or its id refused as known) is the cashier's saved sale. A
        // different sale under the id fails as the refusal said, so the
        // saving flow's retry with a new id still applies.
        const zt_core::Json body = order.toJson();
        // The lookup compares against the same JSON form of the order that is used to build the
        // answer afterwards. It has to run before the reply is moved into readyReply, since the
        // refusal text is still read from that reply.
        auto looking = lookUpBookedOrder(api, body);
        const BookedOrder booked = co_await std::move(looking);
        // The answer is built from the booking that was found and the order's own body, because
        // the failed reply has nothing usable in it.
        if (booked.match == BookedOrder::Match::sameSale) co_return bookedOrderAnswer(booked, body);
        // A known id whose booking could not be looked up may be this very
        // sale: a new id would book it twice, so the refusal is not passed
        // on as a known id.
        const QString refusal = reply.errorResponse ? reply.errorResponse->message : QString();
        // Both texts are matched whole and with case, so a refusal worded differently is treated
        // as an ordinary failure and passed on unchanged. A lost answer without an error response
        // leaves the text empty and matches neither.
        const bool knownId = refusal == QLatin1String("Order ID already exists in store-level table") ||
                             refusal == QLatin1String("Order ID already exists in chain-level table");
        if (knownId && booked.match == BookedOrder::Match::unknown) throw std::runtime_error(kKnownIdUncheckedText);
    }
    auto data = zt_core::getData<zt_core::OrderResponse>(readyReply(std::move(reply)));
    zt_core::OrderResponse answer = co_await std::move(data);
    co_return answer;
}

// For a sale that must also show up among the local orders: besides the outbox task it writes the
// order, item and payment rows, all in one transaction. The result is the held bill that the sale
// replaced, or none.
QCoro::Task<std::optional<zt_core::HoldOrder>> OrderRepositoryImpl::keepFailedOrder(
    QString storeId, zt_core::CreateOrder order, std::optional<QString> heldOrderId) {
    return writePaidOrderTask(std::move(storeId), std::move(order), std::move(heldOrderId), true);
}

// Writes the outbox task and consumes the held bill just as keepFailedOrder does, but leaves the
// order, item and payment tables alone.
QCoro::Task<std::optional<zt_core::HoldOrder>> OrderRepositoryImpl::queuePaidOrder(
    QString storeId, zt_core::CreateOrder order, std::optional<QString> heldOrderId) {
    return writePaidOrderTask(std::move(storeId), std::move(order), std::move(heldOrderId), false);
}

// Shared body of keepFailedOrder and queuePaidOrder. It holds the order's key in the outbox, then
// writes the task, the optional rows and the removal of the held bill in one transaction, so that
// a bill is not left both held and queued, nor lost from both. It does not release the key itself;
// withdrawQueuedOrder does that for an order taken back.
QCoro::Task<std::optional<zt_core::HoldOrder>> OrderRepositoryImpl::writePaidOrderTask(
    QString storeId, zt_core::CreateOrder order, std::optional<QString> heldOrderId, bool withRows) {
    // The type and priority the outbox engine gives its order tasks.
    constexpr int kOrderTaskPriority = 100;
    zt_core::Json payload = order.toJson();
    payload["storeId"] = storeId;
    // The payload and the key are taken before the order is moved into the shared pointer below;
    // read after that move, the id could be empty.
    const QString key = order.orderID;
    // The hold is awaited before the task row exists. Taken after the write, there would be a
    // moment in which the task is in the table with its key not held.
    auto holding = outbox_->hold(key);
    co_await std::move(holding);
    auto shared = std::make_shared<const zt_core::CreateOrder>(std::move(order));
    // Both DAOs are built on the order DAO's database instead of using holdOrderDao_, so that
    // their writes belong to the transaction opened through orderDao_ below.
    const auto tasks = zt_database::SyncOutboxDao::forDatabase(orderDao_->sharedDatabase());
    const auto held = std::make_shared<zt_database::HoldOrderDao>(orderDao_->sharedDatabase());
    // The transaction body returns an int, so the held bill it removes comes out through this
    // shared optional. It stays empty when no held id was given, when the id is empty, or when no
    // row has that id.
    auto consumed = std::make_shared<std::optional<zt_core::HoldOrder>>();
    std::function<QCoro::Task<int>()> work = [this, shared, tasks, key, payload, held, heldOrderId, consumed,
                                              withRows]() -> QCoro::Task<int> {
        if (withRows) {
            auto rows = writePendingRows(shared);
            co_await std::move(rows);
        }
        auto task = tasks->upsertTask(QStringLiteral("order"), key, payload, kOrderTaskPriority, false);
        co_await std::move(task);
        if (heldOrderId && !heldOrderId->isEmpty()) {
            auto reading = held->getById(*heldOrderId);
            const std::optional<zt_database::HoldOrders> row = co_await std::move(reading);
            // The bill is read back into an object before its row is deleted, because the caller
            // needs it to restore the bill if the sale is withdrawn. A missing row is no error:
            // the sale is queued all the same.
            if (row) {
                *consumed = zt_core::HoldOrder::fromJson(zt_core::parseJsonText(row->orderJson.toStdString()));
                auto removal = held->deleteById(*heldOrderId);
                co_await std::move(removal);
            }
        }
        co_return 0;
    };
    auto written = orderDao_->attachedDatabase().transaction<int>(std::move(work));
    co_await std::move(written);
    co_return *consumed;
}

// Undoes the queuing of a paid order: the task is deleted by its order id and, when a held bill is
// passed, that bill is stored again. Both happen in one transaction, so the bill does not come
// back while the sale is still queued. Order, item and payment rows are not touched here.
QCoro::Task<void> OrderRepositoryImpl::withdrawQueuedOrder(QString orderId, std::optional<zt_core::HoldOrder> heldOrder) {
    const auto tasks = zt_database::SyncOutboxDao::forDatabase(orderDao_->sharedDatabase());
    const auto held = std::make_shared<zt_database::HoldOrderDao>(orderDao_->sharedDatabase());
    std::function<QCoro::Task<int>()> work = [tasks, held, orderId, heldOrder]() -> QCoro::Task<int> {
        auto removal = tasks->deleteByIdempotencyKey(orderId);
        co_await std::move(removal);
        if (heldOrder) {
            auto putBack = held->insertDto(*heldOrder);
            co_await std::move(putBack);
        }
        co_return 0;
    };
    auto written = orderDao_->attachedDatabase().transaction<int>(std::move(work));
    co_await std::move(written);
    // Reached only after the transaction has completed. If it throws, the key stays held, so a
    // task that may still be in the table is not released. Releasing earlier would free the key
    // while its task still exists.
    outbox_->release(orderId);
}

// Keeps an order whose payment is not settled yet: first the outbox task, then the local rows,
// then an answer built on the spot from the order itself. The store id is added to the payload
// because the order's own JSON is built without being given it.
QCoro::Task<zt_core::OrderResponse> OrderRepositoryImpl::keepPendingOrder(QString storeId, zt_core::CreateOrder order) {
    zt_core::Json payload = order.toJson();
    payload["storeId"] = storeId;
    // Queued first and as synced: nothing is sent until the payment recovery
    // settles it, and the task exists before any local row does.
    auto queued = outbox_->enqueue(order.orderID, true, std::move(payload));
    co_await std::move(queued);

    // Moved only now, since the payload and the id for the outbox were read from it above. The
    // shared pointer keeps the order alive while the rows are written and still serves the answer
    // below.
    auto shared = std::make_shared<const zt_core::CreateOrder>(std::move(order));
    std::function<QCoro::Task<int>()> work = [this, shared]() { return writePendingRows(shared); };
    auto written = orderDao_->attachedDatabase().transaction<int>(std::move(work));
    co_await std::move(written);

    const zt_core::CreateOrder& o = *shared;
    zt_core::OfflineSavedOrder saved;
    saved.orderId = o.orderID;
    saved.posDate = o.posDate;
    saved.billSettledTimeLocal = o.billSettledTimeLocal;
    saved.timezone = o.timezone;
    saved.invoiceNumber = o.invoiceNumber;
    saved.billingUsername = o.billingUsername;
    saved.orderCreationTimeLocal = o.orderCreationTimeLocal;
    // These four amounts come from the same calculations pendingOrderRow uses, so the answer shown
    // to the cashier and the stored row agree.
    saved.netBill = o.amountDetail.netBill();
    saved.discountTotal = o.amountDetail.totalDiscount();
    saved.taxes = o.amountDetail.totalTax();
    saved.total = o.amountDetail.total();
    co_return zt_core::OrderResponse::offlineSaved(saved);
}

// Runs inside a transaction opened by the caller, keepPendingOrder or writePaidOrderTask, and
// opens none itself; called alone, a failure halfway could leave an order without its lines or
// payments. The order comes as a shared pointer held by value, so it outlives each suspension
// here.
QCoro::Task<int> OrderRepositoryImpl::writePendingRows(std::shared_ptr<const zt_core::CreateOrder> order) {
    // Read once, so that the order, its lines and its payments carry the same time stamp.
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    auto orderRow = orderDao_->insertDto(pendingOrderRow(*order, now));
    co_await std::move(orderRow);
    auto items = orderItemDao_->insertFromNetwork(pendingItemRows(*order, now));
    co_await std::move(items);
    // The order row is replaced and the lines upserted; the payment rows
    // have no key of their own, so a re-save replaces them here too.
    auto clearing = orderTransactionDao_->deleteByOrderId(order->orderID);
    co_await std::move(clearing);
    auto payments = orderTransactionDao_->insertFromNetwork(pendingPaymentRows(*order, now));
    co_await std::move(payments);
    co_return 0;
}

// Builds the local order row without touching the database. The status is stored as delivered
// whatever the payment state; whether the order is paid shows only in paymentStatus, which is
// copied as given. An order without a table gets table id -1.
zt_core::OrderDTO OrderRepositoryImpl::pendingOrderRow(const zt_core::CreateOrder& order, const QString& now) {
    zt_core::OrderDTO row;
    row.orderID = order.orderID;
    row.orderRefID = order.invoiceNumber;
    row.tableID = order.tableID.value_or(-1);
    row.tableName = order.tableName;
    row.orderType = order.orderType;
    row.orderStatus = QStringLiteral("ORST_DELIVERED");
    // Customers are stored as one JSON array in a text column. An order with a customer list that
    // is empty stores "[]", while an order with no list leaves the column at its default.
    if (order.customers) {
        zt_core::Json customers = zt_core::Json::array();
        for (const zt_core::OrderCustomer& c : *order.customers) customers.push_back(c.toJson());
        row.customerDetails = QString::fromStdString(customers.dump());
    }
    row.discountDetails = order.discountDetails;
    row.chargesDetails = order.chargesDetails;
    row.subTotal = order.amountDetail.netBill();
    row.taxAmount = order.amountDetail.totalTax();
    row.discountAmount = order.amountDetail.totalDiscount();
    row.totalAmount = order.amountDetail.total();
    row.paymentStatus = order.paymentStatus;
    row.createdBy = order.serverName;
    row.creationTimeLocal = order.orderCreationTimeLocal;
    row.updatedAt = now;
    row.paxSize = order.paxSize;
    row.invoiceNumber = order.invoiceNumber;
    row.numReceiptPrints = 1;
    row.billingUserId = idOrMinusOne(order.serverID);
    row.billingUserName = order.billingUsername;
    return row;
}

// Builds one row per order line, in the order of the list. Lines are not merged, so a product
// entered twice gives two rows.
std::vector<zt_core::OrderItemDTO> OrderRepositoryImpl::pendingItemRows(const zt_core::CreateOrder& order,
                                                                       const QString& now) {
    std::vector<zt_core::OrderItemDTO> rows;
    rows.reserve(order.productsList.size());
    qint64 index = 0;
    for (const zt_core::NewOrderItem& line : order.productsList) {
        zt_core::OrderItemDTO row;
        row.orderID = order.orderID;
        row.kotNumber = line.kotNumber.value_or(-1);
        // Counts the lines from 0 over the whole order, so three lines get 0, 1 and 2 even when
        // they have different kitchen ticket numbers. Saving the same list again gives each line
        // the same number, which depends on the list keeping its order.
        row.kotSubId = index++;
        row.productID = line.productID;
        row.productName = line.productName;
        row.qty = line.quantity;
        row.voidQty = 0;
        row.price = line.productActualPrice;
        row.actualPrice = line.productActualPrice;
        row.soldInValue = line.soldInValue;
        row.taxIDs = line.taxIdsJson;
        row.chargeIDs = line.chargeIdsJson;
        row.batchVariantID = line.batchVariantID;
        row.priceIncludesTaxes = line.priceIncludesTaxes;
        row.allowVariablePricing = false;
        // Default for a line without reporting data; the block below replaces it when there is
        // some.
        row.soldIn = 0;
        if (const std::optional<zt_core::ReportingData>& data = line.reportingData) {
            row.mrp = data->mrp;
            // Empty text is read as "0" and text that is no integer also ends as 0, so "3" gives 3
            // while "" and "kg" both give 0. A bad value does not stop the order from being
            // stored.
            const QString soldIn = data->soldIn.isEmpty() ? QStringLiteral("0") : data->soldIn;
            row.soldIn = zt_core::parseIntegerText(soldIn.toStdString()).value_or(0);
            row.unit = data->displayUnitName.value_or(QString());
            row.baseUnit = data->displayUnitName;
            row.categoryID = data->categoryID;
            row.subCategoryID = data->subCategoryID;
            row.incomeHead = data->incomeHead;
            row.manufacturerID = data->manufacturerID;
            row.brandID = data->brandID;
        }
        row.itemStatus = QStringLiteral("NEW");
        row.createdBy = order.serverName;
        row.creationDateLocal = now;
        row.updatedAt = now;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Builds one row per payment, so a bill of 500 split into 300 in cash and 200 by card gives two
// rows with the same order id. They carry no key of their own, which is why writePendingRows
// deletes the order's earlier payments before inserting these.
std::vector<zt_core::OrderTransactionDTO> OrderRepositoryImpl::pendingPaymentRows(const zt_core::CreateOrder& order,
                                                                                 const QString& now) {
    std::vector<zt_core::OrderTransactionDTO> rows;
    rows.reserve(order.paymentList.size());
    for (const zt_core::OrderPayment& p : order.paymentList) {
        zt_core::OrderTransactionDTO row;
        row.orderID = order.orderID;
        row.accountId = p.accountId;
        row.accountName = p.accountName;
        row.accountType = p.accountType;
        row.amount = p.amount;
        row.shortAmount = p.shortAmount;
        row.referenceID = p.referenceId;
        row.uniqueReferenceID = p.uniqueReferenceID;
        row.transactionID = p.transactionID;
        row.paymentType = p.paymentType;
        row.paymentName = p.paymentName;
        row.cardType = p.cardType;
        row.cardHolderName = p.cardHolderName;
        row.expDate = p.expDate;
        row.lastFourDigits = p.lastFourDigits;
        row.bankRRN = p.bankRRN;
        row.manualEntry = p.manualEntry;
        row.creditNoteID = p.creditNoteID;
        row.paymentSubID = p.paymentSubID;
        row.loyaltyName = p.loyaltyName;
        row.partyName = p.partyName;
        row.paymentTerminal = p.paymentTerminal;
        // A payment's own business date wins and the order's date fills in when it has none. The
        // fallback is wrapped in an optional so that both branches have the same type.
        row.posDate = p.posDate ? p.posDate : std::optional<QString>(order.posDate);
        row.pinVerified = false;
        row.signatureRequired = false;
        // Stored in upper case, whereas the order row keeps the status as it was written:
        // "Pending" becomes "PENDING" here and stays "Pending" there. A comparison between the two
        // tables has to allow for that.
        row.paymentStatus = order.paymentStatus.toUpper();
        row.creationDateLocal = now;
        row.creationDateUTC = now;
        row.updatedAt = now;
        rows.push_back(std::move(row));
    }
    return rows;
}

QCoro::Task<qint64> OrderRepositoryImpl::holdOrder(zt_core::HoldOrder order) {
    auto write = holdOrderDao_->insertDto(std::move(order));
    const qint64 id = co_await std::move(write);
    co_return id;
}

// Each held bill is kept whole as JSON text in its row and rebuilt from it here, in the order the
// DAO returns the rows. No rows give an empty list.
QCoro::Task<std::vector<zt_core::HoldOrder>> OrderRepositoryImpl::getHoldOrders() {
    auto read = holdOrderDao_->getAll();
    const std::vector<zt_database::HoldOrders> rows = co_await std::move(read);
    std::vector<zt_core::HoldOrder> out;
    out.reserve(rows.size());
    for (const zt_database::HoldOrders& row : rows) {
        out.push_back(zt_core::HoldOrder::fromJson(zt_core::parseJsonText(row.orderJson.toStdString())));
    }
    co_return out;
}

QCoro::Task<int> OrderRepositoryImpl::holdOrderCount() {
    auto count = holdOrderDao_->getHoldOrderCount();
    const int n = co_await std::move(count);
    co_return n;
}

QCoro::Task<int> OrderRepositoryImpl::deleteHoldOrder(QString orderId) {
    auto removal = holdOrderDao_->deleteById(std::move(orderId));
    const int n = co_await std::move(removal);
    co_return n;
}

// The task is passed to getData without being awaited first; getData awaits it and unwraps the
// reply. The wire model is then mapped to the domain model, a step fetchOrderSummary and
// searchOrders share but the invoice and online order calls do not need.
QCoro::Task<zt_core::OrderDetail> OrderRepositoryImpl::fetchOrderDetail(qint64 chainId,
                                                                       zt_core::OrderDetailRequest request) {
    auto call = api_->fetchOrderDetail(chainId, request);
    auto data = zt_core::getData<zt_core::OrderDetailResponse>(std::move(call));
    const zt_core::OrderDetailResponse answer = co_await std::move(data);
    co_return zt_core::OrderDetailMapper::toDomain(answer);
}

QCoro::Task<zt_core::OrderSummary> OrderRepositoryImpl::fetchOrderSummary(qint64 chainId,
                                                                         zt_core::OrderSummaryRequest request) {
    auto call = api_->fetchOrderSummary(chainId, request);
    auto data = zt_core::getData<zt_core::OrderSummaryResponse>(std::move(call));
    const zt_core::OrderSummaryResponse answer = co_await std::move(data);
    co_return zt_core::OrderSummaryMapper::toDomain(answer);
}

QCoro::Task<zt_core::OrderSearchList> OrderRepositoryImpl::searchOrders(qint64 chainId,
                                                                       zt_core::OrderSearchRequest request) {
    auto call = api_->searchOrders(chainId, request);
    auto data = zt_core::getData<zt_core::OrderSearchResponse>(std::move(call));
    const zt_core::OrderSearchResponse answer = co_await std::move(data);
    co_return zt_core::OrderSearchMapper::toDomain(answer);
}

QCoro::Task<zt_core::ViewInvoiceResponse> OrderRepositoryImpl::getOrderInvoice(zt_core::ViewInvoiceRequest request) {
    auto call = api_->getOrderInvoice(request);
    auto data = zt_core::getData<zt_core::ViewInvoiceResponse>(std::move(call));
    zt_core::ViewInvoiceResponse answer = co_await std::move(data);
    co_return answer;
}

// serverData takes the API method as a member pointer with its arguments and returns the task
// itself, so this method is no coroutine. The online order and unpaid order calls below work the
// same way.
QCoro::Task<zt_core::ViewInvoiceResponse> OrderRepositoryImpl::getProformaOrderInvoice(
    zt_core::ViewProformaInvoiceRequest request) {
    return serverData(api_, &zt_network::ApiService::getProformaOrderInvoice, std::move(request));
}

QCoro::Task<zt_core::OnlineOrdersResponseDTO> OrderRepositoryImpl::fetchOnlineOrders(
    qint64 chainId, zt_core::FetchOnlineOrdersRequest request) {
    return serverData(api_, &zt_network::ApiService::fetchOnlineOrders, chainId, std::move(request));
}

QCoro::Task<zt_core::FetchOnlineOrdersDetailResponseDto> OrderRepositoryImpl::fetchOnlineOrderDetail(
    qint64 chainId, zt_core::FetchOnlineOrderDetailRequest request) {
    return serverData(api_, &zt_network::ApiService::fetchOnlineOrderDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::UpdateOnlineOrderStatusResponse> OrderRepositoryImpl::updateOnlineOrderStatus(
    qint64 chainId, zt_core::OnlineOrderStatusRequest request) {
    return serverData(api_, &zt_network::ApiService::updateOnlineOrderStatus, chainId, std::move(request));
}

QCoro::Task<zt_core::CreditHistoryResponse> OrderRepositoryImpl::getUnpaidOrderHistory(
    qint64 chainId, zt_core::CreditHistoryRequest request) {
    return serverData(api_, &zt_network::ApiService::getCreditInvoiceHistory, chainId, std::move(request));
}

QCoro::Task<zt_core::CreditHistoryResponse> OrderRepositoryImpl::getUnpaidSalesOrders(
    qint64 chainId, zt_core::CreditHistoryRequest request) {
    return serverData(api_, &zt_network::ApiService::getUnpaidSalesOrders, chainId, std::move(request));
}

// Posts the refund and, when it fails, asks the back office whether it was booked after all. A
// booked refund is answered as a success, an id refused as existing whose owner could not be
// checked throws with an added note, and any other failure is reported as it came. A bad store id
// throws before anything is posted.
QCoro::Task<zt_core::OrderRefundResponse> OrderRepositoryImpl::refundOrder(QString storeId,
                                                                          zt_core::VoidOrderRequest request) {
    const auto api = api_;
    const auto preferences = preferences_;
    auto call = api->voidOrder(pathId(storeId), request);
    zt_core::BaseResponse<zt_core::OrderRefundResponse> reply = co_await std::move(call);
    // The lookup needs the chain id from the preferences, so without preferences it is skipped and
    // the failure is reported directly. A chain id that is not stored is passed as 0.
    if (!reply.succeeded && preferences) {
        // A refund booked before its answer was lost is done: it is looked up
        // before the failure is reported, so the cashier does not refund twice.
        auto looking = lookUpRefund(api, preferences->getInt(QStringLiteral("chain_id")).value_or(0),
                                    request.toJson());
        const RefundLookup found = co_await std::move(looking);
        if (found == RefundLookup::booked) {
            // The failed reply has no refund data, so a success answer is put together from the
            // request: its order id and its invoice number, the other fields being left to
            // fromJson.
            co_return zt_core::OrderRefundResponse::fromJson(
                zt_core::Json{{"orderUpdationReport", {{"status", "SUCCESS"}, {"orderId", request.orderID}}},
                              {"invoiceNumber", request.invoiceNumber}});
        }
        const QString message = reply.errorResponse ? reply.errorResponse->message : QString();
        // The refusal is searched for in lower case and as a part of the message, so extra words
        // or other capitals around it still match. Only an undecided lookup gets here with the
        // added note; a definite result leaves the original refusal in place.
        if (found == RefundLookup::unknown && message.toLower().contains(QLatin1String("refund order id already exist"))) {
            throw std::runtime_error(message.toStdString() + kRefundOwnerUnchecked);
        }
    }
    auto data = zt_core::getData<zt_core::OrderRefundResponse>(readyReply(std::move(reply)));
    zt_core::OrderRefundResponse answer = co_await std::move(data);
    co_return answer;
}

QCoro::Task<int> OrderRepositoryImpl::updateNumReceiptPrints(QString orderId, qint64 count) {
    auto update = orderDao_->updateNumReceiptPrints(count, std::move(orderId));
    const int n = co_await std::move(update);
    co_return n;
}

QCoro::Task<qint64> OrderRepositoryImpl::getNumReceiptPrints(QString orderId) {
    auto read = orderDao_->getNumReceiptPrints(std::move(orderId));
    const qint64 n = co_await std::move(read);
    co_return n;
}

// Reports the print count without ever failing the caller for a standard exception: the store id
// is parsed inside the try block, so even a bad id is only logged. The reply is not passed through
// getData, so a refusal by the back office does not throw either and shows only as "false" in the
// log.
QCoro::Task<void> OrderRepositoryImpl::updatePrintCountOnServer(QString storeId, QString orderId, qint64 count) {
    zt_core::DevLog::write(QStringLiteral("[OrderRepositoryImpl] updatePrintCountOnServer: storeId=%1, orderId=%2, count=%3")
                               .arg(storeId, orderId)
                               .arg(count),
                           kRepositoryName);
    try {
        zt_core::UpdatePrintCountRequest request;
        request.orderID = orderId;
        request.numReceiptPrints = count;
        auto call = api_->updatePrintCount(pathId(storeId), request);
        const zt_core::BaseResponse<zt_network::Nothing> answer = co_await std::move(call);
        zt_core::DevLog::write(QStringLiteral("[OrderRepositoryImpl] updatePrintCountOnServer success. response status: %1")
                                   .arg(answer.succeeded ? QStringLiteral("true") : QStringLiteral("false")),
                               kRepositoryName);
    } catch (const std::exception& e) {
        zt_logging::LogEngine::instance().error(
            QStringLiteral("[OrderRepositoryImpl] updatePrintCountOnServer failed: %1").arg(QString::fromUtf8(e.what())),
            kRepositoryName, zt_core::Json::object(), QString::fromUtf8(e.what()));
    }
}

// Only fetches the answer; nothing is stored until it is given to saveLastOrder.
QCoro::Task<zt_core::LastOrderResponse> OrderRepositoryImpl::fetchLastOrder(QString storeId) {
    auto call = api_->fetchLastOrder(pathId(storeId));
    auto data = zt_core::getData<zt_core::LastOrderResponse>(std::move(call));
    zt_core::LastOrderResponse answer = co_await std::move(data);
    co_return answer;
}

// Turns the last-order answer into the preferences from which numbering goes on. Each counter is
// checked on its own, so one refused number does not keep the others from being stored. The
// preferences must be set, as they are used here without a check.
void OrderRepositoryImpl::saveLastOrder(const zt_core::LastOrderResponse& last) {
    zt_core::AppPreference& p = *preferences_;
    // A number past the largest counter would make the next number wrap (or,
    // read as 0, start again at numbers already used): it is refused and the
    // counter keeps what it holds.
    const auto putCounter = [&p](const QString& key, std::optional<qint64> value, const QString& answered) {
        // No value means refused, not zero: a real 0 arrives as an optional holding 0 and is
        // written. A refusal is logged with the answered text and the counter that stays.
        if (value) {
            p.putInt(key, *value);
            return;
        }
        zt_logging::LogEngine::instance().error(
            QStringLiteral("The back office's last order answer gives %1 a number past the largest counter (%2): "
                           "refused, the counter stays at %3")
                .arg(key, answered)
                .arg(p.getInt(key, 0).value_or(0)),
            kRepositoryName);
    };
    // For the numbers that already come as integers, this gives the same kind of result
    // counterFromText gives for texts: the number itself, or none when isUsableCounter rejects it.
    const auto number = [](qint64 n) {
        return zt_core::IDGeneratorHelper::isUsableCounter(n) ? std::optional<qint64>(n) : std::nullopt;
    };

    // An id such as "A-12-0045" stores 45 as the counter, while the full text is kept beside it
    // under lastOrderID.
    putCounter(QStringLiteral("lastOrderNumber"), counterFromText(last.orderID), last.orderID);
    p.putString(QStringLiteral("lastOrderID"), last.orderID);
    if (!last.invoiceNo.isEmpty()) {
        putCounter(QStringLiteral("lastInvoiceNumber"), counterFromText(last.invoiceNo), last.invoiceNo);
        p.putString(QStringLiteral("lastInvoiceID"), last.invoiceNo);
    } else {
        p.putInt(QStringLiteral("lastInvoiceNumber"), 0);
    }
    // Queue ids are read after the first dash, unlike the order and invoice ids: "Q-0042" gives
    // 42, but in "Q-12-7" the rest is "12-7", which is no integer, and the result is 0. An empty
    // id gives an optional holding 0, so the counter is reset, not refused.
    putCounter(QStringLiteral("lastQueueNumber"), last.queueNumber.isEmpty() ? 0 : counterFromText(last.queueNumber, true),
               last.queueNumber);
    putCounter(QStringLiteral("lastNCOrderID"), last.NCorderID.isEmpty() ? 0 : counterFromText(last.NCorderID),
               last.NCorderID);
    // Written before the refund id is examined on purpose of order: an id containing "NCREF"
    // writes the same key again further down, and the later value has to win.
    putCounter(QStringLiteral("lastNCRefundOrderID"), number(last.NCRefundOrderID),
               QString::number(last.NCRefundOrderID));

    // Starts as 0 and not as empty, so a refund id that is empty or yields no number resets the
    // counter. Only a number too large to count with leaves it empty and is refused by putCounter.
    std::optional<qint64> refund = 0;
    const QString& refundId = last.refundOrderID;
    if (refundId.contains(QLatin1Char('-'))) {
        refund = counterFromText(refundId);
    } else if (!refundId.isEmpty()) {
        // "NC12005" of device 12: the number follows the device id.
        const QString device = QString::number(last.deviceId);
        // The device id comes from this same answer, not from the preferences, which still hold
        // the earlier one until the end of this method. For "NC12005" and device 12 it is found at
        // position 2, leaving "005".
        const qsizetype at = refundId.indexOf(device);
        if (at >= 0) {
            const QString rest = refundId.mid(at + device.size());
            qsizetype digits = 0;
            while (digits < rest.size() && rest[digits].isDigit()) ++digits;
            // Only the leading digits are read, so "005" and "005X" both give 5. With no digit
            // after the device id the counter stays at the 0 set above.
            if (digits > 0) refund = counterFromText(rest.left(digits));
        }
    }
    putCounter(QStringLiteral("lastRefundOrderID"), refund, refundId);
    // Such an id numbers the non-chargeable refunds as well. If the number is refused, the value
    // stored from NCRefundOrderID above stays in place.
    if (refundId.contains(QLatin1String("NCREF"))) putCounter(QStringLiteral("lastNCRefundOrderID"), refund, refundId);

    putCounter(QStringLiteral("lastTransactionID"), number(last.transactionID), QString::number(last.transactionID));
    // The prefixes are stored as answered, without a check, so an empty one replaces the prefix
    // kept before.
    p.putString(QStringLiteral("customOrderPrefix"), last.customOrderPrefix);
    p.putString(QStringLiteral("customRefundOrderPrefix"), last.customRefundOrderPrefix);
    p.putString(QStringLiteral("refundCustomStoreOrderPrefix"), last.refundCustomStoreOrderPrefix);
    p.putString(QStringLiteral("ncCustomStoreOrderPrefix"), last.NCCustomStoreOrderPrefix);
    p.putString(QStringLiteral("ncRefundCustomStoreOrderPrefix"), last.NCRefundCustomStoreOrderPrefix);
    p.putString(QStringLiteral("rwiCustomStoreOrderPrefix"), last.RWICustomStoreOrderPrefix);
    p.putString(QStringLiteral("lastOrderTime"), last.lastOrderTime);
    p.putInt(QStringLiteral("deviceId"), last.deviceId);
    p.putInt(QStringLiteral("storeID"), last.storeID);
    p.putInt(QStringLiteral("oldStoreID"), last.oldStoreID);
}

// Registers how the repository is built. The services are looked up when the factory runs, not
// now, so they may be registered later but must be there by the first use. The factory keeps a
// reference to the locator, which therefore has to outlive it.
void registerOrderRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<OrderRepository>([&locator]() -> std::shared_ptr<OrderRepository> {
        // The network guard is the one optional service: when none is registered, a default one is
        // made for the repository being built.
        const std::shared_ptr<zt_core::NetworkGuard> guard = locator.isRegistered<zt_core::NetworkGuard>()
                                                                 ? locator.get<zt_core::NetworkGuard>()
                                                                 : std::make_shared<zt_core::NetworkGuard>();
        // The guard is captured by value, so the repository's online check keeps it alive after
        // the factory has returned.
        OrderRepositoryImpl::OnlineCheck online = [guard]() { return guard->checkOnline(); };
        return std::make_shared<OrderRepositoryImpl>(
            locator.get<zt_network::ApiService>(), locator.get<zt_database::HoldOrderDao>(),
            locator.get<zt_core::AppPreference>(), locator.get<OutboxQueue>(), std::move(online),
            locator.get<zt_database::OrderDao>(), locator.get<zt_database::OrderItemDao>(),
            locator.get<zt_database::OrderTransactionDao>());
    });
}

}  // namespace zt_data_source
