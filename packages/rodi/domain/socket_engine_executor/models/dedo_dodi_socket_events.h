#pragma once

// The fine-dining events other devices send, as typed values, each with its
// tolerant reader: missing values take defaults (empty text, -1, 0, false)
// and only the listed checks refuse a frame, each with its fixed message.

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/floor_dto.h"
#include "zt_core/models/restaurant/room_dto.h"
#include "zt_core/models/restaurant/table_dto.h"
#include "zt_core/socket_engine/socket_base_response.h"
#include "zt_core/socket_engine/socket_event.h"

namespace rodi {

using SocketEventPtr = std::shared_ptr<zt_core::SocketEvent>;
using SocketEventResult = zt_core::SocketBaseResponse<SocketEventPtr>;

// The readings every reader shares. `textForm`: a text as it is, any other
// value as JSON text, "" when missing or null.
namespace socket_read {
QString textForm(const zt_core::Json& object, const char* key);
std::optional<QString> textOrNull(const zt_core::Json& object, const char* key);
// The whole number the text form spells; -1 otherwise (12.0 spells none).
qint64 integer(const zt_core::Json& object, const char* key);
double number(const zt_core::Json& object, const char* key);
bool flag(const zt_core::Json& object, const char* key);
// The ids of a split-order list: "[", "]" and quotes dropped, split at
// commas, trimmed, blanks left out, so a JSON list of ids and a plain
// comma-separated text of them read alike.
QStringList parseSplitIds(const QString& text);
}  // namespace socket_read

struct OpenTableSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    QStringList tableIDs;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct ReOpenTableSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    QString tableID;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct ReserveTablePayloadDTO {
    QString tableID;
    QString currentTableStatus;
    QString orderStartTime;
    static ReserveTablePayloadDTO fromJson(const zt_core::Json& map);
};

struct ReserveTableSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    ReserveTablePayloadDTO payload;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct ChangeTableSocketEvent : zt_core::SocketEvent {
    std::optional<QString> eventIdempotencyKey;
    QString currentTableID;
    QString newTableID;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct MergeTableSocketEvent : zt_core::SocketEvent {
    std::optional<QString> eventIdempotencyKey;
    QString tableID;
    QStringList mergeTableIDs;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct SplitTablePayloadItem {
    qint64 tableID = -1;
    QString tableName;
    qint64 seatCountMax = 0;
    // Throws when "tableID" is missing or no number.
    static SplitTablePayloadItem fromJson(const zt_core::Json& map);
};

struct SplitTableSocketEvent : zt_core::SocketEvent {
    std::optional<QString> eventIdempotencyKey;
    qint64 tableID = -1;
    std::vector<SplitTablePayloadItem> splitTables;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct ServerErrorSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    QString error;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct SyncIntegrationSocketEvent : zt_core::SocketEvent {
    std::optional<QString> proformaInvoiceId;
    std::optional<QString> channel;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

// "PONG": answered at once, no handler.
struct NothingEvent : zt_core::SocketEvent {};

// KOT_PREPARED and KOT_DELIVERED.
struct KotStatusSocketEvent : zt_core::SocketEvent {
    qint64 tableID = -1;
    QString orderID;
    qint64 kotNumber = -1;
    std::vector<qint64> kotSubIDs;
    QString eventIdempotencyKey;
};
struct KotPreparedSocketEvent : KotStatusSocketEvent {
    static SocketEventResult fromJson(const zt_core::Json& frame);
};
struct KotDeliveredSocketEvent : KotStatusSocketEvent {
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct VoidKotSummaryPayload {
    QString orderID;
    QString tableID;
};

struct VoidKotItemPayload {
    QString orderID;
    qint64 kotNumber = 0;
    QString tableID;
    qint64 kotSubID = 0;
    double qty = 0;
    std::optional<qint64> voidBy;
    std::optional<QString> voidTimeLocal;
    qint64 batchVariantID = 0;
};

struct KotVoidSocketEvent : zt_core::SocketEvent {
    std::optional<QString> eventIdempotencyKey;
    QString tableID;
    VoidKotSummaryPayload voidKotSummary;
    std::vector<VoidKotItemPayload> voidKotItems;
    std::optional<QString> orderRefID;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

// The order a table details, bill print or update event carries.
struct OrderSummarySocketDTO {
    qint64 ID = -1;
    QString orderID;
    QString orderRefID;
    QString tableID;
    QString tableName;
    QString orderType;
    QString orderStatus;
    QString customerDetails;
    qint64 billingUserId = -1;
    QString billingUserName;
    std::optional<qint64> paxSize;
    double subTotal = 0;
    double taxAmount = 0;
    double discountAmount = 0;
    double totalAmount = 0;
    QString paymentStatus;
    QString createdBy;
    QString creationTimeLocal;
    QString discountDetails;
    QString chargesDetails;
    // As received: a list of split-order objects, a text list of ids, or null.
    zt_core::Json splitOrderIDs;
    QString splitOrderRefIDs;
    static OrderSummarySocketDTO fromJson(const zt_core::Json& map);
};

struct BillPrintSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    QString orderID;
    QString tableID;
    std::optional<QString> discountDetails;
    std::optional<QString> chargesDetails;
    std::optional<OrderSummarySocketDTO> orderSummary;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct CompleteOrderSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    QString orderID;
    std::optional<QString> splitOrderID;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

// One order line as the other devices send it (ticket and update events).
struct OrderItemSocketDTO {
    qint64 ID = -1;
    QString orderID;
    QString splitOrderID;
    qint64 kotNumber = -1;
    QString tableID;
    qint64 productID = -1;
    std::optional<qint64> kotSubID;  // -1 when it is no whole number ("1,2")
    std::optional<QString> bundleKotSubIds;
    QString productName;
    double qty = 0;  // still live: "qty" less "voidQty"
    double voidQty = 0;
    double price = 0;
    double actualPrice = 0;
    double mrp = 0;
    qint64 soldIn = -1;
    QString soldInValue;
    QString taxIDs;
    QString chargeIDs;
    qint64 batchVariantID = -1;
    QString unit;
    QString baseUnit;
    bool priceIncludesTaxes = false;
    bool allowVariablePricing = false;
    qint64 categoryID = -1;
    qint64 subCategoryID = -1;
    QString incomeHead;
    qint64 manufacturerID = -1;
    QString modifiers;
    qint64 brandID = -1;
    QString itemStatus;
    QString remarks;
    QString createdBy;
    QString creationTimeLocal;
    QString creationTimeUTC;
    QString bundles;
    std::optional<qint64> bundleID;
    std::optional<QString> bundleName;
    QString batchVariant;
    // Throws when "bundleName" is neither text nor null.
    static OrderItemSocketDTO fromJson(const zt_core::Json& map);
};

// One ticket of an order as the other devices send it.
struct KotSummaryDTO {
    qint64 ID = -1;
    qint64 kotNumber = -1;
    QString orderID;
    QString tableID;
    QString kotStatus;
    QString printerID;
    QString printerName;
    QString printStatus;
    QString createdBy;
    QString creationTimeLocal;
    QString creationTimeUTC;
    QString bundleSummary;  // a JSON list of the ticket's bundle lines, or empty
    bool printKotReceipt = false;
    static KotSummaryDTO fromJson(const zt_core::Json& map);
};

struct TableDetailsSocketDTO {
    qint64 ID = -1;
    QString tableID;
    qint64 seatCountMax = -1;
    static TableDetailsSocketDTO fromJson(const zt_core::Json& map);
};

// One voided line of a table's details.
struct TableDetailsVoidKotItemPayload {
    QString orderID;
    qint64 kotNumber = 0;
    QString tableID;
    qint64 kotSubID = 0;
    qint64 productID = 0;
    double qty = 0;  // the voided quantity
    std::optional<qint64> voidBy;
    std::optional<QString> voidTimeLocal;
    static TableDetailsVoidKotItemPayload fromJson(const zt_core::Json& map);
};

// One table's whole running state ("TABLE_DETAILS"): its order, tickets,
// lines (plain lines, then one line per bundle of the tickets' bundle
// summaries) and voided lines.
struct TableDetailsSocketEvent : zt_core::SocketEvent {
    std::optional<QString> eventIdempotencyKey;
    QString tableID;
    std::vector<KotSummaryDTO> kotSummary;
    std::optional<OrderSummarySocketDTO> orderSummary;
    std::vector<OrderItemSocketDTO> orderItems;
    std::vector<TableDetailsVoidKotItemPayload> voidKotItems;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

// The whole fine-dining state of the store, sent when this terminal
// connects: the layout, the running orders (each followed by the unpaid split
// orders it names) and their lines (a split order's lines under its own id,
// then one line per bundle of the tickets' bundle summaries). A part the
// snapshot lacks is flagged: its local table is emptied.
struct DeviceConnectionSocketEvent : zt_core::SocketEvent {
    std::vector<zt_core::FloorDTO> floors;
    std::vector<zt_core::RoomDTO> rooms;
    std::vector<zt_core::TableDTO> tables;
    std::vector<zt_core::OrderDTO> orders;
    std::vector<zt_core::OrderItemDTO> orderItems;
    // The tickets as the store knows them: whether each asked for paper and
    // is printed already.
    std::vector<zt_core::KotDTO> kots;
    bool orderSummaryMissing = false;
    bool orderItemsMissing = false;
    bool kotSummaryMissing = false;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct KotPrintPayloadDTO {
    KotSummaryDTO kotSummary;
    OrderSummarySocketDTO orderSummary;
    std::vector<OrderItemSocketDTO> orderItems;
    std::optional<TableDetailsSocketDTO> tableDetails;
    // The bundle lines of "kotSummary"'s "bundleSummary", as sent.
    zt_core::Json bundleSummary = zt_core::Json::array();
    // Throws when "kotSummary" or "orderSummary" is no object.
    static KotPrintPayloadDTO fromJson(const zt_core::Json& map);
};

// KOT_PRINT and TAKE_AWAY_AND_QSR_ORDER.
struct KotPrintSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    KotPrintPayloadDTO payload;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};
struct TakeAwayOrderSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    KotPrintPayloadDTO payload;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct UpdateOrderSocketEvent : zt_core::SocketEvent {
    QString eventIdempotencyKey;
    QString orderID;
    OrderSummarySocketDTO orderSummary;
    std::vector<OrderItemSocketDTO> orderItems;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

struct SplitOrderProduct {
    qint64 kotSubID = 0;
    qint64 kotNumber = 0;
};

struct SplitOrderDetail {
    QString splitOrderID;
    std::optional<QString> splitOrderRefID;
    std::optional<QString> orderRefID;
    std::optional<QString> splitDetails;  // the bill's amounts as JSON text
    std::vector<SplitOrderProduct> productsList;
    // Throws "Exception: Missing splitOrderID" and the like.
    static SplitOrderDetail fromJson(const zt_core::Json& map);
};

struct SplitOrderSocketEvent : zt_core::SocketEvent {
    std::optional<QString> eventIdempotencyKey;
    qint64 tableID = -1;
    QString orderID;
    std::vector<SplitOrderDetail> splitOrderDetails;
    static SocketEventResult fromJson(const zt_core::Json& frame);
};

}  // namespace rodi
