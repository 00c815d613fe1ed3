#pragma once

#include <vector>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/customer_dto.h"
#include "zt_core/models/order/answers/pi_detail.h"
#include "zt_core/models/order/answers/pi_summary.h"
#include "zt_core/models/sale/amount_detail.h"

namespace zt_core {

// A proforma invoice document: "PISummary", "PIDetail", "customerInfo".
struct PiData {
    std::vector<PISummary> summaries;
    std::vector<PIDetail> details;
    std::vector<CustomerDto> customers;

    // A line list that cannot be read leaves the document without lines; the
    // summaries and customers are still read.
    static PiData fromJson(const Json& map);

    // The lines' money plus the first summary's order charges and taxes,
    // rounded to a whole number; the difference is kept as rounding. Without
    // a summary there are no order-level amounts.
    AmountDetail amountDetail() const;
};

}  // namespace zt_core
