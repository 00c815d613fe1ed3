// Orders that do not start at the counter: aggregator and web-store orders and
// their status, the aggregator's item switch, the web store's settings and
// statistics, and the marketplace integrations (Unicommerce, and EasyEcom
// twins for the store that has it on). Every call is chain-keyed.

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/online_order/online_order_detail_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/models/online_order/online_orders_response.h"
#include "zt_core/models/online_order/update_online_order_status_response.h"
#include "zt_core/models/order/answers/marketplace_responses.h"
#include "zt_core/models/order/answers/unicommerce_generate_easy_ecom_invoice_response.h"
#include "zt_core/models/order/requests/marketplace_requests.h"
#include "zt_core/models/order/requests/unicommerce_cancellation_order_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_easy_ecom_invoice_pdf_request.h"
#include "zt_core/models/order/requests/unicommerce_generate_invoice_pdf_request.h"
#include "zt_core/models/store/estore_records.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

using namespace zt_core;

// Each method turns a typed request into one POST to the back office: the chain id and a fixed
// tail make the path, toJson makes the body, and the template argument of send names the model of
// the answer. Apart from one local helper the functions are not coroutines; they hand back the
// reply they get, so the request is serialised before the method returns. Only the aggregator's
// item switch depends on provider state, the configured authorization, and can answer without
// sending. Several pairs share their request and answer types and differ by path alone, so a call
// to the wrong twin still compiles.
ApiService::Reply<OnlineOrdersResponseDTO> ApiProvider::fetchOnlineOrders(qint64 chainId,
                                                                          const FetchOnlineOrdersRequest& request) {
    return send<OnlineOrdersResponseDTO>(kPost, apiPath(PathId::of(chainId), u"fetchOnlineOrdersApp"),
                                         request.toJson());
}

// The tail does not follow the method's name, so a search for the endpoint has to use the literal.
// The answer is the detail model, not the list model that fetchOnlineOrders gives.
ApiService::Reply<FetchOnlineOrdersDetailResponseDto> ApiProvider::fetchOnlineOrderDetail(
    qint64 chainId, const FetchOnlineOrderDetailRequest& request) {
    return send<FetchOnlineOrdersDetailResponseDto>(kPost, apiPath(PathId::of(chainId), u"onlineSinglePIDetail"),
                                                    request.toJson());
}

// Status change under the default prefix. It takes and answers the same types as the aggregator
// variant below, so the caller has to choose by where the order came from; the compiler cannot
// tell the two apart.
ApiService::Reply<UpdateOnlineOrderStatusResponse> ApiProvider::updateOnlineOrderStatus(
    qint64 chainId, const OnlineOrderStatusRequest& request) {
    return send<UpdateOnlineOrderStatusResponse>(kPost, apiPath(PathId::of(chainId), u"updateOnlineOrderStatusZT"),
                                                 request.toJson());
}

ApiService::Reply<UpdateOnlineOrderStatusResponse> ApiProvider::updateUrbanPiperOnlineOrderStatus(
    qint64 chainId, const OnlineOrderStatusRequest& request) {
    // The third argument moves the call from the default prefix to the aggregator's. Without it
    // the line would still compile and post the same tail under the default prefix. Unlike the
    // item switch, this call passes no header of its own.
    return send<UpdateOnlineOrderStatusResponse>(
        kPost, apiPath(PathId::of(chainId), u"onlineOrderStatusUpdate", kUrbanpiperPrefix), request.toJson());
}

namespace {

// A coroutine of its own because a function that uses co_return may not also use a plain return.
// With the refusal kept here, changeUrbanpiperItemStatus can stay an ordinary function that passes
// on the reply of send.
ApiService::Reply<GenericApiResponse> unauthorisedItemSwitch() {
    // The refusal is an error response with status 401 inside the usual Reply, so a caller that
    // already handles failed answers needs no extra branch for a missing configuration.
    co_return zt_core::BaseResponse<GenericApiResponse>::fromError(
        QStringLiteral("No aggregator authorization is configured"), 401);
}

}  // namespace

