/*
 * Serves payment types, accounts, global types, payment configurations and mapped terminals from
 * two sources that stay apart: the local reads go to the DAOs and mostly map their rows to zt_core
 * types, while the network getters ask ApiService and store nothing. A caller refreshes the local
 * data in two steps, fetching a response and then handing its DTOs to the matching insert method.
 * Coroutines that await a DAO or the API first copy its shared pointer into a local, which keeps
 * that object alive if the repository is released while the call is suspended. Global types are
 * written through two DAOs and therefore inside one transaction.
 */
#include "zt_data_source/implementation/payment_repository_impl.h"

#include "zt_core/network/base_response.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_data_source/extensions/settings_device_mappers.h"
#include "zt_database/daos/global_type_dao.h"
#include "zt_database/daos/payment_config_dao.h"
#include "zt_database/daos/payment_dao.h"
#include "zt_database/daos/peripheral_daos.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

using zt_core::getData;

namespace {

// The three nullable text columns become empty strings, so a reader of the result cannot tell a
// stored null from an empty text. The five aggregator ids and the active flag are copied as they
// are; inactive rows are mapped too, and leaving them out is up to the caller.
zt_core::PaymentConfigurations paymentConfigurationOf(const zt_database::PaymentConfigs& row) {
    zt_core::PaymentConfigurations config;
    config.id = row.id;
    config.storeID = row.storeID;
    config.paymentMode = row.paymentMode.value_or(QString());
    config.paymentAggregator = row.paymentAggregator.value_or(QString());
    config.aggregatorID = row.aggregatorID;
    config.aggregatorID2 = row.aggregatorID2;
    config.aggregatorID3 = row.aggregatorID3;
    config.aggregatorID4 = row.aggregatorID4;
    config.aggregatorID5 = row.aggregatorID5;
    config.aggregatorProvider = row.aggregatorProvider.value_or(QString());
    config.isActive = row.isActive;
    return config;
}

}  // namespace

// --- local reads ------------------------------------------------------------------

QCoro::Task<std::vector<zt_core::PaymentWithAccount>> PaymentAndAccountRepositoryImpl::getPaymentWithAccount(
    std::optional<QStringList> keys) {
    // The helper's task is returned directly, so this method is no coroutine and keeps no local
    // copy of the DAO. The optional key list goes on unexamined, and its absence is for the DAO to
    // interpret.
    return accessorResult(daos_.payments, &zt_database::PaymentDao::getPaymentTypes, std::move(keys));
}

QCoro::Task<std::vector<zt_core::Payment>> PaymentAndAccountRepositoryImpl::getPayments(QStringList keys) {
    // From here on the coroutine uses only this copy and its own locals, not the repository's
    // members, so it can resume after the repository is gone.
    const auto dao = daos_.payments;
    auto read = dao->getPayments(std::move(keys));
    const std::vector<zt_database::GlobalTypePaymentAccountIDMapping> rows = co_await std::move(read);
    std::vector<zt_core::Payment> payments;
    payments.reserve(rows.size());
    // One payment per row, in the DAO's order; no rows give an empty list, not an error.
    for (const auto& row : rows) payments.push_back(zt_database::PaymentEntityMapper::payment(row));
    co_return payments;
}

QCoro::Task<zt_core::Account> PaymentAndAccountRepositoryImpl::getAccountByName(QString name) {
    const auto dao = daos_.accounts;
    auto read = dao->getByName(std::move(name));
    // The DAO answers with a plain row and not an optional, so there is no not-found branch here:
    // what a name without an account leads to is decided by getByName.
    const zt_database::AccountInformation row = co_await std::move(read);
    co_return zt_database::AccountEntityMapper::account(row);
}

QCoro::Task<zt_core::Account> PaymentAndAccountRepositoryImpl::getAccountByType(QString type) {
    const auto dao = daos_.accounts;
    // Same path as the lookup by name. The recovery account gets no special treatment here, only
    // in getAccountById, so asking for the type "Recovery" reads the database.
    auto read = dao->getByType(std::move(type));
    const zt_database::AccountInformation row = co_await std::move(read);
    co_return zt_database::AccountEntityMapper::account(row);
}

QCoro::Task<zt_core::Account> PaymentAndAccountRepositoryImpl::getAccountById(qint64 accountId) {
    // The id -1 stands for the built-in recovery account and is answered without touching the
    // database. For example, getAccountById(-1) yields the name "Pending Recovery Account" and the
    // type "Recovery", while getAccountById(7) goes on to the DAO. A stored account with id -1
    // could not be reached through this method.
    if (accountId == -1) co_return recoveryAccount();
    const auto dao = daos_.accounts;
    auto read = dao->getById(accountId);
    const zt_database::AccountInformation row = co_await std::move(read);
    co_return zt_database::AccountEntityMapper::account(row);
}

