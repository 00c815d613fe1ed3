#pragma once

#include <memory>

#include <QString>

#include "zt_sync/download/sync_steps.h"

namespace zt_core {
class LanguagePrefs;
}
namespace zt_data_source {
class ChainRepository;
class CoreRepository;
class LanguagesRepository;
class MappedPaymentTerminalRepository;
class OrderRepository;
class PrinterConfigurationRepository;
class PrinterRepository;
class ReceiptSettingRepository;
class StoreRepository;
class UserRepository;
}  // namespace zt_data_source
namespace zt_database {
class ChainDao;
class OrderDao;
}  // namespace zt_database

namespace zt_sync {

// The store's own configuration, staff, business records and devices. Each
// step fetches first and writes only a decoded reply, so a failed request
// leaves what was stored; a step that replaces a table empties and refills it
// in one transaction.

// The store settings and module flags into the preferences (chain 0 without
// a chain id): what the plan's gated steps read.
ZT_REPOSITORY_SYNC_STEP(SyncSetting, zt_data_source::CoreRepository)
// The staff with their permission links, replaced as a whole; the member
// signed in here stays signed in.
ZT_REPOSITORY_SYNC_STEP(SyncEmployee, zt_data_source::UserRepository)
ZT_REPOSITORY_SYNC_STEP(SyncEmployeePermission, zt_data_source::UserRepository)
ZT_REPOSITORY_SYNC_STEP(SyncEmployeeRole, zt_data_source::UserRepository)
// The counters of the chain (chain 0 without one), for the session's user
// when there is one; the stored counters are replaced.
ZT_REPOSITORY_SYNC_STEP(SyncCounterUseCase, zt_data_source::CoreRepository)
ZT_REPOSITORY_SYNC_STEP(SyncChain, zt_data_source::ChainRepository)
ZT_REPOSITORY_SYNC_STEP(SyncStores, zt_data_source::StoreRepository)
// The session's store, with its two marketplace switches.
ZT_REPOSITORY_SYNC_STEP(SyncStore, zt_data_source::StoreRepository)
ZT_REPOSITORY_SYNC_STEP(SyncGlobalRemarks, zt_data_source::CoreRepository)
// The receipt layouts; the first one's logo is kept in the background, and
// its download never fails the step.
ZT_REPOSITORY_SYNC_STEP(SyncReceiptSetting, zt_data_source::ReceiptSettingRepository)
// The printers of this device.
ZT_REPOSITORY_SYNC_STEP(SyncPrinter, zt_data_source::PrinterRepository)
ZT_REPOSITORY_SYNC_STEP(SyncPrinterConfiguration, zt_data_source::PrinterConfigurationRepository)
// The payment terminals mapped to this device ("null" for a session without
// a device id); a refused call stores nothing and is no failure.
ZT_REPOSITORY_SYNC_STEP(SyncMappedPaymentTerminals, zt_data_source::MappedPaymentTerminalRepository)

// Where the device download leaves the device it found: the session's device
// id and type (the sign-in package owns the session).
class SyncDeviceSession {
public:
    virtual ~SyncDeviceSession() = default;
    virtual void setDevice(const QString& deviceId, const QString& deviceType) = 0;
};

// This terminal's device record by its serial number: stored, and made the
// session's device. A reply without a device changes nothing.
class SyncDevice : public RepositorySyncStep<zt_data_source::CoreRepository> {
public:
    SyncDevice(std::shared_ptr<zt_data_source::CoreRepository> repository, std::shared_ptr<SyncSession> session,
               std::shared_ptr<SyncDeviceSession> device);
    QCoro::Task<void> call() override;

private:
    std::shared_ptr<SyncDeviceSession> device_;
};

// The interface languages offered for the business's country (the stored
// chain's registered country; without one the back office's default list)
// replace the stored list.
class SyncLanguages : public RepositorySyncStep<zt_data_source::LanguagesRepository> {
public:
    SyncLanguages(std::shared_ptr<zt_data_source::LanguagesRepository> repository,
                  std::shared_ptr<zt_core::LanguagePrefs> languages, std::shared_ptr<zt_database::ChainDao> chains,
                  std::shared_ptr<SyncSession> session);
    QCoro::Task<void> call() override;

private:
    std::shared_ptr<zt_core::LanguagePrefs> languages_;
    std::shared_ptr<zt_database::ChainDao> chains_;
};

// The store's last order, invoice, queue and refund numbers, so the next
// order here goes on from them. A fine-dining terminal that holds running
// orders keeps its own numbers and asks nothing.
class SyncLastOrder : public RepositorySyncStep<zt_data_source::OrderRepository> {
public:
    SyncLastOrder(std::shared_ptr<zt_data_source::OrderRepository> repository,
                  std::shared_ptr<zt_database::OrderDao> orders, std::shared_ptr<SyncSession> session);
    QCoro::Task<void> call() override;

private:
    std::shared_ptr<zt_database::OrderDao> orders_;
};

}  // namespace zt_sync
