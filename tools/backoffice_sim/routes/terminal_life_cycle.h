#pragma once

// The life cycle every relayed terminal payment and every Pine Labs upload
// runs: started with the next script of SimState::terminalScripts (or the
// defaults), "pending" for its pending polls, then what its script says.
//
// A script is an outcome ("approved", "declined", "failed" or "never") after
// a number of pending polls; without one a payment is
// pending for `terminalPendingPolls` polls (a Pine Labs upload for none), then
// approved. Each terminal answers in its own words: network devices "pending",
// "approved" (a void shows as an approved "VOID"), "declined" or "failed" with
// the device's error; Paytm "PENDING", "SUCCESS" (with an invoice number),
// "DECLINED" or "FAILED" with a "resultMsg"; Razorpay "PENDING", "APPROVED"
// with the card "AUTHORIZED", "DECLINED" or "FAILED"; Worldline "INITIATE",
// "success" (with the sale's "request_urn"; a voided payment reads as a
// "success" of type "VOID"), else a response code other than 0;
// Pine Labs "ResponseCode" 0 when approved and 1001 "TXN UPLOADED" while open
// (references from 880011). A `delay` fault on a status route gives a poll
// answered after the client's receive time-out.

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
