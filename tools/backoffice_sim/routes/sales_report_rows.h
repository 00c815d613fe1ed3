#pragma once

// The product-wise, employee-wise and entity-wise sales reports, computed
// from the stored orders of the asked dates, and the stock movement of the
// stored stock documents.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"

namespace backoffice_sim {

SimReply productSalesReport(const Json& body, SimState& state);
SimReply employeeSalesReport(const Json& body, SimState& state);
// Rows per entity of the asked "entityType", of the asked "salesType" only.
SimReply entityWiseSalesReport(const Json& body, SimState& state);
// One row per catalogue variant the stored stock documents of the dates moved.
SimReply stockMovementReport(const Json& body, SimState& state);

}  // namespace backoffice_sim
