#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/socket_engine/delay_timer.h"
#include "zt_payment/domain/strategy/payment_provider_type.h"
#include "zt_payment/domain/strategy/payment_strategy.h"
#include "zt_payment/domain/strategy/payment_type.h"

namespace zt_core {
class AppPreference;
}
namespace zt_data_source {
class PaymentAndAccountRepository;
}
namespace zt_database {
class PendingPaymentDao;
}

namespace zt_payment {

// The signed-in ids that a terminal's status check names. The session
// itself lives with sign-in, above this package; by default its stored keys
// are read.
class PaymentSessionIds {
public:
    virtual ~PaymentSessionIds() = default;
    virtual std::optional<qint64> storeID() const = 0;
    virtual std::optional<QString> deviceId() const = 0;
    virtual std::optional<qint64> chainID() const = 0;
};

// The session's keys in the preference store ("store_id", "device_no",
// "chain_id").
class PreferenceSessionIds : public PaymentSessionIds {
public:
    explicit PreferenceSessionIds(std::shared_ptr<zt_core::AppPreference> preferences)
        : preferences_(std::move(preferences)) {}
    std::optional<qint64> storeID() const override;
    std::optional<QString> deviceId() const override;
    std::optional<qint64> chainID() const override;

private:
    std::shared_ptr<zt_core::AppPreference> preferences_;
};

using StrategyMaker =
    std::function<std::shared_ptr<PaymentStrategy>(PaymentType, const std::optional<PaymentProviderType>&)>;

// What the payment state holder works with. fromLocator() gives the
// program's own; tests replace single members.
struct PaymentBlocServices {
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> payments;
    // Looked up at each use: a missing accessor fails that use only.
    std::function<std::shared_ptr<zt_database::PendingPaymentDao>()> pendingPayments;
    std::shared_ptr<zt_core::AppPreference> preferences;
    std::shared_ptr<PaymentSessionIds> session;
    // The 3 s pauses of the recovery's status checks.
    std::shared_ptr<zt_core::DelayTimer> delay;
    StrategyMaker createStrategy;

    static PaymentBlocServices fromLocator();
};

}  // namespace zt_payment
