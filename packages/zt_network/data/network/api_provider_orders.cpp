// The road of a paid sale and the business day around it: order posts and
// cancels (typed, or raw from the sync outbox), print counts, KOT voids, the
// order history and invoice delivery, day, shift and the till's cash
// declaration. Store-keyed except the history, search, detail and delivery
// calls (chain) and the invoice view (chain id in its body).

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/batch_detail_rows.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_core/models/day/store_shift_request.h"
#include "zt_core/models/order/answers/order_detail_response.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/order_search_response.h"
#include "zt_core/models/order/answers/order_summary_response.h"
#include "zt_core/models/order/answers/send_order_message_response.h"
#include "zt_core/models/order/answers/view_invoice_response.h"
#include "zt_core/models/order/answers/void_kot_detail_response.h"
#include "zt_core/models/order/requests/order_detail_request.h"
#include "zt_core/models/order/requests/order_search_request.h"
#include "zt_core/models/order/requests/order_summary_request.h"
#include "zt_core/models/order/requests/send_order_email_request.h"
#include "zt_core/models/order/requests/send_order_message_request.h"
#include "zt_core/models/order/requests/update_print_count_request.h"
#include "zt_core/models/order/requests/view_invoice_request.h"
#include "zt_core/models/order/requests/void_kot_detail_request.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

// Sales, voids, invoices, days and shifts are sent to the back office as single requests through
// send, with the store or chain id in the path. Orders and voids come in two forms: the typed
// method serialises its model and calls the raw one, so both share one place where the
// Idempotency-Key header is made. The other calls send their body without that header, and
// fetchBatchDetails alone alters the body it is given. Store and chain ids are both qint64, so the
// compiler does not notice when one is passed for the other.
ApiService::Reply<zt_core::OrderResponse> ApiProvider::createOrder(qint64 storeId, const zt_core::CreateOrder& order) {
    return createOrderRaw(storeId, order.toJson());
}

// Takes the order as JSON, so a stored body can be posted again without passing through
// CreateOrder. The body is sent as given; only the header is derived from it.
ApiService::Reply<zt_core::OrderResponse> ApiProvider::createOrderRaw(qint64 storeId, const Json& order) {
    // The order id is the idempotency key: a post repeated after a lost answer
    // gets the first answer back and books nothing twice.
    zt_core::HttpHeaders headers;
    // Looked up with find because the body is const and the field may be missing.
    const auto id = order.find("orderID");
    // The type test has to come before get, which throws when a number or null is read as text. An
    // order whose id is missing, not a text or empty is still posted, but without the key, so a
    // repeat of it is not recognisable by header.
    if (id != order.end() && id->is_string() && !id->get<QString>().isEmpty()) {
        // The key is the id unchanged, so a repeat must carry the same orderID to count as the
        // same sale. A body with orderID "S-100" goes out with Idempotency-Key: S-100, both the
        // first time and on a retry.
        headers.emplace_back(QStringLiteral("Idempotency-Key"), id->get<QString>());
    }
    return send<zt_core::OrderResponse>(kPost, apiPath(PathId::of(storeId), u"order"), order, headers);
}

// Goes through the raw form so that a typed void gets its key in the same way as one replayed from
// stored JSON.
ApiService::Reply<zt_core::OrderRefundResponse> ApiProvider::voidOrder(qint64 storeId,
                                                                      const zt_core::VoidOrderRequest& request) {
    return voidOrderRaw(storeId, request.toJson());
}