QCoro::Task<std::vector<zt_core::GlobalTypesPojo>> PaymentAndAccountRepositoryImpl::getGlobalTypeValuesByTypeId(
    qint64 typeId) {
    const auto dao = daos_.globalTypeValues;
    auto read = dao->getByTypeId(typeId);
    const std::vector<zt_database::GlobalTypeValues> rows = co_await std::move(read);
    std::vector<zt_core::GlobalTypesPojo> values;
    values.reserve(rows.size());
    // The braces fill GlobalTypesPojo by position, name first and id second, so reordering its
    // fields would break this line. The id is the value's own globalTypeID, not the typeId that
    // was asked for.
    for (const auto& row : rows) values.push_back({row.printName.value_or(QString()), row.globalTypeID});
    co_return values;
}

QCoro::Task<std::vector<zt_core::PaymentConfigurations>> PaymentAndAccountRepositoryImpl::getAllPaymentConfigsFromDb() {
    const auto dao = daos_.paymentConfigs;
    auto read = dao->getAll();
    const std::vector<zt_database::PaymentConfigs> rows = co_await std::move(read);
    std::vector<zt_core::PaymentConfigurations> configs;
    configs.reserve(rows.size());
    for (const auto& row : rows) configs.push_back(paymentConfigurationOf(row));
    co_return configs;
}

// --- server and storage ------------------------------------------------------------

QCoro::Task<zt_core::PaymentsResponse> PaymentAndAccountRepositoryImpl::getPaymentsFromNetwork(qint64 storeId) {
    // Only fetches. The payments reach the local table when the caller passes them to
    // insertPaymentsFromNetwork, so getPayments does not see them before that.
    return serverData(api_, &zt_network::ApiService::getPayments, storeId);
}

QCoro::Task<zt_core::AccountsInformationResponse> PaymentAndAccountRepositoryImpl::getAccountsFromNetwork(
    qint64 storeId) {
    return serverData(api_, &zt_network::ApiService::getAccounts, storeId);
}

QCoro::Task<zt_core::GlobalTypeInformationResponse> PaymentAndAccountRepositoryImpl::getGlobalTypesFromNetwork(
    qint64 storeId) {
    return serverData(api_, &zt_network::ApiService::getGlobalTypes, storeId);
}

QCoro::Task<zt_core::PaymentConfigResponse> PaymentAndAccountRepositoryImpl::getPaymentConfigsFromNetwork(
    QString deviceId) {
    // This download is keyed by device, whereas payments, accounts and global types are keyed by
    // store.
    return serverData(api_, &zt_network::ApiService::getPaymentDeviceConfig, deviceId);
}

QCoro::Task<qint64> PaymentAndAccountRepositoryImpl::insertPaymentConfigs(std::vector<zt_core::PaymentConfigDTO> configs) {
    // The number returned is the DAO's own result, passed through unchanged; the list is moved, so
    // a large download is not copied at this step.
    return accessorResult(daos_.paymentConfigs, &zt_database::PaymentConfigDao::insertFromNetwork, std::move(configs));
}

QCoro::Task<qint64> PaymentAndAccountRepositoryImpl::insertPaymentsFromNetwork(std::vector<zt_core::PaymentsDTO> payments) {
    return accessorResult(daos_.payments, &zt_database::PaymentDao::insertFromNetwork, std::move(payments));
}

QCoro::Task<qint64> PaymentAndAccountRepositoryImpl::insertAccountsFromNetwork(
    std::vector<zt_core::AccountsInformationDTO> accounts) {
    return accessorResult(daos_.accounts, &zt_database::AccountInformationDao::insertFromNetwork, std::move(accounts));
}

namespace {

// The body of the transaction started by insertGlobalTypesFromNetwork. It takes its shared
// pointers by value, so the coroutine frame owns the DAOs and the list for as long as the writes
// run. Called outside a transaction, it would lose the all-or-nothing effect.
QCoro::Task<qint64> paymentRepositoryWriteGlobalTypes(std::shared_ptr<zt_database::GlobalTypeDao> typeDao,
                                                      std::shared_ptr<zt_database::GlobalTypeValueDao> valueDao,
                                                      std::shared_ptr<const std::vector<zt_core::GlobalTypeInformationDTO>> types) {
    auto writeTypes = typeDao->insertFromNetwork(*types);
    // The types are awaited before any value is written, so each value is stored after the type it
    // belongs to.
    const qint64 written = co_await std::move(writeTypes);
    for (const zt_core::GlobalTypeInformationDTO& type : *types) {
        // The values are written type by type, each batch awaited before the next starts. An
        // exception from one batch ends the loop and leaves this coroutine, which is how the
        // transaction learns of the failure.
        auto writeValues = valueDao->insertFromNetwork2(type.typeID, type.typeValues);
        co_await std::move(writeValues);
    }
    // Counts for the type write only; the results of the value writes are dropped. With 2 types of
    // 5 values each, the 10 values do not show in the returned number.
    co_return written;
}

}  // namespace

