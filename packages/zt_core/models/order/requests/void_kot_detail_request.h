#pragma once

#include <vector>

#include <QString>

#include "zt_core/models/order/answers/void_kot_item.h"

namespace zt_core {

struct VoidKotItemDTO;

// Reports voided ticket lines to the back office.
struct VoidKotDetailRequest {
    std::vector<VoidKotItem> kotVoidDetails;

    // One item per voided line, reported under the signed-in user's name.
    static VoidKotDetailRequest fromVoids(const std::vector<VoidKotItemDTO>& voided, const QString& userName);
    Json toJson() const;
};

}  // namespace zt_core
