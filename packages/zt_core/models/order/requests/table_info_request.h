#pragma once

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// Asks for the store's table layout.
struct TableInfoRequest {
    QString storeID;

    Json toJson() const {
        Json out = Json::object();
        out["storeID"] = storeID;
        return out;
    }
};

}  // namespace zt_core
