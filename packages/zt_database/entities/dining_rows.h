#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows and change sets of the fine-dining tables: the layout (floors, rooms,
// dining tables), the kitchen tickets and their voided lines, and the queue
// of events this terminal still has to tell the other devices of the store.

namespace zt_database {

#define ZT_FLOOR_ROW_FIELDS(X)                       \
    X(qint64, floorID)                               \
    X(qint64, storeID)                               \
    X(QString, floorName)                            \
    X(QString, floorStatus)                          \
    X(qint64, isPrimaryFloor)                        \
    X(qint64, includeFloorInAvailability)            \
    X(qint64, createdBy)                             \
    X(std::optional<QString>, creationTimeLocal)     \
    X(std::optional<QString>, creationTimeUTC)       \
    X(QString, timezone)                             \
    X(bool, isActive)

// One floor of the layout. Written whole, an absent optional value is left
// out of the statement, so rewriting a floor keeps what is stored there.
struct Floors {
    ZT_ROW_CLASS_BODY(Floors, FloorEntityTable, ZT_FLOOR_ROW_FIELDS)
};

#define ZT_ROOM_ROW_FIELDS(X)                        \
    X(qint64, roomID)                                \
    X(qint64, storeID)                               \
    X(QString, roomName)                             \
    X(qint64, floorID)                               \
    X(QString, size)                                 \
    X(std::optional<QString>, xPosition)             \
    X(std::optional<QString>, yPosition)             \
    X(qint64, includeRoomInAvailability)             \
    X(std::optional<QString>, rotation)              \
    X(qint64, createdBy)                             \
    X(std::optional<QString>, creationTimeLocal)     \
    X(std::optional<QString>, creationTimeUTC)       \
    X(QString, timezone)                             \
    X(bool, isActive)

// One room of a floor; size, positions and rotation are the back office's
// numbers as decimal text.
struct Rooms {
    ZT_ROW_CLASS_BODY(Rooms, RoomEntityTable, ZT_ROOM_ROW_FIELDS)
};

#define ZT_TABLE_ROW_FIELDS(X)                       \
    X(qint64, tableID)                               \
    X(QString, name)                                 \
    X(QString, currentTableStatus)                   \
    X(qint64, roomID)                                \
    X(qint64, floorID)                               \
    X(qint64, storeID)                               \
    X(qint64, seatCountMin)                          \
    X(qint64, seatCountMax)                          \
    X(qint64, includeTableInAvailability)            \
    X(qint64, tableTypeID)                           \
    X(std::optional<QString>, xPosition)             \
    X(std::optional<QString>, yPosition)             \
    X(std::optional<QString>, rotation)              \
    X(qint64, createdBy)                             \
    X(std::optional<QString>, creationTimeLocal)     \
    X(std::optional<QString>, creationTimeUTC)       \
    X(QString, timezone)                             \
    X(std::optional<QString>, mergedTableIds)        \
    X(bool, isMerged)                                \
    X(qint64, mergeParentTableID)                    \
    X(bool, isSplitTable)                            \
    X(std::optional<QString>, splitTableIDs)         \
    X(QString, mergedTableNames)                     \
    X(qint64, splitParentTableID)                    \
    X(bool, isActive)                                \
    X(std::optional<QString>, orderStartTime)        \
    X(std::optional<double>, runningBillAmount)

// One dining table. A merge parent lists its children in mergedTableIds, a
// merge child has isMerged and its parent's id; a split parent lists its
// children in splitTableIDs, a split child has isSplitTable and its parent's
// id. The order values (start time, printed bill) belong to the running order
// and are never taken from a downloaded record.
struct Tables {
    ZT_ROW_CLASS_BODY(Tables, TableEntityTable, ZT_TABLE_ROW_FIELDS)
};
using TableEntityCompanion = Companion<TableEntityTable>;

#define ZT_KOT_ROW_FIELDS(X)                         \
    X(qint64, id)                                    \
    X(qint64, kotNumber)                             \
    X(QString, orderID)                              \
    X(qint64, tableNumber)                           \
    X(QString, kotStatus)                            \
    X(std::optional<qint64>, printerID)              \
    X(std::optional<QString>, printerName)           \
    X(std::optional<QString>, printStatus)           \
    X(std::optional<QString>, createdBy)             \
    X(std::optional<QString>, creationDateLocal)     \
    X(std::optional<QString>, creationDateUTC)       \
    X(std::optional<QString>, updatedAt)             \
    X(bool, printKotReceipt)

// One kitchen ticket of an order, identified by (orderID, kotNumber); the
// row id never leaves the terminal.
struct Kots {
    ZT_ROW_CLASS_BODY(Kots, KotEntityTable, ZT_KOT_ROW_FIELDS)
};
using KotEntityCompanion = Companion<KotEntityTable>;

#define ZT_VOID_KOT_ITEM_ROW_FIELDS(X)               \
    X(qint64, itemID)                                \
    X(QString, orderID)                              \
    X(QString, orderRefID)                           \
    X(qint64, kotID)                                 \
    X(std::optional<qint64>, kotSubId)               \
    X(qint64, productId)                             \
    X(QString, productName)                          \
    X(double, qty)                                   \
    X(double, price)                                 \
    X(std::optional<double>, actualPrice)            \
    X(double, mrp)                                   \
    X(qint64, soldIn)                                \
    X(QString, soldInValue)                          \
    X(std::optional<QString>, unit)                  \
    X(std::optional<QString>, baseUnit)              \
    X(bool, priceIncludesTaxes)                      \
    X(std::optional<qint64>, voidBy)                 \
    X(std::optional<QString>, voidTimeLocal)

// One voided quantity of a ticket line (qty is what was voided).
struct VoidKotItems {
    ZT_ROW_CLASS_BODY(VoidKotItems, VoidKotItemEntityTable, ZT_VOID_KOT_ITEM_ROW_FIELDS)
};
using VoidKotItemEntityCompanion = Companion<VoidKotItemEntityTable>;

#define ZT_SOCKET_SYNC_QUEUE_ROW_FIELDS(X)           \
    X(qint64, id)                                    \
    X(QString, eventName)                            \
    X(QString, eventIdempotencyKey)                  \
    X(QString, requestJson)                          \
    X(std::optional<QString>, tableId)               \
    X(qint64, priority)                              \
    X(qint64, createdAtMillis)                       \
    X(qint64, retryCount)                            \
    X(std::optional<QString>, lastError)

// One queued outgoing fine-dining event. requestJson is the whole frame,
// customer details included: neither it nor the row's text and JSON forms
// are ever logged.
struct DedoDodiSocketSyncQueueRecord {
    ZT_ROW_CLASS_BODY(DedoDodiSocketSyncQueueRecord, DedoDodiSocketSyncQueueEntityTable,
                      ZT_SOCKET_SYNC_QUEUE_ROW_FIELDS)
};
using DedoDodiSocketSyncQueueEntityCompanion = Companion<DedoDodiSocketSyncQueueEntityTable>;

#define ZT_SOCKET_EVENT_KEY_ROW_FIELDS(X) \
    X(qint64, id)                         \
    X(QString, eventKey)                  \
    X(QString, eventName)                 \
    X(QString, kind)                      \
    X(qint64, recordedAtMillis)

// One fine-dining event key this terminal has seen: "sent" for its own
// events (whatever comes back with that key is its echo), "applied" for a
// peer's event it has carried out (a replay of it is skipped). Kept a week.
struct DedoDodiSocketEventKeyRecord {
    ZT_ROW_CLASS_BODY(DedoDodiSocketEventKeyRecord, DedoDodiSocketEventKeyEntityTable, ZT_SOCKET_EVENT_KEY_ROW_FIELDS)
};
using DedoDodiSocketEventKeyEntityCompanion = Companion<DedoDodiSocketEventKeyEntityTable>;

}  // namespace zt_database
