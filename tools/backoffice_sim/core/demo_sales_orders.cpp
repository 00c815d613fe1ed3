/*
 * Fills the simulator's document lists with a fixed set of sales orders and the records that
 * follow from them, and lets a pending return be approved later. Small builders make the JSON of
 * lines, payments and unit lists; `order` wraps them, while `fulfil` and `giveBack` append
 * follow-up records tied to the order by its "salesOrderID". `seedDemoSalesOrders` pushes the
 * cases first and then pads with generated orders, so the padding depends on what is already kept.
 * All of this shares `state.documents`, keyed by document kind, where `approveReturn` edits an
 * entry in place.
 */
#include "tools/backoffice_sim/core/demo_sales_orders.h"

#include "tools/backoffice_sim/core/demo_data.h"
#include "tools/backoffice_sim/core/sim_state.h"

namespace backoffice_sim {

namespace {

using namespace demo_sales_orders;

Json line(int subId, const char* name, double ordered, double price, const char* unit = nullptr) {
    Json l = {{"orderSubID", subId},   {"productID", 500 + subId}, {"productName", name},
              {"quantityOrdered", ordered}, {"productActualPrice", price}, {"productValue", ordered * price},
              {"batchVariantID", 0}};
    if (unit) l["displayUnitName"] = unit;
    return l;
}

// `payable` also serves as gross and net bill, and nothing here checks it against the lines or
// payments. The order date is fixed, and the fulfilments, returns and delivery plans of the cases
// are dated after it, so move them together.
Json order(const char* id, Json lines, double payable, Json payments, const char* paymentStatus) {
    return {{"salesOrderID", id},
            {"storeID", DemoData::kRetailStore},
            {"customerName", "Ravi Kumar"},
            {"customerPhone", "9800000001"},
            {"customerID", 41},
            {"payableAmount", payable},
            {"grossBill", payable},
            {"netBill", payable},
            {"paymentStatus", paymentStatus},
            {"posDate", "2026-12-20"},
            {"salesOrderCreationTimeLocal", "2026-12-20 10:30:00"},
            {"productsList", std::move(lines)},
            {"paymentList", std::move(payments)}};
}

Json paid(double amount) { return Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", amount}}}); }

Json units(std::initializer_list<std::pair<int, double>> byLine) {
    Json out = Json::array();
    for (const auto& [subId, quantity] : byLine) out.push_back({{"orderSubID", subId}, {"quantity", quantity}});
    return out;
}

void fulfil(SimState& state, const char* orderId, Json products) {
    auto& kept = state.documents[QStringLiteral("fulfillment")];
    // Taken before the push, so the first record is number 1. It counts the fulfilments of all
    // orders together, which keeps the ids distinct as long as none is removed.
    const std::size_t number = kept.size() + 1;
    kept.push_back({{"ID", number},
                    {"fulfillmentID", "F-DEMO-" + std::to_string(number)},
                    {"fulfilledOrderID", "FO-DEMO-" + std::to_string(number)},
                    {"salesOrderID", orderId},
                    {"fulfillmentTimeLocal", "2026-12-21 09:15:00"},
                    {"productsList", std::move(products)}});
}

// Callers pass positive figures. The totals are negated here while `products` keeps its quantities
// as given, so one chair at 700 is stored as "quantityOrdered" -1 and "payableAmount" -700.
// `approval` and `status` are independent: a return can be APPROVED while its order status is
// still PENDING. The approver fields start null, even for returns seeded as approved.
void giveBack(SimState& state, const char* orderId, const char* refundId, const char* type, const char* approval,
              const char* status, Json products, double quantity, double value) {
    auto& kept = state.documents[QStringLiteral("salesOrderReturn")];
    kept.push_back({{"ID", kept.size() + 1},
                    {"refundOrderID", refundId},
                    {"salesOrderID", orderId},
                    {"fulfillmentID", nullptr},
                    {"deliveryPlanID", nullptr},
                    {"returnType", type},
                    {"quantityOrdered", -quantity},
                    {"grossBill", -value},
                    {"payableAmount", -value},
                    {"salesOrderCreationTimeLocal", "2026-12-22 11:00:00"},
                    {"approvalStatus", approval},
                    {"orderStatus", status},
                    {"approvalUser", nullptr},
                    {"approvalRemarks", nullptr},
                    {"approvalTimeLocal", nullptr},
                    {"products", std::move(products)}});
}

}  // namespace

// A line of bundle `bundle` instance `instance`, its name absent when none.
Json bundleLine(int subId, const char* name, double ordered, double price, int bundle, int instance,
                const char* bundleName) {
    Json l = line(subId, name, ordered, price, "Pc");
    l["bundleID"] = bundle;
    // Lines with the same bundle id and instance belong together: the dates and the almonds both
    // carry 7 and 1.
    l["bundleSubID"] = instance;
    if (bundleName) l["bundleName"] = bundleName;
    l["taxNames"] = "GST 5%";
    // Tax is 5 % of the line value: 2 at 250 gives 25.
    l["totalTaxValue"] = ordered * price * 0.05;
    return l;
}

// Plain orders of this month: one a day back from today, round the days so far.
void seedMonthOrders(SimState& state, int count) {
    auto& orders = state.documents[QStringLiteral("salesOrder")];
    const QDate today = state.now().toLocalTime().date();
    // The day of the month is also the number of days so far, so the remainder below never reaches
    // into the previous month. On the 10th, index 0 is dated today, index 9 the 1st, and index 10
    // today again.
    const int days = today.day();
    for (int i = 0; i < count; ++i) {
        const QDate day = today.addDays(-(i % days));
        const std::string id = QStringLiteral("SO-MONTH-%1").arg(i + 1, 5, 10, QLatin1Char('0')).toStdString();
        // Amounts depend on the index alone, so they repeat on each run: index 1 gives 100 + 37 +
        // 0.5 = 137.50. The line's unit price is that amount divided by its quantity (2 here, so
        // 68.75), which makes the line add up to the payable.
        const double payable = 100 + (i * 37) % 9000 + 0.5 * (i % 2);
        Json o = order("", Json::array({line(1, "Rice 5kg", 1 + i % 4, payable / (1 + i % 4))}), payable, paid(payable),
                       i % 5 == 0 ? "PARTIAL" : "PAID");
        // `order` fills in the same customer and dates for each order, so they are overwritten
        // here along with the empty id.
        o["salesOrderID"] = id;
        o["customerName"] = QStringLiteral("Customer %1").arg(i + 1).toStdString();
        o["customerPhone"] = QStringLiteral("97%1").arg(i + 1, 8, 10, QLatin1Char('0')).toStdString();
        o["customerID"] = 1000 + i;
        o["posDate"] = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        o["salesOrderCreationTimeLocal"] =
            (day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" %1:15:00").arg(9 + i % 10, 2, 10, QLatin1Char('0')))
                .toStdString();
        orders.push_back(std::move(o));
    }
}

// The ids are fixed, so seed a state once: a second run would add the cases again under the same
// ids.
QStringList seedDemoSalesOrders(SimState& state, int upTo) {
    auto& orders = state.documents[QStringLiteral("salesOrder")];

    // 2 Box at 150, 2.5 kg and 0.5: 3 of 5 units fulfilled, 1500 left on credit.
    orders.push_back(order(kPlain,
                           Json::array({line(1, "Basmati Rice", 2.0, 150, "Box"), line(2, "Sugar", 2.5, 40, "Kg"),
                                        line(3, "Tea Dust", 0.5, 200)}),
                           2000, Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 500}},
                                              {{"paymentType", "PAYMENT_CREDIT"}, {"amount", 1500}}}),
                           "PARTIAL"));
    fulfil(state, kPlain, units({{1, 2}, {2, 1}}));

    orders.push_back(order(kReturned, Json::array({line(1, "Notebook", 2, 50)}), 100, paid(100), "PAID"));
    // Both notebooks come back without any fulfilment record, so the whole order is returned from
    // its unfulfilled units.
    giveBack(state, kReturned, "RF-DEMO-1", "UNFULFILLED", "APPROVED", "COMPLETED", units({{1, 2}}), 2, 100);

    Json plans = order(kPlans, Json::array({line(1, "Cement Bag", 6, 400), line(2, "Steel Rod", 4, 250)}), 3400,
                       paid(3400), "PAID");
    plans["deliveryPlanDetails"] = Json::array(
        {{{"deliveryDueDate", "2026-12-24"}, {"productsList", Json::array({{{"orderSubID", 1}, {"plannedQuantity", 3}}})}},
         {{"deliveryDueDate", "2026-12-28"},
          {"productsList", Json::array({{{"orderSubID", 1}, {"plannedQuantity", 3}}, {{"orderSubID", 2}, {"plannedQuantity", 4}}})}},
         {{"deliveryDueDate", "2026-12-31"}, {"productsList", Json::array({{{"orderSubID", 9}, {"plannedQuantity", 1}}})}}});
    orders.push_back(std::move(plans));

    orders.push_back(order(kPending, Json::array({line(1, "Chair", 4, 700)}), 2800, paid(2800), "PAID"));
    // The one seeded return that `approveReturn` can change, as the others start out approved.
    giveBack(state, kPending, "RF-DEMO-2", "UNFULFILLED", "PENDING", "PENDING", units({{1, 1}}), 1, 700);

    orders.push_back(order(kApproved, Json::array({line(1, "Table", 2, 1200)}), 2400, paid(2400), "PAID"));
    giveBack(state, kApproved, "RF-DEMO-3", "UNFULFILLED", "APPROVED", "PENDING", units({{1, 1}}), 1, 1200);

    orders.push_back(order(kInvoiced, Json::array({line(1, "Paint 1L", 5, 300)}), 1500, paid(1500), "PAID"));
    fulfil(state, kInvoiced, units({{1, 2}}));
    state.documents[QStringLiteral("salesOrderInvoice")].push_back(
        {{"invoiceNumber", "INV-DEMO-1"}, {"salesOrderID", kInvoiced}, {"fulfillmentID", nullptr}});

    orders.push_back(order(kSources, Json::array({line(1, "Tiles Box", 6, 900), line(2, "Grout", 3, 120)}), 5760,
                           paid(5760), "PAID"));
    // Two records on different lines leave 4 of the 6 tile boxes and 2 of the 3 grouts
    // unfulfilled.
    fulfil(state, kSources, units({{1, 2}}));
    fulfil(state, kSources, units({{2, 1}}));

    orders.push_back(order(kZero, Json::array({line(1, "Sample", 0, 10), line(2, "Gift", 0, 0)}), 0, Json::array(), "PAID"));

    // A hamper of two lines, a second bundle sent without its name, a plain line.
    orders.push_back(order(kBundles,
                           Json::array({bundleLine(1, "Dates 500g", 2, 250, 7, 1, "Festive Hamper"),
                                        bundleLine(2, "Almonds 200g", 2, 300, 7, 1, "Festive Hamper"),
                                        bundleLine(3, "Soap", 3, 40, 9, 1, nullptr), line(4, "Gift Bag", 1, 20)}),
                           1260, paid(1260), "PAID"));
    // The soap is fulfilled by half, 1.5 of 3, and the other lines in full.
    fulfil(state, kBundles, units({{1, 2}, {2, 2}, {3, 1.5}, {4, 1}}));

    const QStringList cases{kPlain, kReturned, kPlans, kPending, kApproved, kInvoiced, kSources, kZero, kBundles};
    // Orders kept before the call count too: with just the nine cases there, an `upTo` of 20 adds
    // 11. The casts keep the comparison and the subtraction signed.
    if (upTo > static_cast<int>(orders.size())) seedMonthOrders(state, upTo - static_cast<int>(orders.size()));
    return cases;
}

bool approveReturn(SimState& state, const QString& refundOrderId, const QString& approver) {
    for (Json& entry : state.documents[QStringLiteral("salesOrderReturn")]) {
        const Json& id = entry["refundOrderID"];
        if (!id.is_string() || QString::fromStdString(id.get<std::string>()) != refundOrderId) continue;
        const Json& approval = entry["approvalStatus"];
        // The first record with this id decides. If it is not pending the search ends with false,
        // so a repeated approval leaves the first approver and time in place. Letter case and
        // surrounding blanks do not matter.
        if (!approval.is_string() || QString::fromStdString(approval.get<std::string>()).trimmed().toUpper() != "PENDING") {
            return false;
        }
        // "orderStatus" is left alone, so RF-DEMO-2 ends up APPROVED with its order status still
        // PENDING, the state RF-DEMO-3 is seeded in.
        entry["approvalStatus"] = "APPROVED";
        entry["approvalUser"] = approver.toStdString();
        entry["approvalTimeLocal"] = state.now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        return true;
    }
    return false;
}

}  // namespace backoffice_sim
