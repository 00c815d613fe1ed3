#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// Asks for one order's detail.
struct OrderDetailRequest {
    QString orderID;
    QString storeID;

    // The options are accepted for the callers' sake; the body is the same
    // for a sales order and with a chain id.
    Json toJson(bool isSalesOrder = false, std::optional<qint64> chainId = std::nullopt) const;
};

}  // namespace zt_core
