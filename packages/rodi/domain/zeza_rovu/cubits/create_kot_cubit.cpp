/*
 * Turns a cart into a stored kitchen ticket, or an order into a printed bill, and reports the
 * outcome as states. The three ticket methods first settle the order id and the next ticket
 * number, then build the order, the ticket and its lines into one command; `save` writes it and
 * emits it under the number storage answered. printBill finds the order, marks it, reads it again
 * and gives it a reference id if it has none. After an await the holder is checked before it is
 * touched again, because it may be destroyed meanwhile. The lookups emit their own errors, so the
 * ticket methods just stop when one fails.
 */
#include "rodi/domain/zeza_rovu/cubits/create_kot_cubit.h"

#include <algorithm>
#include <cmath>

#include <QPointer>
#include <QStringList>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_state.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/catalogue/modifier_order_item_dto.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

const QString kKotOrderRunning = QStringLiteral("ORDER_RUNNING");
const QString kKotPreparing = QStringLiteral("PREPARING");
const QString kOrderNotFound = QStringLiteral("Order Detail Not Found");

template <typename T>
std::shared_ptr<T> orLocated(std::shared_ptr<T> given) {
    return given ? std::move(given) : zt_core::CoreDependencyInjection::inject<T>();
}

// Null when the resource holds no result. The pointer goes into `r` and is valid only as long as
// `r` is. For a bool resource a stored false still gives a pointer, so this tells whether the call
// succeeded, not what it answered.
template <typename T>
const T* kotResult(const zt_core::Resource<T>& r) {
    const auto* ok = std::get_if<zt_core::Result<T>>(&r);
    return ok ? &ok->data : nullptr;
}

// To be called only after kotResult gave null: std::get throws std::bad_variant_access when the
// resource holds a result.
template <typename T>
QString kotFailure(const zt_core::Resource<T>& r) {
    return std::get<zt_core::Error<T>>(r).message;
}

QString jsonText(const zt_core::Json& json) { return QString::fromStdString(json.dump()); }

// The picked size is text: " 4 " gives 4, while a missing, blank or non-numeric text gives no size
// rather than 0.
std::optional<qint64> paxSizeOf(const std::optional<zt_core::TablePaxInfo>& pax) {
    if (!pax || !pax->selectedPaxSize) return std::nullopt;
    bool ok = false;
    const qint64 size = pax->selectedPaxSize->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(size) : std::nullopt;
}

