// The documents stock is received against, read back by their id:
// "purchaseOrderDetail" and "getVendorBillDetail" (summary, lines, vendor),
// "getTransactionDetailsApp" (an incoming transfer) and "getRequisitionInfo"
// (a requisition). Each answers the demo document of that id or one kept
// from a post ("purchaseOrder", "stockTransaction", "stockRequisition",
// numbered from 1), an unknown id "status" false with its message. A
// purchase order reads "Fulfilled" once a "STOCK_IN" naming it was booked.
// The demo lines are products of the demo catalogue, so receiving them
// raises stock the till holds.

#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/core/sim_state.h"
#include "tools/backoffice_sim/routes/route_kinds.h"
#include "tools/backoffice_sim/routes/routes.h"

namespace backoffice_sim {

namespace {

// The demo documents' ids.
constexpr const char* kOpenPurchaseOrder = "PO-1301";
// Answers as "Fulfilled" from the start with no booking behind it, whereas kOpenPurchaseOrder has
// to be received first.
constexpr const char* kFulfilledPurchaseOrder = "PO-1299";
constexpr const char* kVendorBill = "VB-2201";
constexpr qint64 kIncomingTransfer = 801;
constexpr qint64 kRequisition = 71;
// A requisition with remarks and its requester's e-mail, and one whose
// detail comes without a summary (no store to deliver to).
constexpr qint64 kRemarkedRequisition = 72;
// requisitionDetail returns early for this id, so its reply has no "requisitionSummary" key at
// all, not an empty one.
constexpr qint64 kRequisitionWithoutSummary = 73;

// One line of a demo document. The index is a position handed to state.data.product(), not a
// product id; the id and name are read from that row when the document is built.
struct DemoLine {
    int productIndex;  // row of the demo catalogue
    double quantity;
    double unitCost;
};
// Shared by both demo purchase orders and the vendor bill, so a change here shows in all three.
// The line amounts come out as 10 * 20 = 200 and 4 * 12.5 = 50.
constexpr DemoLine kPurchaseOrderLines[] = {{3, 10, 20}, {4, 4, 12.5}};
constexpr DemoLine kTransferLines[] = {{5, 6, 30}, {6, 2, 15}};
constexpr DemoLine kRequisitionLines[] = {{7, 4, 2.5}};

// Copies the catalogue row into the caller's holder and returns a reference to that holder. The
// next call with the same holder overwrites what the reference shows, so a caller finishes with
// one row before asking for the next.
const Json& productRow(const SimState& state, int index, Json& holder) {
    holder = state.data.product(index);
    return holder;
}

// Reads a numeric field without throwing on odd input: a missing key, a null or a number sent as
// text, such as "7", gives 0.0.
double number(const Json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Whether a booked stock in names the order.
bool received(const SimState& state, const QString& purchaseOrderId) {
    const auto kept = state.documents.find(QStringLiteral("stockTransaction"));
    if (kept == state.documents.end()) return false;
    for (const Json& posted : kept->second) {
        // Quantities are not compared, so a single "STOCK_IN" with this purchaseOrderID is enough,
        // however much or little it brought in.
        if (valueText(posted, "transactionType") == QLatin1String("STOCK_IN") &&
            valueText(posted, "purchaseOrderID") == purchaseOrderId) {
            return true;
        }
    }
    return false;
}

// The status argument goes into "fulfillmentStatus", the field purchaseOrderDetail may overwrite
// later; "Status" stays "ORST_OPEN" whatever is passed.
Json poSummaryOf(const QString& id, qint64 vendorId, const char* vendorName, const char* status, int inclusive) {
    return Json{{"ID", 1},
                {"sourceID", DemoData::kRetailStore},
                {"sourceType", "STORE"},
                {"purchaseOrderID", id.toStdString()},
                {"purchaseOrderSubID", 0},
                {"invoiceNumber", ""},
                {"invoiceDate", ""},
                {"vendorID", vendorId},
                {"vendorName", vendorName},
                {"currencyCode", "INR"},
                {"userName", "Anna"},
                {"Status", "ORST_OPEN"},
                {"fulfillmentStatus", status},
                {"isPriceInclusive", inclusive},
                {"POApprovalStatus", "APPROVED"},
                {"sourceName", "Demo Retail"}};
}

// Leaves "purchaseOrderID" empty for demoPurchaseOrder to fill in. "itemSales" starts as quantity
// * unitCost, and the line keeps "quantityFulfilled" 0.0 and "PENDING" even when the order's
// summary reads "Fulfilled".
Json poItemOf(qint64 subId, qint64 productId, const Json& name, double quantity, double unitCost, const char* taxIds) {
    return Json{{"purchaseOrderID", ""},
                {"purchaseOrderSubID", subId},
                {"productID", productId},
                {"productName", name},
                {"batchVariantID", -1},
                {"productActualPrice", unitCost},
                {"quantityOrdered", quantity},
                {"quantityFulfilled", 0.0},
                {"itemSales", quantity * unitCost},
                {"taxIDs", taxIds},
                {"fulfillmentStatus", "PENDING"}};
}

Json vendorOf(qint64 id, const char* name) {
    return Json{{"vendorID", id}, {"vendorAccountID", id}, {"vendorAccountName", name}, {"vendorName", name}};
}

// Wraps the summary and the vendor in arrays of one element. purchaseOrderDetail and
// vendorBillDetail patch the summary through index [0], so it has to stay an array that is not
// empty.
Json poAnswer(Json summary, Json lines, Json vendor) {
    return Json{{"status", true},
                {"purchaseOrderSummary", Json::array({std::move(summary)})},
                {"purchaseOrderDetail", std::move(lines)},
                {"vendorInfo", Json::array({std::move(vendor)})}};
}

// Also serves the vendor bill, which passes its own number as the id; the id ends up in the
// summary and on each line.
Json demoPurchaseOrder(const SimState& state, const QString& id, const char* status) {
    Json lines = Json::array();
    qint64 sub = 0;
    // Declared outside the loop because p below is a reference into it.
    Json row;
    for (const DemoLine& line : kPurchaseOrderLines) {
        const Json& p = productRow(state, line.productIndex, row);
        Json item = poItemOf(++sub, p.value("productID", 0), p.value("productName", Json("")), line.quantity,
                             line.unitCost, "3,4");
        item["purchaseOrderID"] = id.toStdString();
        lines.push_back(std::move(item));
    }
    return poAnswer(poSummaryOf(id, 21, "Fresh Farms Wholesale", status, 0), std::move(lines),
                    vendorOf(21, "Fresh Farms Wholesale"));
}

// A kept purchase order ("purchaseOrder" numbered from 1) under its number.
std::optional<Json> keptPurchaseOrder(const SimState& state, const QString& id) {
    const auto kept = state.documents.find(QStringLiteral("purchaseOrder"));
    if (kept == state.documents.end()) return std::nullopt;
    for (const Json& posted : kept->second) {
        // Compared as text, since the request's id is text: a kept order with ID 2 is found by
        // "2", but not by "02" or "PO-2".
        if (QString::number(posted.value("ID", 0)) != id) continue;
        Json lines = Json::array();
        qint64 sub = 0;
        for (const Json& line : posted.value("productsList", Json::array())) {
            // Passed over before ++sub, so the remaining lines are still numbered 1, 2, 3 without
            // a gap; value() would throw on an entry that is not an object.
            if (!line.is_object()) continue;
            Json item = poItemOf(++sub, line.value("productID", 0), line.value("productName", Json("")),
                                 number(line, "quantity"), number(line, "productActualPrice"), "");
            // The posted amount replaces the quantity * price that poItemOf worked out, so a line
            // whose total differs from that product reads back as it was sent. Without a numeric
            // "itemSales" it becomes 0.
            item["itemSales"] = number(line, "itemSales");
            // Taken over as Json, so the posted tax ids keep their type, whether text, number or
            // list.
            item["taxIDs"] = line.value("taxIDs", Json(""));
            lines.push_back(std::move(item));
        }
        // Held in a named string because poSummaryOf and vendorOf both receive its c_str(); the
        // pointer must stay valid until each has copied the text into its Json.
        const std::string vendor = valueText(posted, "vendorName").toStdString();
        return poAnswer(poSummaryOf(id, posted.value("vendorID", -1), vendor.c_str(), "PENDING", 0),
                        std::move(lines), vendorOf(posted.value("vendorID", -1), vendor.c_str()));
    }
    return std::nullopt;
}

SimReply purchaseOrderDetail(const Json& body, SimState& state) {
    const QString id = valueText(body, "purchaseOrderID").trimmed();
    std::optional<Json> found;
    // The demo ids are tried first; an id that matches neither goes to the kept orders.
    if (id == QLatin1String(kOpenPurchaseOrder)) found = demoPurchaseOrder(state, id, "PENDING");
    else if (id == QLatin1String(kFulfilledPurchaseOrder)) found = demoPurchaseOrder(state, id, "Fulfilled");
    else found = keptPurchaseOrder(state, id);
    if (!found) return jsonReply({{"status", false}, {"message", "Purchase order not found"}});
    // Applies to demo and kept orders alike and changes the answer, not the kept document. PO-1301
    // reads "PENDING" until a "STOCK_IN" naming it is kept, then "Fulfilled" at the next read.
    if (received(state, id)) (*found)["purchaseOrderSummary"][0]["fulfillmentStatus"] = "Fulfilled";
    return jsonReply(*found);
}

SimReply vendorBillDetail(const Json& body, SimState& state) {
    const QString id = valueText(body, "vendorBillID").trimmed();
    if (id != QLatin1String(kVendorBill)) return jsonReply({{"status", false}, {"message", "Vendor bill not found"}});
    // Reuses the demo order's lines and vendor, so "purchaseOrderID" holds the bill's number.
    // received() is not asked here, and the bill stays "PENDING" after a booking.
    Json bill = demoPurchaseOrder(state, id, "PENDING");
    bill["purchaseOrderSummary"][0]["invoiceNumber"] = "FF-9901";
    return jsonReply(bill);
}

// p is either a catalogue row or the small product object keptLines puts together, so keys missing
// from it fall back to 0 or an empty text. "totalPrice" is computed, for example 6 * 30 = 180 for
// the first transfer line.
Json detailOf(const Json& p, double quantity, double unitCost, qint64 batchVariantId, const Json& batchName) {
    return Json{{"productID", p.value("productID", 0)},
                {"variantID", p.value("variantID", 0)},
                {"productName", p.value("productName", Json(""))},
                {"quantity", quantity},
                {"unitID", 1},
                {"unitName", "Piece"},
                {"costPrice", unitCost},
                {"totalPrice", quantity * unitCost},
                {"batchVariantID", batchVariantId},
                {"batchVariantName", batchName}};
}

// A kept post's lines as detail lines.
Json keptLines(const Json& posted, const char* key) {
    // A post without the key gives an empty list, and the document is still answered, with a
    // "totalItemNumber" of 0.
    Json lines = Json::array();
    for (const Json& line : posted.value(key, Json::array())) {
        if (!line.is_object()) continue;
        Json product{{"productID", line.value("productID", 0)}, {"variantID", line.value("productID", 0)},
                     {"productName", line.value("productName", Json(""))}};
        // Read as Json first, because asking value() for a number would throw on a text or a null.
        // Anything but an integer becomes -1, the value the demo lines carry too.
        const Json batch = line.value("batchVariantID", Json(-1));
        lines.push_back(detailOf(product, number(line, "quantity"), number(line, "costPrice"),
                                 batch.is_number_integer() ? batch.get<qint64>() : -1,
                                 line.value("batchVariantName", Json(""))));
    }
    return lines;
}

// Returns a pointer into state.documents, valid while that list is left unchanged. It is nullptr
// both when no document of the kind was kept and when no ID matches.
const Json* keptById(const SimState& state, const char* kind, qint64 id) {
    const auto kept = state.documents.find(QString::fromLatin1(kind));
    if (kept == state.documents.end()) return nullptr;
    for (const Json& posted : kept->second) {
        if (posted.value("ID", 0) == id) return &posted;
    }
    return nullptr;
}

// Gives 0 for an empty text, for "12a" and for a number too large for 64 bits. Callers look up
// kept documents for ids above 0, which matters because keptById reads a post without "ID" as 0
// and would otherwise match it.
qint64 wholeId(const QString& text) {
    bool whole = false;
    const qint64 id = text.trimmed().toLongLong(&whole);
    return whole ? id : 0;
}

SimReply transferDetail(const Json& body, SimState& state) {
    const qint64 id = wholeId(valueText(body, "transactionID"));
    // Filled in for the demo transfer; for a kept post the branch below replaces the type, the
    // store name and the source id, while "status" stays "IN_TRANSIT".
    Json summary{{"transactionID", id},         {"transactionType", "STOCK_TRANSFER"},
                 {"storeName", "Demo Restaurant"}, {"sourceType", "STORE"},
                 {"sourceID", DemoData::kRestaurantStore}, {"status", "IN_TRANSIT"}};
    Json lines = Json::array();
    if (id == kIncomingTransfer) {
        Json row;
        for (const DemoLine& line : kTransferLines) {
            const Json& p = productRow(state, line.productIndex, row);
            lines.push_back(detailOf(p, line.quantity, line.unitCost, -1, ""));
        }
    } else if (const Json* posted = id > 0 ? keptById(state, "stockTransaction", id) : nullptr) {
        summary["transactionType"] = posted->value("transactionType", Json(""));
        summary["storeName"] = "Demo Retail";
        summary["sourceID"] = DemoData::kRetailStore;
        lines = keptLines(*posted, "transactionProducts");
    } else {
        return jsonReply({{"status", false}, {"message", "Stock transaction not found"}});
    }
    // Counts lines, not pieces: the demo transfer gives 2, although its quantities add up to 8.
    summary["totalItemNumber"] = static_cast<qint64>(lines.size());
    return jsonReply({{"status", true}, {"transactionSummary", Json::array({summary})}, {"transactionDetail", lines}});
}

SimReply requisitionDetail(const Json& body, SimState& state) {
    const qint64 id = wholeId(valueText(body, "requisitionID"));
    Json summary{{"requisitionID", id}, {"storeName", "Demo Retail"}, {"sourceType", "STORE"},
                 {"storeID", DemoData::kRetailStore}, {"userName", "Anna"}, {"remarks", ""}};
    Json lines = Json::array();
    // The three demo requisitions share the same lines and differ in their summary alone.
    if (id == kRequisition || id == kRemarkedRequisition || id == kRequisitionWithoutSummary) {
        Json row;
        for (const DemoLine& line : kRequisitionLines) {
            const Json& p = productRow(state, line.productIndex, row);
            lines.push_back(detailOf(p, line.quantity, line.unitCost, -1, ""));
        }
        if (id == kRequisitionWithoutSummary) return jsonReply({{"status", true}, {"requisitionDetail", lines}});
        if (id == kRemarkedRequisition) {
            summary["storeName"] = "Demo Restaurant";
            summary["storeID"] = DemoData::kRestaurantStore;
            summary["email"] = "kitchen@demo-restaurant.com";
            summary["remarks"] = "Weekend restock";
        }
    } else if (const Json* posted = id > 0 ? keptById(state, "requisition", id) : nullptr) {
        // Raised requisitions are kept under the kind "requisition", the key requisitionList reads
        // as well; the two lookups have to agree, or a listed id could not be opened.
        lines = keptLines(*posted, "requisitionProducts");
    } else {
        return jsonReply({{"status", false}, {"message", "Requisition not found"}});
    }
    summary["totalItemNumber"] = static_cast<qint64>(lines.size());
    return jsonReply({{"status", true}, {"requisitionSummary", Json::array({summary})}, {"requisitionDetail", lines}});
}

// The requisitions open for purchasing: the demo ones, then every one raised
// ("stockRequisition"), each as {"label", "value": its id} with its store.
SimReply requisitionList(const Json&, SimState& state) {
    Json data = Json::array();
    // Captures data by reference, so data may be moved into the reply only after the last entry is
    // added. "value" is the id as text, which wholeId turns back into a number when the detail is
    // asked for.
    const auto entry = [&data](qint64 id, const char* store, qint64 storeId) {
        data.push_back({{"label", QStringLiteral("REQ-%1 %2").arg(id).arg(QLatin1String(store)).toStdString()},
                        {"value", QString::number(id).toStdString()},
                        {"storeName", store},
                        {"storeID", storeId},
                        {"sourceType", "STORE"},
                        {"fulfillmentStatus", "PENDING"}});
    };
    entry(kRequisition, "Demo Retail", DemoData::kRetailStore);
    entry(kRemarkedRequisition, "Demo Restaurant", DemoData::kRestaurantStore);
    entry(kRequisitionWithoutSummary, "Demo Retail", DemoData::kRetailStore);
    if (const auto kept = state.documents.find(QStringLiteral("requisition")); kept != state.documents.end()) {
        // Listed under the retail store whatever the post says, which matches the store
        // requisitionDetail answers for a raised one.
        for (const Json& raised : kept->second) entry(raised.value("ID", qint64{0}), "Demo Retail", DemoData::kRetailStore);
    }
    return jsonReply({{"status", true}, {"data", std::move(data)}});
}

}  // namespace

// The list is the one GET here and ignores its body; the four details are POSTs that take their id
// from the body.
void registerStockSourceRoutes(RouteTable& table) {
    const QString m = QStringLiteral("v1/merchant/*/");
    table.add("POST", m + "purchaseOrderDetail", chainKeyed(purchaseOrderDetail));
    table.add("POST", m + "getVendorBillDetail", chainKeyed(vendorBillDetail));
    table.add("POST", m + "getTransactionDetailsApp", chainKeyed(transferDetail));
    table.add("POST", m + "getRequisitionInfo", chainKeyed(requisitionDetail));
    table.add("GET", m + "getStockRequisitionsAPP", chainKeyed(requisitionList));
}

}  // namespace backoffice_sim
