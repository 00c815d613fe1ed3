/*
 * Builds a store's tables and running orders from the frames given to apply, which picks a handler
 * by event name. Orders sit in one vector and name their table only through the tableID in their
 * summary, while states, start times, merges and splits are kept in maps by table id. The handlers
 * read frames through small helpers that accept missing members and ids sent as number or text. A
 * ticket creates its order, so voids, updates and splits change nothing until one has come.
 * tableDetails and deviceConnection assemble their answers from this state without altering it.
 */
#include "tools/backoffice_sim/core/dining_ledger.h"

#include <algorithm>
#include <limits>

#include "tools/backoffice_sim/core/dining_frames.h"
#include "zt_core/json/json_parse.h"

namespace backoffice_sim {

using zt_core::Json;

namespace {

// A member that is absent and one that is null both give the fallback, as does a value that is no
// object, so callers can nest calls to try a second name. The result is a copy: changing it does
// not change the frame or the order it was read from.
Json ledgerMember(const Json& object, const char* key, Json fallback = nullptr) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? fallback : *it;
}

// An id sent as a number or as its text; -1 when it is neither.
qint64 ledgerId(const Json& value) {
    // 12, 12.0 and " 12 " all give 12, whereas the text "12.0" gives -1 because the text must be a
    // whole number. Callers test for > 0 or < 0 to tell a usable id from a missing one.
    if (value.is_number_integer()) return value.get<qint64>();
    if (value.is_number()) return static_cast<qint64>(value.get<double>());
    if (value.is_string()) {
        bool ok = false;
        const qint64 id = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? id : -1;
    }
    return -1;
}

// Text that is not a number counts as 0, as do null and every other type, so amounts can be added
// without a check first.
double ledgerNumber(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return QString::fromStdString(value.get<std::string>()).toDouble();
    return 0;
}

// A number becomes its JSON text, so an order id sent as 42 and one sent as "42" are the same
// order. Null gives empty text, not "null".
QString ledgerText(const Json& value) {
    if (value.is_null()) return {};
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
}

// A line is identified within its order by ticket number and sub id together. Both go through
// ledgerId, so a line that holds "3" still matches a void that sends 3.
bool sameLine(const Json& line, qint64 kotNumber, qint64 subId) {
    return ledgerId(ledgerMember(line, "kotNumber")) == kotNumber && ledgerId(ledgerMember(line, "kotSubID")) == subId;
}

// The stamp a ticket key ends with ("kot_<order>_<number>_<stamp>").
qint64 ticketKeyStamp(const QString& key) {
    // "kot_7_3_1000" gives 1000. A key whose last part is no number gets the largest value, so it
    // loses its number to any key with a readable smaller stamp.
    bool ok = false;
    const qint64 stamp = key.section(QLatin1Char('_'), -1).toLongLong(&ok);
    return ok ? stamp : std::numeric_limits<qint64>::max();
}

// Of two tickets that drew one number the earlier key keeps it, on equal
// stamps the smaller key: the rule every terminal of the store applies.
bool keyKeepsTicketNumber(const QString& key, const QString& otherKey) {
    // With "kot_7_3_1000" against "kot_7_3_1005" the first keeps number 3. Two identical keys give
    // false either way round, which is why settleNumber deals with equal keys before it asks.
    const qint64 a = ticketKeyStamp(key);
    const qint64 b = ticketKeyStamp(otherKey);
    return a != b ? a < b : key < otherKey;
}

}  // namespace

qint64 DiningLedger::tableOf(const Json& summary) { return ledgerId(ledgerMember(summary, "tableID", -1)); }

// The pointer leads into orders_ and holds only until an order is added or removed. Null means
// that no ticket or split has made an order with this id.
DiningLedger::Order* DiningLedger::orderOf(const QString& orderId) {
    const auto it = std::find_if(orders_.begin(), orders_.end(), [&orderId](const Order& o) { return o.orderId == orderId; });
    return it == orders_.end() ? nullptr : &*it;
}

