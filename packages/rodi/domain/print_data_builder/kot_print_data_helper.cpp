/*
 * Turns counter sales, table orders, online orders, stored orders and voids into KotPrintData for
 * kitchen tickets. The ticket methods follow one path: source rows become PrintKotItem lines, a
 * KotPrintBuilder takes them with a header and billing info, and build() gives the result. Lines
 * carry routing ids as text, which KotItemFilter compares with a printer's rule to pick what that
 * printer gets. The user name and clock come from the session_ values, which fromSession can fill.
 * mapCartItemsToOrderItemDtos makes rows of the type that the table ticket methods read.
 */
#include "rodi/domain/print_data_builder/kot_print_data_helper.h"

#include "rodi/domain/models/online_order_ui_model.h"

#include <cmath>
#include <map>

#include <QDateTime>

#include "tillprint/layouts/common_print_text_helper.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/order/answers/booked_order_summary_dto.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_detail.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/requests/void_order_request.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

namespace {

// Gives empty text for a missing id, so that it stays distinct from a real id of 0, which reads
// "0". Both routing and bundle keys rely on this.
QString storedIdText(const std::optional<qint64>& id) {
    return id ? QString::number(*id) : QString();
}

QString kotPrintNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Splits a rule's id list, so "4, 7" gives "4" and "7". The early return matters because splitting
// empty text yields one empty entry, and that entry would match every line whose routing id is
// missing.
QStringList kotRuleList(const QString& text) {
    QStringList out;
    if (text.isEmpty()) return out;
    for (const QString& part : text.split(QLatin1Char(','))) out.append(part.trimmed());
    return out;
}

// Picks the id of a line that a rule of this type compares. The type must already be in upper
// case. An empty result can mean a line without that id as well as an unknown type, which is why
// kotRoutingKnows is asked first.
QString kotRoutingKey(const zt_core::PrintKotItem& line, const QString& entityType) {
    if (entityType == u"CATEGORY") return line.categoryId;
    if (entityType == u"BRAND") return line.brandId;
    if (entityType == u"SUBCATEGORY") return line.subCategoryId;
    if (entityType == u"INCOMEHEAD") return line.incomeHead;
    if (entityType == u"MANUFACTURER") return line.manufacturerId;
    if (entityType == u"PRODUCT") return line.productId;
    return {};
}

// Must list the same types as kotRoutingKey. A type added there but not here would make
// createProductList drop all lines for that printer.
bool kotRoutingKnows(const QString& entityType) {
    static const QStringList known = {QStringLiteral("CATEGORY"), QStringLiteral("BRAND"),
                                      QStringLiteral("SUBCATEGORY"), QStringLiteral("INCOMEHEAD"),
                                      QStringLiteral("MANUFACTURER"), QStringLiteral("PRODUCT")};
    return known.contains(entityType);
}

// A counter-sale line without bundle data.
zt_core::PrintKotItem kotLineOf(const zt_core::NewOrderItem& line) {
    zt_core::PrintKotItem item;
    const auto& reporting = line.reportingData;
    item.name = KotPrintDataHelper::formatBatchVariantName(line.productName,
                                                           reporting ? reporting->batchVariantName : std::nullopt);
    item.quantity = KotPrintDataHelper::formatQtyWithUnit(line.soldInValue, line.quantity);
    if (line.modifiersList) {
        for (const auto& modifier : *line.modifiersList) {
            item.addOns.push_back({modifier.modifierName, zt_core::NumberFormatter::qty(modifier.modifierQuantity)});
        }
    }
    item.remarks = line.remarks.value_or(QString());
    // Without reporting data the category, brand and similar ids are not filled in, so rules that
    // list such ids do not pick up the line. The product id comes from the line itself, so PRODUCT
    // rules still work.
    if (reporting) {
        item.categoryId = QString::number(reporting->categoryID);
        item.subCategoryId = QString::number(reporting->subCategoryID);
        item.brandId = QString::number(reporting->brandID);
        item.incomeHead = reporting->incomeHead;
        item.manufacturerId = QString::number(reporting->manufacturerID);
    }
    item.productId = QString::number(line.productID);
    return item;
}

// Plain lines first in input order, then one line per bundle key in the
// order the keys first appear.
template <typename Row, typename Plain, typename Key, typename Bundle>
std::vector<zt_core::PrintKotItem> groupKotLines(const std::vector<Row>& rows, Plain plain, Key keyOf, Bundle bundle) {
    std::vector<zt_core::PrintKotItem> out;
    // The map sorts by key text, so this list is what remembers the order in which bundles first
    // appeared. For rows A, x1, B, x2, where x1 and x2 share a key, the result is A, B and then
    // one line for x. Groups point into rows, which must therefore stay unchanged until the end.
    std::vector<QString> order;
    std::map<QString, std::vector<const Row*>> groups;
    for (const Row& row : rows) {
        const std::optional<QString> key = keyOf(row);
        if (!key) {
            out.push_back(plain(row));
            continue;
        }
        auto& group = groups[*key];
        // The key is noted only on its first row, so a bundle is printed once. Each group that
        // reaches bundle() has at least one row, which is what lets the callbacks use
        // group.front().
        if (group.empty()) order.push_back(*key);
        group.push_back(&row);
    }
    for (const QString& key : order) out.push_back(bundle(groups[key]));
    return out;
}

// The bundle a table-order row stored as JSON with its chosen parts; none
// when the row has none or it does not read as a bundle.
std::optional<zt_core::SelectedBundle> storedBundleOf(const zt_core::OrderItemDTO& row) {
    const QString text = row.bundleItems.value_or(QString()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    try {
        const auto json = zt_core::parseJsonTextOrThrow(text.toStdString(), QStringLiteral("A stored bundle"),
                                                        QStringLiteral("KotPrintDataHelper"));
        // Either part is enough to try reading it as a bundle. Other JSON, such as an array, is
        // turned down here, and a failure inside fromJson is caught below, so bad stored text
        // never stops the ticket.
        if (!json.is_object() || (!json.contains("info") && !json.contains("groups"))) return std::nullopt;
        return zt_core::SelectedBundle::fromJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// One ticket line for such a bundle: its parts are the chosen cart lines,
// each times the row's quantity; the row's own line gives the routing keys.
zt_core::PrintKotItem storedBundleLine(const zt_core::OrderItemDTO& row, const zt_core::SelectedBundle& bundle,
                                       zt_core::PrintKotItem line) {
    // The line comes in as the row's plain line. Its category, brand and other group ids are kept
    // for routing, while the name, quantity, add-ons, remarks and product id are replaced by the
    // bundle's.
    line.name = bundle.info.bundleName;
    line.quantity = zt_core::NumberFormatter::qty(row.qty);
    line.addOns.clear();
    line.remarks = row.remarks.value_or(QString());
    // The id in the stored bundle comes first, and 0 counts as not set. Then the row's own
    // bundleId is used, or 0 when that is missing too.
    line.productId = QString::number(bundle.info.bundleId != 0 ? bundle.info.bundleId : row.bundleId.value_or(0));
    line.bundleItems.clear();
    for (const auto& group : bundle.groups) {
        for (const auto& part : group.cartItem) {
            zt_core::PrintKotItem item;
            std::optional<QString> variant;
            if (part.batchVariant) variant = part.batchVariant->name.trimmed();
            item.name = KotPrintDataHelper::formatBatchVariantName(part.name, variant);
            // The part's soldInValue is preferred, and its unit text is used only when that is
            // empty.
            const QString unit = part.soldInValue.isEmpty() && part.unit ? part.unit->displayText : part.soldInValue;
            // A part quantity is for one bundle, so 2 of a part in a row of 3 bundles prints as 6.
            item.quantity = KotPrintDataHelper::formatQtyWithUnit(unit, part.qty * row.qty);
            for (const auto& m : part.modifiers.value_or(std::vector<zt_core::SelectedModifier>{})) {
                item.addOns.push_back({m.modifier.name, QStringLiteral("1")});
            }
            item.categoryId = storedIdText(part.categoryId);
            item.subCategoryId = storedIdText(part.subCategoryId);
            item.brandId = storedIdText(part.brandId);
            item.incomeHead = part.incomeHead.value_or(QString());
            item.manufacturerId = storedIdText(part.manufacturerID);
            item.productId = QString::number(part.productId);
            line.bundleItems.push_back(std::move(item));
        }
    }
    return line;
}

// The lines of stored table-order rows: plain rows, then one line per bundle.
std::vector<zt_core::PrintKotItem> tableKotLines(const std::vector<zt_core::OrderItemDTO>& rows) {
    auto plainRow = [](const zt_core::OrderItemDTO& row) {
        zt_core::PrintKotItem item;
        std::optional<QString> variant;
        if (row.batchVariant && !row.batchVariant->isEmpty()) {
            try {
                const auto json = zt_core::parseJsonTextOrThrow(row.batchVariant->toStdString(),
                                                                QStringLiteral("A stored batch variant"),
                                                                QStringLiteral("KotPrintDataHelper"));
                // Only the variant's name is needed. JSON without a text name counts as no
                // variant, and the product name prints alone.
                if (json.is_object() && json.contains("name") && json["name"].is_string()) {
                    variant = QString::fromStdString(json["name"].get<std::string>());
                }
            } catch (const std::exception&) {
                // An unreadable variant prints the product name alone.
            }
        }
        item.name = KotPrintDataHelper::formatBatchVariantName(row.productName, variant);
        // An empty soldInValue is treated like a missing one, and both fall back to the row's
        // unit.
        const QString unit = row.soldInValue.value_or(QString()).isEmpty() ? row.unit : *row.soldInValue;
        item.quantity = KotPrintDataHelper::formatQtyWithUnit(unit, row.qty);
        if (row.modifiersDto) {
            for (const auto& m : *row.modifiersDto) item.addOns.push_back({m.modifierName, QString::number(m.modifierQuantity)});
        }
        item.remarks = row.remarks.value_or(QString());
        item.categoryId = storedIdText(row.categoryID);
        item.subCategoryId = storedIdText(row.subCategoryID);
        item.brandId = storedIdText(row.brandID);
        item.incomeHead = row.incomeHead.value_or(QString());
        item.manufacturerId = storedIdText(row.manufacturerID);
        item.productId = QString::number(row.productID);
        return item;
    };
    // A row that keeps its bundle as JSON prints as that bundle, in place.
    auto rowLine = [&plainRow](const zt_core::OrderItemDTO& row) {
        // A failed read gives no bundle, and the row then prints as a plain line.
        const auto bundle = storedBundleOf(row);
        return bundle ? storedBundleLine(row, *bundle, plainRow(row)) : plainRow(row);
    };
    auto bundleKey = [](const zt_core::OrderItemDTO& row) -> std::optional<QString> {
        // A row that holds its bundle as JSON gets no key, although it may have a bundleId,
        // because rowLine already expands it in place. With a key it would be grouped as a mere
        // part instead. Other bundle rows are joined by id and sub id: 5 and 9 give "5_9", and a
        // missing sub id gives "5_".
        if (!row.bundleId || storedBundleOf(row)) return std::nullopt;
        return QString::number(*row.bundleId) + QLatin1Char('_') + storedIdText(row.bundleSubId);
    };
    auto bundleLine = [&plainRow](const std::vector<const zt_core::OrderItemDTO*>& group) {
        const zt_core::OrderItemDTO& first = *group.front();
        // Starts from the first part so that the bundle has category, brand and other ids to be
        // routed by. The name, quantity and product id are then replaced by the bundle's, which
        // makes a PRODUCT rule match the bundle id.
        zt_core::PrintKotItem item = plainRow(first);
        item.name = first.bundleName.value_or(QString());
        item.quantity = QString::number(first.bundleQuantity.value_or(0));
        item.productId = storedIdText(first.bundleId);
        for (const auto* child : group) item.bundleItems.push_back(plainRow(*child));
        return item;
    };
    return groupKotLines(rows, rowLine, bundleKey, bundleLine);
}

}  // namespace

// User name, counter name and receipt image path are read once, here, and do not follow a later
// change of session. The clock and meta are passed as functions, so they are read when called and
// each ticket can get its own print time.
PrintSessionValues PrintSessionValues::fromSession() {
    auto& session = zt_auth::SessionManager::instance();
    return {session.userName().value_or(QString()), session.counterName().value_or(QString()), kotPrintNow,
            [] { return zt_auth::SessionManager::instance().meta(); }, session.receiptImagePath()};
}

// Chooses the lines for one printer. No rule means all lines, and a rule of an unknown type means
// none. With type "category" and ids "4, 7", a line of category 7 is kept and one of category 9 is
// not. Only the ids of the top line are compared, so a bundle goes to a printer whole or not at
// all, whatever its parts are.
std::vector<zt_core::PrintKotItem> KotItemFilter::createProductList(
    const std::vector<zt_core::PrintKotItem>& lines, const std::optional<zt_core::PrinterConfigurationData>& rule) {
    if (!rule) return lines;
    const QString entityType = rule->entityType.toUpper();
    if (!kotRoutingKnows(entityType)) return {};
    const QStringList ids = kotRuleList(rule->entityIDs);
    const QStringList excluded = kotRuleList(rule->excludedIDs);
    std::vector<zt_core::PrintKotItem> out;
    for (const auto& line : lines) {
        const QString key = kotRoutingKey(line, entityType);
        // The excluded list counts only when entityIDs is exactly "ALL"; with listed ids it is
        // ignored. Under "ALL" a line with no id of this type is kept, since its empty key is not
        // among the exclusions.
        const bool keep = rule->entityIDs == u"ALL" ? !excluded.contains(key) : ids.contains(key);
        if (keep) out.push_back(line);
    }
    return out;
}

// An empty override counts as none, so it cannot blank out the invoice number.
QString KotPrintDataHelper::resolveKotBillNumber(const std::optional<QString>& invoiceNumber,
                                                 const std::optional<QString>& override) {
    if (override && !override->isEmpty()) return *override;
    return invoiceNumber.value_or(QString());
}

// Adds the variant in brackets, as in "Shirt (Red)". A blank variant, or one equal to the product
// name, is left out so that the ticket does not show the same words twice.
QString KotPrintDataHelper::formatBatchVariantName(const QString& productName,
                                                   const std::optional<QString>& variantName) {
    const QString variant = variantName.value_or(QString()).trimmed();
    if (variant.isEmpty() || variant == productName) return productName;
    return productName + QStringLiteral(" (") + variant + QLatin1Char(')');
}

// Piece labels in any letter case add nothing to a count, so they print as the bare number. Other
// labels are shortened by the print helper, and when it has no short form the number again stands
// alone.
QString KotPrintDataHelper::formatQtyWithUnit(const std::optional<QString>& unitLabel, double quantity) {
    const QString qty = zt_core::NumberFormatter::qty(quantity);
    const QString label = unitLabel.value_or(QString()).trimmed();
    const QString lower = label.toLower();
    if (label.isEmpty() || label.toUpper() == u"P" || lower == u"piece" || lower == u"pieces") return qty;
    const QString shortName = tillprint::CommonPrintTextHelper::getUnitShortNameForPrint(label);
    return shortName.isEmpty() ? qty : qty + QLatin1Char(' ') + shortName;
}

qint64 KotPrintDataHelper::addOnMultiplier(double quantity) {
    // Written as a negated test so that NaN also lands here, along with zero and negative
    // quantities.
    if (!(quantity > 0)) return 1;
    // Halves round away from zero, so 2.5 gives 3. A small weight such as 0.3 rounds to 0 and is
    // raised to 1, so that an add-on is never multiplied away.
    return std::max<qint64>(1, static_cast<qint64>(std::round(quantity)));
}

zt_core::KotPrintData KotPrintDataHelper::getKotPrintData(const zt_core::CreateOrder& order,
                                                          const zt_core::OrderSummaryDTO& saved,
                                                          const std::optional<QString>& billNumberOverride) const {
    auto bundleKey = [](const zt_core::NewOrderItem& line) -> std::optional<QString> {
        if (!line.bundle) return std::nullopt;
        return QString::number(line.bundle->bundleID) + QLatin1Char('_') +
               zt_core::NumberFormatter::formatNumber(line.bundle->bundleSubID);
    };
    auto bundleLine = [](const std::vector<const zt_core::NewOrderItem*>& group) {
        const zt_core::NewOrderItem& first = *group.front();
        // Taken from the first part for its routing ids and remarks. Its add-ons are cleared below
        // because they belong to that part, which still shows them in its own entry under
        // bundleItems.
        zt_core::PrintKotItem item = kotLineOf(first);
        item.name = first.bundle->bundleName;
        item.quantity = zt_core::NumberFormatter::qty(first.bundle->bundleAppliedQuantity);
        item.addOns.clear();
        item.productId = QString::number(first.bundle->bundleProductID);
        for (const auto* child : group) item.bundleItems.push_back(kotLineOf(*child));
        return item;
    };
    zt_core::KotPrintBuilder builder;
    builder.items = groupKotLines(order.productsList, kotLineOf, bundleKey, bundleLine);

    std::optional<qint64> kotNumber;
    // Zero or a negative value means no ticket number. The order's last number is preferred, then
    // the first line that has a positive one, and with neither the header is plain "KOT".
    if (order.lastKotValue && *order.lastKotValue > 0) kotNumber = order.lastKotValue;
    for (const auto& line : order.productsList) {
        if (kotNumber) break;
        if (line.kotNumber && *line.kotNumber > 0) kotNumber = line.kotNumber;
    }
    builder.setHeader(kotNumber ? QStringLiteral("KOT ") + QString::number(*kotNumber) : QStringLiteral("KOT"),
                      QString());
    QString remark = order.orderRemarks.value_or(QString());
    // The remark in the order being sent goes before the saved one, which fills in only when the
    // first is missing or empty.
    if (remark.isEmpty()) remark = saved.orderRemarks.value_or(QString());
    builder.setBillingInfo(resolveKotBillNumber(saved.invoiceNumber, billNumberOverride),
                           saved.orderCreationTimeLocal.value_or(QString()), session_.userName, order.orderType,
                           session_.now(), remark);
    builder.orderType = QStringLiteral("Dine In");
    builder.serverName = order.serverName.value_or(QString());
    return builder.build();
}

// Prints the rows exactly as given and does not check that they belong to kot, so the caller must
// pass only that ticket's rows. The number and creation time come from kot, the table name and
// order type from the order.
zt_core::KotPrintData KotPrintDataHelper::getDedoDodiKotPrintData(const zt_core::OrderDTO& order,
                                                                  const zt_core::KotDTO& kot,
                                                                  const std::vector<zt_core::OrderItemDTO>& rows) const {
    zt_core::KotPrintBuilder builder;
    builder.items = tableKotLines(rows);
    builder.setHeader(QStringLiteral("KOT ") + QString::number(kot.kotNumber), order.tableName.value_or(QString()));
    builder.setBillingInfo(order.orderID, kot.creationDateLocal.value_or(QString()), session_.userName,
                           order.orderType, session_.now());
    builder.orderType = order.orderType;
    // A table order without billing user still reaches the kitchen.
    builder.serverName = order.billingUserName;
    return builder.build();
}

zt_core::KotPrintData KotPrintDataHelper::getVoidKotPrintData(const zt_core::OrderDetail& detail,
                                                              const zt_core::VoidOrderRequest& request) const {
    // Flattens the sold groups into one list for lookup. The pointers refer into detail, which
    // outlives them because it is held by reference for the whole call.
    std::vector<const zt_core::OrderDetailItem*> sold;
    for (const auto& group : detail.items) {
        for (const auto& item : group.items) sold.push_back(&item);
    }
    // Returns the first sold line of this product. If a product was sold on several lines, a void
    // of any of them takes its unit and routing ids from the first.
    auto soldOf = [&sold](qint64 productId) -> const zt_core::OrderDetailItem* {
        for (const auto* item : sold) {
            if (item->productID == productId) return item;
        }
        return nullptr;
    };
    // Refund items are given their routing ids from the sold line, so that a void ticket reaches
    // the printers that made the item. The product id is left alone, which lets a bundle keep its
    // own. With no sold line the item is returned unchanged.
    auto withKeysOf = [](zt_core::PrintKotItem item, const zt_core::OrderDetailItem* line) {
        if (!line) return item;
        item.categoryId = QString::number(line->categoryId);
        item.subCategoryId = QString::number(line->subCategoryId);
        item.brandId = QString::number(line->brandId);
        item.incomeHead = line->incomeHead;
        item.manufacturerId = QString::number(line->manufacturerID);
        return item;
    };
    auto plain = [&](const zt_core::OrderRefundItem& refund) {
        const auto* line = soldOf(refund.productID);
        zt_core::PrintKotItem item;
        item.name = refund.productName.value_or(QString());
        // Shows the quantity being voided, not the one sold. Without a matching sold line there is
        // no unit, and the bare number prints.
        item.quantity = formatQtyWithUnit(line ? line->soldInValue : std::nullopt, refund.voidQuantity);
        for (const auto& m : refund.modifiersList.value_or(std::vector<zt_core::ModifierOrderItemDto>{})) {
            item.addOns.push_back({m.modifierName, QString::number(m.modifierQuantity)});
        }
        item.productId = QString::number(refund.productID);
        return withKeysOf(std::move(item), line);
    };
    auto bundleKey = [](const zt_core::OrderRefundItem& refund) -> std::optional<QString> {
        if (!refund.bundleID) return std::nullopt;
        return QString::number(*refund.bundleID) + QLatin1Char('_') + storedIdText(refund.bundleSubID);
    };
    auto bundleLine = [&](const std::vector<const zt_core::OrderRefundItem*>& group) {
        const zt_core::OrderRefundItem& first = *group.front();
        zt_core::PrintKotItem item;
        item.name = first.bundleName.value_or(QString());
        item.quantity = QString::number(first.bundleQuantity);
        item.productId = storedIdText(first.bundleID);
        // The sold line is looked up by the first part's product, because the bundle's own id is
        // not what soldOf compares.
        item = withKeysOf(std::move(item), soldOf(first.productID));
        for (const auto* child : group) item.bundleItems.push_back(plain(*child));
        return item;
    };
    zt_core::KotPrintBuilder builder;
    builder.items = groupKotLines(request.refundsList, plain, bundleKey, bundleLine);
    builder.setHeader(QStringLiteral("VOID KOT"), QString());
    builder.setBillingInfo(request.orderID, detail.summary.orderCreationTimeLocal, session_.userName,
                           detail.summary.orderType, session_.now());
    builder.orderType = detail.summary.orderType;
    builder.serverName = QString();
    builder.voidReason = request.voidRemarks;
    return builder.build();
}

zt_core::KotPrintData KotPrintDataHelper::getKotPrintDataFromOnlineOrderDetail(const OnlineOrderUiModel& order) const {
    // The ticket names the signed-in user, so an empty name stops the work before anything is
    // built. Callers must be ready for the exception.
    if (session_.userName.isEmpty()) throw std::runtime_error("No signed-in user for the online order ticket");
    zt_core::KotPrintBuilder builder;
    for (const auto& line : order.items) {
        zt_core::PrintKotItem item;
        item.name = line.productName;
        item.quantity = QString::number(line.quantityOrdered);
        for (const auto& m : line.modifiers) item.addOns.push_back({m.modifierName, zt_core::NumberFormatter::qty(m.quantity)});
        item.categoryId = QString::number(line.categoryId);
        item.subCategoryId = QString::number(line.subCategoryId);
        item.brandId = QString::number(line.brandId);
        item.incomeHead = line.incomeHead;
        // The same text is used for all online lines, so a MANUFACTURER rule keeps or drops them
        // together.
        item.manufacturerId = QStringLiteral("-1");
        item.productId = QString::number(line.productId);
        builder.items.push_back(std::move(item));
    }
    builder.setHeader(QStringLiteral("KOT"), order.orderType);
    // Bill number and creation time are passed empty here, so only the print time dates this
    // ticket.
    builder.setBillingInfo(QString(), QString(), session_.userName, order.orderType, session_.now(), order.remarks);
    builder.orderType = order.orderType;
    builder.serverName = order.billingUsername;
    return builder.build();
}

zt_core::KotPrintData KotPrintDataHelper::getDedoDodiVoidKotPrintData(const std::vector<zt_core::OrderItemDTO>& voided,
                                                                      qint64 kotNumber, const QString& orderId,
                                                                      const QString& serverName,
                                                                      const std::optional<QString>& tableName,
                                                                      const QString& voidReason) const {
    zt_core::KotPrintBuilder builder;
    // Prints each row's qty and does not read voidQty, so the caller must have put the voided
    // amount into qty.
    builder.items = tableKotLines(voided);
    builder.setHeader(QStringLiteral("VOID KOT ") + QString::number(kotNumber), tableName.value_or(QString()));
    // The print time also stands in for the creation time, as no other time is passed in.
    builder.setBillingInfo(orderId, session_.now(), session_.userName, QStringLiteral("DINE_IN"), session_.now());
    builder.orderType = QStringLiteral("DINE_IN");
    builder.serverName = serverName;
    builder.voidReason = voidReason;
    return builder.build();
}

// Makes one row for a plain cart line and one row per part for a bundle line. A bundle whose
// groups hold no parts therefore yields no row. All rows share the given order id and ticket
// number.
std::vector<zt_core::OrderItemDTO> KotPrintDataHelper::mapCartItemsToOrderItemDtos(
    const std::vector<zt_core::CartItem>& lines, const QString& orderId, qint64 kotNumber) {
    auto rowOf = [&](const zt_core::CartItem& line, double quantity) {
        zt_core::OrderItemDTO row;
        row.orderID = orderId;
        row.kotNumber = kotNumber;
        row.productID = line.productId;
        row.productName = line.name;
        row.qty = quantity;
        row.price = line.price;
        row.actualPrice = line.actualPrice;
        row.mrp = line.mrp;
        row.soldIn = line.soldIn;
        row.soldInValue = line.soldInValue;
        row.taxIDs = line.taxIds.join(QLatin1Char(','));
        row.chargeIDs = line.chargeIds.join(QLatin1Char(','));
        row.batchVariantID = line.batchVariantId;
        // Stored as JSON because the table ticket code parses this field again and takes the
        // variant from its "name".
        if (line.batchVariant) row.batchVariant = QString::fromStdString(line.batchVariant->toJson().dump());
        if (line.unit) row.unit = line.unit->displayText;
        if (line.baseUnit) row.baseUnit = line.baseUnit->displayText;
        row.priceIncludesTaxes = line.priceIncludesTaxes;
        row.allowVariablePricing = line.allowVariablePricing;
        row.categoryID = line.categoryId;
        row.subCategoryID = line.subCategoryId;
        row.incomeHead = line.incomeHead;
        row.manufacturerID = line.manufacturerID;
        row.brandID = line.brandId;
        row.itemStatus = QStringLiteral("ACTIVE");
        row.remarks = line.remarks;
        if (line.bundleMeta) row.bundleId = line.bundleMeta->bundleId;
        // Add-ons are counted in whole numbers even when the item is sold by weight.
        const qint64 q = addOnMultiplier(quantity);
        std::vector<zt_core::ModifierOrderItemDto> modifiers;
        for (const auto& selected : line.modifiers.value_or(std::vector<zt_core::SelectedModifier>{})) {
            zt_core::ModifierOrderItemDto m;
            m.modifierID = selected.modifier.id;
            m.productID = selected.product.id;
            m.variantID = selected.batchVariantId;
            // This is the total for the row, not a unit price. An add-on of 15 on a row of 2 is
            // stored as 30 with quantity 2, so multiplying it by the quantity again would count it
            // twice.
            m.modifierPrice = selected.product.price * static_cast<double>(q);
            m.modifierValue = m.modifierPrice;
            m.modifierQuantity = q;
            m.modifierName = selected.modifier.name;
            m.productName = selected.product.name;
            modifiers.push_back(std::move(m));
        }
        row.modifiersDto = std::move(modifiers);
        return row;
    };
    std::vector<zt_core::OrderItemDTO> out;
    for (const auto& line : lines) {
        if (!line.bundle) {
            out.push_back(rowOf(line, line.qty));
            continue;
        }
        for (const auto& group : line.bundle->groups) {
            for (const auto& child : group.cartItem) {
                // The part's quantity per bundle times the number of bundles: 2 per bundle and 3
                // bundles give 6.
                zt_core::OrderItemDTO row = rowOf(child, child.qty * line.qty);
                row.voidQty = 0;
                // A part keeps its own remark. Only a part without one takes over the remark of
                // the bundle line.
                if (!child.remarks || child.remarks->isEmpty()) row.remarks = line.remarks;
                // Set after rowOf, so the bundle's id replaces one that rowOf may have taken from
                // bundleMeta. tableKotLines later joins the parts into one ticket line by this id
                // and bundleSubId, so all parts of a bundle must get the same pair.
                row.bundleId = line.bundle->info.bundleId;
                // The bundle line's variant id tells versions of a bundle apart. When it is
                // missing or 0, the line's product id is used, so the key always has a second
                // half.
                row.bundleSubId = line.batchVariantId && *line.batchVariantId != 0 ? *line.batchVariantId : line.productId;
                row.bundleName = line.bundle->info.bundleName;
                row.bundlePrice = line.bundle->info.bundlePrice;
                // Cuts off the fraction, so 2.7 is stored as 2, while the part quantities above
                // use the full value.
                row.bundleQuantity = static_cast<qint64>(std::trunc(line.qty));
                row.displayBundleItemsOnInvoice = line.bundle->info.displayBundleItemsOnInvoice;
                out.push_back(std::move(row));
            }
        }
    }
    return out;
}

namespace {


// A stored line on the kitchen ticket, with the ids the printers route by.
zt_core::PrintKotItem kotItemOfStoredLine(const zt_core::OrderDetailItem& line) {
    zt_core::PrintKotItem item;
    item.name = line.productName;
    // Uses the ordered quantity of the stored line.
    item.quantity = KotPrintDataHelper::formatQtyWithUnit(line.soldInValue, line.quantityOrdered);
    for (const auto& m : line.modifierArrayList.value_or(std::vector<zt_core::ModifierOrderItemDto>{})) {
        item.addOns.push_back({m.modifierName, QString::number(m.modifierQuantity)});
    }
    item.categoryId = QString::number(line.categoryId);
    item.subCategoryId = QString::number(line.subCategoryId);
    item.brandId = QString::number(line.brandId);
    item.manufacturerId = QString::number(line.manufacturerID);
    item.productId = QString::number(line.productID);
    item.incomeHead = line.incomeHead;
    return item;
}

}  // namespace

// A coroutine that takes its arguments by value, so that they live in its own frame and not in the
// caller's variables. The exception for a missing user reaches the caller when the task is
// awaited, not at the call itself.
QCoro::Task<zt_core::KotPrintData> KotPrintDataHelper::getKotPrintDataFromOrderDetail(zt_core::OrderDetail detail,
                                                                                      QString fallbackBillNumber) const {
    if (session_.userName.isEmpty()) throw std::runtime_error("No signed-in user to print the kitchen ticket");
    std::vector<zt_core::PrintKotItem> items;
    for (const auto& group : detail.items) {
        // Stored groups already hold the parts of one bundle, so no key is needed here. Bundles
        // also keep their place among the other lines, whereas groupKotLines moves them to the
        // end.
        if (!group.bundleId) {
            for (const auto& line : group.items) items.push_back(kotItemOfStoredLine(line));
            continue;
        }
        // The bundle goes to the printers of its first line, as one item.
        zt_core::PrintKotItem bundle;
        bundle.name = group.bundleName.value_or(QString());
        bundle.quantity = QString::number(group.bundleQuantity.value_or(0));
        for (const auto& line : group.items) bundle.bundleItems.push_back(kotItemOfStoredLine(line));
        // An empty group has no first line to take ids from, and front() on it would be undefined.
        // Such a bundle still prints, with its name and quantity only.
        if (!group.items.empty()) {
            const auto& first = group.items.front();
            bundle.categoryId = QString::number(first.categoryId);
            bundle.subCategoryId = QString::number(first.subCategoryId);
            bundle.brandId = QString::number(first.brandId);
            bundle.manufacturerId = QString::number(first.manufacturerID);
            bundle.incomeHead = first.incomeHead;
            // The bundle's id goes in as product id, so a PRODUCT rule must list the bundle and
            // not the first part.
            bundle.productId = storedIdText(first.bundleId);
        }
        items.push_back(std::move(bundle));
    }
    const auto& summary = detail.summary;
    zt_core::KotPrintBuilder builder;
    builder.items = std::move(items);
    builder.setHeader(QStringLiteral("KOT"), QString());
    // The bill number is always the one passed in, and nothing in detail replaces it.
    builder.setBillingInfo(fallbackBillNumber, summary.orderCreationTimeLocal, session_.userName, summary.orderType,
                           session_.now(), summary.orderRemarks);
    builder.orderType = summary.orderType;
    builder.serverName = QString();
    co_return builder.build();
}

}  // namespace rodi
