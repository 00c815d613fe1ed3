/*
 * Changes the list of chosen tenders by copying the current state, editing the copy and emitting
 * it, with tenders compared by pointer and not by content.
 */
#include "zt_payment/presentation/cubits/selected_payment_cubit.h"

#include <algorithm>

namespace zt_payment {

double SelectedPaymentState::sumAmount() const {
    double sum = 0;
    for (const auto& payment : payments) sum += payment->acceptModel.amount();
    return sum;
}

void SelectedPaymentCubit::select(const SelectedPaymentRef& payment) {
    SelectedPaymentState next = state();
    auto it = std::find(next.payments.begin(), next.payments.end(), payment);
    if (it != next.payments.end()) {
        next.payments.erase(it);
    } else {
        next.payments.push_back(payment);
    }
    // Emits on both branches, since a toggle changes the list either way; a second select of the
    // same pointer undoes the first.
    emitState(std::move(next));
}

void SelectedPaymentCubit::remove(const SelectedPaymentRef& payment) {
    SelectedPaymentState next = state();
    auto it = std::find(next.payments.begin(), next.payments.end(), payment);
    if (it == next.payments.end()) return;
    next.payments.erase(it);
    emitState(std::move(next));
}

}  // namespace zt_payment