// -1 stands for no usable user: nobody signed in, or an id that is not a number.
qint64 sessionUserId() {
    const std::optional<QString>& id = zt_auth::SessionManager::instance().userId();
    if (!id) return -1;
    bool ok = false;
    const qint64 value = id->trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

QString sessionUserName() { return zt_auth::SessionManager::instance().userName().value_or(QString()); }

// The table server when the pax info names one, else the signed-in user.
qint64 billingUserId(const std::optional<zt_core::TablePaxInfo>& pax) {
    if (pax && pax->tableServer) return pax->tableServer->userId;
    return sessionUserId();
}

QString billingUserName(const std::optional<zt_core::TablePaxInfo>& pax) {
    if (pax && pax->tableServer && !pax->tableServer->userName.isEmpty()) return pax->tableServer->userName;
    return sessionUserName();
}

// What all ticket orders have in common. Table, type, billing user and the discount and charge
// details are left for the callers to fill in before commandOf takes the order.
zt_core::OrderDTO baseOrder(const QString& orderId, const zt_core::AmountDetail& amounts,
                            const std::optional<zt_core::SelectedCustomer>& customer, const QString& now) {
    zt_core::OrderDTO order;
    order.orderID = orderId;
    order.orderStatus = kKotOrderRunning;
    order.customerDetails = customer ? jsonText(customer->toJson()) : QString();
    order.subTotal = amounts.subtotal();
    order.taxAmount = amounts.totalTax();
    order.discountAmount = amounts.totalDiscount();
    order.totalAmount = amounts.total();
    order.creationTimeLocal = now;
    order.numReceiptPrints = 1;
    return order;
}

// A take-away, home-delivery or quick-service order: no table, billed by
// the signed-in user.
zt_core::OrderDTO tableFreeOrder(const QString& orderId, const std::optional<QString>& orderRefId,
                                 const QString& orderType, const zt_core::AmountDetail& amounts,
                                 const std::optional<zt_core::SelectedCustomer>& customer, const QString& now) {
    zt_core::OrderDTO order = baseOrder(orderId, amounts, customer, now);
    order.orderRefID = orderRefId;
    // The value printBill treats as no table, so the bill of such an order has to be asked for by
    // order id.
    order.tableID = zt_core::CreateKotCommand::kNoTable;
    order.orderType = orderType;
    order.billingUserId = sessionUserId();
    order.billingUserName = sessionUserName();
    return order;
}

// Ticket and lines are filled from the same order id, creator and ticket number, which is what
// ties the three parts of the command together.
zt_core::CreateKotCommand commandOf(zt_core::OrderDTO order, qint64 kotNumber, qint64 tableId,
                                    const std::vector<zt_core::CartItem>& lines, bool shouldPrint,
                                    const QString& now) {
    zt_core::CreateKotCommand command;
    command.kotNumber = tableId;  // the command's table, as on the ticket
    command.kot =
        zt_core::KotDTO::newTicket(kotNumber, order.orderID, tableId, order.createdBy, now, now, shouldPrint);
    command.orderItems = buildOrderItemsFromCart(lines, order.createdBy, kotNumber, order.orderID);
    // Moved last, because the ticket and the lines above still read the order's id and creator.
    command.order = std::move(order);
    return command;
}

// The command as the save stored it: the ticket and its lines under the
// number the save answered.
zt_core::CreateKotCommand renumberedAsStored(zt_core::CreateKotCommand command, qint64 stored) {
    const qint64 asked = command.kot.kotNumber;
    // Asked for as 4 and stored as 5, the ticket and each line numbered 4 become 5.
    // command.kotNumber is left alone because commandOf puts the table there.
    if (stored == asked) return command;
    command.kot.kotNumber = stored;
    for (zt_core::OrderItemDTO& line : command.orderItems) {
        if (line.kotNumber == asked) line.kotNumber = stored;
    }
    return command;
}

zt_core::ModifierOrderItemDto modifierRow(const zt_core::SelectedModifier& chosen, double lineQty) {
    // Half a dish's modifiers still count as one portion; a line without a
    // quantity takes one.
    const qint64 m = lineQty > 0 ? static_cast<qint64>(std::llround(lineQty)) : 1;
    zt_core::ModifierOrderItemDto row;
    row.modifierID = chosen.modifier.id;
    row.productID = chosen.product.id;
    row.productName = chosen.product.name;
    row.variantID = chosen.batchVariantId;
    row.modifierQuantity = m;
    // The price covers the whole row, not one portion: a modifier at 20 on a line of 2.5 dishes
    // rounds to 3 portions and costs 60.
    row.modifierPrice = chosen.product.price * static_cast<double>(m);
    row.modifierValue = row.modifierPrice;
    row.modifierName = chosen.modifier.name;
    row.variantName = QString();
    row.modifierRemarks = QString();
    return row;
}

}  // namespace

