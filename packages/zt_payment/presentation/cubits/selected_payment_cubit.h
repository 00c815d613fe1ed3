#pragma once

#include <memory>
#include <vector>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sale/selected_payment.h"

namespace zt_payment {

// A tender is one object: two tenders that look alike stay two.
using SelectedPaymentRef = std::shared_ptr<const zt_core::SelectedPayment>;

struct SelectedPaymentState {
    std::vector<SelectedPaymentRef> payments;

    // The amounts of the chosen tenders; 0 when none.
    double sumAmount() const;
};

// The tenders chosen so far on the split-tender payment page. Every change
// emits a new state around the list.
class SelectedPaymentCubit : public zt_core::Cubit<SelectedPaymentState> {
public:
    explicit SelectedPaymentCubit(QObject* parent = nullptr) : Cubit(SelectedPaymentState{}, parent) {}

    // Removes the tender when it is in the list, else appends it.
    void select(const SelectedPaymentRef& payment);
    // Removes the tender and emits; does nothing when it is not there.
    void remove(const SelectedPaymentRef& payment);
};

}  // namespace zt_payment
