#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/restaurant/kot_detail.h"
#include "zt_core/models/user/user_info.h"

namespace zt_core {

// The fine-dining context of a dine-in order: table, server (waiter), guests
// and the tickets already sent to the kitchen.
struct DedoDodiRequestData {
    static constexpr qint64 kLastKotValue = 2;

    std::optional<qint64> tableID;
    std::optional<QString> tableName;
    std::optional<QString> serverID;
    std::optional<QString> serverName;
    std::optional<QString> serverUserName;
    qint64 paxSize = 1;
    std::vector<KotDetail> kotDetails;
    qint64 lastKotValue = kLastKotValue;
    std::optional<QString> tempOrderID;
    std::optional<QString> orderID;

    // The server is the table's selected one, else the signed-in user; a pax
    // text that is absent or not a number counts one guest.
    static DedoDodiRequestData build(std::optional<qint64> tableID, std::optional<QString> tableName,
                                     const std::optional<UserInfo>& selectedServer, const UserInfo& sessionUser,
                                     const std::optional<QString>& paxText, std::vector<KotDetail> kotDetails,
                                     std::optional<QString> tempOrderID, std::optional<QString> orderID);

    Json toJson() const;
};

}  // namespace zt_core
