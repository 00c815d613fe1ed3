#include "soak_tables_books.h"

#include <algorithm>
#include <cmath>

#include "soak_books.h"

namespace rodi_soak {

TableLines bookedLines(const zt_core::Json& order) {
    TableLines lines;
    const auto list = order.find("productsList");
    if (list == order.end() || !list->is_array()) return lines;
    for (const auto& line : *list) {
        if (!line.is_object()) continue;
        const auto quantity = static_cast<std::int64_t>(std::llround(line.value("quantity", line.value("qty", 0.0)) * 1000.0));
        if (quantity != 0) lines[line.value("productID", std::int64_t(0))] += quantity;
    }
    return lines;
}

std::string tableLinesText(const TableLines& lines) {
    std::string text;
    for (const auto& [product, quantity] : lines) {
        text += (text.empty() ? "" : " ") + std::to_string(product) + "x" + std::to_string(quantity);
    }
    return text.empty() ? "nothing" : text;
}

// A sitting is billed once: each settlement the till kept is one booking of
// that table with the lines sent to its kitchen; no table is booked more
// often than it was settled (a second till, a retry under a new id); each
// tap of "Print KOT" prints one ticket on each till that prints it (fewer is
// no double: a till that did not hear it prints none); a table the walk
// left with guests is known so at the back office, with the same lines, and
// one it settled is known free.
std::vector<std::string> TableBooks::violations() const {
    std::vector<std::string> found;
    const auto say = [&](int step, const std::string& what, const std::string& till, const std::string& office) {
        found.push_back(violationText(seed, step, what, till, office));
    };
    for (const KotSend& send : sends) {
        // A double on one till is one however many tills print: the
        // sender's own copies and the heard ones are each counted apart.
        const int own = send.printed - send.heard;
        if (send.printed > send.tills || own > 1 || send.heard > send.tills - 1) {
            say(send.step, "a KOT was printed twice for one send",
                "table " + std::to_string(send.table) + ": one send" +
                    (send.tills > 1 ? ", printed by each of " + std::to_string(send.tills) + " tills" : std::string()),
                "kitchen printer: " + std::to_string(send.printed) + " tickets" +
                    (send.heard > 0 || send.tills > 1
                         ? " (" + std::to_string(own) + " naming the table, " + std::to_string(send.heard) + " heard)"
                         : std::string()));
        }
        if (send.printed == 0 && send.dishes) {
            say(send.step, "a KOT send of new dishes printed nothing", "table " + std::to_string(send.table) + ": one send",
                "kitchen printer: no ticket");
        }
    }
    std::map<std::int64_t, int> settlements;
    std::map<std::int64_t, int> lastSettledAt;
    for (const Settled& s : settled) {
        if (s.withdrawn) continue;
        ++settlements[s.table];
        lastSettledAt[s.table] = s.step;
        const auto booked = bookedOrders.find(s.orderId);
        // Not booked at all is the payment books' own finding.
        if (booked == bookedOrders.end()) continue;
        const std::int64_t bookedTable = booked->second.value("tableID", std::int64_t(0));
        if (bookedTable != s.table) {
            say(s.step, "a table's bill was booked for another table", "table " + std::to_string(s.table) + " " + s.orderId,
                "tableID " + std::to_string(bookedTable));
        }
        const TableLines lines = bookedLines(booked->second);
        if (lines != s.lines) {
            say(s.step, "a table's bill was booked with other lines than its kitchen got",
                "table " + std::to_string(s.table) + " " + s.orderId + ": " + tableLinesText(s.lines),
                "booked: " + tableLinesText(lines));
        }
    }
    std::map<std::int64_t, std::vector<std::string>> bookedPerTable;
    for (const auto& [id, order] : bookedOrders) {
        const std::int64_t table = order.value("tableID", std::int64_t(0));
        if (table > 0) bookedPerTable[table].push_back(id);
    }
    for (const auto& [table, orders] : bookedPerTable) {
        const int settledThere = settlements.count(table) ? settlements.at(table) : 0;
        if (static_cast<int>(orders.size()) > settledThere) {
            std::string ids;
            for (const std::string& id : orders) ids += (ids.empty() ? "" : " ") + id;
            say(lastSettledAt.count(table) ? lastSettledAt.at(table) : 0, "a table was billed twice",
                "table " + std::to_string(table) + ": settled " + std::to_string(settledThere) + " times",
                "booked " + std::to_string(orders.size()) + ": " + ids);
        }
    }
    // Per sitting: each booking of a table is the bill of one of its
    // settlements, by the sale's id, so a sitting billed twice shows even
    // when another sitting of the table is still in the outbox.
    for (const auto& [table, orders] : bookedPerTable) {
        const std::int64_t atTable = table;
        for (const std::string& id : orders) {
            const bool ofASitting = std::any_of(settled.begin(), settled.end(), [&](const Settled& s) {
                return !s.withdrawn && s.table == atTable && s.orderId == id;
            });
            if (!ofASitting) {
                say(lastSettledAt.count(table) ? lastSettledAt.at(table) : 0, "a table's booking is the bill of none of its sittings",
                    "table " + std::to_string(table) + ": settled " +
                        std::to_string(settlements.count(table) ? settlements.at(table) : 0) + " times",
                    "booked " + id);
            }
        }
    }
    for (const auto& [table, there] : atOffice) {
        if (there.runningOrders > 1) {
            say(0, "a table runs two orders at the back office", "table " + std::to_string(table) + ": one sitting",
                std::to_string(there.runningOrders) + " running orders");
        }
    }
    std::map<std::int64_t, bool> open;
    for (const LeftOpen& o : leftOpen) {
        open[o.table] = true;
        const auto known = atOffice.find(o.table);
        const AtOffice none{"OPEN", {}};
        const AtOffice& there = known == atOffice.end() ? none : known->second;
        if (there.status == "OPEN") {
            say(o.step, "a table left with guests is free at the back office",
                "table " + std::to_string(o.table) + ": " + tableLinesText(o.lines), "status OPEN");
        } else if (there.lines != o.lines) {
            say(o.step, "a table left with guests has other lines at the back office",
                "table " + std::to_string(o.table) + ": " + tableLinesText(o.lines),
                there.status + ": " + tableLinesText(there.lines));
        }
    }
    for (const auto& [table, step] : lastSettledAt) {
        const auto known = atOffice.find(table);
        if (!open.count(table) && known != atOffice.end() && known->second.status != "OPEN") {
            say(step, "a settled table is still taken at the back office", "table " + std::to_string(table) + ": settled",
                known->second.status + ": " + tableLinesText(known->second.lines));
        }
    }
    return found;
}

}  // namespace rodi_soak
