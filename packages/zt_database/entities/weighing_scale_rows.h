#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// The weighing scales saved on this terminal; nothing here comes from the
// back office. Times are milliseconds since the epoch in plain integers.

namespace zt_database {

#define ZT_SAVED_WEIGHING_SCALE_FIELDS(X)   \
    X(QString, id)                          \
    X(QString, displayName)                 \
    X(QString, systemName)                  \
    X(QString, address)                     \
    X(QString, transportType)               \
    X(std::optional<QString>, vendorId)     \
    X(std::optional<QString>, productId)    \
    X(bool, isDefault)                      \
    X(bool, isBonded)                       \
    X(std::optional<QString>, metadata)     \
    X(qint64, createdAt)                    \
    X(qint64, updatedAt)

// One saved scale, keyed by its discovery id ("usb|…" or "bluetooth|…").
struct SavedWeighingScale {
    ZT_ROW_CLASS_BODY(SavedWeighingScale, WeighingScaleEntityTable, ZT_SAVED_WEIGHING_SCALE_FIELDS)
};

// Keyed by text, so the table keeps SQLite's rowid and the change set its slot.
using WeighingScaleEntityCompanion = Companion<WeighingScaleEntityTable, true>;

}  // namespace zt_database
