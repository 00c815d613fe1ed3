// Customers, credit, coupons, gift vouchers, loyalty and tax documents. The
// customer search (store-keyed) finds the demo customers and the ones created
// here by phone; a coupon or voucher that a validation blocked is refused by
// the next validation until it is released; one-time passwords are fixed demo
// values, never the real thing.

#include <algorithm>
#include <cmath>

#include <QDate>
#include <QDateTime>
#include <QSet>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// Declared ahead because searchRecord needs the notes, while the definition stands further down
// next to the top-ups.
Json customerCreditNotes(qint64 customerId, const SimState& state);

// Each customer's one account, as the search answers it in "accountID" and a
// top-up must name it in "customerAccountID".
qint64 customerAccountIdOf(qint64 customerId) { return customerId > 0 ? 5000 + customerId : -1; }

// The orders posted here for the customer (its id or its phone as the
// order's first customer): the keys the order detail answers to, and the
// account figures they make (count, spent and discount, in total and per
// order).
void addAccountFigures(Json& record, qint64 customerId, const QString& phone, const SimState& state) {
    Json orders = Json::array();
    double purchase = 0;
    double discount = 0;
    // A missing or non-numeric amount counts as 0, so one odd order body does not break the whole
    // search.
    const auto amount = [](const Json& body, const char* key) {
        const auto it = body.find(key);
        return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    for (const auto& [key, stored] : state.orders) {
        const auto list = stored.body.find("customers");
        // Only the first entry of "customers" counts as the buyer; orders without a usable one are
        // passed over.
        if (list == stored.body.end() || !list->is_array() || list->empty() || !list->front().is_object()) continue;
        const Json& buyer = list->front();
        // Either the id or one of the phone keys is enough. The guards matter: without them a
        // customer with id -1 or an empty phone would match orders that carry the same placeholder
        // or an empty phone.
        bool same = customerId > 0 && valueText(buyer, "customerID") == QString::number(customerId);
        for (const char* phoneKey : {"phone", "customerPhone", "mobile"}) {
            same = same || (!phone.isEmpty() && valueText(buyer, phoneKey) == phone);
        }
        if (!same) continue;
        orders.push_back(key.toStdString());
        // The presence of "payableAmount" decides, not its value: an order with a payable amount
        // of 0 adds 0 and does not fall back to the gross bill.
        purchase += stored.body.contains("payableAmount") ? amount(stored.body, "payableAmount")
                                                          : amount(stored.body, "grossBill");
        discount += amount(stored.body, "discountValue");
    }
    // Taken before the list is moved away on the next line. Two orders of 300 and 500 give a
    // purchase of 800 and 400 per order; with no orders the averages are 0 instead of a division
    // by zero.
    const auto count = static_cast<double>(orders.size());
    record["orders"] = std::move(orders);
    record["orderCount"] = count;
    record["purchase"] = purchase;
    record["revenuePerOrder"] = count > 0 ? purchase / count : 0.0;
    record["discount"] = discount;
    record["discountPerOrder"] = count > 0 ? discount / count : 0.0;
    // Points the record already carries are kept; the 0 is only a default.
    if (!record.contains("availablePoints")) record["availablePoints"] = 0;
}

// A customer as the search answers it: "address" and "orders" are lists, the
// account's credit notes come with their balance, and the account figures
// are those of the orders posted here.
Json searchRecord(const Json& customer, const SimState& state) {
    Json record = customer;
    // A record without a numeric id is treated as customer -1, for which customerAccountIdOf
    // answers -1 as well.
    const Json id = customer.value("customerID", Json(-1));
    const qint64 customerId = id.is_number() ? id.get<qint64>() : -1;
    Json creditNotes = customerCreditNotes(customerId, state);
    record["custID"] = id;
    record["accountID"] = customerAccountIdOf(customerId);
    record["address"] = Json::array();
    double balance = 0;
    // The balance is not stored anywhere but summed from the notes on each search, so a top-up
    // shows as soon as its note exists. The sum has to be done before the notes are moved into the
    // record.
    for (const Json& note : creditNotes) balance += note.value("creditNoteBalance", 0.0);
    record["balance"] = balance;
    record["creditNoteList"] = std::move(creditNotes);
    addAccountFigures(record, customerId, valueText(customer, "phone"), state);
    return record;
}

SimReply searchCustomers(int, const Json& body, SimState& state) {
    const QString mobile = valueText(body, "mobile");
    Json found = Json::array();
    // Customers kept in the state are looked up directly by phone, since the phone is the key of
    // that map; the demo customers need a scan.
    if (const auto created = state.createdCustomers.find(mobile); created != state.createdCustomers.end()) {
        found.push_back(searchRecord(created->second, state));
    }
    // A demo customer whose phone was changed answers only to its new one.
    if (state.replacedCustomerPhones.count(mobile)) return jsonReply({{"customers", std::move(found)}});
    for (const Json& customer : state.data.customers(0, state.data.customerCount())) {
        if (!mobile.isEmpty() && customer["phone"] == mobile.toStdString()) found.push_back(searchRecord(customer, state));
    }
    return jsonReply({{"customers", std::move(found)}});
}

// The id of the customer the phone already names: one created here, else a
// demo customer; -1 for a new phone.
qint64 knownCustomerId(const QString& phone, const SimState& state) {
    // Kept customers are asked first, so one that was updated or given a new phone here wins over
    // the demo record.
    if (const auto created = state.createdCustomers.find(phone); created != state.createdCustomers.end()) {
        return created->second.value("customerID", Json(-1)).get<qint64>();
    }
    for (const Json& customer : state.data.customers(0, state.data.customerCount())) {
        if (customer["phone"] == phone.toStdString()) return customer["customerID"].get<qint64>();
    }
    return -1;
}

// One request both creates and updates: the phone names the customer. The
// addresses come back with their ids (a new one gets the next free id) and
// the customer's id, as the terminal stores them.
SimReply createCustomer(const Json& body, SimState& state) {
    const QString phone = valueText(body, "phone");
    // The phone is the key the customer is stored and found under, so a post without one cannot be
    // kept.
    if (phone.isEmpty()) return errorReply(400, QStringLiteral("A customer needs a phone number"));
    const qint64 known = knownCustomerId(phone, state);
    // A known phone keeps its id. Otherwise, with 40 demo customers and 2 kept ones, the next id
    // is 40 + 2 + 1 = 43.
    const qint64 id =
        known > 0 ? known : state.data.customerCount() + static_cast<qint64>(state.createdCustomers.size()) + 1;
    Json addresses = Json::array();
    if (const auto list = body.find("addressList"); list != body.end() && list->is_array()) {
        // Works on copies, so the posted body stays unchanged for the records built below. With
        // the next free id at 7, an address that brings ID 3 keeps it and one without gets 7; both
        // are stamped with this customer's id, whatever they said before.
        for (Json address : *list) {
            if (!address.contains("ID")) address["ID"] = state.nextCustomerAddressId++;
            address["customerID"] = id;
            addresses.push_back(std::move(address));
        }
    }
    // Two records come from one post. The stored one replaces an earlier entry under this phone as
    // a whole, so fields left out now are not carried over. The one for the reply drops the posted
    // address keys, as the addresses travel beside it.
    Json customer = body;
    customer["customerID"] = id;
    customer["addresses"] = addresses;
    state.createdCustomers[phone] = customer;
    Json record = body;
    record["custID"] = id;
    record["address"] = Json::array();
    record.erase("addressList");
    record.erase("customerAddress");
    return jsonReply({{"status", true}, {"chainID", DemoData::kChainId}, {"customerID", id},
                      {"customerActionStatus", known > 0 ? "UPDATED" : "CREATED"}, {"custArray", record},
                      {"address", addresses}});
}

// The customer of the old phone answers to the new one from now on, a demo
// customer too (it is then kept with the created ones); an old phone that
// names no customer (or one already changed away) is refused.
SimReply customerPhone(const Json& body, SimState& state) {
    const QString old = valueText(body, "oldPhone");
    const QString phone = valueText(body, "phone");
    Json customer;
    if (const auto created = state.createdCustomers.find(old); created != state.createdCustomers.end()) {
        // The record is copied out before the erase, which destroys the entry the iterator points
        // to.
        customer = created->second;
        state.createdCustomers.erase(created);
    } else if (!state.replacedCustomerPhones.count(old)) {
        for (const Json& demo : state.data.customers(0, state.data.customerCount())) {
            if (demo["phone"] == old.toStdString()) customer = demo;
        }
    }
    // Json starts as null, so "not an object" means neither source knew the phone. The check
    // stands before the changes below, so a refused call leaves no trace in the replaced phones.
    if (!customer.is_object()) return errorReply(404, QStringLiteral("Customer not found"));
    // This hides a demo customer from searches under the old number and makes a second change from
    // that number fail, unless a customer has been created under it since.
    state.replacedCustomerPhones.insert(old);
    // Only the phone changes. The id stays, so the account, the credit notes and the orders that
    // name the id still belong to the customer.
    customer["phone"] = phone;
    state.createdCustomers[phone] = customer;
    return statusOk("Phone number updated");
}

// The customer's notes as the search lists them: the demo ones, then those
// the top-ups made here.
Json customerCreditNotes(qint64 customerId, const SimState& state) {
    // Works on a copy of the demo notes, so adding the top-ups changes no shared data. The lookup
    // uses find because the state is const here, and a customer without top-ups simply gets the
    // demo list.
    Json notes = state.data.creditNotes(customerId);
    if (const auto added = state.advanceCreditNotes.find(customerId); added != state.advanceCreditNotes.end()) {
        for (const Json& note : added->second) notes.push_back(note);
    }
    return notes;
}

// A balance top-up: the payments become one active credit note of the
// customer (the next search answers the raised "balance"). A repeated
// "Idempotency-Key" gets its first answer; a total that is not the sum of
// the payments, no payment, no customer or an account that is not the
// customer's is refused with 400.
SimReply advancePayment(const SimRequest& request, const Json& body, SimState& state) {
    // An empty key, from a missing header or from the ignore setting, turns off both the lookup
    // below and the storing at the end, so such a request is applied each time.
    const QString key = state.advancePaymentIgnoresIdempotencyKey
                            ? QString()
                            : QString::fromUtf8(request.header("Idempotency-Key").trimmed());
    if (!key.isEmpty()) {
        // The replay comes before validation, so a known key gets the stored answer even if the
        // body differs. Refusals return before anything is stored, and a corrected request may use
        // the same key again.
        if (const auto known = state.advancePaymentAnswers.find(key); known != state.advancePaymentAnswers.end()) {
            return SimReply{200, known->second, {}};
        }
    }
    const auto payments = body.find("paymentList");
    if (payments == body.end() || !payments->is_array() || payments->empty()) {
        return errorReply(400, QStringLiteral("paymentList is required"));
    }
    double sum = 0;
    for (const Json& payment : *payments) sum += numberAt(payment, "amount");
    bool hasTotal = false;
    const double total = numberAt(body, "totalAmountPaid", &hasTotal);
    // Half a cent of tolerance absorbs binary rounding, such as 0.1 + 0.2 against 0.3, while a
    // total that is off by 0.01 is still refused.
    if (!hasTotal || std::abs(total - sum) > 0.005) {
        return errorReply(400, QStringLiteral("totalAmountPaid is not the sum of paymentList"));
    }
    if (total <= 0) return errorReply(400, QStringLiteral("totalAmountPaid must be greater than 0"));
    const qint64 customerId = static_cast<qint64>(numberAt(body, "customerID"));
    if (customerId <= 0) return errorReply(400, QStringLiteral("customerID is required"));
    // The account number is derived, not stored: customer 12 must post 5012.
    if (static_cast<qint64>(numberAt(body, "customerAccountID")) != customerAccountIdOf(customerId)) {
        return errorReply(400, QStringLiteral("customerAccountID is not the account of this customer"));
    }
    // The number is taken only after all checks have passed, so refused requests use none up.
    const qint64 noteId = state.nextAdvanceCreditNoteId++;
    const QString orderId = QStringLiteral("ADV-%1-%2").arg(DemoData::kChainId).arg(noteId);
    // The note keeps the till's local time of the top-up, as posted.
    QString now = valueText(body, "billSettledTimeLocal");
    // The machine's own clock is used only when the till posted no time.
    if (now.isEmpty()) now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // One year from today by the machine's date. It goes into the reply only; the stored note has
    // no expiry.
    const QString expiry = QDate::currentDate().addYears(1).toString(QStringLiteral("yyyy-MM-dd"));
    // The note opens with its full amount as balance. Indexing the map creates the customer's list
    // on the first top-up.
    state.advanceCreditNotes[customerId].push_back(
        {{"ID", noteId}, {"creditTransactionID", QStringLiteral("CN-%1").arg(noteId).toStdString()},
         {"transactionType", "CREDIT"}, {"creditPaymentTimeLocal", now.toStdString()}, {"amount", total},
         {"creditNoteBalance", total}, {"status", "ACTIVE"}, {"customerID", customerId},
         {"creditNoteType", "ADVANCE"}, {"creditNoteID", noteId}});
    // Summed after the new note was added, so the reply shows the raised balance: notes of 50 and
    // a top-up of 200 give 250, the same figure the next search answers.
    double balance = 0;
    for (const Json& note : customerCreditNotes(customerId, state)) balance += note.value("creditNoteBalance", 0.0);
    const Json answer{{"status", true},
                      {"orderID", orderId.toStdString()},
                      {"creditNoteID", noteId},
                      {"storeID", body.value("storeID", Json(0))},
                      {"creditNoteMessage", "Balance added"},
                      {"updateCustomerAccount", {{"customerID", customerId},
                                                 {"customerAccountID", body.value("customerAccountID", Json(0))},
                                                 {"amountPaid", total},
                                                 {"balance", balance}}},
                      {"creditPaymentSummaryArray", {{"creditNoteID", noteId},
                                                     {"orderID", orderId.toStdString()},
                                                     {"customerID", customerId},
                                                     {"transactionType", "CREDIT"},
                                                     {"amount", total},
                                                     {"creditPaymentTimeLocal", now.toStdString()},
                                                     {"creditNoteExpiryDate", expiry.toStdString()}}}};
    // Serialised once: the same bytes are stored and sent, so a repeat is identical to the first
    // answer.
    const QByteArray text = QByteArray::fromStdString(answer.dump());
    if (!key.isEmpty()) state.advancePaymentAnswers[key] = text;
    return SimReply{200, text, {}};
}

// The demo one-time passwords; the clients mask every "OTP" they log.
SimReply oneTimePassword(const Json&, SimState&) { return jsonReply({{"OTP", 482913}, {"message", "OTP sent"}}); }
// The credit-note code is a four-digit text, as that reply writes it.
SimReply creditNotePassword(const Json&, SimState&) { return jsonReply({{"OTP", "7315"}, {"message", "OTP sent"}}); }

// A sale or sales order sold on credit: what its "PAYMENT_CREDIT" lines
// hold, less what settlements paid in since, for the customer of its phone.
struct CreditOrder {
    QString id;
    QString created;
    double grossBill = 0;
    // What is still owed, already reduced by earlier settlements and not below zero.
    double due = 0;
    QString status;
    QString phone;
    Json customer;
};

// Only the credit part of a split payment counts: 300 in cash and 700 as "PAYMENT_CREDIT" give
// 700. An order without a payment list gives 0, which creditOrders takes as not sold on credit.
double creditLines(const Json& body) {
    double sum = 0;
    const auto list = body.find("paymentList");
    if (list == body.end() || !list->is_array()) return 0;
    for (const Json& line : *list) {
        if (valueText(line, "paymentType") == QLatin1String("PAYMENT_CREDIT") && line.value("amount", Json(0)).is_number()) {
            sum += line["amount"].get<double>();
        }
    }
    return sum;
}

Json firstCustomer(const Json& body) {
    const auto list = body.find("customers");
    // The first entry of the list comes before a single "customer" object. With neither, an empty
    // object is returned instead of null, so later lookups simply find no fields.
    if (list != body.end() && list->is_array() && !list->empty() && list->front().is_object()) return list->front();
    const auto one = body.find("customer");
    return one != body.end() && one->is_object() ? *one : Json::object();
}

QString customerPhoneOf(const Json& customer) {
    // The order of the keys is the order of preference; the first one that is not blank after
    // trimming wins.
    for (const char* key : {"customerPhone", "phone", "mobile"}) {
        const QString phone = valueText(customer, key).trimmed();
        if (!phone.isEmpty()) return phone;
    }
    return {};
}

// Oldest first (creation time, then id), so settlements pay the oldest due first.
std::vector<CreditOrder> creditOrders(const SimState& state, bool salesOrders) {
    std::vector<CreditOrder> out;
    // Shared by both sources, which differ in where the id comes from and in the name of the
    // creation-time key.
    const auto add = [&](const QString& id, const Json& body, const char* createdKey) {
        const double credit = creditLines(body);
        // Orders without a credit part, or without an id to settle them by, are left out.
        if (credit <= 0 || id.isEmpty()) return;
        CreditOrder order;
        order.id = id;
        order.created = valueText(body, createdKey);
        order.grossBill = body.value("grossBill", Json(credit)).is_number() ? body["grossBill"].get<double>() : credit;
        const auto settled = state.creditSettled.find(id);
        // Settlements are kept apart from the order body and subtracted here on each call: 700 on
        // credit with 200 settled leaves 500. The lower bound of 0 catches tiny overpayments from
        // rounding.
        order.due = std::max(0.0, credit - (settled == state.creditSettled.end() ? 0.0 : settled->second));
        order.status = valueText(body, "Status");
        order.customer = firstCustomer(body);
        order.phone = customerPhoneOf(order.customer);
        out.push_back(std::move(order));
    };
    if (salesOrders) {
        // Sales orders live among the generic documents and carry their id in the body, while
        // sales are keyed by their id in state.orders.
        if (const auto kept = state.documents.find(QStringLiteral("salesOrder")); kept != state.documents.end()) {
            for (const Json& body : kept->second) add(valueText(body, "salesOrderID"), body, "salesOrderCreationTimeLocal");
        }
    } else {
        for (const auto& [id, stored] : state.orders) add(id, stored.body, "orderCreationTimeLocal");
    }
    std::stable_sort(out.begin(), out.end(), [](const CreditOrder& a, const CreditOrder& b) {
        // The times are compared as text, which gives time order as long as they are written from
        // year down to second with leading zeros. The id breaks ties, so the order of payment is
        // fixed.
        return a.created != b.created ? a.created < b.created : a.id < b.id;
    });
    return out;
}

QString creditPaymentStatus(const CreditOrder& order) {
    // Half a cent counts as nothing. With a gross bill of 1000, a due of 1000 is UNPAID, 700 is
    // PARTIALLY_PAID and 0.004 is PAID. An order paid partly in cash therefore reads
    // PARTIALLY_PAID before any settlement.
    if (order.due <= 0.005) return QStringLiteral("PAID");
    return order.due + 0.005 < order.grossBill ? QStringLiteral("PARTIALLY_PAID") : QStringLiteral("UNPAID");
}

// The customer's orders with something due, by the phone posted in "mobile".
SimReply unpaidOrdersOf(const Json& body, SimState& state, bool salesOrders) {
    const QString mobile = valueText(body, "mobile").trimmed();
    if (mobile.isEmpty()) return errorReply(400, QStringLiteral("Mobile number is required"));
    Json rows = Json::array();
    double total = 0;
    Json customer = Json::object();
    for (const CreditOrder& order : creditOrders(state, salesOrders)) {
        // Settled orders drop out by the same half-cent limit that creditPaymentStatus uses, so no
        // row listed here reads PAID.
        if (order.phone != mobile || order.due <= 0.005) continue;
        // Overwritten by each match, and the list runs oldest first, so the name and id below come
        // from the newest unpaid order.
        customer = order.customer;
        total += order.due;
        rows.push_back({{salesOrders ? "salesOrderID" : "orderID", order.id},
                        {"grossBill", order.grossBill},
                        {"amountDue", order.due},
                        {salesOrders ? "salesOrderCreationTimeLocal" : "orderCreationTimeLocal", order.created},
                        {"Status", order.status},
                        {"paymentStatus", creditPaymentStatus(order)}});
    }
    const Json knownId = customer.value("customerID", Json(nullptr));
    // The order's own id is preferred if it is an integer; otherwise the phone is looked up, which
    // gives -1 for a number nobody has.
    const qint64 customerId = knownId.is_number_integer() ? knownId.get<qint64>() : knownCustomerId(mobile, state);
    QString name = valueText(customer, "firstName");
    if (name.isEmpty()) name = valueText(customer, "name");
    return jsonReply({{"status", true}, {"name", name}, {"customerID", customerId},
                      {"customerAccountID", customerId > 0 ? customerId + 9000 : -1},
                      {"totalAmountDue", total}, {"data", std::move(rows)}});
}

QStringList settledIds(const Json& body, bool salesOrders) {
    QStringList ids;
    const auto list = body.find(salesOrders ? "salesOrderIDArray" : "orderIDArray");
    if (list == body.end() || !list->is_array()) return ids;
    for (const Json& id : *list) {
        // Entries that are not text are skipped. Repeated ids stay in the list, and settleCredit
        // allows for them.
        if (id.is_string()) ids << QString::fromStdString(id.get<std::string>()).trimmed();
    }
    return ids;
}

// Pays "totalAmountPaid" into the listed orders, oldest first; more than
// they have due is refused and applies nothing. The key header gives a
// repeat its first answer.
SimReply settleCredit(const SimRequest& request, const QStringList& captures, SimState& state, bool salesOrders) {
    // These routes are registered without the chainKeyed wrapper, since the handler needs the
    // request header, so the chain in the path is checked here. It comes before the replay, so a
    // wrong chain does not get a stored answer.
    if (captures.isEmpty() || captures.first() != QString::number(DemoData::kChainId)) {
        return errorReply(404, QStringLiteral("Chain not found"));
    }
    const QString key = state.creditSettlementIgnoresIdempotencyKey
                            ? QString()
                            : QString::fromUtf8(request.header("Idempotency-Key").trimmed());
    if (!key.isEmpty()) {
        // A known key returns the first answer before anything is applied, which keeps a retry
        // from paying twice.
        if (const auto known = state.creditSettlementAnswers.find(key); known != state.creditSettlementAnswers.end()) {
            return {200, known->second};
        }
    }
    const Json body = bodyFields(request);
    const QStringList ids = settledIds(body, salesOrders);
    if (ids.isEmpty()) return refusalReply(400, QStringLiteral("No orders to settle"), state.refusesInsideASuccess);
    const auto paidField = body.find("totalAmountPaid");
    // A missing or non-numeric amount becomes 0 and is refused by the next line.
    const double paid = paidField != body.end() && paidField->is_number() ? paidField->get<double>() : 0;
    if (paid <= 0) return refusalReply(400, QStringLiteral("Amount should be greater than 0"), state.refusesInsideASuccess);
    std::vector<CreditOrder> chosen;
    double due = 0;
    // The chosen orders follow the age order of creditOrders, not the order in which the request
    // lists them.
    for (const CreditOrder& order : creditOrders(state, salesOrders)) {
        if (!ids.contains(order.id)) continue;
        chosen.push_back(order);
        due += order.due;
    }
    // The set removes repeats: A, A, B counts as two and matches two orders found. One unknown id
    // makes the counts differ and refuses the whole request, before anything is paid.
    if (chosen.size() != static_cast<size_t>(QSet<QString>(ids.begin(), ids.end()).size())) {
        return refusalReply(404, QStringLiteral("Order not found"), state.refusesInsideASuccess);
    }
    if (paid > due + 0.005) {
        return refusalReply(400, QStringLiteral("Amount exceeds the amount due"), state.refusesInsideASuccess);
    }
    double left = paid;
    Json updates = Json::array();
    for (CreditOrder& order : chosen) {
        // With 300 and 500 due and 400 paid, the older order takes 300 and is settled, the second
        // takes 100 and keeps 400 due.
        const double share = std::min(left, order.due);
        left -= share;
        order.due -= share;
        // This is the lasting effect: creditOrders subtracts the stored sum next time. The change
        // to order.due touches only a local copy used for the reply.
        if (share > 0) state.creditSettled[order.id] += share;
        updates.push_back({{"orderID", order.id}, {"paymentStatus", creditPaymentStatus(order)},
                           {"amountDue", std::round(order.due * 100) / 100}});
    }
    state.creditSettlements.push_back(body);
    // The balance covers only the orders listed in this request: 800 due less 400 paid gives 400,
    // rounded to two decimals.
    SimReply reply = jsonReply({{"status", true}, {"message", "Credit settled"},
                                {"updateCustomerAccount", {{"balance", std::round((due - paid) * 100) / 100}}},
                                {"orderSummaryUpdateArray", std::move(updates)}});
    // Only an applied settlement is remembered; a refused one returned earlier, so its key can be
    // used again.
    if (!key.isEmpty()) state.creditSettlementAnswers[key] = reply.body;
    return reply;
}

SimReply validateCoupon(const Json& body, SimState& state) {
    const QString code = valueText(body, "couponCode");
    if (code.isEmpty()) return errorReply(400, QStringLiteral("No coupon code"));
    // The code is looked up in upper case, so the keys of couponDiscounts have to be in upper case
    // to be found.
    const auto known = state.couponDiscounts.find(code.toUpper());
    if (known == state.couponDiscounts.end()) return errorReply(400, QStringLiteral("Invalid coupon code"));
    // The insert checks and blocks in one step: it reports false when the code was there already.
    // Since it follows the lookup, an unknown code is never blocked.
    if (!state.blockedCoupons.insert(code).second) return errorReply(409, QStringLiteral("Coupon is already in use"));
    return jsonReply({{"status", true}, {"couponID", 1}, {"discountID", known->second}, {"discount", Json::object()}});
}

SimReply unblockCoupon(const Json& body, SimState& state) {
    // Erasing a code that is not blocked does nothing, so a repeated release gets the same answer.
    state.blockedCoupons.erase(valueText(body, "couponCode"));
    return jsonReply({{"status", true}, {"couponID", 1}, {"discountID", 1}});
}

SimReply validateVoucher(const Json& body, SimState& state) {
    const QString code = valueText(body, "voucherCode");
    if (code.isEmpty()) return errorReply(400, QStringLiteral("No voucher code"));
    // There is no list of vouchers: any code that is not empty is accepted once, then refused
    // until unblockVoucher removes it.
    if (!state.blockedVouchers.insert(code).second) return errorReply(409, QStringLiteral("Voucher is already in use"));
    const double wanted = body.value("amount", Json(0.0)).is_number() ? body["amount"].get<double>() : 0.0;
    // A voucher covers at most 500: asking for 800 gives 500, asking for 200 gives 200.
    return jsonReply({{"status", true}, {"amount", std::min(wanted, 500.0)}});
}

SimReply unblockVoucher(const Json& body, SimState& state) {
    state.blockedVouchers.erase(valueText(body, "voucherCode"));
    return statusOk("Voucher released");
}

SimReply nectorOtp(const Json&, SimState&) { return statusOk("OTP sent"); }

SimReply nectorRedemption(const Json& body, SimState&) {
    const Json promotion{{"title", "Coins"}, {"description", "Pay with your coins"}, {"coin_value", 1},
                         {"credit_value", 0.5}, {"delta_redeemable", 40}};
    // Only "action" follows the request; the promotion, the offer and the points are the same for
    // everyone, and no redemption is recorded.
    return jsonReply({{"status", true}, {"message", "OK"},
                      {"data", {{"item", {{"action", body.value("action", Json(""))},
                                          {"promotions", Json::array({promotion})},
                                          {"offers", Json::array({{{"name", "Welcome"}, {"description", "10 % off"}}})},
                                          {"points_balance", 120}}}}}});
}

SimReply nectorCustomer(const Json& body, SimState&) {
    // An empty number is answered as a success with empty data, not as an error; any other number
    // finds the same demo customer.
    if (valueText(body, "mobile").isEmpty()) return jsonReply({{"status", true}, {"data", Json::object()}});
    return jsonReply({{"status", true},
                      {"data", {{"item", {{"name", "Anna Demo"}, {"creditwallet", {{"available_credit", 120}}},
                                          {"wallet", {{"available", 40}}}}}}}});
}

// Any number is registered to the demo trader in Bengaluru, except those
// that start with "99", which the provider does not know.
SimReply gstDetails(const Json& body, SimState&) {
    const QString number = valueText(body, "GSTNNumber");
    if (number.startsWith(QStringLiteral("99"))) {
        // An unknown number is told by "status" false and null data inside an ordinary reply, so a
        // client has to read the body to notice it.
        return jsonReply({{"status", false}, {"message", "Invalid GSTIN"}, {"data", nullptr}});
    }
    // The posted number comes back as it was sent; its length and form are not checked.
    return jsonReply({{"status", true}, {"message", "Success"},
                      {"data", {{"Gstin", number}, {"LegalName", "Demo Traders Private Limited"},
                                {"TradeName", "Demo Traders"}, {"StateCode", 29}, {"AddrBno", "12"},
                                {"AddrFlno", "2"}, {"AddrBnm", "Demo Towers"}, {"AddrSt", "MG Road"},
                                {"AddrLoc", "Bengaluru"}, {"AddrPncd", 560001}, {"state", "Karnataka"},
                                {"TxpType", "REG"}, {"Status", "ACT"}}}});
}

SimReply ewayBill(const Json&, SimState&) { return statusOk("E-way bill generated"); }

}  // namespace

