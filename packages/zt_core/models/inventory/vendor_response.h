/*
 * Declares the vendor download: a reply holding a list of vendor rows, each described by one field
 * list. VendorResponse reads the reply and its rows in one go, and each VendorDTO can then be
 * written as JSON again on its own.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The amounts are whole numbers (1250.0 reads -1); phones are texts as sent.
#define ZT_VENDOR_DTO_FIELDS(F)                      \
    F(Int, vendorID, "vendorID")                     \
    F(Text, vendorName, "vendorName")                \
    F(Text, phoneCode, "phoneCode")                  \
    F(Text, phone, "phone")                          \
    F(Text, email, "email")                          \
    F(Text, addressLine1, "addressLine1")            \
    F(Text, addressLine2, "addressLine2")            \
    F(Int, pincode, "pincode")                       \
    F(Text, city, "city")                            \
    F(Text, state, "state")                          \
    F(Text, country, "country")                      \
    F(Text, vendorCompany, "vendorCompany")          \
    F(Int, purchasedAmount, "purchasedAmount")       \
    F(Int, paidAmount, "paidAmount")                 \
    F(Int, dueAmount, "dueAmount")                   \
    F(Int, isActive, "isActive")                     \
    F(Text, vendorShortCode, "vendorShortCode")      \
    F(Text, GSTNumber, "GSTNumber")                  \
    F(Int, vendorMargin, "vendorMargin")             \
    F(Text, business, "business")                    \
    F(Int, no, "no")                                 \
    F(Text, contactNumber, "contactNumber")          \
    F(Text, address, "address")                      \
    F(Text, actions, "actions")                      \
    F(Text, status, "status")

// A vendor of the vendor download, as the local vendor table stores it.
struct VendorDTO {
    // An amount of -1 can stand for a value that was not a whole number, so it should not be
    // summed as money. The same kind is used for pincode, vendorMargin and isActive, while phone
    // and contactNumber stay texts and keep leading zeros.
    ZT_VENDOR_DTO_FIELDS(ZT_FIELD_DECLARE)

    static VendorDTO fromJson(const Json& json);
    // Uses the keys fromJson reads, so a row written here can be read again by it.
    Json toJson() const;
};

// The rows sit under "data", whereas the warehouse download uses "warehouseList".
#define ZT_VENDOR_RESPONSE_FIELDS(F) F(ParsedList<VendorDTO>, data, "data")

// The reply of "/getVendors"; without "data" it fails.
struct VendorResponse {
    // Has no writer: only the single rows can be turned back into JSON.
    ZT_VENDOR_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static VendorResponse fromJson(const Json& json);
};

}  // namespace zt_core
