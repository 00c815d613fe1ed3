/*
 * Compares what the till took into customers' accounts with what the back office booked and what
 * unsynced outbox tasks still hold, and returns one text for each mismatch. Settlements are
 * matched one by one on their orders and amount, while top-ups are only counted per customer and
 * amount. JSON amounts are decimals and are turned into whole minor units before any comparison.
 * Two further checks read the booked sales: online orders billed more than once, and credit sales
 * paid into beyond their credit part.
 */
#include <cmath>

#include "soak_books.h"

namespace rodi_soak {

namespace {

// Rounds instead of truncating: 4.35 * 100.0 comes out just under 435 in binary, and a plain cast
// would give 434.
std::int64_t minorOf(double amount) { return static_cast<std::int64_t>(std::llround(amount * 100.0)); }

std::vector<std::string> textList(const zt_core::Json& list) {
    std::vector<std::string> texts;
    if (!list.is_array()) return texts;
    for (const auto& item : list) {
        if (item.is_string()) texts.push_back(item.get<std::string>());
    }
    return texts;
}

// A missing or non-numeric amount reads as 0, so such a body can only match a payment whose total
// is 0.
std::int64_t amountPaid(const zt_core::Json& request) {
    const auto paid = request.find("totalAmountPaid");
    return paid != request.end() && paid->is_number() ? minorOf(paid->get<double>()) : 0;
}

// The till's side of a violation, for example "settlement of C1 total 5000 PAYMENT_CASH=5000 given
// back".
std::string accountText(const AccountTaken& t) {
    std::string text = t.kind == AccountTaken::Kind::settlement ? "settlement of" : "top-up of customer";
    if (t.kind == AccountTaken::Kind::settlement) {
        for (const std::string& id : t.orderIds) text += " " + id;
    } else {
        text += " " + std::to_string(t.customerId);
    }
    text += " total " + std::to_string(t.total());
    for (const auto& [tender, amount] : t.tenders) text += " " + tender + "=" + std::to_string(amount);
    if (t.withdrawn) text += " given back";
    return text;
}

// A settlement's body, booked or kept, is this payment's when it pays the
// same amount into the same orders.
bool settles(const zt_core::Json& request, const AccountTaken& t) {
    // Order ids must agree in sequence as well as content. The tender is left out on purpose of
    // the match: a settlement booked under another tender is still claimed here, and shows up in
    // the tender totals instead.
    return request.is_object() && textList(request.value("orderIDArray", zt_core::Json::array())) == t.orderIds &&
           amountPaid(request) == t.total();
}

const zt_core::Json& requestOf(const KeptTask& task) {
    // Static because a reference to it is returned and must outlive the call.
    static const zt_core::Json none = zt_core::Json::object();
    const auto request = task.payload.find("request");
    return request != task.payload.end() && request->is_object() ? *request : none;
}

}  // namespace

std::int64_t AccountTaken::total() const {
    std::int64_t sum = 0;
    for (const auto& [tender, amount] : tenders) sum += amount;
    return sum;
}

// A settlement or a top-up paid at the counter is applied on the back office
// once, or kept in the outbox once, never both; one given back is neither.
// The settlements' tenders add up on both sides to the cent, no credit sale
// has more paid into it than it left due, and no customer is credited a
// top-up the till took no payment for.
std::vector<std::string> Books::accountViolations() const {
    std::vector<std::string> found;
    const auto add = [&](int step, const std::string& what, const std::string& till, const std::string& office) {
        found.push_back(violationText(seed, step, what, till, office));
    };
    std::map<std::string, std::int64_t> tillTenders, officeTenders;
    // Top-ups by customer and amount: how many the till took, the back office
    // credited and the outbox keeps.
    struct Count {
        // step keeps the latest matching top-up's step, and stays 0 when the till took none.
        int taken = 0, booked = 0, kept = 0, step = 0;
    };
    // Any of the three sources can create an entry, so a credit without a payment is judged too.
    // If customer 2 pays 50000 and customer 3 is credited, {2, 50000} has taken 1, booked 0 and
    // {3, 50000} has taken 0, booked 1: both are reported.
    std::map<std::pair<std::int64_t, std::int64_t>, Count> topUps;
    for (const auto& [customer, amounts] : accountsBooked.topUps) {
        for (std::int64_t amount : amounts) ++topUps[{customer, amount}].booked;
    }
    for (const KeptTask& task : tasks) {
        if (task.synced || task.taskType != "add_balance") continue;
        ++topUps[{task.payload.value("customerId", std::int64_t(0)), amountPaid(requestOf(task))}].kept;
    }
    // One flag per booked settlement: a payment claims the bodies it matches, and those left
    // unclaimed are reported after the loop.
    std::vector<bool> matched(accountsBooked.settlements.size(), false);
    for (const AccountTaken& t : accountsTaken) {
        if (t.kind == AccountTaken::Kind::topUp) {
            // Not counted as taken, so a credit or a queued task left for it exceeds the count and
            // is reported below.
            if (t.withdrawn) continue;
            Count& count = topUps[{t.customerId, t.total()}];
            ++count.taken;
            count.step = t.step;
            continue;
        }
        int booked = 0, kept = 0;
        // Runs on after a match, since a second equal body is how a double booking is seen.
        for (std::size_t i = 0; i < accountsBooked.settlements.size(); ++i) {
            if (matched[i] || !settles(accountsBooked.settlements[i], t)) continue;
            matched[i] = true;
            ++booked;
            // The body stays claimed, so it isn't reported again as unpaid, but its tenders stay
            // out of the totals as they do on the till's side.
            if (t.withdrawn) continue;
            for (const auto& payment : accountsBooked.settlements[i].value("paymentList", zt_core::Json::array())) {
                officeTenders[payment.value("paymentType", std::string())] += minorOf(payment.value("amount", 0.0));
            }
        }
        for (const KeptTask& task : tasks) {
            if (!task.synced && task.taskType == "credit_settlement" && settles(requestOf(task), t)) ++kept;
        }
        const std::string office = std::to_string(booked) + " booked, " + std::to_string(kept) + " kept";
        if (t.withdrawn) {
            if (booked + kept > 0) add(t.step, "a settlement given back was booked or is still kept", accountText(t), office);
            continue;
        }
        // Only what is booked adds to the back office's totals.
        if (booked == 1) {
            for (const auto& [tender, amount] : t.tenders) tillTenders[tender] += amount;
        }
        if (booked + kept == 0) add(t.step, "a settlement paid was neither booked nor kept", accountText(t), office);
        if (booked > 1) add(t.step, "a settlement was booked twice", accountText(t), office);
        if (kept > 1) add(t.step, "a settlement paid is queued twice", accountText(t), office);
        if (booked == 1 && kept > 0) add(t.step, "a booked settlement is still queued", accountText(t), office);
    }
    for (std::size_t i = 0; i < matched.size(); ++i) {
        if (!matched[i]) {
            add(0, "a settlement was booked that the till took no payment for", "no payment",
                accountsBooked.settlements[i].dump());
        }
    }
    for (const auto& [tender, amount] : officeTenders) {
        // A tender the till never took reads as 0 here: 5000 paid in cash but booked as UPI
        // compares 0 with 5000.
        if (tillTenders[tender] != amount) {
            add(0, "the settlements' tender total differs", tender + " " + std::to_string(tillTenders[tender]),
                tender + " " + std::to_string(amount));
        }
    }
    for (const auto& [key, count] : topUps) {
        const std::string till = "top-up of customer " + std::to_string(key.first) + " total " + std::to_string(key.second) +
                                 " taken " + std::to_string(count.taken) + " times";
        const std::string office = "credited " + std::to_string(count.booked) + ", kept " + std::to_string(count.kept);
        // At most one text per customer and amount, excess credit first. With taken 1, booked 1,
        // kept 1 the first two tests fail and 2 > 1 reports the queued one.
        if (count.booked > count.taken) add(count.step, "a top-up was credited more often than it was paid", till, office);
        else if (count.booked + count.kept < count.taken) add(count.step, "a top-up paid was neither credited nor kept", till, office);
        else if (count.booked + count.kept > count.taken) add(count.step, "a credited top-up is still queued", till, office);
    }
    // An online order is billed at most once: one booked sale under its number.
    std::map<std::string, std::vector<std::string>> billedOnline;
    for (const auto& [id, body] : bookedOrders) {
        const auto online = body.find("PINumber");
        // Sales with a null or empty number are passed over; otherwise those with empty numbers
        // would group as one order billed repeatedly.
        if (online != body.end() && online->is_string() && !online->get<std::string>().empty()) {
            billedOnline[online->get<std::string>()].push_back(id);
        }
    }
    for (const auto& [online, sales] : billedOnline) {
        if (sales.size() < 2) continue;
        std::string ids;
        for (const std::string& id : sales) ids += (ids.empty() ? "" : ", ") + id;
        add(0, "an online order was billed twice", "online order " + online, "booked as " + ids);
    }
    // What each credit sale had due, as booked: never paid into beyond it.
    for (const auto& [order, settled] : accountsBooked.settledInto) {
        // Stays 0 when the order isn't booked, so any positive amount paid into it is reported.
        std::int64_t credit = 0;
        if (const auto booked = bookedOrders.find(order); booked != bookedOrders.end()) {
            for (const auto& payment : booked->second.value("paymentList", zt_core::Json::array())) {
                if (payment.value("paymentType", std::string()) == "PAYMENT_CREDIT") credit += minorOf(payment.value("amount", 0.0));
            }
        }
        if (settled > credit) {
            add(0, "a credit sale was paid into beyond what it left due", order + " on credit " + std::to_string(credit),
                "settled " + std::to_string(settled));
        }
    }
    return found;
}

}  // namespace rodi_soak
