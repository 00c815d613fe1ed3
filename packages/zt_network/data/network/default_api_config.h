#pragma once

#include <optional>

#include <QString>

#include "zt_core/network/http_api_config.h"
#include "zt_core/network/http_request.h"
#include "zt_core/services/device_info.h"
#include "zt_network/data/network/client_switches.h"

namespace zt_core {
class AppPreference;
}

namespace zt_network {

class SessionSecrets;

// The main client's configuration: a snapshot of the preferences, the session
// credentials and the device, taken when a client is built.
struct DefaultApiConfig {
    QString serialNumber;
    QString deviceNumber;  // "device_no"; "1234" when absent
    std::optional<QString> chainId;
    std::optional<qint64> regionId;
    std::optional<QString> storeId;
    std::optional<QString> accessToken;
    QString appVersion;
    std::optional<QString> counterId;
    std::optional<QString> userId;
    QString baseUrl;
    QString modelNumber;
    QString manufacturer;
    std::optional<QString> batchId;
    ClientSwitches switches;
    std::optional<QString> tavoroToken;

    // Every field read anew.
    static DefaultApiConfig build(const zt_core::AppPreference& preferences, const SessionSecrets& secrets,
                                  const zt_core::DeviceInfo& device, const QString& baseUrl);

    // The default headers in the back office's order; an entry without a
    // value is left out, except "counterID", which is sent empty.
    zt_core::HttpHeaders headers() const;
    zt_core::HttpApiConfig httpApiConfig() const;
};

}  // namespace zt_network
