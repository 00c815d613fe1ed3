#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// The customer block of an order record.
struct OrderCustomerInfoDto {
    QString customerID;
    QString customerName;
    QString phone;
    QString phoneCode;
    QString email;
    QString address;
    QString gstNumber;
    QString panNumber;
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString state;
    QString country;
    QString pincode;

    // The name is made from "firstName", "middleName" and "lastName"; the
    // "customerName" the writer puts is not read back.
    static OrderCustomerInfoDto fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const OrderCustomerInfoDto&) const = default;
};

}  // namespace zt_core