// Builds one order line per cart line, in cart order. Sub ids start at 1 on each call, so they
// tell lines apart only within one ticket.
std::vector<zt_core::OrderItemDTO> buildOrderItemsFromCart(const std::vector<zt_core::CartItem>& lines,
                                                           const std::optional<QString>& createdBy, qint64 kotNumber,
                                                           const QString& orderId) {
    // One reading of the clock for the whole call, so all lines of a ticket carry the same time.
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    qint64 nextSubId = 1;
    std::vector<zt_core::OrderItemDTO> out;
    out.reserve(lines.size());
    for (const zt_core::CartItem& line : lines) {
        zt_core::OrderItemDTO item;
        item.orderID = orderId;
        item.kotNumber = kotNumber;
        if (line.bundle) {
            // A bundle takes one sub id per child, or a single one if it has no children. A bundle
            // of 3, a plain dish and a bundle of 2 get kotSubId 1, 4 and 5, with bundleKotSubIds
            // "1,2,3" and "5,6"; the next line would get 7. Without the jump in nextSubId, later
            // lines would get ids that the children already hold.
            const qint64 children = std::max<qint64>(1, static_cast<qint64>(line.bundle->cartItems().size()));
            QStringList ids;
            for (qint64 i = 0; i < children; ++i) ids << QString::number(nextSubId + i);
            item.kotSubId = nextSubId;
            item.bundleKotSubIds = zt_core::Json(ids.join(QLatin1Char(',')));
            nextSubId += children;
        } else {
            item.kotSubId = nextSubId++;
        }
        item.productID = line.productId;
        item.productName = line.name;
        item.qty = line.qty;
        item.voidQty = 0;
        item.price = line.price;
        item.actualPrice = line.actualPrice;
        item.mrp = line.mrp;
        item.soldIn = line.soldIn;
        item.soldInValue = line.soldInValue;
        if (!line.taxIds.isEmpty()) item.taxIDs = jsonText(zt_core::Json(line.taxIds));
        if (!line.chargeIds.isEmpty()) item.chargeIDs = jsonText(zt_core::Json(line.chargeIds));
        item.batchVariantID = line.batchVariantId;
        if (line.unit) item.unit = jsonText(line.unit->toJson());
        if (line.baseUnit) item.baseUnit = jsonText(line.baseUnit->toJson());
        item.priceIncludesTaxes = line.priceIncludesTaxes;
        item.allowVariablePricing = line.allowVariablePricing;
        item.categoryID = line.categoryId;
        item.subCategoryID = line.subCategoryId;
        item.brandID = line.brandId;
        item.manufacturerID = line.manufacturerID;
        item.incomeHead = line.incomeHead;
        if (line.bundle) item.bundleItems = jsonText(line.bundle->toJson());
        if (line.batchVariant) item.batchVariant = jsonText(line.batchVariant->toJson());
        // Three cases: no modifiers at all leaves both fields unset; an empty list gives an empty
        // modifiersDto and no modifiers text; a filled list fills both, the text with the choices
        // as picked and the rows with quantities taken from the line.
        if (line.modifiers) {
            if (!line.modifiers->empty()) {
                zt_core::Json list = zt_core::Json::array();
                for (const zt_core::SelectedModifier& m : *line.modifiers) list.push_back(m.toJson());
                item.modifiers = jsonText(list);
            }
            std::vector<zt_core::ModifierOrderItemDto> rows;
            for (const zt_core::SelectedModifier& m : *line.modifiers) rows.push_back(modifierRow(m, line.qty));
            item.modifiersDto = std::move(rows);
        }
        item.itemStatus = kKotPreparing;
        item.remarks = line.remarks;
        item.createdBy = createdBy;
        item.creationDateLocal = now;
        item.creationDateUTC = now;
        item.updatedAt = now;
        // A line that is a bundle takes its data from the bundle; a line that only refers to one
        // through bundleMeta gets the id and name, without price or quantity.
        if (line.bundle) {
            const zt_core::BundleInfo& info = line.bundle->info;
            item.bundleId = info.bundleId;
            item.bundleName = info.bundleName;
            item.bundlePrice = info.bundlePrice;
            item.bundleQuantity = static_cast<qint64>(info.bundleQty);
            item.displayBundleItemsOnInvoice = info.displayBundleItemsOnInvoice;
        } else if (line.bundleMeta) {
            item.bundleId = line.bundleMeta->bundleId;
            item.bundleName = line.bundleMeta->bundleName;
        }
        // The bundle's own sub id wins when it has one; every other line, bundle or not, falls
        // back to its kotSubId. Both branches at the top of the loop set kotSubId, which makes the
        // dereference valid.
        item.bundleSubId = line.bundle && line.bundle->bundleSubId
                               ? static_cast<qint64>(*line.bundle->bundleSubId)
                               : *item.kotSubId;
        out.push_back(std::move(item));
    }
    return out;
}

