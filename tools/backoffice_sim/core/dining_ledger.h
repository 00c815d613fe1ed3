#pragma once

#include <map>
#include <vector>

#include <QString>

#include "zt_core/json/json.h"

namespace backoffice_sim {

// What the fine-dining channel knows of one store: the table states and the
// running orders (their tickets, lines and voids) built from the frames its
// terminals sent, in the forms they were sent. From it the channel answers a
// terminal's table fetch ("TABLE_DETAILS") and tells a terminal that connects
// the whole store ("DEVICE_CONNECTION"), the layout taken from the demo data
// with the merges, splits and transfers its terminals made since.
class DiningLedger {
public:
    // A frame one of the store's terminals sent (flat, as sent).
    void apply(const zt_core::Json& frame);

    // The payload of "TABLE_DETAILS" for that table: "tableID", "kotSummary",
    // "orderItems", "voidKotItems" and, when an order runs there,
    // "orderSummary".
    zt_core::Json tableDetails(qint64 tableId) const;
    // The payload of "DEVICE_CONNECTION": "storeDetails" with the layout's
    // floors, rooms and tables (their states as known here) and every running
    // order with its lines and tickets.
    zt_core::Json deviceConnection(const zt_core::Json& layout) const;

    // A ticket has reached another terminal of the store (live, or in a
    // snapshot): each terminal that hears a ticket prints it on its kitchen
    // printers, so it is told as "PRINTED" from then on and a terminal that
    // connects later does not print it again.
    void ticketHeardElsewhere(const QString& key);
    void allTicketsHeardElsewhere();

    // The state a table is known in here ("OPEN" when nothing was heard of it).
    QString tableStatus(qint64 tableId) const;
    int runningOrders() const { return static_cast<int>(orders_.size()); }

private:
    struct Order {
        QString orderId;
        zt_core::Json summary;
        std::vector<zt_core::Json> tickets;
        std::vector<zt_core::Json> lines;
        std::vector<zt_core::Json> voids;
        std::map<qint64, QString> ticketKeys;  // the key each ticket number was settled by
    };

    void storeTicket(const zt_core::Json& payload, const QString& key);
    // Two terminals that drew one ticket number: the number a ticket is
    // kept under, the other moved with its lines to the highest + 1, as the
    // terminals settle it; -1 when the ticket is held already.
    static qint64 settleNumber(Order& order, qint64 number, const QString& key);
    void storeVoid(const zt_core::Json& payload);
    void storeBill(const zt_core::Json& payload);
    void storeUpdate(const zt_core::Json& payload);
    // A bill split: each target a running order of its own with the lines
    // (and their tickets) moved to it, the source and the table billed.
    void storeSplitOrder(const zt_core::Json& payload);
    void emptyTables(const zt_core::Json& tableIds);
    void mergeTables(qint64 parent, const zt_core::Json& tableIds);
    void splitTable(qint64 parent, const zt_core::Json& parts);
    // The layout's table rows as the store's merges and splits left them,
    // the tables split off added after their parents.
    zt_core::Json tableRows(const zt_core::Json& layoutTables) const;
    void moveTable(qint64 from, qint64 to);
    Order* orderOf(const QString& orderId);
    static qint64 tableOf(const zt_core::Json& summary);
    zt_core::Json tableSnapshot(qint64 tableId, const zt_core::Json& layoutRow) const;

    struct SplitPart {
        qint64 tableId;
        QString name;
        qint64 capacity;
    };

    std::map<qint64, std::vector<qint64>> merges_;    // parent → the tables merged into it, in order
    std::map<qint64, std::vector<SplitPart>> splits_;  // parent → the tables split off it, in order
    std::map<qint64, QString> tableStatus_;
    std::map<qint64, QString> startTimes_;
    std::vector<Order> orders_;  // first seen first
};

}  // namespace backoffice_sim
