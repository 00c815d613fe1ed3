#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// One kitchen order ticket as the ticket table holds it (without its row id).
struct KotDTO {
    static constexpr qint64 kTakeawayTable = -1;

    qint64 kotNumber = 0;
    QString orderID;
    qint64 tableNumber = kTakeawayTable;
    QString kotStatus;
    std::optional<qint64> printerID;
    std::optional<QString> printerName;
    QString printStatus = QStringLiteral("PENDING");
    std::optional<QString> createdBy;
    std::optional<QString> creationDateLocal;
    std::optional<QString> creationDateUTC;
    std::optional<QString> updatedAt;
    bool printKotReceipt = false;

    // A ticket just sent to the kitchen: preparing, not printed yet.
    static KotDTO newTicket(qint64 kotNumber, const QString& orderID, qint64 tableNumber,
                            const std::optional<QString>& createdBy, const QString& creationDateLocal,
                            const QString& creationDateUTC, bool printKotReceipt);
    // A stored ticket without print status counts as not printed.
    static QString printStatusOrPending(const std::optional<QString>& stored);
};

}  // namespace zt_core
