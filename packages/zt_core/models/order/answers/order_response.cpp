#include "zt_core/models/order/answers/order_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderPaymentDTO, ZT_ORDER_PAYMENT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderPaymentDTO, ZT_ORDER_PAYMENT_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(JobDTO, ZT_JOB_DTO_FIELDS)
ZT_DEFINE_TO_JSON(JobDTO, ZT_JOB_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(OrderAccountingDTO, ZT_ORDER_ACCOUNTING_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderAccountingDTO, ZT_ORDER_ACCOUNTING_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(OrderCreationReportDTO, ZT_ORDER_CREATION_REPORT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderCreationReportDTO, ZT_ORDER_CREATION_REPORT_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(PerformanceDTO, ZT_PERFORMANCE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PerformanceDTO, ZT_PERFORMANCE_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(OrderResponse, ZT_ORDER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(OrderResponse, ZT_ORDER_RESPONSE_FIELDS)

OrderResponse OrderResponse::offlineSaved(const OfflineSavedOrder& order) {
    OrderCreationReportDTO report;
    report.status = OrderCreationReportDTO::offlineSavedStatus();
    report.posDate = order.posDate;
    report.orderId = order.orderId;
    report.billSettledTimeLocal = order.billSettledTimeLocal;
    report.timezone = order.timezone;

    OrderSummaryDTO summary;
    summary.orderID = order.orderId;
    summary.timezone = order.timezone;
    summary.netBill = order.netBill;
    summary.billingUsername = order.billingUsername;
    summary.discountTotalValue = order.discountTotal;
    summary.taxes = order.taxes;
    summary.grossBill = order.total;
    summary.payableAmount = order.total;
    summary.posDate = order.posDate;
    summary.orderCreationTimeLocal = order.orderCreationTimeLocal;

    OrderResponse response;
    response.orderCreationReport = std::move(report);
    response.invoiceNumber = order.invoiceNumber;
    response.orderSummary = std::move(summary);
    return response;
}

bool OrderResponse::isOfflineSaved() const {
    return orderCreationReport && orderCreationReport->status == OrderCreationReportDTO::offlineSavedStatus();
}

}  // namespace zt_core
