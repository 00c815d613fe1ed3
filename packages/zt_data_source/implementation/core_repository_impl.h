/*
 * Declares the CoreRepository implementation, which joins the web service, the device, counter and
 * remark DAOs and the preference store. All of them are passed to the constructor, and the object
 * keeps no settings or rows of its own, so each call works on what those sources hold at that
 * moment.
 */
#pragma once

#include <functional>
#include <memory>

#include "zt_data_source/repository/core_repository.h"

namespace zt_core {
// Forward declarations are enough because these types appear here only behind shared_ptr; code
// that calls into them includes the full headers.
class AppPreference;
}
namespace zt_database {
class CounterDao;
class DeviceDao;
class GlobalRemarkDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

class CoreRepositoryImpl : public CoreRepository {
public:
    // The preference store is asked for when a write needs it.
    using PreferenceSource = std::function<std::shared_ptr<zt_core::AppPreference>()>;

    CoreRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::DeviceDao> devices,
                       std::shared_ptr<zt_database::CounterDao> counters,
                       std::shared_ptr<zt_database::GlobalRemarkDao> remarks, PreferenceSource preferences);

    // Arguments such as QString are taken by value: a coroutine keeps its parameters in its frame,
    // so they stay valid after a suspension even when the caller's own objects are gone.
    QCoro::Task<zt_core::AppSettingResponse> getAppSettings(QString chainId) override;
    QCoro::Task<void> saveSetting(zt_core::AppSettingDto settings) override;
    QCoro::Task<void> saveModuleList(std::optional<zt_core::store_settings::ModuleList> modules) override;
    QCoro::Task<std::vector<zt_core::MerchantLoggedInfo>> getMerchantInfo(zt_core::ClientInfo client) override;
    QCoro::Task<zt_core::RegisteredDevice> getRegisterDevice(QString deviceId) override;
    QCoro::Task<zt_core::DeviceResponse> getDevices(qint64 storeId, QString serialNumber) override;
    QCoro::Task<qint64> insertDevice(zt_core::DeviceDTO device) override;
    QCoro::Task<zt_core::CounterListResponse> getCounterList(QString chainId, std::optional<QString> userId) override;
    QCoro::Task<void> saveCounterList(zt_core::CounterListResponse counters) override;
    QCoro::Task<int> deleteCounters() override;
    QCoro::Task<qint64> replaceCounterList(zt_core::CounterListResponse counters) override;
    QCoro::Task<zt_core::GlobalRemarkResponse> getGlobalRemarks(QString chainId) override;
    QCoro::Task<std::vector<zt_core::GlobalRemark>> getGlobalRemarkByType(QString remarkTypeValue) override;
    QCoro::Task<qint64> insertGlobalRemarks(std::vector<zt_core::GlobalRemarkDTO> remarks) override;
    QCoro::Task<zt_core::CheckBuildUpdateResponse> checkBuildUpdate(zt_core::CheckBuildUpdateRequest request) override;
    QCoro::Task<zt_core::DownloadBuildUpdateResponse> downloadBuildUpdate(
        zt_core::DownloadBuildUpdateRequest request) override;
    QCoro::Task<zt_core::GenericApiResponse> clearCompleteLocalDatabase() override;

private:
    // Ownership is shared, so these stay alive at least as long as the repository.
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::DeviceDao> devices_;
    std::shared_ptr<zt_database::CounterDao> counters_;
    std::shared_ptr<zt_database::GlobalRemarkDao> remarks_;
    // Called again for each save and its result is not kept, so a source that returns another
    // store later takes effect at the next write. It must be callable before saveSetting,
    // saveModuleList or insertDevice runs.
    PreferenceSource preferences_;
};

}  // namespace zt_data_source
