#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/models/store/store_detail.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class StoreRepository;
}

namespace zt_sync {

// The stored store as the business profile shows it.
class GetStoreDetail {
public:
    explicit GetStoreDetail(std::shared_ptr<zt_data_source::StoreRepository> repository)
        : repository_(std::move(repository)) {}

    // Error with the read's failure ("Store not found with store id : <id>")
    // when the store is not stored.
    QCoro::Task<zt_core::Resource<zt_core::StoreDetail>> call(qint64 storeId);
    // None when the read failed.
    QCoro::Task<std::optional<zt_core::StoreDetail>> getStore(qint64 storeId);

private:
    std::shared_ptr<zt_data_source::StoreRepository> repository_;
};

}  // namespace zt_sync
