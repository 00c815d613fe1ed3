#pragma once

#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "zt_core/models/store/chain_detail.h"
#include "zt_core/models/store/store_detail.h"
#include "zt_core/models/store/store_info.h"

namespace zt_core {
struct ChainDTO;
struct ChainResponse;
struct LanguagesResponse;
struct StoreDTO;
struct StoreResponse;
}  // namespace zt_core

namespace zt_data_source {

// The stores of the business account: the local rows and their downloads.
class StoreRepository {
public:
    virtual ~StoreRepository() = default;

    // Fails with "Store not found with store id : <id>".
    virtual QCoro::Task<zt_core::StoreDetail> getStore(qint64 storeId) = 0;
    virtual QCoro::Task<std::vector<zt_core::StoreInfo>> getStores() = 0;
    virtual QCoro::Task<zt_core::StoreResponse> getStoreFromNetwork(qint64 storeId) = 0;
    virtual QCoro::Task<zt_core::StoreResponse> getStoresFromNetwork(qint64 chainId) = 0;
    // Also writes the store's two marketplace switches to the preferences.
    virtual QCoro::Task<qint64> insertStore(zt_core::StoreDTO store) = 0;
    virtual QCoro::Task<qint64> insertStores(std::vector<zt_core::StoreDTO> stores) = 0;
};

// The business account (chain): its row and its download.
class ChainRepository {
public:
    virtual ~ChainRepository() = default;

    // Fails with "Chain not found with chain id : <id>".
    virtual QCoro::Task<zt_core::ChainDetail> getChain(qint64 chainId) = 0;
    virtual QCoro::Task<qint64> insertChain(zt_core::ChainDTO chain) = 0;
    virtual QCoro::Task<zt_core::ChainResponse> getChainFromNetwork(qint64 chainId) = 0;
};

// The interface languages offered for a country.
class LanguagesRepository {
public:
    virtual ~LanguagesRepository() = default;

    // An empty country asks without one.
    virtual QCoro::Task<zt_core::LanguagesResponse> fetchLanguagesFromNetwork(QString country) = 0;
};

}  // namespace zt_data_source