// Two ways out with the same reply type: the local 401 or the real post. With the authorization
// unset or set to an empty text the first is taken; with the value "abc" the post goes out with
// the header Authorization: abc.
ApiService::Reply<GenericApiResponse> ApiProvider::changeUrbanpiperItemStatus(
    qint64 chainId, const UrbanpiperItemStatusRequest& request) {
    // The configured value replaces the bearer. Without one there is no
    // credential for the aggregator: the switch is refused here (as an
    // unauthorised answer would be) and nothing is sent.
    if (!aggregatorAuthorization_ || aggregatorAuthorization_->isEmpty()) {
        return unauthorisedItemSwitch();
    }
    // The dereference relies on the guard above, so the two must stay in this order. The value is
    // used exactly as configured: no scheme word is put in front, so one that is needed has to be
    // part of the configuration. The header is built anew for each call, so a changed value counts
    // from the next switch on.
    const zt_core::HttpHeaders headers{{QStringLiteral("Authorization"), *aggregatorAuthorization_}};
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"changeItemStatus", kUrbanpiperPrefix),
                                    request.toJson(), headers);
}

// The tail speaks of the online store while the types and the method say EStore; getEStoreStats
// below uses the estore spelling in its tail as well.
ApiService::Reply<EStoreSettingResponse> ApiProvider::getEStoreSetting(qint64 chainId,
                                                                       const EStoreSettingRequest& request) {
    return send<EStoreSettingResponse>(kPost, apiPath(PathId::of(chainId), u"getOnlineStoreSettingsApp"),
                                       request.toJson());
}

ApiService::Reply<EStoreStatsResponse> ApiProvider::getEStoreStats(qint64 chainId, const EStoreStatsRequest& request) {
    return send<EStoreStatsResponse>(kPost, apiPath(PathId::of(chainId), u"estoreStatsApp"), request.toJson());
}

// First of the marketplace pairs. The EasyEcom method below takes the same request and gives the
// same answer type, so a screen can show either list with one model and only has to choose the
// call.
ApiService::Reply<UnicommerceReturnListResponse> ApiProvider::getReturnTrackerList(
    qint64 chainId, const UnicommerceReturnListRequest& request) {
    return send<UnicommerceReturnListResponse>(kPost, apiPath(PathId::of(chainId), u"getReturnTrackerList"),
                                               request.toJson());
}

ApiService::Reply<UnicommerceReturnListResponse> ApiProvider::fetchAllEasyEcomCancellationOrders(
    qint64 chainId, const UnicommerceReturnListRequest& request) {
    // The tail ends in the singular "Order" although the method's name is plural. Tails are plain
    // literals that nothing checks at build time, so a renamed method must not drag its tail
    // along.
    return send<UnicommerceReturnListResponse>(
        kPost, apiPath(PathId::of(chainId), u"fetchAllEasyEcomCancellationOrder"), request.toJson());
}

ApiService::Reply<UnicommerceTrackerResponse> ApiProvider::getAwbDetail(qint64 chainId,
                                                                        const UnicommerceTrackerRequest& request) {
    return send<UnicommerceTrackerResponse>(kPost, apiPath(PathId::of(chainId), u"getAwbDetail"), request.toJson());
}

// Twin of getAwbDetail with the same types. Its tail carries an "App" ending that the plain one
// lacks, so the EasyEcom path cannot be derived by inserting the name into the other tail.
ApiService::Reply<UnicommerceTrackerResponse> ApiProvider::getEasyEcomAwbDetail(
    qint64 chainId, const UnicommerceTrackerRequest& request) {
    return send<UnicommerceTrackerResponse>(kPost, apiPath(PathId::of(chainId), u"getEasyEcomAwbDetailApp"),
                                            request.toJson());
}

ApiService::Reply<UnicommerceTrackerResponse> ApiProvider::getOrderTrackerDetails(
    qint64 chainId, const UnicommerceTrackerRequest& request) {
    return send<UnicommerceTrackerResponse>(kPost, apiPath(PathId::of(chainId), u"getOrderTrackerDetails"),
                                            request.toJson());
}

// Twin of getOrderTrackerDetails. All four tracker calls, by AWB or by order, share
// UnicommerceTrackerRequest and UnicommerceTrackerResponse, which leaves the path as the only
// thing that says which lookup is meant.
ApiService::Reply<UnicommerceTrackerResponse> ApiProvider::getEasyEcomOrderTrackerDetails(
    qint64 chainId, const UnicommerceTrackerRequest& request) {
    return send<UnicommerceTrackerResponse>(
        kPost, apiPath(PathId::of(chainId), u"getEasyEcomOrderTrackerDetailsApp"), request.toJson());
}

