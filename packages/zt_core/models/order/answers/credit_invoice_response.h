#pragma once

#include "zt_core/models/order/answers/check_array.h"
#include "zt_core/models/order/answers/credit_payment_summary.h"
#include "zt_core/models/order/answers/customer_account_update.h"
#include "zt_core/models/order/answers/order_accounting.h"
#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

#define ZT_CREDIT_INVOICE_RESPONSE_FIELDS(F) \
    F(Text, creditNoteMessage, "creditNoteMessage")                                          \
    F(Flag, status, "status")                                                                \
    F(responses::ListEmptyAsNull<OrderAccounting>, orderAccountingArray, "orderAccountingArray") \
    F(OptionalRecord<CustomerAccountUpdate>, updateCustomerAccount, "updateCustomerAccount") \
    F(Int, storeID, "storeID")                                                               \
    F(Text, orderID, "orderID")                                                              \
    F(Int, creditNoteID, "creditNoteID")                                                     \
    F(OptionalRecord<CreditPaymentSummary>, creditPaymentSummaryArray, "creditPaymentSummaryArray") \
    F(OptionalRecord<CheckArray>, checkArray, "checkArray")                               \
    F(Raw, salesOrderCreditSettlementResponse, "salesOrderCreditSettlementResponse") \
    F(Raw, generalLedgerJob, "generalLedgerJob")

// The answer of an advance payment (balance top-up or credit note). The summary arrives as a single object despite its key's name.
struct CreditInvoiceResponse {
    ZT_CREDIT_INVOICE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CreditInvoiceResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
