/*
 * Downloads the store's surrounding records, such as settings, staff, devices, printers and the
 * last order, and saves them locally. The plain steps read their ids from the session and hand
 * fetch, pick and write functions to downloadList; the helpers above them cover writes that take
 * several calls or touch more than a table. SyncLanguages, SyncPrinter and SyncLastOrder are
 * coroutines because they await a local read first. In the latter two a missing session id
 * therefore surfaces when the task is awaited, while elsewhere it throws out of call() itself.
 */
#include "zt_sync/download/store_sync_steps.h"

#include "zt_core/locale/language_prefs.h"
#include "zt_core/locale/languages_response.h"
#include "zt_core/models/order/answers/global_remark_response.h"
#include "zt_core/models/order/answers/last_order_response.h"
#include "zt_core/models/peripherals/get_printer_response.h"
#include "zt_core/models/peripherals/printer_configuration_response.h"
#include "zt_core/models/peripherals/receipt_settings_response.h"
#include "zt_core/models/sale/mapped_payment_terminal_request.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"
#include "zt_core/models/settings/app_setting_response.h"
#include "zt_core/models/staff/counter_list_response.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/models/staff/role_response.h"
#include "zt_core/models/staff/user_response.h"
#include "zt_core/models/store/chain_response.h"
#include "zt_core/models/store/device_response.h"
#include "zt_core/models/store/store_response.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/printer_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/chain_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_sync/download/download_list.h"

namespace zt_sync {

namespace {

// What a step stores that is not a table write of its own (preferences, or
// nothing for a reply without the record): a task already complete.
QCoro::Task<qint64> storeStepNothingWritten() {
    // Has the same type as the repositories' writes, so a store function can return either from
    // one conditional expression. The count is dropped by downloadList.
    co_return 0;
}

// The chain as the settings and counter requests name it: 0 without one.
QString storeStepChainOrZero(const SyncSession& session) {
    // Chain 12 becomes "12" and a missing chain "0", so the steps using this send their request
    // either way, unlike those that go through requiredValue.
    return QString::number(session.chainID().value_or(0));
}

template <typename Row>
std::vector<Row> storeStepFirstOf(const std::vector<Row>& rows) {
    // Gives a list of one row or none, so the single-record steps fit downloadList. From three
    // rows the first is kept; from none the list stays empty, and the caller must check before it
    // takes front().
    return rows.empty() ? std::vector<Row>{} : std::vector<Row>{rows.front()};
}

// The parameters are taken by value because this is a coroutine: they live in its frame and stay
// valid across the awaits. The other two save helpers rely on the same.
QCoro::Task<qint64> storeStepSaveSettings(std::shared_ptr<zt_data_source::CoreRepository> repository,
                                          zt_core::AppSettingResponse reply) {
    // The saves run one after the other. A failure here skips the module list; a failure of the
    // module list comes after the settings were saved. Either way the step fails.
    auto settings = repository->saveSetting(std::move(reply.app));
    co_await std::move(settings);
    auto modules = repository->saveModuleList(std::move(reply.moduleList));
    co_await std::move(modules);
    co_return 0;
}

QCoro::Task<qint64> storeStepSaveDevice(std::shared_ptr<zt_data_source::CoreRepository> repository,
                                        std::shared_ptr<SyncDeviceSession> session, zt_core::DeviceDTO device) {
    // Both values are copied out first, since device is moved into the write below and must not be
    // read afterwards.
    const QString id = QString::number(device.deviceID);
    const QString type = device.deviceType;
    auto write = repository->insertDevice(std::move(device));
    const qint64 written = co_await std::move(write);
    // Set only after the row is stored: a failed write throws at the co_await above, and the
    // session keeps the device it had.
    session->setDevice(id, type);
    co_return written;
}

QCoro::Task<qint64> storeStepSaveReceipts(std::shared_ptr<zt_data_source::ReceiptSettingRepository> repository,
                                          std::vector<zt_core::ReceiptSettingsDTO> settings) {
    std::optional<zt_core::ReceiptSettingsDTO> first;
    // Copied before the list is moved into the write. With three settings, all three go to the
    // write, but only the first one's image is saved, and only once that write has succeeded.
    if (!settings.empty()) first = settings.front();
    auto write = repository->insertReceiptSettings(std::move(settings));
    const qint64 written = co_await std::move(write);
    // The logo is a download of its own: the step does not wait for it.
    if (first) zt_logging::runGuarded(repository->saveImageInLocalStorage(std::move(*first)), QStringLiteral("SAVE_IMAGE"));
    co_return written;
}

}  // namespace

QCoro::Task<void> SyncSetting::call() {
    auto r = repository_;
    const QString chain = storeStepChainOrZero(*session_);
    return downloadList<zt_core::AppSettingResponse, zt_core::AppSettingResponse>(
        [r, chain] { return r->getAppSettings(chain); }, [](const zt_core::AppSettingResponse& reply) { return reply; },
        [r](zt_core::AppSettingResponse reply) { return storeStepSaveSettings(r, std::move(reply)); });
}

// Employees, permissions and roles are three separate downloads for the same store. Each has its
// own write, so one can fail while the others are already updated.
QCoro::Task<void> SyncEmployee::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    return downloadList<zt_core::UserResponse, std::vector<zt_core::UserDTO>>(
        [r, store] { return r->getEmployeeFromNetwork(store); },
        [](const zt_core::UserResponse& reply) { return reply.employeesList; },
        [r](std::vector<zt_core::UserDTO> rows) { return r->insetUsers(std::move(rows)); });
}

