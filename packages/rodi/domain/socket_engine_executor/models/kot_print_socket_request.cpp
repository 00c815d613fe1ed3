/*
 * Builds the JSON with which this terminal announces a new ticket. KotPrintSocketRequest::map
 * walks the order lines once with a single running counter, and KotPrintItemMapper::map turns each
 * line into a parent object followed by its bundle children. Plain lines and children go to the
 * products list, while bundle parents go to a separate summary that refers to its children by
 * their numbers. The order of the lines therefore decides the numbering.
 */
#include "rodi/domain/socket_engine_executor/models/kot_print_socket_request.h"

#include <exception>

#include <QDateTime>

#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/sale/selected_bundle.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

using zt_core::Json;

namespace {

// "yyyy-MM-dd HH:mm:ss", the blank form of the date-time text.
QString nowLocal() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }
QString nowUtc() { return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Unset text is sent as an empty string, not as null.
Json ticketText(const std::optional<QString>& text) { return text.value_or(QString()); }

QString ticketJsonText(const Json& json) { return QString::fromStdString(json.dump()); }

// The parent's remark leads and the child's follows in brackets: "rush" on the bundle and "no ice"
// on the child give "rush (no ice)". If one is blank after trimming, the other stands alone.
QString combinedRemarks(const std::optional<QString>& child, const std::optional<QString>& parent) {
    const QString c = child.value_or(QString()).trimmed();
    const QString p = parent.value_or(QString()).trimmed();
    if (!c.isEmpty() && !p.isEmpty()) return p + QStringLiteral(" (") + c + QLatin1Char(')');
    return p.isEmpty() ? c : p;
}

Json summaryOf(const zt_core::CreateKotCommand& command) {
    const auto& order = command.order;
    Json o = Json::object();
    o["customerDetails"] = ensureFirstNameInCustomerDetails(order.customerDetails);
    o["discountAmount"] = order.discountAmount;
    o["orderID"] = order.orderID;
    o["orderRefID"] = order.orderRefID;
    o["orderStatus"] = order.orderStatus;
    o["orderType"] = order.orderType;
    o["paymentStatus"] = order.paymentStatus;
    o["subTotal"] = order.subTotal;
    o["tableID"] = order.tableID;
    o["billingUserId"] = order.billingUserId;
    o["billingUserName"] = order.billingUserName;
    o["paxSize"] = order.paxSize;
    o["taxAmount"] = order.taxAmount;
    o["totalAmount"] = order.totalAmount;
    o["chargesDetails"] = ticketText(order.chargesDetails);
    o["discountDetails"] = ticketText(order.discountDetails);
    // A blank local time falls back to the clock. The UTC time is taken from the ticket, with the
    // clock as its fallback too.
    o["creationTimeLocal"] = order.creationTimeLocal.isEmpty() ? nowLocal() : order.creationTimeLocal;
    o["creationTimeUTC"] = command.kot.creationDateUTC.value_or(nowUtc());
    return o;
}

// The sub id comes in as JSON because it has two forms: a number for a plain line, and text such
// as "2,3" for a bundle with children.
Json parentLine(const zt_core::OrderItemDTO& line, const Json& kotSubId) {
    Json o = Json::object();
    o["kotSubID"] = kotSubId;
    o["actualPrice"] = line.actualPrice.value_or(0.0);
    o["allowVariablePricing"] = line.allowVariablePricing;
    o["baseUnit"] = ticketText(line.baseUnit);
    o["batchVariantID"] = line.batchVariantID.value_or(0);
    o["brandID"] = line.brandID.value_or(0);
    o["categoryID"] = line.categoryID.value_or(0);
    o["chargeIDs"] = line.chargeIDs;
    o["incomeHead"] = ticketText(line.incomeHead);
    o["itemStatus"] = line.itemStatus;
    o["manufacturerID"] = line.manufacturerID.value_or(0);
    o["modifiers"] = line.modifiers;
    o["bundles"] = line.bundleItems;
    o["batchVariant"] = line.batchVariant;
    writeLineSaleMembers(o, line);
    o["subCategoryID"] = line.subCategoryID.value_or(0);
    o["taxIDs"] = line.taxIDs;
    o["unit"] = line.unit;
    // The -1 and the empty name below mark this object as no bundle child. isBundleChild in
    // kot_print_payload_mapper.cpp tells lines apart by these same two values.
    o["bundleID"] = -1;
    o["bundleSubID"] = line.bundleSubId.value_or(-1);
    o["bundleName"] = "";
    o["creationTimeLocal"] = line.creationDateLocal.value_or(nowLocal());
    o["creationTimeUTC"] = line.creationDateUTC.value_or(nowUtc());
    return o;
}

// An empty list is sent as empty text and not as "[]"; otherwise the list goes out as JSON text
// inside a string.
Json listText(const QStringList& list) { return list.isEmpty() ? QString() : ticketJsonText(Json(list)); }

Json childLine(const zt_core::CartItem& child, const zt_core::SelectedBundle& bundle,
               const zt_core::OrderItemDTO& parent, qint64 number) {
    Json o = Json::object();
    o["kotSubID"] = child.kotSubId.value_or(number);
    o["actualPrice"] = child.actualPrice.value_or(0.0);
    o["allowVariablePricing"] = child.allowVariablePricing;
    o["baseUnit"] = child.baseUnit ? child.baseUnit->shortText() : QString();
    o["batchVariantID"] = child.batchVariantId.value_or(0);
    o["brandID"] = child.brandId.value_or(0);
    o["categoryID"] = child.categoryId.value_or(0);
    o["chargeIDs"] = listText(child.chargeIds);
    o["incomeHead"] = child.incomeHead.value_or(QString());
    o["itemStatus"] = child.itemStatus.value_or(QString());
    o["manufacturerID"] = child.manufacturerID.value_or(0);
    // Modifiers travel as JSON text inside a string, and both an unset and an empty list are sent
    // as null.
    if (child.modifiers && !child.modifiers->empty()) {
        Json mods = Json::array();
        for (const auto& m : *child.modifiers) mods.push_back(m.toJson());
        o["modifiers"] = ticketJsonText(mods);
    } else {
        o["modifiers"] = nullptr;
    }
    o["bundles"] = nullptr;
    o["mrp"] = child.mrp;
    o["price"] = child.price;
    o["priceIncludesTaxes"] = child.priceIncludesTaxes;
    o["productID"] = child.productId;
    o["productName"] = child.name;
    // The child's quantity is per bundle, so it is multiplied by the bundles ordered: 2 pieces in
    // each of 3 bundles are sent as 6.
    o["qty"] = child.qty * parent.qty;
    o["remarks"] = combinedRemarks(child.remarks, parent.remarks);
    o["soldIn"] = child.soldIn;
    o["soldInValue"] = child.soldInValue;
    o["subCategoryID"] = child.subCategoryId.value_or(0);
    o["taxIDs"] = listText(child.taxIds);
    o["unit"] = child.unit ? child.unit->shortText() : QString();
    // The bundle's id and name tie the child to its bundle on the receiving side, where bundleLine
    // matches children by either one.
    o["bundleID"] = bundle.info.bundleId;
    o["bundleSubID"] = parent.bundleSubId.value_or(-1);
    o["bundleName"] = bundle.info.bundleName;
    o["creationTimeLocal"] = nowLocal();
    o["creationTimeUTC"] = nowUtc();
    return o;
}

// Empty text counts as no bundle, because a stored line can hold an empty bundleItems; bundleLine
// in kot_print_payload_mapper.cpp stores the text even when it is blank.
bool isBundleLine(const zt_core::OrderItemDTO& line) { return line.bundleItems && !line.bundleItems->isEmpty(); }

}  // namespace

