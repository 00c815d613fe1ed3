/*
 * Builds new kitchen tickets and supplies the print status for tickets that have none.
 */
#include "zt_core/models/order/answers/kot_dto.h"

#include "zt_core/models/restaurant/kot_status.h"

namespace zt_core {

KotDTO KotDTO::newTicket(qint64 kotNumber, const QString& orderID, qint64 tableNumber,
                         const std::optional<QString>& createdBy, const QString& creationDateLocal,
                         const QString& creationDateUTC, bool printKotReceipt) {
    // The printer id, printer name and update time are not set below, so they stay empty in a new
    // ticket.
    KotDTO kot;
    kot.kotNumber = kotNumber;
    kot.orderID = orderID;
    kot.tableNumber = tableNumber;
    kot.kotStatus = kotStatusKey(KotStatus::preparing);
    // Passing no stored value takes the fallback, so new tickets and stored ones without a status
    // share the same text.
    kot.printStatus = printStatusOrPending(std::nullopt);
    kot.createdBy = createdBy;
    kot.creationDateLocal = creationDateLocal;
    kot.creationDateUTC = creationDateUTC;
    kot.printKotReceipt = printKotReceipt;
    return kot;
}

QString KotDTO::printStatusOrPending(const std::optional<QString>& stored) {
    // Only an absent value is replaced; a stored empty text is returned as it is.
    return stored.value_or(QStringLiteral("PENDING"));
}

}  // namespace zt_core
