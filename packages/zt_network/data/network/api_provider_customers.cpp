// The customer side of a sale and of credit: customers, balances and unpaid
// orders, coupons and gift vouchers, loyalty points and the Nector programme,
// tax details and the e-way bill. Chain-keyed except the customer search
// (store).

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/coupon/coupon_requests.h"
#include "zt_core/models/coupon/coupon_responses.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_creation_response.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/models/order/answers/credit_history_response.h"
#include "zt_core/models/order/answers/credit_invoice_response.h"
#include "zt_core/models/order/answers/credit_settlement_response.h"
#include "zt_core/models/order/requests/credit_history_request.h"
#include "zt_core/models/order/requests/credit_invoice_payment.h"
#include "zt_core/models/order/requests/credit_settlement_request.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"
#include "zt_core/models/sale/nector_requests.h"
#include "zt_core/models/sale/nector_responses.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

using namespace zt_core;

ApiService::Reply<CustomerResponse> ApiProvider::searchCustomer(qint64 storeId, const CustomerSearchRequest& request) {
    return send<CustomerResponse>(kPost, apiPath(PathId::of(storeId), u"customers"), request.toJson());
}

ApiService::Reply<CustomerCreationResponse> ApiProvider::createCustomer(qint64 chainId,
                                                                        const CustomerCreateRequest& request) {
    return send<CustomerCreationResponse>(kPost, apiPath(PathId::of(chainId), u"createSingleCustomerApp"),
                                          request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::updateCustomerPhone(qint64 chainId,
                                                                       const UpdateCustomerPhoneRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"updateCustomerPhone"), request.toJson());
}

ApiService::Reply<CreditInvoiceResponse> ApiProvider::advancePayment(qint64 chainId,
                                                                     const CreditInvoicePayment& request) {
    return advancePaymentRaw(chainId, request.toJson(), QString());
}

ApiService::Reply<CreditInvoiceResponse> ApiProvider::advancePaymentRaw(qint64 chainId, const Json& body,
                                                                        const QString& idempotencyKey) {
    HttpHeaders headers;
    if (!idempotencyKey.trimmed().isEmpty()) {
        headers.emplace_back(QStringLiteral("Idempotency-Key"), idempotencyKey.trimmed());
    }
    return send<CreditInvoiceResponse>(kPost, apiPath(PathId::of(chainId), u"postAdvancePayment"), body, headers);
}

ApiService::Reply<SendCreditNoteOtpResponse> ApiProvider::sendCreditNoteOTP(qint64 chainId,
                                                                            const CreditNoteOtpRequest& request) {
    return send<SendCreditNoteOtpResponse>(kPost, apiPath(PathId::of(chainId), u"sendCreditNoteOTP"),
                                           request.toJson());
}

ApiService::Reply<CreditHistoryResponse> ApiProvider::getCreditInvoiceHistory(qint64 chainId,
                                                                              const CreditHistoryRequest& request) {
    return send<CreditHistoryResponse>(kPost, apiPath(PathId::of(chainId), u"unpaidOrders"), request.toJson());
}

ApiService::Reply<CreditHistoryResponse> ApiProvider::getUnpaidSalesOrders(qint64 chainId,
                                                                           const CreditHistoryRequest& request) {
    return send<CreditHistoryResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/fetchUnpaidSalesOrders"),
                                       request.toJson());
}

ApiService::Reply<CreditSettlementResponse> ApiProvider::getCreditSettlement(qint64 chainId,
                                                                             const CreditSettlementRequest& request) {
    return send<CreditSettlementResponse>(kPost, apiPath(PathId::of(chainId), u"creditSettlement"), request.toJson());
}

ApiService::Reply<CreditSettlementResponse> ApiProvider::getSalesOrderCreditSettlement(
    qint64 chainId, const CreditSettlementRequest& request) {
    return send<CreditSettlementResponse>(kPost, apiPath(PathId::of(chainId), u"salesOrder/salesOrderCreditSettlement"),
                                          request.toJson(true));
}

