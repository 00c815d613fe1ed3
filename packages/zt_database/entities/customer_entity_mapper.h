#pragma once

#include <optional>

#include "zt_core/models/customer/address.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_database/entities/customer_rows.h"

// The customer rows and the customer records of the back office and the
// sale. Pure conversions: the accessors write and read what they give.

namespace zt_database {

struct CustomerMapper {
    // The row of a downloaded customer: seat number and update time stay
    // without a value, so an upsert keeps what is stored there.
    static Customers toEntity(const zt_core::CustomerDTO& dto);
    // The update of a stored customer: every column but the seat number,
    // values without a value as NULL, the update time the record's creation
    // time (UTC).
    static CustomerEntityCompanion toCompanion(const zt_core::CustomerDTO& dto);
};

// What a stored customer is to the sale.
struct CustomerMeta {
    std::optional<zt_core::CompanyInfo> companyInfo;  // a "COMPANY" customer only
    zt_core::CustomerInfo customerInfo;
    zt_core::CustomerIdentity identity;
};

struct CustomerEntityMapper {
    // The type is a company exactly for "COMPANY", else an individual; a
    // company's name is its three name parts joined.
    static CustomerMeta customerMeta(const Customers& row);
    static zt_core::CustomerInfo customerInfo(const Customers& row);
};

struct AddressEntityMapper {
    // A NULL type is read from the sent type text: exactly "BILLING" is a
    // billing address, any other text a shipping one.
    static zt_core::CustomerAddress customerAddress(const CustomerAddresses& row);
};

struct AddressEntityMapper2 {
    // A back-office address as the change set of its row: an ID below 1 is
    // left to the database; the type text is kept as sent in addressName and
    // read as the type ("SHIPPING", "BILLING", any other text shipping).
    static CustomerAddressEntityCompanion toAddressEntity(const zt_core::Address& address);
};

}  // namespace zt_database