QString DiningLedger::tableStatus(qint64 tableId) const {
    const auto it = tableStatus_.find(tableId);
    return it == tableStatus_.end() ? QStringLiteral("OPEN") : it->second;
}

void DiningLedger::apply(const Json& frame) {
    const QString name = DiningFrames::eventName(frame);
    // A frame without payload is handled as one with an empty object, while a payload of another
    // type is dropped. An event name that none of the branches below knows leaves the ledger as it
    // was.
    const Json payload = ledgerMember(frame, "payload", Json::object());
    if (!payload.is_object()) return;
    if (name == u"KOT_PRINT" || name == u"TAKE_AWAY_AND_QSR_ORDER") {
        storeTicket(payload, DiningFrames::key(frame));
    } else if (name == u"KOT_VOID") {
        storeVoid(payload);
    } else if (name == u"BILL_PRINT") {
        storeBill(payload);
    } else if (name == u"UPDATE_ORDER") {
        storeUpdate(payload);
    } else if (name == u"OPEN_TABLE") {
        emptyTables(ledgerMember(payload, "tableIDs", Json::array()));
    } else if (name == u"RESERVE_TABLE") {
        // Either spelling of the member is accepted, "tableId" first. If both are missing the id
        // is -1 and the reservation is ignored.
        const qint64 table = ledgerId(ledgerMember(payload, "tableId", ledgerMember(payload, "tableID")));
        // A reservation never takes a table with a running order back.
        if (table > 0 && tableStatus(table) == u"OPEN") {
            tableStatus_[table] = ledgerText(ledgerMember(payload, "currentTableStatus", "OCCUPIED"));
            startTimes_[table] = ledgerText(ledgerMember(payload, "orderStartTime", ""));
        }
    } else if (name == u"RE_OPEN_TABLE") {
        const qint64 table = ledgerId(ledgerMember(payload, "tableID"));
        if (table <= 0) return;
        tableStatus_[table] = QStringLiteral("ORDER_RUNNING");
        // The table's state and the orderStatus of its orders are separate copies of the same
        // fact, so both are set back. After a bill split several orders can share the table, hence
        // no stop at the first.
        for (Order& o : orders_) {
            if (tableOf(o.summary) == table) o.summary["orderStatus"] = "ORDER_RUNNING";
        }
    } else if (name == u"CHANGE_TABLE") {
        moveTable(ledgerId(ledgerMember(payload, "currentTableID")), ledgerId(ledgerMember(payload, "newTableID")));
    } else if (name == u"COMPLETE_ORDER") {
        // A split bill is completed by its own id, which goes before the id of the order it came
        // from; otherwise paying one part would remove the source. Only the order goes here: the
        // table keeps its state until OPEN_TABLE.
        QString id = ledgerText(ledgerMember(payload, "splitOrderID", ""));
        if (id.isEmpty()) id = ledgerText(ledgerMember(payload, "orderID", ""));
        std::erase_if(orders_, [&id](const Order& o) { return o.orderId == id; });
    } else if (name == u"KOT_PREPARED" || name == u"KOT_DELIVERED") {
        Order* order = orderOf(ledgerText(ledgerMember(payload, "orderID", "")));
        if (!order) return;
        const qint64 kot = ledgerId(ledgerMember(payload, "kotNumber"));
        const char* status = name == u"KOT_PREPARED" ? "PREPARED" : "DELIVERED";
        // Only the sub ids listed change state, so one ticket can hold prepared and unprepared
        // lines side by side. The kotStatus of the ticket itself stays as it was.
        for (const Json& sub : ledgerMember(payload, "kotSubIDs", Json::array())) {
            for (Json& line : order->lines) {
                if (sameLine(line, kot, ledgerId(sub))) line["itemStatus"] = status;
            }
        }
    } else if (name == u"MERGE_TABLE") {
        mergeTables(ledgerId(ledgerMember(payload, "tableID")), ledgerMember(payload, "mergeTableIDs", Json::array()));
    } else if (name == u"SPLIT_TABLE") {
        splitTable(ledgerId(ledgerMember(payload, "tableID")), ledgerMember(payload, "splitTables", Json::array()));
    } else if (name == u"SPLIT_ORDER") {
        storeSplitOrder(payload);
    }
}

