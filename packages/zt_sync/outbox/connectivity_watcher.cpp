/*
 * Tracks whether the machine is online and flushes the outbox when a new report says it is.
 * start() takes a first reading and connects onReport(), which handles the changes after it.
 */
#include "zt_sync/outbox/connectivity_watcher.h"

#include <QPointer>

#include "zt_logging/engine/guarded_zone.h"

namespace zt_sync {

ConnectivityWatcher::ConnectivityWatcher(std::shared_ptr<zt_data_source::OutboxQueue> engine,
                                         std::shared_ptr<zt_core::ConnectivitySource> source, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), source_(std::move(source)) {}

// An empty list counts as offline, as does one that holds nothing but none.
bool ConnectivityWatcher::anyOnline(const zt_core::ConnectivityKinds& kinds) {
    return std::any_of(kinds.begin(), kinds.end(),
                       [](zt_core::ConnectivityKind kind) { return kind != zt_core::ConnectivityKind::none; });
}

QCoro::Task<void> ConnectivityWatcher::start() {
    QPointer<ConnectivityWatcher> guard(this);
    const auto source = source_;
    auto checking = source->check();
    const zt_core::ConnectivityKinds kinds = co_await std::move(checking);
    // The watcher may have been destroyed during the await, so no member is touched before this
    // test.
    if (!guard) co_return;
    isOnline_ = anyOnline(kinds);
    // Tested and set with no suspension in between, so overlapping start() calls connect only
    // once.
    if (subscribed_) co_return;
    subscribed_ = true;
    QObject::connect(source.get(), &zt_core::ConnectivitySource::reported, this, &ConnectivityWatcher::onReport);
}

void ConnectivityWatcher::onReport(const zt_core::ConnectivityKinds& kinds) {
    // start() leaves lastReport_ empty, so the first report is handled even if it equals the
    // reading start() took.
    if (lastReport_ && *lastReport_ == kinds) return;
    lastReport_ = kinds;
    isOnline_ = anyOnline(kinds);
    if (!isOnline_) return;
    auto flushing = engine_->flush();
    zt_logging::runGuarded(std::move(flushing), QStringLiteral("SyncEngine"));
}

}  // namespace zt_sync

#include "moc_connectivity_watcher.cpp"
