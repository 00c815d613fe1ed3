#pragma once

#include "zt_core/models/session/merchant_logged_info.h"
#include "zt_core/models/store/chain_detail.h"
#include "zt_core/models/store/registered_device.h"
#include "zt_core/models/store/store_detail.h"
#include "zt_core/models/user/user_info.h"

namespace zt_core {

// The local records of the signed-in session: its chain, store, registered
// device and user.
struct SessionMeta {
    ChainDetail chain;
    StoreDetail store;
    RegisteredDevice device;
    UserInfo user;

    // The session's store and chain, as order payloads send them.
    MerchantLoggedInfo merchant() const;

    bool operator==(const SessionMeta&) const = default;
};

}  // namespace zt_core
