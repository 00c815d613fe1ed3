#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/applied_amount.h"
#include "zt_core/order_payload/new_order_item.h"

namespace zt_core {

// The line, discount and charge forms of sales quotations and sales orders.
struct SalesPayloadSerializers {
    // The order line form with the charges stripped of their taxes, a KOT
    // number of 0 and the category name; with fulfilment, the fulfilment
    // counters at 0.
    static Json productItem(const NewOrderItem& line, bool includeFulfilment = false);
    static Json discounts(const std::vector<AppliedAmount>& list);
    static Json charges(const std::vector<AppliedAmount>& list);

private:
    static std::optional<Json> withoutTaxes(const std::optional<Json>& meta);
};

}  // namespace zt_core
