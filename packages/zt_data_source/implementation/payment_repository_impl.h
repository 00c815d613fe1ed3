/*
 * Declares the two payment repositories that combine the API client with the local DAOs, and the
 * functions that make them available through the service locator. The payment and account
 * repository gets its DAOs bundled in one struct, the terminal repository needs only one. Both
 * hold shared pointers and no cached data, so instances built over the same DAOs work on the same
 * stored rows.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/payment_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
// Forward declarations are enough because the DAOs appear here only inside shared_ptr, which can
// be stored, moved and destroyed with an incomplete type. Code that calls a DAO has to include its
// header.
class AccountInformationDao;
class GlobalTypeDao;
class GlobalTypeValueDao;
class MappedPaymentTerminalDao;
class PaymentConfigDao;
class PaymentDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// Filled by position in registerPaymentAndAccountRepository, so a change to the order of the
// fields must be made there as well.
struct PaymentAndAccountDaos {
    std::shared_ptr<zt_database::AccountInformationDao> accounts;
    std::shared_ptr<zt_database::PaymentDao> payments;
    // Types and their values live behind separate DAOs; insertGlobalTypesFromNetwork writes both
    // together, while getGlobalTypeValuesByTypeId reads the values alone.
    std::shared_ptr<zt_database::GlobalTypeDao> globalTypes;
    std::shared_ptr<zt_database::GlobalTypeValueDao> globalTypeValues;
    std::shared_ptr<zt_database::PaymentConfigDao> paymentConfigs;
};

class PaymentAndAccountRepositoryImpl : public PaymentAndAccountRepository {
public:
    // The pointers are taken as given, with no null check, and are first used when a method is
    // called.
    PaymentAndAccountRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, PaymentAndAccountDaos daos)
        : api_(std::move(api)), daos_(std::move(daos)) {}

    QCoro::Task<std::vector<zt_core::PaymentWithAccount>> getPaymentWithAccount(std::optional<QStringList> keys) override;
    QCoro::Task<std::vector<zt_core::Payment>> getPayments(QStringList keys) override;
    QCoro::Task<zt_core::Account> getAccountByName(QString name) override;
    QCoro::Task<zt_core::Account> getAccountByType(QString type) override;
    // Accepts -1 for the recovery account below, which is made up in memory and need not exist as
    // a row.
    QCoro::Task<zt_core::Account> getAccountById(qint64 accountId) override;
    QCoro::Task<std::vector<zt_core::GlobalTypesPojo>> getGlobalTypeValuesByTypeId(qint64 typeId) override;
    QCoro::Task<std::vector<zt_core::PaymentConfigurations>> getAllPaymentConfigsFromDb() override;
    QCoro::Task<zt_core::PaymentsResponse> getPaymentsFromNetwork(qint64 storeId) override;
    QCoro::Task<zt_core::AccountsInformationResponse> getAccountsFromNetwork(qint64 storeId) override;
    QCoro::Task<zt_core::GlobalTypeInformationResponse> getGlobalTypesFromNetwork(qint64 storeId) override;
    QCoro::Task<zt_core::PaymentConfigResponse> getPaymentConfigsFromNetwork(QString deviceId) override;
    QCoro::Task<qint64> insertPaymentConfigs(std::vector<zt_core::PaymentConfigDTO> configs) override;
    QCoro::Task<qint64> insertPaymentsFromNetwork(std::vector<zt_core::PaymentsDTO> payments) override;
    QCoro::Task<qint64> insertAccountsFromNetwork(std::vector<zt_core::AccountsInformationDTO> accounts) override;
    // Expects each type to carry its values, as both are stored from this one list.
    QCoro::Task<qint64> insertGlobalTypesFromNetwork(std::vector<zt_core::GlobalTypeInformationDTO> types) override;

    // The account of the pending-payment recovery.
    static zt_core::Account recoveryAccount() { return {-1, "Pending Recovery Account", "Recovery"}; }

private:
    std::shared_ptr<zt_network::ApiService> api_;
    // The coroutines copy the pointer they need out of this member before they suspend.
    PaymentAndAccountDaos daos_;
};

// Reads mapped terminals from the local table and fetches them by chain id; neither step triggers
// the other, so the caller moves the fetched terminals into the table with
// insertMappedPaymentTerminals.
class MappedPaymentTerminalRepositoryImpl : public MappedPaymentTerminalRepository {
public:
    MappedPaymentTerminalRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                        std::shared_ptr<zt_database::MappedPaymentTerminalDao> dao)
        : api_(std::move(api)), dao_(std::move(dao)) {}

    QCoro::Task<std::vector<zt_core::MappedPaymentTerminalData>> getMappedPaymentTerminals() override;
    // A failed call comes back as a response with status false, so check status before using the
    // terminals.
    QCoro::Task<zt_core::MappedPaymentTerminalResponse> getMappedPaymentTerminalFromNetwork(
        qint64 chainId, zt_core::MappedPaymentTerminalRequest request) override;
    QCoro::Task<qint64> insertMappedPaymentTerminals(std::vector<zt_core::MappedPaymentTerminalDTO> terminals) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::MappedPaymentTerminalDao> dao_;
};

// Call each registration before the first lookup of its repository, and keep the locator alive as
// long as lookups can happen, since the factories refer to it.
void registerPaymentAndAccountRepository(zt_core::ServiceLocator& locator);
void registerMappedPaymentTerminalRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
