#pragma once

#include <vector>

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/network/base_response.h"

namespace zt_data_source {

// Which products the food-aggregator channels offer. An accepted change is
// recorded in the local product table.
class UrbanpiperItemRepository {
public:
    virtual ~UrbanpiperItemRepository() = default;

    virtual QCoro::Task<std::vector<zt_core::Product>> getAllProducts() = 0;
    // Never throws for a failed call: the answer comes back as received, and
    // only an accepted one sets the items' "sold on the channels" flag (1 for
    // the action exactly "enable", else 0).
    virtual QCoro::Task<zt_core::BaseResponse<zt_core::GenericApiResponse>> changeItemStatus(
        qint64 chainId, zt_core::UrbanpiperItemStatusRequest request) = 0;
};

}  // namespace zt_data_source