QCoro::Task<void> SyncEmployeePermission::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    return downloadList<zt_core::PermissionResponse, std::vector<zt_core::PermissionDTO>>(
        [r, store] { return r->getEmployeePermissionFromNetwork(store); },
        [](const zt_core::PermissionResponse& reply) { return reply.permissionsList; },
        [r](std::vector<zt_core::PermissionDTO> rows) { return r->insertPermissions(std::move(rows)); });
}

QCoro::Task<void> SyncEmployeeRole::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    return downloadList<zt_core::RoleResponse, std::vector<zt_core::RoleDTO>>(
        [r, store] { return r->getEmployeeRoleFromNetwork(store); },
        [](const zt_core::RoleResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::RoleDTO> rows) { return r->insertRoles(std::move(rows)); });
}

QCoro::Task<void> SyncCounterUseCase::call() {
    auto r = repository_;
    const QString chain = storeStepChainOrZero(*session_);
    // Handed over as an optional, so a session without a user id does not fail the step.
    const std::optional<QString> user = session_->userId();
    return downloadList<zt_core::CounterListResponse, zt_core::CounterListResponse>(
        [r, chain, user] { return r->getCounterList(chain, user); },
        [](const zt_core::CounterListResponse& reply) { return reply; },
        [r](zt_core::CounterListResponse reply) { return r->replaceCounterList(std::move(reply)); });
}

QCoro::Task<void> SyncChain::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::ChainResponse, std::vector<zt_core::ChainDTO>>(
        [r, chain] { return r->getChainFromNetwork(chain); },
        [](const zt_core::ChainResponse& reply) { return storeStepFirstOf(reply.data); },
        [r](std::vector<zt_core::ChainDTO> rows) {
            // An empty reply leaves the stored chain alone and the step succeeds. The check is
            // needed because front() on an empty vector is undefined behaviour.
            return rows.empty() ? storeStepNothingWritten() : r->insertChain(std::move(rows.front()));
        });
}

QCoro::Task<void> SyncStores::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::StoreResponse, std::vector<zt_core::StoreDTO>>(
        [r, chain] { return r->getStoresFromNetwork(chain); }, [](const zt_core::StoreResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::StoreDTO> rows) { return r->insertStores(std::move(rows)); });
}

// Asks by store id and keeps one row, where SyncStores asks by chain id and keeps the whole list.
QCoro::Task<void> SyncStore::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    return downloadList<zt_core::StoreResponse, std::vector<zt_core::StoreDTO>>(
        [r, store] { return r->getStoreFromNetwork(store); },
        [](const zt_core::StoreResponse& reply) { return storeStepFirstOf(reply.data); },
        [r](std::vector<zt_core::StoreDTO> rows) {
            return rows.empty() ? storeStepNothingWritten() : r->insertStore(std::move(rows.front()));
        });
}

