#pragma once

#include <optional>
#include <vector>

#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/order/answers/pi_data.h"
#include "zt_core/models/order/answers/pi_summary.h"
#include "zt_core/models/sale/amount_detail.h"

namespace rodi {

// One proforma invoice as the list screen shows it.
struct ProformaData {
    zt_core::PISummary summary;  // the invoice's first summary
    std::vector<zt_core::PIDetail> items;
    zt_core::AmountDetail amountDetail;
    std::optional<zt_core::CustomerDetail> customer;  // from its first customer record

    // None for an invoice without a summary: the list has nothing to show
    // for it.
    static std::optional<ProformaData> of(const zt_core::PiData& invoice);
};

}  // namespace rodi
