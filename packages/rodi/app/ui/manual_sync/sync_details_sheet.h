#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "rodi/domain/manual_sync/manual_sync_cubits.h"

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace rodi {

// The mark of a step or a group's run: an empty grey circle (waiting), a
// small turning arc (running), a green tick or a red cross in a circle.
class SyncStateMark : public QWidget {
    Q_OBJECT
public:
    explicit SyncStateMark(SyncItemState state, int size = 20, QWidget* parent = nullptr);
    SyncItemState state() const { return state_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SyncItemState state_;
    QVariantAnimation* turn_ = nullptr;
    double angle_ = 0;
};

// The rows of one sync group or of the page's run, each with its mark and,
// for a failed step, its error; with the developer switches on, each row
// carries its debug actions. The rows follow the page's run while the run
// is this sheet's group; otherwise they are the sheet's steps, waiting.
class SyncDetailsSheetContent : public QWidget {
    Q_OBJECT
public:
    // `host` is the page: the actions that close the sheet open from it.
    SyncDetailsSheetContent(QString groupName, zt_sync::SyncSteps steps, ManualSyncCubit* cubit, QWidget* host,
                            QWidget* parent = nullptr);

    // Opens the sheet over the page's navigator.
    static SyncDetailsSheetContent* open(QWidget* host, ManualSyncCubit* cubit, const QString& groupName,
                                         const zt_sync::SyncSteps& steps);

    QString titleText() const;
    // The rows as drawn now.
    const SyncItemList& rows() const { return rows_; }

    // The text a captured response shows: JSON indented by two spaces, or
    // the text as it is when it is not JSON.
    static QString responseText(const QString& captured);

private:
    void redraw();
    QWidget* rowWidget(const SyncItemStatus& item, int index, const ManualSyncDebugSwitches& switches);
    std::shared_ptr<zt_sync::SyncUseCase> stepFor(const QString& name) const;
    void syncOne(std::shared_ptr<zt_sync::SyncUseCase> step);
    void viewTable(std::shared_ptr<zt_sync::SyncUseCase> step);
    void viewApiResponse(std::shared_ptr<zt_sync::SyncUseCase> step);

    QString groupName_;
    zt_sync::SyncSteps steps_;
    QPointer<ManualSyncCubit> cubit_;
    QPointer<QWidget> host_;
    QLabel* title_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    SyncItemList rows_;
    bool drawn_ = false;
};

}  // namespace rodi
