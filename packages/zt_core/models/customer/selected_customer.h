#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/customer_address.h"

namespace zt_core {

struct CustomerDetail;

// The customer attached to the sale in progress, also stored inside held
// orders, table orders, kitchen tickets and socket messages. Older writers
// used other keys ("customerID", "name", "customerPhone", "customerAddress",
// "priceListID"), so the reader takes the first key present of each field
// while the writer keeps one key: that cross-key rule is why the reader is
// written by hand rather than as a field table.
struct SelectedCustomer {
    qint64 id = 0;
    QString firstName;  // the full name
    QString phone;
    std::optional<QString> phoneCode;
    std::optional<QString> email;
    std::optional<QString> gstNumber;
    std::optional<QString> panNumber;
    std::vector<CustomerAddress> address;
    std::optional<qint64> priceListId;

    static SelectedCustomer fromJson(const Json& map);
    // "id", "firstName", "phone", "phoneCode", "email", "gstNumber",
    // "panNumber", "address", "priceListId"; unset optionals written as null.
    Json toJson() const;
    // The name built from first, middle and last name; the company's GST
    // number; the identity's PAN.
    static SelectedCustomer fromCustomerDetail(const CustomerDetail& detail);

    bool operator==(const SelectedCustomer&) const = default;
};

// A customer's phone and name, as the loyalty page is opened with.
struct CustomerPhoneAndName {
    std::optional<QString> phone;
    std::optional<QString> name;
};

// What the add/edit-customer page opens with.
struct AddCustomerParam {
    std::optional<QString> prefillText;
    std::optional<SelectedCustomer> customer;
    bool flag = false;

    AddCustomerParam copyWith(bool newFlag) const {
        AddCustomerParam copy = *this;
        copy.flag = newFlag;
        return copy;
    }
};

}  // namespace zt_core
