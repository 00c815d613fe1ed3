// Order posts, cancels, KOT voids, the order history and invoice delivery, and
// the business day and shift. An order is keyed by its own id
// ("Idempotency-Key" header when present, else the body's "orderID"): a
// repeated post, such as a client's retry after a time-out, gets the stored
// answer and stores nothing. With `rejectKnownOrderIds` the route books as
// the order service does: no header is read and a known id is refused. Day and shift opening remember what is open per
// store, and the last-day and last-shift downloads answer from that.

#include <cmath>

#include <QDate>
#include <QDateTime>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "zt_core/json/json_parse.h"

namespace backoffice_sim {

namespace {

// Declared ahead of its definition because orderKey falls back on it.
QString bodyOrderId(const Json& body);

// A header of blanks counts as absent, since it is trimmed before the test. An empty result means
// neither place gave an id, and createOrder answers that with 400.
QString orderKey(const SimRequest& request, const Json& body) {
    const QByteArray header = request.header("Idempotency-Key").trimmed();
    if (!header.isEmpty()) return QString::fromUtf8(header);
    return bodyOrderId(body);
}

// The idempotency key where this back office reads one.
QString headerKey(const SimRequest& request, const SimState& state) {
    // An empty key switches off the header lookup in cancelOrder as well as the storing of its
    // answer under that key.
    if (state.rejectKnownOrderIds) return {};
    return QString::fromUtf8(request.header("Idempotency-Key").trimmed());
}

// A text id is trimmed and a whole number is written in decimal, so 17 and " 17 " give the same
// key "17". A fraction such as 17.0, a null or a missing field gives an empty id.
QString bodyOrderId(const Json& body) {
    const auto it = body.find("orderID");
    if (it == body.end()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).trimmed();
    if (it->is_number_integer()) return QString::number(it->get<qint64>());
    return {};
}

// A figure posted as text, such as "12.5", is not a JSON number and yields the fallback, just as a
// missing field does.
double numberOr(const Json& body, const char* key, double fallback) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : fallback;
}

// The booking answer: how the order was booked, its invoice number and its
// totals, taken from the posted figures.
Json orderAnswer(int store, int number, const QString& orderId, const Json& body) {
    const QDateTime now = QDateTime::currentDateTime();
    // Kept apart because it also stands in for a missing payableAmount: a body with grossBill 250
    // and no payableAmount answers 250 for both.
    const double grossBill = numberOr(body, "grossBill", 0);
    // The invoice number pads the store's running number to six digits: store 7 and number 42 give
    // "S7-000042". The dates come from this machine's clock, while the till's own sale time is
    // passed on as orderCreationTimeLocal.
    return {{"orderCreationReport", {{"status", "SUCCESS"},
                                     {"posDate", now.toString(QStringLiteral("yyyy-MM-dd"))},
                                     {"orderId", orderId},
                                     {"billSettledTimeLocal", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                     {"timezone", "Asia/Kolkata"}}},
            {"invoiceNumber", QStringLiteral("S%1-%2").arg(store).arg(number, 6, 10, QChar(u'0'))},
            {"chainID", DemoData::kChainId},
            {"orderSummary", {{"storeID", store},
                              {"orderID", orderId},
                              {"timezone", "Asia/Kolkata"},
                              {"netBill", numberOr(body, "netBill", 0)},
                              {"discountTotalValue", numberOr(body, "discountValue", 0)},
                              {"taxes", numberOr(body, "taxes", 0)},
                              {"grossBill", grossBill},
                              {"payableAmount", numberOr(body, "payableAmount", grossBill)},
                              // When the till made the sale, as it posted it.
                              {"orderCreationTimeLocal", body.contains("orderCreationTimeLocal") &&
                                                                 body["orderCreationTimeLocal"].is_string()
                                                             ? body["orderCreationTimeLocal"]
                                                             : Json("")},
                              {"changeAmount", numberOr(body, "changeAmount", 0)}}}};
}

// A booked document's lines into the stock ledger, `sign` -1 out, +1 back.
void moveStock(SimState& state, const QString& document, const Json& body, const char* listKey,
               const char* quantityKey, int sign) {
    // A body without the list moves no stock and is still a valid booking, so a refund of money
    // alone can pass through here.
    const auto list = body.find(listKey);
    if (list == body.end() || !list->is_array()) return;
    for (const Json& line : *list) {
        if (!line.is_object()) continue;
        const double quantity = numberOr(line, quantityKey, 0);
        const auto product = line.find("productID");
        // A line without a whole-number productID has nothing to be booked against, and a zero
        // quantity would add an entry that changes nothing.
        if (quantity == 0 || product == line.end() || !product->is_number_integer()) continue;
        // The sign turns a posted quantity into a movement: a sale of 2 is stored as -2, a refund
        // line with voidQuantity 1 as +1.
        state.stockMoves.push_back({document, product->get<qint64>(), sign * quantity});
    }
}

// The refusals come before the first change to the state, so a refused order uses up no invoice
// number and leaves no stock movement behind.
SimReply createOrder(const SimRequest& request, const QStringList& captures, SimState& state) {
    const int store = storeIdOf(captures, state);
    if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
    const Json body = zt_core::parseJsonText(request.body.toStdString());
    if (!body.is_object()) return errorReply(400, QStringLiteral("Order body is not a JSON object"));
    // Where known ids are refused, the id comes from the body alone; elsewhere the header goes
    // first.
    const QString key = state.rejectKnownOrderIds ? bodyOrderId(body) : orderKey(request, body);
    if (key.isEmpty()) return errorReply(400, QStringLiteral("Order has no orderID"));

    if (const auto it = state.orders.find(key); it != state.orders.end()) {
        if (state.rejectKnownOrderIds) {
            return errorReply(400, QStringLiteral("Order ID already exists in store-level table"));
        }
        // The stored text is sent back as it was, so a retry sees the invoice number and times of
        // the first booking and the counter does not move.
        return {200, it->second.answer};
    }
    // One sale per online order: another order id under its "PINumber" is
    // refused (a retry of the same order is answered above).
    const QString onlineOrder = valueText(body, "PINumber").trimmed();
    // What counts is whether the lookup returned a value, not whether that value is true. A
    // PINumber without a result is booked as an ordinary sale: it skips the check below and marks
    // nothing as billed.
    const bool fromOnlineOrder = !onlineOrder.isEmpty() && simOnlineOrderIsAggregator(state, onlineOrder).has_value();
    if (fromOnlineOrder) {
        // The orders are keyed by order id, not by online order, so finding an earlier sale takes
        // a scan through the booked bodies. The scan is not limited to this store.
        for (const auto& [bookedKey, booked] : state.orders) {
            if (valueText(booked.body, "PINumber").trimmed() == onlineOrder) {
                return errorReply(400, QStringLiteral("Online order already billed"));
            }
        }
    }

    // Incremented before use, so a store with no entry yet starts from 0 and gets invoice 1. Each
    // store counts separately.
    const int number = ++state.lastInvoiceNumber[store];
    // The empty request carries no header, so orderKey reads just the body here. With header "K1"
    // and orderID 55 the order is stored under "K1", while the answer names 55.
    const QString orderId = body.contains("orderID") ? orderKey(SimRequest{}, body) : key;

    // Built before storing, because the finished reply text is what a later retry is given.
    SimReply reply = jsonReply(orderAnswer(store, number, orderId, body));
    // The posted body is kept beside the answer: cancelOrder reads the total and the tenders from
    // it, and orderDetail the lines. Both look the order up by the orderID in their own body, so
    // they find it when that equals this key.
    state.orders[key] = {body, reply.body};
    state.lastOrderKey[store] = key;
    moveStock(state, QStringLiteral("sale ") + key, body, "productsList", "quantity", -1);
    // Marked after the order is stored, so an online order is not shown as billed without a sale
    // behind it.
    if (fromOnlineOrder) markOnlineOrderBilled(state, onlineOrder);
    return reply;
}

// A store-keyed change; an unknown store answers 404 and the handler is not run.
RouteHandler forStore(SimReply (*handler)(int store, const Json& body, SimState&)) {
    // The lambda holds just a plain function pointer, and the state arrives anew with each call,
    // so the route can outlive the registration. Headers are not passed on; a handler that needs
    // them has to be registered without this wrapper.
    return [handler](const SimRequest& request, const QStringList& captures, SimState& state) {
        const int store = storeIdOf(captures, state);
        if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
        return handler(store, bodyFields(request), state);
    };
}

RouteHandler forChain(SimReply (*handler)(const Json& body, SimState&)) {
    return [handler](const SimRequest& request, const QStringList& captures, SimState& state) {
        // The path segment is compared as text, so an id written with a leading zero does not
        // match.
        if (captures.isEmpty() || captures.first() != QString::number(DemoData::kChainId)) {
            return errorReply(404, QStringLiteral("Chain not found"));
        }
        return handler(bodyFields(request), state);
    };
}

// The status here is a boolean, whereas the day and shift opening answers carry the number 1.
SimReply okMessage(const char* text) { return jsonReply({{"status", true}, {"message", text}}); }

// Values that are not text come back as their JSON form, so 12 gives "12" and true gives "true".
// Missing and null both give an empty text. Unlike bodyOrderId, this does not trim.
QString textOf(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

// A line's number as the back office keeps it: a whole number ("1"), though
// the till posts it with a fraction part (1.0).
QString lineNumberOf(const Json& line) {
    const auto it = line.find("orderSubID");
    if (it != line.end() && it->is_number()) {
        const double number = it->get<double>();
        // Without this step 1.0 would be written as "1.0" and would not match a line numbered 1
        // when orderDetail pairs refunds with lines. A number such as 1.5 falls through and
        // becomes "1.5".
        if (number == std::floor(number)) return QString::number(static_cast<qint64>(number));
    }
    return textOf(line, "orderSubID");
}

// The sum covers the refunds already accepted for one order; cancelOrder adds the new amount to it
// before comparing with the total.
double bookedRefunds(const std::vector<SimState::BookedRefund>& refunds) {
    double sum = 0;
    for (const auto& r : refunds) sum += r.amount;
    return sum;
}

// A refund or void books against its order: where the idempotency header is
// read, a repeat of a key gets the first answer and books nothing; otherwise
// every accepted call is a booking. Refunds past the order's total are refused.
SimReply cancelOrder(const SimRequest& request, const QStringList& captures, SimState& state) {
    // The work runs in a fixed order: repeats are answered first, then the limits are checked, and
    // the booking comes last. If the limits came first, a retried full refund would be refused as
    // exceeding the total instead of getting its first answer.
    const int store = storeIdOf(captures, state);
    if (store == 0) return errorReply(404, QStringLiteral("Store not found"));
    const Json body = bodyFields(request);
    const QString key = headerKey(request, state);
    if (!key.isEmpty()) {
        if (const auto known = state.refundAnswers.find(key); known != state.refundAnswers.end()) {
            return {200, known->second};
        }
    }
    const QString orderId = textOf(body, "orderID");
    const QString refundId = textOf(body, "refundOrderID");
    // A refund id answers by itself: the same refund again gets its first
    // answer, an id booked on another order is refused.
    if (!refundId.isEmpty()) {
        // The refunds are grouped by order, so the search goes through the groups of other orders
        // too; a refund id has to be unique across them.
        for (const auto& [bookedOrder, list] : state.refunds) {
            for (const auto& r : list) {
                if (r.refundId != refundId) continue;
                // With R1 booked on order A, R1 on order B is refused. R1 on A again gets the
                // stored answer, unless known ids are refused, in which case it also gets 400.
                if (bookedOrder != orderId || state.rejectKnownOrderIds) {
                    return errorReply(400, QStringLiteral("Refund Order ID Already Exist"));
                }
                // Header keys and refund ids share one map. The prefix keeps a refund id "5" apart
                // from a header key "5".
                if (const auto known = state.refundAnswers.find(QStringLiteral("refund:") + refundId);
                    known != state.refundAnswers.end()) {
                    return {200, known->second};
                }
            }
        }
    }
    const auto stored = state.orders.find(orderId);
    if (stored == state.orders.end()) return refusalReply(404, QStringLiteral("Order not found"), state.refusesInsideASuccess);
    // This creates an empty list on the order's first refund attempt. If the attempt is refused
    // the empty list stays, and orderDetail treats it like no refunds at all. The reference is
    // used again below to append the booking.
    auto& booked = state.refunds[orderId];
    const double amount = numberOr(body, "voidAmount", 0);
    const double total = numberOr(stored->second.body, "grossBill", 0);
    // The half-hundredth allows for rounding in the sums. With a grossBill of 100 and 60 already
    // refunded, 40 passes and 40.01 is refused. A missing voidAmount counts as 0 and passes.
    if (amount < 0 || bookedRefunds(booked) + amount > total + 0.005) {
        return refusalReply(400, QStringLiteral("Refund exceeds the order total"), state.refusesInsideASuccess);
    }
    // Each tender gives back at most what it took less what it gave back.
    if (const auto paidBack = body.find("refundPayments"); paidBack != body.end() && paidBack->is_array()) {
        for (const Json& tender : *paidBack) {
            if (!tender.is_object()) continue;
            const QString type = textOf(tender, "paymentType");
            // Starts at 0, so a payment type the order was not paid with has nothing to give back.
            // Example: 100 paid in a type and 30 returned earlier leave 70; a refund of 70 passes
            // and 71 is refused.
            double net = 0;
            if (const auto list = stored->second.body.find("paymentList"); list != stored->second.body.end() && list->is_array()) {
                for (const Json& paid : *list) {
                    if (paid.is_object() && textOf(paid, "paymentType") == type) net += numberOr(paid, "amount", 0);
                }
            }
            // The refund being checked is not in this list yet, because it is appended after the
            // checks, so it does not count against itself.
            for (const auto& r : booked) {
                if (const auto earlier = r.body.find("refundPayments"); earlier != r.body.end() && earlier->is_array()) {
                    for (const Json& e : *earlier) {
                        if (e.is_object() && textOf(e, "paymentType") == type) net -= numberOr(e, "amount", 0);
                    }
                }
            }
            if (numberOr(tender, "amount", 0) > net + 0.005) {
                return refusalReply(400, QStringLiteral("Refund exceeds what the tender holds"),
                                    state.refusesInsideASuccess);
            }
        }
    }
    // The whole body is kept, not just the amount: later tender checks read its refundPayments,
    // and orderDetail reads its refundsList and user name.
    booked.push_back({textOf(body, "refundOrderID"), amount, body});
    // The stock returns by the voidQuantity of the refunded lines, independent of the amount of
    // money given back.
    moveStock(state, QStringLiteral("refund ") + orderId, body, "refundsList", "voidQuantity", 1);
    // The invoice number was made by createOrder and lives in the stored answer, not in the posted
    // body, so it is read back from there.
    const Json answer = Json::parse(stored->second.answer.toStdString(), nullptr, false);
    SimReply reply = jsonReply({{"orderUpdationReport", {{"status", "SUCCESS"}, {"orderId", orderId},
                                                         {"PUT_ORDER_SCHEMA", 1}, {"PUT_ORDER_VALID", 1}}},
                                {"invoiceNumber", answer.value("invoiceNumber", Json(""))}});
    // The same answer may be stored twice, so that a repeat is recognised by its header key or by
    // its refund id. A call with neither leaves nothing to recognise it by, and a repeat of it is
    // a new booking.
    if (!key.isEmpty()) state.refundAnswers[key] = reply.body;
    if (!refundId.isEmpty()) state.refundAnswers[QStringLiteral("refund:") + refundId] = reply.body;
    return reply;
}

// Acknowledged without touching the state; no print count is kept.
SimReply printCount(int, const Json&, SimState&) { return okMessage("Print count updated"); }

// Nothing is recorded for a voided KOT, so the order and the stock stay as they were.
SimReply kotVoid(int, const Json&, SimState&) { return jsonReply({{"status", true}, {"data", Json::array()}}); }

// The charges posted under "additionalCharges" (one applied charge each) as
// the detail keeps them: ids, names, amounts and master values as
// comma-separated texts, and the amounts' sum.
struct ChargeTexts {
    // The four lists run in parallel: the same position in each belongs to the same charge. They
    // have to be filled together, or the joined texts would no longer line up.
    QStringList ids, names, prices, values;
    double total = 0;
};

// Works for a single line as well as for the whole order, since both carry their charges under the
// same key. Without a list, the texts are empty and the total is 0.
ChargeTexts chargeTextsOf(const Json& body) {
    ChargeTexts out;
    const auto list = body.find("additionalCharges");
    if (list == body.end() || !list->is_array()) return out;
    for (const Json& charge : *list) {
        if (!charge.is_object()) continue;
        // A missing id still adds an empty text, which holds the charge's place among the other
        // lists.
        out.ids << textOf(charge, "additionalChargeID");
        out.names << textOf(charge, "additionalChargeName");
        out.prices << QString::number(numberOr(charge, "additionalChargePrice", 0));
        out.values << QString::number(numberOr(charge, "additionalChargeValue", 0));
        // Adds the posted numbers rather than the texts made from them, so formatting does not
        // affect the sum.
        out.total += numberOr(charge, "additionalChargePrice", 0);
    }
    return out;
}

// A posted line as the detail lists it: its prices, unit, catalogue ids and
// bundle as posted, its taxes and charges as comma-separated texts.
Json detailLine(const QString& orderId, const Json& line) {
    // Parallel lists like those of the charges. Two taxes at 2.5 percent worth 5 each give the
    // rates "2.5,2.5", the values "5,5" and a total of 10.
    QStringList taxIds, taxNames, taxRates, taxValues;
    double taxTotal = 0;
    if (const auto taxes = line.find("taxes"); taxes != line.end() && taxes->is_array()) {
        for (const Json& tax : *taxes) {
            if (!tax.is_object()) continue;
            taxIds << textOf(tax, "taxID");
            taxNames << textOf(tax, "taxName");
            taxRates << QString::number(numberOr(tax, "taxPercentage", 0));
            taxValues << QString::number(numberOr(tax, "taxValue", 0));
            taxTotal += numberOr(tax, "taxValue", 0);
        }
    }
    // The quantity is taken from "quantity", then from "quantityOrdered", then as 0. The
    // orderSubID has to be written as text, because orderDetail reads it back as a string to find
    // the lines a refund belongs to.
    Json out = {{"orderID", orderId},
                {"orderSubID", lineNumberOf(line).toStdString()},
                {"productID", line.value("productID", Json(-1))},
                {"productName", line.value("productName", Json(""))},
                {"quantityOrdered", numberOr(line, "quantity", numberOr(line, "quantityOrdered", 0))},
                {"productActualPrice", numberOr(line, "productActualPrice", 0)},
                {"productBasePrice", numberOr(line, "productBasePrice", 0)},
                {"productValue", numberOr(line, "productValue", 0)},
                {"itemSales", numberOr(line, "itemSales", 0)},
                {"MRP", numberOr(line, "MRP", 0)},
                {"soldIn", textOf(line, "soldInValue").toStdString()},
                {"taxableValue", numberOr(line, "taxableValue", 0)},
                {"taxIDs", taxIds.join(QLatin1Char(',')).toStdString()},
                {"taxNames", taxNames.join(QLatin1Char(',')).toStdString()},
                {"taxPercentages", taxRates.join(QLatin1Char(',')).toStdString()},
                {"taxValues", taxValues.join(QLatin1Char(',')).toStdString()},
                {"totalTaxValue", taxTotal},
                {"incomeHead", textOf(line, "incomeHead").toStdString()}};
    const ChargeTexts charges = chargeTextsOf(line);
    out["additionalChargeIDs"] = charges.ids.join(QLatin1Char(',')).toStdString();
    out["additionalChargeNames"] = charges.names.join(QLatin1Char(',')).toStdString();
    out["additionalChargePrices"] = charges.prices.join(QLatin1Char(',')).toStdString();
    out["additionalChargeValues"] = charges.values.join(QLatin1Char(',')).toStdString();
    out["totalChargeValue"] = charges.total;
    // These ids are present in the result even when the line lacks them: a missing or non-numeric
    // id becomes 0.
    for (const char* key : {"categoryID", "subCategoryID", "brandID", "manufacturerID"}) {
        const auto it = line.find(key);
        out[key] = it != line.end() && it->is_number() ? *it : Json(0);
    }
    // Bundle fields are copied just where the line has them, so a line sold outside a bundle shows
    // no bundle keys at all.
    for (const char* key : {"bundleID", "bundleSubID", "bundleName", "bundlePrice", "bundleAppliedQuantity",
                            "displayBundleItemsOnInvoice"}) {
        if (const auto it = line.find(key); it != line.end() && !it->is_null()) out[key] = *it;
    }
    // The applied quantity is repeated under a second name, but just when it is a number; the copy
    // above takes any value that is not null.
    if (const auto it = line.find("bundleAppliedQuantity"); it != line.end() && it->is_number()) out["bundleQuantity"] = *it;
    if (const auto modifiers = line.find("modifiersList"); modifiers != line.end() && modifiers->is_array()) {
        Json list = Json::array();
        for (const Json& m : *modifiers) {
            if (!m.is_object()) continue;
            // A modifier posted without a quantity counts once, while a missing price counts as 0.
            list.push_back({{"modifierName", textOf(m, "modifierName").toStdString()},
                            {"modifierPrice", numberOr(m, "modifierPrice", 0)},
                            {"modifierQuantity", numberOr(m, "modifierQuantity", 1)}});
        }
        out["modifierArrayList"] = std::move(list);
    }
    return out;
}

// The order as booked: its summary (with its invoice number, its refunds'
// ids comma-separated and their amount, its type, time and remarks), one
// line per posted product line and one payment per posted tender.
SimReply orderDetail(const Json& body, SimState& state) {
    const QString orderId = textOf(body, "orderID");
    const auto stored = state.orders.find(orderId);
    if (stored == state.orders.end()) return errorReply(404, QStringLiteral("Order not found"));
    const Json answer = Json::parse(stored->second.answer.toStdString(), nullptr, false);
    const Json& posted = stored->second.body;
    // The summary starts from the one answered at booking and is then overwritten from the posted
    // body. An answer that is not a JSON object leaves an empty summary to fill.
    Json summary = answer.is_object() ? answer.value("orderSummary", Json::object()) : Json::object();
    summary["orderID"] = orderId;
    summary["invoiceNumber"] = answer.is_object() ? answer.value("invoiceNumber", Json("")) : Json("");
    summary["grossBill"] = numberOr(posted, "grossBill", 0);
    summary["payableAmount"] = numberOr(posted, "payableAmount", numberOr(posted, "grossBill", 0));
    QStringList refundIds;
    double refunded = 0;
    if (const auto refunds = state.refunds.find(orderId); refunds != state.refunds.end()) {
        for (const auto& r : refunds->second) {
            // A refund without an id is left out of the list but still counts in the amount: R1
            // for 10 and an unnamed one for 5 give "R1" and 15.
            if (!r.refundId.isEmpty()) refundIds << r.refundId;
            refunded += r.amount;
        }
    }
    summary["refundOrderID"] = refundIds.join(QLatin1Char(',')).toStdString();
    summary["voidAmount"] = refunded;
    // Written as text even when not posted, so the reader finds an empty string rather than a
    // missing key.
    for (const char* key : {"orderType", "orderCreationTimeLocal", "orderRemarks", "paymentStatus"}) {
        summary[key] = textOf(posted, key).toStdString();
    }
    summary["numReceiptPrints"] = 1;
    // The money around the lines as posted: the order-level charges (their
    // total and each as comma texts), the product-level total and the
    // round-off.
    summary["totalChargeValue"] = numberOr(posted, "totalChargeValue", 0);
    summary["totalProductLevelAdditionalCharges"] = numberOr(posted, "totalProductLevelAdditionalCharges", 0);
    summary["rounding"] = numberOr(posted, "rounding", 0);
    // These are the charges on the order as a whole; detailLine handles those on the single lines.
    // The values go under "additionalChargeValue" here, in the singular, unlike on a line.
    const ChargeTexts orderCharges = chargeTextsOf(posted);
    summary["additionalChargeIDs"] = orderCharges.ids.join(QLatin1Char(',')).toStdString();
    summary["additionalChargeNames"] = orderCharges.names.join(QLatin1Char(',')).toStdString();
    summary["additionalChargePrices"] = orderCharges.prices.join(QLatin1Char(',')).toStdString();
    summary["additionalChargeValue"] = orderCharges.values.join(QLatin1Char(',')).toStdString();
    // The lines have to be complete before the refunds are applied, because the refunds below
    // change them in place.
    Json lines = Json::array();
    if (const auto list = posted.find("productsList"); list != posted.end() && list->is_array()) {
        for (const Json& line : *list) {
            if (line.is_object()) lines.push_back(detailLine(orderId, line));
        }
    }
    // Booked refunds as the detail shows them: each refunded line with what
    // stays, what went and when, and a negative row per tender paid back.
    Json refundRows = Json::array();
    if (const auto refunds = state.refunds.find(orderId); refunds != state.refunds.end()) {
        for (const auto& r : refunds->second) {
            if (const auto list = r.body.find("refundsList"); list != r.body.end() && list->is_array()) {
                for (const Json& refunded : *list) {
                    if (!refunded.is_object()) continue;
                    // Both sides go through lineNumberOf, so a refund posted for 1.0 meets the
                    // line listed as "1".
                    const QString subId = lineNumberOf(refunded);
                    for (Json& line : lines) {
                        if (QString::fromStdString(line.value("orderSubID", std::string())) != subId) continue;
                        // Read before the quantity is overwritten below, because the void amount
                        // still needs it. A quantity of 0 is caught there to avoid dividing by
                        // zero.
                        const double before = numberOr(line, "quantityOrdered", 0);
                        const double gone = numberOr(refunded, "voidQuantity", 0);
                        const double value = numberOr(line, "productValue", 0);
                        // The remaining quantity the refund itself states goes first; without one,
                        // 3 ordered and 1 voided leave 2.
                        line["quantityOrdered"] = numberOr(refunded, "quantityOrdered", before - gone);
                        // Added to what earlier refunds of the line left here, so two refunds of 1
                        // show a voidQuantity of 2.
                        line["voidQuantity"] = numberOr(line, "voidQuantity", 0) + gone;
                        line["voidAmount"] = numberOr(line, "voidAmount", 0) + (before == 0 ? 0 : value / before * gone);
                        // The time comes from the refunded line, the user from the refund as a
                        // whole. Both are replaced with each further refund, so the last booked
                        // one shows.
                        line["voidTimeLocal"] = textOf(refunded, "voidTimeLocal").toStdString();
                        line["voidUser"] = textOf(r.body, "voidUserName").toStdString();
                    }
                }
            }
            if (const auto list = r.body.find("refundPayments"); list != r.body.end() && list->is_array()) {
                for (const Json& tender : *list) {
                    if (!tender.is_object()) continue;
                    // The sign is turned so that the payment rows add up to what the order still
                    // holds: 100 paid and 30 given back appear as 100 and -30.
                    refundRows.push_back({{"paymentType", textOf(tender, "paymentType").toStdString()},
                                          {"amount", -numberOr(tender, "amount", 0)}});
                }
            }
        }
    }
    Json payments = Json::array();
    if (const auto list = posted.find("paymentList"); list != posted.end() && list->is_array()) {
        for (const Json& tender : *list) {
            if (!tender.is_object()) continue;
            payments.push_back({{"paymentType", textOf(tender, "paymentType").toStdString()},
                                {"amount", numberOr(tender, "amount", 0)},
                                {"lastFourDigits", textOf(tender, "lastFourDigits").toStdString()},
                                {"transactionID", textOf(tender, "transactionID").toStdString()},
                                {"cardType", textOf(tender, "cardType").toStdString()},
                                {"manualEntry", tender.value("manualEntry", Json(false))},
                                {"referenceID", textOf(tender, "referenceId").toStdString()},
                                {"bankRRN", textOf(tender, "bankRRN").toStdString()},
                                {"loyaltyName", textOf(tender, "loyaltyName").toStdString()}});
        }
    }
    // Appended after the posted tenders, so the payments come first and the money given back
    // follows. The rows are moved out, and refundRows is not used afterwards.
    for (Json& row : refundRows) payments.push_back(std::move(row));
    // The posted customer, as the detail reader takes it: the first of a list.
    Json customers = Json::array();
    // An empty list must be ruled out before its first element is read. Without a usable customer
    // the answer carries an empty list.
    if (const auto list = posted.find("customers"); list != posted.end() && list->is_array() && !list->empty() &&
                                                    list->front().is_object()) {
        customers.push_back(list->front());
    }
    // The summary comes as a list of one, as the order detail reader expects.
    return jsonReply({{"status", true}, {"orderSummary", Json::array({summary})}, {"orderDetail", std::move(lines)},
                      {"orderPayment", std::move(payments)}, {"customerInfo", std::move(customers)}});
}

// The link is built from the posted id without looking the order up, so an unknown order gets a
// link as well. The path names neither store nor chain, which is why no wrapper checks one.
SimReply viewOrder(const SimRequest& request, const QStringList&, SimState&) {
    const QString orderId = textOf(bodyFields(request), "orderID");
    return jsonReply({{"status", true}, {"url", simDocumentUrl(request, QStringLiteral("order"), orderId)}});
}

// A fixed answer shared by the message and the receipt route; nothing is sent or recorded.
SimReply orderMessage(const Json&, SimState&) {
    return jsonReply({{"status", true}, {"message", "Sent"},
                      {"debugInfo", {{"status", true}, {"messageID", "M-1"}, {"remarks", ""}}}});
}

SimReply lastDay(int store, const Json&, SimState& state) {
    const auto open = state.openDays.find(store);
    // An empty list tells the caller that no day is open; it is not an error.
    if (open == state.openDays.end()) return jsonReply({{"dayDetails", Json::array()}});
    const auto opener = state.openDayUsers.find(store);
    // markDayOpen records a user just when one is posted, so an open day may have none; the first
    // demo staff member then stands in.
    const QString openingUser = opener != state.openDayUsers.end() ? opener->second : DemoData::staff().front().userName;
    return jsonReply({{"dayDetails", Json::array({{{"ID", store}, {"dayID", "D-" + open->second.toStdString()},
                                                   {"posDate", open->second}, {"openingUser", openingUser},
                                                   {"isValid", 1}, {"isActive", 1}}})}});
}

// Opening and reverting both leave the body's business day open.
SimReply markDayOpen(int store, const Json& body, SimState& state) {
    const QString date = textOf(body, "posDate");
    // The posted date is kept as written, without parsing. A body without one opens today in the
    // form yyyy-MM-dd.
    state.openDays[store] = date.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : date;
    const QString user = textOf(body, "openingUser");
    // A body without a user leaves the recorded opener in place, so reverting a day does not wipe
    // the name.
    if (!user.isEmpty()) state.openDayUsers[store] = user;
    return jsonReply({{"status", 1}, {"POST_DAY_OPEN_SCHEMA", 1}, {"POST_DAY_OPEN_VALID", 1}});
}

SimReply dayOpen(int store, const Json& body, SimState& state) {
    // This check belongs to opening alone. The revert route goes straight to markDayOpen and may
    // replace the date of a day that is already open.
    if (state.openDays.count(store)) return errorReply(409, QStringLiteral("The day is open already"));
    return markDayOpen(store, body, state);
}

SimReply dayClose(int store, const Json&, SimState& state) {
    // The erase is both test and change: it reports 0 when the store had no open day, and then
    // nothing else is touched.
    if (!state.openDays.erase(store)) return errorReply(409, QStringLiteral("No day is open"));
    state.openDayUsers.erase(store);
    // A shift cannot outlast its day, so an open one is dropped here. It is not recorded as a last
    // closed shift, which batchClose does.
    state.openShifts.erase(store);
    return okMessage("Day closed");
}


SimReply lastBatch(int store, const Json&, SimState& state) {
    const auto open = state.openShifts.find(store);
    if (open == state.openShifts.end()) return jsonReply({{"batchDetails", Json::array()}});
    // A copy, so the open flag goes into the answer and not into the stored shift.
    Json shift = open->second;
    shift["isBatchOpen"] = 1;
    return jsonReply({{"batchDetails", Json::array({shift})}});
}

SimReply batchOpen(int store, const Json& body, SimState& state) {
    // The day has to come first: lastDay and lastBatch are answered separately, and a shift
    // without a day would contradict them.
    if (!state.openDays.count(store)) return errorReply(409, QStringLiteral("Open the day first"));
    if (state.openShifts.count(store)) {
        // A repeated opening is answered as a success marked duplicate, and the first shift's body
        // stays. A retry after a time-out therefore does no harm.
        return jsonReply({{"status", 1}, {"POST_BATCH_SCHEMA", 1}, {"POST_BATCH_VALID", 1}, {"duplicate", 1}});
    }
    state.openShifts[store] = body;
    return jsonReply({{"status", 1}, {"POST_BATCH_SCHEMA", 1}, {"POST_BATCH_VALID", 1}, {"duplicate", 0}});
}

SimReply batchClose(int store, const Json& body, SimState& state) {
    if (!state.openShifts.erase(store)) return errorReply(409, QStringLiteral("No shift is open"));
    // What is kept is the body posted at closing; the one from the opening is gone with the erase
    // above.
    state.lastClosedShifts[store] = body;
    return okMessage("Shift closed");
}

}  // namespace

void registerOrderRoutes(RouteTable& table) {
    // createOrder and cancelOrder are registered without a wrapper because they read the request's
    // headers, so they check the store themselves.
    table.add("POST", QStringLiteral("v1/merchant/*/order"), createOrder);
    table.add("PUT", QStringLiteral("v1/merchant/*/order/cancel"), cancelOrder);
    table.add("POST", QStringLiteral("v1/merchant/*/order/update"), forStore(printCount));
    table.add("POST", QStringLiteral("v1/merchant/*/kotVoidDetail"), forStore(kotVoid));
    registerOrderHistoryRoutes(table);
    // The starred segment stands for the chain in routes wrapped by forChain and for the store in
    // those wrapped by forStore, so the wrapper has to match what the caller puts in the path.
    table.add("POST", QStringLiteral("v1/merchant/*/orderDetail"), forChain(orderDetail));
    table.add("POST", QStringLiteral("v1/merchant/viewOrder"), viewOrder);
    registerDocumentRoutes(table);
    table.add("POST", QStringLiteral("v1/merchant/*/sendOrderMessage"), forChain(orderMessage));
    table.add("POST", QStringLiteral("v1/merchant/*/sendReceipt"), forChain(orderMessage));
    table.add("GET", QStringLiteral("v1/merchant/*/lastDay"), forStore(lastDay));
    table.add("POST", QStringLiteral("v1/merchant/*/day/open"), forStore(dayOpen));
    table.add("POST", QStringLiteral("v1/merchant/*/day/close"), forStore(dayClose));
    // Registered with markDayOpen itself rather than dayOpen, which would refuse with 409 while a
    // day is open.
    table.add("POST", QStringLiteral("v1/merchant/*/day/revert"), forStore(markDayOpen));
    table.add("GET", QStringLiteral("v1/merchant/*/lastBatch"), forStore(lastBatch));
    table.add("POST", QStringLiteral("v1/merchant/*/batch/open"), forStore(batchOpen));
    table.add("POST", QStringLiteral("v1/merchant/*/batch/close"), forStore(batchClose));
}

// Fills one table from the separate route groups. The order history and document routes are not
// listed here because registerOrderRoutes adds them.
void registerAllRoutes(RouteTable& table) {
    registerAuthRoutes(table);
    registerMasterDataRoutes(table);
    registerOrderRoutes(table);
    registerShiftCashRoutes(table);
    registerThirdPartyRoutes(table);
    registerCustomerRoutes(table);
    registerSalesDocumentRoutes(table);
    registerInventoryRoutes(table);
    registerMarketplaceLabelRoutes(table);
    registerOnlineOrderRoutes(table);
    registerReportRoutes(table);
    registerPrinterRoutes(table);
    registerPaymentRoutes(table);
    registerDownloadRoutes(table);
}

}  // namespace backoffice_sim
