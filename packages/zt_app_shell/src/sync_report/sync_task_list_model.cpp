#include "zt_app_shell/src/sync_report/sync_task_list_model.h"

#include <QSet>

namespace zt_app_shell {

using zt_database::SyncOutboxRecord;

namespace {
// Beyond this many moved rows in one delivery a reset is cheaper than
// moving them one by one.
constexpr int kMaxMoves = 64;
}  // namespace

SyncTaskListModel::SyncTaskListModel(QObject* parent) : QAbstractListModel(parent) {}

void SyncTaskListModel::setTasks(Records delivered) {
    all_ = std::move(delivered);
    delivered_ = true;
    arrange();
}

void SyncTaskListModel::setFilter(const SyncReportFilter& filter) {
    filter_ = filter;
    arrange();
}

void SyncTaskListModel::arrange() {
    const SyncReportRows rows = arrangeSyncTasks(all_, filter_);
    counts_ = rows.counts;
    outboxEmpty_ = rows.outboxEmpty;
    Records next;
    next.reserve(rows.visible.size());
    for (const int i : rows.visible) next.push_back(all_[static_cast<std::size_t>(i)]);
    applyRows(std::move(next));
    // A card of a task that left the outbox forgets what it showed.
    if (cards_.empty()) {
        emit arranged();
        return;
    }
    QSet<QString> keys;
    for (const SyncOutboxRecord& task : all_) keys.insert(task.idempotencyKey);
    for (auto it = cards_.begin(); it != cards_.end();) it = keys.contains(it->first) ? std::next(it) : cards_.erase(it);
    emit arranged();
}

void SyncTaskListModel::changedRow(int row) {
    const QModelIndex at = index(row);
    emit dataChanged(at, at);
}

void SyncTaskListModel::applyRows(Records next) {
    if (rows_.empty() || next.empty()) {
        if (rows_.empty() && next.empty()) return;
        beginResetModel();
        rows_ = std::move(next);
        endResetModel();
        return;
    }
    // The usual delivery: the same tasks in the same places, some changed.
    if (next.size() == rows_.size()) {
        bool samePlaces = true;
        for (std::size_t i = 0; i < next.size() && samePlaces; ++i) {
            samePlaces = next[i].idempotencyKey == rows_[i].idempotencyKey;
        }
        if (samePlaces) {
            for (std::size_t i = 0; i < next.size(); ++i) {
                if (next[i] == rows_[i]) continue;
                rows_[i] = std::move(next[i]);
                changedRow(static_cast<int>(i));
            }
            return;
        }
    }
    QSet<QString> nextKeys;
    nextKeys.reserve(static_cast<qsizetype>(next.size()));
    for (const SyncOutboxRecord& task : next) nextKeys.insert(task.idempotencyKey);
    // Gone tasks first, in runs from the end.
    for (int end = static_cast<int>(rows_.size()) - 1; end >= 0;) {
        if (nextKeys.contains(rows_[static_cast<std::size_t>(end)].idempotencyKey)) {
            --end;
            continue;
        }
        int first = end;
        while (first > 0 && !nextKeys.contains(rows_[static_cast<std::size_t>(first - 1)].idempotencyKey)) --first;
        beginRemoveRows({}, first, end);
        rows_.erase(rows_.begin() + first, rows_.begin() + end + 1);
        endRemoveRows();
        end = first - 1;
    }
    QSet<QString> present;
    for (const SyncOutboxRecord& task : rows_) present.insert(task.idempotencyKey);
    int moves = 0;
    for (int i = 0; i < static_cast<int>(next.size()); ++i) {
        const SyncOutboxRecord& wanted = next[static_cast<std::size_t>(i)];
        if (i < static_cast<int>(rows_.size()) && rows_[static_cast<std::size_t>(i)].idempotencyKey == wanted.idempotencyKey) {
            if (!(rows_[static_cast<std::size_t>(i)] == wanted)) {
                rows_[static_cast<std::size_t>(i)] = wanted;
                changedRow(i);
            }
            continue;
        }
        if (!present.contains(wanted.idempotencyKey)) {
            // A run of new tasks goes in at once.
            int last = i;
            while (last + 1 < static_cast<int>(next.size()) &&
                   !present.contains(next[static_cast<std::size_t>(last + 1)].idempotencyKey)) {
                ++last;
            }
            beginInsertRows({}, i, last);
            rows_.insert(rows_.begin() + i, next.begin() + i, next.begin() + last + 1);
            endInsertRows();
            i = last;
            continue;
        }
        if (++moves > kMaxMoves) {
            beginResetModel();
            rows_ = std::move(next);
            endResetModel();
            return;
        }
        int from = i + 1;
        while (rows_[static_cast<std::size_t>(from)].idempotencyKey != wanted.idempotencyKey) ++from;
        beginMoveRows({}, from, from, {}, i);
        SyncOutboxRecord moved = wanted;
        rows_.erase(rows_.begin() + from);
        rows_.insert(rows_.begin() + i, std::move(moved));
        endMoveRows();
        changedRow(i);
    }
}

int SyncTaskListModel::rowOf(const QString& idempotencyKey) const {
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        if (rows_[static_cast<std::size_t>(row)].idempotencyKey == idempotencyKey) return row;
    }
    return -1;
}

bool SyncTaskListModel::payloadShown(int row) const {
    const auto it = cards_.find(task(row).idempotencyKey);
    return it != cards_.end() && it->second.payloadShown;
}

bool SyncTaskListModel::errorExpanded(int row) const {
    const auto it = cards_.find(task(row).idempotencyKey);
    return it != cards_.end() && it->second.errorExpanded;
}

void SyncTaskListModel::setPayloadShown(int row, bool shown) {
    CardState& card = cards_[task(row).idempotencyKey];
    card.payloadShown = shown;
    card.payloadText.clear();
    card.payloadSource.clear();
    changedRow(row);
}

void SyncTaskListModel::setErrorExpanded(int row, bool expanded) {
    cards_[task(row).idempotencyKey].errorExpanded = expanded;
    changedRow(row);
}

QString SyncTaskListModel::payloadText(int row) const {
    const SyncOutboxRecord& t = task(row);
    const auto it = cards_.find(t.idempotencyKey);
    if (it == cards_.end() || !it->second.payloadShown) return syncPayloadShown(t.payloadJson);
    // Indented once while shown, again only when the task's payload changed.
    CardState& card = it->second;
    if (card.payloadText.isEmpty() || card.payloadSource != t.payloadJson) {
        card.payloadSource = t.payloadJson;
        card.payloadText = syncPayloadShown(t.payloadJson);
    }
    return card.payloadText;
}

int SyncTaskListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant SyncTaskListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const SyncOutboxRecord& t = task(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return t.taskType + QLatin1Char(' ') + syncTaskBadge(syncTaskStatusOf(t)) + QLatin1Char(' ') + t.idempotencyKey;
        case StatusRole: return static_cast<int>(syncTaskStatusOf(t));
        case KeyRole: return t.idempotencyKey;
        default: return {};
    }
}

}  // namespace zt_app_shell
