// The payment terminals driven through the back office: network devices,
// Paytm ("v1/paytm"), Razorpay and Worldline keyed by the chain id of the
// terminal's configuration ("-1" when it carries none), the cloud terminal by
// its configuration's chain text, the mapping of a network terminal, and the
// wallet's transaction history ("v1/duro").

#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/cloud_payment_records.h"
#include "zt_core/models/sale/merchant_transaction_records.h"
#include "zt_core/models/sale/network_device_records.h"
#include "zt_core/models/sale/paytm_records.h"
#include "zt_core/models/sale/razorpay_records.h"
#include "zt_core/models/sale/world_line_transaction_request.h"
#include "zt_core/models/sale/worldline_records.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

using namespace zt_core;

namespace {

// Payment calls are posted to the back office, which deals with the terminal, so starting,
// checking, cancelling and voiding a payment are separate requests that the caller has to
// sequence. Most paths are built by terminalPath, which puts -1 in place of a missing chain id and
// uses the merchant prefix unless another is given; Paytm and the wallet history name their own.
// The cloud calls and the device mapping skip it and use apiPath directly, so they have no -1
// fallback. Nothing is remembered between calls: whatever ties a status check to its payment must
// be in the request.
QString terminalPath(std::optional<qint64> chainId, QStringView tail, QStringView prefix = kMerchantPrefix) {
    return apiPath(PathId::orMinusOne(chainId), tail, prefix);
}

}  // namespace

// First step for a network device. The id comes from the terminal's configuration, not from the
// current store; std::nullopt is a valid argument and produces the id -1 in the path. The status,
// cancel and void calls below take the same kind of id.
ApiService::Reply<NetworkDeviceTransactionResponse> ApiProvider::initiateNetworkDeviceTransaction(
    std::optional<qint64> terminalChainId, const NetworkDeviceTransactionRequest& request) {
    return send<NetworkDeviceTransactionResponse>(kPost, terminalPath(terminalChainId, u"networkGenericSalesTransaction"),
                                                  request.toJson());
}

// One call is one question. There is no loop or waiting here, so repeated checks and the time to
// give up are up to the caller.
ApiService::Reply<NetworkDevicePaymentStatusResponse> ApiProvider::getNetworkDevicePaymentStatus(
    std::optional<qint64> terminalChainId, const NetworkDevicePaymentStatusRequest& request) {
    return send<NetworkDevicePaymentStatusResponse>(
        kPost, terminalPath(terminalChainId, u"networkGetTransactionStatus"), request.toJson());
}

// Cancel and void are separate endpoints with separate request and answer types, so the compiler
// catches a mix-up between them for network devices. That does not hold for Razorpay further down.
ApiService::Reply<NetworkDeviceCancelTransactionResponse> ApiProvider::cancelNetworkDeviceTransaction(
    std::optional<qint64> terminalChainId, const NetworkDeviceCancelTransactionRequest& request) {
    return send<NetworkDeviceCancelTransactionResponse>(
        kPost, terminalPath(terminalChainId, u"networkCancelTransaction"), request.toJson());
}

ApiService::Reply<NetworkDeviceVoidTransactionResponse> ApiProvider::voidNetworkDeviceTransaction(
    std::optional<qint64> terminalChainId, const NetworkDeviceVoidTransactionRequest& request) {
    return send<NetworkDeviceVoidTransactionResponse>(
        kPost, terminalPath(terminalChainId, u"networkVoidGenericTransaction"), request.toJson());
}

// The Paytm calls must each pass kPaytmPrefix. The prefix parameter has a default, so leaving it
// out still compiles and posts the tail under the merchant prefix.
ApiService::Reply<PaytmTransactionResponse> ApiProvider::initiatePaytmTransaction(
    std::optional<qint64> terminalChainId, const PaytmTransactionRequest& request) {
    return send<PaytmTransactionResponse>(kPost, terminalPath(terminalChainId, u"initiatePaytmPayment", kPaytmPrefix),
                                          request.toJson());
}