void registerCustomerRoutes(RouteTable& table) {
    // Common start of the paths below; the star stands for the store or chain id.
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("POST", m + "customers", storeKeyed(searchCustomers));
    table.add("POST", m + "createSingleCustomerApp", chainKeyed(createCustomer));
    table.add("POST", m + "updateCustomerPhone", chainKeyed(customerPhone));
    // This one uses chainKeyedRequest because advancePayment reads the "Idempotency-Key" header,
    // which a handler given only the body could not see.
    table.add("POST", m + "postAdvancePayment", chainKeyedRequest(advancePayment));
    table.add("POST", m + "sendCreditNoteOTP", chainKeyed(creditNotePassword));
    table.add("POST", m + "unpaidOrders",
              chainKeyed([](const Json& body, SimState& state) { return unpaidOrdersOf(body, state, false); }));
    table.add("POST", m + "salesOrder/fetchUnpaidSalesOrders",
              chainKeyed([](const Json& body, SimState& state) { return unpaidOrdersOf(body, state, true); }));
    // The lambdas fix the last argument, so sales and sales orders share one settlement routine
    // and differ only in the list and id key they use.
    table.add("POST", m + "creditSettlement", [](const SimRequest& r, const QStringList& c, SimState& s) {
        return settleCredit(r, c, s, false);
    });
    table.add("POST", m + "salesOrder/salesOrderCreditSettlement",
              [](const SimRequest& r, const QStringList& c, SimState& s) { return settleCredit(r, c, s, true); });
    table.add("POST", m + "validateCoupon", chainKeyed(validateCoupon));
    table.add("POST", m + "unblockCoupon", chainKeyed(unblockCoupon));
    table.add("POST", m + "validateVoucher", chainKeyed(validateVoucher));
    table.add("POST", m + "unblockVoucher", chainKeyed(unblockVoucher));
    table.add("POST", m + "sendRedeemOtp", chainKeyed(oneTimePassword));
    table.add("POST", m + "nector-send-otp", chainKeyed(nectorOtp));
    table.add("POST", m + "nector-redemption", chainKeyed(nectorRedemption));
    table.add("POST", m + "nector-search-customer", chainKeyed(nectorCustomer));
    table.add("POST", m + "vayanaGSTDetail", chainKeyed(gstDetails));
    table.add("POST", m + "generateEwayBillByOrderID", chainKeyed(ewayBill));
}

}  // namespace backoffice_sim
