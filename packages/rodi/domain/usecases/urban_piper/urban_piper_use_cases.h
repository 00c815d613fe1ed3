#pragma once

#include <memory>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/network/base_response.h"

namespace zt_core {
class RealtimeUpdateListener;
}
namespace zt_data_source {
class RealtimeRepository;
class UrbanpiperItemRepository;
}  // namespace zt_data_source

namespace rodi {

// The realtime channel of the online orders.
class UrbanPiperUseCase {
public:
    explicit UrbanPiperUseCase(std::shared_ptr<zt_data_source::RealtimeRepository> r) : realtime_(std::move(r)) {}
    // Starts connecting and hands back the channel's updates: one Result per
    // message read and one Error per message that was not. Unlike a stream
    // that ends at its first error, the channel keeps listening, so one broken
    // frame does not silence the order notifications.
    zt_core::RealtimeUpdateListener& connectAndFetchUrbanPiperData(QString chainId, QString storeId, QString deviceId);
    void reconnect(QString chainId, QString storeId, QString deviceId);

private:
    std::shared_ptr<zt_data_source::RealtimeRepository> realtime_;
};

// Which products the aggregator offers. Both pass the repository's own
// future through: its failures reach the caller as they are.
class ManageUrbanpiperItemsUseCase {
public:
    explicit ManageUrbanpiperItemsUseCase(std::shared_ptr<zt_data_source::UrbanpiperItemRepository> r)
        : items_(std::move(r)) {}
    QCoro::Task<std::vector<zt_core::Product>> loadProducts();
    QCoro::Task<zt_core::BaseResponse<zt_core::GenericApiResponse>> changeStatus(UrbanpiperItemAction action,
                                                                                qint64 pathId,
                                                                                std::vector<qint64> items,
                                                                                qint64 storeId);

private:
    std::shared_ptr<zt_data_source::UrbanpiperItemRepository> items_;
};

}  // namespace rodi
