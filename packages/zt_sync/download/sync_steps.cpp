/*
 * Runs the download steps that fetch one reply for the signed-in chain, store or device and write
 * its rows to a local repository. Except for the sales-order step, a call() copies the repository
 * handle, reads one session id, then hands downloadList three callables that fetch the reply, pick
 * its list and insert the rows. The sales-order step builds the same three parts for syncInterface
 * directly, because it also has to drop a cache after the write. The callables capture copies and
 * never the step itself, so no member is read once a request is in flight.
 */
#include "zt_sync/download/sync_steps.h"

#include "zt_core/network/sync_interface.h"
#include "zt_sync/download/download_list.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_core/models/customer/accounts_information_response.h"
#include "zt_core/models/customer/state_response.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"
#include "zt_core/models/order/answers/payment_config_response.h"
#include "zt_core/models/sale/payments_dto.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/so_setting_repository.h"
#include "zt_data_source/repository/state_repository.h"

namespace zt_sync {

// QCoro tasks start eagerly, so the session is read while call() itself runs; an exception from
// that is still stored in the returned task and reaches whoever awaits it, not the code that
// merely makes the call.
QCoro::Task<void> SyncState::call() {
    // The lambdas below capture this copy by value. Using the member would make them hold the
    // step's address, which dangles if the step is destroyed while its download is suspended.
    auto r = repository_;
    // Read into a plain value before any callable exists, so a session that changes during the
    // download cannot alter which chain is asked for.
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    // The two template arguments fix what passes between the callables: the fetch yields a
    // StateResponse, the second callable copies a vector of StateDTO out of it, and the third
    // takes that vector by value so it can be moved into the insert.
    auto run = downloadList<zt_core::StateResponse, std::vector<zt_core::StateDTO>>(
        [r, chain] { return r->fetchFromNetwork(chain); }, [](const zt_core::StateResponse& reply) { return reply.stateList; },
        [r](std::vector<zt_core::StateDTO> rows) { return r->insertStates(std::move(rows)); });
    // An error carried by the task is rethrown here and leaves through the step's own task.
    co_await std::move(run);
}

// Shares InventoryRepository with SyncVendors; the two steps differ only in the repository
// methods, reply and row types they name.
QCoro::Task<void> SyncWarehouse::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    auto run = downloadList<zt_core::WarehouseResponse, std::vector<zt_core::WarehouseDTO>>(
        [r, chain] { return r->fetchWarehousesFromNetwork(chain); },
        [](const zt_core::WarehouseResponse& reply) { return reply.warehouseList; },
        [r](std::vector<zt_core::WarehouseDTO> rows) { return r->insertWarehousesFromNetwork(std::move(rows)); });
    co_await std::move(run);
}

QCoro::Task<void> SyncVendors::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    auto run = downloadList<zt_core::VendorResponse, std::vector<zt_core::VendorDTO>>(
        [r, chain] { return r->getVendorsFromNetwork(chain); },
        [](const zt_core::VendorResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::VendorDTO> rows) { return r->insertVendorsFromNetwork(std::move(rows)); });
    co_await std::move(run);
}

// Keyed by store id where the steps above use the chain id, so a session with a chain but no store
// passes those and fails this one.
QCoro::Task<void> SyncDaysInfo::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    auto run = downloadList<zt_core::DaysInfoResponse, std::vector<zt_core::DaysInfoDto>>(
        [r, store] { return r->getDaysInfoFromNetwork(store); },
        [](const zt_core::DaysInfoResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::DaysInfoDto> rows) { return r->insertDaysFromNetwork(std::move(rows)); });
    co_await std::move(run);
}

// The rows come from the reply's batchDetails field, although they are ShiftDto records.
QCoro::Task<void> SyncShiftDetails::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    auto run = downloadList<zt_core::ShiftInfoResponse, std::vector<zt_core::ShiftDto>>(
        [r, store] { return r->getShiftInfoFromNetwork(store); },
        [](const zt_core::ShiftInfoResponse& reply) { return reply.batchDetails; },
        [r](std::vector<zt_core::ShiftDto> rows) { return r->insertShiftsFromNetwork(std::move(rows)); });
    co_await std::move(run);
}

