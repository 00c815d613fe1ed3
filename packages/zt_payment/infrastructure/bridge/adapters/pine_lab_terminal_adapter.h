#pragma once

#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

namespace zt_payment {

// Card and UPI payments on a Pine Labs terminal, through the Pine Labs cloud
// itself (PineLabsRepository), never through the back office. A sale and a
// void are each an upload of a billed transaction that the page then polls;
// there is no remote cancel. The session's user name ("user_name") is the
// Pine Labs user and must be there.
class PineLabTerminalAdapter : public ExternalTerminalAdapter {
public:
    QCoro::Task<zt_core::Txn> initiatePayment(TerminalPaymentRequest request) override;
    QCoro::Task<zt_core::Txn> checkStatus(TerminalStatusRequest request) override;
    QCoro::Task<zt_core::Txn> cancelPayment(TerminalCancelRequest request) override;
    QCoro::Task<zt_core::Txn> voidPayment(TerminalVoidRequest request) override;
};

}  // namespace zt_payment
