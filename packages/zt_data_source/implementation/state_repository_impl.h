#pragma once

#include <memory>

#include "zt_data_source/repository/state_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
class StateDao;
}
namespace zt_network {
class ApiService;
class PostalApiService;
}  // namespace zt_network

namespace zt_data_source {

class StateRepositoryImpl : public StateRepository {
public:
    StateRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_network::PostalApiService> postal,
                        std::shared_ptr<zt_database::StateDao> dao)
        : api_(std::move(api)), postal_(std::move(postal)), dao_(std::move(dao)) {}

    QCoro::Task<zt_core::StateResponse> fetchFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> insertStates(std::vector<zt_core::StateDTO> states) override;
    QCoro::Task<std::vector<zt_core::StateData>> getStates(std::optional<QString> country) override;
    QCoro::Task<std::vector<zt_core::PostalAddress>> getPostalAddress(QString pinCode) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_network::PostalApiService> postal_;
    std::shared_ptr<zt_database::StateDao> dao_;
};

void registerStateRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
