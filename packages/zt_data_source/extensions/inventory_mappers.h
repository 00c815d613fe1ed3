#pragma once

// The purchase-order list and the stock-transfer rules of the back office as
// the inventory screens use them. The copying itself is the models' own
// (`PurchaseOrders::fromResponse`, `StockTransferRules::fromResponse`); these
// are the names the inventory repository maps through.

#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/models/inventory/stock_transfer_rules.h"

namespace zt_data_source {

struct PurchaseOrderDetailResponseMapper {
    static zt_core::PurchaseOrders toDomain(const zt_core::PurchaseOrderDetailResponse& response);
};

struct PurchaseOrderDetailDtoMapper {
    // The first summary is the header (later ones are ignored); without one
    // the header is all 0 and "".
    static zt_core::PurchaseOrder toDomain(const zt_core::PurchaseOrderDetailDto& dto);
};

struct PurchaseOrderSummaryDtoMapper {
    static zt_core::PurchaseOrderSummary toDomain(const zt_core::PurchaseOrderSummaryDto& dto);
};

struct PurchaseOrderItemDtoMapper {
    static zt_core::PurchaseOrderItem toDomain(const zt_core::PurchaseOrderItemDto& dto);
};

struct PurchaseOrderPaymentDtoMapper {
    static zt_core::PurchaseOrderPayment toDomain(const zt_core::PurchaseOrderPaymentDto& dto);
};

struct StockTransferRuleMapper {
    static zt_core::StockTransferRules toDomain(const zt_core::StockTransferRuleResponse& response);
};

}  // namespace zt_data_source
