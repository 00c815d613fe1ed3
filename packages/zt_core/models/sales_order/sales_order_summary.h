#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/calculated_tax.h"

namespace zt_core {

// The customer's name and phone come from one of several keys; the after-read
// hook picks them (see customerOf in the source).
#define ZT_SALES_ORDER_SUMMARY_FIELDS(F)                                     \
    F(NumberAsIntOr<0>, id, "ID")                                            \
    F(Text, salesOrderID, "salesOrderID")                                    \
    F(TextOrNull, externalSalesOrderID, "externalSalesOrderID")              \
    F(NumberAsIntOr<0>, storeID, "storeID")                                  \
    F(TextOrNull, customerName, "customerName")                              \
    F(TextOrNull, customerPhone, "customerPhone")                            \
    F(NumberAsIntOr<-1>, customerID, "customerID")                           \
    F(Real, netBill, "netBill")                                              \
    F(Real, grossBill, "grossBill")                                          \
    F(Real, payableAmount, "payableAmount")                                  \
    F(Real, taxes, "taxes")                                                  \
    F(Real, totalChargeValue, "totalChargeValue")                            \
    F(Real, discountTotalValue, "discountTotalValue")                        \
    F(Real, rounding, "rounding")                                            \
    F(OptionalRawText, invoiceStatus, "invoiceStatus")                       \
    F(TextOrNull, paymentStatus, "paymentStatus")                            \
    F(TextOrNull, posDate, "posDate")                                        \
    F(TextOrNull, salesOrderCreationTimeLocal, "salesOrderCreationTimeLocal") \
    F(TextOrNull, billingUsername, "billingUsername")                        \
    F(Text, additionalChargeIDs, "additionalChargeIDs")                      \
    F(Text, additionalChargeNames, "additionalChargeNames")                  \
    F(Text, additionalChargePrices, "additionalChargePrices")                \
    F(Text, additionalChargeValues, "additionalChargeValues")                \
    F(Text, salesOrderTaxIDs, "salesOrderTaxIDs")                            \
    F(Text, salesOrderTaxNames, "salesOrderTaxNames")                        \
    F(Text, salesOrderTaxPercentages, "salesOrderTaxPercentages")            \
    F(Text, salesOrderTaxValues, "salesOrderTaxValues")                      \
    F(Checked<field::NumberAsIntOr<0>>, channelID, "channelID")              \
    F(Checked<field::NumberOrZero>, quantityOrdered, "quantityOrdered")      \
    F(Checked<field::NumberOrZero>, fulfilledQuantity, "fulfilledQuantity")

// The header of a sales order: one row of the order list and the summary of
// its detail. "invoiceStatus" that is not a text fails the read.
struct SalesOrderSummary {
    ZT_SALES_ORDER_SUMMARY_FIELDS(ZT_FIELD_DECLARE)
    qint64 customerAccountID = -1;  // "customers" → "customerAccountID"

    static SalesOrderSummary fromJson(const Json& json);

    // Invoicing has started: a status that is neither empty nor PENDING.
    bool isInvoiced() const;

    // The order-level charges in the JSON form of an applied order charge;
    // positions with id 0 or price 0 are skipped, and only the charge at
    // position 0 carries the taxes on order charges.
    std::vector<Json> orderLevelCharges() const;
    double orderLevelChargeNet() const;
    std::vector<CalculatedTax> orderChargeCalculatedTaxes() const;

private:
    std::vector<Json> orderChargeTaxes() const;
};

}  // namespace zt_core