void DiningLedger::mergeTables(qint64 parent, const Json& tableIds) {
    if (parent <= 0 || !tableIds.is_array()) return;
    std::vector<qint64>& children = merges_[parent];
    for (const Json& value : tableIds) {
        const qint64 id = ledgerId(value);
        // The parent itself and tables already in the list are passed over, so a merge frame heard
        // twice does not count a table's seats twice in tableRows.
        if (id > 0 && id != parent && std::find(children.begin(), children.end(), id) == children.end()) {
            children.push_back(id);
        }
    }
}

void DiningLedger::splitTable(qint64 parent, const Json& parts) {
    if (parent <= 0 || !parts.is_array()) return;
    std::vector<SplitPart>& made = splits_[parent];
    for (const Json& part : parts) {
        const qint64 id = ledgerId(ledgerMember(part, "tableID", ledgerMember(part, "tableId")));
        // Parts are known by table id, and the first name and capacity heard for an id stay. A
        // second frame with the same part would otherwise take its seats from the parent again.
        const bool known = std::any_of(made.begin(), made.end(), [id](const SplitPart& p) { return p.tableId == id; });
        if (id <= 0 || known) continue;
        made.push_back({id, ledgerText(ledgerMember(part, "tableName", "")),
                        std::max<qint64>(0, ledgerId(ledgerMember(part, "capacity", 0)))});
    }
}

void DiningLedger::storeTicket(const Json& payload, const QString& key) {
    // The ticket number comes from the key, not from the payload. A key that names no ticket gives
    // -1, and the frame is then dropped before any order is created.
    qint64 number = DiningFrames::ticketNumberOfKey(key);
    const Json summary = ledgerMember(payload, "orderSummary", Json::object());
    const QString orderId = ledgerText(ledgerMember(summary, "orderID", ""));
    if (number < 0 || orderId.isEmpty()) return;
    const Json tableId = ledgerMember(payload, "tableID", ledgerMember(summary, "tableID", -1));
    Order* order = orderOf(orderId);
    if (!order) {
        orders_.push_back({orderId, summary, {}, {}, {}, {}});
        // Taken after push_back, since growing the vector can move every order in it.
        order = &orders_.back();
    } else {
        // A later ticket updates the summary member by member: what it does not send keeps its
        // earlier value.
        for (const auto& [k, v] : summary.items()) order->summary[k] = v;
    }
    // Set after the merge, because the payload's own tableID goes before the one inside the
    // summary that was just copied in.
    order->summary["tableID"] = tableId;
    // Must run before the ticket is stored, as it looks for the number among the tickets held and
    // may renumber one of them. A repeated ticket returns below, so its lines are not added twice,
    // though its summary has been merged by then.
    const qint64 settled = settleNumber(*order, number, key);
    if (settled < 0) return;  // a ticket heard again
    number = settled;
    // When the newcomer takes the number from a held ticket, this replaces the old key, which
    // settleNumber has already filed under the moved number.
    order->ticketKeys[number] = key;
    Json kot = Json::object();
    kot["ID"] = number;
    kot["kotNumber"] = number;
    kot["orderID"] = orderId.toStdString();
    kot["tableID"] = tableId;
    kot["kotStatus"] = "PREPARING";
    kot["printerID"] = nullptr;
    kot["printerName"] = nullptr;
    // Stays "PENDING" until ticketHeardElsewhere or allTicketsHeardElsewhere marks it as printed.
    kot["printStatus"] = "PENDING";
    kot["createdBy"] = ledgerMember(summary, "billingUserName", "");
    kot["creationTimeLocal"] = ledgerMember(summary, "creationTimeLocal", "");
    kot["creationTimeUTC"] = ledgerMember(summary, "creationTimeUTC", "");
    kot["bundleSummary"] = ledgerMember(payload, "bundleSummary", "[]");
    kot["printKotReceipt"] = ledgerMember(payload, "printKotReceipt", false);
    order->tickets.push_back(std::move(kot));
    // Each line is taken by value because it is completed here before it is stored. The settled
    // number replaces any kotNumber the terminal sent, so that voids and state changes find the
    // line under the same number as its ticket.
    for (Json line : ledgerMember(payload, "productsList", Json::array())) {
        if (!line.is_object()) continue;
        line["orderID"] = orderId.toStdString();
        line["splitOrderID"] = "";
        line["kotNumber"] = number;
        line["tableID"] = tableId;
        if (!line.contains("voidQty") || line["voidQty"].is_null()) line["voidQty"] = 0;
        order->lines.push_back(std::move(line));
    }
    // An order without a table has tableID -1 and leaves the table states alone.
    const qint64 table = ledgerId(tableId);
    if (table > 0) tableStatus_[table] = QStringLiteral("ORDER_RUNNING");
}

