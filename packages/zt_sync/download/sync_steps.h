#pragma once

#include <memory>

#include "zt_sync/download/sync_session.h"
#include "zt_sync/download/sync_use_case.h"

namespace zt_core {
class SalesOrderConfigHelper;
}
namespace zt_data_source {
class SOSettingRepository;
class StateRepository;
class InventoryRepository;
class DaysInfoRepository;
class ShiftInfoRepository;
class PaymentAndAccountRepository;
}

namespace zt_sync {

// A step whose download waits for its repository: its name, group and gate
// are known (the plan counts it), its download is not written yet, so it
// stays abstract and the sign-in module registers it as unavailable.
#define ZT_PENDING_SYNC_STEP(Name)                  \
    class Name : public SyncUseCase {               \
    protected:                                      \
        Name() : SyncUseCase(#Name) {}              \
    };

ZT_PENDING_SYNC_STEP(SyncTableData)

#undef ZT_PENDING_SYNC_STEP

// A step over one repository that fetches one reply by a session id and
// stores one of its lists by key (nothing cleared: rows the reply no longer
// names stay).
template <typename Repository>
class RepositorySyncStep : public SyncUseCase {
protected:
    RepositorySyncStep(const char* typeName, std::shared_ptr<Repository> repository, std::shared_ptr<SyncSession> session)
        : SyncUseCase(typeName), repository_(std::move(repository)), session_(std::move(session)) {}

    std::shared_ptr<Repository> repository_;
    std::shared_ptr<SyncSession> session_;
};

// Left defined: the other step headers declare their steps with it too.
#define ZT_REPOSITORY_SYNC_STEP(Name, Repository)                                                          \
    class Name : public RepositorySyncStep<Repository> {                                                    \
    public:                                                                                                 \
        Name(std::shared_ptr<Repository> repository, std::shared_ptr<SyncSession> session)                  \
            : RepositorySyncStep(#Name, std::move(repository), std::move(session)) {}                       \
        QCoro::Task<void> call() override;                                                                  \
    };

ZT_REPOSITORY_SYNC_STEP(SyncState, zt_data_source::StateRepository)
ZT_REPOSITORY_SYNC_STEP(SyncWarehouse, zt_data_source::InventoryRepository)
ZT_REPOSITORY_SYNC_STEP(SyncVendors, zt_data_source::InventoryRepository)
ZT_REPOSITORY_SYNC_STEP(SyncDaysInfo, zt_data_source::DaysInfoRepository)
ZT_REPOSITORY_SYNC_STEP(SyncShiftDetails, zt_data_source::ShiftInfoRepository)
ZT_REPOSITORY_SYNC_STEP(SyncPaymentInformation, zt_data_source::PaymentAndAccountRepository)
ZT_REPOSITORY_SYNC_STEP(SyncAccountInformation, zt_data_source::PaymentAndAccountRepository)
ZT_REPOSITORY_SYNC_STEP(SyncPaymentConfig, zt_data_source::PaymentAndAccountRepository)
ZT_REPOSITORY_SYNC_STEP(SyncGlobalTypeInformation, zt_data_source::PaymentAndAccountRepository)

// The sales-order configurations: every row of the chain upserted (nothing
// cleared), then the configuration engine's row cache dropped so its next
// question reads them.
class SyncSOSetting : public SyncUseCase {
public:
    SyncSOSetting(std::shared_ptr<zt_data_source::SOSettingRepository> repository,
                  std::shared_ptr<zt_core::SalesOrderConfigHelper> helper, std::shared_ptr<SyncSession> session);
    QCoro::Task<void> call() override;

private:
    std::shared_ptr<zt_data_source::SOSettingRepository> repository_;
    std::shared_ptr<zt_core::SalesOrderConfigHelper> helper_;
    std::shared_ptr<SyncSession> session_;
};

}  // namespace zt_sync
