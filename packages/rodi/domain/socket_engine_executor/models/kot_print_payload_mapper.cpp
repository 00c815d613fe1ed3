/*
 * Turns a ticket received from another device into the command a ticket is stored with. The
 * mapper's map copies the order and ticket summaries, then the plain lines, then builds one line
 * for each bundle summary element. Bundle children are left out as lines of their own, yet
 * bundleLine still searches them for the bundle's quantity and sub ids, so both steps must read
 * the same payload. Markers for absent values, -1 and empty text, become unset wherever the stored
 * field is optional.
 */
#include "rodi/domain/socket_engine_executor/models/kot_print_payload_mapper.h"

#include <exception>

#include "zt_core/models/sale/cart_item.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/sale/selected_bundle.h"

namespace rodi {

using zt_core::Json;

namespace {

// Empty text, "12.0" and "1,2" all give nothing here, so each caller chooses its own fallback,
// such as -1 for a table id.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Only -1 counts as absent, the default the event structs give their ids. An id of 0 passes
// through as a real value.
std::optional<qint64> known(qint64 value) { return value == -1 ? std::nullopt : std::optional<qint64>(value); }

std::optional<QString> nonEmptyText(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// The ticket number comes from the argument and not from the line, so map can file all plain lines
// under the number of the ticket's summary.
zt_core::OrderItemDTO plainLine(const OrderItemSocketDTO& l, qint64 kotNumber) {
    zt_core::OrderItemDTO o;
    o.orderID = l.orderID;
    o.kotNumber = kotNumber;
    o.kotSubId = l.kotSubID;
    o.productID = l.productID;
    o.productName = l.productName;
    o.qty = l.qty;
    // The received qty already has the voided part taken off: 5 ordered with 2 voided arrives as
    // 3. Copying voidQty as well would count the void twice wherever it is subtracted again.
    o.voidQty = 0;
    o.price = l.price;
    o.actualPrice = l.actualPrice;
    o.mrp = l.mrp;
    o.soldIn = l.soldIn;
    o.soldInValue = l.soldInValue;
    o.taxIDs = l.taxIDs;
    o.chargeIDs = l.chargeIDs;
    o.batchVariantID = known(l.batchVariantID);
    o.unit = l.unit;
    o.baseUnit = nonEmptyText(l.baseUnit);
    o.priceIncludesTaxes = l.priceIncludesTaxes;
    o.allowVariablePricing = l.allowVariablePricing;
    o.categoryID = known(l.categoryID);
    o.subCategoryID = known(l.subCategoryID);
    o.incomeHead = nonEmptyText(l.incomeHead);
    o.manufacturerID = known(l.manufacturerID);
    o.brandID = known(l.brandID);
    o.itemStatus = l.itemStatus;
    o.remarks = nonEmptyText(l.remarks);
    o.createdBy = nonEmptyText(l.createdBy);
    o.bundleItems = nonEmptyText(l.bundles);
    o.batchVariant = nonEmptyText(l.batchVariant);
    o.modifiers = nonEmptyText(l.modifiers);
    o.creationDateLocal = nonEmptyText(l.creationTimeLocal);
    o.creationDateUTC = nonEmptyText(l.creationTimeUTC);
    return o;
}

// Either sign is enough: a positive id or a non-empty name. A line with bundleID -1 or 0 and an
// empty name is therefore a plain line.
bool isBundleChild(const OrderItemSocketDTO& l) {
    return (l.bundleID && *l.bundleID > 0) || (l.bundleName && !l.bundleName->isEmpty());
}

// Lets the callers treat a number and its text alike: 7 and "7" both read as "7", true reads as
// "true", and an object comes back as its JSON text. Missing and null both read as empty.
QString textIn(const Json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

// One bundle line of the ticket from an element of its bundle summary.
zt_core::OrderItemDTO bundleLine(const Json& e, const KotPrintPayloadDTO& payload) {
    // The throw reaches the catch in map, which stops adding bundle lines but keeps the command.
    if (!e.is_object()) throw std::runtime_error("a bundle line is not an object");
    std::optional<qint64> bundleId;
    // Only a JSON integer above 0 is taken here. A text id such as "7" is passed over, while the
    // "info" lookup below accepts both forms.
    if (const auto it = e.find("bundleID"); it != e.end() && it->is_number_integer() && it->get<qint64>() > 0) {
        bundleId = it->get<qint64>();
    }
    // An empty name must become unset. Kept as "", it would equal the empty bundleName of plain
    // lines and pull them in as children.
    std::optional<QString> bundleName = nonEmptyText(textIn(e, "bundleName"));
    const QString bundlesText = textIn(e, "bundles");
    if (!bundlesText.isEmpty()) {
        try {
            const auto it = e.find("bundles");
            // The parts may arrive as an object or as JSON text holding one. The iterator is valid
            // here because bundlesText is non-empty only when the key exists and is not null.
            const Json bundles =
                it->is_object()
                    ? *it
                    : zt_core::parseJsonTextOrLog(bundlesText.toStdString(), QStringLiteral("A bundle line's bundles"),
                                                  QStringLiteral("KotPrintPayloadMapper"));
            const auto info = bundles.find("info");
            // An element may carry bundleID -1 and an empty name, as parentLine in
            // kot_print_socket_request.cpp writes them. Its "info" is then the one place that
            // names the bundle, so usable values there replace those read above.
            if (bundles.is_object() && info != bundles.end() && info->is_object()) {
                const QString idText = textIn(*info, "bundleId");
                if (const auto id = wholeNumber(idText); id && *id > 0) bundleId = id;
                if (const QString name = textIn(*info, "bundleName"); !name.isEmpty()) bundleName = name;
            }
        } catch (const std::exception&) {
            // The identity stays as it was.
        }
    }
    const qint64 kotNumber = payload.kotSummary.kotNumber;
    // These pointers refer into payload.orderItems, which stays unchanged for the whole call.
    std::vector<const OrderItemSocketDTO*> children;
    for (const auto& l : payload.orderItems) {
        // The same bundle may be ordered again on a later ticket. Without this check, that
        // ticket's children would lend their quantity and sub ids to this one.
        if (l.kotNumber != kotNumber) continue;
        const bool byId = bundleId && l.bundleID && *l.bundleID == *bundleId;
        const bool byName = bundleName && l.bundleName && *l.bundleName == *bundleName;
        if (byId || byName) children.push_back(&l);
    }
    zt_core::OrderItemDTO o;
    const QString subText = textIn(e, "kotSubID");
    // The element's own sub ids come first. "3,4" is kept whole in bundleKotSubIds and its first
    // part, 3, becomes kotSubId; a first part that is no whole number gives 1.
    if (!subText.isEmpty() && subText != u"null") {
        o.bundleKotSubIds = Json(subText.toStdString());
        o.kotSubId = wholeNumber(subText.section(QLatin1Char(','), 0, 0)).value_or(1);
    } else if (!children.empty()) {
        // Without ids of its own, the bundle takes those of its children: children 4 and 5 give
        // "4,5" and kotSubId 4. With no children either, both fields stay unset.
        QStringList subs;
        for (const auto* c : children) {
            if (c->kotSubID) subs << QString::number(*c->kotSubID);
        }
        if (!subs.isEmpty()) {
            o.bundleKotSubIds = Json(subs.join(QLatin1Char(',')).toStdString());
            o.kotSubId = children.front()->kotSubID;
        }
    }
    const auto numberIn = [&e](const char* key) {
        bool ok = false;
        const double v = textIn(e, key).toDouble(&ok);
        return ok ? v : 0.0;
    };
    // -1 stands for missing or unreadable, so that known can turn it into an unset value for the
    // optional ids below. productID and soldIn keep the -1.
    const auto integerIn = [&e](const char* key) { return wholeNumber(textIn(e, key)).value_or(-1); };
    o.qty = numberIn("qty");
    o.voidQty = numberIn("voidQty");
    // A matched child's quantities replace the element's own numbers, which stand only when no
    // child was found.
    if (!children.empty()) {
        o.qty = children.front()->qty;
        o.voidQty = children.front()->voidQty;
    }
    o.productID = integerIn("productID");
    o.soldIn = integerIn("soldIn");
    o.batchVariantID = known(integerIn("batchVariantID"));
    o.categoryID = known(integerIn("categoryID"));
    o.subCategoryID = known(integerIn("subCategoryID"));
    o.manufacturerID = known(integerIn("manufacturerID"));
    o.brandID = known(integerIn("brandID"));
    o.price = numberIn("price");
    o.actualPrice = numberIn("actualPrice");
    o.mrp = numberIn("mrp");
    o.productName = textIn(e, "productName");
    o.soldInValue = textIn(e, "soldInValue");
    o.taxIDs = textIn(e, "taxIDs");
    o.chargeIDs = textIn(e, "chargeIDs");
    o.batchVariant = nonEmptyText(textIn(e, "batchVariant"));
    o.unit = textIn(e, "unit");
    o.baseUnit = nonEmptyText(textIn(e, "baseUnit"));
    o.modifiers = nonEmptyText(textIn(e, "modifiers"));
    o.incomeHead = nonEmptyText(textIn(e, "incomeHead"));
    o.itemStatus = textIn(e, "itemStatus");
    o.remarks = nonEmptyText(textIn(e, "remarks"));
    o.bundleItems = bundlesText;
    // The flags are compared as text, so true, 1, "true" and "1" all switch them on. Anything
    // else, "True" included, reads as false.
    const QString flagOf[] = {textIn(e, "priceIncludesTaxes"), textIn(e, "allowVariablePricing")};
    o.priceIncludesTaxes = flagOf[0] == u"true" || flagOf[0] == u"1";
    o.allowVariablePricing = flagOf[1] == u"true" || flagOf[1] == u"1";
    // The stored id and name are the element's own. Those worked out from "info" above serve only
    // to find the children.
    if (e.contains("bundleID")) o.bundleId = integerIn("bundleID");
    o.bundleName = textIn(e, "bundleName");
    // The order id, ticket number, creator and creation times come from the payload's summaries,
    // whatever the element says about them.
    o.orderID = payload.orderSummary.orderID;
    o.kotNumber = kotNumber;
    o.createdBy = nonEmptyText(payload.orderSummary.createdBy);
    o.creationDateLocal = nonEmptyText(payload.kotSummary.creationTimeLocal);
    o.creationDateUTC = nonEmptyText(payload.kotSummary.creationTimeUTC);
    return o;
}

}  // namespace

zt_core::OrderItemDTO KotPrintPayloadToCreateKotCommandMapper::orderLineOf(const OrderItemSocketDTO& line,
                                                                         qint64 kotNumber) {
    return plainLine(line, kotNumber);
}

// The cleaned key is used only for the comparison: " Preparing " gives "ORDER_RUNNING", while
// "Order Running" is returned exactly as it came.
QString KotPrintPayloadToCreateKotCommandMapper::normalizeOrderStatus(const QString& status) {
    QString key = status.trimmed().toUpper();
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    return key == u"PREPARING" ? QStringLiteral("ORDER_RUNNING") : status;
}

zt_core::OrderDTO KotPrintPayloadToCreateKotCommandMapper::orderOf(const OrderSummarySocketDTO& s) {
    zt_core::OrderDTO order;
    order.orderID = s.orderID;
    order.orderRefID = nonEmptyText(s.orderRefID);
    order.tableID = wholeNumber(s.tableID).value_or(-1);
    order.tableName = nonEmptyText(s.tableName);
    order.orderType = s.orderType;
    order.orderStatus = normalizeOrderStatus(s.orderStatus);
    order.customerDetails = s.customerDetails;
    order.discountDetails = nonEmptyText(s.discountDetails);
    order.chargesDetails = nonEmptyText(s.chargesDetails);
    order.billingUserId = s.billingUserId;
    order.billingUserName = s.billingUserName;
    order.paxSize = s.paxSize;
    order.subTotal = s.subTotal;
    order.taxAmount = s.taxAmount;
    order.discountAmount = s.discountAmount;
    order.totalAmount = s.totalAmount;
    order.paymentStatus = nonEmptyText(s.paymentStatus);
    order.createdBy = nonEmptyText(s.createdBy);
    order.creationTimeLocal = s.creationTimeLocal;
    order.numReceiptPrints = 1;
    return order;
}

zt_core::KotDTO KotPrintPayloadToCreateKotCommandMapper::kotOf(const KotSummaryDTO& k) {
    zt_core::KotDTO kot;
    kot.kotNumber = k.kotNumber;
    kot.orderID = k.orderID;
    kot.tableNumber = wholeNumber(k.tableID).value_or(-1);
    kot.kotStatus = k.kotStatus;
    kot.printerID = wholeNumber(k.printerID);
    kot.printerName = nonEmptyText(k.printerName);
    kot.printStatus = k.printStatus;
    kot.createdBy = nonEmptyText(k.createdBy);
    kot.creationDateLocal = nonEmptyText(k.creationTimeLocal);
    kot.creationDateUTC = nonEmptyText(k.creationTimeUTC);
    kot.printKotReceipt = k.printKotReceipt;
    return kot;
}

zt_core::CreateKotCommand KotPrintPayloadToCreateKotCommandMapper::map(const KotPrintPayloadDTO& payload) const {
    zt_core::OrderDTO order = orderOf(payload.orderSummary);
    const KotSummaryDTO& k = payload.kotSummary;
    zt_core::KotDTO kot = kotOf(k);

    zt_core::CreateKotCommand command;
    command.kotNumber = payload.tableDetails ? wholeNumber(payload.tableDetails->tableID).value_or(-1) : -1;
    command.order = std::move(order);
    command.kot = std::move(kot);
    for (const auto& line : payload.orderItems) {
        // Children are skipped here because bundleLine finds them again in payload.orderItems;
        // storing them too would list the bundle's parts beside the bundle.
        if (!isBundleChild(line)) command.orderItems.push_back(plainLine(line, k.kotNumber));
    }
    for (const Json& element : payload.bundleSummary) {
        try {
            // The line is complete before it is appended, so an element that throws leaves no
            // half-filled line behind, and the lines already added stay.
            command.orderItems.push_back(bundleLine(element, payload));
        } catch (const std::exception&) {
            break;
        }
    }
    return command;
}

}  // namespace rodi
