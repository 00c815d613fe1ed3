/*
 * Gathers the table, server, guest count and kitchen tickets of a dine-in order into one record,
 * then writes it as JSON. Building settles the fallbacks, so writing makes no choices of its own.
 */
#include "zt_core/models/order/requests/dedo_dodi_request_data.h"

#include <utility>

#include "zt_core/json/record_fields.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

DedoDodiRequestData DedoDodiRequestData::build(std::optional<qint64> tableID, std::optional<QString> tableName,
                                               const std::optional<UserInfo>& selectedServer,
                                               const UserInfo& sessionUser, const std::optional<QString>& paxText,
                                               std::vector<KotDetail> kotDetails, std::optional<QString> tempOrderID,
                                               std::optional<QString> orderID) {
    // Binds to one of the two arguments without copying; both outlive this call's use of it.
    const UserInfo& server = selectedServer ? *selectedServer : sessionUser;
    DedoDodiRequestData data;
    data.tableID = tableID;
    data.tableName = std::move(tableName);
    // The id travels as text, though the user record holds a number.
    data.serverID = QString::number(server.userId);
    data.serverName = server.userName;
    data.serverUserName = server.userName;
    // "4" gives 4; "abc" and an absent text both give 1.
    data.paxSize = paxText ? parseIntegerText(paxText->toStdString()).value_or(1) : 1;
    data.kotDetails = std::move(kotDetails);
    data.tempOrderID = std::move(tempOrderID);
    data.orderID = std::move(orderID);
    // lastKotValue is not set here and keeps its default, kLastKotValue, which is 2.
    return data;
}

// Writes the ten keys unconditionally, whether or not the optional fields hold a value.
Json DedoDodiRequestData::toJson() const {
    Json out = Json::object();
    out["tableID"] = tableID;
    out["tableName"] = tableName;
    out["serverID"] = serverID;
    out["serverName"] = serverName;
    out["serverUserName"] = serverUserName;
    out["paxSize"] = paxSize;
    out["kotDetails"] = field::listToJson(kotDetails);
    out["lastKotValue"] = lastKotValue;
    out["tempOrderID"] = tempOrderID;
    out["orderID"] = orderID;
    return out;
}

}  // namespace zt_core
