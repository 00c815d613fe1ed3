#pragma once

#include <functional>
#include <memory>

#include <QDateTime>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_app_shell/src/sync_report/sync_task_rules.h"

class QLabel;
class QListView;
class QPushButton;
class QStackedWidget;

namespace zt_database {
class SyncOutboxDao;
class WatchQuery;
}  // namespace zt_database

namespace zt_app_shell {

class SyncTaskCard;
class SyncTaskDelegate;
class SyncTaskListModel;

// The sync outbox, live: counters, the status tabs with the synced toggle,
// and a card per task that passes (synced, then failed, then pending).
// "Retry now" makes the task due at once and flushes; "Delete" asks first
// and, opened anywhere but behind a code (the badge), takes the developer
// code before that; "Sync Now" flushes once however often it is tapped.
// Failures of the outbox or the flush go to the guarded zone's log.
class SyncReportPage : public QWidget {
    Q_OBJECT
public:
    // Whether "Delete" first asks the developer code: not when the page is
    // opened from a page that already stood behind one.
    enum class DeleteGate { none, developerCode };

    // As an adaptive page over `context` (a side sheet 500 wide from 600).
    static void navigate(QWidget* context, DeleteGate gate = DeleteGate::developerCode);
    // The opener of the developer and support pages (already behind a code).
    static void navigateBehindCode(QWidget* context) { navigate(context, DeleteGate::none); }

    explicit SyncReportPage(DeleteGate gate = DeleteGate::developerCode, QWidget* parent = nullptr);
    ~SyncReportPage() override;

    // For the next-retry texts; the system clock by default.
    void setClock(std::function<QDateTime()> now);
    SyncTaskListModel* model() const { return model_; }
    QListView* list() const { return list_; }
    bool isSyncing() const { return syncing_; }
    const SyncReportFilter& filter() const;
    void chooseTab(SyncFilterTab tab);
    void toggleSynced();

    void copyPayload(const QString& idempotencyKey);
    QCoro::Task<void> retryTask(QString idempotencyKey);
    void deleteTask(const QString& idempotencyKey);
    QCoro::Task<void> syncNow();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch();
    void showState();
    void confirmDelete(const QString& idempotencyKey);
    QCoro::Task<void> removeTask(QString idempotencyKey);
    void openCard(const QModelIndex& index);
    void wireCard(SyncTaskCard* card);
    void refreshCard();
    void showSyncButton();

    DeleteGate gate_;
    std::shared_ptr<zt_database::SyncOutboxDao> dao_;
    std::unique_ptr<zt_database::WatchQuery> watch_;
    bool watchingSynced_ = true;
    bool syncing_ = false;
    SyncTaskListModel* model_ = nullptr;
    SyncTaskDelegate* delegate_ = nullptr;
    QListView* list_ = nullptr;
    QPointer<SyncTaskCard> card_;
    QPersistentModelIndex cardIndex_;
    QPersistentModelIndex pressedIndex_;
    QPoint pressedAt_;
    QStackedWidget* stack_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QPushButton* syncButton_ = nullptr;
    QPushButton* tabs_[4] = {};
    QPushButton* toggle_ = nullptr;
    QLabel* counters_[3] = {};
    QLabel* emptyTitle_ = nullptr;
    QLabel* emptySubtitle_ = nullptr;
};

}  // namespace zt_app_shell