void DiningLedger::ticketHeardElsewhere(const QString& key) {
    for (Order& o : orders_) {
        // The ticket is looked up by its recorded key and marked by the number filed with it. The
        // number written in the key would not do, since settleNumber may have moved the ticket to
        // another one.
        for (const auto& [number, ticketKey] : o.ticketKeys) {
            if (ticketKey != key) continue;
            for (Json& t : o.tickets) {
                if (ledgerId(ledgerMember(t, "kotNumber")) == number) t["printStatus"] = "PRINTED";
            }
        }
    }
}

void DiningLedger::allTicketsHeardElsewhere() {
    for (Order& o : orders_) {
        for (Json& t : o.tickets) t["printStatus"] = "PRINTED";
    }
}

qint64 DiningLedger::settleNumber(Order& order, qint64 number, const QString& key) {
    // Makes a test for one ticket number. It works for tickets, lines and voids alike, because all
    // three carry kotNumber.
    const auto numbered = [](qint64 n) {
        return [n](const Json& item) { return ledgerId(ledgerMember(item, "kotNumber")) == n; };
    };
    if (std::none_of(order.tickets.begin(), order.tickets.end(), numbered(number))) return number;
    const QString heldKey = order.ticketKeys.count(number) ? order.ticketKeys[number] : QString();
    // The same key means the same ticket heard again. A held ticket without a recorded key, such
    // as one copied by a bill split, cannot be compared, so it stays and the newcomer is taken as
    // already held.
    if (heldKey.isEmpty() || heldKey == key) return -1;
    // Say tickets 3 and 4 are held, 3 under stamp 1005, and another ticket 3 arrives. With stamp
    // 1010 it loses and is stored as 5. With stamp 1000 it keeps 3, and the held ticket moves to 5
    // with its lines and voids.
    qint64 highest = number;
    for (const Json& t : order.tickets) highest = std::max(highest, ledgerId(ledgerMember(t, "kotNumber")));
    if (!keyKeepsTicketNumber(key, heldKey)) return highest + 1;
    // The held ticket was the later one: it moves, with its lines and voids.
    const qint64 moved = highest + 1;
    for (std::vector<Json>* items : {&order.tickets, &order.lines, &order.voids}) {
        for (Json& item : *items) {
            if (!numbered(number)(item)) continue;
            item["kotNumber"] = moved;
            // A ticket carries its number both as ID and as kotNumber, and the two have to stay
            // equal.
            if (item.contains("ID")) item["ID"] = moved;
        }
    }
    order.ticketKeys[moved] = heldKey;
    return number;
}

