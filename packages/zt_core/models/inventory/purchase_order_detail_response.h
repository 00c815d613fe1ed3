/*
 * Carries the reply that lists purchase orders, nested in levels. The response holds a list of
 * orders, and an order holds its own lists of summaries, item lines and payments. The summary and
 * item types come from the included headers; the payment type is declared here, ahead of the order
 * type that names it.
 */
#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/purchase_order_item_dto.h"
#include "zt_core/models/inventory/purchase_order_summary_dto.h"

namespace zt_core {

// lastFourDigits is Text, so "0042" keeps its zeros where an Int row would read 42. The times are
// Text too and are carried as sent, with no conversion between the local and UTC forms.
#define ZT_PURCHASE_ORDER_PAYMENT_DTO_FIELDS(F)      \
    F(Int, id, "ID")                                 \
    F(Int, sourceID, "sourceID")                     \
    F(Text, sourceType, "sourceType")                \
    F(Text, purchaseOrderID, "purchaseOrderID")      \
    F(Text, paymentType, "paymentType")              \
    F(Int, paymentSubID, "paymentSubID")             \
    F(Text, transactionType, "transactionType")      \
    F(Text, orderTimeLocal, "orderTimeLocal")        \
    F(Text, orderTimeUTC, "orderTimeUTC")            \
    F(Real, amount, "amount")                        \
    F(Text, partyID, "partyID")                      \
    F(Text, partyName, "partyName")                  \
    F(Text, partyType, "partyType")                  \
    F(Text, transactionID, "transactionID")          \
    F(Text, lastFourDigits, "lastFourDigits")        \
    F(Text, cardType, "cardType")                    \
    F(Text, remarks, "remarks")                      \
    F(Text, timezone, "timezone")

// A payment made against a purchase order.
struct PurchaseOrderPaymentDto {
    ZT_PURCHASE_ORDER_PAYMENT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PurchaseOrderPaymentDto fromJson(const Json& json);
    Json toJson() const;
};

// ListOrEmpty lets an order arrive without one of these lists, which then reads as empty. Check
// purchaseOrderSummary for an element before taking the first one as the header.
#define ZT_PURCHASE_ORDER_DETAIL_DTO_FIELDS(F)                                              \
    F(ListOrEmpty<PurchaseOrderSummaryDto>, purchaseOrderSummary, "purchaseOrderSummary")   \
    F(ListOrEmpty<PurchaseOrderItemDto>, purchaseOrderDetail, "purchaseOrderDetail")        \
    F(ListOrEmpty<PurchaseOrderPaymentDto>, purchaseOrderPayment, "purchaseOrderPayment")

// One purchase order of the list; its first summary is its header.
struct PurchaseOrderDetailDto {
    ZT_PURCHASE_ORDER_DETAIL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PurchaseOrderDetailDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PURCHASE_ORDER_DETAIL_RESPONSE_FIELDS(F) \
    F(ListOrEmpty<PurchaseOrderDetailDto>, purchaseOrder, "purchaseOrder")

// The reply of "/oldPurchaseOrderDetail"; no "purchaseOrder" is no order.
struct PurchaseOrderDetailResponse {
    ZT_PURCHASE_ORDER_DETAIL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PurchaseOrderDetailResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
