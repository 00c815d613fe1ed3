#pragma once

#include <QString>

#include "zt_network/data/network/client_switches.h"

namespace zt_network {

// The sibling product's client configuration, read anew at every lookup.
struct TavoroConfig {
    QString baseUrl;   // "TAVORO_BASE_URL"; empty when absent
    QString deviceId;  // the device's own serial number
    ClientSwitches switches;

    static TavoroConfig build(const zt_core::AppPreference& preferences, const QString& baseUrl,
                              const QString& deviceId);

    // "Expires" "0", "appVersion" "2.0.4" (the sibling API's own version, not
    // this app's), "deviceId", "brand" "TAVORO_POS".
    zt_core::HttpHeaders headers() const;
    zt_core::HttpApiConfig httpApiConfig() const;
};

}  // namespace zt_network
