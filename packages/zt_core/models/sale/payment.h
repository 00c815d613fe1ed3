#pragma once

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A payment mode as the payment screen offers it.
struct Payment {
    qint64 id = -1;  // the account id of the mode
    QString name;  // the display text
    QString key;  // the tender key
    QString printName;
    bool isSystemIntegrated = false;

    bool operator==(const Payment&) const = default;
};

// An accounting account a tender is booked to.
struct Account {
    qint64 id = -1;
    QString name;
    QString type;

    bool operator==(const Account&) const = default;
};

struct PaymentWithAccount {
    Payment payment;
    Account account;

    bool operator==(const PaymentWithAccount&) const = default;
};

}  // namespace zt_core
