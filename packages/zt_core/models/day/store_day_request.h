#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// What StoreDayRequest::copyWith replaces; an unset member keeps the field.
struct StoreDayRequestChanges {
    std::optional<QString> dayID;
    std::optional<QString> openingUser;
    std::optional<QString> closingUser;
    std::optional<QString> openingTimeLocal;
    std::optional<QString> closingTimeLocal;
    std::optional<QString> revertingUser;
};

// The body of day open, close and revert; the day flow records the same
// record in the days table.
struct StoreDayRequest {
    QString dayID;
    QString deviceID;
    QString openingUser;
    QString closingUser;
    QString openingTimeLocal;
    QString closingTimeLocal;
    bool isActive = true;
    bool isValid = true;
    QString posDate;  // written as its date part alone
    QString revertingUser;
    QString revertingTimeLocal;  // for the local record of a revert; never sent
    QString remarks;

    // A copy with the given fields replaced, active and valid.
    StoreDayRequest copyWith(const StoreDayRequestChanges& changes) const;
    Json toJson() const;

    bool operator==(const StoreDayRequest&) const = default;
};

}  // namespace zt_core
