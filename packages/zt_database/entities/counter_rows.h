#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

namespace zt_database {

#define ZT_COUNTER_FIELDS(X)                    \
    X(qint64, counterID)                        \
    X(std::optional<qint64>, storeID)           \
    X(std::optional<QString>, counterType)      \
    X(QString, counterName)                     \
    X(std::optional<QString>, counterCode)      \
    X(std::optional<QString>, counterDescription) \
    X(qint64, isAvailable)                      \
    X(qint64, isActive)                         \
    X(qint64, userID)

// One billing counter (till) of the store as the back office lists it. The
// table has no key: a counter written twice is stored twice.
struct Counters {
    ZT_ROW_CLASS_BODY(Counters, CounterEntityTable, ZT_COUNTER_FIELDS)
};

}  // namespace zt_database