// Four steps share PaymentAndAccountRepository: this one, accounts, payment configs and global
// types. Each makes its own request and its own insert rather than dividing up one reply.
QCoro::Task<void> SyncPaymentInformation::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    auto run = downloadList<zt_core::PaymentsResponse, std::vector<zt_core::PaymentsDTO>>(
        [r, store] { return r->getPaymentsFromNetwork(store); },
        [](const zt_core::PaymentsResponse& reply) { return reply.payments; },
        [r](std::vector<zt_core::PaymentsDTO> rows) { return r->insertPaymentsFromNetwork(std::move(rows)); });
    co_await std::move(run);
}

QCoro::Task<void> SyncAccountInformation::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    auto run = downloadList<zt_core::AccountsInformationResponse, std::vector<zt_core::AccountsInformationDTO>>(
        [r, store] { return r->getAccountsFromNetwork(store); },
        [](const zt_core::AccountsInformationResponse& reply) { return reply.accountsInformation; },
        [r](std::vector<zt_core::AccountsInformationDTO> rows) { return r->insertAccountsFromNetwork(std::move(rows)); });
    co_await std::move(run);
}

// The one step here that asks by device: the id is text, captured as a QString copy, and neither a
// chain nor a store id has to be present.
QCoro::Task<void> SyncPaymentConfig::call() {
    auto r = repository_;
    const QString device = requiredValue(session_->deviceId(), "device id");
    auto run = downloadList<zt_core::PaymentConfigResponse, std::vector<zt_core::PaymentConfigDTO>>(
        [r, device] { return r->getPaymentConfigsFromNetwork(device); },
        [](const zt_core::PaymentConfigResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::PaymentConfigDTO> rows) { return r->insertPaymentConfigs(std::move(rows)); });
    co_await std::move(run);
}

QCoro::Task<void> SyncGlobalTypeInformation::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    auto run = downloadList<zt_core::GlobalTypeInformationResponse, std::vector<zt_core::GlobalTypeInformationDTO>>(
        [r, store] { return r->getGlobalTypesFromNetwork(store); },
        [](const zt_core::GlobalTypeInformationResponse& reply) { return reply.globalTypeInformation; },
        [r](std::vector<zt_core::GlobalTypeInformationDTO> rows) { return r->insertGlobalTypesFromNetwork(std::move(rows)); });
    co_await std::move(run);
}

// Takes a third collaborator, the helper whose cache call() drops, which RepositorySyncStep has no
// place for. The name passed to the base must match a catalogue row, or construction throws.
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
    // Sent as decimal text, so chain 42 becomes "42"; the other chain-wide steps pass the number
    // itself.
    const QString chain = QString::number(requiredValue(session_->chainID(), "chain id"));
    std::function<QCoro::Task<zt_core::SalesOrderConfigResponse>()> fetch = [repository, chain] {
        return repository->getSoConfigsFromNetwork(chain);
    };
    std::function<std::vector<zt_core::SalesOrderConfigDTO>(const zt_core::SalesOrderConfigResponse&)> transform =
        [](const zt_core::SalesOrderConfigResponse& reply) { return reply.rows(); };
    // This lambda is itself a coroutine: rows is moved into its frame, but repository and helper
    // stay in the closure. The std::function holding it must therefore outlive the task it
    // returned, or the code after the co_await reads a dead capture.
    std::function<QCoro::Task<void>(std::vector<zt_core::SalesOrderConfigDTO>)> save =
        [repository, helper](std::vector<zt_core::SalesOrderConfigDTO> rows) -> QCoro::Task<void> {
        auto write = repository->insertSoConfigs(std::move(rows));
        co_await std::move(write);
        // Reached only when the write succeeded, since a failed insert throws at the co_await
        // above. Invalidating before the write would let a question asked meanwhile refill the
        // cache with the old rows.
        helper->invalidate();
    };
    // The callables are moved in, so they must not be used in this function afterwards.
    auto sync = zt_core::syncInterface<zt_core::SalesOrderConfigResponse, std::vector<zt_core::SalesOrderConfigDTO>>(
        std::move(fetch), std::move(transform), std::move(save));
    co_await std::move(sync);
}

}  // namespace zt_sync
