#pragma once

#include <memory>
#include <optional>

#include <QObject>

#include <qcoro/qcorotask.h>

#include "zt_core/services/connectivity_source.h"
#include "zt_data_source/repository/outbox_queue.h"

namespace zt_sync {

// Keeps the online flag the order save consults and starts a flush of the
// outbox whenever the machine's connectivity changes to online (also from one
// online kind to another); repeated equal reports are dropped.
class ConnectivityWatcher : public QObject {
    Q_OBJECT
public:
    ConnectivityWatcher(std::shared_ptr<zt_data_source::OutboxQueue> engine,
                        std::shared_ptr<zt_core::ConnectivitySource> source, QObject* parent = nullptr);

    // Reads the connectivity once, then follows its changes for the life of
    // the watcher.
    QCoro::Task<void> start();
    bool isOnline() const { return isOnline_; }

    static bool anyOnline(const zt_core::ConnectivityKinds& kinds);

private:
    void onReport(const zt_core::ConnectivityKinds& kinds);

    std::shared_ptr<zt_data_source::OutboxQueue> engine_;
    std::shared_ptr<zt_core::ConnectivitySource> source_;
    std::optional<zt_core::ConnectivityKinds> lastReport_;
    bool isOnline_ = true;
    bool subscribed_ = false;
};

}  // namespace zt_sync
