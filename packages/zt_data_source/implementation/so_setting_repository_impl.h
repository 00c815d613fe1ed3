#pragma once

#include <memory>

#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_data_source/repository/so_setting_repository.h"

namespace zt_network {
class ApiService;
}
namespace zt_database {
class SalesOrderConfigDao;
}
namespace zt_core {
class ServiceLocator;
}

namespace zt_data_source {

class SOSettingRepositoryImpl : public SOSettingRepository {
public:
    SOSettingRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                            std::shared_ptr<zt_database::SalesOrderConfigDao> dao);

    QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> getSoConfigs() override;
    QCoro::Task<zt_core::SalesOrderConfigResponse> getSoConfigsFromNetwork(QString chainId) override;
    QCoro::Task<qint64> insertSoConfigs(std::vector<zt_core::SalesOrderConfigDTO> rows) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::SalesOrderConfigDao> dao_;
};

// The configuration engine's source of rows: the stored active rows.
class SalesOrderConfigProviderImpl : public zt_core::SalesOrderConfigProvider {
public:
    explicit SalesOrderConfigProviderImpl(std::shared_ptr<SOSettingRepository> repository)
        : repository_(std::move(repository)) {}
    QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> getSalesOrderConfigs() override;

private:
    std::shared_ptr<SOSettingRepository> repository_;
};

// The three registrations of the family: the repository and the provider as
// factories, the engine as a lazy singleton over the provider and a schema
// loader of the built-in assets.
void registerSoSettingRepository(zt_core::ServiceLocator& locator);
void registerSalesOrderConfigProvider(zt_core::ServiceLocator& locator);
void registerSalesOrderConfigHelper(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
