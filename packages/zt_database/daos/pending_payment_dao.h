#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_database/database/app_database.h"
#include "zt_database/entities/offline_work_rows.h"

namespace zt_database {

// Terminal payments whose outcome is not known yet and loyalty reverts
// waiting to be sent. A row is a revert exactly when request_payload is set.
class PendingPaymentDao {
public:
    using Rows = std::vector<PendingPaymentEntityData>;

    explicit PendingPaymentDao(std::shared_ptr<AppDatabase> database) : database_(std::move(database)) {}

    PendingPaymentEntityTable& pendingPaymentEntity() { return database_->pendingPaymentEntity(); }

    // A plain insert; returns the new id. A reversal request is stored
    // without its "otp" member: the one-time password is spent by the
    // redemption and is not kept on the terminal (a reversal goes without it).
    QCoro::Task<qint64> insertPendingPayment(PendingPaymentEntityCompanion entry);
    QCoro::Task<int> deletePendingPayment(qint64 id);
    QCoro::Task<int> deletePendingPaymentByReferenceId(QString referenceId);
    // Terminal payments and reverts of the order; a NULL order id never matches.
    QCoro::Task<int> deletePendingPaymentByOrderId(QString orderId);
    // Only the reverts of the order; its terminal payments stay.
    QCoro::Task<int> deletePendingRevertsByOrderId(QString orderId);
    QCoro::Task<Rows> getPendingRevertPayments();
    // Every row, oldest (lowest id) first: the recovery takes the last.
    QCoro::Task<Rows> getAllPendingPayments();
    QCoro::Task<int> updateOrderIdByReferenceId(QString referenceId, std::optional<QString> orderId);
    // The newest row of that reference; nothing writes the reference as
    // unique, so two rows of one reference are read, not refused.
    QCoro::Task<std::optional<PendingPaymentEntityData>> getPendingPaymentByReferenceId(QString referenceId);

    // The reversal request as stored: a JSON object loses its "otp" member
    // and is written compact; any other text is kept as given.
    static QString storedRequestPayload(const QString& requestPayload);

private:
    std::shared_ptr<AppDatabase> database_;
};

}  // namespace zt_database
