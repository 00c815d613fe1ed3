#pragma once

// The life cycle every relayed terminal payment and every Pine Labs upload
// runs: started with the next script of SimState::terminalScripts (or the
// defaults), "pending" for its pending polls, then what its script says.

#include <QString>

#include "tools/backoffice_sim/core/sim_state.h"

namespace backoffice_sim::terminal_life {

using Payment = SimState::TerminalPayment;

inline QString paymentKey(const char* provider, const QString& reference) {
    return QString::fromLatin1(provider) + u':' + reference;
}

inline Payment& startPayment(SimState& state, const char* provider, const QString& reference, const QString& orderId,
                             int defaultPendingPolls) {
    Payment& payment = state.terminalPayments[paymentKey(provider, reference)];
    payment = Payment{QStringLiteral("pending"), defaultPendingPolls, orderId};
    if (!state.terminalScripts.empty()) {
        payment.outcome = state.terminalScripts.front().outcome;
        payment.pollsLeft = state.terminalScripts.front().pendingPolls;
        state.terminalScripts.pop_front();
    }
    return payment;
}

inline Payment* findPayment(SimState& state, const char* provider, const QString& reference) {
    const auto it = state.terminalPayments.find(paymentKey(provider, reference));
    return it == state.terminalPayments.end() ? nullptr : &it->second;
}

// One status poll: pending while polls are left, then the scripted end
// ("success", "declined" or "failed"; "never" stays pending).
inline const QString& pollPayment(Payment& payment) {
    if (payment.status == u"pending") {
        if (payment.pollsLeft > 0) {
            --payment.pollsLeft;
        } else if (payment.outcome == u"approved") {
            payment.status = QStringLiteral("success");
        } else if (payment.outcome == u"declined" || payment.outcome == u"failed") {
            payment.status = payment.outcome;
        }
    }
    return payment.status;
}

}  // namespace backoffice_sim::terminal_life
