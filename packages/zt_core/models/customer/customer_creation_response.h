#pragma once

#include <vector>

#include "zt_core/models/customer/address.h"
#include "zt_core/models/customer/customer_info_response.h"

namespace zt_core {

// The reply of creating a customer: the saved customer and its addresses. The
// customer's id is the first positive one of the record's "custID", the
// record's "customerID" and the reply's own "customerID"; a reply without
// "address" cannot be read. "status", "chainID", "customerActionStatus" and
// "registerCustomerOnEasyRewardz" are not kept.
struct CustomerCreationResponse {
    CustomerDTO custArray;
    std::vector<Address> address;

    // Read only: the terminal never sends it back.
    static CustomerCreationResponse fromJson(const Json& json);
};

}  // namespace zt_core
