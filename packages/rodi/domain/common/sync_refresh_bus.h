#pragma once

#include <QObject>

namespace rodi {

// The process-wide announcement that a manual or master-data re-sync has
// completed; screens that show downloaded data listen and reload.
class SyncRefreshBus : public QObject {
    Q_OBJECT
public:
    static SyncRefreshBus& instance();
    static void notifyManualSyncCompleted() { emit instance().refreshed(); }

signals:
    void refreshed();
};

}  // namespace rodi
