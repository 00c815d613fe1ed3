#pragma once

#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

namespace zt_payment {

// Card and UPI payments on a Paytm terminal, relayed by the back office
// (PaytmRepository). Its initiation and status answers come in several
// shapes and are read by searching (paytm_records.h). A status poll ends the
// attempt only on an answer, or on a "no such transaction" error; a cancel
// that Paytm refused raises, so the screen never shows a cancelled payment
// that the terminal may still take.
class PaytmTerminalAdapter : public ExternalTerminalAdapter {
public:
    QCoro::Task<zt_core::Txn> initiatePayment(TerminalPaymentRequest request) override;
    QCoro::Task<zt_core::Txn> checkStatus(TerminalStatusRequest request) override;
    QCoro::Task<zt_core::Txn> cancelPayment(TerminalCancelRequest request) override;
    QCoro::Task<zt_core::Txn> voidPayment(TerminalVoidRequest request) override;
};

}  // namespace zt_payment
