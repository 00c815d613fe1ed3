/*
 * Declares the customer search reply and the records nested in it: a response holds customers, and
 * a customer holds credit notes and addresses. Each type is driven by one table whose rows give a
 * kind, a member name and a JSON key. The struct expands its table to declare the members, and
 * customer_dto.cpp expands the same table to define fromJson and toJson, so declaration, reading
 * and writing cannot drift apart. The kind in a row settles the member's type and how a missing or
 * null value is treated. A customer without address rows can still answer allAddress from its own
 * address fields.
 */
#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/customer/address.h"

namespace zt_core {

// Each row is F(kind, member, key), and F is supplied by whoever expands the table. Lines are
// joined by the closing backslash before comments are removed, so a // comment inside the table
// would swallow the rows after it; notes belong above it. The last row carries no backslash, and a
// row added at the end must give one to the row before it. The two OrNull kinds keep "no value"
// apart from 0: a creditNoteBalance of 0 and a missing one stay different.
#define ZT_CREDIT_NOTE_FIELDS(F)                                   \
    F(Int, ID, "ID")                                               \
    F(Text, creditTransactionID, "creditTransactionID")            \
    F(Text, transactionType, "transactionType")                    \
    F(Text, creditPaymentTimeUTC, "creditPaymentTimeUTC")          \
    F(Text, creditPaymentTimeLocal, "creditPaymentTimeLocal")      \
    F(Real, amount, "amount")                                      \
    F(RealOrNull, creditNoteBalance, "creditNoteBalance")          \
    F(Text, status, "status")                                      \
    F(Int, customerID, "customerID")                               \
    F(Text, creditNoteType, "creditNoteType")                      \
    F(WholeNumberOrNull, creditNoteID, "creditNoteID")

// One credit note issued to a customer. "creditNoteID", when there, must be a
// whole number. The balance is a decimal: a part-redeemed note keeps its
// paise; a note answered without one has none (never a balance of 0, which
// would be a note spent whole). The back office never takes it back; its
// writer serves only the customer record's own JSON form.
struct CreditNote {
    // Declares one member for each row, named by the row's second entry. Code that uses a member
    // therefore finds its declaration in the table, not here.
    ZT_CREDIT_NOTE_FIELDS(ZT_FIELD_DECLARE)