QCoro::Task<qint64> PaymentAndAccountRepositoryImpl::insertGlobalTypesFromNetwork(
    std::vector<zt_core::GlobalTypeInformationDTO> types) {
    // The types and all their values in one transaction: a value that fails
    // leaves the card and wallet choices as the last download stored them.
    const auto typeDao = daos_.globalTypes;
    // The transaction is opened on the database of the type DAO, so the value writes are covered
    // by it only as long as both DAOs work on the same database.
    const auto valueDao = daos_.globalTypeValues;
    // Moved once into a shared constant list, so the lambda and the writing coroutine share it
    // without copying the DTOs.
    auto shared = std::make_shared<const std::vector<zt_core::GlobalTypeInformationDTO>>(std::move(types));
    auto work = typeDao->sharedDatabase()->transaction<qint64>(
        [typeDao, valueDao, shared]() { return paymentRepositoryWriteGlobalTypes(typeDao, valueDao, shared); });
    co_return co_await std::move(work);
}

// --- mapped terminals -----------------------------------------------------------------

QCoro::Task<std::vector<zt_core::MappedPaymentTerminalData>> MappedPaymentTerminalRepositoryImpl::getMappedPaymentTerminals() {
    const auto dao = dao_;
    auto read = dao->getAll();
    const std::vector<zt_database::MappedPaymentTerminal> rows = co_await std::move(read);
    std::vector<zt_core::MappedPaymentTerminalData> terminals;
    terminals.reserve(rows.size());
    // Rows are mapped one to one and keep the DAO's order.
    for (const auto& row : rows) terminals.push_back(MappedPaymentTerminalMapper::toData(row));
    co_return terminals;
}

// Turns a failed call into an ordinary response with status false, so callers check status and
// need no separate error path for it.
QCoro::Task<zt_core::MappedPaymentTerminalResponse> MappedPaymentTerminalRepositoryImpl::getMappedPaymentTerminalFromNetwork(
    qint64 chainId, zt_core::MappedPaymentTerminalRequest request) {
    const auto api = api_;
    auto call = api->getMappedPaymentTerminals(chainId, request);
    zt_core::BaseResponse<zt_core::MappedPaymentTerminalResponse> response = co_await std::move(call);
    // Both conditions are needed: a call can be marked as succeeded and still carry no data, and
    // that case falls through to the failed response below. The response is not const so that its
    // data can be moved out.
    if (response.succeeded && response.data) co_return std::move(*response.data);
    zt_core::MappedPaymentTerminalResponse failed;
    failed.status = false;
    // Without error details the message stays empty. A succeeded call with neither data nor
    // errorResponse thus gives status false and an empty message, so a caller that shows the text
    // needs a fallback.
    failed.message = response.errorResponse ? response.errorResponse->message : QString();
    co_return failed;
}

QCoro::Task<qint64> MappedPaymentTerminalRepositoryImpl::insertMappedPaymentTerminals(
    std::vector<zt_core::MappedPaymentTerminalDTO> terminals) {
    return accessorResult(dao_, &zt_database::MappedPaymentTerminalDao::insertFromNetwork, std::move(terminals));
}

// --- registration -----------------------------------------------------------------------

void registerPaymentAndAccountRepository(zt_core::ServiceLocator& locator) {
    // The lambda keeps a reference to the locator, which must therefore outlive the registration.
    // The client and the DAOs are looked up when the factory runs, so they may be registered after
    // this call but must be there by the first lookup.
    locator.registerFactory<PaymentAndAccountRepository>([&locator]() -> std::shared_ptr<PaymentAndAccountRepository> {
        return std::make_shared<PaymentAndAccountRepositoryImpl>(
            locator.get<zt_network::ApiService>(),
            PaymentAndAccountDaos{locator.get<zt_database::AccountInformationDao>(), locator.get<zt_database::PaymentDao>(),
                                  locator.get<zt_database::GlobalTypeDao>(),
                                  locator.get<zt_database::GlobalTypeValueDao>(),
                                  locator.get<zt_database::PaymentConfigDao>()});
    });
}

void registerMappedPaymentTerminalRepository(zt_core::ServiceLocator& locator) {
    // Follows the same rule as the factory above: the locator is held by reference and asked for
    // the dependencies only when a repository is built.
    locator.registerFactory<MappedPaymentTerminalRepository>(
        [&locator]() -> std::shared_ptr<MappedPaymentTerminalRepository> {
            return std::make_shared<MappedPaymentTerminalRepositoryImpl>(
                locator.get<zt_network::ApiService>(), locator.get<zt_database::MappedPaymentTerminalDao>());
        });
}

}  // namespace zt_data_source
