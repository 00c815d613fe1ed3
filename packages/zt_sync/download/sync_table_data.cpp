/*
 * Downloads a store's table layout and hands it whole to the table repository, which replaces the
 * stored one. call() checks the chain id, builds the request from the store id, and gives
 * syncInterface a fetch, a pick and a save callable.
 */
#include "zt_sync/download/sync_table_data.h"

#include "zt_core/network/sync_interface.h"
#include "zt_data_source/repository/table_repository.h"

namespace zt_sync {

namespace {

// A free coroutine with by-value parameters keeps the repository and the layout in its own frame,
// so the write does not depend on the save lambda's closure staying alive.
QCoro::Task<void> tableLayoutSaved(std::shared_ptr<zt_data_source::TableRepository> repository,
                                   zt_core::TableInfoData layout) {
    auto write = repository->replaceTableLayout(std::move(layout));
    co_await std::move(write);
}

}  // namespace

SyncTableData::SyncTableData(std::shared_ptr<zt_data_source::TableRepository> repository,
                             std::shared_ptr<SyncSession> session)
    : SyncUseCase("SyncTableData"), repository_(std::move(repository)), session_(std::move(session)) {}

QCoro::Task<void> SyncTableData::call() {
    auto r = repository_;
    const std::optional<qint64> chain = session_->chainID();
    if (!chain) throw MissingSessionValueError(QStringLiteral("chain id"));
    const std::optional<qint64> store = session_->storeID();
    zt_core::TableInfoRequest request{store ? QString::number(*store) : QStringLiteral("null")};
    // The init-capture shadows the optional with the qint64 inside it, which the check above has
    // shown to be present.
    std::function<QCoro::Task<zt_core::TableInfoResponse>()> fetch = [r, chain = *chain, request] {
        return r->getAllTablesFromNetwork(chain, request);
    };
    std::function<zt_core::TableInfoData(const zt_core::TableInfoResponse&)> pick =
        [](const zt_core::TableInfoResponse& reply) { return reply.data; };
    std::function<QCoro::Task<void>(zt_core::TableInfoData)> save = [r](zt_core::TableInfoData layout) {
        return tableLayoutSaved(r, std::move(layout));
    };
    auto sync = zt_core::syncInterface<zt_core::TableInfoResponse, zt_core::TableInfoData>(
        std::move(fetch), std::move(pick), std::move(save));
    co_await std::move(sync);
}

}  // namespace zt_sync
