#pragma once

// The session values the detached API tester window starts with. It holds
// the merchant's access token: it travels on the window's channel only, is
// never logged and never put on a command line, and the till keeps no copy
// after sending it.

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace rodi {

struct ApiTesterSeed {
    QString baseUrl;
    QString storeId;
    QString chainId;
    QString token;
    QString serialNumber;
    QString apkName;
    QString apkVersion;
    QString modelNumber;
    QString manufacturer;
    QString deviceId = QStringLiteral("1234");
    qint64 regionId = 1;
    QString counterId;
    QString batchId;
    zt_core::Json history = zt_core::Json::array();  // the saved requests, as the tester keeps them

    // From the configuration's base address and the preferences ("store_id",
    // "chain_id", "token", "device_no", "region_id", "counterID", "batchId")
    // at the moment of the call.
    static ApiTesterSeed fromEnvironment();
    zt_core::Json toJson() const;
    // Texts default to "", "deviceId" to "1234", "regionId" to 1, "history"
    // to an empty list; a value of another type throws (a std::exception).
    static ApiTesterSeed fromJson(const zt_core::Json& object);
};

}  // namespace rodi
