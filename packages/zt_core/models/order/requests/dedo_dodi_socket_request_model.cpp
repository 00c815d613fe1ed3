/*
 * Turns the session's numeric ids into texts and offers them as a key-value map for the socket
 * connection.
 */
#include "zt_core/models/order/requests/dedo_dodi_socket_request_model.h"

namespace zt_core {

DedoDodiSocketRequestModel DedoDodiSocketRequestModel::fromSession(qint64 storeID, qint64 chainID, qint64 deviceID,
                                                                   const std::optional<QString>& deviceType) {
    // The values are matched to fields by position, and the five fields are all texts, so
    // reordering them in the struct would silently mix them up.
    return {QString::number(storeID), QString::number(chainID), QString::number(deviceID),
            QStringLiteral("Asia/Kolkata"), deviceType.value_or(QString())};
}

// QMap sorts by key, so iteration starts at chainID, not in the order written here.
QMap<QString, QString> DedoDodiSocketRequestModel::toMap() const {
    return {{QStringLiteral("storeID"), storeID},
            {QStringLiteral("chainID"), chainID},
            {QStringLiteral("deviceID"), deviceID},
            {QStringLiteral("timezone"), timezone},
            {QStringLiteral("deviceType"), deviceType}};
}

}  // namespace zt_core
