/*
 * Forwards each purchase-order and stock-transfer mapping to the target model's own static
 * fromResponse or fromDto, so a change to how a field is copied belongs in the model. The
 * functions are stateless and do not call each other: altering the item or payment mapper here
 * does not by itself change what the whole-order mapper returns.
 */
#include "zt_data_source/extensions/inventory_mappers.h"

namespace zt_data_source {

zt_core::PurchaseOrders PurchaseOrderDetailResponseMapper::toDomain(const zt_core::PurchaseOrderDetailResponse& response) {
    return zt_core::PurchaseOrders::fromResponse(response);
}

zt_core::PurchaseOrder PurchaseOrderDetailDtoMapper::toDomain(const zt_core::PurchaseOrderDetailDto& dto) {
    return zt_core::PurchaseOrder::fromDto(dto);
}

zt_core::PurchaseOrderSummary PurchaseOrderSummaryDtoMapper::toDomain(const zt_core::PurchaseOrderSummaryDto& dto) {
    return zt_core::PurchaseOrderSummary::fromDto(dto);
}

zt_core::PurchaseOrderItem PurchaseOrderItemDtoMapper::toDomain(const zt_core::PurchaseOrderItemDto& dto) {
    return zt_core::PurchaseOrderItem::fromDto(dto);
}

zt_core::PurchaseOrderPayment PurchaseOrderPaymentDtoMapper::toDomain(const zt_core::PurchaseOrderPaymentDto& dto) {
    return zt_core::PurchaseOrderPayment::fromDto(dto);
}

zt_core::StockTransferRules StockTransferRuleMapper::toDomain(const zt_core::StockTransferRuleResponse& response) {
    return zt_core::StockTransferRules::fromResponse(response);
}

}  // namespace zt_data_source