    static CreditNote fromJson(const Json& json);
    // Defined in customer_dto.cpp from the same table as fromJson, so a key renamed in its row
    // changes for reading and writing at once.
    Json toJson() const;
};

// Kinds differ on purpose for the lists at the end: address and orders are required, while
// creditNoteList, salesOrders and coupons become empty when missing. Moving a list from one kind
// to the other changes which replies are refused. NotWritten wraps another kind, which is spelled
// with its namespace (field::Text); the value is read but left out of toJson. A kind must not
// contain a bare comma, as in a template with two arguments, because the preprocessor would take
// it as the end of the macro argument. Counts and ids are Int; money, points and coordinates are
// Real.
#define ZT_CUSTOMER_DTO_FIELDS(F)                                                  \
    F(Int, customerID, "customerID")                                               \
    F(Text, globalCustomerID, "globalCustomerID")                                  \
    F(Text, customerCode, "customerCode")                                          \
    F(Int, accountID, "accountID")                                                 \
    F(Text, accountName, "accountName")                                            \
    F(Int, customerGroupID, "customerGroupID")                                     \
    F(Text, customerType, "customerType")                                          \
    F(Text, gstNumber, "gstNumber")                                                \
    F(NotWritten<field::Text>, customerAccountName, "customerAccountName")             \
    F(Text, companyContactPersonName, "companyContactPersonName")                  \
    F(Text, countryCodeForCompanyPerson, "countryCodeForCompanyPerson")            \
    F(Text, companyContactPersonPhone, "companyContactPersonPhone")                \
    F(Text, salutation, "salutation")                                              \
    F(Text, firstName, "firstName")                                                \
    F(Text, middleName, "middleName")                                              \
    F(Text, lastName, "lastName")                                                  \
    F(Text, DOB, "DOB")                                                            \
    F(Text, gender, "gender")                                                      \
    F(Text, phoneCode, "phoneCode")                                                \
    F(Text, phone, "phone")                                                        \
    F(Text, customerPhone, "customerPhone")                                        \
    F(Text, email, "email")                                                        \
    F(Text, passportNumber, "passportNumber")                                      \
    F(Text, passportExpiry, "passportExpiry")                                      \
    F(Text, passportCountryCode, "passportCountryCode")                            \
    F(Text, addressLine1, "addressLine1")                                          \
    F(Text, addressLine2, "addressLine2")                                          \
    F(Text, city, "city")                                                          \
    F(Text, state, "state")                                                        \
    F(Text, country, "country")                                                    \
    F(Text, pincode, "pincode")                                                    \
    F(Text, landmark, "landmark")                                                  \
    F(Text, nationality, "nationality")                                            \
    F(Text, anniversary, "anniversary")                                            \
    F(Text, spouseName, "spouseName")                                              \
    F(Text, photoLoc1, "photoLoc1")                                                \
    F(Text, photoLoc2, "photoLoc2")                                                \
    F(Text, createdOnUTC, "createdOnUTC")                                          \
    F(Text, createdOnLocal, "createdOnLocal")                                      \
    F(Text, lastModifiedTime, "lastModifiedTime")                                  \
    F(Text, timezone, "timezone")                                                  \
    F(Real, pointsCollected, "pointsCollected")                                    \
    F(Real, pointsRedeemed, "pointsRedeemed")                                      \
    F(Real, availablePoints, "availablePoints")                                    \
    F(Int, isContactAllowed, "isContactAllowed")                                   \
    F(Int, areaID, "areaID")                                                       \
    F(Int, zoneID, "zoneID")                                                       \
    F(Real, latitude, "latitude")                                                  \
    F(Real, longitude, "longitude")                                                \
    F(Text, remarks, "remarks")                                                    \
    F(Text, systemRemarks, "systemRemarks")                                        \
    F(Text, notes, "notes")                                                        \
    F(Int, isActive, "isActive")                                                   \
    F(Text, panNumber, "panNumber")                                                \
    F(Text, aadharNumber, "aadharNumber")                                          \
    F(Int, priceListID, "priceListID")                                             \
    F(Int, creditLimit, "creditLimit")                                             \
    F(Int, enableCRM, "enableCRM")                                                 \
    F(Text, lastModifiedOnLocal, "lastModifiedOnLocal")                            \
    F(Text, lastModifiedOnUTC, "lastModifiedOnUTC")                                \
    F(Text, employeeID, "employeeID")                                              \
    F(Text, tanNumber, "tanNumber")                                                \
    F(Int, orderCount, "orderCount")                                               \
    F(Real, purchase, "purchase")                                                  \
    F(Int, discountCount, "discountCount")                                         \
    F(Real, discount, "discount")                                                  \
    F(Real, revenuePerOrder, "revenuePerOrder")                                    \
    F(Real, discountPerOrder, "discountPerOrder")                                  \
    F(Real, amountPaid, "amountPaid")                                              \
    F(Real, amountDue, "amountDue")                                                \
    F(Real, amountSettled, "amountSettled")                                        \
    F(Real, balance, "balance")                                                    \
    F(ListOrEmpty<CreditNote>, creditNoteList, "creditNoteList")        \
    F(RequiredList<Address>, address, "address")                                   \
    F(RequiredTextList, orders, "orders")                                          \
    F(TextFormListOrEmpty, salesOrders, "salesOrders")                             \
    F(RawListOrEmpty, coupons, "coupons")

// A customer as the back office's customer search returns it, with the
// account figures. "address" must be a list of address objects and "orders" a
// list of texts: a record without them fails (JsonReadError), and with it the
// reply. The JSON form carries identity numbers and phones: for the wire and
// the local tables only, never a log line.
struct CustomerDto {
    // The table is expanded here, not where it is defined, so CreditNote and Address have to be
    // declared above this line. The address member is the list of rows, while addressLine1, city
    // and the other single fields stand beside it; allAddress uses those only when the list is
    // empty, and does not merge the two.
    ZT_CUSTOMER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static CustomerDto fromJson(const Json& json);
    // Every entry of the table but "customerAccountName".
    Json toJson() const;

    // The address list, or, when it is empty, one primary billing address
    // (id 0) made from the record's own address fields.
    std::vector<Address> allAddress() const;
};

// A table with a single row, kept in the same form so that the shared defining macros serve this
// type too. It names CustomerDto as an element type and is expanded only after that struct is
// complete.
#define ZT_CUSTOMER_RESPONSE_FIELDS(F) F(ListOrEmpty<CustomerDto>, customers, "customers")

// The reply of the customer search; no "customers" is no customer.
struct CustomerResponse {
    // An empty customers vector stands both for a reply without the key and for one with an empty
    // list; a caller cannot tell the two apart from this record.
    ZT_CUSTOMER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CustomerResponse fromJson(const Json& json);
    // Expands the same one-row table as the reader, so the list goes back under the key
    // "customers" that fromJson looks for.
    Json toJson() const;
};

}  // namespace zt_core
