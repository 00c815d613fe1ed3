/*
 * Supplies the payment handlers with their collaborators from the service locator and reads the
 * session ids from the stored preferences. The preference store is optional, and its absence
 * carries through as empty ids.
 */
#include "zt_payment/presentation/blocs/payment/payment_services.h"

#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_payment/domain/factory/payment_factory.h"

namespace zt_payment {

using zt_core::CoreDependencyInjection;

// An empty value can mean that there is no store or that the store gave no value; callers cannot
// tell which.
std::optional<qint64> PreferenceSessionIds::storeID() const {
    return preferences_ ? preferences_->getInt(QStringLiteral("store_id")) : std::nullopt;
}
std::optional<QString> PreferenceSessionIds::deviceId() const {
    return preferences_ ? preferences_->getString(QStringLiteral("device_no")) : std::nullopt;
}
std::optional<qint64> PreferenceSessionIds::chainID() const {
    return preferences_ ? preferences_->getInt(QStringLiteral("chain_id")) : std::nullopt;
}

PaymentBlocServices PaymentBlocServices::fromLocator() {
    PaymentBlocServices services;
    services.payments = CoreDependencyInjection::inject<zt_data_source::PaymentAndAccountRepository>();
    services.pendingPayments = [] { return CoreDependencyInjection::inject<zt_database::PendingPaymentDao>(); };
    // Checked first because the program may run without a registered store; the pointer then stays
    // null, which also leaves payment recovery off.
    if (CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) {
        services.preferences = CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    // Has to follow the lookup above, since it takes its own copy of the pointer as it is now.
    services.session = std::make_shared<PreferenceSessionIds>(services.preferences);
    services.delay = std::make_shared<zt_core::QtDelayTimer>();
    services.createStrategy = [](PaymentType type, const std::optional<PaymentProviderType>& provider) {
        return PaymentFactory::create(type, provider);
    };
    return services;
}

}  // namespace zt_payment
