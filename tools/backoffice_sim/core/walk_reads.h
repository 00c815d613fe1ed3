#pragma once

// What a walk that drives the program from outside (scripts/walk-program)
// reads of the back office and does as its people would, beside the
// program's own calls: the documents kept of one kind, and a return
// approved as the back office's approver approves it.

#include <optional>

#include "tools/backoffice_sim/core/sim_types.h"

namespace backoffice_sim {

struct SimState;

// GET "__sim/kept/<kind>": {"documents": [...]} as kept ("salesOrder",
// "salesOrderReturn", "purchaseOrder", "requisition", ...; none kept is an
// empty list). POST "__sim/approveReturn?refundOrderID=ID": {"approved":
// true}, or 409 when no return of that id awaits approval. Nothing for any
// other request.
std::optional<SimReply> walkReply(const SimRequest& request, SimState& state);

}  // namespace backoffice_sim
