/*
 * Passes the realtime channel of the online orders and the item listing calls on to their
 * repositories. The channel methods work straight on the held repository, while the item methods
 * go through heldCall, so a pending call outlives its use case.
 */
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/urbanpiper_item_repository.h"

namespace rodi {

zt_core::RealtimeUpdateListener& UrbanPiperUseCase::connectAndFetchUrbanPiperData(QString chainId, QString storeId,
                                                                                   QString deviceId) {
    // The device id goes before the store id here, unlike in this method's own parameters. All
    // three are QString, so the compiler would not catch a swap.
    realtime_->connect(chainId, deviceId, storeId);
    return realtime_->updates();
}

void UrbanPiperUseCase::reconnect(QString chainId, QString storeId, QString deviceId) {
    realtime_->disconnect();
    realtime_->connect(chainId, deviceId, storeId);
}

QCoro::Task<std::vector<zt_core::Product>> ManageUrbanpiperItemsUseCase::loadProducts() {
    return heldCall(items_, [](zt_data_source::UrbanpiperItemRepository& r) { return r.getAllProducts(); });
}

QCoro::Task<zt_core::BaseResponse<zt_core::GenericApiResponse>> ManageUrbanpiperItemsUseCase::changeStatus(
    UrbanpiperItemAction action, qint64 pathId, std::vector<qint64> items, qint64 storeId) {
    zt_core::UrbanpiperItemStatusRequest request;
    request.storeID = storeId;
    request.action = zt_core::enumValueName(action);
    request.items = std::move(items);
    request.modifiers = zt_core::Json::array();
    // Captured by value: the lambda moves into heldCall's frame, and the request with it, after
    // this method has returned.
    return heldCall(items_, [pathId, request](zt_data_source::UrbanpiperItemRepository& r) {
        return r.changeItemStatus(pathId, request);
    });
}

}  // namespace rodi
