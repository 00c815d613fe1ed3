#pragma once

#include <memory>

#include "zt_data_source/repository/inventory_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
class EmployeeDao;
class StoreDao;
class VendorDao;
class WarehouseDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

struct InventoryDaos {
    std::shared_ptr<zt_database::EmployeeDao> employees;
    std::shared_ptr<zt_database::StoreDao> stores;
    std::shared_ptr<zt_database::WarehouseDao> warehouses;
    std::shared_ptr<zt_database::VendorDao> vendors;
};

class InventoryRepositoryImpl : public InventoryRepository {
public:
    InventoryRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, InventoryDaos daos)
        : api_(std::move(api)), daos_(std::move(daos)) {}

    QCoro::Task<zt_core::VendorResponse> getVendorsFromNetwork(qint64 chainId) override;
    QCoro::Task<zt_core::WarehouseResponse> fetchWarehousesFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> insertVendorsFromNetwork(std::vector<zt_core::VendorDTO> vendors) override;
    QCoro::Task<qint64> insertWarehousesFromNetwork(std::vector<zt_core::WarehouseDTO> warehouses) override;
    QCoro::Task<std::vector<zt_core::Vendor>> getVendors() override;
    QCoro::Task<std::vector<zt_core::InventoryHub>> getInventoryHubs(std::optional<qint64> userId) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    InventoryDaos daos_;
};

void registerInventoryRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