ApiService::Reply<UnicommerceGenericResponse> ApiProvider::markSaleOrderReturned(
    qint64 chainId, const UnicommerceMarkReturnRequest& request) {
    return send<UnicommerceGenericResponse>(
        kPost, apiPath(PathId::of(chainId), u"markSaleOrderReturnedWithInventoryType"), request.toJson());
}

// Here the twins take different request types, so a return built for one marketplace cannot be
// passed to the other by mistake. The answer type is the same for both.
ApiService::Reply<UnicommerceGenericResponse> ApiProvider::markEasyEcomReturn(
    qint64 chainId, const UnicommerceEasyEcomMarkReturnRequest& request) {
    return send<UnicommerceGenericResponse>(kPost, apiPath(PathId::of(chainId), u"markReturn"), request.toJson());
}

ApiService::Reply<UnicommerceGeneratePdfResponse> ApiProvider::generateInvoicePdf(
    qint64 chainId, const UnicommerceGenerateInvoicePdfRequest& request) {
    return send<UnicommerceGeneratePdfResponse>(kPost, apiPath(PathId::of(chainId), u"generateInvoicePdf"),
                                                request.toJson());
}

// The invoice pair differs in request and in answer: a caller that switches between the
// marketplaces needs a separate branch for reading the result, not just for the call.
ApiService::Reply<UnicommerceGenerateEasyEcomInvoiceResponse> ApiProvider::generateInvoiceEasyEcom(
    qint64 chainId, const UnicommerceGenerateEasyEcomInvoicePdfRequest& request) {
    return send<UnicommerceGenerateEasyEcomInvoiceResponse>(
        kPost, apiPath(PathId::of(chainId), u"generateInvoiceEasyEcomApp"), request.toJson());
}

ApiService::Reply<UnicommerceManifestResponse> ApiProvider::fetchUnicommerceAllShipments(
    qint64 chainId, const UnicommerceManifestFetchRequest& request) {
    return send<UnicommerceManifestResponse>(kPost, apiPath(PathId::of(chainId), u"fetchUnicommerceAllShipment"),
                                             request.toJson());
}

// Takes the dispatch request, not the fetch request of fetchUnicommerceAllShipments, and answers
// with the generic marketplace model instead of a fresh shipment list.
ApiService::Reply<UnicommerceGenericResponse> ApiProvider::setShipmentToManifest(
    qint64 chainId, const UnicommerceManifestDispatchRequest& request) {
    return send<UnicommerceGenericResponse>(kPost, apiPath(PathId::of(chainId), u"selectedShipmentToManifest"),
                                            request.toJson());
}

// Answers with the generic model, unlike generateInvoicePdf, which has a PDF answer type of its
// own; code that reads one result cannot be reused for the other.
ApiService::Reply<UnicommerceGenericResponse> ApiProvider::generateShippingLabelPdf(
    qint64 chainId, const UnicommerceShippingLabelRequest& request) {
    return send<UnicommerceGenericResponse>(kPost, apiPath(PathId::of(chainId), u"generateShippingLabelPdf"),
                                            request.toJson());
}

ApiService::Reply<UnicommerceReturnDetailResponse> ApiProvider::getReturnTrackerDetail(
    qint64 chainId, const UnicommerceReturnDetailRequest& request) {
    return send<UnicommerceReturnDetailResponse>(kPost, apiPath(PathId::of(chainId), u"getReturnTrackerDetail"),
                                                 request.toJson());
}

ApiService::Reply<UnicommerceCancellationOrderResponse> ApiProvider::fetchUnicommerceCancellationOrder(
    qint64 chainId, const UnicommerceCancellationOrderRequest& request) {
    return send<UnicommerceCancellationOrderResponse>(
        kPost, apiPath(PathId::of(chainId), u"fetchUnicommerceCancellationOrder"), request.toJson());
}

// Shares its request type with fetchUnicommerceCancellationOrder, yet this one asks for a courier
// and the other reads. Swapping the two compiles, so check the method's name when copying a call.
ApiService::Reply<UnicommerceGenericResponse> ApiProvider::allocateCourierForReversePickup(
    qint64 chainId, const UnicommerceCancellationOrderRequest& request) {
    // Spelled with a lower-case "for", as the back office has it.
    return send<UnicommerceGenericResponse>(kPost, apiPath(PathId::of(chainId), u"allocateCourierforReversePickup"),
                                            request.toJson());
}

}  // namespace zt_network