CreateKotCubit::CreateKotCubit(CreateKotServices services, QObject* parent)
    : Cubit(CreateKotInitial{}, parent), services_(std::move(services)) {
    // A null service is replaced by the locator's and a given one is kept. The methods use these
    // pointers without a null check, so all of them are settled here, before any method can run.
    services_.tables = orLocated(services_.tables);
    services_.orders = orLocated(services_.orders);
    services_.kots = orLocated(services_.kots);
    services_.bills = orLocated(services_.bills);
    services_.reOpen = orLocated(services_.reOpen);
    services_.ids = orLocated(services_.ids);
}

QString CreateKotCubit::newTemporaryOrderId() {
    // The update comes before the generating call; new temporary ids are drawn through here alone,
    // so the pair is kept in that order.
    services_.ids->updateLastTempOrderId();
    return services_.ids->generateTempOrderID();
}

QString CreateKotCubit::resolveKotOrderId(const std::optional<QString>& existing) {
    // An empty id counts as none. The answer is also kept in activeOrderId_; printKot does not
    // pass through here and leaves that field alone.
    activeOrderId_ = existing && !existing->isEmpty() ? *existing : newTemporaryOrderId();
    return *activeOrderId_;
}

// The answer has two layers. The outer one is empty when the read failed, with the error already
// emitted, or when the holder is gone; the inner one is empty when the read worked and there is no
// order. `orderId` wins if both are given, and at least one must be, since `tableId` is
// dereferenced unchecked.
QCoro::Task<std::optional<std::optional<zt_core::OrderDTO>>> CreateKotCubit::lookUp(std::optional<qint64> tableId,
                                                                                    std::optional<QString> orderId) {
    QPointer<CreateKotCubit> self(this);
    // Held locally so that the use case outlives the holder while the read is pending.
    const auto orders = services_.orders;
    auto read = orderId ? orders->getActiveOrderByOrderId(*orderId) : orders->getActiveOrderByTableId(*tableId);
    const zt_core::Resource<std::optional<zt_core::OrderDTO>> found = co_await std::move(read);
    if (!self) co_return std::nullopt;
    if (!kotResult(found)) {
        emitState(CreateKotError{kotFailure(found)});
        co_return std::nullopt;
    }
    co_return *kotResult(found);
}

// Folds both layers of lookUp into one, so a failed read and a table without an order look the
// same to the caller, apart from the error state. printKot needs the difference and calls lookUp
// itself.
QCoro::Task<std::optional<zt_core::OrderDTO>> CreateKotCubit::getRunningOrder(qint64 tableId) {
    auto read = lookUp(tableId, std::nullopt);
    const auto found = co_await std::move(read);
    co_return found ? *found : std::nullopt;
}

QCoro::Task<std::optional<zt_core::OrderDTO>> CreateKotCubit::getActiveOrderByOrderId(QString orderId) {
    auto read = lookUp(std::nullopt, orderId);
    const auto found = co_await std::move(read);
    co_return found ? *found : std::nullopt;
}

// An empty answer does not mean "no tickets yet": it stands for a failed read, already reported,
// or a holder that is gone. The ticket methods add 1 to the number to get the next ticket's.
QCoro::Task<std::optional<qint64>> CreateKotCubit::latestKotIdByOrderId(QString orderId) {
    QPointer<CreateKotCubit> self(this);
    const auto orders = services_.orders;
    auto read = orders->getLatestKotIdByOrderId(orderId);
    const zt_core::Resource<qint64> latest = co_await std::move(read);
    if (!self) co_return std::nullopt;
    if (!kotResult(latest)) {
        emitState(CreateKotError{kotFailure(latest)});
        co_return std::nullopt;
    }
    co_return *kotResult(latest);
}

