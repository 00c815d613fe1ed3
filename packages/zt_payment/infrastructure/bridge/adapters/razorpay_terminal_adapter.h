#pragma once

#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

namespace zt_payment {

// Card and UPI payments on a Razorpay terminal, driven by the back office
// (RazorpayRepository). The attempt is known by the order id the page put
// into the descriptor, not by a reference of the service.
class RazorpayTerminalAdapter : public ExternalTerminalAdapter {
public:
    QCoro::Task<zt_core::Txn> initiatePayment(TerminalPaymentRequest request) override;
    QCoro::Task<zt_core::Txn> checkStatus(TerminalStatusRequest request) override;
    QCoro::Task<zt_core::Txn> cancelPayment(TerminalCancelRequest request) override;
    QCoro::Task<zt_core::Txn> voidPayment(TerminalVoidRequest request) override;
};

}  // namespace zt_payment
