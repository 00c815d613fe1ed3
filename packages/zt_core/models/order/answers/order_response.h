#pragma once

// Twin: OrderPaymentDTO here and OrderPaymentDto (order_payment_dto.h), a payment of a detailed order.

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/products_list_item_dto.h"
#include "zt_core/models/catalogue/update_quantity_dto.h"
#include "zt_core/models/order/answers/booked_order_summary_dto.h"

namespace zt_core {

#define ZT_ORDER_PAYMENT_DTO_FIELDS(F)                      \
    F(Int, orderID, "orderID")                              \
    F(OptionalText, orderTimeUTC, "orderTimeUTC")           \
    F(OptionalText, orderTimeLocal, "orderTimeLocal")       \
    F(OptionalText, timezone, "timezone")                   \
    F(Real, amount, "amount")                               \
    F(OptionalText, paymentType, "paymentType")             \
    F(OptionalText, paymentPosDate, "paymentPosDate")       \
    F(OptionalText, paymentSubID, "paymentSubID")           \
    F(OptionalText, transactionID, "transactionID")         \
    F(OptionalText, cardType, "cardType")                   \
    F(OptionalText, lastFourDigits, "lastFourDigits")       \
    F(Int, partyID, "partyID")                              \
    F(OptionalText, partyType, "partyType")                 \
    F(OptionalText, partyName, "partyName")                 \
    F(OptionalText, cardHolderName, "cardHolderName")       \
    F(OptionalText, expDate, "expDate")                     \
    F(OptionalText, referenceID, "referenceID")             \
    F(OptionalText, bankRRN, "bankRRN")                     \
    F(OptionalText, approvalCode, "approvalCode")           \
    F(OptionalText, acquiringBankCode, "acquiringBankCode") \
    F(OptionalText, manualEntry, "manualEntry")             \
    F(OptionalText, paymentTerminal, "paymentTerminal")     \
    F(OptionalText, transactionType, "transactionType")     \
    F(Int, paymentBatchID, "paymentBatchID")                \
    F(OptionalText, paymentTransactionUsername, "paymentTransactionUsername")
// One payment as the back office booked it. "manualEntry" is a text here,
// whatever the wire sends (false reads as "false").
struct OrderPaymentDTO {
    ZT_ORDER_PAYMENT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderPaymentDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_JOB_DTO_FIELDS(F) \
    F(Text, queue, "queue")  \
    F(Int, delay, "delay")

// A job the back office queued after booking an order.
struct JobDTO {
    ZT_JOB_DTO_FIELDS(ZT_FIELD_DECLARE)

    static JobDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ORDER_ACCOUNTING_DTO_FIELDS(F)                     \
    F(Int, orderID, "orderID")                                \
    F(Text, timezone, "timezone")                             \
    F(Int, orderSubID, "orderSubID")                          \
    F(Text, posDate, "posDate")                               \
    F(Int, accountID, "accountID")                            \
    F(Text, accountType, "accountType")                       \
    F(Text, accountName, "accountName")                       \
    F(Real, debit, "debit")                                   \
    F(Real, credit, "credit")                                 \
    F(Text, transactionPaymentType, "transactionPaymentType") \
    F(Text, transactionCardType, "transactionCardType")       \
    F(Real, exchange, "exchange")                             \
    F(Text, transactionTypeID, "transactionTypeID")           \
    F(Text, transactionTimeLocal, "transactionTimeLocal")     \
    F(Text, transactionTimeUTC, "transactionTimeUTC")         \
    F(Text, accountLogTimeLocal, "accountLogTimeLocal")       \
    F(Text, accountLogTimeUTC, "accountLogTimeUTC")           \
    F(Text, transactionUser, "transactionUser")               \
    F(Int, accountDeviceID, "accountDeviceID")                \
    F(Int, transactionQuantity, "transactionQuantity")        \
    F(Int, batchID, "batchID")                                \
    F(Int, refundedOrderID, "refundedOrderID")                \
    F(Int, isActive, "isActive")                              \
    F(Raw, dummy1, "dummy1")                                  \
    F(Raw, dummy2, "dummy2")                                  \
    F(Raw, dummy3, "dummy3")                                  \
    F(Raw, dummy4, "dummy4")                                  \
    F(Raw, dummy5, "dummy5")                                  \
    F(Raw, dummy6, "dummy6")
// One ledger line of a booked order; the six dummy columns are kept as they came.
struct OrderAccountingDTO {
    ZT_ORDER_ACCOUNTING_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderAccountingDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ORDER_CREATION_REPORT_DTO_FIELDS(F)            \
    F(Text, status, "status")                             \
    F(Text, posDate, "posDate")                           \
    F(Text, orderId, "orderId")                           \
    F(Text, billSettledTimeLocal, "billSettledTimeLocal") \
    F(Text, timezone, "timezone")

// How the back office booked an order; status "OFFLINE_SAVED" when the sale
// was kept on the terminal instead of posted.
struct OrderCreationReportDTO {
    ZT_ORDER_CREATION_REPORT_DTO_FIELDS(ZT_FIELD_DECLARE)

