// The order history of a counter: the list of one device's orders in a date
// range ("fetchInvoiceSummary"), newest first, narrowed by the cashier's
// filters and paged by "limit" and "offset"; the suggestions of the search
// box ("orderSuggestions") by order id or by customer phone. Posted orders
// answer from their posted bodies; the demo orders (SimState::DemoOrders)
// are computed per index, so 100,000 of them cost no memory.

#include <algorithm>

#include <QDate>
#include <QDateTime>

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// Gives a body field as text whatever its JSON type: the number 42 becomes "42" through dump(),
// while a string is taken without its quotes. A missing or null key gives an empty string, which
// HistoryFilter reads as "no restriction".
QString historyText(const Json& body, const char* key) {
    const auto it = body.find(key);
    if (it == body.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());
}

// Only a real JSON number counts; a numeric string such as "50" yields the fallback, as a missing
// key does.
double historyNumber(const Json& body, const char* key, double fallback = 0) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : fallback;
}

// "Take Away", "Takeaway" and "TAKEAWAY" name one order type.
QString typeKey(const QString& text) { return text.toUpper().remove(QLatin1Char(' ')).remove(QLatin1Char('_')); }

// One order as the history filters and lists it.
struct HistoryRow {
    QString orderId;
    // Fixed width with the largest unit first, so comparing two of these as text orders them by
    // time; the sort, the merge and the date filter all rely on that.
    QString time;  // "yyyy-MM-dd HH:mm:ss"
    QString device;
    QString user;
    QString paymentStatus;
    QString orderType;
    QString orderStatus;
    // Lists, because one order can carry several tenders and several customer phones; a filter or
    // search needs just one entry to match.
    QStringList paymentTypes;
    QStringList phones;
    int store = DemoData::kRetailStore;
    double grossBill = 0;
    double netBill = 0;
    double payableAmount = 0;
    double discount = 0;
    double taxes = 0;
    // 0 means that the order has no customer.
    qint64 customerId = 0;
    QString invoiceNumber;

    // Each inner pair starts with a string, so the JSON library builds an object from the list.
    // The literal values are the same for every order; "posDate" is the date part of the time,
    // "2024-03-05" out of "2024-03-05 18:20:00".
    Json summary() const {
        return {{"ID", 0},
                {"storeID", store},
                {"orderID", orderId},
                {"orderType", orderType},
                {"orderCreationTimeLocal", time},
                {"posDate", time.left(10)},
                {"paymentStatus", paymentStatus},
                {"IRDSyncStatus", ""},
                {"netBill", netBill},
                {"grossBill", grossBill},
                {"payableAmount", payableAmount},
                {"discountTotalValue", discount},
                {"totalChargeValue", 0},
                {"taxes", taxes},
                {"rounding", 0},
                {"isOrderRounded", 0},
                {"customersIDs", customerId},
                {"invoiceNumber", invoiceNumber},
                {"numReceiptPrints", 1}};
    }
    Json suggestion() const {
        return {{"storeID", store},
                {"orderID", orderId},
                {"orderCreationTimeLocal", time},
                {"paymentStatus", paymentStatus},
                {"grossBill", grossBill},
                {"customersIDs", customerId}};
    }
};

// Flattens a stored order into the shape that demoRow also produces, so filters and listing need
// not know where a row came from. Nearly everything comes from the posted body; the invoice number
// is read from the stored answer.
HistoryRow postedRow(const QString& key, const SimState::StoredOrder& stored) {
    const Json& body = stored.body;
    // With exceptions turned off, unparsable text gives a discarded value that is not an object,
    // and the invoice number below then stays empty.
    const Json answer = Json::parse(stored.answer.toStdString(), nullptr, false);
    HistoryRow row;
    row.orderId = historyText(body, "orderID");
    // An order whose body names no id is listed under its key in the store.
    if (row.orderId.isEmpty()) row.orderId = key;
    row.time = historyText(body, "orderCreationTimeLocal");
    row.device = historyText(body, "deviceID");
    row.user = historyText(body, "userName");
    row.paymentStatus = historyText(body, "paymentStatus");
    row.orderType = historyText(body, "orderType");
    row.orderStatus = historyText(body, "orderStatus");
    if (row.orderStatus.isEmpty()) row.orderStatus = historyText(body, "Status");
    if (const auto list = body.find("paymentList"); list != body.end() && list->is_array()) {
        for (const Json& tender : *list) {
            if (tender.is_object()) row.paymentTypes << historyText(tender, "paymentType");
        }
    }
    if (const auto list = body.find("customers"); list != body.end() && list->is_array()) {
        for (const Json& customer : *list) {
            if (!customer.is_object()) continue;
            for (const char* phoneKey : {"phone", "customerPhone", "mobile"}) {
                const QString phone = historyText(customer, phoneKey);
                if (!phone.isEmpty()) row.phones << phone;
            }
            // The first customer object settles the id: a missing, non-numeric or non-positive
            // "customerID" becomes 1, so the row still shows that it has a customer. Phones are
            // gathered from all the customers.
            if (row.customerId == 0) {
                bool ok = false;
                const qint64 id = historyText(customer, "customerID").toLongLong(&ok);
                row.customerId = ok && id > 0 ? id : 1;
            }
        }
    }
    row.store = static_cast<int>(historyNumber(body, "storeID", DemoData::kRetailStore));
    row.grossBill = historyNumber(body, "grossBill");
    row.netBill = historyNumber(body, "netBill");
    // Falls back to the gross bill, so grossBill has to be read before this line.
    row.payableAmount = historyNumber(body, "payableAmount", row.grossBill);
    row.discount = historyNumber(body, "discountValue");
    row.taxes = historyNumber(body, "taxes");
    row.invoiceNumber = answer.is_object() ? QString::fromStdString(answer.value("invoiceNumber", std::string())) : QString();
    return row;
}

