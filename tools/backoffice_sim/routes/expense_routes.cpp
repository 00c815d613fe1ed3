// Expenses: the categories, the list of a store's kept expenses, one kept
// expense read back, and the create and update of one. An expense is kept
// under the "expenseOrderID" the terminal made for it, so a create sent again
// after a lost answer is answered as the first was and kept once; an update
// replaces the kept body (no lines: voided) and refuses an id it never kept.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

const QString kExpenseKind = QStringLiteral("expense");

SimReply expenseRefused(const QString& message) { return jsonReply({{"status", false}, {"message", message.toStdString()}}); }

// The kept expense of that id (its "ID"), or null.
Json* keptExpenseOf(SimState& state, qint64 id) {
    for (Json& kept : state.documents[kExpenseKind]) {
        if (kept.value("ID", Json()) == Json(id)) return &kept;
    }
    return nullptr;
}

qint64 askedExpenseOrderId(const Json& body) {
    const auto it = body.find("expenseOrderID");
    return it != body.end() && it->is_number_integer() ? it->get<qint64>() : -1;
}

// The categories as kept (the demo store's three unless a test changed them),
// in the keys the terminal reads.
SimReply expenseCategories(const Json&, SimState& state) {
    return jsonReply({{"status", true}, {"data", state.expenseCategories}});
}

// The category a kept expense was booked under: the one whose "accountID"
// its first line carries; -1 when none.
qint64 expenseCategoryOf(const Json& expense, const SimState& state) {
    const Json lines = expense.value("expensesList", Json::array());
    if (!lines.is_array() || lines.empty() || !lines[0].is_object()) return -1;
    const Json account = lines[0].value("accountID", Json());
    for (const Json& category : state.expenseCategories) {
        if (category.value("accountID", Json()) == account) return category.value("categoryID", -1);
    }
    return -1;
}

// The kept expenses of the asked store, booked from "fromDate" to "toDate"
// (their "posDate"), of the asked category or all for "-1", as list rows; a
// voided one is no longer listed.
SimReply expenseOrders(const Json& body, SimState& state) {
    const QString source = valueText(body, "source");
    const QString from = valueText(body, "fromDate");
    const QString to = valueText(body, "toDate");
    const QString category = valueText(body, "categoryID");
    Json rows = Json::array();
    for (const Json& kept : state.documents[kExpenseKind]) {
        if (kept.value("voided", false)) continue;
        if (QStringLiteral("STORE_") + valueText(kept, "sourceID") != source) continue;
        const QString day = valueText(kept, "posDate");
        if (day < from || day > to) continue;
        const qint64 categoryId = expenseCategoryOf(kept, state);
        if (category != u"-1" && QString::number(categoryId) != category) continue;
        const Json lines = kept.value("expensesList", Json::array());
        const Json first = lines.is_array() && !lines.empty() ? lines[0] : Json::object();
        const QString when = valueText(kept, "expenseTimeLocal");
        rows.push_back({{"sourceID", kept.value("sourceID", -1)},
                        {"sourceType", "STORE"},
                        {"sourceName", "Demo Retail"},
                        {"expenseOrderID", kept.value("ID", qint64{-1})},
                        {"invoiceNumber", 1},
                        {"expenseOrderSubID", 1},
                        {"expenseName", first.value("expenseName", "")},
                        {"accountID", kept.value("ID", qint64{-1})},
                        {"accountName", first.value("accountName", "")},
                        {"accountingGroupID", 1},
                        {"accountingGroupName", ""},
                        {"accountingGroupSubID", -1},
                        {"accountingGroupSubName", ""},
                        {"expenseAmount", kept.value("amount", 0.0)},
                        {"orderDate", when.section(QLatin1Char(' '), 0, 0).toStdString()},
                        {"orderTime", when.section(QLatin1Char(' '), 1, 1).toStdString()},
                        {"vendorID", -1},
                        {"vendorName", ""},
                        {"itemCount", lines.is_array() ? static_cast<qint64>(lines.size()) : 0}});
    }
    return jsonReply({{"status", true}, {"data", rows}});
}

// A kept expense's summary (its remark) and lines; an id never kept has
// neither.
SimReply expenseDetail(const Json& body, SimState& state) {
    if (state.expenseDetailRefusal) return expenseRefused(*state.expenseDetailRefusal);
    Json summary = Json::array();
    Json detail = Json::array();
    if (const Json* kept = keptExpenseOf(state, askedExpenseOrderId(body))) {
        summary.push_back({{"expenseOrderID", kept->value("ID", qint64{-1})},
                           {"posDate", kept->value("posDate", "")},
                           {"expenseAmount", kept->value("amount", 0.0)},
                           {"expenseRemarks", kept->value("orderRemarks", "")}});
        for (const Json& line : kept->value("expensesList", Json::array())) {
            if (!line.is_object()) continue;
            detail.push_back({{"expenseOrderSubID", line.value("expenseOrderSubID", -1)},
                              {"expenseName", line.value("expenseName", "")},
                              {"accountID", line.value("accountID", "")},
                              {"accountName", line.value("accountName", "")},
                              {"expenseAmount", line.value("expenseAmount", 0.0)}});
        }
    }
    return jsonReply({{"status", true}, {"orderSummary", summary}, {"orderDetail", detail}});
}

SimReply createExpense(const Json& body, SimState& state) {
    if (state.expenseSaveRefusal) return expenseRefused(*state.expenseSaveRefusal);
    const qint64 id = askedExpenseOrderId(body);
    if (id <= 0) return expenseRefused(QStringLiteral("A new expense needs its expenseOrderID"));
    // Sent again after a lost answer: answered as the first time, kept once.
    if (keptExpenseOf(state, id)) return statusOk("Expense saved");
    Json kept = body;
    kept["ID"] = id;
    state.documents[kExpenseKind].push_back(std::move(kept));
    return statusOk("Expense saved");
}

SimReply updateExpense(const Json& body, SimState& state) {
    if (state.expenseSaveRefusal) return expenseRefused(*state.expenseSaveRefusal);
    const qint64 id = askedExpenseOrderId(body);
    Json* kept = keptExpenseOf(state, id);
    if (!kept) return expenseRefused(QStringLiteral("Expense order not found"));
    Json replaced = body;
    replaced["ID"] = id;
    const Json lines = body.value("expensesList", Json::array());
    const bool voided = lines.is_array() && lines.empty();
    if (voided) replaced["voided"] = true;
    *kept = std::move(replaced);
    return statusOk(voided ? "Expense voided" : "Expense updated");
}

}  // namespace

void registerExpenseRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("GET", m + "fetchExpenseCategory", chainKeyed(expenseCategories));
    table.add("POST", m + "productExpenseOrderInfoApp", chainKeyed(expenseOrders));
    table.add("POST", m + "expenseOrderDetailApp", chainKeyed(expenseDetail));
    table.add("POST", m + "expenseOrderApp", chainKeyed(createExpense));
    table.add("POST", m + "updateExpenseOrder", chainKeyed(updateExpense));
}

}  // namespace backoffice_sim