    // The status of a sale kept on the terminal instead of posted.
    static QString offlineSavedStatus() { return QStringLiteral("OFFLINE_SAVED"); }

    static OrderCreationReportDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PERFORMANCE_DTO_FIELDS(F)        \
    F(Real, executionTime, "executionTime") \
    F(Int, queryCount, "queryCount")

// How long the back office took to book an order.
struct PerformanceDTO {
    ZT_PERFORMANCE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PerformanceDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ORDER_RESPONSE_FIELDS(F)                                                       \
    F(Int, setLoyalty, "setLoyalty")                                                      \
    F(Flag, isNewCustomer, "isNewCustomer")                                               \
    F(OptionalRecord<OrderCreationReportDTO>, orderCreationReport, "orderCreationReport") \
    F(OptionalList<UpdateQuantityDTO>, updateQuantity, "updateQuantity")                  \
    F(Text, invoiceNumber, "invoiceNumber")                                               \
    F(OptionalRawList, updateProdBatchQuantity, "updateProdBatchQuantity")                \
    F(OptionalRawList, orderModArray, "orderModArray")                                    \
    F(OptionalRawList, getOldModQuantity, "getOldModQuantity")                            \
    F(SafeIntMap, prodQuantArray, "prodQuantArray")                                       \
    F(IgnoredObject, batchArray, "batchArray")                                            \
    F(SafeIntList, prodListArray, "prodListArray")                                        \
    F(Int, yieldTransactionID, "yieldTransactionID")                                      \
    F(Int, chainID, "chainID")                                                            \
    F(OptionalRecord<OrderSummaryDTO>, orderSummary, "orderSummary")                      \
    F(OptionalList<OrderPaymentDTO>, orderPayment, "orderPayment")                        \
    F(OptionalList<OrderAccountingDTO>, orderAccounting, "orderAccounting")               \
    F(IgnoredList, finalCustArray, "finalCustArray")                                      \
    F(Int, checkLoyalty, "checkLoyalty")                                                  \
    F(OptionalList<ProductsListItemDTO>, productsList, "productsList")                    \
    F(Raw, reservationLists, "reservationLists")                                          \
    F(OptionalRawList, membershipGUIDs, "membershipGUIDs")                                \
    F(OptionalRawList, creditNotesGenerated, "creditNotesGenerated")                      \
    F(IgnoredList, customerCreditArray, "customerCreditArray")                            \
    F(IgnoredList, generalLedgerDispatch, "generalLedgerDispatch")                        \
    F(IgnoredList, inventoryAssetMappingArray, "inventoryAssetMappingArray")              \
    F(OptionalRawList, giftVoucherDLF, "giftVoucherDLF")                                  \
    F(Text, eventMessage, "eventMessage")                                                 \
    F(OptionalRawList, unblockCoupons, "unblockCoupons")                                  \
    F(OptionalRawList, unblockVouchers, "unblockVouchers")                                \
    F(OptionalRecord<PerformanceDTO>, performance, "performance")                         \
    F(OptionalRecord<JobDTO>, orderTrackerJob, "orderTrackerJob")                         \
    F(OptionalRecord<JobDTO>, globalOrderJob, "globalOrderJob")                           \
    F(OptionalRecord<JobDTO>, targetJob, "targetJob")

// What the terminal knows of a sale it keeps locally while its terminal
// payment is pending; the order repository fills it from the order payload.
struct OfflineSavedOrder {
    QString orderId;
    QString posDate;
    QString billSettledTimeLocal;
    QString timezone;
    QString invoiceNumber;
    QString billingUsername;
    QString orderCreationTimeLocal;
    double netBill = 0;
    double discountTotal = 0;
    double taxes = 0;
    double total = 0;  // the amount's total: gross bill and payable amount alike
};

// The back office's answer to a posted sale. Lists and records that the
// answer leaves out stay unset (null); the collections the terminal never
// takes from the answer are always empty. The order-saving flow relies on
// the summary and the report being present in a successful answer.
struct OrderResponse {
    ZT_ORDER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    // Throws JsonReadError when a nested record or list is of the wrong kind;
    // every single value reads tolerantly.
    static OrderResponse fromJson(const Json& json);
    Json toJson() const;

    // The answer the terminal gives itself for a sale saved offline: report
    // status "OFFLINE_SAVED", the invoice number and the summary's totals;
    // every other field stays unset.
    static OrderResponse offlineSaved(const OfflineSavedOrder& order);
    bool isOfflineSaved() const;
};

}  // namespace zt_core
