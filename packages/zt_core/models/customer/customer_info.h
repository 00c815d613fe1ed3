#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/customer_type.h"

namespace zt_core {

// The personal data of the customer of a sale. Filled from the back office's
// customer records or a stored customer row; never read from JSON.
struct CustomerInfo {
    qint64 customerID = -1;
    QString firstName;
    std::optional<QString> middleName;
    std::optional<QString> lastName;
    QString phone;
    std::optional<QString> phoneCode;
    std::optional<QString> email;
    CustomerType customerType = CustomerType::individual;
    std::optional<QString> gender;  // "MALE" or "FEMALE"
    std::optional<QString> DOB;  // date of birth
    std::optional<QString> anniversary;
    std::optional<QString> notes;
    std::optional<QString> panNumber;
    std::optional<QString> gstNumber;
    std::optional<QString> aadharNumber;
    std::optional<QString> passportNumber;
    std::optional<qint64> priceListID;

    // The customer record of an order payload: the back office wants the
    // whole record shape, so the account fields it does not take from the
    // terminal go with fixed values.
    Json toJson() const;

    // First name, then middle and last name when not empty; empty when the
    // first name is.
    QString fullName() const;

    bool operator==(const CustomerInfo&) const = default;
};

}  // namespace zt_core
