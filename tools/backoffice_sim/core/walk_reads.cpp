/*
 * Answers two requests a script makes against the simulator's state, one reading and one changing
 * it, and returns an empty optional for the rest.
 */
#include "tools/backoffice_sim/core/walk_reads.h"

#include "tools/backoffice_sim/core/demo_sales_orders.h"
#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"

namespace backoffice_sim {

std::optional<SimReply> walkReply(const SimRequest& request, SimState& state) {
    static const QString kept = QStringLiteral("__sim/kept/");
    // The size test leaves a bare prefix without a kind unanswered.
    if (request.method == "GET" && request.path.startsWith(kept) && request.path.size() > kept.size()) {
        Json list = Json::array();
        // For "__sim/kept/salesOrder" the key is "salesOrder". Using find keeps a lookup of an
        // unknown kind from adding an entry to the state.
        if (const auto found = state.documents.find(request.path.mid(kept.size())); found != state.documents.end()) {
            for (const Json& body : found->second) list.push_back(body);
        }
        return jsonReply({{"documents", std::move(list)}});
    }
    if (request.method == "POST" && request.path == u"__sim/approveReturn") {
        const QString id = request.query.queryItemValue(QStringLiteral("refundOrderID"));
        // The approval happens inside this condition; a missing refundOrderID gets the 409 without
        // approveReturn being called.
        if (id.isEmpty() || !approveReturn(state, id)) {
            return errorReply(409, QStringLiteral("No return awaits approval under that refund order id"));
        }
        return jsonReply({{"approved", true}});
    }
    return std::nullopt;
}

}  // namespace backoffice_sim
