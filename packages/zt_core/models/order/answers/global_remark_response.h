#pragma once

#include <vector>

#include "zt_core/models/order/answers/global_remark_dto.h"

namespace zt_core {

// The remarks of the chain: the order remarks ("data") followed by the cancel
// reasons of online orders ("urbanpiperCancelRemarks"), each in server order.
struct GlobalRemarkResponse {
    std::vector<GlobalRemarkDTO> data;

    // "status" must be a JSON boolean (it is not kept); either list may be
    // absent or null.
    static GlobalRemarkResponse fromJson(const Json& json);
};

}  // namespace zt_core
