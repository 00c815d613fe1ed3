#pragma once

#include "zt_payment/domain/strategy/terminals/external_terminal_adapter.h"

namespace zt_payment {

// Payment devices on the store's network, driven by the back office
// (NetworkDevicePaymentRepository). The answer's "sourceId" is the attempt's
// handle for the status polls, the cancel and the void.
class NetworkTerminalAdapter : public ExternalTerminalAdapter {
public:
    QCoro::Task<zt_core::Txn> initiatePayment(TerminalPaymentRequest request) override;
    QCoro::Task<zt_core::Txn> checkStatus(TerminalStatusRequest request) override;
    QCoro::Task<zt_core::Txn> cancelPayment(TerminalCancelRequest request) override;
    QCoro::Task<zt_core::Txn> voidPayment(TerminalVoidRequest request) override;
};

}  // namespace zt_payment