void DiningLedger::storeVoid(const Json& payload) {
    Order* order = orderOf(ledgerText(ledgerMember(payload, "orderID", "")));
    if (!order) return;
    const qint64 kot = ledgerId(ledgerMember(payload, "kotNumber"));
    for (const Json& product : ledgerMember(payload, "productsList", Json::array())) {
        const qint64 sub = ledgerId(ledgerMember(product, "kotSubID"));
        // A product with no matching line or without a positive quantity is skipped, and the rest
        // of the frame still counts. Voids of one line add up: 1 and then 2 leave voidQty at 3,
        // with two entries in the void list.
        const double qty = ledgerNumber(ledgerMember(product, "qty", 0));
        const auto line = std::find_if(order->lines.begin(), order->lines.end(),
                                       [kot, sub](const Json& l) { return sameLine(l, kot, sub); });
        if (line == order->lines.end() || qty <= 0) continue;
        (*line)["voidQty"] = ledgerNumber(ledgerMember(*line, "voidQty", 0)) + qty;
        Json item = Json::object();
        item["orderID"] = order->orderId.toStdString();
        item["kotNumber"] = kot;
        item["tableID"] = ledgerText(ledgerMember(payload, "tableID", ""));
        item["kotSubID"] = sub;
        // The product id comes from the void, else from the line it voids. If neither has one, 0
        // is stored instead of the helper's -1.
        const qint64 productId = ledgerId(ledgerMember(product, "productID", ledgerMember(*line, "productID")));
        item["productID"] = productId < 0 ? 0 : productId;
        item["qty"] = qty;
        item["voidBy"] = nullptr;
        item["voidTimeLocal"] = nullptr;
        order->voids.push_back(std::move(item));
    }
}

void DiningLedger::storeBill(const Json& payload) {
    Order* order = orderOf(ledgerText(ledgerMember(payload, "orderID", "")));
    if (order) {
        // Only these members go from the bill into the summary; one that the bill does not contain
        // keeps its value from the tickets.
        for (const char* key : {"orderRefID", "customerDetails", "billingUserId", "billingUserName", "paxSize", "subTotal",
                                "taxAmount", "discountAmount", "totalAmount", "chargesDetails", "discountDetails"}) {
            if (payload.contains(key)) order->summary[key] = payload[key];
        }
        order->summary["orderStatus"] = "BILL_PRINTED";
    }
    // The table is marked from the payload, so it shows as billed even when the order is not known
    // here.
    const qint64 table = ledgerId(ledgerMember(payload, "tableID"));
    if (table > 0) tableStatus_[table] = QStringLiteral("BILL_PRINTED");
}

void DiningLedger::storeUpdate(const Json& payload) {
    Order* order = orderOf(ledgerText(ledgerMember(payload, "orderID", "")));
    if (!order) return;
    const Json summary = ledgerMember(payload, "orderSummary", Json::object());
    if (summary.is_object()) {
        for (const auto& [k, v] : summary.items()) order->summary[k] = v;
    }
    for (const Json& item : ledgerMember(payload, "orderItems", Json::array())) {
        const qint64 kot = ledgerId(ledgerMember(item, "kotNumber"));
        const qint64 sub = ledgerId(ledgerMember(item, "kotSubID"));
        for (Json& line : order->lines) {
            // Of an updated item only the price is taken over. Quantity, state and voids of the
            // line stay as the tickets and later events left them.
            if (sameLine(line, kot, sub) && item.contains("price")) line["price"] = item["price"];
        }
    }
}

