#pragma once

#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "zt_core/models/sales_order/sales_order_config_dto.h"
#include "zt_core/models/sales_order/sales_order_config_response.h"

namespace zt_data_source {

// The sales-order configuration rows: read from the local table, downloaded
// from the back office, and stored by the master-data download.
class SOSettingRepository {
public:
    virtual ~SOSettingRepository() = default;

    // The active stored rows, settings decoded; fails when a stored settings
    // text is not a JSON object. Sends nothing.
    virtual QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> getSoConfigs() = 0;
    // Every configuration of the chain (the request's scope is all open);
    // fails with the call's ErrorResponse.
    virtual QCoro::Task<zt_core::SalesOrderConfigResponse> getSoConfigsFromNetwork(QString chainId) = 0;
    // Upserts the rows in one transaction, in list order; removes nothing.
    virtual QCoro::Task<qint64> insertSoConfigs(std::vector<zt_core::SalesOrderConfigDTO> rows) = 0;
};

}  // namespace zt_data_source