QCoro::Task<void> CreateKotCubit::save(Save kind, zt_core::CreateKotCommand command, bool shouldPrint) {
    QPointer<CreateKotCubit> self(this);
    const auto kots = services_.kots;
    // printQsrKot has already reported loading, so that kind emits none here.
    if (kind != Save::quickService) emitState(CreateKotLoading{});
    // `command` is passed on but not moved, because it is needed again after the save for the
    // state.
    auto write = kind == Save::dineIn     ? kots->call(command)
                 : kind == Save::takeaway ? kots->printTakeaway(command)
                                          : kots->printQsrOrder(command);
    const zt_core::Resource<qint64> stored = co_await std::move(write);
    if (!self) co_return;
    if (!kotResult(stored)) {
        emitState(CreateKotError{kotFailure(stored)});
        co_return;
    }
    zt_core::CreateKotCommand saved = renumberedAsStored(std::move(command), *kotResult(stored));
    switch (kind) {
        case Save::dineIn:
            emitState(KotPrinted{std::move(saved), shouldPrint});
            break;
        case Save::takeaway:
            emitState(TakeawayPrinted{std::move(saved), shouldPrint});
            break;
        case Save::quickService:
            emitState(QsrKotPrinted{std::move(saved), shouldPrint});
            break;
    }
}

QCoro::Task<void> CreateKotCubit::printKot(zt_core::AmountDetail amountDetail, std::vector<zt_core::CartItem> lines,
                                           std::optional<qint64> channelId, QString chargesDetails,
                                           QString discountDetails, bool shouldPrint,
                                           std::optional<zt_core::SelectedCustomer> customer, qint64 tableId,
                                           std::optional<QString> tableName,
                                           std::optional<zt_core::TablePaxInfo> paxInfo) {
    // A second call during a running one, such as a double tap, returns without a state. The flag
    // is tested and set before the first await, so no other call on this thread can come between.
    if (dineInTicketRunning_) co_return;
    dineInTicketRunning_ = true;
    QPointer<CreateKotCubit> self(this);
    // Cleared however the ticket ends (saved, failed or the holder gone).
    struct Running {
        // A QPointer, as the holder may be destroyed before the coroutine ends; the flag is then
        // gone with it.
        QPointer<CreateKotCubit> holder;
        ~Running() {
            if (holder) holder->dineInTicketRunning_ = false;
        }
    } running_{self};
    emitState(CreateKotLoading{});
    // The running order is looked for whatever the status says: a card that
    // still showed the table free, or "OCCUPIED" written over a ticket that
    // arrived meanwhile, must not start a second order beside it.
    std::optional<zt_core::OrderDTO> running;
    {
        auto read = lookUp(tableId, std::nullopt);
        const auto found = co_await std::move(read);
        if (!self) co_return;
        // A table whose order cannot be read must not get a second order of
        // KOT 1 beside it: the error stands.
        if (!found) co_return;
        running = *found;
    }

    QString orderId;
    qint64 kotNumber = 1;
    if (running) {
        orderId = running->orderID;
        // Pax info handed in by the caller wins; otherwise the order's own is carried over, so
        // that a follow-up ticket does not lose the table server and the pax size.
        if (!paxInfo) paxInfo = tablePaxInfoFromOrder(*running);
        auto latest = latestKotIdByOrderId(orderId);
        const std::optional<qint64> highest = co_await std::move(latest);
        if (!self || !highest) co_return;
        // With tickets 1 to 3 stored, the next is 4. After a failed read a guessed number could
        // repeat an existing ticket's, hence the stop above.
        kotNumber = *highest + 1;
    } else {
        orderId = newTemporaryOrderId();
    }

    // Read after the lookups, and shared by the order and its ticket so that their times agree.
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    zt_core::OrderDTO order = baseOrder(orderId, amountDetail, customer, now);
    order.tableID = tableId;
    order.tableName = tableName;
    order.orderType = QStringLiteral("DINE_IN");
    order.discountDetails = discountDetails;
    order.chargesDetails = chargesDetails;
    order.channelId = channelId;
    order.paxSize = paxSizeOf(paxInfo);
    order.billingUserId = billingUserId(paxInfo);
    order.billingUserName = billingUserName(paxInfo);
    auto saving = save(Save::dineIn, commandOf(std::move(order), kotNumber, tableId, lines, shouldPrint, now),
                       shouldPrint);
    co_await std::move(saving);
}

