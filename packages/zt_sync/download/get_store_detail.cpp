/*
 * Reads one store through the repository and offers the result either as a Resource or as a plain
 * optional.
 */
#include "zt_sync/download/get_store_detail.h"

#include "zt_data_source/repository/store_repositories.h"

namespace zt_sync {

QCoro::Task<zt_core::Resource<zt_core::StoreDetail>> GetStoreDetail::call(qint64 storeId) {
    return zt_core::blockResource<zt_core::StoreDetail>(repository_->getStore(storeId));
}

QCoro::Task<std::optional<zt_core::StoreDetail>> GetStoreDetail::getStore(qint64 storeId) {
    auto read = call(storeId);
    zt_core::Resource<zt_core::StoreDetail> resource = co_await std::move(read);
    // The error text is dropped here; a caller that has to show it needs call().
    if (auto* found = std::get_if<zt_core::Result<zt_core::StoreDetail>>(&resource)) co_return std::move(found->data);
    co_return std::nullopt;
}

}  // namespace zt_sync
