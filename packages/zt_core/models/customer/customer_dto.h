#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/customer_address.h"

namespace zt_core {

// A customer as the back office's customer search returns it, with the
// account figures. Only the fields a sale uses are held.
struct CustomerDto {
    qint64 customerID = -1;
    qint64 accountID = -1;
    QString accountName;
    QString customerType;  // "INDIVIDUAL" or "COMPANY"
    QString gstNumber;
    QString customerAccountName;
    QString companyContactPersonName;
    QString countryCodeForCompanyPerson;
    QString companyContactPersonPhone;
    QString firstName;
    QString middleName;
    QString lastName;
    QString DOB;
    QString gender;
    QString phoneCode;
    QString phone;
    QString email;
    QString passportNumber;
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString state;
    QString country;
    QString pincode;
    QString landmark;
    QString anniversary;
    QString notes;
    QString panNumber;
    QString aadharNumber;
    qint64 priceListID = -1;
    double availablePoints = 0;
    double purchase = 0;
    double discount = 0;
    double revenuePerOrder = 0;
    double discountPerOrder = 0;
    double balance = 0;
    std::vector<CustomerAddress> address;
    QStringList orders;

    // "address" must be a list of objects and "orders" a list of texts: a
    // record without them fails (JsonReadError), as does the reply holding it.
    static CustomerDto fromJson(const Json& map);

    // The address list, or, when it is empty, one primary billing address
    // (id 0) made from the record's own address fields.
    std::vector<CustomerAddress> allAddress() const;
};

}  // namespace zt_core
