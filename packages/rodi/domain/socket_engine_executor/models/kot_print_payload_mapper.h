#pragma once

#include <QString>

#include "rodi/domain/socket_engine_executor/models/dedo_dodi_socket_events.h"
#include "zt_core/models/restaurant/create_kot_command.h"

namespace rodi {

// A ticket another device sent, as the one shape a ticket is stored in:
// the order, the ticket, its plain lines in payload order and then one line
// per bundle of its "bundleSummary" (the bundles' children are never lines
// of their own). A bundle summary that does not read ends the bundle lines
// there; it never fails the mapping.
class KotPrintPayloadToCreateKotCommandMapper {
public:
    zt_core::CreateKotCommand map(const KotPrintPayloadDTO& payload) const;
    // "ORDER_RUNNING" for a preparing order (trimmed, any case, blanks as
    // "_"); any other text as it is.
    static QString normalizeOrderStatus(const QString& status);
    // A plain order line as stored, under the ticket number given (no void
    // quantity: a received ticket's lines are all live).
    static zt_core::OrderItemDTO orderLineOf(const OrderItemSocketDTO& line, qint64 kotNumber);
    // The order and the ticket as stored, from their summaries (a table id
    // that does not parse gives -1; a preparing order is stored running).
    static zt_core::OrderDTO orderOf(const OrderSummarySocketDTO& summary);
    static zt_core::KotDTO kotOf(const KotSummaryDTO& summary);
};

}  // namespace rodi
