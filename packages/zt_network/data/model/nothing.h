#pragma once

#include "zt_core/json/json.h"

namespace zt_network {

// The result of an answer that carries nothing the system uses: made of any
// body, even an empty object.
struct Nothing {
    static Nothing fromJson(const zt_core::Json&) { return {}; }
    bool operator==(const Nothing&) const = default;
};

}  // namespace zt_network
