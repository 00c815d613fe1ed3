#pragma once

#include <QtGlobal>

namespace zt_core {

// The customer's account with the merchant and its running figures.
struct CustomerAccountDetail {
    qint64 accountId = 0;
    double balance = 0;
    double availablePoints = 0;  // loyalty points
    double discount = 0;
    double discountPerOrder = 0;
    double purchase = 0;
    double revenuePerOrder = 0;

    static CustomerAccountDetail zero() { return {}; }

    bool operator==(const CustomerAccountDetail&) const = default;
};

}  // namespace zt_core