void DiningLedger::storeSplitOrder(const Json& payload) {
    const QString sourceId = ledgerText(ledgerMember(payload, "orderID", ""));
    if (!orderOf(sourceId)) return;
    // Amounts arrive as an object or as its JSON text, under names that differ from the summary's.
    // With subtotal 100, totalTax 5 and total 105 the summary gets subTotal 100, taxAmount 5,
    // discountAmount 0 and totalAmount 105. If there is no object to read, the summary keeps the
    // amounts it has.
    const auto amountsInto = [](Json& summary, const Json& detail) {
        const Json text = ledgerMember(detail, "splitDetails");
        const Json amounts = text.is_string() ? zt_core::parseJsonText(text.get<std::string>()) : text;
        if (!amounts.is_object()) return;
        summary["subTotal"] = ledgerNumber(ledgerMember(amounts, "subtotal", 0));
        summary["taxAmount"] = ledgerNumber(ledgerMember(amounts, "totalTax", 0));
        summary["discountAmount"] = ledgerNumber(ledgerMember(amounts, "totalDiscount", 0));
        summary["totalAmount"] = ledgerNumber(ledgerMember(amounts, "total", 0));
        for (const char* key : {"discountDetails", "chargesDetails"}) {
            if (amounts.contains(key) && !amounts[key].is_null()) summary[key] = amounts[key];
        }
    };
    // New orders wait here until all details are done, so orders_ does not grow while source and
    // the iterators into its lines are in use.
    std::vector<Order> made;
    for (const Json& detail : ledgerMember(payload, "splitOrderDetails", Json::array())) {
        Order* source = orderOf(sourceId);  // the vector may have grown
        const QString targetId = ledgerText(ledgerMember(detail, "splitOrderID", ""));
        if (targetId.isEmpty()) continue;
        // The source can be listed among its own parts. It then only gets its new amounts, since
        // its lines are those the other parts do not take.
        if (targetId == sourceId) {
            amountsInto(source->summary, detail);
            continue;
        }
        if (orderOf(targetId)) continue;  // heard again
        // Starts from a copy of the source's summary, so the new order has the same tableID and
        // customer data. The ids, state and amounts are then overwritten.
        Order target{targetId, source->summary, {}, {}, {}, {}};
        target.summary["orderID"] = targetId.toStdString();
        target.summary["orderRefID"] = ledgerMember(detail, "splitOrderRefID", "");
        target.summary["parentOrderID"] = sourceId.toStdString();
        target.summary["orderStatus"] = "BILL_PRINTED";
        amountsInto(target.summary, detail);
        for (const Json& item : ledgerMember(detail, "productsList", Json::array())) {
            const qint64 kot = ledgerId(ledgerMember(item, "kotNumber"));
            const qint64 sub = ledgerId(ledgerMember(item, "kotSubID"));
            const auto line = std::find_if(source->lines.begin(), source->lines.end(),
                                           [kot, sub](const Json& l) { return sameLine(l, kot, sub); });
            if (line == source->lines.end()) continue;
            // Copied before the erase below, which makes the iterator invalid.
            Json moved = *line;
            moved["orderID"] = targetId.toStdString();
            target.lines.push_back(std::move(moved));
            source->lines.erase(line);
            // One copy of a ticket is enough however many of its lines move: lines of tickets 3, 3
            // and 4 bring copies of 3 and 4. The original stays with the source for now, as a
            // later part may need it too.
            const bool copied = std::any_of(target.tickets.begin(), target.tickets.end(),
                                            [kot](const Json& t) { return ledgerId(ledgerMember(t, "kotNumber")) == kot; });
            const auto ticket = std::find_if(source->tickets.begin(), source->tickets.end(),
                                             [kot](const Json& t) { return ledgerId(ledgerMember(t, "kotNumber")) == kot; });
            if (!copied && ticket != source->tickets.end()) {
                Json copy = *ticket;
                copy["orderID"] = targetId.toStdString();
                target.tickets.push_back(std::move(copy));
            }
        }
        made.push_back(std::move(target));
    }
    // Runs after the last part. If all lines of ticket 4 have moved, the source loses ticket 4; a
    // ticket with even one line left stays.
    Order* source = orderOf(sourceId);
    // Tickets of the source left without lines go with the split.
    std::erase_if(source->tickets, [source](const Json& t) {
        const qint64 kot = ledgerId(ledgerMember(t, "kotNumber"));
        return std::none_of(source->lines.begin(), source->lines.end(),
                            [kot](const Json& l) { return ledgerId(ledgerMember(l, "kotNumber")) == kot; });
    });
    source->summary["orderStatus"] = "BILL_PRINTED";
    // Read before the new orders are appended, because that can move the vector's contents and
    // leave source pointing nowhere.
    const qint64 table = tableOf(source->summary);
    for (Order& o : made) orders_.push_back(std::move(o));
    if (table > 0) tableStatus_[table] = QStringLiteral("BILL_PRINTED");
}

