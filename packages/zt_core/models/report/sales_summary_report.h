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

// The day's sales summary as the sales-summary screen and its stored copy
// hold it: the day's totals and counts, then the takings per tender.
struct SalesSummaryItem {
    double sales = 0;
    double totalTax = 0;
    double totalCharge = 0;
    double totalDiscount = 0;
    double roundingAmount = 0;
    double grossSales = 0;
    double netSales = 0;
    double totalNCAmount = 0;
    double totalCreditNoteGenerated = 0;
    double totalCreditNoteRedeem = 0;
    double totalSalesTransactions = 0;
    double totalItemQuantity = 0;
    double avgTransactionValue = 0;
    double unitsPerTransaction = 0;
    double totalOrderCount = 0;
    double regularOrderCount = 0;
    double ncOrderCount = 0;
    double voidOrderCount = 0;
    double totalVoidAmount = 0;
    double totalOnlineOrders = 0;
    double totalOnlineGrossAmt = 0;
    // Takings per tender.
    double cash = 0;
    double card = 0;
    double voucher = 0;
    double cheque = 0;
    double noCharge = 0;
    double wallet = 0;
    double creditSales = 0;
    double upi = 0;
    double loyalty = 0;
    double creditNote = 0;
    double eStore = 0;
    double bharatQr = 0;
    double googlePay = 0;
    double dynamicQr = 0;
    double bankTransfer = 0;
    double bankUssd = 0;
    double payWithDuro = 0;

    static SalesSummaryItem fromDto(const SalesSummaryDto& row);

    bool operator==(const SalesSummaryItem&) const = default;
};

#define ZT_SALES_SUMMARY_RESPONSE_FIELDS(F) F(ListOrEmpty<SalesSummaryDto>, data, "data")

struct SalesSummaryResponse {
    ZT_SALES_SUMMARY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesSummaryResponse fromJson(const Json& json);
    Json toJson() const;
};

// The sales summary the screens show: the server's items, or the one item the
// terminal computes from its own orders.
struct SalesSummary {
    std::vector<SalesSummaryItem> data;

    bool operator==(const SalesSummary&) const = default;
};

}  // namespace zt_core
