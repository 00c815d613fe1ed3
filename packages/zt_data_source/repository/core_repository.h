#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "zt_core/models/restaurant/global_remark.h"
#include "zt_core/models/store/registered_device.h"

namespace zt_core {
struct AppSettingDto;
struct AppSettingResponse;
struct CheckBuildUpdateRequest;
struct CheckBuildUpdateResponse;
struct ClientInfo;
struct CounterListResponse;
struct DeviceDTO;
struct DeviceResponse;
struct DownloadBuildUpdateRequest;
struct DownloadBuildUpdateResponse;
struct GenericApiResponse;
struct GlobalRemarkDTO;
struct GlobalRemarkResponse;
struct MerchantLoggedInfo;
namespace store_settings {
struct ModuleList;
}
}  // namespace zt_core

namespace zt_data_source {

// The store's configuration from the back office into the preferences, the
// device, counter and remark data of the store, the update check and the
// wipe of the local database at a master logout with device reset.
class CoreRepository {
public:
    virtual ~CoreRepository() = default;

    virtual QCoro::Task<zt_core::AppSettingResponse> getAppSettings(QString chainId) = 0;
    // One preference per store setting. Fails, having written nothing, when
    // "allowOpenBill" is missing, and after writing only it when
    // "enableCounterManagement" is.
    virtual QCoro::Task<void> saveSetting(zt_core::AppSettingDto settings) = 0;
    // Only the modules the reply names are written; none without a list.
    virtual QCoro::Task<void> saveModuleList(std::optional<zt_core::store_settings::ModuleList> modules) = 0;
    virtual QCoro::Task<std::vector<zt_core::MerchantLoggedInfo>> getMerchantInfo(zt_core::ClientInfo client) = 0;
    // Fails with "Device not found with device id : <id>".
    virtual QCoro::Task<zt_core::RegisteredDevice> getRegisterDevice(QString deviceId) = 0;
    virtual QCoro::Task<zt_core::DeviceResponse> getDevices(qint64 storeId, QString serialNumber) = 0;
    virtual QCoro::Task<qint64> insertDevice(zt_core::DeviceDTO device) = 0;
    virtual QCoro::Task<zt_core::CounterListResponse> getCounterList(QString chainId, std::optional<QString> userId) = 0;
    virtual QCoro::Task<void> saveCounterList(zt_core::CounterListResponse counters) = 0;
    virtual QCoro::Task<int> deleteCounters() = 0;
    // The counter download: the stored counters replaced by the reply's list
    // (emptied when it has none) in one transaction, so a failing row keeps
    // the counters stored before.
    virtual QCoro::Task<qint64> replaceCounterList(zt_core::CounterListResponse counters) = 0;
    virtual QCoro::Task<zt_core::GlobalRemarkResponse> getGlobalRemarks(QString chainId) = 0;
    virtual QCoro::Task<std::vector<zt_core::GlobalRemark>> getGlobalRemarkByType(QString remarkTypeValue) = 0;
    // The remark download, upserted by id in one transaction.
    virtual QCoro::Task<qint64> insertGlobalRemarks(std::vector<zt_core::GlobalRemarkDTO> remarks) = 0;
    virtual QCoro::Task<zt_core::CheckBuildUpdateResponse> checkBuildUpdate(zt_core::CheckBuildUpdateRequest request) = 0;
    virtual QCoro::Task<zt_core::DownloadBuildUpdateResponse> downloadBuildUpdate(
        zt_core::DownloadBuildUpdateRequest request) = 0;
    // Every table emptied in one transaction: status true and "Success", or
    // status false with the failure and nothing emptied. Throws the state
    // error when no database is open.
    virtual QCoro::Task<zt_core::GenericApiResponse> clearCompleteLocalDatabase() = 0;
};

}  // namespace zt_data_source