void DiningLedger::emptyTables(const Json& tableIds) {
    if (!tableIds.is_array()) return;
    for (const Json& value : tableIds) {
        const qint64 table = ledgerId(value);
        if (table <= 0) continue;
        tableStatus_[table] = QStringLiteral("OPEN");
        startTimes_.erase(table);
        // Removes every order on the table, including the parts of a split bill.
        std::erase_if(orders_, [table](const Order& o) { return tableOf(o.summary) == table; });
        // An emptied table made by a split goes back into its parent;
        // any other emptied table's merge is undone.
        bool splitOff = false;
        for (auto& [parent, made] : splits_) {
            // A part is filed under its parent, so all parents are searched, and a list that got
            // shorter shows that this table was split off. With the part gone, tableRows no longer
            // takes its capacity from the parent's seats.
            const auto before = made.size();
            std::erase_if(made, [table](const SplitPart& p) { return p.tableId == table; });
            splitOff = splitOff || made.size() != before;
        }
        if (!splitOff) merges_.erase(table);
    }
}

void DiningLedger::moveTable(qint64 from, qint64 to) {
    // Moving a table onto itself has to stop here, or the steps below would mark it "OPEN" and
    // drop its start time.
    if (from <= 0 || to <= 0 || from == to) return;
    for (Order& o : orders_) {
        if (tableOf(o.summary) != from) continue;
        o.summary["tableID"] = to;
        for (Json& t : o.tickets) t["tableID"] = to;
        for (Json& l : o.lines) l["tableID"] = to;
    }
    // The new table takes over the state before the old one is reset; the other way round both
    // would end up "OPEN".
    tableStatus_[to] = tableStatus(from);
    tableStatus_[from] = QStringLiteral("OPEN");
    if (startTimes_.count(from)) startTimes_[to] = startTimes_[from];
    startTimes_.erase(from);
}

Json DiningLedger::tableDetails(qint64 tableId) const {
    Json out = Json::object();
    out["tableID"] = tableId;
    Json tickets = Json::array();
    Json lines = Json::array();
    Json voids = Json::array();
    // Takes the first order on the table. After a bill split that is the source if it is still
    // running, because the parts were appended behind it.
    const auto order = std::find_if(orders_.begin(), orders_.end(),
                                    [tableId](const Order& o) { return tableOf(o.summary) == tableId; });
    if (order != orders_.end()) {
        Json summary = order->summary;
        summary["orderID"] = order->orderId.toStdString();
        summary["tableID"] = tableId;
        out["orderSummary"] = std::move(summary);
        for (const Json& t : order->tickets) tickets.push_back(t);
        for (const Json& l : order->lines) lines.push_back(l);
        for (const Json& v : order->voids) voids.push_back(v);
    }
    // The three arrays are sent even when empty, whereas orderSummary is left out if no order runs
    // on the table.
    out["kotSummary"] = std::move(tickets);
    out["orderItems"] = std::move(lines);
    out["voidKotItems"] = std::move(voids);
    return out;
}

Json DiningLedger::tableSnapshot(qint64 tableId, const Json& layoutRow) const {
    // Starts from the layout's row and replaces only state and start time, the latter with null
    // when none is known. For a split-off table the row passed in is the parent's.
    Json row = layoutRow;
    row["currentTableStatus"] = tableStatus(tableId).toStdString();
    const auto start = startTimes_.find(tableId);
    row["orderStartTime"] = start == startTimes_.end() ? Json() : Json(start->second.toStdString());
    return row;
}

