#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A customer's stored-value wallet as the back office reports it (read only).
struct CustomerWallet {
    qint64 walletID = -1;
    QString walletGUID;
    qint64 accountID = -1;
    QString accountName;
    qint64 employeeID = -1;
    qint64 customerID = -1;
    QString userType;
    double balance = 0;
    QString creationTimeLocal;
    QString creationTimeUTC;
    QString timezone;
    QString lastUpdatedAtLocal;
    QString lastUpdatedAtUTC;
    QString lastTransactionID;
    double lastTransactionAmount = 0;
    QString lastTransactionType;
    QString walletStatus;
    bool isActive = false;  // only the number 1 counts

    static CustomerWallet fromJson(const Json& map);
};

// The customer a wallet answer is about; `name` is what the screens show.
struct CustomerWalletInfo {
    QString name;
    QString phone;
    QString email;
    QString notes;
    QString panNumber;
    QString aadharNumber;
    QString address;
    QString gstNumber;
    QString customerType;
    QString userName;

    static CustomerWalletInfo fromJson(const Json& map);
};

}  // namespace zt_core
