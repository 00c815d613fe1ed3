#pragma once

#include <functional>
#include <memory>

#include "zt_data_source/repository/stock_level_repository.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source::stock_level {

class InventoryRepositoryImpl : public InventoryRepository {
public:
    // The session's chain id, read at every call (none when signed out).
    using ChainIdSource = std::function<std::optional<qint64>()>;

    InventoryRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, ChainIdSource chainId)
        : api_(std::move(api)), chainId_(std::move(chainId)) {}

    QCoro::Task<zt_core::ProductGroupResponse> fetchBatchVariants(qint64 productId) override;
    QCoro::Task<zt_core::StoreInventoryResponse> fetchStoresForProduct(std::optional<qint64> batchVariantId,
                                                                       qint64 productId, QString userName) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    ChainIdSource chainId_;
};

// Over the locator's client, with the chain id of the stored session.
std::shared_ptr<InventoryRepository> makeStockLevelInventoryRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source::stock_level
