// The business-to-business documents: sales orders with their fulfilments,
// invoicing and returns, sales quotations and proforma invoices. Chain-keyed;
// the invoicing call sends "0" without a chain, the two return calls take the
// session's chain record, and the proforma document view carries its chain id
// in the body.

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/models/order/answers/send_order_message_response.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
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
#include "zt_core/order_payload/create_proforma_invoice_request.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_core/order_payload/create_sales_quotation_request.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

using namespace zt_core;

// The plain calls below repeat this pattern: the chain id becomes a PathId, apiPath joins it to
// the endpoint and send posts the request. If the path comes back empty, send contacts no server
// and answers with an error response, so an id that cannot stand in a path reaches the caller as a
// failed Reply, not as an exception.
ApiService::Reply<SalesOrderListResponse> ApiProvider::getSalesOrders(qint64 chainId,
                                                                      const GetSalesOrdersRequest& request) {
    // toJson() runs here, before the task is handed back, and send takes the body by value, so the
    // caller's request record is not read again once this call has returned.
    return send<SalesOrderListResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/getSalesOrders"),
                                        request.toJson());
}

ApiService::Reply<SalesOrderDetailResponse> ApiProvider::getSalesOrderDetail(qint64 chainId,
                                                                             const GetSalesOrderDetailRequest& request) {
    // The template argument does more than type the answer: send also asks the parser table
    // whether this type reads text, and sets keepRawBody from that. Another type here therefore
    // changes how the request is set up as well as how the answer is parsed.
    return send<SalesOrderDetailResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/getSalesOrderDetail"),
                                          request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::createSalesOrder(qint64 chainId,
                                                                    const CreateSalesOrderRequest& request) {
    // Going through the raw call gives a first post and a later resend their key by the same code.
    // A direct send from here would go out without the Idempotency-Key header.
    return createSalesOrderRaw(chainId, request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::createSalesOrderRaw(qint64 chainId, const Json& body) {
    // Its own number, on its terminal, is the idempotency key: the order is
    // paid before it is posted, so a retry after a lost answer (or the
    // client's own resend, or the outbox's after a restart) gets the first
    // answer back and books nothing twice. The number is only as fine as a
    // second: the terminal keeps two tills' orders of one second apart.
    const auto text = [&body](const char* key) {
        // A field that is missing or not a string, such as a salesOrderID held as the number 1001,
        // gives a null string and counts as absent. A string of blanks trims to an empty one and
        // is treated the same way.
        const auto found = body.find(key);
        // The test against end() has to come first, because an iterator that found nothing must
        // not be dereferenced.
        return found != body.end() && found->is_string() ? found->get<QString>().trimmed() : QString();
    };
    zt_core::HttpHeaders headers;
    const QString number = text("salesOrderID");
    // Without a number the list stays empty and no key goes out. A key made of the device alone
    // would be the same for different orders of that device, so the second would be taken for a
    // repeat of the first.
    if (!number.isEmpty()) {
        const QString device = text("deviceID");
        // For deviceID "T1" and salesOrderID " 1001 " the key is "T1:1001"; without a device it is
        // "1001". The trimming touches the header alone, and the body keeps its blanks. The value
        // cannot be null here, which matters because send reads a null value as an instruction to
        // remove the header.
        headers.emplace_back(QStringLiteral("Idempotency-Key"), device.isEmpty() ? number : device + u':' + number);
    }
    // The body goes out unchanged, so a kept order must keep both fields as first written: a new
    // salesOrderID or deviceID makes a new key, and the resend no longer matches the first post.
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/createSalesOrder"), body,
                                    headers);
}

ApiService::Reply<SalesOrderFulfillmentListResponse> ApiProvider::getSalesOrderFulfillments(
    qint64 chainId, const GetSalesOrderFulfillmentsRequest& request) {
    return send<SalesOrderFulfillmentListResponse>(
        kPost, apiPath(PathId::of(chainId), u"salesOrder/getSalesOrderFulfillments"), request.toJson());
}

ApiService::Reply<SalesOrderFulfillmentDetailResponse> ApiProvider::getSalesOrderFulfillmentDetails(
    qint64 chainId, const GetSalesOrderFulfillmentDetailRequest& request) {
    return send<SalesOrderFulfillmentDetailResponse>(
        kPost, apiPath(PathId::of(chainId), u"salesOrder/getSalesOrderFulfillmentDetails"), request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::fulfillSalesOrder(qint64 chainId,
                                                                     const FulfillSalesOrderRequest& request) {
    // No extra headers are passed, so this post carries no Idempotency-Key; among the calls of
    // this group createSalesOrderRaw is the one that adds it.
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/fulfillSalesOrder"),
                                    request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::invoiceSalesOrder(std::optional<qint64> chainId,
                                                                     const InvoiceSalesOrderRequest& request) {
    // An absent chain still has to fill the id segment, or the path would lose a segment. That is
    // why this call takes an optional id and goes through orZero, where its neighbours use
    // PathId::of.
    return send<GenericApiResponse>(kPost, apiPath(PathId::orZero(chainId), u"salesOrder/invoiceSalesOrder"),
                                    request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::returnSalesOrder(qint64 metaChainId,
                                                                    const ReturnSalesOrderRequest& request) {
    // The endpoint is named differently from the method, so a search for "returnSalesOrder" in
    // server logs finds nothing. An ordinary chain id would compile here too, as both are qint64;
    // the parameter's name is what tells them apart.
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(metaChainId), u"salesOrder/createReturnSO"),
                                    request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::processReturnSalesOrder(
    qint64 metaChainId, const ProcessReturnSalesOrderRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(metaChainId), u"salesOrder/processReturnSO"),
                                    request.toJson());
}

ApiService::Reply<SalesQuotationListResponse> ApiProvider::getSalesQuotations(qint64 chainId,
                                                                              const GetSalesQuotationsRequest& request) {
    return send<SalesQuotationListResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/getSalesQuotations"),
                                            request.toJson());
}

ApiService::Reply<SalesQuotationDetailResponse> ApiProvider::getSalesQuotationDetail(
    qint64 chainId, const GetSalesQuotationDetailRequest& request) {
    return send<SalesQuotationDetailResponse>(kPost,
                                              apiPath(PathId::of(chainId), u"salesOrder/getSalesQuotationDetail"),
                                              request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::createSalesQuotation(qint64 chainId,
                                                                        const CreateSalesQuotationRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/createSalesQuotation"),
                                    request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::updateSalesQuotation(qint64 chainId,
                                                                        const CreateSalesQuotationRequest& request) {
    // The record is the same one createSalesQuotation posts, so the endpoint alone tells a change
    // from a new quotation.
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/updateSalesQuotation"),
                                    request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::updateSalesQuotationStatus(
    qint64 chainId, const UpdateSalesQuotationStatusRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/updateSalesQuotationStatus"),
                                    request.toJson());
}

ApiService::Reply<PIResponse> ApiProvider::getProformaInvoices(qint64 chainId, const PIRequest& request) {
    // From here on the endpoints sit directly under the id, without the "salesOrder/" prefix of
    // the calls above.
    return send<PIResponse>(kPost, apiPath(PathId::of(chainId), u"oldPIDetail"), request.toJson());
}

ApiService::Reply<PICreationResponse> ApiProvider::createPI(qint64 chainId,
                                                            const CreateProformaInvoiceRequest& request) {
    return send<PICreationResponse>(kPost, apiPath(PathId::of(chainId), u"PI"), request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::deletePI(qint64 chainId,
                                                            const DeleteProformaInvoiceRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"deletePI"), request.toJson());
}

ApiService::Reply<ViewInvoiceResponse> ApiProvider::getProformaOrderInvoice(const ViewProformaInvoiceRequest& request) {
    // The path is written out in full because there is no id to place in it. It is never empty, so
    // the refusal in send cannot happen here, and a wrong chain id in the body is not noticed
    // before the server answers.
    return send<ViewInvoiceResponse>(kPost, QStringLiteral("v1/merchant/viewPI"), request.toJson());
}

ApiService::Reply<SendOrderMessageResponse> ApiProvider::sendProformaOrderEmail(
    qint64 chainId, const SendProformaOrderEmailRequest& request) {
    return send<SendOrderMessageResponse>(kPost, apiPath(PathId::of(chainId), u"sendPI"), request.toJson());
}

ApiService::Reply<StockInventoryInvoiceResponse> ApiProvider::checkStockInventoryForInvoice(
    qint64 chainId, const StockInventoryInvoiceRequest& request) {
    return send<StockInventoryInvoiceResponse>(kPost, apiPath(PathId::of(chainId), u"checkStockInventoryForInvoice"),
                                               request.toJson());
}

}  // namespace zt_network
