#pragma once

// The product-wise and employee-wise sales reports, computed from the stored
// orders of the asked dates.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"

namespace backoffice_sim {

SimReply productSalesReport(const Json& body, SimState& state);
SimReply employeeSalesReport(const Json& body, SimState& state);

}  // namespace backoffice_sim
