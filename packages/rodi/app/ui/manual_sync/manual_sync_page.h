#pragma once

#include <optional>

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/manual_sync/manual_sync_cubits.h"
#include "zt_widgets/buttons/buttons.h"

class QLabel;
class QTimer;
class QVBoxLayout;
class QVariantAnimation;

namespace zt_widgets {
class SearchField;
}

namespace rodi {

class SyncDetailsSheetContent;
class SyncStateMark;

// The turning sync mark of the manual sync page: "sync_rotate" over
// "sync_background", one turn a second, counter-clockwise, while it turns.
class ManualSyncTurningIcon : public QWidget {
    Q_OBJECT
public:
    explicit ManualSyncTurningIcon(int size, QWidget* parent = nullptr);
    void startTurning();
    void stopTurning();
    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* turn_ = nullptr;
    double angle_ = 0;
};

// A tile of the page: a picture, a bold title and a description; a tap or
// Enter runs its action.
class ManualSyncTile : public zt_widgets::LaidOutButton {
    Q_OBJECT
public:
    ManualSyncTile(const QString& icon, const QString& title, const QString& description, QWidget* parent = nullptr);
    // The place at the right for the run mark and the info button.
    QWidget* trailing() const { return trailing_; }
    // The message of the group's failed run under its description; none hides it.
    void setFailure(const std::optional<QString>& message);
    std::optional<QString> failure() const;

protected:
    int floorHeight() const override { return 72; }
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideDescription();

    QWidget* trailing_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* failure_ = nullptr;
    QString fullDescription_;
};

// Manual downloads of the master data: everything ("Complete Sync", through
// the first-sync page), one group of steps, or a group or single step found
// by the search, with the run's progress, each group's run mark and a
// details sheet per group. Opened under "/manual-sync".
class ManualSyncPage : public QWidget {
    Q_OBJECT
public:
    // Opens the page (a side sheet on wider windows); gives the route's result.
    static QCoro::Task<QVariant> navigate(QWidget* context);
    // The page with its own option and run holders.
    static ManualSyncPage* withBlocProvider();

    SyncOptionCubit& syncOptionCubit() const { return *options_; }
    ManualSyncCubit& manualSyncCubit() const { return *run_; }

    // What the status area shows now.
    QString percentText() const;
    QString statusText() const;
    bool isTurning() const;
    // The label of a group as the page shows it.
    QString groupLabel(int groupId) const;
    // The search's suggestions now, in order.
    const std::vector<ManualSyncSearchSuggestion>& suggestions() const { return suggestions_; }
    // How many times the status area was drawn (progress is drawn at most
    // 20 times a second).
    int statusDraws() const { return statusDraws_; }

    // A group tile's tap: "No items to sync" for a group without steps;
    // otherwise the group's run, unless a run goes.
    void runGroup(const QString& label, const zt_sync::SyncSteps& steps);

    // Opens the details sheet of a group (or of the run).
    SyncDetailsSheetContent* showSyncDetailsSheet(const QString& groupName, const zt_sync::SyncSteps& steps);

protected:
    void showEvent(QShowEvent* event) override;

private:
    ManualSyncPage();
    void build();
    void redrawGroups();
    void onRunState();
    void drawStatus();
    void drawGroupMarks();
    void chooseSuggestion(int index);
    QCoro::Task<QVariantList> suggestionsFor(QString text);
    QCoro::Task<void> completeSync();

    SyncOptionCubit* options_ = nullptr;
    ManualSyncCubit* run_ = nullptr;
    bool started_ = false;

    ManualSyncTurningIcon* icon_ = nullptr;
    QLabel* percent_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* viewDetails_ = nullptr;
    zt_widgets::SearchField* search_ = nullptr;
    QWidget* groupsBox_ = nullptr;
    QVBoxLayout* groupsLayout_ = nullptr;
    std::vector<std::pair<int, ManualSyncTile*>> tiles_;
    std::vector<ManualSyncSearchSuggestion> suggestions_;

    QTimer* pendingDraw_ = nullptr;
    QElapsedTimer lastDraw_;
    int statusDraws_ = 0;
};

}  // namespace rodi
