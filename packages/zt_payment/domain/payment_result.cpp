#include "zt_payment/domain/payment_result.h"

namespace zt_payment {

double ZTPaymentSuccess::amount() const {
    double sum = 0;
    for (const auto& line : payments) sum += line.amount;
    return sum;
}

QStringList PaymentModePolicy::forAddCustomerBalance() {
    return exclude({zt_core::PaymentKeys::credit, zt_core::PaymentKeys::creditNote, zt_core::PaymentKeys::noCharge});
}

QStringList PaymentModePolicy::exclude(const std::set<zt_core::PaymentKeys>& keys) {
    QStringList out;
    const std::size_t count = zt_core::EnumNames<zt_core::PaymentKeys>::values.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto key = static_cast<zt_core::PaymentKeys>(i);
        if (!keys.count(key)) out << zt_core::paymentKey(key);
    }
    return out;
}

}  // namespace zt_payment
