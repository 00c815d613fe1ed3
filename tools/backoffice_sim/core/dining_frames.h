#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace backoffice_sim {

// What the fine-dining channel does with a terminal's frame, apart from the
// relay: the key it carries, the refusal of a frame without event name or
// key, and the forms the receivers read. A terminal sends a ticket, a void
// and a printed bill flat; the other devices get them nested (a ticket
// summary with the order and its lines, a void summary with its lines, the
// bill's order summary). Every other event passes as sent.
struct DiningFrames {
    // The event name, or empty when the frame has none (or it is not text).
    static QString eventName(const zt_core::Json& frame);
    static QString key(const zt_core::Json& frame);
    // The "SERVER_ERROR" answered to the sender of a refused frame.
    static zt_core::Json serverError(const QString& key, const QString& error);
    // The frame as the receivers (the sender's echo included) get it.
    static zt_core::Json delivered(const zt_core::Json& sent);
    // The ticket number a ticket key names ("kot_"/"takeaway_" + order id +
    // "_" + number + "_" + stamp); -1 when it names none.
    static qint64 ticketNumberOfKey(const QString& key);
};

}  // namespace backoffice_sim