ApiService::Reply<CreditSettlementResponse> ApiProvider::creditSettlementRaw(qint64 chainId, const Json& body,
                                                                             bool salesOrders,
                                                                             const QString& idempotencyKey) {
    // One key per taken payment: a repeat after a lost answer (or from the
    // outbox after a restart) is applied once where the back office honours it.
    zt_core::HttpHeaders headers;
    if (!idempotencyKey.trimmed().isEmpty()) {
        headers.emplace_back(QStringLiteral("Idempotency-Key"), idempotencyKey.trimmed());
    }
    return send<CreditSettlementResponse>(
        kPost, apiPath(PathId::of(chainId), salesOrders ? u"salesOrder/salesOrderCreditSettlement" : u"creditSettlement"),
        body, headers);
}

ApiService::Reply<ValidateCouponResponse> ApiProvider::validateCoupon(qint64 chainId,
                                                                      const ValidateCouponRequest& request) {
    return send<ValidateCouponResponse>(kPost, apiPath(PathId::of(chainId), u"validateCoupon"), request.toJson());
}

ApiService::Reply<ValidateCouponResponse> ApiProvider::unblockCoupon(qint64 chainId,
                                                                     const ValidateCouponRequest& request) {
    return send<ValidateCouponResponse>(kPost, apiPath(PathId::of(chainId), u"unblockCoupon"), request.toJson());
}

ApiService::Reply<ValidateVoucherResponse> ApiProvider::validateVoucher(qint64 chainId,
                                                                        const ValidateVoucherRequest& request) {
    return send<ValidateVoucherResponse>(kPost, apiPath(PathId::of(chainId), u"validateVoucher"), request.toJson());
}

ApiService::Reply<UnblockVoucherResponse> ApiProvider::unblockVoucher(qint64 chainId,
                                                                      const UnblockVoucherRequest& request) {
    return send<UnblockVoucherResponse>(kPost, apiPath(PathId::of(chainId), u"unblockVoucher"), request.toJson());
}

ApiService::Reply<SendOtpLoyaltyVerificationResponse> ApiProvider::sendLoyaltyVerification(
    qint64 chainId, const SendRedeemOtpRequest& request) {
    return send<SendOtpLoyaltyVerificationResponse>(kPost, apiPath(PathId::of(chainId), u"sendRedeemOtp"),
                                                    request.toJson());
}

ApiService::Reply<NectorOtpResponse> ApiProvider::sendNectorOtp(qint64 chainId, const NectorSendOtpRequest& request) {
    return send<NectorOtpResponse>(kPost, apiPath(PathId::of(chainId), u"nector-send-otp"), request.toJson());
}

ApiService::Reply<NectorRedemptionResponse> ApiProvider::nectorRedemption(qint64 chainId,
                                                                          const NectorRedemptionRequest& request) {
    return send<NectorRedemptionResponse>(kPost, apiPath(PathId::of(chainId), u"nector-redemption"), request.toJson());
}

ApiService::Reply<NectorSearchCustomerResponse> ApiProvider::nectorSearchCustomer(qint64 chainId,
                                                                                  const QString& mobileNumber) {
    Json body = Json::object();
    body["mobile"] = mobileNumber;
    return send<NectorSearchCustomerResponse>(kPost, apiPath(PathId::of(chainId), u"nector-search-customer"),
                                              std::move(body));
}

ApiService::Reply<GstDetailsResponse> ApiProvider::getGstDetails(qint64 chainId, const GstDetailRequest& request) {
    return send<GstDetailsResponse>(kPost, apiPath(PathId::of(chainId), u"vayanaGSTDetail"), request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::generateEwayBill(qint64 chainId, const EWayBillRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"generateEwayBillByOrderID"),
                                    request.toJson());
}

}  // namespace zt_network