SyncDevice::SyncDevice(std::shared_ptr<zt_data_source::CoreRepository> repository, std::shared_ptr<SyncSession> session,
                       std::shared_ptr<SyncDeviceSession> device)
    : RepositorySyncStep("SyncDevice", std::move(repository), std::move(session)), device_(std::move(device)) {}

QCoro::Task<void> SyncDevice::call() {
    auto r = repository_;
    auto device = device_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    // Without a serial number the request ends in an empty segment.
    const QString serial = session_->serialNumber().value_or(QString());
    return downloadList<zt_core::DeviceResponse, std::vector<zt_core::DeviceDTO>>(
        [r, store, serial] { return r->getDevices(store, serial); },
        [](const zt_core::DeviceResponse& reply) { return storeStepFirstOf(reply.devices); },
        [r, device](std::vector<zt_core::DeviceDTO> rows) {
            // A reply without devices writes nothing and does not call setDevice, so the session
            // keeps the device it already has. Of several devices, the first is stored and set.
            return rows.empty() ? storeStepNothingWritten() : storeStepSaveDevice(r, device, std::move(rows.front()));
        });
}

SyncLanguages::SyncLanguages(std::shared_ptr<zt_data_source::LanguagesRepository> repository,
                             std::shared_ptr<zt_core::LanguagePrefs> languages,
                             std::shared_ptr<zt_database::ChainDao> chains, std::shared_ptr<SyncSession> session)
    : RepositorySyncStep("SyncLanguages", std::move(repository), std::move(session)),
      languages_(std::move(languages)),
      chains_(std::move(chains)) {}

QCoro::Task<void> SyncLanguages::call() {
    auto r = repository_;
    // Copied like r, because the save function runs after the awaits below. Past the first await
    // this coroutine uses its own locals and no member.
    auto languages = languages_;
    // The country only narrows the list: without a chain, a stored chain or a
    // readable row the back office gives its default list.
    QString country;
    try {
        if (const std::optional<qint64> chain = session_->chainID()) {
            auto read = chains_->getChain(*chain);
            const std::optional<zt_database::Chains> row = co_await std::move(read);
            // Trimmed, so " India " is sent as "India". A null column or one holding only blanks
            // leaves the country empty, the same as having no chain.
            if (row && row->regAddCountry) country = row->regAddCountry->trimmed();
        }
    } catch (...) {
        country.clear();
    }
    auto run = downloadList<zt_core::LanguagesResponse, std::vector<zt_core::LanguageOption>>(
        [r, country] { return r->fetchLanguagesFromNetwork(country); },
        [](const zt_core::LanguagesResponse& reply) { return reply.languages; },
        [languages](std::vector<zt_core::LanguageOption> list) {
            // Runs only once a reply has been read, so a failed request keeps the earlier list.
            languages->clearList();
            languages->saveList(list);
            return storeStepNothingWritten();
        });
    // Awaited outside the try block: a failed country lookup is ignored, but a failed download
    // still fails the step.
    co_await std::move(run);
}

QCoro::Task<void> SyncGlobalRemarks::call() {
    auto r = repository_;
    const QString chain = QString::number(requiredValue(session_->chainID(), "chain id"));
    return downloadList<zt_core::GlobalRemarkResponse, std::vector<zt_core::GlobalRemarkDTO>>(
        [r, chain] { return r->getGlobalRemarks(chain); },
        [](const zt_core::GlobalRemarkResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::GlobalRemarkDTO> rows) { return r->insertGlobalRemarks(std::move(rows)); });
}

QCoro::Task<void> SyncReceiptSetting::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::ReceiptSettingsResponse, std::vector<zt_core::ReceiptSettingsDTO>>(
        [r, chain] { return r->getReceiptSettingsFromNetwork(chain); },
        [](const zt_core::ReceiptSettingsResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::ReceiptSettingsDTO> rows) { return storeStepSaveReceipts(r, std::move(rows)); });
}

