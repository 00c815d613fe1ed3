#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/customer/customer_address.h"

namespace zt_core {

// "ID", "storeID", "channelID" and "quantityOrdered" must be numbers and
// "expiryDate" and "notes" texts, or the reply is unreadable.
#define ZT_SALES_QUOTATION_SUMMARY_FIELDS(F)                                       \
    F(NumberAsIntOr<0>, id, "ID")                                                  \
    F(Text, salesQuotationID, "salesQuotationID")                                  \
    F(NumberAsIntOr<0>, storeID, "storeID")                                        \
    F(NumberAsIntOrNull, channelID, "channelID")                                   \
    F(Real, netBill, "netBill")                                                    \
    F(Real, grossBill, "grossBill")                                                \
    F(Real, payableAmount, "payableAmount")                                        \
    F(Real, taxes, "taxes")                                                        \
    F(Real, totalChargeValue, "totalChargeValue")                                  \
    F(Real, rounding, "rounding")                                                  \
    F(TextOrNull, status, "status")                                                \
    F(TextOrNull, quotationStatus, "quotationStatus")                              \
    F(TextOrNull, posDate, "posDate")                                              \
    F(TextOrNull, salesQuotationCreationTimeLocal, "salesQuotationCreationTimeLocal") \
    F(Text, additionalChargeIDs, "additionalChargeIDs")                            \
    F(Text, discountIDs, "discountIDs")                                            \
    F(OptionalRawText, expiryDate, "expiryDate")                                   \
    F(OptionalRawText, notes, "notes")                                             \
    F(Checked<field::NumberOrZero>, quantityOrdered, "quantityOrdered")

// One sales quotation as the list and detail replies give it, with the first
// customer of its "customers" (a list, or JSON text holding one).
struct SalesQuotationSummary {
    ZT_SALES_QUOTATION_SUMMARY_FIELDS(ZT_FIELD_DECLARE)
    // A customer block that cannot be read stops where it breaks: what was
    // read before stays, the rest keeps its default.
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    qint64 customerID = -1;
    std::optional<QString> customerEmail;
    std::optional<QString> customerCountryCode;
    std::optional<QString> customerGstNumber;
    std::optional<QString> customerPan;
    std::vector<CustomerAddress> customerAddresses;

    static SalesQuotationSummary fromJson(const Json& json);

    // Turned into a sales order: "status" exactly "PROCESSED".
    bool isProcessed() const { return status == QStringLiteral("PROCESSED"); }
};

}  // namespace zt_core
