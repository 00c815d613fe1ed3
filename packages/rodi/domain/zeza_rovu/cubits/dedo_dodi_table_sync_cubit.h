#pragma once

// Follows which tables still have fine-dining events waiting in the
// outgoing queue ("-1" for those of no dining table); the floor screen shows
// from it whether everything is sent. One at start-up above every screen,
// one more with each floor screen.

#include <memory>
#include <variant>

#include <QSet>
#include <QString>

#include "zt_core/cubits/state_holder.h"

namespace zt_database {
class WatchQuery;
}

namespace rodi {

class ObserveDedoDodiTableSyncStatusUseCase;

struct DedoDodiTableSyncInitial {};
struct DedoDodiTableSyncLoading {};
struct DedoDodiTableSyncLoaded {
    QSet<QString> tableIds;
};
struct DedoDodiTableSyncError {};
using DedoDodiTableSyncState =
    std::variant<DedoDodiTableSyncInitial, DedoDodiTableSyncLoading, DedoDodiTableSyncLoaded, DedoDodiTableSyncError>;

class DedoDodiTableSyncCubit : public zt_core::Cubit<DedoDodiTableSyncState> {
    Q_OBJECT
public:
    // The use case is the locator's unless given.
    explicit DedoDodiTableSyncCubit(std::shared_ptr<ObserveDedoDodiTableSyncStatusUseCase> useCase = nullptr,
                                    QObject* parent = nullptr);
    ~DedoDodiTableSyncCubit() override;

    // Loading, then Loaded now and after every change of the queue (Error
    // for a failed read); a second start replaces the first.
    void start();
    // Ends the subscription; nothing is emitted after it.
    void close();

private:
    std::shared_ptr<ObserveDedoDodiTableSyncStatusUseCase> useCase_;
    std::unique_ptr<zt_database::WatchQuery> watch_;
    bool closed_ = false;
};

}  // namespace rodi
