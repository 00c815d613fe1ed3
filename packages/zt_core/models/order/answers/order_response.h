#pragma once

#include "zt_core/models/catalogue/products_list_item_dto.h"
#include "zt_core/models/catalogue/update_quantity_dto.h"
#include "zt_core/models/order/answers/booked_order_payment_dto.h"
#include "zt_core/models/order/answers/booked_order_summary_dto.h"
#include "zt_core/models/order/answers/job_dto.h"
#include "zt_core/models/order/answers/order_accounting_dto.h"
#include "zt_core/models/order/answers/order_creation_report_dto.h"
#include "zt_core/models/order/answers/performance_dto.h"
#include "zt_core/models/order/answers/response_field_kinds.h"

namespace zt_core {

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
