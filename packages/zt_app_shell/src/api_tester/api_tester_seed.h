#pragma once

// What the API tester starts from: the values of the running till (base
// address, store, chain, device, sign-in) and the short history of requests
// made with it. The detached tester window gets them as one JSON object on
// its channel. The seed holds the merchant's access token: it is never
// logged and never put on a command line.

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_app_shell {

// One request of the tester's history, as typed (placeholders not filled).
struct ApiTesterHistoryEntry {
    QString method = QStringLiteral("GET");
    QString endpoint;
    QString body;
    std::optional<int> statusCode;
    QDateTime timestamp;  // local time

    // Keys "method", "endpoint", "body", "statusCode" (a number or null) and
    // "timestamp" (ISO-8601 text of the local time).
    zt_core::Json toJson() const;
    // Defaults: "GET", "", "", none, the epoch (also for a time text that
    // does not parse); a status with a fraction is cut (200.0 is 200). A
    // value of another type throws std::invalid_argument.
    static ApiTesterHistoryEntry fromJson(const zt_core::Json& object);
    bool sameRequest(const ApiTesterHistoryEntry& other) const {
        return method == other.method && endpoint == other.endpoint && body == other.body;
    }
};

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
    // The signed-in member of staff ("user_id"): every client of the till
    // sends it as "userID", so the tester's requests do too.
    QString userId;
    std::vector<ApiTesterHistoryEntry> history;

    // The app manager's configuration and device, the preferences ("store_id",
    // "chain_id", "device_no" ("1234" when absent), "region_id" (1),
    // "counterID", "batchId", "user_id"), the session's token and the history
    // kept in the preferences, read at the moment of the call.
    static ApiTesterSeed fromEnvironment();
    // The keys in the order of the fields above.
    zt_core::Json toJson() const;
    // A missing or null text is ""; "deviceId" defaults to "1234", "regionId"
    // to 1 (a fraction cut: 3.9 is 3), "history" to an empty list. A value of
    // another type, or a seed that is not an object, throws
    // std::invalid_argument naming it: the whole read fails.
    static ApiTesterSeed fromJson(const zt_core::Json& object);
};

}  // namespace zt_app_shell