// A new order needs no read and starts at ticket 1; an existing one gets its highest number plus
// one, so 2 gives 3. An empty answer tells the caller to stop without emitting a state of its own.
QCoro::Task<std::optional<std::pair<QString, qint64>>> CreateKotCubit::resolveTicket(
    std::optional<QString> existingOrderId) {
    QPointer<CreateKotCubit> self(this);
    const bool continuing = existingOrderId && !existingOrderId->isEmpty();
    // Called for new and existing orders alike, as it also records the active order id.
    const QString orderId = resolveKotOrderId(existingOrderId);
    if (!continuing) co_return std::pair{orderId, qint64{1}};
    auto latest = latestKotIdByOrderId(orderId);
    const std::optional<qint64> highest = co_await std::move(latest);
    if (!self || !highest) co_return std::nullopt;
    co_return std::pair{orderId, *highest + 1};
}

QCoro::Task<void> CreateKotCubit::printTakeaway(zt_core::AmountDetail amountDetail,
                                                std::vector<zt_core::CartItem> lines,
                                                std::optional<qint64> channelId, QString chargesDetails,
                                                QString discountDetails, std::optional<QString> existingOrderId,
                                                std::optional<QString> orderRefId, QString orderType,
                                                bool shouldPrint,
                                                std::optional<zt_core::SelectedCustomer> customer) {
    QPointer<CreateKotCubit> self(this);
    emitState(CreateKotLoading{});
    auto resolving = resolveTicket(existingOrderId);
    const auto ticket = co_await std::move(resolving);
    if (!self || !ticket) co_return;
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    zt_core::OrderDTO order = tableFreeOrder(ticket->first, orderRefId, orderType, amountDetail, customer, now);
    order.discountDetails = discountDetails;
    order.chargesDetails = chargesDetails;
    // Only this type is stored as paid along with its ticket; for the others the payment status is
    // not set here.
    if (orderType == QLatin1String("QSR")) order.paymentStatus = QStringLiteral("PAID");
    order.channelId = channelId;
    auto saving = save(Save::takeaway,
                       commandOf(std::move(order), ticket->second, zt_core::CreateKotCommand::kNoTable, lines,
                                 shouldPrint, now),
                       shouldPrint);
    co_await std::move(saving);
}

QCoro::Task<void> CreateKotCubit::printQsrKot(zt_core::AmountDetail amountDetail, std::vector<zt_core::CartItem> lines,
                                              std::optional<QString> existingOrderId,
                                              std::optional<QString> orderRefId, bool shouldPrint,
                                              std::optional<zt_core::SelectedCustomer> customer) {
    QPointer<CreateKotCubit> self(this);
    emitState(CreateKotLoading{});
    auto resolving = resolveTicket(existingOrderId);
    const auto ticket = co_await std::move(resolving);
    if (!self || !ticket) co_return;
    const QString now = zt_core::DateTimeUtils::getCurrentDate();
    zt_core::OrderDTO order =
        tableFreeOrder(ticket->first, orderRefId, QStringLiteral("QSR"), amountDetail, customer, now);
    // This kind takes no discounts, charges or channel: both detail texts are empty JSON arrays
    // and channelId is not set.
    order.discountDetails = QStringLiteral("[]");
    order.chargesDetails = QStringLiteral("[]");
    order.paymentStatus = QStringLiteral("PAID");
    auto saving = save(Save::quickService,
                       commandOf(std::move(order), ticket->second, zt_core::CreateKotCommand::kNoTable, lines,
                                 shouldPrint, now),
                       shouldPrint);
    co_await std::move(saving);
}

