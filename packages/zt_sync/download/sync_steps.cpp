#include "zt_sync/download/sync_steps.h"

#include "zt_core/network/sync_interface.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_data_source/repository/so_setting_repository.h"

namespace zt_sync {

namespace {

QString requiredChain(const SyncSession& session) {
    const std::optional<qint64> chain = session.chainID();
    if (!chain) throw MissingSessionValueError(QStringLiteral("chain id"));
    return QString::number(*chain);
}

}  // namespace

SyncSOSetting::SyncSOSetting(std::shared_ptr<zt_data_source::SOSettingRepository> repository,
                             std::shared_ptr<zt_core::SalesOrderConfigHelper> helper,
                             std::shared_ptr<SyncSession> session)
    : SyncUseCase("SyncSOSetting"),
      repository_(std::move(repository)),
      helper_(std::move(helper)),
      session_(std::move(session)) {}

QCoro::Task<void> SyncSOSetting::call() {
    auto repository = repository_;
    auto helper = helper_;
    const QString chain = requiredChain(*session_);
    std::function<QCoro::Task<zt_core::SalesOrderConfigResponse>()> fetch = [repository, chain] {
        return repository->getSoConfigsFromNetwork(chain);
    };
    std::function<std::vector<zt_core::SalesOrderConfigDTO>(const zt_core::SalesOrderConfigResponse&)> transform =
        [](const zt_core::SalesOrderConfigResponse& reply) { return reply.rows(); };
    std::function<QCoro::Task<void>(std::vector<zt_core::SalesOrderConfigDTO>)> save =
        [repository, helper](std::vector<zt_core::SalesOrderConfigDTO> rows) -> QCoro::Task<void> {
        auto write = repository->insertSoConfigs(std::move(rows));
        co_await std::move(write);
        helper->invalidate();
    };
    auto sync = zt_core::syncInterface<zt_core::SalesOrderConfigResponse, std::vector<zt_core::SalesOrderConfigDTO>>(
        std::move(fetch), std::move(transform), std::move(save));
    co_await std::move(sync);
}

}  // namespace zt_sync
