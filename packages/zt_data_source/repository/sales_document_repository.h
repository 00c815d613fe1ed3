/*
 * Declares abstract interfaces through which callers list, create, change, invoice and settle
 * sales documents without depending on how the requests are carried out. Each operation takes a
 * chain id and a request record and hands back a coroutine task; the caller gets the answer by
 * awaiting it. The classes hold no fields and share no state, so nothing here links one call to
 * the next. Since the operations are pure virtual, adding one or changing a signature means every
 * concrete implementation has to follow before it can be instantiated again.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/order/answers/credit_settlement_response.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/models/order/requests/credit_settlement_request.h"
#include "zt_core/models/sales_order/fulfill_sales_order_request.h"
#include "zt_core/models/sales_order/get_sales_order_detail_request.h"
#include "zt_core/models/sales_order/get_sales_order_fulfillment_detail_request.h"
#include "zt_core/models/sales_order/get_sales_order_fulfillments_request.h"
#include "zt_core/models/sales_order/get_sales_orders_request.h"
#include "zt_core/models/sales_order/invoice_sales_order_request.h"
#include "zt_core/models/sales_order/process_return_sales_order_request.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/models/sales_order/return_sales_order_request.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_detail_response.h"
#include "zt_core/models/sales_order/sales_order_fulfillment_list_response.h"
#include "zt_core/models/sales_order/sales_order_list_response.h"
#include "zt_core/models/sales_order/sales_quotation_requests.h"
#include "zt_core/models/sales_order/sales_quotation_responses.h"
#include "zt_core/network/base_response.h"
#include "zt_core/order_payload/create_proforma_invoice_request.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_core/order_payload/create_sales_quotation_request.h"

namespace zt_data_source {

// Sales orders and quotations at the back office: lists, details, creation,
// quotation updates and fulfilment. Every operation throws the call's error.
class SalesTransactionRepository {
public:
    // Virtual because implementations may be owned and deleted through a pointer to this
    // interface; without it such a delete would be undefined behaviour.
    virtual ~SalesTransactionRepository() = default;

    // The request is passed by value on purpose: a coroutine keeps its own copy of a value
    // parameter while it is suspended, whereas a reference to a caller's temporary could dangle
    // after the first wait. An error thrown inside the coroutine reaches the caller when the task
    // is awaited, so a task that is dropped hides its failure.
    virtual QCoro::Task<zt_core::SalesOrderListResponse> getSalesOrders(
            qint64 chainId, zt_core::GetSalesOrdersRequest request) = 0;
    virtual QCoro::Task<zt_core::SalesOrderDetailResponse> getSalesOrderDetail(
            qint64 chainId, zt_core::GetSalesOrderDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::SalesOrderFulfillmentListResponse> getSalesOrderFulfillments(
            qint64 chainId, zt_core::GetSalesOrderFulfillmentsRequest request) = 0;
    virtual QCoro::Task<zt_core::SalesOrderFulfillmentDetailResponse> getSalesOrderFulfillmentDetails(
            qint64 chainId, zt_core::GetSalesOrderFulfillmentDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> fulfillSalesOrder(
            qint64 chainId, zt_core::FulfillSalesOrderRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> createSalesOrder(
            qint64 chainId, zt_core::CreateSalesOrderRequest request) = 0;
    virtual QCoro::Task<zt_core::SalesQuotationListResponse> getSalesQuotations(
            qint64 chainId, zt_core::GetSalesQuotationsRequest request) = 0;
    virtual QCoro::Task<zt_core::SalesQuotationDetailResponse> getSalesQuotationDetail(
            qint64 chainId, zt_core::GetSalesQuotationDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> createSalesQuotation(
            qint64 chainId, zt_core::CreateSalesQuotationRequest request) = 0;
    // Takes the same record type as createSalesQuotation and returns the same type, so the
    // compiler cannot catch one being called for the other, and a field added to the record for
    // creation is visible to updates too.
    virtual QCoro::Task<zt_core::GenericApiResponse> updateSalesQuotation(
            qint64 chainId, zt_core::CreateSalesQuotationRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> updateSalesQuotationStatus(
            qint64 chainId, zt_core::UpdateSalesQuotationStatusRequest request) = 0;
};

// Invoicing a sales order, its return request and the processing of a return.
// invoiceSalesOrder gives the answer's message ("Invoice Generated" without one)
// and a failure without an error record throws "Status False Error".
class SalesOrderRepository {
public:
    virtual ~SalesOrderRepository() = default;

    // The id is a plain qint64 like the chainId of the other calls, so a mix-up between the two
    // compiles silently.
    virtual QCoro::Task<zt_core::GenericApiResponse> returnSalesOrder(
            qint64 metaChainId, zt_core::ReturnSalesOrderRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> processReturnSalesOrder(
            qint64 metaChainId, zt_core::ProcessReturnSalesOrderRequest request) = 0;
    // The chain id may be absent here, unlike in the other calls of this class. A plain number
    // converts implicitly, so passing 0 means a present id of 0; only std::nullopt means no id.
    virtual QCoro::Task<QString> invoiceSalesOrder(
            std::optional<qint64> chainId, zt_core::InvoiceSalesOrderRequest request) = 0;
};

// Proforma invoices: list, creation, deletion.
class ProformaInvoiceRepository {
public:
    virtual ~ProformaInvoiceRepository() = default;

    virtual QCoro::Task<zt_core::PIResponse> getProformaInvoices(qint64 chainId, zt_core::PIRequest request) = 0;
    virtual QCoro::Task<zt_core::PICreationResponse> createPI(
            qint64 chainId, zt_core::CreateProformaInvoiceRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> deletePI(
            qint64 chainId, zt_core::DeleteProformaInvoiceRequest request) = 0;
};

// Settlement of a customer's credit, for orders or for sales orders.
class CreditSaleRepository {
public:
    virtual ~CreditSaleRepository() = default;

    virtual QCoro::Task<zt_core::CreditSettlementResponse> getCreditSettlement(
            qint64 chainId, zt_core::CreditSettlementRequest request) = 0;
    // Its signature matches getCreditSettlement exactly, so the method chosen is all that says
    // whether orders or sales orders are meant.
    virtual QCoro::Task<zt_core::CreditSettlementResponse> getSalesOrderCreditSettlement(
            qint64 chainId, zt_core::CreditSettlementRequest request) = 0;
};

// The one-time password before a credit note is redeemed.
class CreditNoteRepository {
public:
    virtual ~CreditNoteRepository() = default;

    // Covers the sending step alone; checking the password the customer gives back is not part of
    // this interface.
    virtual QCoro::Task<zt_core::SendCreditNoteOtpResponse> sendOtpForCreditNote(
            qint64 chainId, zt_core::CreditNoteOtpRequest request) = 0;
};

}  // namespace zt_data_source
