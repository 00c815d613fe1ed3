#pragma once

#include <memory>

#include "zt_sync/download/sync_session.h"
#include "zt_sync/download/sync_use_case.h"

namespace zt_data_source {
class TableRepository;
}

namespace zt_sync {

// The dining layout of a restaurant store: the reply's tables, floors and
// rooms replace the stored ones in one transaction, so a record that does not
// fit leaves the floor screen the layout it had; "tableTypes" is not kept. A
// store id the session lacks is sent as the text "null", as the back office
// expects; a missing chain id fails the step before the request.
class SyncTableData : public SyncUseCase {
public:
    SyncTableData(std::shared_ptr<zt_data_source::TableRepository> repository, std::shared_ptr<SyncSession> session);
    QCoro::Task<void> call() override;

private:
    std::shared_ptr<zt_data_source::TableRepository> repository_;
    std::shared_ptr<SyncSession> session_;
};

}  // namespace zt_sync
