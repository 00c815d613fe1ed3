#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/purchase_order_item_dto.h"
#include "zt_core/models/inventory/purchase_order_summary_dto.h"

namespace zt_core {

// The phone and its dialling code are whole numbers, as the back office's
// purchase-order answer gives them: a phone still sent as digits in a text
// reads as its number (a leading zero is lost), and one with a blank, a dash
// or a letter, or past the 64-bit range, reads -1 rather than a wrong number.
// The vendor master keeps its phones as text.
#define ZT_PURCHASE_ORDER_VENDOR_INFO_DTO_FIELDS(F)     \
    F(Int, vendorID, "vendorID")                        \
    F(Int, vendorAccountID, "vendorAccountID")          \
    F(Text, vendorAccountName, "vendorAccountName")     \
    F(Text, vendorName, "vendorName")                   \
    F(Text, vendorCompany, "vendorCompany")             \
    F(Text, vendorShortCode, "vendorShortCode")         \
    F(Text, TIN, "TIN")                                 \
    F(Text, CIN, "CIN")                                 \
    F(Text, serviceTaxNum, "serviceTaxNum")             \
    F(Int, phoneCode, "phoneCode")                      \
    F(Int, phone, "phone")                              \
    F(Text, email, "email")                             \
    F(Text, addressLine1, "addressLine1")               \
    F(Text, addressLine2, "addressLine2")               \
    F(Text, city, "city")                               \
    F(Text, state, "state")                             \
    F(Text, country, "country")                         \
    F(Int, pincode, "pincode")                          \
    F(Real, amountDue, "amountDue")                     \
    F(Real, amountPaid, "amountPaid")                   \
    F(Real, balance, "balance")                         \
    F(Text, GSTNumber, "GSTNumber")                     \
    F(Real, vendorMargin, "vendorMargin")               \
    F(Text, managerName, "managerName")                 \
    F(Text, managerPhone, "managerPhone")               \
    F(Text, managerEmail, "managerEmail")               \
    F(Text, panNumber, "panNumber")                     \
    F(Text, startDateUTC, "startDateUTC")               \
    F(Text, startDateLocal, "startDateLocal")           \
    F(Text, endDateUTC, "endDateUTC")                   \
    F(Text, endDateLocal, "endDateLocal")               \
    F(Text, timezone, "timezone")                       \
    F(Int, isActive, "isActive")                        \
    F(Text, business, "business")

// The vendor of a purchase order or vendor bill. It carries phone, tax and
// PAN numbers: for the wire only, never a log line.
struct PurchaseOrderVendorInfoDto {
    ZT_PURCHASE_ORDER_VENDOR_INFO_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PurchaseOrderVendorInfoDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PURCHASE_ORDER_RESPONSE_FIELDS(F)                                                \
    F(Flag, status, "status")                                                               \
    F(RequiredList<PurchaseOrderSummaryDto>, purchaseOrderSummary, "purchaseOrderSummary")  \
    F(RequiredList<PurchaseOrderItemDto>, purchaseOrderDetail, "purchaseOrderDetail")       \
    F(RequiredList<PurchaseOrderVendorInfoDto>, vendorInfo, "vendorInfo")

// The reply of "/purchaseOrderDetail" and "/getVendorBillDetail": all three
// lists must be there.
struct PurchaseOrderResponse {
    ZT_PURCHASE_ORDER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PurchaseOrderResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
