#pragma once

#include "zt_core/json/json.h"

namespace zt_core {

// One product of the by-id product reply. Nothing reads its values, and
// reading single values never fails, so none are kept.
struct ProductList {
    static ProductList fromJson(const Json&) { return {}; }
};

}  // namespace zt_core