// Scrambles seed and index into 64 well-spread bits by multiply and xor-shift steps; unsigned
// overflow simply wraps. The same pair always gives the same number, which lets a demo order be
// recomputed on each request without being stored.
quint64 demoMix(quint64 seed, quint64 index) {
    quint64 x = seed * 0x9E3779B97F4A7C15ull + index + 1;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// The last second of the configured demo day, or of today when no valid date is set. Demo times
// count backwards from here.
QDateTime demoNewest(const SimState& state) {
    const QDate date = state.demoOrders.date.isValid() ? state.demoOrders.date : QDate::currentDate();
    return QDateTime(date, QTime(23, 59, 59));
}

// Demo order `index` (0 is the newest).
HistoryRow demoRow(const SimState& state, int index, const QDateTime& newest) {
    static const char* const kTypes[] = {"Takeaway", "Dine In", "Home Delivery"};
    static const char* const kTenders[] = {"PAYMENT_CASH", "PAYMENT_CARD", "PAYMENT_UPI", "PAYMENT_CASH"};
    // Every varying field below is cut from this one number at a different shift, so the fields do
    // not change in lockstep.
    const quint64 mix = demoMix(state.data.seed(), static_cast<quint64>(index));
    HistoryRow row;
    row.orderId = QStringLiteral("DEMO-%1").arg(index + 1, 6, 10, QChar(u'0'));
    // Two orders share each second: indexes 0 and 1 fall on 23:59:59, 2 and 3 on 23:59:58. 100,000
    // orders thus span 50,000 seconds and stay within the day. newestFirst repeats this formula
    // for its merge, so both must change together.
    row.time = newest.addSecs(-(index / 2)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.device = state.demoOrders.deviceId;
    // Picks entry 0 or 1, so the staff list needs at least two.
    row.user = DemoData::staff().at(mix % 2).userName;
    row.paymentStatus = QStringLiteral("PAID");
    row.orderType = QString::fromLatin1(kTypes[(mix >> 8) % 3]);
    row.orderStatus = QStringLiteral("ORST_DELIVERED");
    row.paymentTypes << QString::fromLatin1(kTenders[(mix >> 16) % 4]);
    // Whole amounts from 50 to 4999.
    row.grossBill = static_cast<double>(50 + (mix >> 24) % 4950);
    row.netBill = row.grossBill;
    row.payableAmount = row.grossBill;
    row.discount = (mix >> 40) % 5 == 0 ? 10 : 0;
    // About one order in three has a customer, with an id from 1 to 500. The phone derives from
    // the id (customer 42 has "9800000042"), so a phone search finds all the orders of that
    // customer.
    if ((mix >> 44) % 3 == 0) {
        row.customerId = 1 + static_cast<qint64>((mix >> 48) % 500);
        row.phones << QStringLiteral("98%1").arg(row.customerId, 8, 10, QChar(u'0'));
    }
    row.invoiceNumber = QStringLiteral("D%1").arg(index + 1);
    return row;
}

struct HistoryFilter {
    QString from, to, device, user, paymentStatus, orderType, orderStatus, paymentType;

    // Filled by position: the values must keep the order in which the fields are declared. All are
    // QStrings, so a swapped pair would still compile.
    static HistoryFilter of(const Json& body) {
        return {historyText(body, "fromDate"),      historyText(body, "toDate"),
                historyText(body, "deviceID"),      historyText(body, "user"),
                historyText(body, "paymentStatus"), historyText(body, "orderType"),
                historyText(body, "orderStatus"),   historyText(body, "paymentType")};
    }
    // All non-empty filters must hold. Both date bounds are inclusive and compared as "yyyy-MM-dd"
    // text. Payment status ignores case and order type goes through typeKey; the others must match
    // exactly.
    bool matches(const HistoryRow& row) const {
        const QString day = row.time.left(10);
        if (!from.isEmpty() && day < from) return false;
        if (!to.isEmpty() && day > to) return false;
        if (!device.isEmpty() && row.device != device) return false;
        if (!user.isEmpty() && row.user != user) return false;
        if (!paymentStatus.isEmpty() && row.paymentStatus.toUpper() != paymentStatus.toUpper()) return false;
        if (!orderType.isEmpty() && typeKey(row.orderType) != typeKey(orderType)) return false;
        if (!orderStatus.isEmpty() && row.orderStatus != orderStatus) return false;
        if (!paymentType.isEmpty() && !row.paymentTypes.contains(paymentType)) return false;
        return true;
    }
};

// The posted orders, newest first.
std::vector<HistoryRow> postedRows(const SimState& state) {
    std::vector<HistoryRow> rows;
    for (const auto& [key, stored] : state.orders) rows.push_back(postedRow(key, stored));
    // Orders of one second: the later booking (its invoice number) first.
    std::stable_sort(rows.begin(), rows.end(), [](const HistoryRow& a, const HistoryRow& b) {
        return a.time != b.time ? a.time > b.time : a.invoiceNumber > b.invoiceNumber;
    });
    return rows;
}

// Walks the posted and the demo orders newest first (both lists are in that
// order, so they merge) and hands each to `take` until it answers false.
template <typename Take>
void newestFirst(const SimState& state, Take take) {
    // Posted rows are built and sorted up front on every walk, while demo rows are made one at a
    // time as the merge reaches them. `newest` is taken once, so a walk that passes midnight keeps
    // a single demo day.
    const std::vector<HistoryRow> posted = postedRows(state);
    const QDateTime newest = demoNewest(state);
    std::size_t p = 0;
    int d = 0;
    while (p < posted.size() || d < state.demoOrders.count) {
        // Only the time of the next demo order is computed for the comparison. When the posted
        // rows run out, the second test short-circuits before posted[p] is read. On equal times
        // the posted order goes first, since the comparison is strict.
        const bool demoNext = d < state.demoOrders.count &&
                              (p >= posted.size() ||
                               newest.addSecs(-(d / 2)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) > posted[p].time);
        const HistoryRow row = demoNext ? demoRow(state, d++, newest) : posted[p++];
        if (!take(row)) return;
    }
}

SimReply invoiceSummary(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (captures.isEmpty() || captures.first() != QString::number(DemoData::kChainId)) {
        return errorReply(404, QStringLiteral("Chain not found"));
    }
    const Json body = bodyFields(request);
    const HistoryFilter filter = HistoryFilter::of(body);
    const qint64 limit = std::max<qint64>(0, static_cast<qint64>(historyNumber(body, "limit", 50)));
    qint64 skip = std::max<qint64>(0, static_cast<qint64>(historyNumber(body, "offset", 0)));
    Json rows = Json::array();
    newestFirst(state, [&](const HistoryRow& row) {
        // Checked before anything else, so a limit of 0 lists nothing and a full page ends the
        // walk at the next row.
        if (static_cast<qint64>(rows.size()) >= limit) return false;
        if (!filter.matches(row)) return true;
        // The offset counts matching rows only. With offset 2 and limit 3, matches one and two are
        // passed over and three to five are listed.
        if (skip > 0) {
            --skip;
            return true;
        }
        rows.push_back(row.summary());
        return true;
    });
    return jsonReply({{"status", true}, {"data", std::move(rows)}});
}

// By order id: the ids that contain the text (any case); by phone: the
// orders of a customer with that phone. Newest first, ten at most.
SimReply orderSuggestions(const SimRequest& request, const QStringList& captures, SimState& state) {
    if (captures.isEmpty() || captures.first() != QString::number(DemoData::kChainId)) {
        return errorReply(404, QStringLiteral("Chain not found"));
    }
    constexpr int kSuggestions = 10;
    const Json body = bodyFields(request);
    // Any other "searchParam", or none, searches by order id.
    const bool byPhone = historyText(body, "searchParam") == QLatin1String("phone");
    const QString wanted = byPhone ? historyText(body, "searchValue").trimmed() : historyText(body, "orderString").trimmed();
    Json rows = Json::array();
    // Every id contains the empty string, so without this check a blank search box would suggest
    // the ten newest orders.
    if (!wanted.isEmpty()) {
        newestFirst(state, [&](const HistoryRow& row) {
            // A phone must equal a whole entry of the list, while part of an order id is enough.
            const bool hit = byPhone ? row.phones.contains(wanted) : row.orderId.contains(wanted, Qt::CaseInsensitive);
            if (hit) rows.push_back(row.suggestion());
            return rows.size() < kSuggestions;
        });
    }
    return jsonReply({{"status", true}, {"data", std::move(rows)}});
}

}  // namespace

// The star in each path stands for the chain id that both handlers check first.
void registerOrderHistoryRoutes(RouteTable& table) {
    table.add("POST", QStringLiteral("v1/merchant/*/fetchInvoiceSummary"), invoiceSummary);
    table.add("POST", QStringLiteral("v1/merchant/*/orderSuggestions"), orderSuggestions);
}

}  // namespace backoffice_sim
