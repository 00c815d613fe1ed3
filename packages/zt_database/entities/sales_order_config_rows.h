#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_SALES_ORDER_CONFIG_FIELDS(X)  \
    X(qint64, configId)                  \
    X(QString, configKey)                \
    X(QString, serviceCode)              \
    X(QString, eventCode)                \
    X(QString, sourceType)               \
    X(qint64, sourceId)                  \
    X(QString, locationType)             \
    X(qint64, locationId)                \
    X(QString, classificationType)       \
    X(qint64, classificationId)          \
    X(qint64, priority)                  \
    X(QString, inheritanceStrategy)      \
    X(QString, configJson)               \
    X(bool, isActive)

// One block of sales-order or quotation settings of the back office, keyed by
// its configuration id. `configJson` is the text of a JSON object; the row's
// JSON form carries it as that text.
struct SalesOrderConfig {
    ZT_ROW_CLASS_BODY(SalesOrderConfig, SalesOrderConfigEntityTable, ZT_SALES_ORDER_CONFIG_FIELDS)
};

}  // namespace zt_database
