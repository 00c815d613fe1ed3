#pragma once

#include <QtGlobal>

#include "zt_core/models/session/client_info.h"
#include "zt_core/models/session/sign_in_responses.h"

namespace zt_core {

// What the terminal keeps of registering itself as an API client: the
// credentials, the store it was registered for and the device id it was
// given. It holds the client secret: no text form, never logged.
struct ClientData {
    ClientInfo clientInfo;
    qint64 storeId = -1;
    qint64 deviceId = -1;

    static ClientData fromResponse(const AuthClientResponse& reply) {
        ClientData data;
        data.clientInfo.client_id = reply.clientID;
        data.clientInfo.client_secret = reply.clientSecret;
        data.storeId = reply.storeID;
        data.deviceId = reply.deviceID;
        return data;
    }

    bool operator==(const ClientData&) const = default;
};

}  // namespace zt_core