ApiService::Reply<zt_core::OrderRefundResponse> ApiProvider::voidOrderRaw(qint64 storeId, const Json& request) {
    // A refund or void is keyed like an order: by its refund order id, or by
    // the order id when it has none, so a repeat after a lost answer books
    // nothing twice where the back office honours the key.
    zt_core::HttpHeaders headers;
    // The order of the two names matters. Several refunds can belong to one sale, and keying them
    // by orderID first would give them all the same key, so the refund's own id is tried before
    // it.
    for (const char* key : {"refundOrderID", "orderID"}) {
        const auto id = request.find(key);
        // A candidate that is missing, null, not a text or only blanks is passed over. With
        // refundOrderID "  " and orderID "S-100" the first trims to nothing and the key becomes
        // S-100; with refundOrderID " R-7 " it is R-7. If neither fits, the request goes out
        // without a key.
        if (id != request.end() && id->is_string() && !id->get<QString>().trimmed().isEmpty()) {
            headers.emplace_back(QStringLiteral("Idempotency-Key"), id->get<QString>().trimmed());
            // Stops at the first usable id. Without it a body with both ids would send two
            // Idempotency-Key headers.
            break;
        }
    }
    // A PUT, where the order itself is a POST. Trimming touches only the header: the ids in the
    // body are sent as they came.
    return send<zt_core::OrderRefundResponse>(kPut, apiPath(PathId::of(storeId), u"order/cancel"), request, headers);
}

// The one call among these whose reply type is not a response model from zt_core, so callers have
// no answer fields to read.
ApiService::Reply<Nothing> ApiProvider::updatePrintCount(qint64 storeId, const zt_core::UpdatePrintCountRequest& request) {
    return send<Nothing>(kPost, apiPath(PathId::of(storeId), u"order/update"), request.toJson());
}

ApiService::Reply<zt_core::VoidKotDetailResponse> ApiProvider::voidKotDetail(qint64 storeId,
                                                                            const zt_core::VoidKotDetailRequest& request) {
    return send<zt_core::VoidKotDetailResponse>(kPost, apiPath(PathId::of(storeId), u"kotVoidDetail"), request.toJson());
}

// From here to sendOrderEmail the path id is the chain, not the store, except in getOrderInvoice.
// Passing a store id would compile and ask about the wrong key.
ApiService::Reply<zt_core::OrderSummaryResponse> ApiProvider::fetchOrderSummary(
    qint64 chainId, const zt_core::OrderSummaryRequest& request) {
    return send<zt_core::OrderSummaryResponse>(kPost, apiPath(PathId::of(chainId), u"fetchInvoiceSummary"),
                                               request.toJson());
}

ApiService::Reply<zt_core::OrderSearchResponse> ApiProvider::searchOrders(qint64 chainId,
                                                                         const zt_core::OrderSearchRequest& request) {
    return send<zt_core::OrderSearchResponse>(kPost, apiPath(PathId::of(chainId), u"orderSuggestions"), request.toJson());
}

ApiService::Reply<zt_core::OrderDetailResponse> ApiProvider::fetchOrderDetail(qint64 chainId,
                                                                             const zt_core::OrderDetailRequest& request) {
    return send<zt_core::OrderDetailResponse>(kPost, apiPath(PathId::of(chainId), u"orderDetail"), request.toJson());
}

ApiService::Reply<zt_core::ViewInvoiceResponse> ApiProvider::getOrderInvoice(const zt_core::ViewInvoiceRequest& request) {
    // The path is written out in full because it has no id segment for apiPath to fill. A change
    // to the common prefix elsewhere therefore does not reach this line.
    return send<zt_core::ViewInvoiceResponse>(kPost, QStringLiteral("v1/merchant/viewOrder"), request.toJson());
}

ApiService::Reply<zt_core::SendOrderMessageResponse> ApiProvider::sendOrderMessage(
    qint64 chainId, const zt_core::SendOrderMessageRequest& request) {
    return send<zt_core::SendOrderMessageResponse>(kPost, apiPath(PathId::of(chainId), u"sendOrderMessage"),
                                                   request.toJson());
}

ApiService::Reply<zt_core::SendOrderMessageResponse> ApiProvider::sendOrderEmail(
    qint64 chainId, const zt_core::SendOrderEmailRequest& request) {
    // The e-mail variant shares its answer type with sendOrderMessage but not its request, and its
    // tail speaks of a receipt, not of an e-mail.
    return send<zt_core::SendOrderMessageResponse>(kPost, apiPath(PathId::of(chainId), u"sendReceipt"), request.toJson());
}

