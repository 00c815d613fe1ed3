#pragma once

#include <vector>

#include <QDateTime>
#include <QString>

#include "zt_database/entities/offline_work_rows.h"

namespace zt_app_shell {

// What the sync report shows of an outbox task, without a widget.

// In this order: the cards sort by it descending (synced first).
enum class SyncTaskStatus { pending, failed, synced };
enum class SyncFilterTab { all, pending, failed, synced };

// Synced flag set: synced; else an error that is not blank: failed; else
// pending. A task the back office refused for good carries its reason, so
// it shows as failed.
SyncTaskStatus syncTaskStatusOf(const zt_database::SyncOutboxRecord& task);
// "PENDING", "FAILED", "SYNCED".
QString syncTaskBadge(SyncTaskStatus status);
// The task is never sent again on its own (the back office refused it for a
// reason a resend cannot change): only "Retry now", once the back office is
// mended, sends it again.
bool isSyncTaskRefusedForGood(const zt_database::SyncOutboxRecord& task);

// The current tab and whether synced tasks are shown: choosing the synced
// tab shows them; hiding them while that tab is current returns to All.
struct SyncReportFilter {
    SyncFilterTab tab = SyncFilterTab::all;
    bool showSynced = true;

    void choose(SyncFilterTab next);
    void toggleSynced();
    bool passes(SyncTaskStatus status) const;
};

struct SyncTaskCounts {
    int pending = 0;
    int failed = 0;
    int synced = 0;
    // All: pending + failed, and synced when shown.
    int all(bool showSynced) const { return pending + failed + (showSynced ? synced : 0); }
    int of(SyncFilterTab tab, bool showSynced) const;
    bool operator==(const SyncTaskCounts&) const = default;
};

// One pass over the delivered list: the counts, and the indexes of the tasks
// that pass the filter, synced first, then failed, then pending, each status
// in the delivered order.
struct SyncReportRows {
    SyncTaskCounts counts;
    std::vector<int> visible;
    bool outboxEmpty = true;
};
SyncReportRows arrangeSyncTasks(const std::vector<zt_database::SyncOutboxRecord>& delivered,
                                const SyncReportFilter& filter);

// The empty view's two lines, for an empty delivered list or for a filter
// nothing passes.
struct SyncEmptyTexts {
    QString title;
    QString subtitle;
};
SyncEmptyTexts syncEmptyTexts(bool outboxEmpty);

// "05 Mar, 2:30 PM" in local time.
QString syncTaskTimeText(const QDateTime& time);
// With d = next - now: "retry due" below 0, "retry in 42s" under a minute,
// "retry in 5m" under an hour, "retry on 05 Mar, 2:30 PM" above 23 whole
// hours, else "retry in 3h". 90 s is "retry in 1m".
QString formatNextRetry(const QDateTime& next, const QDateTime& now);
// "Priority 1 · 2 retries · retry in 1m · 05 Mar, 2:30 PM"; a task refused for
// good says "refused, not retried" in place of its tries and time.
QString syncTaskFacts(const zt_database::SyncOutboxRecord& task, const QDateTime& now);

// Every run of white space one blank, trimmed.
QString syncErrorText(const QString& error);
inline constexpr int kSyncErrorCut = 110;
// The error as the card shows it folded: whole up to 110 characters, else
// its first 110 and "…".
struct SyncErrorShown {
    QString text;
    bool cut = false;
};
SyncErrorShown foldSyncError(const QString& error, bool expanded);

// The payload as shown and copied: secrets masked, indented by two blanks;
// the raw text when it is not JSON.
QString syncPayloadShown(const QString& payloadJson);

}  // namespace zt_app_shell
