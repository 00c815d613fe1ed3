#pragma once

#include <vector>

#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/customer_main_dto.h"

namespace zt_core {

// One page of the customer list download.
struct CustomerInfoResponse {
    std::vector<CustomerMainDto> customers;
    qint64 custCount = -1;  // customers in total
    qint64 dataCount = -1;  // customers in this page

    // "data" must be a list of customers (JsonReadError otherwise).
    static CustomerInfoResponse fromJson(const Json& map);
};

}  // namespace zt_core
