/*
 * Reads and writes the sales summary and turns a reply line into the item the screens hold. The
 * JSON readers and writers are generated from the field lists, while the step from line to item is
 * written out because several names differ. Reading a response also runs a check that throws when
 * the reply has an error and no rows, so a caller of fromJson has to expect an exception.
 */
#include "zt_core/models/report/sales_summary_report.h"

#include <stdexcept>

namespace zt_core {

ZT_DEFINE_TO_JSON(SalesSummaryRequest, ZT_SALES_SUMMARY_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(SalesSummaryDto, ZT_SALES_SUMMARY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(SalesSummaryDto, ZT_SALES_SUMMARY_DTO_FIELDS)

namespace {

// A day's summary with no rows and an inner "error" is the back office
// saying no, not a day without sales: the read fails with its words, so no
// caller shows its zeros as the day's figures.
void refuseAnErrorWithoutRows(SalesSummaryResponse& response, const Json& json) {
    // Rows win: a reply that has at least one is kept even if it also carries an "error".
    if (!response.data.empty() || !json.is_object()) return;
    const auto error = json.find("error");
    // An absent, null or false "error" means none, so {"data":[],"error":false} reads as an empty
    // summary. Any other value, even 0 or an empty text, goes on to the throw.
    if (error == json.end() || error->is_null() || (error->is_boolean() && !error->get<bool>())) return;
    // {"error":{"message":"Closed"}} throws "Closed" and {"error":"Closed"} does the same.
    // {"error":{"code":5}} has no text to offer and gives the fixed sentence.
    const Json* words = error->is_object() && error->contains("message") ? &(*error)["message"] : &*error;
    throw std::runtime_error(words->is_string() ? words->get<std::string>()
                                                : std::string("The back office refused the sales summary"));
}

}  // namespace

// The check takes the filled response along with the JSON, since it needs the parsed rows to tell
// an empty reply.
ZT_DEFINE_FROM_JSON(SalesSummaryResponse, ZT_SALES_SUMMARY_RESPONSE_FIELDS, refuseAnErrorWithoutRows)
ZT_DEFINE_TO_JSON(SalesSummaryResponse, ZT_SALES_SUMMARY_RESPONSE_FIELDS)

SalesSummaryItem SalesSummaryItem::fromDto(const SalesSummaryDto& row) {
    // Each item field starts at 0, so a column added to the item but not copied here shows as 0
    // without any error.
    SalesSummaryItem item;
    item.sales = row.Sales;
    item.totalTax = row.taxes;
    item.totalCharge = row.charges;
    item.totalDiscount = row.discounts;
    item.roundingAmount = row.roundingAmount;
    item.grossSales = row.grossSales;
    item.netSales = row.netSales;
    item.totalNCAmount = row.totalNCAmount;
    item.totalCreditNoteGenerated = row.totalCreditNoteGenerated;
    item.totalCreditNoteRedeem = row.totalCreditNoteRedeem;
    item.totalSalesTransactions = row.totalSalesTransactions;
    item.totalItemQuantity = row.totalItemQuantity;
    item.avgTransactionValue = row.averageTransactionValue;
    item.unitsPerTransaction = row.unitsPerTransaction;
    item.totalOrderCount = row.totalOrderCount;
    item.regularOrderCount = row.regularOrderCount;
    item.ncOrderCount = row.ncOrderCount;
    item.voidOrderCount = row.voidOrderCount;
    item.totalVoidAmount = row.totalVoidAmount;
    item.totalOnlineOrders = row.totalOnlineOrders;
    item.totalOnlineGrossAmt = row.totalOnlineGrossAmt;
    item.cash = row.cash;
    item.card = row.card;
    item.voucher = row.voucher;
    item.cheque = row.cheque;
    item.noCharge = row.nocharge;
    // The item's name differs from the reply's here, as it does for creditSales and eStore below,
    // so match these by meaning and not by spelling.
    item.wallet = row.onlinewallet;
    item.creditSales = row.creditPayment;
    item.upi = row.upi;
    item.loyalty = row.Loyalty;
    item.creditNote = row.creditNote;
    item.eStore = row.ztestore;
    item.bharatQr = row.bharatqr;
    item.googlePay = row.googlepay;
    item.dynamicQr = row.dynamicqr;
    item.bankTransfer = row.bankTransfer;
    item.bankUssd = row.bankUssd;
    item.payWithDuro = row.payWithDuro;
    return item;
}

}  // namespace zt_core
