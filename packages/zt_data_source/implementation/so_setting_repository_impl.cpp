#include "zt_data_source/implementation/so_setting_repository_impl.h"

#include "zt_core/network/error_response.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/sales_order_config_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

SOSettingRepositoryImpl::SOSettingRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                                 std::shared_ptr<zt_database::SalesOrderConfigDao> dao)
    : api_(std::move(api)), dao_(std::move(dao)) {}

QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> SOSettingRepositoryImpl::getSoConfigs() {
    return accessorResult(dao_, &zt_database::SalesOrderConfigDao::getModels);
}

QCoro::Task<zt_core::SalesOrderConfigResponse> SOSettingRepositoryImpl::getSoConfigsFromNetwork(QString chainId) {
    bool isNumber = false;
    const qint64 chain = chainId.toLongLong(&isNumber);
    if (!isNumber) throw zt_core::ErrorResponse(QStringLiteral("The chain id is not a number"), -1);
    auto call = serverData(api_, &zt_network::ApiService::getSoConfigs, chain, zt_core::GetSoConfigsRequest{});
    co_return co_await std::move(call);
}

QCoro::Task<qint64> SOSettingRepositoryImpl::insertSoConfigs(std::vector<zt_core::SalesOrderConfigDTO> rows) {
    return accessorResult(dao_, &zt_database::SalesOrderConfigDao::insertFromNetwork, std::move(rows));
}

QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> SalesOrderConfigProviderImpl::getSalesOrderConfigs() {
    return accessorResult(repository_, &SOSettingRepository::getSoConfigs);
}

void registerSoSettingRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<SOSettingRepository>([&locator] {
        return std::make_shared<SOSettingRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                         locator.get<zt_database::SalesOrderConfigDao>());
    });
}

void registerSalesOrderConfigProvider(zt_core::ServiceLocator& locator) {
    locator.registerFactory<zt_core::SalesOrderConfigProvider>([&locator] {
        return std::make_shared<SalesOrderConfigProviderImpl>(locator.get<SOSettingRepository>());
    });
}

void registerSalesOrderConfigHelper(zt_core::ServiceLocator& locator) {
    locator.registerLazySingleton<zt_core::SalesOrderConfigHelper>([&locator] {
        return std::make_shared<zt_core::SalesOrderConfigHelper>(
            locator.get<zt_core::SalesOrderConfigProvider>(),
            std::make_shared<zt_core::SalesOrderConfigSchemaLoader>());
    });
}

}  // namespace zt_data_source