// A GET without a body: the store id in the path is all the input there is.
ApiService::Reply<zt_core::DaysInfoResponse> ApiProvider::getDaysInfo(qint64 storeId) {
    return send<zt_core::DaysInfoResponse>(kGet, apiPath(PathId::of(storeId), u"lastDay"));
}

ApiService::Reply<zt_core::StoreDayResponse> ApiProvider::dayOpen(qint64 storeId, const zt_core::StoreDayRequest& request) {
    return send<zt_core::StoreDayResponse>(kPost, apiPath(PathId::of(storeId), u"day/open"), request.toJson());
}

// Open, close and revert take the same StoreDayRequest, but close answers with the generic model
// while open and revert return a StoreDayResponse. A caller cannot read day details from the
// answer to a close.
ApiService::Reply<zt_core::GenericApiResponse> ApiProvider::dayClose(qint64 storeId,
                                                                    const zt_core::StoreDayRequest& request) {
    return send<zt_core::GenericApiResponse>(kPost, apiPath(PathId::of(storeId), u"day/close"), request.toJson());
}

ApiService::Reply<zt_core::StoreDayResponse> ApiProvider::dayRevert(qint64 storeId,
                                                                   const zt_core::StoreDayRequest& request) {
    return send<zt_core::StoreDayResponse>(kPost, apiPath(PathId::of(storeId), u"day/revert"), request.toJson());
}

// What the methods call a shift is a batch in the paths, here and in the open and close calls
// below; search for both words when tracing one.
ApiService::Reply<zt_core::ShiftInfoResponse> ApiProvider::getShiftInfo(qint64 storeId) {
    return send<zt_core::ShiftInfoResponse>(kGet, apiPath(PathId::of(storeId), u"lastBatch"));
}

ApiService::Reply<zt_core::StoreShiftResponse> ApiProvider::openShift(qint64 storeId,
                                                                     const zt_core::StoreShiftRequest& request) {
    return send<zt_core::StoreShiftResponse>(kPost, apiPath(PathId::of(storeId), u"batch/open"), request.toJson());
}

// As with the day, the close gives the generic answer and the open a typed one.
ApiService::Reply<zt_core::GenericApiResponse> ApiProvider::closeShift(qint64 storeId,
                                                                      const zt_core::StoreShiftRequest& request) {
    return send<zt_core::GenericApiResponse>(kPost, apiPath(PathId::of(storeId), u"batch/close"), request.toJson());
}

// The caller builds the JSON and it is passed on untouched, unlike in fetchBatchDetails, which
// sets a field itself.
ApiService::Reply<zt_core::LastBatchDetailsResponse> ApiProvider::fetchLastBatchDetails(qint64 storeId,
                                                                                       const Json& body) {
    return send<zt_core::LastBatchDetailsResponse>(kPost, apiPath(PathId::of(storeId), u"fetchLastBatchDetails"), body);
}

ApiService::Reply<zt_core::FetchBatchDetailsResponse> ApiProvider::fetchBatchDetails(qint64 storeId, const Json& body) {
    // Always the number 1, never a text or a flag, whatever the caller put there.
    Json sent = body.is_object() ? body : Json::object();
    // Assignment by key adds the field or overwrites it, and leaves the others alone. A body of
    // {"nonZeroValues": "true", "x": 7} is sent with nonZeroValues 1 and x 7, and a null body
    // becomes {"nonZeroValues": 1}.
    sent["nonZeroValues"] = 1;
    return send<zt_core::FetchBatchDetailsResponse>(kPost, apiPath(PathId::of(storeId), u"fetchBatchDetails"),
                                                    std::move(sent));
}

// Keyed by the chain although the day and shift calls around it use the store, so take care which
// id is at hand when calling it after a shift call. The body is the caller's own JSON, sent
// unchanged.
ApiService::Reply<zt_core::GenericApiResponse> ApiProvider::postBankTransaction(qint64 chainId, const Json& body) {
    return send<zt_core::GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"postBankTransaction"), body);
}

}  // namespace zt_network
