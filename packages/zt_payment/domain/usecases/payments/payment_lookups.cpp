#include "zt_payment/domain/usecases/payments/payment_lookups.h"

#include "zt_data_source/repository/payment_repository.h"

namespace zt_payment {

using zt_core::Resource;

namespace {

template <typename Named>
std::vector<Named> namedTypeValues(const std::vector<zt_core::GlobalTypesPojo>& values) {
    std::vector<Named> out;
    out.reserve(values.size());
    for (const auto& value : values) out.push_back(Named{value.printName});
    return out;
}

}  // namespace

GetPaymentTypes::GetPaymentTypes(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<Resource<std::vector<zt_core::Payment>>> GetPaymentTypes::getPayments(QStringList keys) {
    auto read = repository_->getPayments(std::move(keys));
    co_return co_await zt_core::blockResource<std::vector<zt_core::Payment>>(std::move(read));
}

QCoro::Task<Resource<std::vector<zt_core::PaymentWithAccount>>> GetPaymentTypes::getPaymentWithAccount(
    std::optional<QStringList> keys) {
    auto read = repository_->getPaymentWithAccount(std::move(keys));
    co_return co_await zt_core::blockResource<std::vector<zt_core::PaymentWithAccount>>(std::move(read));
}

QCoro::Task<Resource<zt_core::Account>> GetPaymentTypes::getAccount(qint64 accountId) {
    if (accountId == -1) {
        // Interrupted payments are booked here; no table holds it.
        co_return Resource<zt_core::Account>(zt_core::Result<zt_core::Account>{
            zt_core::Account{-1, QStringLiteral("Pending Recovery Account"), QStringLiteral("Recovery")}});
    }
    auto read = repository_->getAccountById(accountId);
    co_return co_await zt_core::blockResource<zt_core::Account>(std::move(read));
}

GetPaymentConfigsUseCase::GetPaymentConfigsUseCase(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<Resource<std::vector<zt_core::PaymentConfigurations>>> GetPaymentConfigsUseCase::getPaymentConfigs() {
    auto read = repository_->getAllPaymentConfigsFromDb();
    co_return co_await zt_core::blockResource<std::vector<zt_core::PaymentConfigurations>>(std::move(read));
}

GetWalletTypeUseCase::GetWalletTypeUseCase(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<Resource<std::vector<zt_core::WalletTypes>>> GetWalletTypeUseCase::getWalletTypes() {
    auto read = repository_->getGlobalTypeValuesByTypeId(kWalletTypesTypeId);
    co_return co_await zt_core::blockResource<std::vector<zt_core::WalletTypes>>(
        std::move(read), zt_core::ResourceMap<std::vector<zt_core::GlobalTypesPojo>, std::vector<zt_core::WalletTypes>>(
                             &namedTypeValues<zt_core::WalletTypes>));
}

GetCardTypesUseCase::GetCardTypesUseCase(std::shared_ptr<zt_data_source::PaymentAndAccountRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<Resource<std::vector<zt_core::CardTypes>>> GetCardTypesUseCase::getCardTypes() {
    auto read = repository_->getGlobalTypeValuesByTypeId(kCardTypesTypeId);
    co_return co_await zt_core::blockResource<std::vector<zt_core::CardTypes>>(
        std::move(read), zt_core::ResourceMap<std::vector<zt_core::GlobalTypesPojo>, std::vector<zt_core::CardTypes>>(
                             &namedTypeValues<zt_core::CardTypes>));
}

GetMappedPaymentTerminalsUseCase::GetMappedPaymentTerminalsUseCase(
    std::shared_ptr<zt_data_source::MappedPaymentTerminalRepository> repository)
    : repository_(std::move(repository)) {}

QCoro::Task<Resource<std::vector<zt_core::MappedPaymentTerminalData>>>
GetMappedPaymentTerminalsUseCase::getMappedPaymentTerminals() {
    auto read = repository_->getMappedPaymentTerminals();
    co_return co_await zt_core::blockResource<std::vector<zt_core::MappedPaymentTerminalData>>(std::move(read));
}

}  // namespace zt_payment