QCoro::Task<void> SyncPrinter::call() {
    auto r = repository_;
    const QString device = requiredValue(session_->deviceId(), "device id");
    // Read before the list is asked for: a printer stored here while it is
    // answered is newer than the list and not deleted for lacking from it.
    auto read = r->getPrinters();
    // Has to finish before downloadList is called, because that task sends its request as soon as
    // it is created, not when it is awaited.
    const std::vector<zt_core::PrinterData> stored = co_await std::move(read);
    std::vector<qint64> storedBefore;
    storedBefore.reserve(stored.size());
    // Only the ids are needed. Say 4 and 7 are stored, printer 9 is added during the request and
    // the reply names only 4: the list holds 4 and 7, so 7 may be deleted and 9 is kept.
    for (const auto& printer : stored) storedBefore.push_back(printer.printerID);
    auto run = downloadList<zt_core::GetPrinterResponse, std::vector<zt_core::PrinterSettingDto>>(
        [r, device] { return r->getPrinterFromNetwork(device); },
        [](const zt_core::GetPrinterResponse& reply) { return reply.data; },
        [r, storedBefore](std::vector<zt_core::PrinterSettingDto> rows) {
            return r->insertPrintersFromNetwork(std::move(rows), storedBefore);
        });
    co_await std::move(run);
}

QCoro::Task<void> SyncPrinterConfiguration::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    return downloadList<zt_core::PrinterConfigurationResponse, std::vector<zt_core::PrinterConfigurationDto>>(
        [r, chain] { return r->getPrinterConfigurationFromNetwork(chain); },
        [](const zt_core::PrinterConfigurationResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::PrinterConfigurationDto> rows) { return r->insertPrinterConfiguration(std::move(rows)); });
}

QCoro::Task<void> SyncMappedPaymentTerminals::call() {
    auto r = repository_;
    const qint64 chain = requiredValue(session_->chainID(), "chain id");
    zt_core::MappedPaymentTerminalRequest request;
    // Without a device id the request carries the text null instead of failing the step; only the
    // chain id is required.
    request.principleDeviceID = session_->deviceId().value_or(QStringLiteral("null"));
    // The request must be complete here, because the fetch lambda below takes a copy of it.
    request.chainID = QString::number(chain);
    return downloadList<zt_core::MappedPaymentTerminalResponse, std::vector<zt_core::MappedPaymentTerminalDTO>>(
        [r, chain, request] { return r->getMappedPaymentTerminalFromNetwork(chain, request); },
        [](const zt_core::MappedPaymentTerminalResponse& reply) { return reply.data; },
        [r](std::vector<zt_core::MappedPaymentTerminalDTO> rows) {
            return r->insertMappedPaymentTerminals(std::move(rows));
        });
}

// The order table is read only to see whether running orders exist; the last order itself is
// fetched and saved through the repository.
SyncLastOrder::SyncLastOrder(std::shared_ptr<zt_data_source::OrderRepository> repository,
                             std::shared_ptr<zt_database::OrderDao> orders, std::shared_ptr<SyncSession> session)
    : RepositorySyncStep("SyncLastOrder", std::move(repository), std::move(session)), orders_(std::move(orders)) {}

QCoro::Task<void> SyncLastOrder::call() {
    auto r = repository_;
    const qint64 store = requiredValue(session_->storeID(), "store id");
    // Only this industry subtype looks for running orders first; the others fetch and save the
    // server's last order on each run.
    if (session_->industry().industrySubType == zt_core::IndustrySubType::dedododi) {
        // Running orders here carry numbers the back office has not seen yet.
        auto read = orders_->getAll();
        const zt_database::OrderDao::Rows running = co_await std::move(read);
        // One running order is enough to end the step, as a success and without a request. The
        // stored last order stays as it was, since the server's answer would be behind the orders
        // held here.
        if (!running.empty()) co_return;
    }
    auto run = downloadList<zt_core::LastOrderResponse, zt_core::LastOrderResponse>(
        [r, store] { return r->fetchLastOrder(QString::number(store)); },
        [](const zt_core::LastOrderResponse& reply) { return reply; },
        [r](zt_core::LastOrderResponse last) {
            // Not awaited and without a row count, so the completed task takes the place of the
            // write downloadList expects.
            r->saveLastOrder(last);
            return storeStepNothingWritten();
        });
    co_await std::move(run);
}

}  // namespace zt_sync