ApiService::Reply<PaytmStatusResponse> ApiProvider::paytmTransactionStatusCheck(
    std::optional<qint64> terminalChainId, const PaytmTransactionStatusRequest& request) {
    // With no chain id on the terminal this posts checkPaytmPaymentStatus under v1/paytm with -1
    // as the id; with chain 42 the id is 42 and the rest of the path is the same.
    return send<PaytmStatusResponse>(kPost, terminalPath(terminalChainId, u"checkPaytmPaymentStatus", kPaytmPrefix),
                                     request.toJson());
}

// Answers with the same type as initiatePaytmTransaction, not with a cancel type of its own, so
// the type alone does not tell a started payment from a cancelled one.
ApiService::Reply<PaytmTransactionResponse> ApiProvider::paytmCancelTransaction(
    std::optional<qint64> terminalChainId, const PaytmCancelTransactionRequest& request) {
    return send<PaytmTransactionResponse>(kPost, terminalPath(terminalChainId, u"cancelPaytmPayment", kPaytmPrefix),
                                          request.toJson());
}

// Void in the method and the types, refund in the path: the tail is refundPaytmPayment.
ApiService::Reply<PaytmVoidTransactionResponse> ApiProvider::paytmVoidTransaction(
    std::optional<qint64> terminalChainId, const PaytmVoidTransactionRequest& request) {
    return send<PaytmVoidTransactionResponse>(kPost, terminalPath(terminalChainId, u"refundPaytmPayment", kPaytmPrefix),
                                              request.toJson());
}

// Razorpay uses the default merchant prefix, and its provider name is part of the tail. All four
// of its calls answer with RazorpayPaymentResponse.
ApiService::Reply<RazorpayPaymentResponse> ApiProvider::initiateRazorpayPayment(
    std::optional<qint64> terminalChainId, const RazorpayTransactionRequest& request) {
    return send<RazorpayPaymentResponse>(kPost, terminalPath(terminalChainId, u"initiateRazorpayPayment"),
                                         request.toJson());
}

// The status, cancel and refund calls share RazorpayStatusRequest as well as the answer type. Only
// the tail separates a harmless question from one that stops or returns a payment, so check the
// literal when copying one of them.
ApiService::Reply<RazorpayPaymentResponse> ApiProvider::checkRazorpayPaymentStatus(
    std::optional<qint64> terminalChainId, const RazorpayStatusRequest& request) {
    return send<RazorpayPaymentResponse>(kPost, terminalPath(terminalChainId, u"checkRazorpayPaymentStatus"),
                                         request.toJson());
}

ApiService::Reply<RazorpayPaymentResponse> ApiProvider::cancelRazorpayTransaction(
    std::optional<qint64> terminalChainId, const RazorpayStatusRequest& request) {
    return send<RazorpayPaymentResponse>(kPost, terminalPath(terminalChainId, u"cancelRazorpayTransaction"),
                                         request.toJson());
}

// Named refund here, where the other terminals say void. Code that treats the terminals alike has
// to map its void step to this method.
ApiService::Reply<RazorpayPaymentResponse> ApiProvider::refundRazorpayPayment(
    std::optional<qint64> terminalChainId, const RazorpayStatusRequest& request) {
    return send<RazorpayPaymentResponse>(kPost, terminalPath(terminalChainId, u"refundRazorpayPayment"),
                                         request.toJson());
}

// The Worldline calls also stay under the default prefix, but each has its own request and answer
// types, so their results are read separately per step.
ApiService::Reply<WorldlineInitiateResponse> ApiProvider::initiateWorldLineTransaction(
    std::optional<qint64> terminalChainId, const WorldLineTransactionRequest& request) {
    return send<WorldlineInitiateResponse>(kPost, terminalPath(terminalChainId, u"worldlineInitiateSalesTransaction"),
                                           request.toJson());
}