Json DiningLedger::tableRows(const Json& layoutTables) const {
    // Indexed first, because a merged table may come later in the layout than the parent that
    // needs its seats and name.
    std::map<qint64, Json> byId;
    for (const Json& row : layoutTables) {
        if (row.is_object()) byId[ledgerId(ledgerMember(row, "tableID"))] = row;
    }
    const auto seatsOf = [&byId](qint64 id) {
        const auto it = byId.find(id);
        return it == byId.end() ? qint64{0} : std::max<qint64>(0, ledgerId(ledgerMember(it->second, "seatCountMax", 0)));
    };
    const auto nameOf = [&byId](qint64 id) {
        const auto it = byId.find(id);
        return it == byId.end() ? QString() : ledgerText(ledgerMember(it->second, "tableName", ""));
    };
    Json tables = Json::array();
    for (const Json& layoutRow : layoutTables) {
        if (!layoutRow.is_object()) continue;
        const qint64 id = ledgerId(ledgerMember(layoutRow, "tableID"));
        Json row = tableSnapshot(id, layoutRow);
        qint64 seats = seatsOf(id);
        row["mergedTableIDs"] = "";
        row["mergedTableNames"] = "";
        row["mergeParentTableID"] = -1;
        row["splitParentTableID"] = -1;
        // Table 5 with 4 seats, merged with table 6 with 2, shows 6 seats and mergedTableIDs "6".
        // The names begin with the parent's own, the ids do not.
        if (const auto merged = merges_.find(id); merged != merges_.end() && !merged->second.empty()) {
            QStringList ids;
            QStringList names{nameOf(id)};
            for (qint64 child : merged->second) {
                ids << QString::number(child);
                names << nameOf(child);
                seats += seatsOf(child);
            }
            row["mergedTableIDs"] = ids.join(QLatin1Char(',')).toStdString();
            row["mergedTableNames"] = names.join(QLatin1Char(',')).toStdString();
        }
        // The merged table keeps a row of its own and points to its parent. If several parents
        // list it, the one with the highest id stands, as the map is walked in ascending order.
        for (const auto& [parent, children] : merges_) {
            if (std::find(children.begin(), children.end(), id) == children.end()) continue;
            row["tableType"] = "MERGE";
            row["mergeParentTableID"] = parent;
        }
        if (const auto split = splits_.find(id); split != splits_.end()) {
            for (const SplitPart& part : split->second) seats -= part.capacity;
        }
        // Parts can hold more seats than the table has, so the remainder stops at 0.
        row["seatCountMax"] = std::max<qint64>(0, seats);
        tables.push_back(std::move(row));
        if (const auto split = splits_.find(id); split != splits_.end()) {
            for (const SplitPart& part : split->second) {
                // A split-off table has no layout row, so it takes its parent's, which gives it
                // every layout member not replaced below. Its state and start time are looked up
                // by its own id.
                Json made = tableSnapshot(part.tableId, layoutRow);
                made["tableID"] = part.tableId;
                made["tableName"] = part.name.toStdString();
                made["seatCountMax"] = part.capacity;
                made["tableType"] = "SPLIT";
                made["splitParentTableID"] = id;
                made["mergeParentTableID"] = -1;
                made["mergedTableIDs"] = "";
                made["mergedTableNames"] = "";
                tables.push_back(std::move(made));
            }
        }
    }
    return tables;
}

Json DiningLedger::deviceConnection(const Json& layout) const {
    Json tables = tableRows(ledgerMember(layout, "tables", Json::array()));
    Json summaries = Json::array();
    Json lines = Json::array();
    Json tickets = Json::array();
    // All orders are sent, with or without a table, and their lines and tickets go into flat lists
    // where the orderID in each entry ties it to its order.
    for (const Order& o : orders_) {
        Json summary = o.summary;
        summary["orderID"] = o.orderId.toStdString();
        summaries.push_back(std::move(summary));
        for (const Json& l : o.lines) lines.push_back(l);
        for (const Json& t : o.tickets) tickets.push_back(t);
    }
    Json store = Json::object();
    store["floors"] = ledgerMember(layout, "floors", Json::array());
    store["rooms"] = ledgerMember(layout, "rooms", Json::array());
    store["tables"] = std::move(tables);
    store["orderSummary"] = std::move(summaries);
    store["orderItems"] = std::move(lines);
    store["kotSummary"] = std::move(tickets);
    return Json{{"storeDetails", std::move(store)}};
}

}  // namespace backoffice_sim
