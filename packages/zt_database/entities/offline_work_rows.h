#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows and change sets of the three tables of work that waits: the sync
// outbox, pending terminal payments and loyalty reverts, and held sales.

namespace zt_database {

#define ZT_SYNC_OUTBOX_FIELDS(X) \
    X(qint64, id)                \
    X(QString, taskType)         \
    X(QString, idempotencyKey)   \
    X(QString, payloadJson)      \
    X(int, priority)             \
    X(int, retryCount)           \
    X(std::optional<QDateTime>, nextRetryAt) \
    X(std::optional<QString>, lastError)     \
    X(bool, isSynced)            \
    X(QDateTime, createdAt)

// One outbox task. Its payload holds whole orders with customer and payment
// details: neither the payload nor the text and JSON forms are ever logged.
struct SyncOutboxRecord {
    ZT_ROW_CLASS_BODY(SyncOutboxRecord, SyncOutboxEntityTable, ZT_SYNC_OUTBOX_FIELDS)
};
using SyncOutboxEntityCompanion = Companion<SyncOutboxEntityTable>;

#define ZT_PENDING_PAYMENT_FIELDS(X)        \
    X(qint64, id)                           \
    X(QString, externalTxnReferenceId)      \
    X(QString, paymentType)                 \
    X(QString, paymentProvider)             \
    X(double, amount)                       \
    X(std::optional<QString>, orderId)      \
    X(std::optional<QString>, requestPayload) \
    X(QDateTime, createdAt)

// A terminal payment whose outcome is not known yet, or a loyalty revert
// (exactly when requestPayload is set).
struct PendingPaymentEntityData {
    ZT_ROW_CLASS_BODY(PendingPaymentEntityData, PendingPaymentEntityTable, ZT_PENDING_PAYMENT_FIELDS)
};

struct PendingPaymentEntityCompanion : Companion<PendingPaymentEntityTable> {
    // The insert form: the four required values, the order id (none writes
    // NULL) and, when given, the reversal request.
    static PendingPaymentEntityCompanion insert(const QString& externalTxnReferenceId, const QString& paymentType,
                                                const QString& paymentProvider, double amount,
                                                const std::optional<QString>& orderId,
                                                const std::optional<QString>& requestPayload = std::nullopt) {
        PendingPaymentEntityCompanion c;
        c.set(QStringLiteral("external_txn_reference_id"), externalTxnReferenceId);
        c.set(QStringLiteral("payment_type"), paymentType);
        c.set(QStringLiteral("payment_provider"), paymentProvider);
        c.set(QStringLiteral("amount"), amount);
        c.set(QStringLiteral("order_id"), orderId ? SqlValue(*orderId) : SqlValue());
        if (requestPayload) c.set(QStringLiteral("request_payload"), *requestPayload);
        return c;
    }
};

#define ZT_HOLD_ORDER_FIELDS(X)  \
    X(QString, orderId)          \
    X(QDateTime, orderTime)      \
    X(QString, orderJson)        \
    X(QString, orderType)        \
    X(bool, isNoInvoiceSale)

// One held sale; orderJson is the whole HoldOrder record as JSON text.
struct HoldOrders {
    ZT_ROW_CLASS_BODY(HoldOrders, HoldOrderEntityTable, ZT_HOLD_ORDER_FIELDS)
};
// Keyed by text, so the table keeps SQLite's rowid and the change set its slot.
using HoldOrderEntityCompanion = Companion<HoldOrderEntityTable, true>;

}  // namespace zt_database
