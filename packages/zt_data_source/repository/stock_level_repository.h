#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

namespace zt_core {
struct ProductGroupResponse;
struct StoreInventoryResponse;
}  // namespace zt_core

namespace zt_data_source::stock_level {

// The stock-level side sheets' two look-ups under the session's chain: a
// product's batch variants, and its stock per store. The answers are bare
// objects, read without the response envelope; an HTTP or transport failure
// throws the HTTP client's error, and without a chain id nothing is sent and
// the call throws std::invalid_argument.
class InventoryRepository {
public:
    virtual ~InventoryRepository() = default;

    virtual QCoro::Task<zt_core::ProductGroupResponse> fetchBatchVariants(qint64 productId) = 0;
    // "batchVariantID" is sent only when a batch variant is chosen.
    virtual QCoro::Task<zt_core::StoreInventoryResponse> fetchStoresForProduct(std::optional<qint64> batchVariantId,
                                                                               qint64 productId, QString userName) = 0;
};

}  // namespace zt_data_source::stock_level
