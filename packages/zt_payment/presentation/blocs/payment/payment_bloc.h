#pragma once

#include <memory>

#include "zt_core/cubits/state_holder.h"
#include "zt_payment/presentation/blocs/payment/payment_event.h"
#include "zt_payment/presentation/blocs/payment/payment_services.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

namespace zt_payment {

class PaymentFlows;

// The state holder through which every screen takes, checks, cancels and
// reverses a payment: one event per action, one strategy per tender from
// PaymentFactory, one outcome state per flow. Every flow but the voucher and
// the credit sale emits PaymentLoading first. Handlers start as their events
// arrive, so they may overlap; the last state emitted wins. With the
// preference "enable_payment_recovery" on, a started terminal payment leaves
// a pending-payment row until it is settled, and CheckPendingPaymentsEvent /
// PollPendingPaymentStatusEvent find and verify what a restart interrupted.
class PaymentBloc : public zt_core::Bloc<PaymentEvent, PaymentState> {
public:
    explicit PaymentBloc(PaymentBlocServices services = PaymentBlocServices::fromLocator(), QObject* parent = nullptr);
    ~PaymentBloc() override;

private:
    std::shared_ptr<PaymentFlows> flows_;
};

}  // namespace zt_payment