// The parent object always comes first and the children follow in group order.
// KotPrintSocketRequest::map relies on this when it splits the result. nextChildSubId is called
// once for each child and not at all for a plain line.
std::vector<Json> KotPrintItemMapper::map(const zt_core::OrderItemDTO& line,
                                          const std::function<qint64()>& nextChildSubId) const {
    std::vector<Json> children;
    QStringList numbers;
    if (isBundleLine(line)) {
        try {
            const Json parsed =
                zt_core::parseJsonTextOrThrow(line.bundleItems->toStdString(), QStringLiteral("A bundle line's parts"),
                                              QStringLiteral("KotPrintItemMapper"));
            if (!parsed.is_object()) throw std::runtime_error("the bundle text is not an object");
            const zt_core::SelectedBundle bundle = zt_core::SelectedBundle::fromJson(parsed);
            for (const auto& group : bundle.groups) {
                for (const auto& child : group.cartItem) {
                    const qint64 number = nextChildSubId();
                    numbers << QString::number(number);
                    children.push_back(childLine(child, bundle, line, number));
                }
            }
        } catch (const std::exception& e) {
            zt_logging::LogEngine::instance().error(QStringLiteral("Failed to parse bundleItems for KOT_PRINT socket request"),
                                                    QStringLiteral("KotPrintItemMapper"), zt_logging::LogContext::object(),
                                                    QString::fromUtf8(e.what()));
            // Passed on after logging, so one unreadable bundle fails the whole request and no
            // bundle is announced without its parts.
            throw;
        }
    }
    // The parent can be built only now, since it lists its children's numbers: children numbered 2
    // and 3 give "2,3". Without children it keeps its own sub id, or 1 if it has none.
    const Json subId = numbers.isEmpty() ? Json(line.kotSubId.value_or(1)) : Json(numbers.join(QLatin1Char(',')));
    std::vector<Json> out;
    out.reserve(children.size() + 1);
    out.push_back(parentLine(line, subId));
    for (auto& c : children) out.push_back(std::move(c));
    return out;
}

// Numbers start at 1 for each request and run across all lines. A plain line, a bundle of two
// parts and another plain line draw 1, then 2 and 3, then 4, and the bundle's parent carries "2,3"
// without using a number itself.
Json KotPrintSocketRequest::map(const zt_core::CreateKotCommand& command) const {
    qint64 running = 1;
    Json products = Json::array();
    Json parents = Json::array();
    for (const auto& line : command.orderItems) {
        if (isBundleLine(line)) {
            // The lambda holds the counter by reference, so the numbers drawn for children also
            // move on the numbering of the lines that follow.
            std::vector<Json> objects = items_.map(line, [&running] { return running++; });
            if (objects.empty()) continue;
            parents.push_back(std::move(objects.front()));
            for (std::size_t i = 1; i < objects.size(); ++i) products.push_back(std::move(objects[i]));
            continue;
        }
        for (Json& object : items_.map(line, [] { return qint64(0); })) {
            // Replaces the sub id the line was stored with, so that it fits this request's
            // numbering. The callback above is only a filler, as a plain line has no children to
            // number.
            object["kotSubID"] = running++;
            products.push_back(std::move(object));
        }
    }
    Json o = Json::object();
    o["orderSummary"] = summaryOf(command);
    o["productsList"] = std::move(products);
    // The parents go out as JSON text inside a string, unlike productsList, which is a real array.
    // An order without bundles sends "[]".
    o["bundleSummary"] = ticketJsonText(parents);
    o["tableID"] = command.order.tableID;
    o["printKotReceipt"] = command.kot.printKotReceipt;
    return o;
}

}  // namespace rodi
