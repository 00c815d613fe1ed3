#pragma once

#include <memory>

#include "zt_data_source/repository/urbanpiper_item_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
class ProductDao;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class UrbanpiperItemRepositoryImpl : public UrbanpiperItemRepository {
public:
    UrbanpiperItemRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::ProductDao> dao)
        : api_(std::move(api)), dao_(std::move(dao)) {}

    QCoro::Task<std::vector<zt_core::Product>> getAllProducts() override;
    QCoro::Task<zt_core::BaseResponse<zt_core::GenericApiResponse>> changeItemStatus(
        qint64 chainId, zt_core::UrbanpiperItemStatusRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::ProductDao> dao_;
};

void registerUrbanpiperItemRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
