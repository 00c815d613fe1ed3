#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A sale request of the Worldline cloud terminal.
struct WorldLineTransactionRequest {
    QString orderID;
    qint64 storeID = -1;
    qint64 deviceID = -1;
    QString amount;  // the amount due in its shortest text form ("250.0")
    QString paymentType;

    static QString amountText(double amountDue);
    Json toJson() const;

    bool operator==(const WorldLineTransactionRequest&) const = default;
};

}  // namespace zt_core
