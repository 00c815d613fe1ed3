#pragma once

#include <vector>

#include "zt_core/models/order/answers/payment_config_dto.h"

namespace zt_core {

// The payment-device configurations of the store; "data" must be a list.
struct PaymentConfigResponse {
    bool status = false;
    std::vector<PaymentConfigDTO> data;

    static PaymentConfigResponse fromJson(const Json& json);
};

}  // namespace zt_core
