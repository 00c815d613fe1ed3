#include "zt_core/models/sales_order/process_return_sales_order_request.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(ProcessReturnSalesOrderPayment, ZT_PROCESS_RETURN_SALES_ORDER_PAYMENT_FIELDS)

ProcessReturnSalesOrderPayment ProcessReturnSalesOrderPayment::fromOrderPayment(const OrderPayment& payment) {
    ProcessReturnSalesOrderPayment tender;
    tender.paymentSubID = payment.paymentSubID;
    tender.paymentType = payment.paymentType;
    tender.accountId = payment.accountId;
    tender.accountName = payment.accountName;
    tender.accountType = payment.accountType;
    tender.amount = payment.amount;
    tender.transactionID = payment.transactionID;
    tender.referenceId = payment.referenceId;
    tender.batchID = std::nullopt;
    return tender;
}

Json ProcessReturnSalesOrderRequest::toJson() const {
    Json codes = Json::array();
    for (ProcessReturnSalesOrderAction action : actions) codes.push_back(enumKey(action));
    return Json{{"refundOrderID", refundOrderID}, {"actions", std::move(codes)},
                {"paymentList", field::listToJson(paymentList)}};
}

}  // namespace zt_core
