#include "zt_app_shell/src/sync_report/sync_task_rules.h"

#include <QLocale>

#include "zt_core/json/json_parse.h"
#include "zt_core/network/http_masking.h"
#include "zt_database/daos/sync_outbox_dao.h"

namespace zt_app_shell {

using zt_database::SyncOutboxRecord;

SyncTaskStatus syncTaskStatusOf(const SyncOutboxRecord& task) {
    if (task.isSynced) return SyncTaskStatus::synced;
    if (task.lastError && !task.lastError->trimmed().isEmpty()) return SyncTaskStatus::failed;
    return SyncTaskStatus::pending;
}

QString syncTaskBadge(SyncTaskStatus status) {
    switch (status) {
        case SyncTaskStatus::pending: return QStringLiteral("PENDING");
        case SyncTaskStatus::failed: return QStringLiteral("FAILED");
        case SyncTaskStatus::synced: return QStringLiteral("SYNCED");
    }
    return {};
}

bool isSyncTaskRefusedForGood(const SyncOutboxRecord& task) {
    return !task.isSynced && zt_database::SyncOutboxDao::isStopped(task);
}

void SyncReportFilter::choose(SyncFilterTab next) {
    tab = next;
    if (next == SyncFilterTab::synced) showSynced = true;
}

void SyncReportFilter::toggleSynced() {
    showSynced = !showSynced;
    if (!showSynced && tab == SyncFilterTab::synced) tab = SyncFilterTab::all;
}

bool SyncReportFilter::passes(SyncTaskStatus status) const {
    switch (tab) {
        case SyncFilterTab::all: return status != SyncTaskStatus::synced || showSynced;
        case SyncFilterTab::pending: return status == SyncTaskStatus::pending;
        case SyncFilterTab::failed: return status == SyncTaskStatus::failed;
        case SyncFilterTab::synced: return status == SyncTaskStatus::synced && showSynced;
    }
    return false;
}

int SyncTaskCounts::of(SyncFilterTab tab, bool showSynced) const {
    switch (tab) {
        case SyncFilterTab::all: return all(showSynced);
        case SyncFilterTab::pending: return pending;
        case SyncFilterTab::failed: return failed;
        case SyncFilterTab::synced: return synced;
    }
    return 0;
}

SyncReportRows arrangeSyncTasks(const std::vector<SyncOutboxRecord>& delivered, const SyncReportFilter& filter) {
    SyncReportRows rows;
    rows.outboxEmpty = delivered.empty();
    // One bucket per status, filled in the delivered order, then joined from
    // synced down: a stable sort by status without comparing.
    std::vector<int> buckets[3];
    for (int i = 0; i < static_cast<int>(delivered.size()); ++i) {
        const SyncTaskStatus status = syncTaskStatusOf(delivered[static_cast<std::size_t>(i)]);
        switch (status) {
            case SyncTaskStatus::pending: ++rows.counts.pending; break;
            case SyncTaskStatus::failed: ++rows.counts.failed; break;
            case SyncTaskStatus::synced: ++rows.counts.synced; break;
        }
        if (filter.passes(status)) buckets[static_cast<int>(status)].push_back(i);
    }
    rows.visible.reserve(buckets[0].size() + buckets[1].size() + buckets[2].size());
    for (int s = 2; s >= 0; --s) rows.visible.insert(rows.visible.end(), buckets[s].begin(), buckets[s].end());
    return rows;
}

SyncEmptyTexts syncEmptyTexts(bool outboxEmpty) {
    if (outboxEmpty) return {QStringLiteral("Everything is in sync"), QStringLiteral("The sync outbox is empty.")};
    return {QStringLiteral("No tasks match"), QStringLiteral("Try a different filter above.")};
}

QString syncTaskTimeText(const QDateTime& time) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time.toLocalTime(), QStringLiteral("dd MMM, h:mm AP"));
}

QString formatNextRetry(const QDateTime& next, const QDateTime& now) {
    const qint64 ms = now.msecsTo(next);
    if (ms < 0) return QStringLiteral("retry due");
    const qint64 seconds = ms / 1000;
    if (seconds < 60) return QStringLiteral("retry in %1s").arg(seconds);
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QStringLiteral("retry in %1m").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours > 23) return QStringLiteral("retry on ") + syncTaskTimeText(next);
    return QStringLiteral("retry in %1h").arg(hours);
}

QString syncTaskFacts(const SyncOutboxRecord& task, const QDateTime& now) {
    QStringList facts{QStringLiteral("Priority %1").arg(task.priority)};
    if (isSyncTaskRefusedForGood(task)) {
        facts << QStringLiteral("refused, not retried");
    } else {
        if (task.retryCount > 0) {
            facts << QString::number(task.retryCount) +
                         (task.retryCount == 1 ? QStringLiteral(" retry") : QStringLiteral(" retries"));
        }
        if (task.nextRetryAt) facts << formatNextRetry(*task.nextRetryAt, now);
    }
    facts << syncTaskTimeText(task.createdAt);
    return facts.join(QStringLiteral(" · "));
}

QString syncErrorText(const QString& error) { return error.simplified(); }

SyncErrorShown foldSyncError(const QString& error, bool expanded) {
    const QString text = syncErrorText(error);
    if (text.size() <= kSyncErrorCut) return {text, false};
    if (expanded) return {text, true};
    return {text.left(kSyncErrorCut) + QStringLiteral("…"), true};
}

QString syncPayloadShown(const QString& payloadJson) {
    const QByteArray bytes = payloadJson.toUtf8();
    bool tooDeep = false;
    const zt_core::Json value =
        zt_core::parseJsonText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &tooDeep);
    // JSON nested past the reader's limit cannot be masked: shown raw it
    // would put its secrets on screen and on the clipboard.
    if (tooDeep) return QStringLiteral("(The payload is nested too deeply to be shown safely.)");
    if (value.is_discarded()) return payloadJson;
    return QString::fromStdString(zt_core::maskJson(value).dump(2));
}

}  // namespace zt_app_shell
