#pragma once

#include <QtGlobal>

namespace zt_core {

// Where the sale happens.
struct MerchantLoggedInfo {
    qint64 storeID = -1;
    qint64 chainID = -1;

    bool operator==(const MerchantLoggedInfo&) const = default;
};

}  // namespace zt_core
