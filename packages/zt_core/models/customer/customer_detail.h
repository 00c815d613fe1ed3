#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/models/customer/company_info.h"
#include "zt_core/models/customer/customer_address.h"
#include "zt_core/models/customer/customer_info.h"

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

// The identity documents of a customer.
struct CustomerIdentity {
    std::optional<QString> panNumber;
    std::optional<QString> aadhaarNumber;
    std::optional<QString> passportNumber;

    bool operator==(const CustomerIdentity&) const = default;
};

struct CustomerDto;
struct CustomerMainDto;

// The customer of a sale with everything the sale needs of them. Built from
// either back-office shape; it has no JSON form of its own.
struct CustomerDetail {
    CustomerInfo info;
    std::vector<CustomerAddress> addresses;
    CustomerIdentity identity;
    std::optional<CompanyInfo> companyInfo;  // a company customer only
    CustomerAccountDetail accountDetail;
    QStringList orders;
    std::optional<qint64> priceListId;

    // From the customer search shape.
    static CustomerDetail fromDTO(const CustomerDto& customer);
    // From the customer list shape: the account id is the row's customer
    // account, with no loyalty points and no orders.
    static CustomerDetail fromMainDTO(const CustomerMainDto& customer);

    bool operator==(const CustomerDetail&) const = default;
};

}  // namespace zt_core
