#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows and change sets of the business days and cash shifts of this device.

namespace zt_database {

#define ZT_DAYS_INFO_FIELDS(X)                    \
    X(qint64, sno)                                \
    X(QString, dayId)                             \
    X(QString, deviceId)                          \
    X(QString, posDate)                           \
    X(QString, openingUser)                       \
    X(std::optional<QString>, closingUser)        \
    X(std::optional<QString>, revertingUser)      \
    X(std::optional<QString>, openingTimeLocal)   \
    X(std::optional<QString>, closingTimeLocal)   \
    X(std::optional<QString>, revertingTimeLocal) \
    X(std::optional<QString>, remarks)            \
    X(bool, isValid)                              \
    X(bool, isActive)

// One business day: open (active and valid), closed (valid only), reopened
// by a revert, or invalid (neither).
struct DaysInfo {
    ZT_ROW_CLASS_BODY(DaysInfo, DaysInfoEntityTable, ZT_DAYS_INFO_FIELDS)
};
using DaysInfoEntityCompanion = Companion<DaysInfoEntityTable>;

#define ZT_SHIFT_INFO_FIELDS(X)                     \
    X(QString, batchID)                             \
    X(QString, deviceID)                            \
    X(QString, userName)                            \
    X(QString, startDateLocal)                      \
    X(std::optional<QString>, closeDateLocal)       \
    X(std::optional<QString>, timezone)             \
    X(std::optional<QString>, posDate)              \
    X(double, batchOpenTenderAmount)                \
    X(double, batchCloseTenderAmount)               \
    X(double, batchSales)                           \
    X(double, batchVariance)                        \
    X(std::optional<QString>, batchVarianceRemarks) \
    X(bool, isActive)

// One cash shift (a batch in the back office); its SQL columns carry the
// field names as they are.
struct ShiftInfo {
    ZT_ROW_CLASS_BODY(ShiftInfo, ShiftInfoEntityTable, ZT_SHIFT_INFO_FIELDS)
};
// Keyed by text, so the table keeps SQLite's rowid and the change set its slot.
using ShiftInfoEntityCompanion = Companion<ShiftInfoEntityTable, true>;

}  // namespace zt_database
