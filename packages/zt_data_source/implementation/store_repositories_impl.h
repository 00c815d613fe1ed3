#pragma once

#include <functional>
#include <memory>

#include "zt_data_source/repository/store_repositories.h"

namespace zt_core {
class AppPreference;
}
namespace zt_database {
class ChainDao;
class StoreDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class StoreRepositoryImpl : public StoreRepository {
public:
    using PreferenceSource = std::function<std::shared_ptr<zt_core::AppPreference>()>;

    StoreRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::StoreDao> stores,
                        PreferenceSource preferences);

    QCoro::Task<zt_core::StoreDetail> getStore(qint64 storeId) override;
    QCoro::Task<std::vector<zt_core::StoreInfo>> getStores() override;
    QCoro::Task<zt_core::StoreResponse> getStoreFromNetwork(qint64 storeId) override;
    QCoro::Task<zt_core::StoreResponse> getStoresFromNetwork(qint64 chainId) override;
    QCoro::Task<qint64> insertStore(zt_core::StoreDTO store) override;
    QCoro::Task<qint64> insertStores(std::vector<zt_core::StoreDTO> stores) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::StoreDao> stores_;
    PreferenceSource preferences_;
};

class ChainRepositoryImpl : public ChainRepository {
public:
    ChainRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::ChainDao> chains)
        : api_(std::move(api)), chains_(std::move(chains)) {}

    QCoro::Task<zt_core::ChainDetail> getChain(qint64 chainId) override;
    QCoro::Task<qint64> insertChain(zt_core::ChainDTO chain) override;
    QCoro::Task<zt_core::ChainResponse> getChainFromNetwork(qint64 chainId) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::ChainDao> chains_;
};

class LanguagesRepositoryImpl : public LanguagesRepository {
public:
    explicit LanguagesRepositoryImpl(std::shared_ptr<zt_network::ApiService> api) : api_(std::move(api)) {}

    QCoro::Task<zt_core::LanguagesResponse> fetchLanguagesFromNetwork(QString country) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

}  // namespace zt_data_source
