#pragma once

#include <map>
#include <vector>

#include <QAbstractListModel>

#include "zt_app_shell/src/sync_report/sync_task_rules.h"

namespace zt_app_shell {

// The cards of the sync report: the delivered outbox arranged by the filter,
// one row per task. A new delivery is compared with the rows by idempotency
// key, so a task that changed redraws its own row (dataChanged), a task that
// went or came removes or inserts one, and one whose status moved it is moved:
// the view repaints only what changed. What a card shows open (its payload,
// its whole error) is kept by key across deliveries.
class SyncTaskListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Records = std::vector<zt_database::SyncOutboxRecord>;
    enum Role { StatusRole = Qt::UserRole + 1, KeyRole };

    explicit SyncTaskListModel(QObject* parent = nullptr);

    // The delivered list (the watch's order) with the filter in force.
    void setTasks(Records delivered);
    void setFilter(const SyncReportFilter& filter);
    const SyncReportFilter& filter() const { return filter_; }
    const SyncTaskCounts& counts() const { return counts_; }
    bool hasDelivered() const { return delivered_; }
    bool outboxEmpty() const { return outboxEmpty_; }

    const zt_database::SyncOutboxRecord& task(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
    int rowOf(const QString& idempotencyKey) const;

    // The per-card switches; the payload's shown text is made (masked and
    // indented) only when it is shown.
    bool payloadShown(int row) const;
    bool errorExpanded(int row) const;
    void setPayloadShown(int row, bool shown);
    void setErrorExpanded(int row, bool expanded);
    QString payloadText(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // After every delivery or filter change: the counts and the empty view.
    void arranged();

private:
    struct CardState {
        bool payloadShown = false;
        bool errorExpanded = false;
        // The shown text and the payload it was made from.
        QString payloadText;
        QString payloadSource;
    };
    void arrange();
    void applyRows(Records next);
    void changedRow(int row);

    Records all_;
    Records rows_;
    SyncReportFilter filter_;
    SyncTaskCounts counts_;
    bool delivered_ = false;
    bool outboxEmpty_ = true;
    mutable std::map<QString, CardState> cards_;
};

}  // namespace zt_app_shell