ApiService::Reply<WorldlineStatusResponse> ApiProvider::worldlineTransactionStatusCheck(
    std::optional<qint64> terminalChainId, const WorldlineTransactionStatusRequest& request) {
    return send<WorldlineStatusResponse>(kPost, terminalPath(terminalChainId, u"worldlineStatusCheckTransaction"),
                                         request.toJson());
}

// Paired with worldlineVoidTransaction below: two endpoints for two different requests, and
// neither falls back to the other when it fails. The choice belongs to the caller.
ApiService::Reply<WorldlineCancelResponse> ApiProvider::worldlineCancelTransaction(
    std::optional<qint64> terminalChainId, const WorldlineCancelTransactionRequest& request) {
    return send<WorldlineCancelResponse>(kPost, terminalPath(terminalChainId, u"worldlineCancelTransaction"),
                                         request.toJson());
}

ApiService::Reply<WorldlineVoidResponse> ApiProvider::worldlineVoidTransaction(
    std::optional<qint64> terminalChainId, const WorldlineVoidTransactionRequest& request) {
    return send<WorldlineVoidResponse>(kPost, terminalPath(terminalChainId, u"worldlineVoidTransaction"),
                                       request.toJson());
}

// An empty chain text makes no path (the id would vanish from the request
// target), so those calls are refused before anything is sent.
ApiService::Reply<InitiateCloudPaymentResponse> ApiProvider::initiateCloudPayment(
    const QString& cloudChainId, const InitiateCloudPaymentRequest& request) {
    // The id is a text here, so the overload of PathId::of for QString is used and not orMinusOne.
    // A missing cloud chain therefore does not turn into -1 as it does for the other terminals.
    return send<InitiateCloudPaymentResponse>(kPost, apiPath(PathId::of(cloudChainId), u"initiateCloudPayment"),
                                              request.toJson());
}

// The tail begins with "get" while the method begins with "check"; the cloud request and answer
// types follow the method's wording.
ApiService::Reply<CheckStatusCloudPaymentResponse> ApiProvider::checkStatusCloudPayment(
    const QString& cloudChainId, const CheckStatusCloudPaymentRequest& request) {
    return send<CheckStatusCloudPaymentResponse>(kPost, apiPath(PathId::of(cloudChainId), u"getCloudPaymentStatus"),
                                                 request.toJson());
}

// Takes the chain text again because nothing is kept from initiateCloudPayment. The cloud terminal
// has start, status and cancel here, with no void or refund call beside them.
ApiService::Reply<CancelCloudPaymentResponse> ApiProvider::cancelCloudPayment(
    const QString& cloudChainId, const CancelCloudPaymentRequest& request) {
    return send<CancelCloudPaymentResponse>(kPost, apiPath(PathId::of(cloudChainId), u"cancelCloudPayment"),
                                            request.toJson());
}

// Takes a plain chain id, not an optional one, since it has no -1 fallback: the caller must know
// the chain before mapping. It answers with the payment configuration model, not with a
// transaction.
ApiService::Reply<PaymentConfigResponse> ApiProvider::mapNetworkDevicePaymentConfiguration(
    qint64 chainId, const MapNetworkDevicePaymentConfigurationRequest& request) {
    return send<PaymentConfigResponse>(kPost, apiPath(PathId::of(chainId), u"mapNetworkDevicePaymentConfiguration"),
                                       request.toJson());
}

// Uses terminalPath for its -1 fallback although no terminal is involved. The prefix has to be
// given, as for Paytm, or the tail would be posted under the merchant prefix.
ApiService::Reply<MerchantTransactionResponse> ApiProvider::getMerchantTransactionHistory(
    std::optional<qint64> chainId, const MerchantTransactionHistoryRequest& request) {
    return send<MerchantTransactionResponse>(kPost, terminalPath(chainId, u"getTransactionHistoryApp", kDuroPrefix),
                                             request.toJson());
}

}  // namespace zt_network
