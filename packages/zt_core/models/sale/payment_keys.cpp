/*
 * Maps back-office tender keys to enumerators: missing keys first, then aliases, then the exact
 * name table, with unknown as the fallback.
 */
#include "zt_core/models/sale/payment_keys.h"

#include "zt_core/models/sale/payment_types.h"

namespace zt_core {

namespace {

bool isNpciAlias(const QString& key) {
    return key == QLatin1String("NPCI") || key == QLatin1String("NETWORK_PAYMENT_NPCI");
}

}  // namespace

PaymentKeys paymentKeysFromKey(const std::optional<QString>& key) {
    if (!key) return PaymentKeys::unknown;
    // The table holds "PAYMENT_NPCI", so without this step "NPCI" would come out as unknown.
    if (isNpciAlias(*key)) return PaymentKeys::npci;
    return enumFromKey<PaymentKeys>(*key).value_or(PaymentKeys::unknown);
}

PaymentTypes paymentTypesFromKey(const std::optional<QString>& key) {
    if (!key) return PaymentTypes::unknown;
    if (*key == QLatin1String("AANI_PAY") || *key == QLatin1String("NETWORK_PAYMENT_AANI_PAY")) {
        return PaymentTypes::aaniPay;
    }
    if (isNpciAlias(*key)) return PaymentTypes::npci;
    return enumFromKey<PaymentTypes>(*key).value_or(PaymentTypes::unknown);
}

// The name tables are indexed by the enumerators; keep them in declaration order.
static_assert(EnumNames<PaymentKeys>::values.size() == static_cast<std::size_t>(PaymentKeys::nectorLoyalty) + 1);
// Only the counts are checked, so swapped names still compile. An enumerator added at the end must
// replace the one named here.
static_assert(EnumNames<PaymentTypes>::values.size() == static_cast<std::size_t>(PaymentTypes::nectorLoyality) + 1);

}  // namespace zt_core
