#pragma once

// The sales summary report (the daily sales report): its request body and its
// reply of summary lines.

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_SALES_SUMMARY_REQUEST_FIELDS(F) \
    F(Text, fromDate, "fromDate")          \
    F(Text, toDate, "toDate")              \
    F(Int, storeID, "storeID")             \
    F(Text, userID, "userID")              \
    F(OptionalText, deviceID, "deviceID")

// The period is a date ("yyyy-MM-dd") or a full local date-time text, as the
// caller supplies it; "userID" carries the signed-in user's name. deviceID is
// this device's id or "All", and null when the caller set neither.
struct SalesSummaryRequest {
    ZT_SALES_SUMMARY_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

namespace field {
// The back office spells these three payment columns in several ways.
using BankTransferReal = RealFromKeys<"bankTransfer", "banktransfer", "bankxfer", "bankXfer", "bank_transfer">;
using BankUssdReal = RealFromKeys<"bankUssd", "bankussd", "bankUSSD", "vodevevazaza", "duroBankUssd", "bank_ussd">;
using PayWithDuroReal =
    RealFromKeys<"payWithDuro", "paywithpaga", "duro", "duroPayment", "pagapayment", "pay_with_duro">;
}  // namespace field

#define ZT_SALES_SUMMARY_DTO_FIELDS(F)                             \
    F(Real, Sales, "Sales")                                        \
    F(Real, taxes, "taxes")                                        \
    F(Real, charges, "charges")                                    \
    F(Real, discounts, "discounts")                                \
    F(Real, roundingAmount, "roundingAmount")                      \
    F(Real, grossSales, "grossSales")                              \
    F(Real, netSales, "netSales")                                  \
    F(Real, totalNCAmount, "totalNCAmount")                        \
    F(Real, totalCreditNoteGenerated, "totalCreditNoteGenerated")  \
    F(Real, totalCreditNoteRedeem, "totalCreditNoteRedeem")        \
    F(Real, totalSalesTransactions, "totalSalesTransactions")      \
    F(Real, totalItemQuantity, "totalItemQuantity")                \
    F(Real, averageTransactionValue, "averageTransactionValue")    \
    F(Real, unitsPerTransaction, "unitsPerTransaction")            \
    F(Real, totalOrderCount, "totalOrderCount")                    \
    F(Real, regularOrderCount, "regularOrderCount")                \
    F(Real, ncOrderCount, "ncOrderCount")                          \
    F(Real, voidOrderCount, "voidOrderCount")                      \
    F(Real, totalVoidAmount, "totalVoidAmount")                    \
    F(Real, totalOnlineOrders, "totalOnlineOrders")                \
    F(Real, totalOnlineGrossAmt, "totalOnlineGrossAmt")            \
    F(Real, cash, "cash")                                          \
    F(Real, card, "card")                                          \
    F(Real, voucher, "voucher")                                    \
    F(Real, cheque, "cheque")                                      \
    F(Real, nocharge, "nocharge")                                  \
    F(Real, onlinewallet, "onlinewallet")                          \
    F(Real, creditPayment, "creditPayment")                        \
    F(Real, upi, "upi")                                            \
    F(Real, Loyalty, "Loyalty")                                    \
    F(Real, creditNote, "creditNote")                              \
    F(Real, ztestore, "ztestore")                                  \
    F(Real, bharatqr, "bharatqr")                                  \
    F(Real, googlepay, "googlepay")                                \
    F(Real, dynamicqr, "dynamicqr")                                \
    F(BankTransferReal, bankTransfer, "bankTransfer")              \
    F(BankUssdReal, bankUssd, "bankUssd")                          \
    F(PayWithDuroReal, payWithDuro, "payWithDuro")

// One summary line: 38 reals, the counts among them. A column with several
// spellings takes the first that reads as a number and is written back under
// its first spelling.
struct SalesSummaryDto {
    ZT_SALES_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesSummaryDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_SALES_SUMMARY_RESPONSE_FIELDS(F) F(ListOrEmpty<SalesSummaryDto>, data, "data")

struct SalesSummaryResponse {
    ZT_SALES_SUMMARY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesSummaryResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
