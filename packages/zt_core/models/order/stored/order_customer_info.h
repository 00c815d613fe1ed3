#pragma once

#include <vector>

#include <QString>

#include "zt_core/models/customer/customer_address.h"

namespace zt_core {

// The customer of a stored order as the detail screens show it. Texts are
// empty where the source had none.
struct OrderCustomerInfo {
    QString customerId;
    QString customerName;
    QString phone;
    QString phoneCode;
    QString email;
    QString address;
    QString gstNumber;
    QString panNumber;
    // One billing address when the source had address lines, else none.
    std::vector<CustomerAddress> addresses;

    bool operator==(const OrderCustomerInfo&) const = default;
};

}  // namespace zt_core
