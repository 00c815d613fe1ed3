#pragma once

#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

namespace zt_payment {

// Card and UPI payments on a Worldline terminal, relayed by the back office
// (WorldLineRepository). The terminal's unique reference number ("urn") from
// the initiation is the key of every later call. Nothing is guarded here:
// what the repository raises reaches the caller.
class WorldLineTerminalAdapter : public ExternalTerminalAdapter {
public:
    QCoro::Task<zt_core::Txn> initiatePayment(TerminalPaymentRequest request) override;
    QCoro::Task<zt_core::Txn> checkStatus(TerminalStatusRequest request) override;
    QCoro::Task<zt_core::Txn> cancelPayment(TerminalCancelRequest request) override;
    QCoro::Task<zt_core::Txn> voidPayment(TerminalVoidRequest request) override;
};

}  // namespace zt_payment
