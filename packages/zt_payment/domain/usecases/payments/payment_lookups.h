#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QStringList>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/peripherals/mapped_payment_terminal.h"
#include "zt_core/models/sale/global_types_pojo.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_configurations.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class PaymentAndAccountRepository;
class MappedPaymentTerminalRepository;
}  // namespace zt_data_source

namespace zt_payment {

// The global type lists the payment screens read.
inline constexpr qint64 kWalletTypesTypeId = 32;
inline constexpr qint64 kCardTypesTypeId = 8;

// The store's payment modes and their ledger accounts from the local tables.
// Every answer is guarded: a failure below becomes an error resource with
// its message.
class GetPaymentTypes {
public:
    explicit GetPaymentTypes(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository);

    // The modes of the keys, active or not; every mode for an empty list.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Payment>>> getPayments(QStringList keys);
    // The active modes with their accounts; only the given keys when a list is given.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::PaymentWithAccount>>> getPaymentWithAccount(
        std::optional<QStringList> keys);
    // -1 is the pending-payment recovery account, found without the database.
    QCoro::Task<zt_core::Resource<zt_core::Account>> getAccount(qint64 accountId);

private:
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository_;
};

// The active terminal configurations. A failed read is an error resource,
// so the screen leaves its loading state with the message.
class GetPaymentConfigsUseCase {
public:
    explicit GetPaymentConfigsUseCase(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::PaymentConfigurations>>> getPaymentConfigs();

private:
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository_;
};

// Wallet types (global type 32) and card types (8), one per stored value,
// named by its print name (an empty one included).
class GetWalletTypeUseCase {
public:
    explicit GetWalletTypeUseCase(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::WalletTypes>>> getWalletTypes();

private:
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository_;
};

class GetCardTypesUseCase {
public:
    explicit GetCardTypesUseCase(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::CardTypes>>> getCardTypes();

private:
    std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository_;
};

// Every stored mapped terminal, active or not, in table order. A failed read
// is an error resource, as for the configurations.
class GetMappedPaymentTerminalsUseCase {
public:
    explicit GetMappedPaymentTerminalsUseCase(std::shared_ptr<zt_data_source::MappedPaymentTerminalRepository> repository);
    QCoro::Task<zt_core::Resource<std::vector<zt_core::MappedPaymentTerminalData>>> getMappedPaymentTerminals();

private:
    std::shared_ptr<zt_data_source::MappedPaymentTerminalRepository> repository_;
};

}  // namespace zt_payment
