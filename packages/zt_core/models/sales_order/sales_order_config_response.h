#pragma once

// The download of the sales-order configuration rows: its fixed body and its
// reply.

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sales_order/sales_order_config_dto.h"

namespace zt_core {

// "rows" must be a list of objects: missing or null fails the read.
#define ZT_SALES_ORDER_CONFIG_PAGE_FIELDS(F)          \
    F(RequiredList<SalesOrderConfigDTO>, rows, "rows") \
    F(Int, total, "total")

struct SalesOrderConfigPage {
    ZT_SALES_ORDER_CONFIG_PAGE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderConfigPage fromJson(const Json& json);
    Json toJson() const;
};

// A missing or null "data" counts as an empty object (and so fails on its
// missing "rows"); a "data" that is not an object fails. Only the rows count.
#define ZT_SALES_ORDER_CONFIG_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                    \
    F(RecordOrEmpty<SalesOrderConfigPage>, data, "data")

struct SalesOrderConfigResponse {
    ZT_SALES_ORDER_CONFIG_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderConfigResponse fromJson(const Json& json);
    Json toJson() const;

    const std::vector<SalesOrderConfigDTO>& rows() const { return data.rows; }
};

// The body of the download: every dimension open, the same on every call
// whatever the store or channel.
struct GetSoConfigsRequest {
    Json toJson() const;
};

}  // namespace zt_core
