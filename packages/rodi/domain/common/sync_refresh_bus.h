#pragma once

#include <QObject>

namespace rodi {

// The process-wide announcement that a manual or master-data re-sync has
// completed; screens that show downloaded data listen and reload. Each
// notification reaches the listeners connected when it is delivered, on the
// event loop's next turn: the notifier (a sync run's last record, a drawer
// tap) finishes first, and nothing is kept for a later listener.
class SyncRefreshBus : public QObject {
    Q_OBJECT
public:
    static SyncRefreshBus& instance();
    static void notifyManualSyncCompleted();

signals:
    void refreshed();
};

}  // namespace rodi