QCoro::Task<void> CreateKotCubit::printBill(std::vector<zt_core::CartItem> items, QString chargesDetails,
                                            QString discountDetails, bool shouldPrint, double billAmount,
                                            std::optional<zt_core::AmountDetail> amountDetail,
                                            std::optional<QString> orderId, std::optional<qint64> tableId,
                                            std::optional<zt_core::TablePaxInfo> tablePaxInfo) {
    QPointer<CreateKotCubit> self(this);
    emitState(CreateKotLoading{});
    // The order id decides whenever it is given; the table is used only without one, and kNoTable
    // counts as no table. With neither, no read is made and the not-found error follows.
    const bool byOrder = orderId.has_value();
    const bool byTable = !byOrder && tableId && *tableId != zt_core::CreateKotCommand::kNoTable;

    // Found first, so that a bill of no order writes nothing.
    std::optional<zt_core::OrderDTO> order;
    if (byOrder || byTable) {
        auto read = lookUp(tableId, orderId);
        const auto found = co_await std::move(read);
        if (!self) co_return;
        if (found) order = *found;
    }
    if (!order) {
        emitState(CreateKotError{kOrderNotFound});
        co_return;
    }

    const double amount = amountDetail ? amountDetail->total() : billAmount;
    // Unlike in billingUserId, the signed-in user does not step in here: without a table server
    // the use case gets -1 and an empty name.
    const qint64 userId = tablePaxInfo && tablePaxInfo->tableServer ? tablePaxInfo->tableServer->userId : -1;
    const QString userName =
        tablePaxInfo && tablePaxInfo->tableServer ? tablePaxInfo->tableServer->userName : QString();
    const auto bills = services_.bills;
    auto marking = bills->call(amountDetail, userId, userName, chargesDetails,
                               discountDetails, amount, orderId, paxSizeOf(tablePaxInfo), tableId);
    const zt_core::Resource<bool> marked = co_await std::move(marking);
    if (!self) co_return;
    if (!kotResult(marked)) {
        // Nothing marked: no reference id is drawn for it.
        emitState(CreateKotError{kotFailure(marked)});
        co_return;
    }

    // The print-out shows the bill as marked: read again, the first read
    // standing in when the second finds nothing.
    {
        const auto orders = services_.orders;
        // Getting here means an order was found, so either an order id or a table is present and
        // the dereference holds.
        auto reread = byOrder ? orders->getActiveOrderByOrderId(*orderId) : orders->getActiveOrderByTableId(*tableId);
        const zt_core::Resource<std::optional<zt_core::OrderDTO>> again = co_await std::move(reread);
        if (!self) co_return;
        if (kotResult(again) && *kotResult(again)) order = **kotResult(again);
    }

    // A reference id already there is kept, so printing the bill again does not change it.
    if (!order->orderRefID || order->orderRefID->isEmpty()) {
        const QString made = services_.ids->generateOrderID(true);
        const auto orders = services_.orders;
        auto store = orders->updateOrderRefId(order->orderID, made);
        const zt_core::Resource<bool> stored = co_await std::move(store);
        if (!self) co_return;
        // The order takes the id only once it is stored, so the emitted state does not show one
        // that storage refused.
        if (kotResult(stored)) {
            order->orderRefID = made;
        } else {
            // The bill is marked printed already: the screen must still print
            // and tell the other terminals; the reference id waits for the
            // next bill print of this order.
            zt_logging::developerLog(
                {QStringLiteral("The reference id of order %1 was not stored: %2").arg(order->orderID, kotFailure(stored)),
                 QStringLiteral("CreateKotCubit")});
        }
    }
    // The lines are the caller's, passed through unread; only the order comes from storage.
    emitState(BillPrinted{std::move(items), std::move(*order), shouldPrint});
}

QCoro::Task<void> CreateKotCubit::reOpenBill(qint64 tableId) {
    QPointer<CreateKotCubit> self(this);
    emitState(CreateKotLoading{});
    const auto reOpen = services_.reOpen;
    // The use case is given the table alone, and BillReOpened carries no data, so a listener has
    // to know for itself which table it asked about.
    auto write = reOpen->call(tableId);
    const zt_core::Resource<bool> done = co_await std::move(write);
    if (!self) co_return;
    if (!kotResult(done)) {
        emitState(CreateKotError{kotFailure(done)});
        co_return;
    }
    emitState(BillReOpened{});
}

}  // namespace rodi

#include "moc_create_kot_cubit.cpp"
