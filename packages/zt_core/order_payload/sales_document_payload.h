#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/order_payload/new_order_item.h"

namespace zt_core {

// The parts that sales orders and quotations write alike.
struct SalesDocumentPayload {
    // The lines' quantities summed from 0.0.
    static double quantityOrdered(const std::vector<NewOrderItem>& lines);
    // Each line in the sales line form, with or without the fulfilment counters.
    static Json lines(const std::vector<NewOrderItem>& lines, bool includeFulfilment);
    // Each customer's order form; an empty list, never null, without customers.
    static Json customers(const std::optional<std::vector<OrderCustomer>>& customers);
};

}  // namespace zt_core
