#pragma once

#include <optional>

#include "zt_core/models/customer/customer_address.h"
#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows of the customers and their addresses. PAN, Aadhaar and passport
// numbers are kept in clear, as the stored format has them; the text forms
// show them by length only and the support snapshot empties them.

namespace zt_database {

// An address type column holds the value's name ("shipping", "billing"); a
// stored text that names no value fails the read, naming the text.
template <>
struct SqlField<zt_core::AddressType> {
    static zt_core::AddressType from(const SqlValue& v) {
        const QString text = v.toString();
        if (const auto type = zt_core::enumFromValueName<zt_core::AddressType>(text)) return *type;
        throw DatabaseError(QStringLiteral("The stored address type \"%1\" names no AddressType.").arg(text).toStdString());
    }
    static SqlValue to(zt_core::AddressType x) { return SqlValue(zt_core::enumValueName(x)); }
};

#define ZT_CUSTOMER_ROW_FIELDS(X)                           \
    X(qint64, customerID)                                   \
    X(QString, customerType)                                \
    X(QString, firstName)                                   \
    X(std::optional<QString>, middleName)                   \
    X(std::optional<QString>, lastName)                     \
    X(std::optional<QString>, email)                        \
    X(std::optional<QString>, phone)                        \
    X(std::optional<QString>, gender)                       \
    X(std::optional<QString>, birthday)                     \
    X(std::optional<QString>, anniversary)                  \
    X(std::optional<QString>, gstNumber)                    \
    X(std::optional<QString>, panNumber)                    \
    X(std::optional<QString>, aadhaarNumber)                \
    X(std::optional<QString>, passportNumber)               \
    X(std::optional<QString>, customerGroupID)              \
    X(std::optional<QString>, customerGroupName)            \
    X(std::optional<QString>, notes)                        \
    X(std::optional<QString>, seatNumber)                   \
    X(QString, customerAccountID)                           \
    X(std::optional<QString>, customerAccountName)          \
    X(std::optional<QString>, companyContactPersonName)     \
    X(std::optional<QString>, countryCode)                  \
    X(std::optional<QString>, countryCodeForCompanyPerson)  \
    X(std::optional<QString>, companyContactPersonPhone)    \
    X(std::optional<qint64>, priceListID)                   \
    X(std::optional<QString>, creationDateLocal)            \
    X(std::optional<QString>, creationDateUTC)              \
    X(std::optional<QString>, updatedAt)

// A customer of the business, keyed by the back office's id. The type is
// "INDIVIDUAL" or "COMPANY" as sent; account and group ids are the back
// office's integers as decimal text; dates are the texts sent.
struct Customers {
    ZT_ROW_CLASS_BODY(Customers, CustomerEntityTable, ZT_CUSTOMER_ROW_FIELDS)
};
using CustomerEntityCompanion = Companion<CustomerEntityTable>;

#define ZT_CUSTOMER_ADDRESS_ROW_FIELDS(X)  \
    X(qint64, addressID)                   \
    X(qint64, customerID)                  \
    X(QString, addressLine1)               \
    X(std::optional<QString>, addressLine2) \
    X(QString, addressName)                \
    X(QString, city)                       \
    X(QString, phone)                      \
    X(QString, state)                      \
    X(QString, country)                    \
    X(QString, pincode)                    \
    X(std::optional<QString>, countryCode) \
    X(std::optional<QString>, landmark)    \
    X(std::optional<QString>, location)    \
    X(bool, isPrimaryAddress)              \
    X(std::optional<zt_core::AddressType>, addressType)

// One address of a customer. addressName keeps the back office's type text
// as sent ("DEFAULT" when a write left it out); it decides the type when
// addressType is NULL.
struct CustomerAddresses {
    ZT_ROW_CLASS_BODY(CustomerAddresses, CustomerAddressEntityTable, ZT_CUSTOMER_ADDRESS_ROW_FIELDS)
};
using CustomerAddressEntityCompanion = Companion<CustomerAddressEntityTable>;

// The change set of a new address: the seven columns an insert needs
// present, every other column absent until set.
CustomerAddressEntityCompanion customerAddressInsert(qint64 customerID, const QString& addressLine1, const QString& city,
                                                     const QString& phone, const QString& state,
                                                     const QString& country, const QString& pincode);

}  // namespace zt_database
