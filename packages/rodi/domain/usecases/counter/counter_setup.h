#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/models/staff/counter_list_response.h"
#include "zt_sync/download/sync_manager.h"

namespace zt_database {
class AppDatabase;
}

namespace rodi {

// The tables whose rows depend on the selected counter, in the order they
// are cleared (29).
const QStringList& counterDependentTables();

// Empties every counter-dependent table in one transaction: a failure rolls
// the whole clearing back and is thrown.
QCoro::Task<void> clearCounterDependentTables(std::shared_ptr<zt_database::AppDatabase> database);

// The eligible counters of the session: active, of its store and of its user
// (the user id read as an integer) when those are known. The open database
// is required ("AppDatabase not initialized. ..." otherwise).
QCoro::Task<std::vector<zt_core::CounterData>> eligibleCounters();

// The download steps that fill the counter-dependent tables again, in the
// order of the post-settings list (already filtered by the store settings),
// then the product images when that step is given.
zt_sync::SyncSteps counterResyncSteps(const zt_sync::SyncSteps& postSettings,
                                      std::shared_ptr<zt_sync::SyncUseCase> productImages = nullptr);
// The type names counterResyncSteps keeps.
const QStringList& counterResyncStepNames();

// The percentage the counter's progress dialog shows: the page share when
// present, else the step share, clamped to 0..100.
int counterSyncPercent(double progress, std::optional<double> subProgress);

// "yyyy-MM-dd" of a local date, the year padded to 4 digits.
QString mandatorySyncDate(const QDate& date);
// Whether the day's mandatory sync is still due.
bool mandatorySyncDue(bool enabled, const QString& lastSyncDate, const QDate& today);

}  // namespace rodi
