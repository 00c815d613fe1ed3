#pragma once

#include <optional>

#include <QMap>
#include <QString>
#include <QtGlobal>

namespace zt_core {

// The connection header of the fine-dining socket: who is connecting.
struct DedoDodiSocketRequestModel {
    QString storeID;
    QString chainID;
    QString deviceID;
    QString timezone;
    QString deviceType;

    // From the signed-in session; the fine-dining socket always speaks the
    // store's "Asia/Kolkata" time, and a device without type sends "".
    static DedoDodiSocketRequestModel fromSession(qint64 storeID, qint64 chainID, qint64 deviceID,
                                                  const std::optional<QString>& deviceType);
    QMap<QString, QString> toMap() const;
};

}  // namespace zt_core
