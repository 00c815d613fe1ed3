#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// The bodies of the customer look-ups and small customer changes. They carry
// phone and GST numbers: written for the wire only.

// The customer search by phone number; without a number the body is {}.
struct CustomerSearchRequest {
    std::optional<QString> mobile;

    Json toJson() const;
};

// The GST number look-up.
struct GstDetailRequest {
    QString gstnNumber;

    Json toJson() const;  // {"GSTNNumber": ...}
    QString toString() const;  // "GSTNNumber(gstnNumber: ***)": never the number
};

// A changed phone number of an existing customer.
struct UpdateCustomerPhoneRequest {
    QString oldPhone;
    QString phone;

    Json toJson() const;
};

// The one-time password for redeeming loyalty points.
struct SendRedeemOtpRequest {
    QString mobile;
    qint64 storeID = -1;
    QString redeemPoints;  // the amount entered, as text

    Json toJson() const;
};

}  // namespace zt_core
