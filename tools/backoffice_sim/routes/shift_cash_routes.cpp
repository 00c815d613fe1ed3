// The cash of a shift: the till movements a terminal posts, the shift's
// movements the closing count is compared with, and the last closed shift's
// count the next opening is compared with. Movements are kept per batch id;
// a withdrawal is reported negative, so the values add up to what the drawer
// should hold, the opening float and the shift's cash sales included.

#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// A missing key, a null or a number sent as text counts as 0, so the sums below never stop on an
// incomplete record.
double shiftCashNumber(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The cash paid for the store's orders posted under the batch.
double shiftCashSales(const SimState& state, const QString& batchId) {
    double cash = 0;
    // Every stored order is walked and matched by its own batchID. One whose paymentList is
    // missing or not an array adds nothing.
    for (const auto& [key, stored] : state.orders) {
        if (valueText(stored.body, "batchID") != batchId) continue;
        const auto payments = stored.body.find("paymentList");
        if (payments == stored.body.end() || !payments->is_array()) continue;
        for (const Json& payment : *payments) {
            if (!payment.is_object()) continue;
            // Type and account name are joined so that "cash" in either one is enough, and a
            // payment naming it in both still counts once: type "CASH", account "Cash drawer",
            // amount 50 adds 50.
            const QString mode = valueText(payment, "paymentType").toLower() + valueText(payment, "accountName").toLower();
            if (mode.contains(QStringLiteral("cash"))) cash += shiftCashNumber(payment, "amount");
        }
    }
    return cash;
}

// With a float of 100, cash sales of 250 and a withdrawal of 40 the rows are 100, 250 and -40,
// which add up to 310.
SimReply shiftBatchDetails(int store, const Json& body, SimState& state) {
    // The key must hold the number 1. A missing key or the text "1" is refused.
    if (body.value("nonZeroValues", Json()) != Json(1)) return errorReply(400, QStringLiteral("nonZeroValues must be 1"));
    const QString batchId = valueText(body, "batchID");
    Json rows = Json::array();
    const auto add = [&rows](const char* type, const char* name, double value) {
        if (value != 0) rows.push_back({{"transactionTypeID", type}, {"transactionValue", value}, {"transactionTypeName", name}});
    };
    // The float comes from the store's open shift, so it is left out once the asked batch is no
    // longer the open one. Sales and movements are found by the batch id alone.
    if (const auto open = state.openShifts.find(store); open != state.openShifts.end() &&
                                                        valueText(open->second, "batchID") == batchId) {
        add("TRN_OPENING_BALANCE", "Opening balance", shiftCashNumber(open->second, "batchOpenTenderAmount"));
    }
    add("TRN_CASH_SALES", "Cash sales", shiftCashSales(state, batchId));
    if (const auto moved = state.bankMovements.find(batchId); moved != state.bankMovements.end()) {
        for (const Json& movement : moved->second) {
            // Any type other than TRN_CASH_DRAWN is reported as cash in with the sign it was
            // posted with.
            const bool drawn = valueText(movement, "transactionType") == QStringLiteral("TRN_CASH_DRAWN");
            const double amount = shiftCashNumber(movement, "amount");
            add(drawn ? "TRN_CASH_DRAWN" : "TRN_CASH_IMPREST", drawn ? "Cash out" : "Cash in", drawn ? -amount : amount);
        }
    }
    return jsonReply({{"status", true}, {"message", "OK"}, {"data", std::move(rows)}});
}

// One closed shift is kept per store, so the deviceID has to be present but its value does not
// change the answer.
SimReply shiftLastBatchDetails(int store, const Json& body, SimState& state) {
    if (!body.contains("deviceID")) return errorReply(400, QStringLiteral("deviceID missing"));
    const auto last = state.lastClosedShifts.find(store);
    // A store that has closed no shift yet gets a successful reply with an empty list, not an
    // error.
    if (last == state.lastClosedShifts.end()) return jsonReply({{"status", true}, {"message", "OK"}, {"data", Json::array()}});
    const Json& shift = last->second;
    return jsonReply({{"status", true}, {"message", "OK"},
                      {"data", Json::array({{{"batchCloseTenderAmount", shiftCashNumber(shift, "batchCloseTenderAmount")},
                                             {"batchOpenTenderAmount", shiftCashNumber(shift, "batchOpenTenderAmount")},
                                             {"batchSales", shiftCashNumber(shift, "batchSales")}}})}});
}

SimReply shiftBankTransaction(const Json& body, SimState& state) {
    const QString batchId = valueText(body, "batchID");
    if (batchId.isEmpty()) return errorReply(400, QStringLiteral("batchID missing"));
    // The body is kept whole and its amount and type are read only when shiftBatchDetails is
    // asked. The first movement of a batch creates its list, and the same body posted twice counts
    // twice.
    state.bankMovements[batchId].push_back(body);
    return statusOk("Transaction posted");
}

}  // namespace

void registerShiftCashRoutes(RouteTable& table) {
    table.add("POST", QStringLiteral("v1/merchant/*/fetchLastBatchDetails"), storeKeyed(shiftLastBatchDetails));
    table.add("POST", QStringLiteral("v1/merchant/*/fetchBatchDetails"), storeKeyed(shiftBatchDetails));
    table.add("POST", QStringLiteral("v1/merchant/*/postBankTransaction"), chainKeyed(shiftBankTransaction));
}

}  // namespace backoffice_sim
