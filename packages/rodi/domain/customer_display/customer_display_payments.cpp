/*
 * Turns the payment page's modes, tenders and request into the plain records and the purpose that
 * the display service's payment pushes take.
 */
#include "rodi/domain/customer_display/customer_display_payments.h"

namespace rodi {

CustomerPaymentMethod customerPaymentMethodOf(const zt_core::Payment& mode) {
    // A code the key table does not know gives the key `other`, but the raw code travels along, so
    // such a mode can still be told apart.
    return CustomerPaymentMethod{paymentMethodKeyFromString(mode.key), mode.name, mode.key};
}

std::vector<CustomerPaymentMethod> customerPaymentMethodsOf(const std::vector<zt_core::Payment>& modes) {
    std::vector<CustomerPaymentMethod> out;
    out.reserve(modes.size());
    for (const auto& mode : modes) out.push_back(customerPaymentMethodOf(mode));
    return out;
}

std::vector<CustomerCollectedPayment> customerCollectedPaymentsOf(const std::vector<zt_core::SelectedPayment>& tenders) {
    std::vector<CustomerCollectedPayment> out;
    out.reserve(tenders.size());
    for (const auto& tender : tenders)
        out.push_back(CustomerCollectedPayment{paymentMethodKeyFromString(tender.payment.key), tender.payment.name,
                                               tender.acceptModel.amount()});
    return out;
}

CfdPaymentPurpose customerPaymentPurposeOf(const zt_core::PaymentRequest& request) {
    // The first test that holds decides, and a request matching none of the three counts as a
    // sale.
    if (request.isRefundRequest()) return CfdPaymentPurpose::refund;
    if (request.isAddBalanceRequest()) return CfdPaymentPurpose::topUp;
    if (request.isCreditSettlementRequest()) return CfdPaymentPurpose::settlement;
    return CfdPaymentPurpose::sale;
}

}  // namespace rodi
